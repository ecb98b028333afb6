#pragma once

#include "reports/ReportElementBreakdown.h"

// The breakdown of one department as a view of its own: the department form of the element breakdown,
// with the same notes, entries, orders and title, so it prints what that report prints. No command makes
// one; the departments list prints the element breakdown.
class ReportDepartmentBreakdown : public ReportElementBreakdown {
public:
    // initWithProduction:department:printInfo:
    ReportDepartmentBreakdown(std::shared_ptr<Production> production, std::shared_ptr<Department> department,
                              const PrintInfo &printInfo)
        : ReportElementBreakdown(std::move(production), std::move(department), printInfo)
    {
    }
};
