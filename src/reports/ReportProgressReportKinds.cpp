/*
 * Picks the concrete report class for a request and hands it over as the shared base type, so
 * callers never name a style. The partial report is settled first; otherwise the number comes from
 * the production's settings. Each branch moves the shared pointers into the report it builds.
 */
#include "reports/ReportPartialProgressStyle1.h"
#include "reports/ReportProgressReportStyle3.h"

#include "platform/data/Constants.h"
#include "platform/data/Production.h"

#include <stdexcept>

std::unique_ptr<ReportProgressReport>
ReportProgressReport::make(Kind kind, std::shared_ptr<Production> production,
                           std::shared_ptr<StripBoardDay> shootDay, bool includeOtherUnits, qint64 version,
                           const PrintInfo &printInfo, std::shared_ptr<Episode> episode)
{
    // Returns before the style setting is read, so an unsupported style number cannot stop a
    // partial report.
    if (kind == Kind::Partial)
        return std::make_unique<ReportPartialProgressStyle1>(std::move(production), std::move(shootDay),
                                                             includeOtherUnits, version, printInfo,
                                                             std::move(episode));
    // Read before `production` is moved below. Without a production the style is 1.
    const qint64 style =
        production ? production->settingValueForKey(KORVANEProgressReportStyle).toLongLong() : 1;
    switch (style) {
    // Zero is what toLongLong gives for a value that holds no number, so an unset style ends up
    // here.
    case 0:
    case 1:
        return std::make_unique<ReportProgressReportStyle1>(std::move(production), std::move(shootDay),
                                                            includeOtherUnits, version, printInfo,
                                                            std::move(episode));
    case 2:
        return std::make_unique<ReportProgressReportStyle2>(std::move(production), std::move(shootDay),
                                                            includeOtherUnits, version, printInfo,
                                                            std::move(episode));
    case 3:
        return std::make_unique<ReportProgressReportStyle3>(std::move(production), std::move(shootDay),
                                                            includeOtherUnits, version, printInfo,
                                                            std::move(episode));
    // Negative numbers land here as well.
    default:
        throw std::runtime_error("The production's progress report style is not one of 1, 2 and 3.");
    }
}
