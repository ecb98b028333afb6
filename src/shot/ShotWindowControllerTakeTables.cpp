// The shot window's take tables: their models and delegates, row counts, selection, stepping between takes
// and deleting them.

#include "shot/ShotWindowController.h"

#include "lining/CameraLineViewController.h"
#include "lining/ShotScriptViewController.h"
#include "lists/LookupListAddition.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraLine.h"
#include "platform/data/records/CameraLinePart.h"
#include "platform/data/records/CameraModeType.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/ColorTemperatureType.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/FOrTStopType.h"
#include "platform/data/records/FrameRateType.h"
#include "platform/data/records/ISOType.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SelectType.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotLookType.h"
#include "platform/data/records/ShutterAngleType.h"
#include "platform/data/records/Slate.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakeType.h"
#include "platform/util/StringUtil.h"
#include "shot/ShotNotesWindowController.h"
#include "shot/ShotWindowControllerSupport.h"
#include "shot/TakeListModel.h"
#include "shot/TakeTableDelegate.h"
#include "shot/TakeTableModel.h"
#include "takes/TakePhotoFolders.h"
#include "takes/TakeTableCellIdentifier.h"
#include "ui/AlertWindowController.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <optional>
#include <stdexcept>

namespace {

int selectedRow(QTableView *table)
{
    return shotWindow::selectedTableRow(table);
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

// A reload of the table (a refill, a roll or a cut, an edit that moves the roll markers) selects again the
// clip the user had selected, while the list still holds it. The clip is remembered as it is selected: by the
// time the table is reset its list may already hold the new rows.
void keepSelectionOverReloads(QTableView *table, TakeTableModel *model)
{
    auto kept = std::make_shared<QString>();
    QObject::connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, table,
                     [table, model, kept] {
                         const int row = selectedRow(table);
                         const auto entry = row >= 0 ? model->rowAt(row) : nullptr;
                         *kept = entry && entry->clip ? entry->clip->clipUUID() : QString();
                     });
    QObject::connect(model, &QAbstractItemModel::modelReset, table, [table, model, kept] {
        if (kept->isEmpty() || selectedRow(table) >= 0)
            return;
        const QString clip = *kept;
        // From the end: the row kept is mostly of the latest take (a clip is on one row only).
        for (int row = model->rowCount() - 1; row >= 0; --row) {
            const auto entry = model->rowAt(row);
            if (entry && entry->clip && entry->clip->clipUUID() == clip) {
                table->selectRow(row);
                return;
            }
        }
        kept->clear();
    });
}

} // namespace

void ShotWindowController::attachTakeTables()
{
    const QString masterDataFolder =
        AppServices::application() ? AppServices::application()->masterDataFolder() : QString();
    takePhotoStates_ = std::make_shared<TakePhotoStates>(production_.get(), masterDataFolder);
    QTableView *tables[4] = {lstTakesThisSlate, lstTakesThisWildTrack, lstOtherSlates, lstOtherWildTracks};
    TakeListModel *lists[4] = {slateModel_, wildTrackModel_, otherSlatesModel_, otherWildTracksModel_};
    RecordList<CompleteClip> *rows[4] = {&takesThisSlate_, &takesThisWildTrack_, &otherSlates_,
                                         &otherWildTracks_};
    for (int i = 0; i < 4; ++i) {
        auto *model = new TakeTableModel(i + 1, rows[i], production_.get(), takePhotoStates_.get(), this);
        model->setColumnIdentifiers(TakeTableModel::takeColumnIdentifiers());
        takeTables_[i] = model;
        // The question comes once the cell's editor has closed.
        connect(
            model, &TakeTableModel::lookupValueTyped, this,
            [this, model](const QString &identifier, const QString &text) {
                lookupValueTyped(model, identifier, text);
            },
            Qt::QueuedConnection);
        connect(model, &TakeTableModel::cameraSettingCopied, this, [this] { takeTableChangedSettings(); });
        if (i < 2) {
            connect(model, &TakeTableModel::cameraRollsChanged, this,
                    [this, list = rows[i]](const QList<qsizetype> &changed) {
                        followTypedRolls(*list, changed);
                    });
            connect(model, &TakeTableModel::soundRollsChanged, this,
                    [this, list = rows[i]](const QList<qsizetype> &changed) {
                        followTypedRolls(*list, changed, true);
                    });
        }
        if (!tables[i])
            continue;
        tables[i]->setModel(model);
        tables[i]->setItemDelegate(new TakeTableDelegate(tables[i]));
        // Narrow columns for numbers, marks and flags; room for the texts.
        QHeaderView *header = tables[i]->horizontalHeader();
        header->setStretchLastSection(false);
        header->setDefaultSectionSize(62);
        for (const char *wide : {"openShot", "clipStatus", "selectTypeDescription", "shotLookDescription",
                                 "cameraMode", "takeType", "shotType", "setup", "showPhotos"})
            header->resizeSection(model->columnWithIdentifier(QString::fromLatin1(wide)), 84);
        for (const char *wider :
             {"startDateTime", "endDateTime", "timecodeIn", "timecodeOut", "vfxNotes", "shotDescription",
              "editorDescription", "selectComments", "technicalComments"})
            header->resizeSection(model->columnWithIdentifier(QString::fromLatin1(wider)), 130);
        // The editor's description shows in the slate tables only where the production uses it.
        if ((i == 0 || i == 2) &&
            production_->settingValueForKey(KORVANEUseEditorDescriptionFlag) == QLatin1String("0"))
            tables[i]->setColumnHidden(model->columnWithIdentifier(QStringLiteral("editorDescription")),
                                       true);
        // Clip numbers too, where the production logs none.
        if ((i == 0 || i == 2) &&
            production_->settingValueForKey(KORVANEHideClipNumbers).trimmed().toLongLong() == 1)
            tables[i]->setColumnHidden(model->columnWithIdentifier(QStringLiteral("clipNumber")), true);
        tables[i]->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::SelectedClicked);
        // The window refills its lists and resets the list models; the take tables follow, with the
        // rights, the lookup items and the photo states worked out again for the fill.
        if (lists[i])
            connect(lists[i], &QAbstractItemModel::modelReset, model, [this, model] {
                model->setEditRights(userMayLog());
                setTakeTableLookupItems(model);
                takePhotoStates_->refresh();
                model->reload();
            });
        // Rows the window appends (a new take's) are appended to the take table too: the rights, lookup
        // items and photo states read for the rows already there hold for them.
        if (lists[i]) {
            connect(
                lists[i], &QAbstractItemModel::rowsAboutToBeInserted, model,
                [model](const QModelIndex &, int first, int last) { model->beginAppendRows(first, last); });
            connect(lists[i], &QAbstractItemModel::rowsInserted, model,
                    [model](const QModelIndex &, int first, int) { model->endAppendRows(first); });
        }
        // A row the window reloads (a clip changed in another window) is redrawn in the take table too.
        if (lists[i])
            connect(lists[i], &QAbstractItemModel::dataChanged, model,
                    [model](const QModelIndex &from, const QModelIndex &to) {
                        const QStringList &theirs = TakeListModel::columnIdentifiers();
                        for (int row = from.row(); row <= to.row(); ++row) {
                            if (from.column() == to.column() && from.column() < theirs.size())
                                model->reloadRow(row, model->columnWithIdentifier(theirs.at(from.column())));
                            else
                                model->reloadRow(row);
                        }
                    });
        QTableView *table = tables[i];
        keepSelectionOverReloads(table, model);
        connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, table] { tableViewSelectionDidChange(table); });
    }
    setTakeTableLookupItems();
    // A list another window added to is read again once its own observers have rebuilt it.
    for (const QString &name :
         {CameraModeTypeAddedNotification, ShotLookTypeAddedNotification, ShutterAngleTypeAddedNotification,
          FOrTStopTypeAddedNotification, FrameRateTypeAddedNotification, ISOTypeAddedNotification,
          ColorTemperatureAddedNotification}) {
        NotificationCenter::defaultCenter().addObserver(this, name, [this](const Notification &) {
            QTimer::singleShot(0, this, [this] { setTakeTableLookupItems(); });
        });
    }
    if (lstScenesInShot && lstScenesInShot->selectionModel())
        connect(lstScenesInShot->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this] { tableViewSelectionDidChange(lstScenesInShot); });
    // The chosen row of the other slates and wild tracks shows under its table.
    const auto labelBelow = [](QTableView *table) -> QLabel * {
        if (!table || !table->parentWidget())
            return nullptr;
        auto *label = new QLabel(table->parentWidget());
        if (auto *box = qobject_cast<QBoxLayout *>(table->parentWidget()->layout())) {
            const int at = box->indexOf(table);
            if (at >= 0)
                box->insertWidget(at + 1, label);
        }
        return label;
    };
    lblSelectedSlate = labelBelow(lstOtherSlates);
    lblSelectedWildTrack = labelBelow(lstOtherWildTracks);
    if (tfWildTrackDescription)
        connect(tfWildTrackDescription, &QLineEdit::editingFinished, this,
                [this] { wildTrackDescriptionDidEndEditing(); });
    if (tfSHSceneNumber)
        connect(tfSHSceneNumber, &QLineEdit::editingFinished, this, [this] {
            guarded(QStringLiteral("controlTextDidEndEditing: tfSHSceneNumber"),
                    [this] { sceneNumberDidEndEditing(); });
        });
    if (cmdTakePrevious)
        connect(cmdTakePrevious, &QPushButton::clicked, this, [this] { takePrevious(cmdTakePrevious); });
    if (cmdTakeNext)
        connect(cmdTakeNext, &QPushButton::clicked, this, [this] { takeNext(cmdTakeNext); });
    if (cmdTakeDelete)
        connect(cmdTakeDelete, &QPushButton::clicked, this, [this] { takeDelete(cmdTakeDelete); });
}

namespace {

template <class T> RecordList<Record> asItems(const RecordList<T> &list)
{
    RecordList<Record> items;
    items.reserve(list.size());
    for (const auto &record : list)
        items << record;
    return items;
}

} // namespace

void ShotWindowController::followTypedRolls(const RecordList<CompleteClip> &list,
                                            const QList<qsizetype> &changedRows, bool sound)
{
    if (!shotScriptViewController_)
        return;
    for (CameraLineViewController *column : shotScriptViewController_->cameraLineViews()) {
        if (!column->camera())
            continue;
        // the camera's latest clip: the list runs in take order
        qsizetype latest = -1;
        for (qsizetype i = 0; i < list.size(); ++i)
            if (list.at(i)->camera && list.at(i)->camera->cameraUUID() == column->camera()->cameraUUID())
                latest = i;
        if (latest < 0 || !changedRows.contains(latest))
            continue;
        const CompleteClip &clip = *list.at(latest);
        if (sound && clip.clip)
            column->setSoundRoll(clip.clip->soundRoll());
        else if (!sound && clip.cameraRoll)
            column->setCameraRoll(clip.cameraRoll);
    }
}

void ShotWindowController::setTakeTableLookupItems(TakeTableModel *only)
{
    const std::pair<const char *, RecordList<Record>> items[] = {
        {"cameraMode", asItems(cameraModeTypes_)},
        {"shotLookDescription", asItems(shotLookTypes_)},
        {"shutterAngle", asItems(shutterAngleTypes_)},
        {"fOrTStop", asItems(fOrTStopTypes_)},
        {"frameRate", asItems(frameRateTypes_)},
        {"iso", asItems(isoTypes_)},
        {"colorTemperature", asItems(colorTemperatureTypes_)},
        {"selectTypeDescription", asItems(selectTypes_)},
        {"takeType", asItems(takeTypes_)},
    };
    for (TakeTableModel *model : takeTables_) {
        if (!model || (only && model != only))
            continue;
        for (const auto &[column, list] : items)
            model->setLookupItems(QString::fromLatin1(column), list);
    }
}

void ShotWindowController::lookupValueTyped(TakeTableModel *model, const QString &cellIdentifier,
                                            const QString &text)
{
    const QString column = TakeTableCellIdentifier::resolve(cellIdentifier).columnIdentifier;
    guarded(QStringLiteral("controlTextDidEndEditing: %1").arg(column), [&] {
        const qsizetype row = model->rowForCellIdentifier(cellIdentifier);
        const auto kind = LookupListAddition::kindForColumn(column);
        if (row < 0 || !kind)
            return; // the list was refilled since the cell was made
        const LookupListAddition::Answer answer = LookupListAddition::ask(*production_, *kind, text);
        if (!answer.item) {
            model->reloadRow(int(row));
            return;
        }
        std::shared_ptr<Record> item = answer.item;
        // The window's own observers rebuild the list before this goes on.
        if (answer.outcome == LookupListAddition::Outcome::Added)
            LookupListAddition::announce(*kind, this);
        setTakeTableLookupItems();
        const RecordList<Record> &items = model->lookupItems(column);
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (items.at(i)->uuid() == item->uuid()) {
                model->comboBoxSelectionDidChange(cellIdentifier, int(i));
                return;
            }
        }
        model->reloadRow(int(row));
    });
}

void ShotWindowController::takeTableChangedSettings()
{
    // A copy made for a camera's latest take becomes its lining column's setting, so the next take
    // carries the edit, as after the take editor.
    if (shotScriptViewController_)
        shotScriptViewController_->resetLastCameraSettings();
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
    if (tableView == lstScenesInShot) {
        // Only for those who may log the day: the others see the buttons as they were.
        if (!userMayLog())
            return;
        const int row = selectedRow(tableView);
        const bool selected = row >= 0 && row < scenesInShot_.size();
        cmdShotSceneRemove->setEnabled(selected);
        cmdShotSceneUp->setEnabled(selected && row > 0);
        cmdShotSceneDown->setEnabled(selected && row < scenesInShot_.size() - 1);
        return;
    }
    if (tableView == lstOtherSlates || tableView == lstOtherWildTracks) {
        const RecordList<CompleteClip> &list = tableView == lstOtherSlates ? otherSlates_ : otherWildTracks_;
        QLabel *label = tableView == lstOtherSlates ? lblSelectedSlate : lblSelectedWildTrack;
        const int row = selectedRow(tableView);
        if (!label || row < 0 || row >= list.size())
            return;
        const auto &entry = list.at(row);
        label->setText(
            QStringLiteral("%1: %2").arg(entry->shot ? entry->shot->slates() : QString(),
                                         entry->take ? entry->take->displayTakeNumber() : QString()));
        return;
    }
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
        if (slate && entry->take && currentShot_) {
            window()->setWindowTitle(QStringLiteral("%1 - %2 %3:%4")
                                         .arg(production_->title(), currentShot_->slates(),
                                              localized(QStringLiteral("TAKE")),
                                              entry->take->displayTakeNumber()));
            selectLiningColumnsForTake(entry->take);
        }
    }
}

void ShotWindowController::selectLiningColumnsForTake(const std::shared_ptr<Take> &take)
{
    if (!shotScriptViewController_ || !take)
        return;
    // Each column shows its camera's first line of the take, else the camera's first line not yet tied to a
    // take: the lines of every column are read at once.
    const auto columns = shotScriptViewController_->cameraLineViews();
    QStringList cameras;
    for (CameraLineViewController *column : columns)
        if (column->camera())
            cameras << column->camera()->cameraUUID();
    RecordList<CameraLine> lines;
    production_->retainCameraLinesForCameraUUIDsShownInTakeUUID(lines, cameras, take->takeUUID());
    const QString takeUUID = take->takeUUID();
    for (CameraLineViewController *column : columns) {
        if (!column->camera())
            continue;
        const QString camera = column->camera()->cameraUUID();
        std::shared_ptr<CameraLine> shown;
        for (const auto &line : std::as_const(lines)) {
            if (line->cameraUUID() != camera)
                continue;
            if (line->takeUUID() == takeUUID) {
                shown = line;
                break;
            }
            if (!shown && line->takeUUID().isEmpty())
                shown = line;
        }
        if (shown) {
            column->setCameraLine(shown);
            column->setNeedsDisplay();
        }
    }
    production_->releaseCameraLinesAlsoDeleting(lines, false);
}

double ShotWindowController::splitViewConstrainSplitPositionOfSubviewAt(const QString &splitView,
                                                                        double proposed, int)
{
    if (splitView == QLatin1String("splitShotWindow"))
        return std::max(proposed, 267.0);
    if (splitView == QLatin1String("splitVideo")) {
        // Up to 490 the divider stands where it is dragged; past 490 it goes back to 480.
        if (proposed < 181.0)
            return 181.0;
        return proposed > 490.0 ? 480.0 : proposed;
    }
    return proposed;
}

void ShotWindowController::constrainDividerOf(QSplitter *splitter)
{
    if (!splitter || splitter->count() != 2)
        return;
    // The divider of two panes stands where the first pane ends; a drag past a limit stops at the limit.
    connect(splitter, &QSplitter::splitterMoved, splitter, [splitter](int position, int index) {
        const int allowed =
            int(splitViewConstrainSplitPositionOfSubviewAt(splitter->objectName(), position, index));
        if (allowed == position)
            return;
        QList<int> sizes = splitter->sizes();
        const int total = sizes.value(0) + sizes.value(1);
        sizes = {allowed, std::max(0, total - allowed)};
        splitter->setSizes(sizes);
    });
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
    // Only those who may log the day delete its takes, whatever the button shows.
    if (!userMayLog())
        return;
    guarded(QStringLiteral("takeDelete"), [this] {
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
            AppServices::application() ? AppServices::application()->masterDataFolder() : QString();
        // The take is gone from the file by then: a folder that will not move is told once the window and
        // the other windows show the deletion.
        std::optional<std::runtime_error> folderProblem;
        const auto setAside = [&](const CompleteClip &deleted) {
            if (folder.isEmpty() || !deleted.shot || !deleted.take)
                return;
            try {
                TakePhotoFolders::moveTakeFolderAside(
                    TakePhotoFolders::productionFolder(folder, production_->title()), deleted.shot->slates(),
                    deleted.take->takeNumber(), deleted.take->takeUUID());
            } catch (const std::exception &error) {
                folderProblem.emplace(error.what());
            }
        };
        const auto deletion = edits.deleteRow(list, row, isWildTrack_, deleteGroup, setAside);
        switch (deletion) {
        case TakeTableEdits::Deletion::None:
            return;
        case TakeTableEdits::Deletion::ClearClip: {
            takeTableModel(isWildTrack_ ? 2 : 1)->reload();
            buttonWithLabelEnabled(cmdRollContinuous, lblRollContinuous, firstTakeRowWasShot());
            break;
        }
        case TakeTableEdits::Deletion::DeleteClip:
        case TakeTableEdits::Deletion::DeleteTake: {
            if (clip)
                tmpClips_.removeAll(clip);
            if (clip && deletion == TakeTableEdits::Deletion::DeleteClip) {
                // The deleted clip is handed back with the deletion.
                RecordList<Clip> gone{clip};
                production_->releaseClipsAlsoDeleting(gone, true);
            }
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
        if (folderProblem)
            throw *folderProblem;
    });
}

// ---- the slate heading ----

namespace {

int slateAlert(const char *messageKey, const QStringList &buttonKeys)
{
    QStringList buttons;
    for (const QString &key : buttonKeys)
        buttons << localized(key);
    return Alerts::alert(AlertWindowController::messageOnly, localized(QStringLiteral("SLATE")),
                         localized(QString::fromLatin1(messageKey)), buttons, 1);
}

// What a slate change writes, kept to put back should its transaction fail.
struct SlateChangeValues {
    struct TakeValues {
        std::shared_ptr<Take> take;
        qint64 number;
        QString shown;
    };
    QList<TakeValues> takes;
    QString slates, description;
    QList<std::pair<std::shared_ptr<Slate>, QString>> slateRecords;
    // the marks of the lining columns bound to those takes, with the take numbers they carry
    QList<std::pair<std::shared_ptr<CameraLinePart>, qint64>> marks;
};

} // namespace

void ShotWindowController::slateFieldDidEndEditing()
{
    if (skipIt_ || !currentShot_)
        return;
    // The questions below take the focus: the field's own end of editing must not come round again.
    const QSignalBlocker blocker(tfSHSlates);
    guarded(QStringLiteral("controlTextDidEndEditing: tfSHSlates"), [this] {
        const QString slate = tfSHSlates->text().trimmed().toUpper();
        tfSHSlates->setText(slate);
        const QString stored = currentShot_->slates();
        if (slate == stored && tfSHSceneNumber->isEnabled())
            return;
        const bool hadSlate = !stored.isEmpty();
        const auto refuse = [&](bool focus) {
            tfSHSlates->setText(stored);
            if (focus)
                tfSHSlates->setFocus();
        };
        if (slate.isEmpty()) {
            slateAlert("MESSAGE137", {QStringLiteral("OK")});
            refuse(false);
            return;
        }
        if (slate.compare(stored, Qt::CaseInsensitive) == 0)
            return;
        // Only YES changes a slate; Escape answers YES, the alert's other button.
        if (hadSlate && slateAlert("MESSAGE137A", {QStringLiteral("NO"), QStringLiteral("YES")}) != 2) {
            refuse(false);
            return;
        }
        const QString shotUUID = currentShot_->shotUUID();
        const QString episode = currentShot_->episodeUUID();
        const QString day = shootingOnShootDay_ ? shootingOnShootDay_->stripBoardDayUUID()
                                                : currentShot_->stripBoardDayUUID();
        if (production_->slateExistsIgnoreShotUUIDOnStripBoardDayUUIDForEpisodeUUID(slate, shotUUID, day,
                                                                                    episode)) {
            slateAlert("MESSAGE138", {QStringLiteral("OK")});
            refuse(true);
            return;
        }
        // A new slate numbers its takes from 1; a slate continued from an earlier day numbers them on after
        // that slate's highest take, in their order.
        qint64 firstNumber = 1;
        if (production_->slateExistsIgnoreShotUUIDForEpisodeUUID(slate, shotUUID, episode)) {
            if (slateAlert("SHOTUSEDONPREVDAY", {QStringLiteral("NO"), QStringLiteral("YES")}) != 2) {
                // A new slate instead: proposed only, stored when the user ends the editing again.
                tfSHSlates->setText(production_->nextFreeSlateForShootDayInEpisodeUUID(day, episode));
                tfSHSlates->setFocus();
                return;
            }
            firstNumber = production_->maxTakeNumberForSlate(slate) + 1;
        }
        QList<std::shared_ptr<Take>> takes = TakeTableEdits::takesOfRows(takeList());
        if (takes.isEmpty() && currentTake_ && firstNumber > 1)
            takes << currentTake_; // a continued slate numbers the take shown even with no rows yet
        const QString description =
            QStringLiteral("%1: %2").arg(localized(QStringLiteral("WILDTRACK")), slate);

        SlateChangeValues before;
        for (const auto &take : std::as_const(takes))
            before.takes.append({take, take->takeNumber(), take->displayTakeNumber()});
        before.slates = stored;
        before.description = currentShot_->description();
        RecordList<Slate> slateRecords;
        production_->retainSlatesForShotUUID(slateRecords, shotUUID);
        for (const auto &record : std::as_const(slateRecords))
            before.slateRecords.append({record, record->slate()});
        QSet<QString> takeUUIDs;
        for (const auto &take : std::as_const(takes))
            takeUUIDs.insert(take->takeUUID());
        const auto columns = shotScriptViewController_->cameraLineViews();
        for (CameraLineViewController *column : columns)
            if (column->cameraLine())
                for (const auto &part : std::as_const(column->cameraLine()->cameraLineParts()))
                    if (takeUUIDs.contains(part->takeUUID()))
                        before.marks.append({part, part->takeNumber()});
        QHash<qint64, qint64> renumbered;
        try {
            Transaction transaction(production_->database(), Transaction::Kind::Immediate);
            renumbered = TakeTableEdits::renumberTakes(takes, firstNumber);
            currentShot_->setSlates(slate);
            if (isWildTrack_)
                currentShot_->setDescription(description);
            currentShot_->save();
            for (const auto &record : std::as_const(slateRecords)) {
                record->setSlate(slate);
                record->save();
            }
            transaction.commit();
        } catch (...) {
            for (const auto &values : std::as_const(before.takes)) {
                values.take->setTakeNumber(values.number);
                values.take->setDisplayTakeNumber(values.shown);
            }
            currentShot_->setSlates(before.slates);
            currentShot_->setDescription(before.description);
            for (const auto &[record, text] : std::as_const(before.slateRecords))
                record->setSlate(text);
            // the marks go back with their takes, also one whose own write failed
            for (const auto &[part, number] : std::as_const(before.marks))
                part->setTakeNumber(number);
            for (CameraLineViewController *column : columns)
                column->setNeedsDisplay();
            production_->releaseSlatesAlsoDeleting(slateRecords, false);
            tfSHSlates->setText(stored);
            throw;
        }
        production_->releaseSlatesAlsoDeleting(slateRecords, false);

        // The stills follow the slate (and the takes' new numbers); a folder already there is never
        // overwritten.
        const bool stillsKept =
            AppServices::application() && !AppServices::application()->masterDataFolder().isEmpty();
        if (hadSlate && stillsKept && takePhotoStates_) {
            const QString folder = takePhotoStates_->productionFolder();
            const QStringList stayed = TakePhotoFolders::moveSlateFolders(folder, stored, slate, renumbered);
            for (const QString &path : stayed)
                qWarning("The take folder %s stays where it is: its new place is taken", qPrintable(path));
            takePhotoStates_->refresh();
        }
        if (currentTake_)
            tfSHTake->setText(QString::number(currentTake_->takeNumber()));
        if (!renumbered.isEmpty()) {
            if (isWildTrack_)
                fillWildTrackTakes();
            else
                fillShotTakes();
            // the marks show the takes' new numbers
            for (CameraLineViewController *line : shotScriptViewController_->cameraLineViews())
                line->view()->update();
        }
        if (isWildTrack_) {
            tfWildTrackDescription->setText(description);
            if (shotScriptViewController_->cameraLineViews().isEmpty() && !scenesInShot_.isEmpty())
                addCameraLineCopyingTakes(false);
        }
        tfSHSceneNumber->setEnabled(true);
        cmbShotType->setEnabled(!isWildTrack_);
        if (!scenesInShot_.isEmpty()) {
            buttonWithLabelEnabled(cmdAddCameraToShot, lblAddCameraToShot, true);
            buttonWithLabelEnabled(cmdShowCoverage, lblShowCoverage, true);
        }
        if (shotNotesWindowController_ && currentTake_)
            shotNotesWindowController_->setTake(currentTake_);
        if (currentTake_)
            window()->setWindowTitle(QStringLiteral("%1 - %2 %3:%4")
                                         .arg(production_->title(), slate, localized(QStringLiteral("TAKE")),
                                              currentTake_->displayTakeNumber()));
        if (hadSlate)
            NotificationCenter::defaultCenter().post(KorvaneShotChangedInShotWindowNotification,
                                                     currentShot_);
    });
}

void ShotWindowController::wildTrackDescriptionDidEndEditing()
{
    if (skipIt_ || !currentShot_ || !isWildTrack_)
        return;
    guarded(QStringLiteral("controlTextDidEndEditing: tfWildTrackDescription"), [this] {
        const QString text = tfWildTrackDescription->text();
        if (currentShot_->description() != text) {
            const QString before = currentShot_->description();
            currentShot_->setDescription(text);
            try {
                currentShot_->save();
            } catch (...) {
                currentShot_->setDescription(before);
                tfWildTrackDescription->setText(before);
                throw;
            }
        }
        // A wild track gets its one camera once it has a scene.
        if (shotScriptViewController_->cameraLineViews().isEmpty() && !scenesInShot_.isEmpty())
            addCameraLineCopyingTakes(false);
    });
}
