#pragma once

#include <QString>

class QWidget;

// Saves a picture of `widget` as <name>.png: in docs/screenshots/ of the source tree when KORVANE_SCREENSHOTS
// is set (to refresh the committed pictures), otherwise in the build folder's screenshots/. The widget is
// laid out and polished first; it need not be shown. Returns the path written, empty on failure.
QString saveScreenshot(QWidget *widget, const QString &name);
