/*
 * Compares the scenes of one script revision with their previous versions and prints the
 * differences in page length and running time as a table. The constructor gathers the scenes,
 * builds the rows and sums the totals once, so layout() only walks finished figures. A page gets
 * its header, then rows 15 points apart until the row budget runs out, then its page number. The
 * header's lower lines, the row budget and the first row's position all take in titlesGrowth(), so
 * a long production title shifts them together.
 */
#include "reports/ReportScriptRevisionDifferential.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/util/StringUtil.h"

#include <QDate>
#include <QLocale>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace {

// The columns, x measured from the left margin.
struct Column {
    qreal x;
    qreal width;
};
// Headings and cells both take their place from these columns, so the two stay lined up when one
// is changed. The gap from 260 to 300 sets the page figures apart from the times.
constexpr Column sceneColumn{0, 50};
constexpr Column previousPagesColumn{50, 70};
constexpr Column currentPagesColumn{120, 70};
constexpr Column pagesDifferenceColumn{190, 70};
constexpr Column previousTimeColumn{300, 70};
constexpr Column currentTimeColumn{370, 70};
constexpr Column timeDifferenceColumn{440, 70};
constexpr qreal rowHeight = 15;
constexpr int rightAligned = Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap;

} // namespace

ReportScriptRevisionDifferential::ReportScriptRevisionDifferential(
    std::shared_ptr<Production> production, std::shared_ptr<ScriptRevision> scriptRevision,
    std::shared_ptr<ScriptRevision> previousScriptRevision, const PrintInfo &printInfo)
    : ReportPageFrame(std::move(production), printInfo), scriptRevision_(std::move(scriptRevision)),
      previousScriptRevision_(std::move(previousScriptRevision))
{
    // The parameter `production` has been moved into the base class by now, so the pointer is read
    // back through the accessor.
    const auto &p = this->production();
    p->retainScenesCurrentForEpisodeUUID(scenes_, scriptRevision_->episodeUUID());
    for (const auto &scene : std::as_const(scenes_)) {
        // A scene whose current version carries another revision's UUID gets no row and adds
        // nothing to the totals.
        if (scene->scriptRevisionUUID() != scriptRevision_->scriptRevisionUUID())
            continue;
        Row row;
        row.sceneNumber = scene->sceneNumber();
        // A scene no longer included keeps 0 here, so one that had 8 eighths before shows a
        // difference of -8.
        if (scene->includedFlag()) {
            row.currentEighths = scene->scriptedEighths();
            row.currentSeconds = scene->estimatedRunningTime();
        }
        // Without a previous version the previous figures stay 0: a new scene of 12 eighths adds
        // 12 to the total, while hasPrevious makes its previous cells print "N/A".
        if (const auto previous = p->previousVersionOfSceneThisScriptRevisionUUID(
                scene, scriptRevision_->scriptRevisionUUID())) {
            row.hasPrevious = true;
            row.previousEighths = previous->scriptedEighths();
            row.previousSeconds = previous->estimatedRunningTime();
        }
        totalEighths_ += row.eighthsDifference();
        totalSeconds_ += row.secondsDifference();
        rows_.append(row);
    }
}

ReportScriptRevisionDifferential::~ReportScriptRevisionDifferential()
{
    // Gives back the scenes retained in the constructor before the list is emptied; false asks for
    // the records not to be deleted.
    if (const auto &p = production())
        p->releaseScenesAlsoDeleting(scenes_, false);
    scenes_.clear();
}

QRectF ReportScriptRevisionDifferential::rectForRevisionTitle(int page) const
{
    QRectF rect = rectForReportTitle(page).translated(0, 40 + titlesGrowth());
    rect.setHeight(15);
    return rect;
}

QRectF ReportScriptRevisionDifferential::rectForColumnHeadings(int page) const
{
    QRectF rect = rectForReportTitle(page).translated(0, 55 + titlesGrowth());
    rect.setHeight(12);
    return rect;
}

QRectF ReportScriptRevisionDifferential::rectForLine(float y) const
{
    return {printInfo().leftMargin(), y, paperSize().width() - printInfo().rightMargin(), 3};
}

// The budget is cut to whole points, and layout() takes 15 off it for each row. A budget of 100
// holds six rows: 10 points remain after them, too few for a seventh.
qint64 ReportScriptRevisionDifferential::rowBudget() const
{
    return qint64(paperSize().height() - printInfo().topMargin() - printInfo().bottomMargin() - 52 - 40 - 15 -
                  5 - titlesGrowth() - footerRise());
}

// Truncating the page's top first puts the rows on whole points. With paper 792 high and a top
// margin of 36, the first row of page 1 lies at 828 + 72 = 900, plus the title's growth.
qreal ReportScriptRevisionDifferential::firstRowY(int page) const
{
    return std::trunc(std::trunc(page * paperSize().height() + printInfo().topMargin()) + 72 +
                      titlesGrowth());
}

// A title rectangle 38 points high gives a growth of 18. The rectangle is asked for at top 0
// because only its height counts here.
qreal ReportScriptRevisionDifferential::titlesGrowth() const
{
    // The production's title wraps clear of the date; what is below it moves down by what it grew.
    return std::ceil(rectForTitleText(screenPlayTitle(), 0).height() - 20);
}

// Both texts go in through one arg() call, so a "%2" typed in the title is left as it is. An
// episode that is not found leaves the number after "EP: " empty.
QString ReportScriptRevisionDifferential::screenPlayTitle() const
{
    const auto &p = production();
    if (p->totalEpisodes() >= 2) {
        const auto episode = p->getEpisodeForUUID(scriptRevision_->episodeUUID());
        return QStringLiteral("%1 - EP: %2").arg(p->title(), episode ? episode->episodeNumber() : QString());
    }
    return p->title();
}

void ReportScriptRevisionDifferential::addHeaderForPage(ReportLayoutPass &pass, int page)
{
    // The positions of the rows do not depend on this method having run, so a pass without a
    // painter can leave it out.
    if (!pass.painter())
        return;
    drawText(pass, rectForReportTitle(page), QStringLiteral("SCRIPT REVISION DIFFERENTIAL"),
             helvetica(15, true), Qt::AlignHCenter | Qt::AlignTop);
    drawText(pass, rectForDate(page), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat),
             helvetica(10), Qt::AlignLeft | Qt::AlignTop);
    drawText(pass, rectForTitleText(screenPlayTitle(), rectForScreenPlayTitle(page).top()), screenPlayTitle(),
             helvetica(15, true), Qt::AlignHCenter | Qt::AlignTop);
    drawText(pass, rectForRevisionTitle(page), scriptRevision_->title(), helvetica(12),
             Qt::AlignHCenter | Qt::AlignTop);

    const QRectF headings = rectForColumnHeadings(page);
    const qreal L = printInfo().leftMargin();
    const auto heading = [&](const Column &column, const QString &text, int alignment) {
        drawText(pass, QRectF(L + column.x, headings.y(), column.width, 12), text, helvetica(8), alignment);
    };
    heading(sceneColumn, localized(QStringLiteral("SCENE")), Qt::AlignLeft | Qt::AlignTop);
    heading(previousPagesColumn, QStringLiteral("Prev. Pages"), rightAligned);
    heading(currentPagesColumn, QStringLiteral("Cur. Pages"), rightAligned);
    heading(pagesDifferenceColumn, QStringLiteral("Diff."), rightAligned);
    heading(previousTimeColumn, QStringLiteral("Prev. Time"), rightAligned);
    heading(currentTimeColumn, QStringLiteral("Cur. Time"), rightAligned);
    heading(timeDifferenceColumn, QStringLiteral("Diff."), rightAligned);

    // The rule lies 67 points below the top margin and the rows start at 72, so changing one of
    // the two offsets changes the gap of 5 between them.
    const qreal y = page * paperSize().height() + printInfo().topMargin() + 67 + titlesGrowth();
    if (pass.needsDrawing(rectForLine(float(y)))) {
        QPainter *painter = pass.painter();
        // Saving and restoring keeps the 2-point pen from reaching whatever is drawn next.
        painter->save();
        painter->setPen(QPen(Qt::black, 2));
        painter->drawLine(QPointF(L, y), QPointF(paperSize().width() - printInfo().rightMargin(), y));
        painter->restore();
    }
}

// Draws one row at y and moves nothing: layout() advances the position and the budget even when
// the row is skipped here.
void ReportScriptRevisionDifferential::addRow(ReportLayoutPass &pass, qreal y, const Row &row)
{
    const qreal L = printInfo().leftMargin();
    if (!pass.needsDrawing(QRectF(L, y, paperSize().width(), rowHeight)))
        return;
    const QFont font = helvetica(10);
    const auto cell = [&](const Column &column, const QString &text, int alignment) {
        drawText(pass, QRectF(L + column.x, y, column.width, rowHeight), text, font, alignment);
    };
    const QString notAvailable = QStringLiteral("N/A");
    cell(sceneColumn, row.sceneNumber, Qt::AlignLeft | Qt::AlignTop);
    cell(previousPagesColumn, row.hasPrevious ? stringWithPages(row.previousEighths) : notAvailable,
         rightAligned);
    cell(currentPagesColumn, stringWithPages(row.currentEighths), rightAligned);
    cell(pagesDifferenceColumn, stringWithPages(row.eighthsDifference()), rightAligned);
    cell(previousTimeColumn, row.hasPrevious ? stringWithMinSec(row.previousSeconds) : notAvailable,
         rightAligned);
    cell(currentTimeColumn, stringWithMinSec(row.currentSeconds), rightAligned);
    cell(timeDifferenceColumn, stringWithMinSec(row.secondsDifference()), rightAligned);
}

void ReportScriptRevisionDifferential::layout(ReportLayoutPass &pass)
{
    // What changes from row to row sits in this one struct because checkpoint() is handed it whole
    // at the top of each turn. A further running value belongs in here rather than in a loose
    // local.
    struct Walk {
        qsizetype row = 0;
        qreal y = 0;
        qint64 remaining = 0;
    };
    const qint64 budget = rowBudget();
    // The number is drawn before newPage(), while pass.page() still names the page being left. The
    // budget and y then start afresh from the new page's index.
    const auto nextPage = [&](Walk &walk) {
        addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
        pass.newPage();
        addHeaderForPage(pass, pass.page());
        walk.remaining = budget;
        walk.y = firstRowY(pass.page());
    };

    addHeaderForPage(pass, 0);
    Walk walk{0, firstRowY(0), budget};
    for (;;) {
        pass.checkpoint(walk);
        if (walk.row >= rows_.size())
            break;
        // Asked only when a row is still to come, so a last row that fills its page does not open
        // another one by itself.
        if (walk.remaining < 15)
            nextPage(walk);
        addRow(pass, walk.y, rows_.at(walk.row));
        walk.y += rowHeight;
        walk.remaining -= 15;
        ++walk.row;
    }

    // The totals stand 30 points below the last row. With less than 30 points left they go to a
    // new page, where they take the first row's place without that gap.
    qreal totalsY = walk.y + 30;
    if (walk.remaining < 30) {
        nextPage(walk);
        totalsY = walk.y;
    }
    const qreal L = printInfo().leftMargin();
    const QFont bold = helvetica(10, true);
    drawText(pass, QRectF(L, totalsY, 100, rowHeight), QStringLiteral("Total Differences"), bold,
             Qt::AlignLeft | Qt::AlignTop);
    drawText(pass, QRectF(L + pagesDifferenceColumn.x, totalsY, pagesDifferenceColumn.width, rowHeight),
             stringWithPages(totalEighths_), bold, rightAligned);
    drawText(pass, QRectF(L + timeDifferenceColumn.x, totalsY, timeDifferenceColumn.width, rowHeight),
             stringWithMinSec(totalSeconds_), bold, rightAligned);
    // nextPage() numbers only the pages it leaves, so the last page gets its number here. A
    // revision without rows still prints its header and totals of zero.
    addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
}
