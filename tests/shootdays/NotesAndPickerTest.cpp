// The notes lists of a shoot day and of a scene, the shoot-day picker, and day dates across time zones.

#include "shootdays/ShootDaysFixture.h"

#include "breakdown/AddEditNoteViewController.h"
#include "breakdown/NoteCellView.h"
#include "breakdown/NoteRowDelegate.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneNote.h"
#include "platform/data/records/StripBoardDayNote.h"
#include "platform/data/records/StripScriptPart.h"
#include "platform/data/records/StripScriptPartSelection.h"
#include "platform/util/StringUtil.h"
#include "shootdays/SceneNotesViewController.h"
#include "shootdays/SelectShootDayWindowController.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <cstdlib>
#include <ctime>

namespace {

// Runs the notes list, its row cells, the note editor and the shoot-day picker against a fixture
// production, checking both what the widgets show and what the tables then hold. A test stores
// days and notes through the builder, points a controller at a day or scene and then at a note
// type, and acts by calling the controller's own methods or clicking a drawn button. Sheets are
// answered by a callback queued on the runner, so the answer has to be in place before the call
// that opens the sheet. Who is signed in is shared state on the production, and the rights tests
// switch it midway.
class Notes : public ShootDaysFixture {
protected:
    RecordList<StripBoardDay> days;
    std::shared_ptr<Participant> other;

    // The fixture's own set-up goes first, because the lines after it already use its main board
    // and builder. One day is enough here: the day tests hang all their notes on it.
    void SetUp() override
    {
        ShootDaysFixture::SetUp();
        auto board = mainBoard();
        givePhase(board, QDate(2026, 3, 2));
        days = addDays(board, {{1, 1}});
        // A second participant who is put in no unit, so signing in as this person gives the view
        // of someone who neither made the file nor works on the day.
        other = b().insert<Participant>([](Participant &pp) {
            pp.setFirstName(QStringLiteral("Ines"));
            pp.setLastName(QStringLiteral("Okafor"));
        });
    }

    // Answers the editor sheet: types the text, ticks private when asked, and saves.
    void answerEditor(const QString &text, bool isPrivate = false)
    {
        // The callback runs later, when the sheet opens and this function has already returned, so
        // the text and the flag are captured by value. A reference to either would dangle by then.
        runner().answerWith([text, isPrivate](const ModalRequest &request) {
            auto *txt = request.widget->findChild<QPlainTextEdit *>(QStringLiteral("txtNote"));
            txt->setPlainText(text);
            if (isPrivate)
                request.widget->findChild<QCheckBox *>(QStringLiteral("chkPrivate"))->setChecked(true);
            // The text goes in before the click because click() does nothing on a disabled button,
            // and the editor opened on a note keeps Save disabled until its text changes.
            request.widget->findChild<QPushButton *>(QStringLiteral("cmdSave"))->click();
            return 1;
        });
    }

    // Stores the note record alone. It shows up in a day's list once a StripBoardDayNote ties its
    // UUID to the day, a note type and a sort order.
    std::shared_ptr<Note> noteBy(const std::shared_ptr<Participant> &owner, const QString &text)
    {
        return b().insert<Note>([&](Note &n) {
            n.setNote(text);
            n.setNoteOwnerUUID(owner->participantUUID());
        });
    }
};

TEST_F(Notes, DayNotesAreAddedEditedReorderedAndDeleted)
{
    SceneNotesViewController list(b().production());
    list.tvNotes->resize(600, 300);
    list.setStripBoardDay(days.front());
    list.setStripBoardDayNoteType(3);
    EXPECT_EQ(list.lblTitle->text(), QStringLiteral("On Set Notes"));
    EXPECT_FALSE(list.cmdAdd->isHidden());
    int posted = 0;
    QObject observer;
    // Counts the posts from here on. The same notification is counted in the scene test, where
    // adding and deleting do post it, so the zero expected below is a real difference between the
    // two kinds of list.
    NotificationCenter::defaultCenter().addObserver(&observer, SceneNoteAddedDeletedNotification,
                                                    [&](const Notification &) { ++posted; });

    answerEditor(QStringLiteral("Generator moved behind the barn"), true);
    list.addNote();
    answerEditor(QStringLiteral("Lost light at 17:40"));
    list.addNote();
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(count(QStringLiteral("tblStripBoardDayNote"), QStringLiteral("StripBoardNoteType = 3")), 2);
    const auto first = list.noteAtRow(0);
    EXPECT_TRUE(first->privateFlag());
    EXPECT_EQ(first->noteOwnerUUID(), creator->participantUUID());
    EXPECT_EQ(posted, 0); // a day's notes tell no one
    EXPECT_EQ(list.heightOfRow(0), 24);

    // Reordered by drag: the second above the first, sort orders written again.
    list.performDragReorderOnNotesWithDragInfoRow({list.pasteboardStringForRow(1)}, 0);
    EXPECT_EQ(list.noteAtRow(0)->note(), QStringLiteral("Lost light at 17:40"));
    // The order is read back from storage as well as from the list, since a drag that moved the
    // rows on screen alone would pass the check on row 0.
    RecordList<StripBoardDayNote> stored;
    p().retainStripBoardDayNotesForStripBoardDayUUIDForNoteType(stored, days.front()->stripBoardDayUUID(), 3);
    // Sorted here by sort order, so the check rests on the stored numbers and not on the order in
    // which the query happens to return the rows.
    std::stable_sort(stored.begin(), stored.end(), sortBySortOrder<StripBoardDayNote>);
    EXPECT_EQ(p().getNoteForUUID(stored.front()->noteUUID())->note(), QStringLiteral("Lost light at 17:40"));
    // False lets go of the records without deleting them; both rows must survive for the counts
    // further down.
    p().releaseStripBoardDayNotesAlsoDeleting(stored, false);

    // Edited by double click.
    list.tvNotes->selectRow(0);
    answerEditor(QStringLiteral("Lost light at 17:45"));
    // The edit goes to the selected row and changes that note in place, so the row count stays at
    // 2.
    list.editNote();
    EXPECT_EQ(list.noteAtRow(0)->note(), QStringLiteral("Lost light at 17:45"));
    EXPECT_EQ(list.rowCount(), 2);

    // Deleted after "Yes" in the popover; "No" keeps it.
    list.deleteNote();
    ASSERT_TRUE(list.confirmation());
    // Button 1 is "No" and button 2 is "Yes". The first answer leaves both rows; the second takes
    // the list and the stored table down to one.
    list.alertViewControllerDidClickButton(list.confirmation(), 1);
    EXPECT_EQ(list.rowCount(), 2);
    list.tvNotes->selectRow(0);
    list.deleteNote();
    list.alertViewControllerDidClickButton(list.confirmation(), 2);
    EXPECT_EQ(list.rowCount(), 1);
    EXPECT_EQ(count(QStringLiteral("tblStripBoardDayNote")), 1);
}

TEST_F(Notes, RightsOfTheDayList)
{
    auto mine = noteBy(creator, QStringLiteral("Mine"));
    auto theirs = noteBy(other, QStringLiteral("Theirs"));
    // The counter gives the creator's note sort order 1 and the other's 2, which fixes them at
    // rows 0 and 1. The checks below rely on those positions.
    int order = 0;
    for (const auto &note : {mine, theirs})
        b().insert<StripBoardDayNote>([&](StripBoardDayNote &n) {
            n.setStripBoardDayUUID(days.front()->stripBoardDayUUID());
            n.setNoteUUID(note->noteUUID());
            n.setStripBoardNoteType(1);
            n.setSortOrder(++order);
        });
    // The file creator edits and deletes every note, but drags only their own.
    SceneNotesViewController list(b().production());
    list.setStripBoardDay(days.front());
    list.setStripBoardDayNoteType(1);
    list.tvNotes->selectRow(1);
    EXPECT_FALSE(list.cmdDelete->isHidden());
    // An empty pasteboard string is how a row refuses to be dragged. Edit and delete rights do not
    // carry over: the creator sees the delete button on this row and still cannot move it.
    EXPECT_TRUE(list.pasteboardStringForRow(1).isEmpty());
    EXPECT_TRUE(list.pasteboardStringForRow(0).startsWith(QStringLiteral("Note:")));
    // Drops that empty string at the top anyway. It matches no row, so the order must stay as it
    // was, with "Mine" first.
    list.performDragReorderOnNotesWithDragInfoRow({list.pasteboardStringForRow(1)}, 0);
    EXPECT_EQ(list.noteAtRow(0)->note(), QStringLiteral("Mine"));

    // Someone neither the creator nor in the day's unit may not add, and edits only their own.
    b().production()->setCurrentUser(other);
    // The user is switched before the second controller is built and filled, so its buttons are
    // worked out for the new person.
    SceneNotesViewController outsider(b().production());
    outsider.setStripBoardDay(days.front());
    outsider.setStripBoardDayNoteType(1);
    EXPECT_TRUE(outsider.cmdAdd->isHidden());
    outsider.tvNotes->selectRow(0);
    EXPECT_TRUE(outsider.cmdDelete->isHidden());
    outsider.tvNotes->selectRow(1);
    EXPECT_FALSE(outsider.cmdDelete->isHidden());
}

// Records the text of the notes it is asked to edit or delete, so a test can tell which note was
// passed and how often. The answersDelete switch decides whether the cell may pass on a delete.
struct CellHost : NoteCellDelegate {
    bool answersDelete = false;
    QStringList edited, deleted;
    void noteCellWantsToEditNote(NoteCellView *cell) override { edited << cell->note()->note(); }
    bool answersNoteCellWantsToDeleteNote() const override { return answersDelete; }
    void noteCellWantsToDeleteNote(NoteCellView *cell) override { deleted << cell->note()->note(); }
};

TEST_F(Notes, ANoteCellShowsEachNoteAfreshForWhoeverIsSignedIn)
{
    auto coloured = noteBy(creator, QStringLiteral("Red one"));
    coloured->setTextColor(stringFromColor(QColor(200, 0, 0)));
    coloured->setPrivateFlag(true);
    coloured->save();
    auto plain = noteBy(other, QStringLiteral("Plain one"));
    const QColor label(40, 40, 40);
    // One cell filled again and again, as the table reuses it: nothing of the note before remains.
    struct Case {
        std::shared_ptr<Participant> user;
        std::shared_ptr<Note> note;
        QColor color;
        bool edit, mark;
    };
    NoteCellView cell(b().production(), label);
    // Coloured and plain notes alternate, so a red text or a private mark left over from one pass
    // would fail the next. The edit button follows the user: the creator gets it on both notes,
    // while the other participant gets it on their own. In the third case, for instance, the other
    // participant sees the red text and the private mark but no edit button.
    for (const Case &c :
         {Case{creator, coloured, QColor(200, 0, 0), true, true}, Case{creator, plain, label, true, false},
          Case{other, coloured, QColor(200, 0, 0), false, true}, Case{other, plain, label, true, false}}) {
        b().production()->setCurrentUser(c.user);
        cell.setNote(c.note);
        EXPECT_EQ(cell.text(), c.note->note());
        EXPECT_EQ(cell.textColor(), c.color) << c.note->note().toStdString();
        EXPECT_EQ(cell.backgroundColor(), QColor(Qt::white));
        EXPECT_EQ(cell.showsEditButton(), c.edit) << c.note->note().toStdString();
        EXPECT_EQ(cell.showsPrivateMark(), c.mark);
    }
    cell.setNote(nullptr); // no note keeps what was shown
    EXPECT_EQ(cell.text(), QStringLiteral("Plain one"));

    // The trash button reaches only a host that answers it.
    CellHost host;
    cell.setDelegate(&host);
    cell.setNote(plain);
    cell.deleteNote();
    EXPECT_TRUE(host.deleted.isEmpty());
    // Flipped on a host that is already attached, so the cell must ask again at the moment of the
    // click and not remember an answer from setDelegate.
    host.answersDelete = true;
    cell.deleteNote();
    // Exactly one entry: the delete refused a moment ago was dropped, not held back and sent
    // later.
    EXPECT_EQ(host.deleted, QStringList{QStringLiteral("Plain one")});
    cell.editNote();
    EXPECT_EQ(host.edited, QStringList{QStringLiteral("Plain one")});
}

TEST_F(Notes, TheEditButtonDrawnInARowOpensTheEditorOnlyForThoseWhoMayEdit)
{
    auto mine = noteBy(creator, QStringLiteral("Mine"));
    auto theirs = noteBy(other, QStringLiteral("Theirs"));
    int order = 0;
    for (const auto &note : {mine, theirs})
        b().insert<StripBoardDayNote>([&](StripBoardDayNote &n) {
            n.setStripBoardDayUUID(days.front()->stripBoardDayUUID());
            n.setNoteUUID(note->noteUUID());
            n.setStripBoardNoteType(2);
            n.setSortOrder(++order);
        });
    // With the other participant signed in, row 0 is the creator's note and row 1 is their own, so
    // one list covers both the refused and the allowed click.
    b().production()->setCurrentUser(other);
    SceneNotesViewController list(b().production());
    list.view()->resize(600, 300);
    // The view is shown so that the table lays out its rows; the click positions below are taken
    // from that geometry.
    list.view()->show();
    list.setStripBoardDay(days.front());
    list.setStripBoardDayNoteType(2);
    ASSERT_EQ(list.rowCount(), 2);
    auto *rows = qobject_cast<NoteRowDelegate *>(list.tvNotes->itemDelegateForColumn(0));
    ASSERT_TRUE(rows);
    // No widget sits in the rows: the delegate draws them.
    EXPECT_FALSE(list.tvNotes->indexWidget(list.tvNotes->model()->index(0, 0)));
    // Asks the delegate where the edit button belongs in the row and clicks its centre. The
    // rectangle is worked out even for a row that draws no button, so the click on row 0 lands
    // exactly where a button would have been.
    const auto clickEdit = [&](int row) {
        const QRect rect = list.tvNotes->visualRect(list.tvNotes->model()->index(row, 0));
        QTest::mouseClick(list.tvNotes->viewport(), Qt::LeftButton, {}, rows->editButtonRect(rect).center());
    };
    // Someone else's note shows no edit button, so a click there opens nothing.
    EXPECT_FALSE(rows->cellForRow(0).showsEditButton());
    clickEdit(0);
    EXPECT_TRUE(runner().asked().isEmpty());
    EXPECT_TRUE(rows->cellForRow(1).showsEditButton());
    answerEditor(QStringLiteral("Theirs, changed"));
    clickEdit(1);
    // The total over both clicks, so the one sheet asked for came from row 1.
    EXPECT_EQ(runner().asked().size(), 1);
    EXPECT_EQ(list.noteAtRow(1)->note(), QStringLiteral("Theirs, changed"));
    EXPECT_EQ(list.noteAtRow(0)->note(), QStringLiteral("Mine"));
}

// Enough long notes for the list to scroll: each row still holds its note's last line, measured in the width
// its cell draws the text in beside the scroll bar.
TEST_F(Notes, LongNotesKeepTheirLastLineOnceTheListScrolls)
{
    const QString text = QStringLiteral(
        "The generator truck moved behind the barn after the second setup; keep the cables clear of the "
        "horses' path and tell the grip department before the night work starts at the far end of the "
        "field.");
    // Eight wrapped notes overfill a view 300 high. The number in front makes the texts differ and
    // doubles as the sort order.
    for (int n = 1; n <= 8; ++n) {
        auto note = noteBy(creator, QStringLiteral("%1. %2").arg(n).arg(text));
        b().insert<StripBoardDayNote>([&](StripBoardDayNote &row) {
            row.setStripBoardDayUUID(days.front()->stripBoardDayUUID());
            row.setNoteUUID(note->noteUUID());
            row.setStripBoardNoteType(2);
            row.setSortOrder(n);
        });
    }
    SceneNotesViewController list(b().production());
    list.view()->resize(420, 300);
    list.view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.view()));
    list.setStripBoardDay(days.front());
    list.setStripBoardDayNoteType(2);
    // Lets pending layout work run after the rows are loaded. The scroll bar narrows the text, so
    // heights measured before it appears would belong to a wider column.
    QCoreApplication::processEvents();
    // Without a scroll bar the row checks below would pass without testing the case this is about,
    // so the test stops here.
    ASSERT_TRUE(list.tvNotes->verticalScrollBar()->isVisible()) << "the list scrolls";
    auto *rows = qobject_cast<NoteRowDelegate *>(list.tvNotes->itemDelegateForColumn(0));
    ASSERT_TRUE(rows);
    const QFont font = NoteRowDelegate::noteFont(list.tvNotes->font());
    for (int row = 0; row < list.rowCount(); ++row) {
        // as the table hands the row to its delegate (without the grid line), and the note inside the cell
        const QRect cell = list.tvNotes->visualRect(list.tvNotes->model()->index(row, 0));
        // Takes off the 4 pixels of margin above and below the text, which are the 8 that a row
        // adds to its note's height.
        const QRect drawn = rows->textRect(cell).adjusted(0, 4, 0, -4);
        // Measures the wrapped note at the width it is drawn in. The height of 100000 is just room
        // enough that width alone decides the result.
        const int needed = QFontMetrics(font)
                               .boundingRect(QRect(0, 0, drawn.width(), 100000), Qt::TextWordWrap,
                                             list.noteAtRow(row)->note())
                               .height();
        // A row is its note's height and 8: the grid line takes the last of them, under the text's last line.
        EXPECT_LE(needed, drawn.height() + 1)
            << "row " << row << " is " << list.tvNotes->rowHeight(row) << " high";
        EXPECT_GE(drawn.width(), 100) << "the note is drawn beside the scroll bar, not under it";
    }
}

struct ScriptView : SceneNotesScriptView {
    QList<SelectedScriptPart> parts;
    QStringList highlighted;
    int cleared = 0;
    // Handed out by reference, so the controller can empty or refill the very list the test looks
    // at.
    QList<SelectedScriptPart> &selectedScriptParts() override { return parts; }
    // Adds a made-up part whose UUID starts with "PART-" followed by the given one, so a test can
    // tell a part that came from highlighting from one it put in itself.
    void highlightForEntityUUID(const QString &uuid) override
    {
        highlighted << uuid;
        auto part = std::make_shared<StripScriptPart>();
        part->setScriptPartUUID(QStringLiteral("PART-") + uuid);
        parts << SelectedScriptPart{part, {}};
    }
    // Only counts the call and leaves the parts alone. When a test finds the parts empty, the
    // controller emptied them through the reference.
    void clearScriptHighlights() override { ++cleared; }
};

// onAdded has to be set before a note is added, because calling an empty std::function throws.
struct OweDelegate : SceneNotesViewDelegate {
    std::function<void()> onAdded;
    int deletedLast = 0;
    void sceneNotesViewAddedOweNotes(SceneNotesViewController *) override { onAdded(); }
    void sceneNotesViewDeletedLastOweNote(SceneNotesViewController *) override { ++deletedLast; }
};

TEST_F(Notes, SceneOweNotesLinkTheSelectedTextAndTellTheHostOnceStored)
{
    auto scene = b().addScene(QStringLiteral("4"), 8);
    ScriptView script;
    auto selected = std::make_shared<StripScriptPart>();
    selected->setScriptPartUUID(QStringLiteral("PART-1"));
    auto range = std::make_shared<StripScriptPartSelection>();
    range->setRangeLocation(4);
    range->setRangeLength(9);
    range->setSelectedText(QStringLiteral("the truck"));
    OweDelegate owe;
    // Starts at -1 to keep two failures apart: -1 means the host was never told, 0 that it was
    // told before the note was stored.
    qint64 storedWhenTold = -1;
    owe.onAdded = [&] {
        storedWhenTold = count(QStringLiteral("tblSceneNote"), QStringLiteral("SceneNoteType = 8"));
    };
    SceneNotesViewController list(b().production());
    list.setScene(scene);
    list.setSceneScriptViewController(&script);
    list.setDelegate(&owe);
    // A throwaway part, there so that the next line has something to clear.
    script.parts << SelectedScriptPart{std::make_shared<StripScriptPart>(), {}};
    list.setSceneNoteType(8);
    EXPECT_TRUE(script.parts.isEmpty()); // choosing the kind clears the script's selection
    // The real selection goes in after the note type is chosen, since choosing it empties the list
    // and the new note would have no text to link.
    script.parts << SelectedScriptPart{selected, {range}};
    int posted = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, SceneNoteAddedDeletedNotification,
                                                    [&](const Notification &) { ++posted; });
    answerEditor(QStringLiteral("Owe the insert of the truck"));
    list.addNote();
    EXPECT_EQ(storedWhenTold, 1);
    EXPECT_EQ(posted, 1);
    // Adding the note also stores the selected part and its text range, each in its own table.
    EXPECT_EQ(count(QStringLiteral("tblStripScriptPart"), QStringLiteral("ScriptPartUUID = 'PART-1'")), 1);
    EXPECT_EQ(
        count(QStringLiteral("tblStripScriptPartSelection"), QStringLiteral("SelectedText = 'the truck'")),
        1);

    // A click shows the note's own text in place of what was selected.
    script.parts.clear();
    // Stands for an old selection, and its UUID does not start with "PART-". After the click one
    // part is left and it has that prefix, so the highlighted part replaced this one and was not
    // added to it.
    script.parts << SelectedScriptPart{std::make_shared<StripScriptPart>(), {}};
    list.tvNotes->selectRow(0);
    list.tableViewClicked();
    ASSERT_EQ(script.parts.size(), 1);
    EXPECT_TRUE(script.parts.front().part->scriptPartUUID().startsWith(QStringLiteral("PART-")));
    EXPECT_EQ(script.highlighted.size(), 1);

    list.tvNotes->selectRow(0);
    list.deleteNote();
    list.alertViewControllerDidClickButton(list.confirmation(), 2);
    EXPECT_EQ(owe.deletedLast, 1);
    // One post for the add and one for the delete.
    EXPECT_EQ(posted, 2);
    // The note record goes too, not just the scene's link to it.
    EXPECT_EQ(count(QStringLiteral("tblNote")), 0);
}

TEST_F(Notes, EditorShowsTheNoteItOpensOn)
{
    auto note = noteBy(other, QStringLiteral("Check the continuity of the cup"));
    note->setCreatedDate(QStringLiteral("03/02/2026 08:15:00"));
    note->save();
    AddEditNoteViewController editor;
    editor.setProduction(b().production());
    editor.setNote(note);
    // The checks sit inside the answer because that is when the sheet is open and its fields are
    // filled.
    runner().answerWith([&](const ModalRequest &) {
        EXPECT_EQ(editor.lblTitle->text(), QStringLiteral("Edit Note"));
        EXPECT_EQ(editor.lblOwner->text(), QStringLiteral("Ines Okafor"));
        EXPECT_EQ(editor.txtNote->toPlainText(), note->note());
        EXPECT_FALSE(editor.cmdSave->isEnabled());
        editor.txtNote->setPlainText(QString());
        // Any change from the opening text enables Save, even one that leaves the field empty.
        EXPECT_TRUE(editor.cmdSave->isEnabled());
        return 0;
    });
    editor.presentAsSheet(nullptr);
    // A new note shows the signed-in user and a black well.
    AddEditNoteViewController fresh;
    fresh.setProduction(b().production());
    runner().answerWith([&](const ModalRequest &) {
        EXPECT_EQ(fresh.lblOwner->text(), creator->fullName());
        EXPECT_EQ(fresh.wellColor(), QColor(Qt::black));
        return 0;
    });
    fresh.presentAsSheet(nullptr);
}

// Adds no set-up of its own: each test builds its board itself, and the time-zone test does so
// again for each zone and start date.
class Picker : public ShootDaysFixture {};

TEST_F(Picker, ListsTheMainUnitsShootDaysByReportGroup)
{
    auto board = mainBoard();
    givePhase(board, QDate(2026, 3, 2));
    // The first number of a pair is the day number shown, the second its report group, and the
    // days fall on consecutive dates from 2 March. The list goes by group, so {2, 1} comes before
    // {1, 2}, and {0, 0} is left out.
    auto days = addDays(board, {{1, 2}, {0, 0}, {2, 1}});
    auto second = addUnit(QStringLiteral("Second Unit"), 2);
    auto secondBoard = addBoard(second, QStringLiteral("Second Block"), QDate(2026, 3, 2));
    // A day on another unit's board with the same start date, which must not turn up in the
    // picker.
    addDays(secondBoard, {{1, 1}});
    SelectShootDayWindowController picker(QStringLiteral("SelectShootDayWindowController"), b().production());
    EXPECT_EQ(picker.stripBoardDayUUIDs(),
              (QStringList{days.at(2)->stripBoardDayUUID(), days.at(0)->stripBoardDayUUID()}));
    // The third day added falls two days after the start, on 4 March, and keeps its own number 2
    // although it is listed first.
    EXPECT_EQ(picker.lstShootDays->item(0)->text(),
              QStringLiteral("Day 2 - %1").arg(QLocale().toString(QDate(2026, 3, 4), QLocale::ShortFormat)));
    EXPECT_TRUE(picker.cmdSelect->isEnabled());
    picker.lstShootDays->clearSelection();
    EXPECT_FALSE(picker.cmdSelect->isEnabled());

    runner().answerWith([&](const ModalRequest &) {
        // Row 1 holds the first day added, because the list runs by report group.
        picker.lstShootDays->setCurrentRow(1);
        picker.cmdSelect->click();
        return 1;
    });
    EXPECT_EQ(picker.runModal(), 1);
    EXPECT_EQ(picker.selectedStripBoardDayUUID(), days.at(0)->stripBoardDayUUID());
    runner().answer(0);
    EXPECT_EQ(picker.runModal(), 0);
    // A cancelled run also forgets the day chosen in the run before, so a caller cannot pick up an
    // old choice.
    EXPECT_TRUE(picker.selectedStripBoardDayUUID().isEmpty());
}

// Day dates are calendar dates: the same under any time zone, across daylight-saving changes.
TEST_F(Picker, DayDatesHoldAcrossTimeZonesAndClockChanges)
{
    const QByteArray savedZone = qgetenv("TZ");
    // The two zones change their clocks in opposite directions around these dates: Los Angeles
    // goes forward on 8 March 2026 and Auckland back on 5 April. The four days from 6 March and
    // from 3 April each span one of those nights, so counting in blocks of 24 hours could slip a
    // date.
    for (const char *zone : {"Pacific/Auckland", "America/Los_Angeles"}) {
        SCOPED_TRACE(zone);
        qputenv("TZ", zone);
        // Makes the C library read TZ again; changing the variable alone may leave the old zone in
        // force.
        tzset();
        for (const QDate start : {QDate(2026, 3, 6), QDate(2026, 4, 3)}) {
            // Starts afresh on each pass, so the day counts of 8 and 11 below include nothing from
            // the pass before.
            renew();
            auto board = mainBoard();
            givePhase(board, start);
            auto days = addDays(board, {{1, 1}, {2, 1}, {3, 1}, {4, 1}});
            for (int k = 0; k < days.size(); ++k)
                EXPECT_EQ(p().dateForStripBoardDayUUID(days.at(k)->stripBoardDayUUID()), start.addDays(k));
            // Adding four days after the last leaves exactly three blank days between.
            RecordingAddDelegate delegate;
            auto w = addWindow(allShootDays(), delegate, 0, 0, start.addDays(7));
            w->save();
            // Four days at offsets 0 to 3, three blanks at 4, 5 and 6, and the new day at 7 make
            // 8.
            EXPECT_EQ(daysOf(board).size(), 8);
            EXPECT_EQ(p().dateForStripBoardDayUUID(daysOf(board).back()->stripBoardDayUUID()),
                      start.addDays(7));
            // Before the start: the start moves back by whole days.
            RecordingAddDelegate before;
            auto w2 = addWindow(allShootDays(), before, 0, 0, start.addDays(-3));
            w2->save();
            EXPECT_EQ(p().phaseStartDateForStripBoard(*board), start.addDays(-3));
            // The new day at -3 and blanks at -2 and -1 add 3 to the 8. The first original day
            // must still fall on its old date, now three places further along the board.
            EXPECT_EQ(daysOf(board).size(), 11);
            EXPECT_EQ(p().dateForStripBoardDayUUID(days.at(0)->stripBoardDayUUID()), start);
        }
    }
    // The zone belongs to the whole process, so it is put back for the tests that follow. Where
    // none was set, the variable is removed, since an empty TZ can be read as UTC and not as the
    // system's zone.
    if (savedZone.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", savedZone);
    tzset();
}

} // namespace
