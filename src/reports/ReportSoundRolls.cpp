/*
 * Prints the production's completed clips as a boxed table grouped by sound roll. The constructor
 * retains and sorts the clips and works out their take texts; layout() then walks the sorted rows,
 * starting a page and a roll heading whenever the roll's name changes. A row's height comes from
 * its wrapped description and comments, and flowRow() places it, calling back to draw each part
 * that falls on a page. The grouping rests on the sort: in an unsorted list the same roll would
 * get several headings.
 */
#include "reports/ReportSoundRolls.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/SelectType.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/Take.h"
#include "platform/util/StringUtil.h"
#include "reports/ReportClipTexts.h"
#include "reports/ReportRowFlow.h"

#include <QPainter>

#include <cmath>

namespace {
constexpr qreal kTableWidth = 540;
// The description and comments columns are 160 wide; the texts keep 2 points clear of the rule on
// either side.
constexpr qreal kWrapWidth = 156;
constexpr qreal kMinRow = 18;

// "%@" with the select type's title, then "-%@" with the select comments.
QString soundRollComments(const ReportClipTexts::Lookups &production, const CompleteClip &row)
{
    return ReportClipTexts::selectText(production, row, true);
}
} // namespace

// The base class takes over `production` before lookups_ is built, so the lookups read it through
// the accessor and not from the emptied parameter.
ReportSoundRolls::ReportSoundRolls(std::shared_ptr<Production> production, const PrintInfo &printInfo)
    : ReportPageFrame(std::move(production), printInfo), lookups_(*this->production())
{
    setReportTitles(QStringLiteral("SOUND ROLLS"));
    Production &p = *this->production();
    p.retainCompleteClips(completeClips_, ClipQuery());
    // The sort has to come before the take texts, because a repeated take is marked by looking at
    // the rows before it. Sorting again later would leave the marks in takeTexts_ out of step with
    // the printed order.
    sortRecords(completeClips_, &Production::sortBySoundRoll);
    takeTexts_ = ReportClipTexts::repeatedTakeTexts(completeClips_, false);
}

ReportSoundRolls::~ReportSoundRolls()
{
    // Ends the hold taken in the constructor; false asks for the clips not to be deleted.
    if (production())
        production()->releaseCompleteClipsAlsoDeleting(completeClips_, false);
    completeClips_.clear();
}

QString ReportSoundRolls::takeText(const CompleteClip &row) const
{
    // A row that is not in the table gives an empty text.
    return takeTexts_.value(row.completeClipUUID);
}

qreal ReportSoundRolls::bodyTopOf(int page) const
{
    return listTop(page);
}

qreal ReportSoundRolls::budget() const
{
    return std::trunc(bodyRoom(20));
}

void ReportSoundRolls::addHeaderWithHeadings(ReportLayoutPass &pass, int page)
{
    if (!pass.painter())
        return;
    addHeaderForPage(pass, page);
    addRule(pass, page);
    // Each column starts where the one before it ends, and the last ends at 540.
    // drawBoxesForRowOfHeight() and drawCells() repeat these offsets as plain numbers, so a column
    // moved here has to be moved there too.
    drawColumnHeadings(pass, page,
                       {{"TIMECODEIN", 0, 60},
                        {"TIMECODEOUT", 60, 60},
                        {"SLATE", 120, 40},
                        {"DESCRIPTION", 160, 160},
                        {"TAKE", 320, 30, " #:"},
                        {"TIME", 350, 30},
                        {"COMMENTS", 380, 160}},
                       helvetica(8));
}

// The label takes the first 60 points and the name the next 60. A name that wraps to a height of
// 24 gives a heading of 26, which layout() takes off the page's room.
qreal ReportSoundRolls::addSoundRoll(ReportLayoutPass &pass, const QString &roll, const QRectF &rect)
{
    drawText(pass, rect, localized(QStringLiteral("SOUNDROLL")) + QLatin1Char(':'), helvetica(10, true),
             Qt::AlignLeft);
    // A roll's name too long for its cell at the smallest size wraps in it, and the rows move down.
    const QFont font = fittedFont(roll, helvetica(10), 60);
    // (The heading's rule lies under it: the name's last line stands a point clear of it.)
    const qreal height = std::max<qreal>(15, std::ceil(heightOfText(roll, font, 60)) + 2);
    drawText(pass, QRectF(rect.x() + 60, rect.y(), 60, height), roll, font, Qt::AlignLeft);
    return height;
}

// Draws the frame of one part of a row. A row split over two pages gets a closed box on each,
// since this is called for each part with that part's own height.
void ReportSoundRolls::drawBoxesForRowOfHeight(ReportLayoutPass &pass, qreal height, qreal y)
{
    QPainter *painter = pass.painter();
    const qreal L = printInfo().leftMargin();
    if (!painter || !pass.needsDrawing(QRectF(L, y, kTableWidth, height)))
        return;
    painter->save();
    painter->setPen(QPen(Qt::black, 1));
    painter->drawLine(QPointF(L, y), QPointF(L + kTableWidth, y));
    painter->drawLine(QPointF(L, y + height), QPointF(L + kTableWidth, y + height));
    for (const qreal x : {0, 60, 120, 160, 320, 350, 380, 540})
        painter->drawLine(QPointF(L + x, y), QPointF(L + x, y + height));
    painter->restore();
}

// Draws the short cells, which do not wrap: each text is shrunk to its column less 2 points on
// either side, such as 56 in a column of 60. A row without a clip or shot prints empty texts and a
// time of zero.
void ReportSoundRolls::drawCells(ReportLayoutPass &pass, const CompleteClip &row, qreal y, qreal height)
{
    const qreal L = printInfo().leftMargin();
    const QFont font = helvetica(10);
    if (!pass.needsDrawing(QRectF(L, y, kTableWidth, height)))
        return;
    drawText(pass, QRectF(L + 2, y + 2, 56, 15), row.clip ? row.clip->timecodeIn() : QString(),
             fittedFont(row.clip ? row.clip->timecodeIn() : QString(), font, 56), Qt::AlignHCenter);
    drawText(pass, QRectF(L + 62, y + 2, 56, 15), row.clip ? row.clip->timecodeOut() : QString(),
             fittedFont(row.clip ? row.clip->timecodeOut() : QString(), font, 56), Qt::AlignHCenter);
    const QString slate = row.shot ? row.shot->slates() : QString();
    drawText(pass, QRectF(L + 122, y + 2, 36, 15), slate, fittedFont(slate, font, 36), Qt::AlignHCenter);
    const QString take = takeText(row);
    drawText(pass, QRectF(L + 322, y + 2, 26, 15), take, fittedFont(take, font, 26), Qt::AlignHCenter);
    const QString status = row.clip ? row.clip->clipStatus() : QString();
    // "Circle" draws an ellipse round the take number and "Hold" a rectangle; any other status
    // leaves it unmarked.
    if (QPainter *painter = pass.painter();
        status == QStringLiteral("Circle") || status == QStringLiteral("Hold")) {
        painter->save();
        painter->setPen(QPen(Qt::black, 1));
        painter->setBrush(Qt::NoBrush);
        if (status == QStringLiteral("Circle"))
            painter->drawEllipse(QRectF(L + 321, y + 2, 28, 15));
        else
            painter->drawRect(QRectF(L + 323, y + 2, 26, 14));
        painter->restore();
    }
    // An ignored clip prints the word for "CUT" in place of its running time.
    const QString time = status == QStringLiteral("Ignore")
                             ? localized(QStringLiteral("CUT"))
                             : stringWithMinSec(qint64(row.clip ? row.clip->recordedTime() : 0));
    drawText(pass, QRectF(L + 352, y + 2, 26, 15), time, fittedFont(time, font, 26), Qt::AlignHCenter);
}

void ReportSoundRolls::layout(ReportLayoutPass &pass)
{
    // The previous roll travels with the position, as the choice of a new page and heading depends
    // on it as much as on the row index.
    struct Walk {
        qsizetype row = 0;
        qreal y = 0;
        qreal room = 0;
        QString previousRoll;
    };
    const qreal L = printInfo().leftMargin();
    const QFont font = helvetica(10);
    const qreal line = lineHeight(font);
    const qreal P = budget();
    const auto newPage = [&](Walk &walk) {
        addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
        pass.newPage();
        addHeaderWithHeadings(pass, pass.page());
        walk.y = bodyTopOf(pass.page());
        walk.room = P;
    };
    addHeaderWithHeadings(pass, 0);
    Walk walk{0, bodyTopOf(0), P, QString()};
    for (;;) {
        pass.checkpoint(walk);
        if (walk.row >= completeClips_.size())
            break;
        const CompleteClip &row = *completeClips_.at(walk.row);
        const QString roll = row.clip ? row.clip->soundRoll() : QString();
        // The first row is left out because page 0 is already open; its roll would otherwise
        // differ from the empty previousRoll and leave a blank page in front.
        if (walk.row > 0 && roll != walk.previousRoll)
            newPage(walk);
        // The test for row 0 is needed when the first roll's name is empty: it equals the empty
        // previousRoll, yet still gets its heading. A row without a clip counts as having that
        // empty name.
        if (walk.row == 0 || roll != walk.previousRoll) {
            const qreal height = addSoundRoll(pass, roll, QRectF(L, walk.y, 100, 15));
            walk.y += height;
            // The heading is the first thing on its page, so the room is the full budget less its
            // height. A page opened by flowRow() for the same roll gets column headings but no
            // roll heading.
            walk.room = P - height;
        }
        walk.previousRoll = roll;
        const QStringList description =
            wrappedLines(ReportClipTexts::description(lookups_, row), font, kWrapWidth);
        const QStringList comments = wrappedLines(soundRollComments(lookups_, row), font, kWrapWidth);
        const qsizetype lines = std::max(description.size(), comments.size());
        const qreal height = std::trunc(std::max(kMinRow, qreal(lines) * line + 4));
        // walk.y and walk.room are not advanced after this call, so the row's height must not be
        // added again below. The short cells are drawn with the first part only; the two wrapped
        // texts go on from line `first` in each part.
        flowRow(
            walk.y, walk.room, height, lines, line, kMinRow, P, [&] { newPage(walk); },
            [&](qreal y, qreal partHeight, qsizetype first, qsizetype count, bool firstPart) {
                drawBoxesForRowOfHeight(pass, partHeight, y);
                if (firstPart)
                    drawCells(pass, row, y, partHeight);
                drawLines(pass, QRectF(L + 162, y + 2, kWrapWidth, partHeight), description, first, count,
                          font, Qt::AlignLeft);
                drawLines(pass, QRectF(L + 382, y + 2, kWrapWidth, partHeight), comments, first, count, font,
                          Qt::AlignLeft);
            });
        ++walk.row;
    }
    // newPage() numbers the pages it leaves, so the last one is numbered here. Without clips this
    // is page 0, with its headings and no rows.
    addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
}
