#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Keeps a top-level window wholly on its screen's available area (the screen less panels and docks): each
// time it is shown, and again when its contents make it grow, a window larger than that area is made to fit
// it, as far as its contents allow, and one that would stand partly off it is moved onto it. When it first
// shows, a window its controller did not place stands over the centre of the window it opens over (its
// parent's window; for a dialog without one, the active window), or of the screen. Window controllers and the
// modal runner place every window and dialog through this.
namespace WindowPlacement {
// Places the window now and again every time it is shown.
void keepOnScreen(QWidget *window);
// Places the window now: fitted to and moved onto the available area of the screen it is on (or will be on).
void placeOnScreen(QWidget *window);
// Moves the window (not yet shown) so that it stands over the centre of the window it opens over, or of the
// screen.
void centreOverOwner(QWidget *window);
// The frame a window of outer size `size` takes beside the frame `owner` without covering any of it, `gap`
// apart, wholly inside `area`: to its right, else to its left (tops level), else below it, else above it
// (left edges level), slid along that side as far as the area needs. Empty when no side has the room.
QRect besideOwner(const QRect &owner, const QSize &size, const QRect &area, int gap);
} // namespace WindowPlacement
