#pragma once

// The departments of a production (or of the master list) with the job titles of the selected one.

#include "crew/DepartmentEditors.h"
#include "crew/DepartmentsDepartmentCellView.h"
#include "crew/DepartmentsTitleCellView.h"
#include "platform/appkit/WindowController.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/DepartmentParticipantTitle.h"
#include "platform/data/records/MasterDepartment.h"
#include "platform/data/records/MasterDepartmentParticipantTitle.h"

#include <functional>

class CrewListWidget;
class QCheckBox;
class QLineEdit;
class QPushButton;
class Production;

// The MIME type of dragged department and title rows ("Department:<uuid>", "Title:<uuid>").
inline const QString KorvaneCrewRowMimeType = QStringLiteral("application/x-korvane-crew-row");

class DepartmentsViewController : public ViewController,
                                  public AlertViewControllerDelegate,
                                  public AddEditDepartmentViewDelegate,
                                  public AddEditDepartmentTitleViewDelegate,
                                  public DepartmentsDepartmentCellDelegate,
                                  public DepartmentsTitleCellDelegate {
    Q_OBJECT
public:
    explicit DepartmentsViewController(QObject *parent = nullptr);
    ~DepartmentsViewController() override;

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Departments/Titles"); }

    std::shared_ptr<Production> production() const { return production_; }
    void setProduction(std::shared_ptr<Production> production) { production_ = std::move(production); }
    bool managingMasterDepartments() const { return managingMasterDepartments_; }
    void setManagingMasterDepartments(bool master) { managingMasterDepartments_ = master; }
    // Whether anything prints the selected department's breakdown (the report button shows only then).
    void setBreakdownReportAvailable(bool available) { breakdownReportAvailable_ = available; }

    void refreshView();
    void refreshTitles();
    void cleanHouse();
    bool windowShouldClose() { return true; }
    void configureButtons();
    void configureTitleButtons();

    void saveToMasterChanged();
    void deleteDepartment();
    void deleteDepartmentTitle();
    void editDepartment();
    void editTitle();
    void addDepartment();
    void addTitle();
    // performDragReorderOnDepartmentsWithDragInfo:row: (the dragged item strings)
    bool performDragReorderOnDepartments(const QStringList &items, int row);
    bool performDragReorderOnTitles(const QStringList &items, int row);

    int numberOfDepartments() const;
    int numberOfTitles() const;
    QString departmentTitleAtRow(int row) const;
    QString titleAtRow(int row) const;

    void alertViewControllerDidClickButton(AlertViewController *alert, int button) override;
    void addEditDepartmentViewWantsToCancel(AddEditDepartmentViewController *editor) override;
    void addEditDepartmentViewWantsToSave(AddEditDepartmentViewController *editor, bool titleChanged,
                                          bool markersChanged) override;
    void addEditDepartmentTitleViewWantsToCancel(AddEditDepartmentTitleViewController *editor) override;
    void addEditDepartmentTitleViewWantsToSave(AddEditDepartmentTitleViewController *editor) override;
    void departmentsDepartmentCellWantsToEditDepartment(DepartmentsDepartmentCellView *cell) override;
    void departmentsTitleCellWantsToEditTitle(DepartmentsTitleCellView *cell) override;
    // The cell of a row (tableView:viewForTableColumn:row:), null outside the rows.
    DepartmentsDepartmentCellView *departmentCellAtRow(int row) const;
    DepartmentsTitleCellView *titleCellAtRow(int row) const;

    CrewListWidget *tvDepartments = nullptr;
    CrewListWidget *tvTitles = nullptr;
    QLineEdit *tfSearchDepartments = nullptr;
    QCheckBox *chkSaveToMaster = nullptr;
    QPushButton *cmdAddDepartment = nullptr;
    QPushButton *cmdDeleteDepartment = nullptr;
    QPushButton *cmdAddTitle = nullptr;
    QPushButton *cmdDeleteTitle = nullptr;
    QPushButton *cmdBreakdownReport = nullptr;
    QWidget *vTitles = nullptr;

Q_SIGNALS:
    void breakdownReportRequested(std::shared_ptr<Department> department);

protected:
    QWidget *loadView() override;
    void viewDidLoad() override;

private:
    // Runs an editor's dialog modally; editorDialog_ names it while it runs.
    void runEditor(QDialog *dialog, const QString &nibName);
    void runDepartmentEditor(std::shared_ptr<Department> d, std::shared_ptr<MasterDepartment> m);
    void runTitleEditor(std::shared_ptr<DepartmentParticipantTitle> t,
                        std::shared_ptr<MasterDepartmentParticipantTitle> m);
    void reloadDepartmentRows();
    void reloadTitleRows();
    void selectDepartmentUUID(const QString &uuid);
    void askToDelete(const QString &name, const QString &title, const QString &message,
                     CrewListWidget *table);
    [[nodiscard]] bool saveToMaster() const;
    void selectionChanged();

    std::shared_ptr<Production> production_;
    bool managingMasterDepartments_ = false;
    bool breakdownReportAvailable_ = true;
    bool skipSelection_ = false;
    RecordList<Department> departments_;
    RecordList<MasterDepartment> masterDepartments_;
    RecordList<DepartmentParticipantTitle> titles_;
    RecordList<MasterDepartmentParticipantTitle> masterTitles_;
    QPointer<AlertViewController> popover_;
    QDialog *editorDialog_ = nullptr;
};

class DepartmentsWindowController : public WindowController {
    Q_OBJECT
public:
    explicit DepartmentsWindowController(QObject *parent = nullptr);
    DepartmentsViewController *contentViewController() const { return content_; }
    // "%@ - Departments/Titles"
    static QString windowTitleForDocumentDisplayName(const QString &baseFileName);

    // The document's departments window (manageProjectDepartments:): an open one comes to the front, else a
    // new one opens on the production; its Breakdown Report button asks `breakdownReport` for the selected
    // department and is hidden without one.
    static DepartmentsWindowController *
    openForDocument(WindowControllerRegistry *document, std::shared_ptr<Production> production,
                    const QString &baseFileName,
                    std::function<void(std::shared_ptr<Department>)> breakdownReport);
    // The master departments and titles (manageDepartments:), run modally until the window closes.
    static void runMasterDepartments();
    // closeDepartments: closes the window as its close button does (ending a modal run).
    void closeDepartments();

protected:
    QWidget *loadWindow() override;
    void windowDidLoad() override;
    void windowWillClose() override;

private:
    DepartmentsViewController *content_;
    bool runsModally_ = false;
};
