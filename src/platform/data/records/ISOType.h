/*
 * Declares a lookup record that a CameraSetting names through iSOTypeUUID; iSOTypeUUID and
 * ISOTypeUUID are two spellings of one key, both needed by KORVANE_RECORD.
 */
#pragma once

#include "platform/data/Record.h"

// A value of the production's ISOType lookup list.
#define ISOTYPE_FIELDS(F)                                                                                    \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)

class ISOType : public Record {
    KORVANE_RECORD(ISOType, iSOTypeUUID, ISOTypeUUID, ISOTYPE_FIELDS)
};
