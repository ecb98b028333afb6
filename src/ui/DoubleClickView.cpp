/*
 * Feeds mouse events to a ClickCounter and, on release, calls the chosen action on the target by
 * name. Every mouse event handled here is accepted, so none travels on to the parent widget.
 */
#include "ui/DoubleClickView.h"

#include <QMetaMethod>
#include <QMouseEvent>

DoubleClickView::DoubleClickView(QWidget *parent) : QLabel(parent) {}

void DoubleClickView::mousePressEvent(QMouseEvent *event)
{
    clicks_.press(event);
    event->accept();
}

void DoubleClickView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a pair arrives as a double-click event.
    clicks_.press(event);
    event->accept();
}

void DoubleClickView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void DoubleClickView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    switch (clicks_.release(event)) {
    case ClickCounter::Action::Single:
        send(singleAction_);
        break;
    case ClickCounter::Action::Double:
        send(doubleAction_);
        break;
    case ClickCounter::Action::None:
        break;
    }
}

void DoubleClickView::send(const QByteArray &action)
{
    if (!target_ || action.isEmpty())
        return;
    // Lookup needs the normalised signature: "scriptPartClicked" becomes
    // "scriptPartClicked(QObject*)". The method must take exactly that argument type to be found.
    const QByteArray signature = QMetaObject::normalizedSignature(action + "(QObject*)");
    const int index = target_->metaObject()->indexOfMethod(signature.constData());
    if (index < 0)
        return;
    // A direct connection runs the method before send() returns.
    target_->metaObject()->method(index).invoke(target_.data(), Qt::DirectConnection, Q_ARG(QObject *, this));
}
