#pragma once

#include "platform/data/Record.h"

// A department a breakdown element belongs to; an element may belong to several.
#define ELEMENTDEPARTMENT_FIELDS(F)                                                                          \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, elementUUID, ElementUUID)                                                                        \
    F(Text, departmentUUID, DepartmentUUID)

class ElementDepartment : public Record {
    KORVANE_RECORD(ElementDepartment, elementDepartmentUUID, ElementDepartmentUUID, ELEMENTDEPARTMENT_FIELDS)
};
