/*
 * Holds one entry of a lookup list that belongs to a production, as a title and a position.
 */
#pragma once

#include "platform/data/Record.h"

// A value of the production's SelectType lookup list.
#define SELECTTYPE_FIELDS(F)                                                                                 \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)

class SelectType : public Record {
    // The position is its own field, so an entry can be moved or retitled without changing its
    // UUID.
    KORVANE_RECORD(SelectType, selectTypeUUID, SelectTypeUUID, SELECTTYPE_FIELDS)
};
