// The shoot-day window's progress reports of the selected day.

#include "shootdays/ShootDaysViewController.h"

#include "dailies/DailyReportFiles.h"
#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/Unit.h"
#include "platform/util/StringUtil.h"
#include "platform/util/UsersTemporaryFolder.h"
#include "reports/ReportPrintPath.h"
#include "reports/ReportProgressReport.h"
#include "ui/AlertWindowController.h"
#include "ui/Alerts.h"
#include "ui/ProductionDocument.h"

#include <QDir>
#include <QFile>

// The daily and the partial report share all of printProgressReports; the flag picks the report
// kind and the wording of names and messages.
void ShootDaysViewController::menuRDailyProgressReport(QObject *)
{
    guarded(QStringLiteral("menuRDailyProgressReport:"), [&] { printProgressReports(false); });
}

void ShootDaysViewController::menuRDailyPartialProgressReport(QObject *)
{
    guarded(QStringLiteral("menuRDailyPartialProgressReport:"), [&] { printProgressReports(true); });
}

// Asks whether other units belong in the report, but only if the listed days give a reason to.
// Needs a current day and a production, which printProgressReports checks beforehand.
bool ShootDaysViewController::includeOtherUnitsInProgressReport()
{
    Production &p = *production_;
    // A day without a unit yields an empty string, so two such days count as being of the same
    // unit.
    const auto unitOf = [&p](const StripBoardDay &day) {
        const auto unit = p.unitForStripBoardDayUUID(day.stripBoardDayUUID());
        return unit ? unit->unitUUID() : QString();
    };
    const QString unit = unitOf(*currentlyEditingShootDay_);
    const qint64 group = currentlyEditingShootDay_->reportGroupNumber();
    for (const auto &day : shootDays_) {
        // Only a day of another unit whose report group is not later than this day's leads to the
        // question. With this day in group 12, another unit's day in group 9 or 12 does, one in
        // group 13 does not.
        if (unitOf(*day) == unit || day->reportGroupNumber() > group)
            continue;
        // Returning from inside the loop means the question comes at most once, however many days
        // qualify. YES is the first button and so answer 1; any other answer leaves the other
        // units out.
        return Alerts::alert(AlertWindowController::messageOnly,
                             localized(QStringLiteral("MESSAGE1021TITLE")),
                             localized(QStringLiteral("MESSAGE1021")),
                             {localized(QStringLiteral("YES")), localized(QStringLiteral("NO"))}, 1) == 1;
    }
    return false;
}

void ShootDaysViewController::printProgressReports(bool partial)
{
    // A shared pointer of its own keeps the day alive, and the same one, through the question and
    // the printing, even if the window's current day changes meanwhile.
    const std::shared_ptr<StripBoardDay> day = currentlyEditingShootDay_;
    if (!day || !production_)
        return;
    Production &p = *production_;
    // The question is put once here, and its answer holds for every episode's report below.
    const bool otherUnits = includeOtherUnitsInProgressReport();
    const auto kind = partial ? ReportProgressReport::Kind::Partial : ReportProgressReport::Kind::Daily;
    // The views are made with the shared page set-up; several episodes' files are written with their own.
    ReportPrintPath path(p, {20, 10, 35, 35}, ReportPrintPath::SharedSetUp::KeepsReportPage);
    const QList<DailyReportFiles::EpisodeOfDay> episodes = DailyReportFiles::episodesForDay(p, *day);
    if (episodes.isEmpty()) {
        // The report follows the scenes of the day's shots: with none there is nothing to print, and the
        // user is told so rather than left waiting for a page.
        Alerts::messageOnly(partial ? QStringLiteral("Partial Progress Report")
                                    : QStringLiteral("Daily Progress Report"),
                            QStringLiteral("Nothing was printed: this day has no shots yet, so it has no "
                                           "progress to report. Log the day's slates (Start Shooting on the "
                                           "Slates tab), then print the report again."));
        return;
    }
    for (const DailyReportFiles::EpisodeOfDay &e : episodes) {
        const auto report =
            ReportProgressReport::make(kind, production_, day, otherUnits, 0, path.printInfo(), e.episode);
        // A single episode goes to the print path with this window as parent. With two or more,
        // each report is written to its own PDF and shown instead.
        if (episodes.size() == 1) {
            path.print(view()->window(), *report, report->headerTitle());
            return;
        }
        // Title "Harbour", episode "3" and a partial report give "Harbour Ep 3 Partial DPR.pdf".
        // The three texts are filled in by one arg call, so a "%2" inside the title is not taken
        // for a place.
        const QString name = QStringLiteral("%1 Ep %2 %3.pdf")
                                 .arg(DailyReportFiles::productionTitle(p),
                                      stringByStrippingIllegalFileNameCharacters(e.episode->episodeNumber()),
                                      partial ? QStringLiteral("Partial DPR") : QStringLiteral("DPR"));
        const QString file = QDir(usersTemporaryFolder()).filePath(name);
        // The name carries no day, so an earlier file for the same episode and kind can be in the
        // way; it is removed before the new one is written. A file that does not exist is no
        // problem, as the result is ignored.
        QFile::remove(file);
        ReportPrintPath::writeFile(*report, ReportPrintPath::fileSetUp(p, {20, 25, 45, 35}, file), name);
        Alerts::showFileWithDesktop(file);
    }
}
