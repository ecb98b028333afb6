// The whole script of the episode in use as PDF files: the facing and lined pages interleaved, the plain
// script, the facing pages alone or the lined pages alone. Each script page is laid out on its own and its
// sheets drawn after the last page's into the output, held in memory and moved into place only when
// complete.

#include "app/DocumentReports.h"

#include "app/Document.h"
#include "app/MainWindow.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/appkit/PrintOperation.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/MasterReportSetting.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptPage.h"
#include "platform/util/StringUtil.h"
#include "reports/LinedScriptRun.h"
#include "reports/MasterReportSettings.h"
#include "reports/ReportFacingPage.h"
#include "reports/ReportFacingPage3.h"
#include "reports/ReportLayoutChoice.h"
#include "reports/ReportPrintPath.h"
#include "reports/ReportScriptPage.h"
#include "reports/TakesLeftOut.h"
#include "ui/Alerts.h"
#include "ui/ProgressWindowController.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <stdexcept>

QList<std::pair<int, int>> DocumentReports::fullScriptFileRanges(int pages)
{
    // Files of about forty script pages: n = c / 40 + 1 files of c / n pages, the last to the end.
    QList<std::pair<int, int>> ranges;
    if (pages <= 0)
        return ranges;
    const int files = pages / 40 + 1;
    const int each = pages / files;
    for (int k = 1; k <= files; ++k)
        ranges << std::pair{(k - 1) * each, k == files ? pages : k * each};
    return ranges;
}

QStringList DocumentReports::menuRFullFacingAndLinedScript(QObject *sender)
{
    const auto *item = qobject_cast<QAction *>(sender);
    const int tag = item ? item->data().toInt() : 0;
    if (!currentProduction())
        return {};
    Production &production = *currentProduction();
    // The shared page set-up is put back however the run ends, so no later print saves over these files.
    const PrintInfo kept = PrintInfo::shared();
    const auto restore = qScopeGuard([&kept] { PrintInfo::setShared(kept); });

    const QString episodeUUID = document_.lastSelectedEpisodeUUID();
    const auto episode = production.getEpisodeForUUID(episodeUUID);
    RecordList<Scene> scenes;
    production.retainScenesCurrentForEpisodeUUID(scenes, episodeUUID);
    sortRecords(scenes, sortBySortOrder<Scene>);
    const RecordList<ScriptPage> pages = production.scriptPagesForScenes(scenes);
    // The facing pages list complete takes only: how many of the episode's take clips that leaves out.
    qint64 clipsNotComplete = 0;
    QStringList takesNotComplete;
    if (tag == 2001 || tag == 2003) {
        RecordList<CompleteClip> all, complete;
        const QStringList sceneUUIDs = ClipQuery::sceneUUIDsOf(scenes);
        production.retainCompleteClips(all, {.sceneUUIDs = sceneUUIDs, .includeIncompleteClips = true});
        production.retainCompleteClips(complete, {.sceneUUIDs = sceneUUIDs});
        clipsNotComplete = qint64(all.size()) - qint64(complete.size());
        takesNotComplete = takesNotCompleteNames(production, all);
        production.releaseCompleteClipsAlsoDeleting(all, false);
        production.releaseCompleteClipsAlsoDeleting(complete, false);
    }
    production.releaseScenesAlsoDeleting(scenes, false);
    const QString leftOut = clipsNotComplete > 0
                                ? takesLeftOutNote(clipsNotComplete, QStringLiteral("the episode"),
                                                   QStringLiteral("the facing pages list"), takesNotComplete)
                                : QString();

    ModalRequest panel;
    panel.kind = ModalRequest::Kind::SavePanel;
    panel.title = localized(QStringLiteral("SAVEREPORTSSELECTLOCATION"));
    panel.proposedFileName = QStringLiteral("LinedScript.txt");
    panel.directory = QFileInfo(document_.fileURL()).absolutePath();
    panel.chooseDirectories = true; // only the folder is used
    const PanelResult chosen = ModalRunner::current().runSavePanel(panel);
    if (!chosen.accepted || chosen.path().isEmpty())
        return {};
    const QString chosenPath = chosen.path();
    const QDir folder = QFileInfo(chosenPath).absoluteDir();
    const QSizeF productionPaper = PrintInfo::paperSizeForSetting(production.settingValueForKey(QXPaperSize));
    if (!masterReportSettingForReportToFileName(KORVANEDREditorLogOrderShotFlag, chosenPath, productionPaper))
        return {};
    if (tag < 2001 || tag > 2004)
        return {};
    if (pages.isEmpty()) {
        Alerts::messageOnly(QStringLiteral("Full Script"),
                            QStringLiteral("The episode has no script pages, so nothing was written."));
        return {};
    }

    const QString title = stringByStrippingIllegalFileNameCharacters(production.title());
    const QString episodeNumber =
        stringByStrippingIllegalFileNameCharacters(episode ? episode->episodeNumber() : QString());
    const bool episodic = production.totalEpisodes() >= 2;
    static const char *const titles[] = {"Processing Full Facing and Lined Script", "Processing Full Script",
                                         "Processing Full Facing Pages", "Processing Full Lined Script"};
    static const char *const words[] = {"Facing and Lined Script", "", "Facing", "Lined Script"};
    const QString word = QString::fromLatin1(words[tag - 2001]);
    const QString unlinedPath =
        folder.filePath(episodic ? QStringLiteral("%1 Ep %2 Unlined Script.pdf").arg(title, episodeNumber)
                                 : QStringLiteral("%1 Unlined Script.pdf").arg(title));
    const auto rangePath = [&](int from, int to) {
        const QString first = pages.at(from)->pageNumber();
        const QString last = pages.at(to - 1)->pageNumber();
        return folder.filePath(
            episodic ? QStringLiteral("%1 Ep %2 %3 Pages %4 to %5.pdf")
                           .arg(title, episodeNumber, word, first, last)
                     : QStringLiteral("%1 %2 Pages %3 to %4.pdf").arg(title, word, first, last));
    };
    // The panel chose a folder, not the files: files of the same names already there are replaced only when
    // the user says so.
    QStringList existing;
    if (tag == 2002 && QFileInfo::exists(unlinedPath))
        existing << QFileInfo(unlinedPath).fileName();
    if (tag != 2002)
        for (const auto &[from, to] : fullScriptFileRanges(int(pages.size())))
            if (QFileInfo::exists(rangePath(from, to)))
                existing << QFileInfo(rangePath(from, to)).fileName();
    if (!existing.isEmpty() &&
        Alerts::alert(QStringLiteral("replaceFiles"), QStringLiteral("Full Script"),
                      localized(existing.size() == 1
                                    ? QStringLiteral("%1 already exists in %2. Do you want to replace it?")
                                    : QStringLiteral("These files already exist in %2: %1. Do you want to "
                                                     "replace them?"))
                          .arg(existing.join(QStringLiteral(", ")), QDir::toNativeSeparators(folder.path())),
                      {localized(QStringLiteral("Replace")), localized(QStringLiteral("Cancel"))}, 2) != 1)
        return {};

    const bool facing = tag == 2001 || tag == 2003;
    const bool lined = tag == 2001 || tag == 2004;
    // The facing pages' printer settings, fetched once for the run. Facing pages laid out from a layout
    // print on the paper set up for them, and so do the lined pages between them: one file has one paper.
    if (facing)
        masterReportSettingForReportToFileNameAskUser(KORVANEDRFacingLinedScriptFlag, chosenPath, false,
                                                      productionPaper);
    const QString facingReport = ReportFacingPage3::reportUUIDForShootDay(tag == 2003);
    const std::optional<QSizeF> facingPaper =
        facing ? ReportLayoutChoice::paperWhenLinked(production, facingReport) : std::nullopt;

    auto *progress = new ProgressWindowController;
    const auto closeProgress = qScopeGuard([progress] { progress->close(); });
    progress->beginSteps(localized(QString::fromLatin1(titles[tag - 2001])), int(pages.size()));

    const auto pageName = [&](const ScriptPage &page) {
        return QStringLiteral("page %1").arg(page.pageNumber());
    };
    const auto step = [&](int index) {
        progress->setStep(index + 1,
                          localized(QStringLiteral("Processing Script Page %@ (%ld of %ld)..."))
                              .replace(QStringLiteral("%@"), pages.at(index)->pageNumber())
                              .replace(QStringLiteral("%ld of %ld"),
                                       QStringLiteral("%1 of %2").arg(index + 1).arg(pages.size())));
    };
    const auto finish = [](PdfBook &book, const QString &path) {
        QString error;
        if (!book.write(path, &error))
            throw std::runtime_error(QStringLiteral("%1: %2").arg(path, error).toStdString());
        Alerts::showFileWithDesktop(path);
    };

    // What the lined pages of an episode read alike, read once for the run (again only should the pages
    // go on to another episode).
    std::unique_ptr<LinedScriptRun> run;
    const auto runFor = [&](const ScriptPage &page) {
        if (!run || run->episodeUUID() != page.episodeUUID())
            run = std::make_unique<LinedScriptRun>(production, page.episodeUUID());
        return run.get();
    };

    QStringList written;
    if (tag == 2002) {
        const QString &path = unlinedPath;
        std::unique_ptr<PdfBook> book;
        for (int i = 0; i < pages.size(); ++i) {
            step(i);
            const PrintInfo info = ReportPrintPath::fileSetUp(production, {20, 25, 35, 35}, path);
            if (!book)
                book = std::make_unique<PdfBook>(info);
            ReportScriptPage page(currentProduction(), nullptr, pages.at(i), QString(), false, 0, info,
                                  episodeUUID);
            ReportPrintPath::appendTo(*book, page, info, pageName(*pages.at(i)));
        }
        finish(*book, path);
        return {path};
    }
    for (const auto &[from, to] : fullScriptFileRanges(int(pages.size()))) {
        const QString path = rangePath(from, to);
        // The shots of a shot and camera type shown once in a file are not shown again in it.
        QStringList shotsIncluded;
        std::unique_ptr<PdfBook> book;
        for (int i = from; i < to; ++i) {
            step(i);
            PrintInfo info = ReportPrintPath::fileSetUp(production, {20, 25, 45, 35}, path);
            if (facingPaper)
                info.setPaperSize(*facingPaper);
            if (!book)
                book = std::make_unique<PdfBook>(info);
            if (facing) {
                const auto page = ReportLayoutChoice::view(
                    production, facingReport, info,
                    [&]() -> std::unique_ptr<ReportView> {
                        auto fixed = std::make_unique<ReportFacingPage>(
                            currentProduction(), nullptr, pages.at(i), QString(), shotsIncluded, 0, info);
                        return fixed->anyFacingPageItems() ? std::move(fixed) : nullptr;
                    },
                    [&](std::shared_ptr<MasterReportSetting> settings) -> std::unique_ptr<ReportView> {
                        auto fromLayout = std::make_unique<ReportFacingPage3>(
                            currentProduction(), nullptr, pages.at(i), QString(), &shotsIncluded,
                            std::move(settings), 0, QString(), tag == 2003, nullptr, facingReport);
                        return fromLayout->anyFacingPageItems() ? std::move(fromLayout) : nullptr;
                    });
                if (page)
                    ReportPrintPath::appendTo(*book, *page, info, pageName(*pages.at(i)));
            }
            info.setLeftMargin(35);
            if (lined) {
                ReportScriptPage page(currentProduction(), nullptr, pages.at(i), QString(), true, 0, info,
                                      episodeUUID, runFor(*pages.at(i)));
                ReportPrintPath::appendTo(*book, page, info, pageName(*pages.at(i)));
            }
        }
        if (!book || book->pageCount() == 0) {
            // Nothing to print in the range: an earlier run's file of that name, which the user agreed to
            // replace, does not stay behind as if it were this run's.
            QFile::remove(path);
            continue;
        }
        finish(*book, path);
        written << path;
    }
    if (written.isEmpty())
        Alerts::messageOnly(
            QStringLiteral("Full Script"),
            QStringLiteral("No script page of the episode has takes to face it, so nothing was written.") +
                (leftOut.isEmpty() ? QString() : QStringLiteral("\n\n") + leftOut));
    else if (!leftOut.isEmpty())
        Alerts::messageOnly(QStringLiteral("Full Script"), leftOut);
    return written;
}
