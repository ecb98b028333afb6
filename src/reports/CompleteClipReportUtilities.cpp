/*
 * Builds, fills and stacks the row that shows one clip in a report. The list class walks the clips
 * once and keeps, by list position, which slates and descriptions repeat, where a roll first
 * appears and how many clips share a take and camera. A row is then made in two stages: the fields
 * are placed and stretched from the style fields, and later filled from a clip, which needs that
 * list for its blanks, circles and take numbers. Filling sets value and font first, grows the
 * field to the wrapped text next, and restacks the lines last. Measuring goes through
 * function-level caches that take no lock, so keep these calls on one thread.
 */
#include "reports/CompleteClipReportUtilities.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraModeType.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/ColorTemperatureType.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/FOrTStopType.h"
#include "platform/data/records/FrameRateType.h"
#include "platform/data/records/ISOType.h"
#include "platform/data/records/KorvaneReportStyleField.h"
#include "platform/data/records/SelectType.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotLookType.h"
#include "platform/data/records/ShutterAngleType.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/Take.h"
#include "platform/util/StringUtil.h"
#include "platform/util/TextFit.h"
#include "reports/ReportFieldVocabulary.h"
#include "reports/ReportPageFrame.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QSet>
#include <QTextLayout>

#include <cmath>
#include <memory>
#include <vector>

namespace {
// Metrics of the report fonts, made once per font (the rows of a report measure the same few fonts, which
// compare faster than their keys are made).
const QFontMetricsF &metricsOf(const QFont &font)
{
    // The metrics sit behind a pointer, so a growing vector moves the pointers and not the
    // metrics. A returned reference stays good until its entry is dropped, which is why callers
    // use it within one expression and don't keep it.
    static std::vector<std::pair<QFont, std::unique_ptr<QFontMetricsF>>> cache;
    for (const auto &[known, metrics] : cache)
        if (known == font)
            return *metrics;
    // Checked before the new entry goes in, so the cache holds at most 65 fonts. The entry added
    // first is dropped, however recently it was used.
    if (cache.size() > 64)
        cache.erase(cache.begin());
    cache.emplace_back(font, std::make_unique<QFontMetricsF>(font));
    return *cache.back().second;
}

// What a field's value measures in its font, as QFontMetricsF measures it: the one-line advance and the
// bounds of the value wrapped in a width. Kept while a report is made: the fields are measured when the
// pages are counted and again when they are drawn, and rows repeat the same values (lenses, rolls, takes).
qreal advanceOfValue(const QString &text, const QFont &font)
{
    // An advance has no wrap width, so -1 fills that part of the key.
    static TextMeasures<qreal> advances;
    return advances.get(text, font, -1, [&] { return metricsOf(font).horizontalAdvance(text); });
}

QRectF wrappedBoundsOfValue(const QString &text, qreal width, const QFont &font)
{
    // The height of 1e7 keeps the rectangle from limiting the text. TextWordWrap breaks between
    // words and not inside one, so a word that is too long gives bounds wider than `width`;
    // `breaksWords` depends on that.
    static TextMeasures<QRectF> bounds;
    return bounds.get(text, font, width, [&] {
        return metricsOf(font).boundingRect(QRectF(0, 0, width, 1e7), Qt::TextWordWrap | Qt::AlignLeft, text);
    });
}

// Clips without a shot all give the same null string, so neighbours without one count as a single
// run.
QString shotUUIDOf(const CompleteClip &c)
{
    return c.shot ? c.shot->shotUUID() : QString();
}
QString cameraTypeOf(const CompleteClip &c)
{
    return c.camera ? c.camera->cameraTypeUUID() : QString();
}
// The roll text is compared exactly, in lower case; a roll typed "MOS" counts here only if the
// flag is set as well.
bool isMos(const Clip &clip)
{
    return clip.soundRoll() == QStringLiteral("mos") || clip.mOSFlag();
}
} // namespace

// Every vector is indexed by the clip's place in the list, and `index_` is keyed by the clip's
// address, so a later lookup needs the same object and not an equal copy. An empty list leaves all
// of them empty.
CompleteClipReportList::CompleteClipReportList(const RecordList<CompleteClip> &clips, Production *production)
    : clips_(clips)
{
    Q_UNUSED(production);
    const int n = int(clips.size());
    firstCameraRoll_.assign(size_t(n), false);
    firstSoundRoll_.assign(size_t(n), false);
    repeatsSlate_.assign(size_t(n), false);
    repeatsShotDescription_.assign(size_t(n), false);
    repeatsEditorDescription_.assign(size_t(n), false);
    takeCount_.assign(size_t(n), 0);
    takePosition_.assign(size_t(n), 0);
    // Rolls are told apart by camera type and number: two cameras' rolls "12" are two rolls.
    QSet<QString> cameraRolls, soundRolls, slatesInRun, shotTexts, editorTexts;
    // Serves twice: during the walk it holds the running position within a take and camera, and
    // after the walk the totals that the second loop reads.
    QHash<QString, int> takeCounts;
    QString runShot, runCameraType;
    for (int i = 0; i < n; ++i) {
        const CompleteClip &c = *clips.at(i);
        index_.insert(&c, i);
        if (c.cameraRoll) {
            // The newline keeps the two parts apart: without it type "1" with roll "23" and type
            // "12" with roll "3" would make the same key.
            const QString roll =
                c.cameraRoll->cameraTypeUUID() + QLatin1Char('\n') + c.cameraRoll->rollNumber();
            firstCameraRoll_[size_t(i)] = !cameraRolls.contains(roll);
            cameraRolls.insert(roll);
        } else {
            // Without a roll, only the top row is flagged. `fillInText` therefore also checks that
            // the clip has a roll before it draws a circle.
            firstCameraRoll_[size_t(i)] = i == 0;
        }
        if (i == 0) {
            // The top row is flagged whatever its sound, but a mos clip doesn't put its roll in
            // the set. Later mos rows match neither branch and stay false.
            firstSoundRoll_[0] = true;
            if (c.clip && !isMos(*c.clip))
                soundRolls.insert(c.clip->soundRoll());
        } else if (c.clip && !isMos(*c.clip)) {
            firstSoundRoll_[size_t(i)] = !soundRolls.contains(c.clip->soundRoll());
            soundRolls.insert(c.clip->soundRoll());
        }
        // Runs of one shot (slate), and of one shot and camera type (descriptions).
        const QString shot = shotUUIDOf(c);
        // A repeat is judged against the whole run, not just the row above. Coming back to a shot
        // after another one starts a new run, so its slate and descriptions print again.
        if (i == 0 || shot != runShot) {
            slatesInRun.clear();
            shotTexts.clear();
            editorTexts.clear();
            runCameraType = cameraTypeOf(c);
        } else if (cameraTypeOf(c) != runCameraType) {
            // `slatesInRun` is left alone on purpose of the two kinds of run: with camera types A,
            // A, B on one shot, the third row still repeats the slate but prints its descriptions
            // afresh.
            shotTexts.clear();
            editorTexts.clear();
            runCameraType = cameraTypeOf(c);
        }
        runShot = shot;
        const QString slate = c.shot ? c.shot->slates() : QString();
        // Looked up before the insert; the other way round every row would count as a repeat of
        // itself. Empty texts take part too, so a second empty one is marked as a repeat.
        repeatsSlate_[size_t(i)] = slatesInRun.contains(slate);
        slatesInRun.insert(slate);
        const QString shotText = c.cameraSetting ? c.cameraSetting->shotDescription() : QString();
        const QString editorText = c.cameraSetting ? c.cameraSetting->editorDescription() : QString();
        repeatsShotDescription_[size_t(i)] = shotTexts.contains(shotText);
        repeatsEditorDescription_[size_t(i)] = editorTexts.contains(editorText);
        shotTexts.insert(shotText);
        editorTexts.insert(editorText);
        // Clips with neither take nor camera share one key and are counted together. That does no
        // harm to the take field, which reads the count only when the clip has a take.
        const QString key = (c.take ? c.take->takeUUID() : QString()) + QLatin1Char('\n') +
                            (c.camera ? c.camera->cameraUUID() : QString());
        // Positions start at 1: three clips of one take on one camera get 1, 2 and 3.
        takePosition_[size_t(i)] = ++takeCounts[key];
    }
    // The total is known only once the whole list has been walked, hence the second loop. Its key
    // must be put together exactly as in the first loop, or the lookup gives 0.
    for (int i = 0; i < n; ++i) {
        const CompleteClip &c = *clips.at(i);
        takeCount_[size_t(i)] =
            takeCounts.value((c.take ? c.take->takeUUID() : QString()) + QLatin1Char('\n') +
                             (c.camera ? c.camera->cameraUUID() : QString()));
    }
}

// Field types that have no look, or are mere design placeholders, answer nullopt; they get no
// field in the row and don't add to its size.
void CompleteClipReportUtilities::buildView(ReportLayoutRow &row,
                                            const RecordList<KorvaneReportStyleField> &fields, int width)
{
    buildLayoutRow(row, fields, width,
                   [](qint64 type, const QRectF &frame) -> std::optional<ReportLayoutRowField> {
                       const ReportFieldLook &look = ReportFieldVocabulary::completeClipField(type);
                       if (look.designPlaceholder || look.kind == ReportFieldLook::Kind::None)
                           return std::nullopt;
                       return ReportLayoutRowField::completeClipField(type, frame);
                   });
}

// Places the fields as designed, then shares out the difference between the designed right edge
// and `width`. `makeField` decides which types get a field, so other kinds of row can use the same
// placing.
void CompleteClipReportUtilities::buildLayoutRow(
    ReportLayoutRow &row, const RecordList<KorvaneReportStyleField> &fields, int width,
    const std::function<std::optional<ReportLayoutRowField>(qint64 type, const QRectF &frame)> &makeField)
{
    row.fields.clear();
    // Layout lines start at y 2 and come every 14 points, with fields 12 high. One line leaves
    // `bottom` at 17 and a frame 15 high; a second line, at 16, makes them 30 and 28.
    int bottom = 17;
    int right = 0;
    for (const auto &F : fields) {
        std::optional<ReportLayoutRowField> made =
            makeField(F->fieldType(), QRectF(F->positionLeft(), F->positionTop(), F->width(), 12));
        if (!made)
            continue;
        row.fields.append(std::move(*made));
        bottom = std::max<int>(bottom, int(F->positionTop() + 14));
        right = std::max<int>(right, int(F->positionLeft() + F->width() + 4));
    }
    // A layout wider than `width` comes through here too: `extra` is then negative and the fields
    // shrink.
    if (right != width && !row.fields.isEmpty()) {
        // Stretch the layout lines from the top to the width, each field by its share of the extra width.
        const float extra = float(width - right);
        // Visits tops 2, 16, 30 and so on, and stops at the first one with no field. Fields at a
        // top off this grid, or below a gap in it, get no share.
        for (qint64 top = 2;; top += 14) {
            float sumW = 0;
            int count = 0;
            for (const auto &F : fields)
                if (F->positionTop() == top) {
                    sumW += float(F->width());
                    ++count;
                }
            if (count == 0 || sumW <= 0)
                break;
            bool found = false;
            for (const auto &F : fields) {
                if (F->positionTop() != top)
                    continue;
                // With 60 points to spare, fields 100 and 300 wide get 100 / 400 * 60 = 15 and 45.
                // Each share is rounded by itself, so their sum can differ slightly from `extra`.
                const float add = std::round(float(F->width()) / sumW * extra);
                for (ReportLayoutRowField &S : row.fields) {
                    if (S.fieldType != F->fieldType())
                        continue;
                    found = true;
                    S.frame.setWidth(S.frame.width() + add);
                    S.valueFrame.setWidth(S.valueFrame.width() + add);
                    // Whatever stands to the right on the same line moves by the width just added;
                    // otherwise the widened field would run into its neighbour.
                    for (ReportLayoutRowField &T : row.fields) {
                        if (T.frame.y() != S.frame.y() || T.frame.x() <= S.frame.x())
                            continue;
                        const qreal oldX = T.frame.x();
                        T.frame.moveLeft(oldX + add);
                        for (ReportLayoutRowField &U : row.fields)
                            if (U.frame.y() > T.frame.y() && U.frame.x() == std::floor(oldX))
                                U.frame.moveLeft(T.frame.x());
                    }
                }
            }
            if (!found)
                break;
        }
    }
    row.frame = QRectF(1, 1, right, bottom - 2);
}

namespace {
// Lays the text out in lines of `width`, at word boundaries and, for a word wider than the width, where it
// meets the edge; `each` is given every line in turn, and stops the walk by answering false.
template <class Each> void forEachWrappedLine(const QString &text, qreal width, const QFont &font, Each each)
{
    // A line has no usable height or text range until its width is set, so that comes before
    // `each`. Stopping early still reaches `endLayout`, which closes the layout.
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (!each(line))
            break;
    }
    layout.endLayout();
}
} // namespace

// Gives 0 for empty text or a width of zero or less. Text whose words all fit is measured by the
// cached word wrap; only text with a word that is too wide is laid out line by line.
qreal CompleteClipReportUtilities::heightForWidth(const QString &text, qreal width, const QFont &font)
{
    if (text.isEmpty() || width <= 0)
        return 0;
    if (!breaksWords(text, width, font))
        return wrappedBoundsOfValue(text, width, font).height();
    // A word wider than the field is broken where it meets the field's edge, as it is drawn.
    qreal height = 0;
    forEachWrappedLine(text, width, font, [&](const QTextLine &line) {
        height += line.height();
        return true;
    });
    return height;
}

bool CompleteClipReportUtilities::breaksWords(const QString &text, qreal width, const QFont &font)
{
    if (text.isEmpty() || width <= 0)
        return false;
    // Word wrap leaves a long word whole, so bounds wider than the width mean that some word
    // doesn't fit. The 0.01 absorbs floating-point noise for text that fits exactly.
    return wrappedBoundsOfValue(text, width, font).width() > width + 0.01;
}

qsizetype CompleteClipReportUtilities::splitTextToFitHeight(const QString &text, qreal height, qreal width,
                                                            const QFont &font)
{
    qreal y = 0;
    qsizetype fits = 0;
    forEachWrappedLine(text, width, font, [&](const QTextLine &line) {
        if (y + line.height() > height)
            return false;
        y += line.height();
        fits = line.textStart() + line.textLength();
        return true;
    });
    return fits;
}

// Tries sizes from `start` downwards and returns the first whose one-line advance fits. Size 5 is
// returned unmeasured, so the text may still be too wide there and is left for `growToValue` to
// wrap. A `start` of 5 or less comes back unchanged.
int CompleteClipReportUtilities::fitFontSize(const QString &text, int start, int width)
{
    int size = start;
    QFont font(QStringLiteral("Helvetica"));
    while (size > 5) {
        font.setPixelSize(size);
        if (metricsOf(font).horizontalAdvance(text) <= width)
            break;
        --size;
    }
    return size;
}

// The order matters: `fillInText` sets the value, its font and its circle, `growToValue` measures
// with all three, and `restack` needs the final height and value of every field.
void CompleteClipReportUtilities::fillInReportView(ReportLayoutRow &row, const CompleteClip &clip,
                                                   const CompleteClipReportList &all,
                                                   const RecordList<KorvaneReportStyleField> &fields,
                                                   Production &production)
{
    for (const auto &F : fields) {
        ReportLayoutRowField *field = nullptr;
        for (ReportLayoutRowField &f : row.fields)
            if (f.fieldType == F->fieldType()) {
                field = &f;
                break;
            }
        // The style can name a type that was given no field when the row was built.
        if (!field)
            continue;
        fillInText(clip, all, *field, F->fieldType(), production);
        growToValue(*field);
    }
    restack(row);
}

void CompleteClipReportUtilities::growToValue(ReportLayoutRowField &field)
{
    const qreal width = field.valueFrame.width();
    // Drops the wrapping of an earlier value, which would otherwise be kept when the new one fits
    // on a line.
    field.wrappedInCircle.reset();
    if (field.drawCircle && !field.value.isEmpty()) {
        // A circled value (a roll's first row) wraps inside its circle as the logs set their roll cells: the
        // text 2 points above the value's frame, the circle 1 point above the field; the field grows to hold
        // them.
        ReportPageFrame::RollCell cell = ReportPageFrame::rollCell(
            field.value, field.valueFont, ReportPageFrame::roomInsideMark(width), QRectF(0, -2, width, 12),
            QRectF(0, -1 - field.valueFrame.y(), width, field.valueFrame.height()), true, 5);
        if (cell.wraps()) {
            // The field never gets lower than it was, and the value's frame is given what remains
            // under its own offset, so both end at the same y.
            const qreal h = std::max(field.frame.height(), std::ceil(field.valueFrame.y() + cell.rowHeight));
            field.frame.setHeight(h);
            field.valueFrame.setHeight(h - field.valueFrame.y());
            field.multiLine = true;
            field.wrappedInCircle = std::move(cell);
            // The plain wrapping below measures at the full width, not the room inside the circle,
            // and would overwrite these heights.
            return;
        }
    }
    // A value on one line keeps the field's designed height; only a wrapped one grows it.
    const bool oneLine =
        !field.value.contains(QLatin1Char('\n')) && advanceOfValue(field.value, field.valueFont) <= width;
    // 14 stands for "no growth", as the test below asks for more than that. Text wrapped to a
    // height of 24 gives 26, and both frames become 26 high. The line-break check comes first
    // because a value of several short lines must take the wrapped path however narrow it is.
    const qreal height =
        field.value.isEmpty() || oneLine ? 14 : heightForWidth(field.value, width, field.valueFont) + 2;
    if (height > 14) {
        const qreal h = std::ceil(height);
        field.frame.setHeight(h);
        field.valueFrame.setHeight(h);
        field.multiLine = true;
    }
}

// Walks down from the first line with `r` at the top of the current one. For two lines in a frame
// 28 high whose first field has grown to 26: the growth is 14, the second line moves from 16 to
// 30, H becomes 30 + 12 + 2 = 44, and the row ends 42 high.
void CompleteClipReportUtilities::restack(ReportLayoutRow &row)
{
    // Re-stack the layout lines: a grown line pushes the lines below it down; an empty line below the first
    // goes, and the lines under it move up.
    qreal H = std::floor(row.frame.height());
    qreal r = 2;
    while (row.frame.height() > r) {
        qreal grow = 0;
        // Lines are found by exact comparison of y. The growth is floored so that whole-number
        // tops stay whole; a fraction here would make the lines below impossible to find.
        for (const ReportLayoutRowField &f : std::as_const(row.fields))
            if (f.frame.y() == r && f.frame.height() > 12)
                grow = std::max(grow, std::floor(f.frame.height() - 12));
        bool anyBelow = false, keep = false;
        for (const ReportLayoutRowField &f : std::as_const(row.fields))
            if (f.frame.y() == r + 14) {
                anyBelow = true;
                keep = keep || !f.value.isEmpty() || !f.label.isEmpty();
            }
        // A line stays if one of its fields has a value or a label. The test looks one line ahead,
        // which is why the first line is never removed.
        if (anyBelow && !keep) {
            row.fields.removeIf([&](const ReportLayoutRowField &f) { return f.frame.y() == r + 14; });
            // Takes back the 14 points of the removed line. Under a line that hasn't grown, a
            // third line at 30 moves up to 16.
            grow -= 14;
            H -= 12;
        }
        bool moved = false;
        for (ReportLayoutRowField &f : row.fields) {
            if (f.frame.y() <= r)
                continue;
            f.frame.moveTop(f.frame.y() + grow);
            moved = true;
            if (f.frame.height() > 0 && f.frame.y() + f.frame.height() + 2 > H)
                H = std::floor(f.frame.y() + f.frame.height() + 2);
        }
        row.frame.setHeight(H);
        // After a removal under a line that hasn't grown, this leaves `r` where it was (2 - 14 +
        // 14), so the line that has just moved up is tested for emptiness as well.
        r = r + grow + 14;
        if (!moved)
            break;
    }
    // The row covers every field, a grown one in the lowest line too, so the next row never overlaps it.
    qreal bottom = 0;
    for (const ReportLayoutRowField &f : std::as_const(row.fields))
        bottom = std::max(bottom, f.frame.y() + f.frame.height());
    // H includes 2 points under the lowest field, which are taken off again here.
    row.frame.setHeight(std::max(row.frame.height() - 2, std::ceil(bottom)));
}

// Remembers titles for the life of the list. An unknown type is stored as an empty title, so it
// too is looked up only once.
QString CompleteClipReportList::cameraTypeTitle(const QString &cameraTypeUUID, Production &production) const
{
    const auto found = cameraTypeTitles_.constFind(cameraTypeUUID);
    if (found != cameraTypeTitles_.constEnd())
        return found.value();
    const auto type = production.getCameraTypeForUUID(cameraTypeUUID);
    const QString title = type ? type->title() : QString();
    cameraTypeTitles_.insert(cameraTypeUUID, title);
    return title;
}

QString CompleteClipReportUtilities::cameraRollText(const CompleteClip &clip,
                                                    const CompleteClipReportList &all, Production &production)
{
    if (!clip.cameraRoll)
        return QStringLiteral("?");
    const QString number = clip.cameraRoll->rollNumber();
    bool ok = false;
    const qint64 value = number.toLongLong(&ok);
    // Only a plain number gets the camera type's title in front: "12" under a type titled "A"
    // gives "A-12". "012" reads as 12, which doesn't match the text, so it is returned as it
    // stands, as is "A012" or a number too long for 64 bits.
    if (ok && QString::number(value) == number) {
        return QStringLiteral("%1-%2").arg(all.cameraTypeTitle(clip.cameraRoll->cameraTypeUUID(), production),
                                           number);
    }
    return number;
}

// Only the value is cleared at the start. The circle, box and left-blank marks are set by some
// cases and not reset by the others, so the field should come from a freshly built row. `clip`
// must be one of the clips in `all`, since its index selects the flags.
void CompleteClipReportUtilities::fillInText(const CompleteClip &clip, const CompleteClipReportList &all,
                                             ReportLayoutRowField &field, qint64 fieldType,
                                             Production &production)
{
    field.value.clear();
    const int index = all.indexOf(&clip);
    const CameraSetting *cs = clip.cameraSetting.get();
    const Clip *c = clip.clip.get();
    // A value fitted to its field, or to the room inside the field's circle when it is circled.
    const auto fitted = [&] {
        // Must run after the value and `drawCircle` are set: a circle leaves less room, and the
        // size is chosen for the text as it stands at that moment.
        const qreal width = field.valueFrame.width();
        field.valueFont = QFont(QStringLiteral("Helvetica"));
        field.valueFont.setPixelSize(fitFontSize(
            field.value, 10, int(field.drawCircle ? ReportPageFrame::roomInsideMark(width) : width)));
    };
    const auto title = [](const auto &record) { return record ? record->title() : QString(); };
    // Both members of a pair (the value alone, then labelled) show the same value; pairs run from 3, 20
    // and 79.
    qint64 value = fieldType;
    // Type 12 gives 12 - 9 % 2 = 11 and type 27 gives 27 - 7 % 2 = 26. The ranges are separate
    // because pairs start on odd numbers in the first and last and on even ones in the middle. 19
    // stands alone.
    if (fieldType >= 3 && fieldType < 19)
        value = fieldType - (fieldType - 3) % 2;
    else if (fieldType >= 20 && fieldType < 78)
        value = fieldType - (fieldType - 20) % 2;
    else if (fieldType >= 79 && fieldType < 85)
        value = fieldType - (fieldType - 79) % 2;
    switch (value) {
    case 1:
        // The index test makes the top row print its slate whatever the flags say. The mark tells
        // a deliberate blank from a clip that has no slate.
        if (field.leaveBlankIfSameAsPrevious && index > 0 && all.repeatsSlate(index)) {
            field.leftBlankIntentionally = true;
        } else {
            field.value = clip.shot ? clip.shot->slates() : QString();
        }
        fitted();
        break;
    case 2: {
        const Take *take = clip.take.get();
        if (take) {
            // A take with several clips from one camera is numbered by clip: the second clip of
            // take 3 prints "3.2".
            if (all.takeCameraClipCount(index) < 2) {
                field.value = take->displayTakeNumber();
            } else {
                field.value =
                    QStringLiteral("%1.%2").arg(take->takeNumber()).arg(all.takeCameraClipPosition(index));
                // The second condition matters when the setting is empty: a take without a type
                // would equal it and be marked as a pickup.
                if (take->takeTypeUUID() == production.settingValueForKey(KORVANEPickupTakeTypeUUID) &&
                    !take->takeTypeUUID().isEmpty())
                    field.value += QStringLiteral(" PU");
            }
            if (cs && cs->vFXFlag())
                field.value += QLatin1Char('*');
        }
        field.drawCircle = c && c->clipStatus() == QStringLiteral("Circle");
        field.drawBox = c && c->clipStatus() == QStringLiteral("Hold");
        fitted();
        break;
    }
    case 3:
        field.value = clip.sceneNumbers;
        fitted();
        break;
    case 5:
        field.value = clip.shootDay ? clip.shootDay->title() : QString();
        fitted();
        break;
    // Descriptions aren't fitted to the width; they keep their font and wrap, and the field grows.
    case 7:
        if (field.leaveBlankIfSameAsPrevious && index > 0 && all.repeatsShotDescription(index))
            field.leftBlankIntentionally = true;
        else
            field.value = cs ? cs->shotDescription() : QString();
        break;
    case 9: {
        // Only the exact value "0" selects the shot description; an unset setting means the
        // editor's. The repeat flag has to come from the same text as the value, or a row could be
        // blanked for a text it doesn't show.
        const bool useShot =
            production.settingValueForKey(KORVANEUseEditorDescriptionFlag) == QStringLiteral("0");
        const bool repeats =
            useShot ? all.repeatsShotDescription(index) : all.repeatsEditorDescription(index);
        if (field.leaveBlankIfSameAsPrevious && index > 0 && repeats)
            field.leftBlankIntentionally = true;
        else
            field.value = cs ? (useShot ? cs->shotDescription() : cs->editorDescription()) : QString();
        break;
    }
    case 11:
        field.value = cameraRollText(clip, all, production);
        field.drawCircle = clip.cameraRoll && all.isFirstAppearanceOfCameraRoll(index);
        // The question mark for a missing roll keeps the font the field was built with.
        if (field.value != QStringLiteral("?"))
            fitted();
        break;
    case 13:
        field.value = c && !c->soundRoll().isEmpty() ? c->soundRoll() : QStringLiteral("?");
        if (field.value != QStringLiteral("?")) {
            field.drawCircle = all.isFirstAppearanceOfSoundRoll(index);
            fitted();
        }
        break;
    case 15:
        field.value = c ? c->clipNumber() : QString();
        fitted();
        break;
    case 17:
        // An ignored clip shows the word in place of its recorded time; without a clip the field
        // stays empty.
        if (c)
            field.value = c->clipStatus() == QStringLiteral("Ignore")
                              ? QStringLiteral("Cut")
                              : stringWithMinSecHundredths(c->recordedTime());
        break;
    case 19:
        field.value = c ? title(production.getSelectTypeForUUID(c->selectTypeUUID())) : QString();
        break;
    case 20:
        field.value = c ? c->selectComments() : QString();
        break;
    case 22:
        if (c) {
            const auto select = production.getSelectTypeForUUID(c->selectTypeUUID());
            field.value = select ? QStringLiteral("%1 - %2").arg(select->title(), c->selectComments())
                                 : c->selectComments();
        }
        break;
    case 24:
        field.value = c ? c->technicalComments() : QString();
        break;
    case 26:
        field.value = QString::number(clip.setupNumber);
        break;
    case 28:
        field.value = c ? c->startDateTime() : QString();
        break;
    case 30:
        field.value = c ? c->endDateTime() : QString();
        break;
    case 32:
        field.value = c ? c->timecodeIn() : QString();
        break;
    case 34:
        field.value = c ? c->timecodeOut() : QString();
        break;
    case 36:
        field.value = clip.camera ? clip.camera->cameraTypeTitle() : QString();
        break;
    case 38:
        field.value = clip.camera
                          ? title(production.getCameraModeTypeForUUID(clip.camera->cameraModeTypeUUID()))
                          : QString();
        break;
    case 40:
        field.value = cs ? title(production.getShotLookTypeForUUID(cs->shotLookTypeUUID())) : QString();
        break;
    case 42:
        field.value = cs ? cs->lens() : QString();
        break;
    case 44:
        field.value = cs ? cs->filter() : QString();
        break;
    case 46:
        field.value = cs ? title(production.getFOrTStopTypeForUUID(cs->fOrTStopTypeUUID())) : QString();
        break;
    case 48:
        field.value = cs ? cs->lensHeight() : QString();
        break;
    case 50:
        field.value = cs ? cs->characterDistance() : QString();
        break;
    case 52:
        field.value = cs ? title(production.getFrameRateTypeForUUID(cs->frameRateTypeUUID())) : QString();
        break;
    case 54:
        field.value =
            cs ? title(production.getShutterAngleTypeForUUID(cs->shutterAngleTypeUUID())) : QString();
        break;
    case 56:
        field.value =
            cs ? title(production.getColorTemperatureTypeForUUID(cs->colorTemperatureTypeUUID())) : QString();
        break;
    case 58:
        field.value = cs ? title(production.getISOTypeForUUID(cs->iSOTypeUUID())) : QString();
        break;
    case 60:
        field.value = cs ? cs->effectsNotes() : QString();
        break;
    case 62:
        field.value = cs && cs->vFXFlag() ? QStringLiteral("X") : QString();
        break;
    case 64:
        field.value = cs ? cs->vFXNotes() : QString();
        break;
    case 66:
        field.value = cs ? cs->interocular() : QString();
        break;
    case 68:
        field.value = cs ? cs->inclination() : QString();
        break;
    case 70:
        field.value = cs ? cs->tilt() : QString();
        break;
    case 72:
        field.value = cs ? cs->gPS() : QString();
        break;
    case 74:
        if (cs) {
            // The order here is the printed order. Empty values are left out with their labels, so
            // a clip with just a lens and an ISO prints two parts and one comma.
            const std::pair<const char *, QString> items[] = {
                {"LENS", cs->lens()},
                {"LH", cs->lensHeight()},
                {"FLT", cs->filter()},
                {"TS", title(production.getFOrTStopTypeForUUID(cs->fOrTStopTypeUUID()))},
                {"DISTANCESHORT", cs->characterDistance()},
                {"FR", title(production.getFrameRateTypeForUUID(cs->frameRateTypeUUID()))},
                {"SA", title(production.getShutterAngleTypeForUUID(cs->shutterAngleTypeUUID()))},
                {"CT", title(production.getColorTemperatureTypeForUUID(cs->colorTemperatureTypeUUID()))},
                {"ISO", title(production.getISOTypeForUUID(cs->iSOTypeUUID()))},
            };
            QStringList parts;
            for (const auto &[key, text] : items)
                if (!text.isEmpty())
                    parts << QStringLiteral("%1: %2").arg(localized(QString::fromLatin1(key)), text);
            field.value = parts.join(QStringLiteral(", "));
        }
        break;
    case 76:
        if (cs) {
            const std::pair<const char *, QString> items[] = {{"VFX Notes", cs->vFXNotes()},
                                                              {"Interocular", cs->interocular()},
                                                              {"Inclination", cs->inclination()},
                                                              {"Tilt", cs->tilt()},
                                                              {"GPS", cs->gPS()}};
            QStringList parts;
            for (const auto &[key, text] : items)
                if (!text.isEmpty())
                    parts << QStringLiteral("%1: %2").arg(localized(QString::fromLatin1(key)), text);
            // Joined by line breaks rather than commas, which makes `growToValue` take the wrapped
            // path as soon as there are two parts.
            field.value = parts.join(QLatin1Char('\n'));
        }
        break;
    case 79:
        if (clip.shootDay)
            field.value =
                QLocale().toString(production.dateForStripBoardDayUUID(clip.shootDay->stripBoardDayUUID()),
                                   QLocale::ShortFormat);
        fitted();
        break;
    case 81:
        if (clip.shootDay)
            field.value = production.unitTitleForStripBoardDayUUID(clip.shootDay->stripBoardDayUUID());
        fitted();
        break;
    case 83:
        field.value = c && c->tailSlate() ? QStringLiteral("X") : QString();
        break;
    // Types outside the known ones, such as 78 or 85, keep the empty value. If the field has no
    // label either, it doesn't hold its line open in `restack`.
    default:
        break;
    }
}
