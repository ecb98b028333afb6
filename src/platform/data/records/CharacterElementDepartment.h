#pragma once

#include "platform/data/Record.h"

// An element given to a character itself, under a department. departmentOwnerUUID names the department that
// owns it (empty: no department's); characterElementDepartmentOwnerUUID the participant who made it.
#define CHARACTERELEMENTDEPARTMENT_FIELDS(F)                                                                 \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, characterUUID, CharacterUUID)                                                                    \
    F(Text, elementUUID, ElementUUID)                                                                        \
    F(Text, departmentUUID, DepartmentUUID)                                                                  \
    F(Text, notes, Notes)                                                                                    \
    F(Text, departmentOwnerUUID, DepartmentOwnerUUID)                                                        \
    F(Text, characterElementDepartmentOwnerUUID, CharacterElementDepartmentOwnerUUID)

class CharacterElementDepartment : public Record {
    KORVANE_RECORD(CharacterElementDepartment, characterElementDepartmentUUID, CharacterElementDepartmentUUID,
                   CHARACTERELEMENTDEPARTMENT_FIELDS)
};
