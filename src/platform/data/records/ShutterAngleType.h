/*
 * Holds one entry of a lookup list, with the same three fields as SelectType but as a record type
 * of its own.
 */
#pragma once

#include "platform/data/Record.h"

// A value of the production's ShutterAngleType lookup list.
#define SHUTTERANGLETYPE_FIELDS(F)                                                                           \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)

class ShutterAngleType : public Record {
    // The title is text, so an angle held in it would need parsing before any calculation.
    KORVANE_RECORD(ShutterAngleType, shutterAngleTypeUUID, ShutterAngleTypeUUID, SHUTTERANGLETYPE_FIELDS)
};
