// Times the daily progress report in styles 1 and 2 from the making of the view to the written PDF, for the
// last day of a production of 60 shoot days over two units (two days to a report group), 3,000 clips, 400
// scenes each credited over one to three days and 30 notes on that day, and of the same production grown to
// 240 days and 12,000 clips; for the day's unit alone and for all units. The baseline, in the same run: the
// rows the report reads, read with plain prepared statements into plain structs, then the report's words
// drawn at the same places by a bare QPdfWriter pass (ProgressBenchRun.h). Prints "median NAME ms", "bare
// NAME ms" and "ratio NAME X" lines, and "ratio NAME_day240_over_day60_UNITS X".
// Usage: bench_progress_styles [rounds]   (median over the rounds, 5 by default)

#include "ProgressBenchRun.h"
#include "reports/ReportProgressReportStyle1.h"
#include "reports/ReportProgressReportStyle2.h"
#include "ui/GuardedApplication.h"

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    measureProgressReports(
        {{"style1",
          [](const auto &production, const auto &day, bool allUnits, const PrintInfo &info,
             const auto &episode) {
              ReportProgressReportStyle1 report(production, day, allUnits, 0, info, episode);
              ReportPrintPath::writeFile(report, info, QStringLiteral("bench"));
          }},
         {"style2",
          [](const auto &production, const auto &day, bool allUnits, const PrintInfo &info,
             const auto &episode) {
              ReportProgressReportStyle2 report(production, day, allUnits, 0, info, episode);
              ReportPrintPath::writeFile(report, info, QStringLiteral("bench"));
          }}},
        rounds);
    return 0;
}
