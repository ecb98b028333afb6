/*
 * Puts a login view into a scheduling-service window and gives it the window's dialog, so the view
 * can end that modal session.
 */
#include "cloud/ScheduleSystemLoginWindowController.h"

ScheduleSystemLoginWindowController::ScheduleSystemLoginWindowController(QObject *parent)
    : ScheduleSystemWindowController(QStringLiteral("scheduleSystemLoginWindowController"),
                                     new ScheduleSystemLoginViewController, parent),
      view_(static_cast<ScheduleSystemLoginViewController *>(contentViewController()))
{
    view_->setHostDialog(dialog());
}
