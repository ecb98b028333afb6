#pragma once

#include "platform/appkit/WindowController.h"

#include <QPointer>

#include <QDialog>
class QLabel;
class QLineEdit;
class QPushButton;

// Asks for a forgotten account password: shows the secret question stored with the account, takes the answer,
// and on a right answer the scheduling service sends the user a temporary password. Nothing is stored here.
class ScheduleSystemForgotPasswordViewController : public ViewController {
    Q_OBJECT
public:
    explicit ScheduleSystemForgotPasswordViewController(QObject *parent = nullptr);
    ~ScheduleSystemForgotPasswordViewController() override;

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Forgot Password Window"); }

    QString username() const { return username_; }
    void setUsername(const QString &username) { username_ = username; }

    // Fetches the question and, when the service gave one, runs the view modally over `parent`.
    void present(QWidget *parent);
    bool isDismissed() const { return dismissed_; }

    void controlTextDidChange();
    void proceed(QObject *sender = nullptr);
    void cancel(QObject *sender = nullptr);

    QLabel *lblSecretHint = nullptr;
    QLineEdit *tfSecretAnswer = nullptr;
    QPushButton *cmdProceed = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    QWidget *loadView() override;
    void viewDidLoad() override;

private:
    void dismiss();

    QString username_;
    QPointer<QDialog> dialog_;
    bool dismissed_ = false;
};
