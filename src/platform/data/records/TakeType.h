/*
 * Holds the titles and order of the take types; a Take names its type by takeTypeUUID, so a new
 * title needs no change to the takes.
 */
#pragma once

#include "platform/data/Record.h"

// A value of the production's TakeType lookup list.
#define TAKETYPE_FIELDS(F)                                                                                   \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)

class TakeType : public Record {
    KORVANE_RECORD(TakeType, takeTypeUUID, TakeTypeUUID, TAKETYPE_FIELDS)
};
