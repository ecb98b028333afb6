/*
 * Shows the report groups of a production, or of the master data, in a table and lets the user
 * add, edit and delete them. managingMaster() decides which of two held lists is in use, and a
 * table row is the index into that list, so list and table have to change together. refreshView
 * drops the held records, loads the list anew and rebuilds rows and buttons. Adding and editing go
 * through a modal editor, whose result runEditor takes into the list; deleting goes straight to
 * the database.
 */
#include "dailies/ReportGroupsViewController.h"

#include "dailies/AddEditReportGroupViewController.h"
#include "dailies/ReportRecords.h"
#include "platform/appkit/Localized.h"
#include "platform/data/Constants.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/KorvaneReportGroup.h"
#include "platform/data/records/MasterKorvaneReportGroup.h"
#include "platform/data/records/Participant.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The master setting that says whether deleting a production's group also deletes its master twin.
const QString saveToMasterReportGroupsKey = QStringLiteral("KORVANESaveToMasterReportGroups");

// Ignores case and is stable: "dailies" and "Dailies" count as equal and keep the order they had.
template <class T> void sortByTitle(RecordList<T> &list)
{
    std::stable_sort(list.begin(), list.end(), [](const auto &a, const auto &b) {
        return a->title().compare(b->title(), Qt::CaseInsensitive) < 0;
    });
}

} // namespace

ReportGroupsViewController::ReportGroupsViewController(QObject *parent)
    : MinimalContentViewController(QStringLiteral("ReportGroups"), parent)
{
}

ReportGroupsViewController::~ReportGroupsViewController()
{
    // Both lists are released whatever the mode; the one not in use is simply empty.
    releaseRecords(items_, false);
    releaseRecords(masterItems_, false);
}

QWidget *ReportGroupsViewController::loadView()
{
    auto *v = new QWidget;
    tvTableView = new QTableWidget(0, 2, v);
    tvTableView->setObjectName(QStringLiteral("tvTableView"));
    tvTableView->horizontalHeader()->hide();
    tvTableView->verticalHeader()->hide();
    tvTableView->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    tvTableView->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    tvTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // deleteItem works on the current row alone, so more than one row must not be selectable.
    tvTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    // A double click opens the editor, so the cells must not start editing in place.
    tvTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvTableView->setShowGrid(false);
    cmdAdd = new QPushButton(localized(QStringLiteral("Add")), v);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdDelete = new QPushButton(localized(QStringLiteral("Delete")), v);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    chkSaveToMaster =
        new QCheckBox(localized(QStringLiteral("Also delete from the master report groups")), v);
    chkSaveToMaster->setObjectName(QStringLiteral("chkSaveToMaster"));
    auto *layout = new QVBoxLayout(v);
    layout->addWidget(tvTableView);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkSaveToMaster);
    buttons->addStretch();
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdAdd);
    layout->addLayout(buttons);
    return v;
}

// Needs the widgets made by loadView. User actions run through guarded() with a name for the
// action; the selection change is connected directly.
void ReportGroupsViewController::viewDidLoad()
{
    connect(tvTableView, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { guarded(QStringLiteral("editItem:"), [&] { editItemAtRow(row); }); });
    connect(tvTableView, &QTableWidget::itemSelectionChanged, this,
            [this] { tableViewSelectionDidChange(); });
    connect(cmdAdd, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("addItem"), [&] { addItem(); }); });
    connect(cmdDelete, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("deleteItem:"), [&] { deleteItem(); }); });
    configureButtons();
}

// Null when there are no application services, so callers have to allow for missing master data.
std::shared_ptr<MasterData> ReportGroupsViewController::masterData() const
{
    AppServices *app = AppServices::shared();
    return app ? app->masterData() : nullptr;
}

// Master groups may be changed by anyone; a production's groups just by a user with the file owner
// flag. Without a production or a current user the answer is no.
bool ReportGroupsViewController::mayChange() const
{
    if (managingMaster())
        return true;
    const auto p = production();
    const auto user = p ? p->currentUser() : nullptr;
    return user && user->fileOwnerFlag();
}

void ReportGroupsViewController::cleanHouse()
{
    // Clearing a list does not give up the holds on its records, so they are released first, while
    // the list still names them.
    releaseRecords(items_, false);
    items_.clear();
    releaseRecords(masterItems_, false);
    masterItems_.clear();
    if (isViewLoaded())
        reloadTable();
}

void ReportGroupsViewController::refreshView()
{
    MinimalContentViewController::refreshView();
    // Empties both lists before loading, so the holds of the previous load are given up and a
    // change of mode leaves no rows of the other kind. If the production or the master data is
    // missing, the table stays empty.
    cleanHouse();
    if (managingMaster()) {
        if (const auto master = masterData())
            ReportRecords::retainNonNotificationMasterKorvaneReportGroups(master->database(), masterItems_);
    } else if (const auto p = production()) {
        ReportRecords::retainKorvaneReportGroupsAll(p->database(), items_);
    }
    reloadTable();
    configureButtons();
}

int ReportGroupsViewController::itemCount() const
{
    return managingMaster() ? int(masterItems_.size()) : int(items_.size());
}

// Gives an empty title for a row outside the list in use.
QString ReportGroupsViewController::titleAtRow(int row) const
{
    if (managingMaster())
        return row >= 0 && row < masterItems_.size() ? masterItems_.at(row)->title() : QString();
    return row >= 0 && row < items_.size() ? items_.at(row)->title() : QString();
}

void ReportGroupsViewController::reloadTable()
{
    // Keeps the table's selection signal from reaching tableViewSelectionDidChange while rows are
    // half built. The Delete button is therefore not updated from here, and refreshView calls
    // configureButtons afterwards.
    const QSignalBlocker blocker(tvTableView);
    tvTableView->clearContents();
    tvTableView->setRowCount(itemCount());
    for (int row = 0; row < itemCount(); ++row) {
        // A "ReportGroupCell": the title and the edit button.
        auto *title = new QTableWidgetItem(titleAtRow(row));
        tvTableView->setItem(row, 0, title);
        auto *edit = new QPushButton(localized(QStringLiteral("Edit...")));
        edit->setObjectName(QStringLiteral("cmdEdit"));
        edit->setFlat(true);
        // The row is looked up at the click, not captured, because deleteItem removes rows without
        // rebuilding the table. A button made for row 3 sits in row 2 once row 1 is gone.
        connect(edit, &QPushButton::clicked, this, [this, edit] {
            // reportGroupCellWantsToEditReportGroup:
            for (int r = 0; r < tvTableView->rowCount(); ++r)
                if (tvTableView->cellWidget(r, 1) == edit)
                    guarded(QStringLiteral("reportGroupCellWantsToEditReportGroup:"),
                            [&] { editItemAtRow(r); });
        });
        tvTableView->setCellWidget(row, 1, edit);
    }
}

// Hides the buttons first and then shows what the mode and the user's rights allow, so a user
// without rights is left with the bare list. Delete also needs a selected row.
void ReportGroupsViewController::configureButtons()
{
    cmdAdd->hide();
    cmdDelete->hide();
    if (managingMaster()) {
        chkSaveToMaster->hide();
        cmdAdd->show();
        cmdDelete->setVisible(!tvTableView->selectedItems().isEmpty());
        return;
    }
    chkSaveToMaster->hide();
    if (!mayChange())
        return;
    cmdAdd->show();
    cmdDelete->setVisible(!tvTableView->selectedItems().isEmpty());
    chkSaveToMaster->show();
    const auto master = masterData();
    // Sets the tick from the master setting on every call, so a tick changed by hand lasts until
    // the next refresh or deletion. Without master data it is off.
    chkSaveToMaster->setChecked(master && master->settingValueForKey(saveToMasterReportGroupsKey) ==
                                              QLatin1String("Y"));
}

void ReportGroupsViewController::tableViewSelectionDidChange()
{
    // Touches the Delete button alone. Calling configureButtons here would reset the user's tick
    // in the check box with each new selection.
    cmdDelete->setVisible(!tvTableView->selectedItems().isEmpty() && mayChange());
}

void ReportGroupsViewController::addItem()
{
    // The rights are checked here as well as in the buttons shown.
    if (!mayChange())
        return;
    auto *editor = new AddEditReportGroupViewController(this);
    if (managingMaster()) {
        // The new group exists in memory alone at this point and joins the list in runEditor if
        // the editor reports a save. Cancelling leaves the list as it was.
        auto group = std::make_shared<MasterKorvaneReportGroup>();
        group->setReportGroupType(2);
        group->setReportSection(2);
        editor->setMasterKorvaneReportGroup(group, masterData());
    } else {
        auto group = std::make_shared<KorvaneReportGroup>();
        group->setReportGroupType(2);
        group->setReportSection(2);
        // production() is not null here: outside master mode, mayChange() has already required
        // one.
        editor->setKorvaneReportGroup(group, production());
    }
    runEditor(editor);
}

// Hands over the list's own shared record rather than a new one, which is how runEditor tells an
// edited group from an added one.
void ReportGroupsViewController::editItemAtRow(int row)
{
    if (row < 0 || row >= itemCount())
        return;
    auto *editor = new AddEditReportGroupViewController(this);
    if (managingMaster())
        editor->setMasterKorvaneReportGroup(masterItems_.at(row), masterData());
    else
        editor->setKorvaneReportGroup(items_.at(row), production());
    runEditor(editor);
}

void ReportGroupsViewController::runEditor(AddEditReportGroupViewController *editor)
{
    // editor_ is set just while the modal run lasts and must not be used after it.
    editor_ = editor;
    const bool saved = editor->runModal();
    editor_ = nullptr;
    if (saved) {
        // addEditReportGroupWantsToSave:: a new group takes its place by title; an edited one keeps its row.
        if (auto group = editor->korvaneReportGroup(); group && !items_.contains(group)) {
            appendHeld(items_, group);
            // Sorts the whole list, so a group renamed earlier, which kept its row until now, also
            // moves to its place.
            sortByTitle(items_);
        }
        if (auto group = editor->masterKorvaneReportGroup(); group && !masterItems_.contains(group)) {
            appendHeld(masterItems_, group);
            sortByTitle(masterItems_);
        }
        reloadTable();
    }
    // Comes last because the saved groups are read from the editor after it has closed. As a child
    // of this controller, it would otherwise stay until the controller itself is destroyed.
    editor->deleteLater();
}

void ReportGroupsViewController::deleteItem()
{
    const int row = tvTableView->currentRow();
    if (row < 0 || row >= itemCount() || !mayChange())
        return;
    // One identifier is used for the whole deletion, so the production's group and its master twin
    // are deleted under the same one.
    const QString deleteGroup = Record::newUUID();
    if (Alerts::alert(QStringLiteral("deleteReportGroup"), localized(QStringLiteral("Delete")),
                      localized(QStringLiteral("Are you sure you want to delete this item?")),
                      {localized(QStringLiteral("Yes")), localized(QStringLiteral("No"))}, 1, true) != 1)
        return;
    if (managingMaster()) {
        // takeAt removes the entry from the list but not the hold on the record, so the hold is
        // released separately through a list of one.
        const auto group = masterItems_.takeAt(row);
        ReportRecords::deleteMasterKorvaneReportGroup(masterData()->database(),
                                                      group->masterKorvaneReportGroupUUID(), deleteGroup);
        releaseRecords(RecordList<MasterKorvaneReportGroup>{group}, false);
    } else {
        const auto group = items_.takeAt(row);
        // The master twin has the same UUID as the production's group. It is deleted too if the
        // box is ticked, master data is there and a twin is found.
        const QString uuid = group->korvaneReportGroupUUID();
        ReportRecords::deleteKorvaneReportGroup(production()->database(), uuid, deleteGroup);
        releaseRecords(RecordList<KorvaneReportGroup>{group}, false);
        const auto master = masterData();
        if (chkSaveToMaster->isChecked() && master &&
            ReportRecords::getMasterKorvaneReportGroupForUUID(master->database(), uuid))
            ReportRecords::deleteMasterKorvaneReportGroup(master->database(), uuid, deleteGroup);
    }
    // The list has already lost this entry; removing the same table row keeps the rows below in
    // step with their records.
    tvTableView->removeRow(row);
    configureButtons();
}
