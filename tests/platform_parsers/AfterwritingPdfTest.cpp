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
