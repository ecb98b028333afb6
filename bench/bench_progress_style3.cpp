// Times the style 3 daily progress report and the partial (lunch) report from the making of the view to the
// written PDF, for the last day of the progress benchmarks' productions of 60 and 240 days
// (ProgressBenchFixture.h), for the day's unit alone and for all units, against the baseline of the same run:
// the rows the report reads, read with plain prepared statements into plain structs, then the report's words
// drawn at the same places by a bare QPdfWriter pass (ProgressBenchRun.h). Prints "median NAME ms", "bare
// NAME ms" and "ratio NAME X" lines, and "ratio NAME_day240_over_day60_UNITS X".
// Usage: bench_progress_style3 [rounds]   (median over the rounds, 5 by default)

#include "ProgressBenchRun.h"
#include "reports/ReportPartialProgressStyle1.h"
#include "reports/ReportProgressReportStyle3.h"
#include "ui/GuardedApplication.h"

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    measureProgressReports(
        {{"style3",
          [](const auto &production, const auto &day, bool allUnits, const PrintInfo &info,
             const auto &episode) {
              ReportProgressReportStyle3 report(production, day, allUnits, 0, info, episode);
              ReportPrintPath::writeFile(report, info, QStringLiteral("bench"));
          }},
         {"partial",
          [](const auto &production, const auto &day, bool allUnits, const PrintInfo &info,
             const auto &episode) {
              ReportPartialProgressStyle1 report(production, day, allUnits, 0, info, episode);
              ReportPrintPath::writeFile(report, info, QStringLiteral("bench"));
          }}},
        rounds);
    return 0;
}
