#pragma once

#include "platform/appkit/ReportView.h"

#include <QList>
#include <QRectF>
#include <memory>

// Ready-made pages printed in one job: each page view draws one printed page from its own top left corner
// (a page of a lined script, of a facing page ...), and the view stacks them one under the other, page k of
// the list on printed page k + 1. A page view keeps its own size at the top left of its page, whatever the
// paper.
class ReportFacingAndLinedScriptView : public ReportView {
public:
    // One page view: page `page` (from 0) of `view`.
    struct PageView {
        std::shared_ptr<ReportView> view;
        int page = 0;
    };

    // initWithPages:printInfo: (at least one page view)
    ReportFacingAndLinedScriptView(QList<PageView> pages, const PrintInfo &printInfo);

    const QList<PageView> &pages() const { return pages_; }
    // knowsPageRange: the number of page views.
    int pageCount() override { return int(pages_.size()); }
    // Draws page view `page` at the top left of its page, within its own size.
    int drawPage(QPainter &painter, int page) override;
    // Where page view k lies: (0, paper height x k, its own width, its own height).
    QRectF frameOfPage(int k) const;

private:
    QList<PageView> pages_;
};
