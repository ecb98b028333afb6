#pragma once

#include "ui/MinimalWindowController.h"

#include <memory>

class Production;

// The options of a report kept as one option string in the production's settings: report 1 the facing pages,
// report 2 the detailed editor's log.
class ReportOptionsFacingPage : public MinimalContentViewController {
    Q_OBJECT
public:
    explicit ReportOptionsFacingPage(QObject *parent = nullptr);

    // configureForProduction:report:
    // Titles the window after the production and the report and shows the report's options.
    void configureForProduction(const std::shared_ptr<Production> &production, int report);
    int report() const { return report_; }

private:
    int report_ = 0;
};
