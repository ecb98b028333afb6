// The document's crew windows that open from its menus beside the crew and units windows (Document.cpp), and
// the department breakdown report they print.

#include "app/Document.h"
#include "app/MainWindow.h"
#include "crew/DepartmentsViewController.h"
#include "platform/data/Production.h"
#include "reports/ReportElementBreakdown.h"
#include "reports/ReportPrintPath.h"

DepartmentsWindowController *Document::manageProjectDepartments(QObject *)
{
    return DepartmentsWindowController::openForDocument(
        this, currentProduction_, displayName(), [this](std::shared_ptr<Department> department) {
            breakdownReportForDepartment(std::move(department));
        });
}

void Document::breakdownReportForDepartment(std::shared_ptr<Department> department)
{
    if (!department || !currentProduction_)
        return;
    // The report's paper and margins stay on the shared page set-up for whatever prints next.
    ReportPrintPath path(*currentProduction_, {20, 10, 45, 35},
                         ReportPrintPath::SharedSetUp::KeepsReportPage);
    ReportElementBreakdown report(currentProduction_, std::move(department), path.printInfo());
    // documentDidRunModalPrintOperation:success:contextInfo: does nothing.
    path.print(mainWindow(), report, report.reportTitle(), false);
}
