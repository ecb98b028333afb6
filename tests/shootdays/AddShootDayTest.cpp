// The add/edit shoot day window: numbering, report groups, moving a day's data, and its refusals.

#include "shootdays/ShootDaysFixture.h"

#include "platform/data/records/Clip.h"
#include "platform/data/records/EighthsChanged.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneCredited.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/StripBoardDayNote.h"
#include "platform/data/records/Take.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Drives the add/edit shoot day window against a real project file and checks what a save leaves
// in the block's day records. Each test lays out days with addDays, opens a window with addWindow,
// calls save, then compares numbering(), whose entries read accounting number/title/report group,
// with blank days as "0//0". What the window decided comes back through RecordingAddDelegate as
// "added:" plus the new day's UUID, "changed:" plus old and new UUIDs split by '>', or "cancel".
// Refusals show up as dialogs on runner() instead, and the answer to one is queued before the call
// that raises it.
class AddShootDay : public ShootDaysFixture {
protected:
    std::shared_ptr<StripBoard> board; // the main unit's, starting 03/02/2026

    void SetUp() override
    {
        ShootDaysFixture::SetUp();
        board = mainBoard();
        // Dates in the tests count from this start: the n-th day record of the block falls n - 1
        // days later, so the third is on 03/04/2026.
        givePhase(board, QDate(2026, 3, 2));
    }
};

TEST_F(AddShootDay, FirstDayOfANewFilesBlockGivesTheBlockItsCalendar)
{
    auto fresh = mainBoard();
    // With both UUIDs empty the block has no calendar to date its days from, so this save has to
    // create the phase and take the picked date as its start.
    fresh->setCalendarUUID(QString());
    fresh->setPhaseUUID(QString());
    fresh->save();
    RecordingAddDelegate delegate;
    auto w = addWindow({}, delegate, 0, 0, QDate(2026, 3, 7));
    w->save();
    // ASSERT rather than EXPECT, because front() on an empty list is undefined; a failed ASSERT
    // leaves the test before that line is reached.
    ASSERT_EQ(delegate.answers.size(), 1);
    EXPECT_TRUE(delegate.answers.front().startsWith(QStringLiteral("added:")));
    EXPECT_EQ(numbering(fresh), QStringList{QStringLiteral("1/Day 1/1")});
    const auto day = daysOf(fresh).front();
    EXPECT_EQ(day->phaseDayNumber(), 1);
    EXPECT_EQ(day->sortOrder(), 1);
    EXPECT_EQ(day->unitUUID(), p().mainUnitUUID());
    EXPECT_EQ(p().dateForStripBoardDayUUID(day->stripBoardDayUUID()), QDate(2026, 3, 7));
    // The UUIDs are read from fresh after the window's save, so finding a phase also shows that
    // the block was linked to the one just created.
    auto phase = p().getCalendarPhaseForCalendarUUIDForPhaseUUID(fresh->calendarUUID(), fresh->phaseUUID());
    ASSERT_TRUE(phase);
    EXPECT_EQ(phase->startDate(), QStringLiteral("03/07/2026"));
    auto unitCalendar =
        p().getUnitCalendarForUnitUUIDForCalendarPhaseUUID(p().mainUnitUUID(), phase->calendarPhaseUUID());
    ASSERT_TRUE(unitCalendar);
    EXPECT_EQ(unitCalendar->fromDate(), QStringLiteral("03/07/2026"));
}

// The block holds 03/02 Day 1 (group 1), 03/03 blank, 03/04 "Pickups" (number 2, group 2).
TEST_F(AddShootDay, NumberingAndGroupsAfterEachKindOfAdd)
{
    struct Case {
        const char *name;
        QDate date;
        QStringList expected; // accounting/title/group per day record in calendar order
        QDate phaseStart;
    };
    const QList<Case> cases{
        {"append three days after the last leaves two blank days between",
         QDate(2026, 3, 7),
         {"1/Day 1/1", "0//0", "2/Pickups/2", "0//0", "0//0", "3/Day 3/3"},
         QDate(2026, 3, 2)},
        // The reused day opens a group above the highest (2); the later shoot day moves up one group (to 3),
        // so the new group is the one above that.
        {"reusing a blank day opens a new group and moves the block's later shoot days up one group",
         QDate(2026, 3, 3),
         {"1/Day 1/1", "2/Day 2/4", "3/Pickups/3"},
         QDate(2026, 3, 2)},
        {"prepending two days before the block moves its start, renumbers every day and opens a new group",
         QDate(2026, 2, 28),
         {"1/Day 1/3", "0//0", "2/Day 2/1", "0//0", "3/Pickups/2"},
         QDate(2026, 2, 28)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        renew(); // each case on its own file
        // Each pair is accounting number, then report group; {0, 0} makes a blank day. The three
        // records take 03/02, 03/03 and 03/04.
        auto days = addDays(board, {{1, 1}, {0, 0}, {2, 2}});
        // A title of its own must survive renumbering, unlike a "Day n" title, which follows the
        // number: after the prepend, "Day 1" becomes "Day 2" while "Pickups" goes from number 2 to
        // 3 and keeps its name.
        days.at(2)->setTitle(QStringLiteral("Pickups"));
        days.at(2)->save();
        RecordingAddDelegate delegate;
        auto w = addWindow(allShootDays(), delegate, 0, 0, c.date);
        w->save();
        ASSERT_EQ(delegate.answers.size(), 1);
        EXPECT_EQ(numbering(board), c.expected);
        EXPECT_EQ(p().phaseStartDateForStripBoard(*board), c.phaseStart);
        // Every record keeps its place: phase day k falls k - 1 days after the start.
        qint64 k = 0;
        // The count covers blank days too, since phase day numbers run without gaps even where the
        // accounting number is 0. After the prepend, the old first day is k = 3, and 02/28 plus 2
        // days is still 03/02.
        for (const auto &d : daysOf(board)) {
            // k is incremented inside this check, so the date check below must stay after it and
            // subtract 1.
            EXPECT_EQ(d->phaseDayNumber(), ++k);
            EXPECT_EQ(p().dateForStripBoardDayUUID(d->stripBoardDayUUID()), c.phaseStart.addDays(k - 1));
        }
        // Drops the six characters of "added:", leaving the UUID of the day record that now holds
        // the picked date.
        const QString added = delegate.answers.front().mid(6);
        EXPECT_EQ(p().dateForStripBoardDayUUID(added), c.date);
    }
}

TEST_F(AddShootDay, ReportGroupComesFromShootDaysOnTheDateNotFromBlankDays)
{
    addDays(board, {{1, 1}});
    auto second = addUnit(QStringLiteral("Second Unit"), 2);
    auto splinter = addUnit(QStringLiteral("Splinter Unit"), 3);
    auto secondBoard = addBoard(second, QStringLiteral("Second Unit Block 1"), QDate(2026, 3, 7), 10);
    auto splinterBoard = addBoard(splinter, QStringLiteral("Splinter Block 1"), QDate(2026, 3, 7), 20);
    // The only shoot day on 03/07, so its group, 4, is the one a main unit day on that date has to
    // join.
    addDays(secondBoard, {{1, 4}});
    addDays(splinterBoard, {{0, 0}}); // a blank day of a later block on the same date
    RecordingAddDelegate delegate;
    auto w = addWindow(allShootDays(), delegate, 0, 0, QDate(2026, 3, 7));
    EXPECT_EQ(w->reportGroupForDate(QDate(2026, 3, 7)), 4);
    // 0 means that no shoot day on the date supplies a group.
    EXPECT_EQ(w->reportGroupForDate(QDate(2026, 3, 8)), 0);
    EXPECT_EQ(w->lastReportGroup(), 4);
    w->save();
    // The group is shared across units but the accounting number is not: this is the main block's
    // second shoot day, so it gets number 2 along with Second Unit's group 4.
    EXPECT_EQ(numbering(board).last(), QStringLiteral("2/Day 2/4"));

    // A date no block has a shoot day on, after every day: one above the highest group.
    RecordingAddDelegate later;
    // allShootDays() is called again so that this window also knows the day saved just above. The
    // highest group is still 4, which makes the new one 5.
    auto w2 = addWindow(allShootDays(), later, 0, 0, QDate(2026, 3, 12));
    w2->save();
    EXPECT_EQ(numbering(board).last(), QStringLiteral("3/Day 3/5"));
}

TEST_F(AddShootDay, RefusalsChangeNothing)
{
    addDays(board, {{1, 1}, {0, 0}});
    const QStringList before = numbering(board);
    RecordingAddDelegate delegate;
    auto w = addWindow(allShootDays(), delegate, 0, 0, QDate());

    runner().answer(1);
    w->selectDateViewWantsToSelectDate(QDate(2026, 3, 2)); // Day 1's date
    EXPECT_EQ(runner().lastAsked().title, QStringLiteral("Shoot Day Exists"));
    // The window was opened without a date and stands on today's; the refused pick must not
    // replace it with 03/02.
    EXPECT_EQ(w->selectedDate(), QDate::currentDate());

    w->selectDateViewWantsToSelectDate(QDate()); // the picker gave no date
    EXPECT_TRUE(w->tfDate->text().isEmpty());
    runner().answer(1);
    w->save();
    // One save raises two dialogs in a row, the message and then the date picker, so the message
    // is the last but one asked.
    EXPECT_EQ(runner().asked().at(runner().asked().size() - 2).message,
              QStringLiteral("You must select the date."));
    EXPECT_EQ(runner().lastAsked().name, QStringLiteral("SelectDateViewController"));
    EXPECT_EQ(numbering(board), before);
    EXPECT_TRUE(delegate.answers.isEmpty());

    // A block whose calendar start cannot be read shows its days undated, and Save says so.
    auto phase = p().getCalendarPhaseForCalendarUUIDForPhaseUUID(board->calendarUUID(), board->phaseUUID());
    phase->setStartDate(QStringLiteral("sometime"));
    phase->save();
    RecordingAddDelegate undated;
    // 03/03 is the block's blank day, a date that could be reused if the start were readable, so
    // the unreadable start is what stops this save.
    auto w2 = addWindow(allShootDays(), undated, 0, 0, QDate(2026, 3, 3));
    runner().answer(1);
    w2->save();
    EXPECT_TRUE(runner().lastAsked().message.contains(QStringLiteral("cannot be read")));
    EXPECT_EQ(numbering(board), before);
    EXPECT_TRUE(undated.answers.isEmpty());
}

TEST_F(AddShootDay, EditingWithoutAChangeCancels)
{
    auto days = addDays(board, {{1, 1}, {2, 2}});
    RecordingAddDelegate delegate;
    auto w = addWindow(allShootDays(), delegate, 0, 0, QDate(), days.at(1));
    // No date was passed, so the window has to work this one out from the edited day: second
    // record, one day after 03/02.
    EXPECT_EQ(w->selectedDate(), QDate(2026, 3, 3));
    const auto logRows = [&] {
        return b().db()->scalar(QStringLiteral("SELECT count(*) FROM tblDataChangeLog")).toLongLong();
    };
    // Counted after the window is open, so the comparison below covers only what save itself
    // writes to the change log.
    const qint64 logged = logRows();
    w->save();
    EXPECT_EQ(delegate.answers, QStringList{QStringLiteral("cancel")});
    EXPECT_EQ(logRows(), logged);
}

TEST_F(AddShootDay, EditingMovesTheDayAndKeepsItsOwnTitle)
{
    struct Case {
        const char *name;
        QDate to;
        QStringList expected;
    };
    // The moved day takes its group 1 along and "Day 2" keeps group 2; only accounting numbers are
    // dealt out again in date order. Moving "Opening" from 03/02 to 03/05 thus makes the 03/03 day
    // number 1, retitled "Day 1", and "Opening" number 2. The record left behind stays as a blank
    // day, so the later dates do not shift.
    const QList<Case> cases{
        {"to a blank day later in the block",
         QDate(2026, 3, 5),
         {"0//0", "1/Day 1/2", "0//0", "2/Opening/1"}},
        {"to the end of the block", QDate(2026, 3, 6), {"0//0", "1/Day 1/2", "0//0", "0//0", "2/Opening/1"}},
        {"before the block's first day",
         QDate(2026, 2, 28),
         {"1/Opening/1", "0//0", "0//0", "2/Day 2/2", "0//0", "0//0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        renew();
        auto days = addDays(board, {{1, 1}, {2, 2}, {0, 0}, {0, 0}});
        days.at(0)->setTitle(QStringLiteral("Opening"));
        days.at(0)->setCrewCallTime(QStringLiteral("06:30:00"));
        days.at(0)->save();
        RecordingAddDelegate delegate;
        auto w = addWindow(allShootDays(), delegate, 0, 0, c.to, days.at(0));
        w->save();
        ASSERT_EQ(delegate.answers.size(), 1);
        EXPECT_TRUE(delegate.answers.front().startsWith(QStringLiteral("changed:") +
                                                        days.at(0)->stripBoardDayUUID()));
        EXPECT_EQ(numbering(board), c.expected);
        // The part after '>' is the UUID of the record now holding the day. A move carries the
        // contents to another record, so days.at(0)'s UUID no longer leads to them.
        const QString to = delegate.answers.front().section(QLatin1Char('>'), 1);
        EXPECT_EQ(p().dateForStripBoardDayUUID(to), c.to);
        EXPECT_EQ(p().getStripBoardDayForUUID(to)->crewCallTime(), QStringLiteral("06:30:00"));
    }
}

TEST_F(AddShootDay, MovingADayToAnotherBlockTakesEverythingWithIt)
{
    auto scene = b().addScene(QStringLiteral("12"), 8);
    auto days = addDays(board, {{1, 1}, {2, 2}, {3, 3}});
    auto old = days.at(1);
    old->setWeatherNotes(QStringLiteral("Rain until ten"));
    old->setLunchDuration(45);
    old->save();
    auto shot = b().addShot(scene, old, QStringLiteral("12A"));
    auto take = b().addTake(shot, 1);
    auto clip = b().addClip(take);
    auto note = b().insert<Note>([](Note &n) { n.setNote(QStringLiteral("Generator noise")); });
    b().insert<StripBoardDayNote>([&](StripBoardDayNote &n) {
        n.setStripBoardDayUUID(old->stripBoardDayUUID());
        n.setNoteUUID(note->noteUUID());
        n.setStripBoardNoteType(3);
    });
    auto change = b().insert<EighthsChanged>([&](EighthsChanged &e) {
        e.setSceneUUID(scene->sceneUUID());
        e.setStripBoardDayUUID(old->stripBoardDayUUID());
        // Matches the old day's date, 03/02 plus one day, so that the move has a date to rewrite.
        e.setChangeDate(QStringLiteral("03/03/2026 00:00:00"));
    });
    auto credit = b().insert<SceneCredited>([&](SceneCredited &c) {
        c.setSceneUUID(scene->sceneUUID());
        c.setStripBoardDayUUID(old->stripBoardDayUUID());
        c.setEighthsCredited(8);
        c.setFullyCreditedThisDay(true);
    });
    // Brings the scene's stored totals in line with the inserted credit before the move; the last
    // check then looks at whether its credited day is carried over.
    p().updateCreditTotalsForScene(scene);
    auto second = addUnit(QStringLiteral("Second Unit"), 2);
    auto other = addBoard(second, QStringLiteral("Second Unit Block 1"), QDate(2026, 4, 1));

    // A failure half-way through leaves both days as they were.
    b().db()->exec(
        QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF StripBoardDayUUID ON tblSceneCredited "
                       "BEGIN SELECT RAISE(ABORT, 'credits are locked'); END"));
    const QStringList before = numbering(board);
    {
        RecordingAddDelegate delegate;
        // The 1, 0 pair targets Second Unit's block, where 0, 0 in the other tests stays in the
        // main unit's.
        auto w = addWindow(allShootDays(), delegate, 1, 0, QDate(2026, 4, 3), old);
        runner().answer(1);
        // RAISE(ABORT) undoes only the statement that fired the trigger. Whatever the save wrote
        // before reaching the credits is taken back only if the whole move runs in one transaction
        // that is rolled back.
        w->save();
        EXPECT_EQ(runner().lastAsked().title, QStringLiteral("Error"));
        EXPECT_TRUE(runner().lastAsked().message.contains(QStringLiteral("credits are locked")));
        EXPECT_TRUE(delegate.answers.isEmpty());
    }
    EXPECT_EQ(numbering(board), before);
    // Covers the days created in the target block as well: 04/03 is its third date, and none of
    // the records needed to reach it may remain.
    EXPECT_TRUE(daysOf(other).isEmpty());
    EXPECT_EQ(
        count(QStringLiteral("tblShot"), QStringLiteral("StripBoardDayUUID = ?"), {old->stripBoardDayUUID()}),
        1);
    EXPECT_EQ(p().getStripBoardDayForUUID(old->stripBoardDayUUID())->weatherNotes(),
              QStringLiteral("Rain until ten"));

    b().db()->exec(QStringLiteral("DROP TRIGGER refuse"));
    RecordingAddDelegate delegate;
    // The same old object is passed in again, so this also relies on the failed attempt not having
    // spoiled it for a second save.
    auto w = addWindow(allShootDays(), delegate, 1, 0, QDate(2026, 4, 3), old);
    w->save();
    ASSERT_EQ(delegate.answers.size(), 1);
    const QString to = delegate.answers.front().section(QLatin1Char('>'), 1);
    const QVariantList onNew{to};
    EXPECT_EQ(count(QStringLiteral("tblShot"), QStringLiteral("StripBoardDayUUID = ?"), onNew), 1);
    EXPECT_EQ(count(QStringLiteral("tblStripBoardDayNote"), QStringLiteral("StripBoardDayUUID = ?"), onNew),
              1);
    EXPECT_EQ(count(QStringLiteral("tblEighthsChanged"), QStringLiteral("StripBoardDayUUID = ?"), onNew), 1);
    EXPECT_EQ(count(QStringLiteral("tblSceneCredited"), QStringLiteral("StripBoardDayUUID = ?"), onNew), 1);
    // The takes and clips stay with their shot.
    EXPECT_EQ(count(QStringLiteral("tblTake"), QStringLiteral("ShotUUID = ?"), {shot->shotUUID()}), 1);
    EXPECT_EQ(count(QStringLiteral("tblClip"), QStringLiteral("TakeUUID = ?"), {take->takeUUID()}), 1);
    // A change logged on the day is dated by its new day.
    EXPECT_EQ(
        b().db()
            ->scalar(QStringLiteral("SELECT ChangeDate FROM tblEighthsChanged WHERE EighthsChangedUUID = ?"),
                     {change->eighthsChangedUUID()})
            .toString(),
        QStringLiteral("04/03/2026 00:00:00"));
    // The old day is blank, in no group; the rest of its block is numbered again.
    EXPECT_EQ(numbering(board), (QStringList{"1/Day 1/1", "0//0", "2/Day 2/3"}));
    const auto blank = p().getStripBoardDayForUUID(old->stripBoardDayUUID());
    EXPECT_TRUE(blank->weatherNotes().isEmpty());
    EXPECT_EQ(blank->lunchDuration(), 0);
    const auto moved = p().getStripBoardDayForUUID(to);
    EXPECT_EQ(moved->stripBoardUUID(), other->stripBoardUUID());
    EXPECT_EQ(moved->unitUUID(), second->unitUUID());
    // Numbered afresh as the first shoot day of its new block, although it was number 2 in the old
    // one; its group 2 comes along unchanged.
    EXPECT_EQ(moved->accountingDayNumber(), 1);
    EXPECT_EQ(moved->reportGroupNumber(), 2);
    EXPECT_EQ(moved->weatherNotes(), QStringLiteral("Rain until ten"));
    EXPECT_EQ(moved->lunchDuration(), 45);
    // The scene's fully-credited day follows its credit.
    EXPECT_EQ(p().getSceneForUUID(scene->sceneUUID())->stripBoardDayCreditedUUID(), to);
    (void)clip;
    (void)credit;
}

} // namespace
