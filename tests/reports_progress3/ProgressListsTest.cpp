// The lists of the style 3 daily progress report and of the partial progress report, which both print the
// same way below their first-page blocks: on Letter paper with margins 20, 10, 35, 35 the lists start at
// 92 + 339 = 431 in style 3 and at 92 + 178 = 270 in the partial report.

#include "platform/appkit/Localized.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Shot.h"
#include "platform/util/StringUtil.h"
#include "reports/ReportPartialProgressStyle1.h"
#include "reports/ReportProgressReportStyle3.h"
#include "reports_progress/ProgressTesting.h"
#include "support/PdfPagePicture.h"

#include <functional>

namespace {

using MakeReport = std::function<std::unique_ptr<ReportProgressReport>(
    ProductionBuilder &, const std::shared_ptr<StripBoardDay> &, bool, const PrintInfo &)>;

struct Kind {
    const char *name;
    qreal listTop;
    MakeReport make;
};

const Kind kKinds[] = {
    {"style 3", 431,
     [](ProductionBuilder &made, const std::shared_ptr<StripBoardDay> &day, bool otherUnits,
        const PrintInfo &info) -> std::unique_ptr<ReportProgressReport> {
         return std::make_unique<ReportProgressReportStyle3>(made.production(), day, otherUnits, 0, info,
                                                             made.production()->episodes().front());
     }},
    {"partial", 270,
     [](ProductionBuilder &made, const std::shared_ptr<StripBoardDay> &day, bool otherUnits,
        const PrintInfo &info) -> std::unique_ptr<ReportProgressReport> {
         return std::make_unique<ReportPartialProgressStyle1>(made.production(), day, otherUnits, 0, info,
                                                              made.production()->episodes().front());
     }},
};

// A production of one day, D1 of report group 1, with scene 1 (8 eighths, 60 s).
struct OneDay {
    explicit OneDay(const QString &file) : made(file)
    {
        day = f.addDay(QStringLiteral("D1"), 1, QStringLiteral("1"), true);
        f.addScene(QStringLiteral("1"), 8, 60);
    }
    ProductionBuilder made;
    ProgressFixture f{made};
    std::shared_ptr<StripBoardDay> day;
};

// A partly shot scene's row counts the days the figures count as today's: the report day alone, or with other
// units every day of its report group. Scene 12 is credited 1/8 and 10 s on D1 (group 1), 4/8 and 30 s on D2
// (group 2, the report day) and 2/8 and 20 s on D2B (the second unit's day of group 2). Its row stands in
// the partials column, (L + 161, list top + 15).
TEST(ProgressLists, PartialRowsCountTheDaysOfTheFigures)
{
    for (const Kind &kind : kKinds) {
        for (const bool otherUnits : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (otherUnits ? ", all units" : ", alone"));
            ProductionBuilder made{QStringLiteral("Partial rows.korvaneqx")};
            ProgressFixture f(made);
            f.addSecondUnit();
            f.addDay(QStringLiteral("D1"), 1, QStringLiteral("1"), true);
            auto day = f.addDay(QStringLiteral("D2"), 2, QStringLiteral("2"), true);
            f.addDay(QStringLiteral("D2B"), 3, QStringLiteral("2"), false);
            f.addScene(QStringLiteral("12"), 8, 90);
            f.credit(QStringLiteral("12"), QStringLiteral("D1"), 1, 10);
            f.credit(QStringLiteral("12"), QStringLiteral("D2"), 4, 30);
            f.credit(QStringLiteral("12"), QStringLiteral("D2B"), 2, 20);
            auto report = kind.make(made, day, otherUnits, letterPrintInfo(made, QStringLiteral("rows.pdf")));
            const PdfText pdf = writtenPdf(*report);
            ASSERT_EQ(pdf.pageCount(), 1);
            const QString row =
                QStringLiteral("12: %1 - %2")
                    .arg(stringWithPages(otherUnits ? 6 : 4), stringWithMinSec(otherUnits ? 50 : 30));
            EXPECT_EQ(textIn(pdf.page(0), QRectF(35 + 160, kind.listTop + 14, 82, 13)), row);
        }
    }
}

// A scene shot whole in 89.5 s against an estimate of 100 s: its row of the fully credited list shows the
// time credited as 1:29 and the difference, taken before the fraction goes, as 10 seconds under.
TEST(ProgressLists, TheDifferenceOfAFullyCreditedSceneKeepsTheFractionUntilTheEnd)
{
    for (const Kind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        ProductionBuilder made{QStringLiteral("Difference.korvaneqx")};
        ProgressFixture f(made);
        auto day = f.addDay(QStringLiteral("D1"), 1, QStringLiteral("1"), true);
        auto scene = f.addScene(QStringLiteral("7"), 8, 100);
        f.credit(QStringLiteral("7"), QStringLiteral("D1"), 8, 89, true);
        scene->setTotalSecondsCredited(89.5);
        scene->save();
        auto report = kind.make(made, day, false, letterPrintInfo(made, QStringLiteral("difference.pdf")));
        const PdfText pdf = writtenPdf(*report);
        ASSERT_GE(pdf.pageCount(), 1);
        const qreal row = kind.listTop + 27;
        EXPECT_EQ(textIn(pdf.page(0), QRectF(35 + 94, row - 1, 33, 13)), stringWithMinSec(89));
        EXPECT_EQ(textIn(pdf.page(0), QRectF(35 + 124, row - 1, 33, 13)), stringWithMinSec(-10));
    }
}

// A wild track whose description is longer than a page holds goes on over the pages, split at a line: the
// page count ends, every word is printed once, each page drawn alone is the page printed, a second print
// is the first, and the next wild track and then the weather row follow it.
TEST(ProgressLists, AWildTrackTallerThanAPageContinues)
{
    for (const Kind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        OneDay one(QStringLiteral("Long wild track.korvaneqx"));
        ProductionBuilder &made = one.made;
        const auto &day = one.day;
        QString description;
        for (int i = 0; i < 700; ++i)
            description += QStringLiteral("tone%1 ").arg(i);
        auto wild =
            made.addShot(one.f.scenes.at(QStringLiteral("1")), day, QStringLiteral("WT9"), Shot::wildTrack());
        wild->setDescription(description.trimmed());
        wild->save();
        made.addShot(one.f.scenes.at(QStringLiteral("1")), day, QStringLiteral("WT10"), Shot::wildTrack());
        auto report = kind.make(made, day, false, letterPrintInfo(made, QStringLiteral("wild.pdf")));
        const PdfText pdf = writtenPdf(*report);
        ASSERT_GE(pdf.pageCount(), 2);
        EXPECT_EQ(pdf.pageCount(), report->pageCount());
        QStringList words;
        for (const PdfPage &page : pdf.pages())
            for (const PdfWord &word : page.words)
                words << word.text;
        for (int i = 0; i < 700; ++i)
            EXPECT_EQ(words.count(QStringLiteral("tone%1").arg(i)), 1) << i;
        EXPECT_EQ(words.count(QStringLiteral("WT10")), 1);
        int tailPage = -1, weatherPage = -1;
        const auto tail = pdf.findWord(QStringLiteral("WT10"), &tailPage);
        const auto weather =
            pdf.findWord(localized(QStringLiteral("WEATHER")) + QStringLiteral(":"), &weatherPage);
        ASSERT_TRUE(weather && tail);
        EXPECT_TRUE(weatherPage > tailPage ||
                    (weatherPage == tailPage && weather->box.top() > tail->box.bottom()));
        for (int p = 0; p < pdf.pageCount(); ++p) {
            const auto [alone, printed] = pageAloneAndPrinted(*report, p);
            EXPECT_TRUE(alone == printed) << "page " << p;
        }
        EXPECT_EQ(report->overflowCount(), 0);
        // Printed again, the report starts from its full lists.
        const PdfText again = writtenPdf(*report);
        ASSERT_EQ(again.pageCount(), pdf.pageCount());
        for (int p = 0; p < pdf.pageCount(); ++p)
            EXPECT_EQ(again.page(p).wordsJoined(), pdf.page(p).wordsJoined()) << p;
    }
}

// The weather row with nothing listed before it, at the list top B: its label at (L + 3, B + 3), its text at
// (L + 53, B), in the box (L, B, 540, 18).
TEST(ProgressLists, TheWeatherRowAtTheListTop)
{
    for (const Kind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        OneDay one(QStringLiteral("Weather.korvaneqx"));
        ProductionBuilder &made = one.made;
        const auto &day = one.day;
        day->setWeatherNotes(QStringLiteral("Overcast, light rain after lunch"));
        day->save();
        auto report = kind.make(made, day, false, letterPrintInfo(made, QStringLiteral("weather.pdf")));
        const PdfText pdf = writtenPdf(*report);
        ASSERT_EQ(pdf.pageCount(), 1);
        const auto label = pdf.page(0).findWord(localized(QStringLiteral("WEATHER")) + QStringLiteral(":"));
        const auto text = pdf.page(0).findWord(QStringLiteral("Overcast,"));
        ASSERT_TRUE(label && text);
        EXPECT_NEAR(label->box.left(), 35 + 3, 1);
        EXPECT_NEAR(text->box.left(), 35 + 53, 1);
        // Both 8-point Helvetica: the text stands 3 points higher than its label.
        EXPECT_NEAR(label->box.top() - text->box.top(), 3, 0.75);
        EXPECT_NEAR(text->box.top(), kind.listTop, 1.5);
    }
}

// Each note in its own colour: a red note, then a blue one, under the notes label.
TEST(ProgressLists, NotesInTheirOwnColours)
{
    for (const Kind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        OneDay one(QStringLiteral("Colours.korvaneqx"));
        auto red =
            one.f.addProductionNote(QStringLiteral("D1"), QStringLiteral("Redline generator fault."), 1);
        red->setTextColor(QStringLiteral("#C00000"));
        red->save();
        auto blue =
            one.f.addProductionNote(QStringLiteral("D1"), QStringLiteral("Blueline camera report."), 2);
        blue->setTextColor(QStringLiteral("#0000C0"));
        blue->save();
        auto report =
            kind.make(one.made, one.day, false, letterPrintInfo(one.made, QStringLiteral("colours.pdf")));
        const PdfText pdf = writtenPdf(*report);
        ASSERT_EQ(pdf.pageCount(), 1);
        const QImage image = renderedPdfPage(report->printInfo().savingPath(), 0, 144);
        // The darkest pixel of a word's box, in its colour.
        const auto inkOf = [&](const QString &word) {
            const auto found = pdf.page(0).findWord(word);
            EXPECT_TRUE(found.has_value()) << word.toStdString();
            QColor darkest(Qt::white);
            if (!found)
                return darkest;
            const QRect box(int(found->box.left() * 2), int(found->box.top() * 2),
                            int(found->box.width() * 2), int(found->box.height() * 2));
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    if (qGray(image.pixel(x, y)) < qGray(darkest.rgb()))
                        darkest = QColor(image.pixel(x, y));
            return darkest;
        };
        const QColor r = inkOf(QStringLiteral("Redline")), b = inkOf(QStringLiteral("Blueline"));
        EXPECT_GT(r.red(), 150);
        EXPECT_LT(r.blue(), 80);
        EXPECT_GT(b.blue(), 150);
        EXPECT_LT(b.red(), 80);
    }
}

// The header of both reports: the title, revised from version 1; the day and its unit, or all units; the
// production's title with its episode when the production has two, each on one line; and on every page but
// the first a rule under the header at T + 72 = 884 (page 2 of Letter paper), where its body starts.
TEST(ProgressLists, TheHeaderOfEveryPage)
{
    const struct {
        const char *name;
        qint64 version;
        bool otherUnits, episodes;
        QString dayLine, productionTitle;
    } cases[] = {
        {"first issue, one unit", 0, false, false, "D1 - Main Unit", "Header"},
        {"revised, all units", 1, true, false, "D1 - All Units", "Header"},
        {"two episodes", 2, false, true, "D1 - Main Unit", "Header - Ep. 1"},
    };
    const QString titles[] = {QStringLiteral("DAILY PROGRESS REPORT"),
                              QStringLiteral("PARTIAL PROGRESS REPORT")};
    for (int k = 0; k < 2; ++k) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(kKinds[k].name) + ", " + c.name);
            OneDay one(QStringLiteral("Header.korvaneqx"));
            if (c.episodes)
                one.f.addSceneOfSecondEpisode();
            one.f.addScenesCreditedWhole(40, QStringLiteral("D1"));
            const PrintInfo info = letterPrintInfo(one.made, QStringLiteral("header.pdf"));
            std::unique_ptr<ReportProgressReport> report;
            if (k == 0)
                report = std::make_unique<ReportProgressReportStyle3>(
                    one.made.production(), one.day, c.otherUnits, c.version, info,
                    one.made.production()->episodes().front());
            else
                report = std::make_unique<ReportPartialProgressStyle1>(
                    one.made.production(), one.day, c.otherUnits, c.version, info,
                    one.made.production()->episodes().front());
            const PdfText pdf = writtenPdf(*report);
            ASSERT_EQ(pdf.pageCount(), 2);
            const QString title = c.version > 0 ? titles[k] + QStringLiteral(" (REVISED)") : titles[k];
            for (int p = 0; p < 2; ++p) {
                const PdfPage page = pdf.page(p);
                const auto found = page.findPhrase(title);
                ASSERT_TRUE(found.has_value()) << p;
                EXPECT_NEAR(found->box.center().x(), 306, 2) << "centred on the page";
                EXPECT_EQ(page.findPhrase(QStringLiteral("(REVISED)")).has_value(), c.version > 0);
                EXPECT_TRUE(page.findPhrase(c.dayLine)) << p;
                // One line each, the production's title under the report's at T + 20.
                EXPECT_LT(found->box.height(), 25) << p;
                EXPECT_EQ(textIn(page, QRectF(100, 41, 360, 18)), c.productionTitle) << p;
                EXPECT_TRUE(page.findPhrase(QStringLiteral("Page %1 of 2").arg(p + 1)));
            }
            // Page 2's lists start at its body top, 884 (the partial report's box has no top edge: the rule
            // there is the header's).
            const QImage image = renderedPdfPage(info.savingPath(), 1, 144);
            int dark = 0;
            for (int x = 40 * 2; x < 570 * 2; ++x)
                dark += qGray(image.pixel(x, (884 - 792) * 2)) < 128;
            EXPECT_GT(dark, 1000);
            const auto heading = pdf.page(1).findPhrase(QStringLiteral("SCENES FULLY CREDITED"));
            ASSERT_TRUE(heading.has_value());
            EXPECT_NEAR(heading->box.top(), 884 - 792 + 2, 2);
        }
    }
}

} // namespace
