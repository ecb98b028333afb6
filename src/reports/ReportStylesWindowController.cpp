/*
 * Puts the layout designer into a modeless dialog and passes the window's events on to it. The
 * designer exists from construction, its view is placed in the dialog when the window loads, and
 * the setters choose between a production's layouts and the master list. Closing asks the designer
 * first and cleans it up afterwards; a flag set around the modal run tells the close handlers to
 * end that run too.
 */
#include "reports/ReportStylesWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "reports/ReportStylesViewController.h"
#include "ui/ProductionDocument.h"

#include <QDialog>
#include <QFileInfo>
#include <QVBoxLayout>

ReportStylesWindowController::ReportStylesWindowController(QObject *parent)
    : WindowController(QStringLiteral("reportStylesWindowController"), parent),
      content_(new ReportStylesViewController(this))
{
}

QDialog *ReportStylesWindowController::dialog()
{
    // The cast holds because loadWindow creates the window as a QDialog.
    return static_cast<QDialog *>(window());
}

QString ReportStylesWindowController::windowTitleForDocumentDisplayName(const QString &baseFileName)
{
    return QStringLiteral("%1 - %2").arg(baseFileName, localized(QStringLiteral("Report Layouts")));
}

QWidget *ReportStylesWindowController::loadWindow()
{
    auto *dialog = new QDialog;
    dialog->setModal(false);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content_->view());
    dialog->resize(815, 630);
    return dialog;
}

void ReportStylesWindowController::windowDidLoad()
{
    window()->setWindowTitle(localized(QStringLiteral("Master Report Layouts")));
}

void ReportStylesWindowController::setProductionDocument(ProductionDocument *document)
{
    // Only the last suffix is dropped for the title: "Pilot.v2.ext" gives "Pilot.v2". Without a
    // document the title stays as it was.
    content_->setDocument(document);
    content_->setManagingMasterReportStyles(false);
    if (document)
        window()->setWindowTitle(
            windowTitleForDocumentDisplayName(QFileInfo(document->fileURL()).completeBaseName()));
}

void ReportStylesWindowController::setManagingMasterReportStyles(bool master)
{
    content_->setManagingMasterReportStyles(master);
}

int ReportStylesWindowController::runModal()
{
    // Set before the run, which blocks until the dialog is done, so the close handlers see it.
    runningModally_ = true;
    const int result = ModalRunner::current().runDialog(dialog(), windowNibName());
    runningModally_ = false;
    return result;
}

bool ReportStylesWindowController::windowShouldClose()
{
    // The user may refuse to close; the dialog and any modal run then go on.
    if (!content_->windowShouldClose())
        return false;
    // Closing the master window ends its modal run at once.
    if (runningModally_)
        dialog()->done(QDialog::Rejected);
    return true;
}

void ReportStylesWindowController::windowWillClose()
{
    content_->cleanHouse();
    if (runningModally_)
        dialog()->done(QDialog::Rejected);
}
