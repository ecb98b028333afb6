/*
 * Gives a crew member a place under a strip's department, reached through stripDepartmentUUID.
 * Participant, department and job title are fields of UnitParticipant too, so a change of title
 * there has to be made here as well if the two are to agree.
 */
#pragma once

#include "platform/data/Record.h"

// A unit crew member's place in the unit's strips (call-sheet order within the department).
#define STRIPBOARDSTRIPDEPARTMENTPARTICIPANT_FIELDS(F)                                                       \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, unitUUID, UnitUUID)                                                                              \
    F(Text, participantUUID, ParticipantUUID)                                                                \
    F(Text, departmentUUID, DepartmentUUID)                                                                  \
    F(Text, departmentParticipantTitleUUID, DepartmentParticipantTitleUUID)                                  \
    F(Integer, sortOrder, SortOrder)                                                                         \
    F(Text, stripBoardUUID, StripBoardUUID)                                                                  \
    F(Text, stripDepartmentUUID, StripDepartmentUUID)

class StripBoardStripDepartmentParticipant : public Record {
    // A macro call may run over two lines without a backslash; the field list above needs one on
    // every line but its last.
    KORVANE_RECORD(StripBoardStripDepartmentParticipant, stripBoardStripDepartmentParticipantUUID,
                   StripBoardStripDepartmentParticipantUUID, STRIPBOARDSTRIPDEPARTMENTPARTICIPANT_FIELDS)
};
