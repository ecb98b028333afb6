#pragma once

#include "platform/data/Record.h"

// A character of the production; episodeUUID "" for a series character.
#define CHARACTER_FIELDS(F)                                                                                  \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, episodeUUID, EpisodeUUID)                                                                        \
    F(Text, characterName, CharacterName)                                                                    \
    F(Text, characterNumber, CharacterNumber)                                                                \
    F(Text, characterTypeUUID, CharacterTypeUUID)                                                            \
    F(Text, alias, Alias)                                                                                    \
    F(Text, actorUUID, ActorUUID)                                                                            \
    F(Integer, sortOrder, SortOrder)

class Character : public Record {
    KORVANE_RECORD(Character, characterUUID, CharacterUUID, CHARACTER_FIELDS)
};
