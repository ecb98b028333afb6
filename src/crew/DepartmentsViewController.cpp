/*
 * Runs the screen that lists departments beside the titles of the selected one, for either a
 * production or the account's master list, with managingMasterDepartments_ choosing the list on
 * each path. refreshView loads, filters and sorts departments, then selects a row, which in turn
 * loads its titles. Edits go from a cell to a modal editor and come back through the delegate
 * callbacks, which write to the database, mirror changes to the master list where wanted, and
 * reload. Row numbers index straight into the record lists, so a list and its widget must change
 * together. The window controller hosts this view as a document window or a modal dialog.
 */
#include "crew/DepartmentsViewController.h"

#include "crew/CrewListWidget.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/records/Participant.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Gives null when there is no AppServices instance; refreshView, refreshTitles and
// saveToMasterChanged then simply skip the master store.
std::shared_ptr<MasterData> masterData()
{
    AppServices *app = AppServices::shared();
    return app ? app->masterData() : nullptr;
}

// Stamped on new master records as their owner; empty when there is no AppServices instance.
QString currentAccount()
{
    AppServices *app = AppServices::shared();
    return app ? app->currentUserScheduleSystemUserUUID() : QString();
}

// Moves the dragged records to the drop row and renumbers the list 1, 2, 3 ... in its order.
template <class T, class Key>
bool reorder(RecordList<T> &list, const QStringList &items, int row, Key key, const QString &prefix)
{
    // Stays false when no dragged string names a record of this list, and then nothing is
    // renumbered or saved.
    bool moved = false;
    for (int i = 0; i < items.size(); ++i) {
        // Each string has the form prefix:UUID, as built by itemStringForRow. The prefix check
        // turns away title rows dropped on the departments and the reverse, since both lists use
        // the same mime type.
        const QStringList parts = items.at(i).split(QLatin1Char(':'));
        if (parts.size() < 2 || parts.front() != prefix)
            continue;
        // Looked up again for each item, because the moves already made have shifted the rows.
        int from = -1;
        for (int j = 0; j < list.size(); ++j)
            if (key(*list.at(j)) == parts.at(1))
                from = j;
        // A record that is no longer in the list is skipped. Past this point the list holds at
        // least one record, which the clamp below relies on.
        if (from < 0)
            continue;
        // The drop row is the gap before which the items go, so the i-th dragged item aims for row
        // + i to keep the dragged order.
        const int target = row + i;
        // Taking a record from above the gap moves the gap up by one, hence row - 1. Dragging A
        // and B of A B C D to row 3 gives B C A D, then C A B D: both go to index 2, as the first
        // slides up when the second leaves. Dragging C and D up to row 1 uses 1 and then 2, giving
        // A C D B.
        int to = from < target ? row - 1 : target;
        // Keeps the destination a valid index; row - 1 would be -1 for a drop at row 0.
        to = std::clamp(to, 0, int(list.size()) - 1);
        list.move(from, to);
        moved = true;
    }
    if (!moved)
        return false;
    // Numbering covers the whole list, not just the moved records, so the order has no gaps or
    // ties. This requires the list to be complete: records left out would keep numbers that clash
    // with the new ones.
    qint64 order = 0;
    for (const auto &record : std::as_const(list)) {
        record->setSortOrder(++order);
        record->save();
    }
    return true;
}

} // namespace

DepartmentsViewController::DepartmentsViewController(QObject *parent)
    : ViewController(QStringLiteral("DepartmentsViewController"), parent)
{
}

// Touches just the record lists and no widgets, so it also works when the view was never loaded.
DepartmentsViewController::~DepartmentsViewController()
{
    releaseRecords(departments_, false);
    releaseRecords(masterDepartments_, false);
    releaseRecords(titles_, false);
    releaseRecords(masterTitles_, false);
}

// Only builds and lays out the widgets; viewDidLoad attaches the behaviour, and refreshView fills
// in the data.
QWidget *DepartmentsViewController::loadView()
{
    auto *v = new QWidget;
    tfSearchDepartments = new QLineEdit(v);
    tfSearchDepartments->setObjectName(QStringLiteral("tfSearchDepartments"));
    tfSearchDepartments->setPlaceholderText(localized(QStringLiteral("Search")));
    chkSaveToMaster = new QCheckBox(localized(QStringLiteral("Save to Master")), v);
    chkSaveToMaster->setObjectName(QStringLiteral("chkSaveToMaster"));
    tvDepartments = new CrewListWidget(KorvaneCrewRowMimeType, v);
    tvDepartments->setObjectName(QStringLiteral("tvDepartments"));
    cmdAddDepartment = new QPushButton(QStringLiteral("+"), v);
    cmdDeleteDepartment = new QPushButton(QStringLiteral("-"), v);
    cmdBreakdownReport = new QPushButton(localized(QStringLiteral("Breakdown Report")), v);
    // Holds the titles label, list and buttons together, so that hiding this one widget removes
    // the whole right side when no department is selected.
    vTitles = new QWidget(v);
    tvTitles = new CrewListWidget(KorvaneCrewRowMimeType, vTitles);
    tvTitles->setObjectName(QStringLiteral("tvTitles"));
    cmdAddTitle = new QPushButton(QStringLiteral("+"), vTitles);
    cmdDeleteTitle = new QPushButton(QStringLiteral("-"), vTitles);

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(localized(QStringLiteral("Departments")), v));
    left->addWidget(tfSearchDepartments);
    left->addWidget(tvDepartments);
    auto *leftButtons = new QHBoxLayout;
    leftButtons->addWidget(cmdAddDepartment);
    leftButtons->addWidget(cmdDeleteDepartment);
    leftButtons->addStretch();
    leftButtons->addWidget(cmdBreakdownReport);
    left->addLayout(leftButtons);
    left->addWidget(chkSaveToMaster);
    auto *right = new QVBoxLayout(vTitles);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(new QLabel(localized(QStringLiteral("Titles")), vTitles));
    right->addWidget(tvTitles);
    auto *rightButtons = new QHBoxLayout;
    rightButtons->addWidget(cmdAddTitle);
    rightButtons->addWidget(cmdDeleteTitle);
    rightButtons->addStretch();
    right->addLayout(rightButtons);
    auto *layout = new QHBoxLayout(v);
    layout->addLayout(left, 1);
    layout->addWidget(vTitles, 1);
    return v;
}

void DepartmentsViewController::viewDidLoad()
{
    // Wraps fn in a closure without arguments that runs it through guarded under the name op. The
    // closure can be connected directly, as Qt lets a slot take fewer arguments than the signal,
    // or called on the spot with a trailing (). op is kept as a bare pointer, so pass string
    // literals.
    auto guard = [this](const char *op, auto fn) {
        return [this, op, fn] { guarded(QString::fromLatin1(op), fn); };
    };
    // The text before the colon must match the prefix that performDragReorderOnDepartments hands
    // to reorder, or drops are refused. The mode is read when a drag starts, not when this is set
    // up.
    tvDepartments->itemStringForRow = [this](int row) {
        const QString uuid = managingMasterDepartments_
                                 ? masterDepartments_.value(row)->masterDepartmentUUID()
                                 : departments_.value(row)->departmentUUID();
        return QStringLiteral("Department:%1").arg(uuid);
    };
    // Pairs with the prefix used in performDragReorderOnTitles.
    tvTitles->itemStringForRow = [this](int row) {
        const QString uuid = managingMasterDepartments_
                                 ? masterTitles_.value(row)->masterDepartmentParticipantTitleUUID()
                                 : titles_.value(row)->departmentParticipantTitleUUID();
        return QStringLiteral("Title:%1").arg(uuid);
    };
    tvDepartments->acceptDrop = [this](const QStringList &items, int row) {
        // Starts as false, so the drop counts as refused unless the reorder ran and reported a
        // move.
        bool done = false;
        guarded(QStringLiteral("acceptDrop"), [&] { done = performDragReorderOnDepartments(items, row); });
        return done;
    };
    tvTitles->acceptDrop = [this](const QStringList &items, int row) {
        bool done = false;
        guarded(QStringLiteral("acceptDrop"), [&] { done = performDragReorderOnTitles(items, row); });
        return done;
    };
    // Reacts to row changes made through the list itself. The rebuilding code blocks this signal,
    // and selectDepartmentUUID calls selectionChanged directly.
    connect(tvDepartments, &QListWidget::currentRowChanged, this, [this, guard] {
        if (!skipSelection_)
            guard("tableViewSelectionDidChange", [this] { selectionChanged(); })();
    });
    // A title has nothing below it to load, so a new selection affects just the buttons.
    connect(tvTitles, &QListWidget::currentRowChanged, this, [this] { configureTitleButtons(); });
    // A double-click on a row goes to that row's cell, which asks for its record to be edited.
    connect(tvDepartments, &QListWidget::itemDoubleClicked, this, [this, guard](QListWidgetItem *item) {
        guard("editDepartment", [this, item] {
            if (auto *cell = departmentCellAtRow(tvDepartments->row(item)))
                cell->editDepartment();
        })();
    });
    connect(tvTitles, &QListWidget::itemDoubleClicked, this, [this, guard](QListWidgetItem *item) {
        guard("editTitle", [this, item] {
            if (auto *cell = titleCellAtRow(tvTitles->row(item)))
                cell->editTitle();
        })();
    });
    // Each change of the search text reloads the departments from the store; the selected
    // department is kept if it still matches.
    connect(tfSearchDepartments, &QLineEdit::textChanged, this,
            guard("controlTextDidChange", [this] { refreshView(); }));
    // Uses clicked because setChecked does not emit it. refreshView sets the box from the stored
    // setting, and a state-change signal would write that value straight back.
    connect(chkSaveToMaster, &QCheckBox::clicked, this,
            guard("saveToMasterChanged", [this] { saveToMasterChanged(); }));
    connect(cmdAddDepartment, &QPushButton::clicked, this,
            guard("addDepartment", [this] { addDepartment(); }));
    connect(cmdDeleteDepartment, &QPushButton::clicked, this,
            guard("deleteDepartment", [this] { deleteDepartment(); }));
    connect(cmdAddTitle, &QPushButton::clicked, this, guard("addTitle", [this] { addTitle(); }));
    connect(cmdDeleteTitle, &QPushButton::clicked, this,
            guard("deleteDepartmentTitle", [this] { deleteDepartmentTitle(); }));
    // The report works on a production's department, so the signal is never sent for the master
    // list or without a selected row.
    connect(cmdBreakdownReport, &QPushButton::clicked, this, [this] {
        const int row = tvDepartments->currentRow();
        if (!managingMasterDepartments_ && row >= 0 && row < departments_.size())
            Q_EMIT breakdownReportRequested(departments_.at(row));
    });
}

// The list for the other mode stays empty, because refreshView empties both and then fills one.
int DepartmentsViewController::numberOfDepartments() const
{
    return int(managingMasterDepartments_ ? masterDepartments_.size() : departments_.size());
}

int DepartmentsViewController::numberOfTitles() const
{
    return int(managingMasterDepartments_ ? masterTitles_.size() : titles_.size());
}

// row must be below numberOfDepartments(): value() gives a null pointer outside the list, and it
// is dereferenced at once.
QString DepartmentsViewController::departmentTitleAtRow(int row) const
{
    return managingMasterDepartments_ ? masterDepartments_.value(row)->title()
                                      : departments_.value(row)->title();
}

// The same precondition holds here, with numberOfTitles() as the limit.
QString DepartmentsViewController::titleAtRow(int row) const
{
    return managingMasterDepartments_ ? masterTitles_.value(row)->title() : titles_.value(row)->title();
}

// Always false while the master list itself is managed, so a master record is never mirrored onto
// its own list. In production mode the view must be loaded, since the answer comes from the check
// box.
bool DepartmentsViewController::saveToMaster() const
{
    return !managingMasterDepartments_ && chkSaveToMaster->isChecked();
}

// Drops the loaded records and the rows showing them. It can run before the view exists, and is
// used both at the start of a refresh and when the window closes.
void DepartmentsViewController::cleanHouse()
{
    // Releasing has to come before clear(), which would drop the pointers that releaseRecords
    // needs.
    releaseRecords(titles_, false);
    titles_.clear();
    releaseRecords(masterTitles_, false);
    masterTitles_.clear();
    releaseRecords(departments_, false);
    departments_.clear();
    releaseRecords(masterDepartments_, false);
    masterDepartments_.clear();
    if (isViewLoaded()) {
        // Clearing a list changes its current row. Without the blockers that would start
        // selectionChanged and load titles in the middle of the clean-up.
        const QSignalBlocker a(tvDepartments), b(tvTitles);
        tvDepartments->clear();
        tvTitles->clear();
    }
}

// Rebuilds the rows from the record list without reading the database. The current row is lost and
// its signal is blocked, so callers must afterwards select a row or call configureButtons.
void DepartmentsViewController::reloadDepartmentRows()
{
    const QSignalBlocker blocker(tvDepartments);
    tvDepartments->clear();
    for (int row = 0; row < numberOfDepartments(); ++row) {
        // Passing the list to the constructor appends the item, so item n shows record n.
        // Selection, double-click, drag and delete all depend on that match.
        auto *item = new QListWidgetItem(tvDepartments);
        auto *cell = new DepartmentsDepartmentCellView;
        cell->setDelegate(this);
        if (managingMasterDepartments_) {
            cell->setMasterDepartment(masterDepartments_.at(row));
        } else {
            cell->setDepartment(departments_.at(row));
            if (departments_.at(row)->systemLockedFlag() == 1)
                item->setToolTip(localized(QStringLiteral("Locked by the system")));
        }
        // A row is not sized from its item widget, so the cell's size has to be handed to the
        // item.
        item->setSizeHint(cell->sizeHint());
        // The list takes ownership of the cell and destroys it with its item, so no cell pointer
        // may be kept across a reload.
        tvDepartments->setItemWidget(item, cell);
    }
}

// Works like reloadDepartmentRows: the current title is lost silently, and callers must call
// configureTitleButtons or select a row.
void DepartmentsViewController::reloadTitleRows()
{
    const QSignalBlocker blocker(tvTitles);
    tvTitles->clear();
    for (int row = 0; row < numberOfTitles(); ++row) {
        auto *item = new QListWidgetItem(tvTitles);
        auto *cell = new DepartmentsTitleCellView;
        cell->setDelegate(this);
        if (managingMasterDepartments_)
            cell->setMasterDepartmentParticipantTitle(masterTitles_.at(row));
        else
            cell->setDepartmentParticipantTitle(titles_.at(row));
        item->setSizeHint(cell->sizeHint());
        tvTitles->setItemWidget(item, cell);
    }
}

// Null when the view is not loaded, when row lies outside the list, or when the row carries no
// department cell.
DepartmentsDepartmentCellView *DepartmentsViewController::departmentCellAtRow(int row) const
{
    QListWidgetItem *item = tvDepartments ? tvDepartments->item(row) : nullptr;
    return item ? qobject_cast<DepartmentsDepartmentCellView *>(tvDepartments->itemWidget(item)) : nullptr;
}

DepartmentsTitleCellView *DepartmentsViewController::titleCellAtRow(int row) const
{
    QListWidgetItem *item = tvTitles ? tvTitles->item(row) : nullptr;
    return item ? qobject_cast<DepartmentsTitleCellView *>(tvTitles->itemWidget(item)) : nullptr;
}

// Edits the record held by the cell rather than the one at the current row. A cell holds either a
// production or a master record, and the one that is set later decides where the save goes; a cell
// with neither is ignored.
void DepartmentsViewController::departmentsDepartmentCellWantsToEditDepartment(
    DepartmentsDepartmentCellView *cell)
{
    if (cell && (cell->department() || cell->masterDepartment()))
        runDepartmentEditor(cell->department(), cell->masterDepartment());
}

void DepartmentsViewController::departmentsTitleCellWantsToEditTitle(DepartmentsTitleCellView *cell)
{
    if (cell && (cell->departmentParticipantTitle() || cell->masterDepartmentParticipantTitle()))
        runTitleEditor(cell->departmentParticipantTitle(), cell->masterDepartmentParticipantTitle());
}

// Reloads everything from the store and keeps the selected department by UUID, since its row
// number may change. The selected title is not kept.
void DepartmentsViewController::refreshView()
{
    // Called for its side effect: it makes sure that the widgets used below exist.
    view();
    QString remembered;
    const int selected = tvDepartments->currentRow();
    // Has to be read before cleanHouse, which empties the lists and the rows.
    if (selected >= 0 && selected < numberOfDepartments())
        remembered = managingMasterDepartments_ ? masterDepartments_.at(selected)->masterDepartmentUUID()
                                                : departments_.at(selected)->departmentUUID();
    cleanHouse();
    const QString search = tfSearchDepartments->text().toUpper();
    // A match at the start of the title, ignoring case: "ca" keeps "Camera" but not "Second
    // Camera". An empty search keeps everything.
    auto keep = [&search](const QString &title) {
        return search.isEmpty() || title.toUpper().startsWith(search);
    };
    if (managingMasterDepartments_) {
        chkSaveToMaster->setVisible(false);
        RecordList<MasterDepartment> all;
        if (auto master = masterData())
            master->retainMasterDepartmentsAll(all);
        sortRecords(all, sortBySortOrder<MasterDepartment>);
        for (const auto &d : std::as_const(all))
            if (keep(d->title()))
                masterDepartments_ << d;
        // Records hidden by the search were retained too, so they are released here; the ones kept
        // are released later by cleanHouse or the destructor.
        RecordList<MasterDepartment> dropped;
        for (const auto &d : std::as_const(all))
            if (!keep(d->title()))
                dropped << d;
        releaseRecords(dropped, false);
    } else {
        chkSaveToMaster->setVisible(true);
        auto master = masterData();
        // Ticked for a stored "Y" only. Any other value, or no master store, leaves it clear.
        chkSaveToMaster->setChecked(master && master->settingValueForKey(QXDepartmentSaveToMaster) ==
                                                  QStringLiteral("Y"));
        RecordList<Department> all;
        if (production_)
            production_->retainDepartmentsAll(all);
        sortRecords(all, sortBySortOrder<Department>);
        RecordList<Department> dropped;
        // Both branches name a list of the same type, so the record is appended to whichever one
        // the test picks, and the sorted order carries over to departments_.
        for (const auto &d : std::as_const(all))
            (keep(d->title()) ? departments_ : dropped) << d;
        releaseRecords(dropped, false);
    }
    reloadDepartmentRows();
    // Hidden until selectionChanged finds a current row; with no departments left, the titles side
    // stays hidden.
    vTitles->setVisible(false);
    selectDepartmentUUID(remembered);
    configureButtons();
}

// Falls back to the first row when uuid is empty or not listed, for example because the search
// hides it, and to -1 when there are no rows. With three departments, a match on the last gives
// row 2 and an unknown UUID gives row 0.
void DepartmentsViewController::selectDepartmentUUID(const QString &uuid)
{
    int row = numberOfDepartments() > 0 ? 0 : -1;
    for (int i = 0; i < numberOfDepartments() && !uuid.isEmpty(); ++i) {
        const QString key = managingMasterDepartments_ ? masterDepartments_.at(i)->masterDepartmentUUID()
                                                       : departments_.at(i)->departmentUUID();
        if (key == uuid)
            row = i;
    }
    {
        // setCurrentRow emits nothing if the row number does not change, even though the records
        // may be new. Blocking the signal and calling selectionChanged below makes the titles load
        // exactly once in both cases.
        const QSignalBlocker blocker(tvDepartments);
        tvDepartments->setCurrentRow(row);
    }
    selectionChanged();
}

void DepartmentsViewController::selectionChanged()
{
    configureButtons();
    vTitles->setVisible(tvDepartments->currentRow() >= 0);
    refreshTitles();
}

// Both title lists are emptied first, so with no department selected the right side ends up empty
// rather than showing the previous titles.
void DepartmentsViewController::refreshTitles()
{
    releaseRecords(titles_, false);
    titles_.clear();
    releaseRecords(masterTitles_, false);
    masterTitles_.clear();
    const int row = tvDepartments->currentRow();
    if (row >= 0 && row < numberOfDepartments()) {
        if (managingMasterDepartments_) {
            if (auto master = masterData())
                master->retainMasterDepartmentParticipantTitlesForMasterDepartmentUUID(
                    masterTitles_, masterDepartments_.at(row)->masterDepartmentUUID());
            sortRecords(masterTitles_, sortBySortOrder<MasterDepartmentParticipantTitle>);
        } else if (production_) {
            production_->retainDepartmentParticipantTitlesForDepartmentUUID(
                titles_, departments_.at(row)->departmentUUID());
            sortRecords(titles_, sortBySortOrder<DepartmentParticipantTitle>);
        }
    }
    reloadTitleRows();
    configureTitleButtons();
}

// Hides the add and delete buttons first and then shows what is allowed, so the early returns
// leave them hidden. It must run again whenever the selection or the list changes.
void DepartmentsViewController::configureButtons()
{
    cmdAddDepartment->setVisible(false);
    cmdDeleteDepartment->setVisible(false);
    cmdBreakdownReport->setVisible(!managingMasterDepartments_ && breakdownReportAvailable_);
    const int row = tvDepartments->currentRow();
    const bool selected = row >= 0 && row < numberOfDepartments();
    if (managingMasterDepartments_) {
        // The master list needs no file owner: adding is always offered, and deleting needs a
        // selected department without the system lock.
        cmdAddDepartment->setVisible(true);
        cmdDeleteDepartment->setVisible(selected && masterDepartments_.at(row)->systemLockedFlag() == 0);
        return;
    }
    // In a production, adding and deleting are offered to the file owner alone.
    const auto user = production_ ? production_->currentUser() : nullptr;
    if (!user || !user->fileOwnerFlag())
        return;
    cmdAddDepartment->setVisible(true);
    // The order of the tests matters: selected guards the at(row) calls, and the in-use query runs
    // last, when a delete is otherwise allowed.
    cmdDeleteDepartment->setVisible(
        selected && departments_.at(row)->systemLockedFlag() == 0 &&
        !production_->departmentInUseForDepartmentUUID(departments_.at(row)->departmentUUID()));
}

// Follows the same pattern as configureButtons, but without a lock test for titles; a production
// title that is in use cannot be deleted.
void DepartmentsViewController::configureTitleButtons()
{
    cmdAddTitle->setVisible(false);
    cmdDeleteTitle->setVisible(false);
    const int row = tvTitles->currentRow();
    const bool selected = row >= 0 && row < numberOfTitles();
    if (managingMasterDepartments_) {
        cmdAddTitle->setVisible(true);
        cmdDeleteTitle->setVisible(selected);
        return;
    }
    const auto user = production_ ? production_->currentUser() : nullptr;
    if (!user || !user->fileOwnerFlag())
        return;
    cmdAddTitle->setVisible(true);
    cmdDeleteTitle->setVisible(selected &&
                               !production_->departmentParticipantTitleInUseForDepartmentParticipantTitleUUID(
                                   titles_.at(row)->departmentParticipantTitleUUID()));
}

// Stores the choice under the key that refreshView reads back. The value is the first argument and
// the key the second.
void DepartmentsViewController::saveToMasterChanged()
{
    if (auto master = masterData())
        master->setSettingValueForKey(chkSaveToMaster->isChecked() ? QStringLiteral("Y")
                                                                   : QStringLiteral("N"),
                                      QXDepartmentSaveToMaster);
}

// Asks about the table's current row; nothing is deleted here, as the answer arrives in
// alertViewControllerDidClickButton. name tells the two questions apart there. title and message
// are localized here, so callers pass the plain text.
void DepartmentsViewController::askToDelete(const QString &name, const QString &title, const QString &message,
                                            CrewListWidget *table)
{
    const int row = table->currentRow();
    if (row < 0)
        return;
    // "Yes" is given as the second button, and the handler deletes on button 2.
    popover_ = new AlertViewController(QStringLiteral("AlertViewController"), name, localized(title),
                                       localized(message), localized(QStringLiteral("No")),
                                       localized(QStringLiteral("Yes")), {}, 1, 1, false, this);
    popover_->setDelegate(this);
    // visualItemRect is in viewport coordinates, so the popover is anchored to the viewport. The
    // one-pixel rectangle puts it at the middle of the row's right edge.
    const QRect rect = table->visualItemRect(table->item(row));
    popover_->showPopover(table->viewport(), QRect(rect.right(), rect.center().y(), 1, 1));
}

// The name must stay equal to the one compared in alertViewControllerDidClickButton, or a "Yes"
// does nothing.
void DepartmentsViewController::deleteDepartment()
{
    askToDelete(QStringLiteral("deleteDepartment"), QStringLiteral("Delete Department"),
                QStringLiteral("Are you sure you want to delete this department?"), tvDepartments);
}

void DepartmentsViewController::deleteDepartmentTitle()
{
    askToDelete(QStringLiteral("deleteDepartmentTitle"), QStringLiteral("Delete Department Title"),
                QStringLiteral("Are you sure you want to delete this department title?"), tvTitles);
}

// Carries out both kinds of deletion once confirmed. The popover closes for either answer, and
// anything but button 2 ends there.
void DepartmentsViewController::alertViewControllerDidClickButton(AlertViewController *alert, int button)
{
    alert->closePopover();
    const QString name = alert->alertName();
    guarded(QStringLiteral("alertViewController:didClickButton:"), [&] {
        if (button != 2)
            return;
        auto master = masterData();
        if (name == QStringLiteral("deleteDepartment")) {
            // Read afresh, because the row is not passed along with the question; the deletion
            // applies to whatever row is current now.
            const int row = tvDepartments->currentRow();
            if (row < 0 || row >= numberOfDepartments())
                return;
            // The loaded titles belong to the department about to go, so they are let go first.
            releaseRecords(titles_, false);
            titles_.clear();
            releaseRecords(masterTitles_, false);
            masterTitles_.clear();
            if (managingMasterDepartments_) {
                master->deleteMasterDepartmentUUID(masterDepartments_.at(row)->masterDepartmentUUID());
                masterDepartments_.removeAt(row);
            } else {
                // This copy of the pointer keeps the record alive after removeAt, for the title
                // lookup and the release that follow.
                auto department = departments_.at(row);
                production_->deleteDepartmentUUID(department->departmentUUID());
                // With the box ticked, the master department is found by title, not by UUID,
                // because a department saved under an existing master title has no copy with its
                // own UUID. The first match is deleted.
                if (saveToMaster() && master) {
                    RecordList<MasterDepartment> found;
                    master->retainMasterDepartmentForTitle(found, department->title());
                    if (!found.isEmpty())
                        master->deleteMasterDepartmentUUID(found.front()->masterDepartmentUUID());
                    master->releaseMasterDepartmentsAlsoDeleting(found, false);
                }
                departments_.removeAt(row);
                releaseRecords(RecordList<Department>{department}, true);
                // Announced for a production only; the master list is not part of one.
                NotificationCenter::defaultCenter().post(QXDepartmentsListChangedNotification);
            }
            // After the rebuild no department is current, so the titles are hidden and the delete
            // button goes away.
            vTitles->setVisible(false);
            reloadDepartmentRows();
            configureButtons();
        } else if (name == QStringLiteral("deleteDepartmentTitle")) {
            const int row = tvTitles->currentRow();
            if (row < 0 || row >= numberOfTitles())
                return;
            if (managingMasterDepartments_) {
                auto title = masterTitles_.takeAt(row);
                title->deleteFromDatabaseWithGroupUUID({});
                RecordList<MasterDepartmentParticipantTitle> gone{title};
                master->releaseMasterDepartmentParticipantTitlesAlsoDeleting(gone, true);
            } else {
                // takeAt shortens the list before the rows are rebuilt, while the local pointer
                // keeps the record's UUID readable for the master lookup below.
                auto title = titles_.takeAt(row);
                title->deleteFromDatabaseWithGroupUUID({});
                RecordList<DepartmentParticipantTitle> gone{title};
                production_->releaseDepartmentParticipantTitlesAlsoDeleting(gone, true);
                if (saveToMaster() && master)
                    if (auto copy = master->getMasterDepartmentParticipantTitleForUUID(
                            title->departmentParticipantTitleUUID()))
                        copy->deleteFromDatabaseWithGroupUUID({});
            }
            reloadTitleRows();
            configureTitleButtons();
        }
    });
}

bool DepartmentsViewController::performDragReorderOnDepartments(const QStringList &items, int row)
{
    // While a search hides departments, the shown ones cannot be given places among the hidden.
    if (!tfSearchDepartments->text().isEmpty())
        return false;
    // The two lists hold different record types, so each needs its own instance of reorder with
    // its own key function.
    bool moved = managingMasterDepartments_
                     ? reorder(
                           masterDepartments_, items, row,
                           [](const MasterDepartment &d) { return d.masterDepartmentUUID(); },
                           QStringLiteral("Department"))
                     : reorder(
                           departments_, items, row, [](const Department &d) { return d.departmentUUID(); },
                           QStringLiteral("Department"));
    if (!moved)
        return false;
    // The cells still show the old order, and they must match the list again before any row number
    // is used.
    reloadDepartmentRows();
    if (!managingMasterDepartments_)
        NotificationCenter::defaultCenter().post(QXDepartmentOrderChangedNotification);
    configureButtons();
    return true;
}

// Needs no check of the search text, because the search filters departments only and the titles
// list is complete for its department.
bool DepartmentsViewController::performDragReorderOnTitles(const QStringList &items, int row)
{
    bool moved =
        managingMasterDepartments_
            ? reorder(
                  masterTitles_, items, row,
                  [](const MasterDepartmentParticipantTitle &t) {
                      return t.masterDepartmentParticipantTitleUUID();
                  },
                  QStringLiteral("Title"))
            : reorder(
                  titles_, items, row,
                  [](const DepartmentParticipantTitle &t) { return t.departmentParticipantTitleUUID(); },
                  QStringLiteral("Title"));
    if (!moved)
        return false;
    reloadTitleRows();
    configureTitleButtons();
    return true;
}

// editorDialog_ is set only while the dialog runs. The callers keep their editor as a local
// variable, so runDialog must not return before the editing is finished.
void DepartmentsViewController::runEditor(QDialog *dialog, const QString &nibName)
{
    editorDialog_ = dialog;
    ModalRunner::current().runDialog(dialog, nibName);
    editorDialog_ = nullptr;
}

// Exactly one of d and m is expected to be set, and the save callback picks its branch by which
// one it finds. The delegate is set before the dialog runs, because Save and Cancel call back
// while runEditor is still active.
void DepartmentsViewController::runDepartmentEditor(std::shared_ptr<Department> d,
                                                    std::shared_ptr<MasterDepartment> m)
{
    AddEditDepartmentViewController editor;
    editor.setDelegate(this);
    editor.setProduction(production_);
    editor.setDepartment(std::move(d));
    editor.setMasterDepartment(std::move(m));
    runEditor(editor.dialog(), editor.nibName());
}

void DepartmentsViewController::runTitleEditor(std::shared_ptr<DepartmentParticipantTitle> t,
                                               std::shared_ptr<MasterDepartmentParticipantTitle> m)
{
    AddEditDepartmentTitleViewController editor;
    editor.setDelegate(this);
    editor.setProduction(production_);
    editor.setDepartmentParticipantTitle(std::move(t));
    editor.setMasterDepartmentParticipantTitle(std::move(m));
    runEditor(editor.dialog(), editor.nibName());
}

// The new record exists in memory only. It is inserted when the editor saves, so after Cancel it
// is simply dropped with its last pointer.
void DepartmentsViewController::addDepartment()
{
    if (managingMasterDepartments_) {
        auto m = std::make_shared<MasterDepartment>();
        m->setTitle(QStringLiteral("New Department"));
        m->setScheduleSystemUserUUID(currentAccount());
        runDepartmentEditor(nullptr, m);
    } else {
        auto d = std::make_shared<Department>();
        // Relies on production_ being set, which holds for the button: configureButtons shows it
        // only when the production has a current user.
        d->setProductionUUID(production_->productionUUID());
        d->setTitle(QStringLiteral("New Department"));
        runDepartmentEditor(d, nullptr);
    }
}

// Opens the editor for the current row, while a double-click goes through the cell instead.
void DepartmentsViewController::editDepartment()
{
    const int row = tvDepartments->currentRow();
    if (row < 0 || row >= numberOfDepartments())
        return;
    if (managingMasterDepartments_)
        runDepartmentEditor(nullptr, masterDepartments_.at(row));
    else
        runDepartmentEditor(departments_.at(row), nullptr);
}

// A title cannot exist on its own, so nothing happens without a selected department; its UUID is
// written into the new record before the editor opens.
void DepartmentsViewController::addTitle()
{
    const int row = tvDepartments->currentRow();
    if (row < 0 || row >= numberOfDepartments())
        return;
    if (managingMasterDepartments_) {
        auto t = std::make_shared<MasterDepartmentParticipantTitle>();
        t->setMasterDepartmentUUID(masterDepartments_.at(row)->masterDepartmentUUID());
        t->setTitle(QStringLiteral("New Title"));
        runTitleEditor(nullptr, t);
    } else {
        auto t = std::make_shared<DepartmentParticipantTitle>();
        t->setProductionUUID(production_->productionUUID());
        t->setDepartmentUUID(departments_.at(row)->departmentUUID());
        t->setTitle(QStringLiteral("New Title"));
        runTitleEditor(t, nullptr);
    }
}

void DepartmentsViewController::editTitle()
{
    const int row = tvTitles->currentRow();
    if (row < 0 || row >= numberOfTitles())
        return;
    if (managingMasterDepartments_)
        runTitleEditor(nullptr, masterTitles_.at(row));
    else
        runTitleEditor(titles_.at(row), nullptr);
}

// Result 0 marks a cancelled dialog and 1 a saved one. Ending the dialog lets runEditor return.
void DepartmentsViewController::addEditDepartmentViewWantsToCancel(AddEditDepartmentViewController *editor)
{
    editor->dialog()->done(0);
}

// Stores the edited department and brings the list, the master copy and the listeners up to date.
// The change flags matter only for a production department that was already stored; a new one is
// announced as a change of the list.
void DepartmentsViewController::addEditDepartmentViewWantsToSave(AddEditDepartmentViewController *editor,
                                                                 bool titleChanged, bool markersChanged)
{
    guarded(QStringLiteral("addEditDepartmentViewWantsToSave"), [&] {
        auto master = masterData();
        if (auto m = editor->masterDepartment()) {
            Transaction transaction(master->database());
            if (!m->isInDatabase()) {
                // A new department goes to the end: with a highest order of 7 it gets 8.
                m->setSortOrder(master->maxMasterDepartmentSortOrder() + 1);
                m->insertIntoDatabase(master->database(), true);
            }
            // Columns 2 and 3 are each meant for a single department, so saving one there takes
            // the column away from the others.
            if (m->backOfCallSheetColumn() == 2 || m->backOfCallSheetColumn() == 3)
                master->clearMasterDepartmentsWithCallSheetBackColumnExceptForMasterDepartmentUUID(
                    m->backOfCallSheetColumn(), m->masterDepartmentUUID());
            transaction.commit();
            // The refresh goes back to the earlier selection, so the saved department has to be
            // selected afterwards.
            refreshView();
            selectDepartmentUUID(m->masterDepartmentUUID());
        } else if (auto d = editor->department()) {
            const qint64 column = d->backOfCallSheetColumn();
            const bool clears = column == 2 || column == 3;
            Transaction transaction(production_->database());
            // The production and the master list each have their own database, so each needs its
            // own transaction; this one stays null when there is no master store.
            std::unique_ptr<Transaction> masterTransaction;
            if (master)
                masterTransaction = std::make_unique<Transaction>(master->database());
            const bool isNew = !d->isInDatabase();
            if (isNew) {
                d->setSortOrder(production_->maxDepartmentSortOrder() + 1);
                d->insertIntoDatabase(production_->database(), true);
                // A new department is mirrored only with the box ticked, and only if no master
                // department has its title yet, which avoids duplicates. An existing match is left
                // as it is.
                if (saveToMaster() && master) {
                    RecordList<MasterDepartment> found;
                    master->retainMasterDepartmentForTitle(found, d->title());
                    // Remembers which master department may keep the column when the others are
                    // cleared: the match found, or else the copy made below.
                    QString kept = found.isEmpty() ? QString() : found.front()->masterDepartmentUUID();
                    if (found.isEmpty()) {
                        auto copy = std::make_shared<MasterDepartment>();
                        // The copy shares the department's UUID, which is how later edits find it
                        // through getMasterDepartmentForUUID.
                        copy->setUuid(d->departmentUUID());
                        copy->setScheduleSystemUserUUID(currentAccount());
                        copy->setTitle(d->title());
                        // The place is counted within the master list, which has its own order,
                        // and not taken from the production department.
                        copy->setSortOrder(master->maxMasterDepartmentSortOrder() + 1);
                        copy->setFlag(d->flag());
                        copy->setWalkieChannel(d->walkieChannel());
                        copy->setCallSheetTimeType(d->callSheetTimeType());
                        copy->setCallSheetTimePlusMinus(d->callSheetTimePlusMinus());
                        copy->setDefaultWrapTimeType(d->defaultWrapTimeType());
                        copy->setBackOfCallSheetColumn(column);
                        copy->insertIntoDatabase(master->database(), false);
                        kept = copy->masterDepartmentUUID();
                    }
                    if (clears)
                        master->clearMasterDepartmentsWithCallSheetBackColumnExceptForMasterDepartmentUUID(
                            column, kept);
                    master->releaseMasterDepartmentsAlsoDeleting(found, false);
                }
            } else if (master) {
                // An edit follows the UUID and does not look at the check box: a master department
                // with the same UUID is updated, and without one no copy is made.
                auto copy = master->getMasterDepartmentForUUID(d->departmentUUID());
                if (copy) {
                    copy->setTitle(d->title());
                    copy->setFlag(d->flag());
                    copy->setWalkieChannel(d->walkieChannel());
                    copy->setCallSheetTimeType(d->callSheetTimeType());
                    copy->setCallSheetTimePlusMinus(d->callSheetTimePlusMinus());
                    copy->setDefaultWrapTimeType(d->defaultWrapTimeType());
                    copy->setBackOfCallSheetColumn(column);
                    copy->save();
                }
                if (clears)
                    master->clearMasterDepartmentsWithCallSheetBackColumnExceptForMasterDepartmentUUID(
                        column, copy ? copy->masterDepartmentUUID() : QString());
            }
            if (clears)
                production_->clearDepartmentsWithCallSheetBackColumnExceptForDepartmentUUID(
                    column, d->departmentUUID());
            if (masterTransaction)
                masterTransaction->commit();
            transaction.commit();
            // A new department is not in departments_ yet, so the list has to be loaded again; an
            // edited one is already there, and rebuilding its row is enough.
            if (isNew) {
                refreshView();
                selectDepartmentUUID(d->departmentUUID());
                NotificationCenter::defaultCenter().post(QXDepartmentsListChangedNotification);
            } else {
                reloadDepartmentRows();
                selectDepartmentUUID(d->departmentUUID());
                // Sent after the commits and the rebuild, so listeners that read the department
                // find the stored state. The UUID tells them which one changed.
                if (titleChanged)
                    NotificationCenter::defaultCenter().post(QXDepartmentNameChangedNotification,
                                                             d->departmentUUID());
                if (markersChanged)
                    NotificationCenter::defaultCenter().post(QXDepartmentMarkerChangedNotification,
                                                             d->departmentUUID());
            }
        }
    });
    editor->dialog()->done(1);
}

void DepartmentsViewController::addEditDepartmentTitleViewWantsToCancel(
    AddEditDepartmentTitleViewController *editor)
{
    editor->dialog()->done(0);
}

// Stores the edited title, mirrors it to the master list if wanted, then reloads the titles and
// selects the saved one.
void DepartmentsViewController::addEditDepartmentTitleViewWantsToSave(
    AddEditDepartmentTitleViewController *editor)
{
    guarded(QStringLiteral("addEditDepartmentTitleViewWantsToSave"), [&] {
        auto master = masterData();
        QString select;
        if (auto m = editor->masterDepartmentParticipantTitle()) {
            if (!m->isInDatabase()) {
                m->setSortOrder(master->maxSortOrderInMasterDepartmentUUID(m->masterDepartmentUUID()) + 1);
                m->insertIntoDatabase(master->database(), true);
            }
            select = m->masterDepartmentParticipantTitleUUID();
        } else if (auto t = editor->departmentParticipantTitle()) {
            // Shared by the new copy and the update of an existing one, so a field added here
            // reaches both. UUID, owner, parent department and sort order are left out because
            // they belong to the master record itself.
            auto copyFields = [&t](MasterDepartmentParticipantTitle &c) {
                c.setTitle(t->title());
                c.setIncludeInCallSheetHeaderFlag(t->includeInCallSheetHeaderFlag());
                c.setIncludeInCallSheetFooterFlag(t->includeInCallSheetFooterFlag());
                c.setAboveTheLineFlag(t->aboveTheLineFlag());
                c.setCallSheetTimeType(t->callSheetTimeType());
                c.setCallSheetTimePlusMinus(t->callSheetTimePlusMinus());
                c.setDefaultWrapTimeType(t->defaultWrapTimeType());
                c.setKorvaneIncludeInReportHeaderFlag(t->korvaneIncludeInReportHeaderFlag());
            };
            Transaction transaction(production_->database());
            std::unique_ptr<Transaction> masterTransaction;
            if (master)
                masterTransaction = std::make_unique<Transaction>(master->database());
            if (!t->isInDatabase()) {
                // Sort orders count within one department, so the first places of two departments
                // do not affect each other.
                t->setSortOrder(production_->maxSortOrderInDepartmentUUID(t->departmentUUID()) + 1);
                t->insertIntoDatabase(production_->database(), true);
                const int row = tvDepartments->currentRow();
                // The parent's title is needed to find its master department, and it is read from
                // the selected row, hence the range check.
                if (saveToMaster() && master && row >= 0 && row < departments_.size()) {
                    RecordList<MasterDepartment> found;
                    master->retainMasterDepartmentForTitle(found, departments_.at(row)->title());
                    // No copy is made if the master list has no department of that title, or if
                    // that department already has a title with this name.
                    if (!found.isEmpty() &&
                        !master->masterDepartmentParticipantTitleExistsWithTitleInMasterDepartmentUUID(
                            t->title(), found.front()->masterDepartmentUUID(), {})) {
                        auto copy = std::make_shared<MasterDepartmentParticipantTitle>();
                        // Taking over the UUID lets later edits and the deletion find this copy
                        // again.
                        copy->setUuid(t->departmentParticipantTitleUUID());
                        copy->setScheduleSystemUserUUID(currentAccount());
                        copy->setMasterDepartmentUUID(found.front()->masterDepartmentUUID());
                        copyFields(*copy);
                        copy->setSortOrder(master->maxSortOrderInMasterDepartmentUUID(
                                               found.front()->masterDepartmentUUID()) +
                                           1);
                        copy->insertIntoDatabase(master->database(), false);
                    }
                    master->releaseMasterDepartmentsAlsoDeleting(found, false);
                }
            } else if (saveToMaster() && master) {
                if (auto copy = master->getMasterDepartmentParticipantTitleForUUID(
                        t->departmentParticipantTitleUUID())) {
                    copyFields(*copy);
                    copy->save();
                }
            }
            if (masterTransaction)
                masterTransaction->commit();
            transaction.commit();
            select = t->departmentParticipantTitleUUID();
        }
        // After the reload no title is current, so setting the row below emits a change and
        // configureTitleButtons runs for the saved title.
        refreshTitles();
        for (int row = 0; row < numberOfTitles(); ++row) {
            const QString key = managingMasterDepartments_
                                    ? masterTitles_.at(row)->masterDepartmentParticipantTitleUUID()
                                    : titles_.at(row)->departmentParticipantTitleUUID();
            if (key == select)
                tvTitles->setCurrentRow(row);
        }
    });
    editor->dialog()->done(1);
}

// ---- window ----

DepartmentsWindowController::DepartmentsWindowController(QObject *parent)
    : WindowController(QStringLiteral("departmentsWindowController"), parent),
      content_(new DepartmentsViewController(this))
{
}

// A base name of "Pilot" gives "Pilot - Departments/Titles".
QString DepartmentsWindowController::windowTitleForDocumentDisplayName(const QString &baseFileName)
{
    return QStringLiteral("%1 - Departments/Titles").arg(baseFileName);
}

// runsModally_ is read here, so it has to be set before the window is first asked for.
QWidget *DepartmentsWindowController::loadWindow()
{
    QWidget *w = content_->view();
    if (runsModally_) {
        // The master list runs as a modal dialog around the same view.
        auto *dialog = new QDialog;
        auto *layout = new QVBoxLayout(dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        // Adding the view to the layout makes the dialog its parent, so it is shown inside the
        // dialog instead of as a window of its own.
        layout->addWidget(w);
        w = dialog;
    }
    w->resize(640, 420);
    return w;
}

// Asks for the window only if it is already loaded, as there is nothing to close otherwise.
void DepartmentsWindowController::closeDepartments()
{
    if (isWindowLoaded())
        window()->close();
}

// The first function builds the controller and the second loads its list. The first captures the
// arguments by reference and moves from them, so it must run at most once and before this method
// returns.
DepartmentsWindowController *DepartmentsWindowController::openForDocument(
    WindowControllerRegistry *document, std::shared_ptr<Production> production, const QString &baseFileName,
    std::function<void(std::shared_ptr<Department>)> breakdownReport)
{
    return document->bringForwardOrOpen<DepartmentsWindowController>(
        [&] {
            auto *controller = new DepartmentsWindowController;
            controller->contentViewController()->setProduction(std::move(production));
            // The button shows only where a report answers it.
            controller->contentViewController()->setBreakdownReportAvailable(bool(breakdownReport));
            // Both tests of breakdownReport come before the capture that moves it away. The
            // connection then owns the report function, and it ends with the controller, which is
            // its context object.
            if (breakdownReport)
                connect(controller->contentViewController(),
                        &DepartmentsViewController::breakdownReportRequested, controller,
                        [content = controller->contentViewController(),
                         report = std::move(breakdownReport)](std::shared_ptr<Department> department) {
                            content->guarded(QStringLiteral("departmentBreakdownReport:"),
                                             [&] { report(department); });
                        });
            controller->window()->setWindowTitle(windowTitleForDocumentDisplayName(baseFileName));
            return controller;
        },
        [](DepartmentsWindowController *controller) { controller->contentViewController()->refreshView(); });
}

// Shows the account's master list and returns when the dialog has ended. No production is set,
// since the master branches never use one.
void DepartmentsWindowController::runMasterDepartments()
{
    auto *controller = new DepartmentsWindowController;
    controller->runsModally_ = true;
    // Must come before refreshView, which picks its list and store by this mode.
    controller->contentViewController()->setManagingMasterDepartments(true);
    controller->contentViewController()->refreshView();
    // The cast succeeds because runsModally_ was set before the window was loaded, which makes
    // loadWindow build a QDialog.
    auto *dialog = qobject_cast<QDialog *>(controller->window());
    dialog->setWindowTitle(localized(QStringLiteral("Master Departments")));
    ModalRunner::current().runDialog(dialog, controller->windowNibName());
    controller->close();
}

void DepartmentsWindowController::windowDidLoad()
{
    window()->setAutoFillBackground(true);
}

// Lets go of the records as soon as the window closes instead of waiting for the controller's
// destruction; a later refreshView loads them again.
void DepartmentsWindowController::windowWillClose()
{
    content_->cleanHouse();
}
