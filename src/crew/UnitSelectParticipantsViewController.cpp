/*
 * Lets the user tick people for one unit and give each a department, a title and role flags.
 * SelectParticipantForUnit objects hold the choices: the cells write straight into them, so a
 * search can throw the cells away and rebuild them without losing a tick. viewDidLoad turns the
 * production's people into rows, lockChanged adds or drops the saved people, and both end in
 * refreshList and reloadRows, which fill the list widget. save checks the shown rows, and the
 * delegate then reads them from participants() to write the records.
 */
#include "crew/UnitSelectParticipantsViewController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/records/UnitParticipant.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

// participantSource decides which of the two records is read. If that record's pointer is empty
// the result is an empty string, so a half-filled row can still be sorted and searched.
QString SelectParticipantForUnit::firstName() const
{
    return participantSource == 1 && participant         ? participant->firstName()
           : participantSource == 2 && masterParticipant ? masterParticipant->firstName()
                                                         : QString();
}

QString SelectParticipantForUnit::lastName() const
{
    return participantSource == 1 && participant         ? participant->lastName()
           : participantSource == 2 && masterParticipant ? masterParticipant->lastName()
                                                         : QString();
}

// The trim matters when a part is missing: an empty first name with the last name Lee gives "Lee"
// without a leading space, and two empty parts give an empty string.
QString SelectParticipantForUnit::fullName() const
{
    return (firstName() + QLatin1Char(' ') + lastName()).trimmed();
}

// For source 1 this is the production participant's UUID, for source 2 the saved person's. The
// second is not what ends up in a crew place: the delegate replaces it with the UUID it gets from
// addToProduction.
QString SelectParticipantForUnit::personUUID() const
{
    return participantSource == 1 && participant         ? participant->participantUUID()
           : participantSource == 2 && masterParticipant ? masterParticipant->masterParticipantUUID()
                                                         : QString();
}

QList<qint64> SelectParticipantForUnit::roleTypes() const
{
    QList<qint64> types;
    // The order of this table is the order of the result, not numeric order: with schedule owner
    // and department head both set, the list is 5, 1.
    const std::pair<bool, qint64> flags[] = {
        {departmentHeadIsSelected, 5},    {scheduleOwnerIsSelected, 1},
        {paperworkPAIsSelected, 4},       {stripboardApproverIsSelected, 2},
        {callSheetApproverIsSelected, 3}, {callSheetReviewerIsSelected, 6}};
    for (const auto &[set, type] : flags)
        if (set)
            types << type;
    return types;
}

// Compares last names and turns to first names only on a tie, ignoring case in both. Two equal
// names give false in either direction, as the sort algorithms require, and the stable sort in
// reloadRows then keeps their earlier order.
bool sortSelectParticipantForUnitByLastNameFirstName(const std::shared_ptr<SelectParticipantForUnit> &a,
                                                     const std::shared_ptr<SelectParticipantForUnit> &b)
{
    const int last = a->lastName().compare(b->lastName(), Qt::CaseInsensitive);
    return last != 0 ? last < 0 : a->firstName().compare(b->firstName(), Qt::CaseInsensitive) < 0;
}

// ---- row cell ----

UnitSelectParticipantCellView::UnitSelectParticipantCellView(std::shared_ptr<Production> production,
                                                             QWidget *parent)
    : QWidget(parent), production_(std::move(production))
{
    chkSelect = new QCheckBox(this);
    lblParticipantName = new QLabel(this);
    QFont bold = lblParticipantName->font();
    bold.setBold(true);
    lblParticipantName->setFont(bold);
    lblEmail = new QLabel(this);
    lblPhone = new QLabel(this);
    cmbDepartment = new QComboBox(this);
    cmbTitle = new QComboBox(this);
    cmbDepartment->setMinimumWidth(140);
    cmbTitle->setMinimumWidth(140);
    // These captions, the member pointers below and the flags array in setSelectParticipantForUnit
    // are matched by position alone. A role added or moved in one has to move in all three, or a
    // box would set another role's flag.
    for (const char *caption : {"Dept Head", "Schedule Owner", "Paperwork PA", "Stripboard Approver",
                                "Call Sheet Approver", "Call Sheet Reviewer"})
        chkRoles << new QCheckBox(localized(QString::fromLatin1(caption)), this);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->addWidget(chkSelect, 0, 0, 2, 1);
    grid->addWidget(lblParticipantName, 0, 1);
    auto *contact = new QHBoxLayout;
    contact->addWidget(lblEmail);
    contact->addWidget(lblPhone);
    grid->addLayout(contact, 1, 1);
    grid->addWidget(new QLabel(localized(QStringLiteral("Department")), this), 0, 2);
    grid->addWidget(cmbDepartment, 0, 3);
    grid->addWidget(new QLabel(localized(QStringLiteral("Title")), this), 1, 2);
    grid->addWidget(cmbTitle, 1, 3);
    // Two boxes to a column, starting at column 4: box 0 lands in row 0, column 4, box 1 beneath
    // it, and box 5 in row 1, column 6.
    for (int i = 0; i < chkRoles.size(); ++i)
        grid->addWidget(chkRoles.at(i), i % 2, 4 + i / 2);
    grid->setColumnMinimumWidth(1, 230);
    grid->setColumnStretch(1, 1);

    // Not held back by filling_: row_ is already the new row when the cell is filled, so the
    // toggle just writes the row's own value back into it.
    connect(chkSelect, &QCheckBox::toggled, this, [this](bool on) {
        if (row_)
            row_->selected = on;
    });
    // Filling the boxes from code also changes their index, so the two combo handlers act only
    // while filling_ is off, when the change is the user's.
    connect(cmbDepartment, &QComboBox::currentIndexChanged, this, [this](int item) {
        if (!filling_)
            departmentChosen(item);
    });
    connect(cmbTitle, &QComboBox::currentIndexChanged, this, [this](int item) {
        if (!filling_)
            titleChosen(item);
    });
    bool SelectParticipantForUnit::*flags[] = {&SelectParticipantForUnit::departmentHeadIsSelected,
                                               &SelectParticipantForUnit::scheduleOwnerIsSelected,
                                               &SelectParticipantForUnit::paperworkPAIsSelected,
                                               &SelectParticipantForUnit::stripboardApproverIsSelected,
                                               &SelectParticipantForUnit::callSheetApproverIsSelected,
                                               &SelectParticipantForUnit::callSheetReviewerIsSelected};
    for (int i = 0; i < chkRoles.size(); ++i) {
        auto flag = flags[i];
        connect(chkRoles.at(i), &QCheckBox::toggled, this, [this, flag](bool on) {
            if (row_)
                (*row_).*flag = on;
        });
    }
}

UnitSelectParticipantCellView::~UnitSelectParticipantCellView()
{
    releaseRecords(titles_, false);
}

// Fills the widgets from a row. A null row only detaches the cell and leaves the widgets as they
// were. Source 1 needs participant set and source 2 masterParticipant, since the contact fields
// are read without a check; makeRows and the editor's save callback both see to that.
void UnitSelectParticipantCellView::setSelectParticipantForUnit(std::shared_ptr<SelectParticipantForUnit> row)
{
    row_ = std::move(row);
    if (!row_)
        return;
    filling_ = true;
    const bool fromProduction = row_->participantSource == 1;
    lblParticipantName->setText(row_->fullName());
    lblEmail->setText(fromProduction ? row_->participant->emailAddress()
                                     : row_->masterParticipant->emailAddress());
    lblPhone->setText(fromProduction ? row_->participant->phone() : row_->masterParticipant->phone());
    chkSelect->setChecked(row_->selected);
    const bool flags[] = {row_->departmentHeadIsSelected,    row_->scheduleOwnerIsSelected,
                          row_->paperworkPAIsSelected,       row_->stripboardApproverIsSelected,
                          row_->callSheetApproverIsSelected, row_->callSheetReviewerIsSelected};
    for (int i = 0; i < chkRoles.size(); ++i)
        chkRoles.at(i)->setChecked(flags[i]);
    // Fetched once per cell and kept for later rows. The copy into departments_ is made before the
    // fetched list is released.
    if (departments_.isEmpty()) {
        RecordList<Department> fetched;
        production_->retainDepartmentsAll(fetched);
        sortRecords(fetched, sortBySortOrder<Department>);
        departments_ = fetched;
        production_->releaseDepartmentsAlsoDeleting(fetched, false);
    }
    cmbDepartment->clear();
    for (const auto &d : std::as_const(departments_))
        cmbDepartment->addItem(d->title());
    // A combo box picks its first entry by itself when entries are added to an empty one; -1 shows
    // that nothing has been chosen yet.
    cmbDepartment->setCurrentIndex(-1);
    cmbDepartment->setEnabled(true);
    cmbTitle->clear();
    releaseRecords(titles_, false);
    titles_.clear();
    // A department already in the row is shown and locked, leaving the title to choose.
    // departmentChosen is called by hand because filling_ keeps the index signal from doing it,
    // and it must run before the title loop, which searches the titles_ it loads. If no title
    // matches, the title box stays blank.
    if (!row_->departmentUUID.isEmpty()) {
        for (int i = 0; i < departments_.size(); ++i)
            if (departments_.at(i)->departmentUUID() == row_->departmentUUID) {
                cmbDepartment->setCurrentIndex(i);
                departmentChosen(i);
            }
        for (int i = 0; i < titles_.size(); ++i)
            if (titles_.at(i)->departmentParticipantTitleUUID() == row_->titleUUID)
                cmbTitle->setCurrentIndex(i);
        cmbDepartment->setEnabled(false);
    }
    filling_ = false;
}

// Loads the chosen department's titles in sort order and records the department in the row. An
// index of -1, which an emptied box reports, is ignored.
void UnitSelectParticipantCellView::departmentChosen(int item)
{
    if (!row_ || item < 0 || item >= departments_.size())
        return;
    // The old value is put back at the end instead of false, because setSelectParticipantForUnit
    // calls this while it is still filling the cell.
    const bool wasFilling = filling_;
    filling_ = true;
    releaseRecords(titles_, false);
    titles_.clear();
    production_->retainBelowTheLineDepartmentParticipantTitlesForDepartmentUUID(
        titles_, departments_.at(item)->departmentUUID());
    sortRecords(titles_, sortBySortOrder<DepartmentParticipantTitle>);
    cmbTitle->clear();
    for (const auto &t : std::as_const(titles_))
        cmbTitle->addItem(t->title());
    cmbTitle->setCurrentIndex(-1);
    row_->departmentUUID = departments_.at(item)->departmentUUID();
    filling_ = wasFilling;
}

void UnitSelectParticipantCellView::titleChosen(int item)
{
    if (row_ && item >= 0 && item < titles_.size())
        row_->titleUUID = titles_.at(item)->departmentParticipantTitleUUID();
}

// ---- picker ----

UnitSelectParticipantsViewController::UnitSelectParticipantsViewController(QObject *parent)
    : ViewController(QStringLiteral("unitSelectParticipantsViewController"), parent)
{
}

UnitSelectParticipantsViewController::~UnitSelectParticipantsViewController()
{
    // The rows' people stay valid through the shared records; the claims end with the picker.
    releaseRecords(fetchedParticipants_, false);
    releaseRecords(fetchedMasterParticipants_, false);
}

QDialog *UnitSelectParticipantsViewController::dialog()
{
    return static_cast<QDialog *>(view());
}

QWidget *UnitSelectParticipantsViewController::loadView()
{
    auto *d = new QDialog;
    d->setObjectName(nibName());
    d->setWindowTitle(localized(QStringLiteral("Add Production/Crew")));
    d->setMinimumSize(812, 490);
    lblTitle = new QLabel(d);
    tfSearch = new QLineEdit(d);
    tfSearch->setObjectName(QStringLiteral("tfSearch"));
    tfSearch->setPlaceholderText(localized(QStringLiteral("Search")));
    cmdUnlock = new QPushButton(localized(QStringLiteral("Include Saved People")), d);
    cmdUnlock->setObjectName(QStringLiteral("cmdUnlock"));
    cmdUnlock->setCheckable(true);
    tvParticipants = new QListWidget(d);
    tvParticipants->setObjectName(QStringLiteral("tvParticipants"));
    // People are chosen by the check boxes in the cells, so the list's own selection is switched
    // off.
    tvParticipants->setSelectionMode(QAbstractItemView::NoSelection);
    cmdAdd = new QPushButton(localized(QStringLiteral("New Person")), d);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdSave = new QPushButton(localized(QStringLiteral("Save")), d);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel = new QPushButton(localized(QStringLiteral("Cancel")), d);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *top = new QHBoxLayout;
    top->addWidget(lblTitle, 1);
    top->addWidget(tfSearch);
    top->addWidget(cmdUnlock);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdAdd);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdSave);
    auto *layout = new QVBoxLayout(d);
    layout->addLayout(top);
    layout->addWidget(tvParticipants);
    layout->addLayout(buttons);
    return d;
}

// Source 1 makes a row for each production person, any other value a row for each saved person not
// yet in the production. The second case needs allProjectParticipants_ filled first, as it
// supplies the UUIDs to leave out: with A and B in the production and A and C saved, only C gets a
// row.
SelectParticipantRows UnitSelectParticipantsViewController::makeRows(int source)
{
    SelectParticipantRows rows;
    auto make = [&] {
        auto row = std::make_shared<SelectParticipantForUnit>();
        row->participantSource = source;
        row->unitUUID = unitUUID_;
        row->departmentUUID = defaultDepartmentUUID_;
        rows << row;
        return row;
    };
    if (source == 1) {
        for (const auto &p : std::as_const(fetchedParticipants_))
            make()->participant = p;
    } else {
        QSet<QString> crew;
        for (const auto &r : std::as_const(allProjectParticipants_))
            crew.insert(r->personUUID());
        for (const auto &m : std::as_const(fetchedMasterParticipants_))
            if (!crew.contains(m->masterParticipantUUID()))
                make()->masterParticipant = m;
    }
    return rows;
}

void UnitSelectParticipantsViewController::viewDidLoad()
{
    lblTitle->setText(
        localized(QStringLiteral("Select Production/Crew for %@")).replace(QStringLiteral("%@"), unitTitle_));
    // editingFinished comes on Enter and again when the field loses focus. Comparing with the last
    // text avoids rebuilding all the cells when the user merely clicks elsewhere.
    connect(tfSearch, &QLineEdit::editingFinished, this, [this] {
        if (tfSearch->text() != lastSearchCriteria_) {
            lastSearchCriteria_ = tfSearch->text();
            refreshList();
        }
    });
    connect(cmdUnlock, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("lockChanged:"), [this] { lockChanged(); }); });
    connect(cmdSave, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("save:"), [this] { save(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
    connect(cmdAdd, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("addParticipant:"), [this] { addParticipant(); }); });
    guarded(QStringLiteral("viewDidLoad"), [this] {
        if (production_)
            production_->retainParticipantsAll(fetchedParticipants_);
        allProjectParticipants_ = makeRows(1);
        refreshList();
    });
}

// The member flag decides and the button follows it, so the result is the same whether a click has
// already toggled the button or code calls the method. Saved people already fetched are not
// fetched again, but their rows are made anew each time the lock opens, which leaves out people
// who have since joined the production's rows.
void UnitSelectParticipantsViewController::lockChanged()
{
    includeMasterParticipants_ = !includeMasterParticipants_;
    cmdUnlock->setChecked(includeMasterParticipants_);
    if (includeMasterParticipants_) {
        auto master = AppServices::shared() ? AppServices::shared()->masterData() : nullptr;
        if (master && fetchedMasterParticipants_.isEmpty())
            master->retainMasterParticipantsAll(fetchedMasterParticipants_);
        allMasterParticipants_ = makeRows(2);
    } else {
        allMasterParticipants_.clear();
    }
    refreshList();
}

// Looks for the search text anywhere in "First Last", ignoring case: "ann l" finds Joann Lee. The
// shown list shares its row objects with the two full lists, so choices made in a cell are still
// there after the next search.
void UnitSelectParticipantsViewController::refreshList()
{
    participants_.clear();
    const QString search = tfSearch->text().toUpper();
    for (const auto *list : {&allProjectParticipants_, &allMasterParticipants_})
        for (const auto &row : *list)
            if (search.isEmpty() || row->fullName().toUpper().contains(search))
                participants_ << row;
    reloadRows({});
}

// Sorts the shown rows and builds a new cell for each, so that list row n stands for
// participants_[n]; save and refuse depend on that match. An empty scrollTo equals no row, and
// then nothing is scrolled to.
void UnitSelectParticipantsViewController::reloadRows(
    const std::shared_ptr<SelectParticipantForUnit> &scrollTo)
{
    std::stable_sort(participants_.begin(), participants_.end(),
                     sortSelectParticipantForUnitByLastNameFirstName);
    tvParticipants->clear();
    for (const auto &row : std::as_const(participants_)) {
        auto *item = new QListWidgetItem(tvParticipants);
        auto *cell = new UnitSelectParticipantCellView(production_);
        cell->setSelectParticipantForUnit(row);
        item->setSizeHint(cell->sizeHint());
        tvParticipants->setItemWidget(item, cell);
        if (row == scrollTo)
            tvParticipants->scrollToItem(item);
    }
}

UnitSelectParticipantCellView *UnitSelectParticipantsViewController::cellAtRow(int row) const
{
    return qobject_cast<UnitSelectParticipantCellView *>(
        tvParticipants->itemWidget(tvParticipants->item(row)));
}

void UnitSelectParticipantsViewController::cancel()
{
    dialog()->done(QDialog::Rejected);
}

void UnitSelectParticipantsViewController::refuse(int row, const QString &message)
{
    tvParticipants->scrollToItem(tvParticipants->item(row));
    popover_ = new AlertViewController(QStringLiteral("AlertViewController"), QStringLiteral("messageOnly"),
                                       localized(QStringLiteral("Save Selected Crew")), localized(message),
                                       localized(QStringLiteral("Ok")), {}, {}, 1, 0, false, this);
    popover_->setDelegate(this);
    // Read after the scrolling above, since scrolling moves the row. The popover's anchor is a
    // strip one pixel wide at the row's right edge.
    const QRect rect = tvParticipants->visualItemRect(tvParticipants->item(row));
    popover_->showPopover(tvParticipants->viewport(), QRect(rect.right(), rect.top(), 1, rect.height()));
}

// Checks the ticked rows from the top and stops at the first that fails, with a message at that
// row and the dialog left open. With nothing ticked it goes straight on to the delegate.
void UnitSelectParticipantsViewController::save()
{
    for (int row = 0; row < participants_.size(); ++row) {
        const auto &r = participants_.at(row);
        if (!r->selected)
            continue;
        // A saved person on offer is not in the production yet, so only source 1 can already hold
        // the same place.
        if (r->participantSource == 1 &&
            production_->participantUUIDIsParticipantInUnitUUIDInDepartmentUUIDWithTitle(
                r->personUUID(), r->unitUUID, r->departmentUUID, r->titleUUID)) {
            refuse(row,
                   QStringLiteral(
                       "This person is already in the selected department with that title for this unit."));
            return;
        }
        if (r->departmentUUID.isEmpty()) {
            refuse(row, QStringLiteral("Be sure to select the Department for all selected crew."));
            return;
        }
        if (r->titleUUID.isEmpty()) {
            refuse(row, QStringLiteral("Be sure to select the Title for all selected crew."));
            return;
        }
    }
    // The delegate closes the dialog itself after writing the crew; without a delegate the picker
    // has to close it.
    if (delegate_)
        delegate_->unitSelectParticipantsDidSave(this);
    else
        dialog()->done(QDialog::Accepted);
}

void UnitSelectParticipantsViewController::alertViewControllerDidClickButton(AlertViewController *alert, int)
{
    if (alert->alertName() == QStringLiteral("messageOnly"))
        alert->closePopover();
}

// Prepares a place in this unit for the editor to fill in; nothing is written here. The editor
// lives on the stack, and its two callbacks below run while runDialog is still going.
void UnitSelectParticipantsViewController::addParticipant()
{
    auto member = std::make_shared<UnitParticipant>();
    member->setProductionUUID(production_->productionUUID());
    member->setUnitUUID(unitUUID_);
    member->setDepartmentUUID(defaultDepartmentUUID_);
    UnitAddEditParticipantViewController editor;
    editor.setDelegate(this);
    editor.setProduction(production_);
    editor.setUnitParticipant(member);
    ModalRunner::current().runDialog(editor.dialog(), editor.nibName());
}

void UnitSelectParticipantsViewController::unitAddEditParticipantViewControllerDidCancel(
    UnitAddEditParticipantViewController *editor)
{
    editor->dialog()->done(QDialog::Rejected);
}

// Closes the editor, then offers the new person as a ticked row with the department and title
// given there. If the production can't find the person, the editor is still closed and the list
// stays as it was.
void UnitSelectParticipantsViewController::unitAddEditParticipantViewControllerDidSave(
    UnitAddEditParticipantViewController *editor)
{
    editor->dialog()->done(QDialog::Accepted);
    const auto member = editor->unitParticipant();
    const auto person = production_->getParticipantForUUID(member->participantUUID());
    if (!person)
        return;
    auto row = std::make_shared<SelectParticipantForUnit>();
    row->participantSource = 1;
    row->participant = person;
    row->unitUUID = unitUUID_;
    row->departmentUUID = member->departmentUUID();
    row->titleUUID = member->departmentParticipantTitleUUID();
    row->selected = true;
    // Kept in the full list as well, so that a later search can still find the row.
    allProjectParticipants_ << row;
    // Shown whatever the search says, so the new person can be seen checked.
    participants_ << row;
    reloadRows(row);
}
