/*
 * Turns one layout routine into a page count, a print job or a single drawn page. run() opens the
 * first page, layout() calls newPage() at each break, and the pass decides there whether the next
 * page is drawn. To end early the pass throws Stop, which run() catches. A complete pass from the
 * first page leaves its page count and opening steps in the view, and drawPage() resumes from
 * those steps.
 */
#include "platform/appkit/ReportView.h"

#include <QPainter>

ReportView::ReportView(const PrintInfo &printInfo) : printInfo_(printInfo) {}

ReportView::~ReportView() = default;

void ReportView::setPrintInfo(const PrintInfo &printInfo)
{
    printInfo_ = printInfo;
    invalidateLayout();
}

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
    // Pages are stacked without gaps, so the first and last span them all: three pages 792 high
    // give y from 0 to 2376. A count of 0 still gives the first page.
    return rectForPage(1).united(rectForPage(qMax(1, count)));
}

PrintedPages ReportView::printPages(QPainter &painter, const std::function<bool(int)> &wanted,
                                    const std::function<bool()> &nextSheet, int counted,
                                    const std::function<bool()> &firstSheet)
{
    PrintedPages printed;
    printed.counted = counted >= 0 ? counted : pageCount();
    printed.found = printed.counted;
    for (int page = 0; page < printed.counted; ++page) {
        if (wanted && !wanted(page))
            continue;
        const auto &startSheet = printed.drawn > 0 ? nextSheet : firstSheet;
        if (startSheet && !startSheet()) {
            printed.sheetRefused = true;
            break;
        }
        const int found = drawPage(painter, page);
        ++printed.drawn;
        if (found != printed.counted) {
            printed.found = found;
            break;
        }
    }
    return printed;
}

void ReportLayoutPass::newPage()
{
    endPage();
    if (stopped_ || (endsWithPage_ && page_ >= onlyPage_)) {
        stopped_ = true;
        throw Stop{};
    }
    ++page_;
    // runFromStart() put a null entry at index 0, so the first break fills index 1, for page 1.
    // Marking the step as kept makes the next checkpoint() allocate a new one instead of
    // overwriting this state.
    if (pageSteps_) {
        pageSteps_->push_back(lastStep_);
        lastStepKept_ = true;
    }
    beginPage();
}

void ReportLayoutPass::beginPage()
{
    if (mode_ == Mode::Count)
        return;
    const bool wanted = mode_ == Mode::OnePage ? page_ == onlyPage_ : (!wanted_ || wanted_(page_));
    if (!wanted)
        return;
    const auto &startSheet = drawn_ > 0 ? nextSheet_ : firstSheet_;
    // The sheet is started before save(), since the painter may be inactive until firstSheet_ has
    // run. On refusal drawing_ is still false, so endPage() restores nothing.
    if (startSheet && !startSheet()) {
        sheetRefused_ = true;
        stopped_ = true;
        throw Stop{};
    }
    painter_->save();
    painter_->setClipRect(QRectF(QPointF(0, 0), paper_), Qt::IntersectClip);
    // With paper 792 high, page 2 moves up by 1584, which puts its top at the sheet's top. The
    // clip is set before this, in sheet coordinates.
    painter_->translate(0, -paper_.height() * page_);
    drawing_ = true;
    ++drawn_;
}

void ReportLayoutPass::endPage()
{
    if (!drawing_)
        return;
    painter_->restore();
    drawing_ = false;
}

QRectF ReportLayoutPass::pageRect() const
{
    return QRectF(0, paper_.height() * page_, paper_.width(), paper_.height());
}

QRectF ReportLayoutPass::drawRect() const
{
    return drawing_ ? pageRect() : QRectF();
}

bool ReportLayoutPass::needsDrawing(const QRectF &rect) const
{
    if (!drawing_)
        return false;
    // A line has no height or width; test it as a thin rectangle.
    const QRectF tested =
        rect.normalized().adjusted(0, 0, rect.width() == 0 ? 0.01 : 0, rect.height() == 0 ? 0.01 : 0);
    // intersects() is false for a rectangle without width or height, hence the added 0.01. A piece
    // that only touches the page's edge does not count either.
    return pageRect().intersects(tested);
}

bool PagedReportView::run(ReportLayoutPass &pass)
{
    try {
        pass.beginPage();
        layout(pass);
    } catch (const ReportLayoutPass::Stop &) {
        // The pass ended early on purpose; what it drew stands.
    } catch (...) {
        pass.endPage();
        throw;
    }
    pass.endPage();
    return !pass.stopped_;
}

bool PagedReportView::runFromStart(ReportLayoutPass &pass)
{
    invalidateLayout();
    pageSteps_.push_back(nullptr);
    pass.pageSteps_ = &pageSteps_;
    bool finished = false;
    try {
        finished = run(pass);
    } catch (...) {
        invalidateLayout();
        throw;
    }
    if (!finished) {
        invalidateLayout();
        return false;
    }
    lastPageCount_ = pass.pageCount();
    keptPageCount_ = lastPageCount_;
    return true;
}

void PagedReportView::invalidateLayout()
{
    // lastPageCount_ stays as it is: a print pass clears the kept layout as it starts, yet its
    // pages still number themselves out of that count.
    keptPageCount_ = 0;
    pageSteps_.clear();
}

int PagedReportView::pageCount()
{
    if (keptPageCount_ > 0)
        return keptPageCount_;
    ReportLayoutPass pass(ReportLayoutPass::Mode::Count, paperSize(), nullptr);
    runFromStart(pass);
    return lastPageCount_;
}

int PagedReportView::drawPage(QPainter &painter, int page)
{
    // The page numbers out of the count need the count first; that pass keeps the step of every page.
    if (keptPageCount_ == 0)
        pageCount();
    ReportLayoutPass pass(ReportLayoutPass::Mode::OnePage, paperSize(), &painter);
    pass.onlyPage_ = page;
    pass.endsWithPage_ = true;
    // The step was marked before the break that opened this page, so the resumed layout runs that
    // break again and newPage() then begins the page to draw.
    if (page > 0 && size_t(page) < pageSteps_.size())
        pass.resumeFrom_ = pageSteps_[size_t(page)];
    // False means the layout was stopped at the break after the page, so the total is the kept
    // count; true means it ran out and the pass has its own total.
    if (!run(pass))
        return lastPageCount_ = keptPageCount_;
    lastPageCount_ = pass.pageCount();
    // The layout ran out before the page it was asked for, or past the count it had: its content changed
    // without a word. Start afresh next time.
    if (lastPageCount_ != keptPageCount_)
        invalidateLayout();
    return lastPageCount_;
}

PrintedPages PagedReportView::printPages(QPainter &painter, const std::function<bool(int)> &wanted,
                                         const std::function<bool()> &nextSheet, int counted,
                                         const std::function<bool()> &firstSheet)
{
    // The page numbers out of the count need the count before the first page is drawn; a view counted
    // when it was made (as a report sizes itself), or whose pages are not numbered so, prints in this one
    // pass.
    const int numberedOutOf =
        keptPageCount_ > 0 ? keptPageCount_ : (numbersPagesOutOfCount() ? pageCount() : 0);
    ReportLayoutPass pass(ReportLayoutPass::Mode::Print, paperSize(), &painter);
    pass.wanted_ = wanted;
    pass.firstSheet_ = firstSheet;
    pass.nextSheet_ = nextSheet;
    runFromStart(pass);
    PrintedPages printed;
    printed.found = pass.pageCount();
    // With no count given and none numbered from, the count is the number found, so the two cannot
    // differ.
    printed.counted = counted >= 0 ? counted : (numberedOutOf > 0 ? numberedOutOf : printed.found);
    printed.drawn = pass.drawn_;
    printed.sheetRefused = pass.sheetRefused_;
    return printed;
}
