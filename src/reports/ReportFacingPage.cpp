// The facing page: which clips it holds, how a row is measured, and the walk over its pages that both counts
// and draws them.

#include "reports/ReportFacingPage.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/Records.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraLine.h"
#include "platform/data/records/CameraLinePart.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/ColorTemperatureType.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/FOrTStopType.h"
#include "platform/data/records/FrameRateType.h"
#include "platform/data/records/ISOType.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptPage.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/SelectType.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotScene.h"
#include "platform/data/records/ShutterAngleType.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakePhoto.h"
#include "platform/util/StringUtil.h"
#include "reports/ReportClipTexts.h"
#include "reports/ReportDayLog.h"
#include "reports/ReportOptionsFacingPage.h"
#include "reports/TakesLeftOut.h"

#include <QDate>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

// The widths at which a row's description and comments are wrapped when its height is measured;
// text drawn narrower would need more height than the row was given.
constexpr qreal kDescriptionWidth = 176;
constexpr qreal kCommentsWidth = 219;

QFont body()
{
    return ReportPageFrame::helvetica(10);
}

// Cuts toward zero, so 623.9 gives 623 and a page is never credited with room it lacks.
qint64 trunc64(double value)
{
    return qint64(value);
}

// The type is compared without regard to case, and a clip without a shot does not count as one.
bool isWildTrack(const CompleteClip &clip)
{
    return clip.shot && clip.shot->shotType().toUpper() == QStringLiteral("WILD TRACK");
}

// "label: value" items joined by ", ".
void addItem(QStringList &items, bool on, const char *label, const QString &value)
{
    // An empty value drops its label too, so the joined line has no bare labels or doubled commas.
    if (on && !value.isEmpty())
        items << QStringLiteral("%1: %2").arg(localized(QString::fromLatin1(label)), value);
}

// A record that was not found gives an empty title, which addItem() then leaves out.
template <typename T> QString titleOf(const std::shared_ptr<T> &record)
{
    return record ? record->title() : QString();
}

} // namespace

// initWithProduction:shootDay:scriptPage:sceneUUID:shotsIncluded:version:printInfo:
ReportFacingPage::ReportFacingPage(std::shared_ptr<Production> production,
                                   std::shared_ptr<StripBoardDay> shootDay,
                                   std::shared_ptr<ScriptPage> scriptPage, const QString &sceneUUID,
                                   QStringList &shotsIncluded, qint64 version, const PrintInfo &printInfo,
                                   const DayFacingClips *dayClips)
    : ReportPageFrame(std::move(production), printInfo), scriptPage_(std::move(scriptPage))
{
    Production &p = *this->production();
    setShootDay(shootDay, version);
    const QString pageEpisode = scriptPage_ ? scriptPage_->episodeUUID() : QString();
    // The episode of the latest script revision is preferred; without a revision the page's own
    // episode is used.
    scriptRevision_ = p.latestScriptRevisionForEpisodeUUID(pageEpisode);
    const QString episodeUUID = scriptRevision_ ? scriptRevision_->episodeUUID() : pageEpisode;
    setEpisode(p.getEpisodeForUUID(episodeUUID));
    // Must run before the first option() call, and before the take labels are made, which need the
    // pickup type read here.
    readOptions(KORVANEReportOptionsFacingPages);
    todaysShotsOnly_ = option(1);

    LeftOut leftOut;
    // Fills scenes_ and items_ and adds to the caller's shotsIncluded. Pages that share this list
    // depend on each other: a shot taken by one page is passed over by those built after it, so
    // they have to be built in page order.
    chooseFacingPageItems(p, shootDay, scriptPage_, sceneUUID, episodeUUID, todaysShotsOnly_, &shotsIncluded,
                          scenes_, items_, dayClips, &leftOut);
    anyFacingPageItems_ = !items_.isEmpty();
    leftOutNote_ = leftOut.note();
    showSceneNumbers_ = option(6);
    showShootDay_ = option(7);
    // Runs once the items are final, and before the pages are counted.
    claimShots();
    pageCount();
}

// Empty when nothing was left out. One scene number gives "scene 12", several give "scenes 12,
// 14".
QString ReportFacingPage::LeftOut::note() const
{
    if (clips <= 0)
        return {};
    return takesLeftOutNote(
        clips,
        (sceneNumbers.size() == 1 ? QStringLiteral("scene %1") : QStringLiteral("scenes %1"))
            .arg(sceneNumbers.join(QStringLiteral(", "))),
        QStringLiteral("the facing pages list"), takes);
}

// Narrows the candidate scenes to those on the page, reads their clips, and then decides for each
// shot and camera whether this page is the one to show it. The clips left in items stay retained
// and are the caller's to release; those not chosen are released here. shotsIncluded, dayClips and
// leftOut may be null: without leftOut the clips not complete are not looked at.
void ReportFacingPage::chooseFacingPageItems(Production &p, const std::shared_ptr<StripBoardDay> &shootDay,
                                             const std::shared_ptr<ScriptPage> &scriptPage,
                                             const QString &sceneUUID, const QString &episodeUUID,
                                             bool todaysShotsOnly, QStringList *shotsIncluded,
                                             RecordList<Scene> &scenesOnPage, RecordList<CompleteClip> &items,
                                             const DayFacingClips *dayClips, LeftOut *leftOut)
{
    // The candidate scenes: the day's, the one scene, or those of every day's shots; only those on the page.
    const bool shared = dayClips && shootDay;
    RecordList<Scene> candidates;
    // The shared list belongs to dayClips, so it is only borrowed here and is not released at the
    // end.
    if (shared) {
        candidates = dayClips->scenes();
    } else if (shootDay) {
        p.retainScenesForShotsOnStripBoardDayUUID(candidates, shootDay->stripBoardDayUUID());
    } else if (!sceneUUID.isEmpty()) {
        if (auto scene = p.getSceneForUUID(sceneUUID))
            candidates << scene;
    } else {
        p.retainScenesForShotsOnStripBoardDayUUID(candidates, QString());
    }
    if (scriptPage)
        p.retainScenesForScriptPagesInEpisodeUUID(scenesOnPage, {scriptPage}, episodeUUID);
    std::stable_sort(scenesOnPage.begin(), scenesOnPage.end(), sortBySortOrder<Scene>);
    // scenesOnPage keeps all the scenes of the page, while kept holds just those that are also
    // candidates; only the latter supply clips.
    QSet<QString> onPage;
    for (const auto &scene : std::as_const(scenesOnPage))
        onPage.insert(scene->sceneUUID());
    RecordList<Scene> kept;
    for (const auto &scene : std::as_const(candidates))
        if (onPage.contains(scene->sceneUUID()))
            kept << scene;
    std::stable_sort(kept.begin(), kept.end(), sortBySortOrder<Scene>);
    // The clips not marked Complete go through the same choice as the others: the page counts those it
    // would have faced.
    RecordList<CompleteClip> notComplete;
    if (leftOut && shared) {
        dayClips->retainClipsOfScenes(notComplete, kept, true);
    } else if (leftOut) {
        RecordList<CompleteClip> every;
        RecordList<CompleteClip> complete;
        p.retainCompleteClips(every,
                              {.sceneUUIDs = ClipQuery::sceneUUIDsOf(kept), .includeIncompleteClips = true});
        // A row without a clip record counts as complete, the same split as DayFacingClips makes.
        // The complete half is given back at once, since items gets its own read below.
        for (const auto &clip : std::as_const(every))
            (clip->clip && !clip->clip->takeComplete() ? notComplete : complete) << clip;
        p.releaseCompleteClipsAlsoDeleting(complete, false);
    }
    if (shared)
        dayClips->retainClipsOfScenes(items, kept);
    else
        p.retainCompleteClips(items, {.sceneUUIDs = ClipQuery::sceneUUIDsOf(kept)});
    // Collects the retained clips that will not be shown, from the day filter and from the final
    // choice, so they can be released in one call.
    RecordList<CompleteClip> dropped;
    if (todaysShotsOnly && shootDay) {
        // The clips not complete are filtered as well, or the note would count takes of other days
        // that this page would not have shown. A clip without a shoot day is dropped.
        for (RecordList<CompleteClip> *list : {&items, &notComplete}) {
            RecordList<CompleteClip> today;
            for (const auto &clip : std::as_const(*list))
                (clip->shootDay && clip->shootDay->stripBoardDayUUID() == shootDay->stripBoardDayUUID()
                     ? today
                     : dropped)
                    << clip;
            *list = today;
        }
    }
    p.sortClipsForFaceSheet(items);

    // A clip is selected on the page where its camera's first line begins (all takes of that camera of that
    // shot together); a camera without a line on the first page of the run that shows its scene.
    QSet<QString> marked;
    // Identifies one camera of one shot. It is finer than shotsIncludedKey(), which goes by camera
    // type and serves to compare between pages.
    const auto cameraKey = [](const CompleteClip &clip) {
        return (clip.shot ? clip.shot->shotUUID() : QString()) + QLatin1Char('|') +
               (clip.camera ? clip.camera->cameraUUID() : QString());
    };
    const QString pageNumber = scriptPage ? scriptPage->pageNumber() : QString();
    // Built from the complete clips alone; it tells a camera that will print rows from one whose
    // takes are all left out.
    QSet<QString> withCompleteTakes;
    for (const auto &clip : std::as_const(items))
        withCompleteTakes.insert(cameraKey(*clip));
    // Goes scene by scene because the parts on the page differ for each. A camera passed over
    // under one scene may still be marked under a later one, which is why passedOver starts empty
    // each time while marked carries on.
    for (const auto &scene : std::as_const(kept)) {
        RecordList<ScriptPart> parts;
        p.retainScriptPartsForSceneUUID(parts, scene->sceneUUID());
        QSet<QString> partsOnPage;
        for (const auto &part : std::as_const(parts))
            if (part->pageNumber() == pageNumber)
                partsOnPage.insert(part->scriptPartUUID());
        // What decides a clip is its shot's camera and the scene: the other clips of a camera already
        // passed over for this scene are passed over without reading its lines again.
        QSet<QString> passedOver;
        for (const auto &clip : items + notComplete) {
            const QString key = cameraKey(*clip);
            // Decided already: chosen for this page, passed over for this scene, or shown on an
            // earlier page.
            if (marked.contains(key) || passedOver.contains(key) ||
                (shotsIncluded && shotsIncluded->contains(shotsIncludedKey(*clip))))
                continue;
            bool mark = false;
            RecordList<CameraLine> lines;
            if (clip->camera)
                p.retainCameraLinesForCameraUUID(lines, clip->camera->cameraUUID());
            // Only the first camera line is looked at. A camera with none, or whose line has no
            // parts, has no starting place in the script, so other grounds decide.
            if (lines.isEmpty() || lines.front()->cameraLineParts().isEmpty()) {
                // (a camera whose takes are all left out prints nothing that would keep a later page from
                // counting them: they count on the scene's first page)
                mark = withCompleteTakes.contains(cameraKey(*clip)) ||
                       (!parts.isEmpty() && partsOnPage.contains(parts.front()->scriptPartUUID()));
            } else {
                // The first part that starts in a scene of this episode decides alone; parts that
                // start elsewhere are skipped. If such parts start on pages 12 and 13, the camera
                // is marked on page 12 and not on page 13.
                for (const auto &linePart : lines.front()->cameraLineParts()) {
                    const auto start = p.getScriptPartForUUID(linePart->scriptPartUUIDStart());
                    const auto startScene = start ? p.getSceneForUUID(start->sceneUUID()) : nullptr;
                    if (!startScene || startScene->episodeUUID() != episodeUUID)
                        continue;
                    // The set covers only the current scene's parts, so the start has to lie both
                    // in this scene and on this page.
                    mark = partsOnPage.contains(linePart->scriptPartUUIDStart());
                    break;
                }
            }
            p.releaseCameraLinesAlsoDeleting(lines, false);
            (mark ? marked : passedOver).insert(key);
        }
        p.releaseScriptPartsAlsoDeleting(parts, false);
    }
    RecordList<CompleteClip> selected;
    for (const auto &clip : std::as_const(items))
        (marked.contains(cameraKey(*clip)) ? selected : dropped) << clip;
    items = selected;
    p.releaseCompleteClipsAlsoDeleting(dropped, false);
    // Keys are added only after the choice is finished. Added during it, a second camera of the
    // same type on the same shot would look already printed and be lost.
    for (const auto &clip : std::as_const(items)) {
        const QString key = shotsIncludedKey(*clip);
        if (shotsIncluded && !shotsIncluded->contains(key))
            *shotsIncluded << key;
    }
    // The takes left out that this page would have faced.
    RecordList<CompleteClip> facedIfComplete;
    for (const auto &clip : std::as_const(notComplete)) {
        // Clips get this far only when leftOut was given, so it is used below without a test.
        if (!marked.contains(cameraKey(*clip)))
            continue;
        facedIfComplete << clip;
        ++leftOut->clips;
        // A clip over scenes 12 and 13 counts once as a clip but names both scenes, each number
        // appearing once however many clips share it.
        for (const auto &scene : std::as_const(kept))
            if (std::any_of(clip->shotScenes.cbegin(), clip->shotScenes.cend(),
                            [&](const auto &link) { return link->sceneUUID() == scene->sceneUUID(); }) &&
                !leftOut->sceneNumbers.contains(scene->sceneNumber()))
                leftOut->sceneNumbers << scene->sceneNumber();
    }
    // Has to come before the release below, because these rows are the same ones as in
    // notComplete.
    if (leftOut)
        leftOut->takes = takesNotCompleteNames(p, facedIfComplete);
    p.releaseCompleteClipsAlsoDeleting(notComplete, false);
    if (!shared)
        p.releaseScenesAlsoDeleting(candidates, false);
}

// Holds one day's scenes and clips for all the facing pages built from it, so that each page does
// not have to query them again.
DayFacingClips::DayFacingClips(std::shared_ptr<Production> production, const StripBoardDay &day)
    : production_(std::move(production))
{
    production_->retainScenesForShotsOnStripBoardDayUUID(scenes_, day.stripBoardDayUUID());
    // One read of every clip of those scenes: the pages face the complete ones and count the others.
    RecordList<CompleteClip> every;
    production_->retainCompleteClips(
        every, {.sceneUUIDs = ClipQuery::sceneUUIDsOf(scenes_), .includeIncompleteClips = true});
    for (const auto &row : std::as_const(every))
        (row->clip && !row->clip->takeComplete() ? notComplete_ : clips_) << row;
}

DayFacingClips::~DayFacingClips()
{
    production_->releaseCompleteClipsAlsoDeleting(notComplete_, false);
    production_->releaseCompleteClipsAlsoDeleting(clips_, false);
    production_->releaseScenesAlsoDeleting(scenes_, false);
}

// Appends to the list, in the order the clips were read, those linked to at least one of the
// scenes. A clip linked to several is added once, null scenes are ignored, and no scenes at all
// leave the list as it was.
void DayFacingClips::retainClipsOfScenes(RecordList<CompleteClip> &list, const RecordList<Scene> &scenes,
                                         bool notComplete) const
{
    QSet<QString> wanted;
    for (const auto &scene : scenes)
        if (scene)
            wanted.insert(scene->sceneUUID());
    if (wanted.isEmpty())
        return;
    // The rows are handed out through heldCopy() because the receiving page releases its clips
    // itself, while the originals stay here until the destructor.
    for (const auto &row : notComplete ? notComplete_ : clips_)
        if (std::any_of(row->shotScenes.cbegin(), row->shotScenes.cend(),
                        [&](const auto &link) { return wanted.contains(link->sceneUUID()); }))
            list.append(heldCopy(*row));
}

// initWithProduction:shootDay:version:sortOrder:printInfo:scriptRevision:vfxShotsOnly:
ReportFacingPage::ReportFacingPage(std::shared_ptr<Production> production,
                                   std::shared_ptr<StripBoardDay> shootDay, qint64 version, qint64 sortOrder,
                                   const PrintInfo &printInfo, std::shared_ptr<ScriptRevision> scriptRevision,
                                   bool vfxShotsOnly)
    : ReportPageFrame(std::move(production), printInfo), scriptRevision_(std::move(scriptRevision))
{
    Production &p = *this->production();
    // Both flags must be set before readOptions(), which picks the report title by them.
    detailedEditorLog_ = true;
    vfxOnly_ = vfxShotsOnly;
    setShootDay(shootDay, version);
    readOptions(KORVANEReportDetailedEditorsLog);
    if (scriptRevision_)
        setEpisode(p.getEpisodeForUUID(scriptRevision_->episodeUUID()));
    if (shootDay) {
        RecordList<CompleteClip> all;
        p.retainCompleteClips(all, {.stripBoardDayUUID = shootDay->stripBoardDayUUID()});
        // In the VFX form a clip without a camera setting is dropped like one whose flag is off.
        RecordList<CompleteClip> dropped;
        for (const auto &clip : std::as_const(all))
            (!vfxOnly_ || (clip->cameraSetting && clip->cameraSetting->vFXFlag()) ? items_ : dropped) << clip;
        p.releaseCompleteClipsAlsoDeleting(dropped, false);
    }
    // The scenes are collected in the order the clips first name them, so the clips have to be
    // sorted beforehand.
    p.sortClipsForFaceSheet(items_);
    QSet<QString> seen;
    for (const auto &clip : std::as_const(items_))
        for (const auto &link : std::as_const(clip->shotScenes))
            if (!seen.contains(link->sceneUUID()))
                if (auto scene = p.getSceneForUUID(link->sceneUUID())) {
                    seen.insert(link->sceneUUID());
                    scenes_ << scene;
                }
    // Numbered before the circled filter, so that leaving clips out does not renumber the rest:
    // with setups 1, 2 and 3 and nothing circled in 2, the log shows 1 and 3.
    const QHash<QString, qint64> setups = ReportClipTexts::setupNumbers(items_);
    for (const auto &clip : std::as_const(items_))
        clip->setupNumber = setups.value(clip->completeClipUUID);
    if (p.settingValueForKey(KORVANEEditorLogCircleOnlyFlag) == QStringLiteral("1"))
        ReportClipTexts::keepCircledOnly(p, items_);
    if (sortOrder == 1)
        p.sortClipsForFaceSheet(items_);
    showSceneNumbers_ = option(6);
    // Follows the circled filter because take labels count the clips that remain. A take with two
    // clips on a camera, one of them left out, is labelled as a single clip.
    claimShots();
    pageCount();
}

ReportFacingPage::~ReportFacingPage()
{
    // Either constructor leaves its chosen clips retained in items_; this gives them back.
    production()->releaseCompleteClipsAlsoDeleting(items_, false);
    items_.clear();
}

// The setting is a list of fields parted by "|": field 0 is the title and the numbered fields are
// read through option(). detailedEditorLog_ and vfxOnly_ have to be settled before the call.
void ReportFacingPage::readOptions(const QString &key)
{
    Production &p = *production();
    options_ = p.settingValueForKey(key).split(QLatin1Char('|'));
    oneSlatePerPage_ = option(2);
    keepSlatesTogether_ = option(3);
    pickupTakeTypeUUID_ = p.settingValueForKey(KORVANEPickupTakeTypeUUID);
    // On unless the setting is exactly "0", so a production that never set it uses the editor
    // description.
    useEditorDescription_ = p.settingValueForKey(KORVANEUseEditorDescriptionFlag) != QStringLiteral("0");
    // Only the title of the options is marked as revised; the day reports keep their names.
    const QString title = options_.value(0);
    // Tested first because the VFX form also has detailedEditorLog_ set and would otherwise get
    // the other title.
    if (vfxOnly_)
        setReportTitles(QStringLiteral("VFX SHOTS"), QStringLiteral("VFX SHOTS"));
    else if (detailedEditorLog_)
        setReportTitles(QStringLiteral("DETAILED EDITOR'S LOG"), QStringLiteral("DETAILED EDITOR'S LOG"));
    else
        setReportTitles(title);
    ShootDayBlock block;
    block.offsetFromRight = 90;
    block.boldLabels = false;
    block.unitTitleForDay = true;
    block.valueOffset = 26;
    setShootDayBlock(block);
}

// True only for a field that reads as the number 1, spaces around it allowed. A field beyond the
// end of a shorter setting is off, as is one that is not a number.
bool ReportFacingPage::option(int field) const
{
    return options_.value(field).trimmed().toLongLong() == 1;
}

// The key of claims_, labels_ and texts_; two rows with the same key would overwrite each other's
// label and texts.
QString ReportFacingPage::clipKey(const CompleteClip &clip)
{
    return clip.completeClipUUID;
}

// The key kept between pages. It uses the camera type, so all cameras of one type on a shot count
// as shown once one of them is.
QString ReportFacingPage::shotsIncludedKey(const CompleteClip &clip)
{
    return (clip.shot ? clip.shot->shotUUID() : QString()) + QLatin1Char('|') +
           (clip.camera ? clip.camera->cameraTypeUUID() : QString());
}

// An unclaimed clip fits any scene it is linked to; a claimed one fits only the scene that claimed
// it.
bool ReportFacingPage::qualifies(const CompleteClip &clip, const Scene &scene) const
{
    const QString claim = claims_.value(clipKey(clip));
    if (!claim.isEmpty() && claim != scene.sceneUUID())
        return false;
    return std::any_of(clip.shotScenes.cbegin(), clip.shotScenes.cend(),
                       [&](const auto &link) { return link->sceneUUID() == scene.sceneUUID(); });
}

void ReportFacingPage::claimShots()
{
    // A shot over several of the page's scenes prints once, under the first of them that takes it.
    const QList<std::shared_ptr<CompleteClip>> firsts = shotList();
    for (const auto &scene : std::as_const(scenes_)) {
        QSet<QString> shots;
        // The first clip of a shot speaks for the whole shot. For a shot over scenes 12 and 13,
        // scene 12 claims it, and when 13 comes up that clip no longer qualifies, so the shot is
        // not taken again.
        for (const auto &first : std::as_const(firsts))
            if (qualifies(*first, *scene))
                shots.insert(first->shot->shotUUID());
        // Claims every clip of the shot together, including a clip that lacks its own link to the
        // scene, so the shot is not divided between scenes. A claim already made is left alone.
        for (const auto &clip : std::as_const(items_))
            if (clip->shot && shots.contains(clip->shot->shotUUID()) &&
                claims_.value(clipKey(*clip)).isEmpty())
                claims_.insert(clipKey(*clip), scene->sceneUUID());
    }
    // The labels depend on the other clips in items_, so they go stale if the list changes after
    // this.
    for (const auto &clip : std::as_const(items_))
        labels_.insert(clipKey(*clip), takeLabel(*clip));
}

// The first clip of each shot, in the order of items_; clips without a shot are left out.
QList<std::shared_ptr<CompleteClip>> ReportFacingPage::shotList() const
{
    QList<std::shared_ptr<CompleteClip>> shots;
    QSet<QString> seen;
    for (const auto &clip : items_)
        if (clip->shot && !seen.contains(clip->shot->shotUUID())) {
            seen.insert(clip->shot->shotUUID());
            shots << clip;
        }
    return shots;
}

QList<std::shared_ptr<CompleteClip>> ReportFacingPage::rowsOfShot(const QString &shotUUID) const
{
    QList<std::shared_ptr<CompleteClip>> rows;
    for (const auto &clip : items_)
        if (clip->shot && clip->shot->shotUUID() == shotUUID)
            rows << clip;
    return rows;
}

int ReportFacingPage::photoCountOfShot(Production &production, const QString &shotUUID)
{
    RecordList<TakePhoto> photos;
    production.retainTakePhotosForShotUUID(photos, shotUUID);
    const int count = int(photos.size());
    production.releaseTakePhotosAlsoDeleting(photos, false);
    return count;
}

int ReportFacingPage::photoCount(const QString &shotUUID) const
{
    // Measuring asks for the same shot repeatedly, so the count is read once and kept, zero
    // included. The cache is filled from a const method, hence the cast below.
    if (auto it = photoCounts_.constFind(shotUUID); it != photoCounts_.constEnd())
        return *it;
    const int count = photoCountOfShot(*production(), shotUUID);
    const_cast<ReportFacingPage *>(this)->photoCounts_.insert(shotUUID, count);
    return count;
}

qreal ReportFacingPage::blockWidth() const
{
    // Inside the margins and the block's rules (from 35 to the table's right at 530), wrapped 2 points in.
    const qreal margins = paperSize().width() - printInfo().leftMargin() - printInfo().rightMargin() - 37;
    // The narrower of the two limits wins. Paper of 612 points with side margins of 36 gives 503,
    // so the table's 491 applies; margins of 54 give 467, which then applies.
    return std::min<qreal>(margins, 530 - 37 - 2);
}

qreal ReportFacingPage::blockHeight(const QString &text) const
{
    return heightOfText(text, body(), blockWidth());
}

// A take with one clip on a camera keeps its display number. With more, each gets its place among
// them: take 3 gives "3.1" and "3.2", the pickup type adds " PU", and a VFX flag adds a star, as
// in "3.2 PU*".
QString ReportFacingPage::takeLabel(const CompleteClip &clip) const
{
    if (!clip.take)
        return {};
    qint64 count = 0;
    qint64 position = 0;
    for (const auto &other : items_) {
        if (!other->take || other->take->takeUUID() != clip.take->takeUUID() ||
            (other->camera ? other->camera->cameraUUID() : QString()) !=
                (clip.camera ? clip.camera->cameraUUID() : QString()))
            continue;
        ++count;
        // Compared by address, so the clip passed in must be the very object held in items_; a
        // copy would get position 0.
        if (other.get() == &clip)
            position = count;
    }
    QString label = clip.take->displayTakeNumber();
    if (count >= 2) {
        label = QStringLiteral("%1.%2").arg(clip.take->takeNumber()).arg(position);
        if (!pickupTakeTypeUUID_.isEmpty() && clip.take->takeTypeUUID() == pickupTakeTypeUUID_)
            label += QStringLiteral(" PU");
    }
    if (clip.cameraSetting && clip.cameraSetting->vFXFlag())
        label += QLatin1Char('*');
    return label;
}

// Works out the texts of a row and returns the height they need. The texts are stored in texts_ as
// a side effect. previousDescription is the one of the row before on the same camera, and a repeat
// of it is not shown again.
qreal ReportFacingPage::determineRowHeight(const CompleteClip &clip, const QString &previousDescription,
                                           bool isFirstClipInShot)
{
    Production &p = *production();
    // The entry is overwritten on each call, so what a row shows follows from the arguments of its
    // latest measurement.
    RowTexts &texts = texts_[clipKey(clip)];
    const auto *setting = clip.cameraSetting.get();
    const auto *shot = clip.shot.get();
    const QString field8 = options_.value(8).trimmed();
    // The description the row prints.
    QString description;
    // A wild track is described by its shot; other clips take one of the two descriptions of the
    // camera setting, or none when they have no setting.
    if (isWildTrack(clip))
        description = shot ? shot->description() : QString();
    else if (setting)
        description = useEditorDescription_ ? setting->editorDescription() : setting->shotDescription();
    description = description.trimmed();
    bool hasDescription = false;
    // Field 8 says which description is looked at. If that one is empty, or the field holds
    // something else, the shot's own description or a switched-on scene or day line is enough.
    if (field8 == QStringLiteral("0") && setting && !setting->shotDescription().isEmpty())
        hasDescription = true;
    else if (field8 == QStringLiteral("1") && setting && !setting->editorDescription().isEmpty())
        hasDescription = true;
    else
        hasDescription = (shot && !shot->description().isEmpty()) || showSceneNumbers_ || showShootDay_;
    // Whichever description the options look at, one that prints is shown: a take described only in the
    // description the page prints is not printed without it.
    hasDescription = hasDescription || !description.isEmpty();
    qreal height = 19;
    if (hasDescription) {
        texts.description = description;
        QString text;
        // Only the first row of a shot carries the scene and day lines. Later rows show just the
        // description, and nothing when it repeats the previous one.
        if (!isFirstClipInShot) {
            text = description == previousDescription ? QString() : description;
        } else {
            QString heading;
            if (showSceneNumbers_)
                heading =
                    QStringLiteral("%1(s): %2")
                        .arg(localized(QStringLiteral("SCENE")), ReportClipTexts::sceneNumbers(p, clip));
            if (showShootDay_) {
                if (!heading.isEmpty())
                    heading += QLatin1Char('\n');
                heading +=
                    QStringLiteral("Shot on Day: %1").arg(clip.shootDay ? clip.shootDay->title() : QString());
            }
            text = heading;
            if (!heading.isEmpty() && !description.isEmpty())
                text += QLatin1Char('\n');
            text += description;
        }
        texts.descriptionShown = text;
        // Four points are added around the text: 12 points of text give 16, raised to the minimum
        // of 19, while 36 give 40.
        height = std::max<qreal>(19, heightOfText(text, body(), kDescriptionWidth) + 4);
    } else {
        texts.descriptionShown.clear();
    }
    const Clip *c = clip.clip.get();
    const bool selectType = option(9) && c && !c->selectTypeUUID().isEmpty();
    const bool tail = option(11) && c && c->tailSlate();
    const bool technical = option(10) && c && !c->technicalComments().isEmpty();
    const bool effects = option(12) && setting && !setting->effectsNotes().isEmpty();
    // Select comments print whenever there are any; the other four depend on their options. Each
    // flag already includes the test for its record, so the lines below can use c and setting
    // without another.
    if (selectType || (c && !c->selectComments().isEmpty()) || technical || effects || tail) {
        QString comments;
        const auto line = [&comments](const QString &part) {
            if (!comments.isEmpty())
                comments += QLatin1Char('\n');
            comments += part;
        };
        if (tail)
            line(QStringLiteral("Tail Sticks"));
        // A select type's title and the select comment share a line, as in "Good-Second half". If
        // the title is missing, the comment gets a line of its own.
        bool titled = false;
        if (selectType) {
            const QString title = titleOf(p.getSelectTypeForUUID(c->selectTypeUUID()));
            if (!title.isEmpty()) {
                line(title);
                titled = true;
            }
        }
        if (c && !c->selectComments().isEmpty()) {
            if (titled)
                comments += QStringLiteral("-%1").arg(c->selectComments());
            else
                line(c->selectComments());
        }
        if (technical)
            line(c->technicalComments());
        if (effects)
            line(setting->vFXFlag() ? QStringLiteral("* %1").arg(setting->effectsNotes())
                                    : setting->effectsNotes());
        texts.comments = comments;
        height = std::max(height, heightOfText(comments, body(), kCommentsWidth) + 4);
    } else {
        texts.comments.clear();
    }
    // The camera and VFX texts are only stored here; they add nothing to the height returned.
    QStringList camera;
    if (setting || c) {
        addItem(camera, option(27), "CLIPNUMBER", c ? c->clipNumber() : QString());
        if (setting) {
            addItem(camera, option(13), "CILENS", setting->lens());
            addItem(camera, option(14), "CIFILTER", setting->filter());
            addItem(camera, option(16), "CIFORTSTOP",
                    titleOf(p.getFOrTStopTypeForUUID(setting->fOrTStopTypeUUID())));
            addItem(camera, option(15), "CILENSHEIGHT", setting->lensHeight());
            addItem(camera, option(18), "CICHARACTERDISTANCE", setting->characterDistance());
            addItem(camera, option(17), "CIISO", titleOf(p.getISOTypeForUUID(setting->iSOTypeUUID())));
            addItem(camera, option(19), "CIFRAMERATE",
                    titleOf(p.getFrameRateTypeForUUID(setting->frameRateTypeUUID())));
            addItem(camera, option(20), "CICOLORTEMP",
                    titleOf(p.getColorTemperatureTypeForUUID(setting->colorTemperatureTypeUUID())));
            addItem(camera, option(21), "CISHUTTERANGLE",
                    titleOf(p.getShutterAngleTypeForUUID(setting->shutterAngleTypeUUID())));
        }
    }
    texts.cameraInfo = camera.join(QStringLiteral(", "));
    QStringList vfx;
    if (setting) {
        // The VFX form prints all five values whatever the options say, though empty ones are
        // still skipped.
        addItem(vfx, vfxOnly_ || option(23), "Tilt", setting->tilt());
        addItem(vfx, vfxOnly_ || option(24), "Inter", setting->interocular());
        addItem(vfx, vfxOnly_ || option(26), "Inc", setting->inclination());
        addItem(vfx, vfxOnly_ || option(25), "GPS", setting->gPS());
        addItem(vfx, vfxOnly_ || option(22), "Notes", setting->vFXNotes());
    }
    texts.vfxInfo = vfx.join(QStringLiteral(", "));
    // The first row of a shot is at least 30 points high, later ones at least 19.
    if (isFirstClipInShot)
        height = std::max<qreal>(height, 30);
    return float(height);
}

// The height of a whole shot: the photo strip, if there is one, plus its rows. It is 0 when the
// first clip is not linked to the scene. Measuring also fills the texts of each row on the way.
qreal ReportFacingPage::determineSlateHeightForScene(const Scene &scene, const CompleteClip &first)
{
    if (std::none_of(first.shotScenes.cbegin(), first.shotScenes.cend(),
                     [&](const auto &link) { return link->sceneUUID() == scene.sceneUUID(); }))
        return 0;
    qreal strip = 0;
    // Photos stand four to a row of 106 points, under a strip as high as the first row. Five
    // photos make (5 + 3) / 4 = 2 rows, so 212 points are added to that height. The detailed log
    // has no strip.
    if (!detailedEditorLog_ && option(5) && first.shot) {
        const int photos = photoCount(first.shot->shotUUID());
        if (photos > 0)
            strip = determineRowHeight(first, QString(), true) + 106 * ((photos + 3) / 4);
    }
    qreal rows = 0;
    // Kept per camera title because the cameras alternate. For the rows A "Wide", B "Close", A
    // "Wide", the third is compared with the first and leaves its description out.
    QHash<QString, QString> previous;
    bool firstRow = true;
    for (const auto &clip : rowsOfShot(first.shot ? first.shot->shotUUID() : QString())) {
        const QString title = clip->camera ? clip->camera->cameraTypeTitle() : QString();
        rows += determineRowHeight(*clip, previous.value(title), firstRow);
        firstRow = false;
        // Read only after the row is measured, as that call puts the description there.
        previous.insert(title, texts_.value(clipKey(*clip)).description);
    }
    return float(strip + rows);
}

// The room for rows on a page. With 792 points of paper, margins of 36 and neither growth nor
// footer rise it is 792 - 72 - 97 = 623.
qint64 ReportFacingPage::pageBudget() const
{
    const PrintInfo &info = printInfo();
    return trunc64(paperSize().height() - info.topMargin() - info.bottomMargin() - 52 - 40 - 5 -
                   blockGrowth() - footerRise());
}

qreal ReportFacingPage::blockGrowth() const
{
    // The detailed editor's log's day block wraps a long day line: the headings and the rows move down.
    return detailedEditorLog_ ? std::ceil(shootDayGrowth()) : 0;
}

// Pages count from 0 and lie one under the other in a single coordinate space: page 2 on 792-point
// paper with a top margin of 36 starts at 1584 + 36 = 1620.
QRectF ReportFacingPage::rectForPageAndScene(int page) const
{
    const PrintInfo &info = printInfo();
    return QRectF(paperSize().width() - info.leftMargin() - 90,
                  paperSize().height() * page + info.topMargin(), 100, 20);
}

// Measured up from the lower edge of the page, hence page + 1. With 792-point paper and a bottom
// margin of 36, page 0 has its footer at 731 and page 1 at 1523.
QRectF ReportFacingPage::rectForFooter(int page) const
{
    const PrintInfo &info = printInfo();
    const qreal L = info.leftMargin();
    return QRectF(L, paperSize().height() * (page + 1) - info.bottomMargin() - 40 + 15,
                  paperSize().width() - 2 * L, 40);
}
