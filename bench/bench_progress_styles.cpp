// Times the daily progress report in styles 1 and 2 from the making of the view to the written PDF, for day
// 60 of a production of 60 shoot days over two units (two days to a report group), 3,000 clips, 400 scenes
// each credited over one to three days and 30 notes on day 60; for the day's unit alone and for all units.
// In the same run each report's words are read back from its PDF (untimed) and drawn at the same places by a
// bare QPdfWriter pass, the baseline. Prints "median NAME ms", "bare NAME ms" and "ratio NAME X" lines.
// Usage: bench_progress_styles [rounds]   (median over the rounds, 5 by default)

#include "BenchBarePdf.h"
#include "ProgressBenchFixture.h"
#include "platform/data/Constants.h"
#include "reports/ReportPrintPath.h"
#include "reports/ReportProgressReportStyle1.h"
#include "reports/ReportProgressReportStyle2.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    ProgressBenchFixture fixture;
    auto production = fixture.made.production();
    auto episode = production->episodes().front();
    const QString folder = fixture.made.folder() + QLatin1Char('/');
    for (bool allUnits : {false, true}) {
        const char *units = allUnits ? "all_units" : "one_unit";
        const PrintInfo one = ReportPrintPath::fileSetUp(
            *production, {20, 10, 35, 35}, folder + QStringLiteral("style1_%1.pdf").arg(allUnits));
        measureAgainstBare(QStringLiteral("style1_day60_%1").arg(QLatin1String(units)).toUtf8().constData(),
                           rounds, one.savingPath(), [&] {
                               ReportProgressReportStyle1 report(production, fixture.lastDay, allUnits, 0,
                                                                 one, episode);
                               ReportPrintPath::writeFile(report, one, QStringLiteral("bench"));
                               return true;
                           });
        const PrintInfo two = ReportPrintPath::fileSetUp(
            *production, {20, 10, 35, 35}, folder + QStringLiteral("style2_%1.pdf").arg(allUnits));
        measureAgainstBare(QStringLiteral("style2_day60_%1").arg(QLatin1String(units)).toUtf8().constData(),
                           rounds, two.savingPath(), [&] {
                               ReportProgressReportStyle2 report(production, fixture.lastDay, allUnits, 0,
                                                                 two, episode);
                               ReportPrintPath::writeFile(report, two, QStringLiteral("bench"));
                               return true;
                           });
    }
    return 0;
}
