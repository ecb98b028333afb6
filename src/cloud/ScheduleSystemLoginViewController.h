#pragma once

#include "platform/appkit/WindowController.h"

#include <QPointer>

#include <QDialog>
class QLabel;
class QLineEdit;
class QPushButton;
class AppServices;

// The sign-in form of the scheduling-service account: login name and password, with buttons to sign in, to
// create a new account and to ask for a forgotten password. It ends its window's modal session with 0
// (cancelled), 1 (signed in, or in verify-only mode the password confirmed) or 100 (create a new account).
class ScheduleSystemLoginViewController : public ViewController {
    Q_OBJECT
public:
    enum Response { Cancelled = 0, LoggedIn = 1, CreateNewAccount = 100 };

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Login Window"); }

    explicit ScheduleSystemLoginViewController(QObject *parent = nullptr);

    // The dialog whose modal session this view ends.
    void setHostDialog(QDialog *dialog) { hostDialog_ = dialog; }

    bool verifyOnly() const { return verifyOnly_; }
    void setVerifyOnly(bool verifyOnly);

    AppServices *appDelegate() const;

    void viewDidAppear();
    void controlTextDidChange();

    void login(QObject *sender = nullptr);
    void cancel(QObject *sender = nullptr);
    void createNewAccount(QObject *sender = nullptr);
    void help(QObject *sender = nullptr);
    // The forgotten-password sheet: shown only when a login name is entered.
    bool shouldPerformSegueWithIdentifier(const QString &identifier);
    void forgotPassword(QObject *sender = nullptr);
    bool windowShouldClose() const { return true; }

    QLineEdit *tfLogin = nullptr;
    QLineEdit *tfPassword = nullptr;
    QPushButton *cmdLogin = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdCreateNewAccount = nullptr;
    QLabel *lblCreateNewAccount = nullptr;
    QPushButton *cmdForgotPassword = nullptr;
    QLabel *lblForgotPassword = nullptr;
    QPushButton *cmdHelp = nullptr;

protected:
    QWidget *loadView() override;
    void viewDidLoad() override;

private:
    void endModalSession(int response);

    QPointer<QDialog> hostDialog_;
    bool verifyOnly_ = false;
};
