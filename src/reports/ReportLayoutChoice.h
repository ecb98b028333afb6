#pragma once

#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class KorvaneReportStyle;
class MasterReportSetting;
class PrintInfo;
class Production;
class ReportView;

// Whether a built-in report prints its fixed columns or the rows of the layout the designer linked to it,
// decided here for every command that prints the report (menus, the scene and shoot-day windows, the day's
// package, report groups). A report without a layout, or whose layout has no fields of its kind, prints its
// fixed columns exactly as before.
namespace ReportLayoutChoice {

// The layout the built-in report `reportUUID` prints with: the one the designer linked to it, when the file
// still holds it, it is of the kind the report allows and it has fields; null otherwise.
std::shared_ptr<KorvaneReportStyle> linkedLayout(Production &production, const QString &reportUUID);

// The name the report's printer settings are kept under in the master file: the facing pages share the
// settings their page set-up panel stores; every other report has its own.
QString settingsName(const QString &reportUUID);

// The paper, orientation, printer and margins a layout-driven view of the report prints with: those the page
// set-up panel stored for the report, else the job's own (`job`: the production's paper and the report's
// margins), so a report nobody set up prints on the same page as its fixed columns.
std::shared_ptr<MasterReportSetting> reportSettings(const QString &reportUUID, const PrintInfo &job);

// The paper the report's layout-driven view prints on, when a layout is linked to it; nothing otherwise. A
// file that holds its pages beside others (facing pages between lined pages) is made on this paper, as one
// file has one paper.
std::optional<QSizeF> paperWhenLinked(Production &production, const QString &reportUUID);

using FixedColumns = std::function<std::unique_ptr<ReportView>()>;
using FromLayout = std::function<std::unique_ptr<ReportView>(std::shared_ptr<MasterReportSetting>)>;

// The view to print the report with: `fromLayout` with the report's settings when a layout is linked to it,
// else `fixedColumns`.
std::unique_ptr<ReportView> view(Production &production, const QString &reportUUID, const PrintInfo &job,
                                 const FixedColumns &fixedColumns, const FromLayout &fromLayout);

} // namespace ReportLayoutChoice
