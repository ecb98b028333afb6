/*
 * Measures time as the difference of two clock readings; the 10 ms timer only refreshes the field,
 * so late ticks lose no time. The existence of timer_ is what running() reports. startedMs_ is the
 * clock reading that counts as zero, and elapsedMs_ the count at the last stop.
 */
#include "ui/Stopwatch.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/RepeatingTimer.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

Stopwatch::Stopwatch(QObject *owner, QLineEdit *field, QPushButton *startStop, QPushButton *reset)
    : QObject(owner), field_(field), startStop_(startStop), reset_(reset)
{
}

// 75.25 s is 7525 hundredths: 1 minute, 75 % 60 = 15 seconds and 25, shown as "1:15.25". The small
// addend matters for 0.29 s, whose product falls just under 29 and would be cut to 28.
QString Stopwatch::text(double seconds, bool rounded)
{
    // Whole hundredths: rounded halves away from zero, or cut (with a little room for the binary fraction).
    const qint64 hundredths =
        rounded ? std::llround(seconds * 100.0) : qint64(std::floor(seconds * 100.0 + 1e-6));
    const qint64 minutes = hundredths / 6000;
    const qint64 wholeSeconds = (hundredths / 100) % 60;
    const qint64 fraction = hundredths % 100;
    if (minutes > 0)
        return QStringLiteral("%1:%2.%3")
            .arg(minutes)
            .arg(wholeSeconds, 2, 10, QLatin1Char('0'))
            .arg(fraction, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1.%2").arg(wholeSeconds).arg(fraction, 2, 10, QLatin1Char('0'));
}

qint64 Stopwatch::now() const
{
    if (clock_)
        return clock_();
    static QElapsedTimer steady;
    if (!steady.isValid())
        steady.start();
    return steady.elapsed();
}

void Stopwatch::startTimer()
{
    timer_ = RepeatingTimer::scheduled(this, 10, [this] { tick(); });
}

void Stopwatch::stopTimer()
{
    delete timer_;
    // running() tests this pointer, so it must not outlive the timer.
    timer_ = nullptr;
}

// Stopped at 3000 ms and started again at clock reading 10000, startedMs_ becomes 7000, which
// leaves the pause out.
void Stopwatch::start()
{
    if (running())
        return;
    startStop_->setText(localized(QStringLiteral("Stop")));
    reset_->setText(localized(QStringLiteral("Restart")));
    // A stopped count resumes where it stopped.
    startedMs_ = startedMs_ ? now() - elapsedMs_ : now();
    startTimer();
}

void Stopwatch::stop()
{
    const qint64 at = now();
    elapsedMs_ = at - startedMs_.value_or(at);
    field_->setText(text(elapsedSeconds(), true));
    startStop_->setText(localized(QStringLiteral("Start")));
    reset_->setText(localized(QStringLiteral("Reset")));
    stopTimer();
}

void Stopwatch::reset()
{
    // With no start time, the next start() begins at zero instead of resuming.
    startedMs_.reset();
    elapsedMs_ = 0;
    field_->setText(QStringLiteral("0:00"));
    if (!running())
        return;
    stopTimer();
    startedMs_ = now();
    startTimer();
}

void Stopwatch::halt()
{
    stopTimer();
}

void Stopwatch::tick()
{
    if (!startedMs_)
        return;
    field_->setText(text(double(now() - *startedMs_) / 1000.0, false));
}
