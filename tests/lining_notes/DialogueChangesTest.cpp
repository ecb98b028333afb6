// Dialogue changes from the shot window: the parsed selection, "Entire Speech", the undo of each kind by
// name, and an empty selection.

#include "LiningNotesFixture.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/UndoManager.h"
#include "platform/data/Constants.h"

namespace {
// Selects text in John's speech, presses a note button in the shot window and checks the stored
// change, the pane's note views and the undo manager against each other. The tests loop over the
// kinds of change within one open window, so records from earlier rounds can still be there in
// later ones. An insertion also needs its speaker picked, and that answer is prepared before the
// press.
class DialogueChanges : public LiningNotesFixture {
protected:
    UndoManager *undo() { return UndoManager::forWindow(w->window(), false); }
};
} // namespace

TEST_F(DialogueChanges, AWholeSpeechIsStoredAsEntireSpeechOnlyWithTheSettingAndNeverForAnInsertion)
{
    struct Case {
        QString setting;
        QPushButton *ShotWindowController::*button;
        QString linkWord;
    };
    // The selection is the same in each row. Setting "1" swaps the words for the localized phrase
    // in an omission or an alternate, "0" keeps the words, and an insertion keeps them even with
    // "1".
    const Case cases[] = {
        {QStringLiteral("1"), &ShotWindowController::cmdOmitDialogue,
         localized(QStringLiteral("Entire Speech"))},
        {QStringLiteral("1"), &ShotWindowController::cmdAlternateDialogue,
         localized(QStringLiteral("Entire Speech"))},
        {QStringLiteral("0"), &ShotWindowController::cmdOmitDialogue, QStringLiteral("I never liked it.")},
        {QStringLiteral("1"), &ShotWindowController::cmdInsertDialogue, QStringLiteral("I never liked it.")},
    };
    openWindow();
    for (const Case &c : cases) {
        b.production()->setSettingValueForKey(c.setting, KORVANESubstituteEntireSpeechFlag);
        ScriptTextView *view = viewOf(speech);
        view->setSelectedRange(speechStart(), view->string().size() - speechStart());
        if (c.button == &ShotWindowController::cmdInsertDialogue)
            answerPicker(QStringLiteral("2 ANN"));
        press(w.get()->*c.button);
        auto changes = changesOf(speech);
        ASSERT_FALSE(changes.isEmpty());
        // Changes of earlier rounds stay on the speech, so the one just made is taken from the end
        // of the list.
        EXPECT_EQ(changes.back()->linkWord(), c.linkWord) << c.setting.toStdString();
        // The speech's first word sits at 16: 4 for "JOHN" plus a fixed 12, with nothing added for
        // an offset into the text.
        EXPECT_EQ(changes.back()->linkWordRangeLocation(), 4 + 12) << "counted without the number";
        b.production()->releaseDialogChangesAlsoDeleting(changes, false);
    }
}

TEST_F(DialogueChanges, EachKindIsUndoneByNameAndRedoneAsTheSameRecord)
{
    openWindow();
    struct Case {
        QPushButton *ShotWindowController::*button;
        qint64 changeType;
        QString name;
    } cases[] = {{&ShotWindowController::cmdAlternateDialogue, 1, QStringLiteral("Add Alternate Dialogue")},
                 {&ShotWindowController::cmdOmitDialogue, 2, QStringLiteral("Add Omitted Dialogue")},
                 {&ShotWindowController::cmdInsertDialogue, 3, QStringLiteral("Add Inserted Dialogue")}};
    for (const Case &c : cases) {
        viewOf(speech)->setSelectedRange(speechStart() + 2, 5);
        if (c.changeType == 3)
            answerPicker(QStringLiteral("2 ANN"));
        press(w.get()->*c.button);
        ASSERT_EQ(countRecords<DialogChange>(b.db(), QStringLiteral("ChangeType = ?"), {c.changeType}), 1);
        ASSERT_TRUE(undo());
        EXPECT_EQ(undo()->undoActionName(), c.name);
        // Counted after the press, since the views of earlier kinds remain: undo must remove one
        // view and redo must bring the number back.
        const qsizetype views = pane()->dialogChangeViews().size();
        undo()->undo();
        EXPECT_EQ(countRecords<DialogChange>(b.db(), QStringLiteral("ChangeType = ?"), {c.changeType}), 0);
        EXPECT_EQ(pane()->dialogChangeViews().size(), views - 1);
        EXPECT_EQ(undo()->redoActionName(), c.name);
        undo()->redo();
        EXPECT_EQ(countRecords<DialogChange>(b.db(), QStringLiteral("ChangeType = ?"), {c.changeType}), 1);
        EXPECT_EQ(pane()->dialogChangeViews().size(), views);
    }
    w.reset();
    b.reopen();
    EXPECT_EQ(countRecords<DialogChange>(b.db()), 3);
}

TEST_F(DialogueChanges, AnEmptySelectionMakesNoAlternateOrOmittedLineAndTurnsTheButtonsOff)
{
    openWindow();
    // Insertion is left out because a bare caret is a valid place for an inserted line.
    for (auto button :
         {&ShotWindowController::cmdAlternateDialogue, &ShotWindowController::cmdOmitDialogue}) {
        viewOf(speech)->setSelectedRange(speechStart() + 3, 0);
        // a caret enables them as the pane shows it; the command still needs words
        w->alternateDialogueNoteEnable(true);
        w->omitDialogueNoteEnable(true);
        press(w.get()->*button);
        EXPECT_EQ(countRecords<DialogChange>(b.db()), 0);
        EXPECT_EQ(pane()->activeScriptTextView(), nullptr);
        // Checked in both rounds, so a refused omission has to turn the alternate's label off as
        // well, although it was enabled just before the press.
        EXPECT_FALSE(w->lblAlternateDialogue->isEnabled());
    }
}
