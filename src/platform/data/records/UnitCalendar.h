#pragma once

#include "platform/data/Record.h"

// A calendar of a unit.
#define UNITCALENDAR_FIELDS(F)                                                                               \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, unitUUID, UnitUUID)                                                                              \
    F(Text, calendarUUID, CalendarUUID)                                                                      \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)

class UnitCalendar : public Record {
    KORVANE_RECORD(UnitCalendar, unitCalendarUUID, UnitCalendarUUID, UNITCALENDAR_FIELDS)
};
