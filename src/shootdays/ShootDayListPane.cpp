/*
 * Builds the shoot-day list with its buttons and carries out what is done to the days there:
 * sorting, selecting, adding, changing, deleting, moving between report groups and taking dropped
 * shots. The days, widgets, list model and current day are held by owner_, which this code reads
 * and writes directly. Changes are saved to the records first; then owner_.shootDays_ is sorted
 * and the model rebuilt from it, and the selection is restored by looking up the day's UUID. A
 * selection reaches setCurrentlyEditingShootDay through tableViewSelectionDidChange, and skipIt_
 * shuts that path while the code moves the selection for its own purposes.
 */
#include "shootdays/ShootDayListPane.h"

#include "lists/LookupListAddition.h"
#include "lists/LookupListCache.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraModeType.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/ColorTemperatureType.h"
#include "platform/data/records/EighthsChanged.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/FOrTStopType.h"
#include "platform/data/records/FrameRateType.h"
#include "platform/data/records/ISOType.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneCredited.h"
#include "platform/data/records/SelectType.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotLookType.h"
#include "platform/data/records/ShutterAngleType.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakeType.h"
#include "platform/data/records/Unit.h"
#include "platform/util/DateUtil.h"
#include "platform/util/StringUtil.h"
#include "shootdays/SceneCreditWindowController.h"
#include "shootdays/SceneNotesViewController.h"
#include "shootdays/ShootDayClipRowsModel.h"
#include "shootdays/ShootDayListModel.h"
#include "shootdays/ShootDayLogPane.h"
#include "shootdays/ShootDayNumbering.h"
#include "shootdays/ShootDayScenesModel.h"
#include "shot/ShotWindowController.h"
#include "shot/TakeTableDelegate.h"
#include "shot/TakeTableModel.h"
#include "takes/TakePhotoFolders.h"
#include "takes/TakeTableCellIdentifier.h"
#include "takes/TakeTableEdits.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"
#include "ui/ProductionDocument.h"
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSplitter>
#include <QStringListModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <tuple>

using namespace ShootDayNumbering;

ShootDayListPane::ShootDayListPane(ShootDaysViewController &owner) : owner_(owner) {}

ShootDayListPane::~ShootDayListPane() = default;

void ShootDayListPane::loadPane(QSplitter *splitter)
{
    // The day list.
    auto *left = new QWidget(splitter);
    owner_.left_ = left;
    auto *leftLayout = new QVBoxLayout(left);
    owner_.lblShootDays = new QLabel(localized(QStringLiteral("Shoot Days")), left);
    owner_.lstShootDays = new QListView(left);
    owner_.lstShootDays->setObjectName(QStringLiteral("lstShootDays"));
    owner_.lstShootDays->setWordWrap(true);
    owner_.lstShootDays->setSelectionMode(QAbstractItemView::SingleSelection);
    owner_.lstShootDays->setAcceptDrops(true);
    owner_.lstShootDays->setDragDropMode(QAbstractItemView::DropOnly);
    owner_.lstShootDays->setDropIndicatorShown(true);
    owner_.lstShootDays->setMinimumWidth(220);
    // The pane passes itself as the cell delegate, so shots dropped on a day cell come back to
    // shootDayCellAcceptedShotCompleteClipForShootDay. The model is a QObject child of the owner,
    // which deletes it.
    owner_.dayListModel_ = new ShootDayListModel(owner_.production_, this, &owner_);
    owner_.dayListModel_->setTextFont(owner_.lstShootDays->font());
    // A starting width, used until refreshShootDaysListForGroupOrderChange puts in that of the
    // viewport.
    owner_.dayListModel_->setTextWidth(200);
    owner_.lstShootDays->setModel(owner_.dayListModel_);
    // This has to follow setModel, which gives the view a new selection model; a connection made
    // earlier would be to another object or to none.
    connect(owner_.lstShootDays->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { tableViewSelectionDidChange(); });
    auto *dayButtons = new QHBoxLayout;
    // The button pointer is taken by reference, so the owner's member is filled in before the
    // connections below read it.
    const auto button = [&](QPushButton *&b, const char *name, const QString &caption) {
        b = new QPushButton(caption, left);
        b->setObjectName(QString::fromLatin1(name));
        dayButtons->addWidget(b);
    };
    button(owner_.cmdShootDayAdd, "cmdShootDayAdd", QStringLiteral("+"));
    button(owner_.cmdShootDayDelete, "cmdShootDayDelete", QStringLiteral("-"));
    button(owner_.cmdShootDayUp, "cmdShootDayUp", localized(QStringLiteral("Up")));
    button(owner_.cmdShootDayDown, "cmdShootDayDown", localized(QStringLiteral("Down")));
    leftLayout->addWidget(owner_.lblShootDays);
    leftLayout->addWidget(owner_.lstShootDays);
    leftLayout->addLayout(dayButtons);
    connect(owner_.cmdShootDayAdd, &QPushButton::clicked, this,
            [this] { addShootDay(owner_.cmdShootDayAdd); });
    connect(owner_.cmdShootDayDelete, &QPushButton::clicked, this,
            [this] { deleteShootDay(owner_.cmdShootDayDelete); });
    connect(owner_.cmdShootDayUp, &QPushButton::clicked, this, [this] { shootDayUp(owner_.cmdShootDayUp); });
    connect(owner_.cmdShootDayDown, &QPushButton::clicked, this,
            [this] { shootDayDown(owner_.cmdShootDayDown); });
}

void ShootDayListPane::refreshShootDays()
{
    owner_.guarded(QStringLiteral("refreshShootDays"), [&] {
        // The days given back stay in memory until the list is fetched again, so the fetch finds them
        // and reads their rows into them rather than making every record anew.
        const RecordList<StripBoardDay> previous = owner_.shootDays_;
        // Done before the production is checked, so without a production the list ends up empty
        // rather than showing old days.
        cleanHouseDays();
        if (!owner_.production_)
            return;
        // One read of the file: its lock is taken once for all the statements, not once each.
        Transaction reading(owner_.production_->database());
        RecordList<StripBoard> boards;
        owner_.production_->retainActiveAndApprovedStripBoards(boards);
        // The lookup lists are read again only when the file changed since they were read: a refresh of an
        // unchanged file would read the same items. (Taken with the read under way, the version is the
        // file's as it stands, other connections' commits included.)
        const Database::RowsVersion now = owner_.production_->database()->rowsVersion();
        // The lists are read when they were never filled, when the version differs from the one
        // noted, or when its local part is 0, even if the two versions are equal.
        if (!owner_.lookupListsFilled_ || now.local == 0 || now != owner_.lookupListsReadAt_)
            owner_.refreshLookupLists();
        // The days of the boards are gathered in one list, block after block, so they still have
        // to be sorted before they are shown.
        for (const auto &board : std::as_const(boards))
            owner_.production_->retainAccountingStripBoardDaysForStripBoardUUID(owner_.shootDays_,
                                                                                board->stripBoardUUID());
        refreshShootDaysListForGroupOrderChange();
        owner_.production_->releaseStripBoardsAlsoDeleting(boards, false);
        reading.commit();
    });
}

void ShootDayListPane::cleanHouseDays()
{
    if (owner_.production_)
        owner_.production_->releaseStripBoardDaysAlsoDeleting(owner_.shootDays_, false);
    owner_.shootDays_.clear();
    // With the selection model's signals blocked, tableViewSelectionDidChange cannot run while the
    // rows are being taken away.
    const QSignalBlocker blocker(owner_.lstShootDays->selectionModel());
    owner_.dayListModel_->clear();
}

// Sorts owner_.shootDays_ in place and rebuilds the rows from it. The days are not fetched here,
// so a caller that has just changed a group number in memory sees it take effect. The model relies
// on this order: it starts a new header wherever the group number changes, so unsorted days would
// give the same group several headers.
void ShootDayListPane::refreshShootDaysListForGroupOrderChange()
{
    // By report group (the stored texts read as the whole numbers they are, so a day without one is in
    // group 0, first), then by the sort order of the day's unit, then by the day's own order.
    RecordList<Unit> units;
    owner_.production_->retainUnitsAll(units);
    QHash<QString, qint64> unitOrder;
    for (const auto &unit : std::as_const(units))
        unitOrder.insert(unit->unitUUID(), unit->sortOrder());
    // The units can be given back at this point because the hash holds their UUIDs and sort orders
    // as values.
    owner_.production_->releaseUnitsAlsoDeleting(units, false);
    struct Key {
        qint64 group, unit, order;
        bool operator<(const Key &o) const
        {
            // Compared from left to right: (1, 2, 9) comes before (1, 3, 1), since a day's own
            // order counts just between days of the same group and unit.
            return std::tie(group, unit, order) < std::tie(o.group, o.unit, o.order);
        }
    };
    // Each day's key is worked out once, not at every comparison.
    std::vector<std::pair<Key, std::shared_ptr<StripBoardDay>>> keyed;
    keyed.reserve(size_t(owner_.shootDays_.size()));
    // A day whose unit is not in the hash gets the largest possible unit order and so stands at
    // the end of its report group.
    for (const auto &d : std::as_const(owner_.shootDays_))
        keyed.push_back(
            {Key{d->reportGroupNumber(), unitOrder.value(d->unitUUID(), std::numeric_limits<qint64>::max()),
                 d->sortOrder()},
             d});
    // Days with equal keys keep the order they came in, so repeated refreshes do not shuffle them.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    // The slots can be overwritten one by one because keyed holds its own shared pointer to each
    // day.
    for (qsizetype i = 0; i < owner_.shootDays_.size(); ++i)
        owner_.shootDays_[i] = keyed[size_t(i)].second;
    const QSignalBlocker blocker(owner_.lstShootDays->selectionModel());
    // The width is set before the rows are built, so their heights are measured for the current
    // viewport. The floor of 200 covers a viewport that is narrower than that, such as one not
    // laid out yet.
    owner_.dayListModel_->setTextWidth(std::max(owner_.lstShootDays->viewport()->width(), 200));
    owner_.dayListModel_->setShootDays(owner_.shootDays_);
}

// Goes by what is selected in the list, which can differ from owner_.currentlyEditingShootDay_,
// for example after the selection has been cleared. Null when nothing or a header is selected.
std::shared_ptr<StripBoardDay> ShootDayListPane::selectedDay() const
{
    const QModelIndexList rows = owner_.lstShootDays->selectionModel()->selectedRows();
    return rows.isEmpty() ? nullptr : owner_.dayListModel_->dayAtRow(rows.front().row());
}

void ShootDayListPane::configureShootDayButtons()
{
    owner_.cmdShootDayUp->setEnabled(false);
    owner_.cmdShootDayDown->setEnabled(false);
    const auto day = selectedDay();
    // Up and Down were disabled above, so this early return leaves them that way.
    if (!day || !owner_.userMayEditDays()) {
        owner_.cmdShootDayDelete->hide();
        return;
    }
    owner_.cmdShootDayDelete->show();
    // A day in group 1 cannot go up with the button: group 0 is where days without a group number
    // stand.
    owner_.cmdShootDayUp->setEnabled(day->reportGroupNumber() >= 2);
    // The days are sorted by group, so the last one has the highest number. Because equality is
    // allowed, a day in the last group can move on and open a new one, from 3 to 4 for instance.
    owner_.cmdShootDayDown->setEnabled(!owner_.shootDays_.isEmpty() &&
                                       day->reportGroupNumber() <=
                                           owner_.shootDays_.back()->reportGroupNumber());
}

// Selecting a row here fires selectionChanged as a click does, so it also makes the day the
// current one unless skipIt_ is set. A negative row, as rowOfStripBoardDayUUID gives for a day not
// listed, clears the selection.
void ShootDayListPane::selectRow(int row)
{
    if (row < 0) {
        owner_.lstShootDays->selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = owner_.dayListModel_->index(row);
    owner_.lstShootDays->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    owner_.lstShootDays->setCurrentIndex(index);
    owner_.lstShootDays->scrollTo(index);
}

void ShootDayListPane::tableViewSelectionDidChange()
{
    if (owner_.skipIt_ || owner_.shootDays_.isEmpty())
        return;
    const QModelIndexList rows = owner_.lstShootDays->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    const int row = rows.front().row();
    // A header cannot be the current day, so the selection goes back to the last day row. skipIt_
    // keeps the selectRow call from running this method again and loading that day a second time.
    if (owner_.dayListModel_->isHeaderRow(row)) {
        owner_.skipIt_ = true;
        selectRow(owner_.lastSelectedShootDayRow_);
        owner_.skipIt_ = false;
        return;
    }
    owner_.lastSelectedShootDayRow_ = row;
    owner_.setCurrentlyEditingShootDay(owner_.dayListModel_->dayAtRow(row));
}

// Opens the window to change editDay, or to add a day when it is null, and does not return until
// the modal run is over. The answer arrives during that run, through the delegate methods below.
void ShootDayListPane::runAddShootDayWindow(const std::shared_ptr<StripBoardDay> &editDay)
{
    owner_.guarded(editDay ? QStringLiteral("editShootDate:") : QStringLiteral("addShootDay:"), [&] {
        auto *window =
            new AddShootDayWindowController(QStringLiteral("AddShootDayWindowController"), owner_.document_,
                                            owner_.production_, owner_.shootDays_, editDay);
        window->setDelegate(this);
        owner_.addShootDayWindow_ = window;
        window->runModal();
        // An answered window has already gone through closeAddShootDayWindow, which sets this
        // pointer to null. Just the address is compared, so the window is not touched again in
        // that case.
        if (owner_.addShootDayWindow_ == window) {
            // The run ended without an answer (the window was closed): nothing changed.
            owner_.addShootDayWindow_ = nullptr;
            window->close();
            window->deleteLater();
        }
    });
}

void ShootDayListPane::closeAddShootDayWindow(AddShootDayWindowController *window)
{
    if (!window)
        return;
    // Ends the modal run that runAddShootDayWindow is waiting in. The window is still in use
    // further up the call stack, as its own call led here, so it is deleted later from the event
    // loop and not at once.
    window->stopModal(0);
    window->close();
    window->deleteLater();
    if (owner_.addShootDayWindow_ == window)
        owner_.addShootDayWindow_ = nullptr;
}

void ShootDayListPane::addShootDay(QObject *)
{
    // Losing the focus ends the edit in a field (QLineEdit sends editingFinished), so this happens
    // before the modal window opens.
    if (QWidget *focus = owner_.view()->focusWidget())
        focus->clearFocus();
    runAddShootDayWindow(nullptr);
}

void ShootDayListPane::editShootDate(QObject *)
{
    if (owner_.currentlyEditingShootDay_)
        runAddShootDayWindow(owner_.currentlyEditingShootDay_);
}

void ShootDayListPane::addShootDayWindowWantsToCancel(AddShootDayWindowController *window)
{
    closeAddShootDayWindow(window);
}

void ShootDayListPane::addShootDayWindowAddedStripBoardDayUUID(AddShootDayWindowController *window,
                                                               const QString &stripBoardDayUUID)
{
    closeAddShootDayWindow(window);
    // The new day has no row until the list has been fetched again, so the lookup must come after
    // this.
    refreshShootDays();
    const int row = owner_.dayListModel_->rowOfStripBoardDayUUID(stripBoardDayUUID);
    if (row < 0)
        return;
    // The day becomes the current one through the selection before the tab is switched and the
    // crew call field gets the focus.
    selectRow(row);
    owner_.tbTabs->setCurrentIndex(owner_.indexOfTab(QStringLiteral("timesTab")));
    owner_.tfCrewCall->setFocus();
}

void ShootDayListPane::addShootDayWindowChangedStripBoardDayUUIDToStripBoardDayUUID(
    AddShootDayWindowController *window, const QString &, const QString &toUUID)
{
    closeAddShootDayWindow(window);
    // The current day is let go before the refresh, so the pane does not go on editing a day that
    // now stands under another UUID.
    owner_.setCurrentlyEditingShootDay(nullptr);
    refreshShootDays();
    // From an empty selection, picking the row is a real change, so selectionChanged fires and the
    // day is loaded.
    owner_.lstShootDays->selectionModel()->clearSelection();
    const int row = owner_.dayListModel_->rowOfStripBoardDayUUID(toUUID);
    if (row >= 0)
        selectRow(row);
}

void ShootDayListPane::deleteShootDay(QObject *)
{
    // This copy of the shared pointer keeps the day alive after the current day is set to null and
    // the list is refreshed.
    const auto day = owner_.currentlyEditingShootDay_;
    if (!day)
        return;
    owner_.guarded(QStringLiteral("deleteShootDay:"), [&] {
        // A day that has shots is refused with a message, before the question is asked.
        if (owner_.production_->anyShotsForStripBoardDayUUID(day->stripBoardDayUUID())) {
            Alerts::messageOnly(QStringLiteral("MESSAGE111TITLE"), QStringLiteral("MESSAGE111"));
            return;
        }
        const QString named = QStringLiteral("%1 - %2").arg(
            day->title(), owner_.production_->unitTitleForStripBoardDayUUID(day->stripBoardDayUUID()));
        const int answer = Alerts::alert(QStringLiteral("deleteShootDay"), QStringLiteral("MESSAGE111TITLE"),
                                         formatWithText(QStringLiteral("MESSAGE112"), named),
                                         {QStringLiteral("NO"), QStringLiteral("YES")});
        // Answers count from 1 in the order of the captions, so 2 is YES; with any other answer
        // the day is left as it is.
        if (answer != 2)
            return;
        {
            Transaction transaction(owner_.production_->database());
            deleteStripBoardDayAdjustReportGroups(day, true);
            transaction.commit();
        }
        // The screen is brought up to date after the commit, so the refresh reads the finished
        // state.
        owner_.setCurrentlyEditingShootDay(nullptr);
        refreshShootDays();
        owner_.lstShootDays->selectionModel()->clearSelection();
        // The document's scene windows are refreshed just when this took away the last listed day.
        if (owner_.shootDays_.isEmpty() && owner_.document_)
            owner_.document_->refreshSceneWindowsForLocationChanges();
    });
}

// Takes a day out of the schedule while keeping its StripBoardDay record: what hangs on it is
// detached or deleted, its own fields are blanked, and the numbers of the remaining days are
// closed up. With adjustReportGroups false, a group left empty stays as a gap in the numbering.
void ShootDayListPane::deleteStripBoardDayAdjustReportGroups(const std::shared_ptr<StripBoardDay> &day,
                                                             bool adjustReportGroups)
{
    Transaction transaction(owner_.production_->database());
    // One new UUID is shared by the credits and notes deleted here, which marks them as a single
    // deletion.
    const QString group = Record::newUUID();
    const QString dayUUID = day->stripBoardDayUUID();

    RecordList<EighthsChanged> changes;
    owner_.production_->retainEighthsChangedForStripBoardDayUUID(changes, dayUUID);
    for (const auto &change : std::as_const(changes)) {
        // These records outlive the day: their link to it is emptied and they are saved, not
        // deleted.
        change->setStripBoardDayUUID(QString());
        change->save();
    }
    owner_.production_->releaseEighthsChangedAlsoDeleting(changes, false);

    RecordList<SceneCredited> credits;
    owner_.production_->retainSceneCreditedsForStripBoardDayUUID(credits, dayUUID);
    QStringList creditedScenes;
    for (const auto &credit : std::as_const(credits)) {
        // The scenes are noted, once each however many credits they have, while the credits are
        // still at hand; their totals are worked out again further down.
        if (!creditedScenes.contains(credit->sceneUUID()))
            creditedScenes << credit->sceneUUID();
        credit->deleteFromDatabaseWithGroupUUID(group);
    }
    owner_.production_->releaseSceneCreditedsAlsoDeleting(credits, true);
    owner_.production_->deleteStripBoardDayNotesForStripBoardDayUUIDWithDeleteGroupUUID(dayUUID, group);

    // Both numbers are read before the day is blanked, because the renumbering and the closing of
    // the groups depend on the old values.
    const qint64 number = day->accountingDayNumber();
    const qint64 oldGroup = day->reportGroupNumber();
    day->setAccountingDayNumber(0);
    day->setReportGroupNumber(0);
    day->setLunchDuration(0);
    day->setDinnerDuration(0);
    day->setTitle(QString());
    day->setCrewCallTime(QString());
    day->setSecondCallTime(QString());
    day->setShootCallTime(QString());
    day->setFirstShotTime(QString());
    day->setTimeInLunch(QString());
    day->setTimeOutLunch(QString());
    day->setFirstShotAfterLunchTime(QString());
    day->setTimeInDinner(QString());
    day->setTimeOutDinner(QString());
    day->setFirstShotAfterDinnerTime(QString());
    day->setCameraWrapTime(QString());
    day->setSoundWrapTime(QString());
    day->setScriptWrapTime(QString());
    day->setWeatherNotes(QString());
    // Saved before the block is renumbered and the days are fetched again, so both steps work with
    // the blanked day.
    day->save();
    // A day with accounting number 0 held no place in the block's count, so its going leaves
    // nothing to renumber.
    if (number > 0)
        renumberBlock(*owner_.production_, day->stripBoardUUID());

    // The scenes' totals and fully-credited day lose the deleted credits.
    for (const QString &sceneUUID : std::as_const(creditedScenes))
        owner_.production_->updateCreditTotalsForScene(owner_.production_->getSceneForUUID(sceneUUID));

    if (adjustReportGroups) {
        // Close the gap the day leaves in the report groups when its group is now empty. The blanked day
        // itself stands in group 0 now, so group 0 is never left empty.
        RecordList<StripBoardDay> all;
        owner_.production_->retainAllAccountingStripBoardDays(all);
        const bool groupInUse = oldGroup == 0 || std::any_of(all.begin(), all.end(), [&](const auto &d) {
                                    return d->reportGroupNumber() == oldGroup;
                                });
        // If the day was alone in group 2 and others stand in 1, 3 and 4, those become 1, 2 and 3.
        // If another day is still in group 2, nothing moves.
        if (!groupInUse) {
            for (const auto &other : std::as_const(all)) {
                if (other->reportGroupNumber() > oldGroup) {
                    other->setReportGroupNumber(other->reportGroupNumber() - 1);
                    other->save();
                }
            }
        }
        owner_.production_->releaseStripBoardDaysAlsoDeleting(all, false);
    }
    transaction.commit();
}

// Moves the current day by the given number of report groups, stopping at 0, and keeps it
// selected. The other days keep their numbers, so the day may join an existing group or leave its
// old one empty.
void ShootDayListPane::moveCurrentDayToGroupBy(qint64 by)
{
    const auto day = owner_.currentlyEditingShootDay_;
    if (!day)
        return;
    owner_.guarded(by < 0 ? QStringLiteral("shootDayUp:") : QStringLiteral("shootDayDown:"), [&] {
        day->setReportGroupNumber(std::max<qint64>(day->reportGroupNumber() + by, 0));
        day->save();
        // The rebuild and the new selection concern the day already being edited, so
        // tableViewSelectionDidChange is held back and does not load it again.
        owner_.skipIt_ = true;
        refreshShootDaysListForGroupOrderChange();
        selectRow(owner_.dayListModel_->rowOfStripBoardDayUUID(day->stripBoardDayUUID()));
        // Normally tableViewSelectionDidChange notes this row, but skipIt_ has just stopped it,
        // and the day's row has changed with the sorting. A stale number would send the selection
        // to the wrong row after a header is picked.
        owner_.lastSelectedShootDayRow_ =
            owner_.dayListModel_->rowOfStripBoardDayUUID(day->stripBoardDayUUID());
        owner_.skipIt_ = false;
        configureShootDayButtons();
        // Up is hidden below group 2, not just disabled as configureShootDayButtons leaves it.
        owner_.cmdShootDayUp->setVisible(day->reportGroupNumber() >= 2);
        owner_.cmdShootDayDown->setVisible(true);
    });
}

void ShootDayListPane::shootDayUp(QObject *)
{
    moveCurrentDayToGroupBy(-1);
}

void ShootDayListPane::shootDayDown(QObject *)
{
    moveCurrentDayToGroupBy(1);
}

// Moves a shot from the current day to the day it was dropped on. The clip is looked up among
// owner_.shots_, the rows now shown, so a UUID that is not there changes nothing.
void ShootDayListPane::shootDayCellAcceptedShotCompleteClipForShootDay(
    ShootDayCellView *, const QString &completeClipUUID, const std::shared_ptr<StripBoardDay> &day)
{
    if (!day || !owner_.currentlyEditingShootDay_)
        return;
    const auto found = std::find_if(owner_.shots_.begin(), owner_.shots_.end(),
                                    [&](const auto &c) { return c->completeClipUUID == completeClipUUID; });
    // A slate dropped on its own day stays where it is.
    if (found == owner_.shots_.end() ||
        day->stripBoardDayUUID() == owner_.currentlyEditingShootDay_->stripBoardDayUUID())
        return;
    // The shot is held by a pointer of its own, since the row it was found in is removed below.
    const auto shot = (*found)->shot;
    const bool moved =
        owner_.guarded(QStringLiteral("shootDayCell:acceptedShotCompleteClip:forShootDay:"), [&] {
            Transaction transaction(owner_.production_->database());
            shot->setStripBoardDayUUID(day->stripBoardDayUUID());
            shot->save();
            transaction.commit();
        });
    if (!moved) {
        // The record in memory was changed before the save, so after a failure it gets the current
        // day's UUID back and its rows stay in the table.
        shot->setStripBoardDayUUID(owner_.currentlyEditingShootDay_->stripBoardDayUUID());
        return;
    }
    // Every row of the shot goes, each from its own place: the rows need not stand together.
    for (int i = int(owner_.shots_.size()) - 1; i >= 0; --i) {
        // Running from the end keeps the remaining indexes valid: with rows 2 and 5 to remove, 5
        // goes first and 2 is still row 2.
        if (owner_.shots_.at(i)->shot->shotUUID() == shot->shotUUID()) {
            owner_.slatesModel_->removeClipAt(i);
        }
    }
    // Reached just after a successful move: the totals, scenes and setups still reflect the shot
    // that has left the day.
    owner_.showClipTotals();
    owner_.refreshScenes();
    owner_.logPane_->loadSetups();
}

void ShootDayListPane::shootDayCellAcceptedWildTrackCompleteClipForShootDay(
    ShootDayCellView *, const QString &, const std::shared_ptr<StripBoardDay> &)
{
    // A wild track dropped on a day moves nothing.
}
