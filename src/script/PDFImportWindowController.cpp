/*
 * Asks for the starting page and password of a PDF import and returns the page as the dialog's
 * result code. beginSheetForWindow loads the window, clears the last result and hands the dialog
 * to the ModalRunner. proceed ends the sheet with a page above 0, and cancel ends it with 0. The
 * password is not part of the code: it stays in tfPassword.
 */
#include "script/PDFImportWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "script/NumberText.h"
#include "ui/Alerts.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PDFImportWindowController::PDFImportWindowController(const QString &windowNibName, QObject *parent)
    : WindowController(windowNibName, parent)
{
}

QWidget *PDFImportWindowController::loadWindow()
{
    dialog_ = new QDialog;
    dialog_->setObjectName(QStringLiteral("PDFImportWindowController"));
    dialog_->setWindowTitle(QStringLiteral("Import PDF"));
    // The widgets below are made without a parent; the layouts installed on the dialog give them
    // one, and with it their owner.
    auto *layout = new QVBoxLayout(dialog_);
    auto *intro =
        new QLabel(QStringLiteral("Scenes are read from the starting page on. A locked PDF needs its "
                                  "password."));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto *form = new QFormLayout;
    tfPage = new QLineEdit(QStringLiteral("1"));
    tfPage->setObjectName(QStringLiteral("tfPage"));
    tfPassword = new QLineEdit;
    tfPassword->setObjectName(QStringLiteral("tfPassword"));
    tfPassword->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Starting Page:"), tfPage);
    form->addRow(QStringLiteral("Password:"), tfPassword);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdProceed = new QPushButton(QStringLiteral("Proceed"));
    cmdProceed->setObjectName(QStringLiteral("cmdProceed"));
    // Enter in either field presses Proceed.
    cmdProceed->setDefault(true);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdProceed);
    layout->addLayout(buttons);
    connect(cmdProceed, &QPushButton::clicked, this, [this] { proceed(cmdProceed); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(cmdCancel); });
    connect(dialog_, &QDialog::rejected, this, [this] { dialog_->setResult(0); });
    dialog_->resize(360, 160);
    return dialog_;
}

void PDFImportWindowController::beginSheetForWindow(QWidget *parentWindow,
                                                    std::function<void(int)> completion)
{
    // dialog_ is null until loadWindow has run, so the window is asked for before the dialog is
    // touched.
    window();
    // An earlier run leaves its page behind as the result, which must not pass for an answer to
    // this one.
    dialog_->setResult(0);
    ModalRequest request;
    request.kind = ModalRequest::Kind::Sheet;
    request.name = QStringLiteral("PDFImportWindowController");
    request.title = dialog_->windowTitle();
    ModalRunner::current().beginSheet(dialog_, parentWindow, request, std::move(completion));
}

void PDFImportWindowController::proceed(QObject *)
{
    // The field shows the number that is used.
    const qint64 page = integerValueOfText(tfPage->text());
    // "12 pages" becomes 12 in the field and ends the sheet with 12; "x" or an empty field becomes
    // 0, brings up the alert and leaves the sheet open for another try.
    tfPage->setText(QString::number(page));
    if (page > 0) {
        // Page 1 equals QDialog::Accepted and higher pages match neither Accepted nor Rejected, so
        // the code has to be read as a number, not compared with Accepted.
        dialog_->done(int(page));
        return;
    }
    Alerts::alert(QStringLiteral("messageOnly"), localized(QStringLiteral("PDF Page")),
                  localized(QStringLiteral("The starting page number must be greater than 0.")),
                  {localized(QStringLiteral("OK"))});
}

void PDFImportWindowController::cancel(QObject *)
{
    dialog_->done(0);
}
