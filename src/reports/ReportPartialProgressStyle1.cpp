#include "reports/ReportPartialProgressStyle1.h"

#include "platform/appkit/Localized.h"
#include "platform/util/StringUtil.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {
constexpr qreal kBoxWidth = 540;
constexpr qreal kBoxHeight = 178;
} // namespace

ReportProgressReport::Style ReportPartialProgressStyle1::partialStyle()
{
    Style style;
    style.todaySetupFormat = QStringLiteral("%1 %2");
    style.retakeSeparator = QStringLiteral(", ");
    style.episodeInEntries = true;
    style.soundWrapKey = QStringLiteral("SOUND");
    // With other units, the times' headings and labels alone: no one unit's times stand for the group's.
    style.emptyUnitKeyIsNoUnit = false;
    style.otherUnitsPrintNoTimes = true;
    style.dayLineOffset = 30;
    style.firstListOffset = kBoxHeight;
    style.listRules[0] = 241;
    style.listRules[1] = 394;
    style.setupsByShotScenes = true;
    style.sharesOverCountedDaysOnly = true;
    style.unfinishedEarnsItsSeconds = true;
    return style;
}

ReportPartialProgressStyle1::ReportPartialProgressStyle1(std::shared_ptr<Production> production,
                                                         std::shared_ptr<StripBoardDay> shootDay,
                                                         bool includeOtherUnits, qint64 version,
                                                         const PrintInfo &printInfo,
                                                         std::shared_ptr<Episode> episode)
    : ReportProgressReportStyle1(std::move(production), std::move(shootDay), includeOtherUnits, version,
                                 printInfo, std::move(episode), partialStyle())
{
    setReportTitles(QStringLiteral("PARTIAL PROGRESS REPORT"),
                    QStringLiteral("PARTIAL PROGRESS REPORT (REVISED)"));
    if (!hasReport())
        return;
    // The five rows below the figures: each text in the room right of its label; a text longer than its
    // row wraps and the row grows, moving the box's bottom and the lists below.
    const struct {
        const char *key;
        qreal x;
        QString value;
    } rows[] = {
        {"ADDEDTODAY", 151, scenesAddedToday()},
        {"CUTTODAY", 140, scenesCutToday()},
        {"CAMROLLS", 140, cameraRolls_},
        {"SOUND", 126, soundRolls_},
        {"RETAKES", 140, retakes()},
    };
    for (const auto &row : rows)
        todayRows_.append(
            textRow(withColon(QString::fromLatin1(row.key)), 86, row.value, row.x, regularFont()));
    // The roll lists are set smaller where the first page is short; a box deeper than it goes on over the
    // next page, broken between two rows.
    style_.firstListOffset = kBoxHeight + fitRows(todayRows_, {2, 3}, kBoxHeight);
    QList<qreal> bands;
    for (const qreal top : todayRowTops())
        bands << top;
    flowFirstBlocks(bands, style_.firstListOffset, 0);
}

std::array<qreal, 6> ReportPartialProgressStyle1::todayRowTops() const
{
    // The tops of the five rows below the figures, and the bottom of the last: each grows with its text.
    std::array<qreal, 6> rowTop{};
    rowTop[0] = 105;
    for (int i = 0; i < 5; ++i)
        rowTop[i + 1] = rowTop[i] + (i < 4 ? 15 : kBoxHeight - 165) + todayRows_.at(i).growth;
    return rowTop;
}

ReportPartialProgressStyle1::~ReportPartialProgressStyle1() = default;

void ReportPartialProgressStyle1::drawTodayBlock(ReportLayoutPass &pass)
{
    const qreal L = printInfo().leftMargin();
    const QFont regular = regularFont();
    const QFont bold = boldFont();
    const std::array<qreal, 6> rowTop = todayRowTops();
    const qreal height = rowTop[5];
    QPainterPath box;
    const auto rule = [&](qreal x1, qreal dy1, qreal x2, qreal dy2) {
        addFirstBlocksRule(pass, box, L + x1, dy1, L + x2, dy2);
    };
    addFirstBlocksFrame(pass, box, height);
    rule(82, 15, kBoxWidth, 15);
    rule(82, 30, kBoxWidth, 30);
    for (int i = 0; i < 5; ++i)
        rule(82, rowTop[i], kBoxWidth, rowTop[i]);
    for (qreal x : {131, 166, 202, 242, 272, 302, 338, 368, 418, 454, 504})
        rule(x, 0, x, 30);

    // A text too wide for its cell is set smaller; the cell keeps its place.
    const auto cell = [&](qreal x, qreal y, qreal width, const QString &text, const QFont &font, int align) {
        drawText(pass, QRectF(L + x, firstBlocksY(y), width, 15), text, fittedFont(text, font, width), align);
    };
    const struct {
        qreal x, width;
        QString heading;
    } headings[] = {
        {131, 35, localized(QStringLiteral("PAGES"))},
        {166, 36, localized(QStringLiteral("SCENES"))},
        {202, 40, localized(QStringLiteral("SETUPS"))},
        {242, 30, localized(QStringLiteral("ERT"))},
        {272, 30, localized(QStringLiteral("ART"))},
        {302, 36, QStringLiteral("+/-")},
        {338, 30, localized(QStringLiteral("WILDS"))},
        {368, 50, QStringLiteral("(+)%1:").arg(localized(QStringLiteral("SCENES")))},
        {418, 36, QStringLiteral("(+)%1:").arg(localized(QStringLiteral("PGS")))},
        {454, 50, QStringLiteral("(-)%1:").arg(localized(QStringLiteral("SCENES")))},
        {504, 36, QStringLiteral("(-)%1:").arg(localized(QStringLiteral("PGS")))},
    };
    for (const auto &h : headings)
        cell(h.x, 2, h.width, h.heading, bold, Qt::AlignHCenter);
    cell(86, 17, 50, localized(QStringLiteral("TODAY")), bold, Qt::AlignLeft);

    drawTimes(pass, firstBlocksY(0));

    const Figures &f = figures();
    const auto count = [](qint64 n) { return QString::number(n); };
    cell(131, 17, 33, stringWithPages(f.todayEighthsCredited), regular, Qt::AlignRight);
    cell(166, 17, 33, count(f.todayScenesCredited), regular, Qt::AlignRight);
    cell(202, 17, 38, count(f.todaySetups), regular, Qt::AlignRight);
    cell(242, 17, 28, stringWithMinSec(f.todayERTSeconds), regular, Qt::AlignRight);
    cell(272, 17, 28, stringWithMinSec(f.todayARTSeconds), regular, Qt::AlignRight);
    cell(302, 17, 34, stringWithMinSec(f.todayARTSeconds - f.todayERTSeconds), regular, Qt::AlignRight);
    cell(338, 17, 28, count(f.todayWildTracks), regular, Qt::AlignRight);
    cell(368, 17, 50, count(f.todayScenesAdded), regular, Qt::AlignHCenter);
    cell(418, 17, 34, stringWithPages(f.todayEighthsAdded), regular, Qt::AlignRight);
    cell(454, 17, 50, count(f.todayScenesCut), regular, Qt::AlignHCenter);
    cell(504, 17, 34, stringWithPages(f.todayEighthsCut), regular, Qt::AlignRight);

    // The five rows, each text wrapped in its row.
    for (int i = 0; i < 5; ++i) {
        const TextRow &row = todayRows_.at(i);
        const qreal y = rowTop[i] + 2;
        cell(86, y, 80, row.label, bold, Qt::AlignLeft);
        drawText(pass, QRectF(L + row.x, firstBlocksY(y), row.width, 13 + row.growth), row.text, row.font,
                 Qt::AlignLeft);
    }
    // The rules lie over the texts.
    strokeRules(pass, box);
}

void ReportPartialProgressStyle1::layout(ReportLayoutPass &pass)
{
    layoutPagesOfLists(pass, [&] { drawTodayBlock(pass); });
}
