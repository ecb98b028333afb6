/*
 * Declares a lookup record that a CameraSetting names through colorTemperatureTypeUUID; the
 * temperature itself is the title text, and sortOrder is a separate number that gives its place in
 * the list.
 */
#pragma once

#include "platform/data/Record.h"

// A value of the production's ColorTemperatureType lookup list.
#define COLORTEMPERATURETYPE_FIELDS(F)                                                                       \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)

class ColorTemperatureType : public Record {
    KORVANE_RECORD(ColorTemperatureType, colorTemperatureTypeUUID, ColorTemperatureTypeUUID,
                   COLORTEMPERATURETYPE_FIELDS)
};
