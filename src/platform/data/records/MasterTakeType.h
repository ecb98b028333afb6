#pragma once

#include "platform/data/Record.h"

// A value of the user's master TakeType list; a save-to-master copy carries its production twin's UUID as
// key.
#define MASTERTAKETYPE_FIELDS(F)                                                                             \
    F(Text, scheduleSystemUserUUID, ScheduleSystemUserUUID)                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)

class MasterTakeType : public Record {
    KORVANE_RECORD(MasterTakeType, masterTakeTypeUUID, MasterTakeTypeUUID, MASTERTAKETYPE_FIELDS)
};
