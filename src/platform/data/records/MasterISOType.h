#pragma once

#include "platform/data/Record.h"

// A value of the user's master ISOType list; a save-to-master copy carries its production twin's UUID as key.
#define MASTERISOTYPE_FIELDS(F)                                                                              \
    F(Text, scheduleSystemUserUUID, ScheduleSystemUserUUID)                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)

class MasterISOType : public Record {
    KORVANE_RECORD(MasterISOType, masterISOTypeUUID, MasterISOTypeUUID, MASTERISOTYPE_FIELDS)
};
