/*
 * Describes a shooting unit, its place in the calendar and its working pattern. Boards, days,
 * calendars and memberships refer to it through unitUUID. Hours per day, weekend flags and a from
 * and to date also appear on UnitCalendar, there for one calendar phase, so check which of the two
 * records a caller means before changing either.
 */
#pragma once

#include "platform/data/Record.h"

// A shooting unit with its calendar.
#define UNIT_FIELDS(F)                                                                                       \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)                                                                         \
    F(Flag, activeFlag, ActiveFlag)                                                                          \
    F(Text, calendarUUID, CalendarUUID)                                                                      \
    F(Text, phaseUUID, PhaseUUID)                                                                            \
    F(Text, calendarPhaseUUID, CalendarPhaseUUID)                                                            \
    F(Date, fromDate, FromDate)                                                                              \
    F(Date, toDate, ToDate)                                                                                  \
    F(Date, startDate, StartDate)                                                                            \
    F(Integer, durationDays, DurationDays)                                                                   \
    F(Real, hoursPerDay, HoursPerDay)                                                                        \
    F(Flag, saturdayFlag, SaturdayFlag)                                                                      \
    F(Flag, sundayFlag, SundayFlag)                                                                          \
    F(Flag, mainUnitFlag, MainUnitFlag)

class Unit : public Record {
    // The span can be read from fromDate and toDate or from startDate and durationDays, and the
    // class body does not tie the pairs together. durationDays holds whole days, while hoursPerDay
    // is Real and can take 10.5.
    KORVANE_RECORD(Unit, unitUUID, UnitUUID, UNIT_FIELDS)
};
