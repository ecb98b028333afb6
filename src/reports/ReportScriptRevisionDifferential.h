#pragma once

#include "platform/data/Record.h"
#include "reports/ReportPageFrame.h"

#include <QList>
#include <QString>

#include <memory>

class Production;
class Scene;
class ScriptRevision;

// "SCRIPT REVISION DIFFERENTIAL": one row per current scene of a revision with its length in pages and its
// running time in its previous version and in this revision, the differences, and the total differences.
class ReportScriptRevisionDifferential : public ReportPageFrame {
public:
    // One row's figures. A scene without a previous version shows "N/A" there and counts it as 0; a scene no
    // longer included counts 0 for its current figures.
    struct Row {
        QString sceneNumber;
        bool hasPrevious = false;
        qint64 previousEighths = 0;
        qint64 currentEighths = 0;
        qint64 previousSeconds = 0;
        qint64 currentSeconds = 0;
        qint64 eighthsDifference() const { return currentEighths - previousEighths; }
        qint64 secondsDifference() const { return currentSeconds - previousSeconds; }
    };

    // initWithProduction:scriptRevision:previousScriptRevision:printInfo:
    // Holds the current scenes of the revision's episode until the report goes.
    ReportScriptRevisionDifferential(std::shared_ptr<Production> production,
                                     std::shared_ptr<ScriptRevision> scriptRevision,
                                     std::shared_ptr<ScriptRevision> previousScriptRevision,
                                     const PrintInfo &printInfo);
    ~ReportScriptRevisionDifferential() override;

    const QList<Row> &rows() const { return rows_; }
    qint64 totalEighthsDifference() const { return totalEighths_; }
    qint64 totalSecondsDifference() const { return totalSeconds_; }
    std::shared_ptr<ScriptRevision> previousScriptRevision() const { return previousScriptRevision_; }

    // Header rectangles of page p, beside the frame's.
    QRectF rectForRevisionTitle(int page) const;
    QRectF rectForColumnHeadings(int page) const;
    QRectF rectForLine(float y) const;
    // The rows a page holds: the page height less the margins and the header and footer zones.
    qint64 rowBudget() const;
    // The production title line: the title, with " - EP: " and the episode number when the production has
    // two or more episodes.
    // How far the production's title grew past its line: the header's lower lines and the rows move down.
    qreal titlesGrowth() const;
    QString screenPlayTitle() const;

protected:
    void layout(ReportLayoutPass &pass) override;

private:
    void addHeaderForPage(ReportLayoutPass &pass, int page);
    void addRow(ReportLayoutPass &pass, qreal y, const Row &row);
    qreal firstRowY(int page) const;

    std::shared_ptr<ScriptRevision> scriptRevision_;
    std::shared_ptr<ScriptRevision> previousScriptRevision_;
    RecordList<Scene> scenes_;
    QList<Row> rows_;
    qint64 totalEighths_ = 0;
    qint64 totalSeconds_ = 0;
};
