// The scene window's stopwatch, for timing a scene as it is read or rehearsed.

#include "scenes/SceneWindowController.h"

#include "app/Document.h"
#include "app/MainWindow.h"
#include "lining/ScriptPartWindowController.h"
#include "lining/ScriptTextView.h"
#include "platform/appkit/DelayedPerform.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/appkit/RepeatingTimer.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Attachment.h"
#include "platform/data/records/DayNight.h"
#include "platform/data/records/EighthsChanged.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/IntExt.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneCredited.h"
#include "platform/data/records/SceneLocation.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/util/StringUtil.h"
#include "scenes/SceneScriptViewController.h"
#include "script/ScriptComparisonWindowController.h"
#include "shootdays/SceneCreditWindowController.h"
#include "shootdays/SelectShootDayWindowController.h"
#include "ui/AlertWindowController.h"
#include "ui/Alerts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QUuid>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {
const char *const kWindow = "Scene Window";
} // namespace

// ---- Stopwatch ----

QString SceneWindowController::stopwatchText(double seconds, bool rounded)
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

namespace {
double steadySeconds()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return double(clock.nsecsElapsed()) / 1e9;
}
} // namespace

void SceneWindowController::startStopStopwatch(QObject *)
{
    const auto now = [this] { return stopwatchClock_ ? stopwatchClock_() : steadySeconds(); };
    if (stopwatchTimer_) {
        Alerts::guarded(QStringLiteral("%1, startStopStopwatch:stopping").arg(QLatin1String(kWindow)), [&] {
            elapsedTime_ = now() - stopwatchStartingTime_.value_or(now());
            tfStopWatch->setText(stopwatchText(elapsedTime_, true));
            cmdStartStopStopwatch->setText(localized(QStringLiteral("Start")));
            cmdResetStopwatch->setText(localized(QStringLiteral("Reset")));
            delete stopwatchTimer_;
            stopwatchTimer_ = nullptr;
        });
        return;
    }
    Alerts::guarded(QStringLiteral("%1, startStopStopwatch:starting").arg(QLatin1String(kWindow)), [&] {
        cmdStartStopStopwatch->setText(localized(QStringLiteral("Stop")));
        cmdResetStopwatch->setText(localized(QStringLiteral("Restart")));
        // A stopped count resumes where it stopped.
        stopwatchStartingTime_ = stopwatchStartingTime_ ? now() - elapsedTime_ : now();
        stopwatchTimer_ = RepeatingTimer::scheduled(this, 10, [this] { timerFired(); });
    });
}

void SceneWindowController::resetStopwatch(QObject *)
{
    stopwatchStartingTime_.reset();
    elapsedTime_ = 0;
    tfStopWatch->setText(QStringLiteral("0:00"));
    if (!stopwatchTimer_)
        return;
    delete stopwatchTimer_;
    stopwatchTimer_ = nullptr;
    stopwatchStartingTime_ = stopwatchClock_ ? stopwatchClock_() : steadySeconds();
    stopwatchTimer_ = RepeatingTimer::scheduled(this, 10, [this] { timerFired(); });
}

void SceneWindowController::timerFired()
{
    if (!stopwatchStartingTime_)
        return;
    const double now = stopwatchClock_ ? stopwatchClock_() : steadySeconds();
    tfStopWatch->setText(stopwatchText(now - *stopwatchStartingTime_, false));
}
