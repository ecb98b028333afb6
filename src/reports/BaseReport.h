#pragma once

#include "platform/appkit/ReportView.h"
#include "reports/ReportLayoutRow.h"

#include <QFont>
#include <QString>
#include <memory>

class MasterReportSetting;
class QPainter;
class Production;

// The frame of the reports laid out from a user's report layout: paper and margins from the report's stored
// printer settings (margins in inches, times 72), the header (date, production title and subtitle, the report
// title, a sub-heading or the script revision, a rule), the footer (the user's line, the badge, "Page %d of
// %ld"), the column headings of a layout row and the drawing of one filled take row. Pages stack one under
// the other (page p, from 0, covers y from p x H to (p + 1) x H); the subclass's one layout pass both counts
// and draws, so the page count always equals the pages drawn.
class BaseReport : public PagedReportView {
public:
    // Where a walk down the report's rows stands: y in the view, the room left on its page, whether the page
    // holds anything yet and whether its column headings are drawn.
    struct RowWalk {
        qreal y = 0;
        qreal room = 0;
        bool pageHasContent = false;
        bool headingsDrawn = false;
    };

    // initWithProduction:reportSettings:includeColumnHeaderRows:includeRevision: (and the sub-heading form)
    // Without report settings the paper is the production's (QXPaperSize) and the margins the shared page
    // set-up's, never 0.
    BaseReport(std::shared_ptr<Production> production, std::shared_ptr<MasterReportSetting> reportSettings,
               qint64 columnHeaderRows, bool includeRevision, const QString &subHeading = {});

    const std::shared_ptr<Production> &production() const { return production_; }
    QString reportTitle() const { return reportTitle_; }
    void setReportTitle(const QString &title) { reportTitle_ = title; }
    const QFont &font() const { return font_; }
    const QFont &boldFont() const { return boldFont_; }

    qreal leftMargin() const { return printInfo().leftMargin(); }
    qreal rightMargin() const { return printInfo().rightMargin(); }
    qreal topMargin() const { return printInfo().topMargin(); }
    qreal bottomMargin() const { return printInfo().bottomMargin(); }
    qreal printableWidthF() const { return paperSize().width() - leftMargin() - rightMargin(); }
    // 20 without a production; 40 (55 under a subtitle), + 15 with a sub-heading, + 15 with the revision
    // line; then + 12 per column-header row + 8.
    int totalHeaderHeight() const;

    // The pieces the subclasses draw with, each only where the pass draws.
    void addHeaderForPage(ReportLayoutPass &pass, int page);
    void addFooterForPage(ReportLayoutPass &pass, int page);
    // How far a user line too wide for one line rises above the footer's top: every body ends that much
    // higher.
    qreal footerRise() const;
    // How far above the bottom margin every page's body ends: 20 points, or clear of the footer's user line
    // (and its rise) when the footer has one.
    qreal footerClearance() const;
    // drawColumnHeadersForPage:inRect:usingFlippedView:
    void drawColumnHeadersForPage(ReportLayoutPass &pass, int page, const ReportLayoutRow &row);
    // drawCompleteClip:inRect: (rect: the row's place; its height is not used). A row of either vocabulary,
    // take fields or breakdown fields, draws the same way.
    void drawCompleteClip(ReportLayoutPass &pass, ReportLayoutRow &row, const QRectF &rect);

    static QFont systemFont(qreal size, bool bold = false);
    // Draws a field's or a note's text in `rect` with `flags` in the painter's font; wrapped text whose word
    // is wider than the rectangle is broken at its edge, as CompleteClipReportUtilities::heightForWidth
    // measures it.
    static void drawFieldText(QPainter &painter, const QRectF &rect, const QString &text, int flags);
    // Draws `text` in `rect` wrapped as the other reports wrap it (ReportPageFrame::drawWrappedText): every
    // line, never clipped.
    static void drawText(ReportLayoutPass &pass, const QRectF &rect, const QString &text, const QFont &font,
                         int alignment);

protected:
    // How far a report's own header pieces grew past their lines (0 when they fit): the column headings,
    // the rule and the body move down by it (totalHeaderHeight() holds it, or the titles' growth when that
    // is more).
    virtual qreal headerGrowth() const { return 0; }
    // Where a block of the report's own at the header's right begins (the shoot-day block), or 0 for none:
    // the titles keep clear of it.
    virtual qreal headerBlockLeft() const { return 0; }
    // The titles' width: centred in the printable width, clear of the date at the left and of the header's
    // block at the right. A title longer than that wraps, and what follows it moves down by titlesGrowth().
    qreal titleWidth() const;
    qreal titlesGrowth() const;
    // The header and footer of a page; a report with more in its header draws it here.
    virtual void furnishPage(ReportLayoutPass &pass, int page);
    // A walk at the body top of page 0, furnished. Every page's body ends footerClearance() above the
    // footer's margin.
    RowWalk beginRowWalk(ReportLayoutPass &pass);
    // The next page of the walk, furnished, the walk at its body top with a whole page's room.
    void openRowPage(ReportLayoutPass &pass, RowWalk &walk);
    // Draws a row (or the part of one that fits) at the walk's place, the page's column headings first when
    // none are drawn there yet, and moves the walk on by its height.
    void placeRow(ReportLayoutPass &pass, RowWalk &walk, ReportLayoutRow &row);

private:
    static PrintInfo printInfoFor(const std::shared_ptr<Production> &production,
                                  const std::shared_ptr<MasterReportSetting> &settings);

    std::shared_ptr<Production> production_;
    std::shared_ptr<MasterReportSetting> masterReportSetting_;
    qint64 columnHeaderRows_ = 0;
    bool includeRevision_ = false;
    QString subHeading_;
    QString reportTitle_;
    QFont font_;
    QFont boldFont_;
};
