#pragma once

// The notes of the shot's script pane: the action notes and dialogue changes made from the selection, shown
// beside their parts, edited in their editors, removed and restored with undo. It works the pane's views and
// records.

#include "lining/ShotScriptViewController.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class ShotScriptNoteEditing : public QObject {
public:
    explicit ShotScriptNoteEditing(ShotScriptViewController &owner);
    ~ShotScriptNoteEditing() override;

    // The note commands on the active view's selection, for the current take (1 action note, 2 omitted
    // action); each makes its note and its take link in one transaction, then clears the selection and turns
    // the note buttons off. Nothing is made without an active part view and a current take.
    // addActionNote:
    void addActionNote(int changeType);
    void addAlternateDialogueNote();
    void addInsertedDialogueNote();
    void addOmittedDialogueNote();
    // modifyActionNote: — the note's editor, run modally: 99 deletes the note ("Delete Action Note", with
    // undo), 1 (the part's text was rewritten) rebuilds the pane where it was scrolled, anything else the
    // note column.
    void modifyActionNote(const std::shared_ptr<ActionNote> &note);
    // modifyAlternateDialogueNote: / modifyOmittedDialogueNote: / modifyInsertedDialogueNote: — the same for
    // an alternate, an omitted or an inserted line ("Delete Alternate Dialogue Note", "Delete Omitted
    // Dialogue Note", "Delete Inserted Dialogue Note").
    void modifyAlternateDialogueNote(const std::shared_ptr<DialogChange> &change);
    void modifyInsertedDialogueNote(const std::shared_ptr<DialogChange> &change);
    void modifyOmittedDialogueNote(const std::shared_ptr<DialogChange> &change);
    // The undo of adding and deleting notes: removing deletes the note (group "") and registers restoring;
    // restoring brings it back and registers removing the record the rebuild shows. Each is one
    // transaction; a failed write leaves the file and the column as they were.
    // removeActionNote: / restoreActionNote: / removeDialogueChange: / restoreDialogueChange:
    void removeActionNote(const std::shared_ptr<ActionNote> &note);
    void removeDialogueChange(const std::shared_ptr<DialogChange> &change);
    void restoreActionNote(const std::shared_ptr<ActionNote> &note);
    void restoreDialogueChange(const std::shared_ptr<DialogChange> &change);
    // selectActionNoteForActionNoteUUID: / selectInsertedForDialogChangeUUID: — the note's text field takes
    // the focus and its view is scrolled into sight; nothing when no view shows it.
    void selectActionNoteForActionNoteUUID(const QString &actionNoteUUID);
    void selectInsertedForDialogChangeUUID(const QString &dialogChangeUUID);
    // Rebuild the note views beside the script from the production, each note of a shown part once when a
    // take of its scene is linked to it (a scripted-dialogue record always): action notes in a column at the
    // left, level with their parts, their linked words in the note colour; dialogue changes right of the
    // script and the lining columns, their words underlined. A view placed where another stands moves down
    // below it. A user who may not change notes gets views whose buttons are disabled.
    // addActionNotes: / addDialogueChanges:
    void addActionNotes();
    void addDialogueChanges();
    // The view of a note view that the rebuild under way let go, for a new note view of the kind (the view's
    // object name) to take over rather than build its own; null when none is left.
    NoteFrameView *takeSpareNoteView(const QString &name);
    void addDialogueChange(int changeType);
    // The speaker of an inserted line, picked from the characters of the active part's scene (the part's
    // own speaker left out); empty when none was chosen.
    QString askForInsertedSpeaker();
    // What a dialogue change's editor ended with: 99 deletes the change (with undo, `deleteName`), 1 rebuilds
    // the pane where it was scrolled, anything else the dialogue changes.
    void dialogueEditorEnded(int result, const std::shared_ptr<DialogChange> &change,
                             const QString &deleteName);
    // Registers a note's undo step (its failures named after `operation`), with the action name when given.
    void registerNoteUndo(const QString &operation, std::function<void()> action, const QString &name = {});
    // Runs a note's editor modally and closes it; the note's part view takes the focus again. Answers the
    // editor's result.
    template <class Editor, class T> int runNoteEditor(const std::shared_ptr<T> &note, const char *nib);
    // The active view's selection parsed for a note of `noteType`: the link counted as stored (without the
    // dialogue-number decoration); false when there is no active part view or take, or the parse refuses.
    bool selectionForNote(int noteType, std::shared_ptr<ScriptPart> &part, qint64 &location, qint64 &length,
                          qint64 &position, QString &text) const;
    // The shot window's undo manager, or null.
    UndoManager *undoManager() const;
    // Deletes the spare views no new note view took over, and the controllers that left them.
    void deleteSpareNoteViews();
    // A note was made: the selection is cleared and the note buttons go off.
    void endNoteSelection();
    // Takes a note view out of the pane. One in use goes once the event that led here is handled; any other
    // goes now, or with `spare` leaves its view to the rebuild's new note views (spareNoteViews_) and goes
    // when they are made (none of them is then made where it stood). A note being edited stores its text as
    // its view goes (losing the focus).
    void letNoteViewGo(NoteViewController *controller, bool spare);
    // Whether a note view is running one of its own actions, or the mouse move being handled is over it: the
    // rebuild that may follow must not delete it yet.
    bool noteViewInUse(NoteViewController *controller) const;
    // Whether a rebuild may show the note view again as it stands, for its note's record read again: not one
    // in use, nor one holding the keyboard focus (its text is stored as it goes).
    bool mayShowNoteViewAgain(NoteViewController *controller) const;
    void removeNoteViews();

private:
    // Places a note view of a column where the rebuild stacks it, shown (`made`: by this rebuild).
    void placeNoteView(NoteViewController &controller, const QRect &frame, bool made);

    ShotScriptViewController &owner_;
};
