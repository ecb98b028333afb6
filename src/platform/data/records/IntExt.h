#pragma once

#include "platform/data/Record.h"

// A value of the production's IntExt lookup list.
#define INTEXT_FIELDS(F)                                                                                     \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)

class IntExt : public Record {
    KORVANE_RECORD(IntExt, intExtUUID, IntExtUUID, INTEXT_FIELDS)
};
