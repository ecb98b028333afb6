#include "shootdays/ShootDayClips.h"

#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotScene.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakeCameraSetting.h"

#include <QHash>
#include <QSet>

namespace ShootDayClips {

CompleteClipList clipsForStripBoardDayUUID(Production &production, const QString &stripBoardDayUUID,
                                           bool wildTracks, bool includeIncomplete)
{
    CompleteClipList slates, wild;
    loadClipsForStripBoardDayUUID(production, stripBoardDayUUID, includeIncomplete, slates, wild);
    return wildTracks ? wild : slates;
}

void loadClipsForStripBoardDayUUID(Production &production, const QString &stripBoardDayUUID,
                                   bool includeIncomplete, CompleteClipList &slates,
                                   CompleteClipList &wildTracks)
{
    CompleteClipList rows;
    const auto db = production.database();
    const auto day = production.getStripBoardDayForUUID(stripBoardDayUUID);
    RecordList<Shot> shots;
    production.retainShotsForStripBoardDayUUID(shots, stripBoardDayUUID);
    std::stable_sort(shots.begin(), shots.end(), sortBySortOrder<Shot>);
    // The day's takes, clips and cameras, each kind in one query.
    const QString ofDay =
        QStringLiteral("ShotUUID IN (SELECT ShotUUID FROM tblShot WHERE DeletedFlag = 0 AND "
                       "StripBoardDayUUID = ?)");
    RecordList<Take> takes;
    retainRecords(db, takes, ofDay, {stripBoardDayUUID}, QStringLiteral("TakeNumber"));
    RecordList<Clip> clips;
    retainRecords(db, clips,
                  QStringLiteral("TakeUUID IN (SELECT TakeUUID FROM tblTake WHERE DeletedFlag = 0 AND ") +
                      ofDay + QStringLiteral(")"),
                  {stripBoardDayUUID}, QStringLiteral("ClipNumber"));
    RecordList<Camera> cameras;
    retainRecords(db, cameras, ofDay, {stripBoardDayUUID});
    // The camera settings of the clips (their editor descriptions are shown), through their take links.
    const QString linksOfDay =
        QStringLiteral("TakeCameraSettingUUID IN (SELECT TakeCameraSettingUUID FROM tblClip WHERE "
                       "DeletedFlag = 0 AND TakeUUID IN (SELECT TakeUUID FROM tblTake WHERE "
                       "DeletedFlag = 0 AND ") +
        ofDay + QStringLiteral("))");
    RecordList<TakeCameraSetting> links;
    retainRecords(db, links, linksOfDay, {stripBoardDayUUID});
    RecordList<CameraSetting> settings;
    retainRecords(db, settings,
                  QStringLiteral("CameraSettingUUID IN (SELECT CameraSettingUUID FROM tblTakeCameraSetting "
                                 "WHERE DeletedFlag = 0 AND ") +
                      linksOfDay + QStringLiteral(")"),
                  {stripBoardDayUUID});
    QHash<QString, std::shared_ptr<TakeCameraSetting>> linkByUUID;
    for (const auto &link : std::as_const(links))
        linkByUUID.insert(link->takeCameraSettingUUID(), link);
    QHash<QString, std::shared_ptr<CameraSetting>> settingByUUID;
    for (const auto &setting : std::as_const(settings))
        settingByUUID.insert(setting->cameraSettingUUID(), setting);
    QHash<QString, RecordList<Take>> takesOfShot;
    for (const auto &take : std::as_const(takes))
        takesOfShot[take->shotUUID()] << take;
    QHash<QString, RecordList<Clip>> clipsOfTake;
    for (const auto &clip : std::as_const(clips))
        clipsOfTake[clip->takeUUID()] << clip;
    QHash<QString, std::shared_ptr<Camera>> cameraByUUID;
    for (const auto &camera : std::as_const(cameras))
        cameraByUUID.insert(camera->cameraUUID(), camera);

    for (const auto &shot : std::as_const(shots)) {
        const auto row = [&](const std::shared_ptr<Take> &take, const std::shared_ptr<Clip> &clip) {
            auto r = std::make_shared<CompleteClip>();
            r->shot = shot;
            r->take = take;
            r->clip = clip;
            r->shootDay = day;
            if (clip && !clip->cameraUUID().isEmpty()) {
                r->camera = cameraByUUID.value(clip->cameraUUID());
                if (!r->camera)
                    r->camera = getRecordForUUID<Camera>(db, clip->cameraUUID());
            }
            if (clip) {
                r->takeCameraSetting = linkByUUID.value(clip->takeCameraSettingUUID());
                if (r->takeCameraSetting)
                    r->cameraSetting = settingByUUID.value(r->takeCameraSetting->cameraSettingUUID());
            }
            rows << r;
        };
        const RecordList<Take> shotTakes = takesOfShot.value(shot->shotUUID());
        if (shotTakes.isEmpty() && includeIncomplete)
            row(nullptr, nullptr);
        for (const auto &take : shotTakes) {
            const RecordList<Clip> takeClips = clipsOfTake.value(take->takeUUID());
            if (takeClips.isEmpty() && includeIncomplete)
                row(take, nullptr);
            for (const auto &clip : takeClips)
                if (includeIncomplete || clip->takeComplete() || !clip->endDateTime().isEmpty())
                    row(take, clip);
        }
    }
    releaseRecords(settings, false);
    releaseRecords(links, false);
    releaseRecords(cameras, false);
    releaseRecords(clips, false);
    releaseRecords(takes, false);
    production.releaseShotsAlsoDeleting(shots, false);
    std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) {
        if (a->shot->sortOrder() != b->shot->sortOrder())
            return a->shot->sortOrder() < b->shot->sortOrder();
        const qint64 ta = a->take ? a->take->takeNumber() : 0, tb = b->take ? b->take->takeNumber() : 0;
        if (ta != tb)
            return ta < tb;
        const QString ca = a->camera ? a->camera->cameraTypeTitle() : QString();
        const QString cb = b->camera ? b->camera->cameraTypeTitle() : QString();
        return ca < cb;
    });
    slates.clear();
    wildTracks.clear();
    for (const auto &r : std::as_const(rows))
        (r->shot->isWildTrack() ? wildTracks : slates) << r;
}

CompleteClipList completeClips(const CompleteClipList &clips)
{
    CompleteClipList complete;
    for (const auto &c : clips)
        if (c->clip && (c->clip->takeComplete() || !c->clip->endDateTime().isEmpty()))
            complete << c;
    return complete;
}

int distinctSlates(const CompleteClipList &clips)
{
    QSet<QString> slates;
    for (const auto &c : clips)
        slates.insert(c->shot->slates());
    return int(slates.size());
}

namespace {

QString sceneNumbers(Production &production, const QString &shotUUID, bool episodes)
{
    // The shot's scenes in its order, with their numbers, in one query.
    Statement st = production.database()->prepare(
        QStringLiteral("SELECT sc.SceneUUID, sc.SceneNumber FROM tblShotScene ss JOIN tblScene sc ON "
                       "sc.SceneUUID = ss.SceneUUID WHERE ss.DeletedFlag = 0 AND sc.DeletedFlag = 0 AND "
                       "ss.ShotUUID = ? ORDER BY ss.ShotOrder"));
    st.bindAll({shotUUID});
    QStringList numbers;
    while (st.step())
        numbers << (episodes ? QStringLiteral("%1 (%2)").arg(st.text(1),
                                                             production.episodeNumberForSceneUUID(st.text(0)))
                             : st.text(1));
    return numbers.join(QStringLiteral(", "));
}

} // namespace

QString sceneNumbersForShotUUID(Production &production, const QString &shotUUID)
{
    return sceneNumbers(production, shotUUID, production.totalEpisodes() >= 2);
}

QStringList setupsForClips(Production &production, const CompleteClipList &clips)
{
    QStringList setups;
    QSet<QString> covered; // shot and camera
    const auto key = [](const CompleteClip &c) {
        return c.shot->shotUUID() + QLatin1Char('|') + (c.camera ? c.camera->cameraUUID() : QString());
    };
    QHash<QString, QString> typeTitles;
    const auto cameraTitle = [&](const CompleteClip &c) {
        if (!c.camera)
            return QString();
        const QString typeUUID = c.camera->cameraTypeUUID();
        auto it = typeTitles.find(typeUUID);
        if (it == typeTitles.end()) {
            const auto type = production.getCameraTypeForUUID(typeUUID);
            it = typeTitles.insert(typeUUID, type ? type->title() : c.camera->cameraTypeTitle());
        }
        return *it;
    };
    const bool episodes = production.totalEpisodes() >= 2;
    // The rows of the cameras linked to each camera, in row order.
    QHash<QString, CompleteClipList> linkedTo;
    for (const auto &c : clips)
        if (c->camera)
            if (const QString setup = c->camera->setupUUID(); !setup.isEmpty())
                linkedTo[setup] << c;
    QHash<QString, QString> scenesOfShot;
    const auto scenesOf = [&](const Shot &shot) {
        auto it = scenesOfShot.find(shot.shotUUID());
        if (it == scenesOfShot.end())
            it = scenesOfShot.insert(shot.shotUUID(), sceneNumbers(production, shot.shotUUID(), episodes));
        return *it;
    };
    int n = 0;
    for (const auto &c : clips) {
        if (!c->camera || covered.contains(key(*c)))
            continue;
        QString text =
            QStringLiteral("#%1 - Slate: %2, Cam: %3").arg(++n).arg(c->shot->slates(), cameraTitle(*c));
        const QString scenes = scenesOf(*c->shot);
        if (!scenes.isEmpty())
            text += QStringLiteral(", Scene(s): ") + scenes;
        // The slates already in the setup, compared as whole slate texts ("5" is not in "15").
        QStringList slatesInSetup{c->shot->slates()};
        for (const auto &linked : linkedTo.value(c->camera->cameraUUID())) {
            if (slatesInSetup.contains(linked->shot->slates()))
                continue;
            text +=
                QStringLiteral("Linked Slate: %1, Cam: %2").arg(linked->shot->slates(), cameraTitle(*linked));
            slatesInSetup << linked->shot->slates();
            covered.insert(key(*linked));
            const QString linkedScenes = scenesOf(*linked->shot);
            if (!linkedScenes.isEmpty())
                text += QStringLiteral(" Scene(s): ") + linkedScenes;
        }
        setups << text;
        covered.insert(key(*c));
    }
    return setups;
}

} // namespace ShootDayClips
