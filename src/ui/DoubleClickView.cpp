#include "ui/DoubleClickView.h"

#include <QApplication>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QStyleHints>

DoubleClickView::DoubleClickView(QWidget *parent) : QLabel(parent) {}

void DoubleClickView::countPress(const QMouseEvent *event)
{
    const quint64 now = event->timestamp();
    const QPoint pos = event->position().toPoint();
    const bool inRun =
        clickCount_ > 0 && now >= lastPressTime_ &&
        now - lastPressTime_ <= quint64(QApplication::doubleClickInterval()) &&
        (pos - lastPressPos_).manhattanLength() <= QApplication::styleHints()->mouseDoubleClickDistance();
    clickCount_ = inRun ? clickCount_ + 1 : 1;
    lastPressTime_ = now;
    lastPressPos_ = pos;
}

void DoubleClickView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        countPress(event);
        pressCounted_ = true;
    }
    event->accept();
}

void DoubleClickView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a pair arrives as a double-click event.
    mousePressEvent(event);
}

void DoubleClickView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void DoubleClickView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !pressCounted_)
        return;
    pressCounted_ = false;
    if (clickCount_ == 1)
        send(singleAction_);
    else if (clickCount_ == 2)
        send(doubleAction_);
}

void DoubleClickView::send(const QByteArray &action)
{
    if (!target_ || action.isEmpty())
        return;
    const QByteArray signature = QMetaObject::normalizedSignature(action + "(QObject*)");
    const int index = target_->metaObject()->indexOfMethod(signature.constData());
    if (index < 0)
        return;
    target_->metaObject()->method(index).invoke(target_.data(), Qt::DirectConnection, Q_ARG(QObject *, this));
}
