#pragma once

#include "platform/data/Record.h"

// The master database's twin of KorvaneReportStyleField.
#define MASTERKORVANEREPORTSTYLEFIELD_FIELDS(F)                                                              \
    F(Text, masterKorvaneReportStyleUUID, MasterKorvaneReportStyleUUID)                                      \
    F(Integer, fieldType, FieldType)                                                                         \
    F(Integer, positionLeft, PositionLeft)                                                                   \
    F(Integer, positionTop, PositionTop)                                                                     \
    F(Integer, width, Width)                                                                                 \
    F(Integer, textAlignment, TextAlignment)

class MasterKorvaneReportStyleField : public Record {
    KORVANE_RECORD(MasterKorvaneReportStyleField, masterKorvaneReportStyleFieldUUID,
                   MasterKorvaneReportStyleFieldUUID, MASTERKORVANEREPORTSTYLEFIELD_FIELDS)
};
