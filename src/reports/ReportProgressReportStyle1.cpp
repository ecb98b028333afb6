/*
 * Works out the day's summary figures once, in the constructor, and later draws them as a box of
 * rows at the top of the report. Construction runs in a fixed order: the figures are gathered, the
 * texts of the lower five rows are measured, some are set smaller, and only then are the box's
 * depth and its page breaks fixed. Drawing reads those results from `figures_`, `lowerRows_` and
 * the stored breaks and changes none of them. Both sides take their row positions from the same
 * function, so the breaks and the drawn rules agree.
 */
#include "reports/ReportProgressReportStyle1.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/EighthsChanged.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotScene.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/StripBoardDayNote.h"
#include "platform/data/records/Unit.h"
#include "platform/util/DateUtil.h"
#include "platform/util/StringUtil.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {
constexpr qreal kBlockWidth = 540;
// The depth of the box when no row has grown: headings of 15, eight rows of 15 down to 135, and 43
// for the projections at the foot.
constexpr qreal kSummaryHeight = 178;
// The smallest size a roll list of the summary is set in to keep the first page's blocks on it.
constexpr int kRowFloor = 6;
} // namespace

namespace {
// Sets just the two values that have no usable default in Style; everything else keeps the
// defaults of the struct.
ReportProgressReport::Style styleOne()
{
    ReportProgressReport::Style style;
    style.todaySetupFormat = QStringLiteral("%1-%2");
    style.soundWrapKey = QStringLiteral("SOUND");
    return style;
}
} // namespace

ReportProgressReportStyle1::ReportProgressReportStyle1(std::shared_ptr<Production> production,
                                                       std::shared_ptr<StripBoardDay> shootDay,
                                                       bool includeOtherUnits, qint64 version,
                                                       const PrintInfo &printInfo,
                                                       std::shared_ptr<Episode> episode)
    : ReportProgressReportStyle1(std::move(production), std::move(shootDay), includeOtherUnits, version,
                                 printInfo, std::move(episode), styleOne())
{
}

// Does all the measuring up front, so that layout only has to draw. The style comes in as a
// parameter because gather() reads its sharing rules and the constructor later writes the list
// offset into it.
ReportProgressReportStyle1::ReportProgressReportStyle1(std::shared_ptr<Production> production,
                                                       std::shared_ptr<StripBoardDay> shootDay,
                                                       bool includeOtherUnits, qint64 version,
                                                       const PrintInfo &printInfo,
                                                       std::shared_ptr<Episode> episode, Style style)
    : ReportProgressReport(std::move(production), std::move(shootDay), includeOtherUnits, version, printInfo,
                           std::move(episode), std::move(style))
{
    // Leaves `lowerRows_` empty, so rowTops(), which reads five rows, must not be called for such
    // a report.
    if (!hasReport())
        return;
    // Has to come first: the texts collected below are filled in by the gathering.
    gather();
    // The lower rows' texts: the camera rolls set smaller to fit as far as the floor, the others in the
    // regular font; a text longer than its row wraps and the row grows, moving the grid and the lists below.
    const QString labels[5] = {withColon(QStringLiteral("ADDEDTODAY")), withColon(QStringLiteral("CUTTODAY")),
                               withColon(QStringLiteral("CAMROLLS")), withColon(QStringLiteral("SOUND")),
                               withColon(QStringLiteral("RETAKES"))};
    const QString texts[5] = {scenesAddedToday_, scenesCutToday_, cameraRolls_, soundRolls_, retakes_};
    const qreal textX[5] = {267, 256, 250, 242, 252};
    // The order of these five rows is relied on elsewhere: index 2 is the camera rolls, index 3
    // the sound rolls, and row i is drawn in the box's row i + 3.
    for (int i = 0; i < 5; ++i) {
        lowerRows_.append(
            textRow(labels[i], 205, texts[i], textX[i], i == 2 ? systemFont(8) : regularFont()));
        // The row is built twice because the font is fitted to the row's width, and that width is
        // known only once the label has been measured. The second call measures the growth again
        // in the fitted font.
        if (i == 2)
            lowerRows_.back() = textRow(labels[i], 205, texts[i], textX[i],
                                        fittedFont(texts[i], systemFont(8), lowerRows_.back().width));
    }
    // The sound rolls, as long as the camera rolls, are set smaller too where the first page is short.
    style_.firstListOffset = kSummaryHeight + fitRows(lowerRows_, {3}, kSummaryHeight);
    // The box may break at a row's top or at the bottom of the last row, so no row is cut in two
    // and the projections at the foot stay together. The tops are taken after fitRows, which may
    // have changed the growth they include.
    QList<qreal> bands;
    for (const qreal top : rowTops())
        bands << top;
    flowFirstBlocks(bands, style_.firstListOffset, 0);
}

// Shrinks the rows listed in `shrinking`, one size at a time, until a box of `height` plus the
// growth of all rows fits the first page's body. Returns the growth that remains. That can still
// be too much once the floor is reached, and the box then goes on over the next page. Rows not
// listed keep their font but still count in the total.
qreal ReportProgressReportStyle1::fitRows(QList<TextRow> &rows, const QList<int> &shrinking,
                                          qreal height) const
{
    const auto growth = [&] {
        qreal total = 0;
        for (const TextRow &row : std::as_const(rows))
            total += row.growth;
        return total;
    };
    const qreal room = bottomLimit(0) - pageBodyTop(0);
    // The room is checked again before each smaller size, so the texts are set no smaller than
    // needed. From a regular size of 8 the sizes tried are 7 and 6.
    for (int size = regularFont().pixelSize() - 1; height + growth() > room && size >= kRowFloor; --size) {
        for (const int i : shrinking) {
            TextRow &row = rows[i];
            // A row that fits without growing gains nothing from a smaller font, and a row already
            // at or below this size must not be set larger.
            if (row.growth > 0 && row.font.pixelSize() > size) {
                row.font = helvetica(size);
                // The growth belongs to the font: changing one without the other would leave the
                // drawn text and its row at different heights.
                row.growth = growthOfText(row.text, row.font, row.width, 13);
            }
        }
    }
    return growth();
}

// The single source of the row positions, used for the page breaks, the rules and the texts. With
// no growth the tops run 15, 30, 45 and so on to 135. If the camera rolls (index 2) grow by 9, the
// sixth row gets deeper: its top stays at 90, the next top moves from 105 to 114, and the bottom
// from 135 to 144.
std::array<qreal, 9> ReportProgressReportStyle1::rowTops() const
{
    // The top of each of the eight rows below the headings (and the bottom of the last): the lower five
    // grow with their texts.
    std::array<qreal, 9> rowTop{};
    rowTop[0] = 15;
    for (int k = 0; k < 8; ++k)
        rowTop[k + 1] = rowTop[k] + 15 + (k >= 3 ? lowerRows_.at(k - 3).growth : 0);
    return rowTop;
}

// Measures one lower row: where its text starts, how wide it may run and how much deeper than 13
// it gets when wrapped. `textX` is the least start. With a label at 205 that is 70 wide and a
// `textX` of 267, the text starts at 205 + 70 + 3 = 278 and has 540 - 2 - 278 = 260 to wrap in.
// The label is measured in bold because it is drawn in bold.
ReportProgressReportStyle1::TextRow ReportProgressReportStyle1::textRow(const QString &label, qreal labelX,
                                                                        const QString &text, qreal textX,
                                                                        const QFont &font)
{
    TextRow row;
    row.label = label;
    row.text = text;
    // The text starts clear of its label, however long the label's translation.
    row.x = std::max(textX, labelX + std::ceil(textAdvance(label, boldFont())) + 3);
    row.width = kBlockWidth - 2 - row.x;
    row.font = font;
    row.growth = growthOfText(text, font, row.width, 13);
    return row;
}

ReportProgressReportStyle1::~ReportProgressReportStyle1() = default;

// Fills `figures_` from the shared data, then adds up the scenes one by one. A production that
// counts partial credits spreads a scene over its days; any other counts the scene whole on the
// day it was completed.
void ReportProgressReportStyle1::gather()
{
    // The changes, setups, wild tracks, scenes and credits read below all come from this call.
    gatherShared();
    Figures &f = figures_;
    const Changes &changes = this->changes();
    f.todayScenesAdded = changes.todayScenesAdded;
    f.todayEighthsAdded = changes.todayEighthsAdded;
    f.todayScenesCut = changes.todayScenesCut;
    f.todayEighthsCut = changes.todayEighthsCut;
    f.previousScenesAdded = changes.previousScenesAdded;
    f.previousEighthsAdded = changes.previousEighthsAdded;
    f.previousScenesCut = changes.previousScenesCut;
    f.previousEighthsCut = changes.previousEighthsCut;
    f.scriptedScenes = changes.scriptedScenes;
    f.scriptedEighths = changes.scriptedEighths;
    f.todaySetups = todaySetups();
    f.previousSetups = previousSetups();
    f.todayWildTracks = todayWildTracks();
    f.previousWildTracks = previousWildTracks();

    const bool partials = countsPartialCredits();
    for (const auto &scene : scenes_) {
        // Stays null both for a scene with no credited day and for one whose day is not found.
        const StripBoardDay *creditDay = scene->stripBoardDayCreditedUUID().isEmpty()
                                             ? nullptr
                                             : dayOfUUID(scene->stripBoardDayCreditedUUID());
        const DayClass creditClass = creditDay ? classOf(*creditDay) : DayClass::Other;
        // Credits of nothing count nowhere.
        QList<SceneCreditRow> sceneCredits;
        for (const SceneCreditRow &credit : creditsOf(*scene)) {
            const DayClass dayClass = classOfUUID(credit.stripBoardDayUUID);
            // Credits of later days and of days outside the report are kept too, unless the style
            // shares the estimate over the counted days alone. That choice decides which credit is
            // the last one and so takes the rest of the estimate.
            const bool counted = dayClass == DayClass::Today || dayClass == DayClass::Earlier;
            if ((credit.eighths != 0 || credit.seconds != 0) &&
                (counted || !style_.sharesOverCountedDaysOnly))
                sceneCredits.append(credit);
        }
        // A scene that is not included adds neither to what is shot nor to what remains.
        if (!scene->includedFlag())
            continue;
        const qint64 estimate = scene->estimatedRunningTime();
        if (partials) {
            // The scene itself is counted once, on the day that completed it, while its eighths
            // and seconds below go to the days they were credited on.
            if (creditDay && creditClass == DayClass::Today)
                ++f.todayScenesCredited;
            else if (creditDay && creditClass == DayClass::Earlier)
                ++f.previousScenesCredited;
            // Built one for one from `sceneCredits`, so share k belongs to credit k in the loop
            // below.
            QList<Credit> shareCredits;
            for (const SceneCreditRow &credit : sceneCredits)
                shareCredits.append({credit.seconds, credit.completes});
            // A fully credited scene earns its estimate over its days, the last taking what is left; no share
            // goes below nothing or past the estimate.
            const QList<qint64> shares = estimateShares(
                shareCredits, estimate, creditDay != nullptr,
                style_.unfinishedEarnsItsSeconds ? ShareRule::LastCreditTakesTheRestUnfinishedEarnsItsSeconds
                                                 : ShareRule::LastCreditTakesTheRest);
            // Sums for this scene, today's and the earlier days' apart: eighths, seconds credited
            // and share of the estimate. `c` adds up the shares of every credit kept.
            qint64 tE = 0, tS = 0, tT = 0, pE = 0, pS = 0, pT = 0, c = 0;
            for (qsizetype k = 0; k < sceneCredits.size(); ++k) {
                const SceneCreditRow &credit = sceneCredits.at(k);
                c += shares.at(k);
                const DayClass dayClass = classOfUUID(credit.stripBoardDayUUID);
                if (dayClass == DayClass::Today) {
                    tE += credit.eighths;
                    tS += credit.seconds;
                    tT += shares.at(k);
                } else if (dayClass == DayClass::Earlier) {
                    pE += credit.eighths;
                    pS += credit.seconds;
                    pT += shares.at(k);
                }
            }
            f.todayEighthsCredited += tE;
            f.todayERTSeconds += tT;
            f.todayARTSeconds += tS;
            f.previousEighthsCredited += pE;
            f.previousERTSeconds += pT;
            f.previousARTSeconds += pS;
            // Not negative, since the shares together never exceed the estimate. A scene with no
            // credit kept has no shares, so its whole estimate remains.
            f.estimatedTimeNotCredited += estimate - c;
            f.eighthsNotCredited += scene->scriptedEighths() - tE - pE;
            // What follows is for productions that count whole scenes; falling through would count
            // this scene twice.
            continue;
        }
        if (scene->stripBoardDayCreditedUUID().isEmpty()) {
            f.estimatedTimeNotCredited += estimate;
            f.eighthsNotCredited += scene->scriptedEighths();
            continue;
        }
        if (!creditDay)
            continue;
        // Whole seconds, cut off and not rounded: 59.9 counts as 59.
        const auto seconds = qint64(std::trunc(scene->totalSecondsCredited()));
        if (creditClass == DayClass::Today) {
            ++f.todayScenesCredited;
            f.todayEighthsCredited += scene->totalEighthsCredited();
            f.todayARTSeconds += seconds;
            // The whole estimate goes to the day of completion, as no shares are worked out here.
            f.todayERTSeconds += estimate;
        } else if (creditClass == DayClass::Earlier) {
            ++f.previousScenesCredited;
            f.previousEighthsCredited += scene->totalEighthsCredited();
            f.previousARTSeconds += seconds;
            f.previousERTSeconds += estimate;
        } else if (creditClass == DayClass::Later) {
            // Completed after the report's day, so as of this report it is still to be shot: its
            // scripted eighths and estimate count as remaining, not what was credited later.
            f.estimatedTimeNotCredited += estimate;
            f.eighthsNotCredited += scene->scriptedEighths();
        }
    }
}

// Stretches the time shot over the whole script. With 16 eighths shot in 1000 seconds and 24 to
// go, it gives 40 * 1000 / 16 = 2500. Multiplying before dividing matters: 1000 / 16 cut to 62
// first would give 2480. Nothing shot gives 0 and avoids a division by zero; drawSummary prints
// another figure in that case.
qint64 ReportProgressReportStyle1::projectedSeconds(qint64 eighthsShot, qint64 secondsShot,
                                                    qint64 eighthsNotCredited)
{
    if (eighthsShot == 0)
        return 0;
    // Seconds per eighth shot so far, over every eighth of the script, truncated to the whole second; in
    // whole numbers, so that a projection that comes out even is never a second short.
    return (eighthsShot + eighthsNotCredited) * secondsShot / eighthsShot;
}

// Minutes credited per page, a page being eight eighths, printed with six decimals. 16 eighths in
// 1000 seconds are 16.67 minutes over 2 pages, so "8.333333". The zero check keeps the division
// defined.
QString ReportProgressReportStyle1::ratioText(qint64 eighthsShot, qint64 secondsShot)
{
    if (eighthsShot == 0)
        return QStringLiteral("0");
    const double minutes = double(secondsShot) / 60.0;
    const double pages = double(eighthsShot) * 0.125;
    return QString::asprintf("%f", minutes / pages);
}

// Every y in here is an offset from the top of the box, turned into a place on a page by the
// first-block helpers. It changes no member, so it can run again for each page the box reaches.
void ReportProgressReportStyle1::drawSummary(ReportLayoutPass &pass)
{
    const PrintInfo &info = printInfo();
    const qreal L = info.leftMargin();
    const QFont bold = boldFont();
    const QFont regular = regularFont();
    const std::array<qreal, 9> rowTop = rowTops();
    // How far the lower rows pushed the foot down from its plain place at 135. The height that
    // follows has to equal the one given to flowFirstBlocks: a last row ending at 144 means 9
    // grown and a box 187 deep.
    const qreal grown = rowTop[8] - 135;
    const qreal height = kSummaryHeight + grown;
    // The box goes on over the next page where the first page cannot hold it, broken between two rows.
    QPainterPath grid;
    // Collects into one path, which is stroked once at the end of the method.
    const auto rule = [&](qreal x1, qreal dy1, qreal x2, qreal dy2) {
        addFirstBlocksRule(pass, grid, L + x1, dy1, L + x2, dy2);
    };
    addFirstBlocksFrame(pass, grid, height);
    for (const qreal dy : rowTop)
        rule(82, dy, kBlockWidth, dy);
    // These three columns hold figures in all eight rows, so their rules run to the bottom of the
    // last row.
    for (qreal x : {131, 166, 202})
        rule(x, 0, x, rowTop[8]);
    // These stop at 60, the foot of the three rows that never grow. Below it the same room holds
    // the labels and texts of the lower rows.
    for (qreal x : {242, 272, 302, 338, 368, 418, 454, 504})
        rule(x, 0, x, 60);
    // Parts the two projections at the foot.
    rule(282, rowTop[8], 282, height);

    // A figure too wide for its cell is set smaller, the cell keeps its place.
    const auto cell = [&](qreal x, qreal y, qreal width, const QString &text, const QFont &font, int align) {
        drawText(pass, QRectF(L + x, firstBlocksY(y), width, 15), text, fittedFont(text, font, width), align);
    };
    const auto heading = [&](qreal x, qreal width, const QString &text) {
        cell(x, 2, width, text, bold, Qt::AlignHCenter);
    };
    heading(131, 35, localized(QStringLiteral("PAGES")));
    heading(166, 36, localized(QStringLiteral("SCENES")));
    heading(202, 40, localized(QStringLiteral("SETUPS")));
    heading(242, 30, localized(QStringLiteral("ERT")));
    heading(272, 30, localized(QStringLiteral("ART")));
    heading(302, 36, QStringLiteral("+/-"));
    heading(338, 30, localized(QStringLiteral("WILDS")));
    heading(368, 50, QStringLiteral("(+)%1:").arg(localized(QStringLiteral("SCENES"))));
    heading(418, 36, QStringLiteral("(+)%1:").arg(localized(QStringLiteral("PGS"))));
    heading(454, 50, QStringLiteral("(-)%1:").arg(localized(QStringLiteral("SCENES"))));
    heading(504, 36, QStringLiteral("(-)%1:").arg(localized(QStringLiteral("PGS"))));
    // In the order of rowTops(): label k stands in row k.
    const QString labels[] = {localized(QStringLiteral("TODAY")),   localized(QStringLiteral("PREVIOUS")),
                              localized(QStringLiteral("TODATE")),  localized(QStringLiteral("SCRIPTED")),
                              QStringLiteral("(+) 1/8ths"),         QStringLiteral("(-) 1/8ths"),
                              localized(QStringLiteral("CURRENT")), localized(QStringLiteral("REMAINING"))};
    for (int row = 0; row < 8; ++row)
        cell(86, rowTop[row] + 2, 45, labels[row], bold, Qt::AlignLeft);
    // The lower rows begin at the fourth row, hence the shift by 3.
    for (int row = 0; row < 5; ++row)
        cell(205, rowTop[row + 3] + 2, 80, lowerRows_.at(row).label, bold, Qt::AlignLeft);
    // The projections at the foot of the box, below the rows however far they grew.
    const auto foot = [&](qreal x, qreal y, qreal width, const QString &text, const QFont &font, int align) {
        // Takes offsets as they are in a box that has not grown and adds the growth.
        cell(x, y + grown, width, text, font, align);
    };
    foot(82, 135, 200, localized(QStringLiteral("PROJECTEDRUNNINGTIME")), bold, Qt::AlignHCenter);
    foot(88, 154, 30, withColon(QStringLiteral("MIN")), bold, Qt::AlignLeft);
    foot(188, 154, 30, withColon(QStringLiteral("PAGES")), bold, Qt::AlignLeft);
    foot(88, 165, 30, withColon(QStringLiteral("RATIO")), bold, Qt::AlignLeft);
    foot(176, 165, 20, QStringLiteral("X"), bold, Qt::AlignLeft);
    foot(236, 165, 20, QStringLiteral("="), bold, Qt::AlignLeft);
    foot(282, 135, 258, localized(QStringLiteral("ALTPROJECTEDRUNNINGTIME")), bold, Qt::AlignHCenter);
    foot(302, 165, 40, withColon(QStringLiteral("CREDITED")), bold, Qt::AlignLeft);
    foot(382, 165, 60, QStringLiteral("+ %1:").arg(localized(QStringLiteral("REMAINING"))), bold,
         Qt::AlignLeft);
    foot(482, 165, 40, QStringLiteral("="), bold, Qt::AlignLeft);

    drawTimes(pass, firstBlocksY(0));

    const Figures &f = figures_;
    const auto pages = [](qint64 eighths) { return stringWithPages(eighths); };
    const auto minSec = [](qint64 seconds) { return stringWithMinSec(seconds); };
    const auto count = [](qint64 n) { return QString::number(n); };
    struct Line {
        qint64 eighths, scenes, setups, ert, art, wilds, scenesAdded, eighthsAdded, scenesCut, eighthsCut;
    };
    const Line today{f.todayEighthsCredited, f.todayScenesCredited, f.todaySetups,      f.todayERTSeconds,
                     f.todayARTSeconds,      f.todayWildTracks,     f.todayScenesAdded, f.todayEighthsAdded,
                     f.todayScenesCut,       f.todayEighthsCut};
    const Line previous{f.previousEighthsCredited, f.previousScenesCredited, f.previousSetups,
                        f.previousERTSeconds,      f.previousARTSeconds,     f.previousWildTracks,
                        f.previousScenesAdded,     f.previousEighthsAdded,   f.previousScenesCut,
                        f.previousEighthsCut};
    // The figures to date are today's plus the earlier days', field by field, so the third row is
    // the sum of the two above it.
    const Line toDate{today.eighths + previous.eighths,
                      today.scenes + previous.scenes,
                      today.setups + previous.setups,
                      today.ert + previous.ert,
                      today.art + previous.art,
                      today.wilds + previous.wilds,
                      today.scenesAdded + previous.scenesAdded,
                      today.eighthsAdded + previous.eighthsAdded,
                      today.scenesCut + previous.scenesCut,
                      today.eighthsCut + previous.eighthsCut};
    int row = 0;
    for (const Line *line : {&today, &previous, &toDate}) {
        // Gives 17, 32 and 47, which is 2 below the tops of the first three rows. A fixed step is
        // enough because those rows have no text that could grow.
        const qreal y = 17 + 15 * row++;
        cell(131, y, 33, pages(line->eighths), regular, Qt::AlignRight);
        cell(166, y, 33, count(line->scenes), regular, Qt::AlignRight);
        cell(202, y, 38, count(line->setups), regular, Qt::AlignRight);
        cell(242, y, 28, minSec(line->ert), regular, Qt::AlignRight);
        cell(272, y, 28, minSec(line->art), regular, Qt::AlignRight);
        // Positive when the time credited is longer than the estimate: 600 seconds against 540
        // shows one minute over.
        cell(302, y, 34, minSec(line->art - line->ert), regular, Qt::AlignRight);
        cell(338, y, 28, count(line->wilds), regular, Qt::AlignRight);
        cell(368, y, 50, count(line->scenesAdded), regular, Qt::AlignHCenter);
        cell(418, y, 34, pages(line->eighthsAdded), regular, Qt::AlignRight);
        cell(454, y, 50, count(line->scenesCut), regular, Qt::AlignHCenter);
        cell(504, y, 34, pages(line->eighthsCut), regular, Qt::AlignRight);
    }
    // The script as it stands now: 800 eighths scripted, 24 added and 8 cut make 816. With 200
    // shot to date, the last row shows 616 remaining.
    const qint64 currentEighths = f.scriptedEighths + toDate.eighthsAdded - toDate.eighthsCut;
    const qint64 currentScenes = f.scriptedScenes + toDate.scenesAdded - toDate.scenesCut;
    const qint64 lower[5][2] = {{f.scriptedEighths, f.scriptedScenes},
                                {toDate.eighthsAdded, toDate.scenesAdded},
                                {toDate.eighthsCut, toDate.scenesCut},
                                {currentEighths, currentScenes},
                                {currentEighths - toDate.eighths, currentScenes - toDate.scenes}};
    // The lower rows' texts, each in the room right of its label, wrapped in the row grown to hold it.
    for (int i = 0; i < 5; ++i) {
        const qreal y = rowTop[i + 3] + 2;
        cell(131, y, 33, pages(lower[i][0]), regular, Qt::AlignRight);
        cell(166, y, 33, count(lower[i][1]), regular, Qt::AlignRight);
        const TextRow &row = lowerRows_.at(i);
        // The rectangle, font and width must match what textRow or fitRows measured, or the text
        // would wrap to a different number of lines than its row was grown for.
        drawText(pass, QRectF(L + row.x, firstBlocksY(y), row.width, 13 + row.growth), row.text, row.font,
                 Qt::AlignLeft);
    }

    const qint64 eighthsShot = toDate.eighths;
    const qint64 secondsShot = toDate.art;
    foot(118, 154, 40, minSec(secondsShot), regular, Qt::AlignRight);
    foot(228, 154, 40, pages(eighthsShot), regular, Qt::AlignRight);
    foot(118, 165, 40, ratioText(eighthsShot, secondsShot), regular, Qt::AlignRight);
    // The same page total that projectedSeconds multiplies by, so the line at the foot reads as
    // ratio times pages equals time.
    foot(190, 165, 30, pages(eighthsShot + f.eighthsNotCredited), regular, Qt::AlignRight);
    // With nothing shot there is no pace to project from, so the estimates of the scenes not
    // credited stand in for the result.
    if (eighthsShot == 0)
        foot(246, 165, 20, minSec(f.estimatedTimeNotCredited), regular, Qt::AlignRight);
    else
        foot(246, 165, 30, minSec(projectedSeconds(eighthsShot, secondsShot, f.eighthsNotCredited)), regular,
             Qt::AlignRight);
    foot(337, 165, 30, minSec(secondsShot), regular, Qt::AlignRight);
    foot(442, 165, 30, minSec(f.estimatedTimeNotCredited), regular, Qt::AlignRight);
    // The second projection uses no ratio: time already credited plus the estimates still open,
    // for example 1000 + 900 = 1900 seconds.
    foot(497, 165, 30, minSec(secondsShot + f.estimatedTimeNotCredited), regular, Qt::AlignRight);
    strokeRules(pass, grid);
}

// The base class turns the pages and places the lists, weather and notes; this style supplies only
// its box. The lists start below it because the constructor stored its full depth as
// `firstListOffset`.
void ReportProgressReportStyle1::layout(ReportLayoutPass &pass)
{
    layoutPagesOfLists(pass, [&] { drawSummary(pass); });
}
