#pragma once

#include "ui/MinimalWindowController.h"

// The production's or the master report layouts (storyboard "ReportStyles").
class ReportStylesWindowController : public MinimalWindowController {
    Q_OBJECT
public:
    explicit ReportStylesWindowController(QObject *parent = nullptr);
};
