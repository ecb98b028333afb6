#pragma once

#include "ui/MinimalWindowController.h"

// The production's or the master report groups (storyboard "ReportGroups").
class ReportGroupsWindowController : public MinimalWindowController {
    Q_OBJECT
public:
    explicit ReportGroupsWindowController(QObject *parent = nullptr);
};
