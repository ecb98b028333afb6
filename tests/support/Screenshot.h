#pragma once

#include <QString>

class QWidget;

// Saves a picture of `widget` as docs/screenshots/<name>.png in the source tree, for the documentation. The
// widget is laid out and polished first; it need not be shown. Returns the path written, empty on failure.
QString saveScreenshot(QWidget *widget, const QString &name);
