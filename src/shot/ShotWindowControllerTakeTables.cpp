// The shot window's take tables: their models and delegates, row counts, selection, stepping between takes
// and deleting them.

#include "shot/ShotWindowController.h"

#include "app/AppController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/Take.h"
#include "platform/util/StringUtil.h"
#include "shot/TakeListModel.h"
#include "shot/TakePhotoFolders.h"
#include "shot/TakeTableCellIdentifier.h"
#include "shot/TakeTableDelegate.h"
#include "shot/TakeTableModel.h"
#include "ui/Alerts.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {

const QStringList takeColumns{"openShot",
                              "displayTakeNumber",
                              "cameraTypeDescription",
                              "clipStatus",
                              "cameraRoll",
                              "clipNumber",
                              "soundRoll",
                              "mos",
                              "takeComplete",
                              "recordedTime",
                              "startDateTime",
                              "endDateTime",
                              "timecodeIn",
                              "timecodeOut",
                              "lens",
                              "filter",
                              "shotLookDescription",
                              "vfx",
                              "vfxNotes",
                              "shotDescription",
                              "selectComments",
                              "technicalComments",
                              "tailSticks",
                              "setup",
                              "showPhotos"};

int selectedRow(QTableView *table)
{
    if (!table || !table->selectionModel())
        return -1;
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// Shows the take of the nearest higher (next) or lower take number than the current take.
void stepToTake(ShotWindowController &controller, bool next)
{
    if (QWidget *focus = controller.window()->focusWidget())
        focus->clearFocus(); // a field being edited ends its editing and stores
    if (!controller.currentTake())
        return;
    const RecordList<CompleteClip> &list =
        controller.isWildTrack() ? controller.takesThisWildTrack() : controller.takesThisSlate();
    const qint64 current = controller.currentTake()->takeNumber();
    const qsizetype row = next ? TakeTableEdits::rowOfNextTake(list, current)
                               : TakeTableEdits::rowOfPreviousTake(list, current);
    if (row >= 0)
        controller.setupThisShotForTakeUUID(list.at(row)->take->takeUUID());
}

} // namespace

void ShotWindowController::attachTakeTables()
{
    const QString masterDataFolder =
        AppController::shared() ? AppController::shared()->masterDataFolder() : QString();
    takePhotoStates_ = std::make_shared<TakePhotoStates>(production_.get(), masterDataFolder);
    QTableView *tables[4] = {lstTakesThisSlate, lstTakesThisWildTrack, lstOtherSlates, lstOtherWildTracks};
    TakeListModel *lists[4] = {slateModel_, wildTrackModel_, otherSlatesModel_, otherWildTracksModel_};
    RecordList<CompleteClip> *rows[4] = {&takesThisSlate_, &takesThisWildTrack_, &otherSlates_,
                                         &otherWildTracks_};
    for (int i = 0; i < 4; ++i) {
        auto *model = new TakeTableModel(i + 1, rows[i], production_.get(), takePhotoStates_.get(), this);
        model->setColumnIdentifiers(takeColumns);
        model->setShotLookTypes(shotLookTypes_);
        takeTables_[i] = model;
        if (!tables[i])
            continue;
        tables[i]->setModel(model);
        tables[i]->setItemDelegate(new TakeTableDelegate(tables[i]));
        tables[i]->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::SelectedClicked);
        // The window refills its lists and resets the list models; the take tables follow, with the
        // rights and the photo states worked out again for the fill.
        if (lists[i])
            connect(lists[i], &QAbstractItemModel::modelReset, model, [this, model] {
                model->setEditRights(userMayLog());
                model->setShotLookTypes(shotLookTypes_);
                takePhotoStates_->refresh();
                model->reload();
            });
        QTableView *table = tables[i];
        connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, table] { tableViewSelectionDidChange(table); });
    }
    if (cmdTakePrevious)
        connect(cmdTakePrevious, &QPushButton::clicked, this, [this] { takePrevious(cmdTakePrevious); });
    if (cmdTakeNext)
        connect(cmdTakeNext, &QPushButton::clicked, this, [this] { takeNext(cmdTakeNext); });
    if (cmdTakeDelete)
        connect(cmdTakeDelete, &QPushButton::clicked, this, [this] { takeDelete(cmdTakeDelete); });
}

TakeTableModel *ShotWindowController::takeTableModel(int tableNumber) const
{
    return tableNumber >= 1 && tableNumber <= 4 ? takeTables_[tableNumber - 1] : nullptr;
}

int ShotWindowController::numberOfRowsInTableView(QTableView *tableView) const
{
    if (!tableView)
        return 0;
    if (tableView == lstScenesInShot)
        return int(scenesInShot_.size());
    if (tableView == lstTakesThisSlate)
        return int(takesThisSlate_.size());
    if (tableView == lstTakesThisWildTrack)
        return int(takesThisWildTrack_.size());
    if (tableView == lstOtherSlates)
        return int(otherSlates_.size());
    if (tableView == lstOtherWildTracks)
        return int(otherWildTracks_.size());
    return 0;
}

void ShotWindowController::tableViewSelectionDidChange(QTableView *tableView)
{
    if (!tableView)
        return;
    const bool slate = tableView == lstTakesThisSlate;
    if (slate || tableView == lstTakesThisWildTrack) {
        const RecordList<CompleteClip> &list = slate ? takesThisSlate_ : takesThisWildTrack_;
        const int row = selectedRow(tableView);
        for (QPushButton *button : {cmdTakePrevious, cmdTakeNext, cmdTakeDelete})
            if (button)
                button->setEnabled(false);
        if (row < 0 || row >= list.size() || takeRolling_)
            return;
        const auto &entry = list.at(row);
        if (lblSelectedShotTake && entry->take)
            lblSelectedShotTake->setText(entry->take->displayTakeNumber());
        if (cmdTakeDelete)
            cmdTakeDelete->setEnabled(true);
        if (cmdTakePrevious)
            cmdTakePrevious->setEnabled(row > 0);
        if (cmdTakeNext)
            cmdTakeNext->setEnabled(row < list.size() - 1);
        if (slate && entry->take && currentShot_)
            window()->setWindowTitle(QStringLiteral("%1 - %2 %3:%4")
                                         .arg(production_->title(), currentShot_->slates(),
                                              localized(QStringLiteral("TAKE")),
                                              entry->take->displayTakeNumber()));
    }
}

double ShotWindowController::splitViewConstrainSplitPositionOfSubviewAt(const QString &splitView,
                                                                        double proposed, int)
{
    if (splitView == QLatin1String("splitShotWindow"))
        return std::max(proposed, 267.0);
    if (splitView == QLatin1String("splitVideo")) {
        // The highest position allowed is 480: a divider dragged past it stops there rather than jumping back
        // from 490.
        if (proposed < 181.0)
            return 181.0;
        return std::min(proposed, 480.0);
    }
    return proposed;
}

void ShotWindowController::takePrevious(QObject *)
{
    stepToTake(*this, false);
}

void ShotWindowController::takeNext(QObject *)
{
    stepToTake(*this, true);
}

void ShotWindowController::takeDelete(QObject *)
{
    Alerts::guarded(QStringLiteral("Shot Window, takeDelete"), [this] {
        const QString deleteGroup = stringWithUUID();
        QTableView *table = isWildTrack_ ? lstTakesThisWildTrack : lstTakesThisSlate;
        const int row = selectedRow(table);
        RecordList<CompleteClip> &list = takeList();
        if (row < 0 || row >= list.size())
            return;
        const int answer =
            Alerts::alert(QStringLiteral("messageOnly"), localized(QStringLiteral("MESSAGE136TITLE")),
                          localized(QStringLiteral("MESSAGE136")),
                          {localized(QStringLiteral("NO")), localized(QStringLiteral("YES"))}, 1);
        if (answer != 2)
            return;
        TakeTableEdits edits(production_.get());
        const auto clip = list.at(row)->clip;
        // A deleted take's stills are set aside, so a take given its number later starts with none.
        const QString folder =
            AppController::shared() ? AppController::shared()->masterDataFolder() : QString();
        const auto setAside = [&](const CompleteClip &deleted) {
            if (folder.isEmpty() || !deleted.shot || !deleted.take)
                return;
            TakePhotoFolders::moveTakeFolderAside(
                TakePhotoFolders::productionFolder(folder, production_->title()), deleted.shot->slates(),
                deleted.take->takeNumber(), deleted.take->takeUUID());
        };
        const auto deletion = edits.deleteRow(list, row, isWildTrack_, deleteGroup, setAside);
        switch (deletion) {
        case TakeTableEdits::Deletion::None:
            return;
        case TakeTableEdits::Deletion::ClearClip: {
            takeTableModel(isWildTrack_ ? 2 : 1)->reload();
            const bool firstRecorded =
                !list.isEmpty() && list.first()->clip && list.first()->clip->recordedTime() > 0;
            buttonWithLabelEnabled(cmdRollContinuous, lblRollContinuous, firstRecorded);
            break;
        }
        case TakeTableEdits::Deletion::DeleteClip:
        case TakeTableEdits::Deletion::DeleteTake: {
            if (clip)
                tmpClips_.removeAll(clip);
            if (isWildTrack_)
                fillWildTrackTakes();
            else
                fillShotTakes();
            const RecordList<CompleteClip> &refilled = takeList();
            if (!refilled.isEmpty() && refilled.last()->take)
                setupThisShotForTakeUUID(refilled.last()->take->takeUUID());
            break;
        }
        }
        if (deletion != TakeTableEdits::Deletion::DeleteClip)
            NotificationCenter::defaultCenter().post(KorvaneShotChangedInShotWindowNotification,
                                                     currentShot_);
    });
}
