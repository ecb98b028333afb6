#pragma once

#include "reports/ReportProgressReport.h"

#include <QHash>
#include <QStringList>

#include <array>
#include <memory>

// The daily progress report in its first style: for one shoot day and one episode, a summary block on page 1
// (times of the day; eighths, scenes, setups, estimated and actual running times and wild tracks today, on
// the earlier days and to date; the script as scripted, added, cut, current and remaining; camera and sound
// rolls and retakes; two running-time projections), then the lists of the day (scenes fully and partially
// credited, setups, wild tracks), the weather and the day's notes, flowing over as many pages as they need.
//
// Every figure is gathered once, when the report is made. One layout counts and draws: the working lists, the
// weather and notes flags and where a note goes on are state of the walk, so a page drawn alone is the page
// printed, and a second print starts from the full lists. The report writes nothing.
class ReportProgressReportStyle1 : public ReportProgressReport {
public:
    // initWithProduction:shootDay:includeOtherUnits:version:printInfo:episode:
    ReportProgressReportStyle1(std::shared_ptr<Production> production,
                               std::shared_ptr<StripBoardDay> shootDay, bool includeOtherUnits,
                               qint64 version, const PrintInfo &printInfo, std::shared_ptr<Episode> episode);
    ~ReportProgressReportStyle1() override;

    // The figures, as the summary block prints them.
    struct Figures {
        qint64 todayEighthsCredited = 0, previousEighthsCredited = 0;
        qint64 todayScenesCredited = 0, previousScenesCredited = 0;
        qint64 todaySetups = 0, previousSetups = 0;
        qint64 todayERTSeconds = 0, previousERTSeconds = 0;
        qint64 todayARTSeconds = 0, previousARTSeconds = 0;
        qint64 todayWildTracks = 0, previousWildTracks = 0;
        qint64 todayScenesAdded = 0, todayEighthsAdded = 0, todayScenesCut = 0, todayEighthsCut = 0;
        qint64 previousScenesAdded = 0, previousEighthsAdded = 0, previousScenesCut = 0,
               previousEighthsCut = 0;
        qint64 scriptedEighths = 0, scriptedScenes = 0;
        qint64 estimatedTimeNotCredited = 0, eighthsNotCredited = 0;
    };
    const Figures &figures() const { return figures_; }
    const RecordList<Scene> &scenesFullyCredited() const { return scenesFullyCredited_; }
    const RecordList<Scene> &scenesPartiallyCredited() const { return scenesPartiallyCredited_; }
    const QStringList &setupsToday() const { return setupsToday_; }

    // The projection of the running time from the time shot per page so far, in whole seconds (rounded).
    static qint64 projectedSeconds(qint64 eighthsShot, qint64 secondsShot, qint64 eighthsNotCredited);
    // The ratio of minutes shot per page shot, as printed ("0" when nothing is shot).
    static QString ratioText(qint64 eighthsShot, qint64 secondsShot);

protected:
    // A report of the same figures in a style of its own.
    ReportProgressReportStyle1(std::shared_ptr<Production> production,
                               std::shared_ptr<StripBoardDay> shootDay, bool includeOtherUnits,
                               qint64 version, const PrintInfo &printInfo, std::shared_ptr<Episode> episode,
                               Style style);
    void layout(ReportLayoutPass &pass) override;

    // A row of the summary's lower rows and of the partial report's today block: its label, and its text
    // in the room right of the label, wrapped there; the row grows by `growth` to hold it.
    struct TextRow {
        QString label;
        QString text;
        qreal x = 0;
        qreal width = 0;
        QFont font;
        qreal growth = 0;
    };
    // The row of `label` (in the bold font, from `labelX`) and `text`, the text from `textX` or clear of the
    // label, to the grid's right edge, in a row of 15 points.
    static TextRow textRow(const QString &label, qreal labelX, const QString &text, qreal textX,
                           const QFont &font);

    // Sets the rows `shrinking` a point smaller at a time, as far as the floor, while the first page's
    // blocks, `height` deep without the rows' growth, reach past its bottom limit; the rows' growth.
    qreal fitRows(QList<TextRow> &rows, const QList<int> &shrinking, qreal height) const;

private:
    void gather();
    void drawSummary(ReportLayoutPass &pass);
    // The summary's row tops below its headings, and the bottom of the last row.
    std::array<qreal, 9> rowTops() const;

    Figures figures_;
    QList<TextRow> lowerRows_;
};
