#include "dailies/ReportGroupsWindowController.h"

ReportGroupsWindowController::ReportGroupsWindowController(QObject *parent)
    : MinimalWindowController(QStringLiteral("reportGroupsWindowController"), QStringLiteral("Report Groups"),
                              nullptr, parent)
{
}
