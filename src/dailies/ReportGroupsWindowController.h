#pragma once

#include "ui/MinimalWindowController.h"

class ReportGroupsViewController;

// The production's or the master report groups (storyboard "ReportGroups"). Titled "Master Report Groups",
// or for a production "<file name> - Report Groups".
class ReportGroupsWindowController : public MinimalWindowController {
    Q_OBJECT
public:
    explicit ReportGroupsWindowController(QObject *parent = nullptr);

    ReportGroupsViewController *reportGroupsViewController() const;

protected:
    QWidget *loadWindow() override;
    bool windowShouldClose() override;
    void windowWillClose() override;
};
