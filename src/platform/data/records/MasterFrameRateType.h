#pragma once

#include "platform/data/Record.h"

// A value of the user's master FrameRateType list; a save-to-master copy carries its production twin's UUID
// as key.
#define MASTERFRAMERATETYPE_FIELDS(F)                                                                        \
    F(Text, scheduleSystemUserUUID, ScheduleSystemUserUUID)                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)

class MasterFrameRateType : public Record {
    KORVANE_RECORD(MasterFrameRateType, masterFrameRateTypeUUID, MasterFrameRateTypeUUID,
                   MASTERFRAMERATETYPE_FIELDS)
};
