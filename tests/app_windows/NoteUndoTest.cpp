// Script notes of a shot window undone and redone as the user does it: through the Edit menu's Undo and Redo
// items, which act on the window in front and read the name of what they undo.

#include "WindowsFixture.h"

#include "support/MenuItems.h"

#include "lining/ActionNoteViewController.h"
#include "lining/DialogueChangeViewController.h"
#include "lining/NoteViewParts.h"
#include "lining/ScriptTextView.h"
#include "lining/ShotScriptViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/Records.h"
#include "shot/ShotWindowController.h"

#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

// Each test opens a production with one scene, makes a note through the shot window's own buttons,
// then drives it through the Edit menu's Undo and Redo. SetUp stores the UUIDs of the action and
// speech parts, which the tests use to find the text views to select in. After a step the tests
// compare the stored records with the views shown in the window, so a change that reaches only one
// of them fails. Menu items are looked up by their full text, which makes the names of the undo
// steps part of what is tested.
class NoteUndoTest : public WindowsTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before a production is opened on it. A fatal failure in here
        // keeps the test body from running, so the tests use document without checking it again.
        WindowsTest::SetUp();
        document = openProduction(QStringLiteral("Notes"), [&](ProductionBuilder &b) {
            dayUUID = b.addShootDay(1)->stripBoardDayUUID();
            b.addCameraType(QStringLiteral("A"), 1);
            auto scene = b.addScene(QStringLiteral("12"));
            b.addScriptPart(scene, 1, QStringLiteral("INT. KITCHEN - DAY"));
            actionUUID = b.addScriptPart(scene, 2, QStringLiteral("John drops the cup."))->scriptPartUUID();
            auto speech = b.addScriptPart(scene, 3, QStringLiteral("I never liked it."));
            speech->setCharacter(QStringLiteral("JOHN"));
            speech->setCharacterOnly(QStringLiteral("JOHN"));
            // The character names are set after the part was added, so the part is saved once more
            // to store them.
            speech->save();
            speechUUID = speech->scriptPartUUID();
        });
        ASSERT_NE(document, nullptr);
    }

    // A shot window on a new slate of scene 12, in front.
    ShotWindowController *openShotWindow()
    {
        ShotWindowController *shot = openShotWindowOnScene12(document, dayUUID);
        bringToFront(shot);
        return shot;
    }
    static void bringToFront(ShotWindowController *shot)
    {
        shot->window()->activateWindow();
        // Undo goes to the window in front, so a menu choice made before the window is active
        // could reach another one.
        EXPECT_TRUE(QTest::qWaitForWindowActive(shot->window()));
    }
    // The Edit menu's item `text` as the menu shows it when opened; null when it has no such item.
    QAction *editItem(const QString &text)
    {
        QAction *edit = menuItemOnPath(controller->mainMenu(), {QStringLiteral("Edit")});
        if (!edit || !edit->menu())
            return nullptr;
        // The menu is never really opened, so the signal is sent by hand to let the items take
        // their current names and enabled states. The lookup has to follow it: searching first
        // could miss an item such as "Undo Add Action Note" that still carries its earlier text.
        Q_EMIT edit->menu()->aboutToShow();
        return menuItemOnPath(controller->mainMenu(), {QStringLiteral("Edit"), text});
    }
    // Chooses Edit ▸ `text`, which must be there and enabled.
    void chooseEdit(const QString &text)
    {
        // A failed ASSERT leaves only this helper, not the calling test, which goes on to its own
        // checks.
        QAction *item = editItem(text);
        ASSERT_NE(item, nullptr) << "no Edit item " << text.toStdString();
        ASSERT_TRUE(item->isEnabled()) << text.toStdString() << " is disabled";
        choose(item);
    }
    QString undoItemText()
    {
        QAction *edit = menuItemOnPath(controller->mainMenu(), {QStringLiteral("Edit")});
        Q_EMIT edit->menu()->aboutToShow();
        // Found by object name because the text is the very thing being asked for and changes with
        // each step.
        return controller->mainMenu()->findChild<QAction *>(QStringLiteral("menuUndo"))->text();
    }

    std::shared_ptr<Database> db() const { return document->currentProduction()->database(); }
    static ScriptTextView *viewOf(ShotWindowController *shot, const QString &partUUID)
    {
        return shot->shotScriptViewController()->scriptTextViewForScriptPartUUID(partUUID);
    }
    qint64 notesShown(ShotWindowController *shot)
    {
        return shot->shotScriptViewController()->actionNoteViews().size();
    }
    qint64 changesShown(ShotWindowController *shot)
    {
        return shot->shotScriptViewController()->dialogChangeViews().size();
    }
    // Presses the edit button of the first note view of its kind; the editor is answered by deleting (YES).
    template <class View> void deleteInEditor(const QList<View *> &views, const QString &editorName)
    {
        // front() on an empty list is undefined, so the helper stops here when no view is shown.
        ASSERT_FALSE(views.isEmpty());
        // The answer is queued before the click on cmdEdit, since the editor asks for it while
        // that click is being handled.
        runner().answerWith([editorName](const ModalRequest &request) {
            EXPECT_EQ(request.name, editorName);
            auto *dialog = qobject_cast<QDialog *>(request.widget);
            // Queued inside the editor's answer and before cmdDelete is clicked, because that
            // click raises the question at once and takes the next answer waiting.
            ScriptedModalRunner::instance().answer(2); // YES to the question before deleting
            dialog->findChild<QPushButton *>(QStringLiteral("cmdDelete"))->click();
            return dialog->result();
        });
        QTest::mouseClick(views.front()->cmdEdit, Qt::LeftButton);
        // Zero left means both the editor and the question before deleting were really asked.
        EXPECT_EQ(runner().pendingAnswers(), 0);
    }

    Document *document = nullptr;
    QString dayUUID, actionUUID, speechUUID;
};

} // namespace

TEST_F(NoteUndoTest, AnActionNoteAddedAndDeletedIsUndoneAndRedoneFromTheEditMenu)
{
    ShotWindowController *shot = openShotWindow();
    EXPECT_EQ(undoItemText(), QStringLiteral("Undo"));
    // Position 5, length 5: "John " fills 0 to 4, so the selection covers 5 to 9.
    viewOf(shot, actionUUID)->setSelectedRange(5, 5); // "drops"
    QTest::mouseClick(shot->cmdActionNote, Qt::LeftButton);
    ASSERT_EQ(countRecords<ActionNote>(db()), 1);
    ASSERT_EQ(notesShown(shot), 1);

    chooseEdit(QStringLiteral("Undo Add Action Note"));
    EXPECT_EQ(countRecords<ActionNote>(db()), 0);
    EXPECT_EQ(notesShown(shot), 0);
    chooseEdit(QStringLiteral("Redo Add Action Note"));
    EXPECT_EQ(countRecords<ActionNote>(db()), 1);
    EXPECT_EQ(notesShown(shot), 1);

    deleteInEditor(shot->shotScriptViewController()->actionNoteViews(),
                   QStringLiteral("ModifyActionNoteWindowController"));
    EXPECT_EQ(countRecords<ActionNote>(db()), 0);
    EXPECT_EQ(notesShown(shot), 0);
    chooseEdit(QStringLiteral("Undo Delete Action Note"));
    EXPECT_EQ(countRecords<ActionNote>(db()), 1);
    ASSERT_EQ(notesShown(shot), 1);
    // Read from the view after the undo, so the colour is compared with the note now on screen.
    const auto restored = shot->shotScriptViewController()->actionNoteViews().front()->actionNote();
    EXPECT_EQ(viewOf(shot, actionUUID)->foregroundColorAt(5),
              NoteColors::actionNoteColor(*document->currentProduction(), *restored))
        << "the restored note colours its words again";
    chooseEdit(QStringLiteral("Redo Delete Action Note"));
    EXPECT_EQ(countRecords<ActionNote>(db()), 0);
    EXPECT_EQ(notesShown(shot), 0);
    // the add is still under the delete
    chooseEdit(QStringLiteral("Undo Delete Action Note"));
    // Steps come off last in, first out: the undone delete brings the note back (1 record), and
    // undoing the add removes it (0). With nothing left, the item falls back to plain "Undo" and
    // is disabled.
    chooseEdit(QStringLiteral("Undo Add Action Note"));
    EXPECT_EQ(countRecords<ActionNote>(db()), 0);
    EXPECT_EQ(undoItemText(), QStringLiteral("Undo"));
    QAction *undo = editItem(QStringLiteral("Undo"));
    ASSERT_NE(undo, nullptr);
    EXPECT_FALSE(undo->isEnabled());
}

TEST_F(NoteUndoTest, DialogueChangesAreUndoneAndRedoneFromTheEditMenu)
{
    ShotWindowController *shot = openShotWindow();
    // The spoken words begin after the view's first line break. If that break is at index 4, start
    // is 5 and "never" begins at 7, past "I" and the space. Without a break, indexOf gives -1 and
    // start is 0.
    const qint64 start = viewOf(shot, speechUUID)->string().indexOf(QLatin1Char('\n')) + 1;
    viewOf(shot, speechUUID)->setSelectedRange(start + 2, 5); // "never"
    QTest::mouseClick(shot->cmdOmitDialogue, Qt::LeftButton);
    ASSERT_EQ(countRecords<DialogChange>(db()), 1);
    ASSERT_EQ(changesShown(shot), 1);
    EXPECT_TRUE(viewOf(shot, speechUUID)->isUnderlinedAt(start + 2));

    chooseEdit(QStringLiteral("Undo Add Omitted Dialogue"));
    EXPECT_EQ(countRecords<DialogChange>(db()), 0);
    EXPECT_EQ(changesShown(shot), 0);
    // The mark in the text is checked apart from the change view, as one could go while the other
    // stays.
    EXPECT_FALSE(viewOf(shot, speechUUID)->isUnderlinedAt(start + 2)) << "the underline goes with it";
    chooseEdit(QStringLiteral("Redo Add Omitted Dialogue"));
    EXPECT_EQ(countRecords<DialogChange>(db()), 1);
    EXPECT_TRUE(viewOf(shot, speechUUID)->isUnderlinedAt(start + 2));

    deleteInEditor(shot->shotScriptViewController()->dialogChangeViews(),
                   QStringLiteral("ModifyOmittedDialogueWindowController"));
    EXPECT_EQ(countRecords<DialogChange>(db()), 0);
    // The delete step's name ends in "Note" while the add step's does not; the lookup needs each
    // exactly.
    chooseEdit(QStringLiteral("Undo Delete Omitted Dialogue Note"));
    EXPECT_EQ(countRecords<DialogChange>(db()), 1);
    EXPECT_EQ(changesShown(shot), 1);
    chooseEdit(QStringLiteral("Redo Delete Omitted Dialogue Note"));
    EXPECT_EQ(countRecords<DialogChange>(db()), 0);
    EXPECT_EQ(changesShown(shot), 0);
}

TEST_F(NoteUndoTest, EditUndoActsOnTheShotWindowInFront)
{
    ShotWindowController *first = openShotWindow();
    viewOf(first, actionUUID)->setSelectedRange(5, 5);
    QTest::mouseClick(first->cmdActionNote, Qt::LeftButton);
    ASSERT_EQ(countRecords<ActionNote>(db()), 1);
    QTest::qWait(0); // the new note's text takes the focus

    // This second window shows the same scene of the same production, where the note is still
    // stored, yet its own Undo must be empty.
    openShotWindow();
    EXPECT_EQ(undoItemText(), QStringLiteral("Undo"));
    QAction *undo = editItem(QStringLiteral("Undo"));
    ASSERT_NE(undo, nullptr);
    EXPECT_FALSE(undo->isEnabled()) << "nothing to undo in the window in front";

    // Once the first window is in front again, its step is still there to undo, untouched by the
    // time spent in the other window.
    bringToFront(first);
    chooseEdit(QStringLiteral("Undo Add Action Note"));
    EXPECT_EQ(countRecords<ActionNote>(db()), 0);
}
