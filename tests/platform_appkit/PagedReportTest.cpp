#include "platform/appkit/PrintInfo.h"
#include "platform/appkit/PrintOperation.h"
#include "platform/appkit/ReportView.h"
#include "support/PdfText.h"
#include "support/PrintPanelAnswer.h"
#include "support/ScriptedModalRunner.h"
#include "support/TempDir.h"

#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <gtest/gtest.h>

namespace {

constexpr qreal kLineHeight = 15.0;
// A4 less margins 20 and 10: (841.68 - 30) / 15 lines a page.
constexpr int kPerPage = 54;

// Numbered lines ("Line1", "Line2" ... from a first number) down the pages, marking each line as a step of
// its walk, and each page numbered out of the count in its top margin ("Page 3 of 50"), or by itself alone
// ("Page 3") when made so. It counts its runs, the lines it placed in all, and for the last run the lines it
// placed and the lowest of them.
class CountedLinesReport : public PagedReportView {
public:
    CountedLinesReport(const PrintInfo &info, int lines, bool outOfCount = true)
        : PagedReportView(info), lines_(lines), outOfCount_(outOfCount)
    {
    }

    // Numbers the lines from `first`: every line keeps its place, with another number.
    void setFirstNumber(int first)
    {
        first_ = first;
        invalidateLayout();
    }
    // Changes the number of lines without saying so, as a view that forgets invalidateLayout() would.
    void setLinesWithoutNotice(int lines) { lines_ = lines; }
    static QString word(int number) { return QStringLiteral("Line%1").arg(number); }
    // Where line `index` (from 0) lands: its page (from 0) and its top on that page.
    std::pair<int, qreal> place(int index) const
    {
        return {index / kPerPage, printInfo().topMargin() + (index % kPerPage) * kLineHeight};
    }

    int runs = 0;
    int placed = 0;
    int placedInLastRun = 0;
    int lowestPlacedInLastRun = 0;

protected:
    bool numbersPagesOutOfCount() const override { return outOfCount_; }
    void layout(ReportLayoutPass &pass) override
    {
        ++runs;
        placedInLastRun = 0;
        lowestPlacedInLastRun = lines_;
        const PrintInfo &info = printInfo();
        QFont font(QStringLiteral("Helvetica"));
        font.setPixelSize(10);
        const auto pageNumber = [&] {
            const QRectF band(info.leftMargin(), pass.pageTop() + 4, printableWidth(), 14);
            if (pass.needsDrawing(band)) {
                pass.painter()->setFont(font);
                const QString number = QStringLiteral("Page %1").arg(pass.page() + 1);
                pass.painter()->drawText(
                    band, Qt::AlignRight | Qt::AlignTop,
                    outOfCount_ ? QStringLiteral("%1 of %2").arg(number).arg(lastPageCount()) : number);
            }
        };
        pageNumber();
        struct Walk {
            int index = 0;
            qreal y = 0;
        } walk{0, pass.pageTop() + info.topMargin()};
        for (; walk.index < lines_; ++walk.index) {
            pass.checkpoint(walk);
            ++placed;
            ++placedInLastRun;
            lowestPlacedInLastRun = std::min(lowestPlacedInLastRun, walk.index);
            if (walk.y + kLineHeight > pass.pageTop() + paperSize().height() - info.bottomMargin()) {
                pass.newPage();
                pageNumber();
                walk.y = pass.pageTop() + info.topMargin();
            }
            const QRectF line(info.leftMargin(), walk.y, printableWidth(), kLineHeight);
            if (pass.needsDrawing(line)) {
                pass.painter()->setFont(font);
                pass.painter()->drawText(line, Qt::AlignLeft | Qt::AlignTop, word(first_ + walk.index));
            }
            walk.y += kLineHeight;
        }
    }

private:
    int lines_;
    bool outOfCount_;
    int first_ = 1;
};

PrintInfo a4SetUp()
{
    PrintInfo info;
    info.setPaperSizeForSetting(QStringLiteral("A4"));
    info.setMargins(20, 10, 35, 35);
    return info;
}

// Page `page` of `report` drawn on its own into a PDF of one page, read back.
PdfPage drawnAlone(PagedReportView &report, int page, const TempDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("alone.pdf"));
    {
        QPdfWriter writer(path);
        writer.setResolution(72);
        writer.setPageLayout(report.printInfo().pageLayout());
        QPainter painter(&writer);
        report.drawPage(painter, page);
    }
    return PdfText::load(path).page(0);
}

// The lines of `page` are those from `firstIndex` on, numbered from `firstNumber`, each at its place; the
// page is numbered out of `pageCount` (0: by itself alone).
void expectLines(const PdfPage &page, const CountedLinesReport &report, int firstIndex, int firstNumber,
                 int pageCount = 50)
{
    QList<PdfWord> lines;
    for (const PdfWord &word : page.words) {
        if (word.text.startsWith(QLatin1String("Line")))
            lines << word;
    }
    ASSERT_EQ(lines.size(), kPerPage);
    for (int i = 0; i < kPerPage; ++i) {
        const PdfWord &found = lines[i];
        const auto [pageIndex, top] = report.place(firstIndex + i);
        EXPECT_EQ(found.text, CountedLinesReport::word(firstNumber + firstIndex + i));
        EXPECT_NEAR(found.box.left(), 35, 1.5) << found.text.toStdString();
        EXPECT_GE(found.box.top(), top - 1) << found.text.toStdString();
        EXPECT_LE(found.box.bottom(), top + kLineHeight + 1) << found.text.toStdString();
    }
    QString number = QStringLiteral("Page %1").arg(firstIndex / kPerPage + 1);
    if (pageCount > 0)
        number += QStringLiteral(" of %1").arg(pageCount);
    const auto numbered = page.findPhrase(number);
    ASSERT_TRUE(numbered) << number.toStdString() << " in " << page.wordsJoined().toStdString();
    if (pageCount == 0) {
        EXPECT_FALSE(page.wordsJoined().contains(QStringLiteral(" of "))) << page.wordsJoined().toStdString();
    }
    EXPECT_LE(numbered->box.bottom(), 20);
}

} // namespace

TEST(PagedReport, APdfOfFiftyPagesIsLaidOutOnceAndHoldsEveryPageAtItsPlace)
{
    struct Case {
        const char *made;
        bool counted;
        bool outOfCount;
        int runs;
    };
    // A report counts its pages when it is made, to size itself; one that was not counted is counted
    // first, as its pages are numbered out of the count. One whose pages never say the count is drawn in
    // the job's one pass, without counting first.
    const Case cases[] = {{"counted when made", true, true, 1},
                          {"not counted", false, true, 2},
                          {"not counted, pages not numbered out of the count", false, false, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.made);
        TempDir dir;
        const QString path = dir.filePath(QStringLiteral("fifty.pdf"));
        CountedLinesReport report(a4SetUp(), 50 * kPerPage, c.outOfCount);
        if (c.counted) {
            EXPECT_EQ(report.bounds(), QRectF(0, 0, 595.44, 50 * 841.68));
        }
        const int runs = report.runs;
        QString error;
        ASSERT_TRUE(PrintOperation::writePdf(report, report.printInfo(), path, &error))
            << error.toStdString();
        EXPECT_EQ(report.runs - runs, c.runs);
        EXPECT_EQ(report.pageCount(), 50);
        EXPECT_EQ(report.runs - runs, c.runs);

        const PdfText pdf = PdfText::load(path);
        ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
        ASSERT_EQ(pdf.pageCount(), 50);
        for (int page = 0; page < 50; ++page) {
            SCOPED_TRACE(page);
            EXPECT_NEAR(pdf.page(page).size.height(), 841.68, 0.01);
            expectLines(pdf.page(page), report, page * kPerPage, 1, c.outOfCount ? 50 : 0);
        }
    }
}

TEST(PagedReport, APageDrawnAloneStartsAtItsOwnPageUntilTheContentChanges)
{
    TempDir dir;
    CountedLinesReport report(a4SetUp(), 50 * kPerPage);
    const QString path = dir.filePath(QStringLiteral("fifty.pdf"));
    ASSERT_TRUE(PrintOperation::writePdf(report, report.printInfo(), path));
    const PdfPage printed = PdfText::load(path).page(40);

    // After the full pass, page 40 is laid out from the line that opened it, and the pass ends with the page.
    int runs = report.runs;
    const PdfPage alone = drawnAlone(report, 40, dir);
    EXPECT_EQ(report.runs, runs + 1);
    EXPECT_EQ(report.lowestPlacedInLastRun, 40 * kPerPage);
    EXPECT_LE(report.placedInLastRun, kPerPage + 1);
    expectLines(alone, report, 40 * kPerPage, 1);
    ASSERT_EQ(alone.words.size(), printed.words.size());
    for (qsizetype i = 0; i < alone.words.size(); ++i) {
        EXPECT_EQ(alone.words[i].text, printed.words[i].text);
        EXPECT_NEAR(alone.words[i].box.top(), printed.words[i].box.top(), 0.5);
    }
    // The first page needs no step to start from; the count stays that of the full pass.
    expectLines(drawnAlone(report, 0, dir), report, 0, 1);
    EXPECT_EQ(report.lowestPlacedInLastRun, 0);
    EXPECT_LE(report.placedInLastRun, kPerPage + 1);
    EXPECT_EQ(report.lastPageCount(), 50);

    // New numbers for every line: the report is laid out afresh, and the page shows them.
    report.setFirstNumber(5001);
    runs = report.runs;
    const int placed = report.placed;
    expectLines(drawnAlone(report, 40, dir), report, 40 * kPerPage, 5001);
    EXPECT_EQ(report.runs, runs + 2);
    EXPECT_EQ(report.placed - placed, 50 * kPerPage + report.placedInLastRun);
    EXPECT_EQ(report.lowestPlacedInLastRun, 40 * kPerPage);
    // That pass is kept in its turn.
    expectLines(drawnAlone(report, 41, dir), report, 41 * kPerPage, 5001);
    EXPECT_EQ(report.runs, runs + 3);
    EXPECT_EQ(report.lowestPlacedInLastRun, 41 * kPerPage);

    // A new page set-up is a new layout too: Letter takes 50 lines a page.
    PrintInfo letter = report.printInfo();
    letter.setPaperSizeForSetting(QStringLiteral("LETTER"));
    report.setPrintInfo(letter);
    EXPECT_EQ(report.pageCount(), 54);
    EXPECT_EQ(report.lowestPlacedInLastRun, 0);
}

TEST(PagedReport, PagesThatNoLongerMatchTheirCountAreReportedNotWritten)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("changed.pdf"));
    CountedLinesReport report(a4SetUp(), 3 * kPerPage);
    ASSERT_EQ(report.pageCount(), 3);
    report.setLinesWithoutNotice(4 * kPerPage);
    QString error;
    EXPECT_FALSE(PrintOperation::writePdf(report, report.printInfo(), path, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("3 counted, 4 drawn"))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    // That pass found the pages as they are: the next job numbers them out of 4.
    ASSERT_TRUE(PrintOperation::writePdf(report, report.printInfo(), path, &error)) << error.toStdString();
    const PdfText pdf = PdfText::load(path);
    ASSERT_EQ(pdf.pageCount(), 4);
    expectLines(pdf.page(3), report, 3 * kPerPage, 1, 4);
}

TEST(PagedReport, APrinterJobAfterTheViewWasCountedIsOnePass)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    answerPrintPanelToFile(path, 50, QPageRanges::fromString(QStringLiteral("3,41-42")));
    CountedLinesReport report(a4SetUp(), 50 * kPerPage);
    // As a report does when it is made: count, and size the view to its pages.
    EXPECT_EQ(report.bounds().height(), 50 * 841.68);
    PrintOperation operation(report, report.printInfo());
    ASSERT_TRUE(operation.runOperation()) << operation.errorString().toStdString();
    EXPECT_EQ(report.runs, 2);
    EXPECT_EQ(operation.pagesPrinted(), 3);
    const PdfText pdf = PdfText::load(path);
    ASSERT_EQ(pdf.pageCount(), 3);
    const int pages[] = {2, 40, 41};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(pages[i]);
        ASSERT_FALSE(pdf.page(i).words.isEmpty());
        expectLines(pdf.page(i), report, pages[i] * kPerPage, 1);
    }
    ScriptedModalRunner::instance().reset();
}
