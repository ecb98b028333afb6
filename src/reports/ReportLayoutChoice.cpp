/*
 * Chooses between the two forms of a built-in report by looking up its linked layout first and its
 * stored printer settings second. view and paperWhenLinked both start from linkedLayout, and both
 * take stored settings through storedSettings, so the paper announced for a file matches the paper
 * its pages are laid out on. Nothing is cached: each call fetches the records again and releases
 * them without deleting them.
 */
#include "reports/ReportLayoutChoice.h"

#include "platform/appkit/PrintInfo.h"
#include "platform/appkit/ReportView.h"
#include "platform/data/BuiltInReports.h"
#include "platform/data/Constants.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/records/KorvaneReport.h"
#include "platform/data/records/KorvaneReportStyle.h"
#include "platform/data/records/KorvaneReportStyleField.h"
#include "platform/data/records/MasterReportSetting.h"
#include "ui/AppServices.h"

namespace ReportLayoutChoice {

// Follows the report to its layout and gives null as soon as a link is missing: no UUID, no
// report, no layout UUID, no layout record, the wrong kind, or no fields.
std::shared_ptr<KorvaneReportStyle> linkedLayout(Production &production, const QString &reportUUID)
{
    const auto report = reportUUID.isEmpty() ? nullptr : production.getKorvaneReportForUUID(reportUUID);
    if (!report || report->korvaneReportStyleUUID().isEmpty())
        return nullptr;
    auto style = production.getKorvaneReportStyleForUUID(report->korvaneReportStyleUUID());
    // A layout of the other vocabulary would fill no field of this report's rows.
    if (!style || style->reportStyleType() != report->allowLayoutForReportType())
        return nullptr;
    // The fields are fetched merely to learn whether there are any; the answer is taken before the
    // list is released.
    RecordList<KorvaneReportStyleField> fields;
    production.retainKorvaneReportStyleFieldsForKorvaneReportStyleUUID(fields,
                                                                       style->korvaneReportStyleUUID());
    const bool any = !fields.isEmpty();
    production.releaseKorvaneReportStyleFieldsAlsoDeleting(fields, false);
    return any ? style : nullptr;
}

QString settingsName(const QString &reportUUID)
{
    const QString digits = BuiltInReports::digitsForUUID(reportUUID);
    if (digits == QLatin1String("0127") || digits == QLatin1String("0128") || digits == QLatin1String("0214"))
        return KORVANEDRFacingLinedScriptFlag;
    return reportUUID;
}

namespace {
// The settings the page set-up panel stored for the report, when they can be read back.
std::shared_ptr<MasterReportSetting> storedSettings(const QString &reportUUID)
{
    // Without services or a master file the result is null, and the callers fall back to the job's
    // page.
    AppServices *services = AppServices::shared();
    const auto master = services ? services->masterData() : nullptr;
    if (!master)
        return nullptr;
    RecordList<MasterReportSetting> stored;
    master->retainMasterReportSettingForReportName(stored, settingsName(reportUUID));
    std::shared_ptr<MasterReportSetting> found;
    // The first record whose archive can be decoded wins and unreadable ones are passed over, so a
    // caller may decode the result again without testing it.
    for (const auto &setting : std::as_const(stored))
        if (PrintInfo::fromArchive(setting->printerSettings())) {
            found = setting;
            break;
        }
    master->releaseMasterReportSettingsAlsoDeleting(stored, false);
    return found;
}
} // namespace

// Never gives null: either the stored record or one built here from the job.
std::shared_ptr<MasterReportSetting> reportSettings(const QString &reportUUID, const PrintInfo &job)
{
    if (auto stored = storedSettings(reportUUID))
        return stored;
    // Nobody set the report up: the job's own page, kept in memory only.
    auto setting = std::make_shared<MasterReportSetting>();
    setting->setReportName(settingsName(reportUUID));
    setting->setPrinterSettings(job.archive());
    // The record takes margins in inches while the job has them in points, 72 to the inch: a
    // margin of 36 is kept as 0.5.
    setting->setTopMargin(job.topMargin() / 72);
    setting->setBottomMargin(job.bottomMargin() / 72);
    setting->setLeftMargin(job.leftMargin() / 72);
    setting->setRightMargin(job.rightMargin() / 72);
    return setting;
}

std::optional<QSizeF> paperWhenLinked(Production &production, const QString &reportUUID)
{
    if (!linkedLayout(production, reportUUID))
        return std::nullopt;
    const auto settings = storedSettings(reportUUID);
    // Nobody set the report up: it prints on the caller's paper.
    if (!settings)
        return std::nullopt;
    // Dereferenced without a test because storedSettings returns just those records whose archive
    // it could decode.
    return PrintInfo::fromArchive(settings->printerSettings())->paperSize();
}

// Exactly one of the two factories is called, so the view that is not wanted is never built.
std::unique_ptr<ReportView> view(Production &production, const QString &reportUUID, const PrintInfo &job,
                                 const FixedColumns &fixedColumns, const FromLayout &fromLayout)
{
    if (!linkedLayout(production, reportUUID))
        return fixedColumns();
    return fromLayout(reportSettings(reportUUID, job));
}

} // namespace ReportLayoutChoice
