#pragma once

#include "platform/data/Record.h"

// A master report sent to a master report group.
#define MASTERKORVANEREPORTGROUPREPORT_FIELDS(F)                                                             \
    F(Text, masterKorvaneReportGroupUUID, MasterKorvaneReportGroupUUID)                                      \
    F(Text, masterKorvaneReportUUID, MasterKorvaneReportUUID)

class MasterKorvaneReportGroupReport : public Record {
    KORVANE_RECORD(MasterKorvaneReportGroupReport, masterKorvaneReportGroupReportUUID,
                   MasterKorvaneReportGroupReportUUID, MASTERKORVANEREPORTGROUPREPORT_FIELDS)
};
