#pragma once

#include "platform/util/PendingOperation.h"

#include <QObject>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// A queue that runs its operations on a thread of its own, one at a time, in the order they were added.
// Results go back to the main thread with queued calls: performOnMainThread() posts without waiting,
// performOnMainThreadAndWait() blocks the queue's thread until the main thread has run the call.
//
// Every member may be called from any thread. The queue is made and destroyed on the main thread by the
// window that owns it. Destroying it cancels every operation, drops the main-thread calls not yet run (so
// none reaches a window that is gone), releases an operation waiting in performOnMainThreadAndWait() and
// waits for the running operation to return from main().
class PendingOperationQueue {
public:
    PendingOperationQueue();
    PendingOperationQueue(const PendingOperationQueue &) = delete;
    PendingOperationQueue &operator=(const PendingOperationQueue &) = delete;
    ~PendingOperationQueue();

    void addOperation(std::shared_ptr<PendingOperation> operation);
    std::shared_ptr<PendingOperation> addOperationWithBlock(std::function<void()> block);

    // Cancels the waiting operations (they will not run) and the running one (it sees isCancelled()).
    void cancelAllOperations();
    // Operations waiting or running.
    int operationCount() const;
    // Blocks until no operation waits or runs. Called on the main thread, it runs the calls the operations
    // post with performOnMainThreadAndWait() meanwhile, so an operation waiting on the main thread cannot
    // dead-lock it; calls posted without waiting still come later, from the event loop.
    void waitUntilAllOperationsAreFinished();

    // Queues fn to run on the main thread, after the calls posted before it.
    void performOnMainThread(std::function<void()> fn);
    // Runs fn on the main thread and waits for it; on the main thread itself fn runs at once. Returns false,
    // without running fn, when the queue is being destroyed.
    bool performOnMainThreadAndWait(std::function<void()> fn);

private:
    struct MainCall {
        std::function<void()> fn;
        bool done = false;
    };

    void run();
    void runWaitingMainCalls();
    static void runGuarded(const std::function<void()> &fn);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<PendingOperation>> waiting_;
    std::shared_ptr<PendingOperation> running_;
    std::deque<std::shared_ptr<MainCall>> mainCalls_;
    bool stopping_ = false;
    // Receiver of the queued main-thread calls; its destruction drops the ones still posted.
    std::unique_ptr<QObject> mainContext_;
    std::thread thread_;
};
