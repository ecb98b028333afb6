#pragma once

// The shoot days of a production: calendar phases and the dates of days, strip boards and their days.
// One family of the operations of Production (Production.h), which derives from it.

#include "platform/data/Record.h"
#include "platform/data/production/ProductionFamily.h"

#include <QDate>

class Production;
class Scene;
class Calendar;
class CalendarPhase;
class StripBoard;
class StripBoardDay;
class StripBoardDayNote;
class Unit;
class UnitCalendar;

class ProductionShootDays : public ProductionFamily<ProductionShootDays> {
public:
    // ---- CalendarPhase and the dates of shoot days ----
    std::shared_ptr<CalendarPhase> getCalendarPhaseForCalendarUUIDForPhaseUUID(const QString &calendarUUID,
                                                                               const QString &phaseUUID);
    // The date of a shoot day: phase day number 1 is its board's calendar phase start date, each later number
    // one calendar day later (start + n - 1); an invalid date when the day, board or phase is missing or the
    // start date cannot be read.
    QDate dateForStripBoardDayUUID(const QString &stripBoardDayUUID);
    // The start date of a board's calendar phase; invalid when the board has no phase or it cannot be read.
    QDate phaseStartDateForStripBoard(const StripBoard &board);
    // Calendar dates as the calendar records store them: "MM/dd/yyyy".
    static QString calendarDateString(const QDate &date);
    static QDate calendarDateFromString(const QString &text);
    // The main unit's shoot day on that date, or null.
    std::shared_ptr<StripBoardDay> stripBoardDayForDateForMainUnit(const QDate &date);
    // The main unit's last shoot day (highest phase day number on its active boards), or null.
    std::shared_ptr<StripBoardDay> lastMainUnitStripBoardDay();

    // ---- StripBoard and StripBoardDay ----
    void retainStripBoardsForUnitUUID(RecordList<StripBoard> &list, const QString &unitUUID);
    void retainActiveAndApprovedStripBoardsForUnitUUID(RecordList<StripBoard> &list, const QString &unitUUID);
    void releaseStripBoardsAlsoDeleting(RecordList<StripBoard> &list, bool alsoDeleting);
    std::shared_ptr<StripBoard> getStripBoardForUUID(const QString &uuid);
    qint64 newSortOrderForStripBoard();
    void retainStripBoardDaysForStripBoardUUID(RecordList<StripBoardDay> &list,
                                               const QString &stripBoardUUID);
    // The shoot days that count (accounting day number above 0), in day order.
    void retainAccountingStripBoardDaysForStripBoardUUID(RecordList<StripBoardDay> &list,
                                                         const QString &stripBoardUUID);
    void retainStripBoardDaysAll(RecordList<StripBoardDay> &list);
    void releaseStripBoardDaysAlsoDeleting(RecordList<StripBoardDay> &list, bool alsoDeleting);
    std::shared_ptr<StripBoardDay> getStripBoardDayForUUID(const QString &uuid);
    // The title of the unit of a shoot day (the day's own unit, else its board's); "" when there is none.
    QString unitTitleForStripBoardDayUUID(const QString &stripBoardDayUUID);
    // The unit of a shoot day (the day's own unit, else its board's), or null.
    std::shared_ptr<Unit> unitForStripBoardDayUUID(const QString &stripBoardDayUUID);
    // Whether another day of the unit (by the day's own unit, else its board's) has that title, exactly as
    // written; the day ignoreStripBoardDayUUID is left out.
    // title:existsForUnitUUID:ignoreStripBoardDayUUID:
    bool titleExistsForUnitUUIDIgnoreStripBoardDayUUID(const QString &title, const QString &unitUUID,
                                                       const QString &ignoreStripBoardDayUUID);
    // Shoot days by report group (as scene numbers compare, "2" before "10"), then by the sort order of the
    // day's unit, then by the day's own order.
    void sortByReportGroupUnitSortOrder(RecordList<StripBoardDay> &list);
    // Strip boards by the start date of their calendar phase (boards without a readable one last), then by
    // the sort order of their unit.
    void sortByCalendarPhaseStartDateThenUnit(RecordList<StripBoard> &list);

    // ---- the shoot-day calendar ----
    // Every active and approved board of every unit, by sort order.
    // retainActiveAndApprovedStripBoards:
    void retainActiveAndApprovedStripBoards(RecordList<StripBoard> &list);
    // The shoot days (accounting day number above 0) of every active and approved board.
    // retainAllAccountingStripBoardDays:
    void retainAllAccountingStripBoardDays(RecordList<StripBoardDay> &list);
    // The day record of a board on a date (any day, blank or shoot day), or null.
    // getStripBoardDayForStripBoardUUID:withDate:
    std::shared_ptr<StripBoardDay> getStripBoardDayForStripBoardUUIDWithDate(const QString &stripBoardUUID,
                                                                             const QDate &date);
    qint64 numberOfActiveStripBoardsForUnitUUID(const QString &unitUUID);
    // The phase UUID of the production's shooting phase: made once and kept as a production setting.
    QString phaseUUIDForProductionPhase();
    std::shared_ptr<Calendar> getCalendarForUUID(const QString &uuid);
    // getUnitCalendarForUnitUUID:forCalendarPhaseUUID:
    std::shared_ptr<UnitCalendar>
    getUnitCalendarForUnitUUIDForCalendarPhaseUUID(const QString &unitUUID, const QString &calendarPhaseUUID);
    // Whether any slate or wild track is logged on the day.
    bool anyShotsForStripBoardDayUUID(const QString &stripBoardDayUUID);
    // The scenes of the shots logged on the day (their shot scenes), each once.
    // retainScenes:forShotsOnStripBoardDayUUID:
    void retainScenesForShotsOnStripBoardDayUUID(RecordList<Scene> &list, const QString &stripBoardDayUUID);
    // The scenes of the day's log: those of its shots and those credited to it without a shot of the day,
    // each once.
    void retainScenesShotOrCreditedOnStripBoardDayUUID(RecordList<Scene> &list,
                                                       const QString &stripBoardDayUUID);
    // Days by phase day number (calendar order).
    static void sortByPhaseDayNumber(RecordList<StripBoardDay> &list);

    // ---- StripBoardDayNote ----
    // retainStripBoardDayNotes:forStripBoardDayUUID:
    void retainStripBoardDayNotesForStripBoardDayUUID(RecordList<StripBoardDayNote> &list,
                                                      const QString &stripBoardDayUUID);
    // retainStripBoardDayNotes:forStripBoardDayUUID:forNoteType:
    void retainStripBoardDayNotesForStripBoardDayUUIDForNoteType(RecordList<StripBoardDayNote> &list,
                                                                 const QString &stripBoardDayUUID,
                                                                 qint64 noteType);
    void releaseStripBoardDayNotesAlsoDeleting(RecordList<StripBoardDayNote> &list, bool alsoDeleting);
    // The day's notes of that kind whose note is not private, by sort order.
    // retainPublicStripBoardDayNotes:forStripBoardDayUUID:forNoteType:
    void retainPublicStripBoardDayNotesForStripBoardDayUUIDForNoteType(RecordList<StripBoardDayNote> &list,
                                                                       const QString &stripBoardDayUUID,
                                                                       qint64 noteType);
    // The day's note links and the notes no other link names, deleted in one group.
    // deleteStripBoardDayNotesForStripBoardDayUUID:withDeleteGroupUUID:
    void deleteStripBoardDayNotesForStripBoardDayUUIDWithDeleteGroupUUID(const QString &stripBoardDayUUID,
                                                                         const QString &deleteGroupUUID);

protected:
    ~ProductionShootDays() = default;
};
