/*
 * Puts a projects view into a scheduling-service window and gives it the window's dialog, which
 * the view's Done button then ends.
 */
#include "cloud/ScheduleSystemProjectsWindowController.h"

ScheduleSystemProjectsWindowController::ScheduleSystemProjectsWindowController(QObject *parent)
    : ScheduleSystemWindowController(QStringLiteral("scheduleSystemProjectsWindowController"),
                                     new ScheduleSystemProjectsViewController, parent),
      view_(static_cast<ScheduleSystemProjectsViewController *>(contentViewController()))
{
    view_->setHostDialog(dialog());
}
