// The shot window's stopwatch, whose time is written to the clips of the take.

#include "shot/ShotWindowController.h"

#include "lining/CameraLineViewController.h"
#include "lining/ShotScriptViewController.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/records/CompleteClip.h"
#include "shot/ShotWindowControllerSupport.h"
#include "ui/Stopwatch.h"

using namespace shotWindow;

QString ShotWindowController::stopwatchText(double seconds, bool rounded)
{
    return Stopwatch::text(seconds, rounded);
}

bool ShotWindowController::stopwatchRunning() const
{
    return stopwatch_->running();
}

double ShotWindowController::elapsedTime() const
{
    return stopwatch_->elapsedSeconds();
}

// One button both starts and stops the watch; only stopping it during a rolling take writes to the
// clips.
void ShotWindowController::startStopStopwatch()
{
    if (!stopwatch_->running()) {
        guarded(QStringLiteral("startStopStopWatch:starting"), [this] { stopwatch_->start(); });
        return;
    }
    guarded(QStringLiteral("startStopStopwatch:stopping"), [this] {
        // Stopped before the clips are written, because elapsedTime() is read anew for each of
        // them.
        stopwatch_->stop();
        if (takeRolling_) {
            // writeStopwatchTimeToClips opens no transaction itself; this one makes the times of
            // several cameras' clips go in together.
            Transaction transaction(production_->database(), Transaction::Kind::Immediate);
            writeStopwatchTimeToClips();
            transaction.commit();
        }
    });
}

void ShotWindowController::writeStopwatchTimeToClips()
{
    // Only a setting of exactly 1 turns this on; an empty or non-numeric value converts to 0 and
    // writes nothing.
    if (!takeRolling_ ||
        production_->settingValueForKey(KORVANEUseStopWatchForTakeTimeFlag).toLongLong() != 1)
        return;
    for (CameraLineViewController *column : shotScriptViewController_->cameraLineViews()) {
        const auto record = recordForColumn(column, false);
        // A lining column without a record or clip is passed over, and the others still get their
        // time.
        if (!record || !record->clip)
            continue;
        // Going through float cuts the time to single precision: 0.1 seconds is stored as about
        // 0.1000000015.
        record->clip->setRecordedTime(double(float(elapsedTime())));
        record->clip->save();
    }
}

void ShotWindowController::resetStopwatch()
{
    stopwatch_->reset();
}

void ShotWindowController::timerFired()
{
    stopwatch_->tick();
}
