#include "platform/appkit/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

const char *const kPlacerName = "korvaneWindowPlacer";

// What the desktop adds around a window (its title bar and borders). Known once the window has been on the
// screen; before that a title bar is allowed for, so a window placed at the top keeps its title bar on the
// screen.
QMargins frameMarginsOf(QWidget *window)
{
    if (QWindow *handle = window->windowHandle()) {
        const QMargins margins = handle->frameMargins();
        if (!margins.isNull())
            return margins;
    }
    return window->isWindow() && !(window->windowFlags() & Qt::FramelessWindowHint) ? QMargins(0, 30, 0, 0)
                                                                                    : QMargins();
}

QScreen *screenOf(QWidget *window)
{
    if (QWidget *parent = window->parentWidget())
        if (QScreen *s = parent->window()->screen())
            return s;
    if (QScreen *s = window->screen())
        return s;
    return QGuiApplication::primaryScreen();
}

class Placer : public QObject {
public:
    explicit Placer(QWidget *window) : QObject(window), window_(window)
    {
        setObjectName(QString::fromLatin1(kPlacerName));
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && event->type() == QEvent::Show && window_->isWindow())
            WindowPlacement::placeOnScreen(window_);
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> window_;
};

} // namespace

void WindowPlacement::keepOnScreen(QWidget *window)
{
    if (!window)
        return;
    if (!window->findChild<QObject *>(QString::fromLatin1(kPlacerName), Qt::FindDirectChildrenOnly))
        new Placer(window);
    if (window->isVisible())
        placeOnScreen(window);
}

void WindowPlacement::placeOnScreen(QWidget *window)
{
    if (!window || !window->isWindow())
        return;
    QScreen *screen = screenOf(window);
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    if (area.isEmpty())
        return;
    const QMargins frame = frameMarginsOf(window);
    const QSize room(area.width() - frame.left() - frame.right(),
                     area.height() - frame.top() - frame.bottom());

    // The size first: what its layout has asked for, then no larger than the room there is, never smaller
    // than the contents allow.
    if (QLayout *layout = window->layout())
        layout->activate();
    QSize size = window->size();
    if (size.width() > room.width() || size.height() > room.height()) {
        const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
        size = size.boundedTo(room).expandedTo(least);
        if (window->maximumSize().isValid())
            size = size.boundedTo(window->maximumSize());
        window->resize(size);
    }

    // Then the place. A window nobody placed is left to the desktop, which puts it on the area itself; one
    // that was placed (moved by its controller, a dialog over its window) is moved onto the area as needed.
    const Qt::WindowType type = window->windowType();
    const bool placed = window->testAttribute(Qt::WA_Moved) || window->parentWidget() || type == Qt::Dialog ||
                        type == Qt::Sheet || type == Qt::Tool;
    if (!placed)
        return;
    QPoint at = window->geometry().topLeft();
    const int right = area.right() - frame.right() - size.width() + 1;
    const int bottom = area.bottom() - frame.bottom() - size.height() + 1;
    at.setX(std::max(area.left() + frame.left(), std::min(at.x(), right)));
    at.setY(std::max(area.top() + frame.top(), std::min(at.y(), bottom)));
    if (at != window->geometry().topLeft())
        window->move(at - QPoint(frame.left(), frame.top()));
}
