/*
 * Lays out and draws the frame of a paged report: header with titles and rule, footer with page
 * count, column headings, and rows with their grid. Pages are stacked in one tall coordinate
 * space, so each vertical position starts from the paper height times the zero-based page. The
 * height methods measure the same texts the drawing methods draw, which keeps the rows clear of
 * header and footer. A row walk starts with beginRowWalk, places rows one by one with placeRow and
 * goes to the next page through openRowPage; the RowWalk carries the next row's top and the room
 * left.
 */
#include "reports/BaseReport.h"

#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/records/MasterReportSetting.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/ScriptRevision.h"
#include "reports/CompleteClipReportUtilities.h"
#include "reports/ReportPageFrame.h"

#include <QFontMetricsF>
#include <QLocale>

#include <QPainter>
#include <QTextOption>
#include <algorithm>

#include <cmath>

// The base class is initialised before the members, so printInfoFor still sees both pointers
// before they are moved from.
BaseReport::BaseReport(std::shared_ptr<Production> production,
                       std::shared_ptr<MasterReportSetting> reportSettings, qint64 columnHeaderRows,
                       bool includeRevision, const QString &subHeading)
    : PagedReportView(printInfoFor(production, reportSettings)), production_(std::move(production)),
      masterReportSetting_(std::move(reportSettings)), columnHeaderRows_(columnHeaderRows),
      includeRevision_(includeRevision), subHeading_(subHeading), font_(systemFont(8)),
      boldFont_(systemFont(8, true))
{
}

// Settles paper and margins by precedence: an archived print setup wins over the shared one, the
// production's paper size applies when no archive could be read, and the margins of the settings
// replace those of either. Both pointers may be null.
PrintInfo BaseReport::printInfoFor(const std::shared_ptr<Production> &production,
                                   const std::shared_ptr<MasterReportSetting> &settings)
{
    std::optional<PrintInfo> stored;
    if (settings)
        stored = PrintInfo::fromArchive(settings->printerSettings());
    PrintInfo info = stored.value_or(PrintInfo::shared());
    if (!stored && production)
        info.setPaperSizeForSetting(production->settingValueForKey(QXPaperSize));
    // Margins are scaled to points, 72 to the unit: a stored 0.5 becomes 36.
    if (settings)
        info.setMargins(settings->topMargin() * 72, settings->bottomMargin() * 72,
                        settings->leftMargin() * 72, settings->rightMargin() * 72);
    return info;
}

// The size is cut to a whole number, so 10.5 gives the same font as 10.
QFont BaseReport::systemFont(qreal size, bool bold)
{
    return ReportPageFrame::helvetica(int(size), bold);
}

void BaseReport::drawText(ReportLayoutPass &pass, const QRectF &rect, const QString &text, const QFont &font,
                          int alignment)
{
    ReportPageFrame::drawWrappedText(pass, rect, text, font, alignment);
}

// Height from the top margin to the first row. With a subtitle, a subheading, no revision, two
// column header rows and no growth it is 55 + 15 + 24 + 8 = 102. The header rule, the column
// headings and the row walk all take their positions from this, so a change here moves them
// together.
int BaseReport::totalHeaderHeight() const
{
    double h = 20;
    if (production_) {
        h = production_->subtitle().isEmpty() ? 40 : 55;
        if (!subHeading_.isEmpty())
            h += 15;
        if (includeRevision_)
            h += 15;
    }
    h += double(columnHeaderRows_) * 12 + 8;
    // The larger of the two growths counts, not their sum. Rounding up keeps a wrapped title from
    // losing a fraction of a point: a growth of 11.2 adds 12.
    return int(h + std::ceil(std::max(headerGrowth(), titlesGrowth())));
}

// Width of the title column, kept symmetrical about the centre so that a block on the right
// narrows both sides. With a left margin of 36 and a printable width of 540 the centre is 306 and
// half the width 210, giving 420; a block starting at 450 cuts half to 140, giving 280. A block
// position of zero or less means there is none, and the result is at least 100.
qreal BaseReport::titleWidth() const
{
    // Centred where the titles always stood, the middle of the printable width.
    const qreal centre = leftMargin() + printableWidthF() / 2;
    qreal half = centre - leftMargin() - 60;
    if (const qreal block = headerBlockLeft(); block > 0)
        half = std::min(half, block - 4 - centre);
    return 2 * std::max<qreal>(half, 50);
}

// Extra height of the titles beyond their single-line heights of 20, 15 and 20. Font, width and
// these heights must match those in addHeaderForPage, or the rule and the rows would no longer
// move down by as much as the titles do.
qreal BaseReport::titlesGrowth() const
{
    if (!production_)
        return 0;
    const QFont font = systemFont(15, true);
    const qreal width = titleWidth();
    qreal growth = ReportPageFrame::growthOfText(production_->title(), font, width, 20) +
                   ReportPageFrame::growthOfText(reportTitle_, font, width, 20);
    if (!production_->subtitle().isEmpty())
        growth += ReportPageFrame::growthOfText(production_->subtitle(), font, width, 15);
    return growth;
}

void BaseReport::addHeaderForPage(ReportLayoutPass &pass, int page)
{
    const qreal L = leftMargin();
    const qreal W = printableWidthF();
    const qreal Y = paperSize().height() * page + topMargin();
    const int centre = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    drawText(pass, QRectF(L, Y, 100, 20), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat),
             systemFont(10), Qt::AlignLeft | Qt::AlignTop);
    // The titles one under the other in the titles' width; a title that wraps moves what follows down.
    const QFont titleFont = systemFont(15, true);
    // Without a production no title growth is reserved in the header height, and the report title
    // gets the whole printable width.
    const qreal width = production_ ? titleWidth() : W;
    const qreal titleX = production_ ? L + (W - width) / 2 : L;
    // Draws one title and returns its bottom edge, which is the top of the next one.
    const auto title = [&](const QString &text, qreal y, qreal height) {
        const qreal h = height + ReportPageFrame::growthOfText(text, titleFont, width, height);
        drawText(pass, QRectF(titleX, y, width, h), text, titleFont, centre);
        return y + h;
    };
    qreal titleY = Y;
    if (production_) {
        titleY = title(production_->title(), Y, 20);
        if (!production_->subtitle().isEmpty())
            titleY = title(production_->subtitle(), titleY, 15);
    }
    const qreal subY = title(reportTitle_, titleY, 20);
    if (production_ && !subHeading_.isEmpty())
        drawText(pass, QRectF(L, subY, W, 15), subHeading_, systemFont(12), centre);
    if (production_ && includeRevision_) {
        const auto &revisions = production_->scriptRevisions();
        // Searches from the end of the list, so the last revision that has an import date is the
        // one shown; if none has one, the line stays empty.
        for (auto it = revisions.rbegin(); it != revisions.rend(); ++it) {
            if ((*it)->importDate().isEmpty())
                continue;
            drawText(pass, QRectF(L, subY, W, 15),
                     QStringLiteral("%1 %2").arg((*it)->title(), (*it)->revisionDate()), systemFont(12),
                     centre);
            break;
        }
    }
    // The 2-point pen is centred 1 point above the end of the header, so the rule's lower edge
    // touches the top of the first row without covering it.
    const qreal ruleY = Y + totalHeaderHeight() - 1;
    const qreal right = paperSize().width() - rightMargin();
    if (QPainter *painter = pass.painter(); painter && pass.needsDrawing(QRectF(L, ruleY, right, 3))) {
        painter->save();
        painter->setPen(QPen(Qt::black, 2));
        painter->drawLine(QPointF(L, ruleY), QPointF(right, ruleY));
        painter->restore();
    }
}

void BaseReport::addFooterForPage(ReportLayoutPass &pass, int page)
{
    const qreal L = leftMargin();
    const qreal W = printableWidthF();
    // The bottom margin's edge on this page; the footer parts are placed upwards from it.
    const qreal B = paperSize().height() * (page + 1) - bottomMargin();
    ReportPageFrame::drawFooterUserLine(pass, L, W, B - 30,
                                        ReportPageFrame::footerUserLineOf(production_.get()));
    ReportPageFrame::drawBadge(pass, QRectF(L, B - 30, 45, 35));
    // The count the pass has reached while counting; the count of the last full pass while drawing.
    const int pages = pass.isCounting() ? pass.pageCount() : lastPageCount();
    drawText(pass, QRectF(L, B - 15, W, 15), QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages),
             systemFont(10), Qt::AlignHCenter | Qt::AlignTop);
}

// Measures the same line at the same width that addFooterForPage draws, so the clearance grows
// with each further line of it.
qreal BaseReport::footerRise() const
{
    return ReportPageFrame::footerRiseOf(ReportPageFrame::footerUserLineOf(production_.get()),
                                         printableWidthF());
}

qreal BaseReport::footerClearance() const
{
    // The user's line stands 30 points above the bottom margin (and its further lines above that): a body
    // that ran on to 20 points above the margin would end on it.
    if (ReportPageFrame::footerUserLineOf(production_.get()).isEmpty())
        return 20;
    return 30 + footerRise();
}

// Prints the column titles at the foot of the header, taking texts and positions from a row's
// fields. Without a painter nothing happens, as the height is already part of totalHeaderHeight.
void BaseReport::drawColumnHeadersForPage(ReportLayoutPass &pass, int page, const ReportLayoutRow &row)
{
    QPainter *painter = pass.painter();
    if (!painter)
        return;
    const QList<const ReportLayoutRowField *> sorted = row.sortedByYX();
    // Each distinct whole-number top among the fields becomes one heading line, counted even if
    // its fields all carry labels.
    QList<int> tops;
    for (const ReportLayoutRowField *f : sorted)
        if (!tops.contains(int(f->frame.y())))
            tops.append(int(f->frame.y()));
    const qsizetype n = tops.size();
    const qreal base = paperSize().height() * page + topMargin() + totalHeaderHeight() - 3;
    painter->save();
    painter->setFont(systemFont(6, true));
    painter->setPen(Qt::black);
    for (qsizetype i = 0; i < n; ++i) {
        for (const ReportLayoutRowField *f : sorted) {
            // A field with its own label shows that inside the row, so it gets no column heading.
            if (!f->label.isEmpty() || int(f->frame.y()) != tops.at(i))
                continue;
            // Lines are stacked upwards from the base, 7 points apart: of two, the first stands 14
            // above it and the second 7.
            const QRectF rect(leftMargin() + f->frame.x(), base - 7.0 * double(n - i), f->frame.width(), 8);
            if (pass.needsDrawing(rect))
                painter->drawText(rect, int(f->qtAlignment() | Qt::AlignTop), f->columnHeader);
        }
    }
    painter->restore();
}

void BaseReport::drawFieldText(QPainter &painter, const QRectF &rect, const QString &text, int flags)
{
    // Plain drawing suffices when wrapping is off or each word fits the width.
    if (!(flags & Qt::TextWordWrap) ||
        !CompleteClipReportUtilities::breaksWords(text, rect.width(), painter.font())) {
        painter.drawText(rect, flags, text);
        return;
    }
    // A word wider than the field is broken at its edge (as it was measured), never run over the next one.
    QTextOption option(Qt::Alignment(flags & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The very tall rectangle leaves room for all the wrapped lines, whatever the height of the
    // field.
    painter.drawText(QRectF(rect.topLeft(), QSizeF(rect.width(), 1e6)), text, option);
}

namespace {
// The ring round a circled value of a field whose chip stands at `chip`.
QRectF circleAround(const ReportLayoutRowField &f, const QFontMetricsF &metrics, QPointF chip)
{
    // The oval of the value field, 1 point above the field.
    QRectF oval(chip.x() + f.valueFrame.x(), chip.y() - 1, f.valueFrame.width(), f.valueFrame.height());
    // Centred, right-aligned, empty and multi-line values keep the oval of the whole field.
    if (!(f.qtAlignment() & Qt::AlignLeft) || f.value.isEmpty() || f.multiLine)
        return oval;
    // A short value at the left of a wide field ("CR: A-7") is ringed where it stands: an oval round the
    // field would run through its first letters and reach the rule at the field's right end. The ring is
    // centred on the text and wide enough that its letters, which stand high in the oval, clear it.
    const qreal text = metrics.horizontalAdvance(f.value);
    const qreal width = 2 * text + 4;
    const qreal right = oval.right() - 1.5;
    // A text 20 wide wants a ring of 44. In a field 100 wide it gets one, starting 12 points left
    // of the text; in a field 40 wide it does not fit, and the field's oval is used, 1.5 points
    // short of the right end.
    if (width >= oval.width() - 1.5)
        return oval.adjusted(0, 0, -1.5, 0);
    const qreal left = std::min(oval.x() + text / 2 - width / 2, right - width);
    return QRectF(left, oval.y(), width, oval.height());
}
} // namespace

// Draws a row in two passes, first the fields' labels and values, then the grid. The row is not
// const because the grid pass notes in each field where its left line went.
void BaseReport::drawCompleteClip(ReportLayoutPass &pass, ReportLayoutRow &row, const QRectF &rect)
{
    QPainter *painter = pass.painter();
    if (!painter)
        return;
    const qreal X = rect.x();
    const qreal Y = rect.y();
    const qreal R = X + rect.width();
    painter->save();
    bool section = false;
    // One filled field that starts a section is enough to turn the row's top rule from grey to
    // black.
    for (const ReportLayoutRowField &f : std::as_const(row.fields)) {
        if (f.startsNewSection && !f.value.isEmpty())
            section = true;
        // Nothing is clipped: a field's text is measured to fit its frame, and a line a fraction taller
        // than the frame is drawn whole. Texts stand 2 points above their frames, so that a circle (1
        // point above the field) sits round its value.
        const int flags =
            int(f.qtAlignment()) | Qt::AlignTop | Qt::TextDontClip | (f.multiLine ? Qt::TextWordWrap : 0);
        painter->setPen(Qt::black);
        if (!f.label.isEmpty()) {
            painter->setFont(f.labelFont);
            painter->drawText(QRectF(X + f.frame.x() + f.labelFrame.x(),
                                     Y + f.frame.y() + f.labelFrame.y() - 2, f.labelFrame.width(),
                                     f.labelFrame.height()),
                              flags, f.label);
        }
        if (f.wrappedInCircle) {
            ReportPageFrame::drawRollCell(
                pass, *f.wrappedInCircle,
                QPointF(X + f.frame.x() + f.valueFrame.x(), Y + f.frame.y() + f.valueFrame.y()));
            // The roll cell replaces the value, so the text and circle steps below are skipped.
            continue;
        }
        painter->setFont(f.valueFont);
        painter->setPen(f.valueColor.isValid() ? f.valueColor : QColor(Qt::black));
        // A circled value set smaller to fit inside its circle stands in the circle's middle, clear of it.
        qreal drop = 0;
        // A font set in points reports a pixel size of -1 and is left alone. For a frame 14 high
        // and a font 9 high the drop is 3.5; less the usual 2-point lift the text runs from 1.5 to
        // 10.5, centred on 6 like the oval, which runs from -1 to 13.
        if (f.drawCircle && !f.multiLine && f.valueFont.pixelSize() > 0 && f.valueFont.pixelSize() < 10)
            drop = std::max<qreal>(
                0, (f.valueFrame.height() - QFontMetricsF(f.valueFont, painter->device()).height()) / 2 + 1);
        drawFieldText(*painter,
                      QRectF(X + f.frame.x() + f.valueFrame.x(),
                             Y + f.frame.y() + f.valueFrame.y() - 2 + drop, f.valueFrame.width(),
                             f.valueFrame.height()),
                      f.value, flags);
        painter->setPen(Qt::black);
        if (f.drawCircle) {
            painter->setPen(QPen(Qt::black, 1));
            painter->drawEllipse(circleAround(f, QFontMetricsF(f.valueFont, painter->device()),
                                              QPointF(X + f.frame.x(), Y + f.frame.y())));
        }
    }
    if (section)
        painter->setPen(QPen(Qt::black, 1));
    else
        painter->setPen(QPen(Qt::lightGray, 1.5));
    painter->drawLine(QPointF(X, Y), QPointF(R, Y));

    // The grid: a light grey line at each end of a layout line and between neighbouring fields.
    QList<ReportLayoutRowField *> sorted;
    for (ReportLayoutRowField &f : row.fields)
        sorted.append(&f);
    // The grouping below needs fields of one layout line side by side, from left to right.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto *a, const auto *b) {
        return a->frame.y() != b->frame.y() ? a->frame.y() < b->frame.y() : a->frame.x() < b->frame.x();
    });
    painter->setPen(QPen(Qt::lightGray, 0.5));
    // Each turn handles one layout line, the fields from i up to end that share a whole-number
    // top; its vertical lines are as long as its tallest field.
    for (qsizetype i = 0; i < sorted.size();) {
        const int t = int(sorted.at(i)->frame.y());
        qsizetype end = i;
        int h = 0;
        while (end < sorted.size() && int(sorted.at(end)->frame.y()) == t) {
            h = std::max(h, int(sorted.at(end)->frame.height()));
            ++end;
        }
        const auto vline = [&](qreal x) {
            painter->drawLine(QPointF(x, Y + t - 1.5), QPointF(x, Y + t + h));
        };
        ReportLayoutRowField *first = sorted.at(i);
        if (!first->leftBlankIntentionally) {
            qreal x = std::max(leftMargin(), X + first->frame.x() - 2);
            // The nearest field above with the same left edge lends its line position, so that the
            // line runs on straight. If that field's line stood at 195 for a left edge of 200,
            // this one goes to 195 too, not 198.
            for (qsizetype back = i - 1; back >= 0; --back)
                if (sorted.at(back)->frame.y() < first->frame.y() &&
                    sorted.at(back)->frame.x() == first->frame.x()) {
                    if (sorted.at(back)->lineDrawnAtX > 0)
                        x = sorted.at(back)->lineDrawnAtX;
                    break;
                }
            vline(x);
            first->lineDrawnAtX = float(x);
        }
        for (qsizetype j = i; j < end; ++j) {
            ReportLayoutRowField *f = sorted.at(j);
            if (j + 1 == end) {
                vline(R);
            } else {
                ReportLayoutRowField *next = sorted.at(j + 1);
                const qreal right = f->frame.x() + f->frame.width();
                // The divider stands in the middle of the gap: a field ending at 100 and a
                // neighbour starting at 110 give 105. It is stored as the neighbour's left line
                // for the layout lines below.
                const qreal x = X + right + (next->frame.x() - right) / 2;
                vline(x);
                next->lineDrawnAtX = float(x);
            }
        }
        i = end;
    }
    painter->restore();
}

void BaseReport::furnishPage(ReportLayoutPass &pass, int page)
{
    addHeaderForPage(pass, page);
    addFooterForPage(pass, page);
}

// Furnishes page 0 and returns the walk at its first row. On paper 792 high with margins of 36, a
// header of 102 and a clearance of 20, the room is 598.
BaseReport::RowWalk BaseReport::beginRowWalk(ReportLayoutPass &pass)
{
    RowWalk walk;
    walk.y = topMargin() + totalHeaderHeight();
    walk.room = paperSize().height() - topMargin() - bottomMargin() - totalHeaderHeight() - footerClearance();
    furnishPage(pass, 0);
    return walk;
}

void BaseReport::openRowPage(ReportLayoutPass &pass, RowWalk &walk)
{
    // The page must be advanced first, since the header, the footer and the new top are all worked
    // out from pass.page().
    pass.newPage();
    furnishPage(pass, pass.page());
    walk.y = paperSize().height() * pass.page() + topMargin() + totalHeaderHeight();
    walk.room = paperSize().height() - topMargin() - bottomMargin() - totalHeaderHeight() - footerClearance();
    walk.pageHasContent = false;
    walk.headingsDrawn = false;
}

// Does not check the room: the caller compares it with the row's height and opens a page
// beforehand. Position and room advance even when there is no painter, so a counting pass breaks
// pages at the same rows as a drawing pass.
void BaseReport::placeRow(ReportLayoutPass &pass, RowWalk &walk, ReportLayoutRow &row)
{
    // Headings wait for the page's first row because its fields supply their texts and positions.
    if (!walk.headingsDrawn) {
        drawColumnHeadersForPage(pass, pass.page(), row);
        walk.headingsDrawn = true;
    }
    drawCompleteClip(pass, row, QRectF(leftMargin(), walk.y, printableWidthF(), row.height()));
    walk.y += row.height();
    walk.room -= row.height();
    walk.pageHasContent = true;
}
