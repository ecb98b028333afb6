#include "platform/appkit/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QTimer>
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

// The window a window or dialog opens over: its parent's window, else (a dialog asked from anywhere) the
// window the user is working in; null for a window of its own.
QWidget *ownerOf(QWidget *window)
{
    if (QWidget *parent = window->parentWidget())
        return parent->window();
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Dialog && type != Qt::Sheet && type != Qt::Tool)
        return nullptr;
    QWidget *active = QApplication::activeWindow();
    // A tool window of another window (a shot window's notes) has the keys for that window: a dialog
    // asked meanwhile stands over the window it floats for.
    if (active && active != window && active->windowType() == Qt::Tool && active->parentWidget())
        active = active->parentWidget()->window();
    return active && active != window && active->isVisible() ? active : nullptr;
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
        if (watched != window_ || !window_->isWindow())
            return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::Show) {
            // The first time, a window its controller did not place stands over the centre of the window
            // it opens over, or of the screen; every time, it is then kept on the screen.
            if (!centred_ && !window_->testAttribute(Qt::WA_Moved))
                WindowPlacement::centreOverOwner(window_);
            centred_ = true;
            WindowPlacement::placeOnScreen(window_);
        } else if (event->type() == QEvent::Resize && window_->isVisible() && !pending_) {
            // Contents that grow after the window showed (a list filled, a panel shown) must not take it
            // past the screen: placed again once the resize is done.
            pending_ = true;
            QTimer::singleShot(0, this, [this] {
                pending_ = false;
                if (window_ && window_->isVisible())
                    WindowPlacement::placeOnScreen(window_);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> window_;
    bool centred_ = false;
    bool pending_ = false;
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

    // Then the place: moved onto the area as needed.
    QPoint at = window->geometry().topLeft();
    const int right = area.right() - frame.right() - size.width() + 1;
    const int bottom = area.bottom() - frame.bottom() - size.height() + 1;
    at.setX(std::max(area.left() + frame.left(), std::min(at.x(), right)));
    at.setY(std::max(area.top() + frame.top(), std::min(at.y(), bottom)));
    if (at != window->geometry().topLeft())
        window->move(at - QPoint(frame.left(), frame.top()));
}

void WindowPlacement::centreOverOwner(QWidget *window)
{
    if (!window || !window->isWindow())
        return;
    QScreen *screen = screenOf(window);
    if (!screen)
        return;
    if (QLayout *layout = window->layout())
        layout->activate();
    QWidget *owner = ownerOf(window);
    const QRect over = owner ? owner->frameGeometry() : screen->availableGeometry();
    // Centred as the desktop will frame it (known once it has been on the screen; until then it is taken as
    // it stands, and placeOnScreen keeps room for a title bar at the top).
    const QMargins frame = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    const QSize outer = window->size().grownBy(frame);
    const QPoint frameAt = over.center() - QPoint(outer.width() / 2, outer.height() / 2);
    window->move(frameAt);
}

QRect WindowPlacement::besideOwner(const QRect &owner, const QSize &size, const QRect &area, int gap)
{
    if (size.isEmpty() || size.width() > area.width() || size.height() > area.height())
        return {};
    const QPoint sides[] = {
        {owner.right() + 1 + gap, owner.top()},
        {owner.left() - gap - size.width(), owner.top()},
        {owner.left(), owner.bottom() + 1 + gap},
        {owner.left(), owner.top() - gap - size.height()},
    };
    for (const QPoint &side : sides) {
        const QPoint at(std::clamp(side.x(), area.left(), area.right() - size.width() + 1),
                        std::clamp(side.y(), area.top(), area.bottom() - size.height() + 1));
        const QRect placed(at, size);
        if (!placed.intersects(owner))
            return placed;
    }
    return {};
}
