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
#include "platform/data/records/SceneCredited.h"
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
constexpr qreal kSummaryHeight = 178;
} // namespace

// What the walk over the lists and the weather carries from one page to the next.
struct ReportProgressReportStyle1::Walk {
    // The front of each working list: the entries before it are listed.
    qsizetype fully = 0;
    qsizetype partial = 0;
    qsizetype setup = 0;
    qsizetype wild = 0;
    // A wild track taller than a page: the lines of it already listed.
    qsizetype wildLine = 0;
    bool anyBlock = false;
    qreal blockBottom = 0;
    bool weatherAdded = false;
};

namespace {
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
    : ReportProgressReport(std::move(production), std::move(shootDay), includeOtherUnits, version, printInfo,
                           std::move(episode), styleOne())
{
    if (hasReport())
        gather();
}

ReportProgressReportStyle1::~ReportProgressReportStyle1() = default;

void ReportProgressReportStyle1::gather()
{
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
    QSet<QString> partlyCredited;
    for (const auto &scene : scenesPartiallyCredited_)
        partlyCredited.insert(scene->sceneUUID());
    for (const auto &scene : scenes_) {
        const StripBoardDay *creditDay = scene->stripBoardDayCreditedUUID().isEmpty()
                                             ? nullptr
                                             : dayOfUUID(scene->stripBoardDayCreditedUUID());
        const DayClass creditClass = creditDay ? classOf(*creditDay) : DayClass::Other;
        // Credits of nothing count nowhere.
        RecordList<SceneCredited> sceneCredits;
        for (const auto &credit : creditsOf(*scene))
            if (credit->eighthsCredited() != 0 || credit->secondsCredited() != 0)
                sceneCredits.append(credit);
        // The partial rows: the credits of today's days, the days the figures count as today's.
        if (partlyCredited.contains(scene->sceneUUID())) {
            qint64 partialEighths = 0;
            qint64 partialSeconds = 0;
            for (const auto &credit : sceneCredits) {
                if (classOfUUID(credit->stripBoardDayUUID()) == DayClass::Today) {
                    partialEighths += credit->eighthsCredited();
                    partialSeconds += credit->secondsCredited();
                }
            }
            partialToday_.insert(scene->sceneUUID(), {partialEighths, partialSeconds});
        }
        if (!scene->includedFlag())
            continue;
        const qint64 estimate = scene->estimatedRunningTime();
        if (partials) {
            if (creditDay && creditClass == DayClass::Today)
                ++f.todayScenesCredited;
            else if (creditDay && creditClass == DayClass::Earlier)
                ++f.previousScenesCredited;
            QList<Credit> shareCredits;
            for (const auto &credit : sceneCredits)
                shareCredits.append({credit->secondsCredited(), credit->fullyCreditedThisDay()});
            // A fully credited scene earns its estimate over its days, the last taking what is left; no share
            // goes below nothing or past the estimate.
            const QList<qint64> shares = estimateShares(shareCredits, estimate, creditDay != nullptr,
                                                        ShareRule::LastCreditTakesTheRest);
            qint64 tE = 0, tS = 0, tT = 0, pE = 0, pS = 0, pT = 0, c = 0;
            for (qsizetype k = 0; k < sceneCredits.size(); ++k) {
                const SceneCredited &credit = *sceneCredits.at(k);
                c += shares.at(k);
                const DayClass dayClass = classOfUUID(credit.stripBoardDayUUID());
                if (dayClass == DayClass::Today) {
                    tE += credit.eighthsCredited();
                    tS += credit.secondsCredited();
                    tT += shares.at(k);
                } else if (dayClass == DayClass::Earlier) {
                    pE += credit.eighthsCredited();
                    pS += credit.secondsCredited();
                    pT += shares.at(k);
                }
            }
            f.todayEighthsCredited += tE;
            f.todayERTSeconds += tT;
            f.todayARTSeconds += tS;
            f.previousEighthsCredited += pE;
            f.previousERTSeconds += pT;
            f.previousARTSeconds += pS;
            f.estimatedTimeNotCredited += estimate - c;
            f.eighthsNotCredited += scene->scriptedEighths() - tE - pE;
            continue;
        }
        if (scene->stripBoardDayCreditedUUID().isEmpty()) {
            f.estimatedTimeNotCredited += estimate;
            f.eighthsNotCredited += scene->scriptedEighths();
            continue;
        }
        if (!creditDay)
            continue;
        const auto seconds = qint64(std::trunc(scene->totalSecondsCredited()));
        if (creditClass == DayClass::Today) {
            ++f.todayScenesCredited;
            f.todayEighthsCredited += scene->totalEighthsCredited();
            f.todayARTSeconds += seconds;
            f.todayERTSeconds += estimate;
        } else if (creditClass == DayClass::Earlier) {
            ++f.previousScenesCredited;
            f.previousEighthsCredited += scene->totalEighthsCredited();
            f.previousARTSeconds += seconds;
            f.previousERTSeconds += estimate;
        } else if (creditClass == DayClass::Later) {
            f.estimatedTimeNotCredited += estimate;
            f.eighthsNotCredited += scene->scriptedEighths();
        }
    }
}

qint64 ReportProgressReportStyle1::projectedSeconds(qint64 eighthsShot, qint64 secondsShot,
                                                    qint64 eighthsNotCredited)
{
    if (eighthsShot == 0)
        return 0;
    // Seconds per eighth shot so far, over every eighth of the script.
    const double total = double(eighthsShot + eighthsNotCredited);
    return qint64(std::llround(total * double(secondsShot) / double(eighthsShot)));
}

QString ReportProgressReportStyle1::ratioText(qint64 eighthsShot, qint64 secondsShot)
{
    if (eighthsShot == 0)
        return QStringLiteral("0");
    const double minutes = double(secondsShot) / 60.0;
    const double pages = double(eighthsShot) * 0.125;
    return QString::asprintf("%f", minutes / pages);
}

qreal ReportProgressReportStyle1::bodyTopOfPage(int page) const
{
    if (page == 0)
        return std::trunc(printInfo().topMargin() + 72 + kSummaryHeight);
    return pageBodyTop(page);
}

void ReportProgressReportStyle1::drawSummary(ReportLayoutPass &pass)
{
    const PrintInfo &info = printInfo();
    const qreal L = info.leftMargin();
    const qreal y0 = std::trunc(info.topMargin() + 72);
    const QFont bold = boldFont();
    const QFont regular = regularFont();
    QPainterPath grid;
    addLine(grid, L, y0, L + kBlockWidth, y0);
    addLine(grid, L, y0, L, y0 + kSummaryHeight);
    addLine(grid, L + kBlockWidth, y0, L + kBlockWidth, y0 + kSummaryHeight);
    addLine(grid, L, y0 + kSummaryHeight, L + kBlockWidth, y0 + kSummaryHeight);
    addLine(grid, L + 82, y0, L + 82, y0 + kSummaryHeight);
    addLine(grid, L + 82, y0 + 15, L + kBlockWidth, y0 + 15);
    for (int dy = 30; dy <= 135; dy += 15)
        addLine(grid, L + 82, y0 + dy, L + kBlockWidth, y0 + dy);
    for (qreal x : {131, 166, 202})
        addLine(grid, L + x, y0, L + x, y0 + 135);
    for (qreal x : {242, 272, 302, 338, 368, 418, 454, 504})
        addLine(grid, L + x, y0, L + x, y0 + 60);
    addLine(grid, L + 282, y0 + 135, L + 282, y0 + kSummaryHeight);

    // A figure too wide for its cell is set smaller, the cell keeps its place.
    const auto cell = [&](qreal x, qreal y, qreal width, const QString &text, const QFont &font, int align) {
        drawText(pass, QRectF(L + x, y0 + y, width, 15), text, fittedFont(text, font, width), align);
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
    const QString labels[] = {localized(QStringLiteral("TODAY")),   localized(QStringLiteral("PREVIOUS")),
                              localized(QStringLiteral("TODATE")),  localized(QStringLiteral("SCRIPTED")),
                              QStringLiteral("(+) 1/8ths"),         QStringLiteral("(-) 1/8ths"),
                              localized(QStringLiteral("CURRENT")), localized(QStringLiteral("REMAINING"))};
    for (int row = 0; row < 8; ++row)
        cell(86, 17 + 15 * row, 45, labels[row], bold, Qt::AlignLeft);
    const QString lowerLabels[] = {withColon(QStringLiteral("ADDEDTODAY")),
                                   withColon(QStringLiteral("CUTTODAY")),
                                   withColon(QStringLiteral("CAMROLLS")), withColon(QStringLiteral("SOUND")),
                                   withColon(QStringLiteral("RETAKES"))};
    for (int row = 0; row < 5; ++row)
        cell(205, 62 + 15 * row, 80, lowerLabels[row], bold, Qt::AlignLeft);
    cell(82, 135, 200, localized(QStringLiteral("PROJECTEDRUNNINGTIME")), bold, Qt::AlignHCenter);
    cell(88, 154, 30, withColon(QStringLiteral("MIN")), bold, Qt::AlignLeft);
    cell(188, 154, 30, withColon(QStringLiteral("PAGES")), bold, Qt::AlignLeft);
    cell(88, 165, 30, withColon(QStringLiteral("RATIO")), bold, Qt::AlignLeft);
    cell(176, 165, 20, QStringLiteral("X"), bold, Qt::AlignLeft);
    cell(236, 165, 20, QStringLiteral("="), bold, Qt::AlignLeft);
    cell(282, 135, 258, localized(QStringLiteral("ALTPROJECTEDRUNNINGTIME")), bold, Qt::AlignHCenter);
    cell(302, 165, 40, withColon(QStringLiteral("CREDITED")), bold, Qt::AlignLeft);
    cell(382, 165, 60, QStringLiteral("+ %1:").arg(localized(QStringLiteral("REMAINING"))), bold,
         Qt::AlignLeft);
    cell(482, 165, 40, QStringLiteral("="), bold, Qt::AlignLeft);

    drawTimes(pass, y0);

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
        const qreal y = 17 + 15 * row++;
        cell(131, y, 33, pages(line->eighths), regular, Qt::AlignRight);
        cell(166, y, 33, count(line->scenes), regular, Qt::AlignRight);
        cell(202, y, 38, count(line->setups), regular, Qt::AlignRight);
        cell(242, y, 28, minSec(line->ert), regular, Qt::AlignRight);
        cell(272, y, 28, minSec(line->art), regular, Qt::AlignRight);
        cell(302, y, 34, minSec(line->art - line->ert), regular, Qt::AlignRight);
        cell(338, y, 28, count(line->wilds), regular, Qt::AlignRight);
        cell(368, y, 50, count(line->scenesAdded), regular, Qt::AlignHCenter);
        cell(418, y, 34, pages(line->eighthsAdded), regular, Qt::AlignRight);
        cell(454, y, 50, count(line->scenesCut), regular, Qt::AlignHCenter);
        cell(504, y, 34, pages(line->eighthsCut), regular, Qt::AlignRight);
    }
    const qint64 currentEighths = f.scriptedEighths + toDate.eighthsAdded - toDate.eighthsCut;
    const qint64 currentScenes = f.scriptedScenes + toDate.scenesAdded - toDate.scenesCut;
    const qint64 lower[5][2] = {{f.scriptedEighths, f.scriptedScenes},
                                {toDate.eighthsAdded, toDate.scenesAdded},
                                {toDate.eighthsCut, toDate.scenesCut},
                                {currentEighths, currentScenes},
                                {currentEighths - toDate.eighths, currentScenes - toDate.scenes}};
    // The lower rows' texts, each in the room right of its label; a text too long for one line is set
    // smaller down to the floor and wraps under the block's frame rather than being cut.
    const QString lowerTexts[5] = {scenesAddedToday_, scenesCutToday_, cameraRolls_, soundRolls_, retakes_};
    const qreal lowerX[5] = {267, 256, 250, 242, 252};
    for (int i = 0; i < 5; ++i) {
        const qreal y = 62 + 15 * i;
        cell(131, y, 33, pages(lower[i][0]), regular, Qt::AlignRight);
        cell(166, y, 33, count(lower[i][1]), regular, Qt::AlignRight);
        // The text starts clear of its label, however long the label's translation.
        const qreal x =
            std::max(lowerX[i], 205 + std::ceil(QFontMetricsF(bold).horizontalAdvance(lowerLabels[i])) + 3);
        const qreal width = kBlockWidth - 2 - x;
        cell(x, y, width, lowerTexts[i], i == 2 ? systemFont(8) : regular, Qt::AlignLeft);
    }

    const qint64 eighthsShot = toDate.eighths;
    const qint64 secondsShot = toDate.art;
    cell(118, 154, 40, minSec(secondsShot), regular, Qt::AlignRight);
    cell(228, 154, 40, pages(eighthsShot), regular, Qt::AlignRight);
    cell(118, 165, 40, ratioText(eighthsShot, secondsShot), regular, Qt::AlignRight);
    cell(190, 165, 30, pages(eighthsShot + f.eighthsNotCredited), regular, Qt::AlignRight);
    if (eighthsShot == 0)
        cell(246, 165, 20, minSec(f.estimatedTimeNotCredited), regular, Qt::AlignRight);
    else
        cell(246, 165, 30, minSec(projectedSeconds(eighthsShot, secondsShot, f.eighthsNotCredited)), regular,
             Qt::AlignRight);
    cell(337, 165, 30, minSec(secondsShot), regular, Qt::AlignRight);
    cell(442, 165, 30, minSec(f.estimatedTimeNotCredited), regular, Qt::AlignRight);
    cell(497, 165, 30, minSec(secondsShot + f.estimatedTimeNotCredited), regular, Qt::AlignRight);
    strokeRules(pass, grid);
}

void ReportProgressReportStyle1::layoutListBlock(ReportLayoutPass &pass, Walk &walk)
{
    const qreal L = printInfo().leftMargin();
    const int p = pass.page();
    const QFont regular = regularFont();
    const QFont bold = boldFont();
    const qreal line = lineHeight(regular);
    const qsizetype nf = scenesFullyCredited_.size() - walk.fully;
    const qsizetype np = scenesPartiallyCredited_.size() - walk.partial;
    const qsizetype ns = setupsToday_.size() - walk.setup;
    qreal wildHeight = 15;
    for (qsizetype i = walk.wild; i < wildTracksToday_.size(); ++i)
        wildHeight =
            std::trunc(wildHeight + heightOfText(wildTrackText(*wildTracksToday_.at(i)), regular, 151));
    qreal height =
        std::max({qreal(12 * nf + 27), qreal(12 * np + 15), qreal(12 * (ns / 2 + 1) + 15), wildHeight});
    const qreal top = bodyTopOfPage(p);
    qreal bottom = top + std::max<qreal>(0, height);
    if (bottom > bottomLimit(p))
        bottom = top + std::trunc(bottomLimit(p) - top - 15);

    const auto cell = [&](qreal x, qreal y, qreal width, const QString &text, int align) {
        drawText(pass, QRectF(L + x, y, width, 12), text, fittedFont(text, regular, width), align);
    };
    drawText(pass, QRectF(L, top + 2, 157, 15), localized(QStringLiteral("SCENESFULLYCREDITED")), bold,
             Qt::AlignHCenter);
    drawText(pass, QRectF(L + 157, top + 2, 84, 15), localized(QStringLiteral("PARTIALS")).toUpper(), bold,
             Qt::AlignHCenter);
    drawText(pass, QRectF(L + 241, top + 2, 143, 15), localized(QStringLiteral("SETUPS")).toUpper(), bold,
             Qt::AlignHCenter);
    drawText(pass, QRectF(L + 384, top + 2, 153, 15), localized(QStringLiteral("WILDTRACKS")).toUpper(), bold,
             Qt::AlignHCenter);
    const QString columns = QStringLiteral("#               %1     %2       %3      +/-")
                                .arg(localized(QStringLiteral("PAGES")), localized(QStringLiteral("ERT")),
                                     localized(QStringLiteral("ART")));
    drawText(pass, QRectF(L, top + 15, 157, 15), columns, fittedFont(columns, bold, 157), Qt::AlignHCenter);

    for (qsizetype i = 0; walk.fully < scenesFullyCredited_.size(); ++i) {
        const qreal y = top + 27 + 12 * i;
        if (i > 0 && y + 12 > bottom)
            break;
        const Scene &scene = *scenesFullyCredited_.at(walk.fully++);
        const auto seconds = qint64(std::trunc(scene.totalSecondsCredited()));
        cell(4, y, 30, sceneLabel(scene), Qt::AlignLeft);
        cell(34, y, 30, stringWithPages(scene.totalEighthsCredited()), Qt::AlignRight);
        cell(65, y, 30, stringWithMinSec(scene.estimatedRunningTime()), Qt::AlignRight);
        cell(95, y, 30, stringWithMinSec(seconds), Qt::AlignRight);
        cell(125, y, 30, stringWithMinSec(seconds - scene.estimatedRunningTime()), Qt::AlignRight);
    }
    for (qsizetype i = 0; walk.partial < scenesPartiallyCredited_.size(); ++i) {
        const qreal y = top + 15 + 12 * i;
        if (i > 0 && y + 12 > bottom)
            break;
        const Scene &scene = *scenesPartiallyCredited_.at(walk.partial++);
        const auto figures = partialToday_.value(scene.sceneUUID());
        cell(161, y, 80,
             QStringLiteral("%1: %2 - %3")
                 .arg(sceneLabel(scene), stringWithPages(figures.first), stringWithMinSec(figures.second)),
             Qt::AlignLeft);
    }
    {
        qreal y = top + 15;
        int column = 0;
        while (walk.setup < setupsToday_.size()) {
            cell(245 + 70 * column, y, 70, setupsToday_.at(walk.setup++), Qt::AlignLeft);
            if (y + 24 > bottom) {
                if (column == 1)
                    break;
                column = 1;
                y = top + 15;
            } else {
                y += 12;
            }
        }
    }
    {
        qreal y = top + 15;
        while (walk.wild < wildTracksToday_.size()) {
            const QStringList lines =
                wrappedLines(wildTrackText(*wildTracksToday_.at(walk.wild)), regular, 151);
            const qsizetype left = lines.size() - walk.wildLine;
            const qreal h = heightOfLines(left, regular);
            if (y + h > bottom) {
                // A wild track taller than a whole block goes on over the pages, split at a line.
                const bool atTop = y <= top + 15;
                const auto fit = qsizetype((bottom - y) / line);
                if (!atTop || fit < 1)
                    break;
                drawLines(pass, QRectF(L + 398, y, 151, fit * line), lines, walk.wildLine, fit, regular,
                          Qt::AlignLeft);
                walk.wildLine += fit;
                break;
            }
            drawLines(pass, QRectF(L + 398, y, 151, h), lines, walk.wildLine, left, regular, Qt::AlignLeft);
            walk.wildLine = 0;
            ++walk.wild;
            y = std::trunc(y + h);
        }
    }
    QPainterPath frame;
    for (qreal x : {0, 157, 239, 392, 540})
        addLine(frame, L + x, top, L + x, bottom);
    addLine(frame, L, bottom, L + kBlockWidth, bottom);
    strokeRules(pass, frame);
    walk.anyBlock = true;
    walk.blockBottom = bottom;
}

void ReportProgressReportStyle1::layout(ReportLayoutPass &pass)
{
    includedOnPageNumber_.clear();
    // Without a production, a day or an episode there is nothing to report: one page with its footer.
    if (!hasReport()) {
        addReportPageNumber(pass, rectForReportPageNumber(0), 0);
        return;
    }
    addHeader(pass, 0);
    if (pass.painter())
        drawSummary(pass);
    const QFont regular = regularFont();
    const QFont bold = boldFont();
    const qreal L = printInfo().leftMargin();
    Walk walk;
    const auto listsLeft = [&] {
        return walk.fully < scenesFullyCredited_.size() || walk.partial < scenesPartiallyCredited_.size() ||
               walk.setup < setupsToday_.size() || walk.wild < wildTracksToday_.size();
    };
    for (;;) {
        pass.checkpoint(walk);
        if (!listsLeft())
            break;
        if (walk.anyBlock)
            nextPage(pass);
        layoutListBlock(pass, walk);
    }
    qreal yw = walk.anyBlock ? walk.blockBottom : bodyTopOfPage(0);
    if (yw + 18 >= bottomLimit(pass.page())) {
        nextPage(pass);
        yw = bodyTopOfPage(pass.page());
    }
    drawText(pass, QRectF(L + 3, yw + 3, 50, 15), withColon(QStringLiteral("WEATHER")), bold, Qt::AlignLeft);
    const QString weather = shootDay()->weatherNotes();
    // The weather row grows with its text.
    const qreal weatherHeight = std::max<qreal>(18, std::ceil(heightOfText(weather, regular, 486)) + 3);
    drawText(pass, QRectF(L + 53, yw + 3, 486, weatherHeight - 3), weather, regular, Qt::AlignLeft);
    if (QPainter *painter = pass.painter()) {
        painter->save();
        painter->setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
        painter->drawRect(QRectF(L, yw, kBlockWidth, weatherHeight));
        painter->restore();
    }
    yw += weatherHeight - 18;
    walk.weatherAdded = true;
    NotesWalk notes;
    layoutNotes(pass, yw, notes);
}
