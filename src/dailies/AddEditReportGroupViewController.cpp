/*
 * Edits a report group, either a master one or one belonging to a production: its title, its
 * description, the reports in it and, for a production, the people linked to it. One of the two
 * setters has to run before the view loads, because viewDidLoad reads the group, loads the records
 * and flattens them into allReports_ and participants_. Those lists match the two list widgets row
 * for row, so a clicked row's index leads straight to its record. Clicks change only flags and a
 * set in memory; save() then compares these with the link records loaded earlier and inserts or
 * deletes the differences in one transaction.
 */
#include "dailies/AddEditReportGroupViewController.h"

#include "dailies/ReportRecords.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/data/Database.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/DepartmentParticipantTitle.h"
#include "platform/data/records/KorvaneReport.h"
#include "platform/data/records/KorvaneReportGroup.h"
#include "platform/data/records/KorvaneReportGroupParticipant.h"
#include "platform/data/records/KorvaneReportGroupReport.h"
#include "platform/data/records/MasterKorvaneReport.h"
#include "platform/data/records/MasterKorvaneReportGroup.h"
#include "platform/data/records/MasterKorvaneReportGroupReport.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/UnitParticipant.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

namespace {

QString sectionHeader(int section)
{
    switch (section) {
    case 1:
        return localized(QStringLiteral("Breakdown/Scenes"));
    case 2:
        return localized(QStringLiteral("Shoot Day"));
    case 3:
        return localized(QStringLiteral("Wrap Reports"));
    case 4:
        return localized(QStringLiteral("Production Reports"));
    default:
        return {};
    }
}

// An empty answer matters here: appendReportRows tests for it and adds no header row for a type
// without a text.
QString typeHeader(int type)
{
    switch (type) {
    case 1:
        return localized(QStringLiteral("Notifications"));
    case 2:
        return localized(QStringLiteral("Emailed Reports"));
    case 3:
        return localized(QStringLiteral("Exports"));
    default:
        return {};
    }
}

// Makes the header rows of both tables. With group false the text is also one point larger, which
// sets a section apart from the type headers below it. The item has no parent yet; the list it is
// added to takes ownership.
QListWidgetItem *headerItem(const QString &text, bool group)
{
    auto *item = new QListWidgetItem(text);
    QFont font = item->font();
    font.setBold(true);
    if (!group)
        font.setPointSizeF(font.pointSizeF() + 1);
    item->setFont(font);
    // Without the selectable and checkable flags a header can be neither picked nor ticked.
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

} // namespace

AddEditReportGroupViewController::AddEditReportGroupViewController(QObject *parent)
    : ViewController(QStringLiteral("AddEditReportGroupViewController"), parent)
{
}

AddEditReportGroupViewController::~AddEditReportGroupViewController()
{
    releaseRecords(reports_, false);
    releaseRecords(masterReports_, false);
    releaseRecords(links_, false);
    releaseRecords(masterLinks_, false);
    releaseRecords(departments_, false);
    releaseRecords(allParticipants_, false);
    releaseRecords(reportGroupParticipants_, false);
    // The view sits in the dialog's layout, so it is destroyed along with the dialog. If dialog()
    // was never called the pointer is null and the delete does nothing.
    delete dialog_;
}

// Hands over the group to edit and the production that supplies its reports and people.
// viewDidLoad needs both to be set before it fills anything.
void AddEditReportGroupViewController::setKorvaneReportGroup(std::shared_ptr<KorvaneReportGroup> group,
                                                             std::shared_ptr<Production> production)
{
    group_ = std::move(group);
    production_ = std::move(production);
}

void AddEditReportGroupViewController::setMasterKorvaneReportGroup(
    std::shared_ptr<MasterKorvaneReportGroup> group, std::shared_ptr<MasterData> masterData)
{
    masterGroup_ = std::move(group);
    masterData_ = std::move(masterData);
}

QWidget *AddEditReportGroupViewController::loadView()
{
    auto *v = new QWidget;
    tfTitle = new QLineEdit(v);
    tfTitle->setObjectName(QStringLiteral("tfTitle"));
    tfDescription = new QLineEdit(v);
    tfDescription->setObjectName(QStringLiteral("tfDescription"));
    tvTable = new QListWidget(v);
    tvTable->setObjectName(QStringLiteral("tvTable"));
    tvParticipants = new QListWidget(v);
    tvParticipants->setObjectName(QStringLiteral("tvParticipants"));
    cmdSave = new QPushButton(localized(QStringLiteral("Save")), v);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel = new QPushButton(localized(QStringLiteral("Cancel")), v);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *layout = new QVBoxLayout(v);
    auto *form = new QFormLayout;
    form->addRow(localized(QStringLiteral("Title")), tfTitle);
    form->addRow(localized(QStringLiteral("Description")), tfDescription);
    layout->addLayout(form);
    auto *tables = new QHBoxLayout;
    tables->addWidget(tvTable);
    tables->addWidget(tvParticipants);
    // The stretch of 1 gives the tables the spare height, while the form and the buttons keep
    // theirs.
    layout->addLayout(tables, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdSave);
    layout->addLayout(buttons);
    return v;
}

// Connects the controls, loads the records for the kind of group being edited and fills the tables
// last, since the reload methods draw only what the loading steps have put into the row lists.
void AddEditReportGroupViewController::viewDidLoad()
{
    connect(cmdSave, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("save:"), [&] { save(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
    // controlTextDidChange:
    for (QLineEdit *field : {tfTitle, tfDescription})
        connect(field, &QLineEdit::textEdited, this, [this] { cmdSave->setEnabled(true); });
    // itemChanged also fires when code sets a check state, not just on a click, which is why the
    // methods that fill or correct the tables block the list's signals first.
    connect(tvTable, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        guarded(QStringLiteral("reportSelectedChanged:"), [&] { reportSelectedChanged(item); });
    });
    connect(tvParticipants, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        guarded(QStringLiteral("participantSelectedChanged:"), [&] { participantSelectedChanged(item); });
    });
    // Nothing has been edited yet. The setText calls below don't turn Save on, because textEdited
    // is emitted for the user's typing only.
    cmdSave->setEnabled(false);
    if (isMaster()) {
        // The reports table alone.
        view()->setFixedWidth(381);
        tvParticipants->hide();
        tfTitle->setText(masterGroup_->title());
        tfDescription->setText(masterGroup_->description());
        refreshMasterReports();
    } else if (group_ && production_) {
        // Reports and participants side by side.
        view()->setFixedWidth(762);
        tfTitle->setText(group_->title());
        tfDescription->setText(group_->description());
        // The title is locked by default; refreshProductionReports opens it again for a group of
        // type 2. The description can be edited in either case.
        tfTitle->setReadOnly(true);
        refreshProductionReports();
        loadParticipants();
    }
    reloadReportsTable();
    reloadParticipantsTable();
}

// Turns the sorted reports into flat rows, each one either a section header, a type header or a
// report. Headers are placed by comparing a report with the one before it, so the records need to
// arrive ordered by section and type, or the same header would appear more than once.
template <class R>
void AddEditReportGroupViewController::appendReportRows(const RecordList<R> &reports, bool notification)
{
    auto row = [](const std::shared_ptr<R> &report) {
        ReportRow r;
        // A row has one pointer for each kind of report, and the assignment to the other kind
        // would not compile, so the choice has to be made at compile time.
        if constexpr (std::is_same_v<R, KorvaneReport>)
            r.report = report;
        else
            r.masterReport = report;
        return r;
    };
    if (!notification) {
        // The "Shoot Day" and "Emailed Reports" headers are written up front, so they show even
        // when no report follows. Only reports of section 2 are taken.
        allReports_.append({2, 0, nullptr, nullptr});
        allReports_.append({0, 2, nullptr, nullptr});
        // Starts at 2 because the header for that type is already in place. Types 2, 2, 3
        // therefore add just one more header, "Exports", before the third report.
        qint64 type = 2;
        for (const auto &report : reports) {
            if (report->section() != 2)
                continue;
            if (report->reportType() != type && !typeHeader(int(report->reportType())).isEmpty())
                allReports_.append({0, int(report->reportType()), nullptr, nullptr});
            type = report->reportType();
            allReports_.append(row(report));
        }
        return;
    }
    // Before the first report the section counts as 1 and the type as 2.
    qint64 section = 1;
    qint64 type = 2;
    for (const auto &report : reports) {
        // A new section repeats the type header even if the type is unchanged. Section and type
        // pairs (1,1), (1,1), (2,1) give "Notifications", two reports, "Shoot Day",
        // "Notifications" and one report.
        if (report->section() != section) {
            allReports_.append({int(report->section()), 0, nullptr, nullptr});
            if (!typeHeader(int(report->reportType())).isEmpty())
                allReports_.append({0, int(report->reportType()), nullptr, nullptr});
        } else if (report->reportType() != type && !typeHeader(int(report->reportType())).isEmpty()) {
            allReports_.append({0, int(report->reportType()), nullptr, nullptr});
        }
        section = report->section();
        type = report->reportType();
        allReports_.append(row(report));
    }
}

// Loads the master reports and the group's links, then ticks each report that has a link. The
// links stay in masterLinks_ because saveReportLinks compares against them.
void AddEditReportGroupViewController::refreshMasterReports()
{
    if (!masterData_)
        return;
    const auto &db = masterData_->database();
    ReportRecords::retainNonNotificationMasterKorvaneReports(db, masterReports_);
    appendReportRows(masterReports_, false);
    ReportRecords::retainMasterKorvaneReportGroupReports(db, masterLinks_,
                                                         masterGroup_->masterKorvaneReportGroupUUID());
    // The rows appended above share these report objects, so a flag set now is what
    // reloadReportsTable shows. Each report is assigned either true or false, which overwrites
    // whatever the flag held before.
    for (const auto &report : masterReports_)
        report->isSelected = std::any_of(masterLinks_.begin(), masterLinks_.end(), [&](const auto &link) {
            return link->masterKorvaneReportUUID() == report->masterKorvaneReportUUID();
        });
}

// The group type decides which reports are listed: 2 takes the non-notification ones and makes the
// title editable, 1 takes the notification ones and leaves it locked. Any other type lists no
// reports.
void AddEditReportGroupViewController::refreshProductionReports()
{
    const auto &db = production_->database();
    if (group_->reportGroupType() == 2) {
        ReportRecords::retainNonNotificationKorvaneReports(db, reports_);
        appendReportRows(reports_, false);
        tfTitle->setReadOnly(false);
    } else if (group_->reportGroupType() == 1) {
        ReportRecords::retainNotificationKorvaneReports(db, reports_);
        appendReportRows(reports_, true);
    }
    ReportRecords::retainKorvaneReportGroupReports(db, links_, group_->korvaneReportGroupUUID());
    for (const auto &report : reports_)
        report->isSelected = std::any_of(links_.begin(), links_.end(), [&](const auto &link) {
            return link->korvaneReportUUID() == report->korvaneReportUUID();
        });
}

// Builds the participants table in steps that depend on each other: missing departments and titles
// are filled in first, because the sorting looks up the titles and the grouping at the end matches
// on the departments.
void AddEditReportGroupViewController::loadParticipants()
{
    ReportRecords::retainKorvaneReportGroupParticipants(production_->database(), reportGroupParticipants_,
                                                        group_->korvaneReportGroupUUID());
    production_->retainDepartmentsAll(departments_);
    std::stable_sort(departments_.begin(), departments_.end(),
                     [](const auto &a, const auto &b) { return a->sortOrder() < b->sortOrder(); });
    production_->retainParticipantsAll(allParticipants_);
    for (const auto &participant : allParticipants_) {
        if (participant->departmentUUID().isEmpty()) {
            // In memory only: the department and title of the first unit role.
            RecordList<UnitParticipant> roles;
            production_->retainUnitParticipantsForParticipantUUID(roles, participant->participantUUID());
            // The order given here decides which role comes first, and that role supplies the
            // department and the title. Someone without any role keeps an empty department.
            production_->sortByUnit(roles);
            if (!roles.isEmpty()) {
                participant->setDepartmentUUID(roles.front()->departmentUUID());
                participant->setDepartmentParticipantTitleUUID(
                    roles.front()->departmentParticipantTitleUUID());
            }
            production_->releaseUnitParticipantsAlsoDeleting(roles, false);
        }
        // From here on the set alone records who is ticked; the links are kept as loaded, so that
        // saving can tell what changed.
        for (const auto &link : reportGroupParticipants_)
            if (link->participantUUID() == participant->participantUUID())
                selectedParticipants_.insert(participant->participantUUID());
    }
    // In sort order: by the place of each one's job title in its department (those without a title after
    // the others), then by last and first name.
    QHash<QString, qint64> titleOrder;
    // Looks up each distinct title once, ahead of the sort, so that the comparison needs only a
    // hash lookup. A title that can't be found gets the largest value and thus sorts last.
    for (const auto &participant : allParticipants_) {
        const QString uuid = participant->departmentParticipantTitleUUID();
        if (titleOrder.contains(uuid))
            continue;
        const auto title = production_->getDepartmentParticipantTitleForUUID(uuid);
        titleOrder.insert(uuid, title ? title->sortOrder() : std::numeric_limits<qint64>::max());
    }
    std::stable_sort(allParticipants_.begin(), allParticipants_.end(), [&](const auto &a, const auto &b) {
        const qint64 orderA = titleOrder.value(a->departmentParticipantTitleUUID());
        const qint64 orderB = titleOrder.value(b->departmentParticipantTitleUUID());
        if (orderA != orderB)
            return orderA < orderB;
        // Case is ignored, so "adams" comes before "Baker". The first name counts only when the
        // last names are equal.
        const int last = a->lastName().compare(b->lastName(), Qt::CaseInsensitive);
        return last != 0 ? last < 0 : a->firstName().compare(b->firstName(), Qt::CaseInsensitive) < 0;
    });
    // The people were sorted across all departments at once, and picking them out department by
    // department keeps that order within each. The header is added on the first match, so a
    // department without people gets none, and a person whose department is not in the list gets
    // no row.
    for (const auto &department : departments_) {
        bool first = true;
        for (const auto &participant : allParticipants_) {
            if (participant->departmentUUID() != department->departmentUUID())
                continue;
            if (first)
                participants_.append({department, nullptr});
            first = false;
            participants_.append({nullptr, participant});
        }
    }
}

// Adds exactly one item for each entry of allReports_, in the same order. reportSelectedChanged
// relies on this when it uses the item's row as an index.
void AddEditReportGroupViewController::reloadReportsTable()
{
    // Setting the check states below would otherwise call reportSelectedChanged for rows still
    // being built and enable Save without an edit.
    const QSignalBlocker blocker(tvTable);
    tvTable->clear();
    // Master groups and production groups of type 2 can have their reports changed.
    const bool changeable = isMaster() || (group_ && group_->reportGroupType() == 2);
    for (const ReportRow &row : std::as_const(allReports_)) {
        // A nonzero section or type marks a header row. Report rows leave both at 0 and carry one
        // of the two report pointers.
        if (row.section) {
            tvTable->addItem(headerItem(sectionHeader(row.section), false));
        } else if (row.reportType) {
            tvTable->addItem(headerItem(typeHeader(row.reportType), true));
        } else {
            const QString title = row.report ? row.report->reportTitle() : row.masterReport->reportTitle();
            const bool selected = row.report ? row.report->isSelected : row.masterReport->isSelected;
            // Passing the list as parent also appends the item, so no addItem call follows, unlike
            // for the headers.
            auto *item = new QListWidgetItem(QStringLiteral("    ") + title, tvTable);
            // A notification group's reports are fixed: the box shows them, a click does not change them.
            item->setFlags(changeable ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::ItemIsEnabled);
            item->setCheckState(selected ? Qt::Checked : Qt::Unchecked);
        }
    }
}

// Finds the person's place in the main unit and answers the title held there. The text is empty
// when there is no such place or its title can't be found.
QString AddEditReportGroupViewController::titleInMainUnit(const Participant &participant) const
{
    const auto place = production_->getUnitParticipantForParticipantUUIDForUnitUUID(
        participant.participantUUID(), production_->mainUnitUUID());
    if (!place)
        return QString();
    const auto title =
        production_->getDepartmentParticipantTitleForUUID(place->departmentParticipantTitleUUID());
    return title ? title->title() : QString();
}

void AddEditReportGroupViewController::reloadParticipantsTable()
{
    const QSignalBlocker blocker(tvParticipants);
    tvParticipants->clear();
    // For a master group this list is empty, so the loop never reaches production_, which is not
    // set in that case.
    for (const ParticipantRow &row : std::as_const(participants_)) {
        if (row.department) {
            tvParticipants->addItem(headerItem(row.department->title(), true));
            continue;
        }
        const auto &p = row.participant;
        // Gives "Last, First" when both names are present and otherwise the one that is, which
        // avoids a stray comma.
        const QString name = p->lastName().isEmpty() ? p->firstName()
                             : p->firstName().isEmpty()
                                 ? p->lastName()
                                 : QStringLiteral("%1, %2").arg(p->lastName(), p->firstName());
        QString text = name;
        // The participant's own title comes first, and the main unit's is asked for only if that
        // one isn't found. The result reads like "Adams, Jo - Gaffer", or is just the name if
        // neither exists.
        if (auto title =
                production_->getDepartmentParticipantTitleForUUID(p->departmentParticipantTitleUUID()))
            text = QStringLiteral("%1 - %2").arg(name, title->title());
        else if (const QString unitTitle = titleInMainUnit(*p); !unitTitle.isEmpty())
            text = QStringLiteral("%1 - %2").arg(name, unitTitle);
        auto *item = new QListWidgetItem(text, tvParticipants);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(selectedParticipants_.contains(p->participantUUID()) ? Qt::Checked
                                                                                 : Qt::Unchecked);
    }
}

// Copies a tick into the report's isSelected flag, which saveReportLinks reads later. The database
// is not touched here.
void AddEditReportGroupViewController::reportSelectedChanged(QListWidgetItem *item)
{
    const int row = tvTable->row(item);
    if (row < 0 || row >= allReports_.size())
        return;
    const ReportRow &r = allReports_.at(row);
    const bool checked = item->checkState() == Qt::Checked;
    if (r.masterReport) {
        r.masterReport->isSelected = checked;
    } else if (r.report && group_ && group_->reportGroupType() == 2) {
        r.report->isSelected = checked;
    } else {
        // A notification group's reports stay as they are.
        const QSignalBlocker blocker(tvTable);
        item->setCheckState(r.report && r.report->isSelected ? Qt::Checked : Qt::Unchecked);
        // Leaves before Save is enabled, since nothing has changed.
        return;
    }
    cmdSave->setEnabled(true);
}

void AddEditReportGroupViewController::participantSelectedChanged(QListWidgetItem *item)
{
    const int row = tvParticipants->row(item);
    // Department rows hold no participant, so a change on one of them is ignored.
    if (row < 0 || row >= participants_.size() || !participants_.at(row).participant)
        return;
    const QString uuid = participants_.at(row).participant->participantUUID();
    if (item->checkState() == Qt::Checked)
        selectedParticipants_.insert(uuid);
    else
        selectedParticipants_.remove(uuid);
    cmdSave->setEnabled(true);
}

// Creates the dialog on first use and returns the same one afterwards, so the view is built into
// it once.
QDialog *AddEditReportGroupViewController::dialog()
{
    if (!dialog_) {
        dialog_ = new QDialog;
        dialog_->setObjectName(nibName());
        dialog_->setWindowTitle(localized(QStringLiteral("Report Group")));
        auto *layout = new QVBoxLayout(dialog_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view());
        // Takes over the width viewDidLoad fixed for the view, 381 for a master group or 762 with
        // the participants beside the reports. 381 also serves when the view has no width yet.
        dialog_->resize(view()->width() > 0 ? view()->width() : 381, 460);
    }
    return dialog_;
}

bool AddEditReportGroupViewController::runModal()
{
    // Cleared on each run, so that an earlier save isn't reported again when the dialog is later
    // cancelled. save() is the one place that sets it.
    saved_ = false;
    ModalRunner::current().runDialog(dialog(), nibName());
    return saved_;
}

void AddEditReportGroupViewController::cancel()
{
    // addEditReportGroupWantsToCancel:: nothing is written.
    if (dialog_)
        dialog_->reject();
}

void AddEditReportGroupViewController::save()
{
    // Trimming makes a title of nothing but spaces count as empty, and the check comes before the
    // transaction, so nothing has been touched by then.
    const QString title = tfTitle->text().trimmed();
    if (title.isEmpty())
        return; // the editor stays open
    const std::shared_ptr<Database> db = isMaster() ? masterData_->database() : production_->database();
    Transaction transaction(*db);
    if (isMaster()) {
        masterGroup_->setTitle(title);
        masterGroup_->setDescription(tfDescription->text());
        // A group already stored is updated and a new one inserted. Either way it is written
        // before the links that refer to its UUID.
        if (masterGroup_->isInDatabase())
            masterGroup_->save();
        else
            masterGroup_->insertIntoDatabase(db, true);
    } else {
        group_->setTitle(title);
        group_->setDescription(tfDescription->text());
        if (group_->isInDatabase()) {
            group_->save();
        } else {
            // Only a new group needs its production set; a stored one is left with the production
            // it has.
            group_->setProductionUUID(production_->productionUUID());
            group_->insertIntoDatabase(db, true);
        }
    }
    saveReportLinks();
    // Master groups have no participants, and saveParticipantLinks works on production_, so it is
    // skipped for them.
    if (!isMaster())
        saveParticipantLinks();
    transaction.commit();
    // Set only after the commit. If an earlier step throws, the flag stays false and the dialog is
    // not accepted.
    saved_ = true;
    // addEditReportGroupWantsToSave:
    if (dialog_)
        dialog_->accept();
}

// Compares each report's tick with the links in memory. A link without a tick is deleted, a tick
// without a link is inserted, and where both or neither exist nothing is written. Header rows hold
// no report and match neither branch.
void AddEditReportGroupViewController::saveReportLinks()
{
    const auto &db = isMaster() ? masterData_->database() : production_->database();
    for (const ReportRow &row : std::as_const(allReports_)) {
        if (row.masterReport) {
            auto it = std::find_if(masterLinks_.begin(), masterLinks_.end(), [&](const auto &link) {
                return link->masterKorvaneReportUUID() == row.masterReport->masterKorvaneReportUUID();
            });
            if (it != masterLinks_.end() && !row.masterReport->isSelected) {
                // Keeps the link alive beyond the erase, which drops the list's reference and
                // invalidates the iterator, since it is still needed for the release.
                const auto link = *it;
                link->deleteFromDatabaseWithGroupUUID({});
                masterLinks_.erase(it);
                releaseRecords(RecordList<MasterKorvaneReportGroupReport>{link}, false);
            } else if (it == masterLinks_.end() && row.masterReport->isSelected) {
                auto link = std::make_shared<MasterKorvaneReportGroupReport>();
                link->setMasterKorvaneReportGroupUUID(masterGroup_->masterKorvaneReportGroupUUID());
                link->setMasterKorvaneReportUUID(row.masterReport->masterKorvaneReportUUID());
                link->insertIntoDatabase(db, true);
                // Adding the new link to the list lets a second save find it, so it isn't inserted
                // twice.
                appendHeld(masterLinks_, link);
            }
        } else if (row.report && group_->reportGroupType() == 2) {
            auto it = std::find_if(links_.begin(), links_.end(), [&](const auto &link) {
                return link->korvaneReportUUID() == row.report->korvaneReportUUID();
            });
            if (it != links_.end() && !row.report->isSelected) {
                const auto link = *it;
                link->deleteFromDatabaseWithGroupUUID({});
                links_.erase(it);
                releaseRecords(RecordList<KorvaneReportGroupReport>{link}, true);
            } else if (it == links_.end() && row.report->isSelected) {
                auto link = std::make_shared<KorvaneReportGroupReport>();
                link->setProductionUUID(production_->productionUUID());
                link->setKorvaneReportGroupUUID(group_->korvaneReportGroupUUID());
                link->setKorvaneReportUUID(row.report->korvaneReportUUID());
                link->insertIntoDatabase(db, true);
                appendHeld(links_, link);
            }
        }
    }
}

// Works like saveReportLinks, with selectedParticipants_ in place of the flags. It goes through
// the table's rows, so a link to someone who has no row there stays as it is.
void AddEditReportGroupViewController::saveParticipantLinks()
{
    const auto &db = production_->database();
    for (const ParticipantRow &row : std::as_const(participants_)) {
        if (!row.participant)
            continue;
        const QString uuid = row.participant->participantUUID();
        const bool selected = selectedParticipants_.contains(uuid);
        auto it = std::find_if(reportGroupParticipants_.begin(), reportGroupParticipants_.end(),
                               [&](const auto &link) { return link->participantUUID() == uuid; });
        if (it != reportGroupParticipants_.end() && !selected) {
            // As with the reports, a copy is taken first, because the iterator can't be used once
            // the link is erased.
            const auto link = *it;
            link->deleteFromDatabaseWithGroupUUID({});
            reportGroupParticipants_.erase(it);
            releaseRecords(RecordList<KorvaneReportGroupParticipant>{link}, true);
        } else if (it == reportGroupParticipants_.end() && selected) {
            auto link = std::make_shared<KorvaneReportGroupParticipant>();
            link->setProductionUUID(production_->productionUUID());
            link->setKorvaneReportGroupUUID(group_->korvaneReportGroupUUID());
            link->setParticipantUUID(uuid);
            link->insertIntoDatabase(db, true);
            appendHeld(reportGroupParticipants_, link);
        }
    }
}
