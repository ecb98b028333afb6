/*
 * Shows the crew of a production as a searchable table and stores changes made in its cells at
 * once. refreshView reads, sorts and filters the people, and fillRow writes plain items; real
 * controls come from createCellEditor when a cell is opened, and their handlers change the
 * Participant, its items and the database. Table row n and participants_.at(n) must stay the same
 * person, since handlers are given row numbers. Sheets and alerts report back through delegate
 * calls. Removals from data sharing are answered later, and removalsPending_ holds the person back
 * meanwhile. The window controller at the end wraps the same view.
 */
#include "crew/ParticipantsViewController.h"

#include "cloud/DataSharingInvitations.h"
#include "crew/CellEditorDelegate.h"
#include "crew/DataSharingMembership.h"
#include "crew/ParticipantEditor.h"
#include "crew/RowButtonsDelegate.h"
#include "crew/SavedPeoplePicker.h"
#include "crew/TypedTitle.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/UnitParticipant.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

// Gives the text for the cell, for the field opened over it and for measuring the column, so the
// three agree. Columns other than these four yield an empty string.
QString participantText(const Participant &p, int column)
{
    switch (column) {
    case ParticipantsViewController::LastName:
        return p.lastName();
    case ParticipantsViewController::FirstName:
        return p.firstName();
    case ParticipantsViewController::EmailAddress:
        return p.emailAddress();
    case ParticipantsViewController::Phone:
        return p.phone();
    default:
        return {};
    }
}

// The item data of the department and title cells: the shown record's UUID, and whether it may change.
constexpr int UUIDRole = Qt::UserRole + 1;
// The combo boxes are filled from these two roles and not from the record, because a person placed
// in a unit is shown with the unit's department, which may differ from the one in the record.
constexpr int ChangeableRole = Qt::UserRole + 2;

} // namespace

ParticipantsViewController::ParticipantsViewController(QObject *parent)
    : ViewController(QStringLiteral("ParticipantsViewController"), parent), requestContext_(this)
{
}

ParticipantsViewController::~ParticipantsViewController()
{
    // The observers capture this object, so they are removed before the records they would work on
    // are released.
    NotificationCenter::defaultCenter().removeObserver(this);
    releaseRecords(participants_, false);
    dropDepartments();
}

QWidget *ParticipantsViewController::loadView()
{
    auto *v = new QWidget;
    tfSearch = new QLineEdit(v);
    tfSearch->setObjectName(QStringLiteral("tfSearch"));
    tfSearch->setPlaceholderText(localized(QStringLiteral("Search")));
    tfSearch->setClearButtonEnabled(true);
    tvParticipants = new QTableWidget(0, ColumnCount, v);
    tvParticipants->setObjectName(QStringLiteral("tvParticipants"));
    // The labels are assigned by position, so their order has to match the column constants.
    tvParticipants->setHorizontalHeaderLabels(
        {localized(QStringLiteral("Last Name")), localized(QStringLiteral("First Name")),
         localized(QStringLiteral("Email")), localized(QStringLiteral("Phone")),
         localized(QStringLiteral("Department")), localized(QStringLiteral("Title")),
         localized(QStringLiteral("File Owner")), localized(QStringLiteral("Share")),
         localized(QStringLiteral("Status")), localized(QStringLiteral("Report Groups"))});
    tvParticipants->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvParticipants->setSelectionMode(QAbstractItemView::SingleSelection);
    // As a table on the desktop: a click selects a row, a click on a name, address, phone, department or
    // title of the row already selected (or F2) opens that cell for editing, and a double click opens the
    // person in the participant editor. A check box takes its click at once.
    tvParticipants->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    tvParticipants->verticalHeader()->setVisible(false);
    tvParticipants->horizontalHeader()->setStretchLastSection(true);
    cmdAdd = new QPushButton(localized(QStringLiteral("Add Saved Person")), v);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdNew = new QPushButton(localized(QStringLiteral("New Person")), v);
    cmdNew->setObjectName(QStringLiteral("cmdNew"));
    cmdDelete = new QPushButton(localized(QStringLiteral("Delete")), v);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdInvite = new QPushButton(localized(QStringLiteral("Invite")), v);
    cmdCheckAccepted = new QPushButton(localized(QStringLiteral("Check Accepted")), v);
    cmdUpdateContactInfo = new QPushButton(localized(QStringLiteral("Update Contact Info")), v);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdAdd, cmdNew, cmdDelete})
        buttons->addWidget(b);
    buttons->addStretch();
    for (QPushButton *b : {cmdUpdateContactInfo, cmdInvite, cmdCheckAccepted})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(v);
    layout->addWidget(tfSearch);
    layout->addWidget(tvParticipants);
    layout->addLayout(buttons);
    return v;
}

void ParticipantsViewController::viewDidLoad()
{
    auto &center = NotificationCenter::defaultCenter();
    center.addObserver(this, QXParticipantAddedNotification, [this](const Notification &) {
        guarded(QStringLiteral("participantAdded:"), [this] { refreshView(); });
    });
    center.addObserver(this, QXUnitParticipantAddedRemovedNotification,
                       [this](const Notification &n) { unitParticipantAddedRemoved(n); });
    // An invitation sent or an acceptance taken in shows on the open list at once.
    center.addObserver(this, QXDataSharingStatusChangedNotification, [this](const Notification &n) {
        guarded(QStringLiteral("dataSharingStatusChanged:"),
                [&] { dataSharingStatusChanged(n.objectAs<QString>()); });
    });
    // A search runs when the field is left or Enter is pressed, not at each letter. Empty text is
    // left out here because textChanged below has already refreshed the list at the moment the
    // field was emptied.
    connect(tfSearch, &QLineEdit::editingFinished, this, [this] {
        if (!tfSearch->text().isEmpty())
            guarded(QStringLiteral("controlTextDidEndEditing:"), [this] { refreshView(); });
    });
    connect(tfSearch, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.isEmpty()) // the clear control: searchFieldDidEndSearching:
            guarded(QStringLiteral("searchFieldDidEndSearching:"), [this] { refreshView(); });
    });
    // The Delete button depends on the selected person, so a new selection sets the buttons again.
    connect(tvParticipants, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!skipIt_)
            guarded(QStringLiteral("tableViewSelectionDidChange:"), [this] { configureForCurrentUser(); });
    });
    // The delegate asks for a control when a cell is opened. The pointer starts as null and stays
    // so if the guarded call does not get as far as making one.
    tvParticipants->setItemDelegate(new CellEditorDelegate(
        [this](QWidget *parent, const QModelIndex &index) {
            QWidget *editor = nullptr;
            guarded(QStringLiteral("tableView:viewForTableColumn:row:"),
                    [&] { editor = createCellEditor(parent, index.row(), index.column()); });
            return editor;
        },
        tvParticipants));
    auto *reportGroups = new RowButtonsDelegate(
        [](const QString &) { return localized(QStringLiteral("Report Groups")); }, tvParticipants);
    reportGroups->clicked = [this](int row, const QString &) {
        guarded(QStringLiteral("editReportGroups:"), [&] { editReportGroups(row); });
    };
    tvParticipants->setItemDelegateForColumn(ReportGroups, reportGroups);
    connect(tvParticipants, &QTableWidget::cellClicked, this, [this](int row, int column) {
        guarded(QStringLiteral("tableViewClicked:"), [&] { cellClicked(row, column); });
    });
    // The editor opens once the double click has been taken whole, so that the click before it opens no
    // cell for editing behind the editor.
    connect(tvParticipants, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        QTimer::singleShot(0, this, [this, row] {
            guarded(QStringLiteral("editParticipantWithDoubleClick:"), [=, this] { editParticipant(row); });
        });
    });
    connect(cmdAdd, &QPushButton::clicked, this, [this] {
        guarded(QStringLiteral("selectMasterParticipant"), [this] { selectMasterParticipant(); });
    });
    connect(cmdNew, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("addParticipant"), [this] { addParticipant(); }); });
    connect(cmdDelete, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("deleteParticipant:"), [this] { deleteParticipant(); }); });
    cmdCheckAccepted->setObjectName(QStringLiteral("cmdCheckAccepted"));
    connect(cmdCheckAccepted, &QPushButton::clicked, this, [this] {
        guarded(QStringLiteral("checkForAcceptedInvitations:"), [this] {
            if (checkAccepted_)
                checkAccepted_(cmdCheckAccepted);
        });
    });
    cmdInvite->setObjectName(QStringLiteral("cmdInvite"));
    connect(cmdInvite, &QPushButton::clicked, this, [this] {
        guarded(QStringLiteral("sendDataSharingInvitations:"), [this] {
            // Checked again at the click, because the button's state dates from the last
            // configureForCurrentUser and the user's rights may have changed since.
            if (!production_ || !isFileOwner())
                return;
            // The callback opens the named person in the participant editor with the missing email
            // message showing. It looks among the listed people.
            DataSharingInvitations::send(production_, requestContext_ ? requestContext_.data() : this,
                                         [this](const QString &participantUUID) {
                                             openParticipantWithParticipantUUID(participantUUID, true);
                                         });
        });
    });
}

bool ParticipantsViewController::isFileOwner() const
{
    const auto user = production_ ? production_->currentUser() : nullptr;
    return user && user->fileOwnerFlag();
}

// A file owner may edit; another user needs a unit role of type 1 or 4. This asks the production
// afresh at each call, while rights_ keeps the answer from the last fill for the cells. With no
// current user the answer is false.
bool ParticipantsViewController::hasEditRights() const
{
    const auto user = production_ ? production_->currentUser() : nullptr;
    if (!user)
        return false;
    return user->fileOwnerFlag() ||
           production_->participantUUIDHasRoleForUnitRoleType(user->participantUUID(), 1) ||
           production_->participantUUIDHasRoleForUnitRoleType(user->participantUUID(), 4);
}

int ParticipantsViewController::selectedRow() const
{
    const auto rows = tvParticipants->selectionModel()->selectedRows();
    // The -1 for no selection can be passed straight to participants_.value(), which then gives
    // null.
    return rows.isEmpty() ? -1 : rows.front().row();
}

void ParticipantsViewController::selectRow(int row)
{
    tvParticipants->selectRow(row);
}

void ParticipantsViewController::configureForCurrentUser()
{
    // Loads the view if need be; the button pointers below are null until then. Everything is then
    // hidden or disabled first, so that leaving early without a production offers no action, and
    // what the user may do is switched on afterwards.
    view();
    cmdUpdateContactInfo->setVisible(false);
    cmdAdd->setVisible(false);
    cmdNew->setVisible(false);
    cmdDelete->setVisible(false);
    cmdDelete->setEnabled(true);
    cmdDelete->setToolTip({});
    cmdInvite->setEnabled(false);
    cmdCheckAccepted->setEnabled(false);
    if (!production_)
        return;
    if (hasEditRights()) {
        cmdAdd->setVisible(true);
        cmdNew->setVisible(true);
        const int row = selectedRow();
        // The row is checked against the list before the record is read: with nothing selected it
        // is -1. A person who may be deleted but whose removal is still unanswered keeps a
        // visible, disabled button with the reason as its tool tip.
        if (row >= 0 && row < participants_.size() &&
            production_->isOKToDeleteParticipantUUID(participants_.at(row)->participantUUID())) {
            cmdDelete->setVisible(true);
            if (removalPending(*participants_.at(row))) {
                cmdDelete->setEnabled(false);
                cmdDelete->setToolTip(
                    localized(QStringLiteral("A removal is waiting for the service's answer.")));
            }
        }
    }
    if (isFileOwner()) {
        // Both buttons follow the whole production and not the rows shown, so a search that hides
        // the uninvited people leaves Invite enabled.
        cmdInvite->setEnabled(production_->anyUninvitedParticipants());
        cmdCheckAccepted->setEnabled(production_->anyInvitedNotAcceptedParticipants());
    }
}

void ParticipantsViewController::cleanHouse()
{
    // The records are released even if the view was never loaded. The departments are kept; they
    // go in dropDepartments, which the destructor also calls.
    releaseListedParticipants();
    if (isViewLoaded()) {
        const QSignalBlocker blocker(tvParticipants);
        closeCellEditors();
        tvParticipants->setRowCount(0);
    }
}

void ParticipantsViewController::releaseListedParticipants()
{
    releaseRecords(participants_, false);
    participants_.clear();
}

void ParticipantsViewController::closeCellEditors()
{
    // Persistent indexes follow their cells when rows are removed and turn invalid when their own
    // row goes, so those are skipped. The base class is named because QTableWidget's overload,
    // which takes an item, hides the one that takes an index.
    for (const QPersistentModelIndex &index : std::as_const(openEditors_))
        if (index.isValid())
            tvParticipants->QAbstractItemView::closePersistentEditor(index);
    openEditors_.clear();
}

// The three containers describe one order: titles_[i] holds the titles of departments_.at(i), and
// departmentRows_ maps that department's UUID to i. They must be emptied together, or an index
// from one would pick the wrong entry of another.
void ParticipantsViewController::dropDepartments()
{
    for (auto &list : titles_)
        releaseRecords(list, false);
    titles_.clear();
    releaseRecords(departments_, false);
    departments_.clear();
    departmentRows_.clear();
}

// Appends to titles_, so it needs the containers empty: call dropDepartments first on a reload.
// The sort comes before the index is built. With Camera and Grip loaded, Grip's UUID maps to 1 and
// its titles are in titles_[1].
void ParticipantsViewController::loadDepartments()
{
    production_->retainDepartmentsAll(departments_);
    sortRecords(departments_, sortByTitle<Department>);
    for (int i = 0; i < departments_.size(); ++i)
        departmentRows_.insert(departments_.at(i)->departmentUUID(), i);
    for (const auto &d : std::as_const(departments_)) {
        RecordList<DepartmentParticipantTitle> list;
        production_->retainDepartmentParticipantTitlesForDepartmentUUID(list, d->departmentUUID());
        sortRecords(list, sortByTitle<DepartmentParticipantTitle>);
        titles_ << list;
    }
}

void ParticipantsViewController::refreshView()
{
    view();
    if (!production_) {
        cleanHouse();
        return;
    }
    // The listed records stay alive until the list is read again: the rows are read into the same objects
    // (the production hands out the record it holds) instead of into new ones. The table keeps its rows
    // and items, which are written over; their controls go, as a row may now show someone else.
    const RecordList<Participant> shown = participants_;
    releaseListedParticipants();
    closeCellEditors();
    // The old records are released by now. Should the filling fail halfway, the rows could show
    // people that participants_ does not match, so the table is emptied and the exception passed
    // on.
    try {
        fillList();
    } catch (...) {
        const QSignalBlocker blocker(tvParticipants);
        tvParticipants->setRowCount(0);
        throw;
    }
}

void ParticipantsViewController::fillList()
{
    if (departments_.isEmpty())
        loadDepartments();
    RecordList<Participant> all;
    production_->retainParticipantsAll(all);
    // A department made since the list was loaded (in the departments window) that someone now belongs to is
    // read in, so the row shows it rather than an empty cell.
    if (std::any_of(all.cbegin(), all.cend(), [this](const std::shared_ptr<Participant> &p) {
            // The last test asks whether the production still knows the department. Without it, a
            // person whose department has been deleted would cause a full reload at each refresh
            // and the UUID would still not be found.
            const QString uuid = p->departmentUUID();
            return !uuid.isEmpty() && !departmentRows_.contains(uuid) &&
                   production_->getDepartmentForUUID(uuid);
        })) {
        dropDepartments();
        loadDepartments();
    }
    {
        // By last name, then first name, ignoring case: each key read once.
        QList<std::pair<std::pair<QString, QString>, std::shared_ptr<Participant>>> keyed;
        keyed.reserve(all.size());
        for (const auto &p : std::as_const(all))
            keyed.append({{p->lastName(), p->firstName()}, p});
        // The first name decides only between equal last names: "adams, Zoe" comes before "Baker,
        // Al", and "Baker, Al" before "baker, Cy". People equal in both keep the order they were
        // read in.
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
            const int last = a.first.first.compare(b.first.first, Qt::CaseInsensitive);
            return last != 0 ? last < 0 : a.first.second.compare(b.first.second, Qt::CaseInsensitive) < 0;
        });
        for (qsizetype i = 0; i < keyed.size(); ++i)
            all[i] = keyed.at(i).second;
    }
    // The search looks for the text anywhere in the full name, ignoring case; email, phone and
    // department are not searched. Empty text keeps everyone.
    const QString search = tfSearch->text().toUpper();
    RecordList<Participant> dropped;
    for (const auto &p : std::as_const(all))
        (search.isEmpty() || p->fullName().toUpper().contains(search) ? participants_ : dropped) << p;
    // All participants were retained above, so those the search leaves out have to be released
    // here. They stay stored.
    releaseRecords(dropped, false);
    {
        // Keeps the clearing of the selection from running configureForCurrentUser over a
        // half-filled list; that call is made once, at the end of this method.
        const QSignalBlocker blocker(tvParticipants);
        // Rights and first unit places are read once for the whole fill, and fillRow uses them for
        // each row. firstPlaces_ is emptied again after the loop, so code that rewrites a single
        // row later must ask the production itself.
        rights_ = hasEditRights();
        firstPlaces_ = production_->firstUnitPlaceOfEachParticipant();
        // As an emptied table would be: nothing selected, scrolled to the top.
        tvParticipants->selectionModel()->clear();
        tvParticipants->setRowCount(int(participants_.size()));
        tvParticipants->scrollToTop();
        {
            // The rows have no controls: the view learns of their items in one repaint, not one change at a
            // time.
            const QSignalBlocker quietModel(tvParticipants->model());
            for (int row = 0; row < participants_.size(); ++row)
                fillRow(row);
        }
        // With the model's signals blocked the view has not heard of the new contents, so the
        // repaint is requested by hand.
        tvParticipants->viewport()->update();
        firstPlaces_.clear();
    }
    sizeColumnsToContents();
    // Cell controls do not size their columns: the widths the typical content needs.
    for (auto [column, width] : {std::pair{int(EmailAddress), 190}, std::pair{int(DepartmentColumn), 150},
                                 std::pair{int(TitleColumn), 150}})
        tvParticipants->setColumnWidth(column, std::max(tvParticipants->columnWidth(column), width));
    configureForCurrentUser();
}

// The columns as wide as their header and their widest text; the view's own sizing lays out every cell of
// every row, which costs more than filling the list.
void ParticipantsViewController::sizeColumnsToContents()
{
    const int rows = tvParticipants->rowCount();
    const QFontMetrics metrics(tvParticipants->font());
    // The stored widths hold for one font, so a change of font empties them.
    if (tvParticipants->font() != measuredFont_) {
        textWidths_.clear();
        measuredFont_ = tvParticipants->font();
    }
    // Room added to a bare text width: the style's focus margin plus one pixel on both sides, a
    // pixel for the grid line if shown, and 4 more. With a focus margin of 2 and the grid on, that
    // is 2 * 3 + 1 + 4 = 11 pixels.
    const int margin =
        2 * (tvParticipants->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tvParticipants) +
             1) +
        (tvParticipants->showGrid() ? 1 : 0) + 4;
    QStyleOptionViewItem option;
    option.initFrom(tvParticipants);
    for (int column = 0; column < ColumnCount; ++column) {
        int width = tvParticipants->horizontalHeader()->sectionSizeHint(column);
        if (column == FileOwner || column == DataSharing || column == ReportGroups) {
            // The same control on every row: the first row's measure.
            if (rows > 0) {
                const QModelIndex index = tvParticipants->model()->index(0, column);
                width = std::max(
                    width, tvParticipants->itemDelegateForIndex(index)->sizeHint(option, index).width());
            }
        } else {
            // Measured are the longest texts: in one font the widest is among them. A text measured once
            // is not laid out again.
            const bool fromRecords = column < DepartmentColumn && rows == participants_.size();
            QList<QString> texts;
            texts.reserve(rows);
            for (int row = 0; row < rows; ++row) {
                if (fromRecords)
                    texts << participantText(*participants_.at(row), column);
                else if (const QTableWidgetItem *item = tvParticipants->item(row, column))
                    texts << item->text();
            }
            // At most 12 texts are laid out: with 300 rows the 12 with the most characters, with 5
            // rows all 5. The partial sort puts just those in front and leaves the rest unordered.
            const qsizetype measured = std::min<qsizetype>(texts.size(), 12);
            std::partial_sort(texts.begin(), texts.begin() + measured, texts.end(),
                              [](const QString &a, const QString &b) { return a.size() > b.size(); });
            for (qsizetype i = 0; i < measured; ++i) {
                auto known = textWidths_.constFind(texts.at(i));
                if (known == textWidths_.cend())
                    known = textWidths_.insert(texts.at(i), metrics.horizontalAdvance(texts.at(i)));
                width = std::max(width, *known + margin);
            }
        }
        tvParticipants->setColumnWidth(column, width);
    }
}

// Returns the control open in a cell, or null, and opens none. Use this to bring a control up to
// date if there is one; cellEditor is for when a control is needed.
QWidget *ParticipantsViewController::existingEditor(int row, int column) const
{
    if (row < 0 || row >= tvParticipants->rowCount())
        return nullptr;
    return tvParticipants->indexWidget(tvParticipants->model()->index(row, column));
}

// Opens the cell's control if it is not open yet, which leads through the delegate to
// createCellEditor. The index is noted in openEditors_ so that closeCellEditors can close it at
// the next refresh. Null comes back for a row out of range, a cell without an item or a control
// that was not made.
QWidget *ParticipantsViewController::cellEditor(int row, int column) const
{
    QTableWidgetItem *item =
        row >= 0 && row < tvParticipants->rowCount() ? tvParticipants->item(row, column) : nullptr;
    if (!item)
        return nullptr;
    const QModelIndex index = tvParticipants->model()->index(row, column);
    if (!tvParticipants->isPersistentEditorOpen(item)) {
        tvParticipants->openPersistentEditor(item);
        openEditors_ << QPersistentModelIndex(index);
    }
    return tvParticipants->indexWidget(index);
}

QLineEdit *ParticipantsViewController::textField(int row, int column) const
{
    // The cast gives null when the cell holds another kind of control, or none, so callers test
    // the result.
    return qobject_cast<QLineEdit *>(cellEditor(row, column));
}
QComboBox *ParticipantsViewController::departmentCombo(int row) const
{
    return qobject_cast<QComboBox *>(cellEditor(row, DepartmentColumn));
}
QComboBox *ParticipantsViewController::titleCombo(int row) const
{
    return qobject_cast<QComboBox *>(cellEditor(row, TitleColumn));
}
QCheckBox *ParticipantsViewController::fileOwnerBox(int row) const
{
    return qobject_cast<QCheckBox *>(cellEditor(row, FileOwner));
}
QCheckBox *ParticipantsViewController::dataSharingBox(int row) const
{
    return qobject_cast<QCheckBox *>(cellEditor(row, DataSharing));
}
QLabel *ParticipantsViewController::statusLabel(int row) const
{
    return qobject_cast<QLabel *>(cellEditor(row, Status));
}

void ParticipantsViewController::fillRow(int row)
{
    // The row's items are written over, or made whole and then put in the table, so that the model is told
    // of each new item once and of an item written over only when it changes.
    const auto p = participants_.at(row);
    // Existing items are reused and missing ones made; made[] remembers which are new, as only
    // those may be handed to setItem at the end.
    QTableWidgetItem *items[ColumnCount];
    bool made[ColumnCount];
    for (int column = 0; column < ColumnCount; ++column) {
        items[column] = tvParticipants->item(row, column);
        made[column] = !items[column];
        if (made[column]) {
            items[column] = new QTableWidgetItem;
            items[column]->setFlags(column <= TitleColumn
                                        ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                        : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
        if (column < DepartmentColumn) // the other cells' texts, where they have one, are given below
            items[column]->setText(participantText(*p, column));
    }
    bool inUnit = false;
    QString departmentUUID = p->departmentUUID(), titleUUID = p->departmentParticipantTitleUUID();
    // The first unit place wins over the person's own department and title. Someone recorded under
    // Grip but placed as Camera in the first unit is shown under Camera, and the cells are then
    // not changeable here, even for a user with edit rights.
    if (const auto it = firstPlaces_.constFind(p->participantUUID()); it != firstPlaces_.cend()) {
        inUnit = true;
        departmentUUID = it->first;
        titleUUID = it->second;
    }
    storeDepartmentItems(items[DepartmentColumn], items[TitleColumn], departmentUUID, titleUUID,
                         !inUnit && rights_);
    items[FileOwner]->setCheckState(p->fileOwnerFlag() ? Qt::Checked : Qt::Unchecked);
    showDataSharingStatus(*p, items[Status], items[DataSharing]);
    // One value shared by the rows and built once.
    static const QVariant reportGroups = QStringList{QStringLiteral("ReportGroups")};
    items[ReportGroups]->setData(Qt::UserRole, reportGroups);
    for (int column = 0; column < ColumnCount; ++column)
        if (made[column])
            tvParticipants->setItem(row, column, items[column]);
}

QWidget *ParticipantsViewController::createCellEditor(QWidget *parent, int row, int column)
{
    // A row without a person gets no control. The signals below are connected after the control
    // has been filled, so the first values do not come back as the user's changes.
    const auto p = participants_.value(row);
    if (!p)
        return nullptr;
    switch (column) {
    case LastName:
    case FirstName:
    case EmailAddress:
    case Phone: {
        static const QString names[] = {QStringLiteral("LastName"), QStringLiteral("FirstName"),
                                        QStringLiteral("EmailAddress"), QStringLiteral("Phone")};
        auto *field = new QLineEdit(participantText(*p, column), parent);
        // The row travels in the object name: the first name field of row 12 is called
        // "FirstName|12", and the handler reads the part after the bar back as 12. The subtraction
        // needs the four text columns to follow one another in the order of names.
        field->setObjectName(QStringLiteral("%1|%2").arg(names[column - LastName]).arg(row));
        field->setFrame(false);
        // Read-only and not disabled, so a user without edit rights can still select and copy the
        // text.
        field->setReadOnly(!rights_);
        connect(field, &QLineEdit::editingFinished, this, [this, field, column] {
            const int r = field->objectName().section(QLatin1Char('|'), 1).toInt();
            guarded(QStringLiteral("controlTextDidEndEditing:"),
                    [&] { textEdited(r, column, field->text()); });
        });
        return field;
    }
    case DepartmentColumn: {
        auto *department = new QComboBox(parent);
        department->setObjectName(QStringLiteral("Department"));
        department->setProperty("row", row);
        fillDepartmentCombo(department, row);
        connect(department, &QComboBox::currentIndexChanged, this, [this, row](int item) {
            if (!skipIt_)
                guarded(QStringLiteral("comboBoxSelectionDidChange:"), [&] { departmentChosen(row, item); });
        });
        return department;
    }
    case TitleColumn: {
        auto *title = new QComboBox(parent);
        title->setEditable(true);
        title->setInsertPolicy(QComboBox::NoInsert);
        title->setProperty("row", row);
        fillTitleCombo(title, row);
        // activated is sent for a choice by the user, not for an index set by code.
        connect(title, &QComboBox::activated, this, [this, row](int item) {
            if (!skipIt_)
                guarded(QStringLiteral("comboBoxSelectionDidChange:"), [&] { titleChosen(row, item); });
        });
        connect(title->lineEdit(), &QLineEdit::editingFinished, this, [this, row, title] {
            // Text that matches a listed title is no new title and stops here; other text goes on
            // to titleTyped, which may ask about adding it.
            if (!skipIt_ && title->findText(title->currentText(), Qt::MatchExactly) < 0)
                guarded(QStringLiteral("controlTextDidEndEditing:"),
                        [&] { titleTyped(row, title->currentText()); });
        });
        return title;
    }
    case FileOwner: {
        auto *owner = new QCheckBox(parent);
        owner->setChecked(p->fileOwnerFlag());
        // clicked is not sent by setChecked, so a handler can put the box back without calling
        // itself again.
        connect(owner, &QCheckBox::clicked, this, [this, row] {
            guarded(QStringLiteral("fileOwnerChanged:"), [&] { fileOwnerChanged(row); });
        });
        return owner;
    }
    case DataSharing: {
        auto *share = new QCheckBox(parent);
        const auto state = DataSharing::boxState(*production_, *p, false);
        share->setChecked(state.checked);
        // A share box stays disabled while a removal is unanswered, whatever the sharing state
        // would allow.
        share->setEnabled(state.enabled && !removalPending(*p));
        share->setToolTip(state.toolTip);
        connect(share, &QCheckBox::clicked, this, [this, row] {
            guarded(QStringLiteral("dataSharingChanged:"), [&] { dataSharingChanged(row); });
        });
        return share;
    }
    case Status: {
        auto *status = new QLabel(parent);
        status->setStyleSheet(QStringLiteral("color: %1").arg(DataSharing::statusColor(*p).name()));
        status->setText(removalPending(*p) ? localized(QStringLiteral("Waiting for the service…"))
                                           : DataSharing::statusTitle(*p));
        return status;
    }
    default:
        return nullptr;
    }
}

void ParticipantsViewController::cellClicked(int row, int column)
{
    switch (column) {
    case FileOwner:
    // Until the first click the cell shows just the item's drawn check box. cellEditor puts a real
    // one in its place, and click() toggles it and sends the signal its handler waits for, so the
    // first click has the same effect as later ones. If a box is already there, nothing is done
    // here, or the click would count twice.
    case DataSharing:
        // The cell's box takes the click; from now on it is there to take the next ones itself.
        if (!existingEditor(row, column))
            if (auto *box = qobject_cast<QCheckBox *>(cellEditor(row, column)))
                box->click();
        break;
    default:
        break;
    }
}

void ParticipantsViewController::editReportGroups(int row)
{
    const auto participant = participants_.value(row);
    if (!participant)
        return;
    // The sheet is a local variable: runDialog returns after participantReportGroupsIsDone, or
    // another way of closing, has ended the dialog. The production and participant are set before
    // dialog() loads the view that reads them.
    ParticipantReportGroups sheet;
    sheet.setDelegate(this);
    sheet.setProduction(production_);
    sheet.setParticipant(participant);
    ModalRunner::current().runDialog(sheet.dialog(), sheet.nibName());
}

void ParticipantsViewController::participantReportGroupsIsDone(ParticipantReportGroups *controller)
{
    controller->dialog()->done(QDialog::Accepted);
}

int ParticipantsViewController::departmentIndex(const QString &departmentUUID) const
{
    // -1 stands for an empty UUID as well as for a department that is not loaded; callers test for
    // it before using titles_.
    return departmentRows_.value(departmentUUID, -1);
}

void ParticipantsViewController::reloadTitleCombo(QComboBox *combo, const QString &departmentUUID)
{
    const int d = departmentIndex(departmentUUID);
    // The name carries the department for titleTyped, which reads back the part after the bar. An
    // unknown department leaves that part empty.
    combo->setObjectName(d >= 0 ? QStringLiteral("Title|%1").arg(departmentUUID) : QStringLiteral("Title|"));
    combo->clear();
    if (d < 0)
        return;
    // The blank entry at 0 stands for no title, so title i of the department is entry i + 1.
    combo->addItem(QString());
    for (const auto &t : std::as_const(titles_[d]))
        combo->addItem(t->title());
}

// Rewrites the department and title of one row outside a full fill, when firstPlaces_ is empty, so
// the unit places are read from the production here. Open combo boxes are filled again as well.
void ParticipantsViewController::fillDepartmentAndTitle(int row)
{
    skipIt_ = true;
    const auto p = participants_.at(row);
    QString departmentUUID = p->departmentUUID(), titleUUID = p->departmentParticipantTitleUUID();
    RecordList<UnitParticipant> places;
    production_->retainUnitParticipantsForParticipantUUID(places, p->participantUUID());
    // Sorted so that front() is the place in the first unit.
    production_->sortByUnit(places);
    const bool inUnit = !places.isEmpty();
    if (inUnit) {
        departmentUUID = places.front()->departmentUUID();
        titleUUID = places.front()->departmentParticipantTitleUUID();
    }
    // The two UUIDs were copied out above, so the places can be let go before the items are
    // written.
    production_->releaseUnitParticipantsAlsoDeleting(places, false);
    storeDepartmentItems(row, departmentUUID, titleUUID, !inUnit && rights_);
    if (auto *department = qobject_cast<QComboBox *>(existingEditor(row, DepartmentColumn)))
        fillDepartmentCombo(department, row);
    if (auto *title = qobject_cast<QComboBox *>(existingEditor(row, TitleColumn)))
        fillTitleCombo(title, row);
    skipIt_ = false;
}

void ParticipantsViewController::storeDepartmentItems(int row, const QString &departmentUUID,
                                                      const QString &titleUUID, bool changeable)
{
    QTableWidgetItem *department = tvParticipants->item(row, DepartmentColumn);
    QTableWidgetItem *title = tvParticipants->item(row, TitleColumn);
    if (department && title)
        storeDepartmentItems(department, title, departmentUUID, titleUUID, changeable);
}

void ParticipantsViewController::storeDepartmentItems(QTableWidgetItem *department, QTableWidgetItem *title,
                                                      const QString &departmentUUID, const QString &titleUUID,
                                                      bool changeable) const
{
    // UUIDs that are not among the loaded lists are stored as empty, together with empty text. A
    // title counts only if it belongs to the shown department, so a title left over from another
    // department shows as blank.
    const int d = departmentIndex(departmentUUID);
    std::shared_ptr<DepartmentParticipantTitle> shownTitle;
    if (d >= 0)
        for (const auto &t : std::as_const(titles_[d]))
            if (t->departmentParticipantTitleUUID() == titleUUID)
                shownTitle = t;
    department->setText(d >= 0 ? departments_.at(d)->title() : QString());
    department->setData(UUIDRole, d >= 0 ? departmentUUID : QString());
    department->setData(ChangeableRole, changeable);
    title->setText(shownTitle ? shownTitle->title() : QString());
    title->setData(UUIDRole, shownTitle ? titleUUID : QString());
    title->setData(ChangeableRole, changeable);
}

void ParticipantsViewController::fillDepartmentCombo(QComboBox *department, int row)
{
    const QTableWidgetItem *item = tvParticipants->item(row, DepartmentColumn);
    // The earlier value is put back at the end and not simply false, because
    // fillDepartmentAndTitle calls this with skipIt_ already set and needs it to stay set.
    const bool skip = skipIt_;
    skipIt_ = true;
    department->clear();
    department->addItem(QString());
    for (const auto &d : std::as_const(departments_))
        department->addItem(d->title());
    const int d = departmentIndex(item->data(UUIDRole).toString());
    // The blank entry shifts the list by one: department 2 is entry 3, and no department is entry
    // 0.
    department->setCurrentIndex(d >= 0 ? d + 1 : 0);
    department->setEnabled(item->data(ChangeableRole).toBool());
    skipIt_ = skip;
}

void ParticipantsViewController::fillTitleCombo(QComboBox *title, int row)
{
    const QString departmentUUID = tvParticipants->item(row, DepartmentColumn)->data(UUIDRole).toString();
    const QTableWidgetItem *item = tvParticipants->item(row, TitleColumn);
    const QString titleUUID = item->data(UUIDRole).toString();
    const bool skip = skipIt_;
    skipIt_ = true;
    reloadTitleCombo(title, departmentUUID);
    const int d = departmentIndex(departmentUUID);
    int t = -1;
    if (d >= 0)
        for (int i = 0; i < titles_[d].size(); ++i)
            if (titles_[d].at(i)->departmentParticipantTitleUUID() == titleUUID)
                t = i;
    // Without a matching title the combo gets no index at all, not the blank entry, and its edit
    // text is cleared by hand. titleTyped relies on this when it notes -1.
    title->setCurrentIndex(t >= 0 ? t + 1 : -1);
    if (t < 0)
        title->setEditText(QString());
    title->setEnabled(item->data(ChangeableRole).toBool());
    skipIt_ = skip;
}

void ParticipantsViewController::departmentChosen(int row, int item)
{
    const auto p = participants_.value(row);
    if (!p)
        return;
    // Entry 3 is departments_.at(2). Entry 0 or -1 goes to the else branch and clears both the
    // department and the title.
    if (item >= 1 && item - 1 < departments_.size()) {
        const auto department = departments_.at(item - 1);
        // A department deleted since the list was loaded: the lists reload and nothing is stored.
        if (!production_->getDepartmentForUUID(department->departmentUUID())) {
            dropDepartments();
            loadDepartments();
            const QSignalBlocker blocker(tvParticipants);
            // After the reload a department may have another position and the deleted one is gone,
            // so each row's items and open combo boxes are written again, not just this row's.
            for (int r = 0; r < participants_.size(); ++r)
                fillDepartmentAndTitle(r);
            return;
        }
        // Titles belong to one department, so a new department clears the title. Choosing the same
        // department again keeps it.
        if (department->departmentUUID() != p->departmentUUID()) {
            p->setDepartmentUUID(department->departmentUUID());
            p->setDepartmentParticipantTitleUUID(QString());
        }
    } else {
        p->setDepartmentUUID(QString());
        p->setDepartmentParticipantTitleUUID(QString());
    }
    // The choice came from an enabled combo box, so the cells are stored as changeable. The items
    // are written before the title combo is filled, since fillTitleCombo reads the department from
    // them.
    storeDepartmentItems(row, p->departmentUUID(), p->departmentParticipantTitleUUID(), true);
    if (auto *title = qobject_cast<QComboBox *>(existingEditor(row, TitleColumn)))
        fillTitleCombo(title, row);
    p->save();
}

void ParticipantsViewController::titleChosen(int row, int item)
{
    const auto p = participants_.value(row);
    if (!p)
        return;
    const int d = departmentIndex(p->departmentUUID());
    if (item >= 1 && d >= 0 && item - 1 < titles_[d].size()) {
        const auto title = titles_[d].at(item - 1);
        // A title deleted since the list was loaded is not stored. Only this department's titles
        // are read again, in the same slot of titles_, so the positions in departments_ and
        // departmentRows_ still hold.
        if (!production_->getDepartmentParticipantTitleForUUID(title->departmentParticipantTitleUUID())) {
            releaseRecords(titles_[d], false);
            titles_[d].clear();
            production_->retainDepartmentParticipantTitlesForDepartmentUUID(titles_[d], p->departmentUUID());
            sortRecords(titles_[d], sortByTitle<DepartmentParticipantTitle>);
            const QSignalBlocker blocker(tvParticipants);
            fillDepartmentAndTitle(row);
            return;
        }
        p->setDepartmentParticipantTitleUUID(title->departmentParticipantTitleUUID());
    } else {
        p->setDepartmentParticipantTitleUUID(QString());
    }
    storeDepartmentItems(row, p->departmentUUID(), p->departmentParticipantTitleUUID(), true);
    p->save();
}

// Takes a title that is not in the list. TypedTitle::ask settles what becomes of it: declined puts
// the combo back, no added title leaves everything as it is, and an added title is listed, given
// to the person and saved.
void ParticipantsViewController::titleTyped(int row, const QString &text)
{
    const auto p = participants_.value(row);
    QComboBox *combo = titleCombo(row);
    if (!p || !combo || text.trimmed().isEmpty())
        return;
    const QString departmentUUID = combo->objectName().section(QLatin1Char('|'), 1);
    // Noted before asking, so that a refusal can bring back the title shown before.
    const int noted = combo->currentIndex();
    const TypedTitle typed = TypedTitle::ask(*production_, departmentUUID, text);
    if (typed.declined) {
        skipIt_ = true;
        combo->setCurrentIndex(noted);
        if (noted < 0)
            combo->setEditText(QString());
        skipIt_ = false;
        return;
    }
    if (!typed.added)
        return;
    const auto &title = typed.added;
    const int d = departmentIndex(departmentUUID);
    if (d >= 0) {
        // The new title goes to the end, not to its sorted place, so it is the last entry of the
        // refilled combo. With a blank and four titles before, the count becomes 6 and the index
        // 5. The next load of the departments sorts it in.
        appendHeld(titles_[d], title);
        skipIt_ = true;
        reloadTitleCombo(combo, departmentUUID);
        combo->setCurrentIndex(combo->count() - 1);
        skipIt_ = false;
    }
    p->setDepartmentParticipantTitleUUID(title->departmentParticipantTitleUUID());
    storeDepartmentItems(row, p->departmentUUID(), p->departmentParticipantTitleUUID(), true);
    p->save();
}

void ParticipantsViewController::textEdited(int row, int column, const QString &text)
{
    const auto p = participants_.value(row);
    if (!p)
        return;
    switch (column) {
    case FirstName:
        p->setFirstName(text);
        break;
    case LastName:
        p->setLastName(text);
        break;
    case EmailAddress:
        p->setEmailAddress(text);
        break;
    case Phone:
        p->setPhone(text);
        break;
    default:
        return;
    }
    // The item lies under the field and is what the table shows once the field is closed. The row
    // keeps its place even if a changed last name would sort elsewhere; the next refreshView moves
    // it.
    if (QTableWidgetItem *item = tvParticipants->item(row, column))
        item->setText(text);
    p->save();
}

void ParticipantsViewController::fileOwnerChanged(int row)
{
    const auto p = participants_.value(row);
    QCheckBox *box = fileOwnerBox(row);
    if (!p || !box)
        return;
    // Clearing the last owner would lock everyone out of the file.
    if (!isFileOwner() ||
        (!box->isChecked() && !production_->anotherFileOwnerThanParticipantUUID(p->participantUUID()))) {
        // Puts the box back to what is stored and saves nothing.
        box->setChecked(p->fileOwnerFlag());
        return;
    }
    p->setFileOwnerFlag(box->isChecked());
    if (QTableWidgetItem *item = tvParticipants->item(row, FileOwner))
        item->setCheckState(p->fileOwnerFlag() ? Qt::Checked : Qt::Unchecked);
    p->save();
}

void ParticipantsViewController::dataSharingChanged(int row)
{
    const auto p = participants_.value(row);
    QCheckBox *box = dataSharingBox(row);
    if (!p || !box)
        return;
    // A box still open from before the removal was sent is set back to the current state and no
    // second request is made.
    if (removalPending(*p)) {
        refreshParticipantDataSharingStatus(p);
        return;
    }
    // The click has already toggled the box; the returned value is what it should show. The
    // callback holds its own reference to the person and is there to start a removal with the
    // chosen option.
    const bool checked = DataSharing::shareBoxClicked(
        *production_, p, DataSharing::Place::CrewList,
        [this, p](const QString &option) { removeParticipantFromDataSharing(p, option); });
    box->setChecked(checked);
    refreshParticipantDataSharingStatus(p);
}

void ParticipantsViewController::removeParticipantFromDataSharing(
    const std::shared_ptr<Participant> &participant, const QString &option)
{
    // The answer can arrive after this controller is gone, so the callbacks test a guarded
    // pointer. The participant is captured by value and stays alive until then.
    QPointer<ParticipantsViewController> self(this);
    setRemovalPending(participant, true);
    // Lifts the pending mark. It runs first in the answer callback and is also passed as the last
    // argument, so the mark does not depend on the answer callback alone.
    const auto answered = [self, participant] {
        if (self)
            self->setRemovalPending(participant, false);
    };
    DataSharing::sendRemoval(
        *production_, participant, option, requestContext_,
        [self, participant, answered](DataSharing::Answer answer, const QString &reason) {
            answered();
            const QString title = QStringLiteral("Cancel Data Sharing");
            if (answer == DataSharing::Answer::Success)
                Alerts::messageOnly(title, QStringLiteral("Participant removed from data sharing."));
            else
                Alerts::messageOnly(title,
                                    localized(QStringLiteral("Unable to cancel data sharing due to:\n\n%@"))
                                        .replace(QStringLiteral("%@"), reason));
            if (self)
                self->refreshParticipantDataSharingStatus(participant);
        },
        answered);
}

void ParticipantsViewController::dataSharingStatusChanged(const QString &participantUUID)
{
    if (!production_ || participantUUID.isEmpty())
        return;
    for (int row = 0; row < participants_.size(); ++row) {
        const auto &listed = participants_.at(row);
        // UUIDs are compared without regard to case, so the same UUID in capitals still finds its
        // row.
        if (listed->participantUUID().compare(participantUUID, Qt::CaseInsensitive) != 0)
            continue;
        // The change was stored through another record of the same participant: the row takes what is
        // stored.
        const auto stored = production_->getParticipantForUUID(listed->participantUUID());
        // The comparison is between objects: if the production hands out the very record in the
        // list, there is nothing to copy. The four fields are not saved, as they come from what is
        // stored.
        if (stored && stored != listed) {
            listed->setDataSharingStatus(stored->dataSharingStatus());
            listed->setInvitationSentDate(stored->invitationSentDate());
            listed->setInvitationAcceptedDate(stored->invitationAcceptedDate());
            listed->setScheduleSystemUserUUID(stored->scheduleSystemUserUUID());
        }
        refreshParticipantDataSharingStatus(listed, row);
    }
    // Invite and Check Accepted follow who is left to invite or to hear from.
    configureForCurrentUser();
}

void ParticipantsViewController::refreshParticipantDataSharingStatus(
    const std::shared_ptr<Participant> &participant, int knownRow)
{
    // A known row spares the search. Someone hidden by the search field has no row; the index is
    // then -1, both items are null and nothing is drawn.
    const int row = knownRow >= 0 ? knownRow : int(participants_.indexOf(participant));
    QTableWidgetItem *status = row >= 0 ? tvParticipants->item(row, Status) : nullptr;
    QTableWidgetItem *share = row >= 0 ? tvParticipants->item(row, DataSharing) : nullptr;
    if (!status || !share)
        return;
    const auto state = showDataSharingStatus(*participant, status, share);
    // An open control covers its item and does not follow it, so label and box are brought up to
    // date separately.
    if (auto *label = qobject_cast<QLabel *>(existingEditor(row, Status))) {
        label->setStyleSheet(QStringLiteral("color: %1").arg(DataSharing::statusColor(*participant).name()));
        label->setText(status->text());
    }
    if (auto *box = qobject_cast<QCheckBox *>(existingEditor(row, DataSharing))) {
        box->setChecked(state.checked);
        box->setEnabled(state.enabled);
        box->setToolTip(state.toolTip);
    }
}

DataSharing::BoxState ParticipantsViewController::showDataSharingStatus(const Participant &participant,
                                                                        QTableWidgetItem *status,
                                                                        QTableWidgetItem *share) const
{
    status->setText(removalPending(participant) ? localized(QStringLiteral("Waiting for the service…"))
                                                : DataSharing::statusTitle(participant));
    status->setForeground(DataSharing::statusColor(participant));
    auto state = DataSharing::boxState(*production_, participant, false);
    if (removalPending(participant))
        state.enabled = false;
    share->setCheckState(state.checked ? Qt::Checked : Qt::Unchecked);
    // An empty tool tip is written only to clear an earlier one, which spares the item a needless
    // change.
    if (!state.toolTip.isEmpty() || !share->toolTip().isEmpty())
        share->setToolTip(state.toolTip);
    return state;
}

void ParticipantsViewController::deleteParticipant()
{
    const int row = selectedRow();
    if (row < 0 || row >= participants_.size() || removalPending(*participants_.at(row)))
        return;
    // Showing the popover deletes nothing yet. The answer arrives in
    // alertViewControllerDidClickButton, which knows the question by the name deleteParticipant.
    popover_ = new AlertViewController(
        QStringLiteral("AlertViewController"), QStringLiteral("deleteParticipant"),
        localized(QStringLiteral("Delete Participant")),
        localized(QStringLiteral("Are you sure you want to delete this participant?")),
        localized(QStringLiteral("No")), localized(QStringLiteral("Yes")), {}, 1, 0, false, this);
    popover_->setDelegate(this);
    const QRect rect = tvParticipants->visualRect(tvParticipants->model()->index(row, 0));
    // The popover points at a strip one pixel high through the middle of the row: for a row from y
    // 60 to 89 that is y 74.
    popover_->showPopover(tvParticipants->viewport(), QRect(rect.x(), rect.center().y(), rect.width(), 1));
}

void ParticipantsViewController::removeDeletedParticipant(const std::shared_ptr<Participant> &participant)
{
    // The row is looked up now and not passed in, since the list may have been read again while
    // the service's answer was awaited. With -1 the person is deleted from the database and no row
    // is removed.
    const int row = int(participants_.indexOf(participant));
    participant->deleteFromDatabaseWithGroupUUID(QString());
    if (row >= 0) {
        participants_.removeAt(row);
        tvParticipants->removeRow(row);
    }
    // True because the record has just been deleted from the database. The caller's pointer keeps
    // the object alive until this method returns.
    releaseRecords(RecordList<Participant>{participant}, true);
    refreshView();
}

void ParticipantsViewController::alertViewControllerDidClickButton(AlertViewController *alert, int button)
{
    alert->closePopover();
    guarded(QStringLiteral("alertViewController:didClickButton:"), [&] {
        // The message from showDeletionRefused reports here too, under the name messageOnly, and
        // goes no further than being closed.
        if (alert->alertName() != QStringLiteral("deleteParticipant") || button != 2)
            return;
        const int row = selectedRow();
        const auto p = participants_.value(row);
        if (!p || removalPending(*p))
            return;
        // Someone whose status needs no removal is deleted at once and the service told
        // afterwards, without waiting for an answer. For the others the order is reversed: mark as
        // pending, ask the service, delete on success.
        if (!DataSharing::clickNeedsRemoval(p->dataSharingStatus())) {
            removeDeletedParticipant(p);
            // The service forgets the person too, when it offers removals.
            DataSharing::sendRemoval(*production_, p, DataSharing::RemoveDeletedParticipant, requestContext_,
                                     {});
            return;
        }
        // Someone the service holds goes only once the service let them go; a refusal, or no answer at
        // all, keeps the row and says why.
        QPointer<ParticipantsViewController> self(this);
        setRemovalPending(p, true);
        DataSharing::sendRemoval(
            *production_, p, DataSharing::RemoveDeletedParticipant, requestContext_,
            [self, p](DataSharing::Answer answer, const QString &reason) {
                if (!self)
                    return;
                self->setRemovalPending(p, false);
                if (answer == DataSharing::Answer::Success)
                    self->removeDeletedParticipant(p);
                else
                    self->showDeletionRefused(reason);
            },
            [self, p] {
                if (self)
                    self->setRemovalPending(p, false);
                if (self)
                    self->showDeletionRefused(
                        localized(QStringLiteral("The data sharing service could not be reached. The "
                                                 "participant was not deleted.")));
            });
    });
}

bool ParticipantsViewController::removalPending(const Participant &participant) const
{
    // Kept by UUID and not by object, so the mark survives a refreshView that lists the person
    // through another record.
    return removalsPending_.contains(participant.participantUUID());
}

void ParticipantsViewController::setRemovalPending(const std::shared_ptr<Participant> &participant,
                                                   bool pending)
{
    // The set is changed even when no view is loaded, so that a view loaded later shows the right
    // state. Row and buttons follow afterwards because both read the set.
    if (pending)
        removalsPending_.insert(participant->participantUUID());
    else
        removalsPending_.remove(participant->participantUUID());
    if (!isViewLoaded())
        return;
    refreshParticipantDataSharingStatus(participant);
    configureForCurrentUser();
}

void ParticipantsViewController::showDeletionRefused(const QString &reason)
{
    auto *message =
        new AlertViewController(QStringLiteral("AlertViewController"), QStringLiteral("messageOnly"),
                                localized(QStringLiteral("Cancel Data Sharing")),
                                localized(QStringLiteral("Unable to cancel data sharing due to:\n\n%@"))
                                    .replace(QStringLiteral("%@"), reason),
                                localized(QStringLiteral("Ok")), {}, {}, 1, 0, false, this);
    message->setDelegate(this);
    message->showPopover(cmdDelete);
}

void ParticipantsViewController::runEditor(const std::shared_ptr<Participant> &participant,
                                           bool showMissingEmail)
{
    ParticipantsAddEditParticipantViewController editor;
    editor.setProduction(production_);
    editor.setParticipant(participant);
    editor.setRequestContext(requestContext_);
    editor.setDelegate(this);
    // Comes after the setters, as the sheet is built for the participant it has been given, and
    // before the email message, which needs a sheet to appear on.
    QDialog *dialog = editor.dialog();
    if (showMissingEmail)
        editor.showMissingEmailMessage();
    const int result = ModalRunner::current().runDialog(dialog, editor.nibName());
    // The list is read again after Accepted alone. Name or department may have changed, and with
    // them the order and the rows the search keeps.
    if (result == QDialog::Accepted)
        refreshView();
}

void ParticipantsViewController::participantsAddEditParticipantViewControllerDidCancel(
    ParticipantsAddEditParticipantViewController *editor)
{
    // Ends runDialog in runEditor, which takes this code as its result.
    editor->dialog()->done(QDialog::Rejected);
}

void ParticipantsViewController::participantsAddEditParticipantViewControllerDidSave(
    ParticipantsAddEditParticipantViewController *editor)
{
    editor->dialog()->done(QDialog::Accepted);
}

void ParticipantsViewController::editParticipant(int row)
{
    if (const auto p = participants_.value(row))
        runEditor(p, false);
}

void ParticipantsViewController::addParticipant()
{
    // The new record belongs to the production but is not put in participants_; it shows up when
    // refreshView reads the list after Save.
    auto p = std::make_shared<Participant>();
    p->setProductionUUID(production_->productionUUID());
    runEditor(p, false);
}

void ParticipantsViewController::openParticipantWithParticipantUUID(const QString &participantUUID,
                                                                    bool showMissingEmailMessage)
{
    // Looks among the listed people only, so someone the search hides is not opened.
    for (const auto &p : std::as_const(participants_))
        if (p->participantUUID() == participantUUID) {
            runEditor(p, showMissingEmailMessage);
            return;
        }
}

void ParticipantsViewController::selectMasterParticipant()
{
    SelectMasterParticipantViewController picker;
    picker.setProduction(production_);
    QDialog *dialog = picker.dialog();
    ModalRunner::current().runDialog(dialog, picker.nibName());
    // The outcome is read once the dialog has ended, while the picker still exists. Other outcomes
    // change nothing.
    switch (picker.outcome()) {
    case SelectMasterParticipantViewController::Outcome::AddParticipant:
        addParticipant();
        break;
    case SelectMasterParticipantViewController::Outcome::Selected:
        addSavedPerson(picker.selectedMasterParticipant());
        break;
    default:
        break;
    }
}

void ParticipantsViewController::addSavedPerson(const std::shared_ptr<MasterParticipant> &person)
{
    if (!person)
        return;
    const QString uuid = SavedPeople::addToProduction(*production_, *person);
    refreshView();
    // The refresh sorts the new person in, so the row has to be found by UUID. If the current
    // search hides the person, nothing is selected.
    for (int row = 0; row < participants_.size(); ++row)
        if (participants_.at(row)->participantUUID() == uuid) {
            tvParticipants->scrollTo(tvParticipants->model()->index(row, 0));
            selectRow(row);
        }
}

void ParticipantsViewController::unitParticipantAddedRemoved(const Notification &notification)
{
    const auto p = participants_.value(selectedRow());
    // Whether the selected person may be deleted can depend on unit membership, so the buttons are
    // set again when the notice concerns that person; for others they stay as they are.
    if (p && notification.objectAs<QString>() == p->participantUUID())
        configureForCurrentUser();
}

// ---- window ----

ParticipantsWindowController::ParticipantsWindowController(QObject *parent)
    : WindowController(QStringLiteral("participantsWindowController"), parent),
      content_(new ParticipantsViewController(this))
{
}

QString ParticipantsWindowController::windowTitleForDocumentDisplayName(const QString &baseFileName)
{
    // A document named "Harbor" gives "Harbor - Production/Crew".
    return QStringLiteral("%1 - Production/Crew").arg(baseFileName);
}

QWidget *ParticipantsWindowController::loadWindow()
{
    // The window is the content's own view, without a frame widget around it, so sizing it here
    // sizes the table's view.
    QWidget *w = content_->view();
    w->resize(1100, 480);
    return w;
}

void ParticipantsWindowController::windowDidLoad()
{
    window()->setAutoFillBackground(true);
}

void ParticipantsWindowController::windowWillClose()
{
    // Closing lets go of the listed people but keeps the content controller; the rows return with
    // the next refreshView.
    content_->cleanHouse();
}
