// The scene window's stopwatch, for timing a scene as it is read or rehearsed.

#include "scenes/SceneWindowController.h"

#include "ui/Alerts.h"
#include "ui/ProductionDocument.h"
#include "ui/Stopwatch.h"

#include <cmath>

QString SceneWindowController::stopwatchText(double seconds, bool rounded)
{
    return Stopwatch::text(seconds, rounded);
}

bool SceneWindowController::stopwatchRuns() const
{
    return stopwatch_ && stopwatch_->running();
}

// The stopwatch is optional in these methods: without one, setting a clock, starting, resetting
// and ticking do nothing, and stopwatchRuns() answers false.
void SceneWindowController::setStopwatchClock(std::function<double()> clock)
{
    if (!stopwatch_)
        return;
    // An empty function is handed on as an empty clock. Wrapped in the lambda below it would throw
    // std::bad_function_call at the first reading.
    if (!clock) {
        stopwatch_->setClock({});
        return;
    }
    // The clock given counts in seconds and the stopwatch takes whole milliseconds, so a reading
    // of 1.2346 becomes llround(1234.6) = 1235.
    stopwatch_->setClock([clock = std::move(clock)] { return qint64(std::llround(clock() * 1000.0)); });
}

void SceneWindowController::startStopStopwatch(QObject *)
{
    if (!stopwatch_)
        return;
    if (stopwatch_->running()) {
        guarded(QStringLiteral("startStopStopwatch:stopping"), [this] { stopwatch_->stop(); });
        return;
    }
    guarded(QStringLiteral("startStopStopwatch:starting"), [this] { stopwatch_->start(); });
}

void SceneWindowController::resetStopwatch(QObject *)
{
    if (stopwatch_)
        stopwatch_->reset();
}

void SceneWindowController::timerFired()
{
    if (stopwatch_)
        stopwatch_->tick();
}
