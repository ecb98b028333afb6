/*
 * Gathers the complete clips of a shoot day, a scene or an episode and lays them out as an
 * editor's log table, followed by the day's editor notes. Each way of building a report fills the
 * row list, settles the flags and then calls finishGathering, which caches the texts that
 * measuring and drawing look up by row. The layout goes row by row: it measures, decides on a page
 * break, draws, then records what the next row is compared with. That memory is one walk value,
 * checkpointed before each row. The report keeps its records held until its destructor gives them
 * back.
 */
#include "reports/ReportEditorLog.h"
#include "reports/TakesLeftOut.h"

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
#include "platform/data/records/Episode.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/StripBoardDayNote.h"
#include "platform/data/records/Take.h"
#include "platform/util/StringUtil.h"
#include "reports/ReportClipTexts.h"
#include "reports/ReportDayLog.h"

#include <QPainter>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
// Cell x offsets from the left margin.
constexpr qreal kSlateWidth = 40;
constexpr qreal kDescriptionX = 42;
constexpr qreal kDescriptionWidth = 156;
constexpr qreal kCameraRollX = 201;
constexpr qreal kCameraRollWidth = 35;
constexpr qreal kSoundRollX = 238;
constexpr qreal kSoundRollWidth = 28;
constexpr qreal kTimeX = 268;
constexpr qreal kTimeWidth = 21;
constexpr qreal kLensX = 293;
constexpr qreal kLensWidth = 38;
constexpr qreal kCommentsX = 334;
constexpr qreal kSetupX = 513;
constexpr qreal kSetupWidth = 16;
// Room kept free below the rows of a page that has a VFX row, so that the 12-point footnote fits
// under the last of them.
constexpr qreal kVfxFootnote = 15;
const QColor kLightGrey(0xaa, 0xaa, 0xaa);

// The key under which a camera's last description is remembered; rows without a camera share the
// empty key.
QString cameraKey(const CompleteClip &row)
{
    return row.camera ? row.camera->cameraTypeTitle() : QString();
}

bool isVfx(const CompleteClip &row)
{
    return row.cameraSetting && row.cameraSetting->vFXFlag();
}
} // namespace

// What one row shows, wrapped into its cells.
struct ReportEditorLog::Measured {
    // The row's description (without the scene or day lines), as the next row of the camera compares it.
    QString description;
    QStringList descriptionLines;
    QStringList lensLines;
    QStringList commentLines;
    QString slate;
    QFont slateFont;
    QStringList slateLines;
    // The take's y below the row's top.
    qreal takeOffset = 2;
    // The camera roll's and the sound roll's numbers, where the row prints them.
    std::optional<RollCell> cameraRoll;
    std::optional<RollCell> soundRoll;
    qreal height = 18;
    // Lines of the tallest wrapped cell, by which a row is split over pages. The slate is not
    // counted, as it is drawn whole with the row's first part.
    qsizetype lineCount() const
    {
        return std::max({descriptionLines.size(), lensLines.size(), commentLines.size()});
    }
};

// What the walk carries from one row to the next.
struct ReportEditorLog::Walk {
    qsizetype row = 0;
    qsizetype note = 0;
    qreal y = 0;
    qreal room = 0;
    bool inNotes = false;
    QString previousSlates;
    // The last description by camera key since the shot or the page began. When rows alternate
    // between cameras A, B and A, the third is compared with the first, so B's text between them
    // does not make A's print again.
    QHash<QString, QString> descriptions;
    QString previousTake;
    QString previousRoll;
    QString previousSound;
    bool pageHasVfx = false;
    // Where the VFX footnote goes: the bottom of what was last drawn for the rows on this page.
    qreal lastBottom = 0;
    // Rolls circled already: each is circled on the first row of the report that carries it.
    QSet<QString> cameraRollsSeen;
    QSet<QString> soundRollsSeen;
};

ReportEditorLog::ReportEditorLog(std::shared_ptr<Production> production, const PrintInfo &printInfo,
                                 Kind kind)
    : ReportPageFrame(std::move(production), printInfo), kind_(kind)
{
}

// Gives null when the production or the day is missing, or when the day has neither clips to list
// nor editor notes. On the later of these returns the half-built report is destroyed, and its
// destructor gives back what was gathered.
std::unique_ptr<ReportEditorLog> ReportEditorLog::forShootDay(std::shared_ptr<Production> production,
                                                              std::shared_ptr<StripBoardDay> shootDay,
                                                              qint64 version, qint64 sortOrder,
                                                              const PrintInfo &printInfo, bool vfxOnly,
                                                              const RecordList<CompleteClip> *dayClips)
{
    if (!production || !shootDay)
        return nullptr;
    std::unique_ptr<ReportEditorLog> report(new ReportEditorLog(production, printInfo, Kind::ShootDay));
    report->vfxShotsOnly_ = vfxOnly;
    report->setShootDay(shootDay, version);
    report->setShootDayBlock({90, false, true});
    Production &p = *production;
    p.retainPublicStripBoardDayNotesForStripBoardDayUUIDForNoteType(report->editorNotes_,
                                                                    shootDay->stripBoardDayUUID(), 2);
    sortRecords(report->editorNotes_, sortBySortOrder<StripBoardDayNote>);
    RecordList<CompleteClip> clips;
    retainDayClips(p, clips, *shootDay, dayClips);
    // Each row retained ends either in the report, which releases it when destroyed, or in this
    // list, released below. A row in neither would stay held.
    RecordList<CompleteClip> dropped;
    for (const auto &row : std::as_const(clips)) {
        if (!vfxOnly || isVfx(*row))
            report->editorLog_.append(row);
        else
            dropped.append(row);
    }
    p.releaseCompleteClipsAlsoDeleting(dropped, false);
    // Tested before the circled filter, so a day that has takes but none circled still gives a
    // report.
    if (report->editorLog_.isEmpty() && report->editorNotes_.isEmpty())
        return nullptr;
    p.sortClipsForFaceSheet(report->editorLog_);
    // Numbered in face sheet order, before the circled filter and the chosen sort, and looked up
    // by row afterwards. A row numbered 3 still prints 3 when the rows before it are filtered out
    // or the log is sorted by camera roll.
    report->setupNumbers_ = ReportClipTexts::setupNumbers(report->editorLog_);
    if (p.settingValueForKey(KORVANEEditorLogCircleOnlyFlag) == QStringLiteral("1"))
        ReportClipTexts::keepCircledOnly(p, report->editorLog_);
    if (sortOrder == ShotOrder)
        p.sortClipsForFaceSheet(report->editorLog_);
    else if (sortOrder == CameraRollOrder)
        sortRecords(report->editorLog_, &Production::sortByCameraRoll);
    report->showSceneNumbers_ = ReportClipTexts::settingIsOn(p, KORVANEShowSceneNumbersOnReportsFlag);
    report->setReportTitles(vfxOnly ? QStringLiteral("VFX SHOTS") : QStringLiteral("DAILY EDITOR'S LOG"));
    report->finishGathering();
    return report;
}

// The production must be set, since it is used at once. A null scene is allowed and gives a log
// without rows and a title without a number.
ReportEditorLog::ReportEditorLog(std::shared_ptr<Production> production, std::shared_ptr<Scene> scene,
                                 const PrintInfo &printInfo)
    : ReportPageFrame(std::move(production), printInfo), kind_(Kind::Scene), scene_(std::move(scene))
{
    Production &p = *this->production();
    if (scene_) {
        p.retainCompleteClips(editorLog_, {.sceneUUIDs = QStringList{scene_->sceneUUID()}});
        p.sortClipsForFaceSheet(editorLog_);
        // Only complete takes are logged: the page says how many of the scene's takes it leaves out.
        leftOutNote_ =
            sceneTakesLeftOutNote(p, scene_->sceneUUID(), QStringLiteral("the editor's log lists"));
    }
    showSceneNumbers_ = true;
    showShootDay_ = ReportClipTexts::settingIsOn(p, KORVANEShowShootDayOnReportsFlag);
    setReportTitles(
        QStringLiteral("EDITOR'S LOG FOR SCENE %1").arg(scene_ ? scene_->sceneNumber() : QString()));
    finishGathering();
}

std::unique_ptr<ReportEditorLog> ReportEditorLog::forEpisode(std::shared_ptr<Production> production,
                                                             const PrintInfo &printInfo,
                                                             const QString &episodeUUID)
{
    if (!production)
        return nullptr;
    std::unique_ptr<ReportEditorLog> report(new ReportEditorLog(production, printInfo, Kind::Episode));
    Production &p = *production;
    const auto episode = p.getEpisodeForUUID(episodeUUID);
    // The episode is named on the report only when the production has at least two.
    if (episode && p.totalEpisodes() >= 2)
        report->setEpisode(episode);
    RecordList<Scene> scenes;
    p.retainScenesCurrentForEpisodeUUID(scenes, episodeUUID);
    sortRecords(scenes, sortBySortOrder<Scene>);
    // The two sets are compared after the last scene: with 10 takes in `every` and 8 in `listed`,
    // the note speaks of 2 left out.
    QSet<QString> listed;
    QSet<QString> every; // complete or not
    RecordList<CompleteClip> notComplete;
    for (const auto &scene : std::as_const(scenes)) {
        RecordList<CompleteClip> all;
        p.retainCompleteClips(
            all, {.sceneUUIDs = QStringList{scene->sceneUUID()}, .includeIncompleteClips = true});
        // These rows serve only for their keys and are released within the scene's turn. The ones
        // in `notComplete` stay held until the note has been made from them.
        RecordList<CompleteClip> seen;
        for (const auto &row : std::as_const(all)) {
            // A take of two scenes comes up under both, so takes are told apart by the clip's
            // UUID; a row without a clip falls back on its own.
            const QString key = row->clip ? row->clip->clipUUID() : row->completeClipUUID;
            // (a take of several scenes is named once)
            (!every.contains(key) && row->clip && !row->clip->takeComplete() ? notComplete : seen) << row;
            every.insert(key);
        }
        p.releaseCompleteClipsAlsoDeleting(seen, false);
        RecordList<CompleteClip> clips;
        RecordList<CompleteClip> dropped;
        p.retainCompleteClips(clips, {.sceneUUIDs = QStringList{scene->sceneUUID()}});
        p.sortClipsForFaceSheet(clips);
        for (const auto &row : std::as_const(clips)) {
            const QString key = row->clip ? row->clip->clipUUID() : row->completeClipUUID;
            // The first scene in sort order keeps the take: one shot for scenes 4 and 5 is listed
            // under 4 and dropped under 5.
            if (listed.contains(key)) {
                dropped.append(row);
                continue;
            }
            listed.insert(key);
            report->editorLog_.append(row);
        }
        p.releaseCompleteClipsAlsoDeleting(dropped, false);
    }
    p.releaseScenesAlsoDeleting(scenes, false);
    // Only complete takes are logged: the page says how many of the episode's takes it leaves out.
    if (const qint64 left = qint64(every.size()) - qint64(listed.size()); left > 0)
        report->leftOutNote_ =
            takesLeftOutNote(left, QStringLiteral("the episode"), QStringLiteral("the editor's log lists"),
                             takesNotCompleteNames(p, notComplete));
    p.releaseCompleteClipsAlsoDeleting(notComplete, false);
    report->showSceneNumbers_ = true;
    report->setReportTitles(QStringLiteral("EDITOR'S LOG BY SCENE"));
    report->finishGathering();
    return report;
}

ReportEditorLog::~ReportEditorLog()
{
    releaseDayLog(production(), editorLog_, editorNotes_);
}

// Must run after the rows are final and `showSceneNumbers_` is set, because the texts are built
// once here. A row added later would find no cached text and print empty cells. The layout is
// invalidated last, as the new texts change the row heights.
void ReportEditorLog::finishGathering()
{
    Production &p = *production();
    takeTexts_ = ReportClipTexts::takeTexts(p, editorLog_);
    const ReportClipTexts::Lookups lookups(p);
    for (const auto &row : std::as_const(editorLog_))
        rowTexts_.insert(
            row->completeClipUUID,
            {ReportClipTexts::description(lookups, *row),
             showSceneNumbers_ ? ReportClipTexts::sceneNumbers(lookups, *row) : QString(),
             ReportClipTexts::comments(lookups, *row),
             row->cameraRoll ? ReportClipTexts::cameraRollText(lookups, *row->cameraRoll) : QString()});
    invalidateLayout();
}

qint64 ReportEditorLog::setupNumber(const CompleteClip &row) const
{
    return setupNumbers_.value(row.completeClipUUID);
}

QString ReportEditorLog::takeText(const CompleteClip &row) const
{
    return takeTexts_.value(row.completeClipUUID);
}

QFont ReportEditorLog::reportFont()
{
    return systemFont(9);
}

qreal ReportEditorLog::pageBudget() const
{
    return bodyRoom(25);
}

qreal ReportEditorLog::rightEdge() const
{
    return paperSize().width() - printInfo().rightMargin();
}

// In a shoot day's log 176 points end the comments at 334 + 176 = 510, just before the rule of the
// SU column at 512; without that column they may run to 526. Where the table is only 500 wide, the
// limit becomes 500 - 334 - 2 = 164.
qreal ReportEditorLog::commentsWidth() const
{
    // Short of the table's right edge on a narrower paper (A4), so the comments wrap inside the frame.
    const qreal width = kind_ == Kind::ShootDay ? 176 : 192;
    return std::min(width, rightEdge() - printInfo().leftMargin() - kCommentsX - 2);
}

// A row that was not gathered gets the shared empty texts, so callers need no test. Otherwise the
// reference points into the cache and is good only while the cache is unchanged.
const ReportEditorLog::RowTexts &ReportEditorLog::texts(const CompleteClip &row) const
{
    static const RowTexts none;
    const auto found = rowTexts_.constFind(row.completeClipUUID);
    return found == rowTexts_.constEnd() ? none : found.value();
}

QString ReportEditorLog::rowDescription(const CompleteClip &row) const
{
    return texts(row).description;
}

QString ReportEditorLog::prefixOfShot(const CompleteClip &row) const
{
    QString prefix;
    if (showSceneNumbers_)
        prefix = QStringLiteral("%1(s): %2").arg(localized(QStringLiteral("SCENE")), texts(row).scenes);
    if (showShootDay_) {
        if (!prefix.isEmpty())
            prefix += QLatin1Char('\n');
        // The newline in front of the text comes on top of the separator just added, so a blank
        // line stands between the scene numbers and the shoot day.
        prefix += QStringLiteral("\nShot on Day: %1").arg(row.shootDay ? row.shootDay->title() : QString());
    }
    return prefix;
}

// Wraps the cells and takes the tallest of their needs as the row's height. `beginsShot` means
// that the slate is printed, which is so for a shot's first row and again for a row moved to the
// top of a new page. The rolls are not measured here: measureRolls follows and may raise the
// height.
ReportEditorLog::Measured ReportEditorLog::measureRow(const CompleteClip &row,
                                                      const QString &previousDescription,
                                                      bool beginsShot) const
{
    const QFont font = reportFont();
    const qreal line = lineHeight(font);
    Measured m;
    m.description = rowDescription(row);
    const QString shotDescription = row.shot ? row.shot->description() : QString();
    qreal height = 18;
    if (!m.description.isEmpty() || !shotDescription.isEmpty() || showSceneNumbers_) {
        QString text;
        if (!beginsShot) {
            // A repeat prints nothing, yet `m.description` keeps the full text, because the next
            // row must be compared with what this one says and not with what it printed.
            text = m.description == previousDescription ? QString() : m.description;
        } else {
            text = prefixOfShot(row);
            if (!text.isEmpty() && !m.description.isEmpty())
                text += QLatin1Char('\n');
            text += m.description;
        }
        m.descriptionLines = wrappedLines(text, font, kDescriptionWidth);
        const qreal M = qreal(m.descriptionLines.size()) * line;
        // A row that begins a shot has a floor of 34 points, enough for slate and take. If a line
        // were 11 points high, two lines (22) would give 34, while three (33) would give 37.
        height = beginsShot && M < 30 ? 34 : M + 4;
        height = std::max<qreal>(height, 18);
    } else {
        m.description.clear();
    }
    const QString comments = texts(row).comments;
    m.commentLines = wrappedLines(comments, font, commentsWidth());
    height = std::max(height, qreal(m.commentLines.size()) * line + 4);
    const QString lens = row.cameraSetting ? row.cameraSetting->lens() : QString();
    m.lensLines = wrappedLines(lens, font, kLensWidth);
    height = std::max(height, qreal(m.lensLines.size()) * line + 4);
    if (beginsShot) {
        // The slate shrinks to fit its cell; a slate that does not fit at the floor wraps, and the take
        // below it moves down.
        m.slate = row.shot ? row.shot->slates().trimmed() : QString();
        // Fitted to slightly less than the width it is wrapped to next, so that a slate which fits
        // is not broken in two by a rounding difference.
        m.slateFont = fittedFont(m.slate, systemFont(15, true), kSlateWidth - 0.01);
        m.slateLines = wrappedLines(m.slate, m.slateFont, kSlateWidth);
        // A slate of one line keeps its 15-point cell, so the take stands at 17 and the row keeps its
        // 34-point floor; only a wrapped slate pushes the take lower and the row taller.
        const qreal slateHeight =
            m.slateLines.size() <= 1 ? 15 : qreal(m.slateLines.size()) * lineHeight(m.slateFont);
        // With one line this is 15 + 4 = 19 and the row needs 19 + 15 = 34. Two lines of 18 points
        // give 36 + 4 = 40, and the row needs 55.
        m.takeOffset = slateHeight + 4;
        height = std::max(height, m.takeOffset + 15);
    }
    m.height = height;
    return m;
}

// Must follow measureRow for the same row, since it raises the height found there. It reads the
// walk without changing it, so a row can be measured again after a page turn with the right
// result.
void ReportEditorLog::measureRolls(const Walk &walk, const CompleteClip &row, Measured &m) const
{
    const qreal L = printInfo().leftMargin();
    // A roll is printed on the first of its rows on a page and where the roll changes, and circled on the
    // first row of the report that carries it; a number that is not printed leaves its circle as given.
    const auto roll = [&](const QString &text, bool shown, bool circled, qreal x, qreal width) {
        RollCell cell = rollCell(text, systemFont(10), roomInsideMark(width), QRectF(L + x, 2, width, 15),
                                 QRectF(L + x, 1, width, 16), circled);
        if (!shown) {
            // A circled roll can lack its number: another roll record with the same number as the
            // row before is new by its UUID but shows no change. The row then has to clear the
            // circle alone, so a mark ending at 17 needs 18 points.
            cell.lines.clear();
            cell.rowHeight = circled ? std::ceil(cell.mark.rect.bottom()) + 1 : 0;
        }
        m.height = std::max(m.height, cell.rowHeight);
        return cell;
    };
    if (row.cameraRoll) {
        const QString number = row.cameraRoll->rollNumber();
        m.cameraRoll = roll(texts(row).cameraRoll, walk.previousRoll.isEmpty() || walk.previousRoll != number,
                            !walk.cameraRollsSeen.contains(row.cameraRoll->cameraRollUUID()), kCameraRollX,
                            kCameraRollWidth);
    }
    // Sound rolls have no record of their own here, so the text itself is the identity, both for a
    // change of roll and for the circle.
    const QString sound = row.clip ? row.clip->soundRoll() : QString();
    if (!sound.isEmpty())
        m.soundRoll = roll(sound, walk.previousSound.isEmpty() || walk.previousSound != sound,
                           !walk.soundRollsSeen.contains(sound), kSoundRollX, kSoundRollWidth);
}

void ReportEditorLog::addHeaderForPage(ReportLayoutPass &pass, int page, bool includeColumnHeaders)
{
    const int top = Qt::AlignTop;
    QList<ColumnHeading> headings = {{"Slate", 0, 45, "", Qt::AlignHCenter | top, -3},
                                     {"Take #", 0, 45, "", Qt::AlignHCenter | top, 7},
                                     {"Description", 41, 170, "", Qt::AlignLeft | top, 7},
                                     {"CR", 199, 37, "", Qt::AlignHCenter | top, 7},
                                     {"SR", 236, 30, "", Qt::AlignHCenter | top, 7},
                                     {"Time", 264, 30, "", Qt::AlignHCenter | top, 7},
                                     {"Lens", 292, 35, "", Qt::AlignLeft | top, 7},
                                     {"Comments", 335, 142, "", Qt::AlignLeft | top, 7}};
    if (kind_ == Kind::ShootDay)
        headings.append({"SU", 515, 20, "", Qt::AlignLeft | top, 7});
    ReportPageFrame::addHeaderForPage(pass, page, includeColumnHeaders, headings, systemFont(8),
                                      HeadingFont::AsGiven);
}

// With `startAtTake` the top rule begins at 45, leaving the slate's column open so that the rows
// of one shot read as one block. Otherwise the rule spans the table and the short rule is drawn 15
// points down.
void ReportEditorLog::drawRowBoxesAtY(ReportLayoutPass &pass, qreal y, qreal height, bool startAtTake)
{
    QPainter *painter = pass.painter();
    const qreal L = printInfo().leftMargin();
    const qreal R = rightEdge();
    if (!painter || !pass.needsDrawing(QRectF(L, y, R - L, height)))
        return;
    QVarLengthArray<QLineF, 10> others{QLineF(QPointF(R, y), QPointF(R, y + height)),
                                       QLineF(QPointF(R, y + height), QPointF(L + 40, y + height))};
    // These rules stand in the gaps between the cell offsets at the top of the file and the
    // header's columns; moving a column means changing all three.
    for (const qreal x : {40, 200, 237, 267, 292, 332})
        others.append(QLineF(QPointF(L + x, y), QPointF(L + x, y + height)));
    if (kind_ == Kind::ShootDay)
        others.append(QLineF(QPointF(L + 512, y), QPointF(L + 512, y + height)));
    drawTakeRowRules(*painter, QLineF(QPointF(startAtTake ? L + 45 : L, y), QPointF(R, y)), !startAtTake,
                     QLineF(QPointF(L, y + 15), QPointF(L + 40, y + 15)), others, kLightGrey);
}

void ReportEditorLog::drawMark(ReportLayoutPass &pass, const QRectF &rect, bool oval)
{
    drawLogMark(pass, rect, oval, kLightGrey);
}

// Draws the cells that appear once in a row, however many pages it covers: slate, take, rolls,
// time and setup. The description, lens and comments are left to the layout, which can split them.
// It also updates the walk, so it must be called exactly once for a row.
void ReportEditorLog::drawRowCells(ReportLayoutPass &pass, Walk &walk, const CompleteClip &row,
                                   const Measured &m, qreal y, qreal height, bool beginsShot)
{
    const qreal L = printInfo().leftMargin();
    const QFont font = reportFont();
    const auto cell = [&](qreal x, qreal dy, qreal width, qreal h) {
        return QRectF(L + x, y + dy, width, h);
    };
    const auto fitted = [&](const QString &text, qreal width, const QFont &from) {
        return fittedFont(text, from, width);
    };
    if (beginsShot) {
        drawLines(pass, cell(0, -2, kSlateWidth, 15), m.slateLines, 0, m.slateLines.size(), m.slateFont,
                  Qt::AlignHCenter);
        walk.previousRoll.clear();
        walk.previousSound.clear();
        walk.descriptions.clear();
    }
    const QString status = row.clip ? row.clip->clipStatus() : QString();
    const QString take = takeText(row);
    const bool circle = status == QStringLiteral("Circle");
    const bool hold = status == QStringLiteral("Hold");
    // A take number that repeats the row above is left out, unless the row is circled or held,
    // since the mark needs a number inside it.
    if (beginsShot || take != walk.previousTake || circle || hold) {
        const qreal takeY = beginsShot ? m.takeOffset - 2 : 2;
        const QString text = isVfx(row) ? take + QLatin1Char('*') : take;
        drawText(pass, cell(0, takeY, kSlateWidth, 15), text, fitted(text, kSlateWidth, font),
                 Qt::AlignHCenter);
        if (circle)
            drawMark(pass, cell(0, takeY + 2, 40, 14), true);
        else if (hold)
            drawMark(pass, cell(2, takeY + 2, 36, 14), false);
    }
    walk.previousTake = take;

    // The circle of a roll's first row goes round its number, which moves down with it.
    if (!row.cameraRoll) {
        drawText(pass, cell(kCameraRollX, 2, kCameraRollWidth, 15),
                 ReportClipTexts::isWildTrack(row) ? QStringLiteral("n/a") : QStringLiteral("?"), font,
                 Qt::AlignHCenter);
    } else if (m.cameraRoll) {
        drawRollCell(pass, *m.cameraRoll, y, kLightGrey);
        // Noted here and not while measuring, because a row may be measured twice; noting it there
        // would lose the circle on the second measure.
        if (m.cameraRoll->circled)
            walk.cameraRollsSeen.insert(row.cameraRoll->cameraRollUUID());
    }
    const QString sound = row.clip ? row.clip->soundRoll() : QString();
    if (sound.isEmpty()) {
        drawText(pass, cell(kSoundRollX, 2, kSoundRollWidth, 15), QStringLiteral("?"), font,
                 Qt::AlignHCenter);
    } else if (m.soundRoll) {
        drawRollCell(pass, *m.soundRoll, y, kLightGrey);
        if (m.soundRoll->circled)
            walk.soundRollsSeen.insert(sound);
    }
    // An ignored clip shows this word in place of its recorded time.
    if (status == QStringLiteral("Ignore")) {
        drawText(pass, cell(kTimeX, 2, kTimeWidth, 15), QStringLiteral("Cut"), font, Qt::AlignHCenter);
    } else if (row.clip) {
        const QString time = stringWithMinSec(qint64(row.clip->recordedTime()));
        drawText(pass, cell(kTimeX, 2, kTimeWidth, 15), time, fitted(time, kTimeWidth, font), Qt::AlignRight);
    }
    if (kind_ == Kind::ShootDay) {
        const QString setup = QString::number(setupNumber(row));
        drawText(pass, cell(kSetupX, 2, kSetupWidth, 15), setup, fitted(setup, kSetupWidth, font),
                 Qt::AlignRight);
    }
    Q_UNUSED(height);
}

// Needs `pageHasVfx` and `lastBottom` as the finished page left them, so it has to come before
// nextPage, which resets both.
void ReportEditorLog::endRowsOfPage(ReportLayoutPass &pass, Walk &walk)
{
    if (!walk.pageHasVfx)
        return;
    drawText(pass, QRectF(printInfo().leftMargin() + kDescriptionX, walk.lastBottom, 100, 12),
             QStringLiteral("* - VFX shot"), reportFont(), Qt::AlignLeft);
}

void ReportEditorLog::nextPage(ReportLayoutPass &pass, Walk &walk, bool headings)
{
    // Numbered before the turn, while the pass still stands on the page being finished.
    addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
    pass.newPage();
    addHeaderForPage(pass, pass.page(), headings);
    walk.y = bodyTop(pass.page());
    walk.room = pageBudget();
    // Forgetting the slate, take, rolls and descriptions makes the next row print them in full, so
    // that each page can be read by itself. The sets of circled rolls are kept, as a circle
    // belongs to the whole report.
    walk.previousSlates.clear();
    walk.descriptions.clear();
    walk.previousTake.clear();
    walk.previousRoll.clear();
    walk.previousSound.clear();
    walk.pageHasVfx = false;
    walk.lastBottom = walk.y;
}

void ReportEditorLog::layout(ReportLayoutPass &pass)
{
    const qreal budget = pageBudget();
    const QFont font = reportFont();
    const qreal line = lineHeight(font);
    const qreal L = printInfo().leftMargin();
    addHeaderForPage(pass, 0, true);
    Walk walk;
    walk.y = bodyTop(0);
    walk.room = budget;
    walk.lastBottom = walk.y;
    for (;;) {
        pass.checkpoint(walk);
        if (walk.row >= editorLog_.size())
            break;
        const CompleteClip &row = *editorLog_.at(walk.row);
        const QString slates = row.shot ? row.shot->slates() : QString();
        // A shot is taken to begin where the slate text differs from the row before, so
        // neighbouring rows with the same slate print as one block.
        bool begins = walk.previousSlates != slates;
        if (begins)
            walk.descriptions.clear();
        Measured m = measureRow(row, begins ? QString() : walk.descriptions.value(cameraKey(row)), begins);
        measureRolls(walk, row, m);
        const bool vfx = isVfx(row);
        // Room for the footnote is needed if the page has a VFX row already or this one would be
        // its first. It reads the walk afresh on each call, so after a page turn only the current
        // row counts.
        const auto footnote = [&] { return walk.pageHasVfx || vfx ? kVfxFootnote : 0; };
        const bool atTop = walk.room >= budget;
        // With 100 points left, a VFX row of 90 needs 105 and does not fit, though a plain one
        // would if no VFX row came before it. A row already at the top of a page is never moved,
        // as another page would offer no more room; it is split instead.
        if (m.height + footnote() > walk.room && !atTop) {
            // A row that fits a page, or whose first lines do not fit here, opens the next page; a row
            // taller than a page begins here and goes on over the next.
            const bool fitsAPage = m.height + (vfx ? kVfxFootnote : 0) <= budget;
            if (fitsAPage || walk.room - footnote() < std::max<qreal>(34, line * 2 + 4)) {
                endRowsOfPage(pass, walk);
                nextPage(pass, walk, true);
                // The row was measured as it would stand on the old page. Now it opens a page, so
                // its slate, description and rolls are printed again and its height can grow; both
                // measures have to be repeated.
                begins = true;
                m = measureRow(row, QString(), true);
                measureRolls(walk, row, m);
            }
        }
        // The row, in as many parts as the pages it needs.
        qsizetype firstLine = 0;
        qreal partHeight = m.height;
        bool firstPart = true;
        for (;;) {
            const qreal room = walk.room - footnote();
            const bool last = partHeight <= room;
            const qreal height = last ? partHeight : room;
            // A part that is not the last takes the whole lines that fit: 100 points with lines of
            // 11 give 96 / 11, so 8. At least one line is taken, so each turn of the loop moves
            // forward.
            const qsizetype lines =
                last ? m.lineCount() - firstLine : std::max<qsizetype>(1, qsizetype((room - 4) / line));
            drawRowBoxesAtY(pass, walk.y, height, !(begins && firstPart));
            // Later parts carry only the wrapped texts, so the slate, take and rolls are not
            // repeated over the page break.
            if (firstPart)
                drawRowCells(pass, walk, row, m, walk.y, height, begins);
            const qreal textTop = walk.y + 2;
            drawLines(pass, QRectF(L + kDescriptionX, textTop, kDescriptionWidth, height), m.descriptionLines,
                      firstLine, lines, font, Qt::AlignLeft);
            drawLines(pass, QRectF(L + kLensX, textTop, kLensWidth, height), m.lensLines, firstLine, lines,
                      font, Qt::AlignLeft);
            drawLines(pass, QRectF(L + kCommentsX, textTop, commentsWidth(), height), m.commentLines,
                      firstLine, lines, font, Qt::AlignLeft);
            walk.pageHasVfx = walk.pageHasVfx || vfx;
            walk.y += height;
            walk.room -= height;
            walk.lastBottom = walk.y;
            if (last)
                break;
            firstLine += lines;
            firstPart = false;
            endRowsOfPage(pass, walk);
            nextPage(pass, walk, true);
            // Only the lines still to print count now: of 20 lines with 8 printed, 12 remain,
            // which at 11 points a line need 136.
            partHeight = std::max<qreal>(18, qreal(m.lineCount() - firstLine) * line + 4);
        }
        // Recorded after the last part, since a page turn within the row clears these fields. The
        // next row on that page is thus still compared with this one.
        walk.descriptions.insert(cameraKey(row), m.description);
        walk.previousSlates = slates;
        walk.previousRoll = row.cameraRoll ? row.cameraRoll->rollNumber() : QString();
        walk.previousSound = row.clip ? row.clip->soundRoll() : QString();
        ++walk.row;
    }
    if (!leftOutNote_.isEmpty()) {
        // The note stands 6 points below the table with 6 more beneath it, hence the 12 added to
        // its height. Moving `lastBottom` as well puts the VFX footnote under the note and not
        // across it.
        const QRectF box(L + 4, walk.y + 6, rightEdge() - L - 8, 0);
        const qreal height = heightOfText(leftOutNote_, font, box.width());
        drawText(pass, QRectF(box.topLeft(), QSizeF(box.width(), height)), leftOutNote_, font, Qt::AlignLeft);
        walk.y += height + 12;
        walk.room -= height + 12;
        walk.lastBottom = walk.y;
    }
    // The flag travels in the walk, so a walk that is already in the notes neither draws the
    // footnote again nor takes its room a second time.
    if (!walk.inNotes) {
        endRowsOfPage(pass, walk);
        if (walk.pageHasVfx) {
            walk.y += kVfxFootnote;
            walk.room -= kVfxFootnote;
        }
        walk.inNotes = true;
    }
    // The notes go on below the rows on the same page; the pages they turn to have no column
    // headings, as no table follows.
    layoutDayNotes(*this, pass, walk, editorNotes_, budget, [&] { nextPage(pass, walk, false); });
    addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
}
