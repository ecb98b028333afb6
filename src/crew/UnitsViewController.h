#pragma once

// The production's shooting units and, for the selected one, its crew grouped by department.

#include "crew/UnitParticipantEditor.h"
#include "crew/UnitSelectParticipantsViewController.h"
#include "platform/appkit/WindowController.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/DepartmentParticipantTitle.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Unit.h"
#include "platform/data/records/UnitParticipant.h"
#include "ui/AlertViewController.h"

#include <QHash>
#include <QPointer>

#include <memory>
#include <variant>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class Production;
class UnitCrewTable;

// The MIME type of dragged crew rows ("UnitParticipant:<participantUUID>:<departmentParticipantTitleUUID>").
inline const QString KorvaneUnitParticipantMimeType =
    QStringLiteral("application/x-korvane-unit-participant");

class UnitsViewController : public ViewController,
                            public AlertViewControllerDelegate,
                            public UnitSelectParticipantsViewDelegate,
                            public UnitAddEditParticipantViewControllerDelegate {
    Q_OBJECT
public:
    using Item = std::variant<std::shared_ptr<Department>, std::shared_ptr<UnitParticipant>>;

    explicit UnitsViewController(QObject *parent = nullptr);
    ~UnitsViewController() override;

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Units"); }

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

    // The notify buttons: each hands the e-mail addresses of the notifiable crew in its reach to the mail
    // program (a row's tag is its row in the units or crew table).
    void notifyAllUnits();
    void notifyUnit(int row);
    void notifyDepartment(int row);
    void notifyParticipant(int row);
    // The buttons of a crew-table row ("cmdNotify", "cmdEdit", "cmdAddParticipants") and a click on one.
    QStringList rowButtons(int row) const;
    void clickRowButton(int row, const QString &name);
    // anyParticpantsToNotify
    void anyParticipantsToNotify();
    // A crew member can be reached (phone or e-mail) and shares the data (3 or 99); notifiable also counts
    // the file owner.
    bool isNotifiableByStatus(const UnitParticipant &member) const;
    bool isNotifiable(const UnitParticipant &member) const;

    // Drag ordering of the crew of one job title (call-sheet order).
    // tableView:pasteboardWriterForRow: ("" for a row that cannot be dragged)
    QString pasteboardStringForRow(int row) const;
    // tableView:draggingSession:willBeginAtPoint:forRowIndexes: / ...endedAtPoint:operation:
    void draggingSessionWillBegin(const QList<int> &rows);
    void draggingSessionEnded() { participantsRange_ = {0, 0}; }
    // tableView:validateDrop:proposedRow:proposedDropOperation: (a drop above row)
    bool validateDrop(const QStringList &items, int row) const;
    // performDragReorderParticipantsWithDragInfo:row:
    bool performDragReorderParticipants(const QStringList &items, int row);
    void resetParticipantSortOrdersForDepartmentParticipantTitle(const QString &titleUUID);
    // tableView:heightOfRow: of the crew table
    int heightOfParticipantRow(int row) const;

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
    UnitCrewTable *tvParticipants = nullptr;
    QPushButton *cmdNotifyUnits = nullptr;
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
    // Fills the crew table's rows from participantItems_.
    void reloadParticipantRows();
    bool mayAddParticipantsForDepartment(const QString &departmentUUID) const;
    bool mayOrderCrew() const;
    // Adds the unit's strip places of a new crew member, as the strips' department groups allow; answers how
    // many were made.
    int addStripsParticipant(const UnitParticipant &member, const QList<qint64> &roleTypes);
    // The people and job titles the crew rows show, read once per rebuild of the table.
    void loadPeopleAndTitles();
    void releasePeopleAndTitles();
    std::shared_ptr<Participant> personFor(const QString &participantUUID) const;
    std::shared_ptr<DepartmentParticipantTitle> titleFor(const QString &titleUUID) const;
    void mailCrew(const QList<std::shared_ptr<UnitParticipant>> &crew, const QString &subject, bool byStatus);
    void showPopover(const QString &name, const QString &title, const QString &message, QWidget *anchor,
                     const QRect &rect, bool question);
    // The crew member of a crew-table row, or null for a department row.
    static std::shared_ptr<UnitParticipant> crewOf(const Item &item)
    {
        const auto *p = std::get_if<std::shared_ptr<UnitParticipant>>(&item);
        return p ? *p : nullptr;
    }

    std::shared_ptr<Production> production_;
    RecordList<Unit> units_;
    RecordList<Department> departments_;
    QList<Item> participantItems_;
    RecordList<Participant> people_;
    RecordList<DepartmentParticipantTitle> titles_;
    QHash<QString, std::shared_ptr<Participant>> peopleByUUID_;
    QHash<QString, std::shared_ptr<DepartmentParticipantTitle>> titlesByUUID_;
    // The crew records last read of each unit shown, by unit UUID (given back, kept as objects).
    QHash<QString, RecordList<UnitParticipant>> shownCrew_;
    bool skipIt_ = false;
    bool deselecting_ = false;
    // The rows being dragged: the first one and how many from the first to the last.
    std::pair<int, int> participantsRange_{0, 0};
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
