#pragma once

#include "breakdown/BreakdownPickerSheet.h"
#include "platform/data/Record.h"

#include <memory>

class Department;
class Production;
class Scene;
class SelectDepartmentsViewController;

// Told by the department picker; the delegate ends the sheet.
class SelectDepartmentsViewDelegate {
public:
    virtual ~SelectDepartmentsViewDelegate() = default;
    // selectDepartmentsView:selectedDepartments: the rows selected, in row order.
    virtual void selectDepartmentsViewSelectedDepartments(SelectDepartmentsViewController *picker,
                                                          const RecordList<Department> &departments) = 0;
    // selectDepartmentsViewWantsToCancel:
    virtual void selectDepartmentsViewWantsToCancel(SelectDepartmentsViewController *picker) = 0;
};

// The sheet that picks departments to add to a scene: the production's departments the scene does not list
// yet. Several can be selected; Save is enabled while one is.
class SelectDepartmentsViewController : public BreakdownPickerSheet {
    Q_OBJECT
public:
    explicit SelectDepartmentsViewController(QObject *parent = nullptr);
    ~SelectDepartmentsViewController() override;
    QString guardName() const override { return QStringLiteral("Select Departments"); }

    void setDelegate(SelectDepartmentsViewDelegate *delegate) { delegate_ = delegate; }
    void setProduction(const std::shared_ptr<Production> &production) { production_ = production; }
    void setScene(const std::shared_ptr<Scene> &scene) { scene_ = scene; }
    const RecordList<Department> &departments() const { return departments_; }

    void save(QObject *sender = nullptr) override;
    void cancel(QObject *sender = nullptr) override;

    QListWidget *tvDepartments() const { return list(); }

protected:
    void fill() override;

private:
    SelectDepartmentsViewDelegate *delegate_ = nullptr;
    std::shared_ptr<Production> production_;
    std::shared_ptr<Scene> scene_;
    RecordList<Department> departments_;
};
