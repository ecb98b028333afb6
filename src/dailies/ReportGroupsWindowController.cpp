/*
 * Builds the window round a report group list and gives it a title that fits what the list shows.
 * The content view controller holds the data; this class supplies size and title, and passes the
 * closing steps on to it.
 */
#include "dailies/ReportGroupsWindowController.h"

#include "dailies/ReportGroupsViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"

#include <QDialog>
#include <QFileInfo>

ReportGroupsWindowController::ReportGroupsWindowController(QObject *parent)
    : MinimalWindowController(QStringLiteral("reportGroupsWindowController"),
                              QStringLiteral("Master Report Groups"), new ReportGroupsViewController, parent)
{
}

ReportGroupsViewController *ReportGroupsWindowController::reportGroupsViewController() const
{
    // The cast is unchecked and relies on the constructor always passing a
    // ReportGroupsViewController as the content.
    return static_cast<ReportGroupsViewController *>(contentViewController());
}

QWidget *ReportGroupsWindowController::loadWindow()
{
    QWidget *window = MinimalWindowController::loadWindow();
    window->resize(420, 380);
    // windowTitleForDocumentDisplayName:: a production's list is named after its file.
    const auto production = contentViewController()->production();
    // Otherwise the constructor's master title stays. completeBaseName drops only the last suffix,
    // so "Show.v2.db" gives "Show.v2 - Report Groups".
    if (production && !contentViewController()->managingMaster() && production->database())
        window->setWindowTitle(
            QStringLiteral("%1 - %2").arg(QFileInfo(production->database()->path()).completeBaseName(),
                                          localized(QStringLiteral("Report Groups"))));
    return window;
}

bool ReportGroupsWindowController::windowShouldClose()
{
    return reportGroupsViewController()->windowShouldClose();
}

void ReportGroupsWindowController::windowWillClose()
{
    // The list is cleaned up before the base class does its own closing work.
    reportGroupsViewController()->cleanHouse();
    MinimalWindowController::windowWillClose();
}
