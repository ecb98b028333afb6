#pragma once

#include "platform/data/Record.h"

// A value of the user's master CameraType list; a save-to-master copy carries its production twin's UUID as
// key.
#define MASTERCAMERATYPE_FIELDS(F)                                                                           \
    F(Text, scheduleSystemUserUUID, ScheduleSystemUserUUID)                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)                                                                         \
    F(Integer, lineStyle, LineStyle)                                                                         \
    F(Text, lineColor, LineColor)

class MasterCameraType : public Record {
    KORVANE_RECORD(MasterCameraType, masterCameraTypeUUID, MasterCameraTypeUUID, MASTERCAMERATYPE_FIELDS)
};
