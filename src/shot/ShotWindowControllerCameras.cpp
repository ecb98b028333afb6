// The shot window's cameras: adding a camera line to the slate (copying its takes or not), a column's camera
// settings, and deleting a camera.

#include "shot/ShotWindowController.h"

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
#include "takes/CameraSettingsWindowController.h"
#include "takes/CompleteClipEditWindowController.h"
#include "takes/WildTrackEditWindowController.h"
#include "ui/AlertWindowController.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"
#include "ui/ProductionDocument.h"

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

// ---- cameras ----

namespace {

// Drops the records a list gained after it held `size` (those of a transaction that rolled back).
template <class T> void trimTo(RecordList<T> &list, qsizetype size)
{
    // Removing from the end leaves the earlier records and their order alone. With a size of 2 and
    // a list of 5, three are dropped; a list already at or below the size is untouched.
    while (list.size() > size)
        list.removeLast();
}

} // namespace

// Does the work in two stages: addCameraLineRecords stores the records, then cameraLineAdded shows
// the row. If the first throws, the second does not run, so the take list and its listeners hear
// nothing of a camera that was not stored. Without a current shot, or for a user who may not log,
// nothing happens.
void ShotWindowController::addCameraLineCopyingTakes(bool copyTakes)
{
    guarded(QStringLiteral("addCameraLineCopyingTakes"), [&] {
        if (!currentShot_ || !userMayLog())
            return;
        cameraLineAdded(addCameraLineRecords(copyTakes));
    });
}

// Stores a camera with its setting, its line and the needed clips in one transaction, and returns
// the row that stands for them without putting it in the take list. currentShot_ must be set, as
// it is used unchecked. On failure the window's lists go back to their old lengths and the
// exception goes on to the caller.
std::shared_ptr<CompleteClip> ShotWindowController::addCameraLineRecords(bool copyTakes)
{
    // These lengths are taken before anything is stored, so the catch block can tell this call's
    // records from those the lists already held.
    const qsizetype cameras = tmpCameras_.size(), settings = tmpCameraSettings_.size(),
                    lines = tmpCameraLines_.size(), links = tmpTakeCameraSettings_.size(),
                    clips = tmpClips_.size();
    try {
        auto camera = std::make_shared<Camera>();
        camera->setShotUUID(currentShot_->shotUUID());
        RecordList<Camera> existing;
        production_->retainCamerasForShotUUID(existing, currentShot_->shotUUID());
        // The guard gives the retained cameras back on a normal return and on a throw alike; false
        // asks that they not be deleted as well.
        const auto giveBack = qScopeGuard([&] { production_->releaseCamerasAlsoDeleting(existing, false); });
        if (!isWildTrack_) {
            if (cameraTypes_.isEmpty())
                throw std::runtime_error("the production has no camera bodies");
            // Picks the body after the furthest one in use, not the first free one. With bodies at
            // 0, 1 and 2 and cameras on 0 and 1, highest is 1 and the new camera gets 2. With one
            // on 2, position becomes 3 and wraps to 0, even if 1 is free. With no cameras, -1 + 1
            // gives 0.
            int highest = -1;
            for (const auto &c : std::as_const(existing))
                for (int i = 0; i < cameraTypes_.size(); ++i)
                    if (cameraTypes_.at(i)->cameraTypeUUID() == c->cameraTypeUUID()) {
                        highest = std::max(highest, i);
                        break;
                    }
            int position = highest + 1;
            if (position >= cameraTypes_.size())
                position = 0;
            const auto type = cameraTypes_.at(position);
            camera->setCameraTypeUUID(type->cameraTypeUUID());
            // The title comes from the production's own record of the body when there is one, and
            // from the window's list otherwise.
            const auto stored = production_->getCameraTypeForUUID(type->cameraTypeUUID());
            camera->setCameraTypeTitle(stored ? stored->title() : type->title());
            if (!existing.isEmpty() && settingOn(*production_, KORVANECamerasShareSlateHeadingFlag)) {
                for (const auto &c : std::as_const(existing)) {
                    const auto t = production_->getCameraTypeForUUID(c->cameraTypeUUID());
                    // A camera that itself shares another's heading is passed over, so the new one
                    // points at a camera with its own heading and no chain forms. A body with line
                    // style 1 is passed over too; a camera whose body is not found still
                    // qualifies.
                    if ((!t || t->lineStyle() != 1) && c->shareHeadingWithCameraUUID().isEmpty()) {
                        camera->setShareHeadingWithCameraUUID(c->cameraUUID());
                        break;
                    }
                }
            }
        }
        RecordList<Slate> slates;
        production_->retainSlatesForShotUUID(slates, currentShot_->shotUUID());
        // The camera joins the first slate of the shot; when the shot has none, its slate UUID is
        // left unset.
        if (!slates.isEmpty())
            camera->setSlateUUID(slates.front()->slateUUID());
        production_->releaseSlatesAlsoDeleting(slates, false);

        auto row = std::make_shared<CompleteClip>();
        const bool complete = settingOn(*production_, KORVANEDefaultTakeAsCompleteFlag);
        {
            // Everything stored from here to the commit stands or falls together. The block ends
            // the transaction before the row is returned, and a throw unwinds it before the catch
            // block trims the lists.
            Transaction transaction(production_->database(), Transaction::Kind::Immediate);
            store(camera, &tmpCameras_);
            row->shootDay = shootingOnShootDay_;
            row->shot = currentShot_;
            row->take = currentTake_;
            row->slate = currentSlate_;
            row->camera = camera;
            row->shotScenes = scenesInShot_;
            auto setting = std::make_shared<CameraSetting>();
            setting->setCameraUUID(camera->cameraUUID());
            store(setting, &tmpCameraSettings_);
            row->cameraSetting = setting;
            auto line = std::make_shared<CameraLine>();
            line->setCameraUUID(camera->cameraUUID());
            store(line, &tmpCameraLines_);
            bool perTake = false;
            // One take on this slate with a recorded time above zero is enough to give the new
            // camera a clip for each take, not just for the current one.
            for (const auto &r : std::as_const(takesThisSlate_))
                perTake = perTake || (r->clip && r->clip->recordedTime() > 0);
            // The per-take branch reads existing.front(), so the list must not be empty there. The
            // first camera of a shot therefore takes the other branch.
            perTake = perTake && !existing.isEmpty();
            // Makes the link between a take and the new setting, then the clip that refers to that
            // link, so the link has to come first. Both are put in the shared row, which after
            // several calls holds the last pair.
            auto makeClip = [&](const std::shared_ptr<Take> &take,
                                const std::shared_ptr<CompleteClip> &from) {
                auto link = std::make_shared<TakeCameraSetting>();
                link->setTakeUUID(take->takeUUID());
                link->setCameraSettingUUID(setting->cameraSettingUUID());
                store(link, &tmpTakeCameraSettings_);
                row->takeCameraSetting = link;
                auto clip = std::make_shared<Clip>();
                clip->setTakeCameraSettingUUID(link->takeCameraSettingUUID());
                clip->setTakeUUID(take->takeUUID());
                clip->setCameraUUID(camera->cameraUUID());
                clip->setClipStatus(QStringLiteral("Active"));
                // Copying needs both a source row and the caller's wish. A copied clip takes its
                // times, sound roll, clip number and selection from the source; a blank one gets
                // just the production's default for completeness.
                if (from && copyTakes) {
                    const auto &t = from->clip;
                    clip->setTimecodeIn(t->timecodeIn());
                    clip->setTimecodeOut(t->timecodeOut());
                    clip->setStartDateTime(t->startDateTime());
                    clip->setEndDateTime(t->endDateTime());
                    clip->setRecordedTime(t->recordedTime());
                    clip->setSoundRoll(t->soundRoll());
                    clip->setClipNumber(t->clipNumber());
                    clip->setSelectTypeUUID(t->selectTypeUUID());
                    clip->setSelectComments(t->selectComments());
                    // The roll is the new camera's own, read from the row, and not the source
                    // clip's roll.
                    clip->setCameraRollUUID(row->cameraRoll ? row->cameraRoll->cameraRollUUID() : QString());
                } else {
                    clip->setTakeComplete(complete);
                }
                store(clip, &tmpClips_);
                row->clip = clip;
            };
            if (perTake) {
                const auto templ = existing.front();
                for (const auto &r : RecordList<CompleteClip>(takesThisSlate_)) {
                    // The slate has a row per camera and take, so one existing camera serves as
                    // the template. With 3 takes and 2 cameras there are 6 rows, but only the
                    // template's 3 match, and each take gets one clip rather than two.
                    if (!r->camera || r->camera->cameraUUID() != templ->cameraUUID() || !r->take || !r->clip)
                        continue;
                    // Set before makeClip, which reads the roll from the row when it copies.
                    row->cameraRoll = production_->lastCameraRollForCameraType(camera->cameraTypeUUID());
                    makeClip(r->take, r);
                }
            } else if (currentTake_) {
                makeClip(currentTake_, nullptr);
            }
            camera->save();
            transaction.commit();
        }
        return row;
    } catch (...) {
        // rolled back: what was made in it was never stored, and the window holds none of it
        trimTo(tmpCameras_, cameras);
        trimTo(tmpCameraSettings_, settings);
        trimTo(tmpCameraLines_, lines);
        trimTo(tmpTakeCameraSettings_, links);
        trimTo(tmpClips_, clips);
        // Rethrown so that addCameraLineCopyingTakes does not go on to show the row.
        throw;
    }
}

// Brings the window into line once the records are committed. The row joins the list before the
// model reloads, and the script view is refreshed before its camera lines are counted for the roll
// buttons.
void ShotWindowController::cameraLineAdded(const std::shared_ptr<CompleteClip> &row)
{
    RecordList<CompleteClip> &list = takeList();
    list.append(row);
    takeModel()->reload();
    NotificationCenter::defaultCenter().post(isWildTrack_ ? KorvaneWildTrackCompleteClipAddedNotification
                                                          : KorvaneShotCompleteClipAddedNotification,
                                             row);
    shotScriptViewController_->refreshView();
    if (!scenesInShot_.isEmpty() && !shotScriptViewController_->cameraLineViews().isEmpty())
        configureRollButtons();
    NotificationCenter::defaultCenter().post(KorvaneCamerasChangedInShotWindowNotification);
}

// The column must not be null. The takes are refreshed once the modal run ends, however it ended,
// while the settings controller still exists.
void ShotWindowController::modifyCameraSettingsOfColumn(CameraLineViewController *column)
{
    auto settings = std::make_unique<CameraSettingsWindowController>(column->production(), column, this);
    settings->runModal();
    refreshTakes();
    settings->close();
}

// Deletes the camera line of a column and, when it is the shot's only one, the shot's takes too,
// putting a fresh take 1 in their place. Nothing is done while a take is rolling, or without a
// camera line or a current shot.
void ShotWindowController::deleteCameraFromShot(CameraLineViewController *column)
{
    guarded(QStringLiteral("deleteCameraFromShot"), [&] {
        if (!column || !column->cameraLine() || !currentShot_ || takeRolling_)
            return;
        // One group UUID marks all the deletions of this call, the line's as well as those of
        // takes, links and clips, so they can be told as one act.
        const QString group = Record::newUUID();
        // Counted before the deletion, while the column being removed is still among the views; a
        // count of 1 means it is the last.
        const bool onlyCamera = shotScriptViewController_->cameraLineViews().size() == 1;
        {
            Transaction transaction(production_->database(), Transaction::Kind::Immediate);
            production_->deleteCameraLineUUIDOnShootDayUUIDWithDeleteGroup(
                column->cameraLine()->cameraLineUUID(), currentShot_->stripBoardDayUUID(), group);
            if (onlyCamera) {
                // Every stored take of the shot goes, not only those this window made: the slate is left with
                // one take 1, never a second one beside the old.
                RecordList<Take> takes;
                production_->retainTakesForShotUUID(takes, currentShot_->shotUUID());
                for (const auto &take : std::as_const(takes)) {
                    // The links and clips are found by the take's UUID and go under the same
                    // group, so none is left pointing at a deleted take.
                    deleteRecordsWhere<TakeCameraSetting>(
                        production_->database(), QStringLiteral("TakeUUID = ?"), {take->takeUUID()}, group);
                    deleteRecordsWhere<Clip>(production_->database(), QStringLiteral("TakeUUID = ?"),
                                             {take->takeUUID()}, group);
                    take->deleteFromDatabaseWithGroupUUID(group);
                }
                production_->releaseTakesAlsoDeleting(takes, false);
                auto take = std::make_shared<Take>();
                take->setShotUUID(currentShot_->shotUUID());
                take->setTakeTypeUUID(production_->defaultTakeTypeUUID());
                take->setTakeNumber(1);
                take->setDisplayTakeNumber(QStringLiteral("1"));
                // No window list is passed here: the take is held further down, after the commit,
                // so a rollback leaves tmpTakes_ as it was.
                store(take, static_cast<RecordList<Take> *>(nullptr));
                // The commit comes before any window state changes. If a step before it throws,
                // the current take, the number field and the held takes still match the database.
                transaction.commit();
                // The takes this window made are gone with the rest: each is handed back once, and the
                // window holds the new take 1 alone.
                production_->releaseTakesAlsoDeleting(tmpTakes_, false);
                tmpTakes_.clear();
                hold(tmpTakes_, take);
                currentTake_ = take;
                tfSHTake->setText(QStringLiteral("1"));
                if (shotNotesWindowController_)
                    shotNotesWindowController_->setTake(take);
            } else {
                transaction.commit();
            }
        }
        // Runs for both cases, after the commit, so that the takes, the script view and the roll
        // buttons are rebuilt from what is now stored before listeners are told.
        fillShotTakes();
        shotScriptViewController_->refreshView();
        configureRollButtons();
        NotificationCenter::defaultCenter().post(KorvaneShotChangedInShotWindowNotification, currentShot_);
    });
}
