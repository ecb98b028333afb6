/*
 * Turns Qt's mouse events into moving or resizing the view. A press picks one mode and records the
 * pointer and the frame; each drag then works out the new frame from that record, so steps do not
 * add up rounding or clamping errors, and the release ends the mode. The delegate, if set, hears
 * of each event even when no mode applies.
 */
#include "platform/util/ViewResponder.h"

#include <QMouseEvent>

#include <algorithm>

ViewResponder::ViewResponder(QWidget *parent) : QWidget(parent)
{
    // Without tracking, Qt sends moves only while a button is down, and the delegate would get no
    // viewResponderMouseMoved.
    setMouseTracking(true);
}

ViewResponder::ViewResponder(const QRect &frame, QWidget *parent) : ViewResponder(parent)
{
    setGeometry(frame);
}

void ViewResponder::mousePressEvent(QMouseEvent *event)
{
    mouseDown(event);
}

void ViewResponder::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        mouseDragged(event);
    else if (delegate_)
        delegate_->viewResponderMouseMoved(this, event);
}

void ViewResponder::mouseReleaseEvent(QMouseEvent *event)
{
    mouseUp(event);
}

void ViewResponder::mouseDown(QMouseEvent *event)
{
    const QPoint local = event->position().toPoint();
    // Kept in the parent's coordinates because the view's own shift with it during a move.
    pressAt_ = mapToParent(local);
    pressFrame_ = geometry();
    mode_ = Mode::None;
    // The right edge is tested first, so it wins in the corner when both directions are allowed.
    // At a width of 100, x from 96 up resizes.
    if (canResizeHorizontal_ && local.x() >= width() - ResizeEdge)
        mode_ = Mode::ResizeWidth;
    else if (canResizeVertical_ && local.y() >= height() - ResizeEdge)
        mode_ = Mode::ResizeHeight;
    else if (canMove_)
        mode_ = Mode::Move;
    if (delegate_)
        delegate_->viewResponderMouseDown(this, event);
}

void ViewResponder::mouseDragged(QMouseEvent *event)
{
    const QPoint delta = mapToParent(event->position().toPoint()) - pressAt_;
    switch (mode_) {
    case Mode::Move:
        move(pressFrame_.topLeft() + delta);
        break;
    case Mode::ResizeWidth:
        // std::clamp needs its lower bound not above its upper; with a minimum of 50 and a maximum
        // of 40 the width stays 50.
        resize(std::clamp(pressFrame_.width() + delta.x(), minimumFrameSize_.width(),
                          std::max(minimumFrameSize_.width(), maximumFrameSize_.width())),
               height());
        break;
    case Mode::ResizeHeight:
        resize(width(), std::clamp(pressFrame_.height() + delta.y(), minimumFrameSize_.height(),
                                   std::max(minimumFrameSize_.height(), maximumFrameSize_.height())));
        break;
    case Mode::None:
        break;
    }
    if (delegate_)
        delegate_->viewResponderMouseDragged(this, event);
}

void ViewResponder::mouseUp(QMouseEvent *event)
{
    mode_ = Mode::None;
    if (delegate_)
        delegate_->viewResponderMouseUp(this, event);
}
