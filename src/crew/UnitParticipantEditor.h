/*
 * Declares the editor and the delegate that is told how editing ended. The owner sets the
 * production and the unit member before the view loads, since loading fills the fields from them.
 * It can then read the member and the person back when the delegate is called or the dialog
 * finishes.
 */
#pragma once

// The sheet in which one member of a unit's crew is entered or changed: the crew place with its department
// and job title, and the person's name and contact.

#include "platform/appkit/WindowController.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/DepartmentParticipantTitle.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/UnitParticipant.h"
#include "platform/data/records/UnitParticipantRole.h"
#include "ui/AlertViewController.h"

#include <QPointer>

#include <memory>

class QCheckBox;
class QComboBox;
class QDialog;
class QLineEdit;
class QPushButton;
class Production;
class UnitAddEditParticipantViewController;

// Takes over the end of the dialog: when a delegate is set, the editor reports save or cancel and
// does not close itself.
class UnitAddEditParticipantViewControllerDelegate {
public:
    virtual ~UnitAddEditParticipantViewControllerDelegate() = default;
    virtual void
    unitAddEditParticipantViewControllerDidCancel(UnitAddEditParticipantViewController *editor) = 0;
    virtual void
    unitAddEditParticipantViewControllerDidSave(UnitAddEditParticipantViewController *editor) = 0;
};

class UnitAddEditParticipantViewController : public ViewController, public AlertViewControllerDelegate {
    Q_OBJECT
public:
    explicit UnitAddEditParticipantViewController(QObject *parent = nullptr);
    ~UnitAddEditParticipantViewController() override;

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Unit Participant Editor"); }

    QDialog *dialog();
    void setProduction(std::shared_ptr<Production> production) { production_ = std::move(production); }
    void setUnitParticipant(std::shared_ptr<UnitParticipant> member) { unitParticipant_ = std::move(member); }
    std::shared_ptr<UnitParticipant> unitParticipant() const { return unitParticipant_; }
    // Null until the view has loaded; then the stored person or a new, empty one.
    std::shared_ptr<Participant> participant() const { return participant_; }
    // The pointer is not owned, so the delegate must outlive the editor's use of it or be reset to
    // null.
    void setDelegate(UnitAddEditParticipantViewControllerDelegate *delegate) { delegate_ = delegate; }

    void cleanhouse();
    void cancel();
    void save();
    void departmentChosen(int item);
    void titleChosen(int item);
    void titleTyped(const QString &text);
    void controlTextDidEndEditing();
    void shareProjectDataChanged();
    void alertViewControllerDidClickButton(AlertViewController *alert, int button) override;

    QLineEdit *tfFirstName = nullptr;
    QLineEdit *tfLastName = nullptr;
    QLineEdit *tfEmail = nullptr;
    QLineEdit *tfPhone = nullptr;
    QComboBox *cmbDepartment = nullptr;
    QComboBox *cmbTitle = nullptr;
    QCheckBox *chkShareProjectData = nullptr;
    QCheckBox *chkAddToMaster = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    QWidget *loadView() override;
    void viewDidLoad() override;

private:
    bool isStored() const;
    void rebuildTitles(const QString &departmentUUID);
    void showShareBox();

    std::shared_ptr<Production> production_;
    std::shared_ptr<UnitParticipant> unitParticipant_;
    std::shared_ptr<Participant> participant_;
    // The person fetched for a stored member, the same record as participant_; empty for a new
    // member.
    RecordList<Participant> heldParticipant_;
    RecordList<UnitParticipantRole> roles_;
    // In the order of the department box, whose item index is used to look up the record.
    RecordList<Department> departments_;
    // The titles of the chosen department, index for index with the title box; replaced when
    // another department is chosen.
    RecordList<DepartmentParticipantTitle> titles_;
    UnitAddEditParticipantViewControllerDelegate *delegate_ = nullptr;
    // True while code itself changes the widgets; the department, title and text handlers then
    // return without touching the records.
    bool skipIt_ = false;
    QPointer<AlertViewController> popover_;
};
