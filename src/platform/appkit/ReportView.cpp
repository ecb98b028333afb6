#include "platform/appkit/ReportView.h"

#include <QPainter>

ReportView::ReportView(const PrintInfo &printInfo) : printInfo_(printInfo) {}

ReportView::~ReportView() = default;

qint64 ReportView::printableWidth() const
{
    return qint64(paperSize().width() - printInfo_.leftMargin() - printInfo_.rightMargin());
}

QRectF ReportView::rectForPage(qint64 page) const
{
    const QSizeF paper = paperSize();
    return QRectF(0, paper.height() * qreal(page - 1), paper.width(), paper.height());
}

QRectF ReportView::bounds()
{
    const int count = pageCount();
    return rectForPage(1).united(rectForPage(qMax(1, count)));
}

QRectF ReportLayoutPass::pageRect() const
{
    return QRectF(0, paper_.height() * page_, paper_.width(), paper_.height());
}

QRectF ReportLayoutPass::drawRect() const
{
    if (target_ < 0)
        return {};
    return QRectF(0, paper_.height() * target_, paper_.width(), paper_.height());
}

bool ReportLayoutPass::needsDrawing(const QRectF &rect) const
{
    if (!painter())
        return false;
    const QRectF target = drawRect();
    // A line has no height or width; test it as a thin rectangle.
    const QRectF tested =
        rect.normalized().adjusted(0, 0, rect.width() == 0 ? 0.01 : 0, rect.height() == 0 ? 0.01 : 0);
    return target.intersects(tested);
}

int PagedReportView::pageCount()
{
    ReportLayoutPass pass(paperSize(), nullptr, -1);
    layout(pass);
    lastPageCount_ = pass.pageCount();
    return lastPageCount_;
}

int PagedReportView::drawPage(QPainter &painter, int page)
{
    const QSizeF paper = paperSize();
    painter.save();
    painter.setClipRect(QRectF(QPointF(0, 0), paper), Qt::IntersectClip);
    painter.translate(0, -paper.height() * page);
    ReportLayoutPass pass(paper, &painter, page);
    layout(pass);
    painter.restore();
    lastPageCount_ = pass.pageCount();
    return lastPageCount_;
}
