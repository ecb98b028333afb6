// Writes a report of Courier lines, 54 to an A4 page, as a PDF through PrintOperation at 30, 120 and 480
// pages, and in the same run draws the same lines with a bare QPdfWriter pass. Each line is measured before
// it is placed, as a report measures its text. Usage: bench_report_pages [rounds]   (5 by default; each
// round writes the report and then the bare pass, after one round of each to warm up, so that a change in
// the machine's load weighs on both alike; each figure is the median over the rounds, the ratio the median
// of the rounds' ratios)

#include "BenchPairs.h"
#include "BenchTiming.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/appkit/PrintOperation.h"
#include "platform/appkit/ReportView.h"
#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr qreal kLineHeight = 15.0;
constexpr int kLinesPerPage = 54;

QFont courier()
{
    QFont font(QStringLiteral("Courier"));
    font.setPixelSize(10);
    return font;
}

QString lineText(int n)
{
    return QStringLiteral("%1  INT. KITCHEN - NIGHT  take %2, camera A, 00:%3:12:04")
        .arg(n)
        .arg(n % 9 + 1)
        .arg(n % 60);
}

PrintInfo setUp()
{
    PrintInfo info;
    info.setPaperSizeForSetting(QStringLiteral("A4"));
    info.setMargins(20, 10, 35, 35);
    return info;
}

// The report: each line measured in the printable width, placed under the one before, the page broken when
// the next line would cross the bottom margin; each line a step of the walk, so a page can be drawn alone.
class CourierLinesReport : public PagedReportView {
public:
    CourierLinesReport(const PrintInfo &info, int lines) : PagedReportView(info), lines_(lines) {}

protected:
    void layout(ReportLayoutPass &pass) override
    {
        const PrintInfo &info = printInfo();
        const QFont font = courier();
        const QFontMetricsF metrics(font);
        struct Walk {
            int n = 1;
            qreal y = 0;
        } walk{1, pass.pageTop() + info.topMargin()};
        for (; walk.n <= lines_; ++walk.n) {
            pass.checkpoint(walk);
            const QString text = lineText(walk.n);
            const QRectF measured = metrics.boundingRect(QRectF(0, 0, printableWidth(), 1000),
                                                         Qt::AlignLeft | Qt::TextWordWrap, text);
            const qreal height = std::max(kLineHeight, std::ceil(measured.height()));
            if (walk.y + height > pass.pageTop() + paperSize().height() - info.bottomMargin()) {
                pass.newPage();
                walk.y = pass.pageTop() + info.topMargin();
            }
            const QRectF line(info.leftMargin(), walk.y, printableWidth(), height);
            if (pass.needsDrawing(line)) {
                pass.painter()->setFont(font);
                pass.painter()->drawText(line, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
            }
            walk.y += height;
        }
    }

private:
    int lines_;
};

// The same lines, measured the same way, drawn straight into a PDF writer page after page.
bool writeBare(const QString &path, int lines)
{
    const PrintInfo info = setUp();
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageLayout(info.pageLayout());
    QPainter painter(&writer);
    const QFont font = courier();
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    const qreal width = qreal(qint64(info.paperSize().width() - info.leftMargin() - info.rightMargin()));
    qreal y = info.topMargin();
    for (int n = 1; n <= lines; ++n) {
        const QString text = lineText(n);
        const QRectF measured =
            metrics.boundingRect(QRectF(0, 0, width, 1000), Qt::AlignLeft | Qt::TextWordWrap, text);
        const qreal height = std::max(kLineHeight, std::ceil(measured.height()));
        if (y + height > info.paperSize().height() - info.bottomMargin()) {
            if (!writer.newPage())
                return false;
            y = info.topMargin();
        }
        painter.drawText(QRectF(info.leftMargin(), y, width, height),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        y += height;
    }
    return painter.end();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    TempDir dir;
    int status = 0;
    std::printf("pages  PrintOperation::writePdf  bare QPdfWriter  (medians of %d rounds in turn)\n", rounds);
    for (int pages : {30, 120, 480}) {
        const int lines = pages * kLinesPerPage;
        const QString reportPath = dir.filePath(QStringLiteral("report-%1.pdf").arg(pages));
        const QString barePath = dir.filePath(QStringLiteral("bare-%1.pdf").arg(pages));
        int printed = 0;
        const BenchPairs pairs = interleaved(
            rounds,
            [&] {
                const PrintInfo info = setUp();
                CourierLinesReport view(info, lines);
                PrintInfo job = info;
                job.setJobDisposition(PrintInfo::JobDisposition::Save);
                job.setSavingPath(reportPath);
                PrintOperation run(view, job);
                const bool ok = run.runOperation();
                printed = run.pagesPrinted();
                return ok && printed == pages;
            },
            [&] { return writeBare(barePath, lines); });
        if (!pairs.ok) {
            std::fprintf(stderr, "%d pages: the report printed %d pages, or the bare pass failed\n", pages,
                         printed);
            status = 1;
            continue;
        }
        std::printf("%5d  %10.1f ms  %10.1f ms\n", pages, median(pairs.window), median(pairs.raw));
        printRatio(std::to_string(pages), median(pairs.ratio), 1.5);
        std::fflush(stdout);
    }
    return status;
}
