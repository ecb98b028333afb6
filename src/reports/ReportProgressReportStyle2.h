#pragma once

#include "reports/ReportProgressReport.h"

#include <QPainterPath>
#include <QStringList>

#include <memory>

// The daily progress report in its second style: for one shoot day and one episode, a top block on page 1
// (times of the day; the day's locations and the scenes completed, partly shot, added, omitted and
// reshot, the wild tracks and the camera and sound rolls), the script totals and the running-time grid, then
// a grid of the scenes credited on the day, with their eighths and times before, today and to date, and the
// day's notes, flowing over as many pages as they need.
//
// Every figure is gathered once, when the report is made. One layout counts and draws: the scenes left to
// list, the notes label and where a note goes on are state of the walk, so a page drawn alone is the page
// printed, and a second print starts from the full list. The report writes nothing.
class ReportProgressReportStyle2 : public ReportProgressReport {
public:
    // initWithProduction:shootDay:includeOtherUnits:version:printInfo:episode:
    ReportProgressReportStyle2(std::shared_ptr<Production> production,
                               std::shared_ptr<StripBoardDay> shootDay, bool includeOtherUnits,
                               qint64 version, const PrintInfo &printInfo, std::shared_ptr<Episode> episode);
    ~ReportProgressReportStyle2() override;

    // The credited figures, today's and the earlier days'.
    struct Figures {
        qint64 todayEighthsCredited = 0, previousEighthsCredited = 0;
        qint64 todayScenesCredited = 0, previousScenesCredited = 0;
        qint64 todayERTSeconds = 0, previousERTSeconds = 0;
        qint64 todayToBeShotSeconds = 0, previousToBeShotSeconds = 0;
        qint64 todayARTSeconds = 0, previousARTSeconds = 0;
        qint64 eighthsNotCredited = 0;
    };
    const Figures &figures() const { return figures_; }
    const QString &shootLocations() const { return shootLocations_; }
    const QString &scenesCompleted() const { return scenesCompleted_; }
    const QString &scenesPartial() const { return scenesPartial_; }
    const QString &wildTracks() const { return wildTracks_; }
    const RecordList<Scene> &scenesCredited() const { return scenesCredited_; }

    // The texts of one row of the scene grid, left to right: the scene, the eighths before, today, to date
    // and remaining, the estimate, the time before, today, to date and remaining, and the time over or
    // under.
    QStringList sceneRow(const Scene &scene) const;
    // The "+" and "-" cells of a running-time row: the time over the estimate, or under it; both empty
    // when it is met.
    static std::pair<QString, QString> differenceCells(qint64 ert, qint64 art);

    // How much the status table grew to hold its texts whole (0 when every text fits its band).
    qreal statusGrowth() const { return statusGrowth_; }

protected:
    // A report of the same figures and status block, in a style of its own.
    ReportProgressReportStyle2(std::shared_ptr<Production> production,
                               std::shared_ptr<StripBoardDay> shootDay, bool includeOtherUnits,
                               qint64 version, const PrintInfo &printInfo, std::shared_ptr<Episode> episode,
                               Style style);
    void layout(ReportLayoutPass &pass) override;
    // How this style's shared pieces stand: its setups, entries, times and header.
    static Style secondStyle();

    // The status block at the top of the first page (times of the day at its left), from its body top and
    // on over the next page where it must, its rules added to `frame` for the caller to stroke over the
    // page's texts.
    void drawTopBlock(ReportLayoutPass &pass, QPainterPath &frame);
    // The offsets below the status block's top at the foot of each of its bands, the last its bottom.
    QList<qreal> statusBands() const;
    // The script totals grid, and the running-time grid, with their top left corner at (x0, y0), their rules
    // added to `frame`; the totals show the seconds added and omitted today when `changeSeconds`.
    void drawTotals(ReportLayoutPass &pass, QPainterPath &frame, qreal x0, qreal y0, bool changeSeconds);
    void drawRunningTimes(ReportLayoutPass &pass, QPainterPath &frame, qreal x0, qreal y0);
    // The estimate of the script now: as scripted, with every scene added and cut on the days so far.
    qint64 scriptSecondsNow() const;

private:
    struct Walk;

    void gather();
    qint64 remainingHeight() const;
    void measureStatus();
    void drawGrids(ReportLayoutPass &pass, QPainterPath &frame);
    void addBoxesForSceneAt(ReportLayoutPass &pass, qreal y, bool fill);
    void drawGridHeading(ReportLayoutPass &pass, qreal y);

    Figures figures_;
    bool partials_ = false;
    QString shootLocations_;
    QString scenesCompleted_;
    QString scenesPartial_;
    QString wildTracks_;
    RecordList<Scene> scenesCredited_;
    // The status table's bands: how much each grew past its own height.
    QList<qreal> bandGrowth_;
    // The font each band's value is set in: the regular font, or smaller where the first page is short.
    QList<QFont> bandFonts_;
    qreal statusGrowth_ = 0;
};
