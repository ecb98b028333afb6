#pragma once

#include "platform/data/Record.h"

// A report sent to a report group.
#define KORVANEREPORTGROUPREPORT_FIELDS(F)                                                                   \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, korvaneReportGroupUUID, KorvaneReportGroupUUID)                                                  \
    F(Text, korvaneReportUUID, KorvaneReportUUID)

class KorvaneReportGroupReport : public Record {
    KORVANE_RECORD(KorvaneReportGroupReport, korvaneReportGroupReportUUID, KorvaneReportGroupReportUUID,
                   KORVANEREPORTGROUPREPORT_FIELDS)
};
