/*
 * Lays one text out over numbered pages in a single vertical coordinate space, where page p starts
 * at p times the paper height. The layout pass first has the notes cut into one string per page,
 * then draws each page's header, number and body. Cutting and drawing are separate steps that
 * agree only because both work from the same margins, footer rise, title growth and body font, so
 * a change to one needs the matching change in the other. The cut is not stored but worked out
 * again on each request.
 */
#include "reports/ReportScratchPadNotes.h"

#include "platform/data/Production.h"
#include "platform/data/records/ScratchPad.h"
#include "platform/util/DateUtil.h"
#include "platform/util/TextFit.h"

#include <QDate>
#include <QLocale>
#include <QPainter>
#include <QPen>

#include <cmath>

ReportScratchPadNotes::ReportScratchPadNotes(std::shared_ptr<Production> production,
                                             std::shared_ptr<ScratchPad> scratchPad,
                                             const PrintInfo &printInfo)
    : ReportPageFrame(std::move(production), printInfo), scratchPad_(std::move(scratchPad)),
      bodyFont_(helvetica(12))
{
}

// Empty when there is no pad or its notes are empty, although layout still produces one page then.
QStringList ReportScratchPadNotes::pageTexts()
{
    return paginate();
}

QRectF ReportScratchPadNotes::rectForBody(int page) const
{
    const qreal H = paperSize().height();
    const qreal T = printInfo().topMargin();
    const qreal B = printInfo().bottomMargin();
    const qreal L = printInfo().leftMargin();
    // With a paper height of 792, margins of 36, no title growth and no footer rise, page 0 gets
    // top 93 and height 628.
    return {L, H * page + T + 57 + titlesGrowth(), paperSize().width() - L - printInfo().rightMargin(),
            std::trunc(H - T - B - 92 - titlesGrowth() - footerRise())};
}

qreal ReportScratchPadNotes::titlesGrowth() const
{
    const auto &p = production();
    // Only the heights matter, so both are measured at y 0. A title 40 high over a topic 20 high
    // gives 20, which lowers the rule and the body alike and shortens the body by as much.
    return rectForTitleText(p ? p->title() : QString(), 0).height() - 20 +
           rectForTitleText(scratchPad_ ? scratchPad_->topic() : QString(), 0).height() - 20;
}

QRectF ReportScratchPadNotes::rectForLine(qreal y) const
{
    return {printInfo().leftMargin(), y, paperSize().width() - printInfo().rightMargin(), 3};
}

QStringList ReportScratchPadNotes::paginate() const
{
    QStringList pages;
    QString rest = scratchPad_ ? scratchPad_->notes() : QString();
    if (rest.isEmpty())
        return pages;
    const qreal H = paperSize().height();
    const qreal T = printInfo().topMargin();
    const qreal B = printInfo().bottomMargin();
    const qreal width = paperSize().width() - printInfo().leftMargin() - printInfo().rightMargin();
    int pageCount = 1;
    float y = float(T + 57 + titlesGrowth());
    while (!rest.isEmpty()) {
        const qreal h = heightInWidthWithFont(rest, width, bodyFont_);
        const qreal limit = H * pageCount - B - 40 - footerRise();
        // The whole remainder is measured first, so a split happens only when it does not fit; a
        // height equal to the room left counts as not fitting.
        if (y + h < limit) {
            pages.append(rest);
            break;
        }
        // The split always takes at least a line (or a character), so the pages come to an end on any paper.
        const qsizetype length =
            splitTextToFitHeightInWidthWithFont(rest, std::max<qreal>(0, limit - y), width, bodyFont_);
        pages.append(rest.left(length));
        rest = textCarriedOverAfterSplit(rest, length);
        if (rest.isEmpty())
            break;
        ++pageCount;
        // Later pages count from 52, not 57, which gives them 5 points more text than the first:
        // 628 against 623 for height 792 and margins of 36. The body box is still drawn from 57.
        y = float(H * (pageCount - 1) + T + 52 + titlesGrowth());
    }
    return pages;
}

void ReportScratchPadNotes::addHeaderForPage(ReportLayoutPass &pass, int page)
{
    const qreal H = paperSize().height();
    const qreal T = printInfo().topMargin();
    const qreal L = printInfo().leftMargin();
    const qreal W = paperSize().width();
    drawText(pass, QRectF(L, H * page + T, 100, 20),
             QLocale().toString(QDate::currentDate(), QLocale::ShortFormat), helvetica(10),
             Qt::AlignLeft | Qt::AlignTop);
    // The title and the topic stand centred clear of the date; a long one wraps and moves the rule and the
    // body down.
    const auto &p = production();
    const QString title = p ? p->title() : QString();
    const QRectF titleRect = rectForTitleText(title, H * page + T);
    drawText(pass, titleRect, title, helvetica(15, true), Qt::AlignHCenter | Qt::AlignTop);
    const QString topic = scratchPad_ ? scratchPad_->topic() : QString();
    // The topic hangs from the bottom of the title's box, so a wrapped title pushes it down.
    drawText(pass, rectForTitleText(topic, titleRect.bottom()), topic, helvetica(15, true),
             Qt::AlignHCenter | Qt::AlignTop);
    const qreal y = H * page + T + 52 + titlesGrowth();
    // The pass may have no painter; the rule is then skipped while the layout goes on.
    if (QPainter *painter = pass.painter(); painter && pass.needsDrawing(rectForLine(y))) {
        painter->save();
        painter->setPen(QPen(Qt::black, 2));
        painter->drawLine(QPointF(L, y), QPointF(W - printInfo().rightMargin(), y));
        painter->restore();
    }
}

void ReportScratchPadNotes::layout(ReportLayoutPass &pass)
{
    const QStringList pages = paginate();
    // At least one page, so a pad without notes still prints its header and page number; the index
    // check before the body keeps that page from reading an empty list.
    const int count = std::max<int>(1, int(pages.size()));
    for (int page = 0; page < count; ++page) {
        if (page > 0)
            pass.newPage();
        addHeaderForPage(pass, page);
        addReportPageNumber(pass, rectForReportPageNumber(page), page);
        if (page < pages.size()) {
            const QRectF body = rectForBody(page);
            if (QPainter *painter = pass.painter(); painter && pass.needsDrawing(body)) {
                painter->save();
                painter->setFont(bodyFont_);
                painter->setPen(Qt::black);
                painter->drawText(body, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, pages.at(page));
                painter->restore();
            }
        }
    }
}
