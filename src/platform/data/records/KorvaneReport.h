#pragma once

#include "platform/data/Record.h"
#include <QStringList>

// A report of the production: section 1 breakdown and scenes, 2 shoot day, 3 wrap, 4 production; reportType
// 1 notification, 2 e-mailed report, 3 export. The built-in ones have fixed keys. A report printed from a
// layout names it ("" for its built-in default) and says which layouts it takes: 1 breakdown, 2 take rows,
// 0 none.
#define KORVANEREPORT_FIELDS(F)                                                                              \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, reportTitle, ReportTitle)                                                                        \
    F(Integer, section, Section)                                                                             \
    F(Integer, reportType, ReportType)                                                                       \
    F(Integer, sortOrder, SortOrder)                                                                         \
    F(Text, korvaneReportStyleUUID, KorvaneReportStyleUUID)                                                  \
    F(Text, userTitle, UserTitle)                                                                            \
    F(Integer, allowLayoutForReportType, AllowLayoutForReportType)

class KorvaneReport : public Record {
    KORVANE_RECORD(KorvaneReport, korvaneReportUUID, KorvaneReportUUID, KORVANEREPORT_FIELDS)
public:
    // Set by the editors (not stored).
    bool isSelected = false;
    // The files written for this report during one run of the daily paperwork (not stored).
    QStringList fileNames;
};
