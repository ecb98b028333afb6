// The document's breakdown reports: the scene breakdowns of the revision in use, a character's element
// breakdown and owed scenes, and the breakdown exported as CSV.

#include "app/DocumentReports.h"

#include "app/Document.h"
#include "app/MainWindow.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/PdfMerger.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/MasterReportSetting.h"
#include "platform/data/records/ScriptRevision.h"
#include "reports/BreakdownCsvExport.h"
#include "reports/ReportBreakdown.h"
#include "reports/ReportBreakdownLayout.h"
#include "reports/ReportCharacterOwedScenes.h"
#include "reports/ReportElementBreakdown.h"
#include "reports/ReportLayoutChoice.h"
#include "reports/ReportPrintPath.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <stdexcept>

namespace {
// Reads the number stored in the menu item. A null sender, one that is not a QAction, or data that
// is no number gives 0.
int tagOf(QObject *sender)
{
    const auto *item = qobject_cast<QAction *>(sender);
    return item ? item->data().toInt() : 0;
}

// The report margins: top, bottom, left, right.
const ReportMargins kBreakdownMargins{20, 10, 35, 35};
const ReportMargins kElementMargins{20, 10, 45, 35};
} // namespace

// Takes the last revision in import order of the episode last selected in this production. Null
// means no production is open or the episode has no revisions.
std::shared_ptr<ScriptRevision> DocumentReports::scriptRevisionInUse()
{
    if (!currentProduction())
        return nullptr;
    // The defaults key carries the production's UUID, so each production remembers its own
    // episode. menuRBreakdownToExcel builds the same key; change both together.
    const QString episodeUUID = UserDefaults::standard().stringForKey(
        QStringLiteral("QXLastSelectedEpisode%1").arg(currentProduction()->productionUUID()));
    RecordList<ScriptRevision> revisions;
    currentProduction()->retainScriptRevisionsForEpisodeUUID(revisions, episodeUUID);
    currentProduction()->sortByImportOrder(revisions);
    // The result holds its own shared pointer before the list is released, and the release is told
    // not to delete the records.
    auto last = revisions.isEmpty() ? nullptr : revisions.back();
    currentProduction()->releaseScriptRevisionsAlsoDeleting(revisions, false);
    return last;
}

// Prints the scene breakdown the menu item asks for, either in the fixed form or in a layout built
// from a settings record.
void DocumentReports::menuRBreakdown(QObject *sender)
{
    if (!currentProduction())
        return;
    const int tag = tagOf(sender);
    // The report's paper and margins stay on the shared page set-up for whatever prints next.
    ReportPrintPath path(*currentProduction(), kBreakdownMargins,
                         ReportPrintPath::SharedSetUp::KeepsReportPage);
    // The tag packs two numbers, the report type in the hundreds and the sort order in the last
    // two digits: 312 gives type 3 and order 12.
    const qint64 type = tag / 100;
    const qint64 order = tag % 100;
    const auto revision = scriptRevisionInUse();
    // Both factories capture locals by reference, so they may run only during this call. The path
    // must already exist, because the choice and the fixed report use its print info.
    const std::unique_ptr<ReportView> report = ReportLayoutChoice::view(
        *currentProduction(), ReportBreakdownLayout::reportUUIDForReportType(type), path.printInfo(),
        [&]() -> std::unique_ptr<ReportView> {
            return std::make_unique<ReportBreakdown>(currentProduction(), revision, type, order,
                                                     path.printInfo());
        },
        [&](std::shared_ptr<MasterReportSetting> settings) -> std::unique_ptr<ReportView> {
            return std::make_unique<ReportBreakdownLayout>(currentProduction(), std::move(settings), revision,
                                                           type, order);
        });
    // The cast tells which factory made the view. Only the fixed report has titles by part;
    // another view is read as a BaseReport without a check, so a new kind of view returned here
    // must derive from BaseReport.
    const auto *fixed = dynamic_cast<const ReportBreakdown *>(report.get());
    // documentDidRunModalPrintOperation:success:contextInfo: does nothing.
    path.print(document_.mainWindow(), *report,
               fixed ? fixed->reportTitle(ReportBreakdown::SceneListHeader)
                     : static_cast<const BaseReport &>(*report).reportTitle(),
               false);
}

// Always prints the questions type, without consulting the layout choice. Only the last two digits
// of the tag count: 7 and 307 both mean order 7.
void DocumentReports::questionsReport(QObject *sender)
{
    if (!currentProduction())
        return;
    ReportPrintPath path(*currentProduction(), kBreakdownMargins,
                         ReportPrintPath::SharedSetUp::KeepsReportPage);
    ReportBreakdown report(currentProduction(), scriptRevisionInUse(), ReportBreakdown::QuestionsReport,
                           tagOf(sender) % 100, path.printInfo());
    path.print(document_.mainWindow(), report, localized(QStringLiteral("QUESTIONS")), false);
}

// Here the report comes from the character passed in, not from a menu tag. The print path is made
// first because the report is built with its print info.
void DocumentReports::characterBreakdownReportForCharacter(const std::shared_ptr<Character> &character)
{
    if (!character || !currentProduction())
        return;
    ReportPrintPath path(*currentProduction(), kElementMargins,
                         ReportPrintPath::SharedSetUp::KeepsReportPage);
    ReportElementBreakdown report(currentProduction(), character, path.printInfo());
    path.print(document_.mainWindow(), report, report.reportTitle(), false);
}

// Works as the element breakdown does, with the same margins, but builds the owed scenes report.
void DocumentReports::characterOwedScenesReport(const std::shared_ptr<Character> &character)
{
    if (!character || !currentProduction())
        return;
    ReportPrintPath path(*currentProduction(), kElementMargins,
                         ReportPrintPath::SharedSetUp::KeepsReportPage);
    ReportCharacterOwedScenes report(currentProduction(), character, path.printInfo());
    path.print(document_.mainWindow(), report, report.reportTitle(), false);
}

// Asks for a target file, composes the CSV for the episode last selected and writes it. Cancelling
// the panel ends it with nothing written.
void DocumentReports::menuRBreakdownToExcel(QObject *sender)
{
    if (!currentProduction())
        return;
    // The tag is not split into type and order here: it goes whole into the suggested name, and
    // 110 alone switches the last argument of breakdownText to true.
    const int tag = tagOf(sender);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The panel opens in the user's Documents folder, made when a fresh account has none yet.
    QDir().mkpath(documents);
    const PanelResult chosen = ModalRunner::current().savePanel(
        localized(QStringLiteral("SELECTFILELOCATION")),
        BreakdownCsvExport::suggestedFileName(*currentProduction(), tag), {}, documents);
    if (!chosen.accepted || chosen.path().isEmpty())
        return;
    QString target = chosen.path();
    // The extension is added, not replaced: "Scenes" becomes "Scenes.csv", "Scenes.txt" becomes
    // "Scenes.txt.csv", and "Scenes.CSV" stays as typed.
    if (QFileInfo(target).suffix().toLower() != QStringLiteral("csv"))
        target += QStringLiteral(".csv");
    const QString episodeUUID = UserDefaults::standard().stringForKey(
        QStringLiteral("QXLastSelectedEpisode%1").arg(currentProduction()->productionUUID()));
    // The whole text is composed in memory before the target is touched, so an exception while
    // composing leaves an existing file as it was.
    const QString text = BreakdownCsvExport::breakdownText(*currentProduction(), episodeUUID, tag == 110);
    // The old file stays until the new one is whole; a failed write reaches the Error alert.
    QString error;
    if (!PdfMerger::writeFileAtomically(target, text.toUtf8(), &error))
        throw std::runtime_error(
            QStringLiteral("The breakdown could not be written to %1: %2").arg(target, error).toStdString());
}

// Runs as the callback that manageProjectDepartments gives to the departments window, so it checks
// both department and production itself.
void DocumentReports::breakdownReportForDepartment(std::shared_ptr<Department> department)
{
    if (!department || !currentProduction())
        return;
    // The report's paper and margins stay on the shared page set-up for whatever prints next.
    ReportPrintPath path(*currentProduction(), {20, 10, 45, 35},
                         ReportPrintPath::SharedSetUp::KeepsReportPage);
    // The department is moved into the report and must not be used after this line; the title
    // therefore comes from the report.
    ReportElementBreakdown report(currentProduction(), std::move(department), path.printInfo());
    // documentDidRunModalPrintOperation:success:contextInfo: does nothing.
    path.print(document_.mainWindow(), report, report.reportTitle(), false);
}
