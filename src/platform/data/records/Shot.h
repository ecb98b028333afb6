#pragma once

#include "platform/data/Record.h"

// A slate (or wild track) logged on a shoot day.
#define SHOT_FIELDS(F)                                                                                       \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, sceneUUID, SceneUUID)                                                                            \
    F(Text, stripBoardDayUUID, StripBoardDayUUID)                                                            \
    F(Text, slates, Slates)                                                                                  \
    F(Integer, shotType, ShotType)                                                                           \
    F(Text, description, Description)                                                                        \
    F(Integer, sortOrder, SortOrder)                                                                         \
    F(Text, cameraTypeUUID, CameraTypeUUID)

class Shot : public Record {
    KORVANE_RECORD(Shot, shotUUID, ShotUUID, SHOT_FIELDS)
};
