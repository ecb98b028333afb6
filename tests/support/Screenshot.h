#pragma once

#include <QImage>
#include <QRect>
#include <QString>

class QWidget;

// Saves a picture of `widget` as <name>.png: in docs/screenshots/ of the source tree when KORVANE_SCREENSHOTS
// is set (to refresh the committed pictures), otherwise in the build folder's screenshots/. The widget is
// laid out and polished first. Offscreen it need not be shown; on an X display (KORVANE_TEST_DISPLAY=xvfb)
// its window is shown and the picture is what the X server shows of it. Returns the path written, empty on
// failure.
QString saveScreenshot(QWidget *widget, const QString &name);

// On an X display, what the screen shows in `area` (global coordinates: several windows together), saved
// as saveScreenshot saves its pictures; elsewhere nothing, and empty.
QString saveScreenAreaScreenshot(const QRect &area, const QString &name);

// What the X server shows of `widget`, its window shown and drawn first (QScreen::grabWindow); on another
// platform, the widget's own rendering. A null image when the window never came up.
QImage grabFromScreen(QWidget *widget);

// Whether a picture is all one colour (a window that drew nothing).
bool isSingleColour(const QImage &image);
