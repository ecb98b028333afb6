#pragma once

// The unit crew picker: production people (and, with the lock open, saved people not yet in the production)
// to check, each with a department, a job title and the unit roles to give.

#include "crew/UnitParticipantEditor.h"
#include "platform/appkit/WindowController.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/DepartmentParticipantTitle.h"
#include "platform/data/records/MasterParticipant.h"
#include "platform/data/records/Participant.h"
#include "ui/AlertViewController.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class Production;
class UnitSelectParticipantsViewController;

// One person offered.
struct SelectParticipantForUnit {
    bool selected = false;
    bool addAsStripsParticipant = true;
    bool participantIsSelected = true;
    bool departmentHeadIsSelected = false;
    bool scheduleOwnerIsSelected = false;
    bool paperworkPAIsSelected = false;
    bool stripboardApproverIsSelected = false;
    bool callSheetApproverIsSelected = false;
    bool callSheetReviewerIsSelected = false;
    qint64 participantSource = 1; // 1 a production Participant, 2 a saved person
    std::shared_ptr<Participant> participant;
    std::shared_ptr<MasterParticipant> masterParticipant;
    QString unitUUID;
    QString departmentUUID;
    QString titleUUID;

    QString firstName() const;
    QString lastName() const;
    QString fullName() const;
    QString personUUID() const;
    // The unit role types of the flags that are set, in the order their roles are made: 5, 1, 4, 2, 3, 6.
    QList<qint64> roleTypes() const;
};
using SelectParticipantRows = QList<std::shared_ptr<SelectParticipantForUnit>>;

// sortSelectParticipantForUnitByLastNameFirstName:
bool sortSelectParticipantForUnitByLastNameFirstName(const std::shared_ptr<SelectParticipantForUnit> &a,
                                                     const std::shared_ptr<SelectParticipantForUnit> &b);

class UnitSelectParticipantsViewDelegate {
public:
    virtual ~UnitSelectParticipantsViewDelegate() = default;
    virtual void unitSelectParticipantsDidSave(UnitSelectParticipantsViewController *picker) = 0;
};

// A row: check box, name, e-mail, phone, department, job title and the six role boxes.
class UnitSelectParticipantCellView : public QWidget {
    Q_OBJECT
public:
    explicit UnitSelectParticipantCellView(std::shared_ptr<Production> production, QWidget *parent = nullptr);
    ~UnitSelectParticipantCellView() override;
    void setSelectParticipantForUnit(std::shared_ptr<SelectParticipantForUnit> row);
    std::shared_ptr<SelectParticipantForUnit> selectParticipantForUnit() const { return row_; }
    void departmentChosen(int item);
    void titleChosen(int item);

    QCheckBox *chkSelect = nullptr;
    QLabel *lblParticipantName = nullptr;
    QLabel *lblEmail = nullptr;
    QLabel *lblPhone = nullptr;
    QComboBox *cmbDepartment = nullptr;
    QComboBox *cmbTitle = nullptr;
    // Role boxes: department head, schedule owner, paperwork PA, strip-board approver, call-sheet approver,
    // call-sheet reviewer.
    QList<QCheckBox *> chkRoles;

private:
    std::shared_ptr<Production> production_;
    std::shared_ptr<SelectParticipantForUnit> row_;
    RecordList<Department> departments_;
    RecordList<DepartmentParticipantTitle> titles_;
    bool filling_ = false;
};

class UnitSelectParticipantsViewController : public ViewController,
                                             public AlertViewControllerDelegate,
                                             public UnitAddEditParticipantViewControllerDelegate {
    Q_OBJECT
public:
    explicit UnitSelectParticipantsViewController(QObject *parent = nullptr);
    ~UnitSelectParticipantsViewController() override;

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Select Crew"); }

    QDialog *dialog();
    void setDelegate(UnitSelectParticipantsViewDelegate *delegate) { delegate_ = delegate; }
    void setProduction(std::shared_ptr<Production> production) { production_ = std::move(production); }
    void setUnitTitle(const QString &title) { unitTitle_ = title; }
    void setUnitUUID(const QString &uuid) { unitUUID_ = uuid; }
    void setDefaultDepartmentUUID(const QString &uuid) { defaultDepartmentUUID_ = uuid; }

    void lockChanged();
    void refreshList();
    void cancel();
    void save();
    void alertViewControllerDidClickButton(AlertViewController *alert, int button) override;
    // addParticipant: a new person in the unit participant editor
    void addParticipant();
    void unitAddEditParticipantViewControllerDidCancel(UnitAddEditParticipantViewController *editor) override;
    void unitAddEditParticipantViewControllerDidSave(UnitAddEditParticipantViewController *editor) override;

    // The shown rows (what Save checks and the delegate reads).
    const SelectParticipantRows &participants() const { return participants_; }
    bool includeMasterParticipants() const { return includeMasterParticipants_; }
    UnitSelectParticipantCellView *cellAtRow(int row) const;

    QLabel *lblTitle = nullptr;
    QListWidget *tvParticipants = nullptr;
    QLineEdit *tfSearch = nullptr;
    QPushButton *cmdUnlock = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    QWidget *loadView() override;
    void viewDidLoad() override;

private:
    SelectParticipantRows makeRows(int source);
    void reloadRows(const std::shared_ptr<SelectParticipantForUnit> &scrollTo);
    void refuse(int row, const QString &message);

    UnitSelectParticipantsViewDelegate *delegate_ = nullptr;
    std::shared_ptr<Production> production_;
    QString unitTitle_, unitUUID_, defaultDepartmentUUID_, lastSearchCriteria_;
    RecordList<Participant> fetchedParticipants_;
    RecordList<MasterParticipant> fetchedMasterParticipants_;
    SelectParticipantRows allProjectParticipants_, allMasterParticipants_, participants_;
    bool includeMasterParticipants_ = false;
    QPointer<AlertViewController> popover_;
};
