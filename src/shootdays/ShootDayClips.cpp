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
#include "platform/util/SortByKey.h"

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

// The day's rows in a few reads, each record's columns read once: its shots, their takes, their clips, and
// the cameras, camera settings and rolls the clips name; each with its rowid, for the order (the rows are
// put in order afterwards: sorting rows this wide in SQLite would copy every column). A shot's and a
// take's columns are not repeated on each of its clips' rows: a take names its shot, and a clip its take,
// by rowid.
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

// The cameras of the day's shots: those its clips name, but for a camera of another shot.
const QString &dayCamerasSql()
{
    static const QString sql =
        QStringLiteral("SELECT %1 FROM tblShot s "
                       "JOIN tblCamera m ON m.ShotUUID = s.ShotUUID AND m.DeletedFlag = 0 "
                       "WHERE s.DeletedFlag = 0 AND s.StripBoardDayUUID = ?")
            .arg(columnsOf(Camera::staticSchema(), "m"));
    return sql;
}

// The day's clips with their take. Their cameras, camera settings and rolls are read apart, each record once
// (a camera serves every take of its shot, a roll many clips, and most clips of a day may have none of
// them): joined here only for a search whose conditions test them.
QString dayClipsSql(bool joined)
{
    static const QString clips =
        QStringLiteral("SELECT %1, c.rowid, t.rowid FROM tblShot s "
                       "JOIN tblTake t ON t.ShotUUID = s.ShotUUID AND t.DeletedFlag = 0 "
                       "JOIN tblClip c ON c.TakeUUID = t.TakeUUID AND c.DeletedFlag = 0 ")
            .arg(columnsOf(Clip::staticSchema(), "c"));
    static const QString joins =
        QStringLiteral("LEFT JOIN tblCamera m ON c.CameraUUID <> '' AND m.CameraUUID = c.CameraUUID AND "
                       "m.DeletedFlag = 0 "
                       "LEFT JOIN tblTakeCameraSetting l ON c.TakeCameraSettingUUID <> '' AND "
                       "l.TakeCameraSettingUUID = c.TakeCameraSettingUUID AND l.DeletedFlag = 0 "
                       "LEFT JOIN tblCameraSetting cs ON cs.CameraSettingUUID = l.CameraSettingUUID AND "
                       "cs.DeletedFlag = 0 "
                       "LEFT JOIN tblCameraRoll r ON c.CameraRollUUID <> '' AND "
                       "r.CameraRollUUID = c.CameraRollUUID AND r.DeletedFlag = 0 ");
    static const QString where = QStringLiteral("WHERE s.DeletedFlag = 0 AND s.StripBoardDayUUID = ?");
    return joined ? clips + joins + where : clips + where;
}

// "(?,?,…)" with `count` marks.
QString marksFor(qsizetype count)
{
    QString marks = QStringLiteral("(?");
    marks.reserve(marks.size() + 2 * count);
    for (qsizetype i = 1; i < count; ++i)
        marks += QStringLiteral(",?");
    marks += QLatin1Char(')');
    return marks;
}

// The camera-setting link a clip row c names and its camera setting, selected with the clip's rowid: a clip
// names its own, so each is found by its clip, by no key text. `from` joins the clips read, `where` picks
// them.
QString clipSettingsSql(const QString &from, const QString &where)
{
    static const QString select = QStringLiteral("SELECT %1, %2, c.rowid FROM ")
                                      .arg(columnsOf(TakeCameraSetting::staticSchema(), "l"),
                                           columnsOf(CameraSetting::staticSchema(), "cs"));
    return select + from +
           QStringLiteral("JOIN tblTakeCameraSetting l ON c.TakeCameraSettingUUID <> '' AND "
                          "l.TakeCameraSettingUUID = c.TakeCameraSettingUUID AND l.DeletedFlag = 0 "
                          "LEFT JOIN tblCameraSetting cs ON cs.CameraSettingUUID = l.CameraSettingUUID AND "
                          "cs.DeletedFlag = 0 ") +
           where;
}

// The links of every clip of the day. Read only when some clip names one.
const QString &dayClipSettingsSql()
{
    static const QString sql =
        clipSettingsSql(QStringLiteral("tblShot s "
                                       "JOIN tblTake t ON t.ShotUUID = s.ShotUUID AND t.DeletedFlag = 0 "
                                       "JOIN tblClip c ON c.TakeUUID = t.TakeUUID AND c.DeletedFlag = 0 "),
                        QStringLiteral("WHERE s.DeletedFlag = 0 AND s.StripBoardDayUUID = ?"));
    return sql;
}

// The links of the clips with the given number of rowids only, for a search that keeps a few of the day's
// clips.
QString clipSettingsOfClipsSql(qsizetype clips)
{
    return clipSettingsSql(QStringLiteral("tblClip c "),
                           QStringLiteral("WHERE c.rowid IN ") + marksFor(clips));
}

// Takes of the given number of rowids, each with its shot's rowid: for a search that keeps a few of the day's
// clips, the takes of those clips only.
QString takesOfRowidsSql(qsizetype count)
{
    static const QString select =
        QStringLiteral("SELECT %1, t.rowid, s.rowid FROM tblTake t "
                       "JOIN tblShot s ON s.ShotUUID = t.ShotUUID WHERE t.rowid IN ")
            .arg(columnsOf(Take::staticSchema(), "t"));
    return select + marksFor(count);
}

// Shots of the given number of rowids.
QString shotsOfRowidsSql(qsizetype count)
{
    static const QString select = QStringLiteral("SELECT %1, s.rowid FROM tblShot s WHERE s.rowid IN ")
                                      .arg(columnsOf(Shot::staticSchema(), "s"));
    return select + marksFor(count);
}

// The records of a statement's rows (each row one record, its columns first), by key.
template <class T>
void readRecordsByKey(const std::shared_ptr<Database> &db, Statement &st,
                      QHash<QString, std::shared_ptr<T>> &records)
{
    while (st.step()) {
        int at = 0;
        auto record = recordAt<T>(db, st, at);
        records.insert(record->uuid(), std::move(record));
    }
}

// The records of T, not deleted, whose keys are among `keys` (each key once), by key, added to `records`.
template <class T>
void readRecordsWithKeys(const std::shared_ptr<Database> &db, const QStringList &keys,
                         QHash<QString, std::shared_ptr<T>> &records)
{
    constexpr qsizetype chunk = 500; // well under SQLite's limit of bound values
    for (qsizetype from = 0; from < keys.size(); from += chunk) {
        const qsizetype n = std::min(chunk, keys.size() - from);
        QString marks = QStringLiteral("?");
        for (qsizetype i = 1; i < n; ++i)
            marks += QStringLiteral(",?");
        Statement st = db->prepare(T::staticSchema().selectSql(T::staticSchema().keyColumn() +
                                                               QStringLiteral(" IN (%1)").arg(marks)));
        for (qsizetype i = 0; i < n; ++i)
            st.bindText(int(i) + 1, keys.at(from + i));
        readRecordsByKey(db, st, records);
    }
}

template <class T>
QHash<QString, std::shared_ptr<T>> recordsWithKeys(const std::shared_ptr<Database> &db,
                                                   const QStringList &keys)
{
    QHash<QString, std::shared_ptr<T>> records;
    readRecordsWithKeys(db, keys, records);
    return records;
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
    QList<Row> rows;
    const auto db = production.database();
    const auto day = production.getStripBoardDayForUUID(stripBoardDayUUID);
    // The reads see the file as one (the caller's transaction, else one of their own). The records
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
    constexpr qsizetype chunk = 500; // well under SQLite's limit of bound values
    const auto addShot = [&](Statement &st) {
        int at = 0;
        auto shot = recordAt<Shot>(db, st, at);
        shotOfRowid.insert(st.integer(at), int(shots.size()));
        shots.push_back({std::move(shot), st.integer(at)});
    };
    const auto addTake = [&](std::shared_ptr<Take> take, qint64 rowid, qint64 shotRowid) {
        const auto shot = shotOfRowid.constFind(shotRowid);
        if (shot == shotOfRowid.constEnd())
            return; // (the shot's rows read above)
        shots[size_t(*shot)].hasTakes = true;
        takeOfRowid.insert(rowid, int(takes.size()));
        takes.push_back({std::move(take), rowid, *shot});
    };
    // All the day's shots and takes.
    const auto readDay = [&] {
        Statement shotsOfDay = db->prepare(dayShotsSql());
        shotsOfDay.bindText(1, stripBoardDayUUID);
        while (shotsOfDay.step())
            addShot(shotsOfDay);
        Statement st = db->prepare(dayTakesSql());
        st.bindText(1, stripBoardDayUUID);
        while (st.step()) {
            int at = 0;
            auto take = recordAt<Take>(db, st, at);
            addTake(std::move(take), st.integer(at), st.integer(at + 1));
        }
    };
    // Only the takes of these rowids, and their shots.
    const auto readTakesOf = [&](const QList<qint64> &rowids) {
        struct TakeRead {
            std::shared_ptr<Take> take;
            qint64 rowid, shotRowid;
        };
        std::vector<TakeRead> read;
        QList<qint64> shotRowids;
        QSet<qint64> seen;
        for (qsizetype from = 0; from < rowids.size(); from += chunk) {
            const qsizetype n = std::min(chunk, rowids.size() - from);
            Statement st = db->prepare(takesOfRowidsSql(n));
            for (qsizetype k = 0; k < n; ++k)
                st.bindInteger(int(k) + 1, rowids.at(from + k));
            while (st.step()) {
                int at = 0;
                auto take = recordAt<Take>(db, st, at);
                const qint64 shotRowid = st.integer(at + 1);
                if (!seen.contains(shotRowid)) {
                    seen.insert(shotRowid);
                    shotRowids << shotRowid;
                }
                read.push_back({std::move(take), st.integer(at), shotRowid});
            }
        }
        for (qsizetype from = 0; from < shotRowids.size(); from += chunk) {
            const qsizetype n = std::min(chunk, shotRowids.size() - from);
            Statement st = db->prepare(shotsOfRowidsSql(n));
            for (qsizetype k = 0; k < n; ++k)
                st.bindInteger(int(k) + 1, shotRowids.at(from + k));
            while (st.step())
                addShot(st);
        }
        for (TakeRead &t : read)
            addTake(std::move(t.take), t.rowid, t.shotRowid);
    };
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
    // The keys each clip row names, as the file holds them (a clip with changes of its own not yet saved
    // shows those, but is joined by its row).
    struct Links {
        QString camera, cameraRoll;
    };
    std::vector<Links> links;
    QHash<qint64, qsizetype> rowOfClip;  // of the clips that name a camera-setting link, by rowid
    std::vector<qsizetype> changedLinks; // rows whose link names another setting than the file's
    {
        // A search that gives clips only reads its clips first, and then only the takes and shots those
        // clips belong to: the rest of the day's takes and shots are never made into records.
        if (!filter.clipsOnly)
            readDay();
        struct ClipRead {
            std::shared_ptr<Clip> clip;
            qint64 rowid, takeRowid;
            Links link;
            bool linked;
        };
        std::vector<ClipRead> read;
        QList<qint64> takeRowids;
        QSet<qint64> seenTakes;
        QString sql = dayClipsSql(!filter.conditions.isEmpty());
        for (const QString &condition : filter.conditions)
            sql += QStringLiteral(" AND (%1)").arg(condition);
        Statement st = db->prepare(sql);
        st.bindText(1, stripBoardDayUUID);
        for (qsizetype i = 0; i < filter.values.size(); ++i)
            st.bind(int(i) + 2, filter.values.at(i));
        while (st.step()) {
            int at = 0;
            auto clip = recordAt<Clip>(db, st, at);
            const auto stored = [&](int column) {
                return clip->hasChanges() ? st.text(column) : clip->textAt(column);
            };
            Links link{stored(Clip::kCameraUUID), stored(Clip::kCameraRollUUID)};
            const bool linked = !stored(Clip::kTakeCameraSettingUUID).isEmpty();
            const qint64 takeRowid = st.integer(at + 1);
            if (filter.clipsOnly && !seenTakes.contains(takeRowid)) {
                seenTakes.insert(takeRowid);
                takeRowids << takeRowid;
            }
            read.push_back({std::move(clip), st.integer(at), takeRowid, std::move(link), linked});
        }
        if (filter.clipsOnly)
            readTakesOf(takeRowids);
        for (ClipRead &c : read) {
            const auto takeAt = takeOfRowid.constFind(c.takeRowid);
            if (takeAt == takeOfRowid.constEnd())
                continue; // (the take's rows read above)
            TakeEntry &take = takes[size_t(*takeAt)];
            take.hasClips = true;
            const ShotEntry &shot = shots[size_t(take.shot)];
            auto r = keep(shot, &take, std::move(c.clip));
            if (!r)
                continue;
            r->clipOrder = c.rowid;
            if (c.linked)
                rowOfClip.insert(r->clipOrder, rows.size());
            rows.push_back({r, shot.rowid, take.rowid, r->clipOrder});
            links.push_back(std::move(c.link));
        }
    }
    // The day's links are read in one pass when the rows are the whole day; a search's few rows read only
    // their own, so that the links of clips it leaves out are never made into records.
    const auto readClipSettings = [&](Statement &st) {
        while (st.step()) {
            int at = 0;
            auto takeSetting = recordAt<TakeCameraSetting>(db, st, at);
            auto setting = recordAt<CameraSetting>(db, st, at);
            const auto row = rowOfClip.constFind(st.integer(at));
            if (row == rowOfClip.constEnd() || !takeSetting)
                continue; // (a clip the rows leave out)
            // A link with a change of its own not yet saved names the setting it holds: read by its key.
            if (takeSetting->hasChanges() &&
                (setting ? setting->cameraSettingUUID() : QString()) != takeSetting->cameraSettingUUID()) {
                setting = nullptr;
                if (!takeSetting->cameraSettingUUID().isEmpty())
                    changedLinks.push_back(*row);
            }
            CompleteClip &r = *rows.at(*row).row;
            r.takeCameraSetting = std::move(takeSetting);
            r.cameraSetting = std::move(setting);
        }
    };
    if (!rowOfClip.isEmpty() && filter.conditions.isEmpty()) {
        Statement st = db->prepare(dayClipSettingsSql());
        st.bindText(1, stripBoardDayUUID);
        readClipSettings(st);
    } else if (!rowOfClip.isEmpty()) {
        const QList<qint64> clipRowids = rowOfClip.keys();
        for (qsizetype from = 0; from < clipRowids.size(); from += chunk) {
            const qsizetype n = std::min(chunk, clipRowids.size() - from);
            Statement st = db->prepare(clipSettingsOfClipsSql(n));
            for (qsizetype k = 0; k < n; ++k)
                st.bindInteger(int(k) + 1, clipRowids.at(from + k));
            readClipSettings(st);
        }
    }
    {
        // Each camera and roll of the day's clips read once.
        QStringList cameraKeys, rollKeys;
        QSet<QString> seen;
        const auto add = [&](QStringList &keys, const QString &key) {
            if (!key.isEmpty() && !seen.contains(key)) {
                seen.insert(key);
                keys << key;
            }
        };
        for (const Links &link : links) {
            add(cameraKeys, link.camera);
            add(rollKeys, link.cameraRoll);
        }
        // A day's clips are of its shots' cameras: those are read by their shots, any other by its key. A
        // search's few rows read only their own, by key.
        QHash<QString, std::shared_ptr<Camera>> cameras;
        if (!cameraKeys.isEmpty()) {
            if (filter.conditions.isEmpty()) {
                Statement st = db->prepare(dayCamerasSql());
                st.bindText(1, stripBoardDayUUID);
                readRecordsByKey(db, st, cameras);
                cameraKeys.removeIf([&](const QString &key) { return cameras.contains(key); });
            }
            readRecordsWithKeys(db, cameraKeys, cameras);
        }
        QStringList cameraSettingKeys;
        for (const qsizetype i : changedLinks)
            add(cameraSettingKeys, rows.at(i).row->takeCameraSetting->cameraSettingUUID());
        const auto cameraSettings = recordsWithKeys<CameraSetting>(db, cameraSettingKeys);
        for (const qsizetype i : changedLinks) {
            CompleteClip &r = *rows.at(i).row;
            r.cameraSetting = cameraSettings.value(r.takeCameraSetting->cameraSettingUUID());
        }
        const auto rolls = recordsWithKeys<CameraRoll>(db, rollKeys);
        // The face-sheet order puts a take's cameras by their type's place in the list.
        QHash<QString, qint64> typeOrders;
        for (const auto &camera : cameras) {
            const QString type = camera->cameraTypeUUID();
            if (!typeOrders.contains(type)) {
                const auto cameraType = production.getCameraTypeForUUID(type);
                typeOrders.insert(type, cameraType ? cameraType->sortOrder() : 0);
            }
        }
        for (qsizetype i = 0; i < rows.size(); ++i) {
            CompleteClip &r = *rows.at(i).row;
            const Links &link = links[size_t(i)];
            r.camera = cameras.value(link.camera);
            if (r.camera)
                r.cameraOrder = typeOrders.value(r.camera->cameraTypeUUID());
            r.cameraRoll = rolls.value(link.cameraRoll);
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
    // order it was made in) and clip (its number, then the order it was made in).
    sortByKey(rows, [](const Row &r) {
        const CompleteClip &c = *r.row;
        return std::tuple(c.shot->sortOrder(), c.take ? c.take->takeNumber() : 0,
                          c.camera ? c.camera->cameraTypeTitle() : QString(), r.shotRowid, r.takeRowid,
                          c.clip ? c.clip->clipNumber() : QString(), r.clipRowid);
    });
    slates.clear();
    wildTracks.clear();
    for (const Row &r : std::as_const(rows))
        (r.row->shot->isWildTrack() ? wildTracks : slates) << r.row;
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
    sortByKey(clips, [](const std::shared_ptr<CompleteClip> &c) {
        return storedDateTimeFromText(c->clip ? c->clip->startDateTime() : QString()).sortKey();
    });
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
