// The document's log and list reports (the editor's log by scene, the camera and sound rolls), printed
// through the one print path.

#include "app/Document.h"
#include "app/MainWindow.h"
#include "platform/data/Production.h"
#include "reports/ReportCameraRolls.h"
#include "reports/ReportEditorLog.h"
#include "reports/ReportPrintPath.h"
#include "reports/ReportSoundRolls.h"
#include "takes/CameraReloadWindowController.h"

void Document::menuRFullEditorsLogByScene(QObject *)
{
    if (!currentProduction_)
        return;
    ReportPrintPath path(*currentProduction_, {20, 10, 45, 35},
                         ReportPrintPath::SharedSetUp::KeepsReportPage);
    const auto report =
        ReportEditorLog::forEpisode(currentProduction_, path.printInfo(), lastSelectedEpisodeUUID());
    if (!report)
        return;
    // documentDidRunModalPrintOperation:success:contextInfo: does nothing.
    path.print(mainWindow(), *report, report->headerTitle(), false);
}

void Document::menuRCameraRolls(QObject *)
{
    if (!currentProduction_)
        return;
    std::shared_ptr<CameraRoll> selected;
    for (WindowController *controller : windowControllers()) {
        auto *rolls = dynamic_cast<CameraReloadWindowController *>(controller);
        if (!rolls)
            continue;
        rolls->showWindow();
        selected = rolls->selectedCameraRoll();
    }
    ReportPrintPath path(*currentProduction_, {20, 10, 35, 35},
                         ReportPrintPath::SharedSetUp::KeepsReportPage);
    ReportCameraRolls report(currentProduction_, path.printInfo(), std::move(selected));
    path.print(mainWindow(), report, report.headerTitle(), false);
}

void Document::menuRSoundRolls(QObject *)
{
    if (!currentProduction_)
        return;
    ReportPrintPath path(*currentProduction_, {20, 10, 35, 35},
                         ReportPrintPath::SharedSetUp::KeepsReportPage);
    ReportSoundRolls report(currentProduction_, path.printInfo());
    path.print(mainWindow(), report, report.headerTitle(), false);
}
