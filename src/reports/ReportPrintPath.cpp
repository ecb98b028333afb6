/*
 * Wraps a print job around the application's shared page set-up. The constructor copies the shared
 * set-up and puts one with the report's page in its place, and the destructor writes the copy
 * back, so the object's lifetime is the span of the change. Panel jobs and single PDF files pass
 * their set-up through jobFor() before printing, while pages added to a book use the set-up as
 * given. A failure on each of these three ways leaves through failed() as an exception.
 */
#include "reports/ReportPrintPath.h"

#include "platform/appkit/PrintOperation.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "reports/BaseReport.h"

#include <QPointer>
#include <QWidget>
#include <stdexcept>

namespace {
// `info` with the paper of the production's setting and `margins`.
PrintInfo withReportPage(PrintInfo info, Production &production, const ReportMargins &margins)
{
    info.setPaperSizeForSetting(production.settingValueForKey(QXPaperSize));
    info.setMargins(margins.top, margins.bottom, margins.left, margins.right);
    return info;
}

// The job's set-up for `view`: a report laid out from a user's layout has its own page (the paper,
// orientation, printer and margins kept for the report), and prints on it; every other view on the job's.
PrintInfo jobFor(const ReportView &view, PrintInfo job)
{
    if (!dynamic_cast<const BaseReport *>(&view))
        return job;
    const PrintInfo &own = view.printInfo();
    job.setPaperSize(own.paperSize());
    job.setMargins(own.topMargin(), own.bottomMargin(), own.leftMargin(), own.rightMargin());
    // The report's own printer counts only for a job that spools; a job with another disposition
    // keeps the printer name it came with.
    if (!own.printerName().isEmpty() && job.jobDisposition() == PrintInfo::JobDisposition::Spool)
        job.setPrinterName(own.printerName());
    return job;
}

[[noreturn]] void failed(const QString &what, const QString &error)
{
    throw std::runtime_error(
        (what.isEmpty() ? error : QStringLiteral("%1: %2").arg(what, error)).toStdString());
}
} // namespace

// Members are initialised in the order of their declaration, so kept_ has to stay declared before
// printInfo_, which is built from it.
ReportPrintPath::ReportPrintPath(Production &production, ReportMargins margins, SharedSetUp after)
    : kept_(PrintInfo::shared()), printInfo_(withReportPage(kept_, production, margins)), after_(after)
{
    printInfo_.setJobDisposition(PrintInfo::JobDisposition::Spool);
    printInfo_.setSavingPath(QString());
    PrintInfo::setShared(printInfo_);
}

ReportPrintPath::~ReportPrintPath()
{
    // Starting from the copy drops whatever else was changed in the shared set-up while the path
    // lived.
    PrintInfo after = kept_;
    if (after_ == SharedSetUp::KeepsReportPage) {
        after.setPaperSize(printInfo_.paperSize());
        after.setMargins(printInfo_.topMargin(), printInfo_.bottomMargin(), printInfo_.leftMargin(),
                         printInfo_.rightMargin());
    }
    PrintInfo::setShared(after);
}

bool ReportPrintPath::print(QWidget *window, ReportView &view, const QString &jobTitle,
                            bool bringsWindowForward)
{
    PrintOperation operation(view, jobFor(view, printInfo_));
    operation.setShowsPrintPanel(true);
    operation.setJobTitle(jobTitle);
    // The window may be destroyed while the sheet runs; the QPointer then turns null and the
    // callback leaves it alone.
    const QPointer<QWidget> sheetWindow(window);
    operation.runOperationModalForWindow(window, [&](bool) {
        if (bringsWindowForward && sheetWindow) {
            sheetWindow->raise();
            sheetWindow->activateWindow();
        }
    });
    if (operation.result() == PrintOperation::Result::Failed)
        failed(jobTitle, operation.errorString());
    return operation.result() == PrintOperation::Result::Printed;
}

PrintInfo ReportPrintPath::fileSetUp(Production &production, ReportMargins margins, const QString &path)
{
    return withReportPage(PrintInfo::savingTo(path), production, margins);
}

void ReportPrintPath::writeFile(ReportView &view, const PrintInfo &setUp, const QString &what)
{
    QString error;
    if (!PrintOperation::writePdf(view, jobFor(view, setUp), setUp.savingPath(), &error))
        failed(what, error);
}

void ReportPrintPath::appendTo(PdfBook &book, ReportView &view, const PrintInfo &setUp, const QString &what)
{
    QString error;
    if (!book.append(view, setUp, &error))
        failed(what, error);
}
