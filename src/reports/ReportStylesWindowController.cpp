#include "reports/ReportStylesWindowController.h"

ReportStylesWindowController::ReportStylesWindowController(QObject *parent)
    : MinimalWindowController(QStringLiteral("reportStylesWindowController"),
                              QStringLiteral("Report Layouts"), nullptr, parent)
{
}
