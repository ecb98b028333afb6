// Scenes for a commercial, compacting the file, the eighths log's audit and reset, and the object counts.

#include "app/Document.h"
#include "app/MainWindow.h"
#include "app/SceneListModel.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/ActionNote.h"
#include "platform/data/records/ActionNoteTake.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraLine.h"
#include "platform/data/records/CameraLinePart.h"
#include "platform/data/records/CameraModeType.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/CharacterType.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/ColorTemperatureType.h"
#include "platform/data/records/DayNight.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/DepartmentParticipantTitle.h"
#include "platform/data/records/DialogChange.h"
#include "platform/data/records/DialogChangeTake.h"
#include "platform/data/records/EighthsChanged.h"
#include "platform/data/records/Element.h"
#include "platform/data/records/ElementScriptPart.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/FOrTStopType.h"
#include "platform/data/records/FrameRateType.h"
#include "platform/data/records/ISOType.h"
#include "platform/data/records/IntExt.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneCredited.h"
#include "platform/data/records/SceneLocation.h"
#include "platform/data/records/SceneNote.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/SelectType.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotLookType.h"
#include "platform/data/records/ShotScene.h"
#include "platform/data/records/ShutterAngleType.h"
#include "platform/data/records/Slate.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/StripDepartment.h"
#include "platform/data/records/StripDepartmentElement.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakeCameraSetting.h"
#include "platform/data/records/TakePhoto.h"
#include "platform/data/records/TakeType.h"
#include "platform/data/records/Unit.h"
#include "platform/data/records/UnitParticipant.h"
#include "platform/util/StringUtil.h"
#include "platform/util/UsersTemporaryFolder.h"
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
    // Set before the dialog runs, because runDialog() holds this method until the dialog is over,
    // and proceedAddingScenesForCommercialStartingSceneNumber finds the dialog to accept through
    // this member.
    commercialWindow_ = controller;
    ModalRunner::current().runDialog(qobject_cast<QDialog *>(controller->window()),
                                     QStringLiteral("ScenesForCommercialWindowController"));
    // Cleared before the window is closed, so nothing reaches a controller that is on its way out.
    commercialWindow_.clear();
    controller->close();
    // Deletion is left to the event loop, so calls still under way in the controller can finish
    // first.
    controller->deleteLater();
}

// Works in three stages: check the whole request, write everything as one scene command, then
// bring the lists in memory up to date. Three scenes starting at 101 become 101, 102 and 103.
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
    // The whole range is checked before the dialog is accepted. If 102 of 101 to 103 is in use,
    // none of the three is added and the dialog stays open for another choice.
    for (qint64 i = 0; i < numberOfScenes; ++i) {
        const QString number = QString::number(startingSceneNumber + i);
        if (currentProduction_->sceneNumberInUseInEpisodeUUID(number, episodeUUID)) {
            Alerts::alert(QStringLiteral("messageOnly"), localized(QStringLiteral("MESSAGE108TITLE")),
                          localized(QStringLiteral("COMMERCIALNUMBERINUSE")).arg(number),
                          {QStringLiteral("OK")});
            return;
        }
    }
    // The dialog is optional here: without one the scenes are added all the same.
    if (commercialWindow_)
        if (auto *dialog = qobject_cast<QDialog *>(commercialWindow_->window()))
            dialog->accept();

    // Declared outside the command because the lists in memory need the new records after it has
    // succeeded.
    RecordList<Scene> added;
    std::shared_ptr<ScriptRevision> revision;
    // A command that fails ends the method here, before the lists in memory have been touched, so
    // they do not show scenes the file lacks.
    if (!runSceneCommand(
            QStringLiteral("Document, proceedAddingScenesForCommercial:startingSceneNumber:"), [&] {
                // Read once, so every scene of the batch is logged under the same day.
                const ChangeDay day = dayOfChange();
                // One location record serves all the new scenes.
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
                // The revision is written before the scenes, each of which refers to it by UUID.
                revision->insertIntoDatabase(database_, true);
                // Read once before the loop, since i is added to it: with a maximum of 40, three
                // scenes get 41, 42 and 43. Read again inside the loop, it could include the
                // scenes just inserted and leave gaps.
                const qint64 maximum = currentProduction_->maxSceneSortOrder();
                for (qint64 i = 1; i <= numberOfScenes; ++i) {
                    auto scene = std::make_shared<Scene>();
                    scene->setProductionUUID(currentProduction_->productionUUID());
                    scene->setEpisodeUUID(episodeUUID);
                    // i starts at 1 to suit the sort order, so 1 is taken off again here: the
                    // first scene gets the starting number itself.
                    scene->setSceneNumber(QString::number(startingSceneNumber + i - 1));
                    scene->setCurrentVersionFlag(true);
                    scene->setScriptPageNumber(QStringLiteral("1"));
                    scene->setIncludedFlag(true);
                    scene->setScriptRevisionUUID(revision->scriptRevisionUUID());
                    scene->setSceneLocationUUID(location);
                    scene->setSortOrder(maximum + i);
                    scene->setScriptedEighths(1);
                    scene->insertIntoDatabase(database_, true);
                    // The one eighth given to the scene is also entered in the log, so that
                    // auditEighthsChanged finds the log and the scene in agreement.
                    logEighthsChange(scene, 1, 1, day);
                    addFirstScriptPart(scene, QStringLiteral("1"));
                    added << scene;
                }
            }))
        return;
    // The revision and scenes join the production's lists only now that the command has gone
    // through.
    appendHeld(currentProduction_->scriptRevisions(), revision);
    for (const auto &scene : std::as_const(added)) {
        appendHeld(currentProduction_->scenes(), scene);
    }
    // The table on screen is extended only while list 1 is showing; otherwise just the
    // production's own lists have grown.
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
    // A new pixmap holds undefined pixels until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x6b, 0x6b, 0x6b), 2.2));
    painter.setBrush(Qt::NoBrush);
    // Qt counts angles in sixteenths of a degree, so 180 * 16 is a half turn, here the upper half
    // of the oval. Its ends lie at y 8, two units above the body.
    painter.drawArc(QRectF(7, 2, 10, 12), 0, 180 * 16);
    // Only the left end is carried down to the body at y 10. The gap left on the right makes the
    // lock look open.
    painter.drawLine(QPointF(7, 8), QPointF(7, 10));
    // The body is drawn last, so it covers the foot of the shackle.
    painter.setBrush(QColor(0xc8, 0xc8, 0xc8));
    painter.drawRoundedRect(QRectF(4, 10, 16, 12), 2, 2);
    return pixmap;
}
} // namespace

// Switches between locked and editable, taking the title field's read-only flag as the state.
void Document::changeTitleLock(QObject *)
{
    MainWindow *w = mainWindow();
    if (!w || !currentProduction_)
        return;
    if (!w->tfTitle->isReadOnly()) {
        // Locking is refused while the field differs from the stored title. Storing is the work of
        // controlTextShouldEndEditing, so locking neither saves nor drops an edit.
        if (w->tfTitle->text() != currentProduction_->title()) {
            Alerts::messageOnly(QStringLiteral("MESSAGE9TITLE"), QStringLiteral("MESSAGE1001"));
            return;
        }
        w->tfTitle->setReadOnly(true);
        // Puts back the picture kept when the title was unlocked.
        w->imgTitleLock->setPixmap(lockedTitleImage_);
        w->tfTitle->setFrame(false);
        return;
    }
    // The locked picture has to be kept before the padlock replaces it at the end of this method,
    // or there would be nothing to put back.
    lockedTitleImage_ = w->imgTitleLock->pixmap();
    w->tfTitle->setReadOnly(false);
    w->tfTitle->setFrame(true);
    w->tfTitle->setFocus();
    w->imgTitleLock->setPixmap(padlockImage());
}

// Answers whether editing may end, and stores a changed title on the way. Any control other than
// the unlocked title field is let go at once.
bool Document::controlTextShouldEndEditing(QObject *control)
{
    MainWindow *w = mainWindow();
    if (!w || !currentProduction_ || control != w->tfTitle || w->tfTitle->isReadOnly())
        return true;
    // An empty title is never stored: the focus goes back to the field and the edit stays open.
    if (w->tfTitle->text().isEmpty()) {
        Alerts::messageOnly(QStringLiteral("MESSAGE9TITLE"), QStringLiteral("MESSAGE9"));
        w->tfTitle->setFocus();
        return false;
    }
    // An unchanged title causes no write. Storing does not lock the field again; that takes
    // changeTitleLock.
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
    // SQLite turns autocommit off while a transaction is open, and VACUUM cannot run inside one,
    // so the user gets a plain explanation instead of SQLite's error.
    if (!sqlite3_get_autocommit(database_->handle())) {
        failure = QStringLiteral("A change to the file is still in progress.");
    } else {
        // Statements still in progress on the connection would make VACUUM fail, so the production
        // gives up its own first.
        currentProduction_->finalizeAllProductionStatements();
        sqlite3_stmt *statement = nullptr;
        int rc = sqlite3_prepare_v2(database_->handle(), "VACUUM", -1, &statement, nullptr);
        // When preparing fails, rc keeps that error and the check below handles it together with a
        // failed step. A successful VACUUM ends in SQLITE_DONE.
        if (rc == SQLITE_OK)
            rc = sqlite3_step(statement);
        // The message is copied before the statement is finalized, because SQLite keeps the text
        // only for the latest call on the connection.
        if (rc != SQLITE_DONE && rc != SQLITE_OK)
            failure = QString::fromUtf8(sqlite3_errmsg(database_->handle()));
        // Finalizing a null statement does nothing, so this also suits a failed prepare.
        sqlite3_finalize(statement);
    }
    if (!failure.isEmpty()) {
        // The DatabaseError is not thrown; it only carries the text to the alert.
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
    // The entries of a scene must stand together, because the loop below closes a scene as soon as
    // the number changes. A scene split in two would be counted and compared twice.
    currentProduction_->sortBySceneRevision(changes);
    RecordList<Scene> current;
    currentProduction_->retainScenesCurrentForEpisodeUUID(current, episodeUUID);
    std::stable_sort(current.begin(), current.end(), sortBySortOrder<Scene>);
    // Returns the first current scene with the number, or null when the log names one that is no
    // longer current.
    auto findScene = [&current](const QString &number) -> std::shared_ptr<Scene> {
        for (const auto &scene : std::as_const(current))
            if (scene->sceneNumber() == number)
                return scene;
        return nullptr;
    };

    // These values describe the scene being added up: its number, whether it is omitted, and its
    // eighths so far. With entries of type 1 for 8, type 3 for 3 and type 4 for 2, running ends at
    // 8 + 3 - 2 = 9, and a scene that holds 9 eighths produces no line.
    QString previous;
    bool omitted = false;
    qint64 running = 0;
    qint64 total = 0;
    qint64 count = 0;
    QStringList seen;
    // Closes the scene named in previous: counts it, logs a line if something is amiss or omitted,
    // adds its eighths to the total and clears the running values for the next one.
    auto finish = [&] {
        // An omitted scene is left out of the scene count, yet its eighths still go into the
        // total. Normally they cancel out, as when 8 are added and 8 taken away.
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
        // previous is still empty at the first entry, when there is no scene to close yet.
        if (!previous.isEmpty() && previous != change->sceneNumber())
            finish();
        switch (change->changeType()) {
        // Type 1 also clears the omitted mark, so a scene logged as 8 in, 8 out and 8 in again
        // ends with 8 eighths and is counted.
        case 1:
            running += change->eighths();
            omitted = false;
            break;
        // Type 2 takes the eighths away and marks the scene omitted, until a later type 1 entry
        // for it.
        case 2:
            running -= change->eighths();
            omitted = true;
            break;
        // Types 3 and 4 only change the length and leave the omitted mark as earlier entries set
        // it.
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
    // The last scene has no following entry to close it, so it is closed here. Without entries
    // there is nothing to close.
    if (!changes.isEmpty())
        finish();
    // Looks from the other side, for current scenes that no log entry mentions.
    for (const auto &scene : std::as_const(current))
        if (!seen.contains(scene->sceneNumber()))
            qInfo().noquote() << QStringLiteral("No eighths changes for scene: %1").arg(scene->sceneNumber());
    // Both lists are given back only now, since the search above still reads the current scenes.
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
    // Only whether there are revisions matters, so the list is given back straight away. An
    // episode without them ends the command with no question asked.
    const bool none = revisions.isEmpty();
    currentProduction_->releaseScriptRevisionsAlsoDeleting(revisions, false);
    if (none)
        return;
    const QString title = localized(QStringLiteral("Reset Script Changes Log"));
    // Answers are numbered from 1 in button order, so 2 is YES. Any other answer leaves the log
    // alone.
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

// The counts of the production's record kinds, as the file holds them: the live records of each kind's
// table. A kind this file format keeps no table for (lens heights, character distances, scratch pads) counts
// what an older file's table of that name holds, else 0.
QString Document::objectCountsText()
{
    // There must be a current production; printObjectCounts checks that before calling.
    const std::shared_ptr<Database> db = currentProduction_->database();
    // Each entry pairs the label shown with the table counted, and the order here is the order of
    // the lines in the text.
    const std::pair<const char *, QString> kinds[] = {
        {"CameraTypes", CameraType::tableName()},
        {"TakeTypes", TakeType::tableName()},
        {"CameraModeTypes", CameraModeType::tableName()},
        {"fOrTStopTypes", FOrTStopType::tableName()},
        {"LensHeightTypes", QStringLiteral("tblLensHeightType")},
        {"CharacterDistanceTypes", QStringLiteral("tblCharacterDistanceType")},
        {"FrameRateTypes", FrameRateType::tableName()},
        {"ShutterAngleTypes", ShutterAngleType::tableName()},
        {"ColorTemperatureTypes", ColorTemperatureType::tableName()},
        {"ISOTypes", ISOType::tableName()},
        {"ShotLookTypes", ShotLookType::tableName()},
        {"SelectTypes", SelectType::tableName()},
        {"IntExts", IntExt::tableName()},
        {"SceneLocations", SceneLocation::tableName()},
        {"DayNights", DayNight::tableName()},
        {"CharacterTypes", CharacterType::tableName()},
        {"Episodes", Episode::tableName()},
        {"ScriptRevisions", ScriptRevision::tableName()},
        {"Scenes", Scene::tableName()},
        {"ScriptParts", ScriptPart::tableName()},
        {"Characters", Character::tableName()},
        {"CharacterInScenes", CharacterInScene::tableName()},
        {"SceneNotes", SceneNote::tableName()},
        {"SceneCrediteds", SceneCredited::tableName()},
        {"EighthsChanged", EighthsChanged::tableName()},
        {"StripDepartments", StripDepartment::tableName()},
        {"Departments", Department::tableName()},
        {"Elements", Element::tableName()},
        {"StripDepartmentElements", StripDepartmentElement::tableName()},
        {"ElementScriptParts", ElementScriptPart::tableName()},
        {"Shots", Shot::tableName()},
        {"Slates", Slate::tableName()},
        {"ShotScenes", ShotScene::tableName()},
        {"Takes", Take::tableName()},
        {"TakeCameraSettings", TakeCameraSetting::tableName()},
        {"TakePhotos", TakePhoto::tableName()},
        {"Cameras", Camera::tableName()},
        {"CameraRolls", CameraRoll::tableName()},
        {"CameraSettings", CameraSetting::tableName()},
        {"Clips", Clip::tableName()},
        {"ActionNotes", ActionNote::tableName()},
        {"ActionNoteTakes", ActionNoteTake::tableName()},
        {"DialogChanges", DialogChange::tableName()},
        {"DialogChangeTakes", DialogChangeTake::tableName()},
        {"CameraLines", CameraLine::tableName()},
        {"CameraLineParts", CameraLinePart::tableName()},
        {"Stripboards", StripBoard::tableName()},
        {"StripboardDays", StripBoardDay::tableName()},
        {"Participants", Participant::tableName()},
        {"DepartmentParticipantTitles", DepartmentParticipantTitle::tableName()},
        {"Units", Unit::tableName()},
        {"UnitParticipants", UnitParticipant::tableName()},
        {"ScratchPads", QStringLiteral("tblScratchPad")},
        {"Notes", Note::tableName()},
    };
    QString text;
    for (const auto &[label, table] : kinds) {
        qint64 count = 0;
        // Querying a missing table would be an SQL error, so its count simply stays 0.
        if (db->tableExists(table)) {
            // Records marked deleted stay in their table and are filtered out by the flag. A table
            // without that column has all its rows counted, as naming the column there would fail.
            const bool softDeletes = db->columnsOfTable(table).contains(QStringLiteral("DeletedFlag"));
            // The table names are this program's own constants, never user input.
            count = db->scalar(
                          QStringLiteral("SELECT count(*) FROM \"%1\"%2")
                              .arg(table, softDeletes ? QStringLiteral(" WHERE DeletedFlag = 0") : QString()))
                        .toLongLong();
        }
        // Gives one line for each kind, such as Scenes 42, including kinds that count 0.
        text += QStringLiteral("%1 %2\n").arg(QString::fromLatin1(label)).arg(count);
    }
    return text;
}

void Document::printObjectCounts(QObject *)
{
    if (!currentProduction_)
        return;
    // The date and time are stripped like the title, since a time may hold characters a file name
    // cannot. Having the time in the name also keeps earlier counts from being overwritten by
    // later ones.
    const QString name = QStringLiteral("%1 Object Counts %2.txt")
                             .arg(stringByStrippingIllegalFileNameCharacters(currentProduction_->title()),
                                  stringByStrippingIllegalFileNameCharacters(
                                      stringWithUTCDateTimeFromDate(QDateTime::currentDateTimeUtc())));
    const QString path = QDir(usersTemporaryFolder()).filePath(name);
    // The text is complete before the file is opened, so a failing query leaves no empty file
    // behind.
    const QByteArray text = objectCountsText().toUtf8();
    QFile file(path);
    // Collects the reason from opening, writing or flushing. The flush matters because written
    // bytes may still sit in Qt's buffer, and a full disk might otherwise go unnoticed until the
    // file is closed.
    QString failure;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        failure = file.errorString();
    else if (file.write(text) != text.size() || !file.flush())
        failure = file.errorString();
    // Closing comes after the reason has been copied, because it resets the file's error text.
    file.close();
    if (!failure.isEmpty()) {
        Alerts::alert(QStringLiteral("messageOnly"), localized(QStringLiteral("Object Counts")),
                      localized(QStringLiteral("OBJECTCOUNTSNOTWRITTEN")).arg(path, failure),
                      {QStringLiteral("OK")});
        return;
    }
    // Remembered only after a complete write, so a failed attempt leaves the path of the last good
    // file in place.
    lastObjectCountsPath_ = path;
    Alerts::showFileWithDesktop(path);
}

// Goes through all the document's windows and refreshes those that are shot windows; the cast
// gives null for the rest.
void Document::refreshAllShotWindows()
{
    for (WindowController *controller : windowControllers())
        if (auto *shotWindow = dynamic_cast<ShotWindowController *>(controller))
            shotWindow->refreshShot();
}
