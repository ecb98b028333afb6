#pragma once

// The production's shooting units and, for the selected one, its crew grouped by department.

#include "crew/UnitParticipantEditor.h"
#include "crew/UnitSelectParticipantsViewController.h"
#include "platform/appkit/WindowController.h"
#include "platform/data/Records.h"
#include "ui/AlertViewController.h"

#include <QPointer>

#include <memory>
#include <variant>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class Production;

class UnitsViewController : public ViewController,
                            public AlertViewControllerDelegate,
                            public UnitSelectParticipantsViewDelegate,
                            public UnitAddEditParticipantViewControllerDelegate {
    Q_OBJECT
public:
    using Item = std::variant<std::shared_ptr<Department>, std::shared_ptr<UnitParticipant>>;

    explicit UnitsViewController(QObject *parent = nullptr);
    ~UnitsViewController() override;

    std::shared_ptr<Production> production() const { return production_; }
    void setProduction(std::shared_ptr<Production> production) { production_ = std::move(production); }
    std::shared_ptr<Unit> currentlyEditingUnit() const;

    void refreshView();
    void cleanHouse();
    void refreshParticipants();
    void configureParticipantsButtons();
    void configureUnitForCurrentUser();
    void configureUnitButtons();
    void addUnit();
    void deleteUnit();
    void unitTitleEdited();
    void deleteParticipant();
    // addParticipantsForDepartment: (empty for the Add button)
    void addParticipants(const QString &departmentUUID);
    void unitSelectParticipantsDidSave(UnitSelectParticipantsViewController *picker) override;
    void editParticipant(int row);
    void unitAddEditParticipantViewControllerDidCancel(UnitAddEditParticipantViewController *editor) override;
    void unitAddEditParticipantViewControllerDidSave(UnitAddEditParticipantViewController *editor) override;
    void alertViewControllerDidClickButton(AlertViewController *alert, int button) override;

    int numberOfUnits() const { return int(units_.size()); }
    const QList<Item> &participantItems() const { return participantItems_; }
    void selectUnitRow(int row);

    QListWidget *tvUnits = nullptr;
    QPushButton *cmdUnitAdd = nullptr;
    QPushButton *cmdUnitDelete = nullptr;
    QWidget *bxParticipants = nullptr;
    QLineEdit *tfUnitTitle = nullptr;
    QComboBox *cmbFilterDepartment = nullptr;
    QLineEdit *searchParticipantName = nullptr;
    QTableWidget *tvParticipants = nullptr;
    QPushButton *cmdParticipantAdd = nullptr;
    QPushButton *cmdParticipantDelete = nullptr;

protected:
    QWidget *loadView() override;
    void viewDidLoad() override;

private:
    bool isFileOwner() const;
    bool hasRoleInUnit(qint64 roleType, const QString &unitUUID) const;
    bool isDepartmentHead(const QString &departmentUUID, const QString &unitUUID) const;
    void unitSelectionChanged();
    void participantSelectionChanged();
    void reloadUnitRows();
    void showPopover(const QString &name, const QString &title, const QString &message, QWidget *anchor,
                     const QRect &rect, bool question);

    std::shared_ptr<Production> production_;
    RecordList<Unit> units_;
    RecordList<Department> departments_;
    QList<Item> participantItems_;
    bool skipIt_ = false;
    bool deselecting_ = false;
    QPointer<AlertViewController> popover_;
    QDialog *pickerDialog_ = nullptr;
};

class UnitsWindowController : public WindowController {
    Q_OBJECT
public:
    explicit UnitsWindowController(QObject *parent = nullptr);
    UnitsViewController *contentViewController() const { return content_; }
    // "%@ - Units"
    static QString windowTitleForDocumentDisplayName(const QString &baseFileName);

protected:
    QWidget *loadWindow() override;
    void windowDidLoad() override;
    void windowWillClose() override;

private:
    UnitsViewController *content_;
};
