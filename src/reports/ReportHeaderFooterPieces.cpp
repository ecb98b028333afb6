/*
 * Lays header, footer and running text onto one continuous view in which page n starts n paper
 * heights down. totalHeaderHeight measures the titles with the same rectForTitleText that
 * addHeaderForPage places them with, so the heavy rule and the body beneath stay clear of titles
 * that wrap. Header and footer are pure drawing and return at once in a pass without a painter.
 * flowText also moves the caller's cursor, painter or not, so a pass that only measures breaks
 * pages at the same places.
 */
#include "reports/ReportHeaderFooterPieces.h"

#include "platform/data/Production.h"
#include "platform/util/DateUtil.h"
#include "platform/util/TextFit.h"
#include "reports/BreakdownTexts.h"

#include <QDate>
#include <QLocale>
#include <QPainter>
#include <QPen>

#include <cmath>

ReportHeaderFooterPieces::ReportHeaderFooterPieces(std::shared_ptr<Production> production,
                                                   const PrintInfo &printInfo)
    : ReportPageFrame(std::move(production), printInfo)
{
}

// The base of 40, or 55 with a subtitle, already counts 20 for each title line, so a title adds
// just what its rect has beyond 20. With a subtitle and a title 38 high, the others being 20, the
// result is 55 + 18 = 73.
int ReportHeaderFooterPieces::totalHeaderHeight() const
{
    const auto &p = production();
    // Only the height is used here, so the y passed in is arbitrary.
    const qreal reportTitle = rectForTitleText(reportTitle_, 0).height() - 20;
    if (!p)
        return int(std::ceil(20 + reportTitle));
    // A title that wraps moves what is below it down, the rule and the body with it.
    qreal grown = rectForTitleText(p->title(), 0).height() - 20 + reportTitle;
    if (!p->subtitle().isEmpty())
        grown += rectForTitleText(p->subtitle(), 0).height() - 20;
    // The 55 is 20 + 20 + 20 less the 5 by which addHeaderForPage pulls the report title up under
    // a subtitle; change the two together. Rounding up keeps a fractional text height inside the
    // header.
    return int(std::ceil((p->subtitle().isEmpty() ? 40 : 55) + grown));
}

// Pages count from 0: with paper 842 high and a top margin of 36, page 2 has its header at 1684 +
// 36 = 1720.
qreal ReportHeaderFooterPieces::headerTop(int page) const
{
    return paperSize().height() * page + printInfo().topMargin();
}

void ReportHeaderFooterPieces::drawWrapped(ReportLayoutPass &pass, const QRectF &rect, const QString &text,
                                           const QFont &font, const QColor &color)
{
    BreakdownTexts::drawText(pass, rect, text, font, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, color);
}

void ReportHeaderFooterPieces::drawHorizontalLineAt(ReportLayoutPass &pass, qreal y, qreal lineWidth)
{
    const qreal L = printInfo().leftMargin();
    const qreal right = paperSize().width() - printInfo().rightMargin();
    QPainter *painter = pass.painter();
    if (!painter || !pass.needsDrawing(QRectF(L, y, right, 3)))
        return;
    // The painter is shared by the whole pass, so the pen is put back for whatever draws next.
    painter->save();
    painter->setPen(QPen(Qt::black, lineWidth));
    painter->drawLine(QPointF(L, y), QPointF(right, y));
    painter->restore();
}

void ReportHeaderFooterPieces::addHeaderForPage(ReportLayoutPass &pass, int page)
{
    if (!pass.painter())
        return;
    const qreal L = printInfo().leftMargin();
    const qreal T = headerTop(page);
    const int TH = totalHeaderHeight();
    const auto &p = production();
    drawText(pass, QRectF(L, T, 100, 20), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat),
             systemFont(10), Qt::AlignLeft | Qt::AlignTop);
    // The titles stand centred clear of the date, each below the lines the one above it took.
    qreal titleY = T;
    if (p) {
        const QRectF title = rectForTitleText(p->title(), T);
        drawText(pass, title, p->title(), helvetica(15, true), Qt::AlignHCenter | Qt::AlignTop);
        titleY = title.bottom();
        if (!p->subtitle().isEmpty()) {
            const QRectF subtitle = rectForTitleText(p->subtitle(), titleY);
            drawText(pass, subtitle.adjusted(0, 0, 0, -5), p->subtitle(), helvetica(15, true),
                     Qt::AlignHCenter | Qt::AlignTop);
            // With rects 20 high the title takes T to T + 20, the subtitle T + 20 to T + 35 and
            // the report title T + 35 to T + 55, which is the 55 of totalHeaderHeight.
            titleY = subtitle.bottom() - 5;
        }
    }
    drawText(pass, rectForTitleText(reportTitle_, titleY), reportTitle_, helvetica(15, true),
             Qt::AlignHCenter | Qt::AlignTop);
    drawHorizontalLineAt(pass, T + TH - 1, 2);
}

void ReportHeaderFooterPieces::addFooterForPage(ReportLayoutPass &pass, int page)
{
    if (!pass.painter())
        return;
    const qreal L = printInfo().leftMargin();
    const qreal W = qreal(printableWidth());
    // F is the foot of the page's printable area. With paper 842 high and a bottom margin of 36,
    // page 0 has F at 806, the contact line and badge from 776 and the page number from 791.
    const qreal F = paperSize().height() * (page + 1) - printInfo().bottomMargin();
    drawFooterUserLine(pass, L, W, F - 30, footerUserLine());
    drawBadge(pass, QRectF(L, F - 30, 45, 35));
    drawText(pass, QRectF(L, F - 15, W, 15),
             QStringLiteral("Page %1 of %2").arg(page + 1).arg(lastPageCount()), systemFont(10),
             Qt::AlignHCenter | Qt::AlignTop);
}

// `budget` is the room of a fresh page. `newPage` takes no arguments, so it must itself move this
// same cursor to the next page and set r back to at least `budget`; the splitting loop relies on
// that to come to an end.
void ReportHeaderFooterPieces::flowText(ReportLayoutPass &pass, Cursor &cursor, const QString &text,
                                        const QFont &font, qreal x, qreal width, qreal gap,
                                        const QColor &color, qreal budget,
                                        const std::function<void()> &newPage)
{
    // y grows by what r loses, so their sum stays at the foot of the current page.
    const auto place = [&](const QString &part, qreal h) {
        drawWrapped(pass, QRectF(x, cursor.y, width, h), part, font, color);
        cursor.y += float(h);
        cursor.r -= h;
    };
    const qreal h = heightInWidthWithFont(text, width, font);
    // With 100 left, a budget of 700 and a gap of 5, a text 80 high is placed here, one 300 high
    // moves whole to the next page, and one 900 high is split, its first piece using the 100 that
    // are left.
    if (h + gap > cursor.r) {
        if (h + gap <= budget) {
            newPage();
        } else {
            // Taller than a page: as many whole lines as each page takes, from here on.
            QString rest = text;
            for (;;) {
                const qreal restHeight = heightInWidthWithFont(rest, width, font);
                if (restHeight + gap <= cursor.r) {
                    place(rest, restHeight);
                    break;
                }
                // The gap is held back from every piece, though it is spent just once, after the
                // last one.
                const qsizetype length =
                    splitTextToFitHeightInWidthWithFont(rest, cursor.r - gap, width, font);
                const QString part = rest.left(length);
                const qreal partHeight = heightInWidthWithFont(part, width, font);
                // On a fresh page r is not below the budget, so a piece that is still too tall is
                // placed anyway. Without that second test a line taller than a page would ask for
                // new pages forever.
                if (partHeight + gap > cursor.r && cursor.r < budget) {
                    // Not even a line fits what is left of this page.
                    newPage();
                    continue;
                }
                place(part, partHeight);
                // When nothing is carried over the loop ends before newPage, so no empty page
                // follows the text.
                rest = textCarriedOverAfterSplit(rest, length);
                if (rest.isEmpty())
                    break;
                newPage();
            }
            cursor.y += float(gap);
            cursor.r -= gap;
            return;
        }
    }
    // Reached when the text fitted at once or after newPage made room for it; either way it goes
    // down in one piece.
    place(text, h);
    cursor.y += float(gap);
    cursor.r -= gap;
}
