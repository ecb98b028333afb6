#pragma once

// The height a paragraph of script text takes set in Courier 12 (one unit a point), wrapped in a box of a
// given width: lines break at word boundaries and a word wider than the box breaks anywhere; a line feed
// starts a new line; lines are placed from their line-fragment origin, without leading.

#include <QFont>
#include <QString>

// The script's typewriter face at that size, one unit of the layout one point (pixel size), as every script
// text shows it and is measured in.
QFont scriptCourierFont(int size = 12);

// The height of the text in a box `width` wide; 0 for a width of 0 or less. Plain ASCII text in a
// fixed-pitch Courier is wrapped here character cell by character cell, with the text layout's own break
// opportunities and its rules for trailing spaces, overlong words and glyphs reaching past their advance;
// any other text is laid out with QTextLayout. Both give the same lines.
double courierTextHeight(const QString &text, double width);

// The same height, always laid out with QTextLayout.
double courierTextHeightByLayout(const QString &text, double width);

// The box a script part's text is measured in when a screenplay is imported, and in which its lines are
// kept wherever they are printed: the paragraph format named for the width (Production.widthForElement),
// the offset added to that width in points, and whether a character cue stands on a line of its own
// above the text. A part type without a box (act parts, page breaks) has no format.
struct ScriptMeasuringBox {
    const char *format = nullptr;
    int offset = 0;
    bool cueLine = false;
};
ScriptMeasuringBox scriptMeasuringBox(qint64 partType);
