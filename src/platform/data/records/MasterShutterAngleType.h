#pragma once

#include "platform/data/Record.h"

// A value of the user's master ShutterAngleType list; a save-to-master copy carries its production twin's
// UUID as key.
#define MASTERSHUTTERANGLETYPE_FIELDS(F)                                                                     \
    F(Text, scheduleSystemUserUUID, ScheduleSystemUserUUID)                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)

class MasterShutterAngleType : public Record {
    KORVANE_RECORD(MasterShutterAngleType, masterShutterAngleTypeUUID, MasterShutterAngleTypeUUID,
                   MASTERSHUTTERANGLETYPE_FIELDS)
};
