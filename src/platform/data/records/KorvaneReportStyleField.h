#pragma once

#include "platform/data/Record.h"

// One field of a production report layout: its field type (at most one per type in a layout), its place on
// the layout's strip (points; lines 14 apart, the first at 2), its width and the alignment code of its text.
#define KORVANEREPORTSTYLEFIELD_FIELDS(F)                                                                    \
    F(Text, korvaneReportStyleUUID, KorvaneReportStyleUUID)                                                  \
    F(Integer, fieldType, FieldType)                                                                         \
    F(Integer, positionLeft, PositionLeft)                                                                   \
    F(Integer, positionTop, PositionTop)                                                                     \
    F(Integer, width, Width)                                                                                 \
    F(Integer, textAlignment, TextAlignment)

class KorvaneReportStyleField : public Record {
    KORVANE_RECORD(KorvaneReportStyleField, korvaneReportStyleFieldUUID, KorvaneReportStyleFieldUUID,
                   KORVANEREPORTSTYLEFIELD_FIELDS)
};
