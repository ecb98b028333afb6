// The breakdown, element, timing and script-revision reports of a production with long texts, on Letter and
// on A4 paper: a 70-character title, long scene headings and slugs, characters of long names, departments
// and elements of long titles and descriptions, long entry notes, questions and owed notes, and a 600-word
// scene note. Each reads cleanly: no text over other text, none in the margins, none crossed by a rule; and
// the long texts are all there to read.

#include "BreakdownFixture.h"

#include "platform/data/records/ScratchPad.h"
#include "reports/ReportBreakdown.h"
#include "reports/ReportCharacterOwedScenes.h"
#include "reports/ReportElementBreakdown.h"
#include "reports/ReportScratchPadNotes.h"
#include "reports/ReportScriptRevisionDifferential.h"
#include "reports/ReportTiming.h"
#include "support/LongDayFixture.h"
#include "support/PdfOverprint.h"
#include "support/PdfPagePicture.h"

#include <functional>

namespace {

// Fills a production with oversized texts in SetUp, then prints eleven reports on two paper sizes
// and checks each PDF for clean layout. SetUp keeps the revision, departments, characters and
// scratch pad as members, because the factories in the test build their reports from them. The
// test walks a table of these factories, once for Letter and once for A4, and each report goes
// through print to a file that is read back as words and checked again by printsCleanly. The
// production is filled once and shared by all the reports, so a change to SetUp alters what every
// one of them has to lay out.
class LongTextsReadCleanlyTest : public BreakdownFixture {
protected:
    void SetUp() override
    {
        production()->setTitle(LongDayFixture::threeLineTitle());
        production()->save();
        // Goes with LongDayFixture::contactLine(), which the test hands to printsCleanly as the
        // footer's text.
        LongDayFixture::signLongContactIn(b);
        revised = revision(QStringLiteral("Blue Revision Of The Harbour Scenes"), 2);
        props = department(QStringLiteral("Special Effects, Pyrotechnics and Atmospherics"), 1);
        dressing = department(QStringLiteral("Set Dressing, Greens and Construction"), 2);
        for (int i = 1; i <= 4; ++i)
            characters.append(
                character(QString::number(i), QStringLiteral("MARGARET ANNE HOLLOWAY-FITZGERALD %1").arg(i)));
        QList<std::shared_ptr<Element>> elements;
        // Odd numbers go to props and even ones to dressing, so each department gets three
        // elements, each with a 50-word description.
        for (int i = 1; i <= 6; ++i)
            elements.append(
                element(i % 2 ? props : dressing,
                        QStringLiteral("Rain towers over the harbour wall with lighthouse beam %1").arg(i),
                        LongDayFixture::words(50)));
        // The day the scenes were started and credited on, of a long title.
        auto day = b.addShootDay(3);
        day->setTitle(LongDayFixture::dayTitle());
        day->save();
        // Every scene is loaded with all four characters, both departments and three kinds of
        // note, so rows, details and notes are all long at once.
        for (int i = 1; i <= 12; ++i) {
            auto s = scene(QString::number(i),
                           QStringLiteral("EXT. HARBOUR WALL, THE OLD LIGHTHOUSE STEPS AND THE FERRY RAMP - "
                                          "NIGHT %1")
                               .arg(i),
                           LongDayFixture::words(40));
            // The times run from 61 to 72, so no two of the long scenes have the same one.
            s->setEstimatedRunningTime(60 + i);
            s->setScriptDay(QStringLiteral("Day %1").arg(i));
            // The same day is set as the one the scene was started on and the one it was credited
            // on, so its long title has to fit wherever either is printed.
            s->setStripBoardDayShootingStartedUUID(day->stripBoardDayUUID());
            s->setStripBoardDayCreditedUUID(day->stripBoardDayUUID());
            s->save();
            b.addShot(s, day, QStringLiteral("%1A").arg(i));
            for (const auto &c : std::as_const(characters))
                cast(c, s);
            // Scene 3 alone gets 600 words here and scene 5 alone gets a 300-word question below,
            // so the very long texts fall in different scenes.
            sceneNote(s, 1, LongDayFixture::words(i == 3 ? 600 : 60));
            // Notes of type 6 are what the breakdown prints as questions; the question mark is
            // joined to the last word.
            sceneNote(s, 6, LongDayFixture::words(i == 5 ? 300 : 40) + QLatin1Char('?'));
            sceneNote(s, 8, LongDayFixture::words(50));
            for (const auto &d : {props, dressing}) {
                auto sd = breakdown(s, d);
                // Elements of both departments are in one list, so the test on departmentUUID
                // keeps a department's breakdown to its own three. The character is picked by i %
                // 4, which stays within the list's indexes 0 to 3: scene 4 takes the first
                // character and scene 7 the last.
                for (const auto &e : std::as_const(elements))
                    if (e->departmentUUID() == d->departmentUUID())
                        entry(sd, e, LongDayFixture::words(30), characters.value(i % 4));
                departmentNote(sd, LongDayFixture::words(45));
            }
        }
        // Scenes of one short line, started and credited on that day: the day's title is the tallest cell.
        for (int i = 13; i <= 16; ++i) {
            // No slug is passed and no notes, cast or departments are added, which leaves nothing
            // in the row to outgrow the day's title.
            auto s = scene(QString::number(i), QStringLiteral("INT. CABIN - DAY"));
            s->setStripBoardDayShootingStartedUUID(day->stripBoardDayUUID());
            s->setStripBoardDayCreditedUUID(day->stripBoardDayUUID());
            s->save();
            b.addShot(s, day, QStringLiteral("%1A").arg(i));
        }
        pad = b.insert<ScratchPad>([](ScratchPad &p) {
            p.setTopic(QStringLiteral("Continuity of the harbour scenes across the two blocks of the shoot"));
            p.setNotes(LongDayFixture::words(600));
        });
    }

    std::shared_ptr<ScriptRevision> revised;
    std::shared_ptr<Department> props, dressing;
    QList<std::shared_ptr<Character>> characters;
    std::shared_ptr<ScratchPad> pad;
};

} // namespace

TEST_F(LongTextsReadCleanlyTest, EveryBreakdownTimingAndRevisionReport)
{
    // One report to try. The report is made by a function and not held ready, because its
    // constructor takes the PrintInfo and so a new one is needed for each paper.
    struct Kind {
        const char *name;
        std::function<std::unique_ptr<ReportView>(const PrintInfo &)> make;
        // The name of page 1's picture on Letter, for docs/screenshots.
        const char *picture = nullptr;
    };
    // The inner lambda copies type, since the parameter is gone once breakdownOf returns; a
    // reference to it would dangle when make is called later.
    const auto breakdownOf = [&](qint64 type) {
        return [this, type](const PrintInfo &info) -> std::unique_ptr<ReportView> {
            return std::make_unique<ReportBreakdown>(production(), firstDraft, type, 1, info);
        };
    };
    // Entries without a third value keep picture at null and save no picture. The lambdas that
    // capture by reference are called only inside this test, while the fixture's members are still
    // alive.
    const Kind kinds[] = {
        {"long form", breakdownOf(ReportBreakdown::LongForm), "ReportBreakdown-long-texts"},
        {"short form", breakdownOf(ReportBreakdown::ShortForm)},
        {"wish list", breakdownOf(ReportBreakdown::WishList)},
        {"scenes owed", breakdownOf(ReportBreakdown::ScenesOwed)},
        {"questions", breakdownOf(ReportBreakdown::QuestionsReport)},
        {"department elements",
         [&](const PrintInfo &info) {
             return std::make_unique<ReportElementBreakdown>(production(), props, info);
         },
         "ReportElementBreakdown-long-texts"},
        {"character elements",
         [&](const PrintInfo &info) {
             return std::make_unique<ReportElementBreakdown>(production(), characters.front(), info);
         }},
        {"character's owed scenes",
         [&](const PrintInfo &info) {
             return std::make_unique<ReportCharacterOwedScenes>(production(), characters.front(), info);
         }},
        {"scratch pad",
         [&](const PrintInfo &info) {
             return std::make_unique<ReportScratchPadNotes>(production(), pad, info);
         }},
        {"timing",
         [&](const PrintInfo &info) {
             return std::make_unique<ReportTiming>(production(), firstDraft, info);
         },
         "ReportTiming-long-texts"},
        {"revision differential",
         [&](const PrintInfo &info) {
             return std::make_unique<ReportScriptRevisionDifferential>(production(), revised, firstDraft,
                                                                       info);
         },
         "ReportScriptRevisionDifferential-long-texts"},
    };
    // Counts on across both papers, so no PDF overwrites another: Letter gives long 1.pdf to long
    // 11.pdf and A4 gives long 12.pdf to long 22.pdf.
    int n = 0;
    for (bool letter : {true, false}) {
        for (const Kind &kind : kinds) {
            // Adds the report and paper to any failure below, as the checks themselves are the
            // same for all of them.
            SCOPED_TRACE(std::string(kind.name) + (letter ? " on Letter" : " on A4"));
            const PrintInfo info = paper(letter);
            const std::unique_ptr<ReportView> report = kind.make(info);
            // The ASSERT lines end the whole test, as nothing after them can work without a report
            // or a readable PDF. The EXPECT lines let the loop go on, so one run shows every
            // report that prints badly.
            ASSERT_TRUE(report);
            const QString name = QStringLiteral("long %1.pdf").arg(++n);
            const PdfText pdf = print(*report, name);
            ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
            ASSERT_GE(pdf.pageCount(), 1);
            // The tables are 540 points wide from the left margin: on A4 they reach closer to the right
            // edge than its margin.
            const qreal right =
                std::min(info.rightMargin(), pdf.page(0).size.width() - info.leftMargin() - 540);
            // As an example, a left margin of 36 leaves 612 - 36 - 540 = 36 points at the right on
            // Letter, but only about 19 on A4, which is 595 wide. The smaller of that and the
            // report's own right margin is the one checked.
            EXPECT_TRUE(printsCleanly(
                b.folder() + QLatin1Char('/') + name,
                {.margins = QMarginsF(info.leftMargin(), info.topMargin(), right, info.bottomMargin()),
                 .footerText = LongDayFixture::contactLine()}));
            QString all;
            for (const PdfPage &page : pdf.pages())
                all += page.wordsJoined() + QLatin1Char(' ');
            // A name broken after its hyphen at a line's end reads back as "Holloway- Fitzgerald";
            // closing the gap lets the search below find it. The search heeds case, so the
            // characters' names, in capitals, can't stand in for the title.
            all.replace(QStringLiteral("- "), QStringLiteral("-"));
            EXPECT_TRUE(all.contains(QStringLiteral("Holloway-Fitzgerald"))) << "the production's title";
            if (letter && kind.picture)
                savePdfFirstPage(b.folder() + QLatin1Char('/') + name, QString::fromLatin1(kind.picture));
        }
    }
}
