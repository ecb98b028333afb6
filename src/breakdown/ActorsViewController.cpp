/*
 * Keeps a list of actor rows and mirrors it in a one-column table, for a production, for the saved
 * actors or as a picker. refreshView is the centre: it releases the rows held, fetches records
 * again, gives back those the search rejects, then sorts, reloads the table and sets the buttons.
 * Row n of actors_ and row n of model_ must be the same actor, because edits, deletes and picks go
 * by row number. Adding and editing run a modal sheet that reports back through the
 * addActorViewWantsTo methods, while picks go to delegate_. Records obtained through a retain call
 * are handed back through the matching release call.
 */
#include "breakdown/ActorsViewController.h"

#include "breakdown/ActorCellView.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/records/Actor.h"
#include "platform/data/records/MasterActor.h"
#include "platform/data/records/Participant.h"
#include "ui/AppServices.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

// The production actor comes first, then the saved actor; a row with neither gives an empty
// string. The three methods below choose in the same way.
QString ActorsRow::uuid() const
{
    return actor ? actor->actorUUID() : masterActor ? masterActor->masterActorUUID() : QString();
}
QString ActorsRow::lastName() const
{
    return actor ? actor->lastName() : masterActor ? masterActor->lastName() : QString();
}
QString ActorsRow::fullName() const
{
    return actor ? actor->fullName() : masterActor ? masterActor->fullName() : QString();
}
// This is both the text shown in the table and the key sortActors compares.
QString ActorsRow::lastNameFirstName() const
{
    return actor ? actor->lastNameFirstName() : masterActor ? masterActor->lastNameFirstName() : QString();
}

ActorsViewController::ActorsViewController(QObject *parent)
    : ViewController(QStringLiteral("actorsViewController"), parent)
{
}

ActorsViewController::~ActorsViewController()
{
    // The observers added in viewDidLoad capture this, so they must be gone before the object is.
    NotificationCenter::defaultCenter().removeObserver(this);
}

// Master data set on this controller wins over the shared one. The result is null when neither
// exists, so callers test it before fetching or releasing.
std::shared_ptr<MasterData> ActorsViewController::master() const
{
    if (masterData_)
        return masterData_;
    const auto *services = AppServices::shared();
    return services ? services->masterData() : nullptr;
}

QWidget *ActorsViewController::loadView()
{
    auto *view = new QWidget;
    lblHeading = new QLabel(localized(QStringLiteral("Actors")), view);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    QFont bold = lblHeading->font();
    bold.setBold(true);
    lblHeading->setFont(bold);
    segTab = new QTabBar(view);
    segTab->setObjectName(QStringLiteral("segTab"));
    // The order of the tabs carries meaning: actorType returns the index plus one, so Cast is type
    // 1 and Background type 2.
    segTab->addTab(localized(QStringLiteral("Cast")));
    segTab->addTab(localized(QStringLiteral("Background")));
    tfSearch = new QLineEdit(view);
    tfSearch->setObjectName(QStringLiteral("tfSearch"));
    tfSearch->setPlaceholderText(localized(QStringLiteral("Search")));
    tvActors = new QTableView(view);
    tvActors->setObjectName(QStringLiteral("tvActors"));
    tvActors->horizontalHeader()->hide();
    tvActors->verticalHeader()->hide();
    tvActors->horizontalHeader()->setStretchLastSection(true);
    tvActors->setShowGrid(false);
    tvActors->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvActors->setSelectionMode(QAbstractItemView::SingleSelection);
    // With in-place editing off, a double click is free to open the edit sheet.
    tvActors->setEditTriggers(QAbstractItemView::NoEditTriggers);
    model_ = new QStandardItemModel(this);
    tvActors->setModel(model_);
    cell_ = new ActorCellView(this);
    // The Edit button in a cell and a double click on the row end in the same method, so both
    // follow the same rules.
    cell_->wantsToEditActor = [this](int row) {
        guarded(QStringLiteral("editActor:"), [&] { openActorAtRow(row); });
    };
    tvActors->setItemDelegate(cell_);
    auto button = [view](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, view);
        b->setObjectName(name);
        return b;
    };
    cmdAdd = button(QStringLiteral("cmdAdd"), QStringLiteral("+"));
    cmdDelete = button(QStringLiteral("cmdDelete"), QStringLiteral("-"));
    cmdUnlock = button(QStringLiteral("cmdUnlock"), QString());
    cmdUnlock->setIcon(view->style()->standardIcon(QStyle::SP_TitleBarShadeButton));
    cmdUnlock->setToolTip(localized(QStringLiteral("Include Saved Actors")));
    cmdCancelMultiSelect =
        button(QStringLiteral("cmdCancelMultiSelect"), localized(QStringLiteral("Cancel")));
    // Stays hidden until refreshView sets up the multiple selection.
    cmdCancelMultiSelect->hide();
    cmdSaveMultiSelect = button(QStringLiteral("cmdSaveMultiSelect"), localized(QStringLiteral("Select")));
    // Shown by tableViewSelectionDidChange only while at least one row is selected in multiple
    // selection.
    cmdSaveMultiSelect->hide();
    auto *top = new QHBoxLayout;
    top->addWidget(lblHeading, 1);
    top->addWidget(cmdUnlock);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(cmdAdd);
    bottom->addWidget(cmdDelete);
    bottom->addStretch(1);
    bottom->addWidget(cmdCancelMultiSelect);
    bottom->addWidget(cmdSaveMultiSelect);
    auto *layout = new QVBoxLayout(view);
    layout->addLayout(top);
    layout->addWidget(segTab);
    layout->addWidget(tfSearch);
    layout->addWidget(tvActors, 1);
    layout->addLayout(bottom);
    // Connects a button to a member function through guarded, under the given action name. The
    // name is kept as a bare pointer, which works because the callers pass string literals.
    auto act = [this](QPushButton *b, const char *name, void (ActorsViewController::*fn)()) {
        connect(b, &QPushButton::clicked, this,
                [this, name, fn] { guarded(QString::fromLatin1(name), [&] { (this->*fn)(); }); });
    };
    act(cmdAdd, "addActor:", &ActorsViewController::addActor);
    act(cmdDelete, "delete:", &ActorsViewController::deleteActor);
    act(cmdUnlock, "lockChanged:", &ActorsViewController::lockChanged);
    act(cmdCancelMultiSelect, "cancelMultiSelect:", &ActorsViewController::cancelMultiSelect);
    act(cmdSaveMultiSelect, "saveMultiSelections:", &ActorsViewController::saveMultiSelections);
    connect(segTab, &QTabBar::currentChanged, this,
            [this] { guarded(QStringLiteral("tabChanged:"), [this] { tabChanged(); }); });
    // Every change of the search text runs a full refresh, with a new fetch and not just a filter
    // over the rows held.
    connect(tfSearch, &QLineEdit::textChanged, this,
            [this] { guarded(QStringLiteral("controlTextDidChange:"), [this] { refreshView(); }); });
    connect(tvActors, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        guarded(QStringLiteral("openActor:"), [&] { openActorAtRow(index.row()); });
    });
    return view;
}

void ActorsViewController::viewDidLoad()
{
    view()->setAutoFillBackground(true);
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, namedColor(QStringLiteral("windowColor")));
    view()->setPalette(palette);
    connect(tvActors->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        guarded(QStringLiteral("tableViewSelectionDidChange:"), [this] { tableViewSelectionDidChange(); });
    });
    // A changed name can move a row, so the list is sorted and the table rebuilt before the row is
    // looked up. The saved flag matters because a saved actor and its copy in a production can
    // carry the same UUID; only the row of the right kind is updated.
    auto changed = [this](const QString &uuid, bool saved) {
        sortActors();
        reloadTable();
        for (int row = 0; row < actors_.size(); ++row)
            if ((saved ? actors_.at(row).masterActor != nullptr : actors_.at(row).actor != nullptr) &&
                actors_.at(row).uuid() == uuid) {
                model_->item(row)->setText(actors_.at(row).lastNameFirstName());
                break;
            }
    };
    NotificationCenter::defaultCenter().addObserver(
        this, QXActorChangedNotication, [changed](const Notification &n) {
            // A notification that yields no actor is ignored.
            if (const auto actor = n.objectAs<std::shared_ptr<Actor>>())
                changed(actor->actorUUID(), false);
        });
    NotificationCenter::defaultCenter().addObserver(
        this, QXMasterActorChangedNotification, [changed](const Notification &n) {
            if (const auto actor = n.objectAs<std::shared_ptr<MasterActor>>())
                changed(actor->masterActorUUID(), true);
        });
}

// isHidden tells whether the tab bar itself was hidden, not whether it is on screen, so this also
// works before the window shows. On the Background tab, index 1 gives type 2; with the tabs hidden
// the picker's type is returned. refreshView must have settled the tab bar first.
qint64 ActorsViewController::actorType() const
{
    return segTab->isHidden() ? selectingForActorType_ : segTab->currentIndex() + 1;
}

void ActorsViewController::refreshView()
{
    // Called for its effect, not its result: the widget pointers used below are null until
    // loadView has run.
    view();
    // Shown first and hidden again below where needed, so that a switch back from a picker or the
    // saved list brings the tabs back.
    segTab->show();
    {
        // Blocked signals keep anything done to the tab bar here from reaching tabChanged, which
        // would start a second refresh inside this one.
        QSignalBlocker block(segTab);
        if (managingMasterActors_) {
            lblHeading->setText(localized(QStringLiteral("Saved Actors")));
            segTab->hide();
        } else if (selectingForActorType_ == 1) {
            lblHeading->setText(localized(QStringLiteral("Select Cast Actor")));
            segTab->hide();
        } else if (selectingForActorType_ == 2) {
            lblHeading->setText(localized(QStringLiteral("Select Background Actors")));
            segTab->hide();
        } else if (selectingForActorType_ > 0) {
            // Any type above 2 hides the tabs too but leaves the heading as it was.
            segTab->hide();
        }
    }
    // The rows are appended below, so the old ones must be released and cleared first or they
    // would show twice.
    cleanHouse();
    const QString search = tfSearch->text().toUpper();
    auto lastNamePasses = [&](const QString &lastName) {
        // Matches the start of the last name without regard to case: "sm" finds Smith but not
        // Blacksmith. An empty search passes all.
        return search.isEmpty() || lastName.toUpper().startsWith(search);
    };
    const auto masterData = master();
    if (managingMasterActors_) {
        cmdUnlock->hide();
        RecordList<MasterActor> fetched;
        RecordList<MasterActor> rejected;
        if (masterData)
            masterData->retainMasterActorsAll(fetched);
        for (const auto &m : std::as_const(fetched)) {
            if (lastNamePasses(m->lastName()))
                actors_.append(ActorsRow{nullptr, m});
            else
                rejected.append(m);
        }
        // Records that are not shown are given back at once; those in actors_ are held until the
        // next cleanHouse.
        if (masterData)
            masterData->releaseMasterActorsAlsoDeleting(rejected, false);
    } else if (production_) {
        cmdUnlock->show();
        // The flag makes this happen once per controller, however often the list is refreshed.
        if (isSelectingMultiple_ && !multiSelectSetUp_) {
            multiSelectSetUp_ = true;
            cmdCancelMultiSelect->show();
            tvActors->setSelectionMode(QAbstractItemView::MultiSelection);
        }
        RecordList<Actor> fetched;
        RecordList<Actor> rejected;
        // Only one type is fetched, so each change of tab needs a new fetch.
        production_->retainActorsOfType(fetched, actorType());
        for (const auto &a : std::as_const(fetched)) {
            if (lastNamePasses(a->lastName()))
                actors_.append(ActorsRow{a, nullptr});
            else
                rejected.append(a);
        }
        production_->releaseActorsAlsoDeleting(rejected, false);
        if (includeMasterActors_ && masterData) {
            // A saved actor the production holds already (under its UUID, of whatever type, listed or not)
            // is never offered again: picking it would copy it twice.
            RecordList<Actor> all;
            production_->retainActorsAll(all);
            QSet<QString> inProduction;
            for (const auto &a : std::as_const(all))
                inProduction.insert(a->actorUUID());
            // Only the UUIDs are needed, so the complete set of actors goes straight back.
            production_->releaseActorsAlsoDeleting(all, false);
            RecordList<MasterActor> saved;
            RecordList<MasterActor> savedRejected;
            masterData->retainMasterActorsAll(saved);
            for (const auto &m : std::as_const(saved)) {
                // actors_ grows inside this loop, so the second test also drops a UUID that occurs
                // twice among the saved actors.
                const bool listed = inProduction.contains(m->masterActorUUID()) ||
                                    std::any_of(actors_.cbegin(), actors_.cend(), [&](const ActorsRow &r) {
                                        return r.uuid() == m->masterActorUUID();
                                    });
                // Saved actors match anywhere in the full name, unlike the production's actors
                // above. A search for "ann" keeps a saved Joanna Smith, while a production actor
                // needs a last name that starts with it.
                if (listed || (!search.isEmpty() && !m->fullName().toUpper().contains(search)))
                    savedRejected.append(m);
                else
                    actors_.append(ActorsRow{nullptr, m});
            }
            masterData->releaseMasterActorsAlsoDeleting(savedRejected, false);
        }
    }
    // Sorting must come before the reload, which copies the order of actors_ into the model. The
    // buttons come last because the reload drops the selection they depend on.
    sortActors();
    reloadTable();
    configureButtons();
}

void ActorsViewController::sortActors()
{
    // The stable sort keeps rows whose names differ only in case in the order they were fetched,
    // so they do not swap places between refreshes.
    std::stable_sort(actors_.begin(), actors_.end(), [](const ActorsRow &a, const ActorsRow &b) {
        return a.lastNameFirstName().compare(b.lastNameFirstName(), Qt::CaseInsensitive) < 0;
    });
}

void ActorsViewController::reloadTable()
{
    // Clearing the model also removes its columns and the selection, so the column is set again
    // even for an empty list.
    model_->clear();
    model_->setColumnCount(1);
    for (const auto &row : std::as_const(actors_)) {
        auto *item = new QStandardItem(row.lastNameFirstName());
        // Dark blue marks saved actors mixed into a production's list. In the saved list each row
        // is one, so the colour would tell nothing.
        if (row.masterActor && !managingMasterActors_)
            item->setData(QColor(Qt::darkBlue), Qt::ForegroundRole);
        model_->appendRow(item);
    }
    tvActors->resizeRowsToContents();
}

QString ActorsViewController::textOfRow(int row) const
{
    return actors_.at(row).lastNameFirstName();
}

// Returns -1 when nothing is selected. In multiple selection it gives just one of the selected
// rows; saveMultiSelections reads them all.
int ActorsViewController::selectedRow() const
{
    const QModelIndexList selected = tvActors->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.front().row();
}

void ActorsViewController::selectRow(int row)
{
    tvActors->selectRow(row);
}

// Splits the rows by kind, since production actors go back to the production and saved actors to
// the master data. Passing false releases the records without deleting them.
void ActorsViewController::cleanHouse()
{
    RecordList<Actor> production;
    RecordList<MasterActor> saved;
    for (const auto &row : std::as_const(actors_)) {
        if (row.actor)
            production.append(row.actor);
        if (row.masterActor)
            saved.append(row.masterActor);
    }
    if (production_)
        production_->releaseActorsAlsoDeleting(production, false);
    if (const auto masterData = master())
        masterData->releaseMasterActorsAlsoDeleting(saved, false);
    actors_.clear();
}

// Saved actors may be changed by anyone who manages them. In a production the current user must be
// the file owner or hold a role of unit role type 1 or 4; without a production or a user the
// answer is no.
bool ActorsViewController::userHasRights() const
{
    if (managingMasterActors_)
        return true;
    const auto user = production_ ? production_->currentUser() : nullptr;
    if (!user)
        return false;
    return user->fileOwnerFlag() ||
           production_->participantUUIDHasRoleForUnitRoleType(user->participantUUID(), 1) ||
           production_->participantUUIDHasRoleForUnitRoleType(user->participantUUID(), 4);
}

// Decides by showing or hiding what the user may do. addActor, deleteActor and the alert's answer
// call it first and then read the buttons' visibility as the permission.
void ActorsViewController::configureButtons()
{
    const int row = selectedRow();
    if (managingMasterActors_) {
        cmdAdd->show();
        cmdDelete->setVisible(row >= 0);
        return;
    }
    // Both are hidden before the checks, so an early return leaves neither on offer.
    cmdAdd->hide();
    cmdDelete->hide();
    if (!userHasRights())
        return;
    cmdAdd->show();
    // The upper bound matters during a delete, when actors_ is already one shorter than the model.
    // While picking, nothing can be deleted.
    if (row >= 0 && row < actors_.size() && !isSelecting_) {
        const auto &r = actors_.at(row);
        // A saved actor can always be deleted here, a production actor only while the production
        // does not use it.
        cmdDelete->setVisible(r.masterActor ||
                              (r.actor && !production_->actorInUseForActorUUID(r.actor->actorUUID())));
    }
}

void ActorsViewController::tabChanged()
{
    refreshView();
}

void ActorsViewController::lockChanged()
{
    includeMasterActors_ = !includeMasterActors_;
    cmdUnlock->setIcon(view()->style()->standardIcon(includeMasterActors_ ? QStyle::SP_TitleBarUnshadeButton
                                                                          : QStyle::SP_TitleBarShadeButton));
    refreshView();
}

// Only asks; the deletion happens in alertViewControllerDidClickButton once the user has answered.
void ActorsViewController::deleteActor()
{
    configureButtons();
    const int row = selectedRow();
    if (!cmdDelete->isVisible() || row < 0)
        return;
    auto *alert = new AlertViewController(
        QStringLiteral("AlertViewController"), QStringLiteral("deleteActor"),
        localized(QStringLiteral("Delete Actor")),
        localized(QStringLiteral("Are you sure you want to delete this actor?")),
        localized(QStringLiteral("No")), localized(QStringLiteral("Yes")), {}, 1, 1, true, this);
    alert->setDelegate(this);
    QRect rect = tvActors->visualRect(model_->index(row, 0));
    // Shrinks the row to a line one pixel high at its middle, for the popover to point at. A row
    // with top 60 and height 30 gives y 74.
    rect = QRect(rect.left(), rect.center().y(), rect.width(), 1);
    alert->showPopover(tvActors->viewport(), rect);
}

void ActorsViewController::alertViewControllerDidClickButton(AlertViewController *alert, int button)
{
    alert->closePopover();
    // Only button 2 of the alert named deleteActor deletes; any other answer just closes the
    // popover.
    if (alert->alertName() != QStringLiteral("deleteActor") || button != 2)
        return;
    // Rights, use and selection are checked again, since they may have changed while the popover
    // was open.
    configureButtons();
    const int row = selectedRow();
    if (!cmdDelete->isVisible() || row < 0 || row >= actors_.size())
        return;
    // The copy keeps the record alive through the database delete and the release, after the row
    // has left actors_.
    const ActorsRow r = actors_.takeAt(row);
    if (r.masterActor) {
        r.masterActor->deleteFromDatabaseWithGroupUUID(QString());
        RecordList<MasterActor> gone{r.masterActor};
        if (const auto masterData = master())
            masterData->releaseMasterActorsAlsoDeleting(gone, true);
    } else if (r.actor) {
        r.actor->deleteFromDatabaseWithGroupUUID(QString());
        RecordList<Actor> gone{r.actor};
        production_->releaseActorsAlsoDeleting(gone, true);
    }
    // The model follows actors_ by losing the same row, so the numbers of the rows below it still
    // match without a refresh.
    model_->removeRow(row);
    configureButtons();
}

// A single pick is reported as soon as a row is selected. A multiple pick only shows the Select
// button, and outside picking the buttons are set for the new row.
void ActorsViewController::tableViewSelectionDidChange()
{
    const int row = selectedRow();
    if (isSelecting_ && !isSelectingMultiple_) {
        // Losing the selection, for example when the table is reloaded, also comes here and must
        // not count as a pick.
        if (row < 0 || row >= actors_.size() || !delegate_)
            return;
        // A copy, so the record stays valid even if the delegate refreshes or clears this list
        // during the call.
        const ActorsRow r = actors_.at(row);
        if (r.actor)
            delegate_->actorsViewDidSelectProjectActor(this, r.actor);
        else if (r.masterActor)
            delegate_->actorsViewDidSelectMasterActor(this, r.masterActor);
        return;
    }
    if (isSelecting_ && isSelectingMultiple_) {
        cmdSaveMultiSelect->setVisible(!tvActors->selectionModel()->selectedRows().isEmpty());
        return;
    }
    setScriptReportMenuForActor();
    configureButtons();
}

void ActorsViewController::saveMultiSelections()
{
    QList<int> rows;
    for (const QModelIndex &index : tvActors->selectionModel()->selectedRows())
        rows << index.row();
    // The selection promises no order, so the rows are sorted to report them as listed: 5, 2, 3
    // becomes 2, 3, 5.
    std::sort(rows.begin(), rows.end());
    QList<ActorsRow> chosen;
    for (int row : std::as_const(rows))
        chosen << actors_.at(row);
    if (delegate_)
        delegate_->actorsViewDidMultiSelect(this, chosen);
}

void ActorsViewController::cancelMultiSelect()
{
    // Both flags are cleared before the delegate is told, so it finds the list no longer
    // selecting.
    isSelectingMultiple_ = false;
    isSelecting_ = false;
    if (delegate_)
        delegate_->actorsViewDidCancelSelection(this);
}

// Reports the same cancel as cancelMultiSelect but leaves the multiple selection flag as it was.
void ActorsViewController::tellDelegateToClose()
{
    isSelecting_ = false;
    if (delegate_)
        delegate_->actorsViewDidCancelSelection(this);
}

// The sheet belongs to the caller's stack and the dialog runs modally, so the delegate callbacks
// arrive before this returns. They end the run by calling done on the dialog.
void ActorsViewController::runSheet(AddActorViewController &sheet)
{
    sheet.setDelegate(this);
    sheet.setProduction(production_);
    sheet.setMasterData(master());
    sheet_ = &sheet;
    QDialog *dialog = sheet.dialog();
    ModalRunner::current().runDialog(dialog, QStringLiteral("AddActorViewController"));
    delete dialog;
}

// A new actor takes its type from the current tab or the picker; a new saved actor is given no
// type.
void ActorsViewController::addActor()
{
    configureButtons();
    if (!cmdAdd->isVisible())
        return;
    AddActorViewController sheet;
    sheet.setAddingMasterActor(managingMasterActors_);
    if (!managingMasterActors_)
        sheet.setAddingActorType(actorType());
    runSheet(sheet);
}

// Rows out of range are ignored. The sheet gets a saved actor to edit in the saved list, a
// production actor to edit in a production, or, for a saved actor listed there, the saved actor
// through setActorMasterActor.
void ActorsViewController::openActorAtRow(int row)
{
    if (row < 0 || row >= actors_.size())
        return;
    const ActorsRow r = actors_.at(row);
    AddActorViewController sheet;
    sheet.setAddingMasterActor(false);
    if (managingMasterActors_)
        sheet.setMasterActor(r.masterActor);
    else if (r.actor)
        sheet.setActor(r.actor);
    else
        sheet.setActorMasterActor(r.masterActor);
    runSheet(sheet);
}

void ActorsViewController::addActorViewWantsToCancel(AddActorViewController *sheet)
{
    sheet->dialog()->done(0);
}

void ActorsViewController::addActorViewWantsToSaveActor(AddActorViewController *sheet,
                                                        const std::shared_ptr<Actor> &actor)
{
    sheet->dialog()->done(1);
    // The new row is added without testing the search text, so it shows at once even if it does
    // not match; the next refresh applies the search again.
    actors_.append(ActorsRow{actor, nullptr});
    sortActors();
    reloadTable();
    // The position is only known after sorting. The row is scrolled into view but not selected.
    for (int row = 0; row < actors_.size(); ++row)
        if (actors_.at(row).actor == actor)
            tvActors->scrollTo(model_->index(row, 0));
}

void ActorsViewController::addActorViewWantsToSaveMasterActor(AddActorViewController *sheet,
                                                              const std::shared_ptr<MasterActor> &actor)
{
    sheet->dialog()->done(1);
    actors_.append(ActorsRow{nullptr, actor});
    sortActors();
    reloadTable();
}

void ActorsViewController::addActorViewWantsToSaveEditedActor(AddActorViewController *sheet,
                                                              const ActorsRow &row)
{
    sheet->dialog()->done(1);
    // Finds the row by UUID and renews only its text. The order stays as it is here; sorting after
    // a name change is done by the handler in viewDidLoad.
    for (int r = 0; r < actors_.size(); ++r)
        if (actors_.at(r).uuid() == row.uuid())
            model_->item(r)->setText(actors_.at(r).lastNameFirstName());
}

void ActorsViewController::addActorViewWantsToSaveEditedMasterActor(AddActorViewController *sheet,
                                                                    const std::shared_ptr<MasterActor> &actor)
{
    // Wrapping the record in a row lets both kinds of edit share the search by uuid().
    addActorViewWantsToSaveEditedActor(sheet, ActorsRow{nullptr, actor});
}
