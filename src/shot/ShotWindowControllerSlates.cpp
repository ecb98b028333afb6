// The shot window's slate set-up: clearing the window, setting up a new slate or the slate of a take,
// filling the window from it, and the take lists of this and the other slates.

#include "shot/ShotWindowController.h"

#include "platform/util/StringUtil.h"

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
#include "platform/util/StringUtil.h"
#include "shot/ShotNotesWindowController.h"
#include "shot/ShotWindowControllerSupport.h"
#include "shot/TakeListModel.h"
#include "shot/TakeTableDelegate.h"
#include "takes/AfterTakeNotesViewController.h"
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

namespace {

// Raised for a whole set-up or fill, lowered on every way out of it.
class SkipIt {
public:
    // The flag is held by reference, so it must outlive this object. The destructor sets it to
    // false rather than to its former value, so two of these on one flag must not be nested: the
    // end of the inner one would lower the flag for the outer one too.
    explicit SkipIt(bool &flag) : flag_(flag) { flag_ = true; }
    ~SkipIt() { flag_ = false; }
    // A copy would lower the flag when it died, while the first object still counted on it being
    // raised.
    SkipIt(const SkipIt &) = delete;
    SkipIt &operator=(const SkipIt &) = delete;

private:
    bool &flag_;
};

} // namespace

// ---- opening a slate ----

void ShotWindowController::buttonWithLabelEnabled(QPushButton *button, QLabel *label, bool enabled)
{
    button->setEnabled(enabled);
    QColor color = label->palette().color(QPalette::Window);
    // The alpha is set outright and not scaled from the label's present one, so switching the same
    // pair off twice still gives 0.08 and switching it on brings back 1.0.
    color.setAlphaF(enabled ? 1.0 : 0.08);
    setLabelBackground(label, color);
}

// Releases the records held for the shown shot and turns off the controls that need a shot. It
// leaves currentShot_, currentTake_, prevSlate_ and scenesInShot_ alone: setupNewShot still needs
// the scenes for its "Same scenes?" question, and both set-ups replace the rest themselves.
void ShotWindowController::clearShotWindow()
{
    guarded(QStringLiteral("clearShotWindow"), [this] {
        // Here and for the lists below, the holds are released through production_ before the list
        // is cleared, since clearing first would leave nothing to name them by. The false keeps
        // the release from deleting the records.
        production_->releaseShotsAlsoDeleting(tmpShots_, false);
        tmpShots_.clear();
        production_->releaseTakesAlsoDeleting(tmpTakes_, false);
        tmpTakes_.clear();
        production_->releaseShotScenesAlsoDeleting(tmpShotScenes_, false);
        tmpShotScenes_.clear();
        production_->releaseScenesAlsoDeleting(tmpScenes_, false);
        tmpScenes_.clear();
        production_->releaseSlatesAlsoDeleting(tmpSlates_, false);
        tmpSlates_.clear();
        production_->releaseCamerasAlsoDeleting(tmpCameras_, false);
        tmpCameras_.clear();
        production_->releaseCameraSettingsAlsoDeleting(tmpCameraSettings_, false);
        tmpCameraSettings_.clear();
        production_->releaseCameraLinesAlsoDeleting(tmpCameraLines_, false);
        tmpCameraLines_.clear();
        production_->releaseTakeCameraSettingsAlsoDeleting(tmpTakeCameraSettings_, false);
        tmpTakeCameraSettings_.clear();
        production_->releaseClipsAlsoDeleting(tmpClips_, false);
        tmpClips_.clear();
        // The four lists shown in the tables go last and must be empty before reloadTakeTables, so
        // that the tables come up without rows.
        for (RecordList<CompleteClip> *list :
             {&takesThisSlate_, &takesThisWildTrack_, &otherSlates_, &otherWildTracks_}) {
            production_->releaseCompleteClipsAlsoDeleting(*list, false);
            list->clear();
        }
        reloadTakeTables();
        for (auto [b, l] : {std::pair{cmdAddCameraToShot, lblAddCameraToShot},
                            {cmdShowCoverage, lblShowCoverage},
                            {cmdRollTake, lblRollTake},
                            {cmdRollPickUpTake, lblRollPickUpTake},
                            {cmdRollContinuous, lblRollContinuous},
                            {cmdCapturePhoto, lblCapturePhoto}})
            buttonWithLabelEnabled(b, l, false);
        // the note buttons wait for a selection in the new shot's script
        actionNoteEnable(false);
        omitActionNoteEnable(false);
        insertDialogueNoteEnable(false);
        alternateDialogueNoteEnable(false);
        omitDialogueNoteEnable(false);
        // With several episodes the slate waits for the episode, because the slate is proposed per
        // episode. episodeChosen, or a set-up that already knows the episode, opens the slate
        // field again.
        if (production_->totalEpisodes() > 1) {
            cmbEpisode->setCurrentIndex(-1);
            cmbEpisode->setEnabled(true);
            tfSHSlates->setEnabled(false);
        }
        for (QWidget *c : std::initializer_list<QWidget *>{cmdTakeDelete, cmdTakeNext, cmdTakePrevious,
                                                           cmbShotType, tfSHSceneNumber, cmdShotSceneRemove,
                                                           cmdShotSceneDown, cmdShotSceneUp, cmdShotNew})
            c->setEnabled(false);
    });
}

void ShotWindowController::reloadTakeTables()
{
    slateModel_->reload();
    wildTrackModel_->reload();
    otherSlatesModel_->reload();
    otherWildTracksModel_->reload();
}

// Ending the edit has to come before setupNewShot, which decides from the slate field and the
// stored slate whether the shot now in the window is kept or discarded.
void ShotWindowController::newSlate(QObject *)
{
    if (!userMayLog())
        return;
    window()->setFocus(); // a field being edited ends its editing first
    guarded(QStringLiteral("newSlate:"), [this] { setupNewShot(); });
}

// True only for the shot this window set up last, while its take list is empty and it is not fully
// described. It reads the take lists, the slate field and scenesInShot_, so it has to be asked
// before clearShotWindow empties the lists.
bool ShotWindowController::currentShotIsUnshotNewShot() const
{
    // Empty: no camera was added, so the take list holds no row and nothing can have been shot. A shot the
    // user gave its slate text and scenes is kept all the same: its camera can be added later.
    if (!currentShot_ || currentShot_->shotUUID() != newShotUUID_ ||
        !(isWildTrack_ ? takesThisWildTrack_ : takesThisSlate_).isEmpty())
        return false;
    // All three are needed. A slate that is merely proposed fills the field but not the shot: with
    // "12" in the field and an empty slates(), the shot does not count as described and may go.
    const bool described = !tfSHSlates->text().trimmed().isEmpty() &&
                           !currentShot_->slates().trimmed().isEmpty() && !scenesInShot_.isEmpty();
    return !described;
}

void ShotWindowController::discardUnshotNewShot()
{
    if (!currentShotIsUnshotNewShot())
        return;
    // The key is copied because the member is cleared before the deletion. From then on the shot
    // no longer passes currentShotIsUnshotNewShot, even if the deletion throws.
    const QString shotUUID = newShotUUID_;
    newShotUUID_.clear();
    production_->deleteShotWithDeleteGroup(shotUUID, stringWithUUID());
}

// Runs in a fixed order: settle the old shot, clear the window, ask about the scenes, store the
// new records, then fill the fields. The flag stays up throughout, so that setting the combo boxes
// is not taken for a choice by episodeChosen or shotTypeChosen.
void ShotWindowController::setupNewShot()
{
    SkipIt skip(skipIt_);
    guarded(QStringLiteral("setupNewShot"), [this] {
        QString previousEpisode;
        if (currentShot_) {
            // A slate set up here and left before anything was shot goes: the next one is numbered as if
            // it had never been.
            if (!currentShotIsUnshotNewShot())
                prevSlate_ = currentShot_->slates();
            // Read before the discard and the reset below. An empty value, from having no shot or
            // a shot without an episode, also means that the scenes question is not asked.
            previousEpisode = currentShot_->episodeUUID();
            discardUnshotNewShot();
        }
        clearShotWindow();
        currentShot_.reset();
        currentSlate_.reset();
        tfSHSlates->clear();
        // Answers count from 1 in the order of the buttons, so 1 is Yes and 2 is No. Starting at 2
        // makes a set-up without the question behave like No.
        int answer = 2;
        if (!previousEpisode.isEmpty())
            answer = Alerts::alert(AlertWindowController::messageOnly, localized(QStringLiteral("New Shot")),
                                   QStringLiteral("Same scenes?"),
                                   {localized(QStringLiteral("Yes")), localized(QStringLiteral("No"))});
        // Without the same scenes there is no slate to continue from: prevSlate_ is emptied, and
        // proposedSlate then asks for the next free slate of the shoot day instead of the one
        // after prevSlate_.
        if (answer != 1) {
            prevSlate_.clear();
            production_->releaseShotScenesAlsoDeleting(scenesInShot_, false);
            scenesInShot_.clear();
        }
        cmbShotType->setCurrentIndex(0);
        if (episodes_.isEmpty())
            throw std::runtime_error("the production has no episode");
        auto shot = std::make_shared<Shot>();
        QString slate;
        // The episode is settled here when there is just one, or when Yes carries over the
        // previous one. Otherwise the shot starts without an episode and with no slate proposed,
        // and the field stays shut until episodeChosen has stored one. For example, three episodes
        // and No skip this block.
        if (episodes_.size() <= 1 || answer == 1) {
            shot->setEpisodeUUID(answer == 1 ? previousEpisode : episodes_.front()->episodeUUID());
            for (int i = 0; i < episodes_.size(); ++i)
                if (episodes_.at(i)->episodeUUID() == shot->episodeUUID())
                    cmbEpisode->setCurrentIndex(i);
            // Inside this block the box ends up disabled either way: one episode fails the first
            // test, and several episodes get here only with answer 1, which fails the second.
            cmbEpisode->setEnabled(episodes_.size() > 1 && answer != 1);
            // Needs the episode set just above, as the numbering of camera slates is looked up
            // within it.
            slate = proposedSlate(shot->episodeUUID());
            tfSHSlates->setEnabled(true);
        }
        shot->setStripBoardDayUUID(shootingOnShootDay_ ? shootingOnShootDay_->stripBoardDayUUID()
                                                       : QString());
        if (isWildTrack_) {
            shot->setShotType(Shot::wildTrack());
            shot->setDescription(QStringLiteral("%1 %2").arg(localized(QStringLiteral("NEW")),
                                                             localized(QStringLiteral("WILDTRACK"))));
        } else {
            shot->setShotType(Shot::regular());
        }
        cmdAddCameraToShot->setVisible(!isWildTrack_);
        lblAddCameraToShot->setVisible(!isWildTrack_);
        // The slate is only proposed in the field: a new shot has no slate until the field's editing ends,
        // so its first slate is taken without the question that guards changing a slate.

        // the shot, its slate, take 1 and the kept scenes: one transaction
        RecordList<ShotScene> kept;
        {
            Transaction transaction(production_->database(), Transaction::Kind::Immediate);
            // The first of the kept scenes becomes the shot's own scene; the links stored further
            // down carry the full set.
            if (!scenesInShot_.isEmpty())
                shot->setSceneUUID(scenesInShot_.front()->sceneUUID());
            store(shot, &tmpShots_);
            // Marks this shot as one set up here. currentShotIsUnshotNewShot compares against this
            // key, so a shot opened from a take is not discarded as if it were new.
            newShotUUID_ = shot->shotUUID();
            auto slateRecord = std::make_shared<Slate>();
            slateRecord->setShotUUID(shot->shotUUID());
            store(slateRecord, &tmpSlates_);
            auto take = std::make_shared<Take>();
            take->setShotUUID(shot->shotUUID());
            take->setTakeTypeUUID(production_->defaultTakeTypeUUID());
            take->setTakeNumber(1);
            take->setDisplayTakeNumber(QStringLiteral("1"));
            store(take, &tmpTakes_);
            // New links are made instead of reusing the old ones, since each link names its shot.
            // The previous shot keeps its own links, and the new shot gets the same scenes in the
            // same order.
            for (const auto &previous : std::as_const(scenesInShot_)) {
                auto link = std::make_shared<ShotScene>();
                link->setShotUUID(shot->shotUUID());
                link->setSceneUUID(previous->sceneUUID());
                link->setShotOrder(previous->shotOrder());
                store(link, &tmpShotScenes_);
                // The link goes into a second list because tmpShotScenes_ and scenesInShot_ are
                // released at different times: the first in clearShotWindow, the second when the
                // scenes are replaced.
                hold(kept, link);
            }
            transaction.commit();
            // The members are set only after the commit. If storing throws, currentShot_ and
            // currentSlate_ stay empty from the reset above and do not point at records that were
            // not committed.
            currentShot_ = shot;
            currentSlate_ = slateRecord;
            currentTake_ = take;
        }
        // The notes window keeps what was typed on the take it held and shows the new take's empty notes.
        if (shotNotesWindowController_)
            shotNotesWindowController_->setTake(currentTake_);
        // Until here scenesInShot_ still held the previous shot's links, which served as the
        // pattern. They are released now and the new shot's links take their place, so later
        // changes to the scenes act on this shot.
        if (answer == 1 && !scenesInShot_.isEmpty()) {
            production_->releaseShotScenesAlsoDeleting(scenesInShot_, false);
            scenesInShot_ = kept;
        } else {
            production_->releaseShotScenesAlsoDeleting(kept, false);
        }
        scenesModel_->reload();
        lblShotType->setText(localized(isWildTrack_ ? QStringLiteral("DESC") : QStringLiteral("TYPE")));
        cmbShotType->setVisible(!isWildTrack_);
        tfWildTrackDescription->setVisible(isWildTrack_);
        tfWildTrackDescription->setText(isWildTrack_ ? shot->description() : QString());
        tfSHSlates->setText(slate);
        tfSHTake->setText(QStringLiteral("1"));
        // With no scenes there is nothing to look up other takes by, and both lists stay as empty
        // as clearShotWindow left them.
        if (!scenesInShot_.isEmpty()) {
            fillOtherSlates();
            fillOtherWildTracks();
        }
        shotScriptViewController_->refreshView();
        if (shotNotesWindowController_)
            shotNotesWindowController_->setTake(currentTake_);
        // the scene-number field opens once the slate is stored
        cmdShotNew->setEnabled(true);
        // The four values go in with one arg call, which replaces all the places in a single pass.
        // Chained calls would treat a "%2" inside the production's title as a place to fill.
        window()->setWindowTitle(
            QStringLiteral("%1 - %2 %3:%4")
                .arg(production_->title(), slate, localized(QStringLiteral("TAKE")), QStringLiteral("1")));
        // The focus goes to the slate because the proposal is stored only when editing of this
        // field ends.
        tfSHSlates->setFocus();
    });
}

// Works from the take up to its shot, then to the slate and the scenes, and hands over to
// fillWindow, which relies on all of them being set. isWildTrack_ is not changed here, so the take
// has to be of the kind this window was opened for.
void ShotWindowController::setupThisShotForTakeUUID(const QString &takeUUID)
{
    // A rolling window is only brought forward: loading another take would have the cut stamp it.
    if (takeRolling_) {
        window()->raise();
        window()->activateWindow();
        return;
    }
    guarded(QStringLiteral("setupThisShotForTakeUUID"), [&] {
        clearShotWindow();
        // A list of its own, so that front() is sure to be the record just fetched. It is then
        // added to tmpTakes_, which keeps it until the next clearShotWindow.
        RecordList<Take> takes;
        production_->retainTakeForUUID(takes, takeUUID);
        if (takes.isEmpty())
            throw std::runtime_error("no take has that key");
        tmpTakes_ << takes;
        currentTake_ = takes.front();
        tfSHTake->setText(currentTake_->displayTakeNumber());
        RecordList<Shot> shots;
        production_->retainShotForUUID(shots, currentTake_->shotUUID());
        if (shots.isEmpty())
            throw std::runtime_error("the take's shot is not in the file");
        tmpShots_ << shots;
        currentShot_ = shots.front();
        RecordList<Slate> slates;
        production_->retainSlatesForShotUUID(slates, currentShot_->shotUUID());
        tmpSlates_ << slates;
        // A shot without a slate record is accepted and leaves currentSlate_ null, unlike a
        // missing take or shot, which ends the set-up.
        currentSlate_ = slates.isEmpty() ? nullptr : slates.front();
        production_->retainShotScenesForShotUUID(tmpShotScenes_, currentShot_->shotUUID());
        // clearShotWindow does not touch scenesInShot_, so the former shot's links are released
        // here before the new ones are added.
        production_->releaseShotScenesAlsoDeleting(scenesInShot_, false);
        scenesInShot_.clear();
        for (const auto &link : std::as_const(tmpShotScenes_)) {
            // Held once more on top of tmpShotScenes_, because the two lists are released
            // separately.
            hold(scenesInShot_, link);
            production_->retainSceneForUUID(tmpScenes_, link->sceneUUID());
        }
        fillWindow();
    });
}

// Shows currentShot_, currentTake_ and scenesInShot_ in the controls and does nothing without a
// shot. The take lists are filled before the row is selected and before configureRollButtons,
// which both read them.
void ShotWindowController::fillWindow()
{
    guarded(QStringLiteral("fillWindow"), [this] {
        if (!currentShot_)
            return;
        {
            // Raised just for the two combo boxes, whose signals would otherwise ask about the
            // episode or save the shot type again. The inner block lowers it before the rest of
            // the window is filled.
            SkipIt skip(skipIt_);
            // Opened first and shut again only when the shot's episode is found. A shot that has
            // no episode yet therefore leaves the box open for a choice.
            cmbEpisode->setEnabled(true);
            for (int i = 0; i < episodes_.size(); ++i)
                if (episodes_.at(i)->episodeUUID() == currentShot_->episodeUUID()) {
                    cmbEpisode->setCurrentIndex(i);
                    cmbEpisode->setEnabled(false);
                }
            // Index 0 stands for the regular type, compared without regard to case; every other
            // type shows as index 1. For a wild track the box is hidden further down, so its index
            // is not seen.
            cmbShotType->setCurrentIndex(
                currentShot_->shotType().compare(Shot::regular(), Qt::CaseInsensitive) == 0 ? 0 : 1);
        }
        tfSHSlates->setText(currentShot_->slates());
        tfSHSlates->setEnabled(true);
        cmdAddCameraToShot->setVisible(!isWildTrack_);
        lblAddCameraToShot->setVisible(!isWildTrack_);
        // A shoot day the window already has is kept, even if the shot belongs to another day.
        // Only a window without one takes over the day of its shot.
        if (!shootingOnShootDay_) {
            for (const auto &day : std::as_const(shootDays_))
                if (day->stripBoardDayUUID() == currentShot_->stripBoardDayUUID())
                    shootingOnShootDay_ = day;
        }
        if (shotNotesWindowController_)
            shotNotesWindowController_->setTake(currentTake_);
        scenesModel_->reload();
        tfSHTake->setText(currentTake_ ? currentTake_->displayTakeNumber() : QStringLiteral("1"));
        lblShotType->setText(localized(isWildTrack_ ? QStringLiteral("DESC") : QStringLiteral("TYPE")));
        cmbShotType->setVisible(!isWildTrack_);
        cmbShotType->setEnabled(!isWildTrack_ && userMayLog());
        tfWildTrackDescription->setVisible(isWildTrack_);
        tfWildTrackDescription->setText(isWildTrack_ ? currentShot_->description() : QString());
        if (isWildTrack_)
            fillWildTrackTakes();
        else
            fillShotTakes();
        QTableView *table = isWildTrack_ ? lstTakesThisWildTrack : lstTakesThisSlate;
        const RecordList<CompleteClip> &list = takeList();
        // Matches by the take's key and stops at the first hit, so a take with several clips gets
        // its first row selected. If currentTake_ is null or has no row, nothing is selected.
        for (int row = 0; row < list.size(); ++row)
            if (list.at(row)->take && currentTake_ &&
                list.at(row)->take->takeUUID() == currentTake_->takeUUID()) {
                table->selectRow(row);
                break;
            }
        fillOtherSlates();
        fillOtherWildTracks();
        shotScriptViewController_->refreshView();
        configureRollButtons();
        tfSHSceneNumber->setEnabled(true);
        // What only those who may log the day may do stays off for everyone else, whatever take is shown.
        const bool mayLog = userMayLog();
        // Adding a camera needs both a scene and the right to log, while the coverage needs only a
        // scene and so stays open to those who just look.
        buttonWithLabelEnabled(cmdAddCameraToShot, lblAddCameraToShot, mayLog && !scenesInShot_.isEmpty());
        buttonWithLabelEnabled(cmdShowCoverage, lblShowCoverage, !scenesInShot_.isEmpty());
        cmdShotNew->setEnabled(mayLog);
        window()->setWindowTitle(
            QStringLiteral("%1 - %2 %3:%4")
                .arg(production_->title(), currentShot_->slates(), localized(QStringLiteral("TAKE")),
                     currentTake_ ? currentTake_->displayTakeNumber() : QStringLiteral("1")));
    });
}

// Rolling needs a scene, the right to log and a camera on the shot; if one is missing, all three
// buttons go off. The take lists must be filled first, as the continuous button depends on their
// first row.
void ShotWindowController::configureRollButtons()
{
    if (!currentShot_)
        return;
    if (!scenesInShot_.isEmpty() && userMayLog() &&
        production_->anyCamerasForShotUUID(currentShot_->shotUUID())) {
        buttonWithLabelEnabled(cmdRollTake, lblRollTake, true);
        buttonWithLabelEnabled(cmdRollPickUpTake, lblRollPickUpTake, true);
        // A continuous roll also needs something already recorded. With a camera added but a
        // recorded time of 0 in the first row, the other two buttons are on and this one is off.
        buttonWithLabelEnabled(cmdRollContinuous, lblRollContinuous, firstTakeRowWasShot());
    } else {
        buttonWithLabelEnabled(cmdRollTake, lblRollTake, false);
        buttonWithLabelEnabled(cmdRollPickUpTake, lblRollPickUpTake, false);
        buttonWithLabelEnabled(cmdRollContinuous, lblRollContinuous, false);
    }
}

// False for an empty list, for a first row without a clip and for a recorded time of 0. Only the
// front row counts, so the answer depends on the sorting done in fillShotTakes or
// fillWildTrackTakes.
bool ShotWindowController::firstTakeRowWasShot() const
{
    const RecordList<CompleteClip> &list = isWildTrack_ ? takesThisWildTrack_ : takesThisSlate_;
    return !list.isEmpty() && list.front()->clip && list.front()->clip->recordedTime() > 0;
}

void ShotWindowController::slatesEdited()
{
    slateFieldDidEndEditing(); // taketables: the slate rules live with the take tables
}

// Lets a click on the scene field stand in for ending the slate's editing. The field's state is
// tested again after slatesEdited, because a slate that was not accepted may leave it shut.
void ShotWindowController::sceneFieldClickedBeforeSlate()
{
    // Only a slate still proposed opens the field; while a take rolls it stays shut.
    if (!currentShot_ || takeRolling_ || !userMayLog() || !tfSHSlates->isEnabled() ||
        tfSHSlates->isReadOnly())
        return;
    slatesEdited();
    if (tfSHSceneNumber->isEnabled())
        tfSHSceneNumber->setFocus(Qt::MouseFocusReason);
}

void ShotWindowController::episodeChosen(int index)
{
    // Keeps out changes made by the code itself, such as index -1 from clearShotWindow, and any
    // choice after the box was shut. Without this, merely showing a shot could raise the question.
    if (skipIt_ || !currentShot_ || index < 0 || index >= episodes_.size() || vEpisode->isHidden() ||
        !cmbEpisode->isEnabled() || !userMayLog())
        return;
    // The episode is final once chosen: asked first, and only YES stores it.
    const int answer = Alerts::alert(
        AlertWindowController::messageOnly, localized(QStringLiteral("Episode")),
        QStringLiteral("Are you sure this is the correct episode? You will not be able to change it."),
        {localized(QStringLiteral("YES")), localized(QStringLiteral("NO"))});
    if (answer != 1) {
        // Puts the box back to no choice. The flag keeps this change from being handled as another
        // choice by the user.
        SkipIt skip(skipIt_);
        cmbEpisode->setCurrentIndex(-1);
        return;
    }
    const QString episode = episodes_.at(index)->episodeUUID();
    // Kept so that a failed save can be undone in memory: the shot then still shows the episode
    // the file has, and the exception goes on to the caller.
    const QString before = currentShot_->episodeUUID();
    currentShot_->setEpisodeUUID(episode);
    try {
        currentShot_->save();
    } catch (...) {
        currentShot_->setEpisodeUUID(before);
        throw;
    }
    // proposed only, as for a new shot: stored when the slate field's editing ends
    tfSHSlates->setText(proposedSlate(episode));
    tfSHSlates->setEnabled(true);
    // Shutting the box makes the choice final, since the test at the top of this method refuses a
    // disabled box.
    cmbEpisode->setEnabled(false);
    tfSHSlates->setFocus();
}

// Wild tracks come first and are numbered without regard to the episode or prevSlate_. For a
// camera slate, a filled prevSlate_ gives the slate after it; otherwise the shoot day decides,
// with an empty key if no day is set. The result is only a proposal, and nothing is stored here.
QString ShotWindowController::proposedSlate(const QString &episodeUUID)
{
    if (isWildTrack_)
        return production_->nextWildTrackSlate();
    if (!prevSlate_.isEmpty())
        return production_->nextSlateForSlateInEpisodeUUID(prevSlate_, episodeUUID);
    return production_->nextFreeSlateForShootDayInEpisodeUUID(
        shootingOnShootDay_ ? shootingOnShootDay_->stripBoardDayUUID() : QString(), episodeUUID);
}

void ShotWindowController::shotTypeChosen(int index)
{
    // The set-ups also move this box, for instance to index 0 for a new shot. The flag keeps that
    // from saving a type that nobody chose.
    if (skipIt_ || !currentShot_ || isWildTrack_)
        return;
    // Only index 1 means a retake; any other index, including -1, gives the regular type.
    currentShot_->setShotType(index == 1 ? Shot::retake() : Shot::regular());
    currentShot_->save();
}

// ---- take lists ----

void ShotWindowController::fillShotTakes()
{
    guarded(QStringLiteral("fillShotTakes"), [this] {
        production_->releaseCompleteClipsAlsoDeleting(takesThisSlate_, false);
        takesThisSlate_.clear();
        // The table is reloaded while the list is empty, so that it does not go on showing rows
        // whose records were just released while the new ones are fetched and sorted.
        slateModel_->reload();
        if (currentShot_)
            production_->retainCompleteClips(
                takesThisSlate_, {.shotUUID = currentShot_->shotUUID(), .includeIncompleteClips = true});
        // The sorting decides which row is first, and firstTakeRowWasShot judges by that row
        // whether a continuous roll is possible.
        sortRecords(takesThisSlate_, &ProductionShots::sortByShotTakeCameraClip);
    });
    slateModel_->reload(); // also after a failure: the table follows what the list holds
}

void ShotWindowController::fillWildTrackTakes()
{
    guarded(QStringLiteral("fillWildTrackTakes"), [this] {
        production_->releaseCompleteClipsAlsoDeleting(takesThisWildTrack_, false);
        takesThisWildTrack_.clear();
        wildTrackModel_->reload();
        if (currentShot_)
            production_->retainCompleteClips(
                takesThisWildTrack_, {.shotUUID = currentShot_->shotUUID(), .includeIncompleteClips = true});
        // Sorted with a different rule from the slate's takes, here by start time.
        sortRecords(takesThisWildTrack_, &ProductionShots::sortClipsByStartDateTime);
    });
    wildTrackModel_->reload();
}

// Lists the takes of other camera shots that share a scene with this one. The scenes come from
// scenesInShot_, so this has to run again whenever those change.
void ShotWindowController::fillOtherSlates()
{
    guarded(QStringLiteral("fillOtherSlates"), [this] {
        production_->releaseCompleteClipsAlsoDeleting(otherSlates_, false);
        otherSlates_.clear();
        otherSlatesModel_->reload();
        QStringList scenes;
        for (const auto &link : std::as_const(scenesInShot_))
            scenes << link->sceneUUID();
        // The current shot is left out because its takes are already in the list of this slate.
        // Without a current shot the key is empty.
        production_->retainCompleteClips(
            otherSlates_, {.sceneUUIDs = scenes,
                           .shotType = QStringLiteral("SHOT"),
                           .excludingShotUUID = currentShot_ ? currentShot_->shotUUID() : QString(),
                           .includeIncompleteClips = true});
        production_->sortClipsForFaceSheet(otherSlates_);
    });
    otherSlatesModel_->reload();
}

// The counterpart of fillOtherSlates for wild tracks: the same scenes and the same exclusion, but
// another shot type and a list and model of its own.
void ShotWindowController::fillOtherWildTracks()
{
    guarded(QStringLiteral("fillOtherWildTracks"), [this] {
        production_->releaseCompleteClipsAlsoDeleting(otherWildTracks_, false);
        otherWildTracks_.clear();
        otherWildTracksModel_->reload();
        QStringList scenes;
        for (const auto &link : std::as_const(scenesInShot_))
            scenes << link->sceneUUID();
        production_->retainCompleteClips(
            otherWildTracks_, {.sceneUUIDs = scenes,
                               .shotType = Shot::wildTrack(),
                               .excludingShotUUID = currentShot_ ? currentShot_->shotUUID() : QString(),
                               .includeIncompleteClips = true});
        production_->sortClipsForFaceSheet(otherWildTracks_);
    });
    otherWildTracksModel_->reload();
}

TakeListModel *ShotWindowController::takeModel() const
{
    return isWildTrack_ ? wildTrackModel_ : slateModel_;
}

namespace {

// Uses the table's row number directly as an index into the list, so the model must show the
// records in list order. Returns null without a selection or when the row lies past the end, as
// can happen if the list has become shorter.
std::shared_ptr<CompleteClip> selectedRecord(QTableView *table, const RecordList<CompleteClip> &list)
{
    const QModelIndexList rows =
        table->selectionModel() ? table->selectionModel()->selectedRows() : QModelIndexList();
    if (rows.isEmpty() || rows.front().row() >= list.size())
        return nullptr;
    return list.at(rows.front().row());
}

// Keeps to one window per shot within a document: an open one is moved to the chosen take and
// shown, and a new one is made only if none is found. If the open window is rolling,
// setupThisShotForTakeUUID just brings it forward and keeps its take.
void openShotOf(ShotWindowController *self, const std::shared_ptr<CompleteClip> &record, int shotType)
{
    if (!record || !record->shot || !record->take)
        return;
    ProductionDocument *document = self->documentDelegate();
    if (document) {
        if (auto *open = ShotWindowController::shotWindowForShotUUID(document, record->shot->shotUUID())) {
            open->setupThisShotForTakeUUID(record->take->takeUUID());
            open->showWindow();
            return;
        }
    }
    auto *controller =
        new ShotWindowController(QStringLiteral("ShotWindowController"), document, self->production(),
                                 record->take->takeUUID(), record->shootDay, shotType);
    if (document)
        document->addWindowController(controller);
    controller->showWindow();
}

} // namespace

// Edits the selected row in a modal window, then compares the rolls with those from before and
// brings the tables and other windows up to date. The thisShot flag says whether the list belongs
// to the shown shot, as only then are changed rolls followed up.
void ShotWindowController::editRow(QTableView *table, RecordList<CompleteClip> &list, bool wildTrack,
                                   bool thisShot)
{
    // Held as a shared pointer, so the record is still there for the notification at the end even
    // if the list is changed in the meantime.
    const auto record = selectedRecord(table, list);
    if (!record)
        return;
    std::unique_ptr<CompleteClipEditWindowController> editor;
    if (wildTrack)
        editor = std::make_unique<WildTrackEditWindowController>(
            QStringLiteral("WildTrackEditWindowController"), production_, record, list);
    else
        editor = std::make_unique<CompleteClipEditWindowController>(
            QStringLiteral("CompleteClipEditWindowController"), production_, record, list);
    // The editor changes the records in place, so the old rolls must be noted before it runs. A
    // row without a clip adds an empty text, which keeps the positions in step with the list.
    QStringList rollsBefore, soundRollsBefore;
    for (const auto &row : std::as_const(list)) {
        rollsBefore << (row->clip ? row->clip->cameraRollUUID() : QString());
        soundRollsBefore << (row->clip ? row->clip->soundRoll() : QString());
    }
    editor->runModal();
    if (thisShot) {
        QList<qsizetype> rollChanged, soundRollChanged;
        // Compares by position and stops at the shorter of the two lengths. If the rolls were A,
        // A, B and are A, C, B afterwards, rollChanged holds just 1. Camera and sound rolls are
        // gathered separately, so a row can be in both.
        for (qsizetype i = 0; i < list.size() && i < rollsBefore.size(); ++i) {
            if (!list.at(i)->clip)
                continue;
            if (list.at(i)->clip->cameraRollUUID() != rollsBefore.at(i))
                rollChanged << i;
            if (list.at(i)->clip->soundRoll() != soundRollsBefore.at(i))
                soundRollChanged << i;
        }
        followTypedRolls(list, rollChanged);
        // The last argument marks the sound rolls; the call before it handles the camera rolls.
        followTypedRolls(list, soundRollChanged, true);
    }
    // The editor changed the listed records themselves: the list's own model is reloaded, and the take
    // table that follows it works the rows' marks, places, photo states and lookup items out again.
    TakeListModel *listModel = table == lstTakesThisSlate       ? slateModel_
                               : table == lstTakesThisWildTrack ? wildTrackModel_
                               : table == lstOtherSlates        ? otherSlatesModel_
                                                                : otherWildTracksModel_;
    listModel->reload();
    if (thisShot && !wildTrack)
        shotScriptViewController_->resetLastCameraSettings();
    // For this shot the window's own currentShot_ is sent, otherwise the shot of the edited
    // record, so that listeners learn which shot was really changed.
    NotificationCenter::defaultCenter().post(KorvaneShotChangedInShotWindowNotification,
                                             thisShot ? currentShot_ : record->shot);
    if (documentDelegate_)
        ShotWindowController::refreshShotWindows(documentDelegate_, this);
}

// The two flags say that these are not wild tracks and that they belong to the shown shot. The
// three methods below differ only in table, list and flags, which must fit together because
// editRow picks the model by the table.
void ShotWindowController::editTakeThisSlate()
{
    guarded(QStringLiteral("editTakeThisSlate:"),
            [this] { editRow(lstTakesThisSlate, takesThisSlate_, false, true); });
}

void ShotWindowController::editTakeThisWildTrack()
{
    guarded(QStringLiteral("editTakeThisWildTrack:"),
            [this] { editRow(lstTakesThisWildTrack, takesThisWildTrack_, true, true); });
}

void ShotWindowController::editOtherSlate()
{
    guarded(QStringLiteral("editOtherSlate:"),
            [this] { editRow(lstOtherSlates, otherSlates_, false, false); });
}

void ShotWindowController::editOtherWildTrack()
{
    guarded(QStringLiteral("editOtherWildTrack:"),
            [this] { editRow(lstOtherWildTracks, otherWildTracks_, true, false); });
}

// The shot type passed along matters only if a new window is made; a window already open for the
// shot keeps its own.
void ShotWindowController::openOtherSlate()
{
    openShotOf(this, selectedRecord(lstOtherSlates, otherSlates_), SlateShot);
}

void ShotWindowController::openOtherWildTrack()
{
    openShotOf(this, selectedRecord(lstOtherWildTracks, otherWildTracks_), WildTrackShot);
}
