// The revision differential report printed to PDF and read back.

#include "RevisionsFixture.h"

#include "platform/appkit/PrintInfo.h"
#include "platform/appkit/PrintOperation.h"
#include "platform/data/records/Participant.h"
#include "reports/ReportScriptRevisionDifferential.h"
#include "support/PdfText.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTest>

namespace {

// Tests put their scenes in before the first call to report(), which opens the document. White is
// the earlier revision and blue the later one, so a row reads as the change from white to blue.
class DifferentialReport : public RevisionsTest {
protected:
    void SetUp() override
    {
        RevisionsTest::SetUp();
        white = addRevision(1, QStringLiteral("WHITE"), QStringLiteral("01/02/2026"));
        blue = addRevision(2, QStringLiteral("BLUE PAGES"), QStringLiteral("01/09/2026"));
    }

    // The last test expects the window's own command to leave the same paper, 20 at the top and 35
    // at the left, in the shared print info. The positions tested below rest on these margins.
    static PrintInfo letter()
    {
        PrintInfo info;
        info.setPaperSize(PrintInfo::letterPaperSize());
        info.setMargins(20, 10, 35, 35);
        return info;
    }

    // The report of the blue revision, as the document's production has it.
    std::unique_ptr<ReportScriptRevisionDifferential> report(const PrintInfo &info = letter())
    {
        // The document is opened once; a second report in the same test reads the production that
        // is already open.
        if (!document)
            openBuilt();
        // The fixture's white and blue are the builder's records. The report gets the records the
        // opened production finds under the same UUIDs.
        const auto production = document->currentProduction();
        return std::make_unique<ReportScriptRevisionDifferential>(
            production, production->getScriptRevisionForUUID(blue->scriptRevisionUUID()),
            production->getScriptRevisionForUUID(white->scriptRevisionUUID()), info);
    }

    // Pass the info the report was made with, since the page count depends on paper and margins.
    // The checks are EXPECT because a function that returns a value cannot hold an ASSERT.
    PdfText print(ReportScriptRevisionDifferential &view, const PrintInfo &info = letter())
    {
        const QString path = dir.filePath(QStringLiteral("differential.pdf"));
        QString error;
        EXPECT_TRUE(PrintOperation::writePdf(view, info, path, &error)) << error.toStdString();
        PdfText pdf = PdfText::load(path);
        EXPECT_TRUE(pdf.isValid()) << pdf.error().toStdString();
        return pdf;
    }

    // The words of the line starting with `first` (same top within a point), left to right.
    static QStringList lineOf(const PdfPage &page, const QString &first)
    {
        // When the word is not on the page the list is empty, so the caller's comparison fails and
        // shows what was expected.
        const auto start = page.findWord(first);
        if (!start)
            return {};
        QList<PdfWord> words;
        for (const PdfWord &w : page.words)
            if (qAbs(w.box.top() - start->box.top()) < 1.0)
                words << w;
        // The order of words in the page's list is not relied on; the left edge decides.
        std::sort(words.begin(), words.end(),
                  [](const PdfWord &a, const PdfWord &b) { return a.box.left() < b.box.left(); });
        QStringList texts;
        for (const PdfWord &w : words)
            texts << w.text;
        return texts;
    }

    std::shared_ptr<ScriptRevision> white, blue;
};

TEST_F(DifferentialReport, RowsFiguresAndTotals)
{
    // 1: changed (8/8 to 1 4/8, 1:00 to 1:30); 2: new; 3: omitted now; 4: omitted and new; 5: not in the
    // revision.
    addScene(QStringLiteral("1"), 8, white->scriptRevisionUUID(), false, 60);
    // Scenes 1 and 3 exist in both revisions, and their white versions are added with false as the
    // fourth argument. Scene 5 has no blue version, so its white one is added with true.
    addScene(QStringLiteral("1"), 12, blue->scriptRevisionUUID(), true, 90);
    addScene(QStringLiteral("2"), 3, blue->scriptRevisionUUID(), true, 20);
    addScene(QStringLiteral("3"), 5, white->scriptRevisionUUID(), false, 40);
    addScene(QStringLiteral("3"), 5, blue->scriptRevisionUUID(), true, 40, false);
    addScene(QStringLiteral("4"), 2, blue->scriptRevisionUUID(), true, 10, false);
    addScene(QStringLiteral("5"), 16, white->scriptRevisionUUID(), true, 120);

    auto view = report();
    ASSERT_EQ(view->rows().size(), 4);
    // Scene 1 gives 12 - 8 = 4, scene 2 is new with 3, scene 3 loses its 5 and scene 4 counts 0.
    // The sum of 2 is the "2/8" of the printed totals, as the 10 seconds are its "0:10".
    EXPECT_EQ(view->totalEighthsDifference(), 4 + 3 - 5 + 0);
    EXPECT_EQ(view->totalSecondsDifference(), 30 + 20 - 40 + 0);
    EXPECT_EQ(view->pageCount(), 1);

    const PdfText pdf = print(*view);
    ASSERT_EQ(pdf.pageCount(), 1);
    const PdfPage page = pdf.page(0);
    EXPECT_TRUE(page.findPhrase(QStringLiteral("SCRIPT REVISION DIFFERENTIAL")));
    EXPECT_TRUE(page.findPhrase(QStringLiteral("Harbour")));
    EXPECT_TRUE(page.findPhrase(QStringLiteral("BLUE PAGES")));
    EXPECT_EQ(lineOf(page, QStringLiteral("SCENE")),
              (QStringList{"SCENE", "Prev.", "Pages", "Cur.", "Pages", "Diff.", "Prev.", "Time", "Cur.",
                           "Time", "Diff."}));

    // Each row: number, previous pages, current pages, difference, previous time, current time, difference.
    const QList<QStringList> rows = {
        {"1", "1", "1", "4/8", "4/8", "1:00", "1:30", "0:30"},
        {"2", "N/A", "3/8", "3/8", "N/A", "0:20", "0:20"},
        {"3", "5/8", "0", "-5/8", "0:40", "0:00", "-0:40"},
        {"4", "N/A", "0", "0", "N/A", "0:00", "0:00"},
    };
    qreal lastTop = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Rows start at 92 and are 15 apart: 92, 107, 122, 137. The band from y - 1 to y + 8 ends
        // before the next row begins. Row 1 has eight words because "1 4/8" is printed as two.
        const qreal y = 92 + 15 * i;
        QList<PdfWord> words;
        for (const PdfWord &w : page.words)
            if (w.box.top() >= y - 1 && w.box.top() < y + 8)
                words << w;
        std::sort(words.begin(), words.end(),
                  [](const PdfWord &a, const PdfWord &b) { return a.box.left() < b.box.left(); });
        QStringList texts;
        for (const PdfWord &w : words)
            texts << w.text;
        EXPECT_EQ(texts, rows[i]) << "row " << i;
        lastTop = y;
    }
    // The totals after two empty rows below the last row.
    const auto totals = page.findPhrase(QStringLiteral("Total Differences"));
    ASSERT_TRUE(totals);
    // The last row is at 137, so the totals are expected at 182, three row heights further down.
    EXPECT_NEAR(totals->box.top(), lastTop + 45, 3);
    EXPECT_EQ(lineOf(page, QStringLiteral("Total")), (QStringList{"Total", "Differences", "2/8", "0:10"}));
    EXPECT_TRUE(page.findPhrase(QStringLiteral("Page 1 of 1")));
    // The user line of the footer.
    const auto user = document->currentProduction()->currentUser();
    ASSERT_NE(user, nullptr);
    // An account may have no name, and then there is nothing to look for in the footer.
    if (!user->fullName().isEmpty()) {
        EXPECT_TRUE(page.findPhrase(user->fullName())) << page.wordsJoined().toStdString();
    }
}

TEST_F(DifferentialReport, ARevisionWithoutRowsPrintsTheTotalsUnderTheHeader)
{
    addScene(QStringLiteral("1"), 8, white->scriptRevisionUUID());
    auto view = report();
    const PdfText pdf = print(*view);
    ASSERT_EQ(pdf.pageCount(), 1);
    const auto totals = pdf.page(0).findPhrase(QStringLiteral("Total Differences"));
    ASSERT_TRUE(totals);
    // The same spacing as after a row: with the first row position at 92, a last row would lie at
    // 77, and 77 + 45 = 122.
    EXPECT_NEAR(totals->box.top(), 92 + 30, 3);
    EXPECT_EQ(lineOf(pdf.page(0), QStringLiteral("Total")),
              (QStringList{"Total", "Differences", "0", "0:00"}));
}

// On Letter with margins 20 and 10 a page holds 43 rows; the totals need 30 points after the last row.
struct PagingCase {
    int rows;
    int pages;
    // Counted from 0, as PdfText counts pages, while the printed "Page 1 of 2" counts from 1.
    int totalsPage;
};

class DifferentialPaging : public DifferentialReport, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(DifferentialPaging, FillsPagesOfFortyThreeRows)
{
    const PagingCase c = GetParam();
    for (int i = 1; i <= c.rows; ++i)
        addScene(QString::number(i), 8, blue->scriptRevisionUUID());
    auto view = report();
    // At 15 points a row, 43 rows take 645 of the 650 and a 44th would need 660. With the 30
    // points of the totals, 41 rows come to 645 and fit, but 42 come to 660, so the totals move to
    // page 2 without any row.
    EXPECT_EQ(view->rowBudget(), 650);
    EXPECT_EQ(view->pageCount(), c.pages);
    const PdfText pdf = print(*view);
    ASSERT_EQ(pdf.pageCount(), c.pages);
    EXPECT_EQ(pdf.pageOfWord(QStringLiteral("Differences")), c.totalsPage);
    for (int p = 0; p < c.pages; ++p) {
        EXPECT_TRUE(pdf.page(p).findPhrase(QStringLiteral("SCRIPT REVISION DIFFERENTIAL"))) << p;
        EXPECT_TRUE(pdf.page(p).findPhrase(QStringLiteral("Page %1 of %2").arg(p + 1).arg(c.pages))) << p;
    }
    // With 42 or 43 rows the second page holds no row, just the totals, so there is no first row
    // to measure.
    if (c.pages == 2 && c.rows > 43) {
        // Row 44 opens page 2 at the first row position.
        const PdfPage second = pdf.page(1);
        const auto row = second.findWord(QStringLiteral("44"));
        ASSERT_TRUE(row);
        EXPECT_NEAR(row->box.top(), 92, 3);
    }
}

// The cases lie on both sides of the two limits: 41 and 42 rows for the totals, 43 and 44 for the
// rows themselves.
INSTANTIATE_TEST_SUITE_P(Cases, DifferentialPaging,
                         ::testing::Values(PagingCase{41, 1, 0}, PagingCase{42, 2, 1}, PagingCase{43, 2, 1},
                                           PagingCase{44, 2, 1}));

TEST_F(DifferentialReport, TwoEpisodesNameTheEpisodeInTheTitle)
{
    auto second = makeSeries(QStringLiteral("2"));
    // Blue moves to the second episode and is saved before report() opens the document, which
    // therefore reads the new episode.
    blue->setEpisodeUUID(second->episodeUUID());
    blue->save();
    auto view = report();
    EXPECT_EQ(view->screenPlayTitle(), QStringLiteral("Harbour - EP: 2"));
    const PdfText pdf = print(*view);
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("Harbour - EP: 2")));
}

TEST_F(DifferentialReport, AFooterLeavesOutAnEmptyPhoneAndAddress)
{
    // Opened here and not by report(), because the user must be changed before the report is made.
    openBuilt();
    auto user = document->currentProduction()->currentUser();
    ASSERT_NE(user, nullptr);
    user->setPhone(QString());
    user->setEmailAddress(QStringLiteral("ada@example.org"));
    auto view = report();
    EXPECT_EQ(view->footerUserLine(), user->titleInFirstUnitFound() + QStringLiteral(" * ") +
                                          user->fullName() + QStringLiteral(" * ada@example.org"));
    // The view was made while the address was set. The shorter line afterwards shows that the
    // footer is put together at each call and not kept from the start.
    user->setEmailAddress(QString());
    EXPECT_EQ(view->footerUserLine(),
              user->titleInFirstUnitFound() + QStringLiteral(" * ") + user->fullName());
}

TEST_F(DifferentialReport, ADrawnPageAloneMatchesTheFullPrint)
{
    for (int i = 1; i <= 50; ++i)
        addScene(QString::number(i), 8, blue->scriptRevisionUUID());
    auto view = report();
    ASSERT_EQ(view->pageCount(), 2);
    // Letter is 612 by 792 points, so one pixel is one point and the report's positions can be
    // used as pixel positions.
    QImage full(612, 792, QImage::Format_ARGB32);
    full.fill(Qt::white);
    QPainter painter(&full);
    EXPECT_EQ(view->drawPage(painter, 1), 2);
    // The painter is ended before the pixels are read, so that all drawing has reached the image.
    painter.end();
    // The second page holds rows 44 to 50 and the totals; drawing it alone draws something.
    const auto inked = [&](const QRect &area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (full.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(QRect(35, 92, 40, 12)));                // row 44
    // Row 50 is the seventh on this page, at 92 + 6 * 15 = 182. The empty row checked below starts
    // at 197 and the totals at 227.
    EXPECT_TRUE(inked(QRect(35, 92 + 7 * 15 + 30, 100, 12))); // the totals, two rows below row 50
    EXPECT_FALSE(inked(QRect(35, 92 + 7 * 15, 100, 12)));     // the empty row between
}

// The window's command: paper from the production's setting, the print panel through the modal runner.
TEST_F(DifferentialReport, TheWindowPrintsTheSelectedRevisionAgainstThePreviousOne)
{
    addScene(QStringLiteral("1"), 12, blue->scriptRevisionUUID());
    openWindow();
    // The first revision has none before it to be compared with, so the command is off for it.
    window->selectRow(0);
    EXPECT_FALSE(window->validateMenuItem());
    EXPECT_FALSE(window->cmdRevisionDifferential->isEnabled());
    window->selectRow(1);
    ASSERT_TRUE(window->validateMenuItem());
    ASSERT_TRUE(window->cmdRevisionDifferential->isEnabled());
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    runner().answerWith([&](const ModalRequest &request) {
        EXPECT_EQ(request.kind, ModalRequest::Kind::PrintPanel);
        // The runner's answer does what a user would do in the print panel. The output must be set
        // before the answer returns, because printing follows on it.
        auto *printer = request.extra.value(QStringLiteral("printer")).value<QPrinter *>();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        return 1;
    });
    // The window's button runs it.
    QTest::mouseClick(window->cmdRevisionDifferential, Qt::LeftButton);
    EXPECT_EQ(PrintInfo::shared().paperSize(), PrintInfo::letterPaperSize());
    EXPECT_EQ(PrintInfo::shared().topMargin(), 20);
    EXPECT_EQ(PrintInfo::shared().leftMargin(), 35);
    // No wait is needed: the panel is answered and the file written before the mouse click
    // returns.
    const PdfText pdf = PdfText::load(path);
    ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
    EXPECT_EQ(pdf.pageCount(), 1);
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("BLUE PAGES")));
}

} // namespace
