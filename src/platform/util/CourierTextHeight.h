#pragma once

// The height a paragraph of script text takes set in Courier 12 (one unit a point), wrapped in a box of a
// given width: lines break at word boundaries and a word wider than the box breaks anywhere; a line feed
// starts a new line; lines are placed from their line-fragment origin, without leading.

#include <QFont>
#include <QString>
#include <QStringList>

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

// A text broken into lines `width` wide as a printed page breaks it (at the font's design advances): at word
// boundaries, a word too long anywhere, a line feed starting a new line.
QStringList wrappedTextLines(const QString &text, const QFont &font, double width);

// How a script part's own text is broken into lines wherever it shows — the lining pane, the scene's script
// view and the lined page alike: as many whole Courier 12 characters a line as the part's format holds (the
// format's width, narrowed by a negative offset of its measuring box, rounded to whole characters), broken
// at word boundaries and a word too long anywhere, at the face's design advances. A parenthetical of a
// speech stands further in, as far in again from the right.

// The advance of one Courier 12 character.
double scriptCellWidth();
// The whole characters a width holds (at least one): a width measured from a script's printed lines may
// come out a fraction of one short of them or over them.
int scriptCells(double width);
// The width a line of `cells` characters is wrapped in: half a character to spare, so that a full line fits
// and one more character does not.
double scriptLineWidth(int cells);
// The characters a line of a part of this type holds whose format is `formatWidth` wide; 0 for a part type
// without a measuring box.
int scriptPartCells(qint64 partType, double formatWidth);
// The characters a speech's parenthetical stands in from its speech: half way in to its cue.
int scriptParentheticalCells(double speechIndent, double cueIndent);

// Where one paragraph of a part's text is set: the characters it stands in from the part's left edge and
// the characters a line holds.
struct ScriptParagraphSetting {
    int indentCells = 0;
    int cells = 0;
};
ScriptParagraphSetting scriptParagraphSetting(const QString &paragraph, qint64 partType, int cells,
                                              int parentheticalCells);

// The lines of a text wrapped at `cells` characters, a line feed starting a new line.
QStringList scriptLines(const QString &text, int cells);
// The lines of a part's own text (a speech's without its cue), each paragraph set as
// scriptParagraphSetting says, its indent given as leading spaces.
QStringList scriptPartLines(const QString &text, qint64 partType, int cells, int parentheticalCells);
