#pragma once

// The shoot days of a production: calendar phases and the dates of days, strip boards and their days.
// One family of the operations of Production (Production.h), which derives from it.

#include "platform/data/Record.h"
#include "platform/data/production/ProductionFamily.h"

#include <QDate>

class Production;
class CalendarPhase;
class StripBoard;
class StripBoardDay;

class ProductionShootDays : public ProductionFamily<ProductionShootDays> {
public:
    // ---- CalendarPhase and the dates of shoot days ----
    std::shared_ptr<CalendarPhase> getCalendarPhaseForCalendarUUIDForPhaseUUID(const QString &calendarUUID,
                                                                               const QString &phaseUUID);
    // The date of a shoot day: its board's calendar phase start date plus the day's phase day number in days;
    // an invalid date when the day, board or phase is missing.
    QDate dateForStripBoardDayUUID(const QString &stripBoardDayUUID);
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
    // Shoot days by report group (as scene numbers compare, "2" before "10"), then by the sort order of the
    // day's unit, then by the day's own order.
    void sortByReportGroupUnitSortOrder(RecordList<StripBoardDay> &list);
    // Strip boards by the start date of their calendar phase (boards without a readable one last), then by
    // the sort order of their unit.
    void sortByCalendarPhaseStartDateThenUnit(RecordList<StripBoard> &list);

protected:
    ~ProductionShootDays() = default;
};
