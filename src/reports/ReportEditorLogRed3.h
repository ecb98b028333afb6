#pragma once

#include "reports/ClipLayoutLog.h"

// The second editor's log of one shoot day, from the layout of its built-in report (sort order 1 face-sheet
// order, "KORVANE0-0000-0119-…"; 2 camera-roll order, "KORVANE0-0000-0120-…"): the day's clips (only the
// circled ones when the production says so), the clips of one setup sharing a setup number, then the day's
// editor notes; the day, its unit and its date at the top right of every page.
class ReportEditorLogRed3 : public ClipLayoutLog {
public:
    // initWithProduction:reportSettings:shootDay:version:sortOrder:
    ReportEditorLogRed3(std::shared_ptr<Production> production,
                        std::shared_ptr<MasterReportSetting> reportSettings,
                        std::shared_ptr<StripBoardDay> shootDay, qint64 version, qint64 sortOrder);

    // The fixed report of a sort order; "" for another.
    static QString reportUUIDForSortOrder(qint64 sortOrder);
};
