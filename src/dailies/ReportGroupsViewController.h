#pragma once

#include "platform/data/Record.h"
#include "ui/MinimalWindowController.h"

#include <QString>
#include <memory>

class AddEditReportGroupViewController;
class KorvaneReportGroup;
class MasterData;
class MasterKorvaneReportGroup;
class QCheckBox;
class QPushButton;
class QTableWidget;

// The report groups of a production, or the master list of every production: added, edited in the group
// editor, deleted. The production's list may be changed by the file's owner only; anyone may open a group.
class ReportGroupsViewController : public MinimalContentViewController {
    Q_OBJECT
public:
    explicit ReportGroupsViewController(QObject *parent = nullptr);
    ~ReportGroupsViewController() override;

    void refreshView() override;
    void cleanHouse();
    void configureButtons();
    // deleteItem: (the Delete button)
    void deleteItem();
    // editItem: (a double click on a row) and reportGroupCellWantsToEditReportGroup: (a row's edit button)
    void editItemAtRow(int row);
    // The Add button's segue: the editor for a new group.
    void addItem();
    bool windowShouldClose() const { return true; }

    int itemCount() const;
    QString titleAtRow(int row) const;
    // The editor while it is shown (tests reach its fields through it).
    AddEditReportGroupViewController *editor() const { return editor_; }

    QTableWidget *tvTableView = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdDelete = nullptr;
    QCheckBox *chkSaveToMaster = nullptr;

protected:
    QWidget *loadView() override;
    void viewDidLoad() override;

private:
    std::shared_ptr<MasterData> masterData() const;
    // Whether the list may be changed: always for the master list, for the file's owner in a production.
    bool mayChange() const;
    void reloadTable();
    void tableViewSelectionDidChange();
    // Runs the editor modally on its group; a saved new group joins the list in title order.
    void runEditor(AddEditReportGroupViewController *editor);

    RecordList<KorvaneReportGroup> items_;
    RecordList<MasterKorvaneReportGroup> masterItems_;
    AddEditReportGroupViewController *editor_ = nullptr;
};
