#pragma once

#include "platform/data/Record.h"

// A value of the user's master ShotLookType list; a save-to-master copy carries its production twin's UUID as
// key.
#define MASTERSHOTLOOKTYPE_FIELDS(F)                                                                         \
    F(Text, scheduleSystemUserUUID, ScheduleSystemUserUUID)                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)                                                                         \
    F(Integer, zone, Zone)

class MasterShotLookType : public Record {
    KORVANE_RECORD(MasterShotLookType, masterShotLookTypeUUID, MasterShotLookTypeUUID,
                   MASTERSHOTLOOKTYPE_FIELDS)
};
