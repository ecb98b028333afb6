#pragma once

#include <QWidget>

#include <memory>

class Department;
class MasterDepartment;
class QLineEdit;
class DepartmentsDepartmentCellView;

class DepartmentsDepartmentCellDelegate {
public:
    virtual ~DepartmentsDepartmentCellDelegate() = default;
    virtual void departmentsDepartmentCellWantsToEditDepartment(DepartmentsDepartmentCellView *cell) = 0;
};

// One row of the departments list: the department's title (production mode) or the master department's,
// on the scene-breakdown colour when the master department is part of the scene breakdown. The list keeps
// the mouse: selecting, double-clicking and dragging a row work over the cell.
class DepartmentsDepartmentCellView : public QWidget {
    Q_OBJECT
public:
    explicit DepartmentsDepartmentCellView(QWidget *parent = nullptr);

    std::shared_ptr<Department> department() const { return department_; }
    // Shows the title; the field is read-only for a department locked by the system.
    void setDepartment(std::shared_ptr<Department> department);
    std::shared_ptr<MasterDepartment> masterDepartment() const { return masterDepartment_; }
    // Shows the title, white on "korvaneCyan" when includeInSceneBreakdownFlag is 1, else in the default
    // colours.
    void setMasterDepartment(std::shared_ptr<MasterDepartment> masterDepartment);
    // editDepartment: tells the delegate that the cell's record is to be edited.
    void editDepartment();
    DepartmentsDepartmentCellDelegate *delegate() const { return delegate_; }
    void setDelegate(DepartmentsDepartmentCellDelegate *delegate) { delegate_ = delegate; }

    QLineEdit *tfTitle = nullptr;

private:
    void showBackground(const QColor &background, const QColor &text);

    std::shared_ptr<Department> department_;
    std::shared_ptr<MasterDepartment> masterDepartment_;
    DepartmentsDepartmentCellDelegate *delegate_ = nullptr;
};
