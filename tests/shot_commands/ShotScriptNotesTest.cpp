// Script notes from the shot window: the note buttons the selection turns on, the notes and take links they
// make, renumbering a speech and the dialogue highlighting.

#include "ShotScriptFixture.h"
#include "support/ScriptedModalRunner.h"

#include "lining/ScriptTextView.h"
#include "lining/ShotScriptViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/Records.h"
#include "platform/data/records/ActionNoteTake.h"
#include "platform/data/records/DialogChangeTake.h"
#include "shot/ShotWindowController.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

// Checks script notes by selecting text in a pane view, running a window command and reading the
// resulting records, buttons and drawn text. The base fixture supplies scene 12 with a heading, an
// action and John's speech, one camera and a current take. Offsets passed to a speech's view count
// its cue line too, whereas offsets stored in a note leave out the dialogue number. Commands that
// open a dialog or alert need their answer queued beforehand.
class ShotScriptNotes : public ShotScriptFixture {
protected:
    // The five labels' enabled states: action, omit action, insert, alternate, omit dialogue.
    QString buttons()
    {
        // One digit per label in the order listed, so 10100 means that the action note and insert
        // labels are on and the other three off.
        QString s;
        for (QLabel *l : {w->lblActionNote, w->lblOmitAction, w->lblInsertDialogue, w->lblAlternateDialogue,
                          w->lblOmitDialogue})
            s += l->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
};

} // namespace

TEST_F(ShotScriptNotes, ThePaneShowsTheSpeechWithItsCueLine)
{
    ASSERT_TRUE(viewOf(speech));
    // The cue is 21 characters long: 11 spaces, JOHN, two spaces and (12). The line break is at 21
    // and the speech starts at 22, which the offsets used in the other tests depend on.
    EXPECT_EQ(viewOf(speech)->toPlainText(), QStringLiteral("           JOHN  (12)\nI never liked it."));
    EXPECT_EQ(viewOf(action)->x(), 213) << "one camera: the text at the margin";
    EXPECT_EQ(viewOf(speech)->x(), 285);
    EXPECT_EQ(pane()->firstScriptTextViewForSceneUUID(scene->sceneUUID()), viewOf(heading));
    EXPECT_EQ(pane()->scriptTextViewForScriptPartUUID(QStringLiteral("nothing")), nullptr);
}

TEST_F(ShotScriptNotes, TheSelectionTurnsTheNoteButtonsOnByPartType)
{
    // Offsets are into the view's text: 5, 5 in the action is the word drops, and 25, 5 in the
    // speech lies past the cue. A length of 0 is an insertion point, where a note or an insert can
    // be made but there are no words to omit.
    struct Case {
        std::shared_ptr<ScriptPart> part;
        qint64 location, length;
        const char *expected;
        const char *what;
    } cases[] = {{heading, 4, 7, "10000", "heading text"},
                 {action, 5, 5, "11100", "action text"},
                 {speech, 25, 5, "10111", "speech text"},
                 {action, 3, 0, "10100", "insertion point"}};
    for (const Case &c : cases) {
        ScriptTextView *view = viewOf(c.part);
        view->setSelectedRange(c.location, c.length);
        EXPECT_EQ(buttons(), QString::fromLatin1(c.expected)) << c.what;
        EXPECT_EQ(pane()->activeScriptTextView(), view) << c.what;
    }
    // a selection in the cue line becomes the whole speech
    ScriptTextView *view = viewOf(speech);
    // Characters 12 to 14 lie inside the name JOHN, so the selection jumps to 22 with length 17,
    // the whole of the speech.
    view->setSelectedRange(12, 3);
    // Within this test b is the offset of the line break and hides the fixture's builder.
    const qint64 b = view->string().indexOf(QLatin1Char('\n'));
    EXPECT_EQ(view->selectedRange(), (QPair<qint64, qint64>{b + 1, view->string().size() - b - 1}));
    // only one part keeps a selection
    viewOf(action)->setSelectedRange(0, 4);
    // The speech loses its selection when the action gains one; only the length is checked, not
    // where the insertion point ends up.
    EXPECT_EQ(view->selectedRange().second, 0);
}

TEST_F(ShotScriptNotes, LabelsKeepTheirHueAtAlphaOneOrEightHundredths)
{
    const QColor before = w->lblActionNote->palette().color(QPalette::Window);
    // States are repeated on purpose. If disabling multiplied the present alpha, the second false
    // would give 0.08 x 0.08 = 0.0064 and fail; the alpha has to be set outright.
    for (const auto &[enabled, alpha] :
         {std::pair{true, 1.0}, {false, 0.08}, {false, 0.08}, {true, 1.0}, {true, 1.0}}) {
        w->actionNoteEnable(enabled);
        const QColor now = w->lblActionNote->palette().color(QPalette::Window);
        // The tolerance is about one step of an 8-bit alpha channel, 1/255.
        EXPECT_NEAR(now.alphaF(), alpha, 0.004);
        // rgb() leaves alpha out, so this compares the colour alone.
        EXPECT_EQ(now.rgb(), before.rgb());
        EXPECT_EQ(w->cmdActionNote->isEnabled(), enabled);
    }
}

TEST_F(ShotScriptNotes, ANoteCommandActsOnlyWhileItsLabelIsEnabled)
{
    viewOf(action)->setSelectedRange(5, 5);
    // The selection has just switched this label on; turning it off by hand shows that the command
    // heeds the label and not the selection.
    w->omitActionNoteEnable(false);
    w->omitAction();
    EXPECT_EQ(countRecords<ActionNote>(b.db()), 0);

    w->actionNote();
    RecordList<ActionNote> notes;
    b.production()->retainActionNotesForScriptPartUUID(notes, action->scriptPartUUID());
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes.front()->changeType(), 1);
    EXPECT_EQ(notes.front()->linkWord(), QStringLiteral("drops"));
    EXPECT_EQ(notes.front()->linkWordRangeLocation(), 5);
    // the scene's very first take marks the note itself rather than linking to it
    EXPECT_EQ(notes.front()->firstShotFlag(), 1);
    EXPECT_EQ(countRecords<ActionNoteTake>(b.db()), 0);
    // Making a note ends the selection: all labels go off and no view is active, so the speech
    // must be selected afresh for the next command.
    EXPECT_EQ(buttons(), QStringLiteral("00000"));
    EXPECT_EQ(pane()->activeScriptTextView(), nullptr);
    // Gives back the retained notes; false keeps them in the file.
    b.production()->releaseActionNotesAlsoDeleting(notes, false);

    // a dialogue change is stored without the dialogue-number decoration and linked to the take
    viewOf(speech)->setSelectedRange(24, 5);
    w->omitDialogue();
    RecordList<DialogChange> changes;
    b.production()->retainDialogChangesForScriptPartUUID(changes, speech->scriptPartUUID());
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.front()->changeType(), 2);
    EXPECT_EQ(changes.front()->linkWord(), QStringLiteral("never"));
    // The view shows two spaces and (12) after the name, 6 characters that the stored location
    // leaves out: 24 becomes 18.
    EXPECT_EQ(changes.front()->linkWordRangeLocation(), 24 - 6);
    // Here the take is tied to the change by a link record, unlike the action note above, which
    // carries a flag and has no link.
    EXPECT_EQ(countRecords<DialogChangeTake>(b.db(), QStringLiteral("TakeUUID = ?"),
                                             {w->currentTake()->takeUUID()}),
              1);
    b.production()->releaseDialogChangesAlsoDeleting(changes, false);
}

TEST_F(ShotScriptNotes, ATakeIsLinkedToANoteOnce)
{
    auto note = b.insert<ActionNote>([&](ActionNote &n) {
        n.setScriptPartUUID(action->scriptPartUUID());
        n.setChangeType(1);
    });
    auto change = b.insert<DialogChange>([&](DialogChange &c) {
        c.setScriptPartUUID(speech->scriptPartUUID());
        c.setChangeType(1);
    });
    const QString take = w->currentTake()->takeUUID();
    // The second pass finds the link already there and must not add another, so each count below
    // stays at 1.
    for (int i = 0; i < 2; ++i) {
        w->addTakeToActionNote(note);
        w->addTakeToDialogueChange(change);
    }
    EXPECT_EQ(countRecords<ActionNoteTake>(b.db(), QStringLiteral("ActionNoteUUID = ? AND TakeUUID = ?"),
                                           {note->actionNoteUUID(), take}),
              1);
    EXPECT_EQ(countRecords<DialogChangeTake>(b.db(), QStringLiteral("DialogChangeUUID = ? AND TakeUUID = ?"),
                                             {change->dialogChangeUUID(), take}),
              1);
    // a note of another take gains this take beside it
    b.insert<ActionNoteTake>([&](ActionNoteTake &l) {
        l.setActionNoteUUID(note->actionNoteUUID());
        l.setTakeUUID(QStringLiteral("another-take"));
    });
    auto other = b.insert<ActionNote>([&](ActionNote &n) { n.setScriptPartUUID(action->scriptPartUUID()); });
    b.insert<ActionNoteTake>([&](ActionNoteTake &l) {
        l.setActionNoteUUID(other->actionNoteUUID());
        l.setTakeUUID(QStringLiteral("another-take"));
    });
    // The note already has one link, to a different take; the current take is added beside it,
    // making 2.
    w->addTakeToActionNote(other);
    EXPECT_EQ(
        countRecords<ActionNoteTake>(b.db(), QStringLiteral("ActionNoteUUID = ?"), {other->actionNoteUUID()}),
        2);
}

TEST_F(ShotScriptNotes, RenumberingShowsTheNewNumberAndCancelChangesNothing)
{
    const QString before = viewOf(speech)->toPlainText();
    // The rows share one window and their saves add up, so those that save nothing come first,
    // while the number is still 12. A null text means that the pane must look as it did at the
    // start. Spaces and tabs around an entry are dropped, but 012 and 1E2 stay as typed and are
    // not read as the numbers 12 and 100.
    struct Case {
        const char *entry;
        bool save;
        bool saveEnabled;
        const char *text;
        const char *stored;
    } cases[] = {{"   ", true, false, nullptr, "12"},
                 {" \t ", true, false, nullptr, "12"},
                 {" 7 ", false, true, nullptr, "12"},
                 {" 7 ", true, true, "           JOHN  (7)\nI never liked it.", "7"},
                 {" 14A\t", true, true, "           JOHN  (14A)\nI never liked it.", "14A"},
                 {"012", true, true, "           JOHN  (012)\nI never liked it.", "012"},
                 {"1E2", true, true, "           JOHN  (1E2)\nI never liked it.", "1E2"}};
    for (const Case &c : cases) {
        bool enabled = false;
        // Runs in place of the user while the dialog is up. The Save button's state is noted here,
        // as the dialog need not outlive the command.
        ScriptedModalRunner::instance().answerWith([&](const ModalRequest &request) {
            auto *dialog = qobject_cast<QDialog *>(request.widget);
            dialog->findChild<QLineEdit *>(QStringLiteral("tfDialogueNumber"))
                ->setText(QString::fromLatin1(c.entry));
            QPushButton *save = nullptr;
            for (QPushButton *button : dialog->findChildren<QPushButton *>())
                if (button->text() == localized(QStringLiteral("Save")))
                    save = button;
            enabled = save->isEnabled();
            if (c.save && enabled)
                save->click();
            // Returning 0 stands for leaving the dialog without saving, either by choice or
            // because Save was disabled.
            return c.save && enabled ? dialog->result() : 0;
        });
        // Offset 25 lies in the speech for every number used: the speech starts at 21 after (7)
        // and at 23 after (14A).
        viewOf(speech)->setSelectedRange(25, 4); // the speech chosen, as the user clicks into it
        w->renumberSelectedDialogue();
        EXPECT_EQ(enabled, c.saveEnabled) << c.entry;
        EXPECT_EQ(viewOf(speech)->toPlainText(), c.text ? QString::fromLatin1(c.text) : before) << c.entry;
        EXPECT_EQ(getRecordForUUID<ScriptPart>(b.db(), speech->scriptPartUUID())->dialogueNumber(),
                  QString::fromLatin1(c.stored));
    }
}

// A speech renumbered is drawn as a refresh of the pane draws it: in an omitted scene its text reads OMITTED
// under the new cue, with the production's line height, at the height it now measures; no button that acts at
// an insertion point is switched on by it.
TEST_F(ShotScriptNotes, ARenumberedSpeechIsDrawnAsARefreshDrawsIt)
{
    // The window is closed before the scene, the layout factor and the text change, so that the
    // new one is built from the changed records.
    w.reset();
    scene->setIncludedFlag(false);
    scene->save();
    b.production()->setScriptPageLayoutFactor(1.25);
    b.production()->save();
    // Far longer than the word OMITTED drawn in its place, so a height measured from the wrong
    // text can show in the comparison.
    speech->setScriptText(QStringLiteral("I never liked it. Not the cup, not the kitchen, not the rain that "
                                         "comes in under the door every single winter we have lived here."));
    speech->save();
    openWindow();
    // Makes the view active without selecting words; the button states noted next are those that
    // renumbering must leave alone.
    pane()->setActiveScriptTextView(viewOf(speech)); // the speech chosen, no words selected
    const bool insertBefore = w->cmdInsertDialogue->isEnabled(),
               alternateBefore = w->cmdAlternateDialogue->isEnabled();
    ScriptedModalRunner::instance().answerWith([&](const ModalRequest &request) {
        auto *dialog = qobject_cast<QDialog *>(request.widget);
        dialog->findChild<QLineEdit *>(QStringLiteral("tfDialogueNumber"))->setText(QStringLiteral("112A"));
        for (QPushButton *button : dialog->findChildren<QPushButton *>())
            if (button->text() == localized(QStringLiteral("Save")))
                button->click();
        return dialog->result();
    });
    w->renumberSelectedDialogue();
    const auto drawn = [&] {
        // Looked up on every call, so no pointer to a view is kept across the refresh.
        ScriptTextView *v = viewOf(speech);
        // A new cursor stands at the start of the document, so the line height compared is that of
        // the cue line.
        QTextCursor cursor(v->document());
        return QStringLiteral("%1|%2,%3 %4x%5|%6")
            .arg(v->toPlainText())
            .arg(v->x())
            .arg(v->y())
            .arg(v->width())
            .arg(v->height())
            .arg(cursor.blockFormat().lineHeight());
    };
    const QString renumbered = drawn();
    // The bar ends the text part of the description, which proves that nothing follows OMITTED.
    EXPECT_TRUE(renumbered.startsWith(QStringLiteral("           JOHN  (112A)\nOMITTED|")))
        << renumbered.toStdString();
    EXPECT_EQ(w->cmdInsertDialogue->isEnabled(), insertBefore) << "no insertion-point button switched on";
    EXPECT_EQ(w->cmdAlternateDialogue->isEnabled(), alternateBefore);
    // The refresh draws the speech again from its record; text, position, size and line height
    // must all match what renumbering drew.
    pane()->refreshView();
    EXPECT_EQ(renumbered, drawn());
}

TEST_F(ShotScriptNotes, HighlightingSwitchesFromUnsetToYesToNo)
{
    const QString key = QStringLiteral("KORVANEHighlightCharacterDialogue");
    EXPECT_TRUE(b.production()->settingValueForKey(key).isEmpty());
    // An unset value counts as off, so the first switch gives Y; after that the two values
    // alternate.
    for (const char *expected : {"Y", "N", "Y"}) {
        w->highlightCharacterDialogue();
        EXPECT_EQ(b.production()->settingValueForKey(key), QString::fromLatin1(expected));
    }
}

TEST_F(ShotScriptNotes, ANoteWhoseTakeLinkFailsIsNotStored)
{
    // The trigger refuses the link but not the note. ABORT undoes just the failing statement, so a
    // note inserted before it would remain unless the command took it back as well.
    b.db()->execute(QStringLiteral("CREATE TRIGGER failLink BEFORE INSERT ON tblDialogChangeTake BEGIN "
                                   "SELECT RAISE(ABORT, 'disk full'); END"));
    viewOf(speech)->setSelectedRange(24, 5);
    // Queued first because the failure is reported by an alert during the command.
    ScriptedModalRunner::instance().answer(1); // the Error alert
    w->alternateDialogue();
    EXPECT_TRUE(ScriptedModalRunner::instance().lastAsked().message.contains(QStringLiteral("disk full")));
    EXPECT_EQ(countRecords<DialogChange>(b.db()), 0);
    EXPECT_EQ(countRecords<DialogChangeTake>(b.db()), 0);
}

TEST_F(ShotScriptNotes, ARebuildGivesTheSamePaneAndClearLeavesNothing)
{
    // Fetched once and used after the refreshes too: a rebuild replaces what is inside this
    // widget, not the widget.
    QWidget *view = pane()->view();
    const auto shown = [&] {
        QStringList texts;
        for (auto *v : pane()->scriptTextViews())
            texts << QStringLiteral("%1@%2,%3").arg(v->toPlainText()).arg(v->x()).arg(v->y());
        return texts;
    };
    const QStringList before = shown();
    // Counts every direct child, not just text views, so labels or rules left behind by a rebuild
    // would raise the number.
    const qsizetype children = view->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size();
    // Taken before the two refreshes; a rebuild that retained the parts again without releasing
    // the old ones would raise it.
    const qint64 held = speech->userCount();
    pane()->refreshView();
    pane()->refreshView();
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(view->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(), children);
    EXPECT_EQ(speech->userCount(), held) << "each part is held once";
    pane()->clear();
    EXPECT_TRUE(pane()->scriptTextViews().isEmpty());
    EXPECT_TRUE(pane()->shotScriptParts().isEmpty());
    EXPECT_TRUE(pane()->cameraLineViews().isEmpty());
    EXPECT_EQ(pane()->activeScriptTextView(), nullptr);
}

TEST_F(ShotScriptNotes, TheRenumberDialogueItemNeedsNumberedDialogueAndASpeechInTheActiveView)
{
    QAction renumber;
    // The window tells menu items apart by object name, so a bare action with the right name is
    // enough here.
    renumber.setObjectName(QStringLiteral("menuShotRenumberDialogue"));
    QAction other;
    other.setObjectName(QStringLiteral("menuSCapturePhoto"));
    EXPECT_TRUE(w->validateMenuItem(&other));
    // The row without an active view must come first, because a selection made by a later row
    // stays in force. The last three rows share the speech and differ only in the numbering
    // setting.
    struct Case {
        const char *numbering;
        std::shared_ptr<ScriptPart> selected;
        bool enabled;
        const char *what;
    } cases[] = {{"1", nullptr, false, "no active view"},
                 {"1", action, false, "an action part"},
                 {"1", speech, true, "a speech"},
                 {"0", speech, false, "dialogue not numbered"},
                 {"", speech, false, "numbering never set"}};
    for (const Case &c : cases) {
        // The value comes first and the key second.
        b.production()->setSettingValueForKey(QString::fromLatin1(c.numbering), KORVANENumberDialogueFlag);
        if (c.selected)
            viewOf(c.selected)->setSelectedRange(0, 4);
        EXPECT_EQ(w->validateMenuItem(&renumber), c.enabled) << c.what;
        EXPECT_TRUE(w->validateMenuItem(&other)) << c.what;
    }
}

TEST_F(ShotScriptNotes, ASceneNumberWithItsEpisodeKeepsClearOfTheScriptText)
{
    auto first = b.production()->episodes().front();
    first->setEpisodeNumber(QStringLiteral("101"));
    first->save();
    // A second episode, sorted after the first, makes this a production of more than one.
    b.insert<Episode>([&](Episode &e) {
        e.setEpisodeNumber(QStringLiteral("102"));
        e.setSortOrder(first->sortOrder() + 1);
    });
    pane()->refreshView();
    ScriptTextView *left = nullptr, *right = nullptr;
    // Scene number labels are text views without a script part. The first one found is taken as
    // the left and the next as the right, so the test relies on the pane listing them in that
    // order.
    for (ScriptTextView *view : pane()->scriptTextViews())
        if (view->scriptPartUUID().isEmpty())
            (left ? right : left) = view;
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->toPlainText(), QStringLiteral("12 (101)"));
    EXPECT_EQ(left->geometry().topLeft(), QPoint(165, viewOf(heading)->y()));
    // The label starts at 165 and is 60 wide, so it reaches 225, which is 12 past the heading's
    // edge at 213. The text itself therefore has to fit in 48, and the check below measures the
    // text instead of the box.
    EXPECT_EQ(left->width(), 60);
    // the number wraps inside its label, whole, instead of running under the heading at 213
    EXPECT_LE(left->x() + left->document()->idealWidth(), viewOf(heading)->x());
    // Wrapping adds a line, so the label must be tall enough for the whole document or the episode
    // would be cut off.
    EXPECT_GE(left->height(), int(left->document()->size().height()));
    // The right-hand number leaves the episode out.
    EXPECT_EQ(right->toPlainText(), QStringLiteral("12"));
    EXPECT_EQ(right->x(), 615);
}
