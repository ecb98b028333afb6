#pragma once

#include "platform/data/Record.h"

// The master database's twin of KorvaneReport.
#define MASTERKORVANEREPORT_FIELDS(F)                                                                        \
    F(Text, reportTitle, ReportTitle)                                                                        \
    F(Integer, section, Section)                                                                             \
    F(Integer, reportType, ReportType)                                                                       \
    F(Integer, sortOrder, SortOrder)                                                                         \
    F(Text, masterKorvaneReportStyleUUID, MasterKorvaneReportStyleUUID)                                      \
    F(Integer, allowLayoutForReportType, AllowLayoutForReportType)

class MasterKorvaneReport : public Record {
    KORVANE_RECORD(MasterKorvaneReport, masterKorvaneReportUUID, MasterKorvaneReportUUID,
                   MASTERKORVANEREPORT_FIELDS)
public:
    // Set by the editors (not stored).
    bool isSelected = false;
};
