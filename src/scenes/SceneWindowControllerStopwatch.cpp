// The scene window's stopwatch, for timing a scene as it is read or rehearsed.

#include "scenes/SceneWindowController.h"

#include "app/Document.h"
#include "ui/Alerts.h"
#include "ui/Stopwatch.h"

#include <cmath>

namespace {
const char *const kWindow = "Scene Window";
} // namespace

QString SceneWindowController::stopwatchText(double seconds, bool rounded)
{
    return Stopwatch::text(seconds, rounded);
}

bool SceneWindowController::stopwatchRuns() const
{
    return stopwatch_ && stopwatch_->running();
}

void SceneWindowController::setStopwatchClock(std::function<double()> clock)
{
    if (!stopwatch_)
        return;
    if (!clock) {
        stopwatch_->setClock({});
        return;
    }
    stopwatch_->setClock([clock = std::move(clock)] { return qint64(std::llround(clock() * 1000.0)); });
}

void SceneWindowController::startStopStopwatch(QObject *)
{
    if (!stopwatch_)
        return;
    if (stopwatch_->running()) {
        Alerts::guarded(QStringLiteral("%1, startStopStopwatch:stopping").arg(QLatin1String(kWindow)),
                        [this] { stopwatch_->stop(); });
        return;
    }
    Alerts::guarded(QStringLiteral("%1, startStopStopwatch:starting").arg(QLatin1String(kWindow)),
                    [this] { stopwatch_->start(); });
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
