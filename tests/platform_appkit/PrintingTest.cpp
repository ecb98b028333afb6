/*
 * Checks printing by writing real PDF files and reading them back, comparing page counts, page
 * sizes and word positions in points. Most tests build a PrintInfo with reportSetUp, lay out a
 * LinesReport from it and pass both to PrintOperation. A set-up that saves to a path runs without
 * questions, while any other job here goes through the print panel, whose answer has to be
 * scripted in ScriptedModalRunner before the job starts. That runner and PrintInfo::shared() are
 * shared state, so tests that change them have to think of the ones that follow. The PdfMerger
 * tests make their input files through the same printing path.
 */
#include "platform/appkit/PdfMerger.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/appkit/PrintOperation.h"
#include "platform/appkit/ReportView.h"
#include "support/LinesReport.h"
#include "support/PdfText.h"
#include "support/PrintPanelAnswer.h"
#include "support/ScriptedModalRunner.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QPageRanges>
#include <QPainter>
#include <QPrinter>
#include <gtest/gtest.h>

namespace {

// A view whose drawing disagrees with its count, as a view with a layout of its own might.
class InconsistentView : public ReportView {
public:
    using ReportView::ReportView;
    // The count says 2 and drawing reports 3. Nothing needs to be painted: the disagreement alone
    // has to make the operation fail.
    int pageCount() override { return 2; }
    int drawPage(QPainter &, int) override { return 3; }
};

// Margins are given as top, bottom, left, right: 20 and 10 take 30 points off the height, 35 and
// 35 take 70 off the width. The line counts and word positions expected below rest on these
// numbers.
PrintInfo reportSetUp(const QString &paperSetting)
{
    PrintInfo info;
    info.setPaperSizeForSetting(paperSetting);
    info.setMargins(20, 10, 35, 35);
    return info;
}

} // namespace

TEST(PrintInfo, PaperSizeComesFromTheSetting)
{
    struct Case {
        const char *setting;
        QSizeF size;
    };
    // The setting is matched exactly: lower case or a trailing space is not "LETTER" and gives A4,
    // as the empty setting does. Sizes are in points, so 612 by 792 is 8.5 by 11 inches.
    const Case cases[] = {{"LETTER", {612, 792}},
                          {"", {595.44, 841.68}},
                          {"A4", {595.44, 841.68}},
                          {"letter", {595.44, 841.68}},
                          {"LETTER ", {595.44, 841.68}}};
    for (const Case &c : cases) {
        const QSizeF size = PrintInfo::paperSizeForSetting(QString::fromLatin1(c.setting));
        EXPECT_EQ(size, c.size) << c.setting;
    }
}

TEST(PrintInfo, SharedSetUpKeepsWhatWasSetAndCopiesAreIndependent)
{
    // The shared set-up outlives this test, so it is kept here and put back at the end. The checks
    // between are EXPECTs, which do not return early and so cannot skip putting it back.
    const PrintInfo before = PrintInfo::shared();
    PrintInfo::shared().setPaperSizeForSetting(QStringLiteral("LETTER"));
    PrintInfo::shared().setMargins(20, 10, 45, 35);
    PrintInfo copy = PrintInfo::shared();
    // The copy gets 35 while the shared left margin has to stay at 45.
    copy.setLeftMargin(35);
    EXPECT_EQ(PrintInfo::shared().leftMargin(), 45);
    EXPECT_EQ(PrintInfo::shared().paperSize(), QSizeF(612, 792));

    // savingTo gives a set-up of its own, so the shared one must still spool afterwards.
    const PrintInfo saving = PrintInfo::savingTo(QStringLiteral("/tmp/x.pdf"));
    EXPECT_EQ(saving.jobDisposition(), PrintInfo::JobDisposition::Save);
    EXPECT_EQ(saving.savingPath(), QStringLiteral("/tmp/x.pdf"));
    EXPECT_EQ(PrintInfo::shared().jobDisposition(), PrintInfo::JobDisposition::Spool);
    PrintInfo::setShared(before);
    EXPECT_EQ(PrintInfo::shared(), before);
}

TEST(PrintInfo, OrientationTurnsThePaperAndTheArchiveRoundTrips)
{
    PrintInfo info;
    info.setPaperSizeForSetting(QStringLiteral("LETTER"));
    info.setOrientation(PrintInfo::Orientation::Landscape);
    EXPECT_EQ(info.paperSize(), QSizeF(792, 612));
    // Asking for landscape a second time must not swap the sides back.
    info.setOrientation(PrintInfo::Orientation::Landscape);
    EXPECT_EQ(info.paperSize(), QSizeF(792, 612));
    // A new paper size decides the orientation afresh: taller than wide makes it portrait, though
    // landscape was set before.
    info.setPaperSize(QSizeF(595.44, 841.68));
    EXPECT_EQ(info.orientation(), PrintInfo::Orientation::Portrait);

    // Four different margins would show up if the archive mixed two of them; the printer name and
    // scale are set for the same reason, as values left at their defaults could be lost unnoticed.
    info.setMargins(1, 2, 3, 4);
    info.setPrinterName(QStringLiteral("Office"));
    info.setScalingFactor(0.9);
    const auto back = PrintInfo::fromArchive(info.archive());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, info);
    EXPECT_FALSE(PrintInfo::fromArchive("not an archive"));
    // This is well-formed JSON, yet a negative paper width must give no set-up.
    EXPECT_FALSE(PrintInfo::fromArchive(R"({"kind":"KorvanePrintInfo","paperWidth":-1,"paperHeight":5})"));
}

TEST(ReportView, PagesStackDownTheViewAndCountingAgreesWithDrawing)
{
    LinesReport report(reportSetUp(QString()), 120);
    // Pages are numbered from 1, so page 3 starts two page heights down.
    EXPECT_EQ(report.rectForPage(3), QRectF(0, 2 * 841.68, 595.44, 841.68));
    // 595.44 less the two side margins of 35 is 525.44, and the view gives whole points.
    EXPECT_EQ(report.printableWidth(), 525);
    // (841.68 - 30) / 15 = 54 lines a page: 120 lines take 3 pages.
    EXPECT_EQ(report.pageCount(), 3);
    EXPECT_EQ(report.bounds(), QRectF(0, 0, 595.44, 3 * 841.68));
    // A report with no lines still has one page.
    EXPECT_EQ(LinesReport(reportSetUp(QString()), 0).pageCount(), 1);
}

TEST(PrintOperation, WritesAPdfWithThePagesSizeAndWordsOfTheReport)
{
    // The line counts sit at page edges: 101 on Letter is two full pages and one line more, 108 on
    // A4 fills two pages exactly and must not add a blank third.
    struct Case {
        const char *setting;
        QSizeF paper;
        int lines;
        int pages;
    };
    // Letter: (792 - 30) / 15 = 50 lines a page; A4: 54.
    const Case cases[] = {
        {"LETTER", {612, 792}, 101, 3}, {"A4", {595.44, 841.68}, 108, 2}, {"", {595.44, 841.68}, 1, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting);
        TempDir dir;
        const QString path = dir.filePath(QStringLiteral("report.pdf"));
        PrintInfo info = reportSetUp(QString::fromLatin1(c.setting));
        // Both the disposition and the path are set, which lets runOperation write the file
        // without the panel.
        info.setJobDisposition(PrintInfo::JobDisposition::Save);
        info.setSavingPath(path);
        LinesReport report(info, c.lines);
        PrintOperation operation(report, info);
        ASSERT_TRUE(operation.runOperation()) << operation.errorString().toStdString();
        EXPECT_EQ(operation.result(), PrintOperation::Result::Printed);
        EXPECT_EQ(operation.pagesPrinted(), c.pages);
        // A job to a file asks nothing.
        EXPECT_TRUE(ScriptedModalRunner::instance().asked().isEmpty());

        const PdfText pdf = PdfText::load(path);
        ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
        ASSERT_EQ(pdf.pageCount(), c.pages);
        for (const PdfPage &page : pdf.pages()) {
            EXPECT_NEAR(page.size.width(), c.paper.width(), 0.01);
            EXPECT_NEAR(page.size.height(), c.paper.height(), 0.01);
        }
        for (int n : {1, c.lines / 2 + 1, c.lines}) {
            const auto [pageIndex, top] = report.place(n);
            const QString word = QStringLiteral("Line%1").arg(n);
            int found = -1;
            const auto box = pdf.findWord(word, &found);
            ASSERT_TRUE(box) << word.toStdString();
            EXPECT_EQ(found, pageIndex) << word.toStdString();
            EXPECT_NEAR(box->box.left(), 35, 1.5) << word.toStdString();
            // The word has to lie within its own line, give or take a point; where exactly depends
            // on the font.
            EXPECT_GE(box->box.top(), top - 1) << word.toStdString();
            EXPECT_LE(box->box.bottom(), top + kLineHeight + 1) << word.toStdString();
        }
    }
}

TEST(PrintOperation, LandscapePaperGivesLandscapePages)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("wide.pdf"));
    PrintInfo info = reportSetUp(QString());
    // The orientation is turned after reportSetUp has chosen the paper, since setting a paper size
    // can change it.
    info.setOrientation(PrintInfo::Orientation::Landscape);
    LinesReport report(info, 3);
    ASSERT_TRUE(PrintOperation::writePdf(report, info, path));
    const PdfText pdf = PdfText::load(path);
    ASSERT_EQ(pdf.pageCount(), 1);
    EXPECT_NEAR(pdf.page(0).size.width(), 841.68, 0.01);
    EXPECT_NEAR(pdf.page(0).size.height(), 595.44, 0.01);
    const auto line = pdf.page(0).findWord(QStringLiteral("Line3"));
    ASSERT_TRUE(line);
    EXPECT_NEAR(line->box.top(), 20 + 2 * kLineHeight, 3);
}

TEST(PrintOperation, ScalingFactorScalesThePageAboutItsTopLeft)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("half.pdf"));
    PrintInfo info = reportSetUp(QString());
    info.setScalingFactor(0.5);
    LinesReport report(info, 3);
    ASSERT_TRUE(PrintOperation::writePdf(report, info, path));
    const auto line = PdfText::load(path).page(0).findWord(QStringLiteral("Line3"));
    ASSERT_TRUE(line);
    // The margins shrink with the text because the page's corner stays fixed: the left edge moves
    // from 35 to 17.5 and the third line from 50 to 25. Scaling about the corner of the margins
    // would leave the left edge at 35.
    EXPECT_NEAR(line->box.left(), 35 * 0.5, 1);
    EXPECT_NEAR(line->box.top(), (20 + 2 * kLineHeight) * 0.5, 2);
}

TEST(PrintOperation, FailedWritesAreReportedAndLeaveNoFile)
{
    TempDir dir;
    LinesReport report(reportSetUp(QString()), 10);
    QString error;
    // The missing folders are not created on the way; the write fails and says why.
    const QString intoMissingFolder = dir.filePath(QStringLiteral("no/such/folder/report.pdf"));
    EXPECT_FALSE(PrintOperation::writePdf(report, report.printInfo(), intoMissingFolder, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(intoMissingFolder));

    // An empty saving path is a failure, not a cancelled job.
    PrintOperation noPath(report, PrintInfo::savingTo(QString()));
    EXPECT_FALSE(noPath.runOperation());
    EXPECT_EQ(noPath.result(), PrintOperation::Result::Failed);

    // A view whose drawing finds other pages than its count is not written as if all were well.
    const QString path = dir.filePath(QStringLiteral("inconsistent.pdf"));
    // The braces matter: with parentheses this line would declare a function taking a function
    // instead of making a view.
    InconsistentView inconsistent{PrintInfo()};
    PrintOperation operation(inconsistent, PrintInfo::savingTo(path));
    EXPECT_FALSE(operation.runOperation());
    EXPECT_EQ(operation.result(), PrintOperation::Result::Failed);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(PrintOperation, CancelledPrintPanelPrintsNothing)
{
    auto &runner = ScriptedModalRunner::instance();
    // 0 is the panel's answer for cancel; it has to be queued before the operation runs.
    runner.answer(0);
    LinesReport report(reportSetUp(QString()), 10);
    PrintOperation operation(report, report.printInfo());
    operation.setJobTitle(QStringLiteral("Sound Rolls"));
    // Both flags start at the opposite of what is expected, so a completion that is not called
    // cannot pass unnoticed. They are read right after the call, which means the completion has to
    // run before it returns.
    bool completed = false;
    bool printed = true;
    operation.runOperationModalForWindow(nullptr, [&](bool ok) {
        completed = true;
        printed = ok;
    });
    EXPECT_TRUE(completed);
    EXPECT_FALSE(printed);
    EXPECT_EQ(operation.result(), PrintOperation::Result::Cancelled);
    EXPECT_EQ(operation.pagesPrinted(), 0);
    ASSERT_EQ(runner.asked().size(), 1);
    EXPECT_EQ(runner.lastAsked().kind, ModalRequest::Kind::PrintPanel);
    EXPECT_EQ(runner.lastAsked().title, QStringLiteral("Sound Rolls"));
}

TEST(PrintOperation, PrintsToThePrinterChosenInThePanelWithItsPageRange)
{
    struct Case {
        bool range;
        QStringList expectedFirstWords;
    };
    const Case cases[] = {
        {false, {QStringLiteral("Line1"), QStringLiteral("Line55"), QStringLiteral("Line109")}},
        {true, {QStringLiteral("Line55")}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.range);
        TempDir dir;
        const QString path = dir.filePath(QStringLiteral("printed.pdf"));
        auto &runner = ScriptedModalRunner::instance();
        // The user prints to a file, and perhaps picks page 2 only.
        answerPrintPanelToFile(path, 3,
                               c.range ? QPageRanges::fromString(QStringLiteral("2")) : QPageRanges());
        // The set-up names no file to save to, so the operation asks the panel, and the path comes
        // from the scripted answer.
        LinesReport report(reportSetUp(QString()), 120);
        PrintOperation operation(report, report.printInfo());
        ASSERT_TRUE(operation.runOperation()) << operation.errorString().toStdString();
        // This counts the pages that went out, so it is 1 for the chosen range although the panel
        // was shown 3.
        EXPECT_EQ(operation.pagesPrinted(), c.expectedFirstWords.size());
        const PdfText pdf = PdfText::load(path);
        ASSERT_EQ(pdf.pageCount(), c.expectedFirstWords.size());
        for (int i = 0; i < pdf.pageCount(); ++i) {
            ASSERT_FALSE(pdf.page(i).words.isEmpty());
            EXPECT_EQ(pdf.page(i).words.first().text, c.expectedFirstWords[i]);
            EXPECT_NEAR(pdf.page(i).words.first().box.left(), 35, 1.5);
            // The page size now goes through the panel's QPrinter and is held to within a point,
            // where files saved directly are held to 0.01.
            EXPECT_NEAR(pdf.page(i).size.width(), 595.44, 1);
        }
        // Clears the scripted answer and the record of questions before the next case queues its
        // own.
        runner.reset();
    }
}

namespace {
// Writes a PDF of one page per word, each page `size`, the word at (50, 50).
QString writeWords(const TempDir &dir, const QString &name, const QStringList &words, const QString &paper)
{
    const QString path = dir.filePath(name);
    PrintInfo info = reportSetUp(paper);
    struct WordsReport : PagedReportView {
        WordsReport(const PrintInfo &info, QStringList words)
            : PagedReportView(info), words_(std::move(words))
        {
        }
        // The layout can run without a painter, when pages are just counted, so the page breaks
        // must not depend on one. Otherwise the count and the drawing would disagree and the write
        // would fail.
        void layout(ReportLayoutPass &pass) override
        {
            for (qsizetype i = 0; i < words_.size(); ++i) {
                // The break comes before each word but the first, so three words give three pages
                // with no blank one at either end.
                if (i > 0)
                    pass.newPage();
                // The height is counted from the top of the current page, since pages stack down
                // the view. The point given to drawText is the left end of the baseline, so the
                // letters stand above it.
                if (QPainter *p = pass.painter())
                    p->drawText(QPointF(50, pass.pageTop() + 50), words_[i]);
            }
        }
        QStringList words_;
    } report(info, words);
    // EXPECT is used because ASSERT returns without a value and does not compile in a function
    // that returns a string.
    EXPECT_TRUE(PrintOperation::writePdf(report, info, path));
    return path;
}
} // namespace

TEST(PdfMerger, MergesFilesInOrderKeepingEachPageSize)
{
    TempDir dir;
    const QString a =
        writeWords(dir, QStringLiteral("a.pdf"), {QStringLiteral("A1"), QStringLiteral("A2")}, {});
    const QString b =
        writeWords(dir, QStringLiteral("b.pdf"), {QStringLiteral("B1")}, QStringLiteral("LETTER"));
    const QString c = writeWords(dir, QStringLiteral("c.pdf"),
                                 {QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3")}, {});
    const QString out = dir.filePath(QStringLiteral("merged.pdf"));
    QString error;
    // The files are passed in another order than they were written or named, so the result shows
    // that the list decides.
    ASSERT_TRUE(PdfMerger::mergeFiles({c, a, b}, out, &error)) << error.toStdString();

    const PdfText pdf = PdfText::load(out);
    ASSERT_EQ(pdf.pageCount(), 6);
    const QStringList order{QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3"),
                            QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("B1")};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(pdf.page(i).wordsJoined(), order[i]);
        EXPECT_NEAR(pdf.page(i).findWord(order[i])->box.left(), 50, 1.5);
    }
    // Page 6 comes from the Letter file and keeps its 792 points between inputs that are A4.
    EXPECT_NEAR(pdf.page(5).size.height(), 792, 0.01);
    EXPECT_NEAR(pdf.page(0).size.height(), 841.68, 0.01);
}

TEST(PdfMerger, UnreadableInputIsReportedAndNothingIsWritten)
{
    TempDir dir;
    const QString good = writeWords(dir, QStringLiteral("good.pdf"), {QStringLiteral("G1")}, {});
    const QString bad = dir.filePath(QStringLiteral("bad.pdf"));
    QFile badFile(bad);
    ASSERT_TRUE(badFile.open(QIODevice::WriteOnly));
    // The file starts like a PDF but has no pages or trailer, so the header alone must not be
    // enough to accept it.
    badFile.write("%PDF-1.4 truncated");
    badFile.close();

    // The output exists beforehand, which shows that a failed merge leaves an earlier file alone.
    // The readable input comes first in both calls, so the failure appears after one file was
    // already taken.
    const QString out = dir.filePath(QStringLiteral("out.pdf"));
    QFile existing(out);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("earlier output");
    existing.close();

    QString error;
    EXPECT_FALSE(PdfMerger::mergeFiles({good, bad}, out, &error));
    EXPECT_TRUE(error.contains(bad)) << error.toStdString();
    EXPECT_FALSE(PdfMerger::mergeFiles({good, dir.filePath(QStringLiteral("missing.pdf"))}, out, &error));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("earlier output"));
}

// A file written atomically is there whole or not at all: a new one appears under its name, an old one is
// replaced in one step keeping its permissions, a link is written through and stays a link, and a write that
// cannot be made says why and leaves what was there. No file of the writing is left beside it.
TEST(PdfMerger, AFileIsWrittenWholeUnderItsNameOrNotAtAll)
{
    TempDir dir;
    // A file that cannot be opened reads as empty here, so a missing file fails the comparison
    // with the non-empty texts written below.
    const auto contents = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QString report = dir.filePath(QStringLiteral("Day 1 Timecode Log.pdf"));
    QString error;
    ASSERT_TRUE(PdfMerger::writeFileAtomically(report, "first", &error)) << error.toStdString();
    EXPECT_EQ(contents(report), QByteArray("first"));

    ASSERT_TRUE(QFile::setPermissions(report, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(PdfMerger::writeFileAtomically(report, QByteArray(100000, 'x'), &error))
        << error.toStdString();
    EXPECT_EQ(contents(report), QByteArray(100000, 'x'));
    // The user flags were not set above, but Qt reports them for the current user, who owns the
    // file and so has the owner's rights.
    EXPECT_EQ(QFile::permissions(report),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);

    const QString link = dir.filePath(QStringLiteral("latest.pdf"));
    ASSERT_TRUE(QFile::link(report, link));
    // The write goes to the link's target: the report holds the new bytes and the link is still a
    // link.
    ASSERT_TRUE(PdfMerger::writeFileAtomically(link, "through the link", &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contents(report), QByteArray("through the link"));

    // The message is cleared so that what is checked next comes from this failure.
    error.clear();
    EXPECT_FALSE(
        PdfMerger::writeFileAtomically(dir.filePath(QStringLiteral("no/such/folder/a.pdf")), "x", &error));
    EXPECT_TRUE(error.contains(QStringLiteral("no/such/folder/a.pdf"))) << error.toStdString();
    // A folder already has the wanted name; it must stay a folder and not be replaced by the file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Reports")));
    error.clear();
    EXPECT_FALSE(PdfMerger::writeFileAtomically(dir.filePath(QStringLiteral("Reports")), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("Reports"))).isDir());

    // Hidden and system entries are listed too, so a temporary file left beside the report would
    // show up. The Reports folder is absent because the filter asks for files.
    EXPECT_EQ(QDir(dir.path())
                  .entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({QStringLiteral("Day 1 Timecode Log.pdf"), QStringLiteral("latest.pdf")}));
}

TEST(PdfMerger, AppendingPageByPageSkipsUnreadableFilesAndOutlivesRemovedInputs)
{
    TempDir dir;
    // One merger gathers all the pages, and its inputs are deleted before write is called, so
    // appendFile has to take what it needs from each file at once.
    PdfMerger merger;
    for (int i = 1; i <= 3; ++i) {
        const QString page =
            writeWords(dir, QStringLiteral("Page%1.pdf").arg(i), {QStringLiteral("P%1").arg(i)}, {});
        ASSERT_TRUE(merger.appendFile(page));
        // The page's file goes as soon as its pages are taken.
        ASSERT_TRUE(QFile::remove(page));
    }
    // Page4.pdf was not written. The failed append adds nothing and does not spoil the merger: the
    // count stays at 3 and the write below still succeeds.
    EXPECT_FALSE(merger.appendFile(dir.filePath(QStringLiteral("Page4.pdf"))));
    EXPECT_EQ(merger.pageCount(), 3);
    const QString out = dir.filePath(QStringLiteral("Lined.pdf"));
    ASSERT_TRUE(merger.write(out));
    const PdfText pdf = PdfText::load(out);
    ASSERT_EQ(pdf.pageCount(), 3);
    EXPECT_EQ(pdf.page(2).wordsJoined(), QStringLiteral("P3"));
    // Writing into a folder that does not exist is reported as a failure, even after the same
    // merger has written once.
    EXPECT_FALSE(merger.write(dir.filePath(QStringLiteral("missing/Lined.pdf"))));
}
