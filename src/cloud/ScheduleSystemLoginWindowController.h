#pragma once

#include "cloud/ScheduleSystemLoginViewController.h"
#include "cloud/ScheduleSystemWindowController.h"

// The login window of the scheduling-service account, with the login view as its content.
class ScheduleSystemLoginWindowController : public ScheduleSystemWindowController {
    Q_OBJECT
public:
    explicit ScheduleSystemLoginWindowController(QObject *parent = nullptr);
    ScheduleSystemLoginViewController *loginView() const { return view_; }

private:
    ScheduleSystemLoginViewController *view_;
};
