#pragma once

#include "platform/appkit/PrintInfo.h"

#include <QRectF>
#include <QSizeF>

class QPainter;

// A printable report: a stack of paper-sized pages in one coordinate space (points, y down), page n (from 1)
// at rectForPage(n) = (0, H x (n - 1), W, H). A print operation asks for the page count, then has each page
// drawn on its own sheet.
class ReportView {
public:
    explicit ReportView(const PrintInfo &printInfo);
    virtual ~ReportView();
    ReportView(const ReportView &) = delete;
    ReportView &operator=(const ReportView &) = delete;

    const PrintInfo &printInfo() const { return printInfo_; }
    void setPrintInfo(const PrintInfo &printInfo) { printInfo_ = printInfo; }
    QSizeF paperSize() const { return printInfo_.paperSize(); }
    // Paper width less the left and right margins, truncated toward zero.
    qint64 printableWidth() const;

    // Counts the pages without drawing anything. At least 1 for a view that has something to print.
    virtual int pageCount() = 0;
    // Draws page `page` (from 0) with `painter` mapping the sheet's top left to the page's top left, one unit
    // one point. Returns the number of pages the drawing pass found in all, so a caller can tell a layout
    // that changed between counting and drawing.
    virtual int drawPage(QPainter &painter, int page) = 0;

    // Page `page` counted from 1, in the view's coordinates.
    QRectF rectForPage(qint64 page) const;
    // The union of the first and the last page.
    QRectF bounds();

private:
    PrintInfo printInfo_;
};

// One pass over a report's layout: the counting pass, or the drawing pass of one page. The report places its
// pieces the same way in both; only the drawing pass of the page being drawn hands out a painter.
class ReportLayoutPass {
public:
    // The page being laid out, from 0.
    int page() const { return page_; }
    // Pages found so far (the current one included).
    int pageCount() const { return page_ + 1; }
    // Begins the next page.
    void newPage() { ++page_; }
    // The current page in the view's coordinates.
    QRectF pageRect() const;
    // The top of the current page in the view's coordinates (H x page).
    qreal pageTop() const { return pageRect().top(); }

    bool isCounting() const { return target_ < 0; }
    // The painter, in the view's coordinates, while the page being drawn is laid out; null otherwise.
    QPainter *painter() const { return page_ == target_ ? painter_ : nullptr; }
    // The rectangle being drawn (the page being drawn); empty in the counting pass.
    QRectF drawRect() const;
    // True when `rect` is to be drawn now: this is the drawing pass, on the page being drawn, and `rect`
    // meets it.
    bool needsDrawing(const QRectF &rect) const;

private:
    friend class PagedReportView;
    ReportLayoutPass(QSizeF paper, QPainter *painter, int target)
        : paper_(paper), painter_(painter), target_(target)
    {
    }

    QSizeF paper_;
    QPainter *painter_ = nullptr;
    int target_ = -1;
    int page_ = 0;
};

// A report that paginates itself with one layout routine, run both to count its pages and to draw each of
// them, so the count always equals the pages drawn.
class PagedReportView : public ReportView {
public:
    using ReportView::ReportView;

    int pageCount() override;
    int drawPage(QPainter &painter, int page) override;
    // The page count of the last pass (0 before any).
    int lastPageCount() const { return lastPageCount_; }

protected:
    // Lays the report out: places every piece, calling pass.newPage() at each page break, and draws a piece
    // only through pass.painter() (or when pass.needsDrawing(rect)).
    virtual void layout(ReportLayoutPass &pass) = 0;

private:
    int lastPageCount_ = 0;
};
