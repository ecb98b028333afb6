/*
 * Shows the scene locations of a production in a two-column table and writes an edit of a cell
 * straight to its record. The constructor loads the widgets, fills sceneLocations_, sorts it and
 * draws the table; from then on a table row number is an index into that list, so a change to the
 * list has to be followed by reloadTable. An edit travels from the cell editor through itemChanged
 * to setObjectValueForTableColumnRow, which saves, sorts again and tells the document. The
 * reloading_ flag keeps the table's own refilling from being taken for such an edit. Button
 * commands run inside guarded under their own names.
 */
#include "scenes/LocationsWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/SceneLocation.h"
#include "ui/AlertWindowController.h"
#include "ui/Alerts.h"
#include "ui/ProductionDocument.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

// initWithWindowNibName:delegate:production:
LocationsWindowController::LocationsWindowController(const QString &windowNibName,
                                                     ProductionDocument *delegate,
                                                     std::shared_ptr<Production> production)
    : WindowController(windowNibName), delegate_(delegate), production_(std::move(production))
{
    // The widgets have to exist before reloadTable touches lstLocations, so the load is forced
    // here. The virtual loadWindow already resolves to this class, because its constructor body is
    // running.
    window();
    guarded(QStringLiteral("initWithWindowNibName:delegate:production:"), [this] {
        // The records retained here are given back in the destructor, or one at a time in
        // deleteLocation.
        production_->retainSceneLocationsAll(sceneLocations_);
        // A stable sort keeps locations with equal titles in the order they were loaded, so they
        // do not swap places between sorts.
        std::stable_sort(sceneLocations_.begin(), sceneLocations_.end(), sortByTitle<SceneLocation>);
        reloadTable();
    });
    // Filling the table selects nothing, so the delete button has to be set once by hand.
    configureButtons();
}

LocationsWindowController::~LocationsWindowController()
{
    if (production_)
        production_->releaseSceneLocationsAlsoDeleting(sceneLocations_, false);
}

QWidget *LocationsWindowController::loadWindow()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("LocationsWindow"));
    // The title is worked out once, when the window is loaded; the text passed in is not used.
    w->setWindowTitle(windowTitleForDocumentDisplayName(QString()));
    w->resize(520, 480);
    auto *layout = new QVBoxLayout(w);
    lstLocations = new QTableWidget(0, 2, w);
    lstLocations->setObjectName(QStringLiteral("lstLocations"));
    lstLocations->setHorizontalHeaderLabels(
        {localized(QStringLiteral("Title")), localized(QStringLiteral("Description"))});
    lstLocations->horizontalHeader()->setStretchLastSection(true);
    lstLocations->setColumnWidth(0, 200);
    lstLocations->verticalHeader()->setVisible(false);
    lstLocations->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstLocations->setSelectionMode(QAbstractItemView::SingleSelection);
    lstLocations->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::SelectedClicked);
    layout->addWidget(lstLocations);
    auto *buttons = new QHBoxLayout;
    cmdAdd = new QPushButton(QStringLiteral("+"), w);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdDelete = new QPushButton(QStringLiteral("-"), w);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdDone = new QPushButton(localized(QStringLiteral("Done")), w);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdDelete);
    buttons->addStretch();
    buttons->addWidget(cmdDone);
    layout->addLayout(buttons);

    // Turns a command and its name into a slot that runs the command inside guarded. The sender is
    // passed as null, since the commands here do not read it.
    const auto action = [this](void (LocationsWindowController::*command)(QObject *), const char *name) {
        return [this, command, name] {
            guarded(QString::fromLatin1(name), [this, command] { (this->*command)(nullptr); });
        };
    };
    connect(cmdAdd, &QPushButton::clicked, this,
            action(&LocationsWindowController::addLocation, "addLocation:"));
    connect(cmdDelete, &QPushButton::clicked, this,
            action(&LocationsWindowController::deleteLocation, "deleteLocation:"));
    connect(cmdDone, &QPushButton::clicked, this, action(&LocationsWindowController::done, "done:"));
    connect(lstLocations, &QTableWidget::itemSelectionChanged, this, [this] { configureButtons(); });
    // itemChanged also fires when code sets an item, so reloadTable raises reloading_ to have its
    // own changes passed over; without that, drawing the table would save records and start
    // further reloads.
    connect(lstLocations, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (reloading_)
            return;
        // Text, column and row are read from the item before the call, since the call can reload
        // the table and so replace that very item.
        guarded(QStringLiteral("tableView:setObjectValue:forTableColumn:row:"),
                [&] { setObjectValueForTableColumnRow(item->text(), item->column(), item->row()); });
    });
    // Activation and deactivation reach eventFilter through this; it has to be the top widget,
    // because eventFilter compares against window().
    w->installEventFilter(this);
    return w;
}

QString LocationsWindowController::windowTitleForDocumentDisplayName(const QString &) const
{
    // delegate_ is a QPointer and turns null when the document is destroyed, hence the test. A
    // document stored as "Pilot.db" gives "Pilot.db - " followed by the localized word.
    const QString file = delegate_ ? QFileInfo(delegate_->fileURL()).fileName() : QString();
    return QStringLiteral("%1 - %2").arg(file, localized(QStringLiteral("LOCATIONS")));
}

bool LocationsWindowController::eventFilter(QObject *watched, QEvent *event)
{
    // The load is tested first, so an event that arrives early does not ask for a window that is
    // still being made.
    if (isWindowLoaded() && watched == window()) {
        if (event->type() == QEvent::WindowActivate && delegate_)
            delegate_->windowDidBecomeKey();
        else if (event->type() == QEvent::WindowDeactivate)
            endEditing();
    }
    return WindowController::eventFilter(watched, event);
}

void LocationsWindowController::endEditing()
{
    // An editor still open commits its text before anything else happens.
    if (!lstLocations)
        return;
    // A cell editor is a child of the table's viewport. Taking the focus from it makes the item
    // delegate commit the text, which arrives as itemChanged and is stored like a normal edit;
    // focus elsewhere is left alone.
    if (QWidget *editor = window()->focusWidget();
        editor && editor != lstLocations->viewport() && lstLocations->viewport()->isAncestorOf(editor))
        editor->clearFocus();
}

void LocationsWindowController::windowWillClose()
{
    // Text still in an open editor is stored before the window goes.
    endEditing();
}

void LocationsWindowController::reloadTable()
{
    reloading_ = true;
    lstLocations->setRowCount(int(sceneLocations_.size()));
    for (int row = 0; row < sceneLocations_.size(); ++row) {
        const auto &location = sceneLocations_.at(row);
        lstLocations->setItem(row, 0, new QTableWidgetItem(location->title()));
        lstLocations->setItem(row, 1, new QTableWidgetItem(location->description()));
    }
    reloading_ = false;
}

void LocationsWindowController::configureButtons()
{
    cmdDelete->setEnabled(!lstLocations->selectionModel()->selectedRows().isEmpty());
}

void LocationsWindowController::done(QObject *)
{
    close();
}

void LocationsWindowController::addLocation(QObject *)
{
    auto location = std::make_shared<SceneLocation>();
    location->setProductionUUID(production_->productionUUID());
    location->insertIntoDatabase(production_->database(), true);
    // The new record goes to the end of the list and stays there until an edit sorts it into
    // place. With four locations before, the list now has five and the row to edit is 4.
    appendHeld(sceneLocations_, location);
    reloadTable();
    const int row = int(sceneLocations_.size()) - 1;
    // Making the cell current also selects its row, which enables the delete button through
    // itemSelectionChanged.
    lstLocations->setCurrentCell(row, 0);
    lstLocations->editItem(lstLocations->item(row, 0));
}

void LocationsWindowController::deleteLocation(QObject *)
{
    const auto rows = lstLocations->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    const int row = rows.first().row();
    if (row < 0 || row >= sceneLocations_.size())
        return;
    // A copy of the shared pointer, not a reference into the list, as the record is still needed
    // after removeAt.
    const auto location = sceneLocations_.at(row);
    // A location that a scene refers to is refused before the user is asked to confirm.
    if (production_->sceneLocationInUseForSceneLocationUUID(location->sceneLocationUUID())) {
        Alerts::alert(AlertWindowController::messageOnly, QStringLiteral("MESSAGE28TITLE"),
                      QStringLiteral("MESSAGE28"), {QStringLiteral("OK")});
        return;
    }
    // The answer is the button's place counted from 1, so 2 is YES; another answer leaves the
    // record alone.
    if (Alerts::alert(AlertWindowController::messageOnly, QStringLiteral("MESSAGE28TITLE"),
                      QStringLiteral("MESSAGE29"), {QStringLiteral("NO"), QStringLiteral("YES")}) != 2)
        return;
    location->deleteFromDatabaseWithGroupUUID(QString());
    sceneLocations_.removeAt(row);
    // The record has left sceneLocations_, so the destructor will not release it; a list of one
    // does that here.
    RecordList<SceneLocation> gone{location};
    production_->releaseSceneLocationsAlsoDeleting(gone, false);
    reloadTable();
    configureButtons();
}

void LocationsWindowController::setObjectValueForTableColumnRow(const QString &value, int column, int row)
{
    if (row < 0 || row >= sceneLocations_.size())
        return;
    // Held by value because the sort below moves the list's elements about; a reference would end
    // up naming another location.
    const auto location = sceneLocations_.at(row);
    if (column == 0) {
        if (value != location->title()) {
            // Titles are stored in capitals, so the text is looked up both as typed and in
            // capitals: "kitchen" is refused when "KITCHEN" exists.
            if (production_->sceneLocationExistsForTitle(value) ||
                production_->sceneLocationExistsForTitle(value.toUpper())) {
                Alerts::alert(AlertWindowController::messageOnly, QStringLiteral("MESSAGE1015TITLE"),
                              QStringLiteral("MESSAGE1015"), {QStringLiteral("OK")});
                // The cell already shows the refused text. The record was not changed, so
                // reloading brings the stored title back.
                reloadTable();
                lstLocations->selectRow(row);
                return;
            }
            location->setTitle(value.toUpper());
        }
    } else if (column == 1) {
        location->setDescription(value);
    } else {
        return;
    }
    location->save();
    std::stable_sort(sceneLocations_.begin(), sceneLocations_.end(), sortByTitle<SceneLocation>);
    reloadTable();
    // The sort may have moved the record, so it is found again by pointer. With BARN and PARK,
    // renaming PARK to ALLEY takes it from row 1 to row 0, and the selection follows it.
    const int now = int(sceneLocations_.indexOf(location));
    lstLocations->selectRow(now);
    lstLocations->scrollToItem(lstLocations->item(now, 0));
    if (delegate_) {
        delegate_->refreshScenes();
        delegate_->refreshSceneWindowsForLocationChanges();
    }
}
