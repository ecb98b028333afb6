/*
 * Stores a location once per record, so that scenes can refer to it by UUID instead of repeating
 * its title.
 */
#pragma once

#include "platform/data/Record.h"

// A location named by scene headings.
#define SCENELOCATION_FIELDS(F)                                                                              \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, title, Title)                                                                                    \
    F(Text, description, Description)

class SceneLocation : public Record {
    // The sceneLocationUUID named here is also the name of the field in Scene that refers to a
    // location.
    KORVANE_RECORD(SceneLocation, sceneLocationUUID, SceneLocationUUID, SCENELOCATION_FIELDS)
};
