/*
 * Sets up one shoot day's log on a built-in layout: the layout is chosen first, then the title is
 * taken from userTitle(), and the day is gathered last. Another sort order passes an empty
 * identifier to useReport().
 */
#include "reports/ReportEditorLogRed3.h"

QString ReportEditorLogRed3::reportUUIDForSortOrder(qint64 sortOrder)
{
    if (sortOrder == 1)
        return QStringLiteral("KORVANE0-0000-0119-94c3-4d5f896b19e9");
    if (sortOrder == 2)
        return QStringLiteral("KORVANE0-0000-0120-94c3-4d5f896b19e9");
    return {};
}

ReportEditorLogRed3::ReportEditorLogRed3(std::shared_ptr<Production> production,
                                         std::shared_ptr<MasterReportSetting> reportSettings,
                                         std::shared_ptr<StripBoardDay> shootDay, qint64 version,
                                         qint64 sortOrder)
    : ClipLayoutLog(std::move(production), std::move(reportSettings), false, QString())
{
    useReport(reportUUIDForSortOrder(sortOrder));
    // Versions below 1 keep the plain title; "Log" at version 2 prints as "Log (REVISED)".
    setReportTitle(version < 1 ? userTitle() : QStringLiteral("%1 (REVISED)").arg(userTitle()));
    gatherDay(std::move(shootDay), sortOrder);
}
