#pragma once

#include "reports/ReportProgressReportStyle1.h"

// The partial progress report: the day so far, as the lunch report sends it. For one shoot day and one
// episode, a box on page 1 with the times of the day and today's table (pages, scenes, setups, estimated and
// actual running times and their difference, wild tracks, scenes and pages added and cut) over the scenes
// added and cut, the rolls and the retakes; then the lists of the day, the weather and the day's notes.
//
// Its figures are the first style's of today's days. The report writes nothing.
class ReportPartialProgressStyle1 : public ReportProgressReportStyle1 {
public:
    // initWithProduction:shootDay:includeOtherUnits:version:printInfo:episode:
    ReportPartialProgressStyle1(std::shared_ptr<Production> production,
                                std::shared_ptr<StripBoardDay> shootDay, bool includeOtherUnits,
                                qint64 version, const PrintInfo &printInfo, std::shared_ptr<Episode> episode);
    ~ReportPartialProgressStyle1() override;

protected:
    void layout(ReportLayoutPass &pass) override;

private:
    static Style partialStyle();
    void drawTodayBlock(ReportLayoutPass &pass);
    // The tops of the five rows below today's figures, and the bottom of the last.
    std::array<qreal, 6> todayRowTops() const;
    QList<TextRow> todayRows_;
};
