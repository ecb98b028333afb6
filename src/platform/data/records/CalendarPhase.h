/*
 * Declares the stored record of a calendar phase through one field list, handed to the record
 * macro with the key, so a field is added or changed in that list.
 */
#pragma once

#include "platform/data/Record.h"

// A phase of a unit's calendar (prep, shoot ...): its days are counted from startDate ("MM/dd/yyyy").
#define CALENDARPHASE_FIELDS(F)                                                                              \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, calendarUUID, CalendarUUID)                                                                      \
    F(Text, phaseUUID, PhaseUUID)                                                                            \
    F(Text, title, Title)                                                                                    \
    F(Date, startDate, StartDate)                                                                            \
    F(Date, endDate, EndDate)                                                                                \
    F(Integer, durationDays, DurationDays)

class CalendarPhase : public Record {
    // The start, the end and the day count are separate stored fields; nothing in this class
    // derives one from another, so code that moves a date must set the others too.
    KORVANE_RECORD(CalendarPhase, calendarPhaseUUID, CalendarPhaseUUID, CALENDARPHASE_FIELDS)
};
