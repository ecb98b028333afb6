// A script text view made ready for the script's lines before its text comes lays the text out as one set on
// the lines after its text: the same lines in the same places, the same margins, alignment and colours, the
// same width; and one made ready whose text is then left on its own width shows it as a view never made
// ready.

#include "lining/ScriptTextView.h"

#include "platform/util/parsers/ParsedScript.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// Lays the same text out in two script text views, one prepared for its lines before the text is
// set and one not, and compares what comes out. The shown function forces the layout and copies it
// into plain values, so results can be compared after the views are gone. The first test drives
// both views through setOnLines, where font, preparation, text, colour, alignment, final lines and
// size follow in that order. The second drops the lines instead and expects the view's own width
// to rule.
struct Line {
    QString text;
    qreal x = 0, width = 0, y = 0;
    bool operator==(const Line &other) const
    {
        return text == other.text && x == other.x && width == other.width && y == other.y;
    }
};

struct Block {
    QList<Line> lines;
    qreal left = 0, right = 0;
    Qt::Alignment alignment;
    QColor color;
    bool operator==(const Block &other) const
    {
        return lines == other.lines && left == other.left && right == other.right &&
               alignment == other.alignment && color == other.color;
    }
};

// What the view shows: each block's lines, margins, alignment and colour, and the view's wrap.
struct Shown {
    QList<Block> blocks;
    // Pixels when the view wraps at a fixed pixel width, or -1 for any other wrap mode.
    int wrap = 0;
    // What setScriptLines gave back; the second test does not call it and passes 0.
    int returned = 0;
    QSizeF size;
};

Shown shown(ScriptTextView &view, int returned)
{
    Shown result;
    // Asking for the document's size makes it lay itself out; without that the block layouts read
    // below could still hold no lines.
    result.size = view.document()->size();
    result.wrap = view.lineWrapMode() == QTextEdit::FixedPixelWidth ? view.lineWrapColumnOrWidth() : -1;
    result.returned = returned;
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
        Block shownBlock;
        const QTextLayout *layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            shownBlock.lines << Line{block.text().mid(line.textStart(), line.textLength()), line.x(),
                                     line.naturalTextWidth(), line.y()};
        }
        shownBlock.left = block.blockFormat().leftMargin();
        shownBlock.right = block.blockFormat().rightMargin();
        shownBlock.alignment = block.blockFormat().alignment();
        shownBlock.color = block.charFormat().foreground().color();
        result.blocks << shownBlock;
    }
    return result;
}

struct Case {
    const char *name;
    qint64 partType;
    QString text;
    // Handed in this order to both prepareScriptLines and setScriptLines; the two must get the
    // same numbers for the comparison to mean anything. Cases other than speech pass 0 for the
    // last two.
    int cells, parenthetical, cue;
    Qt::Alignment alignment;
    bool red;
};

// Sets the case's text as the scene window does, made ready first or not; the view is sized after.
Shown setOnLines(const Case &c, bool ready)
{
    ScriptTextView view;
    view.setFont(scriptCourierFont(12));
    if (ready)
        view.prepareScriptLines(c.text, c.partType, c.cells, c.parenthetical, c.cue);
    view.setPlainText(c.text);
    if (c.red)
        view.addForegroundColor(0, view.string().size(), QColor(Qt::red));
    if (c.alignment)
        view.setAlignment(c.alignment);
    if (ready) {
        // At the lines' width already.
        EXPECT_EQ(view.lineWrapMode(), QTextEdit::FixedPixelWidth);
    }
    // Both kinds of view get this call, so a prepared one is set on its lines once more and must
    // still end up like the other.
    const int width = view.setScriptLines(c.partType, c.cells, c.parenthetical, c.cue);
    // The returned width becomes the view's width unless it is under 100 pixels; the height of 1
    // is left for sizeToFit to settle.
    view.setGeometry(10, 0, std::max(width, 100), 1);
    view.sizeToFit();
    return shown(view, width);
}

TEST(ScriptLinesReady, AViewMadeReadyShowsTheLinesOfOneSetOnThemAfter)
{
    const QString action = QStringLiteral(
        "The lantern swings on its hook over the yard, throwing the rain into long gold threads, while MARA "
        "drags the tarpaulin across the bales and DALE, soaked to the skin, shouts something nobody hears.");
    const QString speech = QStringLiteral("THE MAN IN THE YELLOW OILSKIN (O.S.)\n(barely audible over the "
                                          "wind)\nI told you we'd be late. The road was out past the creek, "
                                          "and the bridge at Harlow's went an hour ago.");
    // The texts are chosen against their widths: the 36-character cue is longer than the 35 given
    // for the speech but under the 38 given for the cue, and the 77-character heading exceeds its
    // 57. The last case has an empty paragraph between two long ones.
    const Case cases[] = {
        {"action", ScriptPartKind::Action, action, 61, 0, 0, {}, false},
        {"action in red", ScriptPartKind::Action, action, 61, 0, 0, {}, true},
        {"speech", ScriptPartKind::Dialogue, speech, 35, 5, 38, {}, false},
        {"speech in red", ScriptPartKind::Dialogue, speech, 35, 5, 38, {}, true},
        {"transition", ScriptPartKind::Transition, QStringLiteral("SMASH CUT TO:"), 15, 0, 0, Qt::AlignRight,
         false},
        {"heading",
         ScriptPartKind::SceneHeading,
         QStringLiteral("12  EXT. HARLOW'S BRIDGE - THE FLOODED CROSSING, UPSTREAM OF THE MILL - NIGHT"),
         57,
         0,
         0,
         {},
         false},
        {"paragraphs", ScriptPartKind::Action, action + QStringLiteral("\n\n") + action, 61, 0, 0, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Shown set = setOnLines(c, false);
        const Shown ready = setOnLines(c, true);
        ASSERT_FALSE(set.blocks.isEmpty());
        // Long texts break into more lines than they have paragraphs.
        qsizetype lines = 0;
        for (const Block &block : set.blocks)
            lines += block.lines.size();
        // Guards against comparing texts that never wrapped: an action of one paragraph needs at
        // least two lines. The 13-character transition fits in its 15, so for it one line is
        // enough.
        EXPECT_GT(lines, c.partType == ScriptPartKind::Transition ? 0 : set.blocks.size());
        EXPECT_EQ(ready.wrap, set.wrap);
        EXPECT_EQ(ready.returned, set.returned);
        EXPECT_EQ(ready.size, set.size);
        // Fatal, because the loop below indexes both lists with the same i.
        ASSERT_EQ(ready.blocks.size(), set.blocks.size());
        for (qsizetype i = 0; i < set.blocks.size(); ++i)
            EXPECT_TRUE(ready.blocks.at(i) == set.blocks.at(i)) << "block " << i;
    }
}

TEST(ScriptLinesReady, AViewMadeReadyButLeftOnItsOwnWidthShowsAsOneNeverMadeReady)
{
    const QString text =
        QStringLiteral("He walks to the window and looks out at the rain over the yard, where "
                       "the lantern swings on its hook.");
    // Both views get dropScriptLines and the same 240-pixel geometry, so the preparation is the
    // sole difference between them.
    const auto show = [&](bool ready) {
        ScriptTextView view;
        view.setFont(scriptCourierFont(12));
        if (ready)
            view.prepareScriptLines(text, ScriptPartKind::Action, 61, 0, 0);
        view.setPlainText(text);
        view.dropScriptLines();
        view.setGeometry(10, 0, 240, 1);
        view.sizeToFit();
        return shown(view, 0);
    };
    const Shown plain = show(false), dropped = show(true);
    EXPECT_EQ(dropped.wrap, -1);
    EXPECT_EQ(dropped.size, plain.size);
    // The text has to break at this width, or equal lines would prove little.
    EXPECT_GT(plain.blocks.first().lines.size(), 1);
    ASSERT_EQ(dropped.blocks.size(), plain.blocks.size());
    EXPECT_TRUE(dropped.blocks.first() == plain.blocks.first());
}

} // namespace
