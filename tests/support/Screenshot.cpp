#include "support/Screenshot.h"

#include "support/SourcePaths.h"

#include <QApplication>
#include <QDir>
#include <QLayout>
#include <QPixmap>
#include <QWidget>

QString saveScreenshot(QWidget *widget, const QString &name)
{
    if (!widget || name.isEmpty() || name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.')))
        return {};
    // The committed pictures are refreshed only on request (KORVANE_SCREENSHOTS=1), so an ordinary test run
    // leaves the source tree as it was; otherwise the picture goes into the build folder.
    const QString folder = qEnvironmentVariableIsSet("KORVANE_SCREENSHOTS")
                               ? sourceTreePath(QStringLiteral("docs/screenshots"))
                               : buildTreePath(QStringLiteral("screenshots"));
    if (!QDir().mkpath(folder))
        return {};
    widget->ensurePolished();
    if (widget->layout())
        widget->layout()->activate();
    if (!widget->isVisible() && widget->size().isEmpty())
        widget->adjustSize();
    QApplication::processEvents();
    const QPixmap picture = widget->grab();
    if (picture.isNull())
        return {};
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    return picture.save(path, "PNG") ? path : QString();
}
