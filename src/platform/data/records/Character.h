/*
 * Declares the character record and joins its number and name into one text. The record names its
 * episode, character type and actor by UUID. Its scenes are not listed here: CharacterInScene
 * records hold the character's key instead.
 */
#pragma once

#include "platform/data/Record.h"

// A character of the production; episodeUUID "" for a series character.
#define CHARACTER_FIELDS(F)                                                                                  \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, episodeUUID, EpisodeUUID)                                                                        \
    F(Text, characterName, CharacterName)                                                                    \
    F(Text, characterNumber, CharacterNumber)                                                                \
    F(Text, characterTypeUUID, CharacterTypeUUID)                                                            \
    F(Text, aKA, AKA)                                                                                        \
    F(Text, actorUUID, ActorUUID)                                                                            \
    F(Integer, sortOrder, SortOrder)                                                                         \
    F(Flag, numberLockedFlag, NumberLockedFlag)                                                              \
    F(Text, gender, Gender)                                                                                  \
    F(Flag, hasStandInFlag, HasStandInFlag)                                                                  \
    F(Text, dialogColor, DialogColor)

// characterNumber is Text, so it can contain letters, and sortOrder is a separate integer;
// ordering by the number's text would put "10" before "9".
class Character : public Record {
    KORVANE_RECORD(Character, characterUUID, CharacterUUID, CHARACTER_FIELDS)
public:
    // Number and name as one text ("12 JOHN", or the name alone without a number).
    QString characterNumberName() const
    {
        // The test keeps a stray leading space out when there is no number: "12" and "JOHN" give
        // "12 JOHN", while "" and "JOHN" give "JOHN". isEmpty is also true for a null QString, so
        // an unset number takes the same branch as an empty one.
        return characterNumber().isEmpty() ? characterName()
                                           : characterNumber() + QLatin1Char(' ') + characterName();
    }
};
