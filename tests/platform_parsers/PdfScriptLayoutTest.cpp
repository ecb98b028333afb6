/*
 * Builds small script pages out of hand-placed words, runs layoutScriptFromPages on them and
 * compares the parts, scenes, paragraph formats and result code that come back; no PDF is read.
 * page() turns PlacedLine rows into word boxes, and expectParts() holds the parts of a layout
 * against Part rows. Two tests walk tables of named cases, the other two check layouts written out
 * one by one. num1, heading1 and action1 are shared by the tests, so moving or rewording one
 * changes the expectations of many cases. Only the style test gives its pages an ink function.
 */
#include "LighthouseScript.h"

#include "platform/util/parsers/PdfScriptLayout.h"

#include <gtest/gtest.h>

// The layout rules on words placed by hand, as Courier 12 sets them (7.2 points a character, 12-point lines
// from one inch down).

namespace {

// One printed line, given by where its first character stands. Rows count from 0 at one inch down,
// so a skipped row is a blank line: rows 0 and 2 leave 12 points free between them.
struct PlacedLine {
    // page() multiplies this by 72: 1.5 is 108 points, where headings and action start, 2.5 is 180
    // for dialogue, and 3.7 is 266.4 for a cue.
    double x; // inches
    // Row 56 starts at 72 + 56 * 12 = 744 and ends at 756, which leaves 36 points of the 792 below
    // it. That is how the footer case puts its line half an inch from the foot, while the row 55
    // line just above still counts as action.
    double row;
    QString text;
};

// Lays the lines out on a page of 612 by 792 points, 8.5 by 11 inches. The label is the printed
// page number; without one the layout has to work the number out from the other pages or from the
// page's place.
ScriptPdfPage page(const QList<PlacedLine> &lines, const QString &label = {})
{
    // No ink is set here, so pages straight from this function stand for a PDF whose ink cannot be
    // measured; the style test has a case that relies on it.
    ScriptPdfPage p{QSizeF(612, 792), {}};
    // x comes in by value because the loop moves it along the line as it goes. Runs of spaces in
    // the text collapse into one, so a wider gap within a row needs a second PlacedLine with its
    // own x.
    auto place = [&](double x, double y, const QString &text) {
        for (const QString &word : text.split(' ', Qt::SkipEmptyParts)) {
            // The box covers the characters and not the space after them. "INT. HALL" at 108 gives
            // "INT." from 108 to 136.8 and "HALL" from 144, a gap of 7.2 points.
            p.words.append(ScriptPdfWord{word, QRectF(x, y, word.size() * 7.2, 12), true});
            x += (word.size() + 1) * 7.2;
        }
    };
    // An empty label places no word at all, which is what an unnumbered page looks like to the
    // layout.
    if (!label.isEmpty()) {
        // Sets the label flush right at 7.5 inches and half an inch from the top, above row 0.
        // "2." takes 14.4 points and so starts at 525.6; a longer label such as "11A." grows to
        // the left.
        place(540 - label.size() * 7.2, 36, label);
    }
    // Words are appended in the order of the list, after the label, so a row with several entries,
    // such as a scene number and its heading, should list them from left to right as the cases do.
    for (const PlacedLine &line : lines) {
        place(line.x * 72, 72 + line.row * 12, line.text);
    }
    return p;
}

// One expected paragraph, holding just the fields of ParsedScriptPart that the rules here decide.
struct Part {
    // The number the page goes by, not its place in the list. With "8." printed on the second page
    // the first one is 7; "11." and "11A." both give 11; a title page left out takes no number, so
    // the page after it is 1.
    qint64 page;
    // A ScriptPartKind value, held as a plain int.
    int kind;
    // The cue with its extension, such as "MacLEOD (O.S.)", and empty for anything but speech.
    // When a speech runs on to a page that prints no cue, the layout supplies one: "ANNA (V.O.)"
    // goes on as "ANNA (CONT'D)", the old extension dropped.
    QString character;
    // Lines wrapped within a paragraph are joined by a space, while a parenthetical is set off by
    // line breaks: "Wait.\n(beat)\nNow." against "No. Never.". The (MORE) and CONTINUED: lines of
    // a page break are not part of the text.
    QString text;
};

// Compares the parts in order. It returns void because ASSERT_EQ can only be used in such a
// function, and a failed assertion leaves this function alone, so the caller's remaining cases
// still run.
void expectParts(const PdfScriptLayout &layout, const QList<Part> &expected)
{
    const QList<ParsedScriptPart> &parts = layout.result.scriptParts;
    QStringList read;
    for (const ParsedScriptPart &part : parts)
        read << QStringLiteral("%1 %2 [%3] %4")
                    .arg(part.pageNumber)
                    .arg(part.partType)
                    .arg(part.character, part.scriptText);
    // The count has to match before the loop, which indexes both lists with the same i. On a
    // mismatch the message prints every part that was read, so a wrongly split or joined paragraph
    // can be seen at once.
    ASSERT_EQ(parts.size(), expected.size()) << read.join(u'\n').toStdString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // Adds the index of the part to each failure below; together with the case name from the
        // caller it points to the exact row of the table.
        SCOPED_TRACE(i);
        EXPECT_EQ(parts[i].pageNumber, expected[i].page);
        EXPECT_EQ(parts[i].partType, expected[i].kind);
        EXPECT_EQ(parts[i].character, expected[i].character);
        EXPECT_EQ(parts[i].scriptText, expected[i].text);
    }
}

// The scene number in the left margin, at 54 points, on the same row as heading1. Leaving it out
// turns the result code into NoSceneNumbers, as ScenesAndCodes shows.
const PlacedLine num1{0.75, 0, "1"};
const PlacedLine heading1{1.5, 0, "INT. HALL - DAY"};
const PlacedLine action1{1.5, 2, "Dust in the light."};

} // namespace

// Runs each case through the layout and compares all its parts, so a paragraph too many fails as
// surely as a wrong one. Speech and action that cross a page break become two parts, each with its
// own page number, while a heading that crosses stays one part on the page where it began.
TEST(PdfScriptLayout, ParagraphRules)
{
    using namespace ScriptPartKind;
    // Many cases differ from a neighbour in one detail that decides the kind: "McCABE" is a cue
    // and "Mcintosh" is not; BEN after (MORE) starts a speech of his own where "ANNA (CONT'D)"
    // goes on with hers. When a rule changes, check both sides of such a pair.
    const struct {
        const char *name;
        // Positions carry the meaning. In the title card case "THE LAST FERRY" and "A TRUE STORY"
        // both centre on 306 points, half the page width. In the dual dialogue case Anna's longest
        // line has 27 characters and ends at 144 + 194.4 = 338.4, and Ben's column starts at
        // 351.72: the gap of 13.32 points is less than two characters wide.
        QList<ScriptPdfPage> pages;
        // In reading order, except that dual dialogue gives the whole left column first and then
        // the right one. Pages taken for title pages leave nothing here.
        QList<Part> parts;
    } cases[] = {
        {"centred capitals without dialogue are not a speaker",
         {page({num1, heading1, action1, {3.7, 4, "THE END"}})},
         {{1, SceneHeading, "", "INT. HALL - DAY"},
          {1, Action, "", "Dust in the light."},
          {1, General, "", "THE END"}}},
        {"a speech broken by (MORE) goes on under the next page's cue, a part of its own there",
         {page({num1, heading1, action1, {3.7, 4, "ANNA"}, {2.5, 5, "We go"}, {3.7, 6, "(MORE)"}}),
          page({{3.7, 0, "ANNA (CONT'D)"}, {2.5, 1, "at dawn."}}, "2.")},
         {{1, SceneHeading, "", "INT. HALL - DAY"},
          {1, Action, "", "Dust in the light."},
          {1, Dialogue, "ANNA", "We go"},
          {2, Dialogue, "ANNA (CONT'D)", "at dawn."}}},
        {"another speaker after (MORE) speaks for himself",
         {page({num1, heading1, action1, {3.7, 4, "ANNA"}, {2.5, 5, "We go"}, {3.7, 6, "(MORE)"}}),
          page({{3.7, 0, "BEN"}, {2.5, 1, "No."}}, "2.")},
         {{1, SceneHeading, "", "INT. HALL - DAY"},
          {1, Action, "", "Dust in the light."},
          {1, Dialogue, "ANNA", "We go"},
          {2, Dialogue, "BEN", "No."}}},
        {"dialogue at the head of a page goes on under its speaker's cue, a part of its own there",
         {page({num1, heading1, action1, {3.7, 4, "ANNA (V.O.)"}, {2.5, 5, "We go"}}),
          page({{2.5, 0, "at dawn."}})},
         {{1, SceneHeading, "", "INT. HALL - DAY"},
          {1, Action, "", "Dust in the light."},
          {1, Dialogue, "ANNA (V.O.)", "We go"},
          {2, Dialogue, "ANNA (CONT'D)", "at dawn."}}},
        {"a heading over two lines, a parenthetical inside a speech",
         {page({num1,
                {1.5, 0, "INT. VERY LONG NAME OF A HALL IN THE OLD"},
                {1.5, 1, "HOUSE - DAY"},
                action1,
                {3.7, 4, "ANNA"},
                {2.5, 5, "Wait."},
                {3.1, 6, "(beat)"},
                {2.5, 7, "Now."}})},
         {{1, SceneHeading, "", "INT. VERY LONG NAME OF A HALL IN THE OLD HOUSE - DAY"},
          {1, Action, "", "Dust in the light."},
          {1, Dialogue, "ANNA", "Wait.\n(beat)\nNow."}}},
        {"a line of dialogue that reads like an act line stays dialogue",
         {page({num1, heading1, action1, {3.7, 4, "ANNA"}, {2.5, 5, "ACT ONE"}})},
         {{1, SceneHeading, "", "INT. HALL - DAY"},
          {1, Action, "", "Dust in the light."},
          {1, Dialogue, "ANNA", "ACT ONE"}}},
        {"a running footer half an inch from the foot of the page is left out",
         {page({num1, heading1, {1.5, 55, "Low on the page."}, {1.5, 56, "Blue Draft 12/01"}})},
         {{1, SceneHeading, "", "INT. HALL - DAY"}, {1, Action, "", "Low on the page."}}},
        {"printed page numbers, a page added in a revision, marks in the left margin",
         {page({num1, heading1, action1}, "11."), page({{0.5, 0, "*"}, {1.5, 0, "Later."}}, "11A.")},
         {{11, SceneHeading, "", "INT. HALL - DAY"},
          {11, Action, "", "Dust in the light."},
          {11, Action, "", "Later."}}},
        {"a title page is left out; the page after it is page 1",
         {page({{3.7, 10, "THE HARBOUR"},
                {3.95, 11, "MASTER"},
                {3.75, 14, "Written by"},
                {1.5, 40, "Port Elden"}}),
          page({num1, heading1, action1}), page({{1.5, 0, "Later."}}, "2.")},
         {{1, SceneHeading, "", "INT. HALL - DAY"},
          {1, Action, "", "Dust in the light."},
          {2, Action, "", "Later."}}},
        {"a title in capitals where a cue would stand, a longer line centred under it, is a title page",
         {page({{3.7, 15, "THE LANTERN"},
                {2.7, 16, "KEEPER OF THE NORTH POINT LIGHT"},
                {3.75, 19, "Written by"},
                {5.0, 45, "2 Lighthouse Lane"}}),
          page({num1, heading1, action1})},
         {{1, SceneHeading, "", "INT. HALL - DAY"}, {1, Action, "", "Dust in the light."}}},
        {"a title page with a long centred line and the contact lines at the lower left is a title page",
         {page({{3.35, 14, "THE HARBOUR LIGHTS"},
                {2.3, 15, "A STORY OF THE NORTH QUAY IN TWO NIGHTS"},
                {3.75, 18, "Written by"},
                {1.65, 24, "Based on the novel by Annelise van der Berg-Oyelaran"},
                {1.5, 44, "Quill Pictures Ltd"},
                {1.5, 45, "14 North Quay, Harbourtown"}}),
          page({num1, heading1, action1})},
         {{1, SceneHeading, "", "INT. HALL - DAY"}, {1, Action, "", "Dust in the light."}}},
        {"a title in capitals centred over a centred line before the first scene is no speaker",
         {page({{3.5, 14, "THE NIGHT FERRY"},
                {2.85, 15, "A HARBOUR STORY IN TWO PARTS"},
                {1.5, 40, "Notes: the blue revision of March, with the ferry scenes moved to the harbour"},
                {1.5, 41, "and the night shoot."}}),
          page({num1, heading1, action1})},
         {{1, General, "", "THE NIGHT FERRY A HARBOUR STORY IN TWO PARTS"},
          {1, Action, "",
           "Notes: the blue revision of March, with the ferry scenes moved to the harbour and the night "
           "shoot."},
          {2, SceneHeading, "", "INT. HALL - DAY"},
          {2, Action, "", "Dust in the light."}}},
        {"an unnumbered page before the first printed number is the page before it",
         {page({num1, heading1, action1}), page({{1.5, 0, "Later."}}, "8.")},
         {{7, SceneHeading, "", "INT. HALL - DAY"},
          {7, Action, "", "Dust in the light."},
          {8, Action, "", "Later."}}},
        {"a page without a heading that the printed numbers put before page 1 is no script page",
         {page({{1.5, 0, "MARGUERITE, the harbourmaster's daughter, who keeps the light and all the"},
                {1.5, 1, "ledgers of the quay."}}),
          page({num1, heading1, action1}, "1.")},
         {{1, SceneHeading, "", "INT. HALL - DAY"}, {1, Action, "", "Dust in the light."}}},
        {"a heading that ends its page goes on at the head of the next one, under CONTINUED",
         {page({num1,
                heading1,
                action1,
                {0.75, 4, "2"},
                {1.5, 4, "EXT. THE LONG PATH DOWN FROM THE LIGHTHOUSE TO THE"},
                {7.5, 4, "2"}}),
          page({{1.5, 0, "CONTINUED:"}, {1.5, 2, "HARBOUR, PAST THE HUT - DUSK"}, {1.5, 4, "Gulls."}}, "2.")},
         {{1, SceneHeading, "", "INT. HALL - DAY"},
          {1, Action, "", "Dust in the light."},
          {1, SceneHeading, "",
           "EXT. THE LONG PATH DOWN FROM THE LIGHTHOUSE TO THE HARBOUR, PAST THE HUT - DUSK"},
          {2, Action, "", "Gulls."}}},
        {"capitals action at the head of a page after action stays action",
         {page({num1, heading1, {1.5, 2, "The door opens."}}), page({{1.5, 0, "BANG!"}}, "2.")},
         {{1, SceneHeading, "", "INT. HALL - DAY"},
          {1, Action, "", "The door opens."},
          {2, Action, "", "BANG!"}}},
        {"a first page of action with a centred line is no title page",
         {page({{3.95, 0, "TEASER"},
                {1.5, 2, "She walks along the quay in the rain and looks out to sea for"}}),
          page({num1, heading1, action1})},
         {{1, General, "", "TEASER"},
          {1, Action, "", "She walks along the quay in the rain and looks out to sea for"},
          {2, SceneHeading, "", "INT. HALL - DAY"},
          {2, Action, "", "Dust in the light."}}},
        {"action that the page breaks in mid-sentence goes on in a part of its own on the next page",
         {page({num1, heading1, {1.5, 2, "The door opens and the wind blows the papers off the desk and"}}),
          page({{1.5, 0, "Anna comes in."}}, "2.")},
         {{1, SceneHeading, "", "INT. HALL - DAY"},
          {1, Action, "", "The door opens and the wind blows the papers off the desk and"},
          {2, Action, "", "Anna comes in."}}},
        {"a short line without a full stop ends its page's action: the next word would have fitted on it",
         {page({num1,
                heading1,
                {1.5, 2, "The wind blows the papers off the desk and out of the open door on to"},
                {1.5, 3, "the quay."},
                {1.5, 5, "A sign over the door: NO ENTRY"}}),
          page({{1.5, 0, "Anna comes in."}}, "2.")},
         {{1, SceneHeading, "", "INT. HALL - DAY"},
          {1, Action, "", "The wind blows the papers off the desk and out of the open door on to the quay."},
          {1, Action, "", "A sign over the door: NO ENTRY"},
          {2, Action, "", "Anna comes in."}}},
        {"cues with the small letters names carry, and their extensions",
         {page({num1,
                heading1,
                action1,
                {3.5, 4, "McCABE"},
                {2.5, 5, "Not tonight, Tom."},
                {3.5, 7, "MacLEOD (O.S.)"},
                {2.5, 8, "Cast off!"},
                {3.5, 10, "DeVITO (cont'd)"},
                {2.5, 11, "Ten."},
                {3.5, 13, "D'ARTAGNAN & LA ROCHE"},
                {2.5, 14, "Twelve."}})},
         {{1, SceneHeading, "", "INT. HALL - DAY"},
          {1, Action, "", "Dust in the light."},
          {1, Dialogue, "McCABE", "Not tonight, Tom."},
          {1, Dialogue, "MacLEOD (O.S.)", "Cast off!"},
          {1, Dialogue, "DeVITO (cont'd)", "Ten."},
          {1, Dialogue, "D'ARTAGNAN & LA ROCHE", "Twelve."}}},
        {"mixed-case words at a cue's indent that names do not carry are no cue",
         {page({num1, heading1, action1, {3.5, 4, "Mcintosh"}, {2.5, 5, "Not tonight, Tom."}})},
         {{1, SceneHeading, "", "INT. HALL - DAY"},
          {1, Action, "", "Dust in the light."},
          {1, Action, "", "Mcintosh Not tonight, Tom."}}},
        {"centred lines one under the other inside a scene are a title card, not speakers",
         {page({num1,
                heading1,
                action1,
                {3.55, 4, "THE LAST FERRY"},
                {3.65, 5, "A TRUE STORY"},
                {3.5, 7, "ANNA"},
                {2.5, 8, "Go."}})},
         {{1, SceneHeading, "", "INT. HALL - DAY"},
          {1, Action, "", "Dust in the light."},
          {1, General, "", "THE LAST FERRY A TRUE STORY"},
          {1, Dialogue, "ANNA", "Go."}}},
        {"a heading that runs up to its right-margin number; a margin word that is not its number stays",
         {page({num1,
                {1.5, 0, "INT. VARGA HOUSE, THE BACK KITCHEN BY A STOVE - MOMENTS LATER 1"},
                {0.75, 2, "2"},
                {1.5, 2, "EXT. THE COAST ROAD NORTH OF THE TOWN AND THE HILLS - ROUTE 12"}})},
         {{1, SceneHeading, "", "INT. VARGA HOUSE, THE BACK KITCHEN BY A STOVE - MOMENTS LATER"},
          {1, SceneHeading, "", "EXT. THE COAST ROAD NORTH OF THE TOWN AND THE HILLS - ROUTE 12"}}},
        {"dual dialogue whose columns stand closer than a segment gap, a parenthetical first",
         {page({num1,
                heading1,
                action1,
                {2.5, 4, "ANNA"},
                {5.385, 4, "BEN"},
                {2.25, 5, "(softly)"},
                {4.885, 5, "No."},
                {2.0, 6, "We go at dawn, all of us ok"},
                {4.885, 6, "Never."}})},
         {{1, SceneHeading, "", "INT. HALL - DAY"},
          {1, Action, "", "Dust in the light."},
          {1, DualDialogue, "ANNA", "(softly)\nWe go at dawn, all of us ok"},
          {1, DualDialogue, "BEN", "No. Never."}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const PdfScriptLayout layout = layoutScriptFromPages(c.pages);
        // Success can be asked of the whole table because each case prints a number beside its
        // headings. A new case without num1 or another scene number would fail here even with the
        // right parts.
        EXPECT_EQ(layout.code, ParseResultCode::Success);
        expectParts(layout, c.parts);
    }
}

// Headings known by the style they are printed in: the page's ink, here twice as dark on the rows set bold.
TEST(PdfScriptLayout, HeadingsByTheirStyle)
{
    using namespace ScriptPartKind;
    // The ink of a rectangle: its printed characters, twice as dark on the rows set bold.
    const auto inked = [](const QList<PlacedLine> &lines, const QList<int> &boldRows) {
        // Starts from a page without a label, so every word on it belongs to a numbered row.
        ScriptPdfPage p = page(lines);
        // The function keeps its own copy of the page, since p is a local that is gone once the
        // page has been handed back. The copy is taken before ink is assigned, so it carries the
        // words but no ink function of its own.
        p.ink = [p, boldRows](const QRectF &rect) {
            double ink = 0;
            for (const ScriptPdfWord &w : p.words) {
                // A word counts in full as soon as the rectangle overlaps its box. Boxes that only
                // share an edge do not intersect in Qt, so a rectangle over row 4, from 120 to
                // 132, picks up nothing from row 5.
                if (rect.intersects(w.box)) {
                    // Undoes the placing in page(): a box with its top at 156 gives (156 - 72) /
                    // 12 = 7, the number used in boldRows.
                    const int row = int(std::lround((w.box.top() - 72) / 12));
                    // Spaces are in no word and add nothing. "INT. HALL - DAY" has 12 printed
                    // characters, so it gives 240 when plain and 480 when bold.
                    ink += double(w.text.size()) * (boldRows.contains(row) ? 40.0 : 20.0);
                }
            }
            return ink;
        };
        return p;
    };
    // The rows are referred to by number in the boldRows of the cases below, so moving a line here
    // means changing those lists too. Row 7 is a heading by style alone, row 11 by its wording
    // alone.
    const QList<PlacedLine> unnumbered = {{1.5, 0, "INT. HALL - DAY"},
                                          {1.5, 2, "Dust in the light."},
                                          {3.5, 4, "ANNA"},
                                          {2.5, 5, "Go."},
                                          {1.5, 7, "DRONE POV"},
                                          {1.5, 9, "The roofs below."},
                                          {1.5, 11, "INT. LIGHTS DIM."},
                                          {1.5, 13, "EXT. YARD - NIGHT"}};
    // Here the INT. line on row 7 is the one without a number, between two numbered headings. Row
    // 9 holds both the number and its heading, so setting it bold darkens both.
    const QList<PlacedLine> numbered = {{0.75, 0, "1"},
                                        {1.5, 0, "INT. HALL - DAY"},
                                        {1.5, 2, "Dust in the light."},
                                        {3.5, 4, "ANNA"},
                                        {2.5, 5, "Go."},
                                        {1.5, 7, "INT. LIGHTS DIM."},
                                        {0.75, 9, "2"},
                                        {1.5, 9, "EXT. YARD - NIGHT"}};
    // The same lines are laid out with different ink, so a change in the headings comes from the
    // style and nothing else.
    const struct {
        const char *name;
        ScriptPdfPage page;
        QStringList headings;
        // A single heading without a number is enough for NoSceneNumbers: the last case has
        // numbers on two of its three headings and still expects it.
        qint64 code;
    } cases[] = {
        {"unnumbered, bold headings: a bold line is a heading, a plain INT. line is not",
         inked(unnumbered, {0, 7, 13}),
         {"INT. HALL - DAY", "DRONE POV", "EXT. YARD - NIGHT"},
         ParseResultCode::NoSceneNumbers},
        {"unnumbered, headings as plain as the cues: only INT./EXT. says heading",
         inked(unnumbered, {}),
         {"INT. HALL - DAY", "INT. LIGHTS DIM.", "EXT. YARD - NIGHT"},
         ParseResultCode::NoSceneNumbers},
        {"unnumbered, no ink to be had: the same",
         page(unnumbered),
         {"INT. HALL - DAY", "INT. LIGHTS DIM.", "EXT. YARD - NIGHT"},
         ParseResultCode::NoSceneNumbers},
        {"numbered: an INT. line without a number is action",
         inked(numbered, {}),
         {"INT. HALL - DAY", "EXT. YARD - NIGHT"},
         ParseResultCode::Success},
        {"numbered, bold headings: a bold INT. line without a number is a heading all the same",
         inked(numbered, {0, 7, 9}),
         {"INT. HALL - DAY", "INT. LIGHTS DIM.", "EXT. YARD - NIGHT"},
         ParseResultCode::NoSceneNumbers},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const PdfScriptLayout layout = layoutScriptFromPages({c.page});
        EXPECT_EQ(layout.code, c.code);
        QStringList headings;
        for (const ParsedScene &scene : layout.result.scenes)
            headings << scene.slug;
        // Compares the whole list, order included, so a line wrongly taken for a heading fails as
        // well as one that was missed.
        EXPECT_EQ(headings, c.headings);
    }
}

// Checks what the parts do not show: scene numbers, the act a scene belongs to, the pages where
// acts end, and the code for input without text or without numbers.
TEST(PdfScriptLayout, ScenesAndCodes)
{
    // "12A" stands in both margins and must give one scene whose slug has no number in it. The ACT
    // TWO line comes after the first scene and before the second, so only scene 13 carries that
    // act.
    const PdfScriptLayout layout = layoutScriptFromPages({page({{0.75, 0, "12A"},
                                                                {1.5, 0, "EXT. YARD - NIGHT"},
                                                                {7.4, 0, "12A"},
                                                                {1.5, 2, "Rain."},
                                                                {1.5, 4, "ACT TWO"},
                                                                {0.75, 6, "13"},
                                                                {1.5, 6, "OMITTED"},
                                                                {1.5, 8, "END OF ACT TWO"}},
                                                               "7.")});
    EXPECT_EQ(layout.code, ParseResultCode::Success);
    ASSERT_EQ(layout.result.scenes.size(), 2);
    EXPECT_EQ(layout.result.scenes[0], (ParsedScene{"12A", 1, 1, "", 7, 1, "EXT. YARD - NIGHT", true}));
    // OMITTED has neither INT. nor EXT., yet with a number beside it it is a scene like any other.
    EXPECT_EQ(layout.result.scenes[1], (ParsedScene{"13", 2, 2, "ACT TWO", 7, 0, "OMITTED", true}));
    // The page is the printed 7, although it is the only page in the list.
    EXPECT_EQ(layout.result.endOfActPages, QList<qint64>{7});

    // No pages at all and pages without words give the same code, and neither may fail on the
    // missing content.
    EXPECT_EQ(layoutScriptFromPages({}).code, ParseResultCode::NoText);
    EXPECT_EQ(layoutScriptFromPages({page({}), page({})}).code, ParseResultCode::NoText);
    const PdfScriptLayout unnumbered = layoutScriptFromPages({page({heading1, action1})});
    EXPECT_EQ(unnumbered.code, ParseResultCode::NoSceneNumbers);
    ASSERT_EQ(unnumbered.result.scenes.size(), 1);
    // The scene is still given a number, 1 for the first one, though none is printed; the code is
    // what tells the caller so.
    EXPECT_EQ(unnumbered.result.scenes[0].sceneNumber, "1");

    // Numbers on the right only, one space after a heading that fills the line.
    const PdfScriptLayout rightOnly = layoutScriptFromPages(
        {page({{1.5, 0, "INT. VARGA HOUSE, THE BACK KITCHEN BY A STOVE - MOMENTS LATER 29"}})});
    // The heading has 61 characters and ends at 547.2, and "29" starts at 554.4, an ordinary word
    // space further on. The gap cannot tell the number from the text here, so the slug is checked
    // as well to see that "29" was taken off its end.
    EXPECT_EQ(rightOnly.code, ParseResultCode::Success);
    ASSERT_EQ(rightOnly.result.scenes.size(), 1);
    EXPECT_EQ(rightOnly.result.scenes[0].sceneNumber, "29");
    EXPECT_EQ(rightOnly.result.scenes[0].slug,
              "INT. VARGA HOUSE, THE BACK KITCHEN BY A STOVE - MOMENTS LATER");
}

// Each kind gets one format, gathered over all its paragraphs on the page. The heading gets none,
// as it opens the page.
TEST(PdfScriptLayout, ParagraphFormatsAsPrinted)
{
    // The right edge of a kind comes from its longest line: the 40 characters of "She nods and
    // goes to the window, slowly." end at 108 + 288 = 396, and the 27 of the second dialogue line
    // at 180 + 194.4 = 374.4. "(quietly)" starts further in and changes neither edge of the
    // dialogue. "THE END" would push the right edge of the cues from 295.2 to 338.4 if it were
    // taken for one. For the transition, 50.4 goes up to 51, one more makes 52, and 540 - 52 =
    // 488.
    const PdfScriptLayout layout =
        layoutScriptFromPages({page({num1,
                                     heading1,
                                     {1.5, 2, "Dust in the light."},
                                     {3.7, 4, "ANNA"},
                                     {2.5, 5, "We go at dawn."},
                                     {3.1, 6, "(quietly)"},
                                     {2.5, 7, "All of us, and the dog too."},
                                     {1.5, 9, "She nods and goes to the window, slowly."},
                                     {4.0, 11, "THE END"},
                                     {6.8, 13, "CUT TO:"}})});
    using namespace ScriptElementCode;
    // Leftmost start, rightmost end and blank lines before, in points; centred text is no cue. A transition
    // is as wide as its widest line in whole points, and a point more: "CUT TO:" takes 50.4 points.
    const QList<ParsedElement> expected = {
        {Action, 108, 396, 12},
        {Dialogue, 180, 374.4, 0},
        {Transition, 488, 540, 12},
        {Character, 266.4, 295.2, 12},
    };
    // Widths such as 7.2 have no exact binary form, so the sums are compared with a small
    // allowance and not for equality.
    expectElements(layout.result.elements, expected, 1e-6);

    // A paragraph that opens its page says nothing of the space before its kind.
    EXPECT_TRUE(layoutScriptFromPages({page({{1.5, 0, "Later."}})}).result.elements.isEmpty());
}
