// The note views beside the shot window's script: which notes get a view, where it stands, its colours and
// the linked words, adding the take being logged to a note from its view, and editing a note's text there.

#include "ShotScriptFixture.h"
#include "support/ScriptedModalRunner.h"

#include "lining/ActionNoteViewController.h"
#include "lining/DialogueChangeViewController.h"
#include "lining/NoteViewParts.h"
#include "lining/ScriptTextView.h"
#include "lining/ShotScriptNoteEditing.h"
#include "lining/ShotScriptViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/Records.h"
#include "platform/data/records/ActionNoteTake.h"
#include "platform/data/records/DialogChangeTake.h"
#include "platform/data/records/Participant.h"
#include "shot/ShotWindowController.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// Drives the script pane of an open shot window and checks the note views it builds from stored
// notes, take links and settings. An earlier shot of the same scene is stored before the window
// opens on its own shot, so a note can be linked to a take of either. The helpers that make notes
// only insert rows: addActionNotes, addDialogueChanges or refreshView has to run before actionView
// or changeView can find a view. A rebuild may replace the views, so tests look them up again
// after one.
class ShotNoteViews : public ShotScriptFixture {
protected:
    std::shared_ptr<Take> earlier; // take 2 of another slate of the scene

    void SetUp() override
    {
        makeScene();
        auto shot = b.addShot(scene, day, QStringLiteral("12A"));
        // Two takes, so that a label can tell them apart: a first-shot note shows "12A: 1", a note
        // linked to the earlier take "12A: 2".
        b.addTake(shot, 1);
        earlier = b.addTake(shot, 2);
        openWindow();
    }
    // Asked of the window, so that the expected labels hold whatever slate its shot was given.
    QString slate() const { return w->currentShot()->slates(); }
    // Looked up at each use, because laying the pane out again makes new script views and a
    // pointer kept from before would no longer be the one shown.
    ScriptTextView *viewOf(const std::shared_ptr<ScriptPart> &part)
    {
        return pane()->scriptTextViewForScriptPartUUID(part->scriptPartUUID());
    }
    // Stores a note on a range of the part's characters: location 5 with length 5 covers
    // characters 5 to 9. A null take leaves the note without a link, which is how a test gets a
    // note that earns no view.
    std::shared_ptr<ActionNote> actionNote(const std::shared_ptr<ScriptPart> &part, const QString &text,
                                           qint64 location, qint64 length, const std::shared_ptr<Take> &take)
    {
        auto note = b.insert<ActionNote>([&](ActionNote &n) {
            n.setScriptPartUUID(part->scriptPartUUID());
            n.setChangeType(1);
            n.setNote(text);
            n.setLinkWordRangeLocation(location);
            n.setLinkWordRangeLength(length);
        });
        if (take)
            b.insert<ActionNoteTake>([&](ActionNoteTake &l) {
                l.setActionNoteUUID(note->actionNoteUUID());
                l.setTakeUUID(take->takeUUID());
            });
        return note;
    }
    // Stores a change on the speech. The location counts the part's text without the dialogue
    // number, so it differs from the position in the text view. A null take leaves out the link; a
    // version other than 0 ties the change to an earlier text of the speech.
    std::shared_ptr<DialogChange> dialogChange(qint64 type, const QString &dialog, qint64 location,
                                               qint64 length, const std::shared_ptr<Take> &take,
                                               qint64 version = 0)
    {
        auto change = b.insert<DialogChange>([&](DialogChange &c) {
            c.setScriptPartUUID(speech->scriptPartUUID());
            c.setChangeType(type);
            c.setDialog(dialog);
            c.setCharacterName(QStringLiteral("MARY"));
            c.setLinkWordRangeLocation(location);
            c.setLinkWordRangeLength(length);
            c.setScriptPartVersion(version);
        });
        if (take)
            b.insert<DialogChangeTake>([&](DialogChangeTake &l) {
                l.setDialogChangeUUID(change->dialogChangeUUID());
                l.setTakeUUID(take->takeUUID());
            });
        return change;
    }
    // Returns null when the pane has no view for the note, which tests also use to show that none
    // was made. UUIDs are compared, not pointers, so a view holding another object of the same row
    // would still be found.
    ActionNoteViewController *actionView(const std::shared_ptr<ActionNote> &note)
    {
        for (auto *c : pane()->actionNoteViews())
            if (c->actionNote()->actionNoteUUID() == note->actionNoteUUID())
                return c;
        return nullptr;
    }
    DialogueChangeViewController *changeView(const std::shared_ptr<DialogChange> &change)
    {
        for (auto *c : pane()->dialogChangeViews())
            if (c->dialogueChange()->dialogChangeUUID() == change->dialogChangeUUID())
                return c;
        return nullptr;
    }
};

} // namespace

TEST_F(ShotNoteViews, ANoteGetsAViewBesideItsPartWhenATakeOfTheSceneIsLinked)
{
    auto linked = actionNote(action, QStringLiteral("Drops it with the left hand"), 5, 5, earlier);
    auto second = actionNote(action, QStringLiteral("Picks it up again"), 10, 3, w->currentTake());
    auto takeless = actionNote(action, QStringLiteral("No take"), 0, 4, nullptr);
    // This note has no take link, yet it gets a view: the first-shot flag stands in for the link,
    // and the label names the scene's first take.
    auto firstShot = b.insert<ActionNote>([&](ActionNote &n) {
        n.setScriptPartUUID(speech->scriptPartUUID());
        n.setChangeType(2);
        n.setFirstShotFlag(1);
    });
    pane()->noteEditing().addActionNotes();

    // Three of the four notes: two through their links and one through its first-shot flag.
    ASSERT_EQ(pane()->actionNoteViews().size(), 3);
    EXPECT_EQ(actionView(takeless), nullptr) << "no take of the scene: no view";
    ActionNoteViewController *first = actionView(linked);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->lblSlatesTakes->text(), QStringLiteral("12A: 2"));
    EXPECT_EQ(first->tf->toPlainText(), QStringLiteral("Drops it with the left hand"));
    const QRect at = first->view()->geometry();
    EXPECT_EQ(at.x(), 2);
    EXPECT_EQ(at.width(), ActionNoteViewController::kWidth);
    EXPECT_EQ(at.y(), viewOf(action)->y()) << "level with its part";
    // The height follows the text and the take label, plus 6 pixels. The next note's top is worked
    // out from it, so a wrong height would make the notes overlap or leave a gap.
    EXPECT_EQ(at.height(), first->tf->height() + first->lblSlatesTakes->height() + 6);
    EXPECT_EQ(actionView(second)->view()->y(), at.y() + at.height())
        << "a second note of the part stands below";
    EXPECT_EQ(actionView(second)->lblSlatesTakes->text(), slate() + QStringLiteral(": 1"));

    // an omitted action on the scene's first take: "OMITTED", not selectable, the first-shot colour
    ActionNoteViewController *omitted = actionView(firstShot);
    ASSERT_TRUE(omitted);
    EXPECT_EQ(omitted->lblSlatesTakes->text(), QStringLiteral("12A: 1"));
    EXPECT_EQ(omitted->tf->toPlainText(), QStringLiteral("OMITTED"));
    EXPECT_FALSE(omitted->tf->isSelectable());
    EXPECT_EQ(omitted->color(), NoteColors::defaultColorForKey(KORVANEFirstShotActionNoteColor));
    EXPECT_EQ(first->color(), NoteColors::defaultColorForKey(KORVANEActionNoteColor));

    // the linked words take the note's colour; the rest of the text stays black
    EXPECT_EQ(viewOf(action)->foregroundColorAt(5), first->color());
    EXPECT_EQ(viewOf(action)->foregroundColorAt(9), first->color());
    // A character without a mark reports an invalid colour, not black. Character 4 is the last one
    // before the range that starts at 5.
    EXPECT_FALSE(viewOf(action)->foregroundColorAt(4).isValid());

    // a rebuild shows the same, each note once and held once
    const qint64 held = linked->userCount();
    pane()->refreshView();
    EXPECT_EQ(pane()->actionNoteViews().size(), 3);
    EXPECT_EQ(linked->userCount(), held);
    pane()->clear();
    EXPECT_TRUE(pane()->actionNoteViews().isEmpty());
    EXPECT_EQ(linked->userCount(), held - 1);
}

TEST_F(ShotNoteViews, ColoursComeFromTheSettingsAndFollowTheirChange)
{
    // Both settings are in place before the views are built, so the first build already has to use
    // them instead of the default colours.
    b.production()->setSettingValueForKey(QStringLiteral("#112233"), KORVANEActionNoteColor);
    b.production()->setSettingValueForKey(QStringLiteral("#445566"), KORVANEAlternateDialogueColor);
    auto note = actionNote(action, QStringLiteral("Drops it"), 5, 5, earlier);
    auto change = dialogChange(1, QStringLiteral("I always hated it."), 18, 5, earlier);
    pane()->refreshView();
    ASSERT_TRUE(actionView(note) && changeView(change));
    EXPECT_EQ(actionView(note)->color(), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(actionView(note)->lblBottomLine->palette().color(QPalette::Window), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(changeView(change)->lblLeftLine->palette().color(QPalette::Window), QColor(0x44, 0x55, 0x66));

    // Storing a setting does not recolour views by itself. Both settings change here, but each
    // kind of view follows only when its own notice is posted.
    b.production()->setSettingValueForKey(QStringLiteral("#778899"), KORVANEActionNoteColor);
    b.production()->setSettingValueForKey(QStringLiteral("#aabbcc"), KORVANEAlternateDialogueColor);
    NotificationCenter::defaultCenter().post(QStringLiteral("ActionNoteColorChanged"));
    // No build has run since the settings changed, so the view standing there has to be repainted
    // by the notice alone.
    EXPECT_EQ(actionView(note)->lblRightLine->palette().color(QPalette::Window), QColor(0x77, 0x88, 0x99));
    EXPECT_EQ(changeView(change)->color(), QColor(0x44, 0x55, 0x66)) << "its own notice only";
    NotificationCenter::defaultCenter().post(QStringLiteral("DialogueNoteColorChanged"));
    EXPECT_EQ(changeView(change)->lblRightLine->palette().color(QPalette::Window), QColor(0xaa, 0xbb, 0xcc));
    // the words in the script change at the next build
    EXPECT_EQ(viewOf(action)->foregroundColorAt(5), QColor(0x11, 0x22, 0x33));
    pane()->noteEditing().addActionNotes();
    EXPECT_EQ(viewOf(action)->foregroundColorAt(5), QColor(0x77, 0x88, 0x99));
}

TEST_F(ShotNoteViews, DialogueChangesStandRightOfTheColumnsWithTheirWordsUnderlined)
{
    // stored locations count the cue line without the dialogue number's "  (12)"
    auto alternate = dialogChange(1, QStringLiteral("I always hated it."), 18, 5, earlier);
    // A length of 0 marks a point between words instead of a range, as inserted text replaces
    // nothing.
    auto inserted = dialogChange(3, QStringLiteral("Really?"), 24, 0, w->currentTake());
    auto scripted = dialogChange(-1, QStringLiteral("I never liked the cup."), 0, 0, nullptr);
    auto earlierText = dialogChange(2, QString(), 18, 5, earlier, 1);
    auto takeless = dialogChange(2, QString(), 18, 5, nullptr);
    pane()->noteEditing().addDialogueChanges();

    EXPECT_EQ(pane()->dialogChangeViews().size(), 4);
    EXPECT_EQ(changeView(takeless), nullptr);
    // The text ends at 250 in each row: 16 + 234 beside the button, 2 + 248 without it. The view
    // is 2 higher than its take label, so 14 gives 16, and the taller label of the inserted line,
    // 30, gives 32.
    struct Case {
        std::shared_ptr<DialogChange> change;
        int textX, textWidth, textHeight, slatesHeight, height;
        bool addToTake, characterShown;
        const char *what;
    } cases[] = {
        {scripted, 16, 234, 14, 14, 16, true, false, "the scripted text, shown without takes"},
        {alternate, 16, 234, 14, 14, 16, true, false, "one line beside the add-to-take button"},
        {inserted, 16, 234, 14, 30, 32, true, true, "an inserted line with its speaker under it"},
        {earlierText, 2, 248, 14, 14, 16, false, false, "an earlier text: no add-to-take button"},
    };
    // The rows stand in the order expected on screen, not the order of insertion: the scripted
    // text, then location 18 before 24, and last the earlier text, although its location is 18
    // too. Counted from the top of the speech, the views start at 0, 16, 32 and 64.
    int y = viewOf(speech)->y();
    for (const Case &c : cases) {
        DialogueChangeViewController *v = changeView(c.change);
        ASSERT_TRUE(v) << c.what;
        EXPECT_EQ(v->view()->x(), 705) << c.what;
        EXPECT_EQ(v->view()->y(), y) << c.what << ": stacked below the one before";
        EXPECT_EQ(v->view()->height(), c.height) << c.what;
        EXPECT_EQ(v->tf->x(), c.textX) << c.what;
        EXPECT_EQ(v->tf->width(), c.textWidth) << c.what;
        EXPECT_EQ(v->tf->height(), c.textHeight) << c.what;
        EXPECT_EQ(v->lblSlatesTakes->height(), c.slatesHeight) << c.what;
        EXPECT_EQ(v->cmdAddToTake->isVisibleTo(v->view()), c.addToTake) << c.what;
        EXPECT_EQ(v->lblCharacterName->isVisibleTo(v->view()), c.characterShown) << c.what;
        y += c.height;
    }
    EXPECT_EQ(changeView(inserted)->lblCharacterName->text(), QStringLiteral("           MARY"));
    // The scripted text is shown for comparison and stays read-only; an alternate is the note's
    // own text and may be edited in place.
    EXPECT_FALSE(changeView(scripted)->tf->isEditable());
    EXPECT_TRUE(changeView(alternate)->tf->isEditable());

    // "never" (stored at 18) is underlined where the text view shows it, 6 further on
    ScriptTextView *text = viewOf(speech);
    EXPECT_EQ(text->string().mid(24, 5), QStringLiteral("never"));
    // The number's "  (12)" is 6 characters long, so the stored range 18 to 22 is shown at 24 to
    // 28. Character 29 is the first one past it.
    EXPECT_TRUE(text->isUnderlinedAt(24));
    EXPECT_TRUE(text->isUnderlinedAt(28));
    EXPECT_FALSE(text->isUnderlinedAt(29));
    // 18 is the stored location itself: an underline here would mean that the shift for the
    // dialogue number was left out.
    EXPECT_FALSE(text->isUnderlinedAt(18));

    // a second camera moves the changes right with the columns
    w->addCameraLineCopyingTakes(false);
    ASSERT_EQ(pane()->cameraLineViews().size(), 2);
    // One more camera column takes 30 pixels, which moves the views from 705 to 735 without the
    // test asking for a rebuild.
    EXPECT_EQ(changeView(alternate)->view()->x(), 735);
}

TEST_F(ShotNoteViews, AddToTakeLinksTheTakeBeingLoggedOnce)
{
    auto note = actionNote(action, QStringLiteral("Drops it"), 5, 5, earlier);
    auto change = dialogChange(1, QStringLiteral("I always hated it."), 18, 5, earlier);
    pane()->refreshView();
    const QString take = w->currentTake()->takeUUID();
    // The second click repeats the first with the link already stored, and must not add another
    // row.
    for (int click = 1; click <= 2; ++click) {
        // Looked up in each round, because a click rebuilds the columns and the views of the round
        // before may be gone.
        ASSERT_TRUE(actionView(note) && changeView(change)) << "click " << click;
        QTest::mouseClick(actionView(note)->cmdAddToTake, Qt::LeftButton);
        QTest::mouseClick(changeView(change)->cmdAddToTake, Qt::LeftButton);
        EXPECT_EQ(countRecords<ActionNoteTake>(b.db(), QStringLiteral("ActionNoteUUID = ? AND TakeUUID = ?"),
                                               {note->actionNoteUUID(), take}),
                  1)
            << "click " << click;
        EXPECT_EQ(countRecords<DialogChangeTake>(b.db(),
                                                 QStringLiteral("DialogChangeUUID = ? AND TakeUUID = ?"),
                                                 {change->dialogChangeUUID(), take}),
                  1)
            << "click " << click;
    }
    // One link to the earlier take and one to the take being logged. The count takes in the whole
    // table, so a link made to some other take would show as well.
    EXPECT_EQ(countRecords<ActionNoteTake>(b.db()), 2) << "the earlier take's link stays";
    // Each slate has a line of its own in the label, the earlier shot first.
    const QString both = QStringLiteral("12A: 2\n%1: 1").arg(slate());
    EXPECT_EQ(actionView(note)->lblSlatesTakes->text(), both);
    EXPECT_EQ(changeView(change)->lblSlatesTakes->text(), both);
}

TEST_F(ShotNoteViews, AUserWhoMayNotChangeNotesGetsDisabledButtons)
{
    auto note = actionNote(action, QStringLiteral("Drops it"), 5, 5, earlier);
    auto change = dialogChange(1, QStringLiteral("I always hated it."), 18, 5, earlier);
    // Neither the creator of the file nor given any right here, so this user stands for someone
    // who may not change notes.
    auto stranger = b.insert<Participant>([](Participant &p) { p.setFileCreatorFlag(false); });
    b.production()->setCurrentUser(stranger);
    // The views are built after the user has changed, so that the buttons are set for the new
    // user.
    pane()->refreshView();
    ASSERT_TRUE(actionView(note) && changeView(change));
    EXPECT_FALSE(actionView(note)->cmdAddToTake->isEnabled());
    EXPECT_FALSE(changeView(change)->cmdAddToTake->isEnabled());
    // The button is disabled but still shown; hiding is kept for changes that cannot take a take
    // at all, such as one to an earlier text.
    EXPECT_TRUE(changeView(change)->cmdAddToTake->isVisibleTo(changeView(change)->view()));
    EXPECT_TRUE(actionView(note)->tf->isEditable()) << "the text field keeps its state";
}

TEST_F(ShotNoteViews, EditedTextIsStoredAndAFailedWriteKeepsTheFile)
{
    auto note = actionNote(action, QStringLiteral("Drops it"), 5, 5, earlier);
    pane()->noteEditing().addActionNotes();
    ActionNoteViewController *v = actionView(note);
    ASSERT_TRUE(v);
    // the same text: stored, the view stays
    v->controlTextDidEndEditing();
    EXPECT_EQ(actionView(note), v);
    // a longer text: stored, and the column is drawn again for its height
    v->tf->setPlainText(
        QStringLiteral("Drops it with the left hand, then looks at the door for a long while"));
    v->controlTextDidEndEditing();
    EXPECT_EQ(getRecordForUUID<ActionNote>(b.db(), note->actionNoteUUID())->note(),
              QStringLiteral("Drops it with the left hand, then looks at the door for a long while"));
    ASSERT_TRUE(actionView(note));
    EXPECT_NE(actionView(note), v);
    // The replaced view is read here for its old height, so it has to outlive the rebuild that its
    // own end of editing set off.
    EXPECT_GT(actionView(note)->tf->height(), v->tf->height());

    // From here on each UPDATE of a note fails with this message, while reads still work. ABORT
    // undoes the failing statement, so the row keeps the text stored before.
    b.db()->execute(QStringLiteral("CREATE TRIGGER failNote BEFORE UPDATE ON tblActionNote BEGIN "
                                   "SELECT RAISE(ABORT, 'disk full'); END"));
    // The long text led to a new view, so the one now in the pane is fetched before it is edited.
    v = actionView(note);
    v->tf->setPlainText(QStringLiteral("Lost?"));
    // The answer has to be ready beforehand: the alert comes up inside controlTextDidEndEditing
    // and would otherwise find no one to close it.
    ScriptedModalRunner::instance().answer(1); // the Error alert
    v->controlTextDidEndEditing();
    EXPECT_TRUE(ScriptedModalRunner::instance().lastAsked().message.contains(QStringLiteral("disk full")));
    // The record in memory has to go back to the stored text as well, or a later save could write
    // the text that was refused.
    EXPECT_EQ(v->actionNote()->note(),
              QStringLiteral("Drops it with the left hand, then looks at the door for a long while"));
    EXPECT_EQ(actionView(note), v) << "nothing drawn again";
}

TEST_F(ShotNoteViews, ANoteBeingEditedKeepsItsTextWhenThePaneIsTakenDown)
{
    auto note = actionNote(action, QStringLiteral("Drops it"), 5, 5, earlier);
    auto change = dialogChange(1, QStringLiteral("I always hated it."), 18, 5, earlier);
    w->showWindow();
    // the take notes come up with the keys; a click into the shot window takes them back
    w->window()->activateWindow();
    // A field gets the keyboard focus only in the active window, and activation arrives through
    // the event loop, hence the wait of up to 3 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w->window(); }, 3000));
    // The first round rebuilds the column under an action note being typed, the second clears the
    // pane under a dialogue change. In neither does the user end the edit, so taking the view down
    // has to store the text first.
    for (const bool closing : {false, true}) {
        pane()->refreshView();
        ASSERT_TRUE(actionView(note) && changeView(change));
        NoteTextField *field = closing ? changeView(change)->tf : actionView(note)->tf;
        field->setFocus();
        ASSERT_TRUE(field->hasFocus());
        field->setPlainText(closing ? QStringLiteral("Typed as the window closes") : QStringLiteral("Typed"));
        if (closing)
            pane()->clear();
        else
            pane()->noteEditing().addActionNotes(); // a rebuild while the text is being typed
    }
    // Read from the records held since the insert, not from the file: the views have to write to
    // these same objects.
    EXPECT_EQ(note->note(), QStringLiteral("Typed"));
    EXPECT_EQ(change->dialog(), QStringLiteral("Typed as the window closes"));
    EXPECT_TRUE(pane()->actionNoteViews().isEmpty());
    EXPECT_TRUE(pane()->dialogChangeViews().isEmpty());
}

TEST_F(ShotNoteViews, ARenumberedSpeechKeepsItsMarksOnTheirWords)
{
    dialogChange(1, QStringLiteral("I always hated it."), 18, 5, earlier);
    pane()->noteEditing().addDialogueChanges();
    ScriptTextView *text = viewOf(speech);
    ASSERT_TRUE(text->isUnderlinedAt(24));
    // Characters 25 to 28 lie inside "never". The selection is what tells the window which speech
    // to renumber.
    text->setSelectedRange(25, 4);
    // Runs while the dialog is open, inside renumberSelectedDialogue below. It therefore has to be
    // set up before that call, and it finds the field by object name and the button by its
    // localized label.
    ScriptedModalRunner::instance().answerWith([&](const ModalRequest &request) {
        auto *dialog = qobject_cast<QDialog *>(request.widget);
        // The blanks around the number are there to be taken off: both the cue line and the stored
        // value are expected as plain 12AB.
        dialog->findChild<QLineEdit *>(QStringLiteral("tfDialogueNumber"))->setText(QStringLiteral(" 12AB "));
        for (QPushButton *button : dialog->findChildren<QPushButton *>())
            if (button->text() == localized(QStringLiteral("Save")))
                button->click();
        // The click on Save has set the dialog's result by now, and that result is handed on as
        // the outcome of the modal run.
        return dialog->result();
    });
    w->renumberSelectedDialogue();
    // Fetched again, because renumbering changes the text of the part and may come with a new
    // view.
    text = viewOf(speech);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->string().left(25), QStringLiteral("           JOHN  (12AB)\nI"));
    // "never" now stands two characters further on, and its underline with it
    EXPECT_EQ(text->string().mid(26, 5), QStringLiteral("never"));
    // The new "  (12AB)" is 8 characters where the old number took 6. The stored location 18 now
    // shows at 26 and its last character at 30; 24, where the underline began before, has to be
    // clear.
    EXPECT_TRUE(text->isUnderlinedAt(26));
    EXPECT_TRUE(text->isUnderlinedAt(30));
    EXPECT_FALSE(text->isUnderlinedAt(24));
    EXPECT_FALSE(text->isUnderlinedAt(31));
    // Asked of the table directly, so this shows what was written and not what a record in memory
    // holds.
    EXPECT_EQ(
        b.db()
            ->scalar(QStringLiteral("SELECT DialogueNumberText FROM tblScriptPart WHERE ScriptPartUUID = ?"),
                     {speech->scriptPartUUID()})
            .toString(),
        QStringLiteral("12AB"));
}

TEST_F(ShotNoteViews, ARebuildRecoloursOnlyTheWordsThatChangedAndKeepsTheNotesOnTop)
{
    auto note = actionNote(action, QStringLiteral("Drops it"), 5, 5, earlier);
    // Covers characters 0 to 3, apart from the 5 to 9 of the first note, so each range can be
    // followed by itself.
    auto other = actionNote(action, QStringLiteral("Looks up"), 0, 4, earlier);
    auto change = dialogChange(1, QStringLiteral("I always hated it."), 18, 5, earlier);
    pane()->refreshView();
    ScriptTextView *text = viewOf(action);
    ASSERT_TRUE(actionView(note) && actionView(other) && changeView(change));
    const QColor colour = actionView(note)->color();
    int changes = 0;
    // The signal is sent for changed formatting too, so putting the same colour on again would
    // already count. It is connected after refreshView, since that call makes the script views
    // anew and the count would otherwise hang on a document no longer shown.
    QObject::connect(text->document(), &QTextDocument::contentsChange, text, [&] { ++changes; });

    // adding the take being logged rebuilds both columns; the words keep their marks as they stood
    QTest::mouseClick(actionView(note)->cmdAddToTake, Qt::LeftButton);
    QTest::mouseClick(changeView(change)->cmdAddToTake, Qt::LeftButton);
    EXPECT_EQ(actionView(note)->lblSlatesTakes->text(), QStringLiteral("12A: 2\n%1: 1").arg(slate()));
    EXPECT_EQ(changes, 0) << "the script text is not changed, nor laid out again";
    EXPECT_EQ(text->foregroundColorAt(0), colour);
    EXPECT_EQ(text->foregroundColorAt(5), colour);
    EXPECT_TRUE(viewOf(speech)->isUnderlinedAt(24));

    // the note's words move, the other note goes, the dialogue change goes
    note->setLinkWordRangeLocation(10);
    note->setLinkWordRangeLength(3);
    note->save();
    other->deleteFromDatabaseWithGroupUUID(QString());
    change->deleteFromDatabaseWithGroupUUID(QString());
    // These two calls redo the note columns only and leave the script views in place, so text and
    // its counter stay good.
    pane()->noteEditing().addActionNotes();
    pane()->noteEditing().addDialogueChanges();
    EXPECT_GT(changes, 0);
    // Each character is checked, so colour left behind at 0 to 3 or 5 to 9 would show. QColor() is
    // the invalid colour that an unmarked character reports.
    for (qint64 at = 0; at < text->string().size(); ++at)
        EXPECT_EQ(text->foregroundColorAt(at), at >= 10 && at < 13 ? colour : QColor()) << "at " << at;
    for (qint64 at = 0; at < viewOf(speech)->string().size(); ++at)
        EXPECT_FALSE(viewOf(speech)->isUnderlinedAt(at)) << "at " << at;

    // the pane laid out again makes its script views anew: the note views shown again stand over them
    auto kept = dialogChange(1, QStringLiteral("I always hated it."), 18, 5, earlier);
    pane()->refreshView();
    ASSERT_TRUE(actionView(note) && changeView(kept));
    for (QWidget *noteView : {actionView(note)->view(), changeView(kept)->view()}) {
        // Qt keeps the children of a widget in stacking order, later ones on top. A script view
        // found after the note view in this list would therefore cover it.
        const QObjectList &stack = noteView->parentWidget()->children();
        const qsizetype at = stack.indexOf(noteView);
        for (qsizetype i = at + 1; i < stack.size(); ++i)
            EXPECT_EQ(qobject_cast<ScriptTextView *>(stack.at(i)), nullptr) << "a script view over a note";
    }
}
