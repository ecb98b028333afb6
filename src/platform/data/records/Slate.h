#pragma once

#include "platform/data/Record.h"

// The slate record of a shot (one per shot), with the shot's slate text.
#define SLATE_FIELDS(F)                                                                                      \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, shotUUID, ShotUUID)                                                                              \
    F(Text, slate, Slate)

class Slate : public Record {
    KORVANE_RECORD(Slate, slateUUID, SlateUUID, SLATE_FIELDS)
};
