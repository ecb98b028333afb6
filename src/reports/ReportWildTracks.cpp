/*
 * Builds the wild track list, gathering its data once and then laying out one boxed row per clip.
 * The constructor retains and sorts the clips and prepares the take texts, layout() walks them
 * down the pages, and the destructor releases them. layout() measures each row and gives it to
 * flowRow, which calls back to draw the row's parts and to start new pages. Headings and boxes are
 * skipped when the pass has no painter, while heights are still worked out, so positions must not
 * depend on drawing.
 */
#include "reports/ReportWildTracks.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/SelectType.h"
#include "platform/data/records/Shot.h"
#include "platform/util/StringUtil.h"
#include "reports/ReportClipTexts.h"
#include "reports/ReportRowFlow.h"

#include <QPainter>
#include <QPainterPath>
#include <QSet>

#include <cmath>

namespace {
constexpr qreal kTableWidth = 540;
// Text widths are the column widths less 2 points on each side: 240 gives 236 here, and the 150 of
// the comments gives 146. Wrapping and drawing share them, so lines break where they are drawn.
constexpr qreal kDescriptionWidth = 236;
constexpr qreal kCommentsWidth = 146;
constexpr qreal kMinRow = 18;

// The select type's title, "-" and the select comments, and the technical comments on a line of their own.
QString wildTrackComments(const ReportClipTexts::Lookups &production, const CompleteClip &row)
{
    QString text = ReportClipTexts::selectText(production, row, false);
    // The line break goes in only when select text stands before it, so technical comments alone
    // don't start with an empty line.
    if (row.clip && !row.clip->technicalComments().isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + row.clip->technicalComments();
    return text;
}
} // namespace

// The parameter is moved into the base class, so everything after that goes through
// this->production(). The base is constructed before lookups_, which can therefore read from it.
ReportWildTracks::ReportWildTracks(std::shared_ptr<Production> production, const PrintInfo &printInfo)
    : ReportPageFrame(std::move(production), printInfo), lookups_(*this->production())
{
    setReportTitles(QStringLiteral("WILD TRACKS"));
    Production &p = *this->production();
    p.retainCompleteClips(completeClips_, {.shotType = Shot::wildTrack()});
    sortRecords(completeClips_, &Production::sortClipsByStartDateTime);
    takeTexts_ = ReportClipTexts::repeatedTakeTexts(completeClips_, true);
}

ReportWildTracks::~ReportWildTracks()
{
    // The release needs the records still in the list, so clearing comes after it.
    if (production())
        production()->releaseCompleteClipsAlsoDeleting(completeClips_, false);
    completeClips_.clear();
}

qreal ReportWildTracks::budget() const
{
    // Of the 112 points taken off, 57 lie above the rows, as bodyTopOf in layout() adds them, and
    // 55 below. With a page 792 high, margins of 36 and no footer rise, the rows get 608 points,
    // from 93 to 701.
    return std::trunc(paperSize().height() - printInfo().topMargin() - printInfo().bottomMargin() - 112 -
                      footerRise());
}

void ReportWildTracks::addHeaderWithHeadings(ReportLayoutPass &pass, int page)
{
    if (!pass.painter())
        return;
    addHeaderForPage(pass, page);
    drawColumnHeadings(pass, page,
                       {{"SLATE", 0, 54},
                        {"DESCRIPTION", 54, 240},
                        {"SR", 294, 36},
                        {"TAKE", 330, 30, " #:"},
                        {"TIME", 360, 30},
                        {"COMMENTS", 390, 150}},
                       helvetica(8));
}

void ReportWildTracks::drawBoxesForRowOfHeight(ReportLayoutPass &pass, qreal height, qreal y)
{
    QPainter *painter = pass.painter();
    const qreal L = printInfo().leftMargin();
    if (!painter || !pass.needsDrawing(QRectF(L, y, kTableWidth, height)))
        return;
    // One path of all the row's lines: the page holds one drawing of it, not one per line.
    QPainterPath path;
    for (const qreal at : {y, y + height}) {
        path.moveTo(L, at);
        path.lineTo(L + kTableWidth, at);
    }
    // These are the column edges of the heading table, such as 54 + 240 = 294; a column changed
    // there must change here and in the cell rectangles of layout().
    for (const qreal x : {0, 54, 294, 330, 360, 390, 540}) {
        path.moveTo(L + x, y);
        path.lineTo(L + x, y + height);
    }
    painter->save();
    painter->setPen(QPen(Qt::black, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
    painter->restore();
}

void ReportWildTracks::layout(ReportLayoutPass &pass)
{
    // What one row hands to the next lives here, since checkpoint() is given this struct alone.
    struct Walk {
        qsizetype row = 0;
        qreal y = 0;
        qreal room = 0;
        QString previousShot;
        // The sound rolls circled on this page.
        QSet<QString> soundRollsSeen;
    };
    const qreal L = printInfo().leftMargin();
    const QFont font = helvetica(10);
    const qreal line = lineHeight(font);
    const qreal P = budget();
    // Pages lie one below the other in a single coordinate space: with a height of 792 and a top
    // margin of 36, page 0 starts its rows at 93 and page 1 at 885.
    const auto bodyTopOf = [this](int page) {
        return std::trunc(page * paperSize().height() + printInfo().topMargin()) + 57;
    };
    addHeaderWithHeadings(pass, 0);
    Walk walk{0, bodyTopOf(0), P, QString(), {}};
    // The number of the finished page has to be drawn before pass.newPage() moves pass.page() on.
    // Clearing the rolls seen lets each be circled again on the new page.
    const auto newPage = [&] {
        addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
        pass.newPage();
        addHeaderWithHeadings(pass, pass.page());
        walk.y = bodyTopOf(pass.page());
        walk.room = P;
        walk.soundRollsSeen.clear();
    };
    for (;;) {
        pass.checkpoint(walk);
        if (walk.row >= completeClips_.size())
            break;
        const CompleteClip &row = *completeClips_.at(walk.row);
        // A row without a shot has an empty key, so a run of such rows counts as one wild track.
        // As previousShot also starts empty, the first row needs its own test to open one.
        const QString shotUUID = row.shot ? row.shot->shotUUID() : QString();
        // The slate and description open each wild track, known by the shot itself: two wild tracks with
        // the same slate text, or with none, each show their own.
        const bool opensShot = walk.row == 0 || shotUUID != walk.previousShot;
        const QStringList description =
            wrappedLines(row.shot ? row.shot->description() : QString(), font, kDescriptionWidth);
        const QStringList comments = wrappedLines(wildTrackComments(lookups_, row), font, kCommentsWidth);
        const QStringList &shownDescription = opensShot ? description : QStringList();
        // Every row of a wild track is as tall as its description needs, shown or not.
        const qsizetype lines = std::max(description.size(), comments.size());
        // The sound roll, circled on its first row of a page: the row holds the circle of a long name
        // wherever the row lands.
        const QString sound = row.clip ? row.clip->soundRoll() : QString();
        const auto soundCell = [&](bool circled) {
            return rollCell(sound, font, 32, QRectF(L + 296, 2, 32, 15), QRectF(L + 295, 2, 34, 15), circled);
        };
        // With a line height of 12, three lines need 3 * 12 + 4 = 40 points, while one line needs
        // 16 and is raised to the minimum of 18.
        const qreal height =
            std::trunc(std::max({kMinRow, qreal(lines) * line + 4, soundCell(true).rowHeight}));
        // flowRow moves walk.y and walk.room on, and may split the row. Slate, sound roll, take
        // and time belong to the first part; description and comments draw the slice of lines
        // given by first and count.
        flowRow(walk.y, walk.room, height, lines, line, kMinRow, P, newPage,
                [&](qreal y, qreal partHeight, qsizetype first, qsizetype count, bool firstPart) {
                    drawBoxesForRowOfHeight(pass, partHeight, y);
                    const bool drawn = pass.needsDrawing(QRectF(L, y, kTableWidth, partHeight));
                    if (firstPart && drawn) {
                        if (opensShot) {
                            const QString slate = row.shot ? row.shot->slates() : QString();
                            drawText(pass, QRectF(L + 2, y + 2, 50, 15), slate, fittedFont(slate, font, 50),
                                     Qt::AlignHCenter);
                        }
                        if (sound.isEmpty()) {
                            drawText(pass, QRectF(L + 296, y + 2, 32, 15), QStringLiteral("?"), font,
                                     Qt::AlignHCenter);
                        } else {
                            // Whether the roll is circled changes the drawing but not the layout,
                            // because the row height was measured with the circle.
                            const bool circled = !walk.soundRollsSeen.contains(sound);
                            drawRollCell(pass, soundCell(circled), y);
                            if (circled)
                                walk.soundRollsSeen.insert(sound);
                        }
                        QPainter *painter = pass.painter();
                        painter->save();
                        painter->setPen(QPen(Qt::black, 1));
                        painter->setBrush(Qt::NoBrush);
                        const QString take = takeTexts_.value(row.completeClipUUID);
                        drawText(pass, QRectF(L + 332, y + 2, 26, 15), take, fittedFont(take, font, 26),
                                 Qt::AlignHCenter);
                        // Circle puts an ellipse round the take and Hold a rectangle; Ignore
                        // leaves the take unmarked and prints CUT instead of the recorded time.
                        const QString status = row.clip ? row.clip->clipStatus() : QString();
                        if (status == QStringLiteral("Circle"))
                            painter->drawEllipse(QRectF(L + 331, y + 2, 28, 15));
                        else if (status == QStringLiteral("Hold"))
                            painter->drawRect(QRectF(L + 332, y + 2, 26, 14));
                        painter->restore();
                        const QString time =
                            status == QStringLiteral("Ignore")
                                ? localized(QStringLiteral("CUT"))
                                : stringWithMinSec(qint64(row.clip ? row.clip->recordedTime() : 0));
                        drawText(pass, QRectF(L + 362, y + 2, 26, 15), time, fittedFont(time, font, 26),
                                 Qt::AlignHCenter);
                    }
                    drawLines(pass, QRectF(L + 56, y + 2, kDescriptionWidth, partHeight), shownDescription,
                              first, count, font, Qt::AlignLeft);
                    drawLines(pass, QRectF(L + 392, y + 2, kCommentsWidth, partHeight), comments, first,
                              count, font, Qt::AlignLeft);
                });
        // newPage leaves this value alone, so a wild track running over a page break does not
        // repeat its slate and description.
        walk.previousShot = shotUUID;
        ++walk.row;
    }
    // newPage numbers the pages it leaves, so the last one is numbered here; with no clips that is
    // the single page of headings.
    addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
}
