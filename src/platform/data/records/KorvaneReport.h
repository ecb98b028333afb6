#pragma once

#include "platform/data/Record.h"
#include <QStringList>

// A report of the production: section 1 breakdown and scenes, 2 shoot day, 3 wrap, 4 production; reportType
// 1 notification, 2 e-mailed report, 3 export. The built-in ones have fixed keys.
#define KORVANEREPORT_FIELDS(F)                                                                              \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, reportTitle, ReportTitle)                                                                        \
    F(Integer, section, Section)                                                                             \
    F(Integer, reportType, ReportType)                                                                       \
    F(Integer, sortOrder, SortOrder)

class KorvaneReport : public Record {
    KORVANE_RECORD(KorvaneReport, korvaneReportUUID, KorvaneReportUUID, KORVANEREPORT_FIELDS)
public:
    // Set by the editors (not stored).
    bool isSelected = false;
    // The files written for this report during one run of the daily paperwork (not stored).
    QStringList fileNames;
};
