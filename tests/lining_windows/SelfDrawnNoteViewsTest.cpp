// The note boxes that draw themselves, made beside a shot window's script pane: where their buttons and
// texts go for a first shot, an omitted action, an earlier version and the scripted text; their colours as
// the settings change; and storing the text typed in them.

#include "shot_commands/ShotScriptFixture.h"
#include "support/ScriptedModalRunner.h"

#include "lining/ActionNoteView.h"
#include "lining/ActionNoteViewController.h"
#include "lining/DialogChangeView.h"
#include "lining/NoteViewParts.h"
#include "lining/ShotScriptNoteEditing.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/ActionNote.h"
#include "platform/data/records/ActionNoteTake.h"
#include "platform/data/records/DialogChange.h"
#include "platform/util/StringUtil.h"

#include <QImage>
#include <QPainter>
#include <QPushButton>

namespace {

// The helpers insert a note or a dialogue change on the fixture's action or speech, then build the
// box that shows it at a fixed size, 140 by 40 for an action note and 320 by 40 for a change. The
// tests compare widget positions against those sizes and count dark pixels for what the box paints
// itself. The boxes are held by unique_ptr and are separate from those the pane makes, so a test
// can edit one and watch the other.
class SelfDrawnNoteViews : public ShotScriptFixture {
protected:
    std::shared_ptr<ActionNote> note(qint64 changeType, qint64 firstShot)
    {
        auto made = b.insert<ActionNote>([&](ActionNote &n) {
            n.setScriptPartUUID(action->scriptPartUUID());
            n.setChangeType(changeType);
            n.setNote(QStringLiteral("Drops it"));
            n.setFirstShotFlag(firstShot);
            n.setSplitAtY(14);
        });
        // A separate link record ties the note to the current take.
        b.insert<ActionNoteTake>([&](ActionNoteTake &l) {
            l.setActionNoteUUID(made->actionNoteUUID());
            l.setTakeUUID(w->currentTake()->takeUUID());
        });
        return made;
    }
    // A version above 0 makes it a change on an earlier text of the speech. Only the type and
    // version vary, so differences between the boxes come from those two.
    std::shared_ptr<DialogChange> change(qint64 changeType, qint64 version)
    {
        return b.insert<DialogChange>([&](DialogChange &c) {
            c.setScriptPartUUID(speech->scriptPartUUID());
            c.setChangeType(changeType);
            c.setDialog(QStringLiteral("I never liked the cup."));
            c.setLinkWord(QStringLiteral("never"));
            c.setCharacterName(QStringLiteral("ANN"));
            c.setCharacterNameWidth(60);
            c.setSplitAtY(14);
            c.setScriptPartVersion(version);
        });
    }
    std::unique_ptr<ActionNoteView> actionView(const std::shared_ptr<ActionNote> &n)
    {
        auto v = std::make_unique<ActionNoteView>(QRect(0, 0, 140, 40), b.production(), pane());
        v->setActionNote(n);
        return v;
    }
    std::unique_ptr<DialogChangeView> changeView(const std::shared_ptr<DialogChange> &c)
    {
        auto v = std::make_unique<DialogChangeView>(QRect(0, 0, 320, 40), b.production(), pane());
        v->setDialogChange(c);
        return v;
    }
    // The dark pixels the box draws within `rect`, drawn on white.
    static int inkWithin(QWidget *view, const QRect &rect)
    {
        // The new image has undefined contents, so it is filled with white first. Anything dark
        // counted afterwards was drawn by the view or its child widgets.
        QImage image(view->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        view->render(&image);
        int ink = 0;
        // A QRect's bottom and right are its last row and column, hence the inclusive loops. They
        // also stop at the image's edge, so a rectangle may reach past the view.
        for (int y = rect.top(); y <= rect.bottom() && y < image.height(); ++y)
            for (int x = rect.left(); x <= rect.right() && x < image.width(); ++x)
                ink += image.pixelColor(x, y).lightness() < 128 ? 1 : 0;
        return ink;
    }
};

} // namespace

TEST_F(SelfDrawnNoteViews, AFirstShotNotesSlatesAre12PointsWiderWithoutTheTButton)
{
    auto later = actionView(note(1, 0));
    auto first = actionView(note(1, 1));
    // Both slates start at x 6. Beside the T button they are 140 - 18 = 122 wide, and without it
    // 140 - 6 = 134, the 12 points the button's column takes.
    EXPECT_EQ(later->cmdCopy->geometry(), QRect(6, 0, 140 - 18, 14))
        << "the copy button lies over the slates";
    EXPECT_EQ(first->cmdCopy->geometry(), QRect(6, 0, 140 - 6, 14));
    EXPECT_TRUE(later->cmdAddToTake->isVisibleTo(later.get()));
    EXPECT_EQ(later->cmdAddToTake->geometry(), QRect(140 - 12, 1, 11, 11));
    EXPECT_FALSE(first->cmdAddToTake->isVisibleTo(first.get()));
    EXPECT_EQ(later->tf()->geometry(), QRect(6, 16, 134, 26));
    EXPECT_EQ(later->tf()->toPlainText(), QStringLiteral("Drops it"));
    EXPECT_FALSE(later->slatesTakesText().isEmpty());
    // The rectangle covers rows 1 to 12, above the text field that starts at 16, so the note's own
    // text can't make it pass.
    EXPECT_GT(inkWithin(later.get(), QRect(6, 1, 100, 12)), 0) << "the slates are drawn in the upper band";
    // The first-shot flag alone decides between the two colours, as both notes are of type 1.
    EXPECT_EQ(later->myColor(), NoteColors::defaultColorForKey(KORVANEActionNoteColor));
    EXPECT_EQ(first->myColor(), NoteColors::defaultColorForKey(KORVANEFirstShotActionNoteColor));
    EXPECT_TRUE(later->errorMessage().isEmpty());
}

TEST_F(SelfDrawnNoteViews, AnOmittedActionReadsOmittedAndCannotBeSelectedOnceEnabledEitherWay)
{
    // Each round makes a new note and box. Enabling must switch the buttons on without making the
    // word OMITTED selectable, and disabling must switch them off.
    for (const bool enabled : {true, false}) {
        auto v = actionView(note(2, 0));
        EXPECT_EQ(v->tf()->toPlainText(), localized(QStringLiteral("OMITTED")));
        v->setEnabled(enabled);
        EXPECT_EQ(v->enabled(), enabled);
        EXPECT_FALSE(v->tf()->isSelectable()) << enabled;
        EXPECT_EQ(v->cmdEdit->isEnabled(), enabled);
        EXPECT_EQ(v->cmdCopy->isEnabled(), enabled);
        EXPECT_EQ(v->cmdAddToTake->isEnabled(), enabled);
    }
    // The contrast that shows the rule above belongs to omitted actions and not to enabling
    // itself.
    auto noted = actionView(note(1, 0));
    noted->setEnabled(true);
    EXPECT_TRUE(noted->tf()->isSelectable()) << "a note's own text stays selectable";
}

TEST_F(SelfDrawnNoteViews, DialogueChangesByKindAndVersion)
{
    // Each row is one kind of change at one version. Wherever the version is above 0 the T button
    // goes and the text moves left to x 2; the kind decides whether there is a text field and an
    // edit strip.
    struct Case {
        qint64 type, version;
        bool textField, edit, addToTake;
        int textX; // -1: no text field laid out
        const char *what;
    } cases[] = {
        {1, 0, true, true, true, 13, "alternate, beside the T button"},
        {1, 2, true, true, false, 2, "alternate of an earlier version: no T button, text from x 2"},
        {2, 0, false, true, true, -1, "omitted: the words drawn, no text field"},
        {3, 0, true, true, true, 11, "inserted, under its speaker"},
        {3, 1, true, true, false, 2, "inserted of an earlier version"},
        {-1, 0, false, false, true, -1, "scripted: drawn itself, no field and no edit strip"},
    };
    for (const Case &c : cases) {
        // Adds the row's description to any failure inside the loop, since the checks themselves
        // don't say which kind was shown.
        SCOPED_TRACE(c.what);
        auto v = changeView(change(c.type, c.version));
        EXPECT_EQ(v->tf()->isVisibleTo(v.get()), c.textField);
        EXPECT_EQ(v->cmdEdit->isVisibleTo(v.get()), c.edit);
        // The strip keeps its place at x 251 for every kind, even the scripted text, where it is
        // hidden.
        EXPECT_EQ(v->cmdEdit->geometry(), QRect(251, 0, 5, 40));
        EXPECT_EQ(v->cmdAddToTake->isVisibleTo(v.get()), c.addToTake);
        if (c.textX >= 0) {
            EXPECT_EQ(v->tf()->x(), c.textX);
        }
        // The inset follows the version alone: 2 for an earlier one, 13 for the current one. An
        // inserted change still has its field at x 11, so the two values are not the same thing.
        EXPECT_EQ(v->leftInset(), c.version > 0 ? 2 : 13);
        EXPECT_EQ(v->myColor(), NoteColors::dialogChangeColor(*b.production(), *v->dialogChange()));
    }
    // the scripted text and the omitted words are drawn left of the divider, an alternate's text is its
    // field's
    auto scripted = changeView(change(-1, 0));
    // These two kinds have no visible text field, so dark pixels here are text the box painted
    // itself.
    EXPECT_GT(inkWithin(scripted.get(), QRect(14, 2, 200, 10)), 0);
    auto omitted = changeView(change(2, 0));
    EXPECT_GT(inkWithin(omitted.get(), QRect(14, 2, 60, 10)), 0);
    auto inserted = changeView(change(3, 0));
    // The field starts at 14, the height at which the change is split, and takes the remaining 26
    // rows. Its width of 239 ends it at x 250, just before the edit strip.
    EXPECT_EQ(inserted->tf()->geometry(), QRect(11, 14, 239, 40 - 14));
    EXPECT_GT(inkWithin(inserted.get(), QRect(22, 1, 40, 12)), 0) << "the speaker above the rule";
}

TEST_F(SelfDrawnNoteViews, ColourChangesRedrawTheBoxesAndAnUnknownKindKeepsItsColour)
{
    auto noted = actionView(note(1, 0));
    auto first = actionView(note(1, 1));
    // The setting is stored before the notification is posted, because the boxes look their colour
    // up when it arrives. The checks follow at once, so the boxes must have reacted by the time
    // post returns.
    b.production()->setSettingValueForKey(stringFromColor(QColor(10, 200, 30)), KORVANEActionNoteColor);
    NotificationCenter::defaultCenter().post(QStringLiteral("ActionNoteColorChanged"));
    EXPECT_EQ(noted->myColor(), QColor(10, 200, 30));
    // The first-shot note hears the same notification but has a setting of its own, which hasn't
    // changed.
    EXPECT_EQ(first->myColor(), NoteColors::defaultColorForKey(KORVANEFirstShotActionNoteColor));

    // Type 4 is none of the kinds used above. With no setting to look up, the colour given by hand
    // has to survive the notification below.
    auto other = changeView(change(4, 0));
    other->setMyColor(Qt::blue);
    auto alternate = changeView(change(1, 0));
    b.production()->setSettingValueForKey(stringFromColor(QColor(200, 10, 30)),
                                          KORVANEAlternateDialogueColor);
    NotificationCenter::defaultCenter().post(QStringLiteral("DialogueNoteColorChanged"));
    EXPECT_EQ(alternate->myColor(), QColor(200, 10, 30));
    EXPECT_EQ(other->myColor(), QColor(Qt::blue));
}

TEST_F(SelfDrawnNoteViews, EditedTextIsStoredAndOnlyAChangedTextRebuildsThePanesBoxes)
{
    auto n = note(1, 0);
    // Makes the pane show its own box for the note, so that a rebuild can be seen there.
    pane()->noteEditing().addActionNotes();
    // This is a copy of the list. Comparing it later shows whether the pane still holds the very
    // same boxes, not just boxes that look alike.
    const auto shownBefore = pane()->actionNoteViews();
    ASSERT_EQ(shownBefore.size(), 1);
    auto v = actionView(n);
    // Ending an edit with the text as it was must not redraw the pane, which would replace its
    // boxes for nothing.
    v->controlTextDidEndEditing(); // the same text
    EXPECT_EQ(pane()->actionNoteViews(), shownBefore) << "nothing rebuilt";
    v->tf()->setPlainText(QStringLiteral("Drops it twice"));
    // Now the text differs, so it is stored and the pane makes its boxes again.
    v->controlTextDidEndEditing();
    EXPECT_EQ(getRecordForUUID<ActionNote>(b.db(), n->actionNoteUUID())->note(),
              QStringLiteral("Drops it twice"));
    // the pane's box, drawn again, shows the stored text
    ASSERT_EQ(pane()->actionNoteViews().size(), 1);
    EXPECT_EQ(pane()->actionNoteViews().front()->tf->toPlainText(), QStringLiteral("Drops it twice"))
        << "the pane's boxes drawn again";

    auto c = change(1, 0);
    auto d = changeView(c);
    d->tf()->setPlainText(QStringLiteral("I always hated the cup."));
    // A dialogue change is stored on the same call, into the dialog field of its record.
    d->controlTextDidEndEditing();
    EXPECT_EQ(getRecordForUUID<DialogChange>(b.db(), c->dialogChangeUUID())->dialog(),
              QStringLiteral("I always hated the cup."));
}

TEST_F(SelfDrawnNoteViews, AFailedStoreShowsTheErrorAlertAndKeepsTheTypedText)
{
    auto n = note(1, 0);
    auto c = change(1, 0);
    auto v = actionView(n);
    auto d = changeView(c);
    // The triggers make each update of the two tables fail with a known message. They are created
    // after the records, and they catch updates only, so the inserts above are not affected.
    b.db()->execute(QStringLiteral("CREATE TRIGGER failNote BEFORE UPDATE ON tblActionNote BEGIN "
                                   "SELECT RAISE(ABORT, 'disk full'); END"));
    b.db()->execute(QStringLiteral("CREATE TRIGGER failChange BEFORE UPDATE ON tblDialogChange BEGIN "
                                   "SELECT RAISE(ABORT, 'disk full'); END"));
    v->tf()->setPlainText(QStringLiteral("Lost?"));
    d->tf()->setPlainText(QStringLiteral("Lost too?"));
    // The casts give both boxes their common base type, which the braced list needs to have a
    // single element type.
    for (SelfDrawnNoteView *view :
         {static_cast<SelfDrawnNoteView *>(v.get()), static_cast<SelfDrawnNoteView *>(d.get())}) {
        // One answer is queued for each box, since each failed store raises its own alert.
        ScriptedModalRunner::instance().answer(1); // the Error alert
        view->controlTextDidEndEditing();
        EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().title, QStringLiteral("Error"));
        EXPECT_TRUE(
            ScriptedModalRunner::instance().lastAsked().message.contains(QStringLiteral("disk full")));
    }
    // The typed text stays in the field, so the user can still copy it or try again.
    EXPECT_EQ(v->tf()->toPlainText(), QStringLiteral("Lost?"));
    // The record in memory goes back to the stored text. If it kept "Lost?", the box would hold a
    // note that the file doesn't have.
    EXPECT_EQ(v->actionNote()->note(), QStringLiteral("Drops it")) << "the record keeps what the file holds";
    EXPECT_EQ(d->tf()->toPlainText(), QStringLiteral("Lost too?"));
    EXPECT_EQ(d->dialogChange()->dialog(), QStringLiteral("I never liked the cup."));
    // Read from the database again, to show that the failed update left the row as it was.
    EXPECT_EQ(getRecordForUUID<ActionNote>(b.db(), n->actionNoteUUID())->note(), QStringLiteral("Drops it"));
}
