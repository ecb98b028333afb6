#pragma once

#include "platform/data/Record.h"

// A value of the user's master SelectType list; a save-to-master copy carries its production twin's UUID as
// key.
#define MASTERSELECTTYPE_FIELDS(F)                                                                           \
    F(Text, scheduleSystemUserUUID, ScheduleSystemUserUUID)                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)

class MasterSelectType : public Record {
    KORVANE_RECORD(MasterSelectType, masterSelectTypeUUID, MasterSelectTypeUUID, MASTERSELECTTYPE_FIELDS)
};
