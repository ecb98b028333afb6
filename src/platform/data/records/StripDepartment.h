/*
 * Joins a strip to a department and serves as the parent that StripDepartmentElement and
 * StripBoardStripDepartmentParticipant name through stripDepartmentUUID. The scene is held next to
 * the strip, so it can be read without going through StripScene.
 */
#pragma once

#include "platform/data/Record.h"

// A department in a strip's breakdown.
#define STRIPDEPARTMENT_FIELDS(F)                                                                            \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, stripUUID, StripUUID)                                                                            \
    F(Text, sceneUUID, SceneUUID)                                                                            \
    F(Text, departmentUUID, DepartmentUUID)                                                                  \
    F(Integer, sortOrder, SortOrder)

class StripDepartment : public Record {
    KORVANE_RECORD(StripDepartment, stripDepartmentUUID, StripDepartmentUUID, STRIPDEPARTMENT_FIELDS)
};
