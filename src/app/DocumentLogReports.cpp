// The document's log and list reports (the editor's log by scene, the camera and sound rolls, the wild
// tracks, the timing, the report to the editor, and the daily progress report and clip-number editor's log
// of the day the shoot-day window shows) and the full coverage, printed through the one print path.

#include "app/DocumentReports.h"

#include "app/Document.h"
#include "app/MainWindow.h"
#include "dailies/DailyReportFiles.h"
#include "platform/appkit/Localized.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/util/StringUtil.h"
#include "reports/BaseReport.h"
#include "reports/ReportCameraRolls.h"
#include "reports/ReportCoverage.h"
#include "reports/ReportEditorLog.h"
#include "reports/ReportEditorLog3.h"
#include "reports/ReportEditorLogRed.h"
#include "reports/ReportEditorReport.h"
#include "reports/ReportLayoutChoice.h"
#include "reports/ReportPrintPath.h"
#include "reports/ReportSoundRolls.h"
#include "reports/ReportTiming.h"
#include "reports/ReportWildTracks.h"
#include "shootdays/ShootDaysViewController.h"
#include "takes/CameraReloadWindowController.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSet>

#include <stdexcept>

// The log takes one of two routes. A layout linked to the episode report is drawn by
// ReportEditorLog3 from that layout's settings; without one, ReportEditorLog builds its fixed
// form.
void DocumentReports::menuRFullEditorsLogByScene(QObject *)
{
    if (!currentProduction())
        return;
    // The print path comes before the report, because either kind of report is laid out from the
    // page set-up that path.printInfo() gives.
    ReportPrintPath path(*currentProduction(), {20, 10, 45, 35},
                         ReportPrintPath::SharedSetUp::KeepsReportPage);
    const QString episodeUUID = document_.lastSelectedEpisodeUUID();
    if (ReportLayoutChoice::linkedLayout(*currentProduction(), ReportEditorLog3::episodeReportUUID())) {
        ReportEditorLog3 report(
            currentProduction(),
            ReportLayoutChoice::reportSettings(ReportEditorLog3::episodeReportUUID(), path.printInfo()),
            episodeUUID);
        // The report is a local of this block and is gone once the method returns, so print() must
        // be finished with it by then. A layout report gives its name by reportTitle(), a fixed
        // one by headerTitle().
        path.print(document_.mainWindow(), report, report.reportTitle(), false);
        return;
    }
    const auto report = ReportEditorLog::forEpisode(currentProduction(), path.printInfo(), episodeUUID);
    // Without a report the command ends silently; only the daily log further down explains itself
    // to the user.
    if (!report)
        return;
    // documentDidRunModalPrintOperation:success:contextInfo: does nothing.
    path.print(document_.mainWindow(), *report, report->headerTitle(), false);
}

void DocumentReports::menuRCameraRolls(QObject *)
{
    if (!currentProduction())
        return;
    // Stays null when no camera roll window is open, and the report is then built with no roll
    // selected.
    std::shared_ptr<CameraRoll> selected;
    for (WindowController *controller : document_.windowControllers()) {
        auto *rolls = dynamic_cast<CameraReloadWindowController *>(controller);
        if (!rolls)
            continue;
        // The window is shown first and its selection read afterwards. The loop does not stop at a
        // match, so with several such windows the last one decides, even when nothing is selected
        // in it.
        rolls->showWindow();
        selected = rolls->selectedCameraRoll();
    }
    ReportPrintPath path(*currentProduction(), {20, 10, 35, 35},
                         ReportPrintPath::SharedSetUp::KeepsReportPage);
    ReportCameraRolls report(currentProduction(), path.printInfo(), std::move(selected));
    path.print(document_.mainWindow(), report, report.headerTitle(), false);
}

// Covers the production as a whole: neither an episode nor a selected roll is handed to the
// report.
void DocumentReports::menuRSoundRolls(QObject *)
{
    if (!currentProduction())
        return;
    ReportPrintPath path(*currentProduction(), {20, 10, 35, 35},
                         ReportPrintPath::SharedSetUp::KeepsReportPage);
    ReportSoundRolls report(currentProduction(), path.printInfo());
    path.print(document_.mainWindow(), report, report.headerTitle(), false);
}

// Null means that no day is selected, and a caller has to test for it before using the day.
std::shared_ptr<StripBoardDay> DocumentReports::shootDayShownInShootDaysWindow() const
{
    return shootDayWindowSelectedDay();
}

// On null the user has already been told what to open, under the title given, so callers just stop
// and show no message of their own.
ShootDaysViewController *DocumentReports::shootDaysShowingADayForProgressReport(const QString &title) const
{
    ShootDaysViewController *days = shootDaysShowingADay();
    if (!days)
        Alerts::messageOnly(
            title, QStringLiteral("Open the shoot days and select the day whose progress report to print."));
    return days;
}

// The report itself is made by the shoot days controller. The sender is handed on unchanged, so
// the controller sees the same menu action as if it had been called directly.
void DocumentReports::menuRDailyProgressReport(QObject *sender)
{
    if (ShootDaysViewController *days =
            shootDaysShowingADayForProgressReport(QStringLiteral("Daily Progress Report")))
        days->menuRDailyProgressReport(sender);
}

// Goes the same way as the full progress report; only the alert's title and the controller's
// method differ.
void DocumentReports::menuRDailyPartialProgressReport(QObject *sender)
{
    if (ShootDaysViewController *days =
            shootDaysShowingADayForProgressReport(QStringLiteral("Partial Progress Report")))
        days->menuRDailyPartialProgressReport(sender);
}

void DocumentReports::menuRDailyEditorLogRed(QObject *sender)
{
    if (!currentProduction())
        return;
    // The shared pointer keeps the day alive while the report is made and printed, whatever
    // happens to the window's selection meanwhile.
    const std::shared_ptr<StripBoardDay> day = shootDayShownInShootDaysWindow();
    const QString title = QStringLiteral("Daily Editor's Log");
    if (!day) {
        Alerts::messageOnly(
            title, QStringLiteral("Open the shoot days and select the day whose editor's log to print."));
        return;
    }
    const auto *item = qobject_cast<const QAction *>(sender);
    // A call from anything but a menu action falls back to shot order. Only CameraRollOrder picks
    // the camera roll kind below; every other value prints the plain editorLogRed.
    const qint64 sortOrder = item ? item->data().toLongLong() : qint64(ReportEditorLogRed::ShotOrder);
    // The same log the day's package writes: its fixed columns, or the layout linked to it.
    const DailyReportFiles::Kind *kind = DailyReportFiles::kind(
        sortOrder == ReportEditorLogRed::CameraRollOrder ? "editorLogRedByCameraRoll" : "editorLogRed");
    // The margins belong to the kind, so the kind has to be settled before the path is made.
    ReportPrintPath path(*currentProduction(), kind->margins, ReportPrintPath::SharedSetUp::KeepsReportPage);
    // The kind decides which class of report comes back, and null means there is nothing to print.
    // Only then is the reason looked up, with a general sentence when nothingToPrint() gives none.
    const auto report = kind->make({currentProduction(), day, 0, nullptr, false}, path.printInfo());
    if (!report) {
        const QString why = DailyReportFiles::nothingToPrint(*currentProduction(), *day);
        Alerts::messageOnly(title, why.isEmpty()
                                       ? QStringLiteral("The day has no clips and no editor notes to print.")
                                       : why);
        return;
    }
    // The two sorts of report keep their title in different classes, so both casts are tried. At
    // most one title is used, the fixed one first, and a report of neither class prints under the
    // general title.
    const auto *fixed = dynamic_cast<const ReportPageFrame *>(report.get());
    const auto *fromLayout = dynamic_cast<const BaseReport *>(report.get());
    // A sheet of the shoot-day window, which comes forward again once the panel is over.
    path.print(shootDayWindow(), *report,
               fixed        ? fixed->headerTitle()
               : fromLayout ? fromLayout->reportTitle()
                            : title);
}

void DocumentReports::menuRWildTracks(QObject *)
{
    if (!currentProduction())
        return;
    ReportPrintPath path(*currentProduction(), {20, 10, 35, 35},
                         ReportPrintPath::SharedSetUp::KeepsReportPage);
    ReportWildTracks report(currentProduction(), path.printInfo());
    path.print(document_.mainWindow(), report, report.headerTitle(), false);
}

void DocumentReports::menuRTiming(QObject *)
{
    if (!currentProduction())
        return;
    ReportPrintPath path(*currentProduction(), {20, 10, 35, 35},
                         ReportPrintPath::SharedSetUp::KeepsReportPage);
    // The report wants one revision only: the list is sorted by import order and its last entry
    // taken.
    RecordList<ScriptRevision> revisions;
    currentProduction()->retainScriptRevisionsForEpisodeUUID(revisions, document_.lastSelectedEpisodeUUID());
    sortRecords(revisions, sortByImportOrder<ScriptRevision>);
    // The pointer is taken before the list is given back and keeps the revision alive afterwards.
    // An episode without revisions passes null to the report.
    const std::shared_ptr<ScriptRevision> revision = revisions.isEmpty() ? nullptr : revisions.back();
    currentProduction()->releaseScriptRevisionsAlsoDeleting(revisions, false);
    ReportTiming report(currentProduction(), revision, path.printInfo());
    path.print(document_.mainWindow(), report, report.headerTitle(), false);
}

void DocumentReports::menuREditorReport(QObject *)
{
    if (!currentProduction())
        return;
    ReportPrintPath path(*currentProduction(), {20, 10, 35, 35},
                         ReportPrintPath::SharedSetUp::KeepsReportPage);
    ReportEditorReport report(currentProduction(), path.printInfo(), document_.lastSelectedEpisodeUUID());
    path.print(document_.mainWindow(), report, report.headerTitle(), false);
}

// Returns the folder after making sure that it exists, and throws otherwise, so a caller never
// gets a path it cannot use. A production titled Harbour gets Harbour/Wrap Reports inside the
// master data folder.
QString DocumentReports::wrapReportsPath()
{
    AppServices *app = document_.appDelegate();
    const QString master = app ? app->masterDataFolder() : QString();
    if (master.isEmpty() || !currentProduction())
        throw std::runtime_error("There is no master data folder to keep the wrap reports in.");
    // The title is stripped first because a slash left in it would add another folder level.
    const QString path =
        QDir(master).filePath(stringByStrippingIllegalFileNameCharacters(currentProduction()->title()) +
                              QStringLiteral("/Wrap Reports"));
    // mkpath() makes missing parent folders too and succeeds when the folder is already there, so
    // later runs share it.
    if (!QDir().mkpath(path))
        throw std::runtime_error(QStringLiteral("The folder %1 could not be made.").arg(path).toStdString());
    return path;
}

// Writes one PDF for each current scene of the episode that has coverage photos, then reports the
// outcome in a single alert at the end.
void DocumentReports::menuFullCoverage(QObject *)
{
    if (!currentProduction())
        return;
    Production &production = *currentProduction();
    // A folder that cannot be made is a failure for the Error alert, before anything is written.
    const QString folder = wrapReportsPath();
    const QString episodeUUID = document_.lastSelectedEpisodeUUID();
    const auto episode = production.getEpisodeForUUID(episodeUUID);
    const QString title = stringByStrippingIllegalFileNameCharacters(production.title());
    const QString coverage = localized(QStringLiteral("COVERAGE"));
    const QString sceneWord = localized(QStringLiteral("SCENE"));
    RecordList<Scene> scenes;
    production.retainScenesCurrentForEpisodeUUID(scenes, episodeUUID);
    sortRecords(scenes, sortBySortOrder<Scene>);
    int written = 0;
    QStringList failed;
    // The names written by this run, so that two scenes whose numbers read alike once made safe (12/13 and
    // 1213) never share a file.
    QSet<QString> taken;
    for (const auto &scene : std::as_const(scenes)) {
        // A scene without photos is passed over and counts neither as written nor as failed.
        if (!ReportCoverage::sceneHasCoveragePhotos(production, *scene))
            continue;
        // The scene number is made safe like the title, so every file stays in the folder.
        const QString number = stringByStrippingIllegalFileNameCharacters(scene->sceneNumber());
        // The episode number goes into the name only when the production has two or more episodes
        // and the selected one was found.
        const auto nameWith = [&](const QString &shown) {
            return production.totalEpisodes() < 2 || !episode
                       ? QStringLiteral("%1 %2 %3 %4.pdf").arg(title, coverage, sceneWord, shown)
                       : QStringLiteral("%1 Ep %2 %3 %4 %5.pdf")
                             .arg(title, stringByStrippingIllegalFileNameCharacters(episode->episodeNumber()),
                                  coverage, sceneWord, shown);
        };
        QString name = nameWith(number);
        // Scenes 12/13 and 1213 both come out as 1213: the first keeps that name, the second finds
        // it taken and becomes 1213 (2), and a third would try (2) and settle on 1213 (3).
        for (int n = 2; taken.contains(name.toCaseFolded()); ++n)
            name = nameWith(QStringLiteral("%1 (%2)").arg(number).arg(n));
        // Names are compared with case folded, because 12a and 12A would be one file on a file
        // system that ignores case. The name is reserved before writing, so it stays taken even if
        // this scene fails.
        taken.insert(name.toCaseFolded());
        // Catching inside the loop lets the remaining scenes be written after a failure and lets
        // the scene list still be released after the loop.
        try {
            const PrintInfo setUp =
                ReportPrintPath::fileSetUp(production, {20, 10, 35, 35}, QDir(folder).filePath(name));
            ReportCoverage report(currentProduction(), scene, setUp);
            ReportPrintPath::writeFile(report, setUp, name);
            // Counted only once writeFile() has returned without throwing.
            ++written;
        } catch (const std::exception &) {
            // The number is listed as the scene holds it, not as stripped for the file name, so
            // the user recognises it.
            failed << scene->sceneNumber();
        }
    }
    production.releaseScenesAlsoDeleting(scenes, false);
    // The first wording needs both no file and no failure. If every attempt failed, the alert says
    // 0 reports were written and then names the scenes.
    QString message =
        written == 0 && failed.isEmpty()
            ? QStringLiteral("No scene has photos of kept takes, so no coverage was written to:\n%1")
                  .arg(QDir::toNativeSeparators(folder))
            : QStringLiteral("%1 coverage report(s) were written to:\n%2")
                  .arg(written)
                  .arg(QDir::toNativeSeparators(folder));
    if (!failed.isEmpty())
        message += QStringLiteral("\n\nThe coverage of scene(s) %1 could not be written.")
                       .arg(failed.join(QStringLiteral(", ")));
    Alerts::messageOnly(QStringLiteral("Full Coverage"), message);
}
