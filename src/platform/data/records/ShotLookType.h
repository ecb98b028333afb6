/*
 * Holds one entry of a lookup list that, besides a title and a position, carries a zone number.
 */
#pragma once

#include "platform/data/Record.h"

// A value of the production's ShotLookType lookup list.
#define SHOTLOOKTYPE_FIELDS(F)                                                                               \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)                                                                         \
    F(Integer, zone, Zone)

class ShotLookType : public Record {
    // The zone is an integer separate from sortOrder, so entries can be reordered without changing
    // their zone.
    KORVANE_RECORD(ShotLookType, shotLookTypeUUID, ShotLookTypeUUID, SHOTLOOKTYPE_FIELDS)
};
