// Times the style 3 daily progress report from the making of the view to the written PDF, for day 60 of the
// progress benchmarks' production (ProgressBenchFixture.h), for the day's unit alone and for all units. In
// the same run each report's words are read back from its PDF (untimed) and drawn at the same places by a
// bare QPdfWriter pass, the baseline. Prints "median NAME ms", "bare NAME ms" and "ratio NAME X" lines.
// Usage: bench_progress_style3 [rounds]   (median over the rounds, 5 by default)

#include "BenchBarePdf.h"
#include "ProgressBenchFixture.h"
#include "reports/ReportPrintPath.h"
#include "reports/ReportProgressReportStyle3.h"

#include <QApplication>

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
        const PrintInfo info = ReportPrintPath::fileSetUp(
            *production, {20, 10, 35, 35}, folder + QStringLiteral("style3_%1.pdf").arg(allUnits));
        const QByteArray name = allUnits ? "style3_day60_all_units" : "style3_day60_one_unit";
        measureAgainstBare(name.constData(), rounds, info.savingPath(), [&] {
            ReportProgressReportStyle3 report(production, fixture.lastDay, allUnits, 0, info, episode);
            ReportPrintPath::writeFile(report, info, QStringLiteral("bench"));
            return true;
        });
    }
    return 0;
}
