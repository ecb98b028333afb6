/*
 * Declares a lookup record for frame rates that a CameraSetting names through frameRateTypeUUID;
 * the rate is title text, so arithmetic with it first needs a conversion to a number.
 */
#pragma once

#include "platform/data/Record.h"

// A value of the production's FrameRateType lookup list.
#define FRAMERATETYPE_FIELDS(F)                                                                              \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)

class FrameRateType : public Record {
    KORVANE_RECORD(FrameRateType, frameRateTypeUUID, FrameRateTypeUUID, FRAMERATETYPE_FIELDS)
};
