#pragma once

#include "platform/data/Record.h"

// A strip of a strip board (a scene or a day break).
#define STRIP_FIELDS(F)                                                                                      \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, stripBoardUUID, StripBoardUUID)                                                                  \
    F(Text, stripBoardDayUUID, StripBoardDayUUID)                                                            \
    F(Integer, stripType, StripType)                                                                         \
    F(Integer, sortOrder, SortOrder)                                                                         \
    F(Text, title, Title)                                                                                    \
    F(Integer, stripEighths, StripEighths)                                                                   \
    F(Text, departmentGroupUUID, DepartmentGroupUUID)                                                        \
    /* --- who may change the strip's breakdown: its owner, and the department that owns it --- */           \
    F(Text, stripOwnerUUID, StripOwnerUUID)                                                                  \
    F(Text, departmentUUID, DepartmentUUID)

class Strip : public Record {
    KORVANE_RECORD(Strip, stripUUID, StripUUID, STRIP_FIELDS)
};
