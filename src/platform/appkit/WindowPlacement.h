#pragma once

class QWidget;

// Keeps a top-level window wholly on its screen's available area (the screen less panels and docks): each
// time it is shown, a window larger than that area is made to fit it, as far as its contents allow, and one
// that would stand partly off it is moved onto it. A dialog with a parent window stands over that window's
// centre when it first shows. Window controllers and the modal runner place every window and dialog through
// this.
namespace WindowPlacement {
// Places the window now and again every time it is shown.
void keepOnScreen(QWidget *window);
// Places the window now: fitted to and moved onto the available area of the screen it is on (or will be on).
void placeOnScreen(QWidget *window);
} // namespace WindowPlacement
