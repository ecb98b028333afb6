/*
 * Runs posted work on threads that share one queue, guarded by mutex_ and signalled through wake_.
 * The constructor returns once the set-up of its threads has finished, and post then hands each
 * piece of work to whichever thread takes it first. Stopping sets stopping_ under the same mutex,
 * so a thread about to wait can't miss it.
 */
#include "service/WorkerPool.h"

#include <exception>

WorkerPool::WorkerPool(int threads, const std::function<void()> &setUp)
{
    std::mutex readyMutex;
    std::condition_variable readyWake;
    int ready = 0;
    std::exception_ptr failed;
    threads_.reserve(std::size_t(threads));
    for (int i = 0; i < threads; ++i) {
        threads_.emplace_back([&, this] {
            std::exception_ptr error;
            try {
                if (setUp)
                    setUp();
            } catch (...) {
                error = std::current_exception();
            }
            {
                // Told under the lock: the constructor (and what it lends this thread) lives until then.
                const std::lock_guard lock(readyMutex);
                if (error && !failed)
                    failed = error;
                ++ready;
                readyWake.notify_one();
            }
            // Entered after a failed setUp too: the thread then waits there until the constructor
            // stops and joins it.
            run();
        });
    }
    std::unique_lock lock(readyMutex);
    readyWake.wait(lock, [&] { return ready == threads; });
    if (failed) {
        lock.unlock();
        {
            const std::lock_guard stop(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        // Joined here because a constructor that throws gets no destructor call.
        for (std::thread &thread : threads_)
            thread.join();
        std::rethrow_exception(failed);
    }
}

WorkerPool::~WorkerPool()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread &thread : threads_)
        thread.join();
}

void WorkerPool::post(std::function<void()> work)
{
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void WorkerPool::run()
{
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping alone doesn't end a thread; the queue has to be empty as well.
            if (queue_.empty())
                return;
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        work();
    }
}
