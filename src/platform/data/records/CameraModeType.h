/*
 * Declares a lookup record with a title and a sort order, tied to a production by productionUUID;
 * its field list is an X-macro handed to KORVANE_RECORD together with the two spellings of the
 * key.
 */
#pragma once

#include "platform/data/Record.h"

// A value of the production's CameraModeType lookup list.
#define CAMERAMODETYPE_FIELDS(F)                                                                             \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)

class CameraModeType : public Record {
    KORVANE_RECORD(CameraModeType, cameraModeTypeUUID, CameraModeTypeUUID, CAMERAMODETYPE_FIELDS)
};
