#pragma once

#include "cloud/ScheduleSystemProjectsViewController.h"
#include "cloud/ScheduleSystemWindowController.h"

// The My Projects window, with the projects view as its content.
class ScheduleSystemProjectsWindowController : public ScheduleSystemWindowController {
    Q_OBJECT
public:
    explicit ScheduleSystemProjectsWindowController(QObject *parent = nullptr);
    ScheduleSystemProjectsViewController *projectsView() const { return view_; }

private:
    ScheduleSystemProjectsViewController *view_;
};
