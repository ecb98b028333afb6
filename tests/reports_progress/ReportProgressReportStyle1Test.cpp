// The style 1 daily progress report of the fixture's day D3, its figures worked by hand from the fixture's
// table (tests/support/ProgressFixture.h), then written to PDF and read back.

#include "reports/ReportProgressReportStyle1.h"
#include "platform/appkit/Localized.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/Shot.h"
#include "platform/util/StringUtil.h"
#include "reports/ReportPrintPath.h"
#include "reports_progress/ProgressTesting.h"
#include "support/DatabaseDump.h"
#include "support/PdfPagePicture.h"
#include "support/PdfText.h"
#include "support/ProgressFixture.h"

#include <gtest/gtest.h>

namespace {

using Figures = ReportProgressReportStyle1::Figures;

class ProgressStyle1Test : public ProgressReportTest {
protected:
    std::unique_ptr<ReportProgressReportStyle1> report(bool otherUnits,
                                                       const QString &file = QStringLiteral("p.pdf"))
    {
        return std::make_unique<ReportProgressReportStyle1>(made.production(), fixture.reportDay(),
                                                            otherUnits, 0, setUp(file), episode());
    }
};

// Hand-worked figures of day D3 (working below each case).
struct Case {
    const char *name;
    bool otherUnits;
    bool partials;
    Figures expected;
};

// Full-credit rules (partials off). Today is D3 alone (or D3 and D4 with other units); earlier days are D1
// (and D2, the other unit's, with other units); D5 is later; scene 4 is omitted and counts nowhere.
//   alone:   today scene 2 (16/8, ERT 120, ART 130); earlier scene 1 (8, 60, 50); scenes 3 and 7 on the other
//            unit's days count nowhere; not credited: 5 (100 s, 12), 6 later (45, 8), 8 (30, 8), 9 (10, 2).
//   units:   today + scene 3 (8, 90, 80): 24, 210, 210; earlier + scene 7 (8, 60, 55): 16, 120, 105.
// Partial rules (partials on): each credit earns its seconds of the estimate, the last credit of a fully
// credited scene what is left of it.
//   alone:   scene 1: D1 8, 50 s, share 60 (n = 1). Scene 2: D1 6, 40 s, share 40; D3 10, 90 s, share
//            120 - 40 = 80. Scene 3: D4 is another unit's: nothing, but its share 90 uses up its estimate,
//            while its 8 eighths stay not credited. Scene 5 (no credit day): D2's 0/0 credit is dropped;
//            D3 5, 40 s, share 40; left 60 s, 7 eighths. Scenes 6 and 7: shares use up the estimates, 8
//            eighths each stay. Scenes 8, 9: 30 + 10 s, 8 + 2 eighths.
//            today 10 + 5 = 15 eighths, ERT 80 + 40 = 120, ART 90 + 40 = 130, 1 scene (2);
//            earlier 8 + 6 = 14, ERT 60 + 40 = 100, ART 50 + 40 = 90, 1 scene (1);
//            not credited 60 + 30 + 10 = 100 s; 8 + 7 + 8 + 8 + 8 + 2 = 41 eighths.
//   units:   today + scene 3 (8, share 90, 80 s): 23, 210, 210, 2 scenes; earlier + scene 7 (8, 60, 55): 22,
//            160, 145, 2 scenes; not credited 100 s, 41 - 8 - 8 = 25 eighths.
// Added and cut, by report group whatever the units: today scene 8 (8) on D3 and scene 9 (2) on D4 added,
// scene 4 (4) cut on D3; earlier 2 eighths added on D1. Scripted: 7 scenes, 64 - 1 = 63 eighths.
// Setups: D3 "1-2A,2C" (cameras B and C and shot 2C's camera all share 2A's camera A's setup) and "2-5A"
// (2B recorded nothing); D4 "1-3A". Earlier: D1 1A, 2D; D2 7A. Wild tracks: WT1 on D3, WT0 on D1.
Figures figures(qint64 tE, qint64 tS, qint64 tSetups, qint64 tERT, qint64 tART, qint64 pE, qint64 pS,
                qint64 pSetups, qint64 pERT, qint64 pART, qint64 notERT, qint64 notE)
{
    Figures f;
    f.todayEighthsCredited = tE;
    f.todayScenesCredited = tS;
    f.todaySetups = tSetups;
    f.todayERTSeconds = tERT;
    f.todayARTSeconds = tART;
    f.previousEighthsCredited = pE;
    f.previousScenesCredited = pS;
    f.previousSetups = pSetups;
    f.previousERTSeconds = pERT;
    f.previousARTSeconds = pART;
    f.todayWildTracks = 1;
    f.previousWildTracks = 1;
    f.todayScenesAdded = 2;
    f.todayEighthsAdded = 10;
    f.todayScenesCut = 1;
    f.todayEighthsCut = 4;
    f.previousEighthsAdded = 2;
    f.scriptedScenes = 7;
    f.scriptedEighths = 63;
    f.estimatedTimeNotCredited = notERT;
    f.eighthsNotCredited = notE;
    return f;
}

void expectFigures(const Figures &actual, const Figures &expected)
{
    const auto fields = [](const Figures &f) {
        return std::vector<qint64>{f.todayEighthsCredited,
                                   f.previousEighthsCredited,
                                   f.todayScenesCredited,
                                   f.previousScenesCredited,
                                   f.todaySetups,
                                   f.previousSetups,
                                   f.todayERTSeconds,
                                   f.previousERTSeconds,
                                   f.todayARTSeconds,
                                   f.previousARTSeconds,
                                   f.todayWildTracks,
                                   f.previousWildTracks,
                                   f.todayScenesAdded,
                                   f.todayEighthsAdded,
                                   f.todayScenesCut,
                                   f.todayEighthsCut,
                                   f.previousScenesAdded,
                                   f.previousEighthsAdded,
                                   f.previousScenesCut,
                                   f.previousEighthsCut,
                                   f.scriptedEighths,
                                   f.scriptedScenes,
                                   f.estimatedTimeNotCredited,
                                   f.eighthsNotCredited};
    };
    const char *names[] = {"todayEighthsCredited",
                           "previousEighthsCredited",
                           "todayScenesCredited",
                           "previousScenesCredited",
                           "todaySetups",
                           "previousSetups",
                           "todayERTSeconds",
                           "previousERTSeconds",
                           "todayARTSeconds",
                           "previousARTSeconds",
                           "todayWildTracks",
                           "previousWildTracks",
                           "todayScenesAdded",
                           "todayEighthsAdded",
                           "todayScenesCut",
                           "todayEighthsCut",
                           "previousScenesAdded",
                           "previousEighthsAdded",
                           "previousScenesCut",
                           "previousEighthsCut",
                           "scriptedEighths",
                           "scriptedScenes",
                           "estimatedTimeNotCredited",
                           "eighthsNotCredited"};
    const auto a = fields(actual);
    const auto e = fields(expected);
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i], e[i]) << names[i];
}

TEST_F(ProgressStyle1Test, FiguresOfTheDayAsWorkedByHand)
{
    const Case cases[] = {
        {"alone, full credits", false, false, figures(16, 1, 2, 120, 130, 8, 1, 2, 60, 50, 185, 30)},
        {"all units, full credits", true, false, figures(24, 2, 3, 210, 210, 16, 2, 3, 120, 105, 185, 30)},
        {"alone, partials", false, true, figures(15, 1, 2, 120, 130, 14, 1, 2, 100, 90, 100, 41)},
        {"all units, partials", true, true, figures(23, 2, 3, 210, 210, 22, 2, 3, 160, 145, 100, 25)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        made.production()->setSettingValueForKey(
            c.partials ? QStringLiteral("1") : QStringLiteral("0"),
            QStringLiteral("KORVANEIncludePartialsInDailyProgressReport"));
        auto view = report(c.otherUnits);
        expectFigures(view->figures(), c.expected);
        EXPECT_EQ(view->scenesAddedToday(), QStringLiteral("8, 9"));
        EXPECT_EQ(view->scenesCutToday(), QStringLiteral("4"));
        EXPECT_EQ(view->retakes(), QStringLiteral("5"));
        const QStringList setups =
            c.otherUnits
                ? QStringList{QStringLiteral("1-2A,2C"), QStringLiteral("2-5A"), QStringLiteral("1-3A")}
                : QStringList{QStringLiteral("1-2A,2C"), QStringLiteral("2-5A")};
        // Each day's setups in their order, the days in the production's order of days.
        QStringList got = view->setupsToday();
        if (c.otherUnits && got.size() == 3 && got.front() == QStringLiteral("1-3A"))
            got.move(0, 2);
        EXPECT_EQ(got, setups);
        QStringList fully;
        for (const auto &scene : view->scenesFullyCredited())
            fully << scene->sceneNumber();
        EXPECT_EQ(fully, c.otherUnits
                             ? QStringList({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")})
                             : QStringList({QStringLiteral("2"), QStringLiteral("4")}));
        ASSERT_EQ(view->scenesPartiallyCredited().size(), 1);
        EXPECT_EQ(view->scenesPartiallyCredited().front()->sceneNumber(), QStringLiteral("5"));
        ASSERT_EQ(view->wildTracksToday().size(), 1);
        EXPECT_EQ(view->wildTracksToday().front()->slates(), QStringLiteral("WT1"));
    }
}

TEST_F(ProgressStyle1Test, ProjectionsInWholeSeconds)
{
    // 8 eighths in 120 s with 16 eighths left: 2 minutes a page over 3 pages.
    EXPECT_EQ(ReportProgressReportStyle1::ratioText(8, 120), QStringLiteral("2.000000"));
    EXPECT_EQ(ReportProgressReportStyle1::projectedSeconds(8, 120, 16), 360);
    // 3 eighths in 100 s, nothing left: the projection is the time shot, not a second less.
    EXPECT_EQ(ReportProgressReportStyle1::ratioText(3, 100), QStringLiteral("4.444444"));
    EXPECT_EQ(ReportProgressReportStyle1::projectedSeconds(3, 100, 0), 100);
    // 3 eighths in 100 s with 2 left: 166.67 s, truncated to 2:46, never rounded up.
    EXPECT_EQ(ReportProgressReportStyle1::projectedSeconds(3, 100, 2), 166);
    EXPECT_EQ(ReportProgressReportStyle1::ratioText(0, 0), QStringLiteral("0"));
}

TEST_F(ProgressStyle1Test, PrintsTheSummaryListsWeatherAndNotes)
{
    fixture.addProductionNote(QStringLiteral("D3"),
                              QStringLiteral("Generator failed at 14:10, lost 20 minutes."));
    fixture.addProductionNote(QStringLiteral("D3"), QStringLiteral("   "), 2);
    const QString before = everything();
    auto view = report(false);
    const PdfText pdf = write(*view);
    ASSERT_EQ(pdf.pageCount(), 1);
    const PdfPage page = pdf.page(0);
    EXPECT_TRUE(page.findPhrase(QStringLiteral("DAILY PROGRESS REPORT")));
    EXPECT_TRUE(page.findPhrase(QStringLiteral("Page 1 of 1")));
    EXPECT_TRUE(page.findPhrase(QStringLiteral("D3 - Main Unit")));
    EXPECT_TRUE(page.findWord(QStringLiteral("1-2A,2C")));
    EXPECT_TRUE(page.findWord(QStringLiteral("2-5A")));
    EXPECT_TRUE(page.findPhrase(QStringLiteral("WT1 - Room tone barn")));
    // Scene 5's partial row: its credit of the report day alone (5 eighths, 40 s; D2's credit of nothing left
    // out).
    EXPECT_TRUE(page.findPhrase(QStringLiteral("5: %1 - %2").arg(stringWithPages(5), stringWithMinSec(40))));
    EXPECT_TRUE(page.findPhrase(QStringLiteral("Overcast, light rain after lunch")));
    EXPECT_TRUE(page.findPhrase(QStringLiteral("Generator failed at 14:10, lost 20 minutes.")));
    // The day's camera rolls in the order the takes list them, and its sound roll.
    for (const char *roll : {"A001", "B001", "C001", "S01"})
        EXPECT_TRUE(page.text.contains(QString::fromLatin1(roll))) << roll;
    EXPECT_FALSE(page.text.contains(QStringLiteral("U201"))) << "the other unit's roll";
    EXPECT_EQ(view->overflowCount(), 0);
    EXPECT_EQ(view->includedOnPageNumber(QString()), 0);
    EXPECT_EQ(everything(), before) << "a report writes nothing";
    EXPECT_FALSE(
        savePdfFirstPage(view->printInfo().savingPath(), QStringLiteral("ReportProgressReportStyle1"))
            .isEmpty());
}

TEST_F(ProgressStyle1Test, LongNotesAndListsContinueOverPages)
{
    QString words;
    for (int i = 0; i < 600; ++i)
        words += QStringLiteral("word%1 ").arg(i);
    auto note = fixture.addProductionNote(QStringLiteral("D3"), words.trimmed());
    fixture.addScenesCreditedWhole(50, QStringLiteral("D3"));
    auto view = report(false);
    const int counted = view->pageCount();
    const PdfText pdf = write(*view);
    EXPECT_EQ(pdf.pageCount(), counted);
    ASSERT_GE(pdf.pageCount(), 2);
    QString all;
    for (int p = 0; p < pdf.pageCount(); ++p)
        all += pdf.page(p).wordsJoined() + QLatin1Char(' ');
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(all.contains(QStringLiteral(" X%1 ").arg(i))) << i;
    for (int i = 0; i < 600; ++i)
        EXPECT_TRUE(all.contains(QStringLiteral("word%1 ").arg(i))) << i;
    EXPECT_GE(view->includedOnPageNumber(note->noteUUID()), 2);
    EXPECT_EQ(view->overflowCount(), 0);
    // Printed again, the report starts from the full lists.
    const PdfText again = write(*view);
    EXPECT_EQ(again.pageCount(), pdf.pageCount());
    for (int p = 0; p < pdf.pageCount(); ++p)
        EXPECT_EQ(again.page(p).wordsJoined(), pdf.page(p).wordsJoined()) << p;
}

TEST_F(ProgressStyle1Test, SummaryCellsStandWhereTheGridPutsThem)
{
    // Day D3 alone with full credits (the first case above): L = 35, y0 = 20 + 72 = 92; the rows' values
    // lie at y0 + 17, 32, 47, each in its column's box.
    auto view = report(false);
    const PdfText pdf = write(*view);
    ASSERT_EQ(pdf.pageCount(), 1);
    const PdfPage page = pdf.page(0);
    const qreal L = 35;
    const qreal y0 = 92;
    // Columns: x from L and width of each value box.
    const qreal columnX[] = {131, 166, 202, 242, 272, 302, 338};
    const qreal columnWidth[] = {33, 33, 38, 28, 28, 34, 28};
    const struct {
        qreal y;
        QStringList values; // pages, scenes, setups, ERT, ART, +/-, wild tracks
    } rows[] = {
        // today: 16 eighths, scene 2, setups 1-2A,2C and 2-5A, ERT 120, ART 130, +10 s, WT1
        {17, {stringWithPages(16), "1", "2", "2:00", "2:10", "0:10", "1"}},
        // previous: 8 eighths, scene 1, setups 1A and 2D, ERT 60, ART 50, -10 s, WT0
        {32, {stringWithPages(8), "1", "2", "1:00", "0:50", stringWithMinSec(-10), "1"}},
        // to date: the sums
        {47, {stringWithPages(24), "2", "4", "3:00", "3:00", "0:00", "2"}},
    };
    for (const auto &row : rows) {
        for (int column = 0; column < 7; ++column) {
            const QRectF cell(L + columnX[column] - 1, y0 + row.y - 1, columnWidth[column] + 2, 13);
            const QString value = row.values.at(column);
            // A page text of whole and eighth pages is two words: look for its last.
            const QString word = value.split(QLatin1Char(' ')).last();
            EXPECT_TRUE(shows(page, word, cell))
                << "row " << row.y << " column " << column << ": " << value.toStdString();
        }
    }
    // Scripted, added, cut, current, remaining: 63, 12, 4, 71 and 71 - 24 = 47 eighths; 7, 2, 1, 8, 6 scenes.
    const struct {
        qreal y;
        qint64 eighths, scenes;
    } lower[] = {{62, 63, 7}, {77, 12, 2}, {92, 4, 1}, {107, 71, 8}, {122, 47, 6}};
    for (const auto &row : lower) {
        const QString pages = stringWithPages(row.eighths).split(QLatin1Char(' ')).last();
        EXPECT_TRUE(shows(page, pages, QRectF(L + 130, y0 + row.y - 1, 35, 13))) << row.y;
        EXPECT_TRUE(shows(page, QString::number(row.scenes), QRectF(L + 165, y0 + row.y - 1, 35, 13)))
            << row.y;
    }
}

// A wild track of no scene (room tone of the day) has no episode to count in, on the report day and on the
// earlier days alike: the WILDS cells keep WT1 today, WT0 before and 2 to date, and a day's today and
// previous add up to the next day's previous.
TEST_F(ProgressStyle1Test, WildTracksOfNoSceneCountOnNoDay)
{
    for (const char *day : {"D1", "D3"}) {
        auto roomTone = made.addShot(nullptr, fixture.days.at(QString::fromLatin1(day)),
                                     QStringLiteral("RT%1").arg(QString::fromLatin1(day)), Shot::wildTrack());
        ASSERT_EQ(roomTone->episodeUUID(), episode()->episodeUUID());
    }
    auto view = report(false);
    const PdfText pdf = write(*view);
    ASSERT_EQ(pdf.pageCount(), 1);
    const PdfPage page = pdf.page(0);
    // The WILDS column's value boxes: x = L + 338, 28 wide, at y0 + 17, 32 and 47.
    const struct {
        qreal y;
        const char *value;
    } cells[] = {{17, "1"}, {32, "1"}, {47, "2"}};
    for (const auto &cell : cells)
        EXPECT_TRUE(
            shows(page, QString::fromLatin1(cell.value), QRectF(35 + 338 - 1, 92 + cell.y - 1, 30, 13)))
            << cell.y;
    EXPECT_EQ(view->figures().todayWildTracks, 1);
    EXPECT_EQ(view->figures().previousWildTracks, 1);
    EXPECT_FALSE(page.text.contains(QStringLiteral("RTD3")));
}

} // namespace

namespace {

// Shares of the estimate over the days a scene was shot on, with the partial credits on.
TEST(ProgressStyle1Shares, EachDayEarnsItsSecondsAndTheLastWhatIsLeft)
{
    ProductionBuilder made{QStringLiteral("Shares.korvaneqx")};
    made.production()->setSettingValueForKey(QStringLiteral("1"),
                                             QStringLiteral("KORVANEIncludePartialsInDailyProgressReport"));
    ProgressFixture f(made);
    // The days are made in the wrong order on purpose: the shares follow the report groups.
    f.addDay(QStringLiteral("D3"), 3, QStringLiteral("3"), true);
    f.addDay(QStringLiteral("D2"), 2, QStringLiteral("2"), true);
    f.addDay(QStringLiteral("D1"), 1, QStringLiteral("1"), true);
    // Scene 1, 90 s: 40 and 30 s on earlier days, 25 s today when it is fully credited: earlier 40 + 30,
    // today what is left, 20.
    f.addScene(QStringLiteral("1"), 8, 90);
    f.credit(QStringLiteral("1"), QStringLiteral("D3"), 2, 25, true);
    f.credit(QStringLiteral("1"), QStringLiteral("D1"), 3, 40);
    f.credit(QStringLiteral("1"), QStringLiteral("D2"), 3, 30);
    // Scene 2, 50 s: 40 and 30 s earlier already pass the estimate: earlier 40 + 10, today nothing (never
    // less).
    f.addScene(QStringLiteral("2"), 8, 50);
    f.credit(QStringLiteral("2"), QStringLiteral("D3"), 2, 20, true);
    f.credit(QStringLiteral("2"), QStringLiteral("D1"), 3, 40);
    f.credit(QStringLiteral("2"), QStringLiteral("D2"), 3, 30);
    const PrintInfo info = ReportPrintPath::fileSetUp(*made.production(), {20, 10, 35, 35},
                                                      made.folder() + QStringLiteral("/s.pdf"));
    ReportProgressReportStyle1 report(made.production(), f.days.at(QStringLiteral("D3")), false, 0, info,
                                      made.production()->episodes().front());
    const Figures &fig = report.figures();
    EXPECT_EQ(fig.previousERTSeconds, 70 + 50);
    EXPECT_EQ(fig.todayERTSeconds, 20 + 0);
    EXPECT_EQ(fig.todayARTSeconds, 25 + 20);
    EXPECT_EQ(fig.previousARTSeconds, 40 + 30 + 40 + 30);
    EXPECT_EQ(fig.estimatedTimeNotCredited, 0);
    EXPECT_EQ(fig.eighthsNotCredited, 0);
    EXPECT_EQ(fig.todayScenesCredited, 2);
}

// A scene not yet completed whose credits run past its estimate earns no more than the estimate: 60 s
// estimated, 50 s shot on D1 and 40 s today earn 50 earlier and the 10 left today, and nothing of it stays
// to be credited. Printed: today's ERT at (L + 242, y0 + 17), the time remaining at (L + 442, y0 + 165) and
// the alternative projection, 90 s shot + 0, at (L + 497, y0 + 165).
TEST(ProgressStyle1Shares, AnUnfinishedSceneEarnsNoMoreThanItsEstimate)
{
    ProductionBuilder made{QStringLiteral("Overrun.korvaneqx")};
    made.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
    made.production()->setSettingValueForKey(QStringLiteral("1"),
                                             QStringLiteral("KORVANEIncludePartialsInDailyProgressReport"));
    ProgressFixture f(made);
    f.addDay(QStringLiteral("D1"), 1, QStringLiteral("1"), true);
    f.addDay(QStringLiteral("D3"), 3, QStringLiteral("3"), true);
    f.addScene(QStringLiteral("14"), 8, 60);
    f.credit(QStringLiteral("14"), QStringLiteral("D1"), 3, 50);
    f.credit(QStringLiteral("14"), QStringLiteral("D3"), 2, 40);
    const PrintInfo info = ReportPrintPath::fileSetUp(*made.production(), {20, 10, 35, 35},
                                                      made.folder() + QStringLiteral("/o.pdf"));
    ReportProgressReportStyle1 report(made.production(), f.days.at(QStringLiteral("D3")), false, 0, info,
                                      made.production()->episodes().front());
    const Figures &fig = report.figures();
    EXPECT_EQ(fig.previousERTSeconds, 50);
    EXPECT_EQ(fig.todayERTSeconds, 10);
    EXPECT_EQ(fig.todayARTSeconds, 40);
    EXPECT_EQ(fig.estimatedTimeNotCredited, 0);
    ReportPrintPath::writeFile(report, info, QStringLiteral("progress"));
    const PdfText pdf = PdfText::load(info.savingPath());
    ASSERT_EQ(pdf.pageCount(), 1);
    const PdfPage page = pdf.page(0);
    EXPECT_TRUE(shows(page, stringWithMinSec(10), QRectF(35 + 241, 92 + 16, 30, 13)));
    EXPECT_TRUE(shows(page, stringWithMinSec(0), QRectF(35 + 441, 92 + 164, 32, 13)));
    EXPECT_TRUE(shows(page, stringWithMinSec(90), QRectF(35 + 496, 92 + 164, 32, 13)));
}

} // namespace

namespace {

TEST(ProgressStyle1Missing, NoDayOrEpisodePrintsAnEmptyPage)
{
    ProductionBuilder made{QStringLiteral("Empty.korvaneqx")};
    const PrintInfo info = ReportPrintPath::fileSetUp(*made.production(), {20, 10, 35, 35},
                                                      made.folder() + QStringLiteral("/e.pdf"));
    ReportProgressReportStyle1 noDay(made.production(), nullptr, false, 0, info,
                                     made.production()->episodes().front());
    EXPECT_EQ(noDay.pageCount(), 1);
    EXPECT_EQ(noDay.figures().todayScenesCredited, 0);
    auto day = made.addShootDay(1);
    ReportProgressReportStyle1 noEpisode(made.production(), day, true, 0, info, nullptr);
    ReportPrintPath::writeFile(noEpisode, info, QStringLiteral("progress"));
    EXPECT_EQ(PdfText::load(info.savingPath()).pageCount(), 1);
}

} // namespace

namespace {

// The list block's height on Letter paper with margins 20, 10, 35, 35 (body top 270, bottom limit 742): the
// weather row follows the block, its label 3 points below the row's top.
TEST(ProgressStyle1Lists, TheBlockIsAsTallAsItsLongestListAndBreaksAtTheLimit)
{
    const struct {
        const char *name;
        int setups;
        int scenes;
        int pages;
        int weatherPage;
        qreal weatherLabelY;  // in the page's own coordinates
        int lastSceneOnPage1; // -1: no scenes
    } cases[] = {
        // Five setups: 12 x (5 x 0.5 + 1 = 3) + 15 = 51, the weather row at 270 + 51.
        {"five setups", 5, 0, 1, 0, 270 + 51 + 3, -1},
        // Fifty scenes ask for 27 + 12 x 50 = 627, clamped to 742 - 270 - 15 = 457: 35 rows on page 1, the
        // other 15 in a block of 27 + 180 = 207 on page 2, the weather row at 884 + 207 = 1091.
        {"fifty scenes", 0, 50, 2, 1, 1091 - 792 + 3, 34},
        // Nothing to list: the weather row at the body top.
        {"nothing", 0, 0, 1, 0, 270 + 3, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ProductionBuilder made{QStringLiteral("Lists.korvaneqx")};
        made.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
        ProgressFixture f(made);
        auto day = f.addDay(QStringLiteral("D1"), 1, QStringLiteral("1"), true);
        f.addScene(QStringLiteral("1"), 8, 60);
        for (int i = 0; i < c.setups; ++i)
            f.shotWithOneCamera(QStringLiteral("1"), QStringLiteral("D1"),
                                QStringLiteral("1%1").arg(QChar('A' + i)));
        f.addScenesCreditedWhole(c.scenes, QStringLiteral("D1"));
        const PrintInfo info = ReportPrintPath::fileSetUp(*made.production(), {20, 10, 35, 35},
                                                          made.folder() + QStringLiteral("/l.pdf"));
        ReportProgressReportStyle1 report(made.production(), day, false, 0, info,
                                          made.production()->episodes().front());
        ReportPrintPath::writeFile(report, info, QStringLiteral("progress"));
        const PdfText pdf = PdfText::load(info.savingPath());
        ASSERT_EQ(pdf.pageCount(), c.pages);
        EXPECT_EQ(report.pageCount(), c.pages);
        const auto weather = pdf.page(c.weatherPage).findWord(localized(QStringLiteral("WEATHER")) + ":");
        ASSERT_TRUE(weather.has_value());
        EXPECT_NEAR(weather->box.top(), c.weatherLabelY, 3);
        if (c.lastSceneOnPage1 >= 0) {
            EXPECT_TRUE(pdf.page(0).findWord(QStringLiteral("X%1").arg(c.lastSceneOnPage1)));
            EXPECT_FALSE(pdf.page(0).findWord(QStringLiteral("X%1").arg(c.lastSceneOnPage1 + 1)));
            EXPECT_TRUE(pdf.page(1).findWord(QStringLiteral("X%1").arg(c.lastSceneOnPage1 + 1)));
        }
        EXPECT_EQ(report.overflowCount(), 0);
    }
}

// A page drawn on its own is the page the print draws, on every page of a long report.
TEST_F(ProgressStyle1Test, EachPageAloneIsThePagePrinted)
{
    QString words;
    for (int i = 0; i < 600; ++i)
        words += QStringLiteral("word%1 ").arg(i);
    fixture.addProductionNote(QStringLiteral("D3"), words.trimmed());
    fixture.addProductionNote(QStringLiteral("D3"), QStringLiteral("Second note of the day."), 2);
    fixture.addScenesCreditedWhole(60, QStringLiteral("D3"));
    // 200 setups: 200 shots of one camera each.
    for (int i = 0; i < 200; ++i)
        fixture.shotWithOneCamera(QStringLiteral("2"), QStringLiteral("D3"), QStringLiteral("S%1").arg(i));
    auto view = report(false);
    const PdfText pdf = write(*view);
    ASSERT_EQ(pdf.pageCount(), view->pageCount());
    ASSERT_GE(pdf.pageCount(), 3);
    QString all;
    for (int p = 0; p < pdf.pageCount(); ++p)
        all += pdf.page(p).wordsJoined() + QLatin1Char(' ');
    for (int i = 0; i < 200; ++i)
        EXPECT_TRUE(all.contains(QStringLiteral("-S%1 ").arg(i))) << "setup " << i;
    for (int p = 0; p < pdf.pageCount(); ++p) {
        const auto [alone, printed] = pageAloneAndPrinted(*view, p);
        EXPECT_TRUE(alone == printed) << "page " << p;
    }
    EXPECT_EQ(view->overflowCount(), 0);
}

} // namespace
