/*
 * Declares a lookup record of titled, sortable values for one production, its field list handed to
 * KORVANE_RECORD with the key names dayNightUUID and DayNightUUID.
 */
#pragma once

#include "platform/data/Record.h"

// A value of the production's DayNight lookup list.
#define DAYNIGHT_FIELDS(F)                                                                                   \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)

class DayNight : public Record {
    KORVANE_RECORD(DayNight, dayNightUUID, DayNightUUID, DAYNIGHT_FIELDS)
};
