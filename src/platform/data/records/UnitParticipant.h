/*
 * Makes a participant a member of a unit, with a key that UnitParticipantRole refers to through
 * unitParticipantUUID. Someone who works in two units needs two of these records, each with its
 * own department and title.
 */
#pragma once

#include "platform/data/Record.h"

// A participant's membership of a unit, with department and job title.
#define UNITPARTICIPANT_FIELDS(F)                                                                            \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, unitUUID, UnitUUID)                                                                              \
    F(Text, participantUUID, ParticipantUUID)                                                                \
    F(Text, departmentUUID, DepartmentUUID)                                                                  \
    F(Text, departmentParticipantTitleUUID, DepartmentParticipantTitleUUID)                                  \
    F(Integer, sortOrder, SortOrder)                                                                         \
    F(Flag, addToAllStripsFlag, AddToAllStripsFlag)                                                          \
    F(Integer, callSheetSortOrder, CallSheetSortOrder)

class UnitParticipant : public Record {
    // sortOrder and callSheetSortOrder are separate numbers: a member can be 2 in one and 7 in the
    // other, and changing one leaves the other as it was.
    KORVANE_RECORD(UnitParticipant, unitParticipantUUID, UnitParticipantUUID, UNITPARTICIPANT_FIELDS)
};
