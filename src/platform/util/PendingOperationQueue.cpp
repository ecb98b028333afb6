/*
 * Runs operations one after another on a worker thread and carries calls from there back to the
 * main thread. addOperation() fills waiting_; run() moves the front entry to running_ and calls
 * main() with the lock released, so other threads can add, count and cancel meanwhile. One mutex
 * guards the deques, running_ and stopping_. The worker, blocked main-thread calls and idle
 * waiters share one condition variable with different predicates, so wake-ups use notify_all().
 */
#include "platform/util/PendingOperationQueue.h"

#include "platform/util/MainThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <QtGlobal>

#include <exception>

PendingOperationQueue::PendingOperationQueue() : mainContext_(std::make_unique<QObject>())
{
    // A queued call runs in the thread its receiver belongs to, so a context made on another
    // thread is moved to the application's.
    if (QCoreApplication *app = QCoreApplication::instance(); app && mainContext_->thread() != app->thread())
        mainContext_->moveToThread(app->thread());
    // Started last, because run() uses the other members at once.
    thread_ = std::thread([this] { run(); });
}

PendingOperationQueue::~PendingOperationQueue()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (const auto &operation : waiting_)
            operation->cancel();
        if (running_)
            running_->cancel();
    }
    changed_.notify_all();
    // The worker posts to mainContext_, so it has to end before the context is destroyed. After
    // the join, waiting_ can be walked without the lock.
    thread_.join();
    for (const auto &operation : waiting_)
        operation->state_.store(PendingOperation::State::Finished);
    mainContext_.reset();
}

// A failure of a main-thread call is logged: an exception must not cross the event loop.
void PendingOperationQueue::runGuarded(const std::function<void()> &fn)
{
    try {
        if (fn)
            fn();
    } catch (const std::exception &e) {
        qWarning("A main-thread call of the operation queue failed: %s", e.what());
    } catch (...) {
        qWarning("A main-thread call of the operation queue failed");
    }
}

void PendingOperationQueue::addOperation(std::shared_ptr<PendingOperation> operation)
{
    if (!operation)
        return;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            operation->cancel();
            operation->state_.store(PendingOperation::State::Finished);
            return;
        }
        waiting_.push_back(std::move(operation));
    }
    changed_.notify_all();
}

std::shared_ptr<PendingOperation> PendingOperationQueue::addOperationWithBlock(std::function<void()> block)
{
    auto operation = std::make_shared<BlockPendingOperation>(std::move(block));
    addOperation(operation);
    return operation;
}

void PendingOperationQueue::cancelAllOperations()
{
    std::lock_guard lock(mutex_);
    for (const auto &operation : waiting_)
        operation->cancel();
    if (running_)
        running_->cancel();
}

int PendingOperationQueue::operationCount() const
{
    std::lock_guard lock(mutex_);
    return int(waiting_.size()) + (running_ ? 1 : 0);
}

void PendingOperationQueue::run()
{
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        // Tested before taking an operation, so those still waiting at shutdown are left for the
        // destructor to mark finished.
        if (stopping_)
            return;
        running_ = std::move(waiting_.front());
        waiting_.pop_front();
        std::shared_ptr<PendingOperation> operation = running_;
        // A cancelled operation skips main() but still becomes Finished below.
        if (!operation->isCancelled()) {
            operation->state_.store(PendingOperation::State::Executing);
            lock.unlock();
            // An exception leaving the thread function would end the process, so it is logged and
            // the next operation runs.
            try {
                operation->main();
            } catch (const std::exception &e) {
                qWarning("An operation of the queue failed: %s", e.what());
            } catch (...) {
                qWarning("An operation of the queue failed");
            }
            lock.lock();
        }
        operation->state_.store(PendingOperation::State::Finished);
        running_.reset();
        changed_.notify_all();
    }
}

void PendingOperationQueue::performOnMainThread(std::function<void()> fn)
{
    if (!fn || !mainContext_)
        return;
    QMetaObject::invokeMethod(
        mainContext_.get(), [fn = std::move(fn)] { runGuarded(fn); }, Qt::QueuedConnection);
}

// On the main thread an exception from fn reaches the caller; from another thread it is logged by
// runGuarded() and the call still counts as done, giving true.
bool PendingOperationQueue::performOnMainThreadAndWait(std::function<void()> fn)
{
    if (isMainThread()) {
        if (fn)
            fn();
        return true;
    }
    auto call = std::make_shared<MainCall>();
    call->fn = std::move(fn);
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return false;
        mainCalls_.push_back(call);
    }
    changed_.notify_all();
    QMetaObject::invokeMethod(
        mainContext_.get(), [this] { runWaitingMainCalls(); }, Qt::QueuedConnection);
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return call->done || stopping_; });
    return call->done;
}

void PendingOperationQueue::runWaitingMainCalls()
{
    while (true) {
        std::shared_ptr<MainCall> call;
        {
            std::lock_guard lock(mutex_);
            // Events and calls need not pair up: one event drains the whole deque, so a later one
            // may find it empty and return.
            if (mainCalls_.empty() || stopping_)
                return;
            call = std::move(mainCalls_.front());
            mainCalls_.pop_front();
        }
        runGuarded(call->fn);
        {
            std::lock_guard lock(mutex_);
            call->done = true;
        }
        changed_.notify_all();
    }
}

// Not for use inside an operation of this queue: running_ stays set until that operation's main()
// returns.
void PendingOperationQueue::waitUntilAllOperationsAreFinished()
{
    const bool main = isMainThread();
    std::unique_lock lock(mutex_);
    while (!waiting_.empty() || running_) {
        if (main && !mainCalls_.empty()) {
            // runWaitingMainCalls() takes the same non-recursive mutex, and the calls it runs may
            // use the queue.
            lock.unlock();
            runWaitingMainCalls();
            lock.lock();
            continue;
        }
        changed_.wait(lock, [&] { return (waiting_.empty() && !running_) || (main && !mainCalls_.empty()); });
    }
}
