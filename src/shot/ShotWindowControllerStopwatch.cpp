// The shot window's stopwatch, whose time is written to the clips of the take.

#include "shot/ShotWindowController.h"

#include "app/AppController.h"
#include "app/Document.h"
#include "lining/CameraLineViewController.h"
#include "lining/ShotScriptViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/MailHandOff.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/appkit/RepeatingTimer.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "shot/ShotNotesWindowController.h"
#include "shot/ShotWindowControllerSupport.h"
#include "shot/TakeListModel.h"
#include "shot/TakeTableDelegate.h"
#include "takes/AfterTakeNotesViewController.h"
#include "takes/CompleteClipEditWindowController.h"
#include "takes/WildTrackEditWindowController.h"
#include "ui/AlertWindowController.h"
#include "ui/Alerts.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <QScopeGuard>
#include <QSignalBlocker>

#include <cmath>
#include <limits>

using namespace shotWindow;

// ---- stopwatch ----

QString ShotWindowController::stopwatchText(double seconds, bool rounded)
{
    qint64 m = qint64(seconds / 60);
    qint64 s = qint64(seconds - 60.0 * double(m));
    const double fraction = seconds - std::floor(seconds);
    qint64 h = rounded ? qint64(std::lround(float(fraction * 100))) : qint64(fraction * 100);
    if (h >= 100) { // 5.996 s rounds to 6.00, not 5.100
        h -= 100;
        if (++s >= 60) {
            s -= 60;
            ++m;
        }
    }
    if (m == 0)
        return QStringLiteral("%1.%2").arg(s).arg(h, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2.%3").arg(m).arg(s, 2, 10, QLatin1Char('0')).arg(h, 2, 10, QLatin1Char('0'));
}

bool ShotWindowController::stopwatchRunning() const
{
    return stopwatchTimer_ != nullptr;
}

void ShotWindowController::startStopStopwatch()
{
    if (!stopwatchTimer_) {
        guardedCall("startStopStopWatch:starting", [this] {
            cmdStartStopStopwatch->setText(QStringLiteral("Stop"));
            cmdResetStopwatch->setText(QStringLiteral("Restart"));
            stopwatchStartingTime_ = stopwatchStartingTime_.isValid()
                                         ? now().addMSecs(-qint64(std::llround(elapsedTime_ * 1000)))
                                         : now();
            stopwatchTimer_ = RepeatingTimer::scheduled(this, 10, [this] { timerFired(); });
        });
        return;
    }
    guardedCall("startStopStopwatch:stopping", [this] {
        stopStopwatchTimer();
        if (takeRolling_) {
            Transaction transaction(production_->database(), Transaction::Kind::Immediate);
            writeStopwatchTimeToClips();
            transaction.commit();
        }
    });
}

void ShotWindowController::stopStopwatchTimer()
{
    elapsedTime_ = double(stopwatchStartingTime_.msecsTo(now())) / 1000.0;
    tfStopWatch->setText(stopwatchText(elapsedTime_, true));
    cmdStartStopStopwatch->setText(QStringLiteral("Start"));
    cmdResetStopwatch->setText(QStringLiteral("Reset"));
    if (stopwatchTimer_) {
        stopwatchTimer_->stop();
        stopwatchTimer_->deleteLater();
        stopwatchTimer_ = nullptr;
    }
}

void ShotWindowController::writeStopwatchTimeToClips()
{
    if (!takeRolling_ ||
        production_->settingValueForKey(KORVANEUseStopWatchForTakeTimeFlag).toLongLong() != 1)
        return;
    for (CameraLineViewController *column : shotScriptViewController_->cameraLineViews()) {
        const auto record = recordForColumn(column, false);
        if (!record || !record->clip)
            continue;
        record->clip->setRecordedTime(double(float(elapsedTime_)));
        record->clip->save();
    }
}

void ShotWindowController::resetStopwatch()
{
    stopwatchStartingTime_ = QDateTime();
    elapsedTime_ = 0;
    tfStopWatch->setText(QStringLiteral("0:00"));
    if (stopwatchTimer_) {
        stopwatchTimer_->stop();
        stopwatchTimer_->deleteLater();
        stopwatchStartingTime_ = now();
        stopwatchTimer_ = RepeatingTimer::scheduled(this, 10, [this] { timerFired(); });
    }
}

void ShotWindowController::timerFired()
{
    if (!stopwatchStartingTime_.isValid())
        return;
    tfStopWatch->setText(stopwatchText(double(stopwatchStartingTime_.msecsTo(now())) / 1000.0, false));
}
