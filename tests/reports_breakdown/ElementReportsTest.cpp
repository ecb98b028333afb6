// A character's element breakdown and owed scenes, the department breakdown view and the scratch pad, read
// back from the PDFs they print.

#include "BreakdownFixture.h"

#include "platform/data/records/ScratchPad.h"
#include "platform/util/DateUtil.h"
#include "platform/util/TextFit.h"
#include "reports/ReportCharacterOwedScenes.h"
#include "reports/ReportDepartmentBreakdown.h"
#include "reports/ReportElementBreakdown.h"
#include "reports/ReportScratchPadNotes.h"

namespace {

// Adds nothing to the base fixture and gives these tests a suite name of their own. Most of them
// construct a report directly from the production, a record and a paper, with no menu or panel
// involved.
class ElementReportsTest : public BreakdownFixture {};

TEST_F(ElementReportsTest, CharacterFormListsPublicNotesElementsAndIndentedEntries)
{
    auto ada = character(QStringLiteral("1"), QStringLiteral("ADA"));
    auto one = scene(QStringLiteral("1"), QStringLiteral("INT. BARN - DAY"));
    auto two = scene(QStringLiteral("2"), QStringLiteral("EXT. FIELD - DAY"));
    auto props = department(QStringLiteral("Props"), 1);
    auto wardrobe = department(QStringLiteral("Wardrobe"), 2);
    // The spaces around the description are there to be trimmed: the printed line is expected to
    // run straight from "Straw hat" to "Wide brim, frayed" and on to the scene.
    auto hat = element(wardrobe, QStringLiteral("Straw hat"), QStringLiteral("  Wide brim, frayed  "));
    auto gun = element(props, QStringLiteral("Pistol"));
    // The two Pistol entries are in different scenes, with the hat stored between them. The report
    // gathers by element, so Pistol is printed once with Sc. 1 and Sc. 2 below it, and the hat
    // follows.
    entry(breakdown(one, props), gun, QStringLiteral("unloaded"), ada);
    entry(breakdown(one, wardrobe), hat, {}, ada);
    entry(breakdown(two, props), gun, {}, ada);
    b.insert<Note>([&](Note &n) {
        n.setEntityUUID(ada->characterUUID());
        n.setNote(QStringLiteral("Left-handed"));
        n.setCreatedDate(QStringLiteral("01/02/2026 09:00:00"));
    });
    // A private note of another user on the same character. Its text starts with "Private", a word
    // found nowhere else in the data, so its absence from the page is a clear sign.
    b.insert<Note>([&](Note &n) {
        n.setEntityUUID(ada->characterUUID());
        n.setNote(QStringLiteral("Private thought"));
        n.setPrivateFlag(true);
        n.setNoteOwnerUUID(QStringLiteral("someone-else"));
    });

    ReportElementBreakdown report(production(), ada, paper(true, 45));
    EXPECT_EQ(report.reportTitle(), QStringLiteral("1. ADA - Breakdown"));
    EXPECT_EQ(report.indent(), 20);
    const PdfText pdf = print(report);
    ASSERT_EQ(pdf.pageCount(), 1);
    expectPageNumbers(pdf);
    const PdfPage page = pdf.page(0);
    const QString text = page.wordsJoined();
    EXPECT_TRUE(text.contains(QStringLiteral("Notes Left-handed Items"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Private")));
    EXPECT_TRUE(text.contains(
        QStringLiteral("Pistol Sc. 1 - Props unloaded Sc. 2 - Props Straw hat Wide brim, frayed "
                       "Sc. 1 - Wardrobe")))
        << text.toStdString();
    const auto heading = page.findWord(QStringLiteral("Pistol"));
    const auto line = page.findPhrase(QStringLiteral("Sc. 2 - Props"));
    ASSERT_TRUE(heading && line);
    // The indent is measured on the page, from the left edge of the element's name to that of its
    // scene line. This ties the value indent() returns to what is really drawn.
    EXPECT_NEAR(line->box.left() - heading->box.left(), 20, 1.0);
}

TEST_F(ElementReportsTest, DepartmentFormLeavesOutOtherUsersPrivateNotesAndTheViewCountsAlike)
{
    auto one = scene(QStringLiteral("1"), QStringLiteral("INT. BARN - DAY"));
    auto props = department(QStringLiteral("Props"));
    auto sd = breakdown(one, props);
    entry(sd, element(props, QStringLiteral("Lantern")), QStringLiteral("lit"));
    // The three notes are a public one, a private one of the signed-in user and a private one of
    // somebody else. The first two must be printed and the last left out.
    departmentNote(sd, QStringLiteral("Borrowed from the museum"));
    departmentNote(sd, QStringLiteral("Mine only"), true);
    departmentNote(sd, QStringLiteral("Not yours"), true, QStringLiteral("someone-else"));
    ReportElementBreakdown report(production(), props, paper(true, 45));
    const QString text = print(report).page(0).wordsJoined();
    EXPECT_TRUE(text.contains(QStringLiteral("Sc. 1 - Borrowed from the museum")));
    EXPECT_TRUE(text.contains(QStringLiteral("Sc. 1 - Mine only")));
    EXPECT_FALSE(text.contains(QStringLiteral("Not yours")));

    // The view gets the same production, department and paper as the report. Titles, notes, items
    // and pages must agree, as both show the same breakdown.
    ReportDepartmentBreakdown view(production(), props, paper(true, 45));
    EXPECT_EQ(view.reportTitle(), report.reportTitle());
    EXPECT_EQ(view.notes().size(), report.notes().size());
    EXPECT_EQ(view.items().size(), report.items().size());
    EXPECT_EQ(view.pageCount(), report.pageCount());
    const PdfText drawn = print(view, QStringLiteral("view.pdf"));
    EXPECT_TRUE(drawn.page(0).wordsJoined().contains(QStringLiteral("Sc. 1 lit")))
        << "its pages are not blank";
}

TEST_F(ElementReportsTest, ATallEntryNoteContinuesOnTheNextPagesWhole)
{
    auto one = scene(QStringLiteral("1"), QStringLiteral("INT. BARN - DAY"));
    auto props = department(QStringLiteral("Props"));
    // 300 words on lines of their own make one entry taller than two pages. They are padded to
    // four characters, from "n000" to "n299", so that they can be picked out of the PDF by length
    // and first letter.
    QStringList words;
    QString notes;
    for (int i = 0; i < 300; ++i) {
        words << QStringLiteral("n%1").arg(i, 3, 10, QLatin1Char('0'));
        notes += words.last() + QStringLiteral("\n");
    }
    entry(breakdown(one, props), element(props, QStringLiteral("Ledger")), notes);
    ReportElementBreakdown report(production(), props, paper(true, 45));
    const PdfText pdf = print(report);
    ASSERT_GE(pdf.pageCount(), 3);
    expectPageNumbers(pdf);
    QStringList found;
    for (const PdfPage &page : pdf.pages())
        for (const PdfWord &word : page.words)
            if (word.text.size() == 4 && word.text.startsWith(QLatin1Char('n'))) {
                found << word.text;
                // A Letter page is 792 points high. Less the bottom margin of 10 and a strip of 15
                // above it, the note has to end before 767, clear of the page's foot.
                EXPECT_LT(word.box.bottom(), 792 - 10 - 15) << word.text.toStdString();
            }
    // Comparing the full lists in order shows more than a count would: a line lost at a page
    // break, printed on both pages or moved would each make them differ.
    EXPECT_EQ(found, words);
}

TEST_F(ElementReportsTest, OwedScenesFillFifteenPointRowsToTheBudget)
{
    // The expected rows follow from the paper. A4 is about 50 points taller than Letter, which is
    // room for three more rows of 15 points, so 48 against 45. A subtitle costs one row and leaves
    // 44.
    const struct {
        bool letter;
        bool subtitle;
        int perPage;
    } cases[] = {{true, false, 45}, {true, true, 44}, {false, false, 48}};
    auto ada = character(QStringLiteral("3"), QStringLiteral("ADA"));
    // 49 scenes are one more than the largest page holds, so page 1 is full in all three cases and
    // its count is the budget, not the number of scenes.
    for (int i = 1; i <= 49; ++i)
        cast(ada, scene(QString::number(i), QStringLiteral("INT. ROOM %1 - DAY").arg(i)));
    for (const auto &c : cases) {
        production()->setSubtitle(c.subtitle ? QStringLiteral("Series Two") : QString());
        ReportCharacterOwedScenes all(production(), ada, paper(c.letter, 45));
        ASSERT_EQ(all.items().size(), 49);
        const PdfText pdf = print(all, QStringLiteral("owed.pdf"));
        // Counted by the scene headings' "INT." words on page 1.
        EXPECT_EQ(pdf.page(0).findAllWords(QStringLiteral("INT.")).size(), c.perPage)
            << c.letter << c.subtitle;
        expectPageNumbers(pdf);
    }
    // 46 scenes on letter without a subtitle: two pages, the 46th alone on the second.
    production()->setSubtitle(QString());
    RecordList<Scene> scenes;
    production()->retainScenesCurrentForEpisodeUUID(scenes, b.episodeUUID());
    for (const auto &s : std::as_const(scenes))
        if (s->sceneNumber().toInt() > 46) {
            // Scenes 47 to 49 are marked as not included, and the report leaves them out. The 46
            // that remain are one more than a Letter page's 45 rows.
            s->setIncludedFlag(false);
            s->save();
        }
    // The list is released without deleting, as the scenes are still needed by the report built
    // next.
    production()->releaseScenesAlsoDeleting(scenes, false);
    ReportCharacterOwedScenes report(production(), ada, paper(true, 45));
    EXPECT_EQ(report.reportTitle(), QStringLiteral("3. ADA - Owed Scenes"));
    const PdfText pdf = print(report, QStringLiteral("owed46.pdf"));
    ASSERT_EQ(pdf.pageCount(), 2);
    EXPECT_EQ(pdf.page(1).findAllWords(QStringLiteral("INT.")).size(), 1);
    EXPECT_TRUE(pdf.page(1).wordsJoined().contains(QStringLiteral("46 - INT. ROOM 46 - DAY")));
}

TEST_F(ElementReportsTest, ScratchPadPagesTakeTheirBudgetsAndKeepEveryCharacter)
{
    QString text;
    // Each line begins with "(", so a page that starts at a line's beginning must start with that
    // character. A split that dropped one more character than the line feed would show at once.
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("(line %1) of the pad\n").arg(i);
    auto pad = b.insert<ScratchPad>([&](ScratchPad &p) {
        p.setTopic(QStringLiteral("Continuity"));
        p.setNotes(text);
    });
    ReportScratchPadNotes report(production(), pad, paper(true));
    // Must be the font the pad is printed in, since the heights below are measured with it.
    QFont body(QStringLiteral("Helvetica"));
    body.setPixelSize(12);
    const QStringList pages = report.pageTexts();
    ASSERT_GE(pages.size(), 3);
    EXPECT_EQ(report.pageCount(), pages.size());
    // The first page has 665 points for its text and the following ones 670, all at the 542 points
    // between the margins. Measuring the text again checks the split against the paper,
    // independently of the code that made it.
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_LE(heightInWidthWithFont(pages.at(i), 542, body), i == 0 ? 665 : 670) << i;
    // Pages lie below one another in the view. The second starts at 792, the height of Letter, and
    // its body 77 points further down, at 869.
    EXPECT_EQ(report.rectForBody(1), QRectF(35, 792 + 77, 542, 670));
    // Every page after the first begins with its "(": nothing the writer typed is dropped.
    for (int i = 1; i < pages.size(); ++i)
        EXPECT_TRUE(pages.at(i).startsWith(QLatin1Char('('))) << pages.at(i).left(20).toStdString();
    const auto letters = [](QString t) { return t.remove(QLatin1Char('\n')); };
    // Line feeds at a split may be dropped, so they are taken out on both sides before comparing.
    // All other characters must be there, in their order.
    EXPECT_EQ(letters(pages.join(QString())), letters(text));
    const PdfText pdf = print(report);
    EXPECT_EQ(pdf.pageCount(), pages.size());
    expectPageNumbers(pdf);
    EXPECT_TRUE(pdf.page(1).wordsJoined().contains(QStringLiteral("Continuity")));

    auto empty = b.insert<ScratchPad>([](ScratchPad &p) { p.setTopic(QStringLiteral("Nothing")); });
    // A pad without notes still gives one page, not an empty document.
    ReportScratchPadNotes blank(production(), empty, paper(true));
    EXPECT_EQ(blank.pageCount(), 1);

    // Paper with no room below the header still ends.
    PrintInfo tiny = paper(true);
    // Margins of 400 and 350 leave 42 of the page's 792 points, which the header alone uses up.
    // The split must still move forward on each page, or the page count would never be reached.
    tiny.setMargins(400, 350, 35, 35);
    ReportScratchPadNotes cramped(production(), pad, tiny);
    EXPECT_GT(cramped.pageCount(), 1);
}

TEST_F(ElementReportsTest, TheCarriedTextDropsOnlyLeadingLineFeeds)
{
    // Each text is cut after "ab". Line feeds right at the cut go, however many there are, so
    // "\n\n\ncd" carries "cd". Those behind another character stay, as in "((\n\n", and a rest of
    // nothing but line feeds carries an empty text.
    const struct {
        const char *text;
        int at;
        const char *carried;
    } cases[] = {{"ab((cd", 2, "((cd"},
                 {"ab\n\n\ncd", 2, "cd"},
                 {"ab\n(cd", 2, "(cd"},
                 {"ab((\n\n", 2, "((\n\n"},
                 {"ab\n\n", 2, ""}};
    for (const auto &c : cases)
        EXPECT_EQ(textCarriedOverAfterSplit(QString::fromLatin1(c.text), c.at),
                  QString::fromLatin1(c.carried))
            << c.text;
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(12);
    // Always advances, even when nothing fits.
    EXPECT_GE(splitTextToFitHeightInWidthWithFont(QStringLiteral("one two three"), 0, 100, font), 1);
    // The result is a number of characters. When the whole text fits, it is the text's length,
    // here 5, and nothing is carried over.
    EXPECT_EQ(splitTextToFitHeightInWidthWithFont(QStringLiteral("short"), 100, 100, font), 5);
}

} // namespace
