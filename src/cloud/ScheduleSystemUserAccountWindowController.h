#pragma once

#include "cloud/ScheduleSystemUserAccountViewController.h"
#include "cloud/ScheduleSystemWindowController.h"

// The account window (create an account, or sign in and update it), with the account view as its content.
class ScheduleSystemUserAccountWindowController : public ScheduleSystemWindowController {
    Q_OBJECT
public:
    explicit ScheduleSystemUserAccountWindowController(QObject *parent = nullptr);
    ScheduleSystemUserAccountViewController *accountView() const { return view_; }

private:
    ScheduleSystemUserAccountViewController *view_;
};
