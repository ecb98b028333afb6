#pragma once

#include "platform/data/Record.h"

// A job title within a department.
#define DEPARTMENTPARTICIPANTTITLE_FIELDS(F)                                                                 \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, departmentUUID, DepartmentUUID)                                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)

class DepartmentParticipantTitle : public Record {
    KORVANE_RECORD(DepartmentParticipantTitle, departmentParticipantTitleUUID, DepartmentParticipantTitleUUID,
                   DEPARTMENTPARTICIPANTTITLE_FIELDS)
};
