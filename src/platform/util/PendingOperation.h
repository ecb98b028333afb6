#pragma once

#include <atomic>
#include <functional>

// One piece of work for a PendingOperationQueue. Subclasses put the work in main(), which runs on the queue's
// thread and should look at isCancelled() at its steps and return early when it is set.
class PendingOperation {
public:
    PendingOperation() = default;
    PendingOperation(const PendingOperation &) = delete;
    PendingOperation &operator=(const PendingOperation &) = delete;
    virtual ~PendingOperation() = default;

    // Asks the operation to stop: one still waiting in its queue will not run; a running one sees
    // isCancelled(). Safe from any thread, and again after the operation has finished.
    void cancel() { cancelled_.store(true); }
    bool isCancelled() const { return cancelled_.load(); }
    bool isExecuting() const { return state_.load() == State::Executing; }
    // True once main() has returned (or thrown), or once the queue dropped the cancelled operation.
    bool isFinished() const { return state_.load() == State::Finished; }

protected:
    virtual void main() = 0;

private:
    friend class PendingOperationQueue;
    enum class State { Ready, Executing, Finished };
    std::atomic<bool> cancelled_{false};
    std::atomic<State> state_{State::Ready};
};

// An operation made from a function.
class BlockPendingOperation : public PendingOperation {
public:
    explicit BlockPendingOperation(std::function<void()> block) : block_(std::move(block)) {}

protected:
    void main() override
    {
        if (block_)
            block_();
    }

private:
    std::function<void()> block_;
};
