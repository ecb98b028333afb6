#pragma once

#include "platform/appkit/WindowController.h"

#include <QList>
#include <QPointer>

class QComboBox;
#include <QDialog>
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class AppServices;
class ServiceReply;

// The account window's form: creates a scheduling-service account (mode 1), or signs an existing user in
// (mode 3) and updates the account's details or password (mode 4). It ends its window's modal session with 0
// on Cancel and 100 when an account was created.
class ScheduleSystemUserAccountViewController : public ViewController {
    Q_OBJECT
public:
    enum Mode { Create = 1, UpdateSignIn = 3, Update = 4 };
    enum Response { Cancelled = 0, Created = 100, Updated = 1 };

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Account Window"); }

    struct Country {
        QString countryName;
        QString masterCountryUUID;
    };

    explicit ScheduleSystemUserAccountViewController(QObject *parent = nullptr);

    void setHostDialog(QDialog *dialog) { hostDialog_ = dialog; }
    AppServices *appDelegate() const;

    int mode() const { return mode_; }
    void setMode(int mode);
    QString editingScheduleSystemUserUUID() const { return editingScheduleSystemUserUUID_; }

    // The country list of the combo box (the master database's countries, in its order).
    const QList<Country> &countries() const { return countries_; }
    void setCountries(const QList<Country> &countries);
    // The index of the first country of exactly that name, or -1.
    int indexOfCountryName(const QString &name) const;

    void viewDidAppear();
    void communicationsMethodChanged(QRadioButton *pressed);
    void update(QObject *sender = nullptr);
    void cancel(QObject *sender = nullptr);
    void verifyAddress(QObject *sender = nullptr);
    void sendNewCode(QObject *sender = nullptr);
    bool windowShouldClose() const { return true; }

    QLabel *lblHeading = nullptr;
    QLineEdit *tfUsername = nullptr;
    QLineEdit *tfPassword = nullptr;
    QLabel *lblNewPassword = nullptr;
    QLineEdit *tfNewPassword = nullptr;
    QLabel *lblConfirmPasswordLabel = nullptr;
    QLineEdit *tfConfirmPassword = nullptr;
    QLineEdit *tfSecretHint = nullptr;
    QLineEdit *tfSecretWord = nullptr;
    QLineEdit *tfFirstName = nullptr;
    QLineEdit *tfLastName = nullptr;
    QLineEdit *tfPhone = nullptr;
    QLineEdit *tfEmail = nullptr;
    QLineEdit *tfAddress1 = nullptr;
    QLineEdit *tfAddress2 = nullptr;
    QLineEdit *tfAddress3 = nullptr;
    QLineEdit *tfCity = nullptr;
    QLineEdit *tfState = nullptr;
    QLineEdit *tfPostalCode = nullptr;
    QComboBox *cmbCountry = nullptr;
    QGroupBox *bxMethod = nullptr;
    QWidget *bxBackground = nullptr;
    QRadioButton *radPaper = nullptr;
    QRadioButton *radEmail = nullptr;
    QRadioButton *radSchedulingApp = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdSave = nullptr;
    QLabel *lblShield = nullptr;
    // The proof of the account's e-mail address, shown while it is not proven: the code the service sent to
    // the address, sent back with Verify; Send New Code asks for another.
    QWidget *bxVerification = nullptr;
    QLabel *lblVerification = nullptr;
    QLineEdit *tfVerificationCode = nullptr;
    QPushButton *cmdVerify = nullptr;
    QPushButton *cmdSendCode = nullptr;

protected:
    QWidget *loadView() override;
    void viewDidLoad() override;

private:
    bool checkForm(bool checkConfirmation, const QLineEdit *confirmAgainst);
    bool checkLoginAndPassword();
    QString selectedCountryUUID() const;
    QString methodCode() const;
    QVariantMap contactValues() const;
    void create();
    void signInForUpdate();
    void saveUpdate();
    void endModalSession(int response);
    // Shows the proof row when the account's address is not proven yet, and hides it otherwise.
    void showAddressProof();
    ServiceReply askAddressProof(const QString &code);

    QPointer<QDialog> hostDialog_;
    int mode_ = 0;
    QList<Country> countries_;
    QString editingScheduleSystemUserUUID_;
};
