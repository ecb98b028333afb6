#include "LighthouseScript.h"

#include "platform/util/parsers/PDFParsedScript.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

// PDFs printed by another screenplay formatter from the Fountain sources in fixtures/scripts/afterwriting.

namespace {

std::unique_ptr<PDFParsedScript> parse(const QString &name)
{
    auto parser =
        std::make_unique<PDFParsedScript>(fixturePath("scripts/afterwriting/" + name), 1, QString());
    parser->main();
    return parser;
}

} // namespace

TEST(AfterwritingPdf, ShortScriptOnA4)
{
    const auto parser = parse("ferry.pdf");
    EXPECT_EQ(parser->resultCode(), ParseResultCode::Success);
    expectScenes(parser->scenes(), {{"1", "EXT. HARBOUR - NIGHT", 1, 1, 1},
                                    {"2", "INT. FERRY CABIN - CONTINUOUS", 2, 1, 1},
                                    {"3", "INT. ENGINE ROOM - LATER", 3, 1, 1}});
    using namespace ScriptPartKind;
    expectParts(parser->scriptParts(),
                {
                    {0, 1, Action, "", "FADE IN:"},
                    {1, 1, SceneHeading, "", "EXT. HARBOUR - NIGHT"},
                    {1, 1, Action, "", "Fog rolls over the quay. A bell rings twice."},
                    {1, 1, Dialogue, "JONAS", "(calling out)\nIs anyone there?"},
                    {1, 1, Dialogue, "NELL (O.S.)", "Over here, by the ropes."},
                    {1, 1, Transition, "", "CUT TO:"},
                    {2, 1, SceneHeading, "", "INT. FERRY CABIN - CONTINUOUS"},
                    {2, 1, Action, "", "A narrow cabin. Brass lamps sway."},
                    {2, 1, DualDialogue, "JONAS", "We leave at midnight."},
                    {2, 1, DualDialogue, "NELL", "We leave now."},
                    {3, 1, SceneHeading, "", "INT. ENGINE ROOM - LATER"},
                    {3, 1, Action, "", "Pistons pound. Nell wipes her hands on a rag."},
                    {3, 1, Dialogue, "NELL", "Tell the captain the boiler will hold."},
                    {3, 1, Transition, "", "FADE OUT."},
                });
    EXPECT_EQ(parser->fullPagesCount(), 1);
    EXPECT_TRUE(parser->waterMark().isEmpty());
    // The formatter's indents: action 1.5", dialogue 2.5", cues 3.5", one blank line before all but dialogue.
    namespace E = ScriptElementCode;
    const QList<std::tuple<int, double, double>> formats = {
        {E::Action, 108, 12}, {E::Dialogue, 180, 0}, {E::Transition, 0, 12}, {E::Character, 252, 12}};
    ASSERT_EQ(parser->elements().size(), formats.size());
    for (qsizetype i = 0; i < formats.size(); ++i) {
        SCOPED_TRACE(i);
        const auto [code, left, spaceBefore] = formats[i];
        EXPECT_EQ(parser->elements()[i].elementType, code);
        if (code != E::Transition) { // set flush right, so it begins where its longest text does
            EXPECT_NEAR(parser->elements()[i].leftIndent, left, 1.0);
        }
        EXPECT_EQ(parser->elements()[i].spaceBefore, spaceBefore);
    }
}

TEST(AfterwritingPdf, TwoPagesWithContinuedScene)
{
    const auto parser = parse("ferry-long.pdf");
    EXPECT_EQ(parser->resultCode(), ParseResultCode::Success);
    expectScenes(parser->scenes(),
                 {{"4", "EXT. QUAY - DAWN", 1, 1, 1}, {"5", "EXT. OPEN SEA - DAY", 2, 1, 2}});
    using namespace ScriptPartKind;
    QList<ExpectedPart> expected = {{1, 1, SceneHeading, "", "EXT. QUAY - DAWN"}};
    for (int i = 1; i <= 14; ++i) {
        expected.append(
            {1, 1, Action, "",
             QString("Crates number %1 and %2 swing from the crane while gulls circle the mast and "
                     "the tide turns.")
                 .arg(i)
                 .arg(i + 1)});
    }
    expected.append(
        {1, 1, Dialogue, "CAPTAIN",
         "(to the crew)\nListen. The fog will lift by six. We sail the moment it does, and not a "
         "minute after. Check the lines, check the boiler, check the lamps. Then check them again. "
         "Nobody sleeps until the harbour lights are behind us and the open water is under the keel. "
         "Do you hear me? Every one of you."});
    expected.append({2, 2, SceneHeading, "", "EXT. OPEN SEA - DAY"});
    expected.append({2, 2, Action, "", "The ferry cuts through grey water."});
    expected.append({2, 2, Dialogue, "NELL", "Land ahead."});
    expectParts(parser->scriptParts(), expected);
    EXPECT_EQ(parser->fullPagesCount(), 2);
}

namespace {

QList<ExpectedPart> lines(qint64 scene, qint64 page, const QStringList &things)
{
    QList<ExpectedPart> parts;
    for (const QString &t : things) {
        parts.append(
            {scene, page, ScriptPartKind::Action, "",
             QString("Line one of the %1. Line two of the %1. Line three of the %1. Line four of the %1.")
                 .arg(t)});
    }
    return parts;
}

// Every printing of one script gives the script's table.
void expectPrintings(const QStringList &names, const QList<ExpectedScene> &scenes,
                     const QList<ExpectedPart> &parts, qint64 pages)
{
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const auto parser = parse(name);
        EXPECT_EQ(parser->resultCode(), ParseResultCode::Success);
        expectScenes(parser->scenes(), scenes);
        expectParts(parser->scriptParts(), parts);
        EXPECT_EQ(parser->fullPagesCount(), pages);
    }
}

} // namespace

// harbour-letter.fountain on US Letter, printed twice: with a title page, bold headings and numbers in both
// margins; and without a title page, numbers on the right only, where the long heading "... MOMENTS LATER"
// ends one space before its own number. A title page is no part of the script: the page after it is page 1
// and the one printed "2." page 2.
TEST(AfterwritingPdf, LetterWithTitlePageAndBrokenSideBySideSpeeches)
{
    const QString office = "INT. HARBOUR MASTER'S OFFICE, THE LONG ROOM OVER THE FISH MARKET - DAY";
    const QString kitchen = "INT. VARGA HOUSE, THE BACK KITCHEN BY A STOVE - MOMENTS LATER";
    const QString flat = "EXT. GRANDMOTHER'S FLAT ABOVE THE BAKERY, MILL ST - NIGHT (1987)";
    const QList<ExpectedScene> scenes = {{"1", "EXT. OLD HARBOUR WALL - NIGHT", 1, 1, 1},
                                         {"2", kitchen, 2, 1, 1},
                                         {"3", flat, 3, 1, 1},
                                         {"4", office, 4, 1, 1},
                                         {"5", "INT. QUAY STEPS - NIGHT", 5, 1, 2}};
    using namespace ScriptPartKind;
    QList<ExpectedPart> expected = {
        {1, 1, SceneHeading, "", "EXT. OLD HARBOUR WALL - NIGHT"},
        {1, 1, Action, "", "Rain over the harbour. A bell rings twice from the far end of the wall."},
        {1, 1, Dialogue, "ROSA", "(shouting)\nIs the boat in?"},
        {1, 1, General, "", "SUMMER, 1987"},
        {2, 1, SceneHeading, "", kitchen},
        {2, 1, Action, "", "Steam rises from a pot. ROSA (40s) stirs it without looking."},
        {3, 1, SceneHeading, "", flat},
        {3, 1, Action, "", "Snow on the sill."},
        {4, 1, SceneHeading, "", office},
        {4, 1, Action, "", "Ledgers everywhere. A clock ticks."},
    };
    expected += lines(4, 1, {"ledgers", "charts"});
    expected.append(
        {4, 1, Action, "",
         "Line one of the tide tables. Line two of the tide tables. Line three of the tide tables. "
         "Line four."});
    expected += lines(4, 1, {"logbook", "letters", "receipts", "orders", "notices"});
    expected += {
        {4, 1, DualDialogue, "MARTA",
         "I told you the boat would come back before the storm, and I told you the harbour master would not "
         "believe"},
        {4, 1, DualDialogue, "PAUL",
         "You told me a great many things this winter and most of them were wrong, so forgive me if I wait "
         "for"},
        // each column goes on under its "(CONT'D)" cue, a pair of its own on the next page
        {4, 2, DualDialogue, "MARTA (CONT'D)",
         "it, and I told you we would be standing here in the rain waiting for him to say so."},
        {4, 2, DualDialogue, "PAUL (CONT'D)",
         "the lamp on the mast before I believe a single word of this one."},
        {4, 2, Action, "", "Marta turns away. The clock stops."},
        {4, 2, General, "", "TWO DAYS EARLIER"},
        {4, 2, Action, "",
         "The long room is empty. Dust hangs in the light from the window and nobody comes up the stair for "
         "a long time. Gulls settle on the roof and leave again. The tide comes in under the market and goes "
         "out again. A cart passes on the quay below, then another, then none at all for an hour. Somebody "
         "has left the window open and the charts on the table lift at their corners."},
        {5, 2, SceneHeading, "", "INT. QUAY STEPS - NIGHT"},
        {5, 2, Dialogue, "PAUL", "Done."},
    };
    expectPrintings({"harbour-letter.pdf", "harbour-letter-right.pdf"}, scenes, expected, 2);

    // Starting after the title page reads the same script.
    const auto withTitle = parse("harbour-letter.pdf");
    PDFParsedScript fromPage2(fixturePath("scripts/afterwriting/harbour-letter.pdf"), 2, QString());
    fromPage2.main();
    EXPECT_EQ(fromPage2.result(), withTitle->result());
}

// harbour-a4.fountain on A4 after a title page, printed twice: numbers on the left only, and bold headings
// numbered in both margins. Side-by-side speeches are broken over a page, their columns 13 points apart on a
// full line; action is broken by a page break in mid-sentence.
TEST(AfterwritingPdf, A4WithBrokenSideBySideSpeechesAndBrokenAction)
{
    const QString terminal = "EXT. FERRY TERMINAL, THE NORTH SLIPWAY BELOW THE CUSTOMS HOUSE - DAWN";
    const QList<ExpectedScene> scenes = {{"7", terminal, 1, 1, 1},
                                         {"8", "INT. CUSTOMS HOUSE - DAY", 2, 1, 1},
                                         {"9", "EXT. FERRY DECK - CONTINUOUS", 3, 1, 2}};
    using namespace ScriptPartKind;
    QList<ExpectedPart> expected = {
        {1, 1, SceneHeading, "", terminal},
        {1, 1, Action, "", "Ice on the ramp. A queue of lorries waits with engines running."},
        {1, 1, Dialogue, "JONAS", "(to himself)\nThey will never load in this."},
        {1, 1, General, "", "TWO DAYS EARLIER"},
        {2, 1, SceneHeading, "", "INT. CUSTOMS HOUSE - DAY"},
    };
    expected += lines(2, 1,
                      {"forms", "stamps", "files", "crates", "seals", "permits", "papers", "tickets",
                       "ledgers", "nets", "ropes", "hooks"});
    expected += {
        {2, 1, DualDialogue, "NELL",
         "They have closed the roads, and the pass, and the ferry is the only way out before the snow, so if "
         "you want to leave this winter you will"},
        {2, 1, DualDialogue, "JONAS",
         "I have had my papers in my hand since Tuesday and nobody on this side of the water has once asked "
         "to see them, so I will believe in"},
        // each column goes on under its "(CONT'D)" cue, a pair of its own on the next page
        {2, 2, DualDialogue, "NELL (CONT'D)", "have to be on the ramp at six with your papers in your hand."},
        {2, 2, DualDialogue, "JONAS (CONT'D)", "the ferry when I am standing on it."},
        {2, 2, Action, "", "The clerk stamps a form. Outside, the horn sounds once."},
        {3, 2, SceneHeading, "", "EXT. FERRY DECK - CONTINUOUS"},
    };
    expected += lines(3, 2,
                      {"rails", "lamps", "boats", "flags", "masts", "oars", "bells", "sails", "cups", "coats",
                       "hats", "caps", "nails"});
    expected += {
        {3, 2, Action, "",
         "The deck is slick with ice. Jonas grips the rail and watches the terminal slide away into the fog. "
         "Nell comes up beside him with two cups of coffee from the galley and hands him one without a word. "
         "The engines change their note as the ferry clears the harbour mouth. A gull hangs over the stern "
         "for a long time, then drops away towards the shore. The lights of the town go out one by one "
         "behind "
         "them as the morning comes up grey over the water. Somebody"},
        // the page breaks the action: its rest is a part of its own on the next page
        {3, 3, Action, "",
         "below decks is singing an old song about the crossing. Jonas drinks his coffee and says nothing."},
        {3, 3, Dialogue, "NELL", "(quietly)\nWe made it."},
        {3, 3, Transition, "", "FADE OUT."},
    };
    expectPrintings({"harbour-a4.pdf", "harbour-a4-both.pdf"}, scenes, expected, 3);
}

// lantern.fountain on US Letter after a title page whose title in capitals stands where a cue would, with
// the longer second line of the title centred under it; every form of heading; the last heading wrapped over
// the page break, its second line opening page 3.
TEST(AfterwritingPdf, TitleAtACuesIndentAndAHeadingWrappedOverThePageBreak)
{
    const QString path =
        "EXT. THE LONG PATH DOWN FROM THE LIGHTHOUSE TO THE HARBOUR, PAST THE OLD COASTGUARD "
        "HUT - DUSK";
    const QList<ExpectedScene> scenes = {
        {"1", "INT./EXT. LIGHTHOUSE STAIRS - NIGHT", 1, 1, 1},
        {"2", "INT/EXT. GALLERY DOOR - NIGHT", 2, 1, 1},
        {"3", "EXT./INT. LAMP ROOM - CONTINUOUS", 3, 1, 1},
        {"4", "I/E. MARA'S CAR (MOVING) - DAWN", 4, 1, 1},
        {"5", "E/I. BOATHOUSE - DAY", 5, 1, 1},
        {"6", "EST. NORTH POINT - DAY", 6, 1, 1},
        {"7", "SERIES OF SHOTS", 7, 1, 1},
        {"8", "MONTAGE - NIGHT", 8, 1, 1},
        {"9", "FLASHBACK", 9, 1, 1},
        {"10", "UNDERWATER", 10, 1, 1},
        {"11", "INT. KEEPER'S COTTAGE - DAY", 11, 1, 1},
        {"12", path, 12, 1, 2},
    };
    const auto parser = parse("lantern.pdf");
    EXPECT_EQ(parser->resultCode(), ParseResultCode::Success);
    expectScenes(parser->scenes(), scenes);
    EXPECT_EQ(parser->fullPagesCount(), 3);
    using namespace ScriptPartKind;
    // Nothing of the title page is script; the heading is one part, the scene goes on on page 3.
    const QList<ParsedScriptPart> &parts = parser->scriptParts();
    ASSERT_FALSE(parts.isEmpty());
    EXPECT_EQ(parts.front().scriptText, "INT./EXT. LIGHTHOUSE STAIRS - NIGHT");
    EXPECT_EQ(parts.front().pageNumber, 1);
    const QList<ExpectedPart> last = {{12, 2, SceneHeading, "", path},
                                      {12, 3, Action, "", "Gulls over the path."},
                                      {12, 3, Dialogue, "MARA", "Nearly home."}};
    ASSERT_GE(parts.size(), last.size());
    for (qsizetype i = 0; i < last.size(); ++i) {
        SCOPED_TRACE(i);
        const ParsedScriptPart &part = parts.at(parts.size() - last.size() + i);
        EXPECT_EQ(part.sceneID, last[i].sceneID);
        EXPECT_EQ(part.pageNumber, last[i].page);
        EXPECT_EQ(part.partType, last[i].kind);
        EXPECT_EQ(part.character, last[i].character);
        EXPECT_EQ(part.scriptText, last[i].text);
    }
}
