/*
 * Prints camera rolls, each as a heading block followed by a single column of clip cells, with
 * every roll after the first starting on a new page. The constructor takes either one selected
 * roll or all the production's rolls. layout() walks them with a position y and a remaining room
 * that move together: y grows and room shrinks by what was placed, and breakPage() resets both.
 * Measuring and drawing share this walk, so heights are returned and positions advanced even where
 * nothing is painted.
 */
#include "reports/ReportCameraRolls.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/FilmStockType.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/Take.h"

#include <QPainter>

#include <cmath>

namespace {
constexpr qreal kRowHeight = 15;
constexpr qreal kRowWidth = 85;
constexpr qreal kBlockHeight = 40;
constexpr qreal kNotesWidth = 468;
} // namespace

ReportCameraRolls::ReportCameraRolls(std::shared_ptr<Production> production, const PrintInfo &printInfo,
                                     std::shared_ptr<CameraRoll> selectedCameraRoll)
    : ReportPageFrame(std::move(production), printInfo)
{
    setReportTitles(QStringLiteral("CAMERA ROLLS"));
    // A selected roll belongs to the caller. Only rolls loaded here set ownsRolls_, which tells
    // the destructor to release them.
    if (selectedCameraRoll) {
        cameraRolls_.append(std::move(selectedCameraRoll));
    } else if (this->production()) {
        this->production()->retainCameraRollsAll(cameraRolls_);
        ownsRolls_ = true;
    }
    if (this->production())
        this->production()->sortByCameraThenRoll(cameraRolls_);
}

ReportCameraRolls::~ReportCameraRolls()
{
    if (ownsRolls_ && production())
        production()->releaseCameraRollsAlsoDeleting(cameraRolls_, false);
    cameraRolls_.clear();
}

qreal ReportCameraRolls::pageTop(int page) const
{
    // Pages are stacked in one tall coordinate space, counted from 0: with paper 792 high and a
    // top margin of 36, page 2 starts at 1620.
    return std::trunc(page * paperSize().height() + printInfo().topMargin());
}

qreal ReportCameraRolls::freshRoom() const
{
    return std::trunc(bodyRoom(15 + 5));
}

qreal ReportCameraRolls::addCameraRoll(ReportLayoutPass &pass, const CameraRoll &roll, qreal y)
{
    const qreal L = printInfo().leftMargin();
    const QFont label = helvetica(10, true);
    const QFont value = helvetica(10);
    // Processing notes wrap on as many lines as they need; the block grows with them.
    const QStringList notes = wrappedLines(roll.processingNotes(), value, kNotesWidth);
    const qreal notesHeight = std::max<qreal>(kRowHeight, heightOfLines(notes.size(), value));
    // A roll's name too long for its cell at the smallest size wraps in it, and the processing notes and
    // the rows move down.
    const QFont numberFont = fittedFont(roll.rollNumber(), value, 60);
    const qreal growth = growthOfText(roll.rollNumber(), numberFont, 60, 15);
    // The 40 of the plain block already includes one 15 line of notes, which is swapped for the
    // real height. Notes 37.2 high with no growth give 40 - 15 + 38 = 63.
    const qreal height = kBlockHeight - kRowHeight + std::ceil(notesHeight) + growth;
    // The height goes back even when the block is not painted, since the caller's position depends
    // on it.
    if (!pass.needsDrawing(QRectF(L, y, paperSize().width() - 2 * L, height)))
        return height;
    const auto colon = [](const char *key) { return localized(QString::fromLatin1(key)) + QLatin1Char(':'); };
    drawText(pass, QRectF(L + 2, y, 100, 15), colon("CAMERAROLL"), label, Qt::AlignLeft);
    drawText(pass, QRectF(L + 65, y, 60, 15 + growth), roll.rollNumber(), numberFont, Qt::AlignLeft);
    drawText(pass, QRectF(L + 130, y, 60, 15), colon("FILMSTOCK"), fittedFont(colon("FILMSTOCK"), label, 60),
             Qt::AlignLeft);
    if (!roll.filmStockTypeUUID().isEmpty())
        if (const auto stock = production()->getFilmStockTypeForUUID(roll.filmStockTypeUUID()))
            drawText(pass, QRectF(L + 190, y, 324, 15), stock->title(), value, Qt::AlignLeft);
    drawText(pass, QRectF(L + 2, y + 15 + growth, 56, 15), colon("PROCESSING"),
             fittedFont(colon("PROCESSING"), label, 56), Qt::AlignLeft);
    drawLines(pass, QRectF(L + 58, y + 15 + growth, kNotesWidth, notesHeight), notes, 0, notes.size(), value,
              Qt::AlignLeft);
    return height;
}

void ReportCameraRolls::breakPage(ReportLayoutPass &pass, qreal &y, qreal &room)
{
    // The page is turned first, so that pass.page() below already names the new one.
    turnPage(pass);
    addRule(pass, pass.page());
    y = pageTop(pass.page()) + 72 + headerGrowth();
    room = freshRoom();
}

void ReportCameraRolls::layout(ReportLayoutPass &pass)
{
    // All that must survive from one roll to the next. The clip suffix stays out because it starts
    // again with each roll.
    struct Walk {
        qsizetype roll = 0;
        qreal y = 0;
        qreal room = 0;
    };
    Production &p = *production();
    const qreal L = printInfo().leftMargin();
    addHeaderForPage(pass, 0);
    addRule(pass, 0);
    Walk walk{0, pageTop(0) + 57 + headerGrowth(), freshRoom()};
    for (;;) {
        // Stands ahead of the end test, so the position after the last roll is recorded too.
        pass.checkpoint(walk);
        if (walk.roll >= cameraRolls_.size())
            break;
        const CameraRoll &roll = *cameraRolls_.at(walk.roll);
        const qreal block = addCameraRoll(pass, roll, walk.y);
        // Both values are cut to whole units: a block of 55.4 takes y from 93 to 148 and room from
        // 600 to 544. Room may fall below zero after long notes, and the first clip then opens a
        // new page.
        walk.y = std::trunc(walk.y + block);
        walk.room = std::trunc(walk.room - block);
        RecordList<CompleteClip> clips;
        p.retainCompleteClipsForCameraRollUUIDIncludeIncompleteClips(clips, roll.cameraRollUUID(), false);
        p.sortClipsForFaceSheet(clips);
        qint64 suffix = 0;
        try {
            for (const auto &row : std::as_const(clips)) {
                // Skipped before the room test, so a clip of another roll cannot cause a page
                // break.
                if (!row->cameraRoll || row->cameraRoll->cameraRollUUID() != roll.cameraRollUUID())
                    continue;
                // A row needs its full 15, and a room of exactly 15 still takes one.
                if (walk.room < kRowHeight)
                    breakPage(pass, walk.y, walk.room);
                QString label =
                    QStringLiteral("%1: %2").arg(row->shot ? row->shot->slates() : QString(),
                                                 row->take ? row->take->displayTakeNumber() : QString());
                // Clips without a take are told apart by a running suffix, which a clip with a
                // take sets back to 1. In sorted order, two clips without a take, one with and one
                // without end in .1, .2, nothing and .2.
                if (!row->take || row->take->takeUUID().isEmpty()) {
                    ++suffix;
                    label += QStringLiteral(".%1").arg(suffix);
                } else {
                    suffix = 1;
                }
                const QRectF cell(L + 2, walk.y, kRowWidth, kRowHeight);
                // Only the painting depends on the painter; y and room advance below in either
                // case, which keeps the page breaks the same.
                if (QPainter *painter = pass.painter(); painter && pass.needsDrawing(cell)) {
                    drawText(pass, cell, label, fittedFont(label, helvetica(10), kRowWidth),
                             Qt::AlignHCenter);
                    const QString status = row->clip ? row->clip->clipStatus() : QString();
                    painter->save();
                    painter->setPen(QPen(Qt::black, 1));
                    painter->setBrush(Qt::NoBrush);
                    // Circle rings the whole cell, Hold gets a box slightly smaller than it, and
                    // any other status leaves the label unmarked.
                    if (status == QStringLiteral("Circle"))
                        painter->drawEllipse(cell);
                    else if (status == QStringLiteral("Hold"))
                        painter->drawRect(QRectF(L + 2, walk.y, 81, 13));
                    painter->restore();
                }
                walk.y += kRowHeight;
                walk.room -= kRowHeight;
            }
        } catch (...) {
            // The clips are released on this path as well before the exception goes on to the
            // caller.
            p.releaseCompleteClipsAlsoDeleting(clips, false);
            throw;
        }
        p.releaseCompleteClipsAlsoDeleting(clips, false);
        ++walk.roll;
        // No page is turned after the last roll, which would leave an empty one at the end.
        if (walk.roll < cameraRolls_.size())
            breakPage(pass, walk.y, walk.room);
    }
    // Reached even with no rolls, when the first page carries just its header, rule and number.
    addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
}
