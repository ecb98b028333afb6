#pragma once

// The view of the shot window's script pane: it holds the script text views and the lining columns, passes
// mouse movement to the pane, and draws on a white page the coverage of other shots the pane gathered and
// placed (each line in its camera body's colour, a wild track's in the production's wild-track colour, with
// its slate label, and the shot look when the production shows it). y grows down.
//
// Only the lines whose area meets the rectangle being repainted are drawn. The colours and the shot-look
// setting are read at every drawing, so a change of colour needs only a repaint.

#include "platform/data/production/ProductionLining.h"

#include <QHash>
#include <QRect>
#include <QWidget>
#include <memory>

class Production;
class QPainter;
class ShotScriptViewController;

class ShotScriptView : public QWidget {
    Q_OBJECT
public:
    explicit ShotScriptView(QWidget *parent = nullptr);

    const SceneCoverageList &coverage() const { return coverage_; }
    void setCoverage(SceneCoverageList coverage) { coverage_ = std::move(coverage); }
    ShotScriptViewController *shotScriptViewDelegate() const { return shotScriptViewDelegate_; }
    void setShotScriptViewDelegate(ShotScriptViewController *pane) { shotScriptViewDelegate_ = pane; }
    std::shared_ptr<Production> production() const { return production_; }
    void setProduction(std::shared_ptr<Production> production) { production_ = std::move(production); }
    // Drops the reference to the pane.
    void clear() { shotScriptViewDelegate_ = nullptr; }

    // The area of a coverage record: x 178 + 30 × (columns − 1), y its scene's top, 555 wide, its scene's
    // height.
    QRect areaOf(const SceneCoverage &record) const;
    // drawRect: the page and the coverage lines whose area meets `dirty`, with `painter`.
    void drawRect(QPainter &painter, const QRect &dirty);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::shared_ptr<Production> production_;
    ShotScriptViewController *shotScriptViewDelegate_ = nullptr;
    SceneCoverageList coverage_;
};
