/*
 * Queues callables on a Qt event loop, the application object standing in for a null context; an
 * empty callable or a missing application makes the call a no-op.
 */
#include "platform/appkit/DelayedPerform.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

void performAfterDelay(QObject *context, int ms, std::function<void()> fn)
{
    if (!fn)
        return;
    QObject *target = context ? context : QCoreApplication::instance();
    if (!target)
        return;
    QTimer::singleShot(qMax(0, ms), target, std::move(fn));
}

void performOnThreadOf(QObject *context, std::function<void()> fn)
{
    if (!fn)
        return;
    QObject *target = context ? context : QCoreApplication::instance();
    if (!target)
        return;
    // Queued even from the target's own thread, so fn never runs inside this call.
    QMetaObject::invokeMethod(target, std::move(fn), Qt::QueuedConnection);
}
