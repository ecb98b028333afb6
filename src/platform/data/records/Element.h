/*
 * Declares the breakdown element record. It names one department directly, while ElementDepartment
 * records tie it to several by holding its key.
 */
#pragma once

#include "platform/data/Record.h"

// A breakdown element of a department.
#define ELEMENT_FIELDS(F)                                                                                    \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, departmentUUID, DepartmentUUID)                                                                  \
    F(Text, title, Title)                                                                                    \
    F(Text, description, Description)                                                                        \
    F(Text, elementOwnerUUID, ElementOwnerUUID)                                                              \
    F(Text, participantUUID, ParticipantUUID)

// elementOwnerUUID and participantUUID are separate fields, so one cannot stand in for the other
// when looking up who an element relates to.
class Element : public Record {
    KORVANE_RECORD(Element, elementUUID, ElementUUID, ELEMENT_FIELDS)
};
