// Scenes for a commercial, compacting the file, the eighths log's audit and reset, and the object counts.

#include "app/Document.h"
#include "app/MainWindow.h"
#include "app/SceneListModel.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/EighthsChanged.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/util/StringUtil.h"
#include "shot/ShotWindowController.h"
#include "takes/ScenesForCommercialWindowController.h"
#include "ui/Alerts.h"

#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <QtDebug>
#include <sqlite3.h>

// Scenes for a commercial.
void Document::menuAddScenesForCommercial(QObject *)
{
    if (!currentProduction_)
        return;
    const QString episodeUUID = lastSelectedEpisodeUUID();
    auto *controller = new ScenesForCommercialWindowController(
        QStringLiteral("ScenesForCommercialWindowController"), this, currentProduction_,
        episodeUUID.isEmpty() ? QString() : episodeUUID);
    commercialWindow_ = controller;
    ModalRunner::current().runDialog(qobject_cast<QDialog *>(controller->window()),
                                     QStringLiteral("ScenesForCommercialWindowController"));
    commercialWindow_.clear();
    controller->close();
    controller->deleteLater();
}

void Document::proceedAddingScenesForCommercialStartingSceneNumber(qint64 numberOfScenes,
                                                                   qint64 startingSceneNumber)
{
    if (!currentProduction_)
        return;
    const QString episodeUUID = lastSelectedEpisodeUUID();
    // Refused before anything is written: no scenes, or numbers the episode's current scenes already hold.
    if (numberOfScenes < 1) {
        Alerts::messageOnly(QStringLiteral("MESSAGE108TITLE"), QStringLiteral("MESSAGE108"));
        return;
    }
    for (qint64 i = 0; i < numberOfScenes; ++i) {
        const QString number = QString::number(startingSceneNumber + i);
        if (currentProduction_->sceneNumberInUseInEpisodeUUID(number, episodeUUID)) {
            Alerts::alert(QStringLiteral("messageOnly"), localized(QStringLiteral("MESSAGE108TITLE")),
                          localized(QStringLiteral("COMMERCIALNUMBERINUSE")).arg(number),
                          {QStringLiteral("OK")});
            return;
        }
    }
    if (commercialWindow_)
        if (auto *dialog = qobject_cast<QDialog *>(commercialWindow_->window()))
            dialog->accept();

    RecordList<Scene> added;
    std::shared_ptr<ScriptRevision> revision;
    if (!runSceneCommand(
            QStringLiteral("Document, proceedAddingScenesForCommercial:startingSceneNumber:"), [&] {
                const ChangeDay day = dayOfChange();
                const QString location = currentProduction_->sceneLocationUUIDForNewSceneLocationWithTitle(
                    localized(QStringLiteral("UNSPECIFIED")));
                const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
                revision = std::make_shared<ScriptRevision>();
                revision->setProductionUUID(currentProduction_->productionUUID());
                revision->setEpisodeUUID(episodeUUID);
                revision->setTitle(localized(QStringLiteral("GENERIC")));
                revision->setRevisionDate(today);
                revision->setImportDate(today);
                // The newest revision of its episode, so scenes added later join it.
                revision->setImportOrder(currentProduction_->maxScriptRevisionImportOrder() + 1);
                revision->insertIntoDatabase(database_, true);
                const qint64 maximum = currentProduction_->maxSceneSortOrder();
                for (qint64 i = 1; i <= numberOfScenes; ++i) {
                    auto scene = std::make_shared<Scene>();
                    scene->setProductionUUID(currentProduction_->productionUUID());
                    scene->setEpisodeUUID(episodeUUID);
                    scene->setSceneNumber(QString::number(startingSceneNumber + i - 1));
                    scene->setCurrentVersionFlag(true);
                    scene->setScriptPageNumber(QStringLiteral("1"));
                    scene->setIncludedFlag(true);
                    scene->setScriptRevisionUUID(revision->scriptRevisionUUID());
                    scene->setSceneLocationUUID(location);
                    scene->setSortOrder(maximum + i);
                    scene->setScriptedEighths(1);
                    scene->insertIntoDatabase(database_, true);
                    logEighthsChange(scene, 1, 1, day);
                    addFirstScriptPart(scene, QStringLiteral("1"));
                    added << scene;
                }
            }))
        return;
    revision->setUserCount(revision->userCount() + 1);
    currentProduction_->scriptRevisions().append(revision);
    for (const auto &scene : std::as_const(added)) {
        scene->setUserCount(scene->userCount() + 1);
        currentProduction_->scenes().append(scene);
    }
    if (currentScenesList_ == 1) {
        scenes().append(added);
        reloadTablesOfList(1);
        fillStatistics();
    }
}

// The title lock: "Key" while locked, "Padlock" while the title may be edited.
namespace {
QPixmap padlockImage()
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x6b, 0x6b, 0x6b), 2.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(7, 2, 10, 12), 0, 180 * 16);
    painter.drawLine(QPointF(7, 8), QPointF(7, 10));
    painter.setBrush(QColor(0xc8, 0xc8, 0xc8));
    painter.drawRoundedRect(QRectF(4, 10, 16, 12), 2, 2);
    return pixmap;
}
} // namespace

void Document::changeTitleLock(QObject *)
{
    MainWindow *w = mainWindow();
    if (!w || !currentProduction_)
        return;
    if (!w->tfTitle->isReadOnly()) {
        if (w->tfTitle->text() != currentProduction_->title()) {
            Alerts::messageOnly(QStringLiteral("MESSAGE9TITLE"), QStringLiteral("MESSAGE1001"));
            return;
        }
        w->tfTitle->setReadOnly(true);
        w->imgTitleLock->setPixmap(lockedTitleImage_);
        w->tfTitle->setFrame(false);
        return;
    }
    lockedTitleImage_ = w->imgTitleLock->pixmap();
    w->tfTitle->setReadOnly(false);
    w->tfTitle->setFrame(true);
    w->tfTitle->setFocus();
    w->imgTitleLock->setPixmap(padlockImage());
}

bool Document::controlTextShouldEndEditing(QObject *control)
{
    MainWindow *w = mainWindow();
    if (!w || !currentProduction_ || control != w->tfTitle || w->tfTitle->isReadOnly())
        return true;
    if (w->tfTitle->text().isEmpty()) {
        Alerts::messageOnly(QStringLiteral("MESSAGE9TITLE"), QStringLiteral("MESSAGE9"));
        w->tfTitle->setFocus();
        return false;
    }
    if (w->tfTitle->text() != currentProduction_->title()) {
        currentProduction_->setTitle(w->tfTitle->text());
        currentProduction_->save();
    }
    return true;
}

// Compacting the file: VACUUM runs outside any transaction and with no statement of the file in progress.
void Document::menuFCompactFile(QObject *)
{
    if (!database_ || !currentProduction_)
        return;
    QString failure;
    if (!sqlite3_get_autocommit(database_->handle())) {
        failure = QStringLiteral("A change to the file is still in progress.");
    } else {
        currentProduction_->finalizeAllProductionStatements();
        sqlite3_stmt *statement = nullptr;
        int rc = sqlite3_prepare_v2(database_->handle(), "VACUUM", -1, &statement, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE && rc != SQLITE_OK)
            failure = QString::fromUtf8(sqlite3_errmsg(database_->handle()));
        sqlite3_finalize(statement);
    }
    if (!failure.isEmpty()) {
        Alerts::errorAlert(QStringLiteral("Document, menuFCompactFile: VACUUM"),
                           DatabaseError(failure.toStdString()), localized(QStringLiteral("COMPACTFAILED")));
        return;
    }
    Alerts::messageOnly(QStringLiteral("MESSAGE1030TITLE"), QStringLiteral("MESSAGE1030"));
}

// The eighths log of the remembered episode against its current scenes, written to the diagnostic log.
void Document::auditEighthsChanged(QObject *)
{
    if (!currentProduction_)
        return;
    const QString episodeUUID = lastSelectedEpisodeUUID();
    RecordList<EighthsChanged> changes;
    currentProduction_->retainEighthsChangedsForEpisodeUUID(changes, episodeUUID);
    currentProduction_->sortBySceneRevision(changes);
    RecordList<Scene> current;
    currentProduction_->retainScenesCurrentForEpisodeUUID(current, episodeUUID);
    std::stable_sort(current.begin(), current.end(), sortBySortOrder<Scene>);
    auto findScene = [&current](const QString &number) -> std::shared_ptr<Scene> {
        for (const auto &scene : std::as_const(current))
            if (scene->sceneNumber() == number)
                return scene;
        return nullptr;
    };

    QString previous;
    bool omitted = false;
    qint64 running = 0;
    qint64 total = 0;
    qint64 count = 0;
    QStringList seen;
    auto finish = [&] {
        if (!omitted)
            ++count;
        seen << previous;
        const auto scene = findScene(previous);
        if (!scene)
            qInfo().noquote() << QStringLiteral("%1 - %2 - %3 Omitted: %4 *Scene Not Found")
                                     .arg(count)
                                     .arg(previous, stringWithPages(running))
                                     .arg(omitted ? 1 : 0);
        else if (omitted)
            qInfo().noquote() << QStringLiteral("%1 - %2 - %3 Omitted Scene: %4")
                                     .arg(count)
                                     .arg(previous, stringWithPages(running),
                                          stringWithPages(scene->scriptedEighths()));
        else if (running != scene->scriptedEighths())
            qInfo().noquote() << QStringLiteral("%1 - %2 - %3 Scene: %4")
                                     .arg(count)
                                     .arg(previous, stringWithPages(running),
                                          stringWithPages(scene->scriptedEighths()));
        total += running;
        running = 0;
        // Each scene's own entries say whether it is omitted: a scene whose entries only grow or shrink it
        // is not taken for omitted because the scene before it was.
        omitted = false;
    };
    for (const auto &change : std::as_const(changes)) {
        if (!previous.isEmpty() && previous != change->sceneNumber())
            finish();
        switch (change->changeType()) {
        case 1:
            running += change->eighths();
            omitted = false;
            break;
        case 2:
            running -= change->eighths();
            omitted = true;
            break;
        case 3:
            running += change->eighths();
            break;
        case 4:
            running -= change->eighths();
            break;
        default:
            break;
        }
        previous = change->sceneNumber();
    }
    if (!changes.isEmpty())
        finish();
    for (const auto &scene : std::as_const(current))
        if (!seen.contains(scene->sceneNumber()))
            qInfo().noquote() << QStringLiteral("No eighths changes for scene: %1").arg(scene->sceneNumber());
    currentProduction_->releaseEighthsChangedsAlsoDeleting(changes, false);
    currentProduction_->releaseScenesAlsoDeleting(current, false);
    qInfo().noquote()
        << QStringLiteral("Total Scenes = %1, total pages = %2").arg(count).arg(stringWithPages(total));
}

void Document::resetEighthsChangesLog(QObject *)
{
    if (!currentProduction_)
        return;
    const QString episodeUUID = lastSelectedEpisodeUUID();
    RecordList<ScriptRevision> revisions;
    currentProduction_->retainScriptRevisionsForEpisodeUUID(revisions, episodeUUID);
    const bool none = revisions.isEmpty();
    currentProduction_->releaseScriptRevisionsAlsoDeleting(revisions, false);
    if (none)
        return;
    const QString title = localized(QStringLiteral("Reset Script Changes Log"));
    if (Alerts::alert(
            QStringLiteral("messageOnly"), title,
            localized(QStringLiteral("Are you sure you want to reset the log? This will remove log entries "
                                     "for scenes that were added or deleted during production.")),
            {QStringLiteral("NO"), QStringLiteral("YES")}) != 2)
        return;
    currentProduction_->resetEighthsChangesForEpisodeUUID(episodeUUID);
    Alerts::alert(QStringLiteral("messageOnly"), title,
                  localized(QStringLiteral("The script changes log has been reset.")),
                  {QStringLiteral("OK")});
}

// The counts of the production's lists, written to a text file in the temporary folder and opened.
QString Document::objectCountsText()
{
    Production &production = *currentProduction_;
    const std::pair<const char *, qint64> counts[] = {
        {"CameraTypes", production.cameraTypes().size()},
        {"TakeTypes", production.takeTypes().size()},
        {"CameraModeTypes", production.cameraModeTypes().size()},
        {"fOrTStopTypes", production.fOrTStopTypes().size()},
        {"LensHeightTypes", 0},
        {"CharacterDistanceTypes", 0},
        {"FrameRateTypes", production.frameRateTypes().size()},
        {"ShutterAngleTypes", production.shutterAngleTypes().size()},
        {"ColorTemperatureTypes", production.colorTemperatureTypes().size()},
        {"ISOTypes", production.iSOTypes().size()},
        {"ShotLookTypes", production.shotLookTypes().size()},
        {"SelectTypes", production.selectTypes().size()},
        {"IntExts", production.intExts().size()},
        {"SceneLocations", production.sceneLocations().size()},
        {"DayNights", production.dayNights().size()},
        {"CharacterTypes", production.characterTypes().size()},
        {"Episodes", production.episodes().size()},
        {"ScriptRevisions", production.scriptRevisions().size()},
        {"Scenes", production.scenes().size()},
        {"ScriptParts", production.scriptParts().size()},
        {"Characters", production.characters().size()},
        {"CharacterInScenes", 0},
        {"SceneNotes", 0},
        {"SceneCrediteds", 0},
        {"EighthsChanged", 0},
        {"StripDepartments", 0},
        {"Departments", 0},
        {"Elements", 0},
        {"StripDepartmentElements", 0},
        {"ElementScriptParts", 0},
        {"Shots", 0},
        {"Slates", 0},
        {"ShotScenes", 0},
        {"Takes", 0},
        {"TakeCameraSettings", 0},
        {"TakePhotos", 0},
        {"Cameras", 0},
        {"CameraRolls", 0},
        {"CameraSettings", 0},
        {"Clips", 0},
        {"ActionNotes", 0},
        {"ActionNoteTakes", 0},
        {"DialogChanges", 0},
        {"DialogChangeTakes", 0},
        {"CameraLines", 0},
        {"CameraLineParts", 0},
        {"Stripboards", 0},
        {"StripboardDays", 0},
        {"Participants", 0},
        {"DepartmentParticipantTitles", 0},
        {"Units", 0},
        {"UnitParticipants", 0},
        {"ScratchPads", 0},
        {"Notes", 0},
    };
    QString text;
    for (const auto &[label, count] : counts)
        text += QStringLiteral("%1 %2\n").arg(QString::fromLatin1(label)).arg(count);
    return text;
}

void Document::printObjectCounts(QObject *)
{
    if (!currentProduction_)
        return;
    const QString name = QStringLiteral("%1 Object Counts %2.txt")
                             .arg(stringByStrippingIllegalFileNameCharacters(currentProduction_->title()),
                                  stringByStrippingIllegalFileNameCharacters(
                                      stringWithUTCDateTimeFromDate(QDateTime::currentDateTimeUtc())));
    const QString path = QDir(QDir::tempPath()).filePath(name);
    const QByteArray text = objectCountsText().toUtf8();
    QFile file(path);
    QString failure;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        failure = file.errorString();
    else if (file.write(text) != text.size() || !file.flush())
        failure = file.errorString();
    file.close();
    if (!failure.isEmpty()) {
        Alerts::alert(QStringLiteral("messageOnly"), localized(QStringLiteral("Object Counts")),
                      localized(QStringLiteral("OBJECTCOUNTSNOTWRITTEN")).arg(path, failure),
                      {QStringLiteral("OK")});
        return;
    }
    lastObjectCountsPath_ = path;
    Alerts::showFileWithDesktop(path);
}

void Document::refreshAllShotWindows()
{
    for (WindowController *controller : windowControllers())
        if (auto *shotWindow = dynamic_cast<ShotWindowController *>(controller))
            shotWindow->refreshShot();
}
