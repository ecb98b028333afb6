/*
 * Attaches an element, with its notes and call-sheet flag, to a StripDepartment through
 * stripDepartmentUUID. The scene is held on both records, so the two values have to be kept alike.
 */
#pragma once

#include "platform/data/Record.h"

// An element of a strip department's breakdown.
#define STRIPDEPARTMENTELEMENT_FIELDS(F)                                                                     \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, stripDepartmentUUID, StripDepartmentUUID)                                                        \
    F(Text, elementUUID, ElementUUID)                                                                        \
    F(Text, characterUUID, CharacterUUID)                                                                    \
    F(Text, sceneUUID, SceneUUID)                                                                            \
    F(Text, notes, Notes)                                                                                    \
    /* --- scenestrip: who placed it, and their department when they are not the file owner --- */           \
    F(Text, stripDepartmentElementOwnerUUID, StripDepartmentElementOwnerUUID)                                \
    F(Text, departmentUUID, DepartmentUUID)                                                                  \
    F(Flag, includeOnCallSheetFlag, IncludeOnCallSheetFlag)

class StripDepartmentElement : public Record {
    // The remark inside the field list has to stay a block comment. Backslashes join the lines
    // before comments are removed, so a // there would swallow the owner, department and
    // call-sheet entries after it, with no error at the definition itself.
    KORVANE_RECORD(StripDepartmentElement, stripDepartmentElementUUID, StripDepartmentElementUUID,
                   STRIPDEPARTMENTELEMENT_FIELDS)
};
