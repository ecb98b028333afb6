#pragma once

#include "platform/data/Record.h"

// A role of a participant in a unit: 1 schedule owner, 2 strip-board approver, 3 call-sheet approver, 4
// paperwork PA, 5 department head, 6 call-sheet reviewer.
#define UNITPARTICIPANTROLE_FIELDS(F)                                                                        \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, unitUUID, UnitUUID)                                                                              \
    F(Text, participantUUID, ParticipantUUID)                                                                \
    F(Integer, unitRoleType, UnitRoleType)                                                                   \
    F(Text, departmentUUID, DepartmentUUID)                                                                  \
    F(Text, unitParticipantUUID, UnitParticipantUUID)

class UnitParticipantRole : public Record {
    KORVANE_RECORD(UnitParticipantRole, unitParticipantRoleUUID, UnitParticipantRoleUUID,
                   UNITPARTICIPANTROLE_FIELDS)
};
