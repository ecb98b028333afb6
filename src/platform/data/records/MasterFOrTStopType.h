#pragma once

#include "platform/data/Record.h"

// A value of the user's master FOrTStopType list; a save-to-master copy carries its production twin's UUID as
// key.
#define MASTERFORTSTOPTYPE_FIELDS(F)                                                                         \
    F(Text, scheduleSystemUserUUID, ScheduleSystemUserUUID)                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)

class MasterFOrTStopType : public Record {
    KORVANE_RECORD(MasterFOrTStopType, masterFOrTStopTypeUUID, MasterFOrTStopTypeUUID,
                   MASTERFORTSTOPTYPE_FIELDS)
};
