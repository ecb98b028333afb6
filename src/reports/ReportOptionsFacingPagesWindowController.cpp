/*
 * Wraps a new ReportOptionsFacingPage in a titled window and gives typed access to it.
 */
#include "reports/ReportOptionsFacingPagesWindowController.h"

#include "reports/ReportOptionsFacingPage.h"

ReportOptionsFacingPagesWindowController::ReportOptionsFacingPagesWindowController(QObject *parent)
    : MinimalWindowController(QStringLiteral("reportOptionsFacingPageWindowController"),
                              QStringLiteral("Report Options"), new ReportOptionsFacingPage, parent)
{
}

ReportOptionsFacingPage *ReportOptionsFacingPagesWindowController::reportOptions() const
{
    // Unchecked: the content controller must remain the page created in the constructor.
    return static_cast<ReportOptionsFacingPage *>(contentViewController());
}
