#include "cloud/ScheduleSystemUserAccountWindowController.h"

ScheduleSystemUserAccountWindowController::ScheduleSystemUserAccountWindowController(QObject *parent)
    : ScheduleSystemWindowController(QStringLiteral("scheduleSystemUserAccountWindowController"),
                                     new ScheduleSystemUserAccountViewController, parent),
      view_(static_cast<ScheduleSystemUserAccountViewController *>(contentViewController()))
{
    view_->setHostDialog(dialog());
}
