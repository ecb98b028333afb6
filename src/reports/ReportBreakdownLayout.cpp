/*
 * Prints one row per scene, shaped by the style fields linked to a built-in report. The
 * constructor looks that report up for its title and fields, gathers the scenes and then asks for
 * the page count. layout() fills a copy of one prebuilt row for each scene and flows it onto the
 * pages. The scenes and fields are held until the destructor because layout() reads both.
 */
#include "reports/ReportBreakdownLayout.h"

#include "platform/data/BuiltInReports.h"
#include "platform/data/Production.h"
#include "platform/data/records/KorvaneReport.h"
#include "platform/data/records/KorvaneReportStyleField.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptRevision.h"
#include "reports/BreakdownReportUtilities.h"
#include "reports/ClipLayoutLog.h"
#include "reports/ReportBreakdown.h"

QString ReportBreakdownLayout::reportUUIDForReportType(qint64 reportType)
{
    static const char *const digits[] = {"0201", "0202", "0203", "0204"};
    // Checked before indexing: type 3 reads digits[2], "0203", while 5, the questions report, gets
    // an empty string.
    if (reportType < 1 || reportType > 4)
        return {};
    return BuiltInReports::uuidForDigits(QString::fromLatin1(digits[reportType - 1]));
}

ReportBreakdownLayout::ReportBreakdownLayout(std::shared_ptr<Production> production,
                                             std::shared_ptr<MasterReportSetting> reportSettings,
                                             std::shared_ptr<ScriptRevision> scriptRevision,
                                             qint64 reportType, qint64 sortOrder)
    : BaseReport(std::move(production), std::move(reportSettings), 1, true),
      scriptRevision_(std::move(scriptRevision))
{
    // The parameter of the same name was moved into the base and is now null, so the production is
    // read back through this.
    Production &p = *this->production();
    const auto report = p.getKorvaneReportForUUID(reportUUIDForReportType(reportType));
    if (report) {
        setReportTitle(report->userTitle().isEmpty() ? report->reportTitle() : report->userTitle());
        p.retainKorvaneReportStyleFieldsForKorvaneReportStyleUUID(fields_, report->korvaneReportStyleUUID());
    }
    ReportBreakdown::gatherScenes(p, scriptRevision_ ? scriptRevision_->episodeUUID() : QString(), reportType,
                                  sortOrder, scenes_);
    pageCount();
}

ReportBreakdownLayout::~ReportBreakdownLayout()
{
    // An exception leaving a destructor would end the program, so a failed release stops here.
    try {
        if (production()) {
            production()->releaseScenesAlsoDeleting(scenes_, false);
            production()->releaseKorvaneReportStyleFieldsAlsoDeleting(fields_, false);
        }
    } catch (const std::exception &) {
        // a release writes nothing; the file may be closing already
    }
}

void ReportBreakdownLayout::layout(ReportLayoutPass &pass)
{
    // The walk from one scene to the next (checkpointed, so a page drawn alone starts where it opened).
    struct Walk {
        int scene = 0;
        RowWalk rows;
    } walk;
    walk.rows = beginRowWalk(pass);
    ReportLayoutRow built;
    built.frame = QRectF(1, 1, printableWidthF(), 34);
    BreakdownReportUtilities::buildView(built, fields_, int(printableWidthF()));
    while (walk.scene < scenes_.size()) {
        // Taken before the scene's row is placed, so the saved index and room belong together.
        pass.checkpoint(walk);
        // Filling changes the row, so each scene starts from a fresh copy of the built one.
        ReportLayoutRow row = built;
        BreakdownReportUtilities::fillInReportView(row, *scenes_.at(walk.scene), scenes_, fields_,
                                                   *production(), scriptRevision_.get());
        ClipLayoutLog::flowLayoutRow(
            row, walk.rows.room, walk.rows.pageHasContent, [&] { openRowPage(pass, walk.rows); },
            [&](ReportLayoutRow &part) { placeRow(pass, walk.rows, part); });
        ++walk.scene;
    }
}
