#pragma once

#include "platform/data/Record.h"

// A character's link to a scene. characterInSceneType: 1 speaks, 2 heard off screen or voice-over, 3 added by
// hand.
#define CHARACTERINSCENE_FIELDS(F)                                                                           \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, characterUUID, CharacterUUID)                                                                    \
    F(Text, sceneUUID, SceneUUID)                                                                            \
    F(Integer, characterInSceneType, CharacterInSceneType)

class CharacterInScene : public Record {
    KORVANE_RECORD(CharacterInScene, characterInSceneUUID, CharacterInSceneUUID, CHARACTERINSCENE_FIELDS)
};
