#pragma once

#include "platform/data/Record.h"

// A value of the user's master CharacterType list; a save-to-master copy carries its production twin's UUID
// as key.
#define MASTERCHARACTERTYPE_FIELDS(F)                                                                        \
    F(Text, scheduleSystemUserUUID, ScheduleSystemUserUUID)                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)                                                                         \
    F(Integer, firstNumber, FirstNumber)                                                                     \
    F(Text, suffix, Suffix)

class MasterCharacterType : public Record {
    KORVANE_RECORD(MasterCharacterType, masterCharacterTypeUUID, MasterCharacterTypeUUID,
                   MASTERCHARACTERTYPE_FIELDS)
};
