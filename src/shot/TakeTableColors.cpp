/*
 * Picks the paint of a take cell from the state of its row. Both entry points ask stateColour
 * first, so its yellow and green win over the rest; they differ in what follows when it answers
 * false, a cleared cell in one and the slate-start colour in the other.
 */
#include "shot/TakeTableColors.h"

#include "platform/appkit/NamedColors.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/CompleteClip.h"

namespace TakeTableColors {

QColor newSlateColor()
{
    return namedColor(::newSlateColor);
}

bool isRecorded(const CompleteClip &row)
{
    // A row without a clip counts as not recorded, so callers may read row.clip after a true
    // answer, as stateColour does.
    return row.clip && row.clip->recordedTime() != 0;
}

namespace {

// What both routines start with: yellow for a take not recorded, green for a circled take's number.
bool stateColour(const CompleteClip &row, const QString &columnIdentifier, CellPaint &paint)
{
    if (!isRecorded(row)) {
        paint = CellPaint::paint(namedColor(korvaneYellow));
        return true;
    }
    if (row.clip->clipStatus() == QLatin1String("Circle") &&
        columnIdentifier == QLatin1String("displayTakeNumber")) {
        paint = CellPaint::paint(namedColor(korvaneGreen));
        return true;
    }
    return false;
}

} // namespace

CellPaint setCellColorsThisSlate(const CompleteClip &row, const QString &columnIdentifier)
{
    CellPaint paint;
    if (stateColour(row, columnIdentifier, paint))
        return paint;
    return CellPaint::clear();
}

CellPaint setCellColors(const CompleteClip &row, const QString &columnIdentifier, bool startsSlate)
{
    CellPaint paint;
    if (stateColour(row, columnIdentifier, paint))
        return paint;
    return startsSlate ? CellPaint::paint(newSlateColor()) : CellPaint::clear();
}

} // namespace TakeTableColors
