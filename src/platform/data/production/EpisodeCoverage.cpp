#include "platform/data/production/EpisodeCoverage.h"

#include "platform/data/Database.h"
#include "platform/data/records/Shot.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cstring>
#include <memory_resource>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace {

// The tables are joined in memory by their keys as SQLite holds them (UTF-8): a row is looked up by the
// text of its column without making a string of it, and only the texts the records keep become QStrings.
// What the join makes for itself (the keys it keeps, the tables by key) lies in one arena, in the order it
// was read, and is let go at once when the coverage is made: a table's entries lie together, and none of
// them is freed one by one.
class Arena {
public:
    std::pmr::memory_resource *resource() { return &pool_; }
    // A copy of `text` as long as the arena lives.
    std::string_view keep(std::string_view text)
    {
        if (text.empty())
            return {};
        auto *copy = static_cast<char *>(pool_.allocate(text.size(), 1));
        std::memcpy(copy, text.data(), text.size());
        return {copy, text.size()};
    }

private:
    std::pmr::monotonic_buffer_resource pool_{size_t(1) << 16};
};

struct KeyHash {
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
template <class V> using ByKey = std::pmr::unordered_map<std::string_view, V, KeyHash>;
template <class V> using Rows = std::pmr::vector<V>;

std::string_view keyAt(const Statement &st, int column)
{
    const QByteArrayView utf8 = st.utf8(column);
    return {utf8.data(), size_t(utf8.size())};
}

// The entry of `key`, made empty when missing.
template <class V> V &entry(ByKey<V> &map, Arena &arena, std::string_view key)
{
    auto found = map.find(key);
    if (found == map.end())
        found = map.try_emplace(arena.keep(key)).first;
    return found->second;
}

// Sets the entry of `key` (a key read twice keeps its last value).
template <class V> void assign(ByKey<V> &map, Arena &arena, std::string_view key, V value)
{
    auto found = map.find(key);
    if (found == map.end())
        map.emplace(arena.keep(key), std::move(value));
    else
        found->second = std::move(value);
}

template <class V> const V *find(const ByKey<V> &map, std::string_view key)
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

struct ShotRow {
    qint64 rowid = 0;
    bool isWildTrack = false;
    QString slates;
};

struct CameraRow {
    qint64 rowid = 0;
    std::string_view cameraUUID;
    QString cameraTypeUUID;
    QString lineColor;
};

struct LineRow {
    qint64 rowid = 0;
    std::string_view key; // cameraLineUUID as stored
    QString cameraLineUUID;
    std::string_view takeUUID;
};

struct SettingRow {
    qint64 rowid = 0;
    std::string_view cameraUUID;
    std::string_view shotLookTypeUUID;
};

// The shots over one scene, each once.
struct SceneShots {
    QString sceneUUID;
    Rows<std::string_view> shots;
};

} // namespace

EpisodeCoverage::EpisodeCoverage(Database &db, const QString &episodeUUID)
{
    Arena arena;
    std::pmr::memory_resource *const in = arena.resource();
    // The episode's current scenes, and the shots on them, each once a scene.
    const QString scenes = QStringLiteral("SELECT SceneUUID FROM tblScene WHERE DeletedFlag = 0 AND "
                                          "CurrentVersionFlag = 1 AND (?1 = '' OR EpisodeUUID = ?1)");
    {
        Statement st = db.prepare(scenes);
        st.bindText(1, episodeUUID);
        while (st.step())
            byScene_.insert(st.text(0), {});
    }
    // (Each scene's records are sorted by shot below, so the order the shots are read in does not matter.)
    Rows<SceneShots> shotsOfScene(in);
    {
        Statement st =
            db.prepare(QStringLiteral("SELECT DISTINCT SceneUUID, ShotUUID FROM tblShotScene WHERE "
                                      "DeletedFlag = 0 AND SceneUUID IN (%1) ORDER BY SceneUUID")
                           .arg(scenes));
        st.bindText(1, episodeUUID);
        while (st.step()) {
            if (shotsOfScene.empty() || !Statement::sameText(st.utf8(0), shotsOfScene.back().sceneUUID))
                shotsOfScene.push_back(SceneShots{st.text(0), Rows<std::string_view>(in)});
            shotsOfScene.back().shots.push_back(arena.keep(keyAt(st, 1)));
        }
    }
    if (shotsOfScene.empty())
        return;

    // Every table the coverage draws on, read once (a key stored twice counts by its last row, as by its
    // last reading).
    ByKey<ShotRow> shots(in);
    {
        Statement st = db.prepare(
            QStringLiteral("SELECT ShotUUID, rowid, ShotType, Slates FROM tblShot WHERE DeletedFlag = 0"));
        while (st.step())
            assign(shots, arena, keyAt(st, 0),
                   ShotRow{st.integer(1), Shot::isWildTrackType(st.text(2)), st.text(3)});
    }
    ByKey<Rows<CameraRow>> camerasOfShot(in);
    {
        Statement st =
            db.prepare(QStringLiteral("SELECT ShotUUID, rowid, CameraUUID, CameraTypeUUID, LineColor "
                                      "FROM tblCamera WHERE DeletedFlag = 0 ORDER BY rowid"));
        while (st.step())
            entry(camerasOfShot, arena, keyAt(st, 0))
                .push_back(CameraRow{st.integer(1), arena.keep(keyAt(st, 2)), st.text(3), st.text(4)});
    }
    ByKey<Rows<LineRow>> linesOfCamera(in);
    {
        Statement st = db.prepare(QStringLiteral("SELECT CameraUUID, rowid, CameraLineUUID, TakeUUID FROM "
                                                 "tblCameraLine WHERE DeletedFlag = 0 ORDER BY rowid"));
        while (st.step())
            entry(linesOfCamera, arena, keyAt(st, 0))
                .push_back(
                    LineRow{st.integer(1), arena.keep(keyAt(st, 2)), st.text(2), arena.keep(keyAt(st, 3))});
    }
    // The settings: each camera's newest, and the settings of each take in the order linked.
    ByKey<SettingRow> settings(in);
    ByKey<std::string_view> newestSettingOfCamera(in);
    {
        Statement st =
            db.prepare(QStringLiteral("SELECT CameraSettingUUID, rowid, CameraUUID, ShotLookTypeUUID "
                                      "FROM tblCameraSetting WHERE DeletedFlag = 0 ORDER BY rowid"));
        while (st.step()) {
            const std::string_view uuid = arena.keep(keyAt(st, 0));
            const SettingRow row{st.integer(1), arena.keep(keyAt(st, 2)), arena.keep(keyAt(st, 3))};
            assign(newestSettingOfCamera, arena, row.cameraUUID, uuid);
            assign(settings, arena, uuid, row);
        }
    }
    ByKey<Rows<std::string_view>> settingsOfTake(in);
    {
        Statement st =
            db.prepare(QStringLiteral("SELECT TakeUUID, CameraSettingUUID FROM tblTakeCameraSetting "
                                      "WHERE DeletedFlag = 0 ORDER BY rowid"));
        while (st.step())
            entry(settingsOfTake, arena, keyAt(st, 0)).push_back(arena.keep(keyAt(st, 1)));
    }
    ByKey<qint64> takeNumbers(in);
    {
        Statement st =
            db.prepare(QStringLiteral("SELECT TakeUUID, TakeNumber FROM tblTake WHERE DeletedFlag = 0 AND "
                                      "TakeUUID IN (SELECT TakeUUID FROM tblCameraLine WHERE DeletedFlag = 0 "
                                      "AND COALESCE(TakeUUID, '') <> '')"));
        while (st.step())
            assign(takeNumbers, arena, keyAt(st, 0), st.integer(1));
    }
    ByKey<std::pair<QString, qint64>> looks(in);
    {
        Statement st = db.prepare(QStringLiteral(
            "SELECT ShotLookTypeUUID, Title, Zone FROM tblShotLookType WHERE DeletedFlag = 0"));
        while (st.step())
            assign(looks, arena, keyAt(st, 0), std::pair{st.text(1), st.integer(2)});
    }

    // One record per line of a shot on a scene, in shot, camera and line order. A line has a record in each
    // scene its shot covers.
    ByKey<QVarLengthArray<SceneCoverage *, 2>> byLine(in);
    const Rows<CameraRow> noCameras;
    const Rows<LineRow> noLines;
    const Rows<std::string_view> noSettings;
    Rows<std::tuple<qint64, qint64, qint64, std::shared_ptr<SceneCoverage>>> found(in);
    for (const SceneShots &scene : shotsOfScene) {
        found.clear();
        for (const std::string_view shotUUID : scene.shots) {
            const ShotRow *shot = find(shots, shotUUID);
            if (!shot)
                continue;
            const auto *cameras = find(camerasOfShot, shotUUID);
            for (const CameraRow &camera : cameras ? *cameras : noCameras) {
                const auto *lines = find(linesOfCamera, camera.cameraUUID);
                for (const LineRow &line : lines ? *lines : noLines) {
                    auto record = std::make_shared<SceneCoverage>();
                    record->cameraLineUUID = line.cameraLineUUID;
                    record->sceneUUID = scene.sceneUUID;
                    record->cameraTypeUUID = camera.cameraTypeUUID;
                    record->isWildTrack = shot->isWildTrack;
                    record->slate = shot->slates;
                    record->cameraLineColor = camera.lineColor;
                    // The setting the line's take used, else the camera's newest.
                    std::string_view setting;
                    if (!line.takeUUID.empty()) {
                        const qint64 *number = find(takeNumbers, line.takeUUID);
                        record->takeNumber = number ? *number : 0;
                        const auto *linked = find(settingsOfTake, line.takeUUID);
                        for (const std::string_view uuid : linked ? *linked : noSettings) {
                            const SettingRow *row = find(settings, uuid);
                            if (row && row->cameraUUID == camera.cameraUUID) {
                                setting = uuid;
                                break;
                            }
                        }
                    }
                    if (setting.empty()) {
                        const std::string_view *newest = find(newestSettingOfCamera, camera.cameraUUID);
                        setting = newest ? *newest : std::string_view();
                    }
                    if (!setting.empty()) {
                        const SettingRow *row = find(settings, setting);
                        if (const auto *look =
                                find(looks, row ? row->shotLookTypeUUID : std::string_view())) {
                            record->shotLookDescription = look->first;
                            record->zone = look->second;
                        }
                    }
                    entry(byLine, arena, line.key).append(record.get());
                    found.emplace_back(shot->rowid, camera.rowid, line.rowid, std::move(record));
                }
            }
        }
        std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) {
            return std::tie(std::get<0>(a), std::get<1>(a), std::get<2>(a)) <
                   std::tie(std::get<0>(b), std::get<1>(b), std::get<2>(b));
        });
        SceneCoverageList &list = byScene_[scene.sceneUUID];
        list.reserve(qsizetype(found.size()));
        for (auto &entry : found)
            list << std::move(std::get<3>(entry));
    }

    // The parts, each with its scene (a part stored before parts knew their scene takes its script part's;
    // the column, added as text with an empty default, is never NULL), down the column.
    ByKey<QString> sceneOfOldPart(in);
    {
        Statement st = db.prepare(QStringLiteral(
            "SELECT ScriptPartUUID, SceneUUID FROM tblScriptPart WHERE DeletedFlag = 0 AND ScriptPartUUID IN "
            "(SELECT ScriptPartUUIDStart FROM tblCameraLinePart WHERE DeletedFlag = 0 AND SceneUUID = '')"));
        while (st.step())
            assign(sceneOfOldPart, arena, keyAt(st, 0), st.text(1));
    }
    // Each part goes to its record as it is read, in the order stored; a record whose parts came out of
    // order down the column has them put in order (by where they start, then as stored) after.
    Rows<SceneCoverage *> outOfOrder(in);
    {
        Statement st = db.prepare(QStringLiteral(
            "SELECT CameraLineUUID, ScriptPartUUIDStart, ScriptPartPercentage, LineType, TakeNumber, YStart, "
            "ExtendedFromSceneUUID, ExtendedIntoSceneUUID, LinkScriptPartUUID, LinkAtX, LinkAtY, SceneUUID "
            "FROM tblCameraLinePart WHERE DeletedFlag = 0 ORDER BY rowid"));
        while (st.step()) {
            const auto *records = find(byLine, keyAt(st, 0));
            if (!records)
                continue;
            // The record of the part's scene, its scene's text compared as stored.
            const QByteArrayView stored = st.utf8(11);
            const QString *oldScene = stored.isEmpty() ? find(sceneOfOldPart, keyAt(st, 1)) : nullptr;
            SceneCoverage *record = nullptr;
            for (SceneCoverage *candidate : *records) {
                if (stored.isEmpty() ? oldScene && candidate->sceneUUID == *oldScene
                                     : Statement::sameText(stored, candidate->sceneUUID)) {
                    record = candidate;
                    break;
                }
            }
            if (!record)
                continue;
            QList<CoveragePart> &list = record->cameraLineParts;
            const qint64 yStart = st.integer(5);
            if (!list.isEmpty() && list.constLast().yStart > yStart)
                outOfOrder.push_back(record);
            list.append(CoveragePart{st.text(1), st.real(2), st.integer(3), st.integer(4), yStart, st.text(6),
                                     st.text(7), st.text(8), st.integer(9), st.integer(10)});
        }
    }
    std::sort(outOfOrder.begin(), outOfOrder.end());
    outOfOrder.erase(std::unique(outOfOrder.begin(), outOfOrder.end()), outOfOrder.end());
    for (SceneCoverage *record : outOfOrder)
        std::stable_sort(record->cameraLineParts.begin(), record->cameraLineParts.end(),
                         [](const CoveragePart &a, const CoveragePart &b) { return a.yStart < b.yStart; });
}

bool EpisodeCoverage::appendCoverageOfScene(SceneCoverageList &list, const QString &sceneUUID) const
{
    const auto found = byScene_.constFind(sceneUUID);
    if (found == byScene_.constEnd())
        return false;
    list.append(*found);
    return true;
}
