#pragma once

#include "platform/data/Record.h"

// A character on a strip of the strip board (stripUUID is the scene's strip).
#define STRIPCHARACTER_FIELDS(F)                                                                             \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, stripUUID, StripUUID)                                                                            \
    F(Text, characterUUID, CharacterUUID)                                                                    \
    F(Integer, characterInSceneType, CharacterInSceneType)

class StripCharacter : public Record {
    KORVANE_RECORD(StripCharacter, stripCharacterUUID, StripCharacterUUID, STRIPCHARACTER_FIELDS)
};
