#include "platform/appkit/PrintOperation.h"

#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/PdfMerger.h"
#include "platform/appkit/ReportView.h"

#include <QBuffer>
#include <QPageRanges>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QWidget>

#include <cmath>

namespace {
// The page set-up's scaling factor, about the sheet's top left.
void applyScaling(QPainter &painter, const PrintInfo &info)
{
    const qreal factor = info.scalingFactor();
    if (factor > 0 && !qFuzzyCompare(factor, 1.0))
        painter.scale(factor, factor);
}

const QString kMismatch =
    QStringLiteral("The report's pages changed while it was printed (%1 counted, %2 drawn).");
} // namespace

PrintOperation::PrintOperation(ReportView &view, const PrintInfo &printInfo)
    : view_(view), printInfo_(printInfo)
{
}

bool PrintOperation::fail(const QString &error)
{
    result_ = Result::Failed;
    error_ = error;
    return false;
}

bool PrintOperation::runOperation()
{
    return run(nullptr);
}

void PrintOperation::runOperationModalForWindow(QWidget *window, const std::function<void(bool)> &completion)
{
    const bool printed = run(window);
    if (completion)
        completion(printed);
}

bool PrintOperation::run(QWidget *window)
{
    result_ = Result::NotRun;
    error_.clear();
    pagesPrinted_ = 0;
    if (printInfo_.jobDisposition() == PrintInfo::JobDisposition::Save)
        return runToFile();
    return runToPrinter(window);
}

bool PrintOperation::runToFile()
{
    if (printInfo_.savingPath().isEmpty())
        return fail(QStringLiteral("No file was given to save the report to."));

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    int count = 0;
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setCreator(QStringLiteral("Korvane"));
        if (!jobTitle_.isEmpty())
            writer.setTitle(jobTitle_);
        if (!writer.setPageLayout(printInfo_.pageLayout()))
            return fail(QStringLiteral("The paper size cannot be used for a PDF file."));
        QPainter painter;
        if (!painter.begin(&writer))
            return fail(QStringLiteral("The PDF file cannot be started."));
        applyScaling(painter, printInfo_);
        const PrintedPages printed = view_.printPages(painter, {}, [&writer] { return writer.newPage(); });
        if (printed.sheetRefused) {
            painter.end();
            return fail(QStringLiteral("The PDF file cannot take another page."));
        }
        if (printed.counted < 1) {
            painter.end();
            return fail(QStringLiteral("The report has no pages."));
        }
        if (printed.found != printed.counted) {
            painter.end();
            return fail(kMismatch.arg(printed.counted).arg(printed.found));
        }
        if (!painter.end())
            return fail(QStringLiteral("The PDF file cannot be finished."));
        count = printed.drawn;
    }
    buffer.close();

    // The PDF writer rounds page sizes to whole points; give every page the exact paper size. A paper of
    // whole points (letter) is written exactly as it is, and the file is left as the writer made it.
    QByteArray pdf = buffer.data();
    QString error;
    const QSizeF paper = printInfo_.paperSize();
    const bool wholePoints =
        paper.width() == std::round(paper.width()) && paper.height() == std::round(paper.height());
    if (!wholePoints && !PdfMerger::setPageSize(pdf, paper, &error))
        return fail(error);
    if (!PdfMerger::writeFileAtomically(printInfo_.savingPath(), pdf, &error))
        return fail(error);
    pagesPrinted_ = count;
    result_ = Result::Printed;
    return true;
}

bool PrintOperation::runToPrinter(QWidget *window)
{
    const int count = view_.pageCount();
    if (count < 1)
        return fail(QStringLiteral("The report has no pages."));

    QPrinter printer(QPrinter::HighResolution);
    if (!printInfo_.printerName().isEmpty())
        printer.setPrinterName(printInfo_.printerName());
    printer.setFullPage(true);
    // Printers are asked for the standard paper nearest the report's.
    printer.setPageLayout(printInfo_.pageLayout(QPageSize::FuzzyMatch));
    printer.setDocName(jobTitle_.isEmpty() ? QStringLiteral("Korvane") : jobTitle_);

    if (showsPrintPanel_) {
        ModalRequest request;
        request.kind = ModalRequest::Kind::PrintPanel;
        request.name = QStringLiteral("PrintPanel");
        request.title = jobTitle_;
        request.extra.insert(QStringLiteral("printer"), QVariant::fromValue(&printer));
        request.extra.insert(QStringLiteral("pageCount"), count);
        if (window)
            request.extra.insert(QStringLiteral("window"),
                                 QVariant::fromValue(static_cast<QObject *>(window)));
        if (!ModalRunner::current().runPrintPanel(&printer, request)) {
            result_ = Result::Cancelled;
            return false;
        }
    }

    // The pages asked for: the range chosen in the panel, else all.
    const QPageRanges ranges =
        printer.printRange() == QPrinter::PageRange ? printer.pageRanges() : QPageRanges();
    const auto wanted = [&ranges](int page) { return ranges.isEmpty() || ranges.contains(page + 1); };
    bool anyWanted = false;
    for (int page = 0; page < count && !anyWanted; ++page)
        anyWanted = wanted(page);
    if (!anyWanted) {
        result_ = Result::Printed;
        return true;
    }

    QPainter painter;
    if (!painter.begin(&printer))
        return fail(
            QStringLiteral("The print job cannot be started on printer \"%1\".").arg(printer.printerName()));
    painter.scale(printer.logicalDpiX() / 72.0, printer.logicalDpiY() / 72.0);
    applyScaling(painter, printInfo_);
    const PrintedPages printed = view_.printPages(
        painter, wanted, [&printer] { return printer.newPage(); }, count);
    if (printed.sheetRefused) {
        painter.end();
        return fail(QStringLiteral("The printer cannot take another page."));
    }
    if (printed.found != count) {
        printer.abort();
        painter.end();
        return fail(kMismatch.arg(count).arg(printed.found));
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return fail(QStringLiteral("The print job failed on printer \"%1\".").arg(printer.printerName()));
    pagesPrinted_ = printed.drawn;
    result_ = Result::Printed;
    return true;
}

bool PrintOperation::writePdf(ReportView &view, const PrintInfo &printInfo, const QString &path,
                              QString *error)
{
    PrintInfo info = printInfo;
    info.setJobDisposition(PrintInfo::JobDisposition::Save);
    info.setSavingPath(path);
    PrintOperation operation(view, info);
    const bool ok = operation.runOperation();
    if (!ok && error)
        *error = operation.errorString();
    return ok;
}
