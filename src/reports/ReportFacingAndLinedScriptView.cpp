/*
 * Prints pages taken from other report views as one job, one per sheet. Entries without a view are
 * dropped at construction, so page numbers count the remaining ones and later code uses each view
 * without a test.
 */
#include "reports/ReportFacingAndLinedScriptView.h"

#include <QPainter>

ReportFacingAndLinedScriptView::ReportFacingAndLinedScriptView(QList<PageView> pages,
                                                               const PrintInfo &printInfo)
    : ReportView(printInfo), pages_(std::move(pages))
{
    pages_.removeIf([](const PageView &p) { return !p.view; });
}

QRectF ReportFacingAndLinedScriptView::frameOfPage(int k) const
{
    if (k < 0 || k >= pages_.size())
        return {};
    const QSizeF own = pages_.at(k).view->paperSize();
    return QRectF(0, paperSize().height() * k, own.width(), own.height());
}

int ReportFacingAndLinedScriptView::drawPage(QPainter &painter, int page)
{
    // A page outside the list draws nothing and still returns the count.
    if (page < 0 || page >= pages_.size())
        return pageCount();
    const PageView &pageView = pages_.at(page);
    // Keeps this page's clip and painter changes from reaching the next page.
    painter.save();
    // A page view draws within its own frame, as a subview is drawn.
    painter.setClipRect(QRectF(QPointF(0, 0), pageView.view->paperSize()), Qt::IntersectClip);
    pageView.view->drawPage(painter, pageView.page);
    painter.restore();
    return pageCount();
}
