// Pictures of the note windows on realistic data, each reached through its button: the speaker picker of an
// inserted line and the action note editor. Run on the X display with KORVANE_SCREENSHOTS=1 and
// KORVANE_TEST_DISPLAY=xvfb to refresh docs/screenshots.

#include "LiningNotesFixture.h"

#include "support/Screenshot.h"

#include "lining/ActionNoteViewController.h"
#include "lining/DialogueChangeViewController.h"

#include <QDialog>

namespace {
// Opens each note window the way the shot window does and saves a picture of it while it is up.
// Every test queues a handler with ScriptedModalRunner first and then triggers the window; the
// handler fills in a field where the picture needs one, saves the screenshot and returns 0. The
// order matters, because the window exists only while the handler runs. Two more characters join
// John and Ann so that the speaker picker has a fuller list.
class NotesScreenshots : public LiningNotesFixture {
protected:
    void SetUp() override
    {
        // Must come first: it makes the scene that character() links each new character to.
        LiningNotesFixture::SetUp();
        character(QStringLiteral("3"), QStringLiteral("MRS. HOLLIS"));
        character(QStringLiteral("7"), QStringLiteral("THE WAITER"));
    }
};
} // namespace

TEST_F(NotesScreenshots, TheSpeakerPickerOfAnInsertedLine)
{
    openWindow();
    // A length of 0 makes a caret, here inside John's speech, so the picker leaves John out and
    // offers the other three.
    viewOf(speech)->setSelectedRange(speechStart(), 0);
    ScriptedModalRunner::instance().answerWith([](const ModalRequest &request) {
        EXPECT_FALSE(
            saveScreenshot(request.widget, QStringLiteral("SelectCharacterWindowController")).isEmpty());
        return 0;
    });
    press(w->cmdInsertDialogue);
    // Shows that the handler was used. Had no picker opened, the screenshot check inside it would
    // not have run and the test would pass without a picture.
    EXPECT_EQ(ScriptedModalRunner::instance().pendingAnswers(), 0);
}

TEST_F(NotesScreenshots, TheActionNoteEditor)
{
    openWindow();
    // Two takes are rolled and cut before the note is made, and the handler below expects two rows
    // in the editor's list of takes.
    rollAndCut();
    rollAndCut();
    viewOf(action)->setSelectedRange(5, 5);
    press(w->cmdActionNote);
    // Stops the test before front() is called on an empty list, should the button have made no
    // note.
    ASSERT_EQ(pane()->actionNoteViews().size(), 1);
    ActionNoteViewController *note = pane()->actionNoteViews().front();
    // Queued only now because rollAndCut() queues answers of its own for the after-take sheet.
    ScriptedModalRunner::instance().answerWith([](const ModalRequest &request) {
        auto *dialog = qobject_cast<QDialog *>(request.widget);
        // Fields are found by object name, so renaming one in the window means renaming it here
        // too.
        dialog->findChild<QLineEdit *>(QStringLiteral("tfNote"))
            ->setText(QStringLiteral("Drops it with his left hand; cup breaks on the second bounce"));
        EXPECT_EQ(dialog->findChild<QTableView *>(QStringLiteral("lstTakes"))->model()->rowCount(), 2);
        EXPECT_FALSE(saveScreenshot(dialog, QStringLiteral("ModifyActionNoteWindowController")).isEmpty());
        return 0;
    });
    press(note->cmdEdit);
}

TEST_F(NotesScreenshots, TheOmittedDialogueEditor)
{
    openWindow();
    rollAndCut();
    rollAndCut();
    // Five characters, starting two into the spoken text. With a cue line of four characters
    // speechStart() is 5, and the selection covers positions 7 to 11.
    viewOf(speech)->setSelectedRange(speechStart() + 2, 5);
    press(w->cmdOmitDialogue);
    ASSERT_EQ(pane()->dialogChangeViews().size(), 1);
    DialogueChangeViewController *change = pane()->dialogChangeViews().front();
    ScriptedModalRunner::instance().answerWith([](const ModalRequest &request) {
        EXPECT_FALSE(saveScreenshot(request.widget, QStringLiteral("ModifyOmittedDialogueWindowController"))
                         .isEmpty());
        return 0;
    });
    press(change->cmdEdit);
}

TEST_F(NotesScreenshots, TheAlternateDialogueEditor)
{
    openWindow();
    rollAndCut();
    rollAndCut();
    viewOf(speech)->setSelectedRange(speechStart() + 2, 5);
    press(w->cmdAlternateDialogue);
    ASSERT_EQ(pane()->dialogChangeViews().size(), 1);
    DialogueChangeViewController *change = pane()->dialogChangeViews().front();
    ScriptedModalRunner::instance().answerWith([](const ModalRequest &request) {
        // Replaces the text before the picture is taken, so the editor is shown with a new line in
        // it.
        request.widget->findChild<QLineEdit *>(QStringLiteral("tfNewDialogue"))
            ->setText(QStringLiteral("never really"));
        EXPECT_FALSE(saveScreenshot(request.widget, QStringLiteral("ModifyAlternateDialogueWindowController"))
                         .isEmpty());
        return 0;
    });
    press(change->cmdEdit);
}

TEST_F(NotesScreenshots, TheInsertedDialogueEditor)
{
    openWindow();
    viewOf(speech)->setSelectedRange(speechStart() + 8, 0);
    // Here the picker comes up before the editor does, so its answer is queued first and is used
    // by the press that follows.
    answerPicker(QStringLiteral("2 ANN"));
    press(w->cmdInsertDialogue);
    // Unlike in the tests above, the takes roll after the change is made; the pane must still show
    // exactly one change view afterwards.
    rollAndCut();
    rollAndCut();
    ASSERT_EQ(pane()->dialogChangeViews().size(), 1);
    DialogueChangeViewController *change = pane()->dialogChangeViews().front();
    ScriptedModalRunner::instance().answerWith([](const ModalRequest &request) {
        request.widget->findChild<QLineEdit *>(QStringLiteral("tfDialogue"))
            ->setText(QStringLiteral("Not me, John. Never me."));
        EXPECT_FALSE(saveScreenshot(request.widget, QStringLiteral("ModifyInsertedDialogueWindowController"))
                         .isEmpty());
        return 0;
    });
    press(change->cmdEdit);
}

TEST_F(NotesScreenshots, TheDialogueNumberBox)
{
    openWindow();
    viewOf(speech)->setSelectedRange(speechStart() + 2, 5);
    ScriptedModalRunner::instance().answerWith([](const ModalRequest &request) {
        request.widget->findChild<QLineEdit *>(QStringLiteral("tfDialogueNumber"))
            ->setText(QStringLiteral("12A"));
        EXPECT_FALSE(
            saveScreenshot(request.widget, QStringLiteral("DialogueNumberEntryWindowController")).isEmpty());
        return 0;
    });
    // Called directly instead of through a button. It works on the selection made above, and the
    // speech, numbered 12 in the fixture, is pictured with 12A typed into the box.
    w->renumberSelectedDialogue();
    EXPECT_EQ(ScriptedModalRunner::instance().pendingAnswers(), 0);
}
