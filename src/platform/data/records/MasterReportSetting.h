#pragma once

#include "platform/data/Record.h"

// The printer settings and margins (inches) of one report, kept in the master database.
#define MASTERREPORTSETTING_FIELDS(F)                                                                        \
    F(Text, scheduleSystemUserUUID, ScheduleSystemUserUUID)                                                  \
    F(Text, reportName, ReportName)                                                                          \
    F(Attachment, printerSettings, PrinterSettings)                                                          \
    F(Real, topMargin, TopMargin)                                                                            \
    F(Real, bottomMargin, BottomMargin)                                                                      \
    F(Real, leftMargin, LeftMargin)                                                                          \
    F(Real, rightMargin, RightMargin)

class MasterReportSetting : public Record {
    KORVANE_RECORD(MasterReportSetting, masterReportSettingUUID, MasterReportSettingUUID,
                   MASTERREPORTSETTING_FIELDS)
};
