#include "shootdays/ShootDayClips.h"

#include "platform/data/JoinedRecords.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotScene.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakeCameraSetting.h"
#include "platform/util/DateUtil.h"

#include <QHash>
#include <QSet>

#include <sqlite3.h>

#include <optional>

namespace ShootDayClips {

CompleteClipList clipsForStripBoardDayUUID(Production &production, const QString &stripBoardDayUUID,
                                           bool wildTracks, bool includeIncomplete)
{
    CompleteClipList slates, wild;
    loadClipsForStripBoardDayUUID(production, stripBoardDayUUID, includeIncomplete, slates, wild);
    return wildTracks ? wild : slates;
}

namespace {

// The day's rows in three reads, each record's columns read once: its shots, their takes, and their clips
// with each clip's camera and camera settings; each with its rowid, for the order (the rows are put in
// order afterwards: sorting rows this wide in SQLite would copy every column). A shot's and a take's
// columns are not repeated on each of its clips' rows: a take names its shot, and a clip its take, camera
// and roll, by rowid.
const QString &dayShotsSql()
{
    static const QString sql =
        QStringLiteral(
            "SELECT %1, s.rowid FROM tblShot s WHERE s.DeletedFlag = 0 AND s.StripBoardDayUUID = ?")
            .arg(columnsOf(Shot::staticSchema(), "s"));
    return sql;
}

const QString &dayTakesSql()
{
    static const QString sql =
        QStringLiteral("SELECT %1, t.rowid, s.rowid FROM tblShot s "
                       "JOIN tblTake t ON t.ShotUUID = s.ShotUUID AND t.DeletedFlag = 0 "
                       "WHERE s.DeletedFlag = 0 AND s.StripBoardDayUUID = ?")
            .arg(columnsOf(Take::staticSchema(), "t"));
    return sql;
}

const QString &dayClipsSql()
{
    static const QString sql =
        QStringLiteral("SELECT %1, %2, %3, %4, %5, c.rowid, t.rowid, m.rowid, r.rowid FROM tblShot s "
                       "JOIN tblTake t ON t.ShotUUID = s.ShotUUID AND t.DeletedFlag = 0 "
                       "JOIN tblClip c ON c.TakeUUID = t.TakeUUID AND c.DeletedFlag = 0 "
                       "LEFT JOIN tblCamera m ON c.CameraUUID <> '' AND m.CameraUUID = c.CameraUUID AND "
                       "m.DeletedFlag = 0 "
                       "LEFT JOIN tblTakeCameraSetting l ON c.TakeCameraSettingUUID <> '' AND "
                       "l.TakeCameraSettingUUID = c.TakeCameraSettingUUID AND l.DeletedFlag = 0 "
                       "LEFT JOIN tblCameraSetting cs ON cs.CameraSettingUUID = l.CameraSettingUUID AND "
                       "cs.DeletedFlag = 0 "
                       "LEFT JOIN tblCameraRoll r ON c.CameraRollUUID <> '' AND "
                       "r.CameraRollUUID = c.CameraRollUUID AND r.DeletedFlag = 0 "
                       "WHERE s.DeletedFlag = 0 AND s.StripBoardDayUUID = ?")
            .arg(columnsOf(Clip::staticSchema(), "c"), columnsOf(Camera::staticSchema(), "m"),
                 columnsOf(TakeCameraSetting::staticSchema(), "l"),
                 columnsOf(CameraSetting::staticSchema(), "cs"), columnsOf(CameraRoll::staticSchema(), "r"));
    return sql;
}

} // namespace

void loadClipsForStripBoardDayUUID(Production &production, const QString &stripBoardDayUUID,
                                   bool includeIncomplete, CompleteClipList &slates,
                                   CompleteClipList &wildTracks, const ClipRowFilter &filter)
{
    struct Row {
        std::shared_ptr<CompleteClip> row;
        qint64 shotRowid, takeRowid, clipRowid;
    };
    std::vector<Row> rows;
    const auto db = production.database();
    const auto day = production.getStripBoardDayForUUID(stripBoardDayUUID);
    // The three reads see the file as one (the caller's transaction, else one of their own). The records
    // are read through the identity map, so rows share the shot and take objects they have in common (and
    // any the caller holds).
    std::optional<Transaction> reading;
    if (db->isOpen() && sqlite3_get_autocommit(db->handle()))
        reading.emplace(db);
    struct ShotEntry {
        std::shared_ptr<Shot> shot;
        qint64 rowid;
        bool hasTakes = false;
    };
    struct TakeEntry {
        std::shared_ptr<Take> take;
        qint64 rowid;
        int shot;
        bool hasClips = false;
    };
    std::vector<ShotEntry> shots;
    std::vector<TakeEntry> takes;
    QHash<qint64, int> shotOfRowid, takeOfRowid;
    // Where the file stands, read once a statement (the file cannot move while its rows are read).
    const auto rowsVersionOf =
        [&](std::optional<Database::RowsVersion> &now) -> const Database::RowsVersion & {
        if (!now)
            now = db->rowsVersion();
        return *now;
    };
    {
        Statement st = db->prepare(dayShotsSql());
        st.bindText(1, stripBoardDayUUID);
        std::optional<Database::RowsVersion> now;
        while (st.step()) {
            int at = 0;
            auto shot = recordAt<Shot>(db, st, at, rowsVersionOf(now));
            shotOfRowid.insert(st.integer(at), int(shots.size()));
            shots.push_back({std::move(shot), st.integer(at)});
        }
    }
    {
        Statement st = db->prepare(dayTakesSql());
        st.bindText(1, stripBoardDayUUID);
        std::optional<Database::RowsVersion> now;
        while (st.step()) {
            int at = 0;
            auto take = recordAt<Take>(db, st, at, rowsVersionOf(now));
            const auto shot = shotOfRowid.constFind(st.integer(at + 1));
            if (shot == shotOfRowid.constEnd())
                continue; // (the shot's rows read above)
            shots[size_t(*shot)].hasTakes = true;
            takeOfRowid.insert(st.integer(at), int(takes.size()));
            takes.push_back({std::move(take), st.integer(at), *shot});
        }
    }
    const CompleteClip blank;
    const auto keep = [&](const ShotEntry &shot, const TakeEntry *take, std::shared_ptr<Clip> clip) {
        if (!shot.shot || shot.shot->deletedFlag() || (take && take->take->deletedFlag()) ||
            (clip && clip->deletedFlag()))
            return std::shared_ptr<CompleteClip>(); // deleted in memory since it was read
        const bool complete = clip && (clip->takeComplete() || !clip->endDateTime().isEmpty());
        if (!includeIncomplete && !complete)
            return std::shared_ptr<CompleteClip>();
        // Copied from a blank row rather than made anew, which would draw a random key for each: a row's
        // key is that of its clip (of its take, of its shot when it has none), as in the take tables.
        auto r = std::make_shared<CompleteClip>(blank);
        r->completeClipUUID = clip ? clip->clipUUID() : take ? take->take->takeUUID() : shot.shot->shotUUID();
        r->shot = shot.shot;
        if (take)
            r->take = take->take;
        r->clip = std::move(clip);
        r->shootDay = day;
        return r;
    };
    {
        QString sql = dayClipsSql();
        for (const QString &condition : filter.conditions)
            sql += QStringLiteral(" AND (%1)").arg(condition);
        Statement st = db->prepare(sql);
        st.bindText(1, stripBoardDayUUID);
        for (qsizetype i = 0; i < filter.values.size(); ++i)
            st.bind(int(i) + 2, filter.values.at(i));
        // A camera, with its place in the face-sheet order, and a roll, by rowid.
        QHash<qint64, std::pair<std::shared_ptr<Camera>, qint64>> cameras;
        QHash<qint64, std::shared_ptr<CameraRoll>> rolls;
        QHash<QString, qint64> typeOrders;
        std::optional<Database::RowsVersion> now;
        while (st.step()) {
            int at = 0;
            auto clip = recordAt<Clip>(db, st, at, rowsVersionOf(now));
            const int cameraColumn = at;
            const int rowidColumn =
                at + Camera::staticSchema().columnCount() + TakeCameraSetting::staticSchema().columnCount() +
                CameraSetting::staticSchema().columnCount() + CameraRoll::staticSchema().columnCount();
            const auto takeAt = takeOfRowid.constFind(st.integer(rowidColumn + 1));
            if (takeAt == takeOfRowid.constEnd())
                continue; // (the take's rows read above)
            TakeEntry &take = takes[size_t(*takeAt)];
            take.hasClips = true;
            const ShotEntry &shot = shots[size_t(take.shot)];
            auto r = keep(shot, &take, std::move(clip));
            if (!r)
                continue;
            // A camera serves a row of each take of its shot: read once.
            if (st.isNull(at)) {
                at += Camera::staticSchema().columnCount();
            } else {
                const qint64 cameraRowid = st.integer(rowidColumn + 2);
                auto known = cameras.constFind(cameraRowid);
                if (known != cameras.constEnd()) {
                    at += Camera::staticSchema().columnCount();
                } else {
                    auto camera = recordAt<Camera>(db, st, at, rowsVersionOf(now));
                    // The face-sheet order puts a take's cameras by their type's place in the list.
                    const QString type = camera->cameraTypeUUID();
                    auto place = typeOrders.constFind(type);
                    if (place == typeOrders.constEnd()) {
                        const auto cameraType = production.getCameraTypeForUUID(type);
                        place = typeOrders.insert(type, cameraType ? cameraType->sortOrder() : 0);
                    }
                    known = cameras.insert(cameraRowid, {std::move(camera), *place});
                }
                r->camera = known->first;
                r->cameraOrder = known->second;
            }
            Q_ASSERT(at == cameraColumn + Camera::staticSchema().columnCount());
            r->takeCameraSetting = recordAt<TakeCameraSetting>(db, st, at, rowsVersionOf(now));
            // (none without its take's link)
            r->cameraSetting = recordAt<CameraSetting>(db, st, at, rowsVersionOf(now));
            // A roll serves many clips: read once.
            if (!st.isNull(at)) {
                const qint64 rollRowid = st.integer(rowidColumn + 3);
                auto known = rolls.constFind(rollRowid);
                if (known == rolls.constEnd()) {
                    int rollAt = at;
                    known = rolls.insert(rollRowid, recordAt<CameraRoll>(db, st, rollAt, rowsVersionOf(now)));
                }
                r->cameraRoll = *known;
            }
            r->clipOrder = st.integer(rowidColumn);
            rows.push_back({r, shot.rowid, take.rowid, r->clipOrder});
        }
    }
    // A take without clips is one row, a shot without takes one row.
    for (const TakeEntry &take : takes)
        if (!take.hasClips && !filter.clipsOnly)
            if (auto r = keep(shots[size_t(take.shot)], &take, nullptr))
                rows.push_back({r, shots[size_t(take.shot)].rowid, take.rowid, 0});
    for (const ShotEntry &shot : shots)
        if (!shot.hasTakes && !filter.clipsOnly)
            if (auto r = keep(shot, nullptr, nullptr))
                rows.push_back({r, shot.rowid, 0, 0});
    if (reading)
        reading->commit();
    // By the shot's order, take number and camera; rows alike in those by shot, take (its number, then the
    // order it was made in) and clip (its number, then the order it was made in). Each key worked out once.
    struct Keyed {
        qint64 shotOrder, takeNumber;
        QString camera;
        qint64 shotRowid, takeRowid;
        QString clipNumber;
        qint64 clipRowid;
        std::shared_ptr<CompleteClip> row;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(rows.size());
    for (const Row &r : rows) {
        const CompleteClip &c = *r.row;
        keyed.push_back({c.shot->sortOrder(), c.take ? c.take->takeNumber() : 0,
                         c.camera ? c.camera->cameraTypeTitle() : QString(), r.shotRowid, r.takeRowid,
                         c.clip ? c.clip->clipNumber() : QString(), r.clipRowid, r.row});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        return std::tie(a.shotOrder, a.takeNumber, a.camera, a.shotRowid, a.takeRowid, a.clipNumber,
                        a.clipRowid) < std::tie(b.shotOrder, b.takeNumber, b.camera, b.shotRowid, b.takeRowid,
                                                b.clipNumber, b.clipRowid);
    });
    slates.clear();
    wildTracks.clear();
    for (const Keyed &k : keyed)
        (k.row->shot->isWildTrack() ? wildTracks : slates) << k.row;
}

CompleteClipList completeClips(const CompleteClipList &clips)
{
    CompleteClipList complete;
    for (const auto &c : clips)
        if (c->clip && (c->clip->takeComplete() || !c->clip->endDateTime().isEmpty()))
            complete << c;
    return complete;
}

void sortByStartDateTime(CompleteClipList &clips)
{
    // Each row's time read once, not once per comparison.
    std::vector<std::pair<qint64, std::shared_ptr<CompleteClip>>> keyed;
    keyed.reserve(size_t(clips.size()));
    for (const auto &c : std::as_const(clips))
        keyed.emplace_back(storedDateTimeFromText(c->clip ? c->clip->startDateTime() : QString()).sortKey(),
                           c);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    clips.clear();
    for (auto &k : keyed)
        clips << std::move(k.second);
}

int distinctSlates(const CompleteClipList &clips)
{
    QSet<QString> slates;
    for (const auto &c : clips)
        slates.insert(c->shot->slates());
    return int(slates.size());
}

QHash<QString, QString> sceneNumbersOfShots(Production &production, const QStringList &shotUUIDs,
                                            bool episodes, const QString &separator)
{
    QHash<QString, QStringList> numbers;
    constexpr int chunk = 500; // well under SQLite's limit of bound values
    for (int from = 0; from < shotUUIDs.size(); from += chunk) {
        const QStringList some = shotUUIDs.mid(from, chunk);
        QStringList marks;
        QVariantList keys;
        for (const QString &uuid : some) {
            marks << QStringLiteral("?");
            keys << uuid;
        }
        Statement st = production.database()->prepare(
            QStringLiteral(
                "SELECT ss.ShotUUID, sc.SceneUUID, sc.SceneNumber FROM tblShotScene ss JOIN tblScene "
                "sc ON sc.SceneUUID = ss.SceneUUID WHERE ss.DeletedFlag = 0 AND sc.DeletedFlag = 0 "
                "AND ss.ShotUUID IN (%1) ORDER BY ss.ShotUUID, ss.ShotOrder, ss.rowid")
                .arg(marks.join(QLatin1Char(','))));
        st.bindAll(keys);
        while (st.step())
            numbers[st.text(0)] << (episodes
                                        ? QStringLiteral("%1 (%2)").arg(
                                              st.text(2), production.episodeNumberForSceneUUID(st.text(1)))
                                        : st.text(2));
    }
    QHash<QString, QString> joined;
    for (auto it = numbers.cbegin(); it != numbers.cend(); ++it)
        joined.insert(it.key(), it.value().join(separator));
    return joined;
}

QString sceneNumbersForShotUUID(Production &production, const QString &shotUUID)
{
    return sceneNumbersOfShots(production, {shotUUID}, production.totalEpisodes() >= 2, QStringLiteral(", "))
        .value(shotUUID);
}

QStringList setupsForClips(Production &production, const CompleteClipList &clips)
{
    QStringList setups;
    QSet<std::pair<QString, QString>> covered; // shot and camera
    const auto key = [](const CompleteClip &c) {
        return std::pair(c.shot->shotUUID(), c.camera ? c.camera->cameraUUID() : QString());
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
    QStringList shotUUIDs;
    QSet<QString> seen;
    for (const auto &c : clips)
        if (c->camera && !seen.contains(c->shot->shotUUID())) {
            seen.insert(c->shot->shotUUID());
            shotUUIDs << c->shot->shotUUID();
        }
    const QHash<QString, QString> scenesOfShot =
        sceneNumbersOfShots(production, shotUUIDs, episodes, QStringLiteral(", "));
    const auto scenesOf = [&](const Shot &shot) { return scenesOfShot.value(shot.shotUUID()); };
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
