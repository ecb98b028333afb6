#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A fixed set of worker threads, all started by the constructor: once it returns, running work never needs a
// thread (nor the memory and descriptors one takes) that the process may no longer be able to make. `setUp`
// runs first on each thread (to open what the thread keeps, such as its database connection); the constructor
// waits for every setUp and rethrows the first one that failed.
class WorkerPool {
public:
    WorkerPool(int threads, const std::function<void()> &setUp = {});
    // Runs the work already queued, then ends the threads.
    ~WorkerPool();
    WorkerPool(const WorkerPool &) = delete;
    WorkerPool &operator=(const WorkerPool &) = delete;

    void post(std::function<void()> work);
    int size() const { return int(threads_.size()); }

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};
