/*
 * Counts the presses of a run from their time and distance, and turns the count into an action on
 * release. press() must see the event before release() does, since release() answers only for a
 * press still marked as held.
 */
#include "ui/ClickCounter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>

void ClickCounter::press(const QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const quint64 now = event->timestamp();
    const QPoint pos = event->position().toPoint();
    const bool doubleClickEvent = event->type() == QEvent::MouseButtonDblClick;
    // The double-click event of a press already counted.
    if (doubleClickEvent && pressed_ && now == lastPressAt_ && pos == lastPressPos_)
        return;
    // With an interval of 400 ms, presses at 1000 and 1300 on one spot give a count of 2, and one
    // at 1800 starts again at 1. Checking `now >= lastPressAt_` first keeps the unsigned
    // subtraction from wrapping.
    const bool inRun =
        count_ > 0 && now >= lastPressAt_ &&
        now - lastPressAt_ <= quint64(QApplication::doubleClickInterval()) &&
        (pos - lastPressPos_).manhattanLength() <= QApplication::styleHints()->mouseDoubleClickDistance();
    if (inRun)
        ++count_;
    else
        count_ = doubleClickEvent ? 2 : 1; // the toolkit saw the first press of the pair
    lastPressAt_ = now;
    lastPressPos_ = pos;
    pressed_ = true;
}

ClickCounter::Action ClickCounter::release(const QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !pressed_)
        return Action::None;
    pressed_ = false;
    if (count_ == 1)
        return Action::Single;
    if (count_ == 2)
        return Action::Double;
    return Action::None;
}
