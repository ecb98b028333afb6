/*
 * Declares a lookup record for kinds of character that also carries a first number and a suffix. A
 * Character names it through characterTypeUUID.
 */
#pragma once

#include "platform/data/Record.h"

// A value of the production's CharacterType lookup list.
#define CHARACTERTYPE_FIELDS(F)                                                                              \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)                                                                         \
    F(Integer, firstNumber, FirstNumber)                                                                     \
    F(Text, suffix, Suffix)

// firstNumber is an Integer while a Character's characterNumber is Text, so a number taken from
// here has to be turned into text before it is stored there.
class CharacterType : public Record {
    KORVANE_RECORD(CharacterType, characterTypeUUID, CharacterTypeUUID, CHARACTERTYPE_FIELDS)
};
