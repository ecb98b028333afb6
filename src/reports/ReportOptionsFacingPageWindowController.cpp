/*
 * Builds the report options window around a new ReportOptionsFacingPage and hands that page back
 * typed.
 */
#include "reports/ReportOptionsFacingPageWindowController.h"

#include "reports/ReportOptionsFacingPage.h"

ReportOptionsFacingPageWindowController::ReportOptionsFacingPageWindowController(QObject *parent)
    : MinimalWindowController(QStringLiteral("reportOptionsFacingPageWindowController"),
                              QStringLiteral("Report Options"), new ReportOptionsFacingPage, parent)
{
}

ReportOptionsFacingPage *ReportOptionsFacingPageWindowController::reportOptions() const
{
    // The unchecked cast relies on the page the constructor passed in.
    return static_cast<ReportOptionsFacingPage *>(contentViewController());
}
