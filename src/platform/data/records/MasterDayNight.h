#pragma once

#include "platform/data/Record.h"

// A value of the user's master DayNight list; a save-to-master copy carries its production twin's UUID as
// key.
#define MASTERDAYNIGHT_FIELDS(F)                                                                             \
    F(Text, scheduleSystemUserUUID, ScheduleSystemUserUUID)                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)

class MasterDayNight : public Record {
    KORVANE_RECORD(MasterDayNight, masterDayNightUUID, MasterDayNightUUID, MASTERDAYNIGHT_FIELDS)
};
