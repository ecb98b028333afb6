/*
 * Declares the editors for one department and for one job title, which share a base class holding
 * the dialog's widgets and the alert handling. The owner sets a delegate, a production or master
 * record and, for the duplicate test of a production record, the production. The record has to be
 * set before the view loads, because viewDidLoad() fills the widgets from it. Save and Cancel
 * report through the delegate; neither closes the dialog itself.
 */
#pragma once

// The editors of one department and of one job title, production or master record.

#include "platform/appkit/WindowController.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/DepartmentParticipantTitle.h"
#include "platform/data/records/MasterDepartment.h"
#include "platform/data/records/MasterDepartmentParticipantTitle.h"
#include "ui/AlertViewController.h"

#include <QPointer>

#include <memory>

class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class Production;
class AddEditDepartmentViewController;
class AddEditDepartmentTitleViewController;

// Receives the outcome of the department editor. The save call comes last in save(), once the
// record holds the new values; a refused title makes no call.
class AddEditDepartmentViewDelegate {
public:
    virtual ~AddEditDepartmentViewDelegate() = default;
    virtual void addEditDepartmentViewWantsToCancel(AddEditDepartmentViewController *editor) = 0;
    // addEditDepartmentViewWantsToSave:titleChanged:markersChanged:
    virtual void addEditDepartmentViewWantsToSave(AddEditDepartmentViewController *editor, bool titleChanged,
                                                  bool markersChanged) = 0;
};

// Receives the outcome of the title editor. Unlike the department one, its save call does not say
// whether the title changed.
class AddEditDepartmentTitleViewDelegate {
public:
    virtual ~AddEditDepartmentTitleViewDelegate() = default;
    virtual void addEditDepartmentTitleViewWantsToCancel(AddEditDepartmentTitleViewController *editor) = 0;
    virtual void addEditDepartmentTitleViewWantsToSave(AddEditDepartmentTitleViewController *editor) = 0;
};

// What both editors share: a heading, the title field, a check box, Save and Cancel, the validation alert.
class DepartmentEditorBase : public ViewController, public AlertViewControllerDelegate {
    Q_OBJECT
public:
    explicit DepartmentEditorBase(const QString &nibName, QObject *parent = nullptr);
    QDialog *dialog();

    // These belong to the dialog that loadView() builds and are null until then, so the view has
    // to be loaded before they are used.
    QLabel *lblHeading = nullptr;
    QLineEdit *tfTitle = nullptr;
    QCheckBox *chkBox = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;

    void alertViewControllerDidClickButton(AlertViewController *alert, int button) override;

protected:
    QWidget *loadView() override;
    void controlTextDidChange();
    // The validation alert "selectTitle" beside the title field.
    void showValidation(const QString &title, const QString &message);
    // Has to test the title itself, since Save can be enabled while the field holds only spaces.
    virtual void save() = 0;
    virtual void cancel() = 0;

public:
    std::shared_ptr<Production> production() const { return production_; }
    void setProduction(std::shared_ptr<Production> production) { production_ = std::move(production); }

protected:
    // Becomes null by itself when the alert is deleted, so it does not dangle.
    QPointer<AlertViewController> popover_;
    // Used for the duplicate test of production records, which is skipped while this is null.
    // Master records are tested against the master data instead.
    std::shared_ptr<Production> production_;
};

class AddEditDepartmentViewController : public DepartmentEditorBase {
    Q_OBJECT
public:
    explicit AddEditDepartmentViewController(QObject *parent = nullptr);

    AddEditDepartmentViewDelegate *delegate() const { return delegate_; }
    void setDelegate(AddEditDepartmentViewDelegate *delegate) { delegate_ = delegate; }
    std::shared_ptr<Department> department() const { return department_; }
    void setDepartment(std::shared_ptr<Department> department) { department_ = std::move(department); }
    std::shared_ptr<MasterDepartment> masterDepartment() const { return masterDepartment_; }
    void setMasterDepartment(std::shared_ptr<MasterDepartment> d) { masterDepartment_ = std::move(d); }
    // Shown for a master department only; for a Department the box is hidden and save() does not
    // store its state.
    QCheckBox *chkIncludeInSceneBreakdown() const { return chkBox; }

    void save() override;
    void cancel() override;

protected:
    void viewDidLoad() override;

private:
    // Not owned: it has to outlive the editor or be reset to null. While it is null, save() still
    // writes the record but reports to nobody.
    AddEditDepartmentViewDelegate *delegate_ = nullptr;
    std::shared_ptr<Department> department_;
    std::shared_ptr<MasterDepartment> masterDepartment_;
};

// Edits a job title of either kind. Both kinds carry the report-header flag, so the check box is
// not hidden here.
class AddEditDepartmentTitleViewController : public DepartmentEditorBase {
    Q_OBJECT
public:
    explicit AddEditDepartmentTitleViewController(QObject *parent = nullptr);

    AddEditDepartmentTitleViewDelegate *delegate() const { return delegate_; }
    void setDelegate(AddEditDepartmentTitleViewDelegate *delegate) { delegate_ = delegate; }
    std::shared_ptr<DepartmentParticipantTitle> departmentParticipantTitle() const { return title_; }
    void setDepartmentParticipantTitle(std::shared_ptr<DepartmentParticipantTitle> t)
    {
        title_ = std::move(t);
    }
    std::shared_ptr<MasterDepartmentParticipantTitle> masterDepartmentParticipantTitle() const
    {
        return master_;
    }
    void setMasterDepartmentParticipantTitle(std::shared_ptr<MasterDepartmentParticipantTitle> t)
    {
        master_ = std::move(t);
    }
    QCheckBox *chkIncludeInReportHeaders() const { return chkBox; }

    void save() override;
    void cancel() override;

protected:
    void viewDidLoad() override;

private:
    AddEditDepartmentTitleViewDelegate *delegate_ = nullptr;
    // Either this or master_ has to be set before save(), which reads the stored title from it.
    std::shared_ptr<DepartmentParticipantTitle> title_;
    std::shared_ptr<MasterDepartmentParticipantTitle> master_;
};
