#pragma once

// The run of the progress report benchmarks: each report, for the report day's unit alone and for all
// units, on the last day of the 60-day production and of the 240-day one (ProgressBenchFixture.h), timed
// from the making of the view to the written PDF against the baseline of the same run: the rows the report
// reads, read with plain prepared statements into plain structs (ProgressRawRows.h), then the bare
// QPdfWriter pass of the report's words (BenchBarePdf.h). Prints "median NAME ms", "bare NAME ms" and
// "ratio NAME X" per report, day and units, then for each report and units "ratio
// NAME_day240_over_day60_UNITS X": the report's median time on day 240 over its median on day 60.

#include "BenchBarePdf.h"
#include "BenchPairs.h"
#include "ProgressBenchFixture.h"
#include "ProgressRawRows.h"
#include "platform/data/Production.h"
#include "platform/data/records/Unit.h"
#include "reports/ReportPrintPath.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

struct ProgressBenchReport {
    const char *name;
    // Makes the report of the day (its units alone or all) and writes it as `info` says.
    std::function<void(const std::shared_ptr<Production> &, const std::shared_ptr<StripBoardDay> &, bool,
                       const PrintInfo &, const std::shared_ptr<Episode> &)>
        write;
};

inline void measureProgressReports(const std::vector<ProgressBenchReport> &reports, int rounds)
{
    // Both productions at once, so that the two days' reports can be timed in turn.
    ProgressBenchFixture sixty(60), twoForty(240);
    struct Side {
        int days;
        ProgressBenchFixture &fixture;
    };
    for (bool allUnits : {false, true}) {
        const char *units = allUnits ? "all_units" : "one_unit";
        for (const ProgressBenchReport &report : reports) {
            std::function<bool()> writes[2];
            int at = 0;
            for (const Side side : {Side{60, sixty}, Side{240, twoForty}}) {
                ProgressBenchFixture &fixture = side.fixture;
                auto production = fixture.made.production();
                auto episode = production->episodes().front();
                const auto unit = production->unitForStripBoardDayUUID(fixture.lastDay->stripBoardDayUUID());
                const QString file =
                    QStringLiteral("%1_%2.pdf").arg(QLatin1String(report.name)).arg(allUnits);
                const PrintInfo info = ReportPrintPath::fileSetUp(
                    *production, {20, 10, 35, 35}, fixture.made.folder() + QLatin1Char('/') + file);
                const std::string name =
                    std::string(report.name) + "_day" + std::to_string(side.days) + "_" + units;
                writes[at++] = [&report, production, &fixture, allUnits, info, episode] {
                    report.write(production, fixture.lastDay, allUnits, info, episode);
                    return true;
                };
                measureAgainstBare(
                    name.c_str(), 1.5, rounds, info.savingPath(), writes[at - 1], std::nullopt, [&] {
                        const progressraw::Rows rows = progressraw::read(
                            *fixture.made.db(), fixture.lastDay->stripBoardDayUUID(),
                            fixture.lastDay->reportGroupNumber(), unit ? unit->unitUUID() : QString(),
                            episode->episodeUUID(), allUnits);
                        return rows.clips.size() > 0;
                    });
            }
            // The day-240 report against the day-60 one, round by round in turn.
            const BenchPairs pairs = interleaved(rounds, writes[1], writes[0]);
            if (pairs.ok)
                printRatio(std::string(report.name) + "_day240_over_day60_" + units, median(pairs.ratio),
                           4.0);
            std::fflush(stdout);
        }
    }
}
