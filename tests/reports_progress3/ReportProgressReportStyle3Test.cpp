// The style 3 daily progress report of the fixture's day D3 (tests/support/ProgressFixture.h), and of small
// productions made for one rule each, written to PDF and read back.

#include "reports/ReportProgressReportStyle3.h"
#include "platform/appkit/Localized.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneLocation.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/util/DateUtil.h"
#include "platform/util/StringUtil.h"
#include "reports_progress/ProgressTesting.h"
#include "support/PdfPagePicture.h"

namespace {

class ProgressStyle3Test : public ProgressReportTest {
protected:
    std::unique_ptr<ReportProgressReportStyle3> report(bool otherUnits,
                                                       const QString &file = QStringLiteral("p3.pdf"))
    {
        return std::make_unique<ReportProgressReportStyle3>(made.production(), fixture.reportDay(),
                                                            otherUnits, 0, setUp(file), episode());
    }
};

// The figures of the fixture's day as the second style works them (its test holds the working): a credit
// of a day counted nowhere changes nothing there.
TEST_F(ProgressStyle3Test, FiguresOfTheDayAsWorkedByHand)
{
    const struct {
        const char *name;
        bool otherUnits, partials;
        qint64 tE, tS, tERT, tART, pE, pS, pERT, pART;
    } cases[] = {
        {"alone, whole scenes", false, false, 16, 1, 120, 130, 8, 1, 60, 50},
        {"all units, whole scenes", true, false, 24, 2, 210, 210, 16, 2, 120, 105},
        {"alone, credits", false, true, 15, 1, 120, 130, 14, 1, 100, 90},
        {"all units, credits", true, true, 23, 2, 210, 210, 22, 2, 160, 145},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setPartials(c.partials);
        auto view = report(c.otherUnits);
        const auto &f = view->figures();
        EXPECT_EQ(f.todayEighthsCredited, c.tE);
        EXPECT_EQ(f.todayScenesCredited, c.tS);
        EXPECT_EQ(f.todayERTSeconds, c.tERT);
        EXPECT_EQ(f.todayARTSeconds, c.tART);
        EXPECT_EQ(f.previousEighthsCredited, c.pE);
        EXPECT_EQ(f.previousScenesCredited, c.pS);
        EXPECT_EQ(f.previousERTSeconds, c.pERT);
        EXPECT_EQ(f.previousARTSeconds, c.pART);
        // Setups "1 2A,2C" and "2 5A" of D3, "1 3A" of D4.
        QStringList setups = view->setupsToday();
        setups.sort();
        EXPECT_EQ(setups,
                  c.otherUnits ? QStringList({"1 2A,2C", "1 3A", "2 5A"}) : QStringList({"1 2A,2C", "2 5A"}));
        EXPECT_EQ(view->scenesCompleted(), c.otherUnits ? QStringLiteral("2, 3") : QStringLiteral("2"));
        EXPECT_EQ(view->scenesPartial(), QStringLiteral("5"));
    }
}

// Shares of the estimate: E 300 s (and 100 s), the credits in the order the days were shot.
TEST_F(ProgressStyle3Test, ShareOfTheEstimateOverTheCountedDays)
{
    setPartials(true);
    const struct {
        const char *name;
        qint64 estimate;
        // eighths and seconds on D1 (earlier), D2 (the other unit's, counted nowhere alone), D3 (today)
        qint64 d1, d2, d3;
        bool completedToday;
        qint64 previousERT, todayERT, todayART;
    } cases[] = {
        {"200 before, 150 today", 300, 200, 0, 150, false, 200, 100, 150},
        {"200 before, completed today with 50", 300, 200, 0, 50, true, 200, 100, 50},
        {"400 before, completed today", 300, 400, 0, 10, true, 300, 0, 10},
        // D2's 80 s take no share: today earns its own 50 s, not the 20 left after them.
        {"a day counted nowhere", 100, 0, 80, 50, false, 0, 50, 50},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ProductionBuilder made{QStringLiteral("Shares %1.korvaneqx").arg(++n)};
        ProgressFixture f(made);
        f.addSecondUnit();
        made.production()->setSettingValueForKey(
            QStringLiteral("1"), QStringLiteral("KORVANEIncludePartialsInDailyProgressReport"));
        f.addDay(QStringLiteral("D1"), 1, QStringLiteral("1"), true);
        f.addDay(QStringLiteral("D2"), 2, QStringLiteral("2"), false);
        f.addDay(QStringLiteral("D3"), 3, QStringLiteral("3"), true);
        f.addScene(QStringLiteral("1"), 8, c.estimate);
        // Credited in the wrong order on purpose.
        f.credit(QStringLiteral("1"), QStringLiteral("D3"), 4, c.d3, c.completedToday);
        if (c.d2)
            f.credit(QStringLiteral("1"), QStringLiteral("D2"), 2, c.d2);
        if (c.d1)
            f.credit(QStringLiteral("1"), QStringLiteral("D1"), 2, c.d1);
        const PrintInfo info = ReportPrintPath::fileSetUp(*made.production(), {20, 10, 35, 35},
                                                          made.folder() + QStringLiteral("/s.pdf"));
        ReportProgressReportStyle3 view(made.production(), f.days.at(QStringLiteral("D3")), false, 0, info,
                                        made.production()->episodes().front());
        EXPECT_EQ(view.figures().previousERTSeconds, c.previousERT);
        EXPECT_EQ(view.figures().todayERTSeconds, c.todayERT);
        EXPECT_EQ(view.figures().todayARTSeconds, c.todayART);
    }
}

TEST(ProgressStyle3Frame, TotalsStandAtThePapersWidthLess293)
{
    ProductionBuilder made{QStringLiteral("Frame.korvaneqx")};
    for (const auto &[width, left] : {std::pair<qreal, qreal>{612, 319}, {595.44, 302}}) {
        PrintInfo info = ReportPrintPath::fileSetUp(*made.production(), {20, 10, 35, 35},
                                                    made.folder() + QStringLiteral("/f.pdf"));
        info.setPaperSize(QSizeF(width, 842));
        ReportProgressReportStyle3 view(made.production(), nullptr, false, 0, info, nullptr);
        EXPECT_EQ(view.totalsLeft(), left) << width;
    }
}

// Page 1 of day D3 alone: the status block, the overtime box, the running-time table at the left and the
// totals at X = 319, each value in its cell (T = 92).
TEST_F(ProgressStyle3Test, FirstPageCellsStandWhereTheTablesPutThem)
{
    auto day = fixture.reportDay();
    day->setOvertimeToday(QStringLiteral("1:30"));
    day->setOvertimeWeek(QStringLiteral("4:15"));
    day->save();
    fixture.addProductionNote(QStringLiteral("D3"),
                              QStringLiteral("Generator failed at 14:10, lost 20 minutes."));
    setPartials(false);
    auto view = report(false, QStringLiteral("style3.pdf"));
    const PdfText pdf = write(*view);
    ASSERT_EQ(pdf.pageCount(), 1);
    const PdfPage page = pdf.page(0);
    const qreal T = 92;
    EXPECT_TRUE(page.findPhrase(QStringLiteral("D3 - Main Unit")));
    // The overtime values 40 right of their labels: (77, 310) and (77, 320).
    EXPECT_TRUE(shows(page, QStringLiteral("1:30"), QRectF(77, T + 218, 100, 10)));
    EXPECT_TRUE(shows(page, QStringLiteral("4:15"), QRectF(77, T + 228, 100, 10)));
    // The totals as the second style's (its test holds the working) but the minutes added and omitted.
    const qreal X = 319;
    const QStringList rows[] = {
        {"7", stringWithPages(65), stringWithMinSec(505), ""},
        {"2", stringWithPages(10), "", ""},
        {"1", stringWithPages(4), "", ""},
        {"8", stringWithPages(71), stringWithMinSec(515), ""},
        {"1", stringWithPages(8), stringWithMinSec(50), "2"},
        {"1", stringWithPages(16), stringWithMinSec(130), "2"},
        {"2", stringWithPages(24), stringWithMinSec(180), "4"},
        {"6", stringWithPages(47), "", ""},
    };
    const qreal columnX[] = {82, 126, 170, 212};
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 4; ++column) {
            const QString value = rows[row].at(column);
            if (value.isEmpty())
                continue;
            EXPECT_TRUE(
                shows(page, lastWord(value), QRectF(X + columnX[column] - 1, T + 216 + 15 * row - 1, 46, 15)))
                << "row " << row << " column " << column << ": " << value.toStdString();
        }
    EXPECT_FALSE(shows(page, QStringLiteral("0:40"), QRectF(X + 169, T + 230, 46, 15))) << "no minutes added";
    // Running times at the left, rows at T + 261 ...: before 1:00 against 0:50, 10 s under; today 2:00
    // against 2:10, 10 s over; the script now 515 s.
    const qreal L = 35;
    const QStringList times[] = {
        {"1:00", "0:50", "", "0:10"},
        {"2:00", "2:10", "0:10", ""},
        {"3:00", "3:00", "", ""},
        {stringWithMinSec(515 - 180), "", "", ""},
        {"", stringWithMinSec(515), "", ""},
    };
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 4; ++column) {
            const QString value = times[row].at(column);
            if (value.isEmpty())
                continue;
            EXPECT_TRUE(shows(page, value, QRectF(L + 82 + 44 * column - 1, T + 261 + 15 * row - 1, 46, 15)))
                << "time row " << row << " column " << column << ": " << value.toStdString();
        }
    // The lists from T + 339 = 431, the weather row below them, the note.
    const auto fully = page.findPhrase(localized(QStringLiteral("SCENESFULLYCREDITED")));
    ASSERT_TRUE(fully.has_value());
    EXPECT_NEAR(fully->box.top(), 431 + 2, 3);
    EXPECT_TRUE(page.findPhrase(QStringLiteral("Generator failed at 14:10, lost 20 minutes.")));
    EXPECT_EQ(view->overflowCount(), 0);
    EXPECT_FALSE(
        savePdfFirstPage(view->printInfo().savingPath(), QStringLiteral("ReportProgressReportStyle3"))
            .isEmpty());
}

// Page 1 of day D3 for each case, on Letter (totals at X = 612 - 293 = 319) and A4 (X = 595.44 - 293, cut to
// 302), margins 20, 10, 35, 35 (T = 92, L = 35): the status texts, the totals and the running times, cell by
// cell. The figures as FiguresOfTheDayAsWorkedByHand works them:
//   alone, whole scenes:   before 1 scene, 8 eighths, ERT 60, ART 50;   today 1, 16, 120, 130.
//   all units, whole:      before 2, 16, 120, 105 (+ scene 7 on D2);    today 2, 24, 210, 210 (+ scene 3,
//   D4). alone, credits:        before 1, 14, 100, 90;                       today 1, 15, 120, 130. all
//   units, credits:    before 2, 22, 160, 145;                      today 2, 23, 210, 210.
// Setups before: D1's 1A and 2D (alone), + D2's 7A (all units); today "1 2A,2C" and "2 5A", + D4's "1 3A".
// The script rows are the same in every case (changes go by report group whatever the units): as scripted 7
// scenes, 64 - 1 + 2 (added to scene 2 on D1) = 65 eighths, 505 s; added today scenes 8 (D3) and 9 (D4), 10
// eighths; omitted scene 4, 4 eighths; current 8 scenes, 71 eighths, 505 + 40 - 30 = 515 s. To be shot: 8 and
// 71 less what is shot to date. Running times: the script now 515 s; remaining 515 - ERT to date; projected
// 515 + (ART - ERT) to date.
TEST_F(ProgressStyle3Test, FirstPageOfEachCaseAsWorkedByHand)
{
    const struct {
        const char *name;
        bool otherUnits, partials;
        qint64 pS, pE, pERT, pART, pSetups, tS, tE, tERT, tART, tSetups;
        QString completed, cameraRolls, soundRolls;
    } cases[] = {
        {"alone, whole scenes", false, false, 1, 8, 60, 50, 2, 1, 16, 120, 130, 2, "2", "A001 B001 C001",
         "S01"},
        {"all units, whole scenes", true, false, 2, 16, 120, 105, 3, 2, 24, 210, 210, 3, "2, 3",
         "A001 B001 C001 U201", "S01 S20"},
        {"alone, credits", false, true, 1, 14, 100, 90, 2, 1, 15, 120, 130, 2, "2", "A001 B001 C001", "S01"},
        {"all units, credits", true, true, 2, 22, 160, 145, 3, 2, 23, 210, 210, 3, "2, 3",
         "A001 B001 C001 U201", "S01 S20"},
    };
    const struct {
        const char *name;
        qreal X;
    } papers[] = {{"LETTER", 319}, {"A4", 302}};
    const qreal L = 35, T = 92;
    for (const auto &paper : papers) {
        for (const auto &c : cases) {
            SCOPED_TRACE(QStringLiteral("%1, %2")
                             .arg(QString::fromLatin1(paper.name), QString::fromLatin1(c.name))
                             .toStdString());
            made.production()->setSettingValueForKey(QString::fromLatin1(paper.name), QXPaperSize);
            setPartials(c.partials);
            auto view = report(c.otherUnits);
            const PdfText pdf = write(*view);
            ASSERT_EQ(pdf.pageCount(), 1);
            const PdfPage page = pdf.page(0);
            EXPECT_NEAR(page.size.width(), paper.X + 293, 1);

            // The status block's values at L + 144, each 2 below its band's top rule.
            const auto status = [&](qreal y) { return textIn(page, QRectF(L + 143, T + y - 1, 392, 14)); };
            EXPECT_EQ(status(62), c.completed);
            EXPECT_EQ(status(92), QStringLiteral("5"));
            EXPECT_EQ(status(107), QStringLiteral("8, 9"));
            EXPECT_EQ(status(122), QStringLiteral("4"));
            EXPECT_EQ(status(137), QStringLiteral("5"));
            EXPECT_EQ(status(152), QStringLiteral("WT1"));
            EXPECT_EQ(sortedRolls(status(167)), c.cameraRolls);
            EXPECT_EQ(sortedRolls(status(182)), c.soundRolls);

            const qint64 sS = c.pS + c.tS, sE = c.pE + c.tE, sART = c.pART + c.tART,
                         sSetups = c.pSetups + c.tSetups;
            const auto count = [](qint64 n) { return QString::number(n); };
            const QStringList totals[] = {
                {"7", stringWithPages(65), stringWithMinSec(505), ""},
                {"2", stringWithPages(10), "", ""},
                {"1", stringWithPages(4), "", ""},
                {"8", stringWithPages(71), stringWithMinSec(515), ""},
                {count(c.pS), stringWithPages(c.pE), stringWithMinSec(c.pART), count(c.pSetups)},
                {count(c.tS), stringWithPages(c.tE), stringWithMinSec(c.tART), count(c.tSetups)},
                {count(sS), stringWithPages(sE), stringWithMinSec(sART), count(sSetups)},
                {count(8 - sS), stringWithPages(71 - sE), "", ""},
            };
            // Value cells at X + 82, 126, 170 and 212, 44 wide, the rows' texts at T + 216 + 15k; a blank
            // cell shows nothing.
            const qreal totalsX[] = {82, 126, 170, 212};
            for (int row = 0; row < 8; ++row)
                for (int column = 0; column < 4; ++column)
                    EXPECT_EQ(
                        textIn(page, QRectF(paper.X + totalsX[column] + 1, T + 216 + 15 * row - 1, 42, 14)),
                        totals[row].at(column))
                        << "totals row " << row << " column " << column;

            const qint64 sERT = c.pERT + c.tERT;
            const auto over = [](qint64 ert, qint64 art) {
                return art > ert ? stringWithMinSec(art - ert) : QString();
            };
            const auto under = [](qint64 ert, qint64 art) {
                return art < ert ? stringWithMinSec(ert - art) : QString();
            };
            const QStringList times[] = {
                {stringWithMinSec(c.pERT), stringWithMinSec(c.pART), over(c.pERT, c.pART),
                 under(c.pERT, c.pART)},
                {stringWithMinSec(c.tERT), stringWithMinSec(c.tART), over(c.tERT, c.tART),
                 under(c.tERT, c.tART)},
                {stringWithMinSec(sERT), stringWithMinSec(sART), over(sERT, sART), under(sERT, sART)},
                {stringWithMinSec(515 - sERT), "", "", ""},
                {"", stringWithMinSec(515 + sART - sERT), "", ""},
            };
            // ERT, ART, + and - at L + 82, 126, 170 and 214, the rows' texts at T + 261 + 15k.
            for (int row = 0; row < 5; ++row)
                for (int column = 0; column < 4; ++column)
                    EXPECT_EQ(textIn(page, QRectF(L + 82 + 44 * column + 1, T + 261 + 15 * row - 1, 42, 14)),
                              times[row].at(column))
                        << "time row " << row << " column " << column;
            EXPECT_EQ(view->overflowCount(), 0);
        }
    }
}

// The times of the day: which day's times page 1 prints, and where. Days of report group 3: M of the main
// unit (call 07:00), B of the second unit (08:15), N without a unit (09:30); M2 of the main unit is of group
// 2. The call row stands at T + 22 = 114, its time right aligned to L + 80 = 115.
TEST(ProgressStyle3Times, TheDayWhoseTimesArePrinted)
{
    const struct {
        const char *name;
        QStringList days; // of group 3, besides M2
        const char *reportDay;
        bool otherUnits;
        const char *call; // the time printed, or none
    } cases[] = {
        {"alone: the report day's own, whatever else the group holds", {"M", "B"}, "B", false, "08:15:00"},
        {"all units, the second unit's day: its own unit's", {"M", "B"}, "B", true, "08:15:00"},
        {"all units, the main unit's day: its own unit's", {"M", "B"}, "M", true, "07:00:00"},
        {"all units, a day without unit: the group's main-unit day", {"N", "M", "B"}, "N", true, "07:00:00"},
        {"all units, a day without unit alone in its group", {"N"}, "N", true, "09:30:00"},
        {"all units, a day without unit, no main-unit day and two days", {"N", "B"}, "N", true, nullptr},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ProductionBuilder made{QStringLiteral("Times %1.korvaneqx").arg(++n)};
        ProgressFixture f(made);
        f.addSecondUnit();
        const auto add = [&](const QString &name, qint64 number, const QString &group, bool unitA,
                             const QString &call) {
            auto day = f.addDay(name, number, group, unitA);
            day->setCrewCallTime(call);
            day->save();
        };
        add(QStringLiteral("M2"), 1, QStringLiteral("2"), true, QStringLiteral("06:45:00"));
        for (const QString &name : c.days) {
            if (name == QStringLiteral("M"))
                add(name, 2, QStringLiteral("3"), true, QStringLiteral("07:00:00"));
            else if (name == QStringLiteral("B"))
                add(name, 3, QStringLiteral("3"), false, QStringLiteral("08:15:00"));
            else
                add(name, 4, QStringLiteral("3"), true, QStringLiteral("09:30:00"));
        }
        if (c.days.contains(QStringLiteral("N"))) {
            auto day = f.days.at(QStringLiteral("N"));
            day->setUnitUUID(QString());
            day->setStripBoardUUID(QString());
            day->save();
        }
        ReportProgressReportStyle3 report(made.production(), f.days.at(QString::fromLatin1(c.reportDay)),
                                          c.otherUnits, 0, letterPrintInfo(made, QStringLiteral("t.pdf")),
                                          made.production()->episodes().front());
        const PdfText pdf = writtenPdf(report);
        ASSERT_EQ(pdf.pageCount(), 1);
        const PdfPage page = pdf.page(0);
        // The call row's time column, right of its label (from L + 35): every time cell ends at L + 80.
        const QString printed = textIn(page, QRectF(71, 113, 45, 12));
        EXPECT_EQ(printed, c.call ? localizedTimeFromDate(QString::fromLatin1(c.call)) : QString());
    }
}

// Page 1's summary block, from the status box's top at T = 92 to the tables' bottom rule at T + 334 = 426:
// its rules, the status box's, the overtime box's and the two tables', are one path, stroked once after every
// text of the block (times of the day included), so they lie over any text that reaches them.
TEST_F(ProgressStyle3Test, FirstPageRulesAreOnePathStrokedOverItsTexts)
{
    auto view = report(false);
    expectOneRulePathOverTheTexts(*view, QRectF(QPointF(35, 92), QPointF(575, 426)), 431);
}

// The running-time table's last two rows on productions of one day D1 (T = 92, L = 35: remaining at
// (117, 398), projected at (161, 413)). Scene 1 (E 300 s) and scene 2 (E 120 s) are scripted away from the
// days; the script now is their sum with the scenes added less those cut on the days so far.
TEST(ProgressStyle3RunningTimes, RemainingAndProjected)
{
    const struct {
        const char *name;
        int changeOnDay; // 0 none, 1 scene 3 (E 120 s) added on D1, 2 scene 2 cut on D1
        qint64 credited; // seconds credited to scene 1 on D1, completing it (0: nothing credited)
        QStringList previous, today, total;
        qint64 remaining, projected;
    } cases[] = {
        // Nothing credited: every ERT and ART cell 0:00, no difference; remaining and projected the script.
        {"nothing credited",
         0,
         0,
         {"0:00", "0:00", "", ""},
         {"0:00", "0:00", "", ""},
         {"0:00", "0:00", "", ""},
         420,
         420},
        // 120 s added today raise both by 120; cut, they fall by 120.
        {"a scene added today",
         1,
         0,
         {"0:00", "0:00", "", ""},
         {"0:00", "0:00", "", ""},
         {"0:00", "0:00", "", ""},
         540,
         540},
        {"a scene cut today",
         2,
         0,
         {"0:00", "0:00", "", ""},
         {"0:00", "0:00", "", ""},
         {"0:00", "0:00", "", ""},
         300,
         300},
        // Scene 1 completed in 360 s: ERT 300, 60 s over; remaining 420 - 300, projected 420 + 60.
        {"over the estimate",
         0,
         360,
         {"0:00", "0:00", "", ""},
         {"5:00", "6:00", "1:00", ""},
         {"5:00", "6:00", "1:00", ""},
         120,
         480},
        // In 240 s: 60 s under; projected 420 - 60.
        {"under the estimate",
         0,
         240,
         {"0:00", "0:00", "", ""},
         {"5:00", "4:00", "", "1:00"},
         {"5:00", "4:00", "", "1:00"},
         120,
         360},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ProductionBuilder made{QStringLiteral("Running %1.korvaneqx").arg(++n)};
        made.production()->setSettingValueForKey(
            QStringLiteral("1"), QStringLiteral("KORVANEIncludePartialsInDailyProgressReport"));
        ProgressFixture f(made);
        auto day = f.addDay(QStringLiteral("D1"), 1, QStringLiteral("1"), true);
        f.addScene(QStringLiteral("1"), 8, 300);
        f.addScene(QStringLiteral("2"), 8, 120);
        f.addScene(QStringLiteral("3"), 8, 120);
        f.change(QStringLiteral("1"), 1, 8);
        f.change(QStringLiteral("2"), 1, 8);
        if (c.changeOnDay == 1)
            f.change(QStringLiteral("3"), 1, 8, QStringLiteral("D1"));
        if (c.changeOnDay == 2)
            f.change(QStringLiteral("2"), 2, 8, QStringLiteral("D1"));
        if (c.credited)
            f.credit(QStringLiteral("1"), QStringLiteral("D1"), 8, c.credited, true);
        ReportProgressReportStyle3 report(made.production(), day, false, 0,
                                          letterPrintInfo(made, QStringLiteral("rt.pdf")),
                                          made.production()->episodes().front());
        const PdfText pdf = writtenPdf(report);
        ASSERT_EQ(pdf.pageCount(), 1);
        const PdfPage page = pdf.page(0);
        const qreal L = 35, T = 92;
        const QStringList rows[] = {c.previous, c.today, c.total,
                                    QStringList{stringWithMinSec(c.remaining), "", "", ""},
                                    QStringList{"", stringWithMinSec(c.projected), "", ""}};
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 4; ++column)
                EXPECT_EQ(textIn(page, QRectF(L + 82 + 44 * column + 1, T + 261 + 15 * row - 1, 42, 14)),
                          rows[row].at(column))
                    << "row " << row << " column " << column;
    }
}

// The lists on Letter paper with margins 20, 10, 35, 35 (list top 431, bottom limit 742), each case a
// production of one day with only the lists it names.
TEST(ProgressStyle3Lists, TheBoxBreaksAtTheBottomLimit)
{
    const struct {
        const char *name;
        int scenes, setups;
        bool note;
        int pages;
        int weatherPage;
        qreal weatherTop; // the weather row's top in the page's own coordinates
        QString lastOnPage1, firstOnPage2;
    } cases[] = {
        // No lists: the weather row at the list top, the notes label 18 below it, the note 30 below.
        {"nothing", 0, 0, true, 1, 0, 431, "", ""},
        // 23 scenes: H = 27 + 276 = 303 ends at 734, and 734 + 18 reaches 742: the weather row opens page 2.
        {"23 scenes", 23, 0, false, 2, 1, 92, "X22", ""},
        // 24 scenes: H is cut to 296; 22 rows on page 1, the other 2 in a box of 51 at 884, the weather at
        // 935.
        {"24 scenes", 24, 0, false, 2, 1, 935 - 792, "X21", "X22"},
        // 30 scenes: 22 and 8.
        {"30 scenes", 30, 0, false, 2, 1, 884 + 27 + 96 - 792, "X21", "X22"},
        // 60 setups: 23 in each column of page 1, the other 14 on page 2.
        {"60 setups", 0, 60, false, 2, 1, 884 + 15 + 12 * 8 - 792, "46 S45", "47 S46"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ProductionBuilder made{QStringLiteral("Lists 3.korvaneqx")};
        made.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
        ProgressFixture f(made);
        auto day = f.addDay(QStringLiteral("D1"), 1, QStringLiteral("1"), true);
        f.addScene(QStringLiteral("1"), 8, 60);
        for (int i = 0; i < c.setups; ++i)
            f.shotWithOneCamera(QStringLiteral("1"), QStringLiteral("D1"),
                                QStringLiteral("S%1").arg(i, 2, 10, QChar('0')));
        f.addScenesCreditedWhole(c.scenes, QStringLiteral("D1"));
        if (c.note)
            f.addProductionNote(QStringLiteral("D1"), QStringLiteral("Rain stopped play."));
        const PrintInfo info = ReportPrintPath::fileSetUp(*made.production(), {20, 10, 35, 35},
                                                          made.folder() + QStringLiteral("/l3.pdf"));
        ReportProgressReportStyle3 report(made.production(), day, false, 0, info,
                                          made.production()->episodes().front());
        ReportPrintPath::writeFile(report, info, QStringLiteral("progress"));
        const PdfText pdf = PdfText::load(info.savingPath());
        ASSERT_EQ(pdf.pageCount(), c.pages);
        EXPECT_EQ(report.pageCount(), c.pages);
        const auto weather = pdf.page(c.weatherPage).findWord(localized(QStringLiteral("WEATHER")) + ":");
        ASSERT_TRUE(weather.has_value());
        EXPECT_NEAR(weather->box.top(), c.weatherTop + 3, 3);
        if (c.note) {
            // The label as the strings table words it ("Notes:"), not upper-cased as the other styles'.
            const auto label = pdf.page(0).findWord(localized(QStringLiteral("NOTES")) + ":");
            const auto note = pdf.page(0).findWord(QStringLiteral("Rain"));
            ASSERT_TRUE(label && note);
            EXPECT_NEAR(label->box.top(), 449, 3);
            EXPECT_NEAR(note->box.top(), 461, 3);
        }
        if (!c.lastOnPage1.isEmpty()) {
            EXPECT_TRUE(pdf.page(0).findPhrase(c.lastOnPage1)) << c.lastOnPage1.toStdString();
        }
        if (!c.firstOnPage2.isEmpty()) {
            EXPECT_FALSE(pdf.page(0).findPhrase(c.firstOnPage2)) << c.firstOnPage2.toStdString();
            EXPECT_TRUE(pdf.page(1).findPhrase(c.firstOnPage2)) << c.firstOnPage2.toStdString();
        }
        EXPECT_EQ(report.overflowCount(), 0);
    }
}

// "Present" is a whole entry: scene 14 is listed beside 14A, and a camera set up on another camera of the
// same shot opens no setup of its own.
TEST(ProgressStyle3Setups, WholeEntriesAndLinkedCameras)
{
    ProductionBuilder made{QStringLiteral("Setups.korvaneqx")};
    ProgressFixture f(made);
    auto day = f.addDay(QStringLiteral("D1"), 1, QStringLiteral("1"), true);
    f.addScene(QStringLiteral("14A"), 8, 60);
    f.addScene(QStringLiteral("14"), 8, 60);
    f.credit(QStringLiteral("14A"), QStringLiteral("D1"), 8, 60, true);
    f.credit(QStringLiteral("14"), QStringLiteral("D1"), 8, 60, true);
    auto a = made.addShot(f.scenes.at(QStringLiteral("14")), f.days.at(QStringLiteral("D1")),
                          QStringLiteral("14A"));
    auto b = made.addShot(f.scenes.at(QStringLiteral("14")), f.days.at(QStringLiteral("D1")),
                          QStringLiteral("14B"));
    auto cameraA = f.addCamera(a, QStringLiteral("A"));
    auto cameraB = f.addCamera(a, QStringLiteral("B"), cameraA->cameraUUID());
    f.addClip(a, cameraA, 30);
    f.addClip(a, cameraB, 30);
    f.addClip(b, f.addCamera(b, QStringLiteral("A"), cameraB->cameraUUID()), 30);
    const PrintInfo info = ReportPrintPath::fileSetUp(*made.production(), {20, 10, 35, 35},
                                                      made.folder() + QStringLiteral("/s.pdf"));
    ReportProgressReportStyle3 view(made.production(), day, false, 0, info,
                                    made.production()->episodes().front());
    EXPECT_EQ(view.setupsToday(), QStringList{QStringLiteral("1 14A,14B")});
    QStringList completed = view.scenesCompleted().split(QStringLiteral(", "));
    completed.sort();
    EXPECT_EQ(completed, QStringList({QStringLiteral("14"), QStringLiteral("14A")}));
}

// The status block's texts, as page 1 prints them (T = 92, values from L + 144 = 179). Scenes 14A, 14 and 15
// are completed on D1, 16 partly shot, and scene 31 of the second episode partly shot too; 14A and 14 were
// added on the day. An entry is present when a whole entry equals it (14 is not 14A), a location when a whole
// title does (PARK is not PARK GATES), and a title keeps its own final full stop. Another episode's scene is
// not listed as partly shot; with two episodes every scene is named with its episode.
TEST(ProgressStyle3Status, TextsOfTheDayAsPrinted)
{
    ProductionBuilder made{QStringLiteral("Status.korvaneqx")};
    ProgressFixture f(made);
    auto day = f.addDay(QStringLiteral("D1"), 1, QStringLiteral("1"), true);
    const auto at = [&](const char *scene, const QString &title) {
        auto location = made.insert<SceneLocation>([&](SceneLocation &l) { l.setTitle(title); });
        auto s = f.scenes.at(QString::fromLatin1(scene));
        s->setSceneLocationUUID(location->sceneLocationUUID());
        s->save();
    };
    for (const char *number : {"14A", "14", "15", "16"})
        f.addScene(QString::fromLatin1(number), 8, 60);
    f.scenes[QStringLiteral("31")] = f.addSceneOfSecondEpisode();
    f.credit(QStringLiteral("14A"), QStringLiteral("D1"), 8, 60, true);
    f.credit(QStringLiteral("14"), QStringLiteral("D1"), 8, 60, true);
    f.credit(QStringLiteral("15"), QStringLiteral("D1"), 8, 60, true);
    f.credit(QStringLiteral("16"), QStringLiteral("D1"), 4, 30);
    f.credit(QStringLiteral("31"), QStringLiteral("D1"), 4, 30);
    f.change(QStringLiteral("14A"), 1, 8, QStringLiteral("D1"));
    f.change(QStringLiteral("14"), 1, 8, QStringLiteral("D1"));
    at("14A", QStringLiteral("PARK GATES"));
    at("14", QStringLiteral("PARK"));
    at("15", QStringLiteral("ST. JOHN'S CHURCH, ETC."));
    ReportProgressReportStyle3 report(made.production(), day, false, 0,
                                      letterPrintInfo(made, QStringLiteral("st.pdf")),
                                      made.production()->episodes().front());
    const PdfText pdf = writtenPdf(report);
    ASSERT_EQ(pdf.pageCount(), 1);
    const PdfPage page = pdf.page(0);
    const qreal L = 35, T = 92;
    const auto status = [&](qreal y, qreal height = 14) {
        return textIn(page, QRectF(L + 143, T + y - 1, 392, height));
    };
    EXPECT_EQ(status(2, 42), QStringLiteral("PARK GATES, PARK, ST. JOHN'S CHURCH, ETC."));
    EXPECT_EQ(status(62, 28), QStringLiteral("14A (1), 14 (1), 15 (1)"));
    EXPECT_EQ(status(92), QStringLiteral("16 (1)"));
    EXPECT_EQ(status(107), QStringLiteral("14A (1), 14 (1)"));
}

TEST_F(ProgressStyle3Test, PrintsWholePageByPageAndWritesNothing)
{
    QString words;
    for (int i = 0; i < 600; ++i)
        words += QStringLiteral("word%1 ").arg(i);
    fixture.addProductionNote(QStringLiteral("D3"), words.trimmed());
    fixture.addScenesCreditedWhole(40, QStringLiteral("D3"));
    for (int i = 0; i < 200; ++i)
        fixture.shotWithOneCamera(QStringLiteral("2"), QStringLiteral("D3"), QStringLiteral("S%1").arg(i));
    const QString before = everything();
    auto view = report(false);
    const PdfText pdf = write(*view);
    ASSERT_EQ(pdf.pageCount(), view->pageCount());
    QString all;
    for (int p = 0; p < pdf.pageCount(); ++p)
        all += pdf.page(p).wordsJoined() + QLatin1Char(' ');
    for (int i = 0; i < 600; ++i)
        EXPECT_TRUE(all.contains(QStringLiteral("word%1 ").arg(i))) << i;
    for (int i = 0; i < 200; ++i)
        EXPECT_TRUE(all.contains(QStringLiteral(" S%1 ").arg(i))) << "setup " << i;
    // The status block's scenes completed, whole in their grown band: from T + 62 to the row below.
    const auto partly = pdf.page(0).findPhrase(localized(QStringLiteral("PARTIALLYSHOT")));
    ASSERT_TRUE(partly.has_value());
    QStringList completed{QStringLiteral("2")};
    for (int i = 0; i < 40; ++i)
        completed << QStringLiteral("X%1").arg(i);
    EXPECT_EQ(textIn(pdf.page(0), QRectF(35 + 143, 92 + 61, 392, partly->box.top() - 2 - 92 - 61)),
              completed.join(QStringLiteral(", ")));
    for (int p = 0; p < pdf.pageCount(); ++p) {
        const auto [alone, printed] = pageAloneAndPrinted(*view, p);
        EXPECT_TRUE(alone == printed) << "page " << p;
    }
    EXPECT_EQ(view->overflowCount(), 0);
    EXPECT_EQ(everything(), before) << "a report writes nothing";
}

} // namespace
