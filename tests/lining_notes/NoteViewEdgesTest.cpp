// Edges of the note columns: the width the slates of an action note wrap at (134 for the scene's first shot,
// 119 otherwise), and which dialogue changes are shown without a take of the part's scene.

#include "LiningNotesFixture.h"

#include "lining/ActionNoteViewController.h"
#include "lining/NoteViewParts.h"
#include "lining/ShotScriptViewController.h"
#include "platform/data/records/ActionNoteTake.h"
#include "platform/data/records/DialogChangeTake.h"

namespace {
using NoteViewEdges = LiningNotesFixture;
} // namespace

// Records go into the database before openWindow(), and the pane's views are then looked up by
// UUID, a pattern the tests below share. Here two notes differ in FirstShotFlag alone, so any
// difference between their slates labels comes from that flag. Each label is compared with
// measuredNoteTextSize() at its expected width rather than with fixed pixel sizes, which would
// change with the font.
TEST_F(NoteViewEdges, TheSlatesOfAFirstShotNoteWrapAt134AndOfAnyOtherAt119)
{
    // slate 12A took 60 takes; both notes name them all, so both labels show one text
    auto shot = b.addShot(scene, day, QStringLiteral("12A"));
    QList<std::shared_ptr<Take>> takes;
    for (qint64 n = 1; n <= 60; ++n)
        takes << b.addTake(shot, n);
    // Stores one action note linked to all 60 takes. The takes are shared between calls, so the
    // two notes get the same label text and only the wrap width can set them apart.
    const auto note = [&](qint64 firstShot) {
        auto made = b.insert<ActionNote>([&](ActionNote &n) {
            n.setScriptPartUUID(action->scriptPartUUID());
            n.setChangeType(1);
            n.setNote(QStringLiteral("Drops it"));
            n.setLinkWordRangeLocation(5);
            n.setLinkWordRangeLength(5);
            n.setFirstShotFlag(firstShot);
        });
        for (const auto &take : std::as_const(takes))
            b.insert<ActionNoteTake>([&](ActionNoteTake &l) {
                l.setActionNoteUUID(made->actionNoteUUID());
                l.setTakeUUID(take->takeUUID());
            });
        return made;
    };
    const auto firstShot = note(1), later = note(0);
    openWindow();
    ActionNoteViewController *wide = viewOfNote(firstShot->actionNoteUUID());
    ActionNoteViewController *narrow = viewOfNote(later->actionNoteUUID());
    ASSERT_TRUE(wide && narrow);
    const QString text = wide->lblSlatesTakes->text();
    ASSERT_EQ(narrow->lblSlatesTakes->text(), text);
    ASSERT_TRUE(text.startsWith(QStringLiteral("12A: 1, 2, 3")));
    // Guards the test itself: were the text to measure the same at 134 and at 119, the checks
    // below would pass whichever width a view had used. Sixty take numbers make the text long
    // enough to wrap.
    ASSERT_NE(measuredNoteTextSize(text, 134), measuredNoteTextSize(text, 119)) << "the widths tell apart";
    struct Case {
        ActionNoteViewController *view;
        int width;
    } cases[] = {{wide, 134}, {narrow, 119}};
    for (const Case &c : cases) {
        const QSize measured = measuredNoteTextSize(text, c.width);
        EXPECT_EQ(c.view->lblSlatesTakes->width(), measured.width()) << c.width;
        // The label stands 3 pixels lower than the measured text, while its width is taken as
        // measured. Text measured 45 high must give a label 42 high.
        EXPECT_EQ(c.view->lblSlatesTakes->height(), measured.height() - 3) << c.width;
        // The view's height follows from its two stacked parts plus 6 pixels: a text field 20 high
        // over a label 42 high makes a view of 68.
        EXPECT_EQ(c.view->view()->height(), c.view->tf->height() + c.view->lblSlatesTakes->height() + 6);
    }
    // Equal heights are allowed, since 15 more pixels of width need not save a whole line.
    EXPECT_LE(wide->lblSlatesTakes->height(), narrow->lblSlatesTakes->height())
        << "the wider label wraps into no more lines";
}

// The note's two buttons stand beside its text and its slates label, never over them, for a first-shot note
// (its label wraps at 134) as for any other, one line or many; the view ends before the first lining column.
TEST_F(NoteViewEdges, TheButtonsStandBesideTheTextAndTheSlatesLabel)
{
    auto shot = b.addShot(scene, day, QStringLiteral("12A"));
    QList<std::shared_ptr<Take>> takes;
    for (qint64 n = 1; n <= 40; ++n)
        takes << b.addTake(shot, n);
    // A short and a long note text, each with the flag on and off. The long ones also carry 40
    // takes, so that the text and the label both have much to wrap. No case may ask for more takes
    // than the 40 made above, because takes.at(t) indexes that list.
    struct Case {
        qint64 firstShot;
        const char *note;
        int takes;
    } cases[] = {
        {1, "Drops it", 1},
        {0, "Drops it", 1},
        {1, "Drops the cup on the second line, picks it up again on the turn and keeps it to the end", 40},
        {0, "Drops the cup on the second line, picks it up again on the turn and keeps it to the end", 40}};
    QList<std::shared_ptr<ActionNote>> notes;
    for (const Case &c : cases) {
        auto made = b.insert<ActionNote>([&](ActionNote &n) {
            n.setScriptPartUUID(action->scriptPartUUID());
            n.setChangeType(1);
            n.setNote(QString::fromLatin1(c.note));
            n.setLinkWordRangeLocation(5);
            n.setLinkWordRangeLength(5);
            n.setFirstShotFlag(c.firstShot);
        });
        for (int t = 0; t < c.takes; ++t)
            b.insert<ActionNoteTake>([&](ActionNoteTake &l) {
                l.setActionNoteUUID(made->actionNoteUUID());
                l.setTakeUUID(takes.at(t)->takeUUID());
            });
        // Kept in the order of the cases, so the index printed by SCOPED_TRACE names the case: 2
        // is the long first-shot note.
        notes << made;
    }
    openWindow();
    for (qsizetype i = 0; i < notes.size(); ++i) {
        SCOPED_TRACE(i);
        ActionNoteViewController *v = viewOfNote(notes.at(i)->actionNoteUUID());
        ASSERT_TRUE(v);
        // A widget's geometry() is relative to its parent, so the view's own area is taken from
        // (0, 0) to compare with its children. Using the view's geometry() here would add its
        // position in the pane.
        const QRect inside(QPoint(0, 0), v->view()->size());
        // The casts give both elements one type, which the braced list needs for its element type
        // to be deduced.
        for (QWidget *button :
             {static_cast<QWidget *>(v->cmdEdit), static_cast<QWidget *>(v->cmdAddToTake)}) {
            const QRect g = button->geometry();
            EXPECT_TRUE(inside.contains(g))
                << button->objectName().toStdString() << " at " << g.x() << "," << g.y() << " " << g.width()
                << "x" << g.height() << " in " << inside.width() << "x" << inside.height();
            EXPECT_FALSE(button->geometry().intersects(v->tf->geometry()))
                << button->objectName().toStdString();
            EXPECT_FALSE(button->geometry().intersects(v->lblSlatesTakes->geometry()))
                << button->objectName().toStdString();
        }
        EXPECT_FALSE(v->cmdEdit->geometry().intersects(v->cmdAddToTake->geometry()));
        // This one is measured in the coordinates of the view's parent, where the lining columns
        // are placed. QRect::right() is left + width - 1, so a view at 10 that is 100 wide ends at
        // 109.
        EXPECT_LE(v->view()->geometry().right(), ShotScriptViewController::kColumnX);
    }
}

// Type -1 is shown whatever it is linked to, even with no take at all. For the other types in the
// table, a missing link or a link to another scene's take hides the change; types 1 and 3 are also
// tried with a take of this scene, which shows them. Type 3 is what the insert button stores.
TEST_F(NoteViewEdges, OnlyTheScriptedTextIsShownWithoutATakeOfThePartsScene)
{
    auto here = b.addTake(b.addShot(scene, day, QStringLiteral("12A")), 1);
    auto otherScene = b.addScene(QStringLiteral("13"));
    // Same day and same take number as the other take, so the scene its shot belongs to is what
    // tells the two apart.
    auto elsewhere = b.addTake(b.addShot(otherScene, day, QStringLiteral("13A")), 1);
    enum Link { None, OtherScene, ThisScene };
    struct Case {
        qint64 changeType;
        Link link;
        bool shown;
    } cases[] = {
        {-1, None, true},       {-1, OtherScene, true}, {1, None, false},       {1, OtherScene, false},
        {1, ThisScene, true},   {2, None, false},       {2, OtherScene, false}, {3, None, false},
        {3, OtherScene, false}, {3, ThisScene, true},
    };
    QList<std::shared_ptr<DialogChange>> changes;
    // All changes sit on the same speech with the same words and range, leaving the type and the
    // link as the only reasons for a view to be present or absent.
    for (const Case &c : cases) {
        auto change = b.insert<DialogChange>([&](DialogChange &d) {
            d.setScriptPartUUID(speech->scriptPartUUID());
            d.setChangeType(c.changeType);
            d.setDialog(QStringLiteral("I never liked the cup."));
            d.setCharacterName(QStringLiteral("ANN"));
            d.setLinkWordRangeLocation(16);
            d.setLinkWordRangeLength(1);
        });
        // None leaves the change without any DialogChangeTake row, which is a different case from
        // a row that points to a take of scene 13.
        if (c.link != None)
            b.insert<DialogChangeTake>([&](DialogChangeTake &l) {
                l.setDialogChangeUUID(change->dialogChangeUUID());
                l.setTakeUUID((c.link == ThisScene ? here : elsewhere)->takeUUID());
            });
        changes << change;
    }
    openWindow();
    for (qsizetype i = 0; i < changes.size(); ++i) {
        const Case &c = cases[i];
        // viewOfChange() gives null for a change the pane does not show. For {3, OtherScene,
        // false} the lookup finds nothing, the comparison yields false and that matches shown. The
        // message prints the link as 0, 1 or 2, in the order of the enum.
        EXPECT_EQ(viewOfChange(changes[i]) != nullptr, c.shown)
            << "type " << c.changeType << ", link " << int(c.link);
    }
}
