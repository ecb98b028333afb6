// Where the daily progress report's lower blocks go in both styles, on Letter paper with margins 20, 10, 35,
// 35: the weather row and the notes label, read back from the PDF.

#include "platform/appkit/Localized.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/util/DateUtil.h"
#include "reports/ReportPrintPath.h"
#include "reports/ReportProgressReportStyle1.h"
#include "reports/ReportProgressReportStyle2.h"
#include "reports_progress/ProgressTesting.h"
#include "support/PdfText.h"
#include "support/ProgressFixture.h"

#include <QSet>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::unique_ptr<ReportProgressReport> printedReport(ProductionBuilder &made,
                                                    const std::shared_ptr<StripBoardDay> &day, int style,
                                                    const QString &file, bool otherUnits = false)
{
    const PrintInfo info = ReportPrintPath::fileSetUp(*made.production(), {20, 10, 35, 35},
                                                      made.folder() + QLatin1Char('/') + file);
    const auto episode = made.production()->episodes().front();
    std::unique_ptr<ReportProgressReport> report;
    if (style == 1)
        report = std::make_unique<ReportProgressReportStyle1>(made.production(), day, otherUnits, 0, info,
                                                              episode);
    else
        report = std::make_unique<ReportProgressReportStyle2>(made.production(), day, otherUnits, 0, info,
                                                              episode);
    ReportPrintPath::writeFile(*report, info, QStringLiteral("progress"));
    return report;
}

// The notes label of a day with nothing to list: style 1's weather row at the body top 270 puts it at 288
// (12 high) when the day has notes, at 291 (15 high) when it has none; style 2's base 92 + 344 - 15 = 421
// puts it at 439 and 442. A day whose only note is white space has notes: its label stands where a note's
// label would, and it adds no page.
TEST(ProgressReportNotesLabel, ANoteOfNoTextKeepsTheLabelOfADayWithNotes)
{
    enum Notes { None, Blank, Text };
    const struct {
        int style;
        qreal labelTop; // the label's box, in points from the page's top
    } styles[] = {{1, 288}, {2, 439}};
    for (const auto &s : styles) {
        qreal top[3] = {};
        for (const Notes notes : {None, Blank, Text}) {
            SCOPED_TRACE(testing::Message() << "style " << s.style << ", notes " << int(notes));
            ProductionBuilder made{
                QStringLiteral("Notes label %1 %2.korvaneqx").arg(s.style).arg(int(notes))};
            made.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
            ProgressFixture f(made);
            auto day = f.addDay(QStringLiteral("D1"), 1, QStringLiteral("1"), true);
            f.addScene(QStringLiteral("1"), 8, 60);
            if (notes == Blank)
                f.addProductionNote(QStringLiteral("D1"), QStringLiteral("  \n\t "));
            if (notes == Text)
                f.addProductionNote(QStringLiteral("D1"), QStringLiteral("Rain stopped play at 15:20."));
            const auto report = printedReport(made, day, s.style, QStringLiteral("n.pdf"));
            const PdfText pdf = PdfText::load(report->printInfo().savingPath());
            ASSERT_EQ(pdf.pageCount(), 1);
            EXPECT_EQ(report->pageCount(), 1);
            const auto label = pdf.page(0).findWord(localized(QStringLiteral("NOTES")).toUpper() + ":");
            ASSERT_TRUE(label.has_value());
            top[notes] = label->box.top();
        }
        SCOPED_TRACE(testing::Message() << "style " << s.style);
        EXPECT_NEAR(top[Text], s.labelTop, 3);
        EXPECT_NEAR(top[Blank], top[Text], 0.5) << "a note of no text keeps a note's label";
        EXPECT_NEAR(top[None], top[Text] + 3, 0.5) << "no note at all: 21 below the row above";
    }
}

// A weather text of several lines grows its row; a row that would then reach past the page's bottom limit
// goes to the next page with the notes, at its body top, rather than into the footer. Letter: 35 scenes make
// a block of 27 + 12 x 35 = 447 from 270, the row's top at 717, 25 above the limit 742; page 2's body top is
// 792 + 92 = 884, its limit 1534. A4 (841.68 high): 39 scenes put the row's top at 765, 26.68 above the
// limit 791.68; page 2's body top is trunc(841.68 + 92) = 933, its limit 1633.36.
TEST(ProgressReportWeather, AWeatherRowTooTallForWhatIsLeftGoesToTheNextPage)
{
    const struct {
        const char *paper;
        int scenes;
        qreal height, secondBodyTop, secondLimit;
    } papers[] = {{"LETTER", 35, 792, 884, 1534}, {"A4", 39, 841.68, 933, 1633.36}};
    for (const auto &paper : papers) {
        SCOPED_TRACE(paper.paper);
        ProductionBuilder made{QStringLiteral("Weather %1.korvaneqx").arg(QString::fromLatin1(paper.paper))};
        made.production()->setSettingValueForKey(QString::fromLatin1(paper.paper), QXPaperSize);
        ProgressFixture f(made);
        auto day = f.addDay(QStringLiteral("D1"), 1, QStringLiteral("1"), true);
        f.addScenesCreditedWhole(paper.scenes, QStringLiteral("D1"));
        QString weather;
        for (int i = 0; i < 60; ++i)
            weather += QStringLiteral("gusts%1 ").arg(i);
        day->setWeatherNotes(weather.trimmed());
        day->save();
        f.addProductionNote(QStringLiteral("D1"), QStringLiteral("Wind machine not needed."));
        const auto report = printedReport(made, day, 1, QStringLiteral("w.pdf"));
        const PdfText pdf = PdfText::load(report->printInfo().savingPath());
        ASSERT_EQ(pdf.pageCount(), 2);
        EXPECT_EQ(report->pageCount(), 2);
        EXPECT_NEAR(pdf.page(0).size.height(), paper.height, 0.5);
        EXPECT_TRUE(pdf.page(0).findWord(QStringLiteral("X%1").arg(paper.scenes - 1)));
        EXPECT_FALSE(pdf.page(0).findWord(localized(QStringLiteral("WEATHER")) + ":"));
        const auto label = pdf.page(1).findWord(localized(QStringLiteral("WEATHER")) + ":");
        ASSERT_TRUE(label.has_value());
        EXPECT_NEAR(label->box.top(), paper.secondBodyTop - paper.height + 3, 3);
        for (int i = 0; i < 60; ++i) {
            const auto word = pdf.page(1).findWord(QStringLiteral("gusts%1").arg(i));
            ASSERT_TRUE(word.has_value()) << i;
            EXPECT_LT(word->box.bottom(), paper.secondLimit - paper.height) << i;
        }
        EXPECT_TRUE(pdf.page(1).findPhrase(QStringLiteral("Wind machine not needed.")));
        EXPECT_EQ(report->overflowCount(), 0);
    }
}

// A setup of eight cameras on eight shots is longer than its 70-point column even at the 6-point floor: it
// wraps, its row grows, and the setups below it move down (style 1's list block).
TEST(ProgressReportSetups, ASetupLongerThanItsColumnWrapsAndTheRowsBelowMove)
{
    ProductionBuilder made{QStringLiteral("Long setup.korvaneqx")};
    made.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
    ProgressFixture f(made);
    auto day = f.addDay(QStringLiteral("D1"), 1, QStringLiteral("1"), true);
    auto scene = f.addScene(QStringLiteral("10"), 8, 60);
    auto first = made.addShot(scene, day, QStringLiteral("10A"));
    auto a = f.addCamera(first, QStringLiteral("A"));
    f.addClip(first, a, 30);
    for (int i = 1; i < 8; ++i) {
        auto shot = made.addShot(scene, day, QStringLiteral("10%1").arg(QChar('A' + i)));
        f.addClip(shot, f.addCamera(shot, QStringLiteral("A"), a->cameraUUID()), 30);
    }
    for (const char *slate : {"20", "21", "22"})
        f.shotWithOneCamera(QStringLiteral("10"), QStringLiteral("D1"), QString::fromLatin1(slate));
    const auto report = printedReport(made, day, 1, QStringLiteral("s.pdf"));
    const PdfText pdf = PdfText::load(report->printInfo().savingPath());
    ASSERT_EQ(pdf.pageCount(), 1);
    const PdfPage page = pdf.page(0);
    // Every slate of the long setup is printed, on more than one line, inside the first column.
    qreal longBottom = 0;
    QSet<int> lines;
    for (const PdfWord &word : page.words) {
        if (!word.text.contains(QStringLiteral("10")))
            continue;
        lines.insert(int(word.box.top()));
        longBottom = std::max(longBottom, word.box.bottom());
        EXPECT_GE(word.box.left(), 35 + 245 - 1) << word.text.toStdString();
        EXPECT_LE(word.box.right(), 35 + 315 + 1) << word.text.toStdString();
    }
    EXPECT_GE(lines.size(), 2);
    QString slates;
    for (const PdfWord &word : page.words)
        if (word.text.contains(QStringLiteral("10")))
            slates += word.text;
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(slates.contains(QStringLiteral("10%1").arg(QChar('A' + i)))) << i;
    // The next setups follow below it in the first column, the fourth opens the second.
    const auto second = page.findWord(QStringLiteral("2-20"));
    const auto third = page.findWord(QStringLiteral("3-21"));
    const auto fourth = page.findWord(QStringLiteral("4-22"));
    ASSERT_TRUE(second && third && fourth);
    EXPECT_GE(second->box.top(), longBottom);
    EXPECT_NEAR(third->box.top(), second->box.top() + 12, 0.5);
    EXPECT_NEAR(fourth->box.left(), 35 + 315, 2);
    // The weather row follows the taller first column.
    const auto weather = page.findWord(localized(QStringLiteral("WEATHER")) + ":");
    ASSERT_TRUE(weather.has_value());
    EXPECT_GT(weather->box.top(), third->box.bottom());
    EXPECT_EQ(report->overflowCount(), 0);
}

// The times of the day in the first box's left column: which day gives them, and where they stand. Letter,
// margins 20, 10, 35, 35: y0 = 92; style 1's call row at y0 + 11 and script wrap at y0 + 165, style 2's at
// y0 + 22 and y0 + 176; every value right-aligned against L + 80 = 115.
TEST(ProgressReportTimes, TheSourceDayAndItsRows)
{
    enum Unit { A, B, None };
    struct Day {
        Unit unit;
        const char *call; // also the script wrap, twelve hours later
    };
    const struct {
        const char *name;
        bool otherUnits;
        Day report;
        std::vector<Day> others; // in the report day's group, before it in the order of days
        const char *shown;       // the call shown; none: labels only
    } cases[] = {
        {"one unit", false, {A, "07:00:00"}, {{B, "06:00:00"}}, "07:00:00"},
        {"all units: the report day's unit", true, {A, "07:00:00"}, {{B, "06:00:00"}}, "07:00:00"},
        {"all units: the first day of the unit", true, {A, "07:00:00"}, {{A, "06:30:00"}}, "06:30:00"},
        {"all units: a day without unit alone in its group", true, {None, "07:00:00"}, {}, "07:00:00"},
        {"all units: without unit, the main unit's day",
         true,
         {None, "07:00:00"},
         {{A, "06:45:00"}},
         "06:45:00"},
        {"all units: without unit, no day of the main unit",
         true,
         {None, "07:00:00"},
         {{B, "06:00:00"}},
         nullptr},
        {"no times", false, {A, nullptr}, {}, nullptr},
    };
    const QString later[] = {QStringLiteral("06:00:00"), QStringLiteral("06:30:00"),
                             QStringLiteral("06:45:00"), QStringLiteral("07:00:00")};
    const auto timeWord = [](const char *stored) {
        return localizedTimeFromDate(QString::fromLatin1(stored)).split(QLatin1Char(' ')).first();
    };
    const auto wrapOf = [](const char *call) {
        return QTime::fromString(QString::fromLatin1(call), QStringLiteral("HH:mm:ss"))
            .addSecs(12 * 3600)
            .toString(QStringLiteral("HH:mm:ss"));
    };
    int n = 0;
    for (const auto &c : cases) {
        for (const int style : {1, 2}) {
            SCOPED_TRACE(testing::Message() << c.name << ", style " << style);
            ProductionBuilder made{QStringLiteral("Times %1.korvaneqx").arg(++n)};
            made.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
            ProgressFixture f(made);
            f.addSecondUnit();
            f.addScene(QStringLiteral("1"), 8, 60);
            const auto dayOf = [&](const Day &d, qint64 number) {
                auto day =
                    f.addDay(QStringLiteral("D%1").arg(number), number, QStringLiteral("4"), d.unit != B);
                if (d.unit == None) {
                    day->setUnitUUID(QString());
                    day->setStripBoardUUID(QString());
                }
                if (d.call) {
                    day->setCrewCallTime(QString::fromLatin1(d.call));
                    day->setScriptWrapTime(wrapOf(d.call));
                }
                day->save();
                return day;
            };
            qint64 number = 0;
            for (const Day &other : c.others)
                dayOf(other, ++number);
            const auto day = dayOf(c.report, ++number);
            const auto report = printedReport(made, day, style, QStringLiteral("t.pdf"), c.otherUnits);
            const PdfText pdf = PdfText::load(report->printInfo().savingPath());
            ASSERT_EQ(pdf.pageCount(), 1);
            const PdfPage page = pdf.page(0);
            const qreal callY = style == 1 ? 103 : 114;
            const qreal wrapY = style == 1 ? 257 : 268;
            const qreal valueX = style == 2 && !c.otherUnits ? 80 : 70;
            // The second call's label is there, its value cell empty.
            EXPECT_TRUE(shows(page, localized(QStringLiteral("CALL")), QRectF(39, callY + 10, 50, 13)));
            for (const QString &stored : later) {
                const QString call = timeWord(stored.toLatin1().constData());
                const QString wrap = timeWord(wrapOf(stored.toLatin1().constData()).toLatin1().constData());
                const bool expected = c.shown && stored == QString::fromLatin1(c.shown);
                bool callShown = false;
                bool wrapShown = false;
                for (const PdfWord &word : page.words) {
                    if (word.box.right() > 116 || word.box.left() < valueX - 0.5)
                        continue;
                    if (word.text == call && std::abs(word.box.center().y() - (callY + 5.5)) < 4)
                        callShown = true;
                    if (word.text == wrap && std::abs(word.box.center().y() - (wrapY + 5.5)) < 4)
                        wrapShown = true;
                }
                EXPECT_EQ(callShown, expected) << stored.toStdString();
                EXPECT_EQ(wrapShown, expected) << stored.toStdString();
                if (!expected) {
                    EXPECT_FALSE(page.text.contains(call)) << stored.toStdString();
                }
            }
        }
    }
}

// In a production of several episodes a long scene number and its episode do not fit the 30-point scene
// cell of the fully credited list even at the 6-point floor: the label wraps inside its cell, its row
// grows, and the next scene's row, its figures with it, starts below (Letter: rows from 270 + 27).
TEST(ProgressReportLists, AFullyCreditedSceneLabelWrapsAndItsRowGrows)
{
    ProductionBuilder made{QStringLiteral("Long labels.korvaneqx")};
    made.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
    ProgressFixture f(made);
    auto episode = made.production()->episodes().front();
    episode->setEpisodeNumber(QStringLiteral("112"));
    episode->save();
    made.insert<Episode>([](Episode &e) {
        e.setTitle(QStringLiteral("The Second Tide"));
        e.setEpisodeNumber(QStringLiteral("113"));
        e.setSortOrder(2);
    });
    made.production()->setupProductionForUse();
    ASSERT_EQ(made.production()->totalEpisodes(), 2);
    auto day = f.addDay(QStringLiteral("D1"), 1, QStringLiteral("1"), true);
    for (const char *number : {"104A0B", "104A1B"}) {
        f.addScene(QString::fromLatin1(number), 15, 630);
        f.credit(QString::fromLatin1(number), QStringLiteral("D1"), 15, 630, true);
    }
    const auto report = printedReport(made, day, 1, QStringLiteral("l.pdf"));
    const PdfText pdf = PdfText::load(report->printInfo().savingPath());
    ASSERT_EQ(pdf.pageCount(), 1);
    const PdfPage page = pdf.page(0);
    const auto first = page.findWord(QStringLiteral("104A0B"));
    const auto second = page.findWord(QStringLiteral("104A1B"));
    ASSERT_TRUE(first && second);
    EXPECT_NEAR(first->box.top(), 297, 3);
    // Each label's episode on the line below its number, inside the cell.
    QList<PdfWord> episodes;
    for (const PdfWord &word : page.findAllWords(QStringLiteral("(112)")))
        if (word.box.left() >= 35 + 4 - 0.5 && word.box.right() <= 35 + 34 + 0.5)
            episodes.append(word);
    ASSERT_EQ(episodes.size(), 2);
    std::sort(episodes.begin(), episodes.end(),
              [](const PdfWord &a, const PdfWord &b) { return a.box.top() < b.box.top(); });
    EXPECT_GE(episodes.at(0).box.top(), first->box.bottom() - 0.5);
    EXPECT_GE(second->box.top(), episodes.at(0).box.bottom());
    EXPECT_GE(episodes.at(1).box.top(), second->box.bottom() - 0.5);
    // The second row's figures stand on its own top line.
    bool figuresOnItsRow = false;
    for (const PdfWord &word : page.findAllWords(QStringLiteral("10:30")))
        figuresOnItsRow = figuresOnItsRow || std::abs(word.box.top() - second->box.top()) < 2;
    EXPECT_TRUE(figuresOnItsRow);
    const auto weather = page.findWord(localized(QStringLiteral("WEATHER")) + ":");
    ASSERT_TRUE(weather.has_value());
    EXPECT_GT(weather->box.top(), episodes.at(1).box.bottom());
    EXPECT_EQ(report->overflowCount(), 0);
}

} // namespace
