// The scene window's script pane: the script view of the scene, and adding, deleting, moving and editing
// its script parts and its heading paragraph.

#include "scenes/SceneWindowController.h"

#include "lining/SceneScriptViewController.h"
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
#include "platform/data/RecordHold.h"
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
#include "script/ScriptComparisonWindowController.h"
#include "shootdays/SceneCreditWindowController.h"
#include "shootdays/SelectShootDayWindowController.h"
#include "ui/AlertWindowController.h"
#include "ui/Alerts.h"
#include "ui/ProductionDocument.h"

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

// Lays the scene's script out anew from its current state. Adding, deleting, moving and editing a
// part and switching the heading all finish by calling it. Editing mode carries over, but marks
// and scroll position do not, so a caller that wants the same place on screen must save
// visibleSectionOfScript_ beforehand and scroll back afterwards. Without a scene nothing changes.
void SceneWindowController::refreshScript()
{
    if (!scene_)
        return;
    // Read before the view is set up again, because setEditing below puts this value back. On the
    // first call there is no view controller yet, so editing starts as false.
    const bool editing = sceneScriptViewController_ && sceneScriptViewController_->editing();
    // One script view serves every scene the window shows: it is laid out again, its text views filled
    // anew. A new layout starts with nothing marked and at the top of the script.
    const bool shown =
        sceneScriptViewController_ && scrScript->widget() == sceneScriptViewController_->view();
    if (!sceneScriptViewController_) {
        sceneScriptViewController_ =
            new SceneScriptViewController(QStringLiteral("SceneScriptViewController"), this);
        sceneScriptViewController_->setDelegate(this);
        sceneScriptViewController_->setAllowHighlighting(true);
    }
    sceneScriptViewController_->selectedScriptParts().clear();
    sceneScriptViewController_->setProduction(document_->currentProduction());
    sceneScriptViewController_->setScenes({scene_});
    sceneScriptViewController_->setEditing(editing);
    if (departmentBreakdownViewController_)
        departmentBreakdownViewController_->setSceneScriptViewController(sceneScriptViewController_);

    // The document's search matches, marked where they lie inside the text.
    QWidget *firstMatch = nullptr;
    const QColor yellow(Qt::yellow);
    for (const auto &match : std::as_const(scene_->stripScriptPartsWithCriteriaMatch)) {
        // Each match gets a new entry that carries just the part's UUID. This entry, not the
        // scene's own match object, goes into selectedScriptParts, so clearing the marks later
        // empties the entry's ranges.
        auto entry = std::make_shared<StripScriptPart>();
        entry->setScriptPartUUID(match->scriptPartUUID());
        ScriptTextView *marked = sceneScriptViewController_->markRangesInsideText(
            match->scriptPartUUID(), match->scriptPartSelections, yellow, *entry);
        // Takes the first non-null text view, so a match for which no view comes back does not
        // stop a later one from being scrolled to.
        if (!firstMatch)
            firstMatch = marked;
        sceneScriptViewController_->selectedScriptParts().append(entry);
    }
    // QScrollArea ignores setWidget for the widget it already holds, so the bars are put back to
    // zero by hand. In the other branch setWidget hands the view to the scroll area, which owns it
    // from then on and deletes the widget it held before.
    if (shown) {
        scrScript->horizontalScrollBar()->setValue(0);
        scrScript->verticalScrollBar()->setValue(0);
    } else {
        scrScript->setWidget(sceneScriptViewController_->view());
    }
    // A position of exactly (0, 0) needs no scrolling, since the pane is already at the top.
    if (firstMatch && !firstMatch->pos().isNull())
        scrScript->ensureWidgetVisible(firstMatch);
}

// Removes the painted highlights while the entries still exist, then empties the entries and the
// list. The scene's search matches go too, otherwise the next refreshScript would mark them again.
// With no entries it returns early and leaves the matches alone.
void SceneWindowController::clearScriptSelections(QObject *)
{
    if (!sceneScriptViewController_ || sceneScriptViewController_->selectedScriptParts().isEmpty())
        return;
    sceneScriptViewController_->clearHighlights();
    for (const auto &entry : sceneScriptViewController_->selectedScriptParts())
        entry->scriptPartSelections.clear();
    sceneScriptViewController_->selectedScriptParts().clear();
    if (scene_)
        scene_->stripScriptPartsWithCriteriaMatch.clear();
}

// Called by the script view when a part is picked. The selection is kept in two forms: the UUID,
// which deleting and moving look up afresh, and the index, which addScriptPart uses to place a new
// part.
void SceneWindowController::sceneScriptViewDidSelectScriptPart(SceneScriptViewController *,
                                                               const QString &scriptPartUUID)
{
    selectedScriptPartUUID_ = scriptPartUUID;
    cmdScriptPartDelete->setEnabled(true);
    for (qint64 i = 0; i < scriptParts_.size(); ++i)
        if (scriptParts_.at(i)->scriptPartUUID() == scriptPartUUID) {
            selectedScriptPartIndex_ = i;
            break;
        }
    updateScriptPartButtons();
}

// Works from the selected part's current position. With three parts, index 0 allows only down, 1
// allows both and 2 allows only up; a single part or no selection (-1) allows neither.
void SceneWindowController::updateScriptPartButtons()
{
    cmdScriptPartUp->setEnabled(false);
    cmdScriptPartDown->setEnabled(false);
    const qint64 index = indexOfSelectedScriptPart();
    cmdScriptPartUp->setEnabled(index > 0);
    cmdScriptPartDown->setEnabled(index >= 0 && index < scriptParts_.size() - 1);
}

// Searches the list on each call, so the result stays right after parts have been inserted, moved
// or removed. It is -1 when nothing is selected or the part is no longer in the list.
qint64 SceneWindowController::indexOfSelectedScriptPart() const
{
    if (selectedScriptPartUUID_.isEmpty())
        return -1;
    for (qint64 i = 0; i < scriptParts_.size(); ++i)
        if (scriptParts_.at(i)->scriptPartUUID() == selectedScriptPartUUID_)
            return i;
    return -1;
}

// A setting that is unset or not a number converts to 0 and so counts as off.
bool SceneWindowController::numbersDialogue() const
{
    return document_->currentProduction()->settingValueForKey(KORVANENumberDialogueFlag).toLongLong() != 0;
}

// Makes the stored order match the list: page orders run from 1 without gaps, and each part is
// saved. Callers change scriptParts_ first and run this in the same runStoring block. When
// renumbering, types 3 and 5 share one count: types 1, 2, 3, 2, 5 get page orders 1 to 5, the type
// 3 part gets dialogue number "1" and the type 5 part "2". Otherwise existing dialogue numbers
// stay.
void SceneWindowController::resetScriptPartsPageOrder(bool renumberDialogue)
{
    qint64 dialogueNumber = 0;
    for (qint64 i = 0; i < scriptParts_.size(); ++i) {
        const auto &part = scriptParts_.at(i);
        part->setPageOrder(i + 1);
        if (renumberDialogue && (part->partType() == 3 || part->partType() == 5))
            part->setDialogueNumber(QString::number(++dialogueNumber));
        part->save();
    }
}

// Goes back to the saved scroll offsets; no part index is involved. A scroll bar clamps to its
// range, so a saved 900 becomes 700 if the script now scrolls no further than 700. After a refresh
// it is therefore run through performAfterDelay, not at once.
void SceneWindowController::scrollScriptToScriptPartIndex()
{
    scrScript->horizontalScrollBar()->setValue(int(visibleSectionOfScript_.x()));
    scrScript->verticalScrollBar()->setValue(int(visibleSectionOfScript_.y()));
}

namespace {
// The origin holds the scroll offsets and the size is that of the viewport.
// scrollScriptToScriptPartIndex reads back just the origin.
QRectF visibleSection(QScrollArea *area)
{
    return QRectF(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value(),
                  area->viewport()->width(), area->viewport()->height());
}
} // namespace

// Blocks until the modal editor ends. It is given the caller's own part object, so the caller can
// check the part's type as soon as this returns.
void SceneWindowController::runScriptPartEditor(const std::shared_ptr<ScriptPart> &part, bool isNew)
{
    ScriptPartWindowController editor(QStringLiteral("ScriptPartWindowController"), part, scene_,
                                      document_->currentProduction(), isNew);
    editor.runModal();
    editor.close();
}

// Stores a new part first, then shows and selects it, and only then opens the editor on it.
// Dialogue numbers wait until the editor has closed, because the part's type can differ by then.
void SceneWindowController::addScriptPart(QObject *)
{
    if (!scene_)
        return;
    auto production = document_->currentProduction();
    auto part = std::make_shared<ScriptPart>();
    part->setProductionUUID(production->productionUUID());
    part->setSceneUUID(scene_->sceneUUID());
    part->setPartType(2);
    // The new part goes right after the selected one, or at the end without a valid selection, and
    // copies the page number of the part before it. With five parts and index 1 selected it lands
    // at index 2; with none selected, at index 5.
    qint64 at = scriptParts_.size();
    if (selectedScriptPartIndex_ >= 0 && selectedScriptPartIndex_ < scriptParts_.size()) {
        part->setPageNumber(scriptParts_.at(selectedScriptPartIndex_)->pageNumber());
        at = selectedScriptPartIndex_ + 1;
    } else if (!scriptParts_.isEmpty()) {
        part->setPageNumber(scriptParts_.last()->pageNumber());
    }
    // The part is inserted into the database before the page orders are reset, because that step
    // saves it along with the others. Its type is still 2, so no dialogue number has to change
    // here.
    if (!runStoring(QStringLiteral("addScriptPart:"), [&] {
            part->insertIntoDatabase(document_->database(), true);
            scriptParts_.insert(at, part);
            resetScriptPartsPageOrder(false);
        })) {
        return;
    }
    appendHeld(production->scriptParts(), part);
    selectedScriptPartIndex_ = at;
    selectedScriptPartUUID_ = part->scriptPartUUID();
    refreshScript();
    // The bottom of the script shows when it is taller than the pane.
    if (QWidget *shown = scrScript->widget(); shown && shown->height() > scrScript->viewport()->height())
        scrScript->verticalScrollBar()->setValue(shown->height() - scrScript->viewport()->height() + 20);
    visibleSectionOfScript_ = visibleSection(scrScript);
    sceneScriptViewController_->selectScriptTextViewForScriptPartUUID(part->scriptPartUUID());
    runScriptPartEditor(part, true);
    // The type is tested after the editor has run. A new part of another type leaves the sequence
    // of speeches as it was, so their numbers still hold.
    if ((part->partType() == 3 || part->partType() == 5) && numbersDialogue())
        runStoring(QStringLiteral("addScriptPart: dialogue numbers"),
                   [&] { resetScriptPartsPageOrder(true); });
    // Shows what the editor and the renumbering changed. The refresh drops all marks, so the part
    // has to be selected again.
    refreshScript();
    sceneScriptViewController_->selectScriptTextViewForScriptPartUUID(part->scriptPartUUID());
}

void SceneWindowController::deleteScriptPart(QObject *)
{
    // The part picked by its UUID: a stale position never deletes another part.
    const qint64 index = indexOfSelectedScriptPart();
    if (!scene_ || index < 0)
        return;
    // Buttons count from 1 in the order listed, so 2 is YES and any other result cancels.
    if (Alerts::alert(AlertWindowController::messageOnly, QStringLiteral("MESSAGE89TITLE"),
                      QStringLiteral("MESSAGE89"), {QStringLiteral("NO"), QStringLiteral("YES")}) != 2)
        return;
    auto production = document_->currentProduction();
    // Holds its own reference, because the part is still needed after removeAt has taken it out of
    // the list.
    const auto part = scriptParts_.at(index);
    const bool speech = part->partType() == 3 || part->partType() == 5;
    // The part must leave the list before the reset, which then closes the gap: deleting the third
    // of five leaves page orders 1 to 4. Dialogue is renumbered only if the deleted part was
    // itself a speech.
    if (!runStoring(QStringLiteral("deleteScriptPart:"), [&] {
            production->deleteScriptPartUUID(part->scriptPartUUID());
            scriptParts_.removeAt(index);
            resetScriptPartsPageOrder(speech && numbersDialogue());
        }))
        return;
    RecordList<ScriptPart> gone{part};
    production->releaseScriptPartsAlsoDeleting(gone, false);
    // Must come before refreshScript, which scrolls to the top.
    visibleSectionOfScript_ = visibleSection(scrScript);
    refreshScript();
    performAfterDelay(this, 0, [this] { scrollScriptToScriptPartIndex(); });
    cmdScriptPartDelete->setEnabled(false);
    cmdScriptPartUp->setEnabled(false);
    cmdScriptPartDown->setEnabled(false);
    // Index and UUID are cleared together; a leftover index would make addScriptPart insert after
    // an unrelated part.
    selectedScriptPartIndex_ = -1;
    selectedScriptPartUUID_.clear();
    sceneScriptViewController_->setEditing(true);
}

// Moves the selected part by the given offset, -1 for up and 1 for down. A target outside the list
// is refused: with four parts, index 3 plus 1 gives 4 and nothing happens.
void SceneWindowController::moveSelectedScriptPart(int by)
{
    makeFirstResponder();
    const qint64 index = indexOfSelectedScriptPart();
    if (!scene_ || index < 0 || index + by < 0 || index + by >= scriptParts_.size())
        return;
    const auto part = scriptParts_.at(index);
    const bool speech = part->partType() == 3 || part->partType() == 5;
    if (!runStoring(by < 0 ? QStringLiteral("scriptPartUp:") : QStringLiteral("scriptPartDown:"), [&] {
            scriptParts_.move(index, index + by);
            // Moving a part that is not a speech leaves the speeches in the same order among
            // themselves, so their numbers need no change.
            resetScriptPartsPageOrder(speech && numbersDialogue());
        })) {
        return;
    }
    // The UUID stays the same through the move, so only the index has to follow.
    selectedScriptPartIndex_ = index + by;
    visibleSectionOfScript_ = visibleSection(scrScript);
    refreshScript();
    sceneScriptViewController_->selectScriptTextViewForScriptPartUUID(part->scriptPartUUID());
    updateScriptPartButtons();
}

void SceneWindowController::scriptPartUp(QObject *)
{
    moveSelectedScriptPart(-1);
}

void SceneWindowController::scriptPartDown(QObject *)
{
    moveSelectedScriptPart(1);
}

// Called by the script view. The edit changes neither list nor page order, so nothing is
// renumbered here; the scroll position is saved and restored around the refresh as in
// deleteScriptPart.
void SceneWindowController::sceneScriptViewWantsToEditScriptPart(
    SceneScriptViewController *, const std::shared_ptr<ScriptPart> &scriptPart)
{
    if (!scene_ || !scriptPart)
        return;
    runScriptPartEditor(scriptPart, false);
    visibleSectionOfScript_ = visibleSection(scrScript);
    refreshScript();
    performAfterDelay(this, 0, [this] { scrollScriptToScriptPartIndex(); });
    sceneScriptViewController_->setEditing(true);
    sceneScriptViewController_->selectScriptTextViewForScriptPartUUID(scriptPart->scriptPartUUID());
}

// When this runs the box has already flipped, while the scene's flag still holds the old state.
// Each refusal below therefore sets the box back to match the flag.
void SceneWindowController::hasHeadingChanged(QObject *)
{
    makeFirstResponder();
    if (scene_->hasHeadingFlag()) {
        // The box was just cleared.
        if (Alerts::alert(AlertWindowController::messageOnly, QStringLiteral("MESSAGE94TITLE"),
                          QStringLiteral("MESSAGE94"), {QStringLiteral("NO"), QStringLiteral("YES")}) == 2)
            changeHasHeading();
        else
            chkHasHeading->setChecked(true);
        return;
    }
    if (scene_->sceneLocationUUID().isEmpty()) {
        Alerts::alert(AlertWindowController::messageOnly, QStringLiteral("MESSAGE95TITLE"),
                      QStringLiteral("MESSAGE95"), {QStringLiteral("OK")});
        chkHasHeading->setChecked(false);
        return;
    }
    // With both values filled in, the heading is made without a question; if either is empty the
    // user is asked first.
    if (!scene_->intExtUUID().isEmpty() && !scene_->extension().isEmpty()) {
        changeHasHeading();
        return;
    }
    if (Alerts::alert(AlertWindowController::messageOnly, QStringLiteral("MESSAGE94TITLE"),
                      QStringLiteral("MESSAGE96"), {QStringLiteral("NO"), QStringLiteral("YES")}) == 1) {
        chkHasHeading->setChecked(false);
        return;
    }
    changeHasHeading();
}

// Flips the scene's stored heading flag and adds or removes the heading part to match. It asks
// nothing; hasHeadingChanged has done that.
void SceneWindowController::changeHasHeading()
{
    auto production = document_->currentProduction();
    if (scene_->hasHeadingFlag()) {
        std::shared_ptr<ScriptPart> headingPart;
        if (!runStoring(QStringLiteral("changeHasHeading"), [&] {
                // Takes the first part of type 1 and stops, so the index is not used again after
                // removeAt. headingPart keeps the part alive for the release after the block.
                for (qint64 i = 0; i < scriptParts_.size(); ++i)
                    if (scriptParts_.at(i)->partType() == 1) {
                        headingPart = scriptParts_.at(i);
                        headingPart->deleteFromDatabaseWithGroupUUID(
                            QUuid::createUuid().toString(QUuid::WithoutBraces));
                        scriptParts_.removeAt(i);
                        break;
                    }
                resetScriptPartsPageOrder(false);
                scene_->setHasHeadingFlag(false);
                scene_->save();
            }))
            return;
        // Stays null if the flag was set but no part of type 1 existed; the flag is cleared all
        // the same.
        if (headingPart) {
            RecordList<ScriptPart> gone{headingPart};
            production->releaseScriptPartsAlsoDeleting(gone, false);
        }
    } else {
        if (!runStoring(QStringLiteral("changeHasHeading"), [&] {
                scene_->setHasHeadingFlag(true);
                scene_->save();
                createSceneHeadingScriptPart();
            }))
            return;
    }
    chkHasHeading->setChecked(scene_->hasHeadingFlag());
    refreshScript();
}
