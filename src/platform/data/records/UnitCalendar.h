/*
 * Sets out when a unit works during one calendar phase: a span of dates, a flag for each weekday
 * and the hours of a day. A unit with several phases can have a record for each, told apart by
 * calendarPhaseUUID.
 */
#pragma once

#include "platform/data/Record.h"

// A unit's calendar in one calendar phase: its working dates ("MM/dd/yyyy"), weekdays and hours.
#define UNITCALENDAR_FIELDS(F)                                                                               \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, unitUUID, UnitUUID)                                                                              \
    F(Text, calendarUUID, CalendarUUID)                                                                      \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)                                                                         \
    F(Text, calendarPhaseUUID, CalendarPhaseUUID)                                                            \
    F(Date, fromDate, FromDate)                                                                              \
    F(Date, toDate, ToDate)                                                                                  \
    F(Flag, sundayFlag, SundayFlag)                                                                          \
    F(Flag, mondayFlag, MondayFlag)                                                                          \
    F(Flag, tuesdayFlag, TuesdayFlag)                                                                        \
    F(Flag, wednesdayFlag, WednesdayFlag)                                                                    \
    F(Flag, thursdayFlag, ThursdayFlag)                                                                      \
    F(Flag, fridayFlag, FridayFlag)                                                                          \
    F(Flag, saturdayFlag, SaturdayFlag)                                                                      \
    F(Real, hoursPerDay, HoursPerDay)

class UnitCalendar : public Record {
    // Dates in the month-first form do not sort as text: a December day starts with "12" and so
    // compares after a January day, "01", of the following year. Parse them before comparing. The
    // weekday flags start at Sunday, while QDate::dayOfWeek() gives 1 for Monday and 7 for Sunday,
    // so choose a flag by its name and not by its position.
    KORVANE_RECORD(UnitCalendar, unitCalendarUUID, UnitCalendarUUID, UNITCALENDAR_FIELDS)
};
