#pragma once

#include "platform/data/Record.h"

// A calendar of the production (one per block made by the add-shoot-day window), with its phases.
#define CALENDAR_FIELDS(F)                                                                                   \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, title, Title)                                                                                    \
    F(Flag, activeFlag, ActiveFlag)

class Calendar : public Record {
    KORVANE_RECORD(Calendar, calendarUUID, CalendarUUID, CALENDAR_FIELDS)
};
