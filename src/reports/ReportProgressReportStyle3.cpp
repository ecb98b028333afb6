#include "reports/ReportProgressReportStyle3.h"

#include "platform/appkit/Localized.h"
#include "platform/data/records/StripBoardDay.h"

#include <cmath>

namespace {
// The first page's blocks above the lists: the status block, the tables below it and the gap under them.
constexpr qreal kFirstPageBlocks = 339;
} // namespace

ReportProgressReport::Style ReportProgressReportStyle3::thirdStyle()
{
    // The second style's setups, entries and times; a wider shoot-day block; the first style's lists; the
    // notes label as the strings table words it.
    Style style = secondStyle();
    style.dayBlockOffset = 140;
    style.dayLineOffset = 30;
    style.dayLineWidth = 140;
    style.dateLabelOffset = 30;
    style.firstListOffset = kFirstPageBlocks;
    style.listRules[0] = 241;
    style.listRules[1] = 394;
    style.listTopEdge = true;
    style.sharesOverCountedDaysOnly = true;
    style.notesLabelUpperCase = false;
    return style;
}

ReportProgressReportStyle3::ReportProgressReportStyle3(std::shared_ptr<Production> production,
                                                       std::shared_ptr<StripBoardDay> shootDay,
                                                       bool includeOtherUnits, qint64 version,
                                                       const PrintInfo &printInfo,
                                                       std::shared_ptr<Episode> episode)
    : ReportProgressReportStyle2(std::move(production), std::move(shootDay), includeOtherUnits, version,
                                 printInfo, std::move(episode), thirdStyle())
{
    // The lists start below the status block, however much its texts made it grow; a block deeper than the
    // first page holds goes on over the next.
    style_.firstListOffset = kFirstPageBlocks + statusGrowth();
    if (hasReport())
        flowFirstBlocks(statusBands(), style_.firstListOffset, 5);
}

ReportProgressReportStyle3::~ReportProgressReportStyle3() = default;

qreal ReportProgressReportStyle3::totalsLeft() const
{
    return std::trunc(paperSize().width() - 35 - 258);
}

void ReportProgressReportStyle3::drawOvertime(ReportLayoutPass &pass, QPainterPath &frame, qreal top)
{
    const qreal L = printInfo().leftMargin();
    const QFont regular = regularFont();
    const QFont bold = boldFont();
    addLine(frame, L, top + 199, L + 256, top + 199);
    addLine(frame, L, top + 199, L, top + 241);
    addLine(frame, L + 256, top + 199, L + 256, top + 241);
    addLine(frame, L, top + 241, L + 256, top + 241);
    const auto text = [&](qreal x, qreal y, const QString &value, const QFont &font) {
        drawText(pass, QRectF(L + x, top + y, 100, 15), value, fittedFont(value, font, 100), Qt::AlignLeft);
    };
    text(2, 203, localized(QStringLiteral("OVERTIMELABEL")), bold);
    text(2, 218, withColon(QStringLiteral("TODAY")), bold);
    text(42, 218, shootDay()->overtimeToday(), regular);
    text(2, 228, withColon(QStringLiteral("OVERTIMEWEEK")), bold);
    text(42, 228, shootDay()->overtimeWeek(), regular);
}

void ReportProgressReportStyle3::layout(ReportLayoutPass &pass)
{
    layoutPagesOfLists(pass, [&] {
        // The status block and the tables below it share one path of rules, stroked over all their texts;
        // the tables stand 4 below the block, on the page where it ends.
        QPainterPath frame;
        drawTopBlock(pass, frame);
        if (pass.page() == firstBlocksPageOf(statusGrowth() + 199)) {
            const qreal top = firstBlocksY(statusGrowth() + 199) - 199;
            drawOvertime(pass, frame, top);
            drawTotals(pass, frame, totalsLeft(), top + 199, false);
            drawRunningTimes(pass, frame, printInfo().leftMargin(), top + 244);
        }
        strokeRules(pass, frame);
    });
}
