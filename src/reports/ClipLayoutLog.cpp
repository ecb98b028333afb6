/*
 * Prints the takes of one shoot day as rows of a user's report layout, followed by the day's
 * editor notes. useReport() loads the layout fields; gatherDay() loads the notes and then the
 * clips, numbers their setups, filters and sorts them, and has listReady() build the list that
 * filling a row needs. After that layout() walks rows and notes down the pages, taking each row
 * from the cache in filledRow() and cutting those taller than a page. Counting and drawing share
 * that one walk, so nothing that moves it may depend on whether a painter is there. The destructor
 * hands the retained records back.
 */
#include "reports/ClipLayoutLog.h"

#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/KorvaneReport.h"
#include "platform/data/records/KorvaneReportStyle.h"
#include "platform/data/records/KorvaneReportStyleField.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/StripBoardDayNote.h"
#include "platform/util/StringUtil.h"
#include "reports/ReportLayoutDefaults.h"
#include "reports/ReportPageFrame.h"

#include <QLocale>
#include <QPainter>

#include <cmath>

namespace {
// The shoot-day notes this log lists: the editor's notes of the day.
constexpr qint64 EditorNoteType = 2;

// The walk's state from one row to the next (checkpointed, so a page drawn alone starts where it opened).
struct Walk {
    // row and note are the indexes of the next clip and the next note to place; the notes begin
    // once row has passed the last clip.
    int row = 0;
    int note = 0;
    BaseReport::RowWalk rows;
};

// Splits a row that is taller than `cut` between its layout lines: the fields that end above the cut stay
// (a wrapped value straddling it keeps the lines that fit), the rest moves up by the cut into `rest`.
void splitRow(const ReportLayoutRow &row, qreal cut, ReportLayoutRow &here, ReportLayoutRow &rest)
{
    // A field that cannot be divided, a single line or a value wrapped in a circle, must not be
    // sliced, so the cut moves up to its top. With the cut at 100, a single line from 90 to 104
    // moves it to 90.
    for (const ReportLayoutRowField &f : row.fields)
        if (f.frame.y() < cut && f.frame.bottom() > cut && (!f.multiLine || f.wrappedInCircle))
            cut = std::min(cut, f.frame.y());
    here.fields.clear();
    rest.fields.clear();
    for (const ReportLayoutRowField &f : row.fields) {
        if (f.frame.bottom() <= cut) {
            here.fields.append(f);
        } else if (f.frame.y() >= cut) {
            ReportLayoutRowField g = f;
            // Keeps the distance below the cut: with the cut at 100, a field at 120 starts the
            // next part at 20.
            g.frame.moveTop(f.frame.y() - cut);
            rest.fields.append(g);
        } else {
            // The value's frame is relative to its field, so its offset comes off as well. With
            // the cut at 100, the field at 60 and the value 12 below its top, 28 points are left
            // for lines.
            const qreal available = cut - f.frame.y() - f.valueFrame.y();
            const qsizetype fits = CompleteClipReportUtilities::splitTextToFitHeight(
                f.value, available, f.valueFrame.width(), f.valueFont);
            ReportLayoutRowField a = f;
            a.value = f.value.left(fits);
            a.frame.setHeight(cut - f.frame.y());
            a.valueFrame.setHeight(available);
            if (fits > 0)
                here.fields.append(a);
            // The remaining lines go to the top of the next part without a label. Their height is
            // measured afresh, with 2 points added and 12 as the least, since the old frame was
            // sized for the whole value.
            ReportLayoutRowField b = f;
            b.value = f.value.mid(fits).trimmed();
            b.label.clear();
            b.frame.moveTop(0);
            const qreal h = std::ceil(CompleteClipReportUtilities::heightForWidth(
                                b.value, b.valueFrame.width(), b.valueFont)) +
                            2;
            b.frame.setHeight(std::max<qreal>(h, 12));
            b.valueFrame.moveTop(0);
            b.valueFrame.setHeight(b.frame.height());
            rest.fields.append(b);
        }
    }
    // Each part is as high as its lowest field reaches. With no fields the height is 0, and
    // flowLayoutRow() does not place such a part.
    qreal bottom = 0;
    for (const ReportLayoutRowField &f : std::as_const(here.fields))
        bottom = std::max(bottom, f.frame.bottom());
    here.frame = QRectF(row.frame.x(), row.frame.y(), row.frame.width(), bottom);
    bottom = 0;
    for (const ReportLayoutRowField &f : std::as_const(rest.fields))
        bottom = std::max(bottom, f.frame.bottom());
    rest.frame = QRectF(row.frame.x(), row.frame.y(), row.frame.width(), std::ceil(bottom));
}
} // namespace

// The 1 is the number of column-header rows, for which the header height makes room.
ClipLayoutLog::ClipLayoutLog(std::shared_ptr<Production> production,
                             std::shared_ptr<MasterReportSetting> reportSettings, bool includeRevision,
                             const QString &subHeading)
    : BaseReport(std::move(production), std::move(reportSettings), 1, includeRevision, subHeading)
{
}

void ClipLayoutLog::useReport(const QString &reportUUID)
{
    Production &p = *production();
    korvaneReport_ = p.getKorvaneReportForUUID(reportUUID);
    // A layout the report names but the file no longer holds reads as none.
    if (korvaneReport_)
        korvaneReportStyle_ = p.getKorvaneReportStyleForUUID(korvaneReport_->korvaneReportStyleUUID());
    if (korvaneReportStyle_)
        p.retainKorvaneReportStyleFieldsForKorvaneReportStyleUUID(
            reportStyleFields_, korvaneReportStyle_->korvaneReportStyleUUID());
    // Must be set before the built-in fields are put in: only fields retained from the production
    // may be released by the destructor.
    fieldsHeld_ = !reportStyleFields_.isEmpty();
    // Without a layout of its own the report prints the built-in one, never empty rows.
    if (reportStyleFields_.isEmpty())
        reportStyleFields_ = ReportLayoutDefaults::takeRowFields();
}

QString ClipLayoutLog::userTitle() const
{
    if (!korvaneReport_)
        return {};
    // A built-in report the user never renamed prints under its own title.
    return korvaneReport_->userTitle().isEmpty() ? korvaneReport_->reportTitle()
                                                 : korvaneReport_->userTitle();
}

// Runs last in gatherDayClips(), once the clips are numbered, filtered and sorted. filledRow()
// dereferences the list, so no row can be filled before this.
void ClipLayoutLog::listReady()
{
    clipList_ = std::make_unique<CompleteClipReportList>(completeClips_, production().get());
}

void ClipLayoutLog::gatherDay(std::shared_ptr<StripBoardDay> shootDay, qint64 sortOrder)
{
    Production &p = *production();
    const QString day = shootDay ? shootDay->stripBoardDayUUID() : QString();
    // Only the public notes: a note another user keeps private never prints, as in the fixed-column logs.
    p.retainPublicStripBoardDayNotesForStripBoardDayUUIDForNoteType(editorNotes_, day, EditorNoteType);
    std::stable_sort(editorNotes_.begin(), editorNotes_.end(), sortBySortOrder<StripBoardDayNote>);
    for (const auto &entry : std::as_const(editorNotes_)) {
        const auto note = p.getNoteForUUID(entry->noteUUID());
        // A note that is not found still adds an empty text and an empty colour, because layout()
        // reads both lists with the same index.
        noteTexts_ << (note ? note->note() : QString());
        noteColors_ << (note ? note->textColor() : QString());
    }
    gatherDayClips(std::move(shootDay), sortOrder);
}

void ClipLayoutLog::gatherDayClips(std::shared_ptr<StripBoardDay> shootDay, qint64 sortOrder)
{
    shootDay_ = std::move(shootDay);
    Production &p = *production();
    const QString day = shootDay_ ? shootDay_->stripBoardDayUUID() : QString();
    p.retainCompleteClips(completeClips_, {.stripBoardDayUUID = day});
    // Sorted before numbering, so the setup numbers follow the face sheet's order whatever order
    // is printed in the end.
    p.sortClipsForFaceSheet(completeClips_);
    // Setup numbers: the clips of one shot and camera, and those whose camera names it as its setup, share
    // one.
    qint64 counter = 0;
    QSet<QString> numbered;
    QHash<QString, QList<CompleteClip *>> bySetup, byShotCamera;
    // The key names a shot and camera together; the line break keeps the two identifiers apart. A
    // clip lacking either one has that half left empty.
    const auto shotCamera = [](const CompleteClip &c) {
        return (c.shot ? c.shot->shotUUID() : QString()) + QLatin1Char('\n') +
               (c.camera ? c.camera->cameraUUID() : QString());
    };
    for (const auto &c : std::as_const(completeClips_)) {
        byShotCamera[shotCamera(*c)].append(c.get());
        if (c->camera && !c->camera->setupUUID().isEmpty())
            bySetup[c->camera->setupUUID()].append(c.get());
    }
    for (const auto &c : std::as_const(completeClips_)) {
        const QString key = shotCamera(*c);
        if (numbered.contains(key))
            continue;
        ++counter;
        for (CompleteClip *same : byShotCamera.value(key))
            same->setupNumber = counter;
        // Clips whose camera names this one as its setup take the same number, and their keys are
        // marked so that the walk does not number them again. If A is met first and B names A as
        // its setup, both get 1 and the next shot and camera gets 2.
        if (c->camera)
            for (CompleteClip *other : bySetup.value(c->camera->cameraUUID())) {
                other->setupNumber = counter;
                numbered.insert(shotCamera(*other));
            }
        numbered.insert(key);
    }
    if (p.settingValueForKey(KORVANEEditorLogCircleOnlyFlag) == QStringLiteral("1")) {
        // Filtering comes after numbering, so the clips that stay keep their numbers: if setup 2
        // has no circled take, the log shows 1 and 3. The clips to go are collected first, with
        // the same test as the removal, because they must still be released once they have left
        // the list.
        RecordList<CompleteClip> dropped;
        for (const auto &c : std::as_const(completeClips_))
            if (!c->clip || c->clip->clipStatus() != QStringLiteral("Circle"))
                dropped.append(c);
        completeClips_.removeIf(
            [](const auto &c) { return !c->clip || c->clip->clipStatus() != QStringLiteral("Circle"); });
        p.releaseCompleteClipsAlsoDeleting(dropped, false);
    }
    // Any value other than 1 or 2 also leaves the clips in face-sheet order. Order 2 compares roll
    // numbers as text, so "A10" comes before "A2"; clips without a roll come first, and the clips
    // of one roll keep their face-sheet order.
    if (sortOrder == 1)
        p.sortClipsForFaceSheet(completeClips_);
    else if (sortOrder == 2)
        std::stable_sort(completeClips_.begin(), completeClips_.end(), [](const auto &a, const auto &b) {
            const QString ra = a->cameraRoll ? a->cameraRoll->rollNumber() : QString();
            const QString rb = b->cameraRoll ? b->cameraRoll->rollNumber() : QString();
            return ra < rb;
        });
    listReady();
}

ClipLayoutLog::~ClipLayoutLog()
{
    // An exception leaving a destructor would end the program, so it is caught here.
    try {
        if (production()) {
            production()->releaseCompleteClipsAlsoDeleting(completeClips_, false);
            if (fieldsHeld_)
                production()->releaseKorvaneReportStyleFieldsAlsoDeleting(reportStyleFields_, false);
            production()->releaseStripBoardDayNotesAlsoDeleting(editorNotes_, false);
        }
    } catch (const std::exception &) {
        // a release writes nothing; the file may be closing already
    }
}

// Called for the pages the row walk opens. The shoot-day box shares the header's space:
// headerBlockLeft() keeps the titles clear of it and headerGrowth() moves the body down when it
// needs more lines.
void ClipLayoutLog::furnishPage(ReportLayoutPass &pass, int page)
{
    BaseReport::addHeaderForPage(pass, page);
    if (shootDay_)
        drawShootDayBox(pass, page);
    addFooterForPage(pass, page);
}

// Measures the day-and-unit text in one place, so that headerGrowth() and drawShootDayBox() agree
// on its size. It needs a production, which headerGrowth() tests before calling.
ClipLayoutLog::ShootDayBox ClipLayoutLog::shootDayBox() const
{
    ShootDayBox box;
    const QString day = shootDay_ ? shootDay_->stripBoardDayUUID() : QString();
    box.dayAndUnit = QStringLiteral("%1 - %2").arg(shootDay_ ? shootDay_->title() : QString(),
                                                   production()->unitTitleForStripBoardDayUUID(day));
    // The day and its unit stay inside the right margin (at least as wide as the left, from which the block
    // is placed), in a smaller size when they must, and wrap there at the smallest.
    const qreal x0 = paperSize().width() - leftMargin();
    const qreal right = paperSize().width() - std::max(rightMargin(), leftMargin());
    // On paper 612 wide with both margins 36, x0 and right are 576, so the text starts at 516 and
    // gets 60 points. A right margin of 72 moves right to 540 and leaves 24. The width is held to
    // at least 1, so the fitting below has something to work with.
    box.width = std::max<qreal>(1, std::min<qreal>(100, right - (x0 - 60)));
    box.font = ReportPageFrame::fittedFont(box.dayAndUnit, ReportPageFrame::helvetica(10), box.width);
    box.growth = ReportPageFrame::growthOfText(box.dayAndUnit, box.font, box.width, 20);
    return box;
}

qreal ClipLayoutLog::headerGrowth() const
{
    return shootDay_ && production() ? shootDayBox().growth : 0;
}

qreal ClipLayoutLog::headerBlockLeft() const
{
    // The same x at which drawShootDayBox() starts its "Day: " label; if one moves, the other must
    // follow, or the titles may run into the box.
    return shootDay_ && production() ? paperSize().width() - leftMargin() - 90 : 0;
}

void ClipLayoutLog::drawShootDayBox(ReportLayoutPass &pass, int page)
{
    const qreal x0 = paperSize().width() - leftMargin();
    // Pages are stacked in one tall view, so the third page, number 2, begins two paper heights
    // down.
    const qreal y0 = paperSize().height() * page + topMargin();
    const QFont font = ReportPageFrame::helvetica(10);
    const int flags = Qt::AlignLeft | Qt::AlignTop;
    const QString day = shootDay_ ? shootDay_->stripBoardDayUUID() : QString();
    const ShootDayBox box = shootDayBox();
    drawText(pass, QRectF(x0 - 90, y0, 40, 20), QStringLiteral("Day: "), font, flags);
    drawText(pass, QRectF(x0 - 60, y0, box.width, 20 + box.growth), box.dayAndUnit, box.font, flags);
    // The date line starts below the whole day text: if that grew by 12 points, the date stands 32
    // below the top margin instead of 20.
    const qreal y1 = y0 + 20 + box.growth;
    drawText(pass, QRectF(x0 - 90, y1, 40, 20), QStringLiteral("Date:"), font, flags);
    drawText(pass, QRectF(x0 - 60, y1, std::min<qreal>(70, box.width), 20),
             QLocale().toString(production()->dateForStripBoardDayUUID(day), QLocale::ShortFormat), font,
             flags);
}

// Both caches were made for the old printable width, so they go before the base class is told. The
// next call of filledRow() builds them again.
void ClipLayoutLog::invalidateLayout()
{
    filledRows_.clear();
    built_.reset();
    BaseReport::invalidateLayout();
}

// Fills a clip's row on first use and keeps it, so the counting and drawing passes work from the
// same heights. The reference points into the cache and is good until invalidateLayout() clears
// it. The index must be that of a clip in the list.
const ReportLayoutRow &ClipLayoutLog::filledRow(int index)
{
    if (!built_) {
        // Every row starts from the same built and stretched layout.
        ReportLayoutRow built;
        built.frame = QRectF(1, 1, printableWidthF(), 34);
        CompleteClipReportUtilities::buildView(built, reportStyleFields_, int(printableWidthF()));
        built_ = std::move(built);
    }
    // The cache grows to the full number of clips at once, so filling later rows does not move the
    // earlier ones.
    if (filledRows_.size() < size_t(completeClips_.size()))
        filledRows_.resize(size_t(completeClips_.size()));
    std::optional<ReportLayoutRow> &row = filledRows_[size_t(index)];
    if (!row) {
        ReportLayoutRow filled = *built_;
        CompleteClipReportUtilities::fillInReportView(filled, *completeClips_.at(index), *clipList_,
                                                      reportStyleFields_, *production());
        row = std::move(filled);
    }
    return *row;
}

// Places one row through the two callbacks, over several pages if needed. The room is a reference
// because opening a page changes it; with a copy the loop would go on testing the old page's room.
// The row is taken by value, as it is cut down here and the cached one must stay whole.
void ClipLayoutLog::flowLayoutRow(ReportLayoutRow row, const qreal &room, bool pageHasContent,
                                  const std::function<void()> &openPage,
                                  const std::function<void(ReportLayoutRow &)> &place)
{
    // A row that does not fit moves to a fresh page before any cutting, so a row is split only
    // when even an empty page is too short for it.
    if (row.height() > room && pageHasContent)
        openPage();
    // With 500 points of room on each page, a row 1200 high whose fields allow cuts there becomes
    // parts of about 500, 500 and 200. The last part is placed after the loop.
    while (row.height() > room) {
        ReportLayoutRow here, rest;
        splitRow(row, room, here, rest);
        if (!here.fields.isEmpty())
            place(here);
        openPage();
        row = rest;
    }
    place(row);
}

void ClipLayoutLog::layout(ReportLayoutPass &pass)
{
    const qreal L = leftMargin();
    const qreal P = printableWidthF();
    const bool counting = pass.isCounting();
    // The row rectangles are rebuilt by a counting pass only; a pass that draws leaves them as
    // they are.
    if (counting)
        rowRects_.clear();

    Walk walk;
    walk.rows = beginRowWalk(pass);
    const auto openPage = [&] { openRowPage(pass, walk.rows); };

    while (walk.row < completeClips_.size()) {
        pass.checkpoint(walk);
        const ReportLayoutRow &row = filledRow(walk.row);
        bool first = true;
        flowLayoutRow(row, walk.rows.room, walk.rows.pageHasContent, openPage, [&](ReportLayoutRow &part) {
            // One rectangle per clip, in clip order: only the first part of a split row is
            // recorded, at the full height of the uncut row. It is taken before placeRow() moves y
            // on.
            if (counting && first)
                rowRects_.append(QRectF(L, walk.rows.y, P, row.height()));
            first = false;
            placeRow(pass, walk.rows, part);
        });
        ++walk.row;
    }

    // The day's notes, measured in the font they are drawn in; one taller than a page is carried on.
    const QFont noteFont = font();
    while (walk.note < noteTexts_.size()) {
        pass.checkpoint(walk);
        QString text = noteTexts_.at(walk.note);
        const QColor colour = colorFromColorString(noteColors_.at(walk.note));
        // Measured at P - 2, the width of the drawing rectangle below; if the two differed, the
        // lines would wrap differently from what was counted.
        qreal h = std::ceil(CompleteClipReportUtilities::heightForWidth(text, P - 2, noteFont));
        if (h > walk.rows.room && walk.rows.pageHasContent)
            openPage();
        for (;;) {
            QString part = text;
            // Only what fits in the rest of the page is taken now, and the remainder goes round
            // the loop on the next page. Text that fits is cleared, which ends the loop below.
            if (h > walk.rows.room) {
                const qsizetype fits =
                    CompleteClipReportUtilities::splitTextToFitHeight(text, walk.rows.room, P - 2, noteFont);
                part = text.left(fits);
                text = text.mid(fits).trimmed();
            } else {
                text.clear();
            }
            // The part may be shorter than the room it was cut for, so its own height is measured
            // and used to move on.
            const qreal partHeight =
                std::ceil(CompleteClipReportUtilities::heightForWidth(part, P - 2, noteFont));
            const QRectF rect(L, walk.rows.y, P - 2, partHeight);
            // Only the drawing depends on the painter; the steps below run in each pass, so the
            // page breaks fall in the same places. A note without a usable colour prints in black.
            if (QPainter *painter = pass.painter(); painter && pass.needsDrawing(rect)) {
                painter->save();
                painter->setFont(noteFont);
                painter->setPen(colour.isValid() ? colour : QColor(Qt::black));
                drawFieldText(*painter, rect, part, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop);
                painter->restore();
            }
            // y and room change by the same amount, the text and a gap of 1 point, so that
            // together they still mark the end of the page's body.
            walk.rows.y += partHeight + 1;
            walk.rows.room -= partHeight + 1;
            walk.rows.pageHasContent = true;
            if (text.isEmpty())
                break;
            openPage();
            h = std::ceil(CompleteClipReportUtilities::heightForWidth(text, P - 2, noteFont));
        }
        ++walk.note;
    }
}
