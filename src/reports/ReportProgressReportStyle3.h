#pragma once

#include "reports/ReportProgressReportStyle2.h"

// The daily progress report in its third style: for one shoot day and one episode, the status block of the
// second style on page 1 (times of the day, locations and scenes completed, partly shot, added, omitted and
// reshot, wild tracks and rolls), the day's overtime and the running-time table at its left and the script
// totals at its right; then the lists of the first style (scenes fully and partly credited, setups, wild
// tracks), the weather and the day's notes, flowing over as many pages as they need.
//
// The figures are those of the second style, but for one thing: a credit of a day the report does not count
// takes no share of a scene's estimate. The report writes nothing.
class ReportProgressReportStyle3 : public ReportProgressReportStyle2 {
public:
    // initWithProduction:shootDay:includeOtherUnits:version:printInfo:episode:
    ReportProgressReportStyle3(std::shared_ptr<Production> production,
                               std::shared_ptr<StripBoardDay> shootDay, bool includeOtherUnits,
                               qint64 version, const PrintInfo &printInfo, std::shared_ptr<Episode> episode);
    ~ReportProgressReportStyle3() override;

    const RecordList<Scene> &scenesFullyCredited() const { return scenesFullyCredited_; }
    const RecordList<Scene> &scenesPartiallyCredited() const { return scenesPartiallyCredited_; }
    const QStringList &setupsToday() const { return setupsToday_; }
    // The left edge of the totals table: the paper's width less 293, whatever the margins.
    qreal totalsLeft() const;

protected:
    void layout(ReportLayoutPass &pass) override;

private:
    static Style thirdStyle();
    void drawOvertime(ReportLayoutPass &pass, QPainterPath &frame, qreal top);
};
