/*
 * Lays out a shoot day's clips as boxed entries of three rows, followed by the day's notes, over
 * as many pages as they need. forShootDay() gathers, numbers, filters and sorts the records and
 * starts reading the photos; layout() then measures an entry, turns the page if it must, and draws
 * it. The position and the marks that belong to a page travel in one Walk, which the helpers read
 * and change. The same path runs with or without a painter, so a step that moves the Walk must not
 * depend on having one.
 */
#include "reports/ReportTimecodeLog.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/Records.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/FOrTStopType.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/StripBoardDayNote.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakePhoto.h"
#include "platform/util/StringUtil.h"
#include "platform/util/TextFit.h"
#include "reports/ReportClipTexts.h"
#include "reports/ReportDayLog.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <QThreadPool>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

namespace {
// These widths follow the column lines in drawBoxes(): the description has the 236 points from 192
// to 428, the comments the 468 from 72 to 540 less 2 at each side, and four photo cells of 135
// fill the table.
constexpr qreal kTableWidth = 540;
constexpr qreal kDescriptionWidth = 236;
constexpr qreal kCommentsWidth = 464;
constexpr qreal kPhotoRow = 96;
constexpr qreal kPhotoCell = 135;
constexpr qreal kFootnote = 15;
// A stored JPEG goes into a PDF file as it is when it has at most this many pixels a point drawn, each way:
// the photos the production keeps (432 pixels wide) have 3.6 in a 120-point cell. A bigger one is decoded
// and drawn at two pixels a point, so that it does not make the file grow.
constexpr int kEmbeddedPixelsAPoint = 4;

bool isVfx(const CompleteClip &row)
{
    return row.cameraSetting && row.cameraSetting->vFXFlag();
}

// The time of day of a stored date and time: the text after its first blank.
QString timeOfDay(const QString &stored)
{
    const qsizetype blank = stored.indexOf(QLatin1Char(' '));
    return blank < 0 ? stored : stored.mid(blank + 1);
}

// The size in points a photo is drawn at, in its own proportions. A portrait is set to 90 high.
// Any other starts 135 wide and loses a point of width at a time until it is no higher than 90:
// 432 by 324 pixels start at 135 by 101.25 and end at 120 by 90. As such an image is at least as
// wide as it is high, the loop ends at 90 wide at the latest.
QSizeF fittedPhoto(const QSizeF &image)
{
    if (image.isEmpty())
        return {};
    if (image.width() < image.height())
        return {90 * image.width() / image.height(), 90};
    qreal width = kPhotoCell;
    qreal height = width * image.height() / image.width();
    while (height > 90) {
        width -= 1;
        height = width * image.height() / image.width();
    }
    return {width, height};
}
} // namespace

// One entry's texts, wrapped into their cells, and the heights of its rows.
struct ReportTimecodeLog::Entry {
    QStringList description;
    QStringList comments;
    // The least height that holds both lines of the time cells: the second starts at 17 and is 15
    // high, so it ends at 32.
    qreal first = 33;
    qreal second = 18;
    qreal third = 18;
    // The first row's height for its texts alone, and its roll numbers as the page prints them.
    qreal firstOfTexts = 33;
    std::optional<RollCell> cameraRoll;
    std::optional<RollCell> soundRoll;
    qreal height() const { return first + second + third; }
};

// What one step of layout() hands to the next. It is given to the pass before each entry and each
// note, so state that a later step depends on belongs here and not in a local variable.
struct ReportTimecodeLog::Walk {
    qsizetype row = 0;
    qsizetype note = 0;
    qreal y = 0;
    // What is left of the page below y. Whatever is added to y is taken from room as well, and a
    // room equal to budget() means that nothing stands on the page yet.
    qreal room = 0;
    QString previousTake;
    bool pageHasVfx = false;
    qreal lastBottom = 0;
    // The rolls circled on this page: each page circles the first appearance of a roll on it.
    QSet<QString> cameraRollsSeen;
    QSet<QString> soundRollsSeen;
};

ReportTimecodeLog::ReportTimecodeLog(std::shared_ptr<Production> production, const PrintInfo &printInfo)
    : ReportPageFrame(std::move(production), printInfo), lookups_(*this->production())
{
}

// The order of steps matters: sort, number, filter, sort again, then make the texts and read the
// photos for what is left. The report holds the clips and notes from the moment they are fetched,
// so its destructor gives them back on the early return too.
std::unique_ptr<ReportTimecodeLog> ReportTimecodeLog::forShootDay(std::shared_ptr<Production> production,
                                                                  std::shared_ptr<StripBoardDay> shootDay,
                                                                  qint64 version, qint64 sortOrder,
                                                                  const PrintInfo &printInfo, bool showPhotos,
                                                                  const RecordList<CompleteClip> *dayClips)
{
    if (!production || !shootDay)
        return nullptr;
    std::unique_ptr<ReportTimecodeLog> report(new ReportTimecodeLog(production, printInfo));
    Production &p = *production;
    report->showPhotos_ = showPhotos;
    report->setShootDay(shootDay, version);
    report->setShootDayBlock({90, false, true});
    report->setReportTitles(QStringLiteral("DAILY TIMECODE LOG"));
    p.retainPublicStripBoardDayNotesForStripBoardDayUUIDForNoteType(report->editorNotes_,
                                                                    shootDay->stripBoardDayUUID(), 2);
    sortRecords(report->editorNotes_, sortBySortOrder<StripBoardDayNote>);
    retainDayClips(p, report->editorLog_, *shootDay, dayClips);
    p.sortClipsForFaceSheet(report->editorLog_);
    // Taken before the circled-only filter and the camera-roll sort, so a setup keeps its number
    // whichever takes are hidden and whichever order is chosen.
    report->setupNumbers_ = ReportClipTexts::setupNumbers(report->editorLog_);
    const QString circledOnly =
        p.settingValueForKey(showPhotos ? KORVANETimeCodePhotoCircleOnlyFlag : KORVANETimeCodeCircleOnlyFlag);
    if (circledOnly == QStringLiteral("1"))
        ReportClipTexts::keepCircledOnly(p, report->editorLog_);
    // Tested after the filter: a day whose clips were all filtered out and that has no notes gives
    // no report.
    if (report->editorLog_.isEmpty() && report->editorNotes_.isEmpty())
        return nullptr;
    if (sortOrder == 2)
        sortRecords(report->editorLog_, &Production::sortByCameraRoll);
    report->showSceneNumbers_ = ReportClipTexts::settingIsOn(p, KORVANEShowSceneNumbersOnReportsFlag);
    report->takeTexts_ = ReportClipTexts::takeTexts(p, report->editorLog_);
    if (showPhotos)
        report->startDecodingPhotos();
    report->invalidateLayout();
    return report;
}

// Data whose size cannot be read gives a Photo with an empty size and no data; it is not decoded,
// and its cell on the page stays blank.
ReportTimecodeLog::Photo ReportTimecodeLog::readPhotoHeader(const QByteArray &data)
{
    Photo photo;
    // A JPEG that the file can take as it is tells its size in that one read of its headers; only another
    // image is asked for its size by an image reader of its own.
    const PdfJpeg jpeg = PdfJpeg::fromData(data);
    QSize stored = jpeg.size();
    if (jpeg.isNull()) {
        QBuffer buffer;
        buffer.setData(data);
        stored = QImageReader(&buffer).size();
    }
    if (stored.isEmpty())
        return photo;
    photo.size = fittedPhoto(stored);
    photo.data = data;
    // A 432 by 324 photo is drawn at 120 by 90, so the limit is 480 by 360 and its JPEG is kept;
    // one of 4000 by 3000 is over it and will be decoded. The limit is at least one pixel each
    // way, as a very narrow photo could round to 0.
    const QSize largest = (photo.size * kEmbeddedPixelsAPoint).toSize().expandedTo(QSize(1, 1));
    if (!jpeg.isNull() && stored.width() <= largest.width() && stored.height() <= largest.height())
        photo.jpeg = jpeg;
    return photo;
}

bool ReportTimecodeLog::Photo::needsDecoding(bool intoFile) const
{
    return !size.isEmpty() && (jpeg.isNull() || !intoFile);
}

// A photo's image decoded at twice the size it is drawn at. The reader learns that size from the header and
// decodes straight to it: a JPEG decoder skips most of the work for a large photo, and the image is then
// embedded as it stands.
QImage ReportTimecodeLog::decodedImage(const QByteArray &data, const QSizeF &size)
{
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    const QSize stored = reader.size();
    if (stored.isEmpty())
        return {};
    reader.setScaledSize(stored.scaled(size.toSize() * 2, Qt::KeepAspectRatio));
    reader.setQuality(100);
    return reader.read();
}

// Decodes once and keeps the image. For a photo handed to the thread pool this has run before its
// future is ready; it runs at drawing time for a kept JPEG that did not draw itself. A failed
// decoding leaves the image null and is tried again at the next call.
const QImage &ReportTimecodeLog::Photo::decoded() const
{
    if (image.isNull() && !data.isEmpty())
        image = decodedImage(data, size);
    return image;
}

// Fills photos_ with one future per photo. The lists are complete when this returns, though the
// images may not be, so layout() can count photos and break pages without waiting for a decoding.
void ReportTimecodeLog::startDecodingPhotos()
{
    Production &p = *production();
    const bool intoFile = printInfo().jobDisposition() == PrintInfo::JobDisposition::Save;
    for (const auto &row : std::as_const(editorLog_)) {
        const QString takeUUID = row->take ? row->take->takeUUID() : QString();
        // Several clips may share a take, whose photos are read once. The entry is made below even
        // for a take without photos, so that such a take is not looked up again either.
        if (photos_.contains(takeUUID))
            continue;
        QList<std::shared_future<Photo>> &decoding = photos_[takeUUID];
        RecordList<TakePhoto> photos;
        p.retainTakePhotosForTakeUUID(photos, takeUUID);
        for (const auto &photo : std::as_const(photos)) {
            // Its header tells what the photo needs, and is read here: a photo that goes into the file as
            // its stored JPEG needs nothing more, which is quicker done at once than handed to another
            // thread and waited for. Only a decoding is left to the background.
            Photo read = readPhotoHeader(photo->getPhoto());
            auto promise = std::make_shared<std::promise<Photo>>();
            decoding.append(promise->get_future().share());
            if (!read.needsDecoding(intoFile)) {
                promise->set_value(std::move(read));
                continue;
            }
            // The task owns the photo and shares the promise but does not touch the report, so it
            // may still be running when the report is destroyed.
            QThreadPool::globalInstance()->start([promise, read = std::move(read)]() mutable {
                read.decoded();
                promise->set_value(std::move(read));
            });
        }
        p.releaseTakePhotosAlsoDeleting(photos, false);
    }
}

ReportTimecodeLog::~ReportTimecodeLog()
{
    releaseDayLog(production(), editorLog_, editorNotes_);
}

qint64 ReportTimecodeLog::setupNumber(const CompleteClip &row) const
{
    return setupNumbers_.value(row.completeClipUUID);
}

qreal ReportTimecodeLog::photoBlockHeight(qsizetype photos)
{
    // The whole-number division rounds up: 4 photos give 7 / 4 = 1 row, 5 give 8 / 4 = 2 rows and
    // 192 points.
    return photos <= 0 ? 0 : qreal((photos + 3) / 4) * kPhotoRow;
}

// The room of a page with nothing on it. The page breaks compare the walk's room with this number,
// and less means that something already stands there. That keeps a piece too tall for a page from
// asking for new pages without end, so the walk has to start from exactly this value.
qreal ReportTimecodeLog::budget() const
{
    return std::trunc(bodyRoom(25));
}

// Wraps the texts in the widths and fonts the drawing uses, as they would otherwise run out of
// their boxes. The roll numbers are left to measureRolls(), because they depend on the page.
ReportTimecodeLog::Entry ReportTimecodeLog::measure(const CompleteClip &row) const
{
    const QFont font = helvetica(10);
    const qreal line = lineHeight(font);
    Entry e;
    const QString text = ReportClipTexts::descriptionWithScenes(lookups_, row, showSceneNumbers_);
    e.description = wrappedLines(text, font, kDescriptionWidth);
    // The 4 is 2 points above the text and 2 below. With lines of 12 points, two lines need 28 and
    // the row stays at 33; four need 52.
    e.first = std::trunc(std::max<qreal>(33, qreal(e.description.size()) * line + 4));
    e.firstOfTexts = e.first;
    for (const SecondRowCell &cell : secondRowCells(row))
        e.second = std::max(e.second,
                            std::ceil(cell.valueRect.top() +
                                      heightOfText(cell.value, cell.valueFont, cell.valueRect.width()) + 2));
    e.comments = wrappedLines(ReportClipTexts::comments(lookups_, row), font, kCommentsWidth);
    e.third =
        e.comments.isEmpty() ? 18 : std::trunc(std::max<qreal>(18, qreal(e.comments.size()) * line + 4));
    return e;
}

// The x positions repeat the column lines of kFirst in drawBoxes() and the cells of
// drawFirstRow(); a column moved here has to be moved there as well. Pages begun for a note go
// without column headings.
void ReportTimecodeLog::addHeaderForPage(ReportLayoutPass &pass, int page, bool includeColumnHeaders)
{
    ReportPageFrame::addHeaderForPage(
        pass, page, includeColumnHeaders,
        {{"Slate", 0, 45, "", Qt::AlignLeft},
         {"Take #", 45, 27},
         {"Timecode In\nActual Time In", 72, 60, "", Qt::AlignHCenter, -5, 22},
         {"Timecode Out\nActual Time Out", 132, 60, "", Qt::AlignHCenter, -5, 22},
         {"Description", 193, 236, "", Qt::AlignLeft},
         {"CR", 428, 30},
         {"SR", 458, 30},
         {"Time", 488, 30},
         {"SU", 518, 22}},
        helvetica(8));
}

// Kind 1 draws a rule above and below. Kinds 2 and 3 draw just the one below and lean on the row
// above for their top. The rule of kind 2 starts at 72, which leaves the second and third rows
// open to each other at the left.
void ReportTimecodeLog::drawBoxes(ReportLayoutPass &pass, int kind, qreal height, qreal y)
{
    QPainter *painter = pass.painter();
    const qreal L = printInfo().leftMargin();
    if (!painter || !pass.needsDrawing(QRectF(L, y, kTableWidth, height)))
        return;
    // The rules and the column lines go to the page in one stroke: one call per line costs more than the
    // line itself.
    QVarLengthArray<QLineF, 12> lines;
    static constexpr qreal kFirst[] = {0, 45, 72, 132, 192, 428, 458, 488, 518, 540};
    static constexpr qreal kSecond[] = {0, 72, 192, 278, 428, 488, 540};
    static constexpr qreal kOther[] = {0, 72, 540};
    std::span<const qreal> columns = kOther;
    if (kind == 1) {
        lines.append(QLineF(L, y, L + kTableWidth, y));
        lines.append(QLineF(L, y + height, L + kTableWidth, y + height));
        columns = kFirst;
    } else if (kind == 2) {
        lines.append(QLineF(L + 72, y + height, L + kTableWidth, y + height));
        columns = kSecond;
    } else {
        lines.append(QLineF(L, y + height, L + kTableWidth, y + height));
    }
    for (const qreal x : columns)
        lines.append(QLineF(L + x, y, L + x, y + height));
    painter->save();
    painter->setPen(QPen(Qt::black, 1));
    painter->drawLines(lines.constData(), int(lines.size()));
    painter->restore();
}

// Depends on the page as well as on the clip, because a roll is circled where the page first shows
// it. It starts again from the height of the texts alone, so it can be repeated after a page turn,
// where a roll circled on the old page is circled anew and the row may come out taller.
void ReportTimecodeLog::measureRolls(const Walk &walk, const CompleteClip &row, Entry &e) const
{
    const qreal L = printInfo().leftMargin();
    const QFont font = helvetica(10);
    e.first = e.firstOfTexts;
    e.cameraRoll.reset();
    e.soundRoll.reset();
    if (row.clip && !row.clip->cameraRollUUID().isEmpty() && row.cameraRoll) {
        const QString number = row.cameraRoll->rollNumber();
        e.cameraRoll = rollCell(number, font, 30, QRectF(L + 428, 2, 30, 12), QRectF(L + 429, 1, 28, 16),
                                !walk.cameraRollsSeen.contains(number));
        e.first = std::max(e.first, e.cameraRoll->rowHeight);
    }
    const QString sound = row.clip ? row.clip->soundRoll() : QString();
    if (!sound.isEmpty()) {
        e.soundRoll = rollCell(sound, font, 28, QRectF(L + 460, 2, 28, 12), QRectF(L + 459, 1, 28, 16),
                               !walk.soundRollsSeen.contains(sound));
        e.first = std::max(e.first, e.soundRoll->rowHeight);
    }
}

// Has to run even when nothing is painted: it enters the circled rolls in the walk, and
// measureRolls() reads them for the entries that follow. Left out while counting, row heights and
// page breaks could differ from those drawn.
void ReportTimecodeLog::drawFirstRow(ReportLayoutPass &pass, Walk &walk, const CompleteClip &row,
                                     const Entry &e, qreal y, qreal height)
{
    const qreal L = printInfo().leftMargin();
    const QFont font = helvetica(10);
    const auto cell = [&](qreal x, qreal dy, qreal w, qreal h) { return QRectF(L + x, y + dy, w, h); };
    const auto one = [&](const QRectF &rect, const QString &text, int alignment) {
        drawText(pass, rect, text, fittedFont(text, font, rect.width()), alignment);
    };
    const auto mark = [&](const QRectF &rect, bool oval) {
        if (QPainter *painter = pass.painter(); painter && pass.needsDrawing(rect)) {
            painter->save();
            painter->setPen(QPen(Qt::black, 1));
            painter->setBrush(Qt::NoBrush);
            oval ? painter->drawEllipse(rect) : painter->drawRect(rect);
            painter->restore();
        }
    };
    one(cell(2, 2, 41, 15), row.shot ? row.shot->slates() : QString(), Qt::AlignLeft);
    const QString take = takeTexts_.value(row.completeClipUUID);
    one(cell(47, 2, 23, 15), isVfx(row) ? take + QLatin1Char('*') : take, Qt::AlignHCenter);
    const QString status = row.clip ? row.clip->clipStatus() : QString();
    // The status sets the mark round the take: an oval for Circle, a box for Hold, nothing for
    // another text.
    if (status == QStringLiteral("Circle"))
        mark(cell(46, 2, 25, 14), true);
    else if (status == QStringLiteral("Hold"))
        mark(cell(47, 2, 23, 14), false);
    if (row.clip) {
        one(cell(74, 2, 56, 15), row.clip->timecodeIn(), Qt::AlignHCenter);
        if (!row.clip->startDateTime().isEmpty())
            one(cell(74, 17, 56, 15), timeOfDay(row.clip->startDateTime()), Qt::AlignHCenter);
        one(cell(134, 2, 56, 15), row.clip->timecodeOut(), Qt::AlignHCenter);
        if (!row.clip->endDateTime().isEmpty())
            one(cell(134, 17, 56, 15), timeOfDay(row.clip->endDateTime()), Qt::AlignHCenter);
    }
    // The circle of a roll's first row on the page goes round its number, which moves down with it.
    const auto marked = [&](const RollCell &roll, QSet<QString> &seen) {
        drawRollCell(pass, roll, y);
        if (roll.circled)
            seen.insert(roll.text);
    };
    if (e.cameraRoll) {
        marked(*e.cameraRoll, walk.cameraRollsSeen);
    } else {
        // A wild track has no camera roll to name, so its cell says n/a; the question mark stands
        // for a number that is missing.
        one(cell(430, 2, 26, 15),
            ReportClipTexts::isWildTrack(row) ? QStringLiteral("n/a") : QStringLiteral("?"),
            Qt::AlignHCenter);
    }
    if (e.soundRoll)
        marked(*e.soundRoll, walk.soundRollsSeen);
    else
        one(cell(460, 2, 26, 15), QStringLiteral("?"), Qt::AlignHCenter);
    if (status == QStringLiteral("Ignore"))
        one(cell(490, 2, 26, 15), QStringLiteral("Cut"), Qt::AlignHCenter);
    else if (row.clip)
        one(cell(490, 2, 26, 15), stringWithMinSec(qint64(row.clip->recordedTime())), Qt::AlignRight);
    one(cell(520, 2, 18, 15), QString::number(setupNumber(row)), Qt::AlignRight);
    Q_UNUSED(height);
}

// Measuring and drawing both take their cells from here, so a value wraps in the same width and
// font in each. Positions count from the table's left edge and the row's top, as the row has no
// place on a page yet when it is measured.
QList<ReportTimecodeLog::SecondRowCell> ReportTimecodeLog::secondRowCells(const CompleteClip &row) const
{
    const QFont font = helvetica(10);
    const auto &setting = row.cameraSetting;
    QString stop;
    if (setting && !setting->fOrTStopTypeUUID().isEmpty())
        if (const auto type = production()->getFOrTStopTypeForUUID(setting->fOrTStopTypeUUID()))
            stop = type->title();
    const struct {
        const char *key;
        qreal labelX;
        qreal labelWidth;
        QString value;
        qreal valueX;
        qreal valueWidth;
    } cells[] = {
        {"LENS", 74, 25, setting ? setting->lens() : QString(), 99, 96},
        {"LH", 194, 20, setting ? setting->lensHeight() : QString(), 214, 64},
        {"DISTANCESHORT", 280, 10, setting ? setting->characterDistance() : QString(), 290, 136},
        {"FILTERABBR", 430, 18, setting ? setting->filter() : QString(), 448, 40},
        {"TSTOPABBR", 490, 10, stop, 500, 38},
    };
    QList<SecondRowCell> out;
    for (const auto &c : cells) {
        SecondRowCell cell;
        cell.label = localized(QString::fromLatin1(c.key)) + QLatin1Char(':');
        // A label is as wide as it needs; its value follows it.
        cell.labelFont = fittedFont(cell.label, font, std::max<qreal>(c.labelWidth, 30));
        // Every entry has the same labels: their widths are measured once.
        static TextMeasures<qreal> labelAdvances;
        // The 2 is the gap between label and value. A distance label 33 points wide takes 35 from
        // x 280, so its value starts at 315 and not at 290, and has 290 + 136 - 315 = 111 points
        // instead of 136.
        const qreal labelWidth = std::max(c.labelWidth, labelAdvances.get(cell.label, cell.labelFont, 0, [&] {
            return QFontMetricsF(cell.labelFont).horizontalAdvance(cell.label);
        }) + 2);
        cell.labelRect = QRectF(c.labelX, 2, labelWidth, 12);
        const qreal valueX = std::max(c.valueX, c.labelX + labelWidth);
        // The value keeps clear of the column rule at its cell's right.
        const qreal valueWidth = std::max<qreal>(1, c.valueX + c.valueWidth - valueX);
        cell.value = c.value;
        cell.valueFont = fittedFont(c.value, font, valueWidth);
        cell.valueRect = QRectF(valueX, 2, valueWidth, 12);
        out.append(cell);
    }
    return out;
}

void ReportTimecodeLog::drawSecondRow(ReportLayoutPass &pass, const CompleteClip &row, qreal y, qreal height)
{
    const qreal L = printInfo().leftMargin();
    if (!pass.painter() || !pass.needsDrawing(QRectF(L, y, kTableWidth, height)))
        return;
    for (const SecondRowCell &c : secondRowCells(row)) {
        drawText(pass, c.labelRect.translated(L, y), c.label, c.labelFont, Qt::AlignLeft);
        // The value's box is 12 high in the smallest row, which is 18; a row grown to 30 gives it
        // 24 for its wrapped lines.
        drawText(pass, c.valueRect.translated(L, y).adjusted(0, 0, 0, height - 18), c.value, c.valueFont,
                 Qt::AlignLeft);
    }
}

void ReportTimecodeLog::drawPhotos(ReportLayoutPass &pass, Walk &walk, const QString &takeUUID,
                                   qreal entryHeight)
{
    const QList<std::shared_future<Photo>> photos = photos_.value(takeUUID);
    if (photos.isEmpty())
        return;
    const qreal L = printInfo().leftMargin();
    const qreal B = budget();
    const qreal P = photoBlockHeight(photos.size());
    const bool atTop = walk.room >= B;
    // Three reasons for a new page: photos and entry do not fit here but fit a page, the photos
    // alone do, or not even one strip fits. With 150 points left, five photos (192) and an entry
    // of 69 need 261 and move on to a page of 600. Photos that need more than a page start here if
    // a strip fits.
    const bool keepTogether = (entryHeight + P > walk.room && entryHeight + P < B) ||
                              (P > walk.room && P < B) || walk.room < kPhotoRow;
    if (keepTogether && !atTop)
        nextPage(pass, walk, true);
    for (qsizetype i = 0; i < photos.size(); i += 4) {
        if (walk.room < kPhotoRow && walk.room < B)
            nextPage(pass, walk, true);
        const QRectF strip(L, walk.y, kTableWidth, kPhotoRow);
        if (QPainter *painter = pass.painter(); painter && pass.needsDrawing(strip)) {
            for (qsizetype k = i; k < std::min(photos.size(), i + 4); ++k) {
                const Photo &photo = photos.at(k).get();
                const QRectF rect(QPointF(L + qreal(k - i) * kPhotoCell, walk.y + 3), photo.size);
                // A photo without a size leaves its cell empty, and those after it keep their
                // places. If the kept JPEG does not draw itself, the decoded image takes over.
                if (photo.size.isEmpty() || photo.jpeg.draw(*painter, rect))
                    continue;
                if (const QImage &image = photo.decoded(); !image.isNull())
                    painter->drawImage(rect, image);
            }
        }
        // Outside the painter test, so that the strip takes its room whether or not it is drawn.
        walk.y += kPhotoRow;
        walk.room -= kPhotoRow;
    }
}

// Has to come before nextPage(), which resets the flag and the bottom line read here.
void ReportTimecodeLog::endEntriesOfPage(ReportLayoutPass &pass, Walk &walk)
{
    if (walk.pageHasVfx)
        drawText(pass, QRectF(printInfo().leftMargin() + 49, walk.lastBottom, 100, 12),
                 QStringLiteral("* - VFX shot"), helvetica(10), Qt::AlignLeft);
}

// Numbers the page it leaves and starts the next. What belongs to a page is reset, while the row
// and note indexes and the last take carry on, so that an entry or a note can continue across the
// break.
void ReportTimecodeLog::nextPage(ReportLayoutPass &pass, Walk &walk, bool headings)
{
    addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
    pass.newPage();
    addHeaderForPage(pass, pass.page(), headings);
    walk.y = std::trunc(pass.page() * paperSize().height() + printInfo().topMargin()) + (headings ? 57 : 54) +
             headerGrowth();
    walk.room = budget();
    walk.pageHasVfx = false;
    walk.lastBottom = walk.y;
    walk.cameraRollsSeen.clear();
    walk.soundRollsSeen.clear();
}

// Places the entries first, then the notes. An entry that does not fit goes on to the next page,
// and if it is too tall for that one as well, placeRow() splits its rows. Heights are settled
// before a row is drawn, since its box needs them.
void ReportTimecodeLog::layout(ReportLayoutPass &pass)
{
    const qreal B = budget();
    const QFont font = helvetica(10);
    const qreal line = lineHeight(font);
    const qreal L = printInfo().leftMargin();
    addHeaderForPage(pass, 0, true);
    Walk walk;
    walk.y = listTop(0);
    walk.room = B;
    walk.lastBottom = walk.y;
    for (;;) {
        pass.checkpoint(walk);
        if (walk.row >= editorLog_.size())
            break;
        const CompleteClip &row = *editorLog_.at(walk.row);
        Entry e = measure(row);
        measureRolls(walk, row, e);
        const QString takeUUID = row.take ? row.take->takeUUID() : QString();
        const bool vfx = isVfx(row);
        // The take is compared with that of the entry just before, so in camera-roll order a take
        // that turns up again later has its photos drawn again. The test for row 0 makes the first
        // entry count as a new take even when its clip has none.
        if (showPhotos_ && (walk.row == 0 || takeUUID != walk.previousTake))
            drawPhotos(pass, walk, takeUUID, e.height());
        // Asked anew at each use, because a page turn clears the flag. With 80 points left and no
        // VFX clip on the page so far, an entry of 69 stays; as a VFX clip it needs 69 + 15 = 84
        // and moves on.
        const auto footnote = [&] { return walk.pageHasVfx || vfx ? kFootnote : 0; };
        if (e.height() + footnote() > walk.room && walk.room < B) {
            endEntriesOfPage(pass, walk);
            nextPage(pass, walk, true);
            // The new page circles the entry's rolls.
            measureRolls(walk, row, e);
        }
        // Each row in as many parts as the pages it needs: the first part carries the row's cells.
        const auto placeRow = [&](int kind, const QStringList &lines, qreal height, qreal textX,
                                  qreal textWidth) {
            qsizetype first = 0;
            for (bool firstPart = true;; firstPart = false) {
                const qreal room = walk.room - footnote();
                // The second row's cells are not split: it goes whole to the next page.
                if (height > room && (room < 18 || kind == 2) && walk.room < B) {
                    endEntriesOfPage(pass, walk);
                    nextPage(pass, walk, true);
                    continue;
                }
                const bool last = height <= room;
                const qreal partHeight = last ? height : room;
                // With 100 points of room and lines of 12, (100 - 4) / 12 gives 8 lines for this
                // page. At least one line is taken, so the text gets further with each part.
                const qsizetype count =
                    last ? lines.size() - first : std::max<qsizetype>(1, qsizetype((room - 4) / line));
                drawBoxes(pass, kind, partHeight, walk.y);
                if (firstPart && kind == 1)
                    drawFirstRow(pass, walk, row, e, walk.y, partHeight);
                if (firstPart && kind == 2)
                    drawSecondRow(pass, row, walk.y, partHeight);
                drawLines(pass, QRectF(L + textX, walk.y + 2, textWidth, partHeight), lines, first, count,
                          font, Qt::AlignLeft);
                // Set once the row stands on the page; set earlier, it would be cleared by a page
                // turn on the way.
                walk.pageHasVfx = walk.pageHasVfx || vfx;
                walk.y += partHeight;
                walk.room -= partHeight;
                walk.lastBottom = walk.y;
                if (last)
                    return;
                first += count;
                endEntriesOfPage(pass, walk);
                nextPage(pass, walk, true);
                height = std::max<qreal>(18, qreal(lines.size() - first) * line + 4);
            }
        };
        placeRow(1, e.description, e.first, 194, kDescriptionWidth);
        placeRow(2, {}, e.second, 0, 0);
        placeRow(3, e.comments, e.third, 74, kCommentsWidth);
        walk.previousTake = takeUUID;
        ++walk.row;
    }
    endEntriesOfPage(pass, walk);
    if (walk.pageHasVfx) {
        walk.y += kFootnote;
        walk.room -= kFootnote;
    }
    const QFont noteFont = helvetica(10);
    const qreal noteLine = lineHeight(noteFont);
    const qreal noteWidth = paperSize().width() - L - printInfo().rightMargin() - 2;
    for (;;) {
        pass.checkpoint(walk);
        if (walk.note >= editorNotes_.size())
            break;
        const auto note = production()->getNoteForUUID(editorNotes_.at(walk.note)->noteUUID());
        // A note that is not found gives no lines; it takes one point of height and the walk goes
        // on.
        const QStringList lines = note ? wrappedLines(note->note(), noteFont, noteWidth) : QStringList();
        const QColor stored =
            note && !note->textColor().isEmpty() ? colorFromColorString(note->textColor()) : QColor();
        const QColor color = stored.isValid() ? stored : QColor(Qt::black);
        qreal height = std::trunc(qreal(lines.size()) * noteLine);
        // A note moves whole to the next page if it would fit there, or if not even a line fits
        // here. One longer than a page starts where it is and is split between lines.
        if (height > walk.room && walk.room < B && (height <= B || walk.room < noteLine + 1))
            nextPage(pass, walk, false);
        qsizetype first = 0;
        for (;;) {
            const bool last = height <= walk.room;
            const qsizetype count =
                last ? lines.size() - first : std::max<qsizetype>(1, qsizetype(walk.room / noteLine));
            const qreal partHeight = last ? height : std::trunc(qreal(count) * noteLine);
            drawLines(pass, QRectF(L, walk.y, noteWidth, partHeight), lines, first, count, noteFont,
                      Qt::AlignLeft, color);
            walk.y += partHeight + 1;
            walk.room -= partHeight + 1;
            if (last)
                break;
            first += count;
            nextPage(pass, walk, false);
            height = std::trunc(qreal(lines.size() - first) * noteLine);
        }
        ++walk.note;
    }
    // nextPage() numbers the page it leaves, so the last page gets its number here.
    addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
}
