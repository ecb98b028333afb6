/*
 * Links strip boards, their days and calendar phases: a board names a calendar and a phase, the
 * matching calendar phase holds the start date, and a day of the board holds a number counted from
 * that start. Dates of days are therefore worked out on request from these three records. The
 * retain methods fill a caller's list by a query and the release methods take it back; the methods
 * here that loop over such lists call them in pairs. Units and production settings are reached
 * through self(), the full production object.
 */
#include "platform/data/production/ProductionShootDays.h"

#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/production/ProductionSupport.h"
#include "platform/data/records/Calendar.h"
#include "platform/data/records/CalendarPhase.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/StripBoardDayNote.h"
#include "platform/data/records/Unit.h"
#include "platform/data/records/UnitCalendar.h"

#include <QDate>
#include <QHash>

#include <limits>

using namespace ProductionSupport;

std::shared_ptr<CalendarPhase>
ProductionShootDays::getCalendarPhaseForCalendarUUIDForPhaseUUID(const QString &calendarUUID,
                                                                 const QString &phaseUUID)
{
    return getRecordWhere<CalendarPhase>(db(), QStringLiteral("CalendarUUID = ? AND PhaseUUID = ?"),
                                         {calendarUUID, phaseUUID});
}

QDate ProductionShootDays::dateForStripBoardDayUUID(const QString &stripBoardDayUUID)
{
    // Goes from day to board to phase start and ends with an invalid date as soon as one link
    // fails. A valid start means that day was found, so day is not null where it is used below. A
    // start on the 4th and phase day number 3 give the 6th.
    auto day = getStripBoardDayForUUID(stripBoardDayUUID);
    auto board = day ? getStripBoardForUUID(day->stripBoardUUID()) : nullptr;
    const QDate start = board ? phaseStartDateForStripBoard(*board) : QDate();
    return start.isValid() ? start.addDays(day->phaseDayNumber() - 1) : QDate();
}

std::shared_ptr<StripBoardDay> ProductionShootDays::stripBoardDayForDateForMainUnit(const QDate &date)
{
    RecordList<StripBoard> boards;
    retainStripBoardsForUnitUUID(boards, self().mainUnitUUID());
    std::shared_ptr<StripBoardDay> found;
    for (const auto &board : std::as_const(boards)) {
        RecordList<StripBoardDay> days;
        retainStripBoardDaysForStripBoardUUID(days, board->stripBoardUUID());
        for (const auto &day : std::as_const(days)) {
            // The first match is kept, in board order and then day order. The cheap tests stand
            // first: once a day is found, or when the board is not active, the date is not worked
            // out, which would take several record lookups for each day.
            if (!found && board->activeFlag() && dateForStripBoardDayUUID(day->stripBoardDayUUID()) == date)
                found = day;
        }
        // found shares ownership of its record, so the day outlives the release of this list.
        releaseStripBoardDaysAlsoDeleting(days, false);
    }
    releaseStripBoardsAlsoDeleting(boards, false);
    return found;
}

std::shared_ptr<StripBoardDay> ProductionShootDays::lastMainUnitStripBoardDay()
{
    RecordList<StripBoard> boards;
    retainStripBoardsForUnitUUID(boards, self().mainUnitUUID());
    std::shared_ptr<StripBoardDay> last;
    for (const auto &board : std::as_const(boards)) {
        if (!board->activeFlag())
            continue;
        // Descending order makes the one record returned the board's highest phase day number;
        // among days with the same number the higher SortOrder wins.
        auto day = getRecordWhere<StripBoardDay>(db(), QStringLiteral("StripBoardUUID = ?"),
                                                 {board->stripBoardUUID()},
                                                 QStringLiteral("PhaseDayNumber DESC, SortOrder DESC"));
        // Strictly greater, so when two boards end on the same number the board earlier in sort
        // order keeps its day. Phase day numbers are compared, not dates: a board ending on day 12
        // wins over one ending on day 10, wherever their phases start.
        if (day && (!last || day->phaseDayNumber() > last->phaseDayNumber()))
            last = day;
    }
    releaseStripBoardsAlsoDeleting(boards, false);
    return last;
}

// Inactive boards are included. Callers that want active ones test activeFlag themselves, as the
// two main-unit methods above do.
void ProductionShootDays::retainStripBoardsForUnitUUID(RecordList<StripBoard> &list, const QString &unitUUID)
{
    retainRecords(db(), list, QStringLiteral("UnitUUID = ?"), {unitUUID}, QStringLiteral("SortOrder"));
}

void ProductionShootDays::retainActiveAndApprovedStripBoardsForUnitUUID(RecordList<StripBoard> &list,
                                                                        const QString &unitUUID)
{
    retainRecords(db(), list, QStringLiteral("UnitUUID = ? AND ActiveFlag = 1 AND ApprovedFlag = 1"),
                  {unitUUID}, QStringLiteral("SortOrder"));
}

void ProductionShootDays::releaseStripBoardsAlsoDeleting(RecordList<StripBoard> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

std::shared_ptr<StripBoard> ProductionShootDays::getStripBoardForUUID(const QString &uuid)
{
    return getRecordForUUID<StripBoard>(db(), uuid);
}

// One above the highest SortOrder over the boards of all units, so a new board sorts after the
// existing ones. The number is not reserved: two calls with no board saved in between give the
// same value.
qint64 ProductionShootDays::newSortOrderForStripBoard()
{
    return maxOfColumn<StripBoard>(db(), QStringLiteral("SortOrder")) + 1;
}

void ProductionShootDays::retainStripBoardDaysForStripBoardUUID(RecordList<StripBoardDay> &list,
                                                                const QString &stripBoardUUID)
{
    retainRecords(db(), list, QStringLiteral("StripBoardUUID = ?"), {stripBoardUUID},
                  QStringLiteral("SortOrder"));
}

void ProductionShootDays::retainAccountingStripBoardDaysForStripBoardUUID(RecordList<StripBoardDay> &list,
                                                                          const QString &stripBoardUUID)
{
    // Days whose accounting day number is 0 or NULL drop out, as NULL > 0 is not true in SQL. The
    // order follows that number here, not SortOrder as in the full list above.
    retainRecords(db(), list, QStringLiteral("StripBoardUUID = ? AND AccountingDayNumber > 0"),
                  {stripBoardUUID}, QStringLiteral("AccountingDayNumber"));
}

void ProductionShootDays::retainStripBoardDaysAll(RecordList<StripBoardDay> &list)
{
    // Ordering by board key first keeps the days of one board side by side, each board's in their
    // own sort order. The boards follow one another by key, which says nothing about their dates.
    retainRecords(db(), list, {}, {}, QStringLiteral("StripBoardUUID, SortOrder"));
}

void ProductionShootDays::releaseStripBoardDaysAlsoDeleting(RecordList<StripBoardDay> &list,
                                                            bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

std::shared_ptr<StripBoardDay> ProductionShootDays::getStripBoardDayForUUID(const QString &uuid)
{
    return getRecordForUUID<StripBoardDay>(db(), uuid);
}

QString ProductionShootDays::unitTitleForStripBoardDayUUID(const QString &stripBoardDayUUID)
{
    const auto unit = unitForStripBoardDayUUID(stripBoardDayUUID);
    return unit ? unit->title() : QString();
}

std::shared_ptr<Unit> ProductionShootDays::unitForStripBoardDayUUID(const QString &stripBoardDayUUID)
{
    const auto day = getStripBoardDayForUUID(stripBoardDayUUID);
    if (!day)
        return nullptr;
    QString unitUUID = day->unitUUID();
    // The board is read only when the day names no unit of its own. A day naming unit B on a board
    // of unit A belongs to B, and if B cannot be found there is no second try with A.
    if (unitUUID.isEmpty()) {
        const auto board = getStripBoardForUUID(day->stripBoardUUID());
        unitUUID = board ? board->unitUUID() : QString();
    }
    return unitUUID.isEmpty() ? nullptr : self().getUnitForUUID(unitUUID);
}

bool ProductionShootDays::titleExistsForUnitUUIDIgnoreStripBoardDayUUID(
    const QString &title, const QString &unitUUID, const QString &ignoreStripBoardDayUUID)
{
    // The CASE repeats the rule of unitForStripBoardDayUUID inside the query, with coalesce
    // treating a NULL unit like an empty one; a change to that rule has to be made in both places.
    // One hit is enough, so the query selects a constant and stops at one row, and a valid result
    // means that a row exists.
    return db()
        ->scalar(QStringLiteral("SELECT 1 FROM tblStripBoardDay d WHERE d.DeletedFlag = 0 AND d.Title = ? "
                                "AND d.StripBoardDayUUID <> ? AND (CASE WHEN coalesce(d.UnitUUID, '') <> '' "
                                "THEN d.UnitUUID ELSE (SELECT b.UnitUUID FROM tblStripBoard b WHERE "
                                "b.StripBoardUUID = d.StripBoardUUID) END) = ? LIMIT 1"),
                 {title, ignoreStripBoardDayUUID, unitUUID})
        .isValid();
}

void ProductionShootDays::sortByReportGroupUnitSortOrder(RecordList<StripBoardDay> &list)
{
    // The sort orders of the units are read once, by unit key, so that the comparison itself needs
    // no database access.
    const auto unitOrder = columnByKey<Unit>(*db(), QStringLiteral("SortOrder"));
    sortRecords(list, [&](const std::shared_ptr<StripBoardDay> &a, const std::shared_ptr<StripBoardDay> &b) {
        // Each key decides only when those before it tie: a nonzero result returns at once and
        // zero falls through. Two days of group "2" whose units have sort orders 1 and 3 are
        // ordered by unit; with the same unit too, their own sort order decides.
        if (const int c = compareSceneNumbers(a->reportGroup(), b->reportGroup()))
            return c < 0;
        if (const int c =
                compareNumbers(placeIn(unitOrder, a->unitUUID()), placeIn(unitOrder, b->unitUUID())))
            return c < 0;
        return a->sortOrder() < b->sortOrder();
    });
}

void ProductionShootDays::sortByCalendarPhaseStartDateThenUnit(RecordList<StripBoard> &list)
{
    const auto unitOrder = columnByKey<Unit>(*db(), QStringLiteral("SortOrder"));
    // The start of each board is looked up before sorting, once per board. Inside the comparison
    // the same phase would be queried again for pair after pair.
    QHash<QString, qint64> startDay;
    for (const auto &board : std::as_const(list)) {
        const auto phase =
            getCalendarPhaseForCalendarUUIDForPhaseUUID(board->calendarUUID(), board->phaseUUID());
        const QDate start =
            phase ? QDate::fromString(phase->startDate(), QStringLiteral("MM/dd/yyyy")) : QDate();
        // Julian day numbers let dates be compared as plain integers. A board without a readable
        // start gets the largest qint64 and so lands behind the dated ones; several such boards
        // tie and are ordered by their units.
        startDay.insert(board->stripBoardUUID(),
                        start.isValid() ? start.toJulianDay() : std::numeric_limits<qint64>::max());
    }
    sortRecords(list, [&](const std::shared_ptr<StripBoard> &a, const std::shared_ptr<StripBoard> &b) {
        if (const int c =
                compareNumbers(startDay.value(a->stripBoardUUID()), startDay.value(b->stripBoardUUID())))
            return c < 0;
        return placeIn(unitOrder, a->unitUUID()) < placeIn(unitOrder, b->unitUUID());
    });
}

QDate ProductionShootDays::phaseStartDateForStripBoard(const StripBoard &board)
{
    // Only a board with both keys empty skips the query. With one of them set the lookup still
    // runs, and gives a phase only if a record matches both values.
    if (board.calendarUUID().isEmpty() && board.phaseUUID().isEmpty())
        return {};
    const auto phase = getCalendarPhaseForCalendarUUIDForPhaseUUID(board.calendarUUID(), board.phaseUUID());
    return phase ? calendarDateFromString(phase->startDate()) : QDate();
}

// Writes the pattern that calendarDateFromString reads. The two have to change together, along
// with the same pattern in sortByCalendarPhaseStartDateThenUnit, or stored start dates stop being
// readable.
QString ProductionShootDays::calendarDateString(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QDate ProductionShootDays::calendarDateFromString(const QString &text)
{
    // Text that does not fit the pattern gives an invalid date rather than an error, so callers
    // have to test isValid() before counting days from it.
    return QDate::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy"));
}

void ProductionShootDays::retainActiveAndApprovedStripBoards(RecordList<StripBoard> &list)
{
    retainRecords(db(), list, QStringLiteral("ActiveFlag = 1 AND ApprovedFlag = 1"), {},
                  QStringLiteral("SortOrder"));
}

void ProductionShootDays::retainAllAccountingStripBoardDays(RecordList<StripBoardDay> &list)
{
    // The active and approved flags belong to the board, so the days are filtered through a
    // subquery on the boards. A day of a deleted board is left out even when the day itself is not
    // deleted.
    retainRecords(
        db(), list,
        QStringLiteral("AccountingDayNumber > 0 AND StripBoardUUID IN (SELECT StripBoardUUID FROM "
                       "tblStripBoard WHERE DeletedFlag = 0 AND ActiveFlag = 1 AND ApprovedFlag = 1)"),
        {}, QStringLiteral("StripBoardUUID, PhaseDayNumber"));
}

std::shared_ptr<StripBoardDay>
ProductionShootDays::getStripBoardDayForStripBoardUUIDWithDate(const QString &stripBoardUUID,
                                                               const QDate &date)
{
    const auto board = getStripBoardForUUID(stripBoardUUID);
    const QDate start = board ? phaseStartDateForStripBoard(*board) : QDate();
    // Without both dates there is no day count to search by, so the query is not run.
    if (!start.isValid() || !date.isValid())
        return nullptr;
    // The reverse of dateForStripBoardDayUUID: a start on the 4th and a date on the 6th are 2 days
    // apart, plus 1 gives phase day number 3. If several days share that number, the highest
    // accounting day number comes first, so a counted shoot day is preferred to one with 0.
    return getRecordWhere<StripBoardDay>(db(), QStringLiteral("StripBoardUUID = ? AND PhaseDayNumber = ?"),
                                         {stripBoardUUID, start.daysTo(date) + 1},
                                         QStringLiteral("AccountingDayNumber DESC"));
}

qint64 ProductionShootDays::numberOfActiveStripBoardsForUnitUUID(const QString &unitUUID)
{
    // Approval plays no part here, so this count can be higher than the length of the list from
    // retainActiveAndApprovedStripBoardsForUnitUUID.
    return countRecords<StripBoard>(db(), QStringLiteral("UnitUUID = ? AND ActiveFlag = 1"), {unitUUID});
}

QString ProductionShootDays::phaseUUIDForProductionPhase()
{
    const QString key = QStringLiteral("KORVANEProductionPhaseUUID");
    QString uuid = self().settingValueForKey(key);
    // Asking for the key can write to the settings: when none is stored, a new one is saved before
    // it is returned, so that later calls give the same key. setSettingValueForKey takes the value
    // first and the key second.
    if (uuid.isEmpty()) {
        uuid = Record::newUUID();
        self().setSettingValueForKey(uuid, key);
    }
    return uuid;
}

std::shared_ptr<Calendar> ProductionShootDays::getCalendarForUUID(const QString &uuid)
{
    return getRecordForUUID<Calendar>(db(), uuid);
}

std::shared_ptr<UnitCalendar>
ProductionShootDays::getUnitCalendarForUnitUUIDForCalendarPhaseUUID(const QString &unitUUID,
                                                                    const QString &calendarPhaseUUID)
{
    return getRecordWhere<UnitCalendar>(db(), QStringLiteral("UnitUUID = ? AND CalendarPhaseUUID = ?"),
                                        {unitUUID, calendarPhaseUUID});
}

bool ProductionShootDays::anyShotsForStripBoardDayUUID(const QString &stripBoardDayUUID)
{
    return anyRecords<Shot>(db(), QStringLiteral("StripBoardDayUUID = ?"), {stripBoardDayUUID});
}

void ProductionShootDays::sortByPhaseDayNumber(RecordList<StripBoardDay> &list)
{
    // Compares the numbers alone, and these count from the start of each board's own phase. In a
    // list that mixes boards whose phases start on different dates, the result is not in date
    // order.
    sortRecords(list, [](const std::shared_ptr<StripBoardDay> &a, const std::shared_ptr<StripBoardDay> &b) {
        return a->phaseDayNumber() < b->phaseDayNumber();
    });
}

void ProductionShootDays::retainStripBoardDayNotesForStripBoardDayUUID(RecordList<StripBoardDayNote> &list,
                                                                       const QString &stripBoardDayUUID)
{
    retainRecords(db(), list, QStringLiteral("StripBoardDayUUID = ?"), {stripBoardDayUUID},
                  QStringLiteral("SortOrder"));
}

void ProductionShootDays::retainStripBoardDayNotesForStripBoardDayUUIDForNoteType(
    RecordList<StripBoardDayNote> &list, const QString &stripBoardDayUUID, qint64 noteType)
{
    retainRecords(db(), list, QStringLiteral("StripBoardDayUUID = ? AND StripBoardNoteType = ?"),
                  {stripBoardDayUUID, noteType}, QStringLiteral("SortOrder"));
}

void ProductionShootDays::retainPublicStripBoardDayNotesForStripBoardDayUUIDForNoteType(
    RecordList<StripBoardDayNote> &list, const QString &stripBoardDayUUID, qint64 noteType)
{
    // Privacy is a flag on the note, not on the link, so the links are filtered by note key.
    // ifnull makes a note without a flag count as public.
    retainRecords(
        db(), list,
        QStringLiteral("StripBoardDayUUID = ? AND StripBoardNoteType = ? AND NoteUUID NOT IN (SELECT "
                       "NoteUUID FROM tblNote WHERE DeletedFlag = 0 AND ifnull(PrivateFlag, 0) <> 0)"),
        {stripBoardDayUUID, noteType}, QStringLiteral("SortOrder"));
}

void ProductionShootDays::releaseStripBoardDayNotesAlsoDeleting(RecordList<StripBoardDayNote> &list,
                                                                bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

void ProductionShootDays::deleteStripBoardDayNotesForStripBoardDayUUIDWithDeleteGroupUUID(
    const QString &stripBoardDayUUID, const QString &deleteGroupUUID)
{
    // One transaction spans the links and their notes, with a single commit after the last of
    // them.
    Transaction transaction(*db());
    RecordList<StripBoardDayNote> links;
    retainStripBoardDayNotesForStripBoardDayUUID(links, stripBoardDayUUID);
    for (const auto &link : std::as_const(links)) {
        // The link goes first, because the check below would otherwise find this very link and
        // take the note as still in use. If days A and B both link note N, deleting for A finds
        // the link of B and keeps N; deleting for B afterwards finds no link and deletes N as
        // well. Two links to N on the same day work alike: the second one takes the note with it.
        link->deleteFromDatabaseWithGroupUUID(deleteGroupUUID);
        const bool shared =
            anyRecords<StripBoardDayNote>(db(), QStringLiteral("NoteUUID = ?"), {link->noteUUID()});
        if (!shared) {
            if (auto note = getRecordForUUID<Note>(db(), link->noteUUID()))
                note->deleteFromDatabaseWithGroupUUID(deleteGroupUUID);
        }
    }
    releaseStripBoardDayNotesAlsoDeleting(links, false);
    transaction.commit();
}

namespace {
// The scenes of the shots logged, open for a further condition on the shot and its closing bracket.
const QString scenesOfShots = QStringLiteral(
    "SceneUUID IN (SELECT ss.SceneUUID FROM tblShotScene ss JOIN tblShot s ON s.ShotUUID = ss.ShotUUID "
    "WHERE ss.DeletedFlag = 0 AND s.DeletedFlag = 0");
// Closes the bracket that scenesOfShots leaves open and expects one bound value, the day key. It
// has to stay below scenesOfShots, since constants of one source file are initialised in the order
// they are written.
const QString scenesOfShotsOnDay = scenesOfShots + QStringLiteral(" AND s.StripBoardDayUUID = ?)");
} // namespace

// The scenes are chosen by key with IN rather than by a join, so a scene covered by several shots
// of the day still gives one row.
void ProductionShootDays::retainScenesForShotsOnStripBoardDayUUID(RecordList<Scene> &list,
                                                                  const QString &stripBoardDayUUID)
{
    // An empty day key stands for every day: the scenes of all the shots logged.
    if (stripBoardDayUUID.isEmpty())
        retainRecords(db(), list, scenesOfShots + QLatin1Char(')'), {}, QStringLiteral("SortOrder"));
    else
        retainRecords(db(), list, scenesOfShotsOnDay, {stripBoardDayUUID}, QStringLiteral("SortOrder"));
}

void ProductionShootDays::retainScenesShotOrCreditedOnStripBoardDayUUID(RecordList<Scene> &list,
                                                                        const QString &stripBoardDayUUID)
{
    // The day key is bound twice, once for each half of the condition. A scene that is both shot
    // and credited meets both halves but is still a single row. An empty day key has no special
    // meaning here, unlike in the method above.
    retainRecords(db(), list,
                  scenesOfShotsOnDay +
                      QStringLiteral(" OR SceneUUID IN (SELECT SceneUUID FROM tblSceneCredited "
                                     "WHERE DeletedFlag = 0 AND StripBoardDayUUID = ?)"),
                  {stripBoardDayUUID, stripBoardDayUUID}, QStringLiteral("SortOrder"));
}
