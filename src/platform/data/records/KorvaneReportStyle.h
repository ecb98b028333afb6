#pragma once

#include "platform/data/Record.h"

// A report layout of the production: reportStyleType 1 breakdown rows (breakdown fields 1-30), 2 take rows
// (take fields 1-85); width in points (0: not set, read as 735); a locked layout is never saved or deleted.
#define KORVANEREPORTSTYLE_FIELDS(F)                                                                         \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, reportStyleType, ReportStyleType)                                                             \
    F(Integer, width, Width)                                                                                 \
    F(Integer, lockedFlag, LockedFlag)

class KorvaneReportStyle : public Record {
    KORVANE_RECORD(KorvaneReportStyle, korvaneReportStyleUUID, KorvaneReportStyleUUID,
                   KORVANEREPORTSTYLE_FIELDS)
};
