#pragma once

#include "platform/data/Record.h"

// A department of the user's master list.
#define MASTERDEPARTMENT_FIELDS(F)                                                                           \
    F(Text, scheduleSystemUserUUID, ScheduleSystemUserUUID)                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)                                                                         \
    F(Integer, systemLockedFlag, SystemLockedFlag)                                                           \
    F(Integer, includeInSceneBreakdownFlag, IncludeInSceneBreakdownFlag)                                     \
    F(Text, flag, Flag)                                                                                      \
    F(Text, walkieChannel, WalkieChannel)                                                                    \
    F(Integer, callSheetTimeType, CallSheetTimeType)                                                         \
    F(Integer, callSheetTimePlusMinus, CallSheetTimePlusMinus)                                               \
    F(Integer, defaultWrapTimeType, DefaultWrapTimeType)                                                     \
    F(Integer, backOfCallSheetColumn, BackOfCallSheetColumn)

class MasterDepartment : public Record {
    KORVANE_RECORD(MasterDepartment, masterDepartmentUUID, MasterDepartmentUUID, MASTERDEPARTMENT_FIELDS)
};
