#pragma once

#include "platform/data/Record.h"

// A value of the user's master IntExt list; a save-to-master copy carries its production twin's UUID as key.
#define MASTERINTEXT_FIELDS(F)                                                                               \
    F(Text, scheduleSystemUserUUID, ScheduleSystemUserUUID)                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)

class MasterIntExt : public Record {
    KORVANE_RECORD(MasterIntExt, masterIntExtUUID, MasterIntExtUUID, MASTERINTEXT_FIELDS)
};
