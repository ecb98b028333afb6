#pragma once

#include "lists/AddEditLookupItemViewController.h"
#include "lists/LookupListCellView.h"
#include "lists/LookupListDeclaration.h"
#include "platform/appkit/WindowController.h"
#include "ui/AlertViewController.h"

#include <QPointer>
#include <functional>

class AppServices;
class Character;
class LookupListTableModel;
class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The list view of every lookup list, in production or master mode (ISOTypesViewController,
// CameraTypesViewController, IntExtsViewController, DayNightsViewController, CharacterTypesViewController
// ...): fill and clean-up, the rights, add and edit through the add/edit view, delete, save to master and
// the drag order. Every write is one transaction on its database; the master copy or twin follows the
// production's write in its own. A failed write shows the Error alert and the list is filled again from the
// store.
class LookupListViewController : public ViewController,
                                 public LookupListCellDelegate,
                                 public AddEditLookupItemDelegate,
                                 public AlertViewControllerDelegate {
    Q_OBJECT
public:
    explicit LookupListViewController(const LookupListDeclaration &declaration, QObject *parent = nullptr);
    ~LookupListViewController() override;

    // Its failures are named after the list it shows ("ISOTypesViewController").
    QString guardName() const override;

    const LookupListDeclaration &declaration() const { return declaration_; }

    // setManagingMaster:, setManagingMasterIntExts:, setManagingMasterDayNights:,
    // setManagingMasterCharacterTypes:
    bool managingMaster() const { return managingMaster_; }
    void setManagingMaster(bool master) { managingMaster_ = master; }

    // The list's production (reached through its window's document; null in a master list) and the
    // application delegate.
    std::shared_ptr<Production> production() const;
    void setProductionSource(std::function<std::shared_ptr<Production>()> source)
    {
        productionSource_ = std::move(source);
    }
    AppServices *appDelegate() const;

    bool windowShouldClose();
    void cleanHouse();
    void refreshView();
    void configureButtons();
    // The buttons for a new selection: the rights of the selected row; the save-to-master box, which no row
    // changes, keeps what the last configureButtons() read.
    void configureButtonsForSelection();
    // deleteItem:, delete:, deleteIntExt:, deleteDayNight:
    void deleteItem();
    // editItem:, addEditIntExt:, editDayNight:, editCharacterType: (the double action, with the clicked row)
    void editItem(int row);
    void addItem();
    // The segues "addItem" / "editItem" and their counterparts; the sender is the row's cell for an edit.
    void performSegue(const QString &identifier, LookupListCellView *sender);
    void saveToMasterChanged();
    // The first character number of an episode, stored from its field (character types).
    void storeStartingEpisodeCharacterNumber();

    // Table data source and delegate.
    int numberOfRowsInTableView() const { return int(items_.size()); }
    LookupListCellView *viewForRow(int row);
    QString pasteboardStringForRow(int row) const;
    // Whether the row may be dragged: whether pasteboardStringForRow gives it a text.
    bool rowDrags(int row) const;
    // tableView:validateDrop:proposedRow:proposedDropOperation: (onto: a drop onto the row, not above it)
    bool validateDrop(QObject *source, int row, bool onto) const;
    // tableView:acceptDrop:row:dropOperation:
    bool acceptDrop(QObject *source, const QStringList &strings, int row, bool onto);
    // performDragReorderWithDragInfo:row:, performDragReorderOnIntExtsWithDragInfo:row: ...
    void performDragReorder(const QStringList &strings, int row);
    // resetSortOrders, resetIntExtSortOrders, resetDayNightSortOrders, resetCharacterTypeSortOrders
    void resetSortOrders();

    const LookupRecords &items() const { return items_; }
    int selectedRow() const;
    void selectRow(int row);

    // The add/edit view while it is presented.
    AddEditLookupItemViewController *presentedAddEdit() const { return addEdit_; }
    // The save alert shown last (popover lists), until its button closes it.
    AlertViewController *popover() const { return popover_; }

    // LookupListCellDelegate
    void cellWantsToEdit(LookupListCellView *cell) override;
    // AddEditLookupItemDelegate
    void addEditWantsToCancel(AddEditLookupItemViewController *controller) override;
    void addEditWantsToSave(AddEditLookupItemViewController *controller) override;
    // AlertViewControllerDelegate
    void alertViewControllerDidClickButton(AlertViewController *alert, int button) override;

    // Outlets.
    QLabel *lblHeading = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdDelete = nullptr;
    QTableView *tvTableView = nullptr;
    QCheckBox *chkSaveToMaster = nullptr;
    QLineEdit *tfStartingEpisodeCharacterNumber = nullptr;

protected:
    QWidget *loadView() override;
    void viewDidLoad() override;

private:
    // Add, Delete and the save-to-master box for the rights and the selected row; the box is read from the
    // master setting when `readsSaveToMaster`.
    void setButtons(bool readsSaveToMaster);
    bool isFileOwner() const;
    bool deletable(int row) const;
    Database &listDatabase() const;
    std::shared_ptr<Database> listDatabasePtr() const;
    // An operation and its step as the "Error" alert names them: "deleteItem: - step 1".
    QString operationStep(const QString &operation, int step) const;
    void post();
    void refillAfterFailure();
    void showCells(int from, int to);
    bool duplicateTitle(const QString &title, const LookupRecord &editing, bool adding) const;
    bool masterHasOtherWithTitle(const QString &title, const QString &exceptUUID) const;
    void setExtras(const LookupRecord &record, AddEditLookupItemViewController *from,
                   bool withFirstNumber) const;
    void copyExtras(const LookupRecord &to, const LookupRecord &from) const;
    void saveAlert(AddEditLookupItemViewController *controller, const QString &name, const QString &title,
                   const QString &message, QWidget *at, bool focusField);
    void saveItem(AddEditLookupItemViewController *controller);
    void saveCharacterType(AddEditLookupItemViewController *controller);
    void saveToMasterCopy(const LookupRecord &item);
    void renameMasterTwin(const LookupRecord &item);
    void renumberCharacters(const QString &characterTypeUUID, const QString &suffix,
                            QList<std::pair<std::shared_ptr<Character>, QString>> &renumbered);
    void dismissAddEdit(AddEditLookupItemViewController *controller);
    QString startingEpisodeCharacterNumber() const;

    const LookupListDeclaration &declaration_;
    bool managingMaster_ = false;
    // configureButtons() has set the save-to-master box from the master setting.
    bool saveToMasterRead_ = false;
    std::function<std::shared_ptr<Production>()> productionSource_;
    LookupRecords items_;
    bool itemsHeld_ = false;     // whether items_ holds its records (not the production's cached array)
    LookupRecord editing_;       // _editingISOType, editingDayNight ...
    LookupRecord editingMaster_; // _editingMasterISOType, editingMasterDayNight ...
    LookupListTableModel *model_ = nullptr;
    QPointer<AddEditLookupItemViewController> addEdit_;
    QPointer<QDialog> addEditSheet_;
    QPointer<AlertViewController> popover_;
};
