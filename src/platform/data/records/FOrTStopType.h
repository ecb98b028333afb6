/*
 * Declares a lookup record that a CameraSetting names through fOrTStopTypeUUID; the stop is held
 * as title text, so a value such as "2.8" needs no rounding.
 */
#pragma once

#include "platform/data/Record.h"

// A value of the production's FOrTStopType lookup list.
#define FORTSTOPTYPE_FIELDS(F)                                                                               \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)

class FOrTStopType : public Record {
    KORVANE_RECORD(FOrTStopType, fOrTStopTypeUUID, FOrTStopTypeUUID, FORTSTOPTYPE_FIELDS)
};
