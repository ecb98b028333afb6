// The partial progress report of the fixture's day D3 (tests/support/ProgressFixture.h), and of small
// productions made for one rule each, written to PDF and read back.

#include "reports/ReportPartialProgressStyle1.h"
#include "platform/appkit/Localized.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/util/DateUtil.h"
#include "platform/util/StringUtil.h"
#include "reports_progress/ProgressTesting.h"
#include "support/PdfPagePicture.h"

namespace {

class PartialProgressTest : public ProgressReportTest {
protected:
    std::unique_ptr<ReportPartialProgressStyle1> report(bool otherUnits,
                                                        const QString &file = QStringLiteral("partial.pdf"))
    {
        return std::make_unique<ReportPartialProgressStyle1>(made.production(), fixture.reportDay(),
                                                             otherUnits, 0, setUp(file), episode());
    }
};

// Today's table of day D3, cell by cell (T = 92, L = 35; values at T + 17). The figures are the first
// style's of today (its test holds the working): alone, whole scenes, scene 2's 16 eighths, ERT 120, ART
// 130; with credits, 10 + 5 eighths. With other units scene 3 (D4) too. Added today scenes 8 and 9 (10
// eighths), cut scene 4 (4 eighths); one wild track.
TEST_F(PartialProgressTest, TodaysTableAsWorkedByHand)
{
    const struct {
        const char *name;
        bool otherUnits, partials;
        qint64 eighths, scenes, setups, ert, art;
    } cases[] = {
        {"alone, whole scenes", false, false, 16, 1, 2, 120, 130},
        {"all units, whole scenes", true, false, 24, 2, 3, 210, 210},
        {"alone, credits", false, true, 15, 1, 2, 120, 130},
        {"all units, credits", true, true, 23, 2, 3, 210, 210},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setPartials(c.partials);
        auto view = report(c.otherUnits);
        const PdfText pdf = write(*view);
        ASSERT_EQ(pdf.pageCount(), 1);
        const PdfPage page = pdf.page(0);
        EXPECT_TRUE(page.findPhrase(QStringLiteral("PARTIAL PROGRESS REPORT")));
        const qreal L = 35, T = 92;
        const struct {
            qreal x, width;
            QString value;
        } cells[] = {
            {131, 33, stringWithPages(c.eighths)}, {166, 33, QString::number(c.scenes)},
            {202, 38, QString::number(c.setups)},  {242, 28, stringWithMinSec(c.ert)},
            {272, 28, stringWithMinSec(c.art)},    {302, 34, stringWithMinSec(c.art - c.ert)},
            {338, 28, QStringLiteral("1")},        {368, 50, QStringLiteral("2")},
            {418, 34, stringWithPages(10)},        {454, 50, QStringLiteral("1")},
            {504, 34, stringWithPages(4)},
        };
        for (const auto &cell : cells)
            EXPECT_TRUE(shows(page, lastWord(cell.value), QRectF(L + cell.x - 1, T + 16, cell.width + 2, 14)))
                << cell.x << ": " << cell.value.toStdString();
        // The rows below the table, each value right of its label at T + 107, 122 ...: added, cut, camera and
        // sound rolls (the other unit's too with other units) and retakes.
        EXPECT_TRUE(shows(page, QStringLiteral("8,"), QRectF(L + 140, T + 106, 300, 14)));
        EXPECT_TRUE(shows(page, QStringLiteral("4"), QRectF(L + 130, T + 121, 300, 14)));
        EXPECT_TRUE(shows(page, QStringLiteral("5"), QRectF(L + 130, T + 166, 300, 14)));
        EXPECT_EQ(textIn(page, QRectF(L + 150, T + 106, 390, 14)), QStringLiteral("8, 9"));
        EXPECT_EQ(textIn(page, QRectF(L + 139, T + 121, 400, 14)), QStringLiteral("4"));
        EXPECT_EQ(sortedRolls(textIn(page, QRectF(L + 139, T + 136, 400, 14))),
                  c.otherUnits ? QStringLiteral("A001 B001 C001 U201") : QStringLiteral("A001 B001 C001"));
        EXPECT_EQ(sortedRolls(textIn(page, QRectF(L + 125, T + 151, 414, 14))),
                  c.otherUnits ? QStringLiteral("S01 S20") : QStringLiteral("S01"));
        EXPECT_EQ(textIn(page, QRectF(L + 139, T + 166, 400, 14)), QStringLiteral("5"));
        EXPECT_EQ(page.text.contains(QStringLiteral("U201")), c.otherUnits) << "the other unit's roll";
        EXPECT_EQ(view->overflowCount(), 0);
        if (c.partials && !c.otherUnits) {
            const QString image = savePdfFirstPage(view->printInfo().savingPath(),
                                                   QStringLiteral("ReportPartialProgressStyle1"));
            EXPECT_FALSE(image.isEmpty());
        }
    }
}

// The times of the day: the report day's; with other units the headings and labels alone, no one unit's
// times standing for the group's.
TEST_F(PartialProgressTest, TimesOfTheDayWithOtherUnits)
{
    for (bool otherUnits : {false, true}) {
        SCOPED_TRACE(otherUnits);
        auto view = report(otherUnits);
        const PdfText pdf = write(*view);
        const QString call = localizedTimeFromDate(QStringLiteral("07:00:00"));
        // The call row at T + 11 = 103, its label in (L + 5, 103, 50, 11), its time in (70, 103, 45, 11).
        EXPECT_TRUE(shows(pdf.page(0), localized(QStringLiteral("CALL")) + QLatin1Char(':'),
                          QRectF(39, 102, 52, 13)));
        EXPECT_TRUE(shows(pdf.page(0), localized(QStringLiteral("TIME")), QRectF(34, 91, 84, 13)));
        EXPECT_EQ(shows(pdf.page(0), call.split(QLatin1Char(' ')).first(), QRectF(69, 102, 48, 13)),
                  !otherUnits);
    }
}

// The lists start at the box's bottom, T + 178 = 270; with nothing to list the weather row stands there,
// the notes label 18 below it and the first note 30 below.
TEST(PartialProgressLists, WeatherAndNotesBelowTheBox)
{
    ProductionBuilder made{QStringLiteral("Partial lists.korvaneqx")};
    made.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
    ProgressFixture f(made);
    auto day = f.addDay(QStringLiteral("D1"), 1, QStringLiteral("1"), true);
    f.addProductionNote(QStringLiteral("D1"), QStringLiteral("Rain stopped play."));
    const PrintInfo info = ReportPrintPath::fileSetUp(*made.production(), {20, 10, 35, 35},
                                                      made.folder() + QStringLiteral("/pl.pdf"));
    ReportPartialProgressStyle1 report(made.production(), day, false, 0, info,
                                       made.production()->episodes().front());
    ReportPrintPath::writeFile(report, info, QStringLiteral("progress"));
    const PdfText pdf = PdfText::load(info.savingPath());
    ASSERT_EQ(pdf.pageCount(), 1);
    const auto weather = pdf.page(0).findWord(localized(QStringLiteral("WEATHER")) + ":");
    const auto label = pdf.page(0).findWord(localized(QStringLiteral("NOTES")).toUpper() + ":");
    const auto note = pdf.page(0).findWord(QStringLiteral("Rain"));
    ASSERT_TRUE(weather && label && note);
    EXPECT_NEAR(weather->box.top(), 270 + 3, 3);
    EXPECT_NEAR(label->box.top(), 288, 3);
    EXPECT_NEAR(note->box.top(), 300, 3);
}

// Today's share of a scene's estimate, the credits in day order and each share held between nothing and
// what is left of the estimate.
TEST(PartialProgressShares, TodaysShareOfTheEstimate)
{
    const struct {
        const char *name;
        qint64 estimate, before, today;
        bool completed;
        qint64 todayERT;
    } cases[] = {
        {"completed: 200 before, 150 today", 300, 200, 150, true, 100},
        {"completed: one credit of 120 today", 300, 0, 120, true, 300},
        {"not completed: 200 before, 150 today", 300, 200, 150, false, 150},
        {"completed: 400 before, 50 today", 300, 400, 50, true, 0},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ProductionBuilder made{QStringLiteral("Partial shares %1.korvaneqx").arg(++n)};
        made.production()->setSettingValueForKey(
            QStringLiteral("1"), QStringLiteral("KORVANEIncludePartialsInDailyProgressReport"));
        ProgressFixture f(made);
        f.addDay(QStringLiteral("D2"), 2, QStringLiteral("2"), true);
        f.addDay(QStringLiteral("D1"), 1, QStringLiteral("1"), true);
        f.addScene(QStringLiteral("1"), 8, c.estimate);
        f.credit(QStringLiteral("1"), QStringLiteral("D2"), 4, c.today, c.completed);
        if (c.before)
            f.credit(QStringLiteral("1"), QStringLiteral("D1"), 4, c.before);
        // A credit of nothing counts nowhere.
        f.credit(QStringLiteral("1"), QStringLiteral("D2"), 0, 0);
        const PrintInfo info = ReportPrintPath::fileSetUp(*made.production(), {20, 10, 35, 35},
                                                          made.folder() + QStringLiteral("/ps.pdf"));
        ReportPartialProgressStyle1 view(made.production(), f.days.at(QStringLiteral("D2")), false, 0, info,
                                         made.production()->episodes().front());
        EXPECT_EQ(view.figures().todayERTSeconds, c.todayERT);
        EXPECT_EQ(view.figures().todayARTSeconds, c.today);
    }
}

// A scene completed today takes the rest of its estimate even when a credit the report does not count
// stands after today's: one of another unit's day of today's group, or of a later day. Scene 1 (E = 300)
// is credited 120 s today (D2, completing it) and 60 s on the other day; today's ERT and ART as printed
// in today's table (T = 92, L = 35; values at T + 17).
TEST(PartialProgressShares, TheDayCompletingASceneTakesTheRestOverTheCreditsItCounts)
{
    const struct {
        const char *name;
        const char *otherDay;
        bool otherUnits;
        qint64 todayERT, todayART;
    } cases[] = {
        {"another unit's day of today's group", "D2B", false, 300, 120},
        {"a later day", "D5", false, 300, 120},
        {"another unit's day, reported with all units", "D2B", true, 300, 180},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ProductionBuilder made{QStringLiteral("Partial rest %1.korvaneqx").arg(++n)};
        made.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
        made.production()->setSettingValueForKey(
            QStringLiteral("1"), QStringLiteral("KORVANEIncludePartialsInDailyProgressReport"));
        ProgressFixture f(made);
        f.addSecondUnit();
        f.addDay(QStringLiteral("D1"), 1, QStringLiteral("1"), true);
        f.addDay(QStringLiteral("D2"), 2, QStringLiteral("2"), true);
        f.addDay(QStringLiteral("D2B"), 3, QStringLiteral("2"), false);
        f.addDay(QStringLiteral("D5"), 5, QStringLiteral("10"), true);
        f.addScene(QStringLiteral("1"), 8, 300);
        f.credit(QStringLiteral("1"), QStringLiteral("D2"), 4, 120, true);
        f.credit(QStringLiteral("1"), QString::fromLatin1(c.otherDay), 4, 60);
        const PrintInfo info = ReportPrintPath::fileSetUp(*made.production(), {20, 10, 35, 35},
                                                          made.folder() + QStringLiteral("/rest.pdf"));
        ReportPartialProgressStyle1 view(made.production(), f.days.at(QStringLiteral("D2")), c.otherUnits, 0,
                                         info, made.production()->episodes().front());
        ReportPrintPath::writeFile(view, info, QStringLiteral("progress"));
        const PdfText pdf = PdfText::load(info.savingPath());
        ASSERT_EQ(pdf.pageCount(), 1);
        const PdfPage page = pdf.page(0);
        const qreal L = 35, T = 92;
        EXPECT_TRUE(shows(page, stringWithMinSec(c.todayERT), QRectF(L + 241, T + 16, 30, 14)))
            << page.wordsJoined().left(600).toStdString();
        EXPECT_TRUE(shows(page, stringWithMinSec(c.todayART), QRectF(L + 271, T + 16, 30, 14)));
        EXPECT_TRUE(shows(page, stringWithMinSec(c.todayART - c.todayERT), QRectF(L + 301, T + 16, 36, 14)));
    }
}

TEST_F(PartialProgressTest, PrintsWholePageByPageAndWritesNothing)
{
    QString words;
    for (int i = 0; i < 600; ++i)
        words += QStringLiteral("word%1 ").arg(i);
    fixture.addProductionNote(QStringLiteral("D3"), words.trimmed());
    fixture.addProductionNote(QStringLiteral("D3"), QStringLiteral("Second note of the day."), 2);
    fixture.addScenesCreditedWhole(50, QStringLiteral("D3"));
    for (int i = 0; i < 200; ++i)
        fixture.shotWithOneCamera(QStringLiteral("2"), QStringLiteral("D3"), QStringLiteral("S%1").arg(i));
    setPartials(true);
    const QString before = everything();
    auto view = report(false);
    const PdfText pdf = write(*view);
    ASSERT_EQ(pdf.pageCount(), view->pageCount());
    ASSERT_GE(pdf.pageCount(), 2);
    QString all;
    for (int p = 0; p < pdf.pageCount(); ++p)
        all += pdf.page(p).wordsJoined() + QLatin1Char(' ');
    for (int i = 0; i < 600; ++i)
        EXPECT_TRUE(all.contains(QStringLiteral("word%1 ").arg(i))) << i;
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(all.contains(QStringLiteral(" X%1 ").arg(i))) << i;
    for (int i = 0; i < 200; ++i)
        EXPECT_TRUE(all.contains(QStringLiteral(" S%1 ").arg(i))) << "setup " << i;
    for (int p = 0; p < pdf.pageCount(); ++p) {
        const auto [alone, printed] = pageAloneAndPrinted(*view, p);
        EXPECT_TRUE(alone == printed) << "page " << p;
    }
    EXPECT_EQ(view->overflowCount(), 0);
    EXPECT_EQ(everything(), before) << "a report writes nothing";
    EXPECT_FALSE(
        savePdfFirstPage(view->printInfo().savingPath(), QStringLiteral("ReportPartialProgressStyle1"))
            .isEmpty());
}

// Which of the day's setups are the episode's. Two shots of D3 besides the fixture's: 31A of the second
// episode's scene 31 that also shoots the first episode's scene 5 (its first scene is 31), and 2Z, a shot of
// the first episode whose only scene is 31. The partial report goes by the shots' scenes (31A is the
// first episode's, 2Z is not); the daily report by the shots' own episode (2Z is, 31A is not). Either way
// the first episode has 3 setups today: the fixture's 2A,2C and 5A and one of the two.
TEST_F(PartialProgressTest, SetupsAreTheEpisodesByTheShotsScenes)
{
    auto scene31 = fixture.addSceneOfSecondEpisode();
    const auto day = fixture.days.at(QStringLiteral("D3"));
    auto shot31A = made.addShot(scene31, day, QStringLiteral("31A"));
    made.addShotScene(shot31A, fixture.scenes.at(QStringLiteral("5")));
    fixture.addClip(shot31A, fixture.addCamera(shot31A, QStringLiteral("A")), 35);
    auto shot2Z = made.addShot(scene31, day, QStringLiteral("2Z"));
    shot2Z->setEpisodeUUID(episode()->episodeUUID());
    shot2Z->save();
    fixture.addClip(shot2Z, fixture.addCamera(shot2Z, QStringLiteral("A")), 35);

    const qreal L = 35, T = 92;
    auto partial = report(false);
    const PdfPage page = write(*partial).page(0);
    EXPECT_TRUE(shows(page, QStringLiteral("3"), QRectF(L + 201, T + 16, 40, 14)));
    EXPECT_TRUE(page.findWord(QStringLiteral("31A")).has_value()) << page.wordsJoined().toStdString();
    EXPECT_FALSE(page.findWord(QStringLiteral("2Z")).has_value());

    ReportProgressReportStyle1 daily(made.production(), day, false, 0, setUp(QStringLiteral("daily.pdf")),
                                     episode());
    const QString dailyText = write(daily).page(0).wordsJoined();
    EXPECT_EQ(daily.todaySetups(), 3);
    EXPECT_TRUE(dailyText.contains(QStringLiteral("2Z"))) << dailyText.toStdString();
    EXPECT_FALSE(dailyText.contains(QStringLiteral("31A")));
}

} // namespace
