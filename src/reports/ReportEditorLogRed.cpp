/*
 * Builds and lays out the daily log of one shoot day as boxed rows followed by the day's notes.
 * The factory reads and sorts the records and composes their longer texts once, keyed by
 * completeClipUUID; layout then takes each row through measure, circleNewRolls and flowRow, whose
 * callbacks draw the parts and turn the pages. The Walk carries position, remaining room, VFX
 * state and circled rolls from row to row, so rows must be handled in order. The destructor gives
 * the records back to the production.
 */
#include "reports/ReportEditorLogRed.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/Records.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/StripBoardDayNote.h"
#include "platform/util/StringUtil.h"
#include "reports/ReportClipTexts.h"
#include "reports/ReportDayLog.h"

#include <QPainter>
#include <QPainterPath>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
// Equals the last vertical line in drawRowBoxesAtY, so the horizontal lines end at the table's
// right edge.
constexpr qreal kTableWidth = 540;
constexpr qreal kMinimumRow = 18;
// The legend under the last row of a page with VFX rows.
constexpr qreal kLegend = 15;
// Cells from the left margin.
constexpr qreal kDescriptionX = 127;
// Runs from 127 to 270, right up to the line before the camera roll column.
constexpr qreal kDescriptionWidth = 143;
constexpr qreal kCommentsX = 362;
constexpr qreal kCommentsWidth = 176;
// Used for measuring alone; it has no matching x because the lens is not drawn.
constexpr qreal kLensWidth = 30;

// The one-line cells: each shrinks to fit its width, then wraps at the smallest size.
struct OneLineCell {
    qreal x;
    qreal width;
    int alignment;
};
// The order is shared by kCells, the texts array in measure and Row's arrays, all indexed by these
// values; a new cell must be put in the same place in each.
enum Cell { ClipNumber, Slate, Take, CameraRoll, SoundRoll, Time, CellCount };
constexpr OneLineCell kCells[CellCount] = {{2, 48, Qt::AlignLeft},      {54, 35, Qt::AlignLeft},
                                           {94, 29, Qt::AlignHCenter},  {272, 26, Qt::AlignHCenter},
                                           {302, 28, Qt::AlignHCenter}, {332, 26, Qt::AlignRight}};

// A clip without a camera setting counts as not VFX.
bool isVfx(const CompleteClip &row)
{
    return row.cameraSetting && row.cameraSetting->vFXFlag();
}
} // namespace

// State of one run through the report, handed to pass.checkpoint before each row. Whatever a later
// row or page depends on belongs here, not in the report object.
struct ReportEditorLogRed::Walk {
    qsizetype row = 0;
    qsizetype note = 0;
    qreal y = 0;
    // Height left on the page below y, with the legend's share still included; layout takes that
    // share off for each row.
    qreal room = 0;
    bool pageHasVfx = false;
    // Bottom of the last row part placed on this page, where the legend is printed.
    qreal lastBottom = 0;
    // Rolls circled already: each is circled on the first row of the report that carries it.
    QSet<QString> cameraRollsSeen;
    // Sound rolls are known by their text, camera rolls by UUID, so two camera rolls with the same
    // number are each circled once.
    QSet<QString> soundRollsSeen;
};

struct ReportEditorLogRed::Row {
    QStringList description;
    QStringList comments;
    QStringList lens;
    // A one-line cell's text, the font it was shrunk to and its lines wrapped in that font; the
    // three belong together, since the lines hold for that font only.
    struct Fitted {
        QString text;
        QFont font;
        QStringList lines;
    };
    // An entry stays empty where rolls has a value for the same cell; drawing tests rolls first.
    Fitted cells[CellCount];
    // The camera roll's and the sound roll's numbers, when the clip has them; circled on the row that is
    // the first in the report to carry them.
    std::optional<RollCell> rolls[CellCount];
    qreal height = kMinimumRow;
    // The longest of the three texts gives the number of lines over which flowRow can split the
    // row.
    qsizetype lineCount() const { return std::max({description.size(), comments.size(), lens.size()}); }
};

ReportEditorLogRed::ReportEditorLogRed(std::shared_ptr<Production> production, const PrintInfo &printInfo)
    : ReportPageFrame(std::move(production), printInfo)
{
}

std::unique_ptr<ReportEditorLogRed> ReportEditorLogRed::forShootDay(std::shared_ptr<Production> production,
                                                                    std::shared_ptr<StripBoardDay> shootDay,
                                                                    qint64 version, qint64 sortOrder,
                                                                    const PrintInfo &printInfo)
{
    if (!production || !shootDay)
        return nullptr;
    std::unique_ptr<ReportEditorLogRed> report(new ReportEditorLogRed(production, printInfo));
    Production &p = *production;
    report->setShootDay(shootDay, version);
    report->setShootDayBlock({90, false, true});
    report->setReportTitles(QStringLiteral("DAILY EDITOR'S LOG"));
    p.retainPublicStripBoardDayNotesForStripBoardDayUUIDForNoteType(report->editorNotes_,
                                                                    shootDay->stripBoardDayUUID(), 2);
    sortRecords(report->editorNotes_, sortBySortOrder<StripBoardDayNote>);
    // With the circle-only setting on, the query leaves out the other takes, so a day of uncircled
    // clips and no notes yields no report.
    p.retainCompleteClips(report->editorLog_, {.stripBoardDayUUID = shootDay->stripBoardDayUUID(),
                                               .circleTakesOnly = ReportClipTexts::settingIsOn(
                                                   p, KORVANEEditorLogRedCircleOnlyFlag)});
    // Leaving here destroys the report, and its destructor releases whatever was gathered.
    if (report->editorLog_.isEmpty() && report->editorNotes_.isEmpty())
        return nullptr;
    if (sortOrder == CameraRollOrder)
        sortRecords(report->editorLog_, &Production::sortByCameraRoll);
    else if (sortOrder == ShotOrder)
        p.sortClipsForFaceSheet(report->editorLog_);
    report->showSceneNumbers_ = ReportClipTexts::settingIsOn(p, KORVANEShowSceneNumbersOnReportsFlag);

    // Takes the whole list, because a take's text depends on whether one camera recorded it in
    // several clips.
    report->takeTexts_ = ReportClipTexts::takeTexts(p, report->editorLog_);
    // Built once and shared by all rows of the loop.
    const ReportClipTexts::Lookups lookups(p);
    for (const auto &row : std::as_const(report->editorLog_)) {
        report->descriptions_.insert(row->completeClipUUID, ReportClipTexts::descriptionWithScenes(
                                                                lookups, *row, report->showSceneNumbers_));
        report->comments_.insert(row->completeClipUUID, ReportClipTexts::comments(lookups, *row));
    }
    // Row heights come from the texts just composed, so a layout made earlier would not match
    // them.
    report->invalidateLayout();
    return report;
}

ReportEditorLogRed::~ReportEditorLogRed()
{
    releaseDayLog(production(), editorLog_, editorNotes_);
}

QString ReportEditorLogRed::takeText(const CompleteClip &row) const
{
    const QString take = takeTexts_.value(row.completeClipUUID);
    // The asterisk is what the legend at the foot of the page's rows explains.
    return isVfx(row) ? take + QLatin1Char('*') : take;
}

qreal ReportEditorLogRed::pageBudget() const
{
    return bodyRoom(25);
}

// Height before any circle is added. Circles depend on the rows that came earlier, so the same row
// may come out taller in layout.
qreal ReportEditorLogRed::determineRowHeight(const CompleteClip &row) const
{
    return measure(row).height;
}

// Works out wrapped texts and height from the row alone, without the walk, so both rolls are
// measured uncircled here and circleNewRolls corrects them afterwards.
ReportEditorLogRed::Row ReportEditorLogRed::measure(const CompleteClip &row) const
{
    const QFont font = helvetica(10);
    const qreal line = lineHeight(font);
    Row m;
    const QString description = descriptions_.value(row.completeClipUUID);
    const QString comments = comments_.value(row.completeClipUUID);
    const QString lens = row.cameraSetting ? row.cameraSetting->lens() : QString();
    m.description = wrappedLines(description, font, kDescriptionWidth);
    m.comments = wrappedLines(comments, font, kCommentsWidth);
    // The lens sizes the row, though this layout prints none.
    m.lens = wrappedLines(lens, font, kLensWidth);
    // The 4 points are the 2 above the text, where drawing starts, and 2 below. With a line height
    // of 12, three lines need 3 * 12 + 4 = 40, while one line needs 16 and the row stays at 18.
    for (const QStringList *lines : {&m.description, &m.comments, &m.lens})
        if (!lines->isEmpty())
            m.height = std::max(m.height, qreal(lines->size()) * line + 4);

    const QString clipNumber = row.clip ? row.clip->clipNumber() : QString();
    const QString slate = row.shot ? row.shot->slates() : QString();
    QString cameraRoll, soundRoll, time;
    // A wild track has no picture, so its missing camera roll reads "n/a"; on other rows a missing
    // roll is marked "?".
    if (row.cameraRoll)
        cameraRoll = row.cameraRoll->rollNumber();
    else
        cameraRoll = ReportClipTexts::isWildTrack(row) ? QStringLiteral("n/a") : QStringLiteral("?");
    soundRoll = row.clip && !row.clip->soundRoll().isEmpty() ? row.clip->soundRoll() : QStringLiteral("?");
    const QString status = row.clip ? row.clip->clipStatus() : QString();
    // "Cut" replaces the time even when one was recorded. A row without a clip leaves the cell
    // blank.
    if (status == QStringLiteral("Ignore"))
        time = QStringLiteral("Cut");
    else if (row.clip)
        time = stringWithMinSec(qint64(row.clip->recordedTime()));
    const QString texts[CellCount] = {clipNumber, slate, takeText(row), cameraRoll, soundRoll, time};
    // Only a real roll becomes a roll cell. "?" and "n/a" remain ordinary cells and so can never
    // be circled.
    if (row.cameraRoll)
        m.rolls[Cell::CameraRoll] = rollCellOf(Cell::CameraRoll, cameraRoll, false);
    if (row.clip && !row.clip->soundRoll().isEmpty())
        m.rolls[Cell::SoundRoll] = rollCellOf(Cell::SoundRoll, soundRoll, false);
    for (int c = 0; c < CellCount; ++c) {
        if (m.rolls[c]) {
            m.height = std::max(m.height, m.rolls[c]->rowHeight);
            continue;
        }
        Row::Fitted &cell = m.cells[c];
        cell.text = texts[c];
        // The font is chosen first, because the wrapping and the line height below depend on it.
        cell.font = fittedFont(cell.text, font, kCells[c].width);
        cell.lines = wrappedLines(cell.text, cell.font, kCells[c].width);
        if (!cell.lines.isEmpty())
            m.height = std::max(m.height, qreal(cell.lines.size()) * lineHeight(cell.font) + 4);
    }
    return m;
}

void ReportEditorLogRed::addHeaderForPage(ReportLayoutPass &pass, int page, bool includeColumnHeaders)
{
    const int top = Qt::AlignTop;
    // The qualified name is needed: this class's function of the same name hides the base's. The
    // column positions follow the lines of drawRowBoxesAtY and the cells of kCells, so moving a
    // column means changing all three.
    ReportPageFrame::addHeaderForPage(pass, page, includeColumnHeaders,
                                      {{"CLIP", 0, 52, " #", Qt::AlignLeft | top},
                                       {"Slate", 52, 45, "", Qt::AlignLeft | top},
                                       {"Take #", 97, 23, "", Qt::AlignHCenter | top},
                                       {"Description", 126, 150, "", Qt::AlignLeft | top},
                                       {"CR", 270, 30, "", Qt::AlignHCenter | top},
                                       {"SR", 300, 30, "", Qt::AlignHCenter | top},
                                       {"Time", 330, 30, "", Qt::AlignHCenter | top},
                                       {"Comments", 360, 180, "", Qt::AlignLeft | top}},
                                      helvetica(8));
}

void ReportEditorLogRed::drawRowBoxesAtY(ReportLayoutPass &pass, qreal y, qreal height)
{
    QPainter *painter = pass.painter();
    const qreal L = printInfo().leftMargin();
    // Cut to whole points, as drawRowCells does with the same y, so that box and text stay
    // aligned: y 100.7 puts both at 100.
    const qreal y0 = std::trunc(y);
    const qreal h = std::trunc(height);
    if (!painter || !pass.needsDrawing(QRectF(L, y0, kTableWidth, h)))
        return;
    QPainterPath path;
    for (const qreal at : {y0, y0 + h}) {
        path.moveTo(L, at);
        path.lineTo(L + kTableWidth, at);
    }
    // Nine lines bound eight columns.
    for (const qreal x : {0, 52, 92, 125, 270, 300, 330, 360, 540}) {
        path.moveTo(L + x, y0);
        path.lineTo(L + x, y0 + h);
    }
    painter->save();
    painter->setPen(QPen(Qt::black, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
    painter->restore();
}

void ReportEditorLogRed::drawMark(ReportLayoutPass &pass, const QRectF &rect, bool oval)
{
    drawLogMark(pass, rect, oval, QColor(Qt::black));
}

// Both rectangles are measured from the row's top, which drawRollCell adds later. For the camera
// roll the number spans 272 to 298 and its circle 271 to 299, just inside the column lines at 270
// and 300.
ReportPageFrame::RollCell ReportEditorLogRed::rollCellOf(int c, const QString &text, bool circled) const
{
    const qreal L = printInfo().leftMargin();
    return rollCell(text, helvetica(10), kCells[c].width, QRectF(L + kCells[c].x, 2, kCells[c].width, 15),
                    QRectF(L + kCells[c].x - 1, 1, 28, 16), circled);
}

// Must run before flowRow, which needs the final height. It only reads the walk; the rolls are
// recorded as seen in drawRowCells, once the row is placed.
void ReportEditorLogRed::circleNewRolls(const Walk &walk, const CompleteClip &row, Row &measured) const
{
    bool circled[CellCount] = {};
    circled[Cell::CameraRoll] =
        row.cameraRoll && !walk.cameraRollsSeen.contains(row.cameraRoll->cameraRollUUID());
    circled[Cell::SoundRoll] = row.clip && !walk.soundRollsSeen.contains(row.clip->soundRoll());
    // A circle grown round a number of several lines, and the number moved down inside it, take the room
    // they need.
    for (const int c : {Cell::CameraRoll, Cell::SoundRoll})
        if (measured.rolls[c] && circled[c]) {
            // Built anew from the same text, since a circle can change both the number's position
            // and the height.
            measured.rolls[c] = rollCellOf(c, measured.rolls[c]->text, true);
            measured.height = std::max(measured.height, measured.rolls[c]->rowHeight);
        }
}

void ReportEditorLogRed::drawRowCells(ReportLayoutPass &pass, Walk &walk, const CompleteClip &row,
                                      const Row &measured, qreal y)
{
    const qreal L = printInfo().leftMargin();
    const qreal y0 = std::trunc(y);
    // The circle of a roll's first row goes round its number, which moves down with it.
    for (const int c : {Cell::CameraRoll, Cell::SoundRoll})
        if (measured.rolls[c])
            drawRollCell(pass, *measured.rolls[c], y0);
    // Recorded whether or not the pass has a painter, so that counting and drawing reach the same
    // circles and heights. The roll pointer is set here, because measure makes this cell only for
    // a row with a camera roll.
    if (measured.rolls[Cell::CameraRoll] && measured.rolls[Cell::CameraRoll]->circled)
        walk.cameraRollsSeen.insert(row.cameraRoll->cameraRollUUID());
    if (measured.rolls[Cell::SoundRoll] && measured.rolls[Cell::SoundRoll]->circled)
        walk.soundRollsSeen.insert(row.clip->soundRoll());
    const QString status = row.clip ? row.clip->clipStatus() : QString();
    for (int c = 0; c < CellCount; ++c) {
        if (measured.rolls[c])
            continue;
        const Row::Fitted &cell = measured.cells[c];
        qreal width = kCells[c].width;
        int alignment = kCells[c].alignment;
        // The "?" of a missing sound roll has the narrower cell of a missing camera roll; "Cut" stands in
        // the middle of the time's cell.
        if (c == SoundRoll && (!row.clip || row.clip->soundRoll().isEmpty()))
            width = 26;
        if (c == Time && status == QStringLiteral("Ignore"))
            alignment = Qt::AlignHCenter;
        // These cells are printed whole on the row's first part; they are not split over pages.
        drawLines(pass, QRectF(L + kCells[c].x, y0 + 2, width, measured.height), cell.lines, 0,
                  cell.lines.size(), cell.font, alignment);
    }
    // Marks the take cell, which lies between the lines at 92 and 125. Other statuses get no mark.
    if (status == QStringLiteral("Circle"))
        drawMark(pass, QRectF(L + 93, y0 + 2, 31, 14), true);
    else if (status == QStringLiteral("Hold"))
        drawMark(pass, QRectF(L + 94, y0 + 2, 29, 14), false);
}

// Has to be called before the page is left, since nextPage clears the VFX flag and moves
// lastBottom.
void ReportEditorLogRed::endRowsOfPage(ReportLayoutPass &pass, const Walk &walk)
{
    if (walk.pageHasVfx)
        drawText(pass, QRectF(printInfo().leftMargin() + 101, std::trunc(walk.lastBottom), 100, 12),
                 QStringLiteral("* - VFX shot"), helvetica(10), Qt::AlignLeft);
}

void ReportEditorLogRed::layout(ReportLayoutPass &pass)
{
    const qreal budget = pageBudget();
    const QFont font = helvetica(10);
    const qreal line = lineHeight(font);
    const qreal L = printInfo().leftMargin();
    addHeaderForPage(pass, 0, true);
    Walk walk;
    walk.y = bodyTop(0);
    walk.room = budget;
    walk.lastBottom = walk.y;
    // The page number goes on the page being left, so it comes before newPage. The walk is then
    // reset to the new page, but the circled rolls are kept because they count for the whole
    // report.
    const auto nextPage = [&](bool headings) {
        addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
        pass.newPage();
        addHeaderForPage(pass, pass.page(), headings);
        walk.y = bodyTop(pass.page());
        walk.room = budget;
        walk.pageHasVfx = false;
        walk.lastBottom = walk.y;
    };
    for (;;) {
        // Comes before the end test, so the walk is also handed over once after the last row, with
        // the notes still to come.
        pass.checkpoint(walk);
        if (walk.row >= editorLog_.size())
            break;
        const CompleteClip &row = *editorLog_.at(walk.row);
        Row m = measure(row);
        circleNewRolls(walk, row, m);
        const bool vfx = isVfx(row);
        // The legend under a page's last row keeps its room on a page with a VFX row.
        qreal reserve = walk.pageHasVfx || vfx ? kLegend : 0;
        // The row sees only what the legend leaves: with 100 points left on a page with a VFX row,
        // it is offered 85.
        qreal room = walk.room - reserve;
        flowRow(
            walk.y, room, m.height, m.lineCount(), line, kMinimumRow, budget - (vfx ? kLegend : 0),
            [&] {
                endRowsOfPage(pass, walk);
                nextPage(true);
                // The new page has no rows yet, so only this row decides whether the legend needs
                // room.
                reserve = vfx ? kLegend : 0;
                room = walk.room - reserve;
            },
            [&](qreal y, qreal height, qsizetype first, qsizetype count, bool firstPart) {
                drawRowBoxesAtY(pass, y, height);
                // Later parts repeat just the box and carry on the description and comments.
                if (firstPart)
                    drawRowCells(pass, walk, row, m, y);
                const qreal top = std::trunc(y) + 2;
                drawLines(pass, QRectF(L + kDescriptionX, top, kDescriptionWidth, height), m.description,
                          first, count, font, Qt::AlignLeft);
                drawLines(pass, QRectF(L + kCommentsX, top, kCommentsWidth, height), m.comments, first, count,
                          font, Qt::AlignLeft);
                // Set for each part, so a VFX row split over two pages brings the legend to both.
                walk.pageHasVfx = walk.pageHasVfx || vfx;
                walk.lastBottom = y + height;
            });
        // Puts the legend's share back, since the next row takes it off again: 45 points left
        // beside a reserve of 15 become 60.
        walk.room = room + reserve;
        ++walk.row;
    }
    // The notes begin below the legend of the last page of rows.
    endRowsOfPage(pass, walk);
    if (walk.pageHasVfx) {
        walk.y += kLegend;
        walk.room -= kLegend;
    }
    // Pages begun for notes get no column headings.
    layoutDayNotes(*this, pass, walk, editorNotes_, budget, [&] { nextPage(false); });
    // nextPage numbers only the pages it leaves, so the last one is numbered here.
    addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
}
