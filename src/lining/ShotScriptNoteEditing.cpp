/*
 * Turns the selected script words into notes, runs their editors, deletes and restores them with
 * undo, and lays out the two note columns beside the script. A command writes its records in one
 * transaction, then rebuilds the column from the database and looks its note up again by key in
 * the held list the rebuild has filled. That list, the view controllers and the spare views belong
 * to owner_, so the methods work on shared state and their order matters. A rebuild keeps the note
 * views it can show again, makes the rest and lets go what is left over; a flag for each column
 * turns away a rebuild asked for while one is under way.
 */
#include "lining/ShotScriptNoteEditing.h"

#include "lining/ActionNoteViewController.h"
#include "lining/CameraLineViewController.h"
#include "lining/DialogueChangeViewController.h"
#include "lining/ModifyActionNoteWindowController.h"
#include "lining/ModifyAlternateDialogueWindowController.h"
#include "lining/ModifyInsertedDialogueWindowController.h"
#include "lining/ModifyOmittedDialogueWindowController.h"
#include "lining/NoteViewParts.h"
#include "lining/ScriptTextView.h"
#include "lining/SelectCharacterWindowController.h"
#include "lining/ShotScriptHost.h"
#include "lining/ShotScriptPartText.h"
#include "lining/ShotScriptView.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/appkit/UndoManager.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/ActionNote.h"
#include "platform/data/records/ActionNoteTake.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraLine.h"
#include "platform/data/records/CameraLinePart.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/DialogChange.h"
#include "platform/data/records/DialogChangeTake.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptElement.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotScene.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakeCameraSetting.h"
#include "platform/util/CourierTextHeight.h"
#include "platform/util/StringUtil.h"
#include "platform/util/parsers/ParsedScript.h"
#include <QFrame>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {
// The record of a list with that key, or null.
template <class T> std::shared_ptr<T> retainedWithKey(const RecordList<T> &list, const QString &uuid)
{
    // The held lists contain what the last rebuild showed, so null also means that the note exists
    // but got no view, for instance because its part is not in the pane.
    for (const auto &record : list)
        if (record->uuid() == uuid)
            return record;
    return nullptr;
}
// Where a stored link location (counted without the decoration) stands in the shown text.
qint64 shownLocation(const ScriptPart &part, qint64 stored)
{
    // This is the reverse of the step at the end of selectionForNote. With a shown cue line of 10
    // characters of which 4 are decoration, a stored 6 becomes 10 and a stored 5 stays 5; a
    // selection starting at 10 had been stored as 6. Without decoration the location is returned
    // unchanged.
    const qint64 decoration = decorationLength(part);
    return decoration && stored >= cueLine(part).size() - decoration ? stored + decoration : stored;
}
} // namespace

ShotScriptNoteEditing::ShotScriptNoteEditing(ShotScriptViewController &owner) : owner_(owner) {}

ShotScriptNoteEditing::~ShotScriptNoteEditing() = default;

// Reads the active text view and fills the link fields of a new note from its selection. True also
// promises a shot window and a current take, which the callers then use unchecked. On false the
// out parameters may be partly filled, since part is set before the selection is parsed, so they
// must not be read.
bool ShotScriptNoteEditing::selectionForNote(int noteType, std::shared_ptr<ScriptPart> &part,
                                             qint64 &location, qint64 &length, qint64 &position,
                                             QString &text) const
{
    ScriptTextView *view = owner_.activeScriptTextView_;
    if (!view || view->scriptPartUUID().isEmpty() || !owner_.shotWindow_ ||
        !owner_.shotWindow_->currentTake())
        return false;
    part = owner_.production_->getScriptPartForUUID(view->scriptPartUUID());
    if (!part)
        return false;
    const auto range = view->selectedRange();
    const QString shown = view->string();
    if (!Production::parseScriptPartType(part->partType(), noteType, shown,
                                         shown.mid(range.first, range.second), text, location, length,
                                         position, {range.first, range.second}))
        return false;
    // stored link locations count the shown text without the dialogue-number decoration
    if (location >= cueLine(*part).size())
        location -= decorationLength(*part);
    return true;
}

UndoManager *ShotScriptNoteEditing::undoManager() const
{
    // Null when the pane has no shot window; registerNoteUndo then registers nothing and the
    // command itself still stands.
    return owner_.shotWindow_ ? UndoManager::forWindow(owner_.shotWindow_->hostWindow()) : nullptr;
}

void ShotScriptNoteEditing::registerNoteUndo(const QString &operation, std::function<void()> action,
                                             const QString &name)
{
    UndoManager *undo = undoManager();
    if (!undo)
        return;
    // The action is registered under the pane but captures this object, so the two have to live
    // equally long. It runs through the pane's guarded call together with the operation's name.
    // The remove and restore methods pass no name, so what the undo manager already shows is left
    // as it is.
    undo->registerUndo(&owner_,
                       [this, operation, action = std::move(action)] { owner_.guarded(operation, action); });
    // an undo's own reverse keeps the name of what it reverses
    if (!name.isEmpty() && !undo->isUndoing())
        undo->setActionName(name);
}

// Makes the note, links it to the current take, rebuilds the column and registers the undo, in
// that order. The view is focused by key from a timer and not by pointer, because a rebuild in
// between may replace the view.
void ShotScriptNoteEditing::addActionNote(int changeType)
{
    std::shared_ptr<ScriptPart> part;
    qint64 location = 0, length = 0, position = 0;
    QString text;
    if (!selectionForNote(1, part, location, length, position, text))
        return; // nothing to link: the selection and the buttons stay
    // The take was checked by selectionForNote. The shot was not, so it is tested below, and
    // without one the note gets an ordinary take link.
    const auto take = owner_.shotWindow_->currentTake();
    const auto shot = owner_.shotWindow_->currentShot();
    auto note = std::make_shared<ActionNote>();
    note->setProductionUUID(owner_.production_->productionUUID());
    note->setScriptPartUUID(part->scriptPartUUID());
    note->setChangeType(changeType);
    note->setLinkWord(text);
    note->setLinkWordRangeLocation(location);
    note->setLinkWordRangeLength(length);
    note->setLinkWordPosition(position);
    note->setIncludeOnLinedScriptFlag(1);
    {
        // Note and link are committed together. A note stored without a link or the first-shot
        // flag could have no takes to show, and addActionNotes passes over notes whose takes text
        // is empty.
        Transaction transaction(owner_.production_->database(), Transaction::Kind::Immediate);
        note->insertIntoDatabase(owner_.production_->database(), true);
        // the scene's very first take marks the note itself; any other take gets a link
        if (shot &&
            !owner_.production_->anyShotsForSceneUUIDExceptShotUUID(part->sceneUUID(), shot->shotUUID()) &&
            take->takeNumber() == 1) {
            // Take 1 of a scene's only shot sets the flag; take 2 of that shot, or take 1 of a
            // second shot in the scene, gets a link record instead. addActionNotes hands the flag
            // to textFor, which is how a note without a link can still get its takes text.
            note->setFirstShotFlag(1);
            note->save();
        } else {
            auto link = std::make_shared<ActionNoteTake>();
            link->setProductionUUID(owner_.production_->productionUUID());
            link->setActionNoteUUID(note->actionNoteUUID());
            link->setTakeUUID(take->takeUUID());
            link->insertIntoDatabase(owner_.production_->database(), true);
        }
        transaction.commit();
    }
    // The rebuild has to come before the lookup below, since it clears the held list and fills it
    // from the database. The undo then works on the record the pane holds, and a note that got no
    // view gets no undo.
    addActionNotes();
    if (const auto shown = retainedWithKey(owner_.retainedActionNotes_, note->actionNoteUUID())) {
        registerNoteUndo(
            QStringLiteral("removeActionNote:"), [this, shown] { removeActionNote(shown); },
            QStringLiteral("Add Action Note"));
    }
    // after the shot window's own rebuild that follows this command
    QTimer::singleShot(0, this,
                       [this, uuid = note->actionNoteUUID()] { selectActionNoteForActionNoteUUID(uuid); });
    endNoteSelection();
}

// Gives the name of the character chosen, or an empty string when there is no active view or part,
// when nothing was chosen or when the key finds no character. The caller takes empty as a reason
// to stop. Nothing is stored here.
QString ShotScriptNoteEditing::askForInsertedSpeaker()
{
    ScriptTextView *view = owner_.activeScriptTextView_;
    const auto part = view ? owner_.production_->getScriptPartForUUID(view->scriptPartUUID()) : nullptr;
    if (!part)
        return {};
    // the one speaking already is left out of a speech's list
    SelectCharacterWindowController picker(QStringLiteral("SelectCharacterWindowController"),
                                           owner_.production_, part->sceneUUID(),
                                           part->partType() == 3 ? part->characterOnly() : QString());
    picker.runModal();
    const QString chosen = picker.selectedCharacterUUID();
    picker.close();
    const auto character = chosen.isEmpty() ? nullptr : owner_.production_->getCharacterForUUID(chosen);
    return character ? character->characterName() : QString();
}

// The change types are 1 for alternate, 2 for omitted and 3 for inserted dialogue. An alternate
// line is parsed as note type 4, the other two as type 5. An insertion may start from a bare
// cursor, while the others need selected words.
void ShotScriptNoteEditing::addDialogueChange(int changeType)
{
    ScriptTextView *active = owner_.activeScriptTextView_;
    if (!active)
        return;
    QString speaker;
    if (changeType == 3) {
        // The speaker is asked for before anything is read from the selection. The picker runs
        // modally, so selectionForNote looks at the active view afresh afterwards and the pointer
        // taken above is not used again.
        speaker = askForInsertedSpeaker();
        if (speaker.isEmpty())
            return; // no one chosen: nothing changes
    } else if (active->selectedRange().second == 0) {
        // Unlike the other early returns, this one clears the selection and turns the note buttons
        // off.
        endNoteSelection(); // alternate and omitted dialogue need words
        return;
    }
    std::shared_ptr<ScriptPart> part;
    qint64 location = 0, length = 0, position = 0;
    QString text;
    // an alternate line replaces words; an omission and an insertion are placed like an omission
    if (!selectionForNote(changeType == 1 ? 4 : 5, part, location, length, position, text))
        return; // nothing to link: the selection and the buttons stay
    const auto take = owner_.shotWindow_->currentTake();
    auto change = std::make_shared<DialogChange>();
    change->setProductionUUID(owner_.production_->productionUUID());
    change->setScriptPartUUID(part->scriptPartUUID());
    change->setChangeType(changeType);
    // The selected text must equal the part's whole script text and the setting must be 1. Only
    // the link word changes then; location and length still describe the real words, so the
    // underline in the script is the same either way.
    const bool entireSpeech =
        changeType != 3 && text == part->scriptText() &&
        owner_.production_->settingValueForKey(KORVANESubstituteEntireSpeechFlag).toLongLong() == 1;
    change->setLinkWord(entireSpeech ? localized(QStringLiteral("Entire Speech")) : text);
    change->setLinkWordRangeLocation(location);
    change->setLinkWordRangeLength(length);
    change->setLinkWordPosition(position);
    if (changeType == 3)
        change->setCharacterName(speaker);
    change->setIncludeOnLinedScriptFlag(1);
    {
        // A dialogue change gets a take link even for the first take of a scene, as it has no flag
        // to stand in for one. Both records are committed together, because without takes an
        // alternate, omitted or inserted line would be left out of the rebuilt column.
        Transaction transaction(owner_.production_->database(), Transaction::Kind::Immediate);
        change->insertIntoDatabase(owner_.production_->database(), true);
        auto link = std::make_shared<DialogChangeTake>();
        link->setProductionUUID(owner_.production_->productionUUID());
        link->setDialogChangeUUID(change->dialogChangeUUID());
        link->setTakeUUID(take->takeUUID());
        link->insertIntoDatabase(owner_.production_->database(), true);
        transaction.commit();
    }
    // As with action notes, the list is rebuilt first and the undo is then bound to the record
    // found in it. The undo name follows the change type: 1 alternate, 2 omitted, otherwise
    // inserted.
    addDialogueChanges();
    if (const auto shown = retainedWithKey(owner_.retainedDialogChanges_, change->dialogChangeUUID())) {
        registerNoteUndo(
            QStringLiteral("removeDialogueChange:"), [this, shown] { removeDialogueChange(shown); },
            changeType == 1   ? QStringLiteral("Add Alternate Dialogue")
            : changeType == 2 ? QStringLiteral("Add Omitted Dialogue")
                              : QStringLiteral("Add Inserted Dialogue"));
    }
    if (changeType != 2) // the new line is typed at once
        QTimer::singleShot(
            0, this, [this, uuid = change->dialogChangeUUID()] { selectInsertedForDialogChangeUUID(uuid); });
    endNoteSelection();
}

namespace {
// Deletes a shown note of the pane (group ""), giving back the pane's hold on it, in one transaction.
template <class T>
void deleteShownNote(Production &production, RecordList<T> &shown, const std::shared_ptr<T> &note)
{
    // The record is matched by key because the note passed in, often kept by an undo action, need
    // not be the object the list holds. The list loses its record before the commit, so after a
    // failure it no longer matches the database; that is why the callers rebuild their column
    // before they pass the exception on.
    Transaction transaction(production.database(), Transaction::Kind::Immediate);
    RecordList<T> one;
    for (const auto &record : std::as_const(shown))
        if (record->uuid() == note->uuid()) {
            one << record;
            break;
        }
    // When the list does not hold the note, value(0) is a null pointer, which matches no entry,
    // and the list stays as it is.
    shown.removeAll(one.value(0));
    // A note already marked deleted is not deleted a second time, but the pane's hold on it is
    // still given back below.
    if (!note->deletedFlag())
        note->deleteFromDatabaseWithGroupUUID(QString());
    releaseRecords(one, true);
    transaction.commit();
}

// Brings a deleted note back, in one transaction.
void restoreNote(Production &production, Record &note)
{
    // A restore clears the deleted flag and saves the same record, so the note comes back under
    // its old key. Its take links are not touched here.
    Transaction transaction(production.database(), Transaction::Kind::Immediate);
    note.setDeletedFlag(false);
    note.save();
    transaction.commit();
}
} // namespace

// Undoes an added or restored action note. It registers restoreActionNote, which in turn registers
// this method, so undo and redo can go back and forth. The undo action keeps the deleted record
// alive through its shared pointer.
void ShotScriptNoteEditing::removeActionNote(const std::shared_ptr<ActionNote> &note)
{
    if (!note)
        return;
    try {
        deleteShownNote(*owner_.production_, owner_.retainedActionNotes_, note);
    } catch (...) {
        // deleteShownNote may have taken the record out of the list before it failed. Rebuilding
        // puts list and views back in step with the database, and the error then goes on to the
        // caller.
        addActionNotes(); // what the file holds
        throw;
    }
    registerNoteUndo(QStringLiteral("restoreActionNote:"), [this, note] { restoreActionNote(note); });
    addActionNotes();
}

void ShotScriptNoteEditing::restoreActionNote(const std::shared_ptr<ActionNote> &note)
{
    if (!note)
        return;
    try {
        restoreNote(*owner_.production_, *note);
    } catch (...) {
        addActionNotes();
        throw;
    }
    // The rebuild must run before the lookup. If the restored note belongs to a part the pane no
    // longer shows, nothing is found and no reverse action is registered.
    addActionNotes();
    if (const auto shown = retainedWithKey(owner_.retainedActionNotes_, note->actionNoteUUID()))
        registerNoteUndo(QStringLiteral("removeActionNote:"), [this, shown] { removeActionNote(shown); });
}

// Follows the same cycle as removeActionNote, with the list and the column of the dialogue
// changes; the action notes are left alone.
void ShotScriptNoteEditing::removeDialogueChange(const std::shared_ptr<DialogChange> &change)
{
    if (!change)
        return;
    try {
        deleteShownNote(*owner_.production_, owner_.retainedDialogChanges_, change);
    } catch (...) {
        addDialogueChanges();
        throw;
    }
    addDialogueChanges();
    registerNoteUndo(QStringLiteral("restoreDialogueChange:"),
                     [this, change] { restoreDialogueChange(change); });
}

void ShotScriptNoteEditing::restoreDialogueChange(const std::shared_ptr<DialogChange> &change)
{
    if (!change)
        return;
    try {
        restoreNote(*owner_.production_, *change);
    } catch (...) {
        addDialogueChanges();
        throw;
    }
    // The restored change is looked up after the rebuild, so that the next removal works on the
    // record now held by the pane.
    addDialogueChanges();
    if (const auto shown = retainedWithKey(owner_.retainedDialogChanges_, change->dialogChangeUUID()))
        registerNoteUndo(QStringLiteral("removeDialogueChange:"),
                         [this, shown] { removeDialogueChange(shown); });
}

// Runs a note editor modally and returns its result: the callers take 99 as a request to delete
// and 1 as a reason to refresh the whole pane, and on other values they rebuild just the one
// column. The inner block destroys the editor before the focus moves to the note's script text. If
// that part has no text view, the focus is left alone.
template <class Editor, class T>
int ShotScriptNoteEditing::runNoteEditor(const std::shared_ptr<T> &note, const char *nib)
{
    int result = 0;
    {
        auto editor = std::make_unique<Editor>(QString::fromLatin1(nib), owner_.production_, note);
        result = editor->runModal();
        editor->close();
    }
    if (ScriptTextView *text = owner_.scriptTextViewForScriptPartUUID(note->scriptPartUUID()))
        text->setFocus(Qt::OtherFocusReason);
    return result;
}

void ShotScriptNoteEditing::modifyActionNote(const std::shared_ptr<ActionNote> &note)
{
    if (!note || !owner_.shotWindow_)
        return;
    const int result =
        runNoteEditor<ModifyActionNoteWindowController>(note, "ModifyActionNoteWindowController");
    // The deletion does the same work as removeActionNote, but registers its undo with a name,
    // which removeActionNote does not pass. The editor itself deletes nothing on 99; the record
    // goes in deleteShownNote, unless it is already marked deleted.
    if (result == 99) {
        try {
            deleteShownNote(*owner_.production_, owner_.retainedActionNotes_, note);
        } catch (...) {
            addActionNotes();
            throw;
        }
        registerNoteUndo(
            QStringLiteral("restoreActionNote:"), [this, note] { restoreActionNote(note); },
            QStringLiteral("Delete Action Note"));
        addActionNotes();
    } else if (result == 1) {
        owner_.refreshViewKeepingScroll();
    } else {
        addActionNotes();
    }
}

void ShotScriptNoteEditing::modifyAlternateDialogueNote(const std::shared_ptr<DialogChange> &change)
{
    if (!change || !owner_.shotWindow_)
        return;
    // The editor runs while the arguments are worked out, so it is closed and destroyed by the
    // time dialogueEditorEnded acts on its result. The three dialogue editors share that method
    // and differ in editor class and undo name.
    dialogueEditorEnded(runNoteEditor<ModifyAlternateDialogueWindowController>(
                            change, "ModifyAlternateDialogueWindowController"),
                        change, QStringLiteral("Delete Alternate Dialogue Note"));
}

void ShotScriptNoteEditing::modifyOmittedDialogueNote(const std::shared_ptr<DialogChange> &change)
{
    if (!change || !owner_.shotWindow_)
        return;
    dialogueEditorEnded(
        runNoteEditor<ModifyOmittedDialogueWindowController>(change, "ModifyOmittedDialogueWindowController"),
        change, QStringLiteral("Delete Omitted Dialogue Note"));
}

void ShotScriptNoteEditing::modifyInsertedDialogueNote(const std::shared_ptr<DialogChange> &change)
{
    if (!change || !owner_.shotWindow_)
        return;
    dialogueEditorEnded(runNoteEditor<ModifyInsertedDialogueWindowController>(
                            change, "ModifyInsertedDialogueWindowController"),
                        change, QStringLiteral("Delete Inserted Dialogue Note"));
}

// Carries out the result of a dialogue editor: 99 deletes the change with an undo named after its
// kind, 1 refreshes the whole pane keeping its scroll position, and anything else, such as a plain
// close, rebuilds the dialogue column.
void ShotScriptNoteEditing::dialogueEditorEnded(int result, const std::shared_ptr<DialogChange> &change,
                                                const QString &deleteName)
{
    if (result == 99) {
        try {
            deleteShownNote(*owner_.production_, owner_.retainedDialogChanges_, change);
        } catch (...) {
            addDialogueChanges();
            throw;
        }
        registerNoteUndo(
            QStringLiteral("restoreDialogueChange:"), [this, change] { restoreDialogueChange(change); },
            deleteName);
        addDialogueChanges();
    } else if (result == 1) {
        owner_.refreshViewKeepingScroll();
    } else {
        addDialogueChanges();
    }
}

namespace {
// Gives a note view's text field the focus in the shot window and scrolls the view into sight.
void focusNoteView(ShotScriptHost *shot, NoteViewController *controller)
{
    QWidget *v = controller->view();
    // Room is made first, because it may change the layout that the scroll position below is
    // worked out from.
    shot->makeRoomForNotes();
    shot->hostWindow()->activateWindow();
    controller->tf->setFocus(Qt::OtherFocusReason);
    if (QScrollArea *scroll = shot->shotScriptScrollView()) {
        // ensureVisible takes a point and margins around it, so the centre with half the size as
        // margin brings in the whole view. Rounding up covers odd sizes: a width of 151 gives half
        // 76 and spans 152, and a height of 41 gives y + 20 with margin 21, from y - 1 to y + 41.
        const int half = (controller->shownWidth() + 1) / 2;
        scroll->ensureVisible(v->x() + half, v->y() + v->height() / 2, half, v->height() / 2 + 1);
    }
}
} // namespace

// Finds the view by the note's key among those now shown. When the note has no view, for instance
// because it was removed before the timer fired, nothing happens.
void ShotScriptNoteEditing::selectActionNoteForActionNoteUUID(const QString &actionNoteUUID)
{
    if (!owner_.shotWindow_)
        return;
    for (ActionNoteViewController *controller : std::as_const(owner_.actionNoteViews_))
        if (controller->actionNote()->actionNoteUUID() == actionNoteUUID) {
            focusNoteView(owner_.shotWindow_, controller);
            return;
        }
}

// Serves alternate lines as well as inserted ones, since addDialogueChange calls it for change
// types 1 and 3.
void ShotScriptNoteEditing::selectInsertedForDialogChangeUUID(const QString &dialogChangeUUID)
{
    if (!owner_.shotWindow_)
        return;
    for (DialogueChangeViewController *controller : std::as_const(owner_.dialogChangeViews_))
        if (controller->dialogueChange()->dialogChangeUUID() == dialogChangeUUID) {
            focusNoteView(owner_.shotWindow_, controller);
            return;
        }
}

void ShotScriptNoteEditing::addInsertedDialogueNote()
{
    addDialogueChange(3);
}

void ShotScriptNoteEditing::addAlternateDialogueNote()
{
    addDialogueChange(1);
}

void ShotScriptNoteEditing::addOmittedDialogueNote()
{
    addDialogueChange(2);
}

namespace {
// Where a note view of that height placed at y comes to stand: below every view already placed that it
// would overlap, each looked at once in the order placed.
template <class Controllers> int stackedTop(int y, int height, const Controllers &placed)
{
    // The three tests ask whether the new top lies in the placed view, whether the new bottom
    // does, and whether the new view encloses the placed one. Edges count as overlap. With y 20
    // and height 30, a view from 10 to 50 moves y to 50, and one from 50 to 80 then moves it to
    // 80. In each case y is at or above the bottom it is set to, so it never moves up.
    for (auto *controller : placed) {
        const QRect frame = controller->view()->geometry();
        const int top = frame.y(), bottom = frame.y() + frame.height();
        if ((top <= y && y <= bottom) || (top <= y + height && y + height <= bottom) ||
            (y <= top && bottom <= y + height))
            y = bottom;
    }
    return y;
}

// The linked takes of the scene's action notes (or dialogue changes), read when first asked for.
const SceneSlatesTakes &slatesTakesOfScene(Production &production, QHash<QString, SceneSlatesTakes> &read,
                                           const QString &sceneUUID, bool actionNotes)
{
    // The hash is keyed by scene alone, so one hash must serve either action notes or dialogue
    // changes and not both. The returned reference points into the hash and a later insert can
    // invalidate it, so callers use it at once.
    auto found = read.find(sceneUUID);
    if (found == read.end())
        found =
            read.insert(sceneUUID, actionNotes ? production.actionNoteSlatesTakesOfSceneUUID(sceneUUID)
                                               : production.dialogChangeSlatesTakesOfSceneUUID(sceneUUID));
    return *found;
}

// The notes of the parts shown by part key, in the order they were made: read a scene at once (retain) and
// all held in `read`.
template <class Note, class Retain>
QHash<QString, RecordList<Note>> notesOfShownParts(const RecordList<ScriptPart> &parts,
                                                   RecordList<Note> &read, Retain retain)
{
    // Scenes are collected in order of first appearance and without repeats, so a scene with
    // twenty shown parts is still read once. A part without a scene key adds no scene to read.
    QStringList scenes;
    QSet<QString> shown;
    for (const auto &part : parts) {
        shown.insert(part->scriptPartUUID());
        if (!part->sceneUUID().isEmpty() && !scenes.contains(part->sceneUUID()))
            scenes << part->sceneUUID();
    }
    for (const QString &sceneUUID : std::as_const(scenes)) {
        RecordList<Note> notes;
        retain(notes, sceneUUID);
        read << notes;
    }
    QHash<QString, RecordList<Note>> byPart;
    // A scene's notes may belong to parts that are not shown; these stay in `read`, and the caller
    // has to release them along with the others. Appending in reading order gives the stable sorts
    // in the callers a fixed order for ties.
    for (const auto &note : std::as_const(read))
        if (shown.contains(note->scriptPartUUID()))
            byPart[note->scriptPartUUID()] << note;
    return byPart;
}

// Puts the views of a column placed by a rebuild over the pane's other views, in the order placed, as views
// made new then stand: a view shown again goes over the script views made since. The other column stands
// apart and never meets them, so where its views stand among them is left as it is; a column standing so
// already is left alone (raising each view again would go through all the pane's views for each).
template <class Placed, class Other>
void stackPlacedNoteViews(QWidget *pane, const Placed &placed, const Other &otherColumn)
{
    QSet<const QObject *> apart;
    for (auto *controller : otherColumn)
        if (controller->isViewLoaded())
            apart.insert(controller->view());
    const QObjectList &children = pane->children();
    // Qt keeps the topmost sibling last in the child list, so the walk goes from the top down and
    // expects the placed views from last to first. Children script, A, B with A and B placed match
    // fully and nothing is raised; A, script, B stops at the script view. An empty column leaves
    // next at -1 and returns at once.
    qsizetype next = placed.size() - 1;
    for (auto child = children.crbegin(); child != children.crend() && next >= 0; ++child) {
        if (!(*child)->isWidgetType() || apart.contains(*child))
            continue;
        if (*child != placed.at(next)->view())
            break;
        --next;
    }
    if (next < 0)
        return;
    // Raising in the order placed leaves the last placed view on top, which is the order the walk
    // above expects on the next rebuild.
    for (auto *controller : placed)
        controller->view()->raise();
}

// Whether the range lies within the text.
bool rangeFits(qint64 location, qint64 length, qint64 textLength)
{
    // In a text of 10 characters, location 8 with length 2 fits and with length 3 does not; an
    // empty range at 10 fits. When a stored range does not fit, the callers still show the note
    // but mark no words in the script.
    return location >= 0 && length >= 0 && location <= textLength && location + length <= textLength;
}

// The column's views a rebuild may show again, by their note's key; the others go, leaving their views to
// the rebuild's new note views.
template <class Controller, class KeyOf>
QHash<QString, Controller *> keptNoteViews(ShotScriptNoteEditing &editing, const QList<Controller *> &views,
                                           KeyOf keyOf)
{
    QHash<QString, Controller *> kept;
    for (Controller *controller : views) {
        // An empty key stands for a view that cannot be kept: it is in use, holds the focus or has
        // no note. A second view for the same key goes too, because the hash has room for one.
        const QString key = editing.mayShowNoteViewAgain(controller) ? keyOf(*controller) : QString();
        if (key.isEmpty() || kept.contains(key))
            editing.letNoteViewGo(controller, true);
        else
            kept.insert(key, controller);
    }
    return kept;
}

// A view kept for a note the rebuild shows, set for the note as read again; null when there is none.
template <class Controller, class Record, class Set>
Controller *noteViewShownAgain(QHash<QString, Controller *> &kept, const QString &key,
                               const std::shared_ptr<Record> &record, bool mayChange, Set set)
{
    // Taking the controller out of the hash marks it as used: what remains in it when the rebuild
    // ends is let go.
    Controller *controller = kept.take(key);
    if (!controller)
        return nullptr;
    set(*controller, record);
    // The right to change notes may differ from when the view was made, so the buttons are set
    // both ways here, while a new view only needs them disabled. Colours are renewed after the
    // record is set and before the caller lays the view out.
    controller->setActionButtonsEnabled(mayChange);
    controller->handleColorChange();
    return controller;
}

} // namespace

bool ShotScriptNoteEditing::mayShowNoteViewAgain(NoteViewController *controller) const
{
    if (!controller->isViewLoaded() || noteViewInUse(controller))
        return false;
    // Asking the window rather than the application finds the field with the focus even while
    // another window is active. Such a view is not kept, so its text is stored as the focus leaves
    // it and before the notes are read again.
    QWidget *focus = controller->view()->window()->focusWidget();
    return !focus || !controller->view()->isAncestorOf(focus);
}

// A view is in use while one of its own actions is running or while the pane's mouse target lies
// in it. Deleting it then would destroy objects that code further up the call chain still works
// with.
bool ShotScriptNoteEditing::noteViewInUse(NoteViewController *controller) const
{
    if (controller->isRunningAction())
        return true;
    if (!owner_.mouseMoveTarget_ || !controller->isViewLoaded())
        return false;
    QWidget *view = controller->view();
    return view == owner_.mouseMoveTarget_ || view->isAncestorOf(owner_.mouseMoveTarget_);
}

void ShotScriptNoteEditing::letNoteViewGo(NoteViewController *controller, bool spare)
{
    QWidget *view = controller->view();
    // This comes before the spare test, so a view in use is not handed to a new note either. It
    // leaves the pane now, and its controller is deleted later, when control is back in the event
    // loop.
    if (noteViewInUse(controller)) {
        view->hide();
        view->setParent(nullptr);
        controller->deleteLater();
        return;
    }
    if (!spare) {
        view->hide();
        delete controller->giveUpView();
        delete controller;
        return;
    }
    // a spare stays where it is, shown, unless it holds the focus
    if (QWidget *focus = view->window()->focusWidget(); focus && view->isAncestorOf(focus)) {
        // The focus widget is fetched before the view is hidden, since hiding can move the focus.
        // Giving up the focus lets the field store its text now, before the view is handed to
        // another note.
        view->hide();
        focus->clearFocus();
    }
    if (NoteFrameView *frame = controller->giveUpView())
        owner_.spareNoteViews_ << frame;
    // The controller has given up its view but is kept until deleteSpareNoteViews runs at the end
    // of the rebuild.
    owner_.spareViewsControllers_ << controller;
}

// Hands out a spare view of the same object name. It leaves the list, so deleteSpareNoteViews will
// not delete it under its new controller; null tells the caller that there is none to take over.
NoteFrameView *ShotScriptNoteEditing::takeSpareNoteView(const QString &name)
{
    for (qsizetype i = 0; i < owner_.spareNoteViews_.size(); ++i)
        if (owner_.spareNoteViews_.at(i)->objectName() == name)
            return owner_.spareNoteViews_.takeAt(i);
    return nullptr;
}

void ShotScriptNoteEditing::deleteSpareNoteViews()
{
    // The lists are emptied before the deletions start, so code run by a destructor finds no
    // half-deleted entries in them.
    qDeleteAll(std::exchange(owner_.spareNoteViews_, {}));
    qDeleteAll(std::exchange(owner_.spareViewsControllers_, {}));
}

void ShotScriptNoteEditing::placeNoteView(NoteViewController &controller, const QRect &frame, bool made)
{
    QWidget *v = controller.view();
    // setParent hides a widget, even one that was visible, hence the show at the end. A kept view
    // already in the pane skips this and so stays visible and keeps its place in the stacking
    // order.
    if (made || v->parentWidget() != owner_.scriptView_)
        v->setParent(owner_.scriptView_);
    v->setGeometry(frame);
    // A view taken over from the spares was tracked when it was first placed, so tracking is set
    // up just for views that are really new.
    if (made && !controller.viewTakenOver())
        owner_.trackMouse(v);
    v->show();
}
void ShotScriptNoteEditing::removeNoteViews()
{
    // a note being edited stores its text as its view goes (losing the focus); no rebuild follows
    const QScopedValueRollback<bool> actions(owner_.buildingActionNotes_, true);
    const QScopedValueRollback<bool> changes(owner_.buildingDialogChanges_, true);
    // The list is emptied before its views go, so whatever runs as a field loses the focus does
    // not come across a controller being deleted. The held note records are not released here.
    const auto actionViews = std::exchange(owner_.actionNoteViews_, {});
    for (ActionNoteViewController *controller : actionViews)
        letNoteViewGo(controller, false);
    const auto changeViews = std::exchange(owner_.dialogChangeViews_, {});
    for (DialogueChangeViewController *controller : changeViews)
        letNoteViewGo(controller, false);
}

// Rebuilds the action note column from the database: keeps reusable views, reads the notes of the
// shown scenes, places a view for each note that has takes, then colours the linked words and
// settles the stacking. It may be called whenever notes change.
void ShotScriptNoteEditing::addActionNotes()
{
    // a note view storing its text as the column is taken down asks again: the build under way shows it
    if (owner_.buildingActionNotes_)
        return;
    owner_.view();
    owner_.buildingActionNotes_ = true;
    // Scope guards run in reverse order, also when an exception leaves the method: the read notes
    // are released, unused kept views go, and last the spares are deleted and the flag falls. The
    // flag outlasts the views, so text stored while they go cannot start another rebuild.
    const auto done = qScopeGuard([this] {
        deleteSpareNoteViews();
        owner_.buildingActionNotes_ = false;
    });
    // the views of notes shown again are kept as they stand; those the rebuild does not show go at its end
    QHash<QString, ActionNoteViewController *> kept = keptNoteViews(
        *this, std::exchange(owner_.actionNoteViews_, {}), [](const ActionNoteViewController &controller) {
            return controller.actionNote() ? controller.actionNote()->actionNoteUUID() : QString();
        });
    const auto dropKept = qScopeGuard([&] {
        for (ActionNoteViewController *controller : std::as_const(kept))
            letNoteViewGo(controller, false);
    });
    owner_.production_->releaseActionNotesAlsoDeleting(owner_.retainedActionNotes_, false);
    owner_.retainedActionNotes_.clear();
    // the linked words of each view, coloured once the column stands: a view whose colours are as they were
    // is not laid out again
    QHash<ScriptTextView *, QList<ScriptTextView::ColoredRange>> colored;
    const bool mayChange = owner_.userMayNote();
    // No later line names this object; it works by staying alive while the views are coloured and
    // laid out, so it must not be dropped as unused.
    const NoteColors::SettingsReadOnce colors(*owner_.production_);
    QHash<QString, SceneSlatesTakes> slatesTakesOfScenes; // read once a scene
    RecordList<ActionNote> read;
    const auto notesOfParts = notesOfShownParts(
        owner_.shotScriptParts_, read, [&](RecordList<ActionNote> &list, const QString &sceneUUID) {
            owner_.production_->retainActionNotesForSceneUUID(list, sceneUUID);
        });
    // This gives back the hold on everything read. The notes shown were held once more by
    // appendHeld, so they stay held by the pane's list.
    const auto release =
        qScopeGuard([&] { owner_.production_->releaseActionNotesAlsoDeleting(read, false); });
    for (const auto &part : std::as_const(owner_.shotScriptParts_)) {
        ScriptTextView *anchor = owner_.scriptTextViewForScriptPartUUID(part->scriptPartUUID());
        RecordList<ActionNote> notes = notesOfParts.value(part->scriptPartUUID());
        // Notes at the same link location keep the order they were read in, so their views do not
        // change places from one rebuild to the next.
        std::stable_sort(notes.begin(), notes.end(), &ProductionShotNotes::sortByScriptPartLinkLocation);
        for (const auto &note : std::as_const(notes)) {
            const QString slatesTakes =
                slatesTakesOfScene(*owner_.production_, slatesTakesOfScenes, part->sceneUUID(), true)
                    .textFor(note->actionNoteUUID(), note->firstShotFlag() == 1);
            // No takes text means no view. The second test keeps a note from being shown twice,
            // should its part occur twice among the shown parts.
            if (slatesTakes.isEmpty() || owner_.retainedActionNotes_.contains(note))
                continue;
            appendHeld(owner_.retainedActionNotes_, note);
            ActionNoteViewController *controller =
                noteViewShownAgain(kept, note->actionNoteUUID(), note, mayChange,
                                   [](ActionNoteViewController &c, const std::shared_ptr<ActionNote> &n) {
                                       c.setActionNote(n);
                                   });
            const bool made = !controller;
            if (made) {
                controller = new ActionNoteViewController(owner_.production_, &owner_, note, &owner_);
                if (!mayChange)
                    controller->disableActionButtons();
            }
            // The height has to be known before the stacking place can be worked out. A note whose
            // part has no text view starts from the top of the pane, at 0.
            const int height = controller->layOut(slatesTakes);
            placeNoteView(*controller,
                          QRect(2, stackedTop(anchor ? anchor->y() : 0, height, owner_.actionNoteViews_),
                                ActionNoteViewController::kWidth, height),
                          made);
            // Added after stackedTop has run, so that a view shown again is not tested against its
            // own old place.
            owner_.actionNoteViews_ << controller;
            if (!anchor)
                continue;
            const qint64 location = shownLocation(*part, note->linkWordRangeLocation());
            if (rangeFits(location, note->linkWordRangeLength(), anchor->string().size())) {
                colored[anchor].append({location, note->linkWordRangeLength(), controller->color()});
                owner_.scriptView_->update();
            }
        }
    }
    // Views without notes are given an empty list, which clears the colours of a note that has
    // gone.
    for (ScriptTextView *view : std::as_const(owner_.scriptTextViews_))
        view->setForegroundColors(colored.value(view));
    stackPlacedNoteViews(owner_.scriptView_, owner_.actionNoteViews_, owner_.dialogChangeViews_);
}

void ShotScriptNoteEditing::addDialogueChanges()
{
    if (owner_.buildingDialogChanges_)
        return;
    owner_.view();
    owner_.buildingDialogChanges_ = true;
    const auto done = qScopeGuard([this] {
        deleteSpareNoteViews();
        owner_.buildingDialogChanges_ = false;
    });
    QHash<QString, DialogueChangeViewController *> kept = keptNoteViews(
        *this, std::exchange(owner_.dialogChangeViews_, {}),
        [](const DialogueChangeViewController &controller) {
            return controller.dialogueChange() ? controller.dialogueChange()->dialogChangeUUID() : QString();
        });
    const auto dropKept = qScopeGuard([&] {
        for (DialogueChangeViewController *controller : std::as_const(kept))
            letNoteViewGo(controller, false);
    });
    owner_.production_->releaseDialogChangesAlsoDeleting(owner_.retainedDialogChanges_, false);
    owner_.retainedDialogChanges_.clear();
    QHash<ScriptTextView *, QList<QPair<qint64, qint64>>> underlined; // as for the action notes' colours
    const bool mayChange = owner_.userMayNote();
    const NoteColors::SettingsReadOnce colors(*owner_.production_);
    QHash<QString, SceneSlatesTakes> slatesTakesOfScenes; // read once a scene
    // right of the right page numbers, which move with the lining columns
    const int x = 705 + ShotScriptViewController::kColumnStep * (int(owner_.columns_.size()) - 1);
    RecordList<DialogChange> read;
    const auto changesOfParts = notesOfShownParts(
        owner_.shotScriptParts_, read, [&](RecordList<DialogChange> &list, const QString &sceneUUID) {
            owner_.production_->retainDialogChangesForSceneUUID(list, sceneUUID);
        });
    const auto release =
        qScopeGuard([&] { owner_.production_->releaseDialogChangesAlsoDeleting(read, false); });
    for (const auto &part : std::as_const(owner_.shotScriptParts_)) {
        ScriptTextView *anchor = owner_.scriptTextViewForScriptPartUUID(part->scriptPartUUID());
        RecordList<DialogChange> changes = changesOfParts.value(part->scriptPartUUID());
        std::stable_sort(changes.begin(), changes.end(),
                         &ProductionShotNotes::sortByScriptPartScriptPartVersionChangeType);
        for (const auto &change : std::as_const(changes)) {
            // No first-shot flag applies to dialogue changes, so the text depends on their links
            // alone.
            const QString slatesTakes =
                slatesTakesOfScene(*owner_.production_, slatesTakesOfScenes, part->sceneUUID(), false)
                    .textFor(change->dialogChangeUUID(), false);
            // a part's earlier text is shown without takes
            const bool takeless = change->changeType() == -1 || change->changeType() == 4;
            if ((slatesTakes.isEmpty() && !takeless) || owner_.retainedDialogChanges_.contains(change))
                continue;
            appendHeld(owner_.retainedDialogChanges_, change);
            // a view is set up for the kind of change it was made for
            if (const auto found = kept.constFind(change->dialogChangeUUID());
                found != kept.constEnd() && (*found)->dialogueChange()->changeType() != change->changeType())
                letNoteViewGo(kept.take(change->dialogChangeUUID()), false);
            // A view let go just above is no longer in the hash, so this gives null and a
            // controller is made for the present change type.
            DialogueChangeViewController *controller =
                noteViewShownAgain(kept, change->dialogChangeUUID(), change, mayChange,
                                   [](DialogueChangeViewController &c,
                                      const std::shared_ptr<DialogChange> &d) { c.setDialogueChange(d); });
            const bool made = !controller;
            if (made) {
                controller = new DialogueChangeViewController(owner_.production_, &owner_, change, &owner_);
                if (!mayChange)
                    controller->disableActionButtons();
            }
            const int height = controller->layOut(slatesTakes);
            placeNoteView(*controller,
                          QRect(x, stackedTop(anchor ? anchor->y() : 0, height, owner_.dialogChangeViews_),
                                DialogueChangeViewController::kWidth, height),
                          made);
            owner_.dialogChangeViews_ << controller;
            // Changes with another script part version keep their view but underline nothing in
            // the shown text.
            if (!anchor || change->scriptPartVersion() != 0)
                continue;
            const qint64 location = shownLocation(*part, change->linkWordRangeLocation());
            if (rangeFits(location, change->linkWordRangeLength(), anchor->string().size()))
                underlined[anchor].append({location, change->linkWordRangeLength()});
        }
    }
    // As with the colours, an empty list takes away underlines whose change is no longer shown.
    for (ScriptTextView *view : std::as_const(owner_.scriptTextViews_))
        view->setUnderlinedRanges(underlined.value(view));
    // over the right page numbers level with them, too
    stackPlacedNoteViews(owner_.scriptView_, owner_.dialogChangeViews_, owner_.actionNoteViews_);
}

void ShotScriptNoteEditing::endNoteSelection()
{
    // The selection is cleared while the view is still known. The buttons are set last, so a
    // reaction to the changed selection cannot leave them on, and without an active view
    // selectionForNote refuses further notes until a new selection is made.
    if (owner_.activeScriptTextView_)
        owner_.activeScriptTextView_->setSelectedRange(0, 0);
    owner_.activeScriptTextView_ = nullptr;
    owner_.enableNoteButtons(false, false, false, false, false);
}
