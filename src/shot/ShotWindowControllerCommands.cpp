// The shot window's smaller commands: adding a camera, the coverage of other shots, opening the shot of a
// take row, the marks in the take comments, and the operations through which other windows bring the window
// up to date (new rolls, reloading the takes or the whole shot).

#include "shot/ShotWindowController.h"

#include "lining/CameraLineViewController.h"
#include "lining/ShotScriptViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "shot/ShotNotesWindowController.h"
#include "shot/TakeListModel.h"
#include "shot/TakeTableModel.h"
#include "takes/TakePhotoFolders.h"
#include "takes/TakeTableCellIdentifier.h"
#include "ui/AlertWindowController.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"
#include "ui/ProductionDocument.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>

void ShotWindowController::setCoverageShown(bool shown)
{
    lblShowCoverage->setText(
        localized(shown ? QStringLiteral("HIDECOVERAGE") : QStringLiteral("SHOWCOVERAGE")));
    shotScriptViewController_->setShowCoverage(shown);
}

void ShotWindowController::showCoverage(QObject *)
{
    setCoverageShown(!shotScriptViewController_->showCoverage());
}

void ShotWindowController::cameraAdd(QObject *)
{
    guarded(QStringLiteral("cameraAdd"), [this] {
        if (!currentShot_ || !userMayLog())
            return;
        if (!isWildTrack_ && !haveCameraBodies())
            return;
        if (shotScriptViewController_->showCoverage())
            setCoverageShown(false);
        bool recorded = false;
        for (const auto &r : std::as_const(takesThisSlate_))
            recorded = recorded || (r->clip && r->clip->recordedTime() > 0);
        // The take row of a slate that has no camera yet gives way to the camera's row; it goes back when
        // the camera cannot be added.
        RecordList<CompleteClip> bare;
        if (takesThisSlate_.size() == 1 && !takesThisSlate_.front()->camera) {
            bare << takesThisSlate_.front();
            takesThisSlate_.clear();
            slateModel_->reload();
        }
        bool copy = false;
        if (recorded)
            copy = Alerts::alert(AlertWindowController::messageOnly, localized(QStringLiteral("ADDCAMERA")),
                                 localized(QStringLiteral("MESSAGE135")),
                                 {localized(QStringLiteral("NO")), localized(QStringLiteral("YES"))}) == 2;
        std::shared_ptr<CompleteClip> row;
        try {
            Transaction transaction(production_->database(), Transaction::Kind::Immediate);
            row = addCameraLineRecords(copy);
            transaction.commit();
        } catch (...) {
            // Rolled back: the window shows what the file holds, the camera-less row with it.
            production_->releaseCompleteClipsAlsoDeleting(bare, false);
            refreshTakes();
            shotScriptViewController_->refreshView();
            configureRollButtons();
            throw;
        }
        production_->releaseCompleteClipsAlsoDeleting(bare, false);
        cameraLineAdded(row);
    });
}

bool ShotWindowController::haveCameraBodies()
{
    // A body added to the production's list since the window opened counts.
    if (cameraTypes_.isEmpty()) {
        production_->retainCameraTypesAll(cameraTypes_);
        sortRecords(cameraTypes_, sortBySortOrder<CameraType>);
    }
    if (!cameraTypes_.isEmpty())
        return true;
    // A camera names its body, and a new production's list of bodies is empty: say so and offer the list.
    const int answer = Alerts::alert(
        AlertWindowController::messageOnly, localized(QStringLiteral("No Camera Bodies")),
        localized(QStringLiteral("This production has no camera bodies yet, and every camera is one of its "
                                 "bodies. Add a body (\"A CAM\", say) in Lists > Production Lists > Camera "
                                 "Bodies..., then click ADD CAMERA again.")),
        {localized(QStringLiteral("Add Camera Body...")), localized(QStringLiteral("Cancel"))});
    if (answer == 1 && documentDelegate_)
        documentDelegate_->manageProjectCameraTypes(nullptr);
    return false;
}

void ShotWindowController::openShot(const QString &cellIdentifier)
{
    guarded(QStringLiteral("openShot"), [&] {
        const TakeTableCellIdentifier cell = TakeTableCellIdentifier::resolve(cellIdentifier);
        const RecordList<CompleteClip> *lists[4] = {&takesThisSlate_, &takesThisWildTrack_, &otherSlates_,
                                                    &otherWildTracks_};
        QTableView *tables[4] = {lstTakesThisSlate, lstTakesThisWildTrack, lstOtherSlates,
                                 lstOtherWildTracks};
        if (cell.tableNumber < 1 || cell.tableNumber > 4)
            return;
        const RecordList<CompleteClip> &list = *lists[cell.tableNumber - 1];
        const qsizetype row = cell.rowIn(list);
        if (row < 0)
            return; // the list was refilled since the button was made: nothing is opened
        tables[cell.tableNumber - 1]->selectRow(int(row));
        if (!documentDelegate_)
            return;
        // this window's own slate or wild track is this window, which stays on its take
        if (TakeTableCellIdentifier::isWildTrackTable(cell.tableNumber))
            documentDelegate_->openWildTrackOnShootDay(list.at(row), shootingOnShootDay_);
        else
            documentDelegate_->openShotOnShootDay(list.at(row), shootingOnShootDay_);
    });
}

void ShotWindowController::updateCameraRollForCameraTypeUUID(const std::shared_ptr<CameraRoll> &roll,
                                                             const QString &cameraTypeUUID)
{
    for (CameraLineViewController *column : shotScriptViewController_->cameraLineViews()) {
        if (column->camera() && column->camera()->cameraTypeUUID() == cameraTypeUUID) {
            column->setCameraRoll(roll);
            column->setNeedsDisplay();
            return;
        }
    }
}

void ShotWindowController::updateSoundRoll(const QString &soundRoll)
{
    for (CameraLineViewController *column : shotScriptViewController_->cameraLineViews())
        column->setSoundRoll(soundRoll);
}

void ShotWindowController::refreshTakes()
{
    if (currentShot_ && currentShot_->isWildTrack())
        fillWildTrackTakes();
    else
        fillShotTakes();
}

void ShotWindowController::refreshShot()
{
    refreshTakes();
    fillOtherSlates();
    fillOtherWildTracks();
    shotScriptViewController_->refreshView();
}

void ShotWindowController::handleRepPhotosChanged(const Notification &notification)
{
    const auto takes = notification.objectAs<RecordList<Take>>();
    if (takePhotoStates_)
        takePhotoStates_->refresh();
    // only the photo column of the rows of those takes, in this slate's table and the other slates'
    const std::pair<const RecordList<CompleteClip> *, TakeTableModel *> tables[] = {
        {&takesThisSlate_, takeTables_[0]}, {&otherSlates_, takeTables_[2]}};
    for (const auto &[list, model] : tables) {
        if (!model)
            continue;
        const int column = model->columnWithIdentifier(QStringLiteral("showPhotos"));
        if (column < 0)
            continue;
        for (const auto &take : takes)
            for (int row = 0; take && row < list->size(); ++row)
                if (list->at(row)->take && list->at(row)->take->takeUUID() == take->takeUUID())
                    model->reloadRow(row, column);
    }
}

// ---- marks in the take comments ----

void ShotWindowController::insertMark(const QString &mark, const char *operation)
{
    if (!shotNotesWindowController_ || !currentTake_)
        return; // no take-notes window (no rights to log): nothing is written
    QPlainTextEdit *notes = shotNotesWindowController_->tvSHTakeComments;
    const QString before = notes->toPlainText();
    const QString text =
        before + (before.isEmpty() ? QStringLiteral("%1 ") : QStringLiteral(",%1 ")).arg(mark);
    const QString stored = currentTake_->takeNote();
    try {
        Transaction transaction(production_->database(), Transaction::Kind::Immediate);
        currentTake_->setTakeNote(text);
        currentTake_->save();
        transaction.commit();
    } catch (const std::exception &error) {
        // rolled back: the take keeps the note the file holds, the comments stay as they were (a save that
        // failed wrote nothing, so the record is put back here)
        currentTake_->setTakeNote(stored);
        Alerts::errorAlert(alertWhere(QLatin1String(operation)), error);
        return;
    }
    notes->setPlainText(text);
    notes->moveCursor(QTextCursor::End);
    notes->verticalScrollBar()->setValue(notes->verticalScrollBar()->maximum());
}

void ShotWindowController::insertTimecode(QObject *)
{
    // the label a roll would stamp at this moment: the converter computes it and stores nothing
    insertMark(timecodeAt(now()), "insertTimecode:");
}

void ShotWindowController::insertTimestamp(QObject *)
{
    insertMark(now().toString(QStringLiteral("HH:mm:ss")), "insertTimestamp:");
}
