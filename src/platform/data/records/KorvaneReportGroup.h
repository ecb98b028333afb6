#pragma once

#include "platform/data/Record.h"

// A group of people who receive reports: reportGroupType 1 notification group, 2 e-mailed group;
// reportSection 2 for the groups the user adds.
#define KORVANEREPORTGROUP_FIELDS(F)                                                                         \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, title, Title)                                                                                    \
    F(Text, description, Description)                                                                        \
    F(Integer, reportGroupType, ReportGroupType)                                                             \
    F(Integer, reportSection, ReportSection)

class KorvaneReportGroup : public Record {
    KORVANE_RECORD(KorvaneReportGroup, korvaneReportGroupUUID, KorvaneReportGroupUUID,
                   KORVANEREPORTGROUP_FIELDS)
public:
    // Set by the editors (not stored).
    bool isSelected = false;
};
