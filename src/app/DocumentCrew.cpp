// The document's crew windows that open from its menus beside the crew and units windows (Document.cpp).

#include "app/Document.h"
#include "app/DocumentReports.h"
#include "app/MainWindow.h"
#include "crew/DepartmentsViewController.h"
#include "platform/data/Production.h"

DepartmentsWindowController *Document::manageProjectDepartments(QObject *)
{
    return DepartmentsWindowController::openForDocument(
        this, currentProduction_, displayName(), [this](std::shared_ptr<Department> department) {
            reports_->breakdownReportForDepartment(std::move(department));
        });
}
