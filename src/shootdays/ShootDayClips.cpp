#include "shootdays/ShootDayClips.h"

#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotScene.h"
#include "platform/data/records/Take.h"

#include <QSet>

namespace ShootDayClips {

CompleteClipList clipsForStripBoardDayUUID(Production &production, const QString &stripBoardDayUUID,
                                           bool wildTracks, bool includeIncomplete)
{
    CompleteClipList rows;
    const auto day = production.getStripBoardDayForUUID(stripBoardDayUUID);
    RecordList<Shot> shots;
    production.retainShotsForStripBoardDayUUID(shots, stripBoardDayUUID);
    std::stable_sort(shots.begin(), shots.end(), sortBySortOrder<Shot>);
    for (const auto &shot : std::as_const(shots)) {
        if (shot->isWildTrack() != wildTracks)
            continue;
        const auto row = [&](const std::shared_ptr<Take> &take, const std::shared_ptr<Clip> &clip) {
            auto r = std::make_shared<CompleteClip>();
            r->shot = shot;
            r->take = take;
            r->clip = clip;
            r->shootDay = day;
            if (clip && !clip->cameraUUID().isEmpty())
                r->camera = getRecordForUUID<Camera>(production.database(), clip->cameraUUID());
            rows << r;
        };
        RecordList<Take> takes;
        production.retainTakesForShotUUID(takes, shot->shotUUID());
        if (takes.isEmpty() && includeIncomplete)
            row(nullptr, nullptr);
        for (const auto &take : std::as_const(takes)) {
            RecordList<Clip> clips;
            production.retainClipsForTakeUUID(clips, take->takeUUID());
            if (clips.isEmpty() && includeIncomplete)
                row(take, nullptr);
            for (const auto &clip : std::as_const(clips))
                if (includeIncomplete || clip->takeComplete() || !clip->endDateTime().isEmpty())
                    row(take, clip);
            production.releaseClipsAlsoDeleting(clips, false);
        }
        production.releaseTakesAlsoDeleting(takes, false);
    }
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
    return rows;
}

int distinctSlates(const CompleteClipList &clips)
{
    QSet<QString> slates;
    for (const auto &c : clips)
        slates.insert(c->shot->slates());
    return int(slates.size());
}

QString sceneNumbersForShotUUID(Production &production, const QString &shotUUID)
{
    RecordList<ShotScene> links;
    retainRecords(production.database(), links, QStringLiteral("ShotUUID = ?"), {shotUUID},
                  QStringLiteral("ShotOrder"));
    QStringList numbers;
    const bool episodes = production.totalEpisodes() >= 2;
    for (const auto &link : std::as_const(links)) {
        const auto scene = production.getSceneForUUID(link->sceneUUID());
        if (!scene)
            continue;
        numbers << (episodes
                        ? QStringLiteral("%1 (%2)").arg(
                              scene->sceneNumber(), production.episodeNumberForSceneUUID(scene->sceneUUID()))
                        : scene->sceneNumber());
    }
    releaseRecords(links, false);
    return numbers.join(QStringLiteral(", "));
}

QStringList setupsForClips(Production &production, const CompleteClipList &clips)
{
    QStringList setups;
    QSet<QString> covered; // shot and camera
    const auto key = [](const CompleteClip &c) {
        return c.shot->shotUUID() + QLatin1Char('|') + (c.camera ? c.camera->cameraUUID() : QString());
    };
    const auto cameraTitle = [&](const CompleteClip &c) {
        if (!c.camera)
            return QString();
        const auto type = production.getCameraTypeForUUID(c.camera->cameraTypeUUID());
        return type ? type->title() : c.camera->cameraTypeTitle();
    };
    int n = 0;
    for (const auto &c : clips) {
        if (!c->camera || covered.contains(key(*c)))
            continue;
        QString text =
            QStringLiteral("#%1 - Slate: %2, Cam: %3").arg(++n).arg(c->shot->slates(), cameraTitle(*c));
        const QString scenes = sceneNumbersForShotUUID(production, c->shot->shotUUID());
        if (!scenes.isEmpty())
            text += QStringLiteral(", Scene(s): ") + scenes;
        // The slates already in the setup, compared as whole slate texts ("5" is not in "15").
        QStringList slatesInSetup{c->shot->slates()};
        for (const auto &linked : clips) {
            if (!linked->camera || linked->camera->setupUUID() != c->camera->cameraUUID() ||
                slatesInSetup.contains(linked->shot->slates()))
                continue;
            text +=
                QStringLiteral("Linked Slate: %1, Cam: %2").arg(linked->shot->slates(), cameraTitle(*linked));
            slatesInSetup << linked->shot->slates();
            covered.insert(key(*linked));
            const QString linkedScenes = sceneNumbersForShotUUID(production, linked->shot->shotUUID());
            if (!linkedScenes.isEmpty())
                text += QStringLiteral(" Scene(s): ") + linkedScenes;
        }
        setups << text;
        covered.insert(key(*c));
    }
    return setups;
}

} // namespace ShootDayClips
