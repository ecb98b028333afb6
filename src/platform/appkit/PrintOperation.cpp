#include "platform/appkit/PrintOperation.h"

#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/PdfJpeg.h"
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

// Qt's PDF engine (the printer's too) is told of the pen only when the painter's pen changes, and until then
// strokes every line as a filled outline a tenth of a point wide. A report's lines are mostly the painter's
// first pen, black and 1 point wide, which never changes: hand the engine that pen at once, so lines come out
// as 1-point strokes of the page's own drawing operators.
void handPenToEngine(QPainter &painter)
{
    const QPen pen = painter.pen();
    painter.setPen(Qt::NoPen);
    painter.setPen(pen);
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
    // Stored JPEGs go into the file as they are; should that fail, the job is run again with every image
    // drawn as Qt's PDF engine writes it.
    for (const bool embedsJpegs : {true, false}) {
        PdfBook book(printInfo_, jobTitle_);
        book.setEmbedsJpegs(embedsJpegs);
        QString error;
        if (book.append(view_, printInfo_, &error) && book.write(printInfo_.savingPath(), &error)) {
            pagesPrinted_ = book.pageCount();
            result_ = Result::Printed;
            return true;
        }
        if (!book.embeddingFailed())
            return fail(error);
    }
    return fail(QStringLiteral("The PDF file could not be written."));
}

struct PdfBook::Impl {
    // The views of one book measure alike: what they measure is kept until the book is done.
    ReportMeasuresScope measures;
    QSizeF paper;
    QPageLayout layout;
    QString title;
    QBuffer buffer;
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    bool failed = false;
    // The JPEGs the views drew, by their markers.
    QHash<QByteArray, PdfJpeg::Embedded> jpegs;
};

PdfBook::PdfBook(const PrintInfo &paper, const QString &title) : d(std::make_unique<Impl>())
{
    d->paper = paper.paperSize();
    d->layout = paper.pageLayout();
    d->title = title;
}

PdfBook::~PdfBook()
{
    if (d->painter.isActive())
        d->painter.end();
}

bool PdfBook::fail(const QString &reason, QString *error)
{
    d->failed = true;
    if (d->painter.isActive())
        d->painter.end();
    if (error)
        *error = reason;
    return false;
}

bool PdfBook::append(ReportView &view, const PrintInfo &printInfo, QString *error)
{
    if (d->failed)
        return fail(QStringLiteral("The PDF file could not be written."), error);
    if (printInfo.paperSize() != d->paper)
        return fail(QStringLiteral("A page of another paper size cannot join the PDF file."), error);
    if (!d->writer) {
        d->buffer.open(QIODevice::WriteOnly);
        d->writer = std::make_unique<QPdfWriter>(&d->buffer);
        d->writer->setResolution(72);
        d->writer->setCreator(QStringLiteral("Korvane"));
        if (!d->title.isEmpty())
            d->writer->setTitle(d->title);
        if (!d->writer->setPageLayout(d->layout))
            return fail(QStringLiteral("The paper size cannot be used for a PDF file."), error);
    }
    QPdfWriter &writer = *d->writer;
    // The view's first sheet is started only as it draws its first page, so that the view is drawn in the
    // one pass it is laid out in and a view without pages adds no sheet: the file's first sheet by starting
    // the painter, each later view's first by a new page.
    QString sheetError;
    bool sheetStarted = false;
    const auto firstSheet = [&] {
        if (!d->painter.isActive()) {
            if (!d->painter.begin(&writer)) {
                sheetError = QStringLiteral("The PDF file cannot be started.");
                return false;
            }
            handPenToEngine(d->painter);
        } else if (!writer.newPage()) {
            return false;
        }
        d->painter.save();
        applyScaling(d->painter, printInfo);
        sheetStarted = true;
        return true;
    };
    PrintedPages printed;
    {
        const PdfJpeg::Gathering gathering(&writer, embedsJpegs_ ? &d->jpegs : nullptr);
        printed = view.printPages(
            d->painter, {}, [&writer] { return writer.newPage(); }, -1, firstSheet);
    }
    if (sheetStarted)
        d->painter.restore();
    if (printed.sheetRefused)
        return fail(sheetError.isEmpty() ? QStringLiteral("The PDF file cannot take another page.")
                                         : sheetError,
                    error);
    if (printed.drawn < 1)
        return fail(QStringLiteral("The report has no pages."), error);
    if (printed.found != printed.counted)
        return fail(kMismatch.arg(printed.counted).arg(printed.found), error);
    pages_ += printed.drawn;
    return true;
}

bool PdfBook::write(const QString &path, QString *error)
{
    if (d->failed || !d->writer)
        return fail(d->failed ? QStringLiteral("The PDF file could not be written.")
                              : QStringLiteral("The report has no pages."),
                    error);
    if (!d->painter.end())
        return fail(QStringLiteral("The PDF file cannot be finished."), error);
    d->writer.reset();
    d->buffer.close();
    d->failed = true; // written once
    // The PDF writer rounds page sizes to whole points; give every page the exact paper size. A paper of
    // whole points (letter) is written exactly as it is, and the file is left as the writer made it.
    QByteArray pdf = d->buffer.data();
    QString reason;
    if (!d->jpegs.isEmpty() && !PdfJpeg::embedInto(pdf, d->jpegs, &reason)) {
        embeddingFailed_ = true;
        return fail(reason, error);
    }
    const bool wholePoints = d->paper.width() == std::round(d->paper.width()) &&
                             d->paper.height() == std::round(d->paper.height());
    if (!wholePoints && !PdfMerger::setPageSize(pdf, d->paper, &reason))
        return fail(reason, error);
    if (!PdfMerger::writeFileAtomically(path, pdf, &reason))
        return fail(reason, error);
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
    handPenToEngine(painter);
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
