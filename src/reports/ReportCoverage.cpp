/*
 * Collects take photos and lays them out in a grid under captions. The constructor gathers them
 * for one scene by way of forEachKeeperTake(), while forShootDay() builds a report without a scene
 * and fills the same list from the day's clips. layout() then walks that list, placing each photo
 * and breaking pages, and drawPhoto() does the painting. Lists fetched on the way are given back
 * at once, but the photos are held until the destructor.
 */
#include "reports/ReportCoverage.h"

#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotScene.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakePhoto.h"

#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <cmath>

ReportCoverage::ReportCoverage(std::shared_ptr<Production> production, std::shared_ptr<Scene> scene,
                               const PrintInfo &printInfo)
    : ReportPageFrame(std::move(production), printInfo), scene_(std::move(scene))
{
    // forShootDay() passes no scene and sets up the titles and photos itself. With a scene, a
    // production is required from here on.
    if (!scene_)
        return;
    Production &p = *this->production();
    setEpisode(p.getEpisodeForUUID(scene_->episodeUUID()));
    setReportTitles(reportTitle());
    forEachKeeperTake(p, scene_->sceneUUID(), [&](const std::shared_ptr<Take> &take) {
        p.retainTakePhotosForTakeUUID(takePhotos_, take->takeUUID());
        // True carries the walk on to the next take; the photos of all the takes gather in one
        // list.
        return true;
    });
}

std::unique_ptr<ReportCoverage> ReportCoverage::forShootDay(std::shared_ptr<Production> production,
                                                            std::shared_ptr<StripBoardDay> shootDay,
                                                            qint64 version, const PrintInfo &printInfo)
{
    if (!production || !shootDay)
        return nullptr;
    auto report = std::make_unique<ReportCoverage>(production, nullptr, printInfo);
    report->setShootDay(shootDay, version);
    report->setReportTitles(QStringLiteral("DAILY COVERAGE"));
    Production &p = *production;
    const bool allPhotos = p.settingValueForKey(KORVANECoverageIncludeAllPhotosFlag).toLongLong() != 0;
    RecordList<CompleteClip> clips;
    // With the setting on, the day's "SHOT" clips count whether circled or not; with it off or
    // unset, only the circled ones do.
    p.retainCompleteClips(clips, {.stripBoardDayUUID = shootDay->stripBoardDayUUID(),
                                  .shotType = QStringLiteral("SHOT"),
                                  .circleTakesOnly = !allPhotos});
    p.sortClipsForFaceSheet(clips);
    QSet<QString> takes;
    for (const auto &row : std::as_const(clips)) {
        // One take can have several clips, for instance one per camera. Its photos are fetched at
        // its first clip only, or they would appear once for each clip.
        if (!row->take || takes.contains(row->take->takeUUID()))
            continue;
        takes.insert(row->take->takeUUID());
        p.retainTakePhotosForTakeUUID(report->takePhotos_, row->take->takeUUID());
    }
    // Done before the test for photos, so the clips are given back on both ways out.
    p.releaseCompleteClipsAlsoDeleting(clips, false);
    // A day without photos gives no report at all, unlike a scene, so callers must test for null.
    if (report->takePhotos_.isEmpty())
        return nullptr;
    // The photos came in after construction, and the page layout depends on them.
    report->invalidateLayout();
    return report;
}

ReportCoverage::~ReportCoverage()
{
    // The base class is still whole while this body runs, so its production can be used to give
    // the photos back.
    if (const auto &p = production())
        p->releaseTakePhotosAlsoDeleting(takePhotos_, false);
    takePhotos_.clear();
}

void ReportCoverage::forEachKeeperTake(Production &production, const QString &sceneUUID,
                                       const std::function<bool(const std::shared_ptr<Take> &)> &visit)
{
    RecordList<ShotScene> shotScenes;
    // Set up before the fetch, so the list is given back however the function is left, including
    // the early return below.
    const auto releaseShotScenes = qScopeGuard([&] {
        production.releaseShotScenesAlsoDeleting(shotScenes, false);
        shotScenes.clear();
    });
    production.retainShotScenesForSceneUUID(shotScenes, sceneUUID);
    for (const auto &shotScene : std::as_const(shotScenes)) {
        RecordList<Take> takes;
        // Runs at the end of each turn of the loop, so the takes of one shot at a time are held.
        const auto releaseTakes = qScopeGuard([&] {
            production.releaseTakesAlsoDeleting(takes, false);
            takes.clear();
        });
        production.retainTakesForShotUUID(takes, shotScene->shotUUID());
        sortRecords(takes, sortByTakeNumber<Take>);
        // A take without a keeper clip is skipped and the walk goes on. A false from `visit`
        // returns from the whole function, leaving out the remaining shots too.
        for (const auto &take : std::as_const(takes))
            if (production.anyKeeperClipsForTakeUUID(take->takeUUID()) && !visit(take))
                return;
    }
}

bool ReportCoverage::sceneHasCoveragePhotos(Production &production, const Scene &scene)
{
    bool found = false;
    forEachKeeperTake(production, scene.sceneUUID(), [&](const std::shared_ptr<Take> &take) {
        RecordList<TakePhoto> photos;
        production.retainTakePhotosForTakeUUID(photos, take->takeUUID());
        // Read before the photos are given back. The answer below then ends the walk at the first
        // take that has one.
        found = !photos.isEmpty();
        production.releaseTakePhotosAlsoDeleting(photos, false);
        return !found;
    });
    return found;
}

QString ReportCoverage::reportTitle() const
{
    if (shootDay())
        return headerTitle();
    return QStringLiteral("COVERAGE SCENE %1").arg(scene_ ? scene_->sceneNumber() : QString());
}

QString ReportCoverage::screenPlayTitle() const
{
    return headerScreenPlayTitle();
}

qreal ReportCoverage::firstRowTop(int page) const
{
    return listTop(page);
}

qreal ReportCoverage::pageRoom() const
{
    // Cut to whole points, as layout() does with the room left after each row.
    return std::trunc(bodyRoom(5));
}

QSizeF ReportCoverage::fittedPhotoSize(const QSizeF &imageSize)
{
    // A size without width or height has no aspect, and the division below would fail on it. The
    // result is then an invalid size.
    if (imageSize.isEmpty())
        return {};
    const qreal aspect = imageSize.width() / imageSize.height();
    qreal width = 0;
    qreal height = 0;
    if (aspect * workingImageHeight < workingImageHeight) {
        // Taller than wide: as high as the box allows.
        height = maxPhotoHeight;
        width = aspect * height;
        while (width > maxPhotoWidth) {
            height -= 1;
            width = aspect * height;
        }
    } else {
        // A 500 x 400 image has aspect 1.25, so a width of 125 gives a height of 100. The width
        // steps down until the height fits, ending at 112 x 89.6.
        width = maxPhotoWidth;
        height = width / aspect;
        while (height > maxPhotoHeight) {
            width -= 1;
            height = width / aspect;
        }
    }
    return {width, height};
}

void ReportCoverage::drawPhoto(ReportLayoutPass &pass, const TakePhoto &photo, int column, qreal rowTop)
{
    const qreal L = printInfo().leftMargin();
    const QRectF row(L, rowTop, paperSize().width() - L - printInfo().rightMargin(), rowHeight);
    QPainter *painter = pass.painter();
    // Leaves before the records are looked up and the image is decoded. layout() moves on by
    // itself, so skipping a photo here does not shift the ones after it.
    if (!painter || !pass.needsDrawing(row))
        return;
    // Columns count from 1, so column 3 starts 270 points right of the margin.
    const qreal x = L + (column - 1) * columnWidth;
    Production &p = *production();
    const auto take = p.getTakeForUUID(photo.takeUUID());
    const auto shot = take ? p.getShotForUUID(take->shotUUID()) : nullptr;
    drawText(pass, QRectF(x, rowTop + captionTop, columnWidth, captionHeight),
             QStringLiteral("%1 - %2").arg(shot ? shot->slates() : QString(),
                                           take ? take->displayTakeNumber() : QString()),
             helvetica(10), Qt::AlignLeft | Qt::AlignTop);

    // A photo whose stored copy is no image keeps its caption and its cell, with the box left empty.
    const QImage image = QImage::fromData(photo.getPhoto());
    if (image.isNull())
        return;
    // The photo is brought to a working size first, so the page holds a small copy of it however large the
    // stored one is.
    const qreal aspect = qreal(image.width()) / qreal(image.height());
    // The width is already worked out from the aspect, so the scaling need not keep it again. The
    // floor of 1 is for very narrow images: 10 x 4000 would round to a width of 0.
    const QImage working = image.scaled(
        QSize(std::max(1, int(std::lround(aspect * workingImageHeight))), int(workingImageHeight)),
        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Taken from the full image, so the rounding of the working copy's width does not alter the
    // drawn shape.
    const QSizeF size = fittedPhotoSize(image.size());
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(QPointF(x, rowTop + photoTop), size), working);
    painter->restore();
}

void ReportCoverage::layout(ReportLayoutPass &pass)
{
    // Holds all that the loop carries from one photo to the next and goes to checkpoint() whole.
    // Anything new that must last between photos belongs in here, not in a separate local.
    struct Walk {
        qsizetype photo = 0;
        int column = 0;
        qreal rowTop = 0;
        qreal room = 0;
    };
    addHeaderForPage(pass, 0);
    Walk walk{0, 0, firstRowTop(0), pageRoom()};
    for (;;) {
        pass.checkpoint(walk);
        if (walk.photo >= takePhotos_.size())
            break;
        // The column starts at 0 and is raised first, so the first photo lands in column 1 and the
        // fifth wraps to a new row. Wrapping only when a photo is waiting avoids an empty last
        // page.
        if (++walk.column > photosPerRow) {
            walk.column = 1;
            walk.rowTop += rowHeight;
            // The room is counted from the top of the current row. Starting from 500 it goes 394,
            // 288, 182, then 76, which is under 106, so the page holds four rows and the 17th
            // photo opens the next.
            const qreal room = std::trunc(walk.room - rowHeight);
            if (room < rowHeight) {
                // The finished page gets its number before newPage(), while pass.page() still
                // means that page.
                addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
                pass.newPage();
                addHeaderForPage(pass, pass.page());
                walk.rowTop = firstRowTop(pass.page());
                walk.room = pageRoom();
            } else {
                walk.room = room;
            }
        }
        drawPhoto(pass, *takePhotos_.at(walk.photo), walk.column, walk.rowTop);
        ++walk.photo;
    }
    // Numbers the last page, which no page break closed; with no photos that is the only page.
    addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
}
