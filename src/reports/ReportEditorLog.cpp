#include "reports/ReportEditorLog.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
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

#include <QPainter>
#include <QSet>

#include <algorithm>
#include <cmath>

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
constexpr qreal kVfxFootnote = 15;
const QColor kLightGrey(0xaa, 0xaa, 0xaa);

QString cameraKey(const CompleteClip &row)
{
    return row.camera ? row.camera->cameraTypeTitle() : QString();
}

QString shotAndCamera(const CompleteClip &row)
{
    return (row.shot ? row.shot->shotUUID() : QString()) + QLatin1Char('|') +
           (row.camera ? row.camera->cameraUUID() : QString());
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
    qreal height = 18;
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
    QHash<QString, QString> descriptions;
    QString previousTake;
    QString previousRoll;
    QString previousSound;
    bool pageHasVfx = false;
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

std::unique_ptr<ReportEditorLog> ReportEditorLog::forShootDay(std::shared_ptr<Production> production,
                                                              std::shared_ptr<StripBoardDay> shootDay,
                                                              qint64 version, qint64 sortOrder,
                                                              const PrintInfo &printInfo, bool vfxOnly)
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
    p.retainCompleteClipsForStripBoardDayUUIDOfShotTypeIncludeIncompleteClipsCircleTakesOnly(
        clips, shootDay->stripBoardDayUUID(), QString(), false, false);
    RecordList<CompleteClip> dropped;
    for (const auto &row : std::as_const(clips)) {
        if (!vfxOnly || isVfx(*row))
            report->editorLog_.append(row);
        else
            dropped.append(row);
    }
    p.releaseCompleteClipsAlsoDeleting(dropped, false);
    if (report->editorLog_.isEmpty() && report->editorNotes_.isEmpty())
        return nullptr;
    p.sortClipsForFaceSheet(report->editorLog_);
    report->numberSetups();
    if (p.settingValueForKey(KORVANEEditorLogCircleOnlyFlag) == QStringLiteral("1")) {
        RecordList<CompleteClip> kept;
        dropped.clear();
        for (const auto &row : std::as_const(report->editorLog_)) {
            if (row->clip && row->clip->clipStatus() == QStringLiteral("Circle"))
                kept.append(row);
            else
                dropped.append(row);
        }
        p.releaseCompleteClipsAlsoDeleting(dropped, false);
        report->editorLog_ = kept;
    }
    if (sortOrder == ShotOrder)
        p.sortClipsForFaceSheet(report->editorLog_);
    else if (sortOrder == CameraRollOrder)
        sortRecords(report->editorLog_, &Production::sortByCameraRoll);
    report->showSceneNumbers_ = ReportClipTexts::settingIsOn(p, KORVANEShowSceneNumbersOnReportsFlag);
    report->setReportTitles(vfxOnly ? QStringLiteral("VFX SHOTS") : QStringLiteral("DAILY EDITOR'S LOG"));
    report->finishGathering();
    return report;
}

ReportEditorLog::ReportEditorLog(std::shared_ptr<Production> production, std::shared_ptr<Scene> scene,
                                 const PrintInfo &printInfo)
    : ReportPageFrame(std::move(production), printInfo), kind_(Kind::Scene), scene_(std::move(scene))
{
    Production &p = *this->production();
    if (scene_) {
        p.retainCompleteClipsForSceneUUIDsOfShotTypeExludingShotUUIDIncludeIncompleteClips(
            editorLog_, {scene_->sceneUUID()}, QString(), QString(), false);
        p.sortClipsForFaceSheet(editorLog_);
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
    if (episode && p.totalEpisodes() >= 2)
        report->setEpisode(episode);
    RecordList<Scene> scenes;
    p.retainScenesCurrentForEpisodeUUID(scenes, episodeUUID);
    sortRecords(scenes, sortBySortOrder<Scene>);
    QSet<QString> listed;
    for (const auto &scene : std::as_const(scenes)) {
        RecordList<CompleteClip> clips;
        RecordList<CompleteClip> dropped;
        p.retainCompleteClipsForSceneUUIDsOfShotTypeExludingShotUUIDIncludeIncompleteClips(
            clips, {scene->sceneUUID()}, QString(), QString(), false);
        p.sortClipsForFaceSheet(clips);
        for (const auto &row : std::as_const(clips)) {
            const QString key = row->clip ? row->clip->clipUUID() : row->completeClipUUID;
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
    report->showSceneNumbers_ = true;
    report->setReportTitles(QStringLiteral("EDITOR'S LOG BY SCENE"));
    report->finishGathering();
    return report;
}

ReportEditorLog::~ReportEditorLog()
{
    if (const auto &p = production()) {
        p->releaseCompleteClipsAlsoDeleting(editorLog_, false);
        p->releaseStripBoardDayNotesAlsoDeleting(editorNotes_, false);
    }
    editorLog_.clear();
    editorNotes_.clear();
}

void ReportEditorLog::finishGathering()
{
    takeTexts_ = ReportClipTexts::takeTexts(*production(), editorLog_);
    invalidateLayout();
}

void ReportEditorLog::numberSetups()
{
    // Each camera of each shot is one setup; a camera whose setup link names the camera being numbered
    // shares its number.
    qint64 counter = 0;
    QSet<QString> numbered;
    for (const auto &c : std::as_const(editorLog_)) {
        const QString key = shotAndCamera(*c);
        if (numbered.contains(key))
            continue;
        ++counter;
        setupNumbers_.insert(c->completeClipUUID, counter);
        const QString camera = c->camera ? c->camera->cameraUUID() : QString();
        for (const auto &e : std::as_const(editorLog_)) {
            const bool linked = !camera.isEmpty() && e->camera && e->camera->setupUUID() == camera;
            if (linked || shotAndCamera(*e) == key) {
                setupNumbers_.insert(e->completeClipUUID, counter);
                numbered.insert(shotAndCamera(*e));
            }
        }
        numbered.insert(key);
    }
    // A linked camera numbered before the camera it names took a number of its own first; the numbers the
    // rows keep are closed up so that none is skipped.
    QList<qint64> used = setupNumbers_.values();
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    QHash<qint64, qint64> closedUp;
    for (qsizetype i = 0; i < used.size(); ++i)
        closedUp.insert(used.at(i), i + 1);
    for (auto it = setupNumbers_.begin(); it != setupNumbers_.end(); ++it)
        it.value() = closedUp.value(it.value());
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
    return paperSize().height() - printInfo().topMargin() - printInfo().bottomMargin() - 52 - 40 - 25;
}

qreal ReportEditorLog::rightEdge() const
{
    return paperSize().width() - printInfo().rightMargin();
}

qreal ReportEditorLog::commentsWidth() const
{
    return kind_ == Kind::ShootDay ? 176 : 192;
}

QString ReportEditorLog::rowDescription(const CompleteClip &row) const
{
    return ReportClipTexts::description(*production(), row);
}

QString ReportEditorLog::prefixOfShot(const CompleteClip &row) const
{
    QString prefix;
    if (showSceneNumbers_)
        prefix =
            QStringLiteral("%1(s): %2")
                .arg(localized(QStringLiteral("SCENE")), ReportClipTexts::sceneNumbers(*production(), row));
    if (showShootDay_) {
        if (!prefix.isEmpty())
            prefix += QLatin1Char('\n');
        prefix += QStringLiteral("\nShot on Day: %1").arg(row.shootDay ? row.shootDay->title() : QString());
    }
    return prefix;
}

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
            text = m.description == previousDescription ? QString() : m.description;
        } else {
            text = prefixOfShot(row);
            if (!text.isEmpty() && !m.description.isEmpty())
                text += QLatin1Char('\n');
            text += m.description;
        }
        m.descriptionLines = wrappedLines(text, font, kDescriptionWidth);
        const qreal M = qreal(m.descriptionLines.size()) * line;
        height = beginsShot && M < 30 ? 34 : M + 4;
        height = std::max<qreal>(height, 18);
    } else {
        m.description.clear();
    }
    const QString comments = ReportClipTexts::comments(*production(), row);
    m.commentLines = wrappedLines(comments, font, commentsWidth());
    height = std::max(height, qreal(m.commentLines.size()) * line + 4);
    const QString lens = row.cameraSetting ? row.cameraSetting->lens() : QString();
    m.lensLines = wrappedLines(lens, font, kLensWidth);
    height = std::max(height, qreal(m.lensLines.size()) * line + 4);
    if (beginsShot) {
        // The slate shrinks to fit its cell; a slate that does not fit at the floor wraps, and the take
        // below it moves down.
        m.slate = row.shot ? row.shot->slates().trimmed() : QString();
        m.slateFont = fittedFont(m.slate, systemFont(15, true), kSlateWidth - 0.01);
        m.slateLines = wrappedLines(m.slate, m.slateFont, kSlateWidth);
        const qreal slateHeight = std::max<qreal>(15, qreal(m.slateLines.size()) * lineHeight(m.slateFont));
        m.takeOffset = slateHeight + 2;
        height = std::max(height, m.takeOffset + 17);
    }
    m.height = height;
    return m;
}

void ReportEditorLog::addHeaderForPage(ReportLayoutPass &pass, int page, bool includeColumnHeaders)
{
    if (!pass.painter())
        return;
    ReportPageFrame::addHeaderForPage(pass, page);
    if (!includeColumnHeaders) {
        addRule(pass, page);
        return;
    }
    const QRectF band = rectForColumnHeadings(page);
    if (!pass.needsDrawing(band.adjusted(0, -3, 0, 7)))
        return;
    const QFont font = systemFont(8);
    struct Heading {
        const char *text;
        qreal x;
        qreal dy;
        qreal width;
        int alignment;
    };
    const Heading headings[] = {
        {"Slate", 0, -3, 45, Qt::AlignHCenter},     {"Take #", 0, 7, 45, Qt::AlignHCenter},
        {"Description", 41, 7, 170, Qt::AlignLeft}, {"CR", 199, 7, 37, Qt::AlignHCenter},
        {"SR", 236, 7, 30, Qt::AlignHCenter},       {"Time", 264, 7, 30, Qt::AlignHCenter},
        {"Lens", 292, 7, 35, Qt::AlignLeft},        {"Comments", 335, 7, 142, Qt::AlignLeft},
    };
    for (const Heading &h : headings)
        drawText(pass, QRectF(band.left() + h.x, band.top() + h.dy, h.width, 12), QString::fromLatin1(h.text),
                 font, h.alignment | Qt::AlignTop);
    if (kind_ == Kind::ShootDay)
        drawText(pass, QRectF(band.left() + 515, band.top() + 7, 20, 12), QStringLiteral("SU"), font,
                 Qt::AlignLeft | Qt::AlignTop);
}

void ReportEditorLog::drawRowBoxesAtY(ReportLayoutPass &pass, qreal y, qreal height, bool startAtTake)
{
    QPainter *painter = pass.painter();
    const qreal L = printInfo().leftMargin();
    const qreal R = rightEdge();
    if (!painter || !pass.needsDrawing(QRectF(L, y, R - L, height)))
        return;
    painter->save();
    painter->setPen(QPen(startAtTake ? kLightGrey : QColor(Qt::black), 1));
    painter->drawLine(QPointF(startAtTake ? L + 45 : L, y), QPointF(R, y));
    painter->setPen(QPen(kLightGrey, 1));
    if (!startAtTake)
        painter->drawLine(QPointF(L, y + 15), QPointF(L + 40, y + 15));
    painter->drawLine(QPointF(R, y), QPointF(R, y + height));
    painter->drawLine(QPointF(R, y + height), QPointF(L + 40, y + height));
    QList<qreal> columns = {40, 200, 237, 267, 292, 332};
    if (kind_ == Kind::ShootDay)
        columns << 512;
    for (const qreal x : std::as_const(columns))
        painter->drawLine(QPointF(L + x, y), QPointF(L + x, y + height));
    painter->restore();
}

void ReportEditorLog::drawMark(ReportLayoutPass &pass, const QRectF &rect, bool oval)
{
    QPainter *painter = pass.painter();
    if (!painter || !pass.needsDrawing(rect))
        return;
    painter->save();
    painter->setPen(QPen(kLightGrey, 1));
    painter->setBrush(Qt::NoBrush);
    if (oval)
        painter->drawEllipse(rect);
    else
        painter->drawRect(rect);
    painter->restore();
}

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

    if (!row.cameraRoll) {
        drawText(pass, cell(kCameraRollX, 2, kCameraRollWidth, 15),
                 ReportClipTexts::isWildTrack(row) ? QStringLiteral("n/a") : QStringLiteral("?"), font,
                 Qt::AlignHCenter);
    } else {
        const QString number = row.cameraRoll->rollNumber();
        if (walk.previousRoll.isEmpty() || walk.previousRoll != number) {
            const QString text = ReportClipTexts::cameraRollText(*production(), *row.cameraRoll);
            drawText(pass, cell(kCameraRollX, 2, kCameraRollWidth, 15), text,
                     fitted(text, kCameraRollWidth, systemFont(10)), Qt::AlignHCenter);
        }
        if (!walk.cameraRollsSeen.contains(row.cameraRoll->cameraRollUUID())) {
            drawMark(pass, cell(kCameraRollX, 1, kCameraRollWidth, 16), true);
            walk.cameraRollsSeen.insert(row.cameraRoll->cameraRollUUID());
        }
    }
    const QString sound = row.clip ? row.clip->soundRoll() : QString();
    if (sound.isEmpty()) {
        drawText(pass, cell(kSoundRollX, 2, kSoundRollWidth, 15), QStringLiteral("?"), font,
                 Qt::AlignHCenter);
    } else {
        if (walk.previousSound.isEmpty() || walk.previousSound != sound)
            drawText(pass, cell(kSoundRollX, 2, kSoundRollWidth, 15), sound,
                     fitted(sound, kSoundRollWidth, systemFont(10)), Qt::AlignHCenter);
        if (!walk.soundRollsSeen.contains(sound)) {
            drawMark(pass, cell(kSoundRollX, 1, kSoundRollWidth, 16), true);
            walk.soundRollsSeen.insert(sound);
        }
    }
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

void ReportEditorLog::endRowsOfPage(ReportLayoutPass &pass, Walk &walk)
{
    if (!walk.pageHasVfx)
        return;
    drawText(pass, QRectF(printInfo().leftMargin() + kDescriptionX, walk.lastBottom, 100, 12),
             QStringLiteral("* - VFX shot"), reportFont(), Qt::AlignLeft);
}

void ReportEditorLog::nextPage(ReportLayoutPass &pass, Walk &walk, bool headings)
{
    addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
    pass.newPage();
    addHeaderForPage(pass, pass.page(), headings);
    walk.y = bodyTop(pass.page());
    walk.room = pageBudget();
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
        bool begins = walk.previousSlates != slates;
        if (begins)
            walk.descriptions.clear();
        Measured m = measureRow(row, begins ? QString() : walk.descriptions.value(cameraKey(row)), begins);
        const bool vfx = isVfx(row);
        const auto footnote = [&] { return walk.pageHasVfx || vfx ? kVfxFootnote : 0; };
        const bool atTop = walk.room >= budget;
        if (m.height + footnote() > walk.room && !atTop) {
            // A row that fits a page, or whose first lines do not fit here, opens the next page; a row
            // taller than a page begins here and goes on over the next.
            const bool fitsAPage = m.height + (vfx ? kVfxFootnote : 0) <= budget;
            if (fitsAPage || walk.room - footnote() < std::max<qreal>(34, line * 2 + 4)) {
                endRowsOfPage(pass, walk);
                nextPage(pass, walk, true);
                begins = true;
                m = measureRow(row, QString(), true);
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
            const qsizetype lines =
                last ? m.lineCount() - firstLine : std::max<qsizetype>(1, qsizetype((room - 4) / line));
            drawRowBoxesAtY(pass, walk.y, height, !(begins && firstPart));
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
            partHeight = std::max<qreal>(18, qreal(m.lineCount() - firstLine) * line + 4);
        }
        walk.descriptions.insert(cameraKey(row), m.description);
        walk.previousSlates = slates;
        walk.previousRoll = row.cameraRoll ? row.cameraRoll->rollNumber() : QString();
        walk.previousSound = row.clip ? row.clip->soundRoll() : QString();
        ++walk.row;
    }
    if (!walk.inNotes) {
        endRowsOfPage(pass, walk);
        if (walk.pageHasVfx) {
            walk.y += kVfxFootnote;
            walk.room -= kVfxFootnote;
        }
        walk.inNotes = true;
    }
    const QFont noteFont = helvetica(10);
    const qreal noteLine = lineHeight(noteFont);
    const qreal noteWidth = paperSize().width() - L - printInfo().rightMargin() - 2;
    for (;;) {
        pass.checkpoint(walk);
        if (walk.note >= editorNotes_.size())
            break;
        const auto note = production()->getNoteForUUID(editorNotes_.at(walk.note)->noteUUID());
        const QStringList lines = note ? wrappedLines(note->note(), noteFont, noteWidth) : QStringList();
        const QColor color = note && !note->textColor().isEmpty() ? colorFromColorString(note->textColor())
                                                                  : QColor(Qt::black);
        qreal height = std::trunc(qreal(lines.size()) * noteLine);
        if (height > walk.room && walk.room < budget && (height <= budget || walk.room < noteLine + 1))
            nextPage(pass, walk, false);
        // A note taller than what is left goes on over the next pages, split at a line.
        qsizetype first = 0;
        for (;;) {
            const bool last = height <= walk.room;
            const qsizetype count =
                last ? lines.size() - first : std::max<qsizetype>(1, qsizetype(walk.room / noteLine));
            const qreal partHeight = last ? height : std::trunc(qreal(count) * noteLine);
            drawLines(pass, QRectF(L, walk.y, noteWidth, partHeight), lines, first, count, noteFont,
                      Qt::AlignLeft, color.isValid() ? color : QColor(Qt::black));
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
    addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
}
