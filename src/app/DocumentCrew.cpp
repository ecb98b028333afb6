// The document's crew windows that open from its menus beside the crew and units windows (Document.cpp), and
// the department breakdown report they print.

#include "app/Document.h"
#include "app/MainWindow.h"
#include "crew/DepartmentsViewController.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/appkit/PrintOperation.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "reports/ReportElementBreakdown.h"

#include <QPrinter>

#include <stdexcept>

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
    PrintInfo info = PrintInfo::shared();
    info.setPaperSizeForSetting(currentProduction_->settingValueForKey(QXPaperSize));
    info.setMargins(20, 10, 45, 35);
    PrintInfo::setShared(info);
    ReportElementBreakdown report(currentProduction_, std::move(department), info);
    PrintOperation operation(report, info);
    operation.setShowsPrintPanel(true);
    operation.setJobTitle(report.reportTitle());
    // documentDidRunModalPrintOperation:success:contextInfo: does nothing.
    operation.runOperationModalForWindow(mainWindow(), [](bool) {});
    if (operation.result() == PrintOperation::Result::Failed)
        throw std::runtime_error(operation.errorString().toStdString());
}
