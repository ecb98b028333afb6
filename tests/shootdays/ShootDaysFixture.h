/*
 * Holds a new production for each test and gives the shoot-day tests short ways to fill it, query
 * it and open the add/edit window on it. Records are built from the top down, because a board
 * takes its unit's UUID and a day takes the UUIDs of its board and that board's unit. A derived
 * fixture calls this SetUp first and then adds its own records. Windows and queries work on the
 * same production, so a test can compare what a window did with what the file holds.
 */
#pragma once

// A production file with blocks of two units on real calendars, and the helpers the shoot-day tests share.

#include "support/ProductionBuilder.h"
#include "support/ScriptedModalRunner.h"

#include "app/Document.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Calendar.h"
#include "platform/data/records/CalendarPhase.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/Unit.h"
#include "platform/data/records/UnitCalendar.h"
#include "shootdays/AddShootDayWindowController.h"
#include "shootdays/ShootDayListPane.h"
#include "shootdays/ShootDayLogPane.h"

#include <QComboBox>
#include <QDate>
#include <gtest/gtest.h>

// Texts in failure messages as text.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// Records what the add/edit window answers.
struct RecordingAddDelegate : AddShootDayWindowDelegate {
    // The answers in the order they came, such as "added:" plus a UUID or "cancel", so a test can
    // compare the whole exchange as one list.
    QStringList answers;
    void addShootDayWindowAddedStripBoardDayUUID(AddShootDayWindowController *, const QString &uuid) override
    {
        answers << QStringLiteral("added:") + uuid;
    }
    void addShootDayWindowChangedStripBoardDayUUIDToStripBoardDayUUID(AddShootDayWindowController *,
                                                                      const QString &from,
                                                                      const QString &to) override
    {
        // The two-argument form of arg fills both places in one pass, so nothing inside the first
        // UUID can be taken for a place marker.
        answers << QStringLiteral("changed:%1>%2").arg(from, to);
    }
    void addShootDayWindowWantsToCancel(AddShootDayWindowController *) override
    {
        answers << QStringLiteral("cancel");
    }
};

class ShootDaysFixture : public ::testing::Test {
protected:
    // Created together with the fixture, so the file already exists when SetUp runs. That is why
    // renew() has to replace it before calling SetUp again.
    std::unique_ptr<ProductionBuilder> file =
        std::make_unique<ProductionBuilder>(QStringLiteral("Harbour Lights.korvaneqx"));
    // The first participant of the file, who is also made its current user.
    std::shared_ptr<Participant> creator;

    ProductionBuilder &b() { return *file; }
    // A new file for the next case of a table, set up as SetUp sets up the first.
    void renew()
    {
        // The old builder is destroyed by this assignment, so references obtained earlier from b()
        // or p() must not be used afterwards.
        file = std::make_unique<ProductionBuilder>(QStringLiteral("Harbour Lights.korvaneqx"));
        // SetUp is virtual, so the set-up of a derived fixture runs again as well.
        SetUp();
    }

    void SetUp() override
    {
        RecordList<Participant> all;
        b().production()->retainParticipantsAll(all);
        // Relies on a new file having at least one participant, since front() must not be called
        // on an empty list.
        creator = all.front();
        b().production()->setCurrentUser(creator);
    }

    ScriptedModalRunner &runner() { return ScriptedModalRunner::instance(); }
    Production &p() { return *b().production(); }

    std::shared_ptr<StripBoard> mainBoard() { return b().mainBoard(); }

    // Gives a board a calendar phase starting on `start`.
    void givePhase(const std::shared_ptr<StripBoard> &board, const QDate &start)
    {
        b().givePhase(board, start);
    }

    std::shared_ptr<Unit> addUnit(const QString &title, qint64 sortOrder)
    {
        return b().insert<Unit>([&](Unit &u) {
            u.setTitle(title);
            u.setSortOrder(sortOrder);
            u.setActiveFlag(true);
        });
    }

    std::shared_ptr<StripBoard> addBoard(const std::shared_ptr<Unit> &unit, const QString &title,
                                         const QDate &start, qint64 sortOrder = 10)
    {
        auto board = b().insert<StripBoard>([&](StripBoard &sb) {
            sb.setUnitUUID(unit->unitUUID());
            sb.setTitle(title);
            sb.setSortOrder(sortOrder);
            sb.setActiveFlag(true);
            sb.setApprovedFlag(true);
        });
        // The phase is given to a board that exists, so this follows the insert.
        givePhase(board, start);
        return board;
    }

    // Day records of a board, one per entry: the accounting number (0 blank) and report group, phase day
    // numbers 1, 2, ...; titled "Day n" for shoot days.
    RecordList<StripBoardDay> addDays(const std::shared_ptr<StripBoard> &board,
                                      const QList<std::pair<qint64, qint64>> &numberAndGroup)
    {
        RecordList<StripBoardDay> days;
        // Counts blank entries too, and starts again at 1 on every call. {{3, 3}, {0, 0}, {4, 4}}
        // gives phase days 1, 2 and 3 with the titles "Day 3", empty and "Day 4". A second call
        // for the same board repeats the phase day numbers.
        qint64 phaseDay = 0;
        for (const auto &[number, group] : numberAndGroup) {
            ++phaseDay;
            days << b().insert<StripBoardDay>([&](StripBoardDay &d) {
                d.setStripBoardUUID(board->stripBoardUUID());
                d.setUnitUUID(board->unitUUID());
                d.setPhaseDayNumber(phaseDay);
                d.setSortOrder(phaseDay);
                d.setAccountingDayNumber(number);
                // A blank day gets group 0 whatever group its entry names.
                d.setReportGroupNumber(number > 0 ? group : 0);
                d.setTitle(number > 0 ? QStringLiteral("Day %1").arg(number) : QString());
            });
        }
        return days;
    }

    // The board's day records by phase day number, as the file has them.
    RecordList<StripBoardDay> daysOf(const std::shared_ptr<StripBoard> &board)
    {
        RecordList<StripBoardDay> days;
        p().retainStripBoardDaysForStripBoardUUID(days, board->stripBoardUUID());
        // Sorted here so that numbering() gives its lines in a fixed order that tests can compare.
        Production::sortByPhaseDayNumber(days);
        // Pairs the retain above with a release that is told not to delete. The returned list
        // still carries the records for the caller.
        p().releaseStripBoardDaysAlsoDeleting(days, false);
        return days;
    }

    // "accounting/title/group" of each day record of the board.
    QStringList numbering(const std::shared_ptr<StripBoard> &board)
    {
        // Shoot day 2 in group 2 reads "2/Day 2/2", and a blank day reads "0//0".
        QStringList out;
        for (const auto &d : daysOf(board))
            out << QStringLiteral("%1/%2/%3")
                       .arg(d->accountingDayNumber())
                       .arg(d->title())
                       .arg(d->reportGroupNumber());
        return out;
    }

    // Counts rows not flagged as deleted, so a record deleted by flag drops out although its row
    // remains. The default condition "1" is true for every row. The condition is put in brackets
    // so that an OR inside it cannot let deleted rows back in. Table and condition become part of
    // the SQL text, while the values are passed separately.
    qint64 count(const QString &table, const QString &where = QStringLiteral("1"),
                 const QVariantList &values = {})
    {
        return b()
            .db()
            ->scalar(
                QStringLiteral("SELECT count(*) FROM %1 WHERE DeletedFlag = 0 AND (%2)").arg(table, where),
                values)
            .toLongLong();
    }

    // The add/edit window on the unit and block at those indexes, with the date picked.
    std::unique_ptr<AddShootDayWindowController>
    addWindow(const RecordList<StripBoardDay> &shootDays, RecordingAddDelegate &delegate, int unitIndex,
              int blockIndex, const QDate &date, const std::shared_ptr<StripBoardDay> &edit = nullptr)
    {
        auto w = std::make_unique<AddShootDayWindowController>(QStringLiteral("AddShootDayWindowController"),
                                                               nullptr, b().production(), shootDays, edit);
        // Only a pointer is handed over, so the caller's delegate has to outlive the returned
        // window.
        w->setDelegate(&delegate);
        // The window's own handler is called by hand after the index is set, and both steps are
        // skipped when the unit is already the chosen one.
        if (w->cmbUnit->currentIndex() != unitIndex) {
            w->cmbUnit->setCurrentIndex(unitIndex);
            w->comboBoxSelectionDidChange(w->cmbUnit);
        }
        // The block is compared only after the unit's handler has run, so the index is judged
        // against the blocks as that handler left them.
        if (w->cmbBlock->currentIndex() != blockIndex) {
            w->cmbBlock->setCurrentIndex(blockIndex);
            w->comboBoxSelectionDidChange(w->cmbBlock);
        }
        // An invalid date, such as QDate(), leaves the date the window opened with.
        if (date.isValid())
            w->selectDateViewWantsToSelectDate(date);
        return w;
    }

    RecordList<StripBoardDay> allShootDays()
    {
        RecordList<StripBoardDay> days;
        p().retainAllAccountingStripBoardDays(days);
        // Released without deleting, as in daysOf(), so the list can be handed to a window.
        p().releaseStripBoardDaysAlsoDeleting(days, false);
        return days;
    }
};
