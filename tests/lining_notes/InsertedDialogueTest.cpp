// Inserted dialogue from the shot window: the speaker is picked from the scene's characters, and the line
// is stored at the selection or the caret for the take being logged.

#include "LiningNotesFixture.h"

#include "platform/data/records/DialogChangeTake.h"

namespace {
class InsertedDialogue : public LiningNotesFixture {};
} // namespace

TEST_F(InsertedDialogue, TheSpeakerIsPickedFromTheScenesOtherCharacters)
{
    openWindow();
    struct Case {
        std::shared_ptr<ScriptPart> part;
        QStringList rows; // what the picker lists
    };
    // in a speech the one speaking is left out; beside an action everyone in the scene is offered
    const Case cases[] = {{speech, {QStringLiteral("2 ANN")}},
                          {action, {QStringLiteral("1 JOHN"), QStringLiteral("2 ANN")}}};
    for (const Case &c : cases) {
        ScriptTextView *view = viewOf(c.part);
        const qint64 at = c.part == speech ? speechStart() : 4;
        view->setSelectedRange(at, 0); // a caret
        ASSERT_TRUE(w->cmdInsertDialogue->isEnabled());
        QStringList shown;
        answerPicker(QStringLiteral("2 ANN"), &shown);
        press(w->cmdInsertDialogue);
        EXPECT_EQ(shown, c.rows);
        auto changes = changesOf(c.part);
        ASSERT_EQ(changes.size(), 1);
        EXPECT_EQ(changes.front()->changeType(), 3);
        EXPECT_EQ(changes.front()->characterName(), QStringLiteral("ANN"));
        EXPECT_EQ(countRecords<DialogChangeTake>(
                      b.db(), QStringLiteral("DialogChangeUUID = ? AND TakeUUID = ?"),
                      {changes.front()->dialogChangeUUID(), w->currentTake()->takeUUID()}),
                  1);
        b.production()->releaseDialogChangesAlsoDeleting(changes, false);
    }
}

TEST_F(InsertedDialogue, ClosingThePickerWithoutAChoiceMakesNothing)
{
    openWindow();
    viewOf(speech)->setSelectedRange(speechStart() + 2, 5);
    answerPicker(QString());
    press(w->cmdInsertDialogue);
    EXPECT_EQ(ScriptedModalRunner::instance().pendingAnswers(), 0) << "the picker was asked";
    EXPECT_EQ(countRecords<DialogChange>(b.db()), 0);
    EXPECT_EQ(countRecords<DialogChangeTake>(b.db()), 0);
    // the selection stays for another try
    EXPECT_EQ(pane()->activeScriptTextView(), viewOf(speech));
}
