// The shot window's roll and cut: a new take, the start and end times, timecodes and first-shot notices,
// and the roll controls while the cameras roll.

#include "shot/ShotWindowController.h"

#include "lining/CameraLineViewController.h"
#include "lining/ShotScriptNoteEditing.h"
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
#include "platform/data/records/KorvaneReportGroupParticipant.h"
#include "platform/data/records/Participant.h"
#include "platform/util/DateUtil.h"
#include "platform/util/StringUtil.h"
#include "shot/DayNoticeMail.h"
#include "shot/ShotNotesWindowController.h"
#include "shot/ShotWindowControllerSupport.h"
#include "shot/TakeListModel.h"
#include "shot/TakeTableDelegate.h"
#include "shot/TakeTableModel.h"
#include "takes/AfterTakeNotesViewController.h"
#include "takes/CompleteClipEditWindowController.h"
#include "takes/TakePhotoFolders.h"
#include "takes/WildTrackEditWindowController.h"
#include "ui/AlertWindowController.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"
#include "ui/ProductionDocument.h"
#include "ui/Stopwatch.h"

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

#include <algorithm>
#include <cmath>
#include <limits>

using namespace shotWindow;

namespace {

const QString storedDateTime = QStringLiteral("MM/dd/yyyy HH:mm:ss");
const QString noDateTime = QStringLiteral("0001-01-01 00:00:00");
const QString firstShotReport = QStringLiteral("KORVANE0-0000-0100-94c3-4d5f896b19e9");
const QString firstShotAfterLunchReport = QStringLiteral("KORVANE0-0000-0101-94c3-4d5f896b19e9");

// A clip's stored start: the form every roll writes is read directly (a format parse costs more than the
// rest of a cut's reading), any other text as the format reads it.
QDateTime startDateTime(const QString &text)
{
    if (text.size() == 19 && text.at(2) == u'/' && text.at(5) == u'/' && text.at(10) == u' ' &&
        text.at(13) == u':' && text.at(16) == u':') {
        if (const StoredDateTime read = storedDateTimeFromText(text); read.isValid())
            return QDateTime(read.date, read.time);
    }
    return QDateTime::fromString(text, storedDateTime);
}

} // namespace

// The state of a lining column a failed roll puts back.
struct ShotWindowController::ColumnState {
    CameraLineViewController *column;
    QString clipNumber;
    std::shared_ptr<CameraLine> cameraLine;
    std::shared_ptr<TakeCameraSetting> takeCameraSetting;
};

// ---- takes ----

bool ShotWindowController::takeWasShot(const std::shared_ptr<Take> &take) const
{
    if (!take)
        return false;
    const RecordList<CompleteClip> &list = isWildTrack_ ? takesThisWildTrack_ : takesThisSlate_;
    const QString takeUUID = take->takeUUID();
    // The take is mostly the list's last: it is looked for from the end. The rows of one take share its
    // record; another record of the same take is compared by its UUID.
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        const auto &r = *it;
        if (!r->take || !r->clip || (r->take != take && r->take->takeUUID() != takeUUID))
            continue;
        // rolled (a start stamped) or recorded: a cut with the clock set back, or a take cut short by a
        // crash, still counts as shot, so the next roll never stamps over it
        const QString start = r->clip->startDateTime();
        if (r->clip->recordedTime() > 0 || (!start.isEmpty() && start != noDateTime))
            return true;
    }
    return false;
}

std::shared_ptr<CompleteClip> ShotWindowController::recordForColumn(CameraLineViewController *column,
                                                                    bool first) const
{
    const RecordList<CompleteClip> &list = isWildTrack_ ? takesThisWildTrack_ : takesThisSlate_;
    if (!column->camera() || !currentTake_)
        return nullptr;
    const QString cameraUUID = column->camera()->cameraUUID(), takeUUID = currentTake_->takeUUID();
    // The rows of one take share its record; another record of the same take is compared by its UUID.
    const auto matches = [&](const std::shared_ptr<CompleteClip> &r) {
        return r->camera && r->take && (r->take == currentTake_ || r->take->takeUUID() == takeUUID) &&
               r->camera->cameraUUID() == cameraUUID;
    };
    // The current take is mostly the list's last: its last row is found from the end.
    if (first) {
        const auto found = std::find_if(list.cbegin(), list.cend(), matches);
        return found == list.cend() ? nullptr : *found;
    }
    const auto found = std::find_if(list.crbegin(), list.crend(), matches);
    return found == list.crend() ? nullptr : *found;
}

void ShotWindowController::takeNew()
{
    if (!currentShot_)
        return;
    RecordList<CompleteClip> &list = takeList();
    // the shot's highest take, stored or shown: a wild track's list is in start order, not take order
    qint64 last = production_->maxTakeNumberForShotUUID(currentShot_->shotUUID());
    for (const auto &r : std::as_const(list))
        if (r->take)
            last = std::max(last, r->take->takeNumber());
    auto take = std::make_shared<Take>();
    take->setTakeNumber(last + 1);
    take->setDisplayTakeNumber(QString::number(last + 1));
    take->setTakeTypeUUID(production_->defaultTakeTypeUUID());
    take->setShotUUID(currentShot_->shotUUID());
    store(take, &tmpTakes_);
    currentTake_ = take;
    if (shotNotesWindowController_)
        shotNotesWindowController_->setTake(take);
    const auto columns = shotScriptViewController_->cameraLineViews();
    for (CameraLineViewController *column : columns) {
        const auto type = production_->getCameraTypeForUUID(column->camera()->cameraTypeUUID());
        const bool sitcom = type && type->lineStyle() == 1;
        if (column->cameraLine() && column->cameraLine()->takeUUID().isEmpty() && !sitcom)
            continue;
        production_->retainCameraLinesForCameraUUIDForTakeUUID(tmpCameraLines_,
                                                               column->camera()->cameraUUID(), QString());
        std::shared_ptr<CameraLine> general;
        for (const auto &line : std::as_const(tmpCameraLines_))
            if (line->cameraUUID() == column->camera()->cameraUUID() && line->takeUUID().isEmpty()) {
                general = line;
                break;
            }
        if (!general)
            continue;
        if (sitcom) {
            auto line = std::make_shared<CameraLine>();
            line->setCameraUUID(column->camera()->cameraUUID());
            line->setTakeUUID(take->takeUUID());
            store(line, static_cast<RecordList<CameraLine> *>(nullptr));
            column->setCameraLine(line);
            production_->releaseCameraLinesAlsoDeleting(tmpCameraLines_, false);
            tmpCameraLines_.clear();
        } else {
            column->setCameraLine(general);
        }
        column->setNeedsDisplay();
    }
    const bool complete = settingOn(*production_, KORVANEDefaultTakeAsCompleteFlag);
    RecordList<CompleteClip> added;
    for (CameraLineViewController *column : columns) {
        auto link = std::make_shared<TakeCameraSetting>();
        link->setTakeUUID(take->takeUUID());
        link->setCameraSettingUUID(column->cameraSetting() ? column->cameraSetting()->cameraSettingUUID()
                                                           : QString());
        store(link, &tmpTakeCameraSettings_);
        column->setTakeCameraSetting(link);
        auto clip = std::make_shared<Clip>();
        clip->setTakeCameraSettingUUID(link->takeCameraSettingUUID());
        clip->setTakeUUID(take->takeUUID());
        clip->setCameraUUID(column->camera()->cameraUUID());
        clip->setClipStatus(QStringLiteral("Active"));
        clip->setTakeComplete(complete);
        store(clip, &tmpClips_);
        auto row = std::make_shared<CompleteClip>();
        row->shot = currentShot_;
        row->slate = currentSlate_;
        row->take = take;
        row->camera = column->camera();
        row->cameraRoll = column->cameraRoll();
        row->cameraSetting = column->cameraSetting();
        row->clip = clip;
        row->shootDay = shootingOnShootDay_;
        row->takeCameraSetting = link;
        row->shotScenes = scenesInShot_;
        row->clipOrder = std::numeric_limits<qint64>::max();
        added.append(row);
    }
    // The new take's rows go at the end of the table, and its first row is selected in place of the row
    // selected before.
    QTableView *table = isWildTrack_ ? lstTakesThisWildTrack : lstTakesThisSlate;
    table->clearSelection();
    const qsizetype first = list.size();
    takeModel()->appendRows(list, added);
    if (!added.isEmpty()) {
        table->selectRow(int(first));
        table->scrollTo(takeModel()->index(int(first), 0));
    }
}

void ShotWindowController::updateCurrentTakeStartTime(const QDateTime &moment)
{
    if (!currentTake_)
        return;
    const QString start = currentTake_->startDateTime();
    if (!start.isEmpty() && start != noDateTime)
        return;
    currentTake_->setStartDateTime(moment.toString(storedDateTime));
    currentTake_->save();
    if (isWildTrack_ || !shootingOnShootDay_)
        return;
    auto &day = *shootingOnShootDay_;
    const QString time = timeStringForTransportingFromDate(moment.time());
    QString posted;
    int notice = 0;
    if (day.firstShotTime().isEmpty()) {
        day.setFirstShotTime(time);
        posted = FirstShotNotification;
        notice = 1;
    } else if (!day.timeInLunch().isEmpty() && day.firstShotAfterLunchTime().isEmpty()) {
        day.setFirstShotAfterLunchTime(time);
        posted = FirstShotAfterLunchNotification;
        notice = 2;
    } else if (!day.timeInDinner().isEmpty() && day.firstShotAfterDinnerTime().isEmpty()) {
        day.setFirstShotAfterDinnerTime(time);
        posted = FirstShotAfterDinnerNotification;
    } else {
        return;
    }
    day.save();
    // told, and mailed, once the roll is in the file
    pendingAfterCommit_.append([this, posted, notice, moment] {
        NotificationCenter::defaultCenter().post(posted, shootingOnShootDay_);
        if (notice)
            sendFirstShotNotice(notice, moment);
    });
}

void ShotWindowController::sendFirstShotNotice(int kind, const QDateTime &moment)
{
    guarded(QStringLiteral("updateCurrentTakeStartTime"), [&] {
        const QString timeText = QLocale().toString(moment.time(), QLocale::ShortFormat);
        const MailMessage message = dayNoticeMail(
            *production_, *shootingOnShootDay_,
            stripBoard_ ? stripBoard_->unitUUID() : shootingOnShootDay_->unitUUID(),
            kind == 1 ? firstShotReport : firstShotAfterLunchReport,
            QString::fromLatin1(kind == 1 ? "First Shot" : "First Shot After Lunch"),
            QString::fromLatin1(kind == 1 ? "First Shot of the Day at" : "First Shot After Lunch at"),
            timeText);
        if (message.addresses.isEmpty())
            return;
        // A hand-off that does not start is shown, never dropped in silence.
        if (!MailHandOff::send(message))
            Alerts::messageOnly(
                QStringLiteral("Error"),
                QStringLiteral("The first-shot notice could not be handed to the mail program (%1).")
                    .arg(MailHandOff::program()));
    });
}

void ShotWindowController::endFieldEditing()
{
    if (!isWindowLoaded())
        return;
    QWidget *focus = window()->focusWidget();
    if (!focus)
        return;
    // The slate field keeps the window's focus while the window is not the active one: no focus-out reaches
    // it then, so its editing is ended here.
    const bool slateWaiting = focus == tfSHSlates && QApplication::focusWidget() != focus;
    focus->clearFocus(); // a field with the keyboard focus ends its editing and stores its value
    if (slateWaiting && currentShot_ && !tfSHSlates->signalsBlocked() &&
        tfSHSlates->text() != currentShot_->slates())
        guarded(QStringLiteral("controlTextDidEndEditing:"), [this] { slatesEdited(); });
}

void ShotWindowController::rollCamera(int tag)
{
    // Rolls and cuts come from the buttons and the application's menu: only those who may log the day
    // roll, whatever either shows.
    if (tag < RollTake || tag > RollContinuous || !userMayLog())
        return;
    endFieldEditing();
    const QDateTime moment = now();
    const QString timecode = timecodeAt(moment);
    if (!takeRolling_)
        roll(tag, moment, timecode);
    else
        cut(takeTypeRolling_ ? takeTypeRolling_ : tag, moment, timecode);
}

void ShotWindowController::roll(int tag, const QDateTime &moment, const QString &timecode)
{
    RecordList<CompleteClip> &list = takeList();
    const auto previousTake = currentTake_;
    const qsizetype rowsBefore = list.size();
    QList<ColumnState> saved;
    const auto columns = shotScriptViewController_->cameraLineViews();
    for (CameraLineViewController *c : columns)
        saved << ColumnState{c, c->clipNumber(), c->cameraLine(), c->takeCameraSetting()};
    const QString notesBefore =
        shotNotesWindowController_ ? shotNotesWindowController_->tvSHTakeComments->toPlainText() : QString();
    pendingAfterCommit_.clear();
    try {
        Transaction transaction(production_->database(), Transaction::Kind::Immediate);
        if (tag == RollContinuous && !isWildTrack_ && shotNotesWindowController_ && currentTake_ &&
            !columns.isEmpty()) {
            // the run being rolled: one more than the runs of the take already rolled
            qint64 runs = 0;
            const QString type = columns.front()->camera()->cameraTypeUUID();
            for (const auto &r : std::as_const(takesThisSlate_))
                if (r->camera && r->camera->cameraTypeUUID() == type && r->take &&
                    r->take->takeNumber() == currentTake_->takeNumber() && r->clip &&
                    (r->clip->recordedTime() > 0 || !r->clip->startDateTime().isEmpty()))
                    ++runs;
            QPlainTextEdit *notes = shotNotesWindowController_->tvSHTakeComments;
            notes->setPlainText(
                notes->toPlainText() +
                QStringLiteral("\n%1 %2\n").arg(localized(QStringLiteral("RUN"))).arg(runs + 1));
            notes->verticalScrollBar()->setValue(notes->verticalScrollBar()->maximum());
            currentTake_->setTakeNote(notes->toPlainText());
            currentTake_->save();
        }
        if (takeWasShot(currentTake_)) {
            if (tag == RollTake || tag == RollPickUp) {
                takeNew();
                currentTake_->setTakeTypeUUID(tag == RollTake ? production_->defaultTakeTypeUUID()
                                                              : production_->defaultPickUpTakeTypeUUID());
                currentTake_->save();
                tfSHTake->setText(currentTake_->displayTakeNumber());
            } else {
                const bool complete = settingOn(*production_, KORVANEDefaultTakeAsCompleteFlag);
                for (CameraLineViewController *column : columns) {
                    const auto from = recordForColumn(column, true);
                    if (!from || !from->takeCameraSetting)
                        continue;
                    auto clip = std::make_shared<Clip>();
                    clip->setTakeCameraSettingUUID(from->takeCameraSetting->takeCameraSettingUUID());
                    clip->setTakeUUID(from->take->takeUUID());
                    clip->setCameraUUID(from->camera->cameraUUID());
                    clip->setClipStatus(QStringLiteral("Active"));
                    clip->setTailSlate(from->clip && from->clip->tailSlate());
                    clip->setTakeComplete(complete);
                    store(clip, &tmpClips_);
                    auto row = std::make_shared<CompleteClip>(*from);
                    row->completeClipUUID = clip->clipUUID();
                    row->production = nullptr;
                    row->clip = clip;
                    row->clipOrder = std::numeric_limits<qint64>::max();
                    list.append(row);
                }
                takeModel()->reload();
            }
        }
        const QString start = moment.toString(storedDateTime);
        for (CameraLineViewController *column : columns) {
            if (column->cameraSetting()) {
                column->cameraSetting()->setLastUsedInTake(1);
                column->cameraSetting()->save();
            }
            const auto record = recordForColumn(column, false);
            if (!record || !record->clip)
                continue;
            record->clip->setStartDateTime(start);
            record->clip->setTimecodeIn(timecode);
            if (!isWildTrack_) {
                const QString t = column->clipNumber();
                const qint64 v = leadingInteger(t);
                if (!t.trimmed().isEmpty() && v != 0) {
                    record->clip->setClipNumber(t);
                    column->setClipNumber(QString::number(tag == RollContinuous ? v : v + 1));
                } else {
                    const qint64 m =
                        production_->maxClipNumberForCameraTypeUUID(record->camera->cameraTypeUUID());
                    record->clip->setClipNumber(QString::number(tag == RollContinuous ? m : m + 1));
                }
            }
            record->clip->save();
        }
        updateCurrentTakeStartTime(moment);
        transaction.commit();
    } catch (const std::exception &error) {
        // The transaction rolled back and every record that wrote in it read its row again: the window goes
        // back to what the file holds, not rolling.
        pendingAfterCommit_.clear();
        for (const ColumnState &s : std::as_const(saved)) {
            s.column->setClipNumber(s.clipNumber);
            s.column->setCameraLine(s.cameraLine);
            s.column->setTakeCameraSetting(s.takeCameraSetting);
            s.column->setNeedsDisplay();
        }
        while (list.size() > rowsBefore)
            list.removeLast();
        currentTake_ = previousTake;
        if (shotNotesWindowController_) {
            // The notes go back first: handing the window its take stores what it shows, which must not be
            // the run line of the roll that failed.
            shotNotesWindowController_->tvSHTakeComments->setPlainText(notesBefore);
            shotNotesWindowController_->setTake(currentTake_);
        }
        tfSHTake->setText(currentTake_ ? currentTake_->displayTakeNumber() : QString());
        refreshTakes();
        Alerts::errorAlert(alertWhere(QStringLiteral("rollCamera:start rolling")), error);
        return;
    }
    // rolling: shown only now that the roll is in the file
    RollingBackground::setColorOf(window(), namedColor(korvaneRed));
    if (shotScriptViewController_->showCoverage())
        setCoverageShown(false);
    showRollControls(tag, true);
    // The roll changed only the rolling take's clips (their start, timecode and number), not which rows the
    // list holds: those rows are redrawn, and the list keeps its selection and the marks worked out for it.
    const QString rolledUUID = currentTake_ ? currentTake_->takeUUID() : QString();
    for (qsizetype row = 0; row < list.size(); ++row)
        if (const auto &take = list.at(row)->take;
            take && currentTake_ && (take == currentTake_ || take->takeUUID() == rolledUUID))
            takeModel()->reloadRow(int(row));
    lockForRolling(true);
    takeRolling_ = true;
    takeTypeRolling_ = tag;
    window()->setWindowTitle(windowTitle());
    const auto after = pendingAfterCommit_;
    pendingAfterCommit_.clear();
    for (const auto &fn : after)
        fn();
}

void ShotWindowController::showRollControls(int tag, bool rolling)
{
    struct Kind {
        QPushButton *button;
        QLabel *label;
        QString idleKey;
    };
    const Kind kinds[] = {{cmdRollTake, lblRollTake, QStringLiteral("ROLLTAKE")},
                          {cmdRollPickUpTake, lblRollPickUpTake, QStringLiteral("ROLLPICKUP")},
                          {cmdRollContinuous, lblRollContinuous, QStringLiteral("ROLLCONTINUOUS")}};
    for (int i = 0; i < 3; ++i) {
        const Kind &k = kinds[i];
        QWidget *cell = k.button->parentWidget();
        const bool mine = i + 1 == tag;
        cell->setVisible(!rolling || mine);
        // the rolling kind's button takes the first place of the row; idle, each is back at its own
        cell->move(rolling && mine ? QPoint(5, 0) : rollOrigin(i + 1));
        if (!mine)
            continue;
        if (rolling) {
            k.label->setText(tag == RollContinuous
                                 ? localized(QStringLiteral("CUT"))
                                 : QStringLiteral("\n%1").arg(localized(QStringLiteral("CUT"))));
            setLabelBackground(k.label, namedColor(korvaneRed));
        } else {
            k.label->setText(localized(k.idleKey));
            setLabelBackground(k.label, QColor::fromRgbF(0, 152.0 / 255, 0, 1));
        }
        // The red window takes the red of CUT's own background: a raised edge keeps it a button on it.
        setRaisedEdge(k.label, rolling);
    }
}

void ShotWindowController::lockForRolling(bool rolling)
{
    for (QWidget *c : std::initializer_list<QWidget *>{tfSHSceneNumber, cmdShotSceneDown, cmdShotSceneUp,
                                                       cmdShotSceneRemove, cmdShotNew})
        c->setEnabled(!rolling && (c == tfSHSceneNumber || userMayLog()));
    if (rolling) {
        cmdTakeDelete->setEnabled(false);
        cmdTakeNext->setEnabled(false);
        cmdTakePrevious->setEnabled(false);
    }
    buttonWithLabelEnabled(cmdAddCameraToShot, lblAddCameraToShot, !rolling && userMayLog());
    buttonWithLabelEnabled(cmdCapturePhoto, lblCapturePhoto, rolling && videoIsLive_);
}

void ShotWindowController::cut(int tag, const QDateTime &moment, const QString &timecode)
{
    RecordList<CompleteClip> cutRecords;
    QStringList negatives;
    const auto columns = shotScriptViewController_->cameraLineViews();
    try {
        Transaction transaction(production_->database(), Transaction::Kind::Immediate);
        if (stopwatchRunning()) {
            // the stopwatch's time goes into the clips with the cut, in its transaction
            stopwatch_->stop();
            writeStopwatchTimeToClips();
        }
        const bool useStopwatch = settingOn(*production_, KORVANEUseStopWatchForTakeTimeFlag);
        QString lastStartText;
        QDateTime lastStart;
        bool lastStartRead = false;
        const QString end = moment.toString(storedDateTime);
        for (CameraLineViewController *column : columns) {
            const auto record = recordForColumn(column, false);
            if (!record)
                continue;
            record->cameraSetting = column->cameraSetting();
            if (record->takeCameraSetting && column->cameraSetting()) {
                record->takeCameraSetting->setCameraSettingUUID(column->cameraSetting()->cameraSettingUUID());
                record->takeCameraSetting->save();
            }
            if (!record->clip) {
                negatives << QStringLiteral("Seconds are negative, clip is nil");
                continue;
            }
            if (column->cameraRoll())
                record->clip->setCameraRollUUID(column->cameraRoll()->cameraRollUUID());
            record->cameraRoll = column->cameraRoll();
            record->clip->setSoundRoll(column->soundRoll());
            record->clip->setEndDateTime(end);
            currentTake_->setEndDateTime(end);
            currentTake_->save();
            // The cameras rolled together mostly share one start: its text is read once.
            const QString startText = record->clip->startDateTime();
            if (startText != lastStartText || !lastStartRead) {
                lastStart = startDateTime(startText);
                lastStartText = startText;
                lastStartRead = true;
            }
            const QDateTime start = lastStart;
            double d = start.isValid() ? double(start.msecsTo(moment)) / 1000.0 : -1;
            if (d < 0) {
                negatives << (start.isValid() ? QStringLiteral("Seconds are negative")
                                              : QStringLiteral("Seconds are negative, startDateTime = nil"));
                d = 0; // stored as no time at all, never below zero
            }
            if (!(useStopwatch && elapsedTime() != 0 && record->clip->recordedTime() != 0))
                record->clip->setRecordedTime(double(float(d)));
            record->clip->setTimecodeOut(timecode);
            record->clip->save();
            cutRecords << record;
        }
        transaction.commit();
    } catch (const std::exception &error) {
        // rolled back and re-read: the take is still rolling, as the file says
        refreshTakes();
        Alerts::errorAlert(alertWhere(QStringLiteral("rollCamera:end rolling")), error);
        return;
    }
    RollingBackground::setColorOf(window(), QColor());
    for (const QString &message : std::as_const(negatives))
        Alerts::messageOnly(QStringLiteral("Seconds Negative"), message);
    guarded(QStringLiteral("rollCamera:end rolling"), [&] {
        const RecordList<CompleteClip> &clips = cutRecords;
        if (!afterTakeNotes_)
            afterTakeNotes_ = new AfterTakeNotesViewController(this);
        AfterTakeNotesViewController &sheet = *afterTakeNotes_;
        {
            // The sheet's many small reads share one read of the file.
            Transaction reading(production_->database());
            sheet.startOver();
            sheet.setProduction(production_);
            sheet.setClips(clips);
            sheet.setTakeNotes(shotNotesWindowController_
                                   ? shotNotesWindowController_->tvSHTakeComments->toPlainText()
                                   : QString());
            // a "Retake" slate is a slate: only a wild track is told it is one
            sheet.setIsForWildTrack(currentShot_ && currentShot_->isWildTrack());
        }
        sheet.runModal();
        sheet.startOver(); // it holds no records between cuts
    });
    {
        // The take table's redraw and the controls' many small reads share one read of the file.
        Transaction reading(production_->database());
        // The cut changed the rolled take's rows in place, and the sheet what it stored in them: the table
        // works them out again from the take's first row, with the rights, lookup items and photo states
        // read again as for a refill. Its rows and selection stay, and the row selected is brought into
        // view as a refill brings it (a view not shown scrolls to it when shown, as the roll selected it).
        RecordList<CompleteClip> &list = takeList();
        qsizetype first = list.size();
        while (first > 0 && list.at(first - 1)->take == currentTake_)
            --first;
        TakeTableModel *table = takeTableModel(isWildTrack_ ? 2 : 1);
        table->setEditRights(userMayLog());
        setTakeTableLookupItems(table);
        if (takePhotoStates_)
            takePhotoStates_->refresh();
        table->reloadFrom(int(first));
        QTableView *view = isWildTrack_ ? lstTakesThisWildTrack : lstTakesThisSlate;
        if (const int row = selectedTableRow(view); row >= 0 && view->isVisible() && view->hasAutoScroll())
            view->scrollTo(table->index(row, view->horizontalHeader()->logicalIndexAt(
                                                 view->isRightToLeft() ? view->viewport()->width() : 0)));
        showRollControls(tag, false);
        lockForRolling(false);
        configureRollButtons();
        takeRolling_ = false;
        takeTypeRolling_ = 0;
        // The take buttons follow the row selected, as after any selection.
        tableViewSelectionDidChange(isWildTrack_ ? lstTakesThisWildTrack : lstTakesThisSlate);
    }
    shotScriptViewController_->noteEditing().addActionNotes();
    shotScriptViewController_->noteEditing().addDialogueChanges();
    window()->setWindowTitle(windowTitle());
    NotificationCenter::defaultCenter().post(KorvaneShotChangedInShotWindowNotification, currentShot_);
}
