// The alternate-dialogue editor, opened from the change's edit button: the words spoken stored as typed,
// re-linking from a selection, the take links, Modify writing the spoken words in place of the linked ones
// with the version record, what a user without the rewrite right sees, and delete with undo.

#include "DialogueEditorFixture.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/UndoManager.h"
#include "platform/data/records/DialogChangeTake.h"
#include "platform/data/records/Participant.h"

#include <QCheckBox>
#include <QStandardItemModel>

namespace {
// Marks "never" in John's speech, opens the editor through the note's edit button and works the
// dialog from a lambda, then reads the records back. The lambda runs while the dialog is up, so
// answers to the dialog's own questions are queued inside it, ahead of the click that asks them.
// The delete tests at the end use the base fixture directly, because their note button and editor
// name come from the test parameter.
class AlternateDialogueEditor : public DialogueEditorFixture {
protected:
    std::shared_ptr<DialogChange> alternateForNever()
    {
        return markNever(&ShotWindowController::cmdAlternateDialogue);
    }
    void edit(const std::shared_ptr<DialogChange> &change, std::function<void(QDialog *)> work)
    {
        // The base's three-argument edit is hidden by this two-argument one, so the call has to
        // name the base class.
        DialogueEditorFixture::edit(change, QStringLiteral("ModifyAlternateDialogueWindowController"),
                                    std::move(work));
    }
    static QLineEdit *spoken(QDialog *d)
    {
        return d->findChild<QLineEdit *>(QStringLiteral("tfNewDialogue"));
    }
    qint64 links(const std::shared_ptr<DialogChange> &change)
    {
        return countRecords<DialogChangeTake>(b.db(), QStringLiteral("DialogChangeUUID = ?"),
                                              {change->dialogChangeUUID()});
    }
};
} // namespace

TEST_F(AlternateDialogueEditor, ModifyWritesTheSpokenWordsInPlaceOfTheLinkedOnesAndKeepsTheTextBefore)
{
    openWindow();
    auto change = alternateForNever();
    ASSERT_TRUE(change);
    edit(change, [](QDialog *dialog) {
        EXPECT_EQ(script(dialog)->textCursor().selectedText(), QStringLiteral("never"));
        spoken(dialog)->setText(QStringLiteral("always"));
        QPushButton *modify = button(dialog, "cmdModify");
        ASSERT_TRUE(modify->isVisibleTo(dialog) && modify->isEnabled());
        // The answer has to be queued before the click, since the message is run inside click().
        // After that press the box shows the new text and can be edited; the second press closes
        // the dialog with result 1.
        ScriptedModalRunner::instance().answer(1); // MESSAGE125, at the first press
        modify->click();
        EXPECT_EQ(script(dialog)->toPlainText(), QStringLiteral("I always liked it."));
        EXPECT_FALSE(script(dialog)->isReadOnly());
        modify->click();
        EXPECT_EQ(dialog->result(), 1);
    });
    // The window goes before the database is reopened, so the checks below read what was stored,
    // not records the window still holds.
    w.reset();
    b.reopen();
    EXPECT_EQ(getRecordForUUID<ScriptPart>(b.db(), speech->scriptPartUUID())->scriptText(),
              QStringLiteral("I always liked it."));
    EXPECT_EQ(getRecordForUUID<DialogChange>(b.db(), change->dialogChangeUUID())->dialog(),
              QStringLiteral("always"))
        << "the words typed were stored before Modify read them";
    // The version record is a DialogChange too, told apart by type -1. It carries the whole
    // speech, the text before in dialog and the text after in linkWord, where an alternate's
    // linkWord holds just the marked words.
    auto record = getRecordWhere<DialogChange>(b.db(), QStringLiteral("ChangeType = -1"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->dialog(), QStringLiteral("I never liked it."));
    EXPECT_EQ(record->linkWord(), QStringLiteral("I always liked it."));
    EXPECT_EQ(record->scriptPartVersion(), 1);
}

TEST_F(AlternateDialogueEditor, ASelectionRelinksTheWordsAndTheTakeBoxesLinkEachTakeOnce)
{
    openWindow();
    logTake(2);
    auto change = alternateForNever();
    ASSERT_TRUE(change);
    ASSERT_EQ(links(change), 1) << "the take being logged";
    edit(change, [&](QDialog *dialog) {
        // Characters 9 and 10 are "ik", while "liked" spans 8 to 12. The selection has to widen to
        // the whole word, so "liked" at offset 8 is expected below.
        select(script(dialog), 9, 2); // within "liked"
        auto *model = qobject_cast<QStandardItemModel *>(
            dialog->findChild<QTableView *>(QStringLiteral("lstTakes"))->model());
        ASSERT_TRUE(model);
        ASSERT_EQ(model->rowCount(), 2);
        // Two takes and one link leave one box unchecked. The row order isn't assumed: row 0 is
        // used if its box is clear, otherwise row 1.
        const int unlinked = model->item(0, 0)->checkState() == Qt::Unchecked ? 0 : 1;
        model->item(unlinked, 0)->setCheckState(Qt::Checked);
        model->item(unlinked, 0)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(links(change), 1) << "a box clicked twice leaves no link behind";
        button(dialog, "cmdApplyAll")->click();
        button(dialog, "cmdApplyAll")->click();
        EXPECT_EQ(links(change), 2) << "apply to all links each take once";
        dialog->findChild<QCheckBox *>(QStringLiteral("chkIncludeOnLinedScript"))->click();
        button(dialog, "cmdDone")->click();
    });
    auto stored = getRecordForUUID<DialogChange>(b.db(), change->dialogChangeUUID());
    EXPECT_EQ(stored->linkWord(), QStringLiteral("liked"));
    EXPECT_EQ(stored->linkWordRangeLocation(), 4 + 12 + 8);
    EXPECT_EQ(stored->includeOnLinedScriptFlag(), 0);
}

TEST_F(AlternateDialogueEditor, AUserWithoutTheRewriteRightSeesNoScriptButKeepsTheRest)
{
    openWindow();
    auto change = alternateForNever();
    ASSERT_TRUE(change);
    b.production()->setCurrentUser(
        b.insert<Participant>([](Participant &p) { p.setFileCreatorFlag(false); }));
    edit(change, [](QDialog *dialog) {
        EXPECT_FALSE(button(dialog, "cmdModify")->isVisibleTo(dialog));
        EXPECT_TRUE(script(dialog)->toPlainText().isEmpty());
        spoken(dialog)->setText(QStringLiteral("always"));
        ScriptedModalRunner::instance().answer(1); // NO: the change stays
        button(dialog, "cmdDelete")->click();
        // Refusing the delete leaves the result at 0, and the lambda's caller returns that as the
        // modal result. The typed words are therefore stored even though the dialog was not
        // accepted.
        EXPECT_EQ(dialog->result(), 0);
    });
    EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().message, localized(QStringLiteral("MESSAGE124")));
    auto stored = getRecordForUUID<DialogChange>(b.db(), change->dialogChangeUUID());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->dialog(), QStringLiteral("always")) << "closing stores the words typed";
    EXPECT_EQ(getRecordForUUID<ScriptPart>(b.db(), speech->scriptPartUUID())->scriptText(),
              QStringLiteral("I never liked it."));
}

// The button is a pointer to member because the window that owns it doesn't exist until the test
// opens it.
struct DeleteCase {
    QPushButton *ShotWindowController::*button;
    const char *editor;
    const char *undoName;
};
class DialogueEditorDelete : public DialogueEditorFixture,
                             public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DialogueEditorDelete, DeletingIsUndoneByName)
{
    openWindow();
    auto change = markNever(GetParam().button);
    ASSERT_TRUE(change);
    edit(change, QString::fromLatin1(GetParam().editor), [](QDialog *dialog) {
        // Queued while the editor is already running, so it answers the delete question and not
        // the request that opened the editor.
        ScriptedModalRunner::instance().answer(2); // YES
        button(dialog, "cmdDelete")->click();
    });
    EXPECT_EQ(countRecords<DialogChange>(b.db()), 0);
    // The manager is the shot window's, so a delete made in the editor can still be undone after
    // the editor has closed.
    UndoManager *undo = UndoManager::forWindow(w->window(), false);
    ASSERT_TRUE(undo);
    EXPECT_EQ(undo->undoActionName(), QString::fromLatin1(GetParam().undoName));
    undo->undo();
    EXPECT_EQ(countRecords<DialogChange>(b.db()), 1);
    EXPECT_EQ(pane()->dialogChangeViews().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DialogueEditorDelete,
    ::testing::Values(DeleteCase{&ShotWindowController::cmdAlternateDialogue,
                                 "ModifyAlternateDialogueWindowController", "Delete Alternate Dialogue Note"},
                      DeleteCase{&ShotWindowController::cmdOmitDialogue,
                                 "ModifyOmittedDialogueWindowController", "Delete Omitted Dialogue Note"}));
