/*
 * Links shots and scenes many to many: a shot can have several of these records, and a scene can
 * appear in those of several shots.
 */
#pragma once

#include "platform/data/Record.h"

// A scene covered by a shot, in the shot's order (shotOrder 1, 2 ...).
#define SHOTSCENE_FIELDS(F)                                                                                  \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, shotUUID, ShotUUID)                                                                              \
    F(Text, sceneUUID, SceneUUID)                                                                            \
    F(Integer, shotOrder, ShotOrder)

class ShotScene : public Record {
    // shotOrder starts at 1, not 0, so it must be lowered by one before use as a list index.
    KORVANE_RECORD(ShotScene, shotSceneUUID, ShotSceneUUID, SHOTSCENE_FIELDS)
};
