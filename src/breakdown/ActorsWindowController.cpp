/*
 * Wraps the view of content_ in a plain dialog that can stand modeless or be run modally.
 * loadWindow builds the dialog, runModal raises runningModally_ for the length of a modal run, and
 * windowWillClose reads that flag to decide whether the dialog must also be finished with a
 * result.
 */
#include "breakdown/ActorsWindowController.h"

#include "breakdown/ActorsViewController.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/NamedColors.h"
#include "ui/ProductionDocument.h"

#include <QDialog>
#include <QFileInfo>
#include <QVBoxLayout>

ActorsWindowController::ActorsWindowController(QObject *parent)
    : WindowController(QStringLiteral("actorsWindowController"), parent),
      content_(new ActorsViewController(this))
{
}

QDialog *ActorsWindowController::dialog()
{
    // The cast holds because loadWindow creates the window as a QDialog.
    return static_cast<QDialog *>(window());
}

QWidget *ActorsWindowController::loadWindow()
{
    auto *dialog = new QDialog;
    dialog->setObjectName(QStringLiteral("ActorsWindowController"));
    dialog->setModal(false);
    dialog->setAutoFillBackground(true);
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::Window, namedColor(QStringLiteral("windowColor")));
    dialog->setPalette(palette);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content_->view());
    // completeBaseName drops only the last extension, so a file "Pilot.v2.abc" gives the title
    // "Pilot.v2 - Actors".
    if (auto *doc = dynamic_cast<ProductionDocument *>(document()))
        dialog->setWindowTitle(
            QStringLiteral("%1 - Actors").arg(QFileInfo(doc->fileURL()).completeBaseName()));
    else
        dialog->setWindowTitle(tr("Actors"));
    dialog->resize(420, 520);
    return dialog;
}

int ActorsWindowController::runModal()
{
    // Must be set before the dialog runs, since windowWillClose can be called while runDialog is
    // still waiting.
    runningModally_ = true;
    const int result = ModalRunner::current().runDialog(dialog(), windowNibName());
    runningModally_ = false;
    return result;
}

bool ActorsWindowController::windowShouldClose()
{
    if (content_->isSelecting()) {
        content_->tellDelegateToClose();
        return false;
    }
    return true;
}

void ActorsWindowController::windowWillClose()
{
    content_->cleanHouse();
    // Only a modal run needs done; a modeless window closes without a result.
    if (runningModally_)
        dialog()->done(QDialog::Rejected);
}
