/*
 * Prints one row per scene with its estimated and credited running times and the shoot days it was
 * started and credited on, then the totals. The constructor loads the episode's scenes and sorts
 * them; layout() walks them once, adds each included scene to the sums of its act and of the
 * report, and turns the page where a row does not fit. Scenes that are not included print as
 * omitted and stay out of the sums. reportTotals() makes the report's sums by the same rules
 * without a layout.
 */
#include "reports/ReportTiming.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/util/StringUtil.h"

#include <QPainter>

#include <cmath>

namespace {
constexpr qreal kLine = 15;
} // namespace

// Carried from scene to scene and given to the pass at each checkpoint. actTotals starts again
// with each new act while all runs on to the end, so the sums have to travel with the position.
struct ReportTiming::Walk {
    qsizetype scene = 0;
    qreal y = 0;
    qreal room = 0;
    QString act;
    Totals actTotals;
    Totals all;
};

// The revision gives the episode and the line below the titles; the scenes are fetched by episode.
// The sort matters to layout(), which ends an act wherever the act text changes from one scene to
// the next.
ReportTiming::ReportTiming(std::shared_ptr<Production> production,
                           std::shared_ptr<ScriptRevision> scriptRevision, const PrintInfo &printInfo)
    : ReportPageFrame(std::move(production), printInfo), scriptRevision_(std::move(scriptRevision))
{
    Production &p = *this->production();
    setReportTitles(localized(QStringLiteral("TIMINGREPORT")).toUpper());
    const QString episodeUUID = scriptRevision_ ? scriptRevision_->episodeUUID() : QString();
    if (const auto episode = p.getEpisodeForUUID(episodeUUID); episode && p.totalEpisodes() >= 2)
        setEpisode(episode);
    if (!p.scriptRevisions().isEmpty())
        latestRevision_ = p.scriptRevisions().back();
    p.retainScenesCurrentForEpisodeUUID(scenes_, episodeUUID);
    sortRecords(scenes_, sortBySortOrder<Scene>);
}

ReportTiming::~ReportTiming()
{
    if (production())
        production()->releaseScenesAlsoDeleting(scenes_, false);
    scenes_.clear();
}

qreal ReportTiming::bodyTopOf(int page) const
{
    return std::trunc(page * paperSize().height() + printInfo().topMargin()) + 84 + titlesGrowth();
}

// Has to agree with bodyTopOf(): of the 124 points, 84 are the header above the first row and 40
// stay free at the foot. titlesGrowth() is taken off here and added there.
qreal ReportTiming::budget() const
{
    return std::trunc(paperSize().height() - printInfo().topMargin() - printInfo().bottomMargin() - 124 -
                      titlesGrowth() - footerRise());
}

QString ReportTiming::screenPlayTitle() const
{
    const QString title = production()->title();
    return episode() ? QStringLiteral("%1 - Ep. %2").arg(title, episode()->episodeNumber()) : title;
}

// A title of one line counts as 20 points, and what goes beyond that is growth: titles 38 and 20
// points high give 18.
qreal ReportTiming::titlesGrowth() const
{
    // The titles wrap clear of the date; the revision line, the headings, the rule and the body move down
    // by what they grew.
    return std::ceil(rectForTitleText(headerTitle(), 0).height() - 20 +
                     rectForTitleText(screenPlayTitle(), 0).height() - 20);
}

qreal ReportTiming::slugWidth() const
{
    // The slug is measured and drawn in one width.
    return (qreal(printableWidth()) - 36) * 0.5;
}

// A day of the main unit is shown by its title alone, another by title and unit with a hyphen
// between. A day whose board is not found takes the second form; a day that is not found gives an
// empty text.
QString ReportTiming::dayLabel(const QString &stripBoardDayUUID) const
{
    Production &p = *production();
    const auto day = p.getStripBoardDayForUUID(stripBoardDayUUID);
    if (!day)
        return {};
    const auto board = p.getStripBoardForUUID(day->stripBoardUUID());
    if (board && board->unitUUID() == p.mainUnitUUID())
        return day->title();
    return QStringLiteral("%1-%2").arg(day->title(), p.unitTitleForStripBoardDayUUID(stripBoardDayUUID));
}

// True for a scene that comes from the latest revision; the rows then print an asterisk after its
// number. A latest revision with import order 1 marks no scene.
bool ReportTiming::isMarked(const Scene &scene) const
{
    return latestRevision_ && scene.scriptRevisionUUID() == latestRevision_->scriptRevisionUUID() &&
           latestRevision_->importOrder() != 1;
}

void ReportTiming::addHeaderWithHeadings(ReportLayoutPass &pass, int page)
{
    // The header does not move the walk, so it can be left out when there is no painter.
    if (!pass.painter())
        return;
    const qreal L = printInfo().leftMargin();
    const qreal top = rectForReportTitle(page).top();
    const QRectF title = rectForTitleText(headerTitle(), top);
    addReportTitle(pass, title);
    addReportDate(pass, rectForDate(page));
    const QRectF screenPlay = rectForTitleText(screenPlayTitle(), title.bottom());
    drawText(pass, screenPlay, screenPlayTitle(), helvetica(15, true), Qt::AlignHCenter);
    const qreal grown = titlesGrowth();
    const QRectF revision(L, top + 40 + grown, paperSize().width() - 2 * L, 15);
    drawText(pass, revision, scriptRevision_ ? scriptRevision_->title() : QString(), helvetica(12),
             Qt::AlignHCenter);
    const qreal yc = top + 55 + grown;
    drawColumnHeadings(pass, QPointF(L, yc),
                       {{"SCENE", 0, 36, "", Qt::AlignLeft, 12},
                        {"LOCATION", 40, 100, "", Qt::AlignLeft, 12},
                        {"SHOOTDAY", 300, 50},
                        {"STARTED", 300, 50, "", Qt::AlignHCenter, 12},
                        {"SHOOTDAY", 350, 50},
                        {"CREDITED", 350, 50, "", Qt::AlignHCenter, 12},
                        {"ERT", 405, 36, "", Qt::AlignHCenter, 12},
                        {"ART", 441, 36, "", Qt::AlignHCenter, 12},
                        {"+/-", 477, 36, "", Qt::AlignHCenter, 12},
                        {"EDRT", 508, 36, "", Qt::AlignHCenter, 12}},
                       helvetica(8));
    const qreal ruleY = top + 79 + grown;
    if (QPainter *painter = pass.painter(); pass.needsDrawing(rectForLine(ruleY))) {
        painter->save();
        painter->setPen(QPen(Qt::black, 2));
        painter->drawLine(QPointF(L, ruleY),
                          QPointF(paperSize().width() - printInfo().rightMargin() + 20, ruleY));
        painter->restore();
    }
}

// Leaves the walk where it is; the caller moves on by the height it wants. The last figure is the
// credited time less the estimate, negative when scenes ran shorter: 540 against 600 seconds gives
// -60.
void ReportTiming::drawTotals(ReportLayoutPass &pass, qreal y, const Totals &totals, bool act)
{
    const qreal L = printInfo().leftMargin();
    if (!pass.needsDrawing(QRectF(L, y, paperSize().width() - printInfo().rightMargin(), kLine)))
        return;
    const QFont bold = helvetica(10, true);
    drawText(pass, QRectF(L, y, 36, 15), QString::number(totals.scenes), bold, Qt::AlignLeft);
    const QString label = localized(act ? QStringLiteral("ACTTOTALS") : QStringLiteral("TOTALS"));
    drawText(pass, QRectF(L + 50, y, 80, 12), label, fittedFont(label, bold, 80), Qt::AlignLeft);
    drawText(pass, QRectF(L + 296, y, 50, 15), QString::number(totals.started), bold, Qt::AlignHCenter);
    drawText(pass, QRectF(L + 346, y, 50, 15), QString::number(totals.credited), bold, Qt::AlignHCenter);
    const auto time = [&](qreal x, qint64 seconds) {
        const QString text = stringWithMinSec(seconds);
        drawText(pass, QRectF(L + x, y, 36, 15), text, fittedFont(text, bold, 36), Qt::AlignRight);
    };
    time(396, totals.ert);
    time(432, totals.art);
    time(468, totals.art - totals.ert);
}

// Has to follow the same rules as the sums in layout(), or this result and the printed totals
// would differ.
ReportTiming::Totals ReportTiming::reportTotals() const
{
    Production &p = *production();
    Totals all;
    for (const auto &scene : scenes_) {
        if (!scene->includedFlag())
            continue;
        ++all.scenes;
        if (p.anyShotsForSceneUUIDExceptShotUUID(scene->sceneUUID(), QString()))
            ++all.started;
        all.ert += scene->estimatedRunningTime();
        if (!scene->stripBoardDayCreditedUUID().isEmpty()) {
            ++all.credited;
            all.art = qint64(qreal(all.art) + scene->totalSecondsCredited());
        } else {
            // A scene not yet credited counts with its estimate and so adds nothing to the
            // difference. One estimated at 60 and credited with 90, and an uncredited one of 120,
            // give 180 estimated and 210 credited.
            all.art += scene->estimatedRunningTime();
        }
    }
    return all;
}

void ReportTiming::layout(ReportLayoutPass &pass)
{
    Production &p = *production();
    const qreal L = printInfo().leftMargin();
    const QFont font = helvetica(10);
    const qreal line = lineHeight(font);
    const qreal B = budget();
    const qreal headingWidth = 256;
    // One scene with an act is enough to print act headings and act totals in the whole report.
    bool usesActs = false;
    for (const auto &scene : std::as_const(scenes_))
        usesActs = usesActs || !scene->act().isEmpty();
    const auto actRect = [&](qreal y) {
        return QRectF(L, y, paperSize().width() - printInfo().rightMargin(), kLine);
    };
    addHeaderWithHeadings(pass, 0);
    Walk walk;
    walk.y = bodyTopOf(0);
    walk.room = B;
    walk.act = scenes_.isEmpty() ? QString() : scenes_.front()->act();
    // An offset of 84 starts at the top of the body; 89 starts 5 points lower, for a page that
    // opens with totals.
    const auto newPage = [&](qreal offset = 84) {
        addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
        pass.newPage();
        addHeaderWithHeadings(pass, pass.page());
        walk.y = bodyTopOf(pass.page()) - 84 + offset;
        walk.room = B;
    };
    const auto addAct = [&](const QString &act) {
        drawText(pass, actRect(walk.y), act, font, Qt::AlignHCenter);
        walk.y += kLine;
        walk.room -= kLine;
    };
    if (usesActs)
        addAct(walk.act);
    for (;;) {
        pass.checkpoint(walk);
        if (walk.scene >= scenes_.size())
            break;
        const Scene &scene = *scenes_.at(walk.scene);
        const bool included = scene.includedFlag();
        // The heading and the slug wrap in their cells; the row is as tall as they are.
        const QStringList heading =
            included ? wrappedLines(scene.sceneHeading(), font, headingWidth) : QStringList();
        const QString slugText = scene.slug().trimmed();
        const QStringList slug = included ? wrappedLines(slugText, font, slugWidth()) : QStringList();
        qreal height = kLine;
        const bool started = included && p.anyShotsForSceneUUIDExceptShotUUID(scene.sceneUUID(), QString());
        const bool credited = included && !scene.stripBoardDayCreditedUUID().isEmpty();
        const QString startedDay = started ? dayLabel(scene.stripBoardDayShootingStartedUUID()) : QString();
        const QString creditedDay = credited ? dayLabel(scene.stripBoardDayCreditedUUID()) : QString();
        if (included) {
            const qreal headingHeight = std::max<qreal>(kLine, qreal(heading.size()) * line);
            const qreal s = slug.isEmpty() ? 0 : qreal(slug.size()) * line + 4;
            height = std::trunc(headingHeight + (slug.isEmpty() ? 0 : std::max<qreal>(15, s)));
            // A day label too long for its cell at the smallest size wraps there: the row is as tall.
            for (const QString &day : {startedDay, creditedDay})
                height = std::max(height, std::ceil(heightOfText(day, fittedFont(day, font, 50), 50)));
        }
        // An omitted scene without an act stays in the act before it and does not end it. An
        // included scene without one does, and opens an act with an empty name.
        const QString act = !included && scene.act().isEmpty() ? walk.act : scene.act();
        if (usesActs && act != walk.act) {
            if (walk.room < kLine)
                newPage();
            drawTotals(pass, walk.y, walk.actTotals, true);
            // Totals row, gap and act heading take 15 each, and the act's first row has to fit
            // below them, so that the heading does not stand alone. With a row of 40 and 80 points
            // left, 70 is more than 65 and the page turns. The cap of B - 45 keeps a row taller
            // than a page from forcing a break on an empty page.
            if (std::min(height, B - 45) + 30 > std::trunc(walk.room - kLine)) {
                newPage();
            } else {
                walk.y += 30;
                walk.room -= 30;
            }
            addAct(act);
            walk.actTotals = Totals();
        }
        // A row moves whole to a new page if it fits there. One taller than a page starts here
        // when a line fits, and is split further down.
        if (height > walk.room && walk.room < B && (height <= B || walk.room < kLine))
            newPage();
        if (!included) {
            const QString number =
                isMarked(scene) ? scene.sceneNumber() + QStringLiteral(" *") : scene.sceneNumber();
            drawText(pass, QRectF(L, walk.y, 32, 15), number, fittedFont(number, font, 32), Qt::AlignRight);
            // The revision that omitted the scene: the one its current version comes from.
            const auto omittedBy = p.getScriptRevisionForUUID(scene.scriptRevisionUUID());
            // Falls back on the latest revision when the scene's own is not found; without either,
            // the text is printed with empty fields.
            const auto &revision = omittedBy ? omittedBy : latestRevision_;
            const QString text = QStringLiteral("%1 %2 - %3")
                                     .arg(localized(QStringLiteral("OMITTEDASOF")),
                                          revision ? revision->description() : QString(),
                                          revision ? revision->revisionDate() : QString());
            drawText(pass, QRectF(L + 40, walk.y, 300, 15), text, fittedFont(text, font, 300), Qt::AlignLeft);
            walk.y += height;
            walk.room -= height;
        } else {
            for (Totals *totals : {&walk.actTotals, &walk.all}) {
                ++totals->scenes;
                totals->started += started ? 1 : 0;
                totals->ert += scene.estimatedRunningTime();
                if (credited) {
                    ++totals->credited;
                    totals->art = qint64(qreal(totals->art) + scene.totalSecondsCredited());
                } else {
                    totals->art += scene.estimatedRunningTime();
                }
            }
            const qreal top = walk.y;
            if (pass.needsDrawing(QRectF(L, top, paperSize().width() - L, std::min(height, walk.room)))) {
                const QString number =
                    isMarked(scene) ? scene.sceneNumber() + QStringLiteral(" *") : scene.sceneNumber();
                drawText(pass, QRectF(L, top, 32, 15), number, fittedFont(number, font, 32), Qt::AlignLeft);
                const auto cell = [&](qreal x, qreal width, const QString &text, int alignment) {
                    drawText(pass, QRectF(L + x, top, width, std::max<qreal>(15, height)), text,
                             fittedFont(text, font, width), alignment);
                };
                if (started)
                    cell(296, 50, startedDay, Qt::AlignHCenter);
                if (credited)
                    cell(346, 50, creditedDay, Qt::AlignHCenter);
                cell(396, 36, stringWithMinSec(scene.estimatedRunningTime()), Qt::AlignRight);
                const qint64 creditedSeconds = qint64(scene.totalSecondsCredited());
                cell(432, 36, stringWithMinSec(credited ? creditedSeconds : scene.estimatedRunningTime()),
                     Qt::AlignRight);
                // An uncredited scene shows its estimate in both time columns, so no difference is
                // printed for it.
                if (credited)
                    cell(468, 36,
                         stringWithMinSec(
                             qint64(scene.totalSecondsCredited() - qreal(scene.estimatedRunningTime()))),
                         Qt::AlignRight);
            }
            // Heading, then slug 15 below the row's top, line by line: a row taller than the page goes on
            // over the next.
            struct Line {
                qreal offset;
                qreal width;
            };
            // Heading and slug become one list, each line with its distance from the row's top, so
            // that a page break can fall between two lines of either.
            QStringList lines;
            QList<Line> places;
            for (qsizetype i = 0; i < heading.size(); ++i) {
                lines << heading.at(i);
                places << Line{qreal(i) * line, headingWidth};
            }
            const qreal slugTop = std::max<qreal>(kLine, qreal(heading.size()) * line);
            for (qsizetype i = 0; i < slug.size(); ++i) {
                lines << slug.at(i);
                places << Line{slugTop + qreal(i) * line, slugWidth()};
            }
            // The offset in the row at which the current page's part begins, 0 until the row is
            // split. rowTop is where that part stands on the page, and used is its depth so far.
            qreal base = 0;
            qreal rowTop = walk.y;
            qreal used = 0;
            for (qsizetype i = 0; i < lines.size(); ++i) {
                // Splits just a row taller than a page, and not before its first line. With 600
                // points left and lines of 12, the line at offset 600 would end at 612; it opens
                // the next page instead, where base becomes 600 and the line is drawn at the top.
                if (places.at(i).offset - base + line > walk.room - used && i > 0 && height > B) {
                    walk.y = rowTop + used;
                    walk.room -= used;
                    newPage();
                    base = places.at(i).offset;
                    rowTop = walk.y;
                    used = 0;
                }
                drawLines(pass, QRectF(L + 40, rowTop + places.at(i).offset - base, places.at(i).width, line),
                          lines, i, 1, font, Qt::AlignLeft);
                used = std::max(used, places.at(i).offset - base + line);
            }
            // An unsplit row takes its measured height, which also covers a tall day label. After
            // a split it is the depth used on this page plus 4: 36 used gives 40.
            const qreal rest = base == 0 ? height : std::max<qreal>(kLine, used + 4);
            walk.y = rowTop + rest;
            walk.room -= rest;
        }
        walk.act = act;
        ++walk.scene;
    }
    // An act's totals are printed when the next act begins, so those of the last act are still due
    // here.
    if (usesActs) {
        if (walk.room < kLine)
            newPage(89);
        drawTotals(pass, walk.y, walk.actTotals, true);
        walk.y += kLine;
        walk.room -= kLine;
    }
    if (walk.room < 30)
        newPage(89);
    drawTotals(pass, walk.y, walk.all, false);
    addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
}
