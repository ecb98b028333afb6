/*
 * Shows one lookup list, declared by a LookupListDeclaration, as a single-column table where items
 * are added, edited, deleted and dragged into order. The same code serves a production's list and
 * the master list: managingMaster_ picks the store, database and rights in nearly every method.
 * refreshView fills items_, the array behind table, cells and buttons, and cleanHouse gives back
 * whatever hold itemsHeld_ records. Changes run inside guarded with a transaction, and only after
 * a commit are rows, cells and listeners told. On failure the changed records get their former
 * values back where needed, and the list is read again.
 */
#include "lists/LookupListViewController.h"

#include "lists/LookupListRecordFields.h"
#include "lists/LookupListTableModel.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/RecordHold.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/Participant.h"
#include "platform/util/StringUtil.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"

#include <QCheckBox>
#include <QDialog>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using D = LookupListDeclaration;
using F = LookupListRecordFields;

namespace {

// The list's table: drops go to the list view controller with their source, so that only rows of this same
// table are taken, and only between rows.
class LookupListTableView : public QTableView {
public:
    LookupListTableView(LookupListViewController *controller, QWidget *parent)
        : QTableView(parent), controller_(controller)
    {
    }

protected:
    void dragMoveEvent(QDragMoveEvent *event) override
    {
        // The base handler runs first for its auto-scrolling and drop indicator. Its own verdict
        // on the event is then replaced by the accept or ignore below, so this call must stay in
        // front.
        QTableView::dragMoveEvent(event);
        int row = 0;
        bool onto = false;
        dropPlace(event->position().toPoint(), row, onto);
        if (controller_->validateDrop(event->source(), row, onto))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dropEvent(QDropEvent *event) override
    {
        int row = 0;
        bool onto = false;
        dropPlace(event->position().toPoint(), row, onto);
        // The dragged rows arrive as text, one line for each row, in the form made by
        // pasteboardStringForRow.
        const QStringList strings = event->mimeData()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (controller_->acceptDrop(event->source(), strings, row, onto)) {
            event->setDropAction(
                Qt::CopyAction); // the rows are moved already: nothing for the view to remove
            event->accept();
        } else {
            event->ignore();
        }
        // The base dropEvent is not called, since it would hand the data to the model. The tidying
        // it does at the end of a drop is therefore done here; without it the view would stay in
        // its dragging state.
        stopAutoScroll();
        setState(NoState);
        viewport()->update();
    }

private:
    // Turns a point into a drop place: a gap, given as the row before which to insert, or a row
    // itself when onto is true. Below the last row it is the gap at the end, so row can equal the
    // row count.
    void dropPlace(const QPoint &at, int &row, bool &onto) const
    {
        const QModelIndex index = indexAt(at);
        if (!index.isValid()) {
            row = model()->rowCount();
            onto = false;
            return;
        }
        const QRect rect = visualRect(index);
        // A quarter of the row at its top and bottom counts as the gap there, and never less than
        // 2 pixels. For a row 30 pixels high the margin is 7: offsets 0 to 6 mean before the row,
        // 23 to 29 after it, and 7 to 22 onto it, which validateDrop refuses.
        const int margin = std::max(2, rect.height() / 4);
        if (at.y() < rect.top() + margin) {
            row = index.row();
            onto = false;
        } else if (at.y() > rect.bottom() - margin) {
            row = index.row() + 1;
            onto = false;
        } else {
            row = index.row();
            onto = true;
        }
    }

    LookupListViewController *controller_;
};

// The blind comparison accepts either of two matches, because case folding works character by
// character while upper-casing may lengthen a text: "Straße" and "STRASSE" differ in the first
// test but are equal in the second.
bool sameTitle(const QString &a, const QString &b, bool caseBlind)
{
    return caseBlind ? a.compare(b, Qt::CaseInsensitive) == 0 || a.toUpper() == b.toUpper() : a == b;
}

} // namespace

LookupListViewController::LookupListViewController(const LookupListDeclaration &declaration, QObject *parent)
    : ViewController(declaration.viewControllerName, parent), declaration_(declaration)
{
}

LookupListViewController::~LookupListViewController()
{
    // An exception leaving a destructor would end the program, so it stops here. When a
    // production's items are still held, cleanHouse calls productionSource_ once more, which must
    // therefore still be callable at this point.
    try {
        cleanHouse();
    } catch (const std::exception &) {
        // the connection is gone with its document; nothing is held any more
    }
}

// Builds the widgets from the declaration. Two of them are optional: lblHeading exists only when
// the declaration has a production heading, even if the master list is shown, and the episode
// number field only for character types. Other methods test these pointers for null before use.
QWidget *LookupListViewController::loadView()
{
    auto *view = new QWidget;
    view->setObjectName(declaration_.viewControllerName);
    auto *layout = new QVBoxLayout(view);
    if (!declaration_.listHeadingProduction.isEmpty()) {
        lblHeading = new QLabel(view);
        lblHeading->setObjectName(QStringLiteral("lblHeading"));
        QFont font = lblHeading->font();
        font.setBold(true);
        font.setPointSize(font.pointSize() + 2);
        lblHeading->setFont(font);
        layout->addWidget(lblHeading);
    }
    auto *table = new LookupListTableView(this, view);
    tvTableView = table;
    tvTableView->setObjectName(declaration_.tableName);
    model_ = new LookupListTableModel(this);
    // Setting a model gives the table a new selection model. viewDidLoad connects to that one, so
    // a model set later would leave the buttons deaf to selection changes.
    tvTableView->setModel(model_);
    tvTableView->horizontalHeader()->hide();
    tvTableView->horizontalHeader()->setStretchLastSection(true);
    tvTableView->verticalHeader()->hide();
    tvTableView->verticalHeader()->setDefaultSectionSize(30);
    tvTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    tvTableView->setShowGrid(false);
    tvTableView->setAlternatingRowColors(true);
    tvTableView->setMinimumSize(320, 260);
    layout->addWidget(tvTableView, 1);

    auto *buttons = new QHBoxLayout;
    cmdAdd = new QPushButton(localized(QStringLiteral("Add")), view);
    cmdAdd->setObjectName(declaration_.cmdAddName);
    cmdDelete = new QPushButton(localized(QStringLiteral("Delete")), view);
    cmdDelete->setObjectName(declaration_.cmdDeleteName);
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdDelete);
    buttons->addStretch();
    if (declaration_.extra == D::Extra::CharacterType) {
        buttons->addWidget(new QLabel(localized(QStringLiteral("Episode starting number:")), view));
        tfStartingEpisodeCharacterNumber = new QLineEdit(view);
        tfStartingEpisodeCharacterNumber->setObjectName(QStringLiteral("tfStartingEpisodeCharacterNumber"));
        tfStartingEpisodeCharacterNumber->setMaximumWidth(60);
        buttons->addWidget(tfStartingEpisodeCharacterNumber);
    }
    layout->addLayout(buttons);
    chkSaveToMaster = new QCheckBox(localized(QStringLiteral("Save to Master List")), view);
    chkSaveToMaster->setObjectName(QStringLiteral("chkSaveToMaster"));
    layout->addWidget(chkSaveToMaster);
    return view;
}

void LookupListViewController::viewDidLoad()
{
    tvTableView->setDragEnabled(true);
    tvTableView->setAcceptDrops(true);
    tvTableView->setDropIndicatorShown(true);
    tvTableView->setDragDropMode(QAbstractItemView::DragDrop);
    tvTableView->setDefaultDropAction(Qt::MoveAction);
    const QString where0 = declaration_.viewControllerName;
    // User actions enter through guarded, so that an exception from the database does not travel
    // up into Qt's event handling. The name and step given to it tell which operation failed.
    QObject::connect(tvTableView, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        guarded(operationStep(QStringLiteral("editItem:"), 1), [&] { editItem(index.row()); });
    });
    // The step name is built once and captured by value, as this signal can come often.
    QObject::connect(tvTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                     [this, step = operationStep(QStringLiteral("tableViewSelectionDidChange:"), 1)] {
                         guarded(step, [&] { configureButtonsForSelection(); });
                     });
    QObject::connect(cmdAdd, &QPushButton::clicked, this,
                     [this] { guarded(operationStep(declaration_.addSegue, 1), [&] { addItem(); }); });
    QObject::connect(cmdDelete, &QPushButton::clicked, this, [this] {
        guarded(operationStep(QStringLiteral("deleteItem:"), 1), [&] { deleteItem(); });
    });
    // The signal is clicked and not toggled: setButtons sets the box from the stored setting, and
    // toggled would then write that value straight back.
    QObject::connect(chkSaveToMaster, &QCheckBox::clicked, this, [this] {
        guarded(operationStep(QStringLiteral("saveToMasterChanged:"), 1), [&] { saveToMasterChanged(); });
    });
    // editingFinished comes on Return or when the field loses focus. Text still being typed when
    // the window closes is taken care of by windowShouldClose.
    if (tfStartingEpisodeCharacterNumber)
        QObject::connect(tfStartingEpisodeCharacterNumber, &QLineEdit::editingFinished, this, [this] {
            guarded(operationStep(QStringLiteral("controlTextDidEndEditing:"), 1),
                    [&] { storeStartingEpisodeCharacterNumber(); });
        });
}

// Null while the master list is managed or when no source was set. The production is asked for
// anew on each call rather than kept, and callers that dereference the result rely on being in
// production mode with an open document.
std::shared_ptr<Production> LookupListViewController::production() const
{
    if (managingMaster_ || !productionSource_)
        return nullptr;
    return productionSource_();
}

AppServices *LookupListViewController::appDelegate() const
{
    return AppServices::shared();
}

QString LookupListViewController::guardName() const
{
    return declaration_.viewControllerName;
}

// Names a step for guarded: operation "deleteItem:" with step 2 gives "deleteItem: - step 2".
QString LookupListViewController::operationStep(const QString &operation, int step) const
{
    return QStringLiteral("%1 - step %2").arg(operation).arg(step);
}

// The database that holds the records of items_, and so the one on which transactions for the list
// itself must be opened. Writes to a master twin of a production item use the master database
// instead.
std::shared_ptr<Database> LookupListViewController::listDatabasePtr() const
{
    if (managingMaster_)
        return appDelegate()->masterData()->database();
    return production()->database();
}

// The reference owns nothing; the master data or the production has to keep the database alive
// while it is in use.
Database &LookupListViewController::listDatabase() const
{
    return *listDatabasePtr();
}

// Never refuses to close. It stores the starting number first, because the field may still have
// the focus and its editingFinished may not have come yet.
bool LookupListViewController::windowShouldClose()
{
    if (tfStartingEpisodeCharacterNumber)
        storeStartingEpisodeCharacterNumber();
    return true;
}

// Gives back the list's hold on its records and empties it; calling it again does nothing more.
// The store is chosen by managingMaster_, so that flag must not change while items are held. Lists
// that show the production's own array hold nothing and are only emptied.
void LookupListViewController::cleanHouse()
{
    if (itemsHeld_ && !items_.isEmpty()) {
        // The copy keeps the records alive during the release. The flag is cleared before the
        // release, so that a release that throws is not repeated by the next call or by the
        // destructor.
        const LookupRecords held = items_;
        itemsHeld_ = false;
        if (managingMaster_) {
            if (appDelegate() && appDelegate()->masterData())
                declaration_.store.releaseMaster(*appDelegate()->masterData(), held, false);
        } else if (auto p = production(); p && p->database()) {
            // False gives up the hold only; deleteItem passes true for a record it has deleted.
            declaration_.store.release(*p, held, false);
        }
    }
    itemsHeld_ = false;
    items_.clear();
    if (model_)
        model_->reload();
}

// Reads the whole list again and rebuilds table, cells and buttons. It serves both for the first
// fill and as the way back to the stored state after a failed write.
void LookupListViewController::refreshView()
{
    // Called for its effect and not its result: the label, table and model used below are made
    // when the view is loaded.
    view();
    // The former hold must be given back before the records are retained again, or they would stay
    // held once too often.
    cleanHouse();
    if (lblHeading)
        lblHeading->setText(managingMaster_ ? declaration_.listHeadingMaster
                                            : declaration_.listHeadingProduction);
    const auto bySortOrder = [](const LookupRecord &a, const LookupRecord &b) {
        return F::integer(a, F::SortOrder) < F::integer(b, F::SortOrder);
    };
    if (managingMaster_) {
        items_ = declaration_.store.retainMasterAll(*appDelegate()->masterData());
        itemsHeld_ = true;
    } else if (declaration_.showsProductionCache) {
        auto p = production();
        if (declaration_.sortsProductionCacheAfterDrag)
            declaration_.store.sortCache(*p);
        // These records belong to the production's array and are not retained here, hence
        // itemsHeld_ stays false and cleanHouse will not release them.
        items_ = declaration_.store.cache(*p);
        itemsHeld_ = false;
    } else {
        items_ = declaration_.store.retainAll(*production());
        itemsHeld_ = true;
    }
    // Stable, so that items with equal sort orders keep the order in which the store gave them.
    std::stable_sort(items_.begin(), items_.end(), bySortOrder);
    if (tfStartingEpisodeCharacterNumber)
        tfStartingEpisodeCharacterNumber->setText(startingEpisodeCharacterNumber());
    // The model learns of the new rows before cells are put in, since each cell is attached to an
    // index of those rows. With an empty list the range is 0 to -1 and showCells does nothing.
    model_->reload();
    showCells(0, int(items_.size()) - 1);
    configureButtons();
}

// Puts the records of rows from..to, both included, into their cells. An existing cell is given
// the row's present record, and a row without a cell gets a new one. The range is cut to the rows
// there are, so callers need not check it.
void LookupListViewController::showCells(int from, int to)
{
    for (int row = std::max(0, from); row <= to && row < items_.size(); ++row) {
        const QModelIndex index = model_->index(row, 0);
        auto *cell = qobject_cast<LookupListCellView *>(tvTableView->indexWidget(index));
        if (!cell) {
            tvTableView->setIndexWidget(index, viewForRow(row));
            continue;
        }
        if (managingMaster_)
            cell->setMasterRecord(items_.at(row));
        else
            cell->setRecord(items_.at(row));
    }
}

// The new cell has no parent. The caller must hand it to setIndexWidget, which makes the table its
// owner.
LookupListCellView *LookupListViewController::viewForRow(int row)
{
    auto *cell = new LookupListCellView(declaration_);
    // The cell reports back through this delegate, which is how cellWantsToEdit gets called.
    cell->setDelegate(this);
    if (managingMaster_)
        cell->setMasterRecord(items_.at(row));
    else
        cell->setRecord(items_.at(row));
    return cell;
}

// False as well when there is no production, and so in master mode; callers that allow more for
// the master list have to test managingMaster_ first.
bool LookupListViewController::isFileOwner() const
{
    auto p = production();
    return p && p->currentUser() && p->currentUser()->fileOwnerFlag();
}

// Returns -1 when nothing is selected or the table does not exist yet; deletable and setButtons
// both treat that as no row.
int LookupListViewController::selectedRow() const
{
    const QItemSelectionModel *model = tvTableView ? tvTableView->selectionModel() : nullptr;
    if (!model)
        return -1;
    // One row at most is selected, and the list has one column: mostly the current row, which is then the
    // only one selected; else the selection's first range is its row.
    const QModelIndex current = model->currentIndex();
    if (current.isValid() && model->isSelected(current))
        return current.row();
    const QItemSelection selection = model->selection();
    return selection.isEmpty() ? -1 : selection.first().top();
}

void LookupListViewController::selectRow(int row)
{
    tvTableView->selectRow(row);
}

// Whether the Delete button may act on the row, asked when it is shown and again when it is pressed: the
// item may have come into use in another window meanwhile.
bool LookupListViewController::deletable(int row) const
{
    if (row < 0 || row >= items_.size())
        return false;
    if (managingMaster_)
        return true;
    // Passing this test also proves that there is a production, on which the inUse question below
    // depends.
    if (!isFileOwner())
        return false;
    const QString uuid = items_.at(row)->uuid();
    // A list's built-in item cannot be deleted from a production, whether it is used or not. In
    // the master list it can, as that case has returned above.
    if (!declaration_.builtInUUID.isEmpty() && uuid == declaration_.builtInUUID)
        return false;
    return !declaration_.store.inUse(*production(), uuid);
}

// The full form, used after the list is filled or a row deleted: it also reads the Save to Master
// setting again.
void LookupListViewController::configureButtons()
{
    setButtons(true);
}

// Selecting another row does not change the Save to Master setting, so it is fetched here only if
// it has not been read before. Later selection changes cost no look into the settings.
void LookupListViewController::configureButtonsForSelection()
{
    setButtons(!saveToMasterRead_);
}

// Sets which buttons show, from mode, rights and selection. In master mode Add is there at all
// times and Delete with a selected row. In a production both need the file owner, and Delete also
// an item that deletable lets go.
void LookupListViewController::setButtons(bool readsSaveToMaster)
{
    // Add and Delete start hidden; each is set once to where the rights leave it.
    const int row = selectedRow();
    if (managingMaster_) {
        chkSaveToMaster->setVisible(false);
        cmdAdd->setVisible(true);
        cmdDelete->setVisible(row >= 0);
        return;
    }
    if (!isFileOwner()) {
        cmdAdd->setVisible(false);
        cmdDelete->setVisible(false);
        return;
    }
    cmdAdd->setVisible(true);
    cmdDelete->setVisible(deletable(row));
    chkSaveToMaster->setVisible(true);
    if (!readsSaveToMaster)
        return;
    // Only "Y" ticks the box; a setting with any other value leaves it unticked.
    chkSaveToMaster->setChecked(
        appDelegate()->masterData()->settingValueForKey(declaration_.saveToMasterKey) == QStringLiteral("Y"));
    saveToMasterRead_ = true;
}

// Tells listeners that the production's list has changed; changes to the master list are not
// announced. When the notification carries an object it is a LookupListViewController pointer
// inside std::any, and a receiver has to cast to exactly that type.
void LookupListViewController::post()
{
    if (managingMaster_ || declaration_.notification.isEmpty())
        return;
    if (declaration_.notificationHasObject)
        NotificationCenter::defaultCenter().post(declaration_.notification, std::any(this));
    else
        NotificationCenter::defaultCenter().post(declaration_.notification);
}

// Fetches the list again after a failed write. It must not throw, because its callers run it
// outside guarded.
void LookupListViewController::refillAfterFailure()
{
    try {
        refreshView();
    } catch (const std::exception &) {
        // the store cannot be read either; the Error alert has been shown
    }
}

// ---- add and edit ----

void LookupListViewController::addItem()
{
    performSegue(declaration_.addSegue, nullptr);
}

void LookupListViewController::editItem(int row)
{
    if (row < 0 || row >= items_.size())
        return; // a double click beside the rows
    auto *cell = qobject_cast<LookupListCellView *>(tvTableView->indexWidget(model_->index(row, 0)));
    // performSegue takes the record to edit from the cell, so a row that has none yet is given one
    // first.
    if (!cell) {
        cell = viewForRow(row);
        tvTableView->setIndexWidget(model_->index(row, 0), cell);
    }
    performSegue(declaration_.editSegue, cell);
}

// The request comes from the cell itself and not through a connection made in viewDidLoad, so it
// needs its own guarded call.
void LookupListViewController::cellWantsToEdit(LookupListCellView *cell)
{
    guarded(operationStep(declaration_.editSegue, 1), [&] { performSegue(declaration_.editSegue, cell); });
}

// Opens the add or edit sheet and returns only when it is closed. Saving and cancelling happen
// inside runModal, through the delegate methods below. An unknown identifier, or an edit without a
// cell, does nothing.
void LookupListViewController::performSegue(const QString &identifier, LookupListCellView *sender)
{
    const bool adding = identifier == declaration_.addSegue;
    if (!adding && (identifier != declaration_.editSegue || !sender))
        return;
    // prepareForSegue:sender:
    auto *controller = new AddEditLookupItemViewController(declaration_, managingMaster_, this);
    controller->setDelegate(this);
    controller->setAddingNew(adding);
    if (adding && declaration_.extra == D::Extra::CharacterType) {
        // Zero is refused by saveCharacterType, so the user has to enter a number for a new type.
        controller->setFirstNumber(0);
    } else if (!adding) {
        // The record is remembered for the save, which writes into it directly and then looks it
        // up in items_ to find its row.
        const LookupRecord record = managingMaster_ ? sender->masterRecord() : sender->record();
        if (managingMaster_)
            editingMaster_ = record;
        else
            editing_ = record;
        controller->setTitle(F::text(record, F::Title));
        controller->setLineStyle(F::integer(record, F::LineStyle));
        controller->setZone(F::integer(record, F::Zone));
        controller->setFirstNumber(F::integer(record, F::FirstNumber));
        controller->setSuffix(F::text(record, F::Suffix));
    }
    auto *sheet = new QDialog(view()->window());
    sheet->setObjectName(declaration_.addEditName);
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(controller->view());
    // Named after the list it adds to, and Save, not the first button of the focus chain, answers Return:
    // the view's Save was made the default before the sheet held it.
    QString listTitle = managingMaster_ ? (declaration_.masterWindowTitleIsLiteral
                                               ? declaration_.masterWindowTitle
                                               : localized(declaration_.masterWindowTitle))
                                        : view()->window()->windowTitle();
    if (listTitle.isEmpty())
        listTitle = localized(declaration_.productionTitlePart);
    sheet->setWindowTitle(listTitle);
    controller->cmdSave->setDefault(false);
    controller->cmdSave->setDefault(true);
    // Both pointers must be set before the modal run: dismissAddEdit closes the sheet through one,
    // and the alert's button handler finds the fields through the other.
    addEdit_ = controller;
    addEditSheet_ = sheet;
    ModalRequest request;
    request.kind = ModalRequest::Kind::Sheet;
    request.name = declaration_.addEditName;
    request.title = controller->lblTitle->text();
    request.widget = sheet;
    ModalRunner::current().runModal(sheet, request);
    // Cancelling the sheet can leave an alert popover open whose anchor is about to go.
    if (popover_)
        popover_->closePopover();
    addEdit_ = nullptr;
    // Deletion is put off to the event loop, as calls from the sheet's own buttons may have led
    // here.
    sheet->deleteLater();
    controller->deleteLater();
}

// Saving and cancelling both end the sheet with Accepted, and performSegue does not look at the
// result. Anything to be saved must therefore be written before this call.
void LookupListViewController::dismissAddEdit(AddEditLookupItemViewController *controller)
{
    Q_UNUSED(controller);
    if (addEditSheet_)
        addEditSheet_->done(QDialog::Accepted);
}

void LookupListViewController::addEditWantsToCancel(AddEditLookupItemViewController *controller)
{
    dismissAddEdit(controller);
}

void LookupListViewController::addEditWantsToSave(AddEditLookupItemViewController *controller)
{
    if (declaration_.extra == D::Extra::CharacterType)
        saveCharacterType(controller);
    else
        saveItem(controller);
}

// Shows why a save was refused, in the manner the declaration chooses. The message box takes title
// and message as they are and ignores the field. The popover localizes them, points at the field
// or, without one, at the whole view, and its name decides where the focus goes when it is
// dismissed. Either way the sheet stays open.
void LookupListViewController::saveAlert(AddEditLookupItemViewController *controller, const QString &name,
                                         const QString &title, const QString &message, QWidget *at,
                                         bool focusField)
{
    if (declaration_.saveAlerts == D::SaveAlerts::MessageBox) {
        Alerts::systemAlert(title, message, true);
        return;
    }
    // Only one popover is kept track of, so the one before is closed before its pointer is
    // replaced.
    if (popover_)
        popover_->closePopover();
    auto *alert = new AlertViewController(QStringLiteral("AlertViewController"), name, localized(title),
                                          localized(message), localized(QStringLiteral("Ok")), {}, {}, 1, 0,
                                          false, this);
    alert->setDelegate(this);
    popover_ = alert;
    if (focusField && at)
        at->setFocus();
    alert->showPopover(at ? at : controller->view(), {});
}

void LookupListViewController::alertViewControllerDidClickButton(AlertViewController *alert, int button)
{
    Q_UNUSED(button);
    alert->closePopover();
    // The sheet may be over already, and its fields with it.
    if (!addEdit_)
        return;
    // Puts the focus back in the field that the alert was about. Any other name, such as
    // "messageOnly", moves nothing.
    if (alert->alertName() == QStringLiteral("selectTitle"))
        addEdit_->tfTitle->setFocus();
    else if (alert->alertName() == QStringLiteral("selectNumber") && addEdit_->tfNumber)
        addEdit_->tfNumber->setFocus();
}

// Looks for the title among the items shown. Under ExactButForMasterAdd, letter case is ignored
// only when adding to the master list: with "Props" present, adding "props" is refused there but
// accepted in a production. Other settings ignore case throughout.
bool LookupListViewController::duplicateTitle(const QString &title, const LookupRecord &editing,
                                              bool adding) const
{
    bool caseBlind = true;
    if (declaration_.duplicates == D::Duplicates::ExactButForMasterAdd)
        caseBlind = managingMaster_ && adding;
    for (const LookupRecord &item : items_) {
        // The edited item is passed over, or saving it with its title unchanged would count as a
        // duplicate.
        if (!adding && item == editing)
            continue;
        if (sameTitle(F::text(item, F::Title), title, caseBlind))
            return true;
    }
    return false;
}

// Whether the master list holds an item of that title (letter case aside) other than exceptUUID's.
bool LookupListViewController::masterHasOtherWithTitle(const QString &title, const QString &exceptUUID) const
{
    MasterData &master = *appDelegate()->masterData();
    const LookupRecords all = declaration_.store.retainMasterAll(master);
    // The loop runs to its end instead of returning at a match, so that the retained records are
    // given back below in either case.
    bool found = false;
    for (const LookupRecord &item : all)
        if (item->uuid() != exceptUUID && sameTitle(F::text(item, F::Title), title, true))
            found = true;
    declaration_.store.releaseMaster(master, all, false);
    return found;
}

void LookupListViewController::setExtras(const LookupRecord &record, AddEditLookupItemViewController *from,
                                         bool withFirstNumber) const
{
    // Only the columns that belong to this list's extra are written; for other kinds the record is
    // left as it is.
    if (declaration_.extra == D::Extra::CameraBody)
        F::setInteger(record, F::LineStyle, from->lineStyle());
    if (declaration_.extra == D::Extra::ShotLook)
        F::setInteger(record, F::Zone, from->zone());
    if (declaration_.extra == D::Extra::CharacterType) {
        if (withFirstNumber)
            F::setInteger(record, F::FirstNumber, from->firstNumber());
        F::setText(record, F::Suffix, from->suffix());
    }
}

// What a master copy or twin takes of its production item besides the title: never the colour.
void LookupListViewController::copyExtras(const LookupRecord &to, const LookupRecord &from) const
{
    // A column the source record does not have is skipped, and the target keeps its own value
    // there.
    for (const QString &column : {F::LineStyle, F::Zone, F::FirstNumber})
        if (F::has(from, column))
            F::setInteger(to, column, F::integer(from, column));
    if (F::has(from, F::Suffix))
        F::setText(to, F::Suffix, F::text(from, F::Suffix));
}

// Adds a copy of a newly added production item to the master list. It runs after the production's
// own commit, in a transaction on the master database, so a failure here does not undo the item. A
// title the master list already has means no copy.
void LookupListViewController::saveToMasterCopy(const LookupRecord &item)
{
    // For most lists the box on screen decides. For character types it is the stored setting,
    // tested next, whatever the box shows.
    if (!chkSaveToMaster->isChecked() && declaration_.extra != D::Extra::CharacterType)
        return;
    if (declaration_.extra == D::Extra::CharacterType &&
        appDelegate()->masterData()->settingValueForKey(declaration_.saveToMasterKey) != QStringLiteral("Y"))
        return;
    const QString title = F::text(item, F::Title);
    if (masterHasOtherWithTitle(title, QString()))
        return;
    MasterData &master = *appDelegate()->masterData();
    Transaction transaction(master.database());
    LookupRecord copy = declaration_.store.makeMaster();
    // Sharing the UUID is what makes the two records twins: renameMasterTwin and deleteItem find
    // the master record by it.
    copy->setUuid(item->uuid());
    F::setText(copy, F::ScheduleSystemUserUUID, appDelegate()->currentUserScheduleSystemUserUUID());
    F::setText(copy, F::Title, title);
    copyExtras(copy, item);
    // One more than the highest order puts the copy last: after a highest order of 12 it gets 13.
    F::setInteger(copy, F::SortOrder, declaration_.store.maxMasterSortOrder(master) + 1);
    copy->insertIntoDatabase(master.database(), false);
    transaction.commit();
}

// The master twin (same UUID) takes the production item's new title and fields, unless another master item
// has that title already.
void LookupListViewController::renameMasterTwin(const LookupRecord &item)
{
    MasterData &master = *appDelegate()->masterData();
    LookupRecord twin = declaration_.store.getMasterForUUID(master, item->uuid());
    // An item never copied to the master list has no twin, and editing it does not create one.
    if (!twin)
        return;
    const QString title = F::text(item, F::Title);
    // The twin itself is left out of the search, or an edit that keeps the title would find it and
    // stop here.
    if (masterHasOtherWithTitle(title, twin->uuid()))
        return;
    Transaction transaction(master.database());
    F::setText(twin, F::Title, title);
    copyExtras(twin, item);
    twin->save();
    transaction.commit();
}

// Saves every kind of list but character types. The title is checked first; a refusal returns with
// the sheet still open. Then the record is written in one transaction, the list is updated, the
// master copy follows, and the sheet is closed last.
void LookupListViewController::saveItem(AddEditLookupItemViewController *controller)
{
    const QString title = controller->tfTitle->text();
    const bool adding = controller->addingNew();
    const LookupRecord editing = managingMaster_ ? editingMaster_ : editing_;
    if (title.isEmpty()) {
        const bool popover = declaration_.saveAlerts == D::SaveAlerts::Popover;
        saveAlert(controller, declaration_.emptyTitleAlertName,
                  popover ? declaration_.saveAlertTitle : QStringLiteral("Save"),
                  popover ? QStringLiteral("The title cannot be blank.")
                          : QStringLiteral("Please enter the title."),
                  controller->tfTitle, declaration_.emptyTitleAlertFocusesTitle);
        return;
    }
    if (duplicateTitle(title, editing, adding)) {
        const bool popover = declaration_.saveAlerts == D::SaveAlerts::Popover;
        saveAlert(controller, QStringLiteral("messageOnly"),
                  popover ? declaration_.saveAlertTitle : QStringLiteral("Save"),
                  QStringLiteral("The title you have entered has already been used."), controller->tfTitle,
                  true);
        return;
    }
    LookupRecord saved;
    // An edit writes into the very record the list shows, before the database has accepted it. The
    // snapshot lets a failed save put the old values back.
    const std::vector<QVariant> before = F::snapshot(adding ? LookupRecord() : editing);
    const bool wrote = guarded(operationStep(QStringLiteral("addEditWantsToSave:"), 1), [&] {
        Database &db = listDatabase();
        Transaction transaction(db);
        if (managingMaster_) {
            MasterData &master = *appDelegate()->masterData();
            if (adding) {
                saved = declaration_.store.makeMaster();
                F::setText(saved, F::ScheduleSystemUserUUID,
                           appDelegate()->currentUserScheduleSystemUserUUID());
                F::setText(saved, F::Title, title);
                setExtras(saved, controller, true);
                // New items go to the end of the order, which is why the row can simply be
                // appended to items_ below.
                F::setInteger(saved, F::SortOrder, declaration_.store.maxMasterSortOrder(master) + 1);
                saved->insertIntoDatabase(master.database(), true);
            } else {
                saved = editing;
                F::setText(saved, F::Title, title);
                setExtras(saved, controller, true);
                saved->save();
            }
        } else {
            Production &p = *production();
            if (adding) {
                saved = declaration_.store.make();
                F::setText(saved, F::ProductionUUID, p.productionUUID());
                F::setText(saved, F::Title, title);
                setExtras(saved, controller, true);
                F::setInteger(saved, F::SortOrder, declaration_.store.maxSortOrder(p) + 1);
                saved->insertIntoDatabase(p.database(), true);
            } else {
                saved = editing;
                F::setText(saved, F::Title, title);
                setExtras(saved, controller, true);
                saved->save();
            }
        }
        transaction.commit();
    });
    if (!wrote) {
        // A new record has not reached items_ yet and can just be dropped; an edited one must lose
        // its unsaved values.
        if (!adding)
            F::restore(editing, before);
        refillAfterFailure();
        return;
    }
    if (adding) {
        if (!managingMaster_) {
            // Held by the production's own array, and by the list unless the list shows that array.
            holdRecord(saved, declaration_.showsProductionCache ? 1 : 2);
            declaration_.store.appendToCache(*production(), saved);
        } else {
            holdRecord(saved);
        }
        items_.append(saved);
        // Once the list has a hold of its own, cleanHouse must give it back. This matters when the
        // first item is added to an empty list; a list that shows the production's array stays
        // without a hold.
        itemsHeld_ = itemsHeld_ || !declaration_.showsProductionCache || managingMaster_;
        if (declaration_.sortsProductionCacheAfterDrag && !managingMaster_)
            declaration_.store.sortCache(*production());
        // The model is told after items_ has grown, and the cell comes last because it needs the
        // new row.
        model_->insertedRow(int(items_.size()) - 1);
        showCells(int(items_.size()) - 1, int(items_.size()) - 1);
    } else {
        const int row = int(items_.indexOf(saved));
        if (row >= 0) {
            model_->reloadRow(row);
            showCells(row, row);
        }
    }
    if (!managingMaster_) {
        // A separate guarded step: the production's item is committed by now, so a failure in the
        // master list is reported but neither undone nor a reason to keep the sheet open.
        guarded(operationStep(QStringLiteral("addEditWantsToSave:"), 2), [&] {
            if (adding)
                saveToMasterCopy(saved);
            else if (chkSaveToMaster->isChecked())
                renameMasterTwin(saved);
        });
        post();
    }
    dismissAddEdit(controller);
}

// ---- character types ----

void LookupListViewController::renumberCharacters(
    const QString &characterTypeUUID, const QString &suffix,
    QList<std::pair<std::shared_ptr<Character>, QString>> &renumbered)
{
    Production &p = *production();
    RecordList<Character> characters;
    p.retainCharactersForCharacterTypeUUID(characters, characterTypeUUID);
    try {
        for (const auto &character : std::as_const(characters)) {
            const QString old = character->characterNumber();
            QString digits = old;
            while (!digits.isEmpty() && digits.front().isLetter())
                digits.remove(0, 1);
            while (!digits.isEmpty() && digits.back().isLetter())
                digits.chop(1);
            // A number made only of letters, or an empty one, has nothing to carry a suffix and
            // stays as it is.
            if (digits.isEmpty())
                continue;
            character->setCharacterNumber(QStringLiteral("%1%2").arg(leadingInteger(digits)).arg(suffix));
            // Noted before the save, so that a character whose save throws is restored too.
            renumbered.append({character, old});
            character->save();
        }
    } catch (...) {
        // The characters were retained above and have to be given back on this path as well,
        // before the failure goes on to the caller's guarded step.
        p.releaseCharactersAlsoDeleting(characters, false);
        throw;
    }
    p.releaseCharactersAlsoDeleting(characters, false);
}

// The counterpart of saveItem for character types. It also demands a starting number and, when a
// production type's suffix changes, renumbers the characters of that type in the same transaction,
// so that type and characters are stored together or not at all.
void LookupListViewController::saveCharacterType(AddEditLookupItemViewController *controller)
{
    const QString title = controller->tfTitle->text();
    const qint64 number = controller->firstNumber();
    const bool adding = controller->addingNew();
    LookupRecord record = adding ? LookupRecord() : (managingMaster_ ? editingMaster_ : editing_);
    const QString uuid = record ? record->uuid() : QString();
    const QString saveTitle = QStringLiteral("Save Character Type");
    if (title.isEmpty()) {
        saveAlert(controller, QStringLiteral("selectTitle"), saveTitle,
                  QStringLiteral("The title cannot be blank."), controller->tfTitle, true);
        return;
    }
    if (number == 0) {
        saveAlert(controller, QStringLiteral("selectNumber"), saveTitle,
                  QStringLiteral("The starting number cannot be 0."), controller->tfNumber, true);
        return;
    }
    // The question goes to the master data or the production, not to items_. The record's own UUID
    // is left out, so that an edit may keep its title.
    const bool exists =
        managingMaster_
            ? appDelegate()->masterData()->masterCharacterTypeExistsWithTitleExceptUUID(title, uuid)
            : production()->characterTypeExistsWithTitleExceptUUID(title, uuid);
    if (exists) {
        saveAlert(controller, QStringLiteral("selectTitle"),
                  managingMaster_ ? QStringLiteral("Save Master Character Type") : saveTitle,
                  QStringLiteral("This type already exists."), controller->tfTitle, true);
        return;
    }
    QList<std::pair<std::shared_ptr<Character>, QString>> renumbered; // with their former numbers
    QString oldSuffix;
    const std::vector<QVariant> before = F::snapshot(record);
    const bool wrote = guarded(operationStep(QStringLiteral("addEditCharacterTypeViewWantsToSave:"), 1), [&] {
        Database &db = listDatabase();
        Transaction transaction(db);
        if (adding) {
            record = managingMaster_ ? declaration_.store.makeMaster() : declaration_.store.make();
            if (managingMaster_)
                F::setText(record, F::ScheduleSystemUserUUID,
                           appDelegate()->currentUserScheduleSystemUserUUID());
            else
                F::setText(record, F::ProductionUUID, production()->productionUUID());
        }
        // Must be read before setExtras overwrites it, or the change of suffix below would go
        // unnoticed.
        oldSuffix = F::text(record, F::Suffix);
        F::setText(record, F::Title, title);
        setExtras(record, controller, true);
        if (adding) {
            F::setInteger(record, F::SortOrder,
                          managingMaster_
                              ? declaration_.store.maxMasterSortOrder(*appDelegate()->masterData()) + 1
                              : declaration_.store.maxSortOrder(*production()) + 1);
            record->insertIntoDatabase(listDatabasePtr(), true);
        } else {
            record->save();
            if (!managingMaster_ && oldSuffix != controller->suffix())
                renumberCharacters(record->uuid(), controller->suffix(), renumbered);
        }
        transaction.commit();
    });
    if (!wrote) {
        if (!adding)
            F::restore(record, before);
        // The database did not take the new numbers, but the character objects already carry them;
        // here they get their old ones back.
        for (const auto &[character, number] : std::as_const(renumbered))
            character->setCharacterNumber(number);
        refillAfterFailure();
        return;
    }
    // Sent only after the commit, so that nobody hears of a number that was not stored.
    for (const auto &renumberedCharacter : std::as_const(renumbered))
        NotificationCenter::defaultCenter().post(QXCharacterChangedNotification,
                                                 std::any(renumberedCharacter.first->characterUUID()));
    if (adding) {
        // In a production one hold is for its own array and one for this list; the master list has
        // only the latter.
        holdRecord(record, managingMaster_ ? 1 : 2);
        if (!managingMaster_)
            declaration_.store.appendToCache(*production(), record);
        items_.append(record);
        itemsHeld_ = true;
        model_->insertedRow(int(items_.size()) - 1);
        showCells(int(items_.size()) - 1, int(items_.size()) - 1);
    } else {
        const int row = int(items_.indexOf(record));
        if (row >= 0) {
            model_->reloadRow(row);
            showCells(row, row);
        }
    }
    // The stored setting decides here and not the box on screen. renameMasterTwin does not check
    // either of them itself, so the test has to come before it.
    if (!managingMaster_ && appDelegate()->masterData()->settingValueForKey(declaration_.saveToMasterKey) ==
                                QStringLiteral("Y")) {
        guarded(operationStep(QStringLiteral("addEditCharacterTypeViewWantsToSave:"), 2), [&] {
            if (adding)
                saveToMasterCopy(record);
            else
                renameMasterTwin(record);
        });
    }
    dismissAddEdit(controller);
}

QString LookupListViewController::startingEpisodeCharacterNumber() const
{
    return managingMaster_ ? appDelegate()->masterData()->settingValueForKey(QXStartingEpisodeCharacterNumber)
                           : production()->settingValueForKey(QXStartingEpisodeCharacterNumber);
}

void LookupListViewController::storeStartingEpisodeCharacterNumber()
{
    if (!tfStartingEpisodeCharacterNumber)
        return;
    // A starting number of 0 is not accepted and becomes 30. The field is rewritten from the
    // number, so it shows exactly what is stored.
    qint64 number = leadingInteger(tfStartingEpisodeCharacterNumber->text());
    if (number == 0)
        number = 30;
    tfStartingEpisodeCharacterNumber->setText(QString::number(number));
    const QString value = QString::number(number);
    if (managingMaster_) {
        // When the master data, or below the production or its database, is no longer there, the
        // number is dropped without an error.
        if (appDelegate() && appDelegate()->masterData())
            appDelegate()->masterData()->setSettingValueForKey(value, QXStartingEpisodeCharacterNumber);
    } else if (auto p = production(); p && p->database()) {
        p->setSettingValueForKey(value, QXStartingEpisodeCharacterNumber);
    }
}

// ---- delete ----

void LookupListViewController::deleteItem()
{
    const int row = selectedRow();
    if (!deletable(row))
        return; // the rights or the item's use have changed since the row was selected
    // Only the answer 1, the Yes button, goes on; any other result leaves the item alone.
    if (Alerts::alert(QStringLiteral("Delete"), QStringLiteral("Delete"),
                      QStringLiteral("Are you sure you want to delete this item?"),
                      {QStringLiteral("Yes"), QStringLiteral("No")}, 1, true) != 1)
        return;
    // This copy keeps the record usable after it has left the store and items_; its UUID is still
    // needed to find the master twin.
    const LookupRecord record = items_.at(row);
    const bool wrote = guarded(operationStep(QStringLiteral("deleteItem:"), 2), [&] {
        Database &db = listDatabase();
        Transaction transaction(db);
        record->deleteFromDatabaseWithGroupUUID(QString());
        transaction.commit();
    });
    if (!wrote) {
        refillAfterFailure();
        return;
    }
    // The box has no meaning in master mode, where the deleted record is the master record itself.
    const bool saveToMaster = chkSaveToMaster->isChecked() && !managingMaster_;
    if (managingMaster_)
        declaration_.store.releaseMaster(*appDelegate()->masterData(), {record}, true);
    else
        declaration_.store.release(*production(), {record}, true);
    if (saveToMaster) {
        // Another database and another transaction: if the twin cannot be deleted, the
        // production's item stays deleted all the same.
        guarded(operationStep(QStringLiteral("deleteItem:"), 4), [&] {
            MasterData &master = *appDelegate()->masterData();
            if (LookupRecord twin = declaration_.store.getMasterForUUID(master, record->uuid())) {
                Transaction transaction(master.database());
                twin->deleteFromDatabaseWithGroupUUID(QString());
                transaction.commit();
            }
        });
    }
    post();
    items_.removeAt(row);
    model_->removedRow(row);
    configureButtons();
}

// ---- save to master ----

void LookupListViewController::saveToMasterChanged()
{
    appDelegate()->masterData()->setSettingValueForKey(chkSaveToMaster->isChecked() ? QStringLiteral("Y")
                                                                                    : QStringLiteral("N"),
                                                       declaration_.saveToMasterKey);
}

// ---- drag order ----

QString LookupListViewController::pasteboardStringForRow(int row) const
{
    if (!rowDrags(row))
        return {};
    return declaration_.kind + QLatin1Char(':') + items_.at(row)->uuid();
}

// Master rows can all be dragged. In a production the declaration may reserve reordering for the
// file owner.
bool LookupListViewController::rowDrags(int row) const
{
    if (row < 0 || row >= items_.size())
        return false;
    return managingMaster_ || !declaration_.ownerOnlyDragInProduction || isFileOwner();
}

// The source must be this very table, so a row from another window's list is refused even when it
// is of the same kind.
bool LookupListViewController::validateDrop(QObject *source, int row, bool onto) const
{
    Q_UNUSED(row);
    return !onto && source == tvTableView;
}

bool LookupListViewController::acceptDrop(QObject *source, const QStringList &strings, int row, bool onto)
{
    if (!validateDrop(source, row, onto))
        return false;
    // True is returned whether or not the reordering worked: it says that the drop was taken, and
    // guarded has dealt with a failure.
    guarded(operationStep(QStringLiteral("performDragReorderWithDragInfo:row:"), 1),
            [&] { performDragReorder(strings, row); });
    return true;
}

// Moves the named items, in the order given, to the gap before row; k counts those already moved.
// The position is looked up by UUID for each item, as earlier moves may have shifted it.
void LookupListViewController::performDragReorder(const QStringList &strings, int row)
{
    int k = 0;
    for (const QString &text : strings) {
        const int colon = int(text.indexOf(QLatin1Char(':')));
        if (colon < 0 || text.left(colon) != declaration_.kind)
            continue; // not a row of this list
        const QString uuid = text.mid(colon + 1);
        int s = -1;
        for (int i = 0; i < items_.size(); ++i)
            if (items_.at(i)->uuid() == uuid) {
                s = i;
                break;
            }
        if (s < 0)
            continue;
        // An item from above the gap leaves a place free, and what follows shifts up by one. In A
        // B C D, dropping A at row 3 gives d = 2 and B C A D; dropping D at row 1 gives d = 1 and
        // A D B C. For two items moved up, k puts the second behind the first.
        int d = s < row + k ? row - 1 : row + k;
        // A match was found, so the list is not empty and the upper bound is at least 0.
        d = std::clamp(d, 0, int(items_.size()) - 1);
        items_.move(s, d);
        resetSortOrders();
        model_->movedRow(s, d);
        // Every row between the old and the new place now shows another record, so the cells of
        // that whole range are filled again.
        showCells(std::min(s, d), std::max(s, d));
        ++k;
    }
}

// Numbers the items 1, 2, 3 and so on in their present order and stores them all in one
// transaction, so the database never holds half of a new order.
void LookupListViewController::resetSortOrders()
{
    std::vector<qint64> before;
    for (const LookupRecord &item : std::as_const(items_))
        before.push_back(F::integer(item, F::SortOrder));
    const bool wrote = guarded(operationStep(QStringLiteral("resetSortOrders"), 1), [&] {
        Database &db = listDatabase();
        Transaction transaction(db);
        for (int i = 0; i < items_.size(); ++i) {
            F::setInteger(items_.at(i), F::SortOrder, i + 1);
            items_.at(i)->save();
        }
        transaction.commit();
    });
    if (!wrote) {
        // items_ still has the dragged order, so the old numbers go back by index to the records
        // they came from. The refill then sorts by them and the former order returns.
        for (int i = 0; i < items_.size(); ++i)
            F::setInteger(items_.at(i), F::SortOrder, before[size_t(i)]);
        refillAfterFailure();
        return;
    }
    // The production's array is separate from items_ and has to be sorted by the new numbers
    // before listeners are told.
    if (!managingMaster_ && declaration_.sortsProductionCacheAfterDrag)
        declaration_.store.sortCache(*production());
    post();
}
