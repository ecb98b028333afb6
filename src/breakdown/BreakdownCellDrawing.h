#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QPainter;
class QStyleOptionViewItem;

// What the breakdown's row cells share: their small white buttons on the blue header rows, the plain buttons
// of the other rows, and where a row's buttons sit (from its right edge, in the order given).
namespace BreakdownCellDrawing {

// The rectangle of the button at `index` counted from the right edge of `cell` (0 is the rightmost), each
// button `width` wide and 20 high, centred on the row's first 26 points.
QRect buttonRect(const QRect &cell, int index, int width);
// A small white rounded button with a dark caption, as on the blue header rows.
void drawHeaderButton(QPainter *painter, const QRect &rect, const QString &caption);
// A push button as the style draws it.
void drawPushButton(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                    const QString &caption);
// A blue header row's background and its white bold title.
void drawHeaderRow(QPainter *painter, const QStyleOptionViewItem &option, const QString &title,
                   int titleRight);

} // namespace BreakdownCellDrawing
