/*
 * Declares the department record, which combines a place in the crew with settings for the call
 * sheet. It names its group through departmentGroupUUID, the key a DepartmentGroupRole also holds,
 * so changing the group changes which group roles cover the department.
 */
#pragma once

#include "platform/data/Record.h"

// A department of the production's crew.
#define DEPARTMENT_FIELDS(F)                                                                                 \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)                                                                         \
    F(Text, departmentGroupUUID, DepartmentGroupUUID)                                                        \
    F(Text, color, Color)                                                                                    \
    F(Integer, systemLockedFlag, SystemLockedFlag)                                                           \
    F(Text, flag, Flag)                                                                                      \
    F(Text, walkieChannel, WalkieChannel)                                                                    \
    F(Integer, callSheetTimeType, CallSheetTimeType)                                                         \
    F(Integer, callSheetTimePlusMinus, CallSheetTimePlusMinus)                                               \
    F(Integer, defaultWrapTimeType, DefaultWrapTimeType)                                                     \
    F(Integer, backOfCallSheetColumn, BackOfCallSheetColumn)

// DepartmentParticipantTitle has callSheetTimeType, callSheetTimePlusMinus and defaultWrapTimeType
// under the same names, so code reading them has to be clear whether it wants the department's
// value or the job title's.
class Department : public Record {
    // Go by the declared kind and not the name: systemLockedFlag is an Integer, and the field
    // called flag is a Text.
    KORVANE_RECORD(Department, departmentUUID, DepartmentUUID, DEPARTMENT_FIELDS)
};
