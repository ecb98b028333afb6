#pragma once

#include "platform/data/Record.h"

// The master database's twin of KorvaneReportGroup (master groups have no participants).
#define MASTERKORVANEREPORTGROUP_FIELDS(F)                                                                   \
    F(Text, title, Title)                                                                                    \
    F(Text, description, Description)                                                                        \
    F(Integer, reportGroupType, ReportGroupType)                                                             \
    F(Integer, reportSection, ReportSection)

class MasterKorvaneReportGroup : public Record {
    KORVANE_RECORD(MasterKorvaneReportGroup, masterKorvaneReportGroupUUID, MasterKorvaneReportGroupUUID,
                   MASTERKORVANEREPORTGROUP_FIELDS)
public:
    // Set by the editors (not stored).
    bool isSelected = false;
};
