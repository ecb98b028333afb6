/*
 * Provides a plain dialog window around a content that shows one line of text. loadWindow embeds
 * the content's view in a dialog, and each change to the content's state ends in showSubject,
 * which rewrites the label. runModal and windowWillClose share runningModally_, so that closing
 * ends a modal run.
 */
#include "ui/MinimalWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

MinimalContentViewController::MinimalContentViewController(const QString &name, QObject *parent)
    : ViewController(name, parent), name_(name)
{
}

QWidget *MinimalContentViewController::loadView()
{
    auto *view = new QWidget;
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(24, 24, 24, 24);
    lblSubject = new QLabel(view);
    lblSubject->setObjectName(QStringLiteral("lblSubject"));
    lblSubject->setWordWrap(true);
    lblSubject->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblSubject);
    return view;
}

void MinimalContentViewController::setManagingMaster(bool master)
{
    managingMaster_ = master;
    showSubject();
}

void MinimalContentViewController::setSubject(const QString &subject)
{
    subject_ = subject;
    showSubject();
}

void MinimalContentViewController::refreshView()
{
    ++refreshCount_;
    showSubject();
}

void MinimalContentViewController::showSubject()
{
    // Asked for first because lblSubject is null until loadView has made it.
    view();
    if (!lblSubject)
        return; // a content with a layout of its own
    // An explicit subject wins and is shown untranslated; the localised default depends on
    // managingMaster_ only while the subject is empty.
    QString text = subject_.isEmpty() ? localized(managingMaster_ ? QStringLiteral("The master list")
                                                                  : QStringLiteral("The production's list"))
                                      : subject_;
    lblSubject->setText(text);
}

MinimalWindowController::MinimalWindowController(const QString &windowNibName, const QString &title,
                                                 MinimalContentViewController *content, QObject *parent)
    : WindowController(windowNibName, parent),
      content_(content ? content : new MinimalContentViewController(windowNibName)), title_(title)
{
    // The window controller becomes the owner of the content, including one passed in by the
    // caller, and deletes it with itself.
    content_->setParent(this);
}

QDialog *MinimalWindowController::dialog()
{
    // The cast holds because loadWindow creates a QDialog; an override of loadWindow must return
    // one too.
    return static_cast<QDialog *>(window());
}

QWidget *MinimalWindowController::loadWindow()
{
    auto *dialog = new QDialog;
    dialog->setWindowTitle(localized(title_));
    dialog->setModal(false);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content_->view());
    dialog->resize(480, 320);
    return dialog;
}

int MinimalWindowController::runModal()
{
    runningModally_ = true;
    const int result = ModalRunner::current().runDialog(dialog(), windowNibName());
    runningModally_ = false;
    return result;
}

void MinimalWindowController::windowWillClose()
{
    // done() makes the modal run return Rejected. Outside a modal run there is nothing to end.
    if (runningModally_)
        dialog()->done(QDialog::Rejected);
}
