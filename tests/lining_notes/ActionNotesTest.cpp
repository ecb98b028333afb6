// Action notes from the shot window: the note made from the parsed selection for the take, its undo through
// the window's undo manager, the editor opened from the note's edit button (takes, the lined-script box,
// delete with undo, Modify in two stages), and a write that fails.

#include "LiningNotesFixture.h"
#include "support/TempDir.h"

#include "lining/ActionNoteViewController.h"
#include "lining/NoteViewParts.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/UndoManager.h"
#include "platform/data/records/ActionNoteTake.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QStandardItemModel>

namespace {
// Drives action notes through the shot window as a user would and checks the outcome in the
// database, in the pane's note views and in the window's undo manager. A test selects characters
// in a part's view and presses a button, mostly through noteOnDrops, then reads the records back
// with stored or by UUID. Dialogs do not wait for a user: the scripted modal runner answers them,
// so an answer has to be queued before the press that raises the question. editNote uses this to
// run a test's own steps inside the open editor.
class ActionNotes : public LiningNotesFixture {
protected:
    // The note made on the action's word "drops" through the action-note button.
    std::shared_ptr<ActionNote> noteOnDrops(qint64 location = 5, qint64 length = 5)
    {
        viewOf(action)->setSelectedRange(location, length);
        press(w->cmdActionNote);
        auto notes = stored();
        // The last stored note is taken as the one just made. Null means the action has no note at
        // all, so callers assert on the result before using it.
        return notes.isEmpty() ? nullptr : notes.back();
    }
    RecordList<ActionNote> stored()
    {
        RecordList<ActionNote> notes;
        b.production()->retainActionNotesForScriptPartUUID(notes, action->scriptPartUUID());
        // Pairs with the retain above; false lets the records go without deleting them. The list
        // stays filled, and its shared pointers keep the notes usable for the caller.
        b.production()->releaseActionNotesAlsoDeleting(notes, false);
        return notes;
    }
    // With false no manager is created, so this is null for a window that has none yet; tests
    // check it before reading titles or undoing.
    UndoManager *undo() { return UndoManager::forWindow(w->window(), false); }
    // The editor, opened from the note's edit button, is worked by `work` on its dialog and ends with the
    // code the dialog ended with.
    void editNote(const std::shared_ptr<ActionNote> &note, std::function<void(QDialog *)> work)
    {
        ActionNoteViewController *v = viewOfNote(note->actionNoteUUID());
        ASSERT_TRUE(v);
        ASSERT_TRUE(v->cmdEdit->isVisibleTo(v->view()));
        // Queued before the press, because the editor opens and is answered within it. A fatal
        // assertion inside the work leaves only the work: the dialog's result is still returned
        // and the test goes on after editNote.
        ScriptedModalRunner::instance().answerWith([work](const ModalRequest &request) {
            EXPECT_EQ(request.name, QStringLiteral("ModifyActionNoteWindowController"));
            auto *dialog = qobject_cast<QDialog *>(request.widget);
            work(dialog);
            return dialog->result();
        });
        press(v->cmdEdit);
    }
    // Finds a control at any depth by type and object name together; a wrong name or a wrong type
    // gives null.
    template <class T> static T *child(QDialog *dialog, const char *name)
    {
        return dialog->findChild<T *>(QString::fromLatin1(name));
    }
};
} // namespace

TEST_F(ActionNotes, TheSelectionIsParsedIntoWholeWordsAndUndoRemovesTheNote)
{
    openWindow();
    // In "John drops the cup." the word starts at 5 and is 5 long; the selection covers just "ro",
    // at 6 and 7, and has to grow to the whole word at both ends.
    auto note = noteOnDrops(6, 2); // inside "drops"
    ASSERT_TRUE(note);
    EXPECT_EQ(note->linkWord(), QStringLiteral("drops"));
    EXPECT_EQ(note->linkWordRangeLocation(), 5);
    EXPECT_EQ(note->linkWordRangeLength(), 5);
    EXPECT_EQ(note->linkWordPosition(), 0);
    EXPECT_EQ(note->changeType(), 1);
    ASSERT_TRUE(viewOfNote(note->actionNoteUUID()));
    ASSERT_TRUE(undo());
    EXPECT_EQ(undo()->undoMenuItemTitle(), QStringLiteral("Undo Add Action Note"));
    undo()->undo();
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_FALSE(viewOfNote(note->actionNoteUUID()));
    EXPECT_EQ(undo()->redoMenuItemTitle(), QStringLiteral("Redo Add Action Note"));
    undo()->redo();
    ASSERT_EQ(stored().size(), 1);
    // Redo has to bring back the same note under its old UUID, not make a new one, or whatever
    // refers to it by UUID would lose it.
    EXPECT_EQ(stored().front()->actionNoteUUID(), note->actionNoteUUID());
    EXPECT_TRUE(viewOfNote(note->actionNoteUUID()));
    // read back after reopening
    w.reset();
    b.reopen();
    auto again = getRecordForUUID<ActionNote>(b.db(), note->actionNoteUUID());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->linkWord(), QStringLiteral("drops"));
    // A new note starts with the lined-script flag on; the editor test below relies on this when
    // it finds the box checked.
    EXPECT_EQ(again->includeOnLinedScriptFlag(), 1);
}

TEST_F(ActionNotes, ASelectionOfSpacesMakesNothingAndKeepsTheButtons)
{
    openWindow();
    // "John drops": the space between the words alone
    viewOf(action)->setSelectedRange(4, 1);
    // Shows that the selection did turn the action note on, so an empty result after the press
    // comes from the parsing and not from a disabled button.
    ASSERT_TRUE(w->lblActionNote->isEnabled());
    press(w->cmdActionNote);
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(w->lblActionNote->isEnabled()) << "the buttons stay";
    EXPECT_EQ(pane()->activeScriptTextView(), viewOf(action));
}

TEST_F(ActionNotes, AFailedWriteStoresNothingAndShowsTheErrorAlert)
{
    openWindow();
    // The trigger aborts each insert into the note table and leaves the table of take links alone.
    // A count of zero links below therefore shows that no link was written for a note that failed.
    b.db()->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblActionNote BEGIN "
                                "SELECT RAISE(ABORT, 'the disk refused'); END"));
    ScriptedModalRunner::instance().answer(1); // the Error alert
    viewOf(action)->setSelectedRange(5, 5);
    press(w->cmdActionNote);
    EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().title, QStringLiteral("Error"));
    EXPECT_EQ(countRecords<ActionNote>(b.db()), 0);
    EXPECT_EQ(countRecords<ActionNoteTake>(b.db()), 0);
    EXPECT_TRUE(pane()->actionNoteViews().isEmpty());
    // Both outcomes are fine: no manager was ever made for the window, or there is one with
    // nothing to undo.
    ASSERT_TRUE(undo() == nullptr || !undo()->canUndo()) << "no undo for what was not made";
}

TEST_F(ActionNotes, TheEditorTogglesTakesAppliesToAllAndTurnsTheLinedScriptFlag)
{
    openWindow();
    // Logged before the note is made, so there are two takes to choose from; the note is linked to
    // one of them, the second row of the editor's table.
    logTake(2);
    auto note = noteOnDrops();
    ASSERT_TRUE(note);
    ASSERT_EQ(
        countRecords<ActionNoteTake>(b.db(), QStringLiteral("ActionNoteUUID = ?"), {note->actionNoteUUID()}),
        1);
    editNote(note, [&](QDialog *dialog) {
        auto *takes = child<QTableView>(dialog, "lstTakes");
        auto *model = qobject_cast<QStandardItemModel *>(takes->model());
        ASSERT_EQ(model->rowCount(), 2);
        EXPECT_EQ(takes->verticalHeader()->count(), 2) << "the table shows its rows";
        EXPECT_EQ(model->item(0, 0)->checkState(), Qt::Unchecked);
        EXPECT_EQ(model->item(1, 0)->checkState(), Qt::Checked);
        // a click on a box toggles the link, on and off again
        model->item(0, 0)->setCheckState(Qt::Checked);
        EXPECT_EQ(countRecords<ActionNoteTake>(b.db(), QStringLiteral("ActionNoteUUID = ?"),
                                               {note->actionNoteUUID()}),
                  2);
        model->item(0, 0)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(countRecords<ActionNoteTake>(b.db(), QStringLiteral("ActionNoteUUID = ?"),
                                               {note->actionNoteUUID()}),
                  1);
        // One link exists at this point, so applying to all adds just the missing one and the
        // count goes from 1 to 2.
        child<QPushButton>(dialog, "cmdApplyAll")->click();
        EXPECT_EQ(countRecords<ActionNoteTake>(b.db(), QStringLiteral("ActionNoteUUID = ?"),
                                               {note->actionNoteUUID()}),
                  2);
        child<QPushButton>(dialog, "cmdApplyAll")->click();
        EXPECT_EQ(countRecords<ActionNoteTake>(b.db(), QStringLiteral("ActionNoteUUID = ?"),
                                               {note->actionNoteUUID()}),
                  2)
            << "existing links stay as they are";
        auto *box = child<QCheckBox>(dialog, "chkIncludeOnLinedScript");
        EXPECT_TRUE(box->isChecked());
        box->click();
        EXPECT_FALSE(box->isChecked());
        // The note's text and the flag are checked only after the database is reopened, which
        // shows that they reached the file by the time the editor closed.
        child<QLineEdit>(dialog, "tfNote")->setText(QStringLiteral("drops it twice"));
        child<QPushButton>(dialog, "cmdDone")->click();
    });
    w.reset();
    b.reopen();
    auto again = getRecordForUUID<ActionNote>(b.db(), note->actionNoteUUID());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->includeOnLinedScriptFlag(), 0);
    EXPECT_EQ(again->note(), QStringLiteral("drops it twice"));
}

TEST_F(ActionNotes, DeletingInTheEditorCanBeUndoneAndNoKeepsTheNote)
{
    openWindow();
    auto note = noteOnDrops();
    ASSERT_TRUE(note);
    // NO has to come first: it leaves the note in place, and the second round opens the editor on
    // that same note.
    for (int answer : {1, 2}) { // NO, then YES
        editNote(note, [answer](QDialog *dialog) {
            // Queued inside the work because the question comes from the delete button, while the
            // editor itself is already being answered.
            ScriptedModalRunner::instance().answer(answer);
            child<QPushButton>(dialog, "cmdDelete")->click();
        });
        // The last thing asked is the confirmation, since it was raised after the editor opened.
        EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().message,
                  localized(QStringLiteral("MESSAGE123")));
        EXPECT_EQ(stored().size(), answer == 1 ? 1 : 0);
    }
    // The test's shared pointer outlives the deleted record, so its UUID can still be used to look
    // for the view.
    EXPECT_FALSE(viewOfNote(note->actionNoteUUID()));
    ASSERT_TRUE(undo());
    EXPECT_EQ(undo()->undoMenuItemTitle(), QStringLiteral("Undo Delete Action Note"));
    undo()->undo();
    ASSERT_EQ(stored().size(), 1);
    // Undo has to restore the view in the pane as well as the record in the database.
    EXPECT_TRUE(viewOfNote(note->actionNoteUUID()));
    undo()->redo();
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(ActionNotes, ModifyRewritesTheActionAndASecondModifyLinksOnlyUncoveredTakes)
{
    openWindow();
    auto note = noteOnDrops();
    ASSERT_TRUE(note);
    struct Press {
        QString note;     // typed in the note field first
        // Null and empty differ here: a null string leaves the offered text alone, while an empty
        // one is typed in and wipes the action.
        QString typed;    // the rewritten text, as the user leaves it (null: as offered)
        QString expected; // the part's text after
        qint64 versionLinks;
    };
    // the first rewrite covers take 1; after take 2 is shot the second covers take 2 alone
    const Press presses[] = {{QStringLiteral("throws"), QString(), QStringLiteral("John throws the cup."), 1},
                             {QString(), QStringLiteral(""), QStringLiteral("(deleted)"), 1}};
    int round = 0;
    for (const Press &p : presses) {
        // The second round needs a note of its own, because the first one now belongs to the text
        // before the rewrite. Characters 0 to 3 of the new text are "John".
        auto current = round == 0 ? note : noteOnDrops(0, 4);
        ASSERT_TRUE(current);
        // The pane must already show the first rewrite, or the new note's selection would be made
        // on the old text.
        if (round == 1) {
            ASSERT_EQ(viewOf(action)->string(), QStringLiteral("John throws the cup."));
        }
        editNote(current, [&](QDialog *dialog) {
            // Typed before Modify is pressed, because the first press builds the offered text from
            // it: "drops" gives way to "throws" in the script field.
            if (!p.note.isNull())
                child<QLineEdit>(dialog, "tfNote")->setText(p.note);
            auto *modify = child<QPushButton>(dialog, "cmdModify");
            ASSERT_TRUE(modify->isEnabled());
            auto *script = child<QPlainTextEdit>(dialog, "tvScript");
            EXPECT_TRUE(script->isReadOnly()) << "the script reads only until Modify";
            ScriptedModalRunner::instance().answer(1); // MESSAGE125A, at the first press
            // The first of two presses: it opens the script for editing and turns the button into
            // SAVE. The second press, below, stores the text.
            modify->click();
            EXPECT_FALSE(script->isReadOnly());
            EXPECT_EQ(modify->text(), localized(QStringLiteral("SAVE")));
            if (round == 0) {
                EXPECT_EQ(script->toPlainText(), QStringLiteral("John throws the cup."));
            }
            if (!p.typed.isNull())
                script->setPlainText(p.typed);
            // a selection in the text being rewritten does not move the link
            script->selectAll();
            modify->click();
        });
        auto part = getRecordForUUID<ScriptPart>(b.db(), action->scriptPartUUID());
        EXPECT_EQ(part->scriptText(), p.expected);
        // Versions count from 1 here: round 0 stores its rewrite as version 1 and round 1 as
        // version 2.
        const qint64 version = round + 1;
        // A rewrite leaves a note record of its own, with change type -1 and the whole new text as
        // its link word; the version tells the two rounds apart.
        auto record = getRecordWhere<ActionNote>(
            b.db(), QStringLiteral("ChangeType = -1 AND ScriptPartVersion = ?"), {version});
        ASSERT_TRUE(record) << round;
        EXPECT_EQ(record->linkWord(), p.expected);
        // Two takes exist in the second round, yet its record has one link, because the first take
        // is already covered by the first rewrite.
        EXPECT_EQ(countRecords<ActionNoteTake>(b.db(), QStringLiteral("ActionNoteUUID = ?"),
                                               {record->actionNoteUUID()}),
                  p.versionLinks)
            << round;
        auto edited = getRecordForUUID<ActionNote>(b.db(), current->actionNoteUUID());
        EXPECT_EQ(edited->scriptPartVersion(), version) << "the note belongs to the text before";
        // "drops" is 5 long and "John" 4. Had the selection of the whole script field been taken
        // for the link, the length would be that of the text instead.
        EXPECT_EQ(edited->linkWordRangeLength(), round == 0 ? 5 : 4) << "the link stayed on its words";
        // Logged between the rounds, so that the second rewrite finds a take the first one did not
        // cover.
        if (round == 0)
            logTake(2);
        ++round;
    }
    EXPECT_EQ(viewOf(action)->string(), QStringLiteral("(deleted)")) << "the pane was rebuilt";
}

TEST_F(ActionNotes, OnASpeechModifyShowsDisabledAndTheLinkIsSelectedInTheSpeech)
{
    openWindow();
    // a note on a speech: Modify shows, disabled
    viewOf(speech)->setSelectedRange(speechStart() + 2, 5);
    press(w->cmdActionNote);
    RecordList<ActionNote> notes;
    b.production()->retainActionNotesForScriptPartUUID(notes, speech->scriptPartUUID());
    ASSERT_EQ(notes.size(), 1);
    // The stored location is 18: it counts from before the cue, while the 2 at the end is the
    // offset within the speech itself. The editor shows only the speech, so there the same link
    // starts at 2.
    EXPECT_EQ(notes.front()->linkWordRangeLocation(), 4 + 12 + 2) << "the cue counted, the number not";
    editNote(notes.front(), [](QDialog *dialog) {
        auto *modify = child<QPushButton>(dialog, "cmdModify");
        EXPECT_TRUE(modify->isVisibleTo(dialog));
        EXPECT_FALSE(modify->isEnabled());
        // the link selected in the speech's own text
        const QTextCursor cursor = child<QPlainTextEdit>(dialog, "tvScript")->textCursor();
        EXPECT_EQ(cursor.selectionStart(), 2);
        EXPECT_EQ(cursor.selectedText(), QStringLiteral("never"));
        child<QPushButton>(dialog, "cmdDone")->click();
    });
    // Comes last because the note used by the editor above is taken from this list.
    b.production()->releaseActionNotesAlsoDeleting(notes, false);
}

TEST_F(ActionNotes, APartViewTakesNoKeysButEscapeAndCopy)
{
    openWindow();
    ScriptTextView *view = viewOf(action);
    view->setSelectedRange(5, 5);
    const QString text = view->string();
    // The keys cover typing, deleting, moving the caret, extending the selection, pasting and
    // selecting all. Text and selection are checked after each one, so a failure names the key
    // that caused it.
    struct Key {
        int key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_A, {}},
                {Qt::Key_Delete, {}},
                {Qt::Key_Backspace, {}},
                {Qt::Key_Right, {}},
                {Qt::Key_Left, Qt::ShiftModifier},
                {Qt::Key_Down, Qt::ShiftModifier},
                {Qt::Key_V, Qt::ControlModifier},
                {Qt::Key_A, Qt::ControlModifier}};
    for (const Key &k : keys) {
        QTest::keyClick(view, Qt::Key(k.key), k.modifiers);
        EXPECT_EQ(view->string(), text) << k.key;
        // The parentheses around the pair keep the macro from splitting its arguments at the
        // commas inside.
        EXPECT_EQ(view->selectedRange(), (QPair<qint64, qint64>{5, 5})) << k.key;
    }
    // Emptied first, so that "drops" can only have come from the copy that follows.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("drops"));
    EXPECT_TRUE(w->lblActionNote->isEnabled()) << "the selection and its buttons stay";
}

// In Modify's second stage Done and the close box close the action-note editor at once: the rewrite is let
// go and nothing asks first.
TEST_F(ActionNotes, DoneAndTheCloseBoxLetARewriteGoWithoutAsking)
{
    openWindow();
    auto note = noteOnDrops();
    ASSERT_TRUE(note);
    const QString before = getRecordForUUID<ScriptPart>(b.db(), action->scriptPartUUID())->scriptText();
    // One note serves both rounds, since neither way of closing may store anything; the part's
    // text is compared with the same original each time.
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Done");
        bool closed = false;
        editNote(note, [&](QDialog *dialog) {
            auto *modify = child<QPushButton>(dialog, "cmdModify");
            ScriptedModalRunner::instance().answer(1); // MESSAGE125A, at the first press
            modify->click();
            ASSERT_EQ(modify->text(), localized(QStringLiteral("SAVE")));
            child<QPlainTextEdit>(dialog, "tvScript")->setPlainText(QStringLiteral("John breaks the cup."));
            // Counted after Modify has asked its own question, so that any increase comes from the
            // closing alone.
            const int asked = int(ScriptedModalRunner::instance().asked().size());
            // Shown explicitly, because the check that the dialog is no longer visible would prove
            // nothing about one that never was.
            dialog->show();
            if (closeBox)
                closed = dialog->close();
            else
                child<QPushButton>(dialog, "cmdDone")->click();
            EXPECT_EQ(int(ScriptedModalRunner::instance().asked().size()), asked) << "nothing asked";
            EXPECT_FALSE(dialog->isVisible());
            if (!closeBox)
                closed = !dialog->isVisible();
        });
        EXPECT_TRUE(closed);
        EXPECT_EQ(getRecordForUUID<ScriptPart>(b.db(), action->scriptPartUUID())->scriptText(), before);
        ScriptedModalRunner::instance().reset();
    }
}

// An action emptied by Modify reads as the deleted marker in lower case, whatever case the strings table
// gives it.
TEST_F(ActionNotes, AnEmptiedActionReadsAsTheLowerCasedDeletedMarker)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("upper.strings"));
    // The marker is given in capitals so that the lower case expected at the end has to come from
    // the code and not from the table.
    ASSERT_TRUE(writeFileBytes(path, "\"DELETED\" = \"DELETED\";\n"));
    loadLocalizedStrings(path);
    // Puts the usual strings back however the test ends, including an early return from a failed
    // assertion; later tests in the same process would otherwise read the capitals.
    const auto restore = qScopeGuard([] { loadLocalizedStrings(); });
    openWindow();
    auto note = noteOnDrops();
    ASSERT_TRUE(note);
    editNote(note, [&](QDialog *dialog) {
        auto *modify = child<QPushButton>(dialog, "cmdModify");
        ScriptedModalRunner::instance().answer(1); // at the first press
        modify->click();
        child<QPlainTextEdit>(dialog, "tvScript")->clear();
        // The second press saves the emptied script, and the marker in parentheses is stored in
        // its place.
        modify->click();
    });
    EXPECT_EQ(getRecordForUUID<ScriptPart>(b.db(), action->scriptPartUUID())->scriptText(),
              QStringLiteral("(deleted)"));
}

// New Slate clears the window: none of the five note buttons is left usable for the script it showed.
TEST_F(ActionNotes, NewSlateDisablesTheNoteButtons)
{
    openWindow();
    w->window()->show();
    viewOf(action)->setSelectedRange(5, 5);
    // Two buttons are checked as enabled beforehand, so that finding them disabled later shows a
    // change. The other three are for dialogue, and the selection is in an action.
    ASSERT_TRUE(w->cmdActionNote->isEnabled());
    ASSERT_TRUE(w->cmdOmitAction->isEnabled());
    ScriptedModalRunner::instance().answer(2); // "Same scenes?": No
    press(w->cmdShotNew);
    for (QPushButton *button : {w->cmdActionNote, w->cmdOmitAction, w->cmdInsertDialogue,
                                w->cmdAlternateDialogue, w->cmdOmitDialogue}) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_FALSE(button->isEnabled());
    }
    ScriptedModalRunner::instance().reset();
}

// The pane laid out again (a camera added) has no active script text view: the note buttons wait for a new
// selection.
TEST_F(ActionNotes, ThePaneLaidOutAgainLeavesNoNoteButtonOn)
{
    openWindow();
    w->window()->show();
    viewOf(action)->setSelectedRange(5, 5);
    ASSERT_TRUE(w->cmdActionNote->isEnabled());
    press(w->cmdAddCameraToShot);
    // The reason for what follows: with no active view, a button left enabled would have no
    // selection to work on.
    ASSERT_EQ(w->shotScriptViewController()->activeScriptTextView(), nullptr);
    for (QPushButton *button : {w->cmdActionNote, w->cmdOmitAction, w->cmdInsertDialogue,
                                w->cmdAlternateDialogue, w->cmdOmitDialogue}) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_FALSE(button->isEnabled());
    }
}

// The column rebuilt after one note's text is typed shows every note as the file now holds it: the typed
// text, another note's text changed meanwhile in the file, and no view of a note deleted since.
TEST_F(ActionNotes, ARebuiltColumnShowsEachNoteAsTheFileHoldsIt)
{
    openWindow();
    QWidget *window = w->window();
    window->show();
    window->activateWindow();
    // Keyboard focus needs an active window; without this wait the click and the typing below
    // could miss the note's field.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto typed = noteOnDrops();
    auto other = noteOnDrops(0, 4);
    ASSERT_TRUE(typed && other);
    // Makes sure that two separate notes exist, as noteOnDrops just returns the last one stored.
    ASSERT_NE(typed->actionNoteUUID(), other->actionNoteUUID());
    {
        RecordList<ActionNote> notes;
        b.production()->retainActionNotesForScriptPartUUID(notes, action->scriptPartUUID());
        for (const auto &note : std::as_const(notes))
            if (note->actionNoteUUID() == other->actionNoteUUID()) {
                // This note is changed through its record and not through its view, so the new
                // text can appear in the column only if the rebuild takes it from the record.
                note->setNote(QStringLiteral("Glass in the left hand"));
                note->save();
            }
        b.production()->releaseActionNotesAlsoDeleting(notes, false);
    }
    ActionNoteViewController *v = viewOfNote(typed->actionNoteUUID());
    ASSERT_TRUE(v);
    QTest::mouseClick(v->tf->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_TRUE(v->tf->hasFocus());
    // Selects the text already in the field so that the typing replaces it; Return then ends the
    // edit and leads to the rebuild.
    QTest::keyClick(v->tf, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(v->tf, QStringLiteral("Cup in the right hand"));
    QTest::keyClick(v->tf, Qt::Key_Return);
    // Lets work queued by the edit run before the column is examined.
    QApplication::processEvents();
    // Looks the view up again by UUID at each call, because the rebuild may have replaced the
    // controller held in v. A missing view gives a readable mismatch instead of a null access.
    const auto shownText = [this](const std::shared_ptr<ActionNote> &note) {
        ActionNoteViewController *view = viewOfNote(note->actionNoteUUID());
        return view ? view->tf->toPlainText() : QStringLiteral("(no view)");
    };
    EXPECT_EQ(shownText(typed), QStringLiteral("Cup in the right hand"));
    EXPECT_EQ(shownText(other), QStringLiteral("Glass in the left hand"));
    EXPECT_EQ(pane()->actionNoteViews().size(), 2);

    editNote(typed, [](QDialog *dialog) {
        ScriptedModalRunner::instance().answer(2); // YES
        child<QPushButton>(dialog, "cmdDelete")->click();
    });
    QApplication::processEvents();
    EXPECT_FALSE(viewOfNote(typed->actionNoteUUID())) << "the deleted note's view is gone";
    EXPECT_EQ(shownText(other), QStringLiteral("Glass in the left hand"));
    ASSERT_EQ(pane()->actionNoteViews().size(), 1);
    QWidget *shown = pane()->actionNoteViews().front()->view();
    EXPECT_TRUE(shown->isVisible());
    int visible = 0;
    // Counts the visible note views among the direct children of the column. A leftover that is
    // merely hidden passes, while one still showing would make the count 2.
    for (QWidget *child : shown->parentWidget()->findChildren<QWidget *>(QStringLiteral("actionNoteView"),
                                                                         Qt::FindDirectChildrenOnly))
        visible += child->isVisible() ? 1 : 0;
    EXPECT_EQ(visible, 1) << "only the remaining note's view is shown";
}
