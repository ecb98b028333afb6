#include "cloud/ScheduleSystemForgotPasswordViewController.h"

#include "cloud/AccountKeys.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/data/requests/QXScheduleRequests.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kTitle = QStringLiteral("Forgot Password");
}

ScheduleSystemForgotPasswordViewController::ScheduleSystemForgotPasswordViewController(QObject *parent)
    : ViewController(QStringLiteral("ScheduleSystemForgotPasswordViewController"), parent)
{
}

ScheduleSystemForgotPasswordViewController::~ScheduleSystemForgotPasswordViewController()
{
    delete dialog_.data();
}

QWidget *ScheduleSystemForgotPasswordViewController::loadView()
{
    auto *view = new QWidget;
    view->setWindowTitle(localized(kTitle));
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(new QLabel(localized(QStringLiteral("Your secret question:"))));
    lblSecretHint = new QLabel(localized(QStringLiteral("(no question)")));
    lblSecretHint->setObjectName(QStringLiteral("lblSecretHint"));
    lblSecretHint->setWordWrap(true);
    layout->addWidget(lblSecretHint);
    tfSecretAnswer = new QLineEdit;
    tfSecretAnswer->setObjectName(QStringLiteral("tfSecretAnswer"));
    tfSecretAnswer->setPlaceholderText(localized(QStringLiteral("Your answer")));
    layout->addWidget(tfSecretAnswer);
    auto *buttons = new QHBoxLayout;
    cmdCancel = new QPushButton(localized(QStringLiteral("Cancel")));
    cmdCancel->setAutoDefault(false);
    cmdProceed = new QPushButton(localized(QStringLiteral("Proceed")));
    cmdProceed->setObjectName(QStringLiteral("cmdProceed"));
    cmdProceed->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdProceed);
    layout->addLayout(buttons);

    connect(tfSecretAnswer, &QLineEdit::textChanged, this, [this] { controlTextDidChange(); });
    connect(cmdProceed, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("proceed"), [this] { proceed(cmdProceed); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(cmdCancel); });
    return view;
}

void ScheduleSystemForgotPasswordViewController::viewDidLoad()
{
    controlTextDidChange();
    const ServiceReply reply = QXScheduleRequests::sendSynchronously(
        QXScheduleRequests::getScheduleSystemUserHint({{QXScheduleSystemUserName, username_}}),
        QXScheduleRequests::getScheduleSystemUserHintResult);
    if (reply.isFailure()) {
        Alerts::messageOnly(kTitle, QStringLiteral("Unable to retrieve the secret question for the login "
                                                   "you have entered."));
        dismiss();
        return;
    }
    if (reply.isSuccess() && !reply.field(1).isEmpty())
        lblSecretHint->setText(reply.field(1));
}

void ScheduleSystemForgotPasswordViewController::present(QWidget *parent)
{
    view();
    if (dismissed_)
        return;
    dialog_ = new QDialog(parent);
    auto *layout = new QVBoxLayout(dialog_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view());
    dialog_->setWindowTitle(view()->windowTitle());
    ModalRequest request;
    request.name = QStringLiteral("forgotPassword");
    request.title = dialog_->windowTitle();
    ModalRunner::current().runModal(dialog_, request);
    dismissed_ = true;
}

void ScheduleSystemForgotPasswordViewController::controlTextDidChange()
{
    cmdProceed->setEnabled(!tfSecretAnswer->text().isEmpty());
}

void ScheduleSystemForgotPasswordViewController::proceed(QObject *)
{
    if (tfSecretAnswer->text().isEmpty()) {
        Alerts::messageOnly(kTitle, QStringLiteral("Please answer your secret hint question."));
        return;
    }
    const ServiceReply reply = QXScheduleRequests::sendSynchronously(
        QXScheduleRequests::userForgotPassword(
            {{QXScheduleSystemUserName, username_}, {QXScheduleSystemSecretAnswer, tfSecretAnswer->text()}}),
        QXScheduleRequests::userForgotPasswordResult);
    if (reply.isFailure()) {
        Alerts::messageOnly(kTitle, QStringLiteral("Your answer to the secret question was incorrect."));
        tfSecretAnswer->setFocus();
        return;
    }
    if (reply.isSuccess()) {
        Alerts::messageOnly(kTitle, QStringLiteral("If you registered your phone number, look for a text "
                                                   "with a temporary password. If not, please check your "
                                                   "email."));
        dismiss();
    }
}

void ScheduleSystemForgotPasswordViewController::cancel(QObject *)
{
    dismiss();
}

void ScheduleSystemForgotPasswordViewController::dismiss()
{
    dismissed_ = true;
    if (dialog_)
        dialog_->done(0);
}
