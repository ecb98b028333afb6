// The facing page's walk over its pages (one routine counts and draws them), its page furniture and the
// drawing of one row.

#include "reports/ReportFacingPage.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/Records.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptPage.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakePhoto.h"
#include "platform/util/StringUtil.h"
#include "reports/ReportClipTexts.h"
#include "reports/ReportDayLog.h"

#include <QDate>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QScopeGuard>
#include <QSet>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

namespace {

// Text is both measured and drawn with this font. Were the two to differ, lines would wrap in
// other places and a row continued over pages would lose or repeat some.
QFont body()
{
    return ReportPageFrame::helvetica(10);
}

// The columns, from the left margin.
constexpr qreal kTableRight = 530;

} // namespace

// The position in the walk, copied at every checkpoint. The phases run from Scene to Slate to
// Rows, back to Slate after a shot's last row, back to Scene after the last shot, and to Done
// after the last scene.
struct ReportFacingPage::Walk {
    enum class Phase { Scene, Slate, Rows, Done };
    Phase phase = Phase::Scene;
    int scene = 0;
    int shot = 0;
    int row = 0;
    qreal rowOffset = 0; // a row taller than a page: how much of it earlier pages printed
    // How that row was measured on its first page, for the pages it goes on over to print the same lines.
    QString rowPreviousDescription;
    bool rowFirstOfSlate = false;
    bool pageStarted = false;
    // Measured from the top of page 0 through all pages, not from the top of the current page.
    qreal y = 0;
    // Kept in whole points so that comparing it with the page budget for equality reliably tells
    // whether the page is still untouched.
    qint64 remaining = 0;
    // The foot of what was printed last, where the legend goes when the page is closed.
    qreal legendY = 0;
    // Both marks are set while rows are drawn and read when the page closes; they decide which
    // keys its legend explains.
    bool vfxMark = false;
    bool completeMark = false;
    QString sceneNumber;
    QString previousSlate;
    QString previousTake;
    // The previous roll decides whether a number is printed at all, while the rolls seen on the
    // page decide whether it is circled. For rolls 1, 1, 2, 1 the rows show a circled 1, nothing,
    // a circled 2 and a plain 1.
    QString previousCameraRoll;
    QString previousSoundRoll;
    QHash<QString, QString> previousDescription; // by camera type title
    QHash<QString, QString> previousCameraInfo;
    QHash<QString, QString> previousVfxInfo;
    QStringList rollsSeen; // on this page
    QStringList soundRollsSeen;
    // How deep the row being placed must be for its roll numbers, as its first part prints them.
    qreal rollsHeight = 0;

    // Makes the next row print as the first of its slate, with its description, rolls and camera
    // details in full. The rolls seen on the page stay, so a repeated number is printed again but
    // not circled again.
    void forgetRows()
    {
        previousSlate.clear();
        previousCameraRoll.clear();
        previousSoundRoll.clear();
        previousDescription.clear();
        previousCameraInfo.clear();
        previousVfxInfo.clear();
    }
};

// Everything is placed from the page number and the paper height, so any page can be drawn without
// the ones before it.
void ReportFacingPage::addHeaderForPage(ReportLayoutPass &pass, int page, const QString &sceneNumber)
{
    const PrintInfo &info = printInfo();
    const qreal W = paperSize().width();
    const qreal L = info.leftMargin();
    drawText(pass, rectForReportTitle(page), headerTitle(), helvetica(15, true),
             Qt::AlignHCenter | Qt::AlignTop);
    addReportDate(pass, rectForDate(page));
    Production &p = *production();
    QString title = p.title();
    // The episode is named only when the production has at least two and this report has one,
    // giving for example "Title - Ep. 2".
    if (p.totalEpisodes() >= 2 && episode())
        title = QStringLiteral("%1 - Ep. %2").arg(title, episode()->episodeNumber());
    const QRectF titleRect(L + 75, paperSize().height() * page + info.topMargin() + 20, W - 2 * L - 150, 20);
    // The font is fitted to 50 points less than the rectangle is wide, which leaves air on both
    // sides of a long title.
    drawText(pass, titleRect, title, fittedFont(title, helvetica(15, true), qint64(W - 2 * L - 200), 1),
             Qt::AlignHCenter | Qt::AlignTop);
    const QRectF box = rectForPageAndScene(page);
    if (detailedEditorLog_) {
        // The day's block as the frame places it: moved left as far as its day line needs to stay inside
        // the right margin.
        addShootDay(pass, rectForShootDay(page));
    } else {
        addPageForScriptPage(pass, box.topLeft(), scriptPage_ ? scriptPage_->pageNumber() : QString(), page,
                             pass.isCounting() ? pass.pageCount() : lastPageCount(), sceneNumber);
    }
    // The production title is set smaller to fit rather than wrapped, so the headings keep their band
    // whatever its length: (L, p x H + T + 40, W - 2L, 12). Their lower line stands 2 points above the
    // band's foot, clear of the slate label that the first row sets just above its top rule.
    const QRectF headings(L, paperSize().height() * page + info.topMargin() + 40 + blockGrowth(), W - 2 * L,
                          12);
    const QFont bold = systemFont(8, true);
    // Offsets are from the left margin and the heading band. SLATE and TAKE share one column, 10
    // points apart in height, as the slate label stands above the take number in the rows.
    struct Heading {
        const char *key;
        qreal x;
        qreal dy;
        qreal width;
        int alignment;
    };
    // The text columns start 2 points inside the vertical rules at 35, 215 and 305 that the row
    // boxes draw; moving a rule means moving its heading and its cell text too.
    for (const Heading &h :
         {Heading{"SLATE", 0, -5, 35, Qt::AlignHCenter}, Heading{"TAKE", 0, 5, 35, Qt::AlignHCenter},
          Heading{"DESCRIPTION", 37, 5, 120, Qt::AlignLeft}, Heading{"CR", 217, 5, 28, Qt::AlignHCenter},
          Heading{"SR", 247, 5, 28, Qt::AlignHCenter}, Heading{"TIME", 275, 5, 30, Qt::AlignHCenter},
          Heading{"COMMENTS", 307, 5, 100, Qt::AlignLeft}})
        drawText(pass, QRectF(headings.x() + h.x, headings.y() + h.dy, h.width, 12),
                 localized(QString::fromLatin1(h.key)), bold, h.alignment);
}

// Takes a page number counted from 0 and prints it from 1: script page 45A with page 0 of 3 reads
// "45A (1 of 3)". It uses nothing of the report's state but its arguments, so other reports can
// call it for the same box.
void ReportFacingPage::addPageForScriptPage(ReportLayoutPass &pass, const QPointF &box,
                                            const QString &pageNumber, int page, int pages,
                                            const QString &sceneNumber)
{
    const QFont font = helvetica(10);
    drawWrappedText(pass, QRectF(box.x(), box.y(), 40, 20), QStringLiteral("Page: "), font, Qt::AlignLeft);
    drawWrappedText(pass, QRectF(box.x() + 30, box.y(), 100, 20),
                    QStringLiteral("%1 (%2 of %3)").arg(pageNumber).arg(page + 1).arg(pages), font,
                    Qt::AlignLeft);
    drawWrappedText(pass, QRectF(box.x(), box.y() + 20, 40, 20), QStringLiteral("Scene:"), font,
                    Qt::AlignLeft);
    drawWrappedText(pass, QRectF(box.x() + 34, box.y() + 20, 70, 20), sceneNumber, font, Qt::AlignLeft);
}

void ReportFacingPage::addReportFooter(ReportLayoutPass &pass, int page)
{
    const QRectF footer = rectForFooter(page);
    const qreal L = printInfo().leftMargin();
    // A point higher than the footer's 12 below its top, so that the line's descent stays out of the bottom
    // margin.
    drawFooterUserLine(pass, L, qreal(printableWidth()), footer.y() + 11, footerUserLine());
    drawBadge(pass, QRectF(L, footer.y(), 45, 35));
}

// Draws the frame of one row or of one part of it. With startAtTake the top rule begins at 35,
// leaving the first column open between takes of one slate; otherwise it spans the table.
void ReportFacingPage::drawRowBoxesAtY(ReportLayoutPass &pass, qreal y, qreal height, bool startAtTake) const
{
    QPainter *painter = pass.painter();
    const qreal L = printInfo().leftMargin();
    if (!painter || !pass.needsDrawing(QRectF(L, y, 540, height)))
        return;
    // The bottom rule also starts at 35, so the slate column is closed only by the top rule of the
    // next slate.
    QVarLengthArray<QLineF, 8> others{QLineF(L + 35, y + height, L + kTableRight, y + height)};
    for (qreal x : {35.0, 215.0, 245.0, 275.0, 305.0, kTableRight})
        others.append(QLineF(L + x, y, L + x, y + height));
    drawTakeRowRules(*painter, QLineF(L + (startAtTake ? 35 : 0), y, L + kTableRight, y), !startAtTake,
                     QLineF(L, y + 15, L + 35, y + 15), others, QColor(Qt::lightGray));
}

void ReportFacingPage::drawPhotos(ReportLayoutPass &pass, const QString &shotUUID, int first, int count,
                                  qreal y) const
{
    // The caption's slate comes from the shot's first row and stays empty when there is no row or
    // no shot.
    const auto rows = rowsOfShot(shotUUID);
    const QString slates = rows.isEmpty() || !rows.front()->shot ? QString() : rows.front()->shot->slates();
    drawPhotoRow(pass, *production(), shotUUID, slates, first, count, printInfo().leftMargin(), y);
}

// Draws up to four photos side by side, each 135 wide under its caption. It does not report a
// height: callers advance by 106 themselves, also when nothing is drawn.
void ReportFacingPage::drawPhotoRow(ReportLayoutPass &pass, Production &p, const QString &shotUUID,
                                    const QString &slates, int first, int count, qreal x0, qreal y)
{
    QPainter *painter = pass.painter();
    // Leaving before the photos are fetched spares counting passes, and pages outside the drawn
    // area, from loading and decoding images.
    if (!painter || !pass.needsDrawing(QRectF(x0, y, 4 * 135, 106)))
        return;
    RecordList<TakePhoto> photos;
    p.retainTakePhotosForShotUUID(photos, shotUUID);
    // Releases the photos however the function is left, including by an exception; false keeps the
    // records from being deleted.
    const auto done = qScopeGuard([&] { p.releaseTakePhotosAlsoDeleting(photos, false); });
    int n = 0;
    // The bound is cut to the list's size, so a last row with fewer photos, or a count that is too
    // high, leaves its places empty.
    for (qsizetype i = first; i < std::min<qsizetype>(photos.size(), first + count); ++i) {
        const auto &photo = photos.at(i);
        const qreal x = x0 + n * 135;
        ++n;
        const auto take = p.getTakeForUUID(photo->takeUUID());
        drawWrappedText(pass, QRectF(x, y, 135, 15),
                        QStringLiteral("%1 - %2").arg(slates, take ? take->displayTakeNumber() : QString()),
                        body(), Qt::AlignLeft);
        const QImage image = QImage::fromData(photo->getPhoto());
        // Data that cannot be decoded leaves the caption standing alone.
        if (!image.isNull()) {
            qreal w = 135;
            qreal h = 135.0 * image.height() / image.width();
            // Fits the image into 135 by 90 with its proportions kept. At 4000 by 3000 the height
            // starts at 101.25, and the width shrinks point by point to 120, where the height is
            // 90. An upright image takes the full height at once. With the 13 points for the
            // caption that fills 103 of the row's 106.
            if (image.width() >= image.height()) {
                while (h > 90 && w > 1) {
                    --w;
                    h = w * image.height() / image.width();
                }
            } else {
                h = 90;
                w = 90.0 * image.width() / image.height();
            }
            painter->drawImage(QRectF(x, y + 13, w, h), image);
        }
    }
}

// Draws one part of a row: height is that part's height and offset is how much earlier pages
// printed. It also updates the marks, the previous take and the rolls seen, which has to happen
// without a painter too, or counting and drawing would part ways.
void ReportFacingPage::drawRow(ReportLayoutPass &pass, Walk &walk, const CompleteClip &clip, qreal y,
                               qreal height, qreal offset, bool opening)
{
    const qreal L = printInfo().leftMargin();
    const RowTexts texts = texts_.value(clipKey(clip));
    PlacedRow placed;
    placed.completeClipUUID = clip.completeClipUUID;
    placed.y = y;
    placed.height = height;
    drawRowBoxesAtY(pass, y, height, !opening);
    const bool firstPart = offset == 0;
    // Slate label and take cell, on the first part of a row only.
    const qreal yT = opening ? y + 17 : y + 2;
    if (firstPart && opening) {
        const QString slates = clip.shot ? clip.shot->slates() : QString();
        drawText(pass, QRectF(L, y - 2, 36, 16), slates,
                 fittedFont(slates.trimmed(), systemFont(15, true), 36, 1), Qt::AlignHCenter);
    }
    const QString label = labels_.value(clipKey(clip));
    const QString status = clip.clip ? clip.clip->clipStatus() : QString();
    // Set for continued parts as well, so each page the row reaches explains the mark in its
    // legend.
    if (clip.cameraSetting && clip.cameraSetting->vFXFlag())
        walk.vfxMark = true;
    // A take shot by several cameras shows its number once, on the first of its rows. Circled and
    // held takes repeat it, since the ring is drawn around the number.
    if (firstPart && (label != walk.previousTake || status == QStringLiteral("Circle") ||
                      status == QStringLiteral("Hold"))) {
        // The cell is made as wide as the label so that the "c" can stand right beside it: a label
        // 10 points wide gets a cell of 12, from 12 to 24, and the "c" starts at 24.
        const qreal w = std::min<qreal>(36, QFontMetricsF(body()).horizontalAdvance(label) + 2);
        drawText(pass, QRectF(L + 18 - w / 2, yT, w, 15), label, body(), Qt::AlignHCenter);
        placed.takeLabel = label;
        if (clip.clip && clip.clip->takeComplete()) {
            // Beside the take number, raised; inside the ring of a circled or held take, clear of its line.
            const bool ringed = status == QStringLiteral("Circle") || status == QStringLiteral("Hold");
            drawText(pass, QRectF(L + 18 + w / 2, ringed ? yT + 2 : yT - 1, 10, 10), QStringLiteral("c"),
                     systemFont(7), Qt::AlignLeft);
            walk.completeMark = true;
        }
        if (QPainter *painter = pass.painter(); painter && pass.needsDrawing(QRectF(L, yT, 36, 16))) {
            painter->save();
            painter->setPen(QPen(Qt::black, 1));
            if (status == QStringLiteral("Circle"))
                painter->drawEllipse(QRectF(L, yT + 1, 34, 12));
            else if (status == QStringLiteral("Hold"))
                painter->drawRect(QRectF(L, yT + 1, 34, 15));
            painter->restore();
        }
    }
    if (firstPart)
        walk.previousTake = label;
    // Description and comments: the lines that fall in this part of the row, of the texts as the row was
    // measured (a row that goes on over pages prints on each the lines that follow those of the page before).
    const QString &description = texts.descriptionShown;
    const QFont font = body();
    const qreal line = lineHeight(font);
    // Picks the lines by offset. With lines of 12 points, a first part of 122 shows (122 - 2) / 12
    // = 10 lines, and the next part, at offset 120, starts with the eleventh. The 1e-6 absorbs
    // rounding, without which a quotient just over 10 would skip a line.
    const auto drawPart = [&](const QString &text, qreal x, qreal width) {
        const QStringList lines = wrappedLines(text, font, width);
        const qsizetype first = qsizetype(std::ceil(offset / line - 1e-6));
        const qsizetype count = std::max<qsizetype>(0, qsizetype((height - 2) / line + 1e-6));
        if (first < lines.size())
            drawLines(pass, QRectF(L + x, y + 2, width, height), lines, first, count, font, Qt::AlignLeft);
    };
    // The widths end at 213 and 526, inside the rules at 215 and 530.
    drawPart(description, 37, 176);
    drawPart(texts.comments, 307, 219);
    // Rolls, time and the record of the placed row belong to the first part, so a row that spans
    // pages is listed once, on the page where it starts.
    if (!firstPart)
        return;
    // A roll seen for the first time on the page is circled.
    const auto circleFirstSeen = [&pass](QStringList &seen, const QString &roll, const QRectF &oval) {
        if (seen.contains(roll))
            return false;
        seen << roll;
        if (QPainter *painter = pass.painter(); painter && pass.needsDrawing(oval)) {
            painter->save();
            painter->setPen(QPen(Qt::black, 1));
            painter->drawEllipse(oval);
            painter->restore();
        }
        return true;
    };
    // Camera roll, sound roll and time; a roll number is set smaller to fit inside its cell's circle, and
    // one set smaller stands in the middle of the circle, clear of its line. One too long for it even at
    // the smallest size wraps, and the circle goes round its lines.
    const auto drawRoll = [&](const QString &number, qreal x, bool shown, QStringList &seen) {
        const QRectF oval(L + x, y + 1, 29, 14);
        // The cell is built before the number is added to the seen list, because being unseen is
        // what makes it circled.
        const RollCell cell = rollCellAt(number, x, !seen.contains(number));
        if (shown && cell.wraps()) {
            drawRollCell(pass, cell, y);
            if (cell.circled)
                seen << number;
            return cell.circled;
        }
        if (shown && cell.font.pixelSize() < 10)
            drawText(pass, oval, number, cell.font, Qt::AlignCenter);
        else if (shown)
            drawText(pass, QRectF(L + x + 2, y + 2, 28, 12), number, cell.font, Qt::AlignHCenter);
        return circleFirstSeen(seen, number, oval);
    };
    // A clip without a camera roll shows "?", or "n/a" for a wild track, which has no picture.
    // When a roll is named but its record is not at hand, the cell stays blank.
    if (clip.clip && !clip.clip->cameraRollUUID().isEmpty()) {
        if (clip.cameraRoll) {
            const QString roll = clip.cameraRoll->rollNumber();
            placed.rollCircled = drawRoll(roll, 215, roll != walk.previousCameraRoll, walk.rollsSeen);
        }
    } else {
        const bool wild = clip.shot && clip.shot->shotType().toUpper() == QStringLiteral("WILD TRACK");
        drawText(pass, QRectF(L + 217, y + 2, 26, 12), wild ? QStringLiteral("n/a") : QStringLiteral("?"),
                 body(), Qt::AlignHCenter);
    }
    const QString sound = clip.clip ? clip.clip->soundRoll() : QString();
    if (!sound.isEmpty()) {
        placed.soundRollCircled = drawRoll(sound, 245, sound != walk.previousSoundRoll, walk.soundRollsSeen);
    } else {
        drawText(pass, QRectF(L + 245, y + 2, 26, 12), QStringLiteral("?"), body(), Qt::AlignHCenter);
    }
    // An ignored clip shows the word in place of its length; a row without a clip shows a length
    // of zero.
    const QString time = status == QStringLiteral("Ignore")
                             ? localized(QStringLiteral("CUT"))
                             : stringWithMinSec(clip.clip ? qint64(clip.clip->recordedTime()) : 0);
    drawText(pass, QRectF(L + 277, y + 2, 26, 12), time, body(), Qt::AlignHCenter);
    pages_[pass.page()].rows << placed;
}

// Positions are relative to the row's top and match the rectangles used for drawing. Measuring and
// drawing both go through here, so they agree on whether a number wraps.
ReportPageFrame::RollCell ReportFacingPage::rollCellAt(const QString &number, qreal x, bool circled) const
{
    const qreal L = printInfo().leftMargin();
    // (Down to 5 points, as the detailed log's layout sets its rolls: the lab's numbers keep one line.)
    return rollCell(number, helvetica(10), roomInsideMark(29), QRectF(L + x + 2, 2, 28, 12),
                    QRectF(L + x, 1, 29, 14), circled, 5);
}

// Repeats the conditions under which drawRow prints a roll, without recording it as seen. The two
// must change together, or a wrapped number would stand taller than the row made for it. The
// result is 0 when nothing wraps.
qreal ReportFacingPage::rollsHeight(const Walk &walk, const CompleteClip &clip) const
{
    qreal height = 0;
    // Only a number that wraps takes more than the row's own height.
    const auto of = [&](const QString &number, qreal x, const QString &previous, const QStringList &seen) {
        if (number.isEmpty() || number == previous)
            return;
        const RollCell cell = rollCellAt(number, x, !seen.contains(number));
        if (cell.wraps())
            height = std::max(height, cell.rowHeight);
    };
    if (clip.clip && !clip.clip->cameraRollUUID().isEmpty() && clip.cameraRoll)
        of(clip.cameraRoll->rollNumber(), 215, walk.previousCameraRoll, walk.rollsSeen);
    of(clip.clip ? clip.clip->soundRoll() : QString(), 245, walk.previousSoundRoll, walk.soundRollsSeen);
    return height;
}

// Runs as a state machine: each turn of the loop does one step, saves its result in the walk and
// goes round again. Pages are opened and closed only through the two lambdas below.
void ReportFacingPage::layout(ReportLayoutPass &pass)
{
    const PrintInfo &info = printInfo();
    const qreal H = paperSize().height();
    const qreal L = info.leftMargin();
    const qreal blockWidth = this->blockWidth();
    const qint64 budget = pageBudget();
    const QList<std::shared_ptr<CompleteClip>> shots = shotList();
    const bool photosShown = !detailedEditorLog_ && option(5);

    // Has to run before the next page is started: it writes to the current page and reads the
    // marks and the legend position, which starting a page resets.
    const auto closePage = [&](Walk &w) {
        if (!w.pageStarted || (!w.vfxMark && !w.completeMark))
            return;
        QString legend;
        // With vfxOnly_ set the VFX key is left out, and a page that has only that mark gets no
        // legend.
        if (w.vfxMark && w.completeMark)
            legend = vfxOnly_ ? QStringLiteral("c - Take Complete")
                              : QStringLiteral("* - VFX shot, c - Take Complete");
        else if (w.vfxMark)
            legend = vfxOnly_ ? QString() : QStringLiteral("* - VFX shot");
        else
            legend = QStringLiteral("c - Take Complete");
        if (!legend.isEmpty()) {
            drawText(pass, QRectF(L + 42, w.legendY, 200, 12), legend, body(), Qt::AlignLeft);
            pages_[pass.page()].legend = legend;
        }
    };
    const auto startPage = [&](Walk &w) {
        // The first page is already there when the walk begins; only later ones need a break.
        if (w.pageStarted)
            pass.newPage();
        w.pageStarted = true;
        const int p = pass.page();
        // Replaces the page's record, so laying out again does not add the same rows a second
        // time.
        pages_[p] = FacingPage{w.sceneNumber, {}, {}};
        addHeaderForPage(pass, p, w.sceneNumber);
        addReportFooter(pass, p);
        // Each term is cut to whole points. On paper 792 high with a top margin of 18 and no
        // growth, page 1 starts its rows at 810 + 57 = 867.
        w.y = qint64(qint64(p * H + info.topMargin()) + 52 + 5 + qint64(blockGrowth()));
        w.remaining = budget;
        w.legendY = w.y;
        w.vfxMark = false;
        w.completeMark = false;
        // What a page shows does not depend on the page before it.
        w.rollsSeen.clear();
        w.soundRollsSeen.clear();
        w.previousTake.clear();
    };

    Walk walk;
    for (;;) {
        // Taken at the top of every turn, so drawing can resume at any step. State that must
        // outlast a turn has to live in the walk.
        pass.checkpoint(walk);
        Walk &w = walk;
        if (w.phase == Walk::Phase::Done)
            break;
        if (w.phase == Walk::Phase::Scene) {
            if (w.scene >= scenes_.size()) {
                closePage(w);
                // Under the last rows and their legend: the takes of the page's scenes left out, and why;
                // on a page of its own when the last has no room for it.
                if (w.pageStarted && !leftOutNote_.isEmpty()) {
                    const QFont font = helvetica(9);
                    const qreal height = heightOfText(leftOutNote_, font, kTableRight);
                    const QString legend = pages_.value(pass.page()).legend;
                    // Leaves room for the legend line when the page has one: 18 points below the
                    // last row instead of 4.
                    qreal y = w.legendY + (legend.isEmpty() ? 4 : 18);
                    // The same sum as the top of the rows in startPage, plus the budget; the two
                    // have to stay alike for this test to hold.
                    const qreal foot =
                        qint64(qint64(pass.page() * H + info.topMargin()) + 52 + 5 + qint64(blockGrowth())) +
                        budget;
                    if (y + height > foot) {
                        // The page's legend was written above, so the page is not closed a second
                        // time.
                        startPage(w);
                        y = w.y;
                    }
                    drawWrappedText(pass, QRectF(L, y, kTableRight, height), leftOutNote_, font,
                                    Qt::AlignLeft);
                    pages_[pass.page()].leftOutNote = leftOutNote_;
                }
                w.phase = Walk::Phase::Done;
                continue;
            }
            const Scene &scene = *scenes_.at(w.scene);
            // A scene for which no clip qualifies is passed over before a page is opened, so it
            // leaves no empty page.
            const bool any = std::any_of(items_.cbegin(), items_.cend(),
                                         [&](const auto &clip) { return qualifies(*clip, scene); });
            if (!any) {
                ++w.scene;
                continue;
            }
            closePage(w);
            // Set between closing and opening: the header of the new page prints this number.
            w.sceneNumber = scene.sceneNumber();
            startPage(w);
            w.forgetRows();
            w.phase = Walk::Phase::Slate;
            w.shot = 0;
            continue;
        }
        const Scene &scene = *scenes_.at(w.scene);
        if (w.phase == Walk::Phase::Slate) {
            // The shot index starts again at 0 for each scene, so a shot that qualifies for two
            // scenes is printed under both.
            while (w.shot < shots.size() && !qualifies(*shots.at(w.shot), scene))
                ++w.shot;
            if (w.shot >= shots.size()) {
                ++w.scene;
                w.phase = Walk::Phase::Scene;
                continue;
            }
            const CompleteClip &first = *shots.at(w.shot);
            // On an untouched page no break is made, even for a slate too tall to fit, as another
            // page would offer no more room.
            const bool empty = w.remaining == budget;
            if (!empty && (oneSlatePerPage_ ||
                           (keepSlatesTogether_ &&
                            float(determineSlateHeightForScene(scene, first)) > float(w.remaining)))) {
                closePage(w);
                startPage(w);
            }
            // Even when the page goes on, a new slate shows its label, rolls and descriptions
            // afresh.
            w.forgetRows();
            const int photos = photosShown && first.shot ? photoCount(first.shot->shotUUID()) : 0;
            if (photos > 0) {
                const qint64 firstRow = qint64(determineRowHeight(first, QString(), true));
                if (firstRow + 106 > w.remaining && w.remaining != budget)
                    startPage(w);
                // The step down comes before every photo row but the first, and the one after the
                // loop accounts for the last. For 6 photos the rows draw 4 and 2, and y moves by
                // 212 in all.
                for (int line = 0; line * 4 < photos; ++line) {
                    if (line > 0) {
                        w.y += 106;
                        w.remaining -= 106;
                        if (w.remaining < 106) {
                            closePage(w);
                            startPage(w);
                        }
                    }
                    drawPhotos(pass, first.shot->shotUUID(), line * 4, std::min(4, photos - line * 4), w.y);
                }
                w.y += 106;
                w.remaining = qint64(w.remaining - 106);
                w.legendY = w.y;
            }
            w.phase = Walk::Phase::Rows;
            w.row = 0;
            w.rowOffset = 0;
            continue;
        }
        // One row of the slate.
        const auto rows = rowsOfShot(shots.at(w.shot)->shot->shotUUID());
        // The shot's rows are used up; the Slate phase looks for the next shot that qualifies.
        if (w.row >= rows.size()) {
            ++w.shot;
            w.phase = Walk::Phase::Slate;
            continue;
        }
        const CompleteClip &clip = *rows.at(w.row);
        // Earlier texts are kept per camera type, so when two cameras alternate each row is
        // compared with the last row of its own camera. Rows without a camera share the empty key.
        const QString title = clip.camera ? clip.camera->cameraTypeTitle() : QString();
        QString previousDescription = w.previousDescription.value(title);
        QString previousCameraInfo = w.previousCameraInfo.value(title);
        QString previousVfxInfo = w.previousVfxInfo.value(title);
        // Fixed when the row begins. Later parts measure it again with the same values, so the
        // height and the offset keep referring to the same lines.
        if (w.rowOffset == 0) {
            w.rowPreviousDescription = previousDescription;
            w.rowFirstOfSlate = w.row == 0;
            w.rollsHeight = rollsHeight(w, clip);
        }
        qreal height =
            std::max(determineRowHeight(clip, w.rowPreviousDescription, w.rowFirstOfSlate), w.rollsHeight);
        // Read after the row has been measured, since the texts are those of the latest measuring.
        RowTexts texts = texts_.value(clipKey(clip));
        const qreal cameraHeight = texts.cameraInfo.isEmpty() ? 0 : blockHeight(texts.cameraInfo);
        const qreal vfxHeight = texts.vfxInfo.isEmpty() ? 0 : blockHeight(texts.vfxInfo);
        // The 4 points match what the block below adds to its height, so the room asked for is the
        // room used.
        const qint64 cameraNeed = texts.cameraInfo.isEmpty() ? 0 : qint64(cameraHeight + 4);
        const qint64 vfxNeed = texts.vfxInfo.isEmpty() ? 0 : qint64(vfxHeight + 4);
        // A row moves on together with the information under it. With 60 points left, a row of 40
        // and a camera block of 24 + 4 need 68 and go to the next page. An untouched page takes
        // the row in any case.
        if (w.rowOffset == 0 && qint64(height) + cameraNeed + vfxNeed > w.remaining &&
            w.remaining != budget) {
            // The row goes on the next page, measured and shown in full there.
            closePage(w);
            startPage(w);
            w.rowPreviousDescription.clear();
            w.rowFirstOfSlate = true;
            texts = texts_.value(clipKey(clip));
            // These copies were taken before the break, so they are cleared along with the walk's
            // maps; the new page then prints the camera and VFX information again.
            previousDescription.clear();
            previousCameraInfo.clear();
            previousVfxInfo.clear();
            w.forgetRows();
            // Measured again after startPage has emptied the rolls seen: a number that was plain
            // on the old page may be circled here and need more height.
            w.rollsHeight = rollsHeight(w, clip);
            height = std::max(determineRowHeight(clip, QString(), true), w.rollsHeight);
        } else if (w.rowOffset > 0) {
            previousDescription.clear();
            // With the previous slate forgotten, the continued part counts as opening and gets the
            // full top rule.
            w.forgetRows();
        }
        // The descriptions and camera details of another slate must not suppress those of this
        // one.
        if (w.previousSlate.isEmpty() || w.previousSlate != (clip.shot ? clip.shot->slates() : QString())) {
            w.previousDescription.clear();
            w.previousCameraInfo.clear();
            w.previousVfxInfo.clear();
        }
        const qreal rowHeight = qint64(height);
        const bool opening =
            w.previousSlate.isEmpty() || w.previousSlate != (clip.shot ? clip.shot->slates() : QString());
        // A row taller than a whole page goes on over the pages that follow; nothing of it is cut.
        const qreal left = rowHeight - w.rowOffset;
        const qreal part = std::min<qreal>(left, qreal(w.remaining));
        const qreal line = lineHeight(body());
        // A part that is not the last is cut to whole lines plus 2 points of padding. With lines
        // of 12 and 400 points left it shows 33 lines, 33 * 12 + 2 = 398. At least one line's
        // height is taken, so the offset keeps growing.
        const qreal shown = part < left ? std::max(line, std::floor((part - 2) / line) * line + 2) : part;
        drawRow(pass, w, clip, w.y, shown, w.rowOffset, opening || w.rowOffset > 0);
        if (shown < left) {
            w.rowOffset += shown - 2;
            closePage(w);
            startPage(w);
            continue;
        }
        // Back to 0 so that the next row is measured and drawn as a first part.
        w.rowOffset = 0;
        w.y += shown;
        w.remaining -= qint64(shown);
        w.legendY = w.y;
        // The camera and VFX information under the row, when they differ from the camera's row before.
        const auto block = [&](const QString &text, const QString &previous, qreal h) {
            if (text == previous)
                return;
            drawText(pass, QRectF(L + 37, w.y + 2, blockWidth, h), text, body(),
                     Qt::AlignLeft | Qt::AlignTop);
            if (QPainter *painter = pass.painter();
                painter && pass.needsDrawing(QRectF(L, w.y, 540, h + 4))) {
                painter->save();
                painter->setPen(QPen(QColor(Qt::lightGray), 1));
                painter->drawLine(QLineF(L + 35, w.y, L + 35, w.y + h + 4));
                painter->drawLine(QLineF(L + kTableRight, w.y, L + kTableRight, w.y + h + 4));
                painter->drawLine(QLineF(L + 35, w.y + h + 4, L + kTableRight, w.y + h + 4));
                painter->restore();
            }
            // Both values are cut back to whole points: a block of 24.6 takes y from 300 to 328
            // and the room from 200 to 171.
            w.y = qint64(w.y + h + 4);
            w.remaining = qint64(w.remaining - (h + 4));
            w.legendY = w.y;
        };
        block(texts.cameraInfo, previousCameraInfo, cameraHeight);
        block(texts.vfxInfo, previousVfxInfo, vfxHeight);
        // Remembers the description itself and not the text shown, so the next row of this camera
        // is compared with the real text even when this row printed it differently.
        w.previousDescription.insert(title, texts.description);
        w.previousCameraInfo.insert(title, texts.cameraInfo);
        w.previousVfxInfo.insert(title, texts.vfxInfo);
        // Stored whether or not the number was printed. A row without a roll stores an empty one,
        // so the next row that has a roll prints it.
        w.previousCameraRoll = clip.cameraRoll ? clip.cameraRoll->rollNumber() : QString();
        w.previousSoundRoll = clip.clip ? clip.clip->soundRoll() : QString();
        w.previousSlate = clip.shot ? clip.shot->slates() : QString();
        ++w.row;
    }
}
