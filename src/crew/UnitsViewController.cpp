/*
 * Shows a production's units at the left and the crew of the one selected unit, grouped by
 * department, at the right, with buttons that depend on the user's rights. refreshView loads
 * departments, people, titles and units and selects the first unit; that selection leads through
 * unitSelectionChanged to refreshParticipants, which builds participantItems_, and on to
 * reloadParticipantRows, which draws it. Table rows are looked up by number in participantItems_
 * and list rows in units_, so these must stay in step with the widgets. Adding units, adding crew
 * and removing crew each run in one transaction, with notifications posted after its commit.
 */
#include "crew/UnitsViewController.h"

#include "crew/DataSharingMembership.h"
#include "crew/RowButtonsDelegate.h"
#include "crew/SavedPeoplePicker.h"
#include "crew/UnitCrewTable.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/MailHandOff.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/CalendarPhase.h"
#include "platform/data/records/DepartmentGroupRole.h"
#include "platform/data/records/Strip.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/StripBoardDayStrip.h"
#include "platform/data/records/StripBoardStripDepartmentParticipant.h"
#include "platform/data/records/StripDepartment.h"
#include "platform/data/records/UnitCalendar.h"
#include "platform/data/records/UnitParticipantRole.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// A table entry is either a department or a crew member; null means it is not a department. The
// default item that value() gives for a row out of range also ends as null.
std::shared_ptr<Department> departmentOf(const UnitsViewController::Item &item)
{
    const auto *d = std::get_if<std::shared_ptr<Department>>(&item);
    return d ? *d : nullptr;
}

// The columns of the crew table: name, title, e-mail, phone and the row's buttons.
constexpr int ButtonsColumn = 4;

// The width follows the translated caption, so a longer word in another language still fits.
// autoDefault is off so that Enter pressed in a dialog does not click the button.
QPushButton *rowButton(const QString &text, QWidget *parent, int tag)
{
    auto *button = new QPushButton(localized(text), parent);
    button->setProperty("tag", tag);
    button->setAutoDefault(false);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(button->text()) + 18);
    return button;
}

} // namespace

UnitsViewController::UnitsViewController(QObject *parent)
    : ViewController(QStringLiteral("UnitsViewController"), parent)
{
}

// The notification handlers capture this, so they are removed before anything they use is
// released.
UnitsViewController::~UnitsViewController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    releaseRecords(units_, false);
    releasePeopleAndTitles();
}

// Empties the lookup maps together with the claims on their records, and drops shownCrew_ too, so
// that no kept crew list outlasts the people and titles loaded with it.
void UnitsViewController::releasePeopleAndTitles()
{
    releaseRecords(people_, false);
    releaseRecords(titles_, false);
    people_.clear();
    titles_.clear();
    peopleByUUID_.clear();
    titlesByUUID_.clear();
    shownCrew_.clear();
}

// departments_ must be loaded first, since titles are fetched department by department; a title of
// any other department is left to the query in titleFor. The two maps spare refreshParticipants
// and reloadParticipantRows a query for each row.
void UnitsViewController::loadPeopleAndTitles()
{
    releasePeopleAndTitles();
    production_->retainParticipantsAll(people_);
    for (const auto &p : std::as_const(people_))
        peopleByUUID_.insert(p->participantUUID(), p);
    for (const auto &d : std::as_const(departments_)) {
        RecordList<DepartmentParticipantTitle> titles;
        production_->retainDepartmentParticipantTitlesForDepartmentUUID(titles, d->departmentUUID());
        for (const auto &t : std::as_const(titles))
            titlesByUUID_.insert(t->departmentParticipantTitleUUID(), t);
        titles_ << titles;
    }
}

std::shared_ptr<Participant> UnitsViewController::personFor(const QString &participantUUID) const
{
    if (const auto p = peopleByUUID_.value(participantUUID))
        return p;
    return production_->getParticipantForUUID(participantUUID); // someone added since the last rebuild
}

// A key missing from the map gives a null pointer, which leads on to the database query. Callers
// still test the result for null.
std::shared_ptr<DepartmentParticipantTitle> UnitsViewController::titleFor(const QString &titleUUID) const
{
    if (const auto t = titlesByUUID_.value(titleUUID))
        return t;
    return production_->getDepartmentParticipantTitleForUUID(titleUUID);
}

QWidget *UnitsViewController::loadView()
{
    auto *v = new QWidget;
    tvUnits = new QListWidget(v);
    tvUnits->setObjectName(QStringLiteral("tvUnits"));
    cmdUnitAdd = new QPushButton(QStringLiteral("+"), v);
    cmdUnitDelete = new QPushButton(QStringLiteral("-"), v);
    cmdNotifyUnits = new QPushButton(localized(QStringLiteral("Notify All Units")), v);
    bxParticipants = new QWidget(v);
    tfUnitTitle = new QLineEdit(bxParticipants);
    tfUnitTitle->setObjectName(QStringLiteral("tfUnitTitle"));
    cmbFilterDepartment = new QComboBox(bxParticipants);
    searchParticipantName = new QLineEdit(bxParticipants);
    searchParticipantName->setPlaceholderText(localized(QStringLiteral("Search")));
    tvParticipants = new UnitCrewTable(KorvaneUnitParticipantMimeType, 5, bxParticipants);
    tvParticipants->setObjectName(QStringLiteral("tvParticipants"));
    tvParticipants->setHorizontalHeaderLabels(
        {localized(QStringLiteral("Name")), localized(QStringLiteral("Title")),
         localized(QStringLiteral("Email")), localized(QStringLiteral("Phone")), QString()});
    tvParticipants->verticalHeader()->setVisible(false);
    tvParticipants->horizontalHeader()->setStretchLastSection(true);
    tvParticipants->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvParticipants->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tvParticipants->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cmdParticipantAdd = new QPushButton(localized(QStringLiteral("Add Crew")), bxParticipants);
    cmdParticipantDelete = new QPushButton(localized(QStringLiteral("Remove Crew")), bxParticipants);

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(localized(QStringLiteral("Units")), v));
    left->addWidget(tvUnits);
    auto *unitButtons = new QHBoxLayout;
    unitButtons->addWidget(cmdUnitAdd);
    unitButtons->addWidget(cmdUnitDelete);
    unitButtons->addStretch();
    unitButtons->addWidget(cmdNotifyUnits);
    left->addLayout(unitButtons);
    auto *right = new QVBoxLayout(bxParticipants);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(tfUnitTitle);
    auto *filter = new QHBoxLayout;
    filter->addWidget(cmbFilterDepartment);
    filter->addWidget(searchParticipantName, 1);
    right->addLayout(filter);
    right->addWidget(tvParticipants);
    auto *crewButtons = new QHBoxLayout;
    crewButtons->addWidget(cmdParticipantAdd);
    crewButtons->addWidget(cmdParticipantDelete);
    crewButtons->addStretch();
    right->addLayout(crewButtons);
    auto *layout = new QHBoxLayout(v);
    layout->addLayout(left, 1);
    layout->addWidget(bxParticipants, 3);
    return v;
}

void UnitsViewController::viewDidLoad()
{
    // The three handlers rebuild the crew table as a whole, so they take nothing from the
    // notification itself.
    auto &center = NotificationCenter::defaultCenter();
    center.addObserver(this, QXParticipantDepartmentChangedNotification, [this](const Notification &) {
        guarded(QStringLiteral("participantDepartmentChanged:"), [this] { refreshParticipants(); });
    });
    center.addObserver(this, QXParticipantChangedNotification, [this](const Notification &) {
        guarded(QStringLiteral("participantChanged:"), [this] { refreshParticipants(); });
    });
    center.addObserver(this, QXParticipantNameChangedNotification, [this](const Notification &) {
        guarded(QStringLiteral("participantChanged:"), [this] { refreshParticipants(); });
    });
    connect(tvUnits, &QListWidget::itemSelectionChanged, this, [this] {
        guarded(QStringLiteral("tableViewSelectionDidChange:"), [this] { unitSelectionChanged(); });
    });
    connect(tvParticipants, &QTableWidget::itemSelectionChanged, this, [this] {
        guarded(QStringLiteral("tableViewSelectionDidChange:"), [this] { participantSelectionChanged(); });
    });
    connect(tvParticipants, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        guarded(QStringLiteral("editParticipant:"), [=, this] { editParticipant(row); });
    });
    // refreshView fills this box while skipIt_ is set; without that, changes of index during
    // loading would rebuild the crew table before a unit is selected.
    connect(cmbFilterDepartment, &QComboBox::currentIndexChanged, this, [this] {
        if (!skipIt_)
            guarded(QStringLiteral("comboBoxSelectionDidChange:"), [this] { refreshParticipants(); });
    });
    connect(searchParticipantName, &QLineEdit::editingFinished, this, [this] {
        guarded(QStringLiteral("controlTextDidEndEditing:"), [this] { refreshParticipants(); });
    });
    connect(tfUnitTitle, &QLineEdit::editingFinished, this,
            [this] { guarded(QStringLiteral("controlTextDidEndEditing:"), [this] { unitTitleEdited(); }); });
    connect(cmdUnitAdd, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("addUnit:"), [this] { addUnit(); }); });
    connect(cmdUnitDelete, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("deleteUnit:"), [this] { deleteUnit(); }); });
    connect(cmdParticipantAdd, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("addParticipants"), [this] { addParticipants({}); }); });
    connect(cmdParticipantDelete, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("deleteParticipant:"), [this] { deleteParticipant(); }); });
    connect(cmdNotifyUnits, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("notifyAllUnits:"), [this] { notifyAllUnits(); }); });
    // The lambda turns a button name into its caption. Names other than cmdNotify and cmdEdit,
    // which here means cmdAddParticipants, read Add.
    auto *buttons = new RowButtonsDelegate(
        [](const QString &name) {
            return localized(name == QStringLiteral("cmdNotify") ? QStringLiteral("Notify")
                             : name == QStringLiteral("cmdEdit") ? QStringLiteral("Edit")
                                                                 : QStringLiteral("Add"));
        },
        tvParticipants);
    buttons->clicked = [this](int row, const QString &name) { clickRowButton(row, name); };
    tvParticipants->setItemDelegateForColumn(ButtonsColumn, buttons);
    // The table's hooks have to return a value, so these lambdas start from an empty string or
    // false and let the guarded call fill it in. If the work does not get that far, that starting
    // value is the answer.
    tvParticipants->itemStringForRow = [this](int row) {
        QString item;
        guarded(QStringLiteral("tableView:pasteboardWriterForRow:"),
                [&] { item = pasteboardStringForRow(row); });
        return item;
    };
    tvParticipants->dragWillBegin = [this](const QList<int> &rows) { draggingSessionWillBegin(rows); };
    tvParticipants->dragEnded = [this] { draggingSessionEnded(); };
    tvParticipants->validateDrop = [this](const QStringList &items, int row) {
        bool ok = false;
        guarded(QStringLiteral("tableView:validateDrop:"), [&] { ok = validateDrop(items, row); });
        return ok;
    };
    tvParticipants->acceptDrop = [this](const QStringList &items, int row) {
        bool done = false;
        guarded(QStringLiteral("tableView:acceptDrop:"),
                [&] { done = performDragReorderParticipants(items, row); });
        return done;
    };
}

// No production or no current user means no rights. hasRoleInUnit and isDepartmentHead keep the
// same rule, so buttons stay hidden when the user is unknown.
bool UnitsViewController::isFileOwner() const
{
    const auto user = production_ ? production_->currentUser() : nullptr;
    return user && user->fileOwnerFlag();
}

// participantUUID:hasRoleInUnitUUID:forUnitRoleType: of the current user; an empty unit means any unit.
bool UnitsViewController::hasRoleInUnit(qint64 roleType, const QString &unitUUID) const
{
    const auto user = production_ ? production_->currentUser() : nullptr;
    if (!user)
        return false;
    // The empty unit is for rights that do not hang on one unit, such as adding a unit or ordering
    // crew.
    if (unitUUID.isEmpty())
        return production_->participantUUIDHasRoleForUnitRoleType(user->participantUUID(), roleType);
    return anyRecords<UnitParticipantRole>(
        production_->database(), QStringLiteral("ParticipantUUID = ? AND UnitUUID = ? AND UnitRoleType = ?"),
        {user->participantUUID(), unitUUID, roleType});
}

// participantUUID:isDepartmentHeadForDepartmentUUID:inUnitUUID: of the current user.
bool UnitsViewController::isDepartmentHead(const QString &departmentUUID, const QString &unitUUID) const
{
    const auto user = production_ ? production_->currentUser() : nullptr;
    if (!user)
        return false;
    // Role type 5 is the picker's department head flag. It counts only for the unit and department
    // it was given in: heading Camera in one unit gives no rights over Camera in another.
    return anyRecords<UnitParticipantRole>(
        production_->database(),
        QStringLiteral("ParticipantUUID = ? AND UnitUUID = ? AND UnitRoleType = 5 AND DepartmentUUID = ?"),
        {user->participantUUID(), unitUUID, departmentUUID});
}

// Gives a unit only when exactly one row is selected; callers take null as nothing to edit. The
// row number is the index into units_, and value() turns an index past the end into null.
std::shared_ptr<Unit> UnitsViewController::currentlyEditingUnit() const
{
    const auto rows = tvUnits->selectionModel()->selectedRows();
    return rows.size() == 1 ? units_.value(rows.front().row()) : nullptr;
}

// Replaces the selection. When this changes what is selected, the list's signal runs
// unitSelectionChanged and so loads the unit's crew.
void UnitsViewController::selectUnitRow(int row)
{
    tvUnits->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

// The view test keeps tvUnits, which does not exist before loadView, from being touched. Signals
// are blocked while clearing, because a selection change at this point would look up its row in
// the units_ just emptied.
void UnitsViewController::cleanHouse()
{
    releaseRecords(units_, false);
    units_.clear();
    if (isViewLoaded()) {
        const QSignalBlocker blocker(tvUnits);
        tvUnits->clear();
    }
}

// Rebuilds the left list from units_ in silence: signals are blocked, so putting the current row
// back does not reload the crew table. A caller that wants the crew shown has to select a row or
// refresh the table itself.
void UnitsViewController::reloadUnitRows()
{
    const QSignalBlocker blocker(tvUnits);
    const int row = tvUnits->currentRow();
    tvUnits->clear();
    for (int i = 0; i < units_.size(); ++i) {
        const auto &unit = units_.at(i);
        auto *item = new QListWidgetItem(unit->title(), tvUnits);
        item->setForeground(Qt::transparent); // the cell's label shows the title
        RecordList<UnitParticipant> crew;
        production_->retainUnitParticipantsForUnitUUID(crew, unit->unitUUID());
        // One reachable crew member is enough for the button. mailCrew applies the same test,
        // through byStatus, when it is clicked.
        const bool notify = std::any_of(crew.cbegin(), crew.cend(),
                                        [this](const auto &m) { return isNotifiableByStatus(*m); });
        production_->releaseUnitParticipantsAlsoDeleting(crew, false);
        // UnitCell: the unit's title, with its notify button at the right when its crew can be notified.
        auto *cell = new QWidget;
        auto *layout = new QHBoxLayout(cell);
        layout->setContentsMargins(4, 1, 2, 1);
        auto *tfTitle = new QLabel(unit->title(), cell);
        tfTitle->setObjectName(QStringLiteral("tfTitle"));
        layout->addWidget(tfTitle, 1);
        int height = tfTitle->sizeHint().height() + 6;
        if (notify) {
            auto *cmdNotify = rowButton(QStringLiteral("Notify"), cell, i);
            cmdNotify->setObjectName(QStringLiteral("cmdNotify"));
            // i is kept as the number of the unit to notify. That holds because the rows and their
            // buttons are cleared or made anew whenever units_ is loaded or loses a unit.
            connect(cmdNotify, &QPushButton::clicked, this,
                    [this, i] { guarded(QStringLiteral("notifyUnit:"), [this, i] { notifyUnit(i); }); });
            layout->addWidget(cmdNotify);
            height = std::max(height, cmdNotify->sizeHint().height() + 2);
        }
        item->setSizeHint(QSize(1, height));
        tvUnits->setItemWidget(item, cell);
    }
    if (row >= 0 && row < tvUnits->count())
        tvUnits->setCurrentRow(row);
}

// Loads everything from scratch, and the order matters. view() makes sure the widgets used below
// exist, departments_ is filled before loadPeopleAndTitles walks it, and people are loaded before
// reloadUnitRows, whose notify test looks them up. The first unit is selected last, once the
// filter is set, because that selection fills the crew table.
void UnitsViewController::refreshView()
{
    view();
    cleanHouse();
    if (!production_)
        return;
    RecordList<Department> fetched;
    production_->retainDepartmentsAll(fetched);
    sortRecords(fetched, sortBySortOrder<Department>);
    departments_ = fetched;
    production_->releaseDepartmentsAlsoDeleting(fetched, false);
    loadPeopleAndTitles();
    production_->retainUnitsAll(units_);
    sortRecords(units_, sortBySortOrder<Unit>);
    reloadUnitRows();
    configureUnitButtons();
    skipIt_ = true;
    cmbFilterDepartment->clear();
    cmbFilterDepartment->addItem(localized(QStringLiteral("All Departments")));
    for (const auto &d : std::as_const(departments_))
        cmbFilterDepartment->addItem(d->title());
    cmbFilterDepartment->setCurrentIndex(0);
    auto master = AppServices::shared() ? AppServices::shared()->masterData() : nullptr;
    const QString continuity = master ? master->settingValueForKey(QXContinuityDepartmentUUID) : QString();
    // Entry 0 of the box is All Departments, so department i sits at entry i + 1: the third
    // department, i = 2, is entry 3. A continuity department named in the settings becomes the
    // starting filter; without one the box stays on All Departments.
    for (int i = 0; i < departments_.size(); ++i)
        if (!continuity.isEmpty() && departments_.at(i)->departmentUUID() == continuity)
            cmbFilterDepartment->setCurrentIndex(i + 1);
    skipIt_ = false;
    bxParticipants->setVisible(false);
    anyParticipantsToNotify();
    if (!units_.isEmpty())
        selectUnitRow(0);
}

// The right half stays hidden unless exactly one unit is selected. configureParticipantsButtons
// comes after refreshParticipants, because the rebuild drops the table's selection, on which
// Remove Crew depends.
void UnitsViewController::unitSelectionChanged()
{
    bxParticipants->setVisible(false);
    if (const auto unit = currentlyEditingUnit()) {
        bxParticipants->setVisible(true);
        tfUnitTitle->setText(unit->title());
        configureUnitForCurrentUser();
        refreshParticipants();
        configureParticipantsButtons();
    }
    configureUnitButtons();
}

// Works out the rows of the crew table: a heading for each department that passes the filter, even
// one without crew, followed by its sorted members. With no single unit selected the table is left
// empty.
void UnitsViewController::refreshParticipants()
{
    participantItems_.clear();
    const auto unit = currentlyEditingUnit();
    // Removing rows changes the selection; blocked signals keep participantSelectionChanged from
    // reading participantItems_ while it is being rebuilt.
    const QSignalBlocker blocker(tvParticipants);
    tvParticipants->setRowCount(0);
    if (!unit)
        return;
    const int filter = cmbFilterDepartment->currentIndex();
    const QString search = searchParticipantName->text().toUpper();
    // The unit's crew in the order the file gives: the rows are put in order here. Each member is looked at
    // once and goes to its department's rows.
    RecordList<UnitParticipant> crew;
    retainRecords(production_->database(), crew, QStringLiteral("UnitUUID = ?"), {unit->unitUUID()});
    struct Row {
        QString title;
        qint64 order;
        QString name;
        qint64 sortOrder;
        std::shared_ptr<UnitParticipant> member;
    };
    QHash<QString, qsizetype> departmentAt;
    for (qsizetype i = 0; i < departments_.size(); ++i)
        departmentAt.insert(departments_.at(i)->departmentUUID(), i);
    std::vector<std::vector<Row>> byDepartment(size_t(departments_.size()));
    for (const auto &member : std::as_const(crew)) {
        const auto at = departmentAt.constFind(member->departmentUUID());
        if (at == departmentAt.cend())
            continue; // shown under no department
        const auto person = personFor(member->participantUUID());
        // "Last, First" is what the search looks in and what the sort below uses, while the table
        // itself shows fullName. A member whose person is not found has an empty name and drops
        // out as soon as a search is typed.
        QString name = person ? person->lastName() + QStringLiteral(", ") + person->firstName() : QString();
        if (!search.isEmpty() && !name.toUpper().contains(search))
            continue;
        const auto title = titleFor(member->departmentParticipantTitleUUID());
        // Zero or less means no call-sheet order. Such crew get the largest number, so three
        // people with the same title and the orders 2, 0 and 1 are listed as 1, 2, 0.
        const qint64 order = member->callSheetSortOrder() > 0 ? member->callSheetSortOrder()
                                                              : std::numeric_limits<qint64>::max();
        byDepartment[size_t(*at)].push_back(
            Row{title ? title->title() : QString(), order, std::move(name), member->sortOrder(), member});
    }
    for (int i = 0; i < departments_.size(); ++i) {
        const auto department = departments_.at(i);
        // Undoes the shift made by All Departments: entry 3 of the box is departments_[2]. Entry 0
        // lets every department through, and so does -1, the index of an empty box.
        if (filter > 0 && department->departmentUUID() != departments_.value(filter - 1)->departmentUUID())
            continue;
        participantItems_ << department;
        auto &rows = byDepartment[size_t(i)];
        // sortByTitleParticipantName: the job title, then the call-sheet order (unordered crew after the
        // ordered), then the name; texts ignoring case, the place written last.
        std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
            if (const int c = a.title.compare(b.title, Qt::CaseInsensitive))
                return c < 0;
            if (a.order != b.order)
                return a.order < b.order;
            if (const int c = a.name.compare(b.name, Qt::CaseInsensitive))
                return c < 0;
            return a.sortOrder < b.sortOrder;
        });
        for (const auto &row : std::as_const(rows))
            participantItems_ << row.member;
    }
    production_->releaseUnitParticipantsAlsoDeleting(crew, false);
    // The unit's crew records stay with the window, so that the next time the unit is shown its rows are
    // read into the same objects.
    shownCrew_.insert(unit->unitUUID(), crew);
    reloadParticipantRows();
}

// Draws participantItems_, one item to a table row, so that list must be complete before the call.
// Old spans are cleared because they belong to row numbers: a heading's span left on what is now a
// crew row would cover that person's title, e-mail and phone.
void UnitsViewController::reloadParticipantRows()
{
    const QSignalBlocker blocker(tvParticipants);
    tvParticipants->clearSpans();
    tvParticipants->setRowCount(0);
    tvParticipants->setRowCount(int(participantItems_.size()));
    // Each department row's count of crew and whether any of them is notifiable, in one pass; whether each
    // crew row is.
    QHash<QString, std::pair<qint64, bool>> departmentCrew;
    std::vector<bool> notifiable(size_t(participantItems_.size()), false);
    // Counts only what is in participantItems_, so a search lowers the number beside a department:
    // of three Camera crew with one matching name, the heading reads "Camera  (1)".
    for (qsizetype row = 0; row < participantItems_.size(); ++row)
        if (const auto member = crewOf(participantItems_.at(row))) {
            notifiable[size_t(row)] = isNotifiable(*member);
            auto &entry = departmentCrew[member->departmentUUID()];
            ++entry.first;
            entry.second = entry.second || notifiable[size_t(row)];
        }
    // The new rows' items reach the view in one repaint, not one change at a time.
    const QSignalBlocker quietModel(tvParticipants->model());
    for (int row = 0; row < participantItems_.size(); ++row) {
        if (const auto member = crewOf(participantItems_.at(row))) {
            const auto person = personFor(member->participantUUID());
            const auto title = titleFor(member->departmentParticipantTitleUUID());
            const QStringList texts{
                person ? person->fullName() : QString(), title ? title->title() : QString(),
                person ? person->emailAddress() : QString(), person ? person->phone() : QString()};
            for (int column = 0; column < texts.size(); ++column)
                tvParticipants->setItem(row, column, new QTableWidgetItem(texts.at(column)));
            // ParticipantCell: notify (when notifiable) and edit.
            QStringList buttons;
            if (notifiable[size_t(row)])
                buttons << QStringLiteral("cmdNotify");
            buttons << QStringLiteral("cmdEdit");
            auto *cell = new QTableWidgetItem;
            // The names are kept in the cell's data, where rowButtons reads them. clickRowButton
            // checks the same list, so a name left out here has no effect if it is clicked.
            cell->setData(Qt::UserRole, buttons);
            tvParticipants->setItem(row, ButtonsColumn, cell);
        } else {
            const auto department = std::get<std::shared_ptr<Department>>(participantItems_.at(row));
            const qint64 count = departmentCrew.value(department->departmentUUID()).first;
            auto *group =
                new QTableWidgetItem(QStringLiteral("%1  (%2)").arg(department->title()).arg(count));
            QFont bold = group->font();
            bold.setBold(true);
            group->setFont(bold);
            group->setFlags(Qt::ItemIsEnabled); // a department row is not selectable
            group->setBackground(QColor(0xe4, 0xe4, 0xe4));
            tvParticipants->setItem(row, 0, group);
            // The heading spans columns 0 to 3, but the covered cells still need items with their
            // own flags: a table cell without an item counts as selectable, which would let the
            // heading into the selection.
            for (int column = 1; column < ButtonsColumn; ++column) {
                auto *filler = new QTableWidgetItem;
                filler->setFlags(Qt::ItemIsEnabled);
                filler->setBackground(group->background());
                tvParticipants->setItem(row, column, filler);
            }
            tvParticipants->setSpan(row, 0, 1, ButtonsColumn);
            // DepartmentCell: notify (when one of its crew is notifiable) and add crew to the department.
            QStringList buttons;
            if (departmentCrew.value(department->departmentUUID()).second)
                buttons << QStringLiteral("cmdNotify");
            // Checked for each heading, so a department head without wider rights sees Add on the
            // departments they head in this unit and not on the others.
            if (mayAddParticipantsForDepartment(department->departmentUUID()))
                buttons << QStringLiteral("cmdAddParticipants");
            auto *cell = new QTableWidgetItem;
            cell->setFlags(Qt::ItemIsEnabled);
            cell->setBackground(group->background());
            cell->setData(Qt::UserRole, buttons);
            tvParticipants->setItem(row, ButtonsColumn, cell);
        }
        tvParticipants->setRowHeight(row, heightOfParticipantRow(row));
    }
    tvParticipants->viewport()->update();
    tvParticipants->setColumnWidth(0, 160);
    tvParticipants->setColumnWidth(1, 150);
    tvParticipants->setColumnWidth(2, 170);
    tvParticipants->setColumnWidth(3, 90);
    tvParticipants->setColumnWidth(ButtonsColumn, 130);
}

// Both buttons start hidden, so an early return leaves them off. Adding takes the file owner or
// role 1 in any unit. Deleting takes the file owner or role 1 in the selected unit, and that unit
// must not be the main one and must be one the production allows to be deleted.
void UnitsViewController::configureUnitButtons()
{
    cmdUnitAdd->setVisible(false);
    cmdUnitDelete->setVisible(false);
    if (!production_)
        return;
    if (isFileOwner() || hasRoleInUnit(1, {}))
        cmdUnitAdd->setVisible(true);
    const auto unit = currentlyEditingUnit();
    if (unit && !unit->mainUnitFlag() && production_->canUnitBeDeletedForUnitUUID(unit->unitUUID()) &&
        (isFileOwner() || hasRoleInUnit(1, unit->unitUUID())))
        cmdUnitDelete->setVisible(true);
}

// Others still see the title but can't type in it. unitTitleEdited looks at this read-only state
// before it saves, so it must be set for each newly selected unit.
void UnitsViewController::configureUnitForCurrentUser()
{
    const auto unit = currentlyEditingUnit();
    tfUnitTitle->setReadOnly(!(unit && (isFileOwner() || hasRoleInUnit(1, unit->unitUUID()))));
}

// Whoever may add crew to the unit may also remove the selected crew. Otherwise Remove Crew
// appears when a selected member is in the user's permissions department and the user holds the
// head role for it in this unit. The result depends on the selection, so it is worked out again
// whenever that changes.
void UnitsViewController::configureParticipantsButtons()
{
    cmdParticipantAdd->setVisible(false);
    cmdParticipantDelete->setVisible(false);
    const auto unit = currentlyEditingUnit();
    if (!unit)
        return;
    // In the picker's role table, 1 is the schedule owner and 4 the paperwork PA.
    const bool canAdd =
        isFileOwner() || hasRoleInUnit(1, unit->unitUUID()) || hasRoleInUnit(4, unit->unitUUID());
    cmdParticipantAdd->setVisible(canAdd);
    const auto rows = tvParticipants->selectionModel()->selectedRows();
    if (canAdd) {
        cmdParticipantDelete->setVisible(!rows.isEmpty());
        return;
    }
    const auto user = production_->currentUser();
    for (const auto &index : rows)
        if (const auto member = crewOf(participantItems_.value(index.row()));
            member && user && member->departmentUUID() == user->permissionsDepartmentUUID() &&
            isDepartmentHead(member->departmentUUID(), unit->unitUUID())) {
            cmdParticipantDelete->setVisible(true);
            return;
        }
}

// Takes out of the selection what the user may not act on: their own place in the main unit, and
// crew of a department they head that is not their permissions department. The buttons are then
// worked out once more for what remains.
void UnitsViewController::participantSelectionChanged()
{
    if (deselecting_)
        return;
    configureParticipantsButtons();
    // One pass over the selection: the rows the user may not hold selected are dropped together.
    const auto unit = currentlyEditingUnit();
    const auto user = production_->currentUser();
    if (!unit || !user)
        return;
    QList<int> drop;
    for (const auto &index : tvParticipants->selectionModel()->selectedRows()) {
        const auto member = crewOf(participantItems_.value(index.row()));
        if (!member)
            continue;
        const bool ownMainUnitRow = production_->mainUnitUUID() == member->unitUUID() &&
                                    member->participantUUID() == user->participantUUID();
        const bool otherDepartment = isDepartmentHead(member->departmentUUID(), unit->unitUUID()) &&
                                     member->departmentUUID() != user->permissionsDepartmentUUID();
        if (ownMainUnitRow || otherDepartment)
            drop << index.row();
    }
    if (drop.isEmpty())
        return;
    // Each deselection fires the selection signal again. The flag makes those nested calls return
    // at once, so the buttons are set up a single time at the end.
    deselecting_ = true;
    for (int row : std::as_const(drop))
        tvParticipants->selectionModel()->select(tvParticipants->model()->index(row, 0),
                                                 QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    deselecting_ = false;
    configureParticipantsButtons();
}

// Creates the unit, a place and a role in it for a user who is not the file owner, and a calendar
// for each calendar phase, all in one transaction.
void UnitsViewController::addUnit()
{
    Transaction transaction(production_->database());
    auto unit = std::make_shared<Unit>();
    unit->setProductionUUID(production_->productionUUID());
    unit->setTitle(localized(QStringLiteral("New Unit")));
    // Puts the new unit last: with a highest order of 3 it gets 4. selectUnitRow below relies on
    // this when it picks the last row.
    unit->setSortOrder(production_->maxUnitSortOrder() + 1);
    unit->setActiveFlag(true);
    unit->insertIntoDatabase(production_->database(), true);
    const auto user = production_->currentUser();
    // Rights are looked up per unit. Without role 1 in the new unit, a user who is not the file
    // owner could neither rename nor delete what they just made; the file owner passes those tests
    // without any role.
    if (user && !user->fileOwnerFlag()) {
        RecordList<UnitParticipant> places;
        production_->retainUnitParticipantsForParticipantUUID(places, user->participantUUID());
        auto member = std::make_shared<UnitParticipant>();
        member->setProductionUUID(production_->productionUUID());
        member->setUnitUUID(unit->unitUUID());
        member->setParticipantUUID(user->participantUUID());
        // Someone with no crew place yet still gets one, in their own department and title.
        member->setDepartmentUUID(places.isEmpty() ? user->departmentUUID()
                                                   : places.front()->departmentUUID());
        member->setDepartmentParticipantTitleUUID(places.isEmpty()
                                                      ? user->departmentParticipantTitleUUID()
                                                      : places.front()->departmentParticipantTitleUUID());
        production_->releaseUnitParticipantsAlsoDeleting(places, false);
        member->insertIntoDatabase(production_->database(), true);
        auto role = std::make_shared<UnitParticipantRole>();
        role->setProductionUUID(production_->productionUUID());
        role->setUnitUUID(unit->unitUUID());
        role->setParticipantUUID(user->participantUUID());
        role->setUnitRoleType(1);
        role->insertIntoDatabase(production_->database(), true);
    }
    RecordList<CalendarPhase> phases;
    retainRecords(production_->database(), phases);
    for (const auto &phase : std::as_const(phases)) {
        auto calendar = std::make_shared<UnitCalendar>();
        calendar->setProductionUUID(production_->productionUUID());
        calendar->setUnitUUID(unit->unitUUID());
        calendar->setCalendarUUID(phase->calendarUUID());
        calendar->setTitle(phase->title());
        calendar->setCalendarPhaseUUID(phase->calendarPhaseUUID());
        calendar->setMainUnitCalendarFlag(true);
        // dateStringForDays:fromDate: the phase's days counted from its start
        calendar->setFromDate(phase->startDate());
        // If the start can't be read as a date, the calendar keeps the start text and no end date
        // is set.
        const QDate start = Production::calendarDateFromString(phase->startDate());
        if (start.isValid())
            calendar->setToDate(Production::calendarDateString(start.addDays(phase->durationDays())));
        calendar->insertIntoDatabase(production_->database(), true);
    }
    releaseRecords(phases, false);
    transaction.commit();
    // refreshView reads units_ again and selects the first row, so the new unit is selected after
    // it. That shows the right half, and only then can the title field take the focus, with "New
    // Unit" marked for typing over.
    refreshView();
    selectUnitRow(int(units_.size()) - 1);
    tfUnitTitle->setFocus();
    tfUnitTitle->selectAll();
    NotificationCenter::defaultCenter().post(QXUnitAddedNotification, unit);
}

// name comes back as alertName in alertViewControllerDidClickButton and decides what Yes does, so
// a new question needs its own branch there. No is passed as the first button and Yes as the
// second, which is why that method acts on button 2. With question false there is just Ok.
void UnitsViewController::showPopover(const QString &name, const QString &title, const QString &message,
                                      QWidget *anchor, const QRect &rect, bool question)
{
    popover_ = new AlertViewController(
        QStringLiteral("AlertViewController"), name, localized(title), localized(message),
        localized(question ? QStringLiteral("No") : QStringLiteral("Ok")),
        question ? localized(QStringLiteral("Yes")) : QString(), {}, 1, 0, false, this);
    popover_->setDelegate(this);
    popover_->showPopover(anchor, rect);
}

// Only asks. The deletion follows when Yes is clicked, and the selected unit is looked up again at
// that point.
void UnitsViewController::deleteUnit()
{
    const int row = tvUnits->currentRow();
    if (!currentlyEditingUnit())
        return;
    const QRect rect = tvUnits->visualItemRect(tvUnits->item(row));
    showPopover(QStringLiteral("deleteUnit"), QStringLiteral("Delete Unit"),
                QStringLiteral("Are you sure you want to delete this unit?"), tvUnits->viewport(),
                QRect(rect.right(), rect.center().y(), 1, 1), true);
}

// Runs whenever editing ends, also when the field merely loses focus, so an unchanged title must
// do nothing. A change of case alone counts as unchanged.
void UnitsViewController::unitTitleEdited()
{
    const auto unit = currentlyEditingUnit();
    if (!unit || tfUnitTitle->isReadOnly())
        return;
    const QString text = tfUnitTitle->text().trimmed();
    if (text.toUpper() == unit->title().toUpper())
        return;
    if (text.isEmpty()) {
        tfUnitTitle->setText(unit->title());
        return;
    }
    // Units are compared as objects, so the unit is not taken for its own duplicate. Titles clash
    // whatever their case: "second unit" is refused while another unit is called "Second Unit",
    // and the old title is put back.
    for (const auto &other : std::as_const(units_))
        if (other != unit && other->title().compare(text, Qt::CaseInsensitive) == 0) {
            showPopover(QStringLiteral("messageOnly"), QStringLiteral("Unit Name"),
                        localized(QStringLiteral("'%@' has already been used. Resetting unit name."))
                            .replace(QStringLiteral("%@"), other->title()),
                        tfUnitTitle, {}, false);
            tfUnitTitle->setText(unit->title());
            return;
        }
    unit->setTitle(text);
    unit->save();
    reloadUnitRows();
    NotificationCenter::defaultCenter().post(QXUnitTitleChangedNotification);
}

void UnitsViewController::deleteParticipant()
{
    const auto rows = tvParticipants->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    const QRect rect = tvParticipants->visualRect(rows.front());
    showPopover(QStringLiteral("deleteParticipants"), QStringLiteral("Delete Participant(s)"),
                QStringLiteral("Are you sure you want to remove the selected participants?"),
                tvParticipants->viewport(), QRect(rect.right(), rect.center().y(), 1, 1), true);
}

// Any button closes the popover, but only button 2, the Yes of a question, goes further. Alerts
// named messageOnly have no branch here and end with the closing.
void UnitsViewController::alertViewControllerDidClickButton(AlertViewController *alert, int button)
{
    alert->closePopover();
    const QString name = alert->alertName();
    guarded(QStringLiteral("alertViewController:didClickButton:"), [&] {
        if (button != 2)
            return;
        auto &center = NotificationCenter::defaultCenter();
        if (name == QStringLiteral("deleteUnit")) {
            const auto unit = currentlyEditingUnit();
            if (!unit)
                return;
            // The database goes first, then the list. unit is a shared pointer held to the end of
            // the branch, so the record can still be passed to the notification after it has left
            // units_.
            production_->deleteUnitUUID(unit->unitUUID(), {});
            bxParticipants->setVisible(false);
            const int row = int(units_.indexOf(unit));
            units_.removeAt(row);
            releaseRecords(RecordList<Unit>{unit}, true);
            reloadUnitRows();
            configureUnitButtons();
            center.post(QXUnitDeletedNotification, unit);
        } else if (name == QStringLiteral("deleteParticipants")) {
            const auto unit = currentlyEditingUnit();
            QList<int> rows;
            // These are row numbers into participantItems_, so that list must not be rebuilt until
            // the loop below is done; refreshParticipants therefore comes after the commit.
            for (const auto &index : tvParticipants->selectionModel()->selectedRows())
                rows << index.row();
            std::sort(rows.begin(), rows.end());
            Transaction transaction(production_->database());
            QStringList removed;
            for (int row : std::as_const(rows)) {
                const auto member = crewOf(participantItems_.value(row));
                if (!member)
                    continue;
                // The place goes with its roles; the person stays in the production.
                RecordList<UnitParticipantRole> roles;
                production_->retainUnitParticipantRolesForUnitUUID(roles, member->unitUUID());
                // The department test spares roles held in this unit for another department:
                // someone in both Camera and Grip who is removed from Camera keeps the Grip roles.
                // Roles with no department go along with the place; addUnit makes one without
                // setting a department.
                for (const auto &role : std::as_const(roles))
                    if (role->participantUUID() == member->participantUUID() &&
                        (role->departmentUUID().isEmpty() ||
                         role->departmentUUID() == member->departmentUUID()))
                        role->deleteFromDatabaseWithGroupUUID({});
                production_->releaseUnitParticipantRolesAlsoDeleting(roles, false);
                // ... and with its places on the unit's strips.
                deleteRecordsWhere<StripBoardStripDepartmentParticipant>(
                    production_->database(),
                    QStringLiteral("UnitUUID = ? AND ParticipantUUID = ? AND DepartmentUUID = ? AND "
                                   "DepartmentParticipantTitleUUID = ?"),
                    {member->unitUUID(), member->participantUUID(), member->departmentUUID(),
                     member->departmentParticipantTitleUUID()},
                    {});
                member->deleteFromDatabaseWithGroupUUID({});
                removed << member->participantUUID();
            }
            transaction.commit();
            // Sent after the commit, so that listeners who read the database find the crew gone. A
            // pair goes out for each removed place, even if one person held two of them.
            for (const QString &uuid : std::as_const(removed)) {
                center.post(QXUnitParticipantChangedNotification, unit ? unit->unitUUID() : QString());
                center.post(QXUnitParticipantAddedRemovedNotification, uuid);
            }
            refreshParticipants();
            configureParticipantsButtons();
        }
    });
}

// An empty departmentUUID, as from the Add Crew button, presets no department; a heading's button
// passes its own. The values are set before dialog() is asked for, since the picker's viewDidLoad
// reads the unit title and builds its rows from the rest. The picker lives on the stack, and its
// save callback arrives while runDialog is still going.
void UnitsViewController::addParticipants(const QString &departmentUUID)
{
    const auto unit = currentlyEditingUnit();
    if (!unit)
        return;
    UnitSelectParticipantsViewController picker;
    picker.setDelegate(this);
    picker.setProduction(production_);
    picker.setDefaultDepartmentUUID(departmentUUID);
    picker.setUnitTitle(unit->title());
    picker.setUnitUUID(unit->unitUUID());
    pickerDialog_ = picker.dialog();
    ModalRunner::current().runDialog(pickerDialog_, picker.nibName());
    pickerDialog_ = nullptr;
}

// Writes what the picker has checked: for each ticked row a crew place, its roles and, if wanted,
// its places on strips. The rows share one transaction with a single commit at the end.
void UnitsViewController::unitSelectParticipantsDidSave(UnitSelectParticipantsViewController *picker)
{
    const auto unit = currentlyEditingUnit();
    int stripPlaces = 0;
    guarded(QStringLiteral("unitSelectParticipantsDidSave:"), [&] {
        Transaction transaction(production_->database());
        for (const auto &row : picker->participants()) {
            if (!row->selected)
                continue;
            // A saved person is added to the production first, and the UUID returned by that step
            // is used from here on, as the row's own UUID is that of the saved record.
            QString participantUUID = row->personUUID();
            if (row->participantSource == 2 && row->masterParticipant)
                participantUUID = SavedPeople::addToProduction(*production_, *row->masterParticipant);
            auto member = std::make_shared<UnitParticipant>();
            member->setProductionUUID(production_->productionUUID());
            member->setUnitUUID(row->unitUUID);
            member->setDepartmentUUID(row->departmentUUID);
            member->setParticipantUUID(participantUUID);
            member->setDepartmentParticipantTitleUUID(row->titleUUID);
            if (row->addAsStripsParticipant)
                member->setAddToAllStripsFlag(true);
            // The place is inserted before its roles, which refer to it through
            // unitParticipantUUID.
            member->insertIntoDatabase(production_->database(), true);
            const QList<qint64> roleTypes = row->roleTypes();
            for (qint64 type : roleTypes) {
                auto role = std::make_shared<UnitParticipantRole>();
                role->setProductionUUID(production_->productionUUID());
                role->setUnitUUID(row->unitUUID);
                role->setParticipantUUID(participantUUID);
                role->setUnitRoleType(type);
                role->setDepartmentUUID(row->departmentUUID);
                role->setUnitParticipantUUID(member->unitParticipantUUID());
                role->insertIntoDatabase(production_->database(), true);
            }
            // Runs inside the open transaction, so strip places are committed together with the
            // crew place. The count is kept for the notifications below.
            if (row->addAsStripsParticipant)
                stripPlaces += addStripsParticipant(*member, roleTypes);
        }
        transaction.commit();
        // One notification for each strip place made, not for each person: two people given three
        // strips each lead to six, and crew without strip places lead to none.
        for (int i = 0; i < stripPlaces; ++i)
            NotificationCenter::defaultCenter().post(QXUnitParticipantChangedNotification,
                                                     unit ? unit->unitUUID() : QString());
    });
    // The picker leaves its closing to the delegate, so this comes after the guarded work and
    // outside it.
    picker->dialog()->done(QDialog::Accepted);
    refreshParticipants();
    configureParticipantsButtons();
}

void UnitsViewController::editParticipant(int row)
{
    // A department heading or a row out of range gives no member, so a double click there does
    // nothing.
    const auto member = crewOf(participantItems_.value(row));
    if (!member)
        return;
    UnitAddEditParticipantViewController editor;
    editor.setDelegate(this);
    editor.setProduction(production_);
    editor.setUnitParticipant(member);
    ModalRunner::current().runDialog(editor.dialog(), editor.nibName());
}

void UnitsViewController::unitAddEditParticipantViewControllerDidCancel(
    UnitAddEditParticipantViewController *editor)
{
    editor->dialog()->done(QDialog::Rejected);
}

// Only closes the editor. The table is rebuilt when one of the participant notifications watched
// in viewDidLoad arrives.
void UnitsViewController::unitAddEditParticipantViewControllerDidSave(
    UnitAddEditParticipantViewController *editor)
{
    editor->dialog()->done(QDialog::Accepted);
}

// ---- window ----

UnitsWindowController::UnitsWindowController(QObject *parent)
    : WindowController(QStringLiteral("unitsWindowController"), parent),
      content_(new UnitsViewController(this))
{
}

QString UnitsWindowController::windowTitleForDocumentDisplayName(const QString &baseFileName)
{
    return QStringLiteral("%1 - Units").arg(baseFileName);
}

QWidget *UnitsWindowController::loadWindow()
{
    QWidget *w = content_->view();
    w->resize(980, 520);
    return w;
}

void UnitsWindowController::windowDidLoad()
{
    window()->setAutoFillBackground(true);
}

// With the handlers removed, a later change to a participant no longer rebuilds the table of a
// closed window. cleanHouse then gives up the claims on the units and empties the list.
void UnitsWindowController::windowWillClose()
{
    NotificationCenter::defaultCenter().removeObserver(content_);
    content_->cleanHouse();
}

// ---- the crew rows' buttons ----

QStringList UnitsViewController::rowButtons(int row) const
{
    const auto *cell = tvParticipants->item(row, ButtonsColumn);
    return cell ? cell->data(Qt::UserRole).toStringList() : QStringList{};
}

void UnitsViewController::clickRowButton(int row, const QString &name)
{
    // Acts only on a name the row was given when it was last drawn, so the rights tested in
    // reloadParticipantRows hold here too, and other names are ignored.
    if (!rowButtons(row).contains(name))
        return;
    // cmdNotify can stand on both kinds of row; whether the row holds a department decides between
    // writing to its crew and writing to one person.
    const auto department = departmentOf(participantItems_.value(row));
    if (name == QStringLiteral("cmdNotify"))
        guarded(department ? QStringLiteral("notifyDepartment:") : QStringLiteral("notifyParticipant:"),
                [&] { department ? notifyDepartment(row) : notifyParticipant(row); });
    else if (name == QStringLiteral("cmdEdit"))
        guarded(QStringLiteral("editParticipant:"), [&] { editParticipant(row); });
    else if (name == QStringLiteral("cmdAddParticipants") && department)
        guarded(QStringLiteral("addParticipantsForDepartment:"),
                [&] { addParticipants(department->departmentUUID()); });
}

// ---- strip places of new crew ----

int UnitsViewController::addStripsParticipant(const UnitParticipant &member, const QList<qint64> &roleTypes)
{
    // Walks the unit's boards, their days and the strips of each day, and gives the member a place
    // wherever the strip takes them. Returns the number of places made. It opens no transaction
    // and posts nothing itself; the caller does both.
    const auto &db = production_->database();
    const auto user = production_->currentUser();
    const bool ownerAddingSelf =
        user && user->fileOwnerFlag() && user->participantUUID() == member.participantUUID();
    int made = 0;
    RecordList<StripBoard> boards;
    retainRecords(db, boards, QStringLiteral("UnitUUID = ?"), {member.unitUUID()},
                  QStringLiteral("SortOrder"));
    for (const auto &board : std::as_const(boards)) {
        RecordList<StripBoardDay> days;
        // sortByPhaseDayNumber:
        retainRecords(db, days, QStringLiteral("StripBoardUUID = ?"), {board->stripBoardUUID()},
                      QStringLiteral("PhaseDayNumber, SortOrder"));
        for (const auto &day : std::as_const(days)) {
            RecordList<StripBoardDayStrip> dayStrips;
            retainRecords(db, dayStrips, QStringLiteral("StripBoardDayUUID = ?"), {day->stripBoardDayUUID()},
                          QStringLiteral("SortOrder"));
            for (const auto &dayStrip : std::as_const(dayStrips)) {
                // An entry whose strip can't be found is passed over, and so are strips of any
                // type but 1 and 3.
                const auto strip = getRecordForUUID<Strip>(db, dayStrip->stripUUID());
                if (!strip || (strip->stripType() != 1 && strip->stripType() != 3))
                    continue;
                // The strip must list the member's department, because the new place refers to
                // that record.
                const auto stripDepartment = getRecordWhere<StripDepartment>(
                    db, QStringLiteral("StripUUID = ? AND DepartmentUUID = ?"),
                    {strip->stripUUID(), member.departmentUUID()});
                if (!stripDepartment)
                    continue;
                // A strip's department group with roles takes only crew holding one of them (role 5 also
                // takes the file owner adding themself).
                RecordList<DepartmentGroupRole> groupRoles;
                if (!strip->departmentGroupUUID().isEmpty())
                    retainRecords(db, groupRoles, QStringLiteral("DepartmentGroupUUID = ?"),
                                  {strip->departmentGroupUUID()});
                // A strip without a group, or with a group that has no roles, takes anyone in the
                // department. With group roles 2 and 5, a member given role 2 gets in, one given
                // only role 3 does not, and a file owner adding themself gets in through 5 without
                // holding it.
                bool qualifies = groupRoles.isEmpty();
                for (const auto &groupRole : std::as_const(groupRoles))
                    if ((groupRole->unitRoleType() == 5 && ownerAddingSelf) ||
                        roleTypes.contains(groupRole->unitRoleType()))
                        qualifies = true;
                releaseRecords(groupRoles, false);
                if (!qualifies)
                    continue;
                auto place = std::make_shared<StripBoardStripDepartmentParticipant>();
                place->setProductionUUID(production_->productionUUID());
                place->setUnitUUID(member.unitUUID());
                place->setStripBoardUUID(board->stripBoardUUID());
                place->setStripDepartmentUUID(stripDepartment->stripDepartmentUUID());
                place->setParticipantUUID(member.participantUUID());
                place->setDepartmentUUID(member.departmentUUID());
                place->setDepartmentParticipantTitleUUID(member.departmentParticipantTitleUUID());
                place->insertIntoDatabase(db, true);
                ++made;
            }
            releaseRecords(dayStrips, false);
        }
        releaseRecords(days, false);
    }
    releaseRecords(boards, false);
    return made;
}

// ---- rights of the crew rows ----

bool UnitsViewController::mayAddParticipantsForDepartment(const QString &departmentUUID) const
{
    // Goes one case further than the Add Crew button: a department head may add to the department
    // they head. With no single unit selected the answer is no.
    const auto unit = currentlyEditingUnit();
    if (!unit)
        return false;
    return isFileOwner() || hasRoleInUnit(1, unit->unitUUID()) || hasRoleInUnit(4, unit->unitUUID()) ||
           isDepartmentHead(departmentUUID, unit->unitUUID());
}

bool UnitsViewController::mayOrderCrew() const
{
    // The empty unit makes hasRoleInUnit look across all units, so role 1 or 4 in any of them is
    // enough, whichever unit is shown.
    return isFileOwner() || hasRoleInUnit(1, {}) || hasRoleInUnit(4, {});
}

int UnitsViewController::heightOfParticipantRow(int row) const
{
    if (row < 0 || row >= participantItems_.size())
        return tvParticipants->verticalHeader()->defaultSectionSize();
    return crewOf(participantItems_.at(row)) ? 40 : 28;
}

// ---- notify buttons ----

bool UnitsViewController::isNotifiableByStatus(const UnitParticipant &member) const
{
    // The test for whole units, behind the unit rows' Notify buttons, Notify All Units and their
    // mails. It takes a phone number or an e-mail address, and a data sharing status that takes
    // part.
    const auto person = personFor(member.participantUUID());
    return person && (!person->phone().isEmpty() || !person->emailAddress().isEmpty()) &&
           DataSharing::takesPart(person->dataSharingStatus());
}

bool UnitsViewController::isNotifiable(const UnitParticipant &member) const
{
    // The test for crew rows and department headings. It also lets the file owner through whatever
    // their status: if the only reachable member is a file owner who does not take part in
    // sharing, Notify shows on their row and heading but not on the unit.
    const auto person = personFor(member.participantUUID());
    return person && (!person->phone().isEmpty() || !person->emailAddress().isEmpty()) &&
           (person->fileOwnerFlag() || DataSharing::takesPart(person->dataSharingStatus()));
}

// Shows Notify All Units as soon as one unit has someone to reach. It looks people up through
// personFor, so refreshView calls it after people and units are loaded.
void UnitsViewController::anyParticipantsToNotify()
{
    bool any = false;
    for (const auto &unit : std::as_const(units_)) {
        RecordList<UnitParticipant> crew;
        production_->retainUnitParticipantsForUnitUUID(crew, unit->unitUUID());
        any = any || std::any_of(crew.cbegin(), crew.cend(),
                                 [this](const auto &m) { return isNotifiableByStatus(*m); });
        production_->releaseUnitParticipantsAlsoDeleting(crew, false);
    }
    cmdNotifyUnits->setVisible(any);
}

// Hands the e-mail addresses of the crew to the mail program, each person once; someone reachable only by
// phone has no address to hand over. Nothing is sent without an address.
void UnitsViewController::mailCrew(const QList<std::shared_ptr<UnitParticipant>> &crew,
                                   const QString &subject, bool byStatus)
{
    MailMessage message;
    message.subject = subject;
    QSet<QString> seen;
    for (const auto &member : crew) {
        // byStatus has to match the test that showed the button: true for units, false for
        // departments and single rows. Otherwise a click could leave out the very person the
        // button was shown for.
        if (!member || seen.contains(member->participantUUID()) ||
            !(byStatus ? isNotifiableByStatus(*member) : isNotifiable(*member)))
            continue;
        seen.insert(member->participantUUID());
        if (const auto person = personFor(member->participantUUID()))
            message.addRecipient(person->emailAddress(), person->fullName());
    }
    if (!message.addresses.isEmpty())
        MailHandOff::send(message);
}

void UnitsViewController::notifyAllUnits()
{
    QList<std::shared_ptr<UnitParticipant>> everyone;
    for (const auto &unit : std::as_const(units_)) {
        RecordList<UnitParticipant> crew;
        production_->retainUnitParticipantsForUnitUUID(crew, unit->unitUUID());
        // Members are gathered before the unit's list is released. Someone in several units is
        // added more than once here, and mailCrew sorts that out.
        everyone << crew;
        production_->releaseUnitParticipantsAlsoDeleting(crew, false);
    }
    mailCrew(everyone, localized(QStringLiteral("All Units")), true);
}

void UnitsViewController::notifyUnit(int row)
{
    // The row number was fixed when the button was made; value() gives null if units_ has no such
    // entry.
    const auto unit = units_.value(row);
    if (!unit)
        return;
    RecordList<UnitParticipant> crew;
    production_->retainUnitParticipantsForUnitUUID(crew, unit->unitUUID());
    const QList<std::shared_ptr<UnitParticipant>> members(crew.cbegin(), crew.cend());
    production_->releaseUnitParticipantsAlsoDeleting(crew, false);
    mailCrew(members, unit->title(), true);
}

void UnitsViewController::notifyDepartment(int row)
{
    const auto department = departmentOf(participantItems_.value(row));
    const auto unit = currentlyEditingUnit();
    if (!department || !unit)
        return;
    // Takes the members from the rows on show, so with a search typed only the matching crew are
    // written to, in line with the number in the heading.
    QList<std::shared_ptr<UnitParticipant>> members;
    for (const auto &item : std::as_const(participantItems_))
        if (const auto member = crewOf(item);
            member && member->departmentUUID() == department->departmentUUID())
            members << member;
    mailCrew(members, unit->title() + QStringLiteral(" - ") + department->title(), false);
}

void UnitsViewController::notifyParticipant(int row)
{
    const auto member = crewOf(participantItems_.value(row));
    const auto unit = currentlyEditingUnit();
    if (!member || !unit)
        return;
    // Passes false, as the row's button was drawn with isNotifiable, so a file owner shown with
    // the button is not turned away here.
    mailCrew({member}, unit->title(), false);
}
