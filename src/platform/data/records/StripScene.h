/*
 * Links a scene to a strip through a record of its own, so one strip can hold several scenes, with
 * sortOrder to place them.
 */
#pragma once

#include "platform/data/Record.h"

// A scene on a strip.
#define STRIPSCENE_FIELDS(F)                                                                                 \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, stripUUID, StripUUID)                                                                            \
    F(Text, sceneUUID, SceneUUID)                                                                            \
    F(Integer, sortOrder, SortOrder)

class StripScene : public Record {
    KORVANE_RECORD(StripScene, stripSceneUUID, StripSceneUUID, STRIPSCENE_FIELDS)
};
