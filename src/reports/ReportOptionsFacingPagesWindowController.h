#pragma once

#include "ui/MinimalWindowController.h"

class ReportOptionsFacingPage;

// The report options window (storyboard "ReportOptionsFacingPage"), run modally by the production's menu.
class ReportOptionsFacingPagesWindowController : public MinimalWindowController {
    Q_OBJECT
public:
    explicit ReportOptionsFacingPagesWindowController(QObject *parent = nullptr);
    ReportOptionsFacingPage *reportOptions() const;
};
