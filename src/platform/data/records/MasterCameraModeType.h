#pragma once

#include "platform/data/Record.h"

// A value of the user's master CameraModeType list; a save-to-master copy carries its production twin's UUID
// as key.
#define MASTERCAMERAMODETYPE_FIELDS(F)                                                                       \
    F(Text, scheduleSystemUserUUID, ScheduleSystemUserUUID)                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)

class MasterCameraModeType : public Record {
    KORVANE_RECORD(MasterCameraModeType, masterCameraModeTypeUUID, MasterCameraModeTypeUUID,
                   MASTERCAMERAMODETYPE_FIELDS)
};
