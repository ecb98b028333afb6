// The shoot-day window's slates and wild tracks: the delete buttons and their rights, deleting a row's
// shot, a row's photos and clip editor, and the search rows.

#include "shootdays/ShootDaysViewController.h"

#include "shootdays/ShootDayLogPane.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/Take.h"
#include "platform/util/DateUtil.h"
#include "platform/util/StringUtil.h"
#include "shootdays/ShootDayClipRowsModel.h"
#include "shootdays/ShootDayClipSearch.h"
#include "shootdays/ShootDayClips.h"
#include "shootdays/ShootDayNumbering.h"
#include "shot/ShotWindowController.h"
#include "takes/CompleteClipEditWindowController.h"
#include "takes/TakePhotoFolders.h"
#include "takes/TakeTableCellIdentifier.h"
#include "takes/WildTrackEditWindowController.h"
#include "ui/AlertWindowController.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"
#include "ui/ProductionDocument.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <optional>

using namespace ShootDayNumbering;

// ---- the delete buttons ----

void ShootDaysViewController::configureSlatesButtons()
{
    // A view has no selection model until it is given a model, hence the null test before asking
    // for the selection.
    const bool selected = lstSlates->selectionModel() && lstSlates->selectionModel()->hasSelection();
    // Hiding the button is only for show; deleteShotOfSelectedRow tests the day and the rights
    // again.
    cmdSlateDelete->setVisible(currentlyEditingShootDay_ && selected && userMayEditDays());
}

void ShootDaysViewController::configureWildTrackButtons()
{
    const bool selected = lstWildTracks->selectionModel() && lstWildTracks->selectionModel()->hasSelection();
    cmdWildTrackDelete->setVisible(currentlyEditingShootDay_ && selected && userMayEditDays());
}

// Title, message and buttons are passed as keys and localised here, so callers must not localise
// them first. The answer counts buttons from 1: with {NO, YES}, NO is 1 and YES is 2. A missing
// second button becomes an empty text through value().
int ShootDaysViewController::confirm(const QString &title, const QString &message, const QStringList &buttons,
                                     int noButton)
{
    AlertWindowController alert(QStringLiteral("AlertWindowController"), AlertWindowController::messageOnly,
                                localized(title), localized(message), localized(buttons.value(0)),
                                localized(buttons.value(1)), QString(), 1, 1, false);
    // Escape answers NO, whichever button is the default.
    alert.setEscapeButton(noButton);
    const int answer = alert.runModal();
    alert.close();
    return answer;
}

void ShootDaysViewController::deleteSlate(QObject *)
{
    deleteShotOfSelectedRow(true);
}

void ShootDaysViewController::deleteWildTrack(QObject *)
{
    deleteShotOfSelectedRow(false);
}

// Asks, closes the shot's window, deletes the shot with its takes, then loads the day again. The
// flag chooses between the slates and the wild tracks for the messages, the table and the list.
void ShootDaysViewController::deleteShotOfSelectedRow(bool slates)
{
    guarded(slates ? QStringLiteral("deleteSlate:") : QStringLiteral("deleteWildTrack:"), [&] {
        // The rights are the command's own, whatever the button showed.
        if (!currentlyEditingShootDay_ || !userMayEditDays())
            return;
        const int answer = slates ? confirm(QStringLiteral("MESSAGE121TITLE"), QStringLiteral("MESSAGE121"),
                                            {QStringLiteral("NO"), QStringLiteral("YES")}, 1)
                                  : confirm(QStringLiteral("MESSAGE121ATITLE"), QStringLiteral("MESSAGE121A"),
                                            {QStringLiteral("NO"), QStringLiteral("YES")}, 1);
        // Only an explicit YES goes on. Escape gives 1, the NO button.
        if (answer != 2)
            return;
        // The row is looked up after the question, so it is the selection at the time of the
        // answer that counts. An unselected table or a clip without a shot ends the command
        // quietly.
        const auto clip =
            clipOfSelectedRow(slates ? lstSlatesFixed : lstWildTracksFixed, slates ? shots_ : wildTracks_);
        if (!clip || !clip->shot)
            return;
        // The shot's open window goes first, without asking.
        if (document_)
            if (ShotWindowController *window =
                    ShotWindowController::shotWindowForShotUUID(document_, clip->shot->shotUUID()))
                window->close();
        deleteShot(clip);
        // The day is set again to refresh the window after the deletion. The local copy keeps it
        // alive while the setter works on the member it came from.
        const auto reload = currentlyEditingShootDay_;
        setCurrentlyEditingShootDay(reload);
        if (slates) {
            configureSlatesButtons();
            // The remembered row may have been the deleted one, or may now belong to another clip.
            lastSelectedSlatesRow_ = -1;
        } else {
            configureWildTrackButtons();
        }
    });
}

// Everything the photo folders need is copied from the records first, because the takes are
// released and deleted before the folders are moved. If the deletion throws, the folders are not
// reached and the stills stay where they are.
void ShootDaysViewController::deleteShot(const std::shared_ptr<CompleteClip> &clip)
{
    const QString shotUUID = clip->shot->shotUUID();
    const QString slates = clip->shot->slates();
    RecordList<Take> takes;
    production_->retainTakesForShotUUID(takes, shotUUID);
    struct Folder {
        qint64 number;
        QString uuid;
    };
    // Number and UUID are noted per take while the take records are still held.
    QList<Folder> folders;
    for (const auto &take : std::as_const(takes))
        folders << Folder{take->takeNumber(), take->takeUUID()};
    production_->releaseTakesAlsoDeleting(takes, false);
    // A new UUID for each call gives every deleted shot a delete group of its own.
    production_->deleteShotWithDeleteGroup(shotUUID, Record::newUUID());
    // The stills of the deleted takes are set aside once the deletion is stored, so a slate given the same
    // text later starts with none.
    const QString master =
        AppServices::application() ? AppServices::application()->masterDataFolder() : QString();
    // Without a master data folder there are no folders to locate; the shot is already deleted by
    // then, and only the setting aside is skipped.
    if (master.isEmpty())
        return;
    const QString folder = TakePhotoFolders::productionFolder(master, production_->title());
    for (const Folder &take : std::as_const(folders))
        TakePhotoFolders::moveTakeFolderAside(folder, slates, take.number, take.uuid);
}

// ---- a row's buttons ----

void ShootDaysViewController::photosButtonClicked(const QString &cellIdentifier)
{
    guarded(QStringLiteral("photosButtonClicked:"), [&] {
        const auto id = TakeTableCellIdentifier::resolve(cellIdentifier);
        const CompleteClipList &list = id.tableNumber == ShootDayClipRowsModel::Slates ? shots_ : wildTracks_;
        const qsizetype row = id.rowIn(list);
        // A negative row means the identifier's clip is not in the list, for instance after a
        // search has narrowed it. A row without a take has no photos to show.
        if (row < 0 || !list.at(row)->take || !document_)
            return;
        document_->showPhotosForTakeUUID(list.at(row)->take->takeUUID());
    });
}

// Serves two buttons: the search row's, recognised by the clip UUID "0", starts a search, while
// any other identifier opens the editor for that clip.
void ShootDaysViewController::modifyCompleteClipSettings(const QString &cellIdentifier)
{
    const auto id = TakeTableCellIdentifier::resolve(cellIdentifier);
    if (id.completeClipUUID == QLatin1String("0")) {
        // The search row's "Search".
        searching_ = true;
        // Both tables are put in the searching state, although only the one on the visible tab is
        // searched below. clearSearch resets both in the same way.
        for (ShootDayClipRowsModel *model : {slatesModel_, wildTracksModel_})
            model->setSearching(true);
        // The current tab decides which table is searched, not the table number in the identifier.
        if (tbTabs->currentWidget() && tbTabs->currentWidget()->objectName() == QLatin1String("slatesTab"))
            searchSlates();
        else
            searchWildTracks();
        return;
    }
    guarded(QStringLiteral("modifyCompleteClipSettings:"), [&] {
        const bool slates = id.tableNumber == ShootDayClipRowsModel::Slates;
        CompleteClipList &list = slates ? shots_ : wildTracks_;
        ShootDayClipRowsModel *model = slates ? slatesModel_ : wildTracksModel_;
        const qsizetype row = id.rowIn(list);
        // While a search is on, the clip editor does not open; clearing the search allows it
        // again.
        if (row < 0 || !userMayEditDays() || searching_)
            return;
        const auto clip = list.at(row);
        QTableView *fixed = slates ? lstSlatesFixed : lstWildTracksFixed;
        // The model has one row ahead of the clips, so the clip at list position 4 is model row 5.
        fixed->selectionModel()->select(model->index(int(row) + 1, 0),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Both editors are run through the base type; the wild track editor differs only in the
        // class that is made.
        std::unique_ptr<CompleteClipEditWindowController> editor;
        if (slates)
            editor = std::make_unique<CompleteClipEditWindowController>(
                QStringLiteral("CompleteClipEditWindowController"), production_, clip, list);
        else
            editor = std::make_unique<WildTrackEditWindowController>(
                QStringLiteral("WildTrackEditWindowController"), production_, clip, list);
        editor->runModal();
        editor->close();
        // Every row of the edited shot is drawn again at its own place, from the records the editor changed.
        QList<qsizetype> rows;
        // A shot can fill several rows, one for each clip, so its rows are matched by shot UUID
        // and not by the edited clip alone. If the shot sits at positions 2, 3 and 7, all three
        // are collected.
        for (qsizetype i = 0; i < list.size(); ++i)
            if (list.at(i)->shot && clip->shot && list.at(i)->shot->shotUUID() == clip->shot->shotUUID())
                rows << i;
        if (rows.isEmpty())
            return;
        // These are positions in the list, without the extra leading row that was added for the
        // selection above.
        model->clipsChanged(rows);
        logPane_->postCompleteClipChanged(clip, {}); // every column of the clip's rows
    });
}

// ---- the search rows ----

void ShootDaysViewController::switchSearching(bool slates)
{
    // A reference, so the toggle changes the chosen table's own flag.
    bool &on = slates ? isSearching_ : isSearchingWildTracks_;
    // The state is flipped here and the button's check mark is then set from it, so the flag leads
    // and the button follows. The criteria are cleared in both directions, so a reopened search
    // row starts out empty.
    on = !on;
    (slates ? cmdClearSearchCriteria : cmdClearWildTracksSearchCriteria)->setVisible(on);
    (slates ? cmdEnableSearching : cmdEnableWildTrackSearching)->setChecked(on);
    ShootDayClipRowsModel *model = slates ? slatesModel_ : wildTracksModel_;
    model->clearCriteria();
    model->setSearchRowActive(on);
}

void ShootDaysViewController::searchSlatesChanged(QObject *)
{
    switchSearching(true);
}

void ShootDaysViewController::searchWildTracksChanged(QObject *)
{
    switchSearching(false);
}

void ShootDaysViewController::searchSlates()
{
    searchClips(true);
}

void ShootDaysViewController::searchWildTracks()
{
    searchClips(false);
}

// Searches in two passes. The first turns the criteria into a row filter, so fewer clips are read;
// the second tests the clips that were read, now with their scene numbers. The result replaces the
// table's list.
void ShootDaysViewController::searchClips(bool slates)
{
    if (!currentlyEditingShootDay_)
        return;
    ShootDayClipRowsModel *model = slates ? slatesModel_ : wildTracksModel_;
    CompleteClipList &list = slates ? shots_ : wildTracks_;
    // The records listed stay in memory while the day is read again, which finds and reuses them.
    const CompleteClipList previous = list;
    // Paired with endRefill after the guarded block, so the list changes only between the two
    // calls.
    model->beginRefill();
    guarded(slates ? QStringLiteral("searchSlates") : QStringLiteral("searchWildTracks"), [&] {
        // Always the whole day, never the last result: of its clips, those the criteria SQL can test leave
        // out are not read.
        CompleteClipList day, other;
        // The loader fills both kinds of clips; those of the other table land in "other" and are
        // dropped, so that table keeps its rows.
        const QHash<QString, QString> noScenes; // (the scene criterion is tested on the rows read)
        const ShootDayClipSearch prefilter(
            *production_, model->tableKind(),
            [model](const QString &column) { return model->criterion(column); }, lookupItems_, noScenes);
        const ShootDayClips::ClipRowFilter filter = prefilter.rowFilter();
        if (slates)
            ShootDayClips::loadClipsForStripBoardDayUUID(
                *production_, currentlyEditingShootDay_->stripBoardDayUUID(), true, day, other, filter);
        else
            ShootDayClips::loadClipsForStripBoardDayUUID(
                *production_, currentlyEditingShootDay_->stripBoardDayUUID(), true, other, day, filter);
        // The results keep the order the clips started in; the table's chosen order is not applied.
        ShootDayClips::sortByStartDateTime(day);
        // Each shot is listed once, however many of its clips were read, so its scene numbers are
        // asked for once.
        QStringList shotUUIDs;
        for (const auto &c : std::as_const(day))
            if (c->shot && !shotUUIDs.contains(c->shot->shotUUID()))
                shotUUIDs << c->shot->shotUUID();
        const QHash<QString, QString> scenes =
            shotUUIDs.isEmpty()
                ? QHash<QString, QString>()
                : ShootDayClips::sceneNumbersOfShots(*production_, shotUUIDs,
                                                     production_->totalEpisodes() >= 2, QStringLiteral(","));
        // Built anew because the first search was given an empty scene map and could not judge the
        // scene criterion.
        const ShootDayClipSearch search(
            *production_, model->tableKind(),
            [model](const QString &column) { return model->criterion(column); }, lookupItems_, scenes);
        // The list is assigned last, so an error in any step above leaves the table with the rows
        // it had.
        list = search.matching(day);
    });
    // The criteria stay in the search row; the totals still count the whole day.
    model->endRefill(true);
}

void ShootDaysViewController::clearSearchCriteria(QObject *)
{
    clearSearch(true);
}

void ShootDaysViewController::clearSearchCriteriaWildTracks(QObject *)
{
    clearSearch(false);
}

// Ends the searching state for both tables, but empties the criteria and reloads rows only for the
// one whose button was used.
void ShootDaysViewController::clearSearch(bool slates)
{
    searching_ = false;
    for (ShootDayClipRowsModel *model : {slatesModel_, wildTracksModel_})
        model->setSearching(false);
    // Without a day there is nothing to read again, so clearing the criteria is all that is left
    // to do.
    if (!currentlyEditingShootDay_) {
        (slates ? slatesModel_ : wildTracksModel_)->clearCriteria();
        return;
    }
    // The whole day again, in the table's order, with its totals; the other table keeps its rows.
    ShootDayClipRowsModel *model = slates ? slatesModel_ : wildTracksModel_;
    model->beginRefill();
    guarded(
        slates ? QStringLiteral("clearSearchCriteria:") : QStringLiteral("clearSearchCriteriaWildTracks:"),
        [&] {
            CompleteClipList other;
            if (slates) {
                ShootDayClips::loadClipsForStripBoardDayUUID(
                    *production_, currentlyEditingShootDay_->stripBoardDayUUID(), true, shots_, other);
                ShootDayClips::sortByStartDateTime(shots_);
                // Slates are put in start order first and then in the order of the log pane; wild
                // tracks keep the plain start order.
                logPane_->sortSlatesList();
            } else {
                ShootDayClips::loadClipsForStripBoardDayUUID(
                    *production_, currentlyEditingShootDay_->stripBoardDayUUID(), true, other, wildTracks_);
                ShootDayClips::sortByStartDateTime(wildTracks_);
            }
            // Counted again here because the whole day has just been read; searchClips leaves the
            // totals alone.
            showClipTotals();
        });
    // Called without the argument that searchClips passes to keep its criteria in the search row.
    model->endRefill();
}
