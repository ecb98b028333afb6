// The omitted-dialogue editor, opened from the change's edit button: re-linking from a selection, Modify in
// two stages with the version record, and the question before a rewrite is dropped (delete with undo is
// with the alternate editor's tests).

#include "DialogueEditorFixture.h"

#include "platform/appkit/Localized.h"
#include "platform/data/records/DialogChangeTake.h"

namespace {
class OmittedDialogueEditor : public DialogueEditorFixture {
protected:
    std::shared_ptr<DialogChange> omitNever() { return markNever(&ShotWindowController::cmdOmitDialogue); }
    void edit(const std::shared_ptr<DialogChange> &change, std::function<void(QDialog *)> work)
    {
        DialogueEditorFixture::edit(change, QStringLiteral("ModifyOmittedDialogueWindowController"),
                                    std::move(work));
    }
};
} // namespace

TEST_F(OmittedDialogueEditor, ASelectionRelinksTheChangeToWholeWordsAndARefusedOneChangesNothing)
{
    openWindow();
    auto change = omitNever();
    ASSERT_TRUE(change);
    edit(change, [](QDialog *dialog) {
        QPlainTextEdit *view = script(dialog);
        EXPECT_EQ(view->textCursor().selectedText(), QStringLiteral("never"));
        // Positions 9 and 10 lie inside "liked", which covers 8 to 12, so the partial selection
        // has to grow to the whole word. The two selections after it must leave this link alone.
        select(view, 9, 2); // within "liked"
        select(view, 1, 1); // a space alone: refused
        select(view, 3, 0); // a caret: nothing
        button(dialog, "cmdDone")->click();
    });
    auto stored = getRecordForUUID<DialogChange>(b.db(), change->dialogChangeUUID());
    EXPECT_EQ(stored->linkWord(), QStringLiteral("liked"));
    // "liked" starts at 8 in the speech, and the speech counts as starting at 16: 11 spaces, the
    // four letters of JOHN and a line feed. The number shown after the name is not counted, so the
    // location is 24.
    EXPECT_EQ(stored->linkWordRangeLocation(), 4 + 12 + 8);
    EXPECT_EQ(stored->linkWordRangeLength(), 5);
}

TEST_F(OmittedDialogueEditor, ModifyRewritesTheSpeechAndKeepsTheTextBeforeForTheTakesShot)
{
    openWindow();
    auto change = omitNever();
    ASSERT_TRUE(change);
    edit(change, [](QDialog *dialog) {
        QPushButton *modify = button(dialog, "cmdModify");
        ASSERT_TRUE(modify->isEnabled());
        // The answer is queued before the click because the question comes up during it. The
        // second press needs no answer.
        ScriptedModalRunner::instance().answer(1); // MESSAGE125, at the first press
        modify->click();
        // Taking out the linked word leaves the space on either side of it, hence two blanks until
        // the text is retyped.
        EXPECT_EQ(script(dialog)->toPlainText(), QStringLiteral("I  liked it."));
        script(dialog)->setPlainText(QStringLiteral("I liked it."));
        modify->click();
    });
    EXPECT_EQ(getRecordForUUID<ScriptPart>(b.db(), speech->scriptPartUUID())->scriptText(),
              QStringLiteral("I liked it."));
    // The record of type -1 keeps the rewrite: its dialog is the old speech, its link word the
    // whole new one, located at 16 where the speech begins.
    auto record = getRecordWhere<DialogChange>(b.db(), QStringLiteral("ChangeType = -1"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->dialog(), QStringLiteral("I never liked it."));
    EXPECT_EQ(record->linkWord(), QStringLiteral("I liked it."));
    EXPECT_EQ(record->linkWordRangeLocation(), 4 + 12);
    EXPECT_EQ(record->scriptPartVersion(), 1);
    EXPECT_EQ(countRecords<DialogChangeTake>(b.db(), QStringLiteral("DialogChangeUUID = ?"),
                                             {record->dialogChangeUUID()}),
              1);
    EXPECT_EQ(getRecordForUUID<DialogChange>(b.db(), change->dialogChangeUUID())->scriptPartVersion(), 1);
    EXPECT_EQ(viewOf(speech)->string(), QStringLiteral("           JOHN  (12)\nI liked it.")) << "rebuilt";
    // the change on the text before opens on that text, without Modify
    edit(change, [](QDialog *dialog) {
        EXPECT_EQ(script(dialog)->toPlainText(), QStringLiteral("I never liked it."));
        EXPECT_FALSE(button(dialog, "cmdModify")->isVisibleTo(dialog));
        button(dialog, "cmdDone")->click();
    });
}

TEST_F(OmittedDialogueEditor, DoneInTheRewriteAsksAndNoKeepsTheWindow)
{
    openWindow();
    auto change = omitNever();
    ASSERT_TRUE(change);
    auto &runner = ScriptedModalRunner::instance();
    edit(change, [&runner](QDialog *dialog) {
        runner.answer(1); // MESSAGE125
        button(dialog, "cmdModify")->click();
        // The number picks a button of the question being asked, so 1 means NO here although it
        // let Modify go on just above.
        runner.answer(1); // NO: the window stays
        button(dialog, "cmdDone")->click();
        EXPECT_EQ(runner.lastAsked().message, localized(QStringLiteral("MESSAGE1027")));
        EXPECT_EQ(dialog->result(), 0);
        runner.answer(2); // YES: closes, the edit lost
        button(dialog, "cmdDone")->click();
    });
    EXPECT_EQ(getRecordForUUID<ScriptPart>(b.db(), speech->scriptPartUUID())->scriptText(),
              QStringLiteral("I never liked it."));
    EXPECT_EQ(countRecords<DialogChange>(b.db(), QStringLiteral("ChangeType = -1")), 0);
}
