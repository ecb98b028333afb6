// The scene commands of the main window's lists, and the episodes of a series.

#include "app/Document.h"
#include "app/MainWindow.h"
#include "app/SceneListModel.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/EighthsChanged.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/util/StringUtil.h"
#include "scenes/SceneWindowController.h"
#include "ui/Alerts.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <algorithm>

namespace {
// Gives -1 when there is no table, no selection model or no selected row, so callers can pass
// nullptr for a missing window and make one range check on the result. With several rows selected,
// the first index of the selection counts.
int selectedRow(QTableView *table)
{
    if (!table || !table->selectionModel())
        return -1;
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// The answer is compared with the place of the confirming button in the list, counted from 1: a
// caller that lists YES before NO passes 1, and one that lists NO first passes 2. Changing the
// order of the buttons means changing yesButton with it.
bool yes(const QString &title, const QString &message, const QStringList &buttons, int yesButton)
{
    return Alerts::alert(QStringLiteral("messageOnly"), title, message, buttons) == yesButton;
}
} // namespace

// Runs the work inside one database transaction, so that a command writing several records commits
// them together. It answers true once the commit has gone through. On a std::exception it reports
// the error, fills the shown list again and answers false, and the callers then leave their own
// lists as they are.
bool Document::runSceneCommand(const QString &where, const std::function<void()> &work)
{
    // A list read in part is read to its end first, so that it never reads back what the command writes.
    shownScenes().whole();
    try {
        // The transaction lives inside the try block, so when the work throws it goes out of scope
        // without a commit before the handler touches the lists.
        Transaction transaction(*database_);
        work();
        transaction.commit();
        return true;
    } catch (const std::exception &error) {
        Alerts::errorAlert(where, error);
        // What the lists showed may no longer be in the file.
        displaySceneList(currentScenesList_);
        return false;
    }
}

// The shoot day a change counts on: the main unit's day of today, else its last day; with none, no day and
// the current date and time.
Document::ChangeDay Document::dayOfChange() const
{
    // Both branches set changeDate, but stripBoardDayUUID stays at its default when the main unit
    // has no day. A main unit without a day today but with an earlier last day has the change
    // dated on that last day.
    ChangeDay change;
    auto day = currentProduction_->stripBoardDayForDateForMainUnit(QDate::currentDate());
    if (!day)
        day = currentProduction_->lastMainUnitStripBoardDay();
    if (day) {
        change.stripBoardDayUUID = day->stripBoardDayUUID();
        // A strip board day supplies a date without a time, so midnight is added to get the date
        // and time the formatter takes.
        change.changeDate = dateStringForTransportingFromDate(
            QDateTime(currentProduction_->dateForStripBoardDayUUID(day->stripBoardDayUUID()), QTime(0, 0)));
    } else {
        change.changeDate = dateStringForTransportingFromDate(QDateTime::currentDateTime());
    }
    return change;
}

// Records a change in the eighths the schedule counts. The amount is passed without a sign and the
// type carries the direction: callers here use 1 for a scene that comes in, 2 for one that goes
// out, 3 for a gain and 4 for a loss. The callers run it inside runSceneCommand, so the entry is
// committed together with the change it describes.
void Document::logEighthsChange(const std::shared_ptr<Scene> &scene, qint64 changeType, qint64 eighths,
                                const ChangeDay &day)
{
    auto change = std::make_shared<EighthsChanged>();
    change->setProductionUUID(currentProduction_->productionUUID());
    // The scene's number, revision and episode are copied into the entry as they stand now, so the
    // scene must have them set before this is called.
    change->setSceneUUID(scene->sceneUUID());
    change->setSceneNumber(scene->sceneNumber());
    change->setChangeType(changeType);
    change->setEighths(eighths);
    change->setMethod(QStringLiteral("M"));
    change->setStripBoardDayUUID(day.stripBoardDayUUID);
    change->setChangeDate(day.changeDate);
    change->setScriptRevisionUUID(scene->scriptRevisionUUID());
    change->setEpisodeUUID(scene->episodeUUID());
    change->insertIntoDatabase(database_, true);
}

std::shared_ptr<ScriptPart> Document::addFirstScriptPart(const std::shared_ptr<Scene> &scene,
                                                         const QString &pageNumber)
{
    auto part = std::make_shared<ScriptPart>();
    part->setProductionUUID(currentProduction_->productionUUID());
    part->setSceneUUID(scene->sceneUUID());
    part->setPageNumber(pageNumber);
    part->setPageOrder(1);
    part->setPartType(1);
    part->setScriptText(localized(QStringLiteral("UNSPECIFIED")));
    part->insertIntoDatabase(database_, true);
    return part;
}

// Opening a scene.
void Document::sceneOpen(const QString &identifier)
{
    MainWindow *w = mainWindow();
    if (!w)
        return;
    bool ok = false;
    // The identifier is the row number as text, sent by the number button of the table. Text that
    // isn't a number opens nothing.
    const int row = identifier.toInt(&ok);
    if (!ok)
        return;
    // While skipIt_ is set, tableViewSelectionDidChange returns at once. That handler would
    // normally mirror the row into the other table, so both tables are set by hand here.
    skipIt_ = true;
    w->tvScenesCurrentScenes->clearSelection();
    w->tvDetails->clearSelection();
    w->tvScenesCurrentScenes->selectRow(row);
    w->tvDetails->selectRow(row);
    skipIt_ = false;
    openSceneForRow(row);
}

// Serves the two lists that have one table each, so a single selection is enough. The row is
// looked up in the shown list, which must therefore be the list this table displays.
void Document::openSceneFromTable(QTableView *table, const QString &identifier)
{
    bool ok = false;
    const int row = identifier.toInt(&ok);
    if (!ok)
        return;
    // The selection handler is kept quiet until the scene's window has been opened.
    skipIt_ = true;
    table->clearSelection();
    table->selectRow(row);
    openSceneForRow(row);
    skipIt_ = false;
}

void Document::previousSceneOpen(const QString &identifier)
{
    if (MainWindow *w = mainWindow())
        openSceneFromTable(w->tvScenesPrevious, identifier);
}

void Document::wishListSceneOpen(const QString &identifier)
{
    if (MainWindow *w = mainWindow())
        openSceneFromTable(w->tvScenesWishList, identifier);
}

// Opens whatever row is selected in the table, so callers select the row first. Without a
// selection openSceneForRow gets -1.
void Document::sceneEdit(QTableView *table)
{
    openSceneForRow(selectedRow(table));
}

// Takes the scene from shownScenes() rather than scenes(), so opening one scene doesn't by itself
// read a long list to its end. A row that yields no scene opens nothing.
void Document::openSceneForRow(int row)
{
    const auto scene = shownScenes().at(row);
    if (!scene)
        return;
    // An open window is recognized by the UUID of its scene and not by the record object, so it is
    // found even when it holds another object for the same scene.
    bringForwardOrOpenMatching<SceneWindowController>(
        [&](SceneWindowController *c) { return c->scene() && c->scene()->sceneUUID() == scene->sceneUUID(); },
        [this] { return new SceneWindowController(QStringLiteral("SceneWindowController"), false, this); },
        [&](SceneWindowController *made) { made->setScene(scene); });
}

// Adding scenes.
void Document::sceneAdd(QObject *)
{
    if (!yes(QStringLiteral("MESSAGE88TITLE"), QStringLiteral("Are you sure you want to add a new scene?"),
             {QStringLiteral("YES"), QStringLiteral("NO")}, 1))
        return;
    addSceneOfKind(false);
}

void Document::addPlaceholderScene(QObject *)
{
    addSceneOfKind(true);
}

// Adds a scene to the last selected episode, either a real one or a placeholder. The records are
// written first; the production's list, the tables and the statistics follow once the transaction
// has committed.
void Document::addSceneOfKind(bool placeholder)
{
    MainWindow *w = mainWindow();
    if (!w || !currentProduction_)
        return;
    const QString episodeUUID = lastSelectedEpisodeUUID();
    const auto revision = currentProduction_->latestScriptRevisionForEpisodeUUID(episodeUUID);
    // A scene belongs to a revision of its episode; a placeholder may wait for one.
    if (!revision && !placeholder) {
        Alerts::messageOnly(QStringLiteral("MESSAGE88TITLE"), QStringLiteral("MESSAGE88"));
        return;
    }
    // Declared outside the work because the lambda creates the scene and the code after the commit
    // still needs it.
    std::shared_ptr<Scene> scene;
    if (!runSceneCommand(QStringLiteral("Document, sceneAdd: adding the scene"), [&] {
            scene = std::make_shared<Scene>();
            const qint64 highest = currentProduction_->highestSceneNumberForEpisode(episodeUUID);
            scene->setProductionUUID(currentProduction_->productionUUID());
            scene->setEpisodeUUID(episodeUUID);
            // Numbering starts at 101 in an episode without numbered scenes and otherwise goes on
            // from the highest: after 114 comes 115.
            scene->setSceneNumber(highest == 0 ? QStringLiteral("101") : QString::number(highest + 1));
            scene->setCurrentVersionFlag(true);
            scene->setScriptPageNumber(currentProduction_->lastPageNumberForEpisodeUUID(episodeUUID));
            scene->setIncludedFlag(true);
            scene->setScriptRevisionUUID(revision ? revision->scriptRevisionUUID() : QString());
            scene->setSceneLocationUUID(QString());
            scene->setSortOrder(currentProduction_->newSceneSortOrderForEpisodeUUID(episodeUUID));
            // A real scene starts with one eighth, and the log entry below reports that same
            // eighth. A placeholder starts with none, so there is nothing to log for it. The two
            // places must agree on the amount.
            scene->setScriptedEighths(placeholder ? 0 : 1);
            scene->setHasHeadingFlag(true);
            scene->setPlaceholderSceneFlag(placeholder);
            scene->insertIntoDatabase(database_, true);
            if (!placeholder) {
                // This day is built by hand and not by dayOfChange: it names no strip board day
                // and carries today's date as month, day and year.
                ChangeDay today;
                today.changeDate = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
                logEighthsChange(scene, 1, 1, today);
            }
            // Comes after the insertion, because the part refers to the scene's UUID and takes
            // over its page number.
            addFirstScriptPart(scene, scene->scriptPageNumber());
        }))
        return;
    appendHeld(currentProduction_->scenes(), scene);
    // With another list shown the scene is in the file and in the production, but the rows on
    // screen belong to that list and stay untouched. No window is opened then.
    if (currentScenesList_ != 1)
        return;
    scenes().append(scene);
    reloadTablesOfList(1);
    // The scene was appended, so it stands in the last row whatever the sort order is. Selecting
    // that row is what lets sceneEdit open the right scene.
    const int row = int(scenes().size()) - 1;
    w->tvDetails->selectRow(row);
    w->tvDetails->scrollTo(w->tvDetails->model()->index(row, 0));
    sceneEdit(w->tvDetails);
    fillStatistics();
}

// Deleting a scene with its earlier versions.
void Document::sceneDelete(QObject *)
{
    MainWindow *w = mainWindow();
    const int row = selectedRow(w ? w->tvDetails : nullptr);
    if (row < 0 || row >= scenes().size())
        return;
    if (!yes(QStringLiteral("MESSAGE82TITLE"), QStringLiteral("MESSAGE83"),
             {QStringLiteral("NO"), QStringLiteral("YES")}, 2))
        return;
    // The shared pointer keeps the record alive through the deletion and the removals from the
    // lists below.
    const auto scene = scenes().at(row);
    // The scene's own window is closed before anything is deleted, so it can't go on editing the
    // scene.
    if (auto *open = windowControllerOfType<SceneWindowController>([&](SceneWindowController *c) {
            return c->scene() && c->scene()->sceneUUID() == scene->sceneUUID();
        }))
        open->close();
    RecordList<Scene> versions;
    if (!runSceneCommand(QStringLiteral("Document, sceneDelete: deleting the scene"), [&] {
            // An omitted scene isn't counted, so its deletion takes no eighths away and is not
            // logged.
            if (scene->includedFlag())
                logEighthsChange(scene, 2, scene->scriptedEighths(), dayOfChange());
            // The scene and its earlier versions are deleted under one group UUID, which marks
            // them as parts of a single deletion.
            const QString group = Record::newUUID();
            currentProduction_->deleteSceneUUIDInDeleteGroupUUIDDeleteStripBoardIfEmpty(scene->sceneUUID(),
                                                                                        group, false);
            // A scene without a number has no other versions: every other scene without one is a wish.
            if (!scene->sceneNumber().isEmpty()) {
                currentProduction_->retainScenesForSceneNumberInEpisodeUUID(versions, scene->sceneNumber(),
                                                                            scene->episodeUUID());
                // The versions fetched by number can include the selected scene itself, which has
                // already been deleted above, so it is passed over here.
                for (const auto &version : std::as_const(versions))
                    if (version->sceneUUID() != scene->sceneUUID())
                        currentProduction_->deleteSceneUUIDInDeleteGroupUUIDDeleteStripBoardIfEmpty(
                            version->sceneUUID(), group, false);
            }
        })) {
        versions.clear();
        return;
    }
    // A window left open on an earlier version would edit a scene that is gone.
    for (const auto &version : std::as_const(versions))
        if (auto *open = windowControllerOfType<SceneWindowController>([&](SceneWindowController *c) {
                return c->scene() && c->scene()->sceneUUID() == version->sceneUUID();
            }))
            open->close();
    // Balances the retain made inside the work. It waits until the windows are closed, since that
    // loop still reads the versions.
    currentProduction_->releaseScenesAlsoDeleting(versions, false);
    scenes().removeAt(row);
    currentProduction_->scenes().removeOne(scene);
    // The cache keeps values by scene UUID, so the entry of the deleted scene is dropped before
    // the tables are reloaded.
    sceneRowCache_->forget(scene->sceneUUID());
    reloadTablesOfList(1);
    fillStatistics();
}

// Revising a scene into the latest revision of its episode. The current version keeps the scene's UUID, so
// its credits, strip, characters, notes and breakdown stay with it; the version it was is kept under a new
// UUID with copies of its script parts.
void Document::sceneRevise(QObject *)
{
    MainWindow *w = mainWindow();
    const int row = selectedRow(w ? w->tvDetails : nullptr);
    if (row < 0 || row >= scenes().size()) {
        Alerts::messageOnly(QStringLiteral("MESSAGE85TITLE"), QStringLiteral("MESSAGE85"));
        return;
    }
    const auto scene = scenes().at(row);
    const auto latest = currentProduction_->latestScriptRevisionForEpisodeUUID(scene->episodeUUID());
    if (!latest || scene->scriptRevisionUUID() == latest->scriptRevisionUUID()) {
        Alerts::messageOnly(QStringLiteral("MESSAGE85TITLE"), QStringLiteral("MESSAGE87"));
        return;
    }
    // Kept for two uses: the archived version is filed under this revision, and the scene gets it
    // back if the transaction fails.
    const QString previousRevision = scene->scriptRevisionUUID();
    if (!runSceneCommand(QStringLiteral("Document, sceneRevise: revising the scene"), [&] {
            auto archived = std::make_shared<Scene>();
            // The copy goes from the scene into the argument. The archived record has a UUID of
            // its own, which the copied script parts are given below.
            scene->copyFromScene(archived);
            archived->setCurrentVersionFlag(false);
            archived->setScriptRevisionUUID(previousRevision);
            archived->insertIntoDatabase(database_, true);
            RecordList<ScriptPart> parts;
            currentProduction_->retainScriptPartsForSceneUUID(parts, scene->sceneUUID());
            // Copies are inserted in page order, so the archived version receives its parts in the
            // same sequence as the scene has them.
            std::stable_sort(parts.begin(), parts.end(), sortByPageOrder<ScriptPart>);
            for (const auto &part : std::as_const(parts)) {
                auto copy = std::make_shared<ScriptPart>();
                part->copyFromScriptPart(copy);
                copy->setSceneUUID(archived->sceneUUID());
                copy->insertIntoDatabase(database_, true);
            }
            currentProduction_->releaseScriptPartsAlsoDeleting(parts, false);
            // The scene moves to the latest revision only after the archive and its parts have
            // been written, so those are made from the scene as it was.
            scene->setScriptRevisionUUID(latest->scriptRevisionUUID());
            scene->setCurrentVersionFlag(true);
            scene->save();
        })) {
        // The failed transaction doesn't undo changes to the object in memory. An open window may
        // still hold this record, so its earlier revision is put back.
        scene->setScriptRevisionUUID(previousRevision);
        return;
    }
    std::stable_sort(scenes().begin(), scenes().end(), sortBySortOrder<Scene>);
    // The row's cached values date from the earlier revision and must go before the tables are
    // drawn again.
    sceneRowCache_->forget(scene->sceneUUID());
    reloadTablesOfList(1);
    w->tvDetails->selectRow(row);
    sceneEdit(w->tvDetails);
}

// Moving a scene in the running order.
void Document::sceneUp(QObject *)
{
    moveSelectedScene(-1);
}

void Document::sceneDown(QObject *)
{
    moveSelectedScene(1);
}

// Moves the selected scene by one row, -1 for up and 1 for down, and writes the new running order
// to the file. A move past either end does nothing: the first row moved up has target -1.
void Document::moveSelectedScene(int by)
{
    MainWindow *w = mainWindow();
    const int row = selectedRow(w ? w->tvDetails : nullptr);
    const int target = row + by;
    if (row < 0 || target < 0 || target >= scenes().size())
        return;
    // A search lists only its matches, and another sort shows no running order: numbering the rows would
    // scramble it.
    if (!w->tfSearchScenes->text().isEmpty() || !w->tfSearchScript->text().isEmpty() ||
        scenesCurrentSortOrderIdentifier_ != QLatin1String("sceneNumber"))
        return;
    const auto scene = scenes().at(row);
    if (!runSceneCommand(QStringLiteral("Document, sceneUp:/sceneDown: renumbering"), [&] {
            // The whole list is numbered again from 1 and not just the two rows exchanged. With A,
            // B, C in rows 0 to 2, moving C up gives A, C, B, which are saved as 1, 2, 3. Gaps or
            // duplicates in the old numbers disappear on the way.
            scenes().move(row, target);
            for (int i = 0; i < scenes().size(); ++i) {
                scenes().at(i)->setSortOrder(i + 1);
                scenes().at(i)->save();
            }
        }))
        return;
    std::stable_sort(scenes().begin(), scenes().end(), sortBySortOrder<Scene>);
    reloadTablesOfList(1);
    // The row is found again by the record, so the selection follows the scene to its new place.
    const int moved = int(scenes().indexOf(scene));
    w->tvDetails->selectRow(moved);
    if (by < 0) {
        // A scene just moved up has at least one row below it, so it can go down again; it can go
        // further up unless it has reached row 0. The other branch is the mirror image.
        w->cmdSceneDown->setEnabled(true);
        w->cmdSceneUp->setEnabled(moved > 0);
    } else {
        w->cmdSceneUp->setEnabled(true);
        w->cmdSceneDown->setEnabled(moved < scenes().size() - 1);
    }
}

// Making a previous version current again, within its own episode.
void Document::makeSceneCurrent(QObject *)
{
    MainWindow *w = mainWindow();
    const int row = selectedRow(w ? w->tvScenesPrevious : nullptr);
    // The rows of scenes() are previous versions only while list 2 is shown. Without that check
    // the row could pick a scene out of another list.
    if (row < 0 || row >= scenes().size() || currentScenesList_ != 2)
        return;
    const auto scene = scenes().at(row);
    if (!yes(QStringLiteral("MESSAGE97TITLE"),
             localized(QStringLiteral("MESSAGE97")).arg(scene->sceneNumber()),
             {QStringLiteral("NO"), QStringLiteral("YES")}, 2))
        return;
    if (!runSceneCommand(QStringLiteral("Document, makeSceneCurrent: making the version current"), [&] {
            // The version now in force is read before retireSceneNumber runs and before this
            // version's flag is set, because the entries logged below compare the two.
            const auto current = currentProduction_->currentVersionOfSceneFromEpisodeUUID(
                scene->sceneNumber(), scene->episodeUUID());
            const bool currentIncluded = current && current->includedFlag();
            const qint64 currentEighths = current ? current->scriptedEighths() : 0;
            const ChangeDay day = dayOfChange();
            // An omitted version in place of one omitted or absent changes nothing the schedule counts.
            const bool bothOmitted = !currentIncluded && !scene->includedFlag();
            // At most one entry is logged. If both versions are included, with 5 eighths in the
            // current one and 8 in this one, the entry has type 3 and 3 eighths; the other way
            // round it has type 4 and 3. Equal amounts log nothing. When just one of them is
            // included, its full amount comes in or goes out.
            if (!currentIncluded && scene->includedFlag())
                logEighthsChange(scene, 1, scene->scriptedEighths(), day);
            else if (currentIncluded && !scene->includedFlag())
                logEighthsChange(scene, 2, currentEighths, day);
            else if (!bothOmitted && currentEighths < scene->scriptedEighths())
                logEighthsChange(scene, 3, scene->scriptedEighths() - currentEighths, day);
            else if (!bothOmitted && currentEighths > scene->scriptedEighths())
                logEighthsChange(scene, 4, currentEighths - scene->scriptedEighths(), day);
            // The number is retired first and this version marked afterwards, so that the flag set
            // here is the one that stays.
            currentProduction_->retireSceneNumber(scene->sceneNumber(), scene->episodeUUID());
            scene->setCurrentVersionFlag(true);
            scene->save();
        }))
        return;
    // The list of previous versions now holds the version replaced, not this one.
    displaySceneList(2);
}

// The wish list.
void Document::wishSceneAdd(QObject *)
{
    MainWindow *w = mainWindow();
    if (!w || !currentProduction_)
        return;
    const QString episodeUUID = lastSelectedEpisodeUUID();
    const auto revision = currentProduction_->latestScriptRevisionForEpisodeUUID(episodeUUID);
    // Unlike a placeholder, a wish needs a revision of the episode to belong to.
    if (!revision) {
        Alerts::messageOnly(QStringLiteral("MESSAGE88TITLE"), QStringLiteral("MESSAGE88"));
        return;
    }
    std::shared_ptr<Scene> scene;
    if (!runSceneCommand(QStringLiteral("Document, wishSceneAdd: adding the scene"), [&] {
            scene = std::make_shared<Scene>();
            scene->setProductionUUID(currentProduction_->productionUUID());
            scene->setEpisodeUUID(episodeUUID);
            // A wish has no scene number and isn't a current version; sceneDelete relies on the
            // missing number to tell such scenes from numbered ones. No change of eighths is
            // logged for it either.
            scene->setSceneNumber(QString());
            scene->setCurrentVersionFlag(false);
            scene->setScriptPageNumber(currentProduction_->lastPageNumberForEpisodeUUID(episodeUUID));
            scene->setIncludedFlag(true);
            scene->setScriptRevisionUUID(revision->scriptRevisionUUID());
            scene->setSortOrder(currentProduction_->newSceneSortOrderForEpisodeUUID(episodeUUID));
            scene->setScriptedEighths(1);
            scene->setHasHeadingFlag(true);
            scene->insertIntoDatabase(database_, true);
            addFirstScriptPart(scene, scene->scriptPageNumber());
        }))
        return;
    appendHeld(currentProduction_->scenes(), scene);
    // The list and its selection are touched only while the wish list is shown, but the new
    // scene's window below opens in either case.
    if (currentScenesList_ == 3) {
        scenes().append(scene);
        reloadTablesOfList(3);
        w->tvScenesWishList->selectRow(int(scenes().size()) - 1);
    }
    auto *controller = new SceneWindowController(QStringLiteral("SceneWindowController"), true, this);
    // The controller gets its scene before it joins the document and is shown, so the window has
    // its content from the start.
    controller->setScene(scene);
    addWindowController(controller);
    controller->showWindow();
}

// Works from a UUID alone, so the scene needn't be in the list shown. The maker answers null when
// there is no production or no scene with that UUID, and otherwise hands over a window with its
// scene already set.
void Document::showScene(const QString &sceneUUID)
{
    bringForwardOrOpenMatching<SceneWindowController>(
        [&](SceneWindowController *c) { return c->scene() && c->scene()->sceneUUID() == sceneUUID; },
        [&]() -> SceneWindowController * {
            auto scene = currentProduction_ ? currentProduction_->getSceneForUUID(sceneUUID) : nullptr;
            if (!scene)
                return nullptr;
            auto *made = new SceneWindowController(QStringLiteral("SceneWindowController"), false, this);
            made->setScene(scene);
            return made;
        });
}

// Hands every scene window the scene it already shows, which makes it take up that scene anew.
// Windows of other kinds and scene windows without a scene are passed over.
void Document::refreshSceneWindowsForLocationChanges()
{
    for (WindowController *controller : windowControllers())
        if (auto *sceneWindow = dynamic_cast<SceneWindowController *>(controller);
            sceneWindow && sceneWindow->scene())
            sceneWindow->setScene(sceneWindow->scene());
}

// First half of a pair with didImportScript. Scene windows are closed before the import changes
// what they show, and the number of scene locations is noted for comparison; -1 stands for no
// production.
void Document::willImportScript()
{
    closeAllSceneWindows();
    sceneLocationsBeforeImport_ = currentProduction_ ? currentProduction_->totalSceneLocations() : -1;
}

void Document::didImportScript()
{
    if (!currentProduction_)
        return;
    refillCurrentScenes();
    const qint64 before = sceneLocationsBeforeImport_;
    // The noted count is used once. Back at -1, it makes a later call without willImportScript
    // refresh the windows instead of comparing with an old number.
    sceneLocationsBeforeImport_ = -1;
    // Windows are refreshed when locations were added or the earlier count is unknown. With 12
    // before and 12 after nothing happens; with 13 after they are refreshed.
    if (before < 0 || currentProduction_->totalSceneLocations() > before)
        refreshSceneWindowsForLocationChanges();
}

// A wish is deleted alone: it has no number and so no earlier versions to look for, and the
// deletion gets a group UUID of its own. No eighths are logged and the statistics aren't
// recalculated.
void Document::wishSceneDelete(QObject *)
{
    MainWindow *w = mainWindow();
    const int row = selectedRow(w ? w->tvScenesWishList : nullptr);
    if (row < 0 || row >= scenes().size() || currentScenesList_ != 3)
        return;
    if (!yes(QStringLiteral("MESSAGE82TITLE"), QStringLiteral("MESSAGE83"),
             {QStringLiteral("NO"), QStringLiteral("YES")}, 2))
        return;
    const auto scene = scenes().at(row);
    if (auto *open = windowControllerOfType<SceneWindowController>([&](SceneWindowController *c) {
            return c->scene() && c->scene()->sceneUUID() == scene->sceneUUID();
        }))
        open->close();
    if (!runSceneCommand(QStringLiteral("Document, wishSceneDelete: deleting the scene"), [&] {
            currentProduction_->deleteSceneUUIDInDeleteGroupUUIDDeleteStripBoardIfEmpty(
                scene->sceneUUID(), Record::newUUID(), false);
        }))
        return;
    scenes().removeAt(row);
    currentProduction_->scenes().removeOne(scene);
    reloadTablesOfList(3);
}

// Episodes.
void Document::addEpisode(QObject *)
{
    MainWindow *w = mainWindow();
    if (!w || !currentProduction_)
        return;
    if (!yes(localized(QStringLiteral("Add Episode")),
             localized(QStringLiteral("Are you sure you want to add a new episode?")),
             {QStringLiteral("YES"), QStringLiteral("NO")}, 1))
        return;
    RecordList<Episode> &episodes = currentProduction_->episodes();
    std::shared_ptr<Episode> episode;
    if (!runSceneCommand(QStringLiteral("Document, addEpisode: adding the episode"), [&] {
            // The new episode is placed behind the others: its sort order is one above the highest
            // in use, or 1 when there are no episodes yet.
            qint64 highest = 0;
            for (const auto &other : std::as_const(episodes))
                highest = std::max(highest, other->sortOrder());
            episode = std::make_shared<Episode>();
            episode->setProductionUUID(currentProduction_->productionUUID());
            episode->setEpisodeNumber(currentProduction_->newEpisodeNumber());
            episode->setUnitUUID(currentProduction_->mainUnitUUID());
            episode->setSortOrder(highest + 1);
            episode->setShowUnscheduledStripsFlag(true);
            episode->insertIntoDatabase(database_, true);
        }))
        return;
    // The episode joins the production's list only after the commit, so a failed insertion leaves
    // no entry without a record behind it.
    appendHeld(episodes, episode);
    reloadEpisodeSelector();
    {
        const QSignalBlocker blocker(w->cmbEpisode);
        // The selector is filled in the order of the production's list, where the new episode was
        // just appended, so the last entry is the new one.
        w->cmbEpisode->setCurrentIndex(w->cmbEpisode->count() - 1);
    }
    // Called by hand because choosing an entry in code isn't a choice by the user. It remembers
    // the new episode and fills the shown list for it.
    comboBoxSelectionDidChange();
    // A single episode needs no choice between its own totals and those of the series.
    // displaySceneList settles this itself just for the list of current scenes, so it is repeated
    // here for the other lists.
    if (w->cmbEpisode->count() < 2) {
        UserDefaults::standard().setInteger(0, KORVANESceneTotalsSelectedTab);
        w->segTotals->hide();
    } else {
        w->segTotals->show();
    }
}

void Document::deleteEpisode(QObject *)
{
    MainWindow *w = mainWindow();
    const auto episode = selectedEpisode();
    if (!w || !episode)
        return;
    if (!yes(localized(QStringLiteral("Delete Episode")),
             localized(QStringLiteral("Are you sure you want to delete this episode?")),
             {QStringLiteral("YES"), QStringLiteral("NO")}, 1))
        return;
    // The answer may have come after another window added to the episode.
    if (!currentProduction_->episodeCanBeDeleted(episode->episodeUUID())) {
        Alerts::messageOnly(localized(QStringLiteral("Delete Episode")),
                            localized(QStringLiteral("EPISODENOTDELETABLE")));
        w->cmdDeleteEpisode->hide();
        return;
    }
    // Taken before the selector is filled again, since afterwards the position of the deleted
    // episode can no longer be asked for.
    const int index = w->cmbEpisode->currentIndex();
    if (!runSceneCommand(QStringLiteral("Document, deleteEpisode: deleting the episode"),
                         [&] { currentProduction_->deleteEpisode(episode->episodeUUID()); }))
        return;
    currentProduction_->episodes().removeOne(episode);
    // Keeps comboBoxSelectionDidChange from acting while the selector is half filled. It must be
    // off again before the call below, which would otherwise return at once.
    skipIt_ = true;
    reloadEpisodeSelector();
    skipIt_ = false;
    {
        const QSignalBlocker blocker(w->cmbEpisode);
        // The same position now holds the next episode. Of three episodes, deleting the one at 1
        // selects the former third; deleting the one at 2 leaves no entry there, so the selection
        // goes to 0.
        w->cmbEpisode->setCurrentIndex(index < w->cmbEpisode->count() ? index : 0);
    }
    comboBoxSelectionDidChange();
    if (const auto now = selectedEpisode())
        UserDefaults::standard().setString(
            now->episodeUUID(),
            QStringLiteral("QXLastSelectedEpisode%1").arg(currentProduction_->productionUUID()));
}
