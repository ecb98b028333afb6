#pragma once

#include "platform/appkit/PrintInfo.h"
#include "platform/util/TextFit.h"

#include <QRectF>
#include <QSizeF>
#include <cstring>
#include <functional>
#include <memory>
#include <source_location>
#include <vector>

class QPainter;

// What a print job's pass over a view gives back.
struct PrintedPages {
    // The pages the job went by: the count it was given, else the count the view numbered its pages from
    // (a view that numbers none: the pages found).
    int counted = 0;
    // The pages the drawing found; a view whose layout changed while it printed finds another number.
    int found = 0;
    // The sheets drawn.
    int drawn = 0;
    // The device took no further sheet; the job stopped there.
    bool sheetRefused = false;
};

// A printable report: a stack of paper-sized pages in one coordinate space (points, y down), page n (from 1)
// at rectForPage(n) = (0, H x (n - 1), W, H). A print job has the pages it wants drawn each on its own sheet
// (printPages); a page on its own is drawn by drawPage.
class ReportView {
public:
    explicit ReportView(const PrintInfo &printInfo);
    virtual ~ReportView();
    ReportView(const ReportView &) = delete;
    ReportView &operator=(const ReportView &) = delete;

    const PrintInfo &printInfo() const { return printInfo_; }
    // A new page set-up is a new layout: whatever the view kept of the old one goes.
    void setPrintInfo(const PrintInfo &printInfo);
    QSizeF paperSize() const { return printInfo_.paperSize(); }
    // Paper width less the left and right margins, truncated toward zero.
    qint64 printableWidth() const;

    // knowsPageRange:
    // Counts the pages without drawing anything. At least 1 for a view that has something to print.
    virtual int pageCount() = 0;
    // drawRect:
    // Draws page `page` (from 0) with `painter` mapping the sheet's top left to the page's top left, one unit
    // one point. Returns the number of pages the drawing pass found in all, so a caller can tell a layout
    // that changed between counting and drawing.
    virtual int drawPage(QPainter &painter, int page) = 0;

    // Draws the pages of a print job in order, each page (from 0) that `wanted` accepts (every page when it
    // is empty) on a sheet of its own: the first on the sheet `painter` is on, or, when `firstSheet` is
    // given, on the sheet it starts just before the first page is drawn (the painter may then be inactive
    // until it has run, and a view that draws no page leaves the device as it was); each further one after
    // `nextSheet()` has started a new sheet. Either is false when the device takes no more. `counted` is
    // the page count the job was set up with (negative: none yet). This one counts, then draws page by
    // page; a view that lays out all its pages in one pass does better.
    virtual PrintedPages printPages(QPainter &painter, const std::function<bool(int page)> &wanted,
                                    const std::function<bool()> &nextSheet, int counted = -1,
                                    const std::function<bool()> &firstSheet = {});

    // The view's content changed: what it kept of its last layout no longer holds. A view calls it after
    // every change to what it reports (its records, its options) once it has been laid out; a new page
    // set-up calls it by itself.
    virtual void invalidateLayout() {}

    // Page `page` counted from 1, in the view's coordinates.
    QRectF rectForPage(qint64 page) const;
    // The union of the first and the last page.
    QRectF bounds();

private:
    PrintInfo printInfo_;
};

// One pass over a report's layout: the counting pass, the pass of a print job that draws its pages as it
// reaches them, or the pass that draws one page. The report places its pieces the same way in all of them;
// only while a page being drawn is laid out does the pass hand out a painter.
class ReportLayoutPass {
public:
    // The page being laid out, from 0.
    int page() const { return page_; }
    // Pages found so far (the current one included).
    int pageCount() const { return page_ + 1; }
    // Begins the next page.
    void newPage();
    // The current page in the view's coordinates.
    QRectF pageRect() const;
    // The top of the current page in the view's coordinates (H x page).
    qreal pageTop() const { return pageRect().top(); }

    bool isCounting() const { return mode_ == Mode::Count; }
    // The painter, in the view's coordinates, while a page being drawn is laid out; null otherwise.
    QPainter *painter() const { return drawing_ ? painter_ : nullptr; }
    // The page being drawn now; empty while laying out a page that is not drawn.
    QRectF drawRect() const;
    // True when `rect` is to be drawn now: the current page is being drawn and `rect` meets it.
    bool needsDrawing(const QRectF &rect) const;

    // Marks the top of one step of the layout's walk (a record, a line), before the step's own page-break
    // test: `state` (a copyable value) holds everything the walk carries from one step to the next (the
    // record's index, the y reached, running totals). A layout that calls it, at one place, can have a page
    // drawn on its own without laying out the pages before it: the pass starts from the step that opened
    // that page in the last full pass, the first call putting that step's state back, and ends with the
    // page. A layout that does not call it is laid out from its first page each time.
    template <typename State>
    void checkpoint(State &state, std::source_location site = std::source_location::current());

private:
    friend class PagedReportView;
    enum class Mode { Count, Print, OnePage };

    // The state at one step, with the page it was on and where in the layout it was taken.
    struct Step {
        virtual ~Step() = default;
        int page = 0;
        std::source_location site;
        bool at(const std::source_location &other) const
        {
            return site.line() == other.line() && site.column() == other.column() &&
                   std::strcmp(site.file_name(), other.file_name()) == 0;
        }
    };
    template <typename State> struct StateStep : Step {
        explicit StateStep(const State &value) : value(value) {}
        State value;
    };
    // Thrown through the layout to end the pass early: the page drawn on its own is done, or the device
    // took no further sheet.
    struct Stop {};

    ReportLayoutPass(Mode mode, QSizeF paper, QPainter *painter)
        : mode_(mode), paper_(paper), painter_(painter)
    {
    }
    void beginPage();
    void endPage();

    Mode mode_;
    QSizeF paper_;
    QPainter *painter_ = nullptr;
    int page_ = 0;
    bool drawing_ = false;
    // Print and one-page passes: which pages are drawn, and (print) how the first sheet, when the painter
    // is not on one yet, and each further sheet are started.
    std::function<bool(int)> wanted_;
    std::function<bool()> firstSheet_;
    std::function<bool()> nextSheet_;
    int onlyPage_ = -1;
    // One-page pass: whether it ends with its page (the rest is known from the last full pass).
    bool endsWithPage_ = false;
    int drawn_ = 0;
    bool sheetRefused_ = false;
    bool stopped_ = false;
    // Passes from the first page: the step that opened each page after the first, kept by the view (null
    // where no step had been marked yet).
    std::vector<std::shared_ptr<const Step>> *pageSteps_ = nullptr;
    std::shared_ptr<Step> lastStep_;
    bool lastStepKept_ = false;
    // A pass started at a later page: the step to put back at the first checkpoint of its site.
    std::shared_ptr<const Step> resumeFrom_;
};

template <typename State> void ReportLayoutPass::checkpoint(State &state, std::source_location site)
{
    if (resumeFrom_ && resumeFrom_->at(site)) {
        if (const auto *step = dynamic_cast<const StateStep<State> *>(resumeFrom_.get())) {
            state = step->value;
            page_ = step->page;
        }
        resumeFrom_.reset();
    }
    if (!pageSteps_)
        return;
    auto *last = lastStepKept_ ? nullptr : dynamic_cast<StateStep<State> *>(lastStep_.get());
    if (last) {
        last->value = state;
    } else {
        lastStep_ = std::make_shared<StateStep<State>>(state);
        lastStepKept_ = false;
    }
    lastStep_->page = page_;
    lastStep_->site = site;
}

// A report that paginates itself with one layout routine, run to count its pages, to print them all in one
// pass and to draw one of them, so the count always equals the pages drawn. It keeps what its last full pass
// found (the page count and the step that opened each page) until its content changes (invalidateLayout()).
class PagedReportView : public ReportView {
public:
    using ReportView::ReportView;

    // The count of the last full pass while the layout holds; else a counting pass.
    int pageCount() override;
    // Starts the layout at the step that opened the page, when the last full pass marked one, and ends it
    // with the page. A view not counted yet is counted first.
    int drawPage(QPainter &painter, int page) override;
    // One pass: each page wanted is drawn as the layout reaches it. A view not counted yet that numbers
    // its pages out of their count is counted first.
    PrintedPages printPages(QPainter &painter, const std::function<bool(int page)> &wanted,
                            const std::function<bool()> &nextSheet, int counted = -1,
                            const std::function<bool()> &firstSheet = {}) override;
    void invalidateLayout() override;
    // The page count of the last full pass (0 before any): while a page is drawn, the count it is numbered
    // out of ("Page 3 of 12").
    int lastPageCount() const { return lastPageCount_; }

protected:
    // Whether a page says how many pages there are ("Page 3 of 12", through lastPageCount()): such a view
    // is counted before a job draws its pages. A view whose pages never do prints in the job's one pass.
    virtual bool numbersPagesOutOfCount() const { return true; }
    // Lays the report out: places every piece, calling pass.newPage() at each page break, and draws a piece
    // only through pass.painter() (or when pass.needsDrawing(rect)). A layout that marks its steps with
    // pass.checkpoint(state) has a page drawn on its own cheaply. The pass may end the layout early, from
    // newPage(), by an exception of its own that the view catches: let exceptions pass (hold resources in
    // objects that free them), as for any failure.
    virtual void layout(ReportLayoutPass &pass) = 0;

private:
    // Runs the layout once with `pass`; true when it ran to its end.
    bool run(ReportLayoutPass &pass);
    // A pass from the first page, keeping what it finds as the view's layout when it runs to the end.
    bool runFromStart(ReportLayoutPass &pass);

    int lastPageCount_ = 0;
    // The last full pass: its page count (0: none, or the content changed since) and the step that opened
    // each page after the first.
    int keptPageCount_ = 0;
    std::vector<std::shared_ptr<const ReportLayoutPass::Step>> pageSteps_;
    // What the passes measure is kept while the view lives.
    ReportMeasuresScope measures_;
};
