#pragma once

// The colours of take cells, by the state of their row: a take not yet recorded is yellow, the take number
// of a circled take green, and in the tables of other slates and wild tracks the first row of each slate is
// light blue. Markers of the roll columns paint over them.

#include <QColor>
#include <QString>

class CompleteClip;

struct CellPaint {
    QColor background;      // invalid: no background ("cleared")
    bool blackText = false; // false: the table's own text colour
    QColor layer;           // a frame around the field's background, where it differs (invalid: none)

    static CellPaint paint(const QColor &colour) { return {colour, true}; }
    static CellPaint paintKeepingText(const QColor &colour) { return {colour, false}; }
    static CellPaint clear() { return {}; }
    bool operator==(const CellPaint &other) const
    {
        return background == other.background && blackText == other.blackText && layer == other.layer;
    }
};

namespace TakeTableColors {
// The application's light-blue new-slate colour.
QColor newSlateColor();
bool isRecorded(const CompleteClip &row);
// setCellColorsThisSlate:forCompleteClip:inRow:columnIdentifier:allClips:
CellPaint setCellColorsThisSlate(const CompleteClip &row, const QString &columnIdentifier);
// setCellColors:forCompleteClip:inRow:columnIdentifier:allClips: (startsSlate: the row is the first of its
// slate in the list, worked out once per fill)
CellPaint setCellColors(const CompleteClip &row, const QString &columnIdentifier, bool startsSlate);
} // namespace TakeTableColors
