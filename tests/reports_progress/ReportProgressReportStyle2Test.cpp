// The style 2 daily progress report of the fixture's day D3, its figures worked by hand from the fixture's
// table (tests/support/ProgressFixture.h), then written to PDF and read back.

#include "reports/ReportProgressReportStyle2.h"
#include "platform/appkit/Localized.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneLocation.h"
#include "platform/data/records/Shot.h"
#include "platform/util/StringUtil.h"
#include "reports_progress/ProgressTesting.h"
#include "support/PdfPagePicture.h"

namespace {

using Figures = ReportProgressReportStyle2::Figures;

class ProgressStyle2Test : public ProgressReportTest {
protected:
    std::unique_ptr<ReportProgressReportStyle2> report(bool otherUnits,
                                                       const QString &file = QStringLiteral("p2.pdf"))
    {
        return std::make_unique<ReportProgressReportStyle2>(made.production(), fixture.reportDay(),
                                                            otherUnits, 0, setUp(file), episode());
    }
};

// Hand-worked figures of day D3. Today is D3 alone (D3 and D4 with other units); earlier days D1 (and D2,
// the other unit's, with other units); D5 is later; scene 4 is omitted and counts nowhere.
// Whole scenes (partials off), on the day they were completed:
//   alone: today scene 2 (16 eighths, ERT 120, ART 130); earlier scene 1 (8, 60, 50).
//   units: today + scene 3 (8, 90, 80): 24, 210, 210; earlier + scene 7 (8, 60, 55): 16, 120, 105.
// Credits (partials on), every credit in day order, each earning its seconds of the estimate and the one
// completing the scene what is left of it:
//   alone: scene 1 D1 8/50 completes: 60 earlier. Scene 2 D1 6/40: 40 earlier; D3 10/90 completes: 80
//          today. Scene 5 D2 0/0 (another unit's) nothing; D3 5/40: 40 today.
//          today 15 eighths, ERT 120, ART 130, 1 scene (2); earlier 14, 100, 90, 1 scene (1).
//   units: + scene 3 D4 8/80 completes: 90 today; + scene 7 D2 8/55 completes: 60 earlier; scene 5's D2
//          credit of nothing earns nothing: today 23, 210, 210, 2 scenes; earlier 22, 160, 145, 2 scenes.
struct Case {
    const char *name;
    bool otherUnits;
    bool partials;
    qint64 tE, tS, tERT, tART, pE, pS, pERT, pART;
};
const Case kCases[] = {
    {"alone, whole scenes", false, false, 16, 1, 120, 130, 8, 1, 60, 50},
    {"all units, whole scenes", true, false, 24, 2, 210, 210, 16, 2, 120, 105},
    {"alone, credits", false, true, 15, 1, 120, 130, 14, 1, 100, 90},
    {"all units, credits", true, true, 23, 2, 210, 210, 22, 2, 160, 145},
};

TEST_F(ProgressStyle2Test, FiguresOfTheDayAsWorkedByHand)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        setPartials(c.partials);
        auto view = report(c.otherUnits);
        const Figures &f = view->figures();
        EXPECT_EQ(f.todayEighthsCredited, c.tE);
        EXPECT_EQ(f.todayScenesCredited, c.tS);
        EXPECT_EQ(f.todayERTSeconds, c.tERT);
        EXPECT_EQ(f.todayARTSeconds, c.tART);
        EXPECT_EQ(f.todayToBeShotSeconds, c.tART);
        EXPECT_EQ(f.previousEighthsCredited, c.pE);
        EXPECT_EQ(f.previousScenesCredited, c.pS);
        EXPECT_EQ(f.previousERTSeconds, c.pERT);
        EXPECT_EQ(f.previousARTSeconds, c.pART);
        EXPECT_EQ(f.previousToBeShotSeconds, c.pART);
        // Setups: D3 "2A,2C" and "5A" (2B recorded nothing), D4 "3A"; earlier D1 1A and 2D, D2 7A.
        EXPECT_EQ(view->todaySetups(), c.otherUnits ? 3 : 2);
        EXPECT_EQ(view->previousSetups(), c.otherUnits ? 3 : 2);
        // Script changes: scenes 1 to 7 added away from the days (505 s of estimates), 1 eighth of scene 6
        // cut; today scene 8 (30 s) on D3 and 9 (10 s) on D4 added, scene 4 (30 s) cut; earlier 2 eighths
        // added to scene 2.
        const auto &changes = view->changes();
        EXPECT_EQ(changes.scriptedScenes, 7);
        EXPECT_EQ(changes.scriptedEighths, 63);
        EXPECT_EQ(changes.scriptedSeconds, 505);
        EXPECT_EQ(changes.todaySecondsAdded, 40);
        EXPECT_EQ(changes.todaySecondsCut, 30);
        EXPECT_EQ(changes.previousSecondsAdded, 0);
        EXPECT_EQ(changes.previousEighthsAdded, 2);
        EXPECT_EQ(view->scenesCompleted(), c.otherUnits ? QStringLiteral("2, 3") : QStringLiteral("2"));
        EXPECT_EQ(view->scenesPartial(), QStringLiteral("5"));
        EXPECT_EQ(view->scenesAddedToday(), QStringLiteral("8, 9"));
        EXPECT_EQ(view->scenesCutToday(), QStringLiteral("4"));
        EXPECT_EQ(view->retakes(), QStringLiteral("5"));
        EXPECT_EQ(view->wildTracks(), QStringLiteral("WT1"));
    }
}

// The earlier days' setups of the later day D5 (group 10, unit A), counted from every clip of D1 to D4.
// D1 1A, 2D; D2 7A (unit B); D3 "2A,2C" (cameras B and C share A's setup, 2C's camera A's), 5A, 2B (recorded
// nothing) and 2E (a take of nothing, then one of 12 s); D4 (unit B) 3A, and 3B whose camera shares 2A's
// camera A, so joins that setup. All units: 2 + 1 + 3 + 1 = 7; unit A alone: D1 and D3, 2 + 3 = 5.
TEST_F(ProgressStyle2Test, EarlierSetupsOfALaterDayCountEachSetupOnce)
{
    auto shot2E = made.addShot(fixture.scenes.at(QStringLiteral("2")), fixture.days.at(QStringLiteral("D3")),
                               QStringLiteral("2E"));
    auto camera2E = fixture.addCamera(shot2E, QStringLiteral("A"));
    fixture.addClip(shot2E, camera2E, 0, QStringLiteral("A001"), QStringLiteral("S01"), 1);
    fixture.addClip(shot2E, camera2E, 12, QStringLiteral("A001"), QStringLiteral("S01"), 2);
    QString cameraA;
    {
        RecordList<Shot> shots;
        made.production()->retainShotsForStripBoardDayUUID(shots, fixture.reportDay()->stripBoardDayUUID());
        for (const auto &shot : shots) {
            if (shot->slates() != QStringLiteral("2A"))
                continue;
            RecordList<Camera> cameras;
            made.production()->retainCamerasForShotUUID(cameras, shot->shotUUID());
            for (const auto &camera : cameras)
                if (camera->cameraTypeTitle() == QStringLiteral("A"))
                    cameraA = camera->cameraUUID();
            made.production()->releaseCamerasAlsoDeleting(cameras, false);
        }
        made.production()->releaseShotsAlsoDeleting(shots, false);
    }
    ASSERT_FALSE(cameraA.isEmpty());
    auto shot3B = made.addShot(fixture.scenes.at(QStringLiteral("3")), fixture.days.at(QStringLiteral("D4")),
                               QStringLiteral("3B"));
    fixture.addClip(shot3B, fixture.addCamera(shot3B, QStringLiteral("A"), cameraA), 18);
    for (bool otherUnits : {false, true}) {
        SCOPED_TRACE(otherUnits ? "all units" : "unit A");
        ReportProgressReportStyle2 view(made.production(), fixture.days.at(QStringLiteral("D5")), otherUnits,
                                        0, setUp(QStringLiteral("d5.pdf")), episode());
        EXPECT_EQ(view.previousSetups(), otherUnits ? 7 : 5);
    }
}

TEST_F(ProgressStyle2Test, LocationsKeepTheirOwnPunctuation)
{
    const auto place = [&](const char *scene, const QString &title) {
        auto location = made.insert<SceneLocation>([&](SceneLocation &l) { l.setTitle(title); });
        auto s = fixture.scenes.at(QString::fromLatin1(scene));
        s->setSceneLocationUUID(location->sceneLocationUUID());
        s->save();
        return location;
    };
    const auto barn = place("2", QStringLiteral("FARM (BARN)"));
    place("5", QStringLiteral("ST. JOHN'S CHURCH, ETC."));
    auto s3 = fixture.scenes.at(QStringLiteral("3"));
    s3->setSceneLocationUUID(barn->sceneLocationUUID());
    s3->save();
    // Scene 3 (all units) is at the barn too: listed once.
    auto view = report(true);
    EXPECT_EQ(view->shootLocations(), QStringLiteral("FARM (BARN), ST. JOHN'S CHURCH, ETC."));
}

// The totals grid and the running-time grid of day D3 alone, cell by cell where the grids put them: on
// Letter paper with margins 20, 10, 35, 35 the body starts at 92, so the totals rows lie at 92 + 216 + 15k.
TEST_F(ProgressStyle2Test, GridCellsStandWhereTheGridsPutThem)
{
    for (bool partials : {false, true}) {
        SCOPED_TRACE(partials ? "credits" : "whole scenes");
        setPartials(partials);
        auto view = report(false);
        const PdfText pdf = write(*view);
        ASSERT_EQ(pdf.pageCount(), 1);
        const PdfPage page = pdf.page(0);
        const qreal L = 35;
        const qreal top = 92;
        // Scenes, pages, minutes, setups. Script total 7 scenes, 63 + 2 = 65 eighths, 505 s; added 2, 10,
        // 40 s; omitted 1, 4, 30 s; current 8, 71, 515 s; shot before and today as the figures (minutes =
        // seconds credited); to date the sums; to be shot 8 - 2 = 6 scenes and 71 less the eighths to date.
        const qint64 pE = partials ? 14 : 8, tE = partials ? 15 : 16;
        const qint64 pART = partials ? 90 : 50, tART = 130;
        const QStringList rows[] = {
            {"7", stringWithPages(65), stringWithMinSec(505), ""},
            {"2", stringWithPages(10), stringWithMinSec(40), ""},
            {"1", stringWithPages(4), stringWithMinSec(30), ""},
            {"8", stringWithPages(71), stringWithMinSec(515), ""},
            {"1", stringWithPages(pE), stringWithMinSec(pART), "2"},
            {"1", stringWithPages(tE), stringWithMinSec(tART), "2"},
            {"2", stringWithPages(pE + tE), stringWithMinSec(pART + tART), "4"},
            {"6", stringWithPages(71 - pE - tE), "", ""},
        };
        const qreal columnX[] = {82, 126, 170, 212};
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 4; ++column) {
                const QString value = rows[row].at(column);
                if (value.isEmpty())
                    continue;
                const QRectF cell(L + columnX[column] - 1, top + 216 + 15 * row - 1, 46, 15);
                EXPECT_TRUE(shows(page, lastWord(value), cell))
                    << "row " << row << " column " << column << ": " << value.toStdString();
            }
        }
        // ERT, ART, over, under: before ERT 60 (100) against 50 (90) s, 10 s under; today 120 against
        // 130, 10 over; in all 180 (220) against 180 (220). Remaining 515 - ERT total; projected 515 + 0.
        const qint64 pERT = partials ? 100 : 60;
        const QStringList times[] = {
            {stringWithMinSec(pERT), stringWithMinSec(pART), "", stringWithMinSec(10)},
            {stringWithMinSec(120), stringWithMinSec(130), stringWithMinSec(10), ""},
            {stringWithMinSec(pERT + 120), stringWithMinSec(pART + 130), "", ""},
            {stringWithMinSec(515 - pERT - 120), "", "", ""},
            {"", stringWithMinSec(515), "", ""},
        };
        const qreal timeX[] = {366, 410, 454, 498};
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 4; ++column) {
                const QString value = times[row].at(column);
                const QRectF cell(L + timeX[column] - 1, top + 216 + 15 * row - 1, 46, 15);
                if (value.isEmpty())
                    continue;
                EXPECT_TRUE(shows(page, value, cell))
                    << "time row " << row << " column " << column << ": " << value.toStdString();
            }
        }
        EXPECT_EQ(view->overflowCount(), 0);
    }
}

// Page 1's top block and its two grids, from T = 92 to the grids' bottom at T + 334 = 426: their rules are
// one path, stroked once after every text of them (times of the day included).
// On Letter with a left margin of 20 the grid ends at 560 and nothing is printed right of the right margin
// (612 - 35): the grid's heading has no rule 45 points right of it, standing alone in the margin.
TEST_F(ProgressStyle2Test, NothingStandsInTheRightMarginOfANarrowLeftMargin)
{
    made.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
    const PrintInfo info = ReportPrintPath::fileSetUp(*made.production(), {20, 10, 20, 35},
                                                      made.folder() + QStringLiteral("/narrow.pdf"));
    ReportProgressReportStyle2 view(made.production(), fixture.reportDay(), false, 0, info, episode());
    const PdfText pdf = write(view);
    ASSERT_GE(pdf.pageCount(), 1);
    const QImage image = renderedPdfPage(info.savingPath(), 0, 144);
    ASSERT_FALSE(image.isNull());
    const int from = int((612 - 35 + 1) * 2);
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = from; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                ++dark;
    EXPECT_EQ(dark, 0) << "ink in the right margin";
}

TEST_F(ProgressStyle2Test, FirstPageRulesAreOnePathStrokedOverItsTexts)
{
    auto view = report(false);
    expectOneRulePathOverTheTexts(*view, QRectF(QPointF(35, 92), QPointF(575, 426)), 436);
}

// The scene grid: one row per scene credited, from 92 + 374 on the first page.
TEST_F(ProgressStyle2Test, SceneRowsInBothModes)
{
    struct RowCase {
        bool partials;
        const char *scene;
        QStringList texts;
    };
    // Whole scenes: the totals today and to date, "NA" before, nothing remaining. Scene 2: 16 eighths,
    // 130 s against 120. Scene 5: 5 eighths, 40 s against 100.
    // Credits: scene 2, 6 eighths and 40 s before, 10 and 90 today; it had a share of the estimate before
    // (120 x 6 / 16 = 45), so it reads as partly shot. Scene 5: D3's 5 eighths and 40 s, 7 eighths and 60 s
    // left.
    const RowCase cases[] = {
        {false,
         "2",
         {"2", "NA", stringWithPages(16), stringWithPages(16), stringWithPages(0), "2:00", "NA", "2:10",
          "2:10", "0:00", "0:10"}},
        {false,
         "5",
         {"5", "NA", stringWithPages(5), stringWithPages(5), stringWithPages(0), "1:40", "NA", "0:40", "0:40",
          "0:00", stringWithMinSec(-60)}},
        {true,
         "2",
         {"2pt", stringWithPages(6), stringWithPages(10), stringWithPages(16), stringWithPages(0), "2:00",
          "0:40", "1:30", "2:10", "0:00", "0:10"}},
        {true,
         "5",
         {"5pt", stringWithPages(0), stringWithPages(5), stringWithPages(5), stringWithPages(7), "1:40",
          "0:00", "0:40", "0:40", "1:00", "0:00"}},
    };
    for (const RowCase &c : cases) {
        SCOPED_TRACE(std::string(c.partials ? "credits, scene " : "whole, scene ") + c.scene);
        setPartials(c.partials);
        auto view = report(false);
        ASSERT_EQ(view->scenesCredited().size(), 2);
        const int index = QString::fromLatin1(c.scene) == QStringLiteral("2") ? 0 : 1;
        QStringList expected = c.texts;
        expected.replaceInStrings(QStringLiteral("NA"), localized(QStringLiteral("NA")));
        EXPECT_EQ(view->sceneRow(*view->scenesCredited().at(index)), expected);
        const PdfText pdf = write(*view);
        const PdfPage page = pdf.page(0);
        const qreal y = 92 + 374 + 15 * index;
        EXPECT_TRUE(shows(page, expected.at(0), QRectF(35, y, 90, 15))) << expected.at(0).toStdString();
        for (int k = 1; k < expected.size(); ++k)
            EXPECT_TRUE(shows(page, lastWord(expected.at(k)), QRectF(35 + 90 + 45 * (k - 1), y, 45, 15)))
                << k << ": " << expected.at(k).toStdString();
    }
}

TEST(ProgressStyle2Rules, TheDifferenceRule)
{
    // Before 300 s over, today 60 s under, in all 240 over; a difference of nothing shows in neither cell.
    const struct {
        qint64 ert, art;
        QString over, under;
    } cases[] = {
        {1000, 1300, stringWithMinSec(300), ""},
        {400, 340, "", stringWithMinSec(60)},
        {1400, 1640, stringWithMinSec(240), ""},
        {90, 90, "", ""},
    };
    for (const auto &c : cases) {
        const auto [over, under] = ReportProgressReportStyle2::differenceCells(c.ert, c.art);
        EXPECT_EQ(over, c.over) << c.ert << " " << c.art;
        EXPECT_EQ(under, c.under) << c.ert << " " << c.art;
    }
}

TEST(ProgressStyle2Rules, ShareOfTheEstimate)
{
    using Rule = ReportProgressReport::ShareRule;
    using Credit = ReportProgressReport::Credit;
    const struct {
        const char *name;
        QList<Credit> credits;
        qint64 estimate;
        QList<qint64> shares;
    } cases[] = {
        {"60 before, 50 today, not completed", {{60, false}, {50, false}}, 100, {60, 40}},
        {"30 before, completed today with 20", {{30, false}, {20, true}}, 100, {30, 70}},
        {"completed by a credit of nothing", {{0, true}}, 100, {100}},
        {"400 s before, completed with 50", {{400, false}, {50, true}}, 300, {300, 0}},
        {"completed first, then more", {{20, true}, {30, false}}, 100, {100, 0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReportProgressReport::estimateShares(c.credits, c.estimate, true,
                                                       Rule::CompletingCreditTakesTheRest),
                  c.shares)
            << c.name;
}

// One scene of 8 eighths and 120 s credited on the days given, on Letter paper.
class ProgressStyle2Scene : public ::testing::Test {
protected:
    void SetUp() override
    {
        made.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
        made.production()->setSettingValueForKey(
            QStringLiteral("1"), QStringLiteral("KORVANEIncludePartialsInDailyProgressReport"));
        f.addDay(QStringLiteral("D1"), 1, QStringLiteral("1"), true);
        f.addDay(QStringLiteral("D2"), 2, QStringLiteral("2"), true);
        f.addScene(QStringLiteral("12"), 8, 120);
    }
    QStringList row()
    {
        const PrintInfo info = ReportPrintPath::fileSetUp(*made.production(), {20, 10, 35, 35},
                                                          made.folder() + QStringLiteral("/s.pdf"));
        ReportProgressReportStyle2 view(made.production(), f.days.at(QStringLiteral("D2")), false, 0, info,
                                        made.production()->episodes().front());
        return view.scenesCredited().isEmpty() ? QStringList()
                                               : view.sceneRow(*view.scenesCredited().front());
    }
    ProductionBuilder made{QStringLiteral("Scene 12.korvaneqx")};
    ProgressFixture f{made};
};

TEST_F(ProgressStyle2Scene, PartlyShotBeforeAndCompletedToday)
{
    // 2 eighths, 60 s before and 6, 70 s today: the share before is 120 x 2 / 8 = 30, so "12pt"; 8 of 8
    // shot, 130 s against 120: nothing remaining, 10 s over.
    f.credit(QStringLiteral("12"), QStringLiteral("D1"), 2, 60);
    f.credit(QStringLiteral("12"), QStringLiteral("D2"), 6, 70, true);
    EXPECT_EQ(row(), QStringList({"12pt", stringWithPages(2), stringWithPages(6), stringWithPages(8),
                                  stringWithPages(0), "2:00", "1:00", "1:10", "2:10", "0:00", "0:10"}));
}

TEST_F(ProgressStyle2Scene, PartlyShotToday)
{
    // 3 eighths and 50 s today: 5 eighths and 70 s remaining.
    f.credit(QStringLiteral("12"), QStringLiteral("D2"), 3, 50);
    EXPECT_EQ(row(), QStringList({"12pt", stringWithPages(0), stringWithPages(3), stringWithPages(3),
                                  stringWithPages(5), "2:00", "0:00", "0:50", "0:50", "1:10", "0:00"}));
}

TEST_F(ProgressStyle2Scene, SceneOfNoLengthHasNoShare)
{
    // A scene of no eighths credited before: no share (and no division by nothing), shot whole today.
    auto scene = f.scenes.at(QStringLiteral("12"));
    scene->setScriptedEighths(0);
    scene->save();
    f.credit(QStringLiteral("12"), QStringLiteral("D1"), 0, 30);
    f.credit(QStringLiteral("12"), QStringLiteral("D2"), 0, 90, true);
    const QStringList texts = row();
    ASSERT_EQ(texts.size(), 11);
    EXPECT_EQ(texts.at(0), QStringLiteral("12"));
}

// On Letter paper with margins 20, 10, 35, 35 the first page holds 18 scene rows and every later page 41;
// the notes label follows the last row (469 + 15k on page 1 for k rows up to 16, else on page 2 at 902).
TEST_F(ProgressStyle2Test, RowsAndNotesLabelAcrossPages)
{
    const struct {
        int extraScenes; // credited today beside scenes 2 and 5
        int pages;
        qreal labelY; // the label's top, in the page's own coordinates
        int labelPage;
    } cases[] = {
        {0, 1, 469 + 15 * 2, 0}, {14, 1, 469 + 15 * 16, 0}, {15, 2, 902 - 792, 1}, {16, 2, 902 - 792, 1},
        {17, 2, 0, 1}, // 19 rows: the nineteenth opens page 2 under the grid heading at 884
        {57, 3, 0, 2}, // 18 + 41 rows fill page 2; the label and note go on
        {58, 3, 0, 2},
    };
    int added = 0;
    fixture.addProductionNote(QStringLiteral("D3"), QStringLiteral("Generator failed at 14:10."));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.extraScenes);
        for (; added < c.extraScenes; ++added) {
            const QString number = QStringLiteral("X%1").arg(added);
            fixture.addScene(number, 8, 60);
            fixture.credit(number, QStringLiteral("D3"), 8, 60, true);
        }
        auto view = report(false);
        const int counted = view->pageCount();
        const PdfText pdf = write(*view);
        EXPECT_EQ(pdf.pageCount(), counted);
        EXPECT_EQ(pdf.pageCount(), c.pages);
        const auto label = pdf.page(c.labelPage).findWord(localized(QStringLiteral("NOTES")).toUpper() + ":");
        ASSERT_TRUE(label.has_value());
        if (c.labelY > 0) {
            EXPECT_NEAR(label->box.top(), c.labelY, 3);
        }
        if (c.extraScenes == 17) {
            const auto heading = pdf.page(1).findWord(QStringLiteral("1/8's"));
            ASSERT_TRUE(heading.has_value());
            EXPECT_NEAR(heading->box.top(), 884 - 792 + 4, 3);
        }
        EXPECT_EQ(view->overflowCount(), 0);
    }
}

TEST_F(ProgressStyle2Test, PrintsWholeAndWritesNothing)
{
    QString words;
    for (int i = 0; i < 600; ++i)
        words += QStringLiteral("word%1 ").arg(i);
    auto note = fixture.addProductionNote(QStringLiteral("D3"), words.trimmed());
    fixture.addProductionNote(QStringLiteral("D3"), QStringLiteral("  \n "), 2);
    fixture.addScenesCreditedWhole(90, QStringLiteral("D3"));
    // Long status texts grow their bands rather than being cut.
    const QString before = everything();
    auto view = report(false);
    EXPECT_GT(view->statusGrowth(), 0) << "ninety-two completed scenes fill more than their band";
    const int counted = view->pageCount();
    const PdfText pdf = write(*view);
    EXPECT_EQ(pdf.pageCount(), counted);
    QString all;
    for (int p = 0; p < pdf.pageCount(); ++p)
        all += pdf.page(p).wordsJoined() + QLatin1Char(' ');
    for (int i = 0; i < 600; ++i)
        EXPECT_TRUE(all.contains(QStringLiteral("word%1 ").arg(i))) << i;
    for (int i = 0; i < 90; ++i)
        EXPECT_TRUE(all.contains(QStringLiteral("X%1,").arg(i)) ||
                    all.contains(QStringLiteral("X%1 ").arg(i)))
            << i;
    EXPECT_GE(view->includedOnPageNumber(note->noteUUID()), 2);
    EXPECT_EQ(view->overflowCount(), 0);
    EXPECT_EQ(everything(), before) << "a report writes nothing";
    // Each page drawn on its own is the page printed; a second print starts from the full list.
    for (int p = 0; p < pdf.pageCount(); ++p) {
        const auto [alone, printed] = pageAloneAndPrinted(*view, p);
        EXPECT_TRUE(alone == printed) << "page " << p;
    }
    const PdfText again = write(*view);
    ASSERT_EQ(again.pageCount(), pdf.pageCount());
    for (int p = 0; p < pdf.pageCount(); ++p)
        EXPECT_EQ(again.page(p).wordsJoined(), pdf.page(p).wordsJoined()) << p;
}

TEST_F(ProgressStyle2Test, FirstPageImage)
{
    fixture.addProductionNote(QStringLiteral("D3"),
                              QStringLiteral("Generator failed at 14:10, lost 20 minutes."));
    setPartials(true);
    auto view = report(false, QStringLiteral("style2.pdf"));
    const PdfText pdf = write(*view);
    ASSERT_EQ(pdf.pageCount(), 1);
    const PdfPage page = pdf.page(0);
    EXPECT_TRUE(page.findPhrase(QStringLiteral("DAILY PROGRESS REPORT")));
    EXPECT_TRUE(page.findPhrase(QStringLiteral("D3 - Main Unit")));
    EXPECT_TRUE(page.findPhrase(QStringLiteral("Generator failed at 14:10, lost 20 minutes.")));
    for (const char *roll : {"A001", "B001", "C001", "S01"})
        EXPECT_TRUE(page.text.contains(QString::fromLatin1(roll))) << roll;
    EXPECT_FALSE(page.text.contains(QStringLiteral("U201"))) << "the other unit's roll";
    EXPECT_EQ(view->overflowCount(), 0);
    EXPECT_FALSE(
        savePdfFirstPage(view->printInfo().savingPath(), QStringLiteral("ReportProgressReportStyle2"))
            .isEmpty());
}

TEST(ProgressStyle2Missing, NoDayOrEpisodePrintsAnEmptyPage)
{
    ProductionBuilder made{QStringLiteral("Empty.korvaneqx")};
    const PrintInfo info = ReportPrintPath::fileSetUp(*made.production(), {20, 10, 35, 35},
                                                      made.folder() + QStringLiteral("/e.pdf"));
    ReportProgressReportStyle2 noDay(made.production(), nullptr, false, 0, info,
                                     made.production()->episodes().front());
    EXPECT_EQ(noDay.pageCount(), 1);
    auto day = made.addShootDay(1);
    ReportProgressReportStyle2 noEpisode(made.production(), day, true, 0, info, nullptr);
    ReportPrintPath::writeFile(noEpisode, info, QStringLiteral("progress"));
    EXPECT_EQ(PdfText::load(info.savingPath()).pageCount(), 1);
}

} // namespace
