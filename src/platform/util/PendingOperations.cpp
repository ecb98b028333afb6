/*
 * Keeps a map from names to operations beside the queue that runs them. Starting registers the
 * name first and queues second, while the end of main() does not touch the map. The registry's
 * mutex is not held during calls into the queue, which has a lock of its own.
 */
#include "platform/util/PendingOperations.h"

#include <QCoreApplication>
#include <QTimer>

bool PendingOperations::startOperation(const QString &name, std::shared_ptr<PendingOperation> operation)
{
    if (!setOperationInProgress(name, operation))
        return false;
    // Queued only after registering, so the operation can already find its own name when it
    // begins.
    queue_.addOperation(std::move(operation));
    return true;
}

bool PendingOperations::isOperationInProgress(const QString &name) const
{
    std::lock_guard lock(mutex_);
    return inProgress_.contains(name);
}

std::shared_ptr<PendingOperation> PendingOperations::operationInProgress(const QString &name) const
{
    std::lock_guard lock(mutex_);
    return inProgress_.value(name);
}

bool PendingOperations::setOperationInProgress(const QString &name,
                                               std::shared_ptr<PendingOperation> operation)
{
    std::lock_guard lock(mutex_);
    if (!operation || inProgress_.contains(name))
        return false;
    inProgress_.insert(name, std::move(operation));
    return true;
}

std::shared_ptr<PendingOperation> PendingOperations::removeOperationInProgress(const QString &name)
{
    std::lock_guard lock(mutex_);
    return inProgress_.take(name);
}

QStringList PendingOperations::operationsInProgress() const
{
    std::lock_guard lock(mutex_);
    return inProgress_.keys();
}

// The name is free at once, even if the operation is still running. A new one started under it is
// accepted and waits its turn in the queue.
bool PendingOperations::cancelOperationInProgress(const QString &name)
{
    const std::shared_ptr<PendingOperation> operation = removeOperationInProgress(name);
    if (!operation)
        return false;
    operation->cancel();
    return true;
}

void PendingOperations::cancelAllOperations()
{
    queue_.cancelAllOperations();
    std::lock_guard lock(mutex_);
    // Reaches operations that were registered without being queued.
    for (const auto &operation : std::as_const(inProgress_))
        operation->cancel();
    inProgress_.clear();
}

void PendingOperations::releaseWhenIdle(std::unique_ptr<PendingOperations> operations,
                                        std::shared_ptr<void> keepAlive)
{
    if (!operations)
        return;
    operations->cancelAllOperations();
    // Returning here destroys the object on the spot. Without an application no timer could fire,
    // so the queue's destructor does the waiting.
    if (operations->queue_.operationCount() == 0 || !QCoreApplication::instance())
        return;
    // Parented to the application, so what is still running at quit is waited for then, not leaked.
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(20);
    // The lambda shares ownership, and it is freed with the timer. deleteLater() puts that off
    // until the slot has returned.
    std::shared_ptr<PendingOperations> held(std::move(operations));
    QObject::connect(timer, &QTimer::timeout, timer, [timer, held, keepAlive] {
        if (held->queue_.operationCount() == 0)
            timer->deleteLater();
    });
    timer->start();
}
