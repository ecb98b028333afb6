#pragma once

#include "platform/data/Record.h"
#include "reports/BaseReport.h"

class KorvaneReportStyleField;
class Scene;
class ScriptRevision;

// A breakdown report of a script revision (the long form, the short form, the wish list or the scenes owed)
// printed from the breakdown layout linked to its built-in report: the same scenes in the same order as its
// fixed columns, one row each, built, stretched and filled from the layout's breakdown fields; the layout's
// column headings on every page that holds rows, the revision under the title. A row taller than what is
// left of a page goes on the next; one taller than a whole page is split between its layout lines.
class ReportBreakdownLayout : public BaseReport {
public:
    ReportBreakdownLayout(std::shared_ptr<Production> production,
                          std::shared_ptr<MasterReportSetting> reportSettings,
                          std::shared_ptr<ScriptRevision> scriptRevision, qint64 reportType,
                          qint64 sortOrder);
    ~ReportBreakdownLayout() override;

    // The built-in report whose layout a breakdown report of the type (ReportBreakdown::ReportType: 1 long
    // form, 2 short form, 3 wish list, 4 scenes owed) prints with; "" for another.
    static QString reportUUIDForReportType(qint64 reportType);

    const RecordList<Scene> &scenes() const { return scenes_; }

protected:
    void layout(ReportLayoutPass &pass) override;

private:
    std::shared_ptr<ScriptRevision> scriptRevision_;
    RecordList<Scene> scenes_;
    RecordList<KorvaneReportStyleField> fields_;
};
