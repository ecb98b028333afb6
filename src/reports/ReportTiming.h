#pragma once

#include "platform/data/Record.h"
#include "reports/ReportPageFrame.h"

#include <QHash>
#include <memory>

class Scene;
class ScriptRevision;

// The timing report of a script revision: every current scene of its episode in order, under act headings
// when the scenes have acts, with heading and slug, the days it was started and credited, its estimated and
// actual running times and their difference; an omitted scene names the revision that omitted it. Each act
// ends with its totals, the report with the totals of all scenes. Headings and slugs wrap and their rows
// grow; a row taller than a page goes on over the next.
class ReportTiming : public ReportPageFrame {
public:
    // initWithProduction:scriptRevision:printInfo:
    ReportTiming(std::shared_ptr<Production> production, std::shared_ptr<ScriptRevision> scriptRevision,
                 const PrintInfo &printInfo);
    ~ReportTiming() override;

    // The totals of a run of scenes, in whole seconds.
    struct Totals {
        qint64 scenes = 0;
        qint64 started = 0;
        qint64 credited = 0;
        qint64 ert = 0;
        qint64 art = 0;
    };
    // The totals of the whole report, as its last row prints them.
    Totals reportTotals() const;

protected:
    void layout(ReportLayoutPass &pass) override;

private:
    struct Walk;

    void addHeaderWithHeadings(ReportLayoutPass &pass, int page);
    QString dayLabel(const QString &stripBoardDayUUID) const;
    bool isMarked(const Scene &scene) const;
    void drawTotals(ReportLayoutPass &pass, qreal y, const Totals &totals, bool act);
    qreal bodyTopOf(int page) const;
    qreal budget() const;
    // The production's title as the header prints it, and how far the two titles grew past a line each.
    QString screenPlayTitle() const;
    qreal titlesGrowth() const;
    qreal slugWidth() const;

    std::shared_ptr<ScriptRevision> scriptRevision_;
    std::shared_ptr<ScriptRevision> latestRevision_;
    RecordList<Scene> scenes_;
};
