// The scene window's reports: the facing-and-lined-script and script PDFs of its scene, its editor's log and
// its coverage sheet.

#include "scenes/SceneWindowController.h"

#include "platform/appkit/DelayedPerform.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/appkit/PrintOperation.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/records/MasterReportSetting.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptPage.h"
#include "platform/util/StringUtil.h"
#include "platform/util/UsersTemporaryFolder.h"
#include "reports/MasterReportSettings.h"
#include "reports/ReportCoverage.h"
#include "reports/ReportEditorLog.h"
#include "reports/ReportEditorLog3.h"
#include "reports/ReportFacingPage.h"
#include "reports/ReportFacingPage3.h"
#include "reports/ReportLayoutChoice.h"
#include "reports/ReportPrintPath.h"
#include "reports/ReportScriptPage.h"
#include "reports/TakesLeftOut.h"
#include "ui/AlertWindowController.h"
#include "ui/Alerts.h"
#include "ui/ProductionDocument.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QUrl>
#include <optional>
#include <stdexcept>

namespace {

// The name a report of the scene goes by, as a file or a print job: "<production title> <report> Scene
// <scene number>", with what a file name may not hold taken out of the title and the number.
QString sceneReportName(const Production &production, const Scene &scene, const QString &report)
{
    return QStringLiteral("%1 %2 Scene %3")
        .arg(stringByStrippingIllegalFileNameCharacters(production.title()), report,
             stringByStrippingIllegalFileNameCharacters(scene.sceneNumber()));
}
} // namespace

bool SceneWindowController::validateMenuItem(QAction *item)
{
    if (!item || !scene_)
        return true;
    const char *format = nullptr;
    switch (item->data().toInt()) {
    case 1:
        format = "Facing and Lined Script for Scene %@";
        break;
    case 2:
        format = "Script for Scene %@";
        break;
    case 3:
        format = "Editor's Log for Scene %@";
        break;
    case 4:
        format = "Coverage for Scene %@";
        break;
    default:
        return true;
    }
    item->setText(
        localized(QString::fromLatin1(format)).replace(QStringLiteral("%@"), scene_->sceneNumber()));
    return true;
}

QString SceneWindowController::reportsFolder()
{
    return usersTemporaryFolder();
}

QString SceneWindowController::menuRSLinedScript(int tag)
{
    if (!scene_ || (tag != 1 && tag != 2))
        return {};
    auto production = document_->currentProduction();
    // Whatever this run sets on the shared page set-up is put back after it, so the next print does not save
    // over this file.
    const PrintInfo kept = PrintInfo::shared();
    const auto restore = qScopeGuard([&kept] { PrintInfo::setShared(kept); });

    const QString folder = reportsFolder();
    const QString fileName =
        sceneReportName(*production, *scene_, QStringLiteral("Facing and Lined Script")) +
        QStringLiteral(".pdf");
    const QString path = QDir(folder).filePath(fileName);
    QFile::remove(path);
    if (tag == 1 && !masterReportSettingForReportToFileName(
                        KORVANEDRFacingLinedScriptFlag, path,
                        PrintInfo::paperSizeForSetting(production->settingValueForKey(QXPaperSize))))
        return {};

    const RecordList<ScriptPage> pages = production->scriptPagesForScenes({scene_});
    // Facing pages laid out from the scene's layout print on the paper set up for them, and so does the
    // lined script between them: one file has one paper.
    const QString facingReport = ReportFacingPage3::sceneReportUUID();
    const std::optional<QSizeF> facingPaper =
        tag == 1 ? ReportLayoutChoice::paperWhenLinked(*production, facingReport) : std::nullopt;
    QStringList shotsIncluded;
    std::unique_ptr<PdfBook> book;
    for (const auto &page : pages) {
        PrintInfo info = ReportPrintPath::fileSetUp(*production, {20, 25, 45, 35}, path);
        if (facingPaper)
            info.setPaperSize(*facingPaper);
        if (!book)
            book = std::make_unique<PdfBook>(info);
        const QString what = QStringLiteral("page %1").arg(page->pageNumber());
        if (tag == 1) {
            const auto facing = ReportLayoutChoice::view(
                *production, facingReport, info,
                [&]() -> std::unique_ptr<ReportView> {
                    auto fixed = std::make_unique<ReportFacingPage>(
                        production, nullptr, page, scene_->sceneUUID(), shotsIncluded, 0, info);
                    return fixed->anyFacingPageItems() ? std::move(fixed) : nullptr;
                },
                [&](std::shared_ptr<MasterReportSetting> settings) -> std::unique_ptr<ReportView> {
                    auto fromLayout = std::make_unique<ReportFacingPage3>(
                        production, nullptr, page, scene_->sceneUUID(), &shotsIncluded, std::move(settings),
                        0, QString(), false);
                    return fromLayout->anyFacingPageItems() ? std::move(fromLayout) : nullptr;
                });
            if (facing)
                ReportPrintPath::appendTo(*book, *facing, info, what);
        }
        info.setLeftMargin(35);
        ReportScriptPage script(production, nullptr, page, scene_->sceneUUID(), tag == 1, 0, info, QString());
        ReportPrintPath::appendTo(*book, script, info, what);
    }
    if (!book || book->pageCount() == 0) {
        Alerts::alert(AlertWindowController::messageOnly, localized(QStringLiteral("Error")),
                      localized(QStringLiteral("Scene %@ has no script pages to print."))
                          .replace(QStringLiteral("%@"), scene_->sceneNumber()),
                      {QStringLiteral("OK")});
        return {};
    }
    QString error;
    if (!book->write(path, &error))
        throw std::runtime_error(error.toStdString());
    Alerts::showFileWithDesktop(path);
    // The facing pages face complete takes only: the scene's takes they leave out are named.
    if (tag == 1)
        if (const QString note = sceneTakesLeftOutNote(*production, scene_->sceneUUID(),
                                                       QStringLiteral("the facing pages list"));
            !note.isEmpty())
            Alerts::messageOnly(QStringLiteral("Facing and Lined Script"), note);
    return path;
}

void SceneWindowController::menuRSEditorsLog(QObject *)
{
    guarded(QStringLiteral("menuRSEditorsLog:"), [this] {
        if (!scene_)
            return;
        auto production = document_->currentProduction();
        printSceneReport(20, 30, 45, 35, QStringLiteral("Editors Log"), [&](const PrintInfo &info) {
            return ReportLayoutChoice::view(
                *production, ReportEditorLog3::sceneReportUUID(), info,
                [&]() -> std::unique_ptr<ReportView> {
                    return std::make_unique<ReportEditorLog>(production, scene_, info);
                },
                [&](std::shared_ptr<MasterReportSetting> settings) -> std::unique_ptr<ReportView> {
                    return std::make_unique<ReportEditorLog3>(production, std::move(settings), scene_);
                });
        });
    });
}

void SceneWindowController::printSceneReport(
    qreal top, qreal bottom, qreal left, qreal right, const QString &report,
    const std::function<std::unique_ptr<ReportView>(const PrintInfo &)> &make)
{
    auto production = document_->currentProduction();
    // The report's paper and margins stay on the shared page set-up after the job, as the document's log
    // reports leave theirs; where jobs go is put back.
    ReportPrintPath path(*production, {top, bottom, left, right},
                         ReportPrintPath::SharedSetUp::KeepsReportPage);
    const std::unique_ptr<ReportView> view = make(path.printInfo());
    path.print(window(), *view, sceneReportName(*production, *scene_, report));
}

void SceneWindowController::menuRSCoverage(QObject *)
{
    guarded(QStringLiteral("menuRSCoverage:"), [this] {
        if (!scene_)
            return;
        auto production = document_->currentProduction();
        // A sheet without a photo is not printed: the user is told instead.
        if (!ReportCoverage::sceneHasCoveragePhotos(*production, *scene_)) {
            Alerts::messageOnly(QStringLiteral("MESSAGE1022TITLE"), QStringLiteral("MESSAGE1022"));
            return;
        }
        printSceneReport(20, 10, 35, 35, QStringLiteral("Coverage"), [&](const PrintInfo &info) {
            return std::make_unique<ReportCoverage>(production, scene_, info);
        });
    });
}
