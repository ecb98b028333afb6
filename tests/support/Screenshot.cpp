#include "support/Screenshot.h"

#include "support/SourcePaths.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLayout>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {
bool onXDisplay()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}
} // namespace

QImage grabFromScreen(QWidget *widget)
{
    if (!widget)
        return {};
    widget->ensurePolished();
    if (widget->layout())
        widget->layout()->activate();
    if (!widget->isVisible() && widget->size().isEmpty())
        widget->adjustSize();
    if (!onXDisplay()) {
        QApplication::processEvents();
        return widget->grab().toImage();
    }
    QWidget *top = widget->window();
    const bool wasVisible = top->isVisible();
    if (!wasVisible)
        top->show();
    // In front of the other windows: the server's picture of a window holds what stands over it.
    top->raise();
    if (!QTest::qWaitForWindowExposed(top, 5000))
        return {};
    // The server has the window; let every pending paint reach it before it is read back.
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QTest::qWait(40);
    }
    QScreen *screen = top->screen() ? top->screen() : QGuiApplication::primaryScreen();
    const QPoint at = widget->mapTo(top, QPoint(0, 0));
    const QImage image =
        screen->grabWindow(top->winId(), at.x(), at.y(), widget->width(), widget->height()).toImage();
    if (!wasVisible)
        top->hide();
    return image;
}

bool isSingleColour(const QImage &image)
{
    if (image.isNull())
        return true;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const QRgb first = rgb.pixel(0, 0);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if (line[x] != first)
                return false;
    }
    return true;
}

namespace {
// Saves `picture` as <name>.png where saveScreenshot puts its pictures.
QString savePicture(const QImage &picture, const QString &name)
{
    if (picture.isNull() || name.isEmpty() || name.contains(QLatin1Char('/')) ||
        name.startsWith(QLatin1Char('.')))
        return {};
    // The committed pictures are refreshed only on request (KORVANE_SCREENSHOTS=1), so an ordinary test run
    // leaves the source tree as it was; otherwise the picture goes into the build folder.
    const QString folder = qEnvironmentVariableIsSet("KORVANE_SCREENSHOTS")
                               ? sourceTreePath(QStringLiteral("docs/screenshots"))
                               : buildTreePath(QStringLiteral("screenshots"));
    if (!QDir().mkpath(folder))
        return {};
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    return picture.save(path, "PNG") ? path : QString();
}
} // namespace

QString saveScreenshot(QWidget *widget, const QString &name)
{
    if (!widget || name.isEmpty() || name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.')))
        return {};
    return savePicture(grabFromScreen(widget), name);
}

QString saveScreenAreaScreenshot(const QRect &area, const QString &name)
{
    if (!onXDisplay())
        return {};
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QTest::qWait(40);
    }
    QScreen *screen = QGuiApplication::screenAt(area.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return savePicture(screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage(),
                       name);
}
