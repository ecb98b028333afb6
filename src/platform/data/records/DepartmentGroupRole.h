#pragma once

#include "platform/data/Record.h"

// A role of a participant over a group of departments (same role types as a unit role).
#define DEPARTMENTGROUPROLE_FIELDS(F)                                                                        \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, departmentGroupUUID, DepartmentGroupUUID)                                                        \
    F(Text, participantUUID, ParticipantUUID)                                                                \
    F(Integer, unitRoleType, UnitRoleType)

class DepartmentGroupRole : public Record {
    KORVANE_RECORD(DepartmentGroupRole, departmentGroupRoleUUID, DepartmentGroupRoleUUID,
                   DEPARTMENTGROUPROLE_FIELDS)
};
