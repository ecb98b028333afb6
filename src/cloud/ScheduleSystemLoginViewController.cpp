#include "cloud/ScheduleSystemLoginViewController.h"

#include "cloud/AccountKeys.h"
#include "cloud/ScheduleSystemForgotPasswordViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/requests/QXScheduleRequests.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

ScheduleSystemLoginViewController::ScheduleSystemLoginViewController(QObject *parent)
    : ViewController(QStringLiteral("ScheduleSystemLoginViewController"), parent)
{
}

AppServices *ScheduleSystemLoginViewController::appDelegate() const
{
    return AppServices::shared();
}

QWidget *ScheduleSystemLoginViewController::loadView()
{
    auto *view = new QWidget;
    view->setWindowTitle(localized(QStringLiteral("Korvane Account")));
    auto *outer = new QVBoxLayout(view);
    outer->setContentsMargins(24, 20, 24, 20);

    auto *heading = new QLabel(localized(QStringLiteral("Log in to your Korvane account")));
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    outer->addWidget(heading);

    auto *form = new QFormLayout;
    tfLogin = new QLineEdit;
    tfLogin->setObjectName(QStringLiteral("tfLogin"));
    tfPassword = new QLineEdit;
    tfPassword->setObjectName(QStringLiteral("tfPassword"));
    tfPassword->setEchoMode(QLineEdit::Password);
    form->addRow(localized(QStringLiteral("Login:")), tfLogin);
    form->addRow(localized(QStringLiteral("Password:")), tfPassword);
    outer->addLayout(form);

    auto *buttons = new QHBoxLayout;
    cmdHelp = new QPushButton(localized(QStringLiteral("?")));
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setFixedWidth(cmdHelp->sizeHint().height() + 8);
    cmdCancel = new QPushButton(localized(QStringLiteral("Cancel")));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdLogin = new QPushButton(localized(QStringLiteral("Log In")));
    cmdLogin->setObjectName(QStringLiteral("cmdLogin"));
    cmdLogin->setDefault(true);
    buttons->addWidget(cmdHelp);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdLogin);
    outer->addLayout(buttons);

    auto *links = new QFormLayout;
    lblCreateNewAccount = new QLabel(localized(QStringLiteral("No account yet?")));
    cmdCreateNewAccount = new QPushButton(localized(QStringLiteral("Create New Account")));
    cmdCreateNewAccount->setObjectName(QStringLiteral("cmdCreateNewAccount"));
    lblForgotPassword = new QLabel(localized(QStringLiteral("Forgot your password?")));
    cmdForgotPassword = new QPushButton(localized(QStringLiteral("Forgot My Password")));
    cmdForgotPassword->setObjectName(QStringLiteral("cmdForgotPassword"));
    links->addRow(lblCreateNewAccount, cmdCreateNewAccount);
    links->addRow(lblForgotPassword, cmdForgotPassword);
    outer->addSpacing(8);
    outer->addLayout(links);

    for (QPushButton *b : {cmdHelp, cmdCancel, cmdCreateNewAccount, cmdForgotPassword})
        b->setAutoDefault(false);

    connect(tfLogin, &QLineEdit::textChanged, this, [this] { controlTextDidChange(); });
    connect(tfPassword, &QLineEdit::textChanged, this, [this] { controlTextDidChange(); });
    // The buttons' actions reach the service, the user defaults and the credential store: each runs inside
    // the guard.
    auto action = [this](QPushButton *button, const QString &operation,
                         void (ScheduleSystemLoginViewController::*act)(QObject *)) {
        connect(button, &QPushButton::clicked, this,
                [this, button, operation, act] { guarded(operation, [&] { (this->*act)(button); }); });
    };
    action(cmdLogin, QStringLiteral("login"), &ScheduleSystemLoginViewController::login);
    action(cmdCancel, QStringLiteral("cancel"), &ScheduleSystemLoginViewController::cancel);
    action(cmdCreateNewAccount, QStringLiteral("createNewAccount"),
           &ScheduleSystemLoginViewController::createNewAccount);
    action(cmdForgotPassword, QStringLiteral("forgotPassword"),
           &ScheduleSystemLoginViewController::forgotPassword);
    action(cmdHelp, QStringLiteral("help"), &ScheduleSystemLoginViewController::help);
    return view;
}

void ScheduleSystemLoginViewController::viewDidLoad()
{
    tfLogin->setText(UserDefaults::standard().stringForKey(QXScheduleSystemUserName));
    controlTextDidChange();
    // The password field takes the focus once the view is up, when a login name is already there.
    QTimer::singleShot(0, this, [this] { viewDidAppear(); });
}

void ScheduleSystemLoginViewController::viewDidAppear()
{
    if (!tfLogin->text().isEmpty())
        tfPassword->setFocus();
    else
        tfLogin->setFocus();
}

void ScheduleSystemLoginViewController::setVerifyOnly(bool verifyOnly)
{
    view();
    verifyOnly_ = verifyOnly;
    if (verifyOnly) {
        cmdCreateNewAccount->hide();
        lblCreateNewAccount->hide();
        tfLogin->setEnabled(false);
    }
}

void ScheduleSystemLoginViewController::controlTextDidChange()
{
    cmdLogin->setEnabled(!tfLogin->text().isEmpty() && !tfPassword->text().isEmpty());
}

void ScheduleSystemLoginViewController::endModalSession(int response)
{
    if (hostDialog_)
        hostDialog_->done(response);
}

void ScheduleSystemLoginViewController::login(QObject *)
{
    UserDefaults &defaults = UserDefaults::standard();
    const QVariantMap values{
        {QXSOAPLogin, tfLogin->text()},
        {QXSOAPPassword, tfPassword->text()},
        {QXSOAPScheduleSystemUserUUID, defaults.stringForKey(QXScheduleSystemUserUUID)},
        {QXSOAPDeviceID, defaults.stringForKey(QXScheduleSystemDeviceID)},
        {QXSOAPAppNumber, QStringLiteral("3")},
        {QXSOAPDeviceType, QStringLiteral("1")},
    };
    const ServiceReply reply = QXScheduleRequests::sendSynchronously(
        QXScheduleRequests::validateLogin(values), QXScheduleRequests::validateLoginResult);
    // No readable reply (the service did not answer, or no request could be built) is a failed sign-in too:
    // the user is told rather than left with a button that does nothing.
    if (reply.isFailure() || !reply.readable()) {
        Alerts::messageOnly(QStringLiteral("System Account"), QStringLiteral("Log in failed."));
        return;
    }
    // A success must carry the user UUID and the device identifier; anything short of that is no sign-in.
    if (!reply.isSuccess() || reply.fieldCount() < 3 || reply.field(1).isEmpty())
        return;
    if (!verifyOnly_) {
        defaults.setString(reply.field(1).toLower(), QXScheduleSystemUserUUID);
        defaults.setString(reply.field(2), QXScheduleSystemDeviceID);
        defaults.setString(tfLogin->text(), QXScheduleSystemUserName);
        defaults.synchronize();
        if (AppServices *app = appDelegate())
            app->setCurrentUserScheduleSystemUserUUID(reply.field(1).toLower());
        Alerts::messageOnly(QStringLiteral("System Account"),
                            QStringLiteral("You have successfully logged in."));
    }
    endModalSession(LoggedIn);
}

void ScheduleSystemLoginViewController::cancel(QObject *)
{
    endModalSession(Cancelled);
}

void ScheduleSystemLoginViewController::createNewAccount(QObject *)
{
    endModalSession(CreateNewAccount);
}

void ScheduleSystemLoginViewController::help(QObject *)
{
    Alerts::messageOnly(
        QStringLiteral("System Account"),
        QStringLiteral("Your Korvane account links your Korvane status (Trained, Certified) to you, on every "
                       "computer you sign in on, and identifies you in the productions shared with you."));
}

bool ScheduleSystemLoginViewController::shouldPerformSegueWithIdentifier(const QString &identifier)
{
    if (identifier == QLatin1String("forgotPassword") && tfLogin->text().isEmpty()) {
        Alerts::messageOnly(QStringLiteral("Forgot Password"), QStringLiteral("Please enter your login."));
        return false;
    }
    return true;
}

void ScheduleSystemLoginViewController::forgotPassword(QObject *)
{
    if (!shouldPerformSegueWithIdentifier(QStringLiteral("forgotPassword")))
        return;
    ScheduleSystemForgotPasswordViewController sheet;
    sheet.setUsername(tfLogin->text());
    sheet.present(hostDialog_);
}
