// The script's paragraph heights, wrapped cell by cell in the fixed-pitch Courier, against the same text laid
// out with QTextLayout: every width from 1 to 520 points, on the fixture screenplay's paragraphs, on texts
// made to sit on the edges of the wrapping rules, and on random texts.

#include "support/LighthouseParse.h"

#include "platform/util/CourierTextHeight.h"

#include <QRandomGenerator>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Compares the two heights at one width after another and stops at the first that differs, naming
// the width and the text. ASSERT_EQ returns from this helper only, so the calling test goes on to
// its next text and can report one failure for each. The random test doesn't use it and checks a
// single width per text.
void expectSameAtEveryWidth(const QString &text)
{
    for (int width = 1; width <= 520; ++width) {
        ASSERT_EQ(courierTextHeight(text, width), courierTextHeightByLayout(text, width))
            << "width " << width << ": \"" << qPrintable(text) << "\"";
    }
}

} // namespace

TEST(CourierTextHeight, TheFixtureScreenplaysParagraphsWrapAsLaidOut)
{
    const ParsedScript script = lighthouseParse();
    // Without this check an empty parse would let the loop below pass with nothing compared.
    ASSERT_FALSE(script.scriptParts.isEmpty());
    for (const ParsedScriptPart &part : script.scriptParts) {
        expectSameAtEveryWidth(part.scriptText);
        // a speech as the script measures it: the cue line first
        expectSameAtEveryWidth(QString(11, QLatin1Char(' ')) + part.character + QLatin1Char('\n') +
                               part.scriptText);
    }
}

TEST(CourierTextHeight, EdgesOfTheWrappingRules)
{
    // The texts differ in where a row may end: runs with no space to break at, blanks at the end
    // or in the middle, line feeds that open or close a text, and punctuation such as hyphens and
    // slashes inside words.
    const QStringList texts = {
        QString(),
        QStringLiteral("x"),
        QStringLiteral("\n"),
        QStringLiteral("\n\n"),
        QStringLiteral("Ends with a line feed\n"),
        QStringLiteral("\nStarts with one"),
        QStringLiteral("           MAGGIE\nThe lamp swings over the charts as the boat rolls. 12"),
        QStringLiteral("Forty-two steps. Every night forty-two steps."),
        QStringLiteral(
            "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"),
        QStringLiteral("A word in a row WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW and after"),
        QStringLiteral("Trailing spaces hang past the end          "),
        QStringLiteral("Spaces                                                             in the middle"),
        QStringLiteral("          "),
        QStringLiteral("  \n  \n"),
        QStringLiteral("Words ending in bearing glyphs: AM, JM, RM, VW; md, dq, q_d. Mad dad."),
        QStringLiteral("(beat) \"Quoted,\" she said -- and/or -- 50% at $3.50; e-mail: x@y.z [sic] {x}"),
        QStringLiteral("1. 22 333 4444 55555 666666 7777777 88888888 999999999 1234567890123"),
        QStringLiteral("http://example.com/a/very/long/path/that/has/no/spaces/at/all/in/it/to/break"),
        QStringLiteral("Line one\nLine two is a good deal longer than the first\n\nAfter a blank line"),
        QStringLiteral("MARA\n(breathless)\nForty-two steps.  Every night forty-two steps.   "),
        QStringLiteral("CUT TO:"),
        QStringLiteral("INT. HARBOUR OFFICE - NIGHT"),
    };
    for (const QString &text : texts)
        expectSameAtEveryWidth(text);
}

TEST(CourierTextHeight, RandomTextsWrapAsLaidOut)
{
    // The fixed seed gives the same draws on each run, so a failing text can be met again.
    QRandomGenerator random(20260105);
    // letters with and without glyphs past their advance, digits, punctuation with break rules of their own
    const QString alphabet = QStringLiteral("aAbdeJmMqRsVWxz_019-/.,;:!?()[]{}'\"$%&@+=*#<>|~");
    for (int n = 0; n < 3000; ++n) {
        QString text;
        // The upper bound is exclusive, so the goal is 1 to 159 characters. The last piece added
        // may carry the text past it.
        const int length = int(random.bounded(1, 160));
        while (text.size() < length) {
            // Of the 100 values, 0 to 15 add blanks (0 and 1 a run of up to 39, the others one or
            // two), 16 to 18 a line feed, 19 and 20 one character repeated 20 to 89 times, and the
            // remaining 79 a single character.
            const quint32 pick = random.bounded(100);
            if (pick < 16)
                text += QString(int(random.bounded(1, pick < 2 ? 40 : 3)), QLatin1Char(' '));
            else if (pick < 19)
                text += QLatin1Char('\n');
            else if (pick < 21)
                text += QString(int(random.bounded(20, 90)), alphabet.at(random.bounded(alphabet.size())));
            else
                text += alphabet.at(random.bounded(alphabet.size()));
        }
        // One width from 1 to 520 for each text keeps the test at 3000 comparisons, where every
        // width would take 520 times as many.
        const int width = int(random.bounded(1, 521));
        ASSERT_EQ(courierTextHeight(text, width), courierTextHeightByLayout(text, width))
            << "width " << width << ": \"" << qPrintable(text) << "\"";
    }
}

TEST(CourierTextHeight, OtherTextIsLaidOutAndNoWidthIsNoHeight)
{
    // Accents, dashes, curly quotes, a tab and full-width letters have to agree with the layout
    // too, at the same widths.
    for (const QString &text : {QStringLiteral("Café — “quoted” naïve"), QStringLiteral("Tab\there"),
                                QStringLiteral("ＷＩＤＥ ｔｅｘｔ and narrow")})
        expectSameAtEveryWidth(text);
    // A width of zero or less has no room for a row, so the height is 0 even though there is text.
    EXPECT_EQ(courierTextHeight(QStringLiteral("Anything"), 0), 0);
    EXPECT_EQ(courierTextHeight(QStringLiteral("Anything"), -5), 0);
    EXPECT_GT(courierTextHeight(QString(), 100), 0) << "an empty paragraph still takes its line";
}
