/*
 * Wraps a child QTimer whose timeouts raise a counter and then call the stored function, if there
 * is one; the constructor leaves it stopped, while scheduled() starts it at once.
 */
#include "platform/appkit/RepeatingTimer.h"

#include <QTimer>

RepeatingTimer::RepeatingTimer(QObject *owner, int intervalMs, std::function<void()> fn)
    : QObject(owner), timer_(new QTimer(this)), fn_(std::move(fn))
{
    timer_->setInterval(qMax(0, intervalMs));
    // Short intervals (a stopwatch's hundredths) need the precise timer.
    timer_->setTimerType(intervalMs < 1000 ? Qt::PreciseTimer : Qt::CoarseTimer);
    // The count goes up before the call, so the function sees its own firing in fireCount().
    connect(timer_, &QTimer::timeout, this, [this] {
        ++fires_;
        if (fn_)
            fn_();
    });
}

RepeatingTimer::~RepeatingTimer() = default;

RepeatingTimer *RepeatingTimer::scheduled(QObject *owner, int intervalMs, std::function<void()> fn)
{
    auto *timer = new RepeatingTimer(owner, intervalMs, std::move(fn));
    timer->start();
    return timer;
}

void RepeatingTimer::start()
{
    timer_->start();
}

void RepeatingTimer::stop()
{
    timer_->stop();
}

bool RepeatingTimer::isRunning() const
{
    return timer_->isActive();
}

int RepeatingTimer::interval() const
{
    return timer_->interval();
}

void RepeatingTimer::setInterval(int intervalMs)
{
    const bool running = timer_->isActive();
    timer_->setInterval(qMax(0, intervalMs));
    // A new timer type takes hold only when the timer is next started, so a running one is
    // restarted below; a stopped one stays stopped.
    timer_->setTimerType(intervalMs < 1000 ? Qt::PreciseTimer : Qt::CoarseTimer);
    if (running)
        timer_->start();
}
