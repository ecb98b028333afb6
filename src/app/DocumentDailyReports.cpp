// The day's paperwork of the shoot-day window's selected day: the package, the editor's-log CSV, the
// clip-bin text and the single daily reports. The work itself is src/dailies'; these are its thin callers.

#include "app/DocumentReports.h"

#include "app/Document.h"
#include "app/MainWindow.h"
#include "dailies/DailyExports.h"
#include "dailies/DailyReportFiles.h"
#include "dailies/DailyReportPackage.h"
#include "dailies/MetadataUpload.h"
#include "dailies/ProcessDailyReportsWindowController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/ReportView.h"
#include "platform/data/Production.h"
#include "platform/data/Records.h"
#include "platform/util/StringUtil.h"
#include "platform/util/UsersTemporaryFolder.h"
#include "shootdays/ShootDaysMainWindowController.h"
#include "shootdays/ShootDaysViewController.h"
#include "ui/Alerts.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>

namespace {

int tagOf(QObject *sender)
{
    auto *item = qobject_cast<QAction *>(sender);
    return item ? item->data().toInt() : 0;
}

} // namespace

ShootDaysViewController *DocumentReports::shootDaysShowingADay() const
{
    for (WindowController *controller : document_.windowControllers()) {
        auto *days = dynamic_cast<ShootDaysMainWindowController *>(controller);
        if (days && days->viewController() && days->viewController()->currentlyEditingShootDay())
            return days->viewController();
    }
    return nullptr;
}

std::shared_ptr<StripBoardDay>
DocumentReports::shootDayWindowSelectedDay(RecordList<StripBoardDay> *shootDays) const
{
    ShootDaysViewController *days = shootDaysShowingADay();
    if (!days)
        return nullptr;
    if (shootDays)
        *shootDays = days->shootDays();
    return days->currentlyEditingShootDay();
}

QWidget *DocumentReports::shootDayWindow() const
{
    ShootDaysViewController *days = shootDaysShowingADay();
    return days && days->view() ? days->view()->window() : nullptr;
}

void DocumentReports::menuRDailyReportsToFolder(QObject *)
{
    DailyReportPackage::Day day;
    day.day = shootDayWindowSelectedDay(&day.shootDays);
    if (!currentProduction() || !day.day)
        return;
    day.production = currentProduction();
    day.productionFilePath = document_.fileURL();
    DailyReportPackage::run(day);
}

void DocumentReports::menuEmailDailyReports(QObject *)
{
    const auto day = shootDayWindowSelectedDay();
    if (!currentProduction() || !day)
        return;
    // The controller goes when its window closes (deleted later).
    QPointer<ProcessDailyReportsWindowController> window = new ProcessDailyReportsWindowController(
        QStringLiteral("ProcessDailyReportsWindowController"), currentProduction(), day);
    window->runModal();
    if (window)
        window->close();
}

namespace {

// The folder chosen with the export panel (it starts in the production file's folder); empty when cancelled.
QString exportFolder(const QString &productionFile, const QString &proposedName)
{
    const PanelResult chosen =
        ModalRunner::current().folderPanel(localized(QStringLiteral("SAVEREPORTSSELECTLOCATION")),
                                           proposedName, QFileInfo(productionFile).absolutePath());
    return chosen.accepted && !chosen.path().isEmpty() ? QFileInfo(chosen.path()).absolutePath() : QString();
}

} // namespace

void DocumentReports::exportEditorLogToCSVFile(QObject *)
{
    const auto day = shootDayWindowSelectedDay();
    if (!currentProduction() || !day)
        return;
    Production &p = *currentProduction();
    const QString name =
        QStringLiteral("%1 Editor Log Day %2.csv")
            .arg(DailyReportFiles::productionTitle(p), DailyReportFiles::reportShootDay(p, *day));
    const QString folder = exportFolder(document_.fileURL(), name);
    if (folder.isEmpty())
        return;
    RecordList<CompleteClip> clips;
    DailyExports::retainDayClips(p, clips, day->stripBoardDayUUID());
    const QString text = DailyExports::editorLogCsv(p, clips);
    p.releaseCompleteClipsAlsoDeleting(clips, false);
    DailyExports::writeFile(QDir(folder).filePath(name), text.toUtf8());
}

void DocumentReports::menuRClipBinFile(QObject *)
{
    const auto day = shootDayWindowSelectedDay();
    if (!currentProduction() || !day)
        return;
    Production &p = *currentProduction();
    // "<title> ClipBin Day <day>.txt", the day named with its unit as the other report files name it, so
    // that two units' days of one title never share a file.
    const QString name =
        QStringLiteral("%1 ClipBin Day %2.txt")
            .arg(DailyReportFiles::productionTitle(p), DailyReportFiles::reportShootDay(p, *day));
    const QString folder = exportFolder(document_.fileURL(), name);
    if (folder.isEmpty())
        return;
    RecordList<CompleteClip> clips;
    DailyExports::retainDayClips(p, clips, day->stripBoardDayUUID(), true);
    const QString text = DailyExports::editorLogInFileFormat(p, clips);
    p.releaseCompleteClipsAlsoDeleting(clips, false);
    DailyExports::writeFile(QDir(folder).filePath(name), text.toUtf8());
}

namespace {

// The day label of the XML files: the day's title and its unit's, made safe as a file name.
QString xmlDayLabel(Production &p, const StripBoardDay &day)
{
    const auto unit = p.unitForStripBoardDayUUID(day.stripBoardDayUUID());
    return stringByStrippingIllegalFileNameCharacters(
        QStringLiteral("%1 %2").arg(day.title(), unit ? p.titleForUnitUUID(unit->unitUUID()) : QString()));
}

// One of the day's XML files written to `path` by `write`.
void writeXmlFile(Production &p, const StripBoardDay &day, const QString &path,
                  void (*write)(Production &, const RecordList<CompleteClip> &, const QString &))
{
    RecordList<CompleteClip> clips;
    DailyExports::retainDayClips(p, clips, day.stripBoardDayUUID());
    try {
        write(p, clips, path);
    } catch (...) {
        p.releaseCompleteClipsAlsoDeleting(clips, false);
        throw;
    }
    p.releaseCompleteClipsAlsoDeleting(clips, false);
}

} // namespace

void DocumentReports::menuRDailySIMMetabanqFile(QObject *)
{
    const auto day = shootDayWindowSelectedDay();
    if (!currentProduction() || !day)
        return;
    Production &p = *currentProduction();
    const QString name = QStringLiteral("%1 DAY %2 SIM Metabanq.xml")
                             .arg(DailyReportFiles::productionTitle(p), xmlDayLabel(p, *day));
    const QString folder = exportFolder(document_.fileURL(), QStringLiteral("DailyReports.txt"));
    if (!folder.isEmpty())
        writeXmlFile(p, *day, QDir(folder).filePath(name), DailyExports::writeSimMetabanqXmlFile);
}

void DocumentReports::menuRDailyTechnicolorXMLFile(QObject *)
{
    const auto day = shootDayWindowSelectedDay();
    if (!currentProduction() || !day)
        return;
    Production &p = *currentProduction();
    const QString name =
        QStringLiteral("%1 DAY %2.xml").arg(DailyReportFiles::productionTitle(p), xmlDayLabel(p, *day));
    const QString folder = exportFolder(document_.fileURL(), QStringLiteral("DailyReports.txt"));
    if (!folder.isEmpty())
        writeXmlFile(p, *day, QDir(folder).filePath(name), DailyExports::writeTechnicolorXmlFile);
}

void DocumentReports::menuRDaily5thKindXMLFile(QObject *)
{
    const auto day = shootDayWindowSelectedDay();
    if (!currentProduction() || !day)
        return;
    Production &p = *currentProduction();
    const QString path = QDir(QDir::tempPath())
                             .filePath(QStringLiteral("%1 DAY %2.xml")
                                           .arg(DailyReportFiles::productionTitle(p), xmlDayLabel(p, *day)));
    QFile::remove(path);
    writeXmlFile(p, *day, path, DailyExports::writeSimMetabanqXmlFile);
    const bool sent = MetadataUpload::uploadFile(path);
    Alerts::messageOnly(QStringLiteral("5th Kind Upload"),
                        sent ? QStringLiteral("Your file uploaded successfully.")
                             : QStringLiteral("There was a problem uploading the file."));
}

namespace {

// A single daily report of the day after the print panel, as a sheet of the window; a day with nothing for
// the report prints nothing. The panel proposes `jobTitle` as the file name, or when it is empty the name the
// kind's file has in the day's package; with `sharedSetUp` the report's paper and margins stay as the shared
// page set-up.
void printDailyReport(QWidget *window, const std::shared_ptr<Production> &production,
                      const std::shared_ptr<StripBoardDay> &day, const char *kindId,
                      const QString &jobTitle = {}, bool sharedSetUp = true)
{
    const DailyReportFiles::Kind *kind = DailyReportFiles::kind(kindId);
    if (!production || !day || !kind || !kind->make)
        return;
    ReportPrintPath path(*production, kind->margins,
                         sharedSetUp ? ReportPrintPath::SharedSetUp::KeepsReportPage
                                     : ReportPrintPath::SharedSetUp::PutBack);
    std::unique_ptr<ReportView> view = kind->make({production, day, 0, nullptr, false}, path.printInfo());
    const QString name = jobTitle.isEmpty()
                             ? DailyReportFiles::namePieces(*production, *day, *kind).join(QLatin1Char(' '))
                             : jobTitle;
    if (!view) {
        // Takes left out for not being marked complete are said, with why, rather than nothing happening.
        if (const QString why = DailyReportFiles::nothingToPrint(*production, *day); !why.isEmpty())
            Alerts::messageOnly(name, why);
        return;
    }
    path.print(window, *view, name);
}

} // namespace

void DocumentReports::menuRDailyEditorLog(QObject *sender)
{
    printDailyReport(shootDayWindow(), currentProduction(), shootDayWindowSelectedDay(),
                     tagOf(sender) == 2 ? "editorLogByCameraRoll" : "editorLog");
}

void DocumentReports::menuRDailyTimecodeLog(QObject *sender)
{
    static const char *const kinds[] = {"timecodeLog", "timecodeLogByCameraRoll", "timecodeLogPhotos",
                                        "timecodeLogPhotosByCameraRoll"};
    const int tag = tagOf(sender);
    if (tag >= 1 && tag <= 4)
        printDailyReport(shootDayWindow(), currentProduction(), shootDayWindowSelectedDay(), kinds[tag - 1]);
}

void DocumentReports::mnuRDetailedEditorLog(QObject *)
{
    // The detailed editor's log has a page set-up of its own: the shared one is left as it was.
    if (currentProduction())
        printDailyReport(shootDayWindow(), currentProduction(), shootDayWindowSelectedDay(),
                         "detailedEditorLog",
                         QStringLiteral("%1 Detailed Editor Log")
                             .arg(DailyReportFiles::productionTitle(*currentProduction())),
                         false);
}

void DocumentReports::menuRDailyCoverage(QObject *)
{
    printDailyReport(shootDayWindow(), currentProduction(), shootDayWindowSelectedDay(), "coverage");
}

void DocumentReports::vfxShotsReport(QObject *)
{
    printDailyReport(shootDayWindow(), currentProduction(), shootDayWindowSelectedDay(), "vfxShots");
}

void DocumentReports::menuRDailyFacingAndLinedScriptReport(QObject *sender)
{
    const auto day = shootDayWindowSelectedDay();
    const int tag = tagOf(sender);
    if (!currentProduction() || !day || tag < 1 || tag > 3)
        return;
    Production &p = *currentProduction();
    static const char *const words[] = {"Facing and Lined Script", "Facing Pages", "Lined Script"};
    const bool manyEpisodes = p.totalEpisodes() >= 2;
    QStringList written;
    for (const DailyReportFiles::EpisodeOfDay &e : DailyReportFiles::episodesForDay(p, *day)) {
        const QString name =
            manyEpisodes
                ? QStringLiteral("%1 Ep %2 %3.pdf")
                      .arg(DailyReportFiles::productionTitle(p),
                           stringByStrippingIllegalFileNameCharacters(e.episode->episodeNumber()),
                           QString::fromLatin1(words[tag - 1]))
                : QStringLiteral("%1 %2.pdf")
                      .arg(DailyReportFiles::productionTitle(p), QString::fromLatin1(words[tag - 1]));
        const QString path = QDir(usersTemporaryFolder()).filePath(name);
        QFile::remove(path);
        // A document without a page is no report to show: it is not kept.
        if (DailyReportFiles::writeFacingAndLined({currentProduction(), day, 0, e.episode, false}, e.scenes,
                                                  DailyReportFiles::Pages(tag), {20, 25, 45, 35},
                                                  path) == 0) {
            QFile::remove(path);
            continue;
        }
        Alerts::showFileWithDesktop(path);
        written << path;
    }
    // The facing pages face complete takes only: what they left out is said, and so is a run that wrote
    // nothing.
    const QString title = localized(QString::fromLatin1(words[tag - 1]));
    const QString why = tag != 3 ? DailyReportFiles::nothingToPrint(p, *day) : QString();
    if (written.isEmpty())
        Alerts::messageOnly(title,
                            (tag != 3 ? localized(QStringLiteral("No script page of the day has takes "
                                                                 "to face it, so nothing was written."))
                                      : localized(QStringLiteral("The day's scenes have no script "
                                                                 "pages, so nothing was written."))) +
                                (why.isEmpty() ? QString() : QStringLiteral("\n\n") + why));
    else if (!why.isEmpty())
        Alerts::messageOnly(title, why);
}
