#include "platform/data/production/EpisodeCoverage.h"

#include "platform/data/Database.h"
#include "platform/data/records/Shot.h"

#include <QSet>
#include <algorithm>
#include <tuple>
#include <vector>

namespace {

struct ShotRow {
    qint64 rowid = 0;
    QString shotType;
    QString slates;
};

struct CameraRow {
    qint64 rowid = 0;
    QString cameraUUID;
    QString cameraTypeUUID;
    QString lineColor;
};

struct LineRow {
    qint64 rowid = 0;
    QString cameraLineUUID;
    QString takeUUID;
};

struct SettingRow {
    qint64 rowid = 0;
    QString cameraUUID;
    QString shotLookTypeUUID;
};

struct PartRow {
    qint64 yStart = 0;
    qint64 rowid = 0;
    CoveragePart part;
};

} // namespace

EpisodeCoverage::EpisodeCoverage(Database &db, const QString &episodeUUID)
{
    // The episode's current scenes, and the shots on them, each once a scene.
    const QString scenes = QStringLiteral("SELECT SceneUUID FROM tblScene WHERE DeletedFlag = 0 AND "
                                          "CurrentVersionFlag = 1 AND (?1 = '' OR EpisodeUUID = ?1)");
    {
        Statement st = db.prepare(scenes);
        st.bindText(1, episodeUUID);
        while (st.step())
            byScene_.insert(st.text(0), {});
    }
    QHash<QString, QStringList> shotsOfScene;
    QSet<std::pair<QString, QString>> seen;
    {
        Statement st =
            db.prepare(QStringLiteral("SELECT SceneUUID, ShotUUID FROM tblShotScene WHERE DeletedFlag = "
                                      "0 AND SceneUUID IN (%1) ORDER BY rowid")
                           .arg(scenes));
        st.bindText(1, episodeUUID);
        while (st.step()) {
            std::pair<QString, QString> key{st.text(0), st.text(1)};
            if (seen.contains(key))
                continue;
            shotsOfScene[key.first] << key.second;
            seen.insert(std::move(key));
        }
    }
    if (shotsOfScene.isEmpty())
        return;

    // Every table the coverage draws on, read once.
    QHash<QString, ShotRow> shots;
    {
        Statement st = db.prepare(
            QStringLiteral("SELECT ShotUUID, rowid, ShotType, Slates FROM tblShot WHERE DeletedFlag = 0"));
        while (st.step())
            shots.insert(st.text(0), ShotRow{st.integer(1), st.text(2), st.text(3)});
    }
    QHash<QString, std::vector<CameraRow>> camerasOfShot;
    {
        Statement st =
            db.prepare(QStringLiteral("SELECT ShotUUID, rowid, CameraUUID, CameraTypeUUID, LineColor "
                                      "FROM tblCamera WHERE DeletedFlag = 0 ORDER BY rowid"));
        while (st.step())
            camerasOfShot[st.text(0)].push_back(CameraRow{st.integer(1), st.text(2), st.text(3), st.text(4)});
    }
    QHash<QString, std::vector<LineRow>> linesOfCamera;
    {
        Statement st = db.prepare(QStringLiteral("SELECT CameraUUID, rowid, CameraLineUUID, TakeUUID FROM "
                                                 "tblCameraLine WHERE DeletedFlag = 0 ORDER BY rowid"));
        while (st.step())
            linesOfCamera[st.text(0)].push_back(LineRow{st.integer(1), st.text(2), st.text(3)});
    }
    // The settings: each camera's newest, and the settings of each take in the order linked.
    QHash<QString, SettingRow> settings;
    QHash<QString, QString> newestSettingOfCamera;
    {
        Statement st =
            db.prepare(QStringLiteral("SELECT CameraSettingUUID, rowid, CameraUUID, ShotLookTypeUUID "
                                      "FROM tblCameraSetting WHERE DeletedFlag = 0 ORDER BY rowid"));
        while (st.step()) {
            const QString uuid = st.text(0);
            SettingRow row{st.integer(1), st.text(2), st.text(3)};
            newestSettingOfCamera.insert(row.cameraUUID, uuid);
            settings.insert(uuid, std::move(row));
        }
    }
    QHash<QString, QStringList> settingsOfTake;
    {
        Statement st =
            db.prepare(QStringLiteral("SELECT TakeUUID, CameraSettingUUID FROM tblTakeCameraSetting "
                                      "WHERE DeletedFlag = 0 ORDER BY rowid"));
        while (st.step())
            settingsOfTake[st.text(0)] << st.text(1);
    }
    QHash<QString, qint64> takeNumbers;
    {
        Statement st =
            db.prepare(QStringLiteral("SELECT TakeUUID, TakeNumber FROM tblTake WHERE DeletedFlag = 0 AND "
                                      "TakeUUID IN (SELECT TakeUUID FROM tblCameraLine WHERE DeletedFlag = 0 "
                                      "AND COALESCE(TakeUUID, '') <> '')"));
        while (st.step())
            takeNumbers.insert(st.text(0), st.integer(1));
    }
    QHash<QString, std::pair<QString, qint64>> looks;
    {
        Statement st = db.prepare(QStringLiteral(
            "SELECT ShotLookTypeUUID, Title, Zone FROM tblShotLookType WHERE DeletedFlag = 0"));
        while (st.step())
            looks.insert(st.text(0), {st.text(1), st.integer(2)});
    }

    // One record per line of a shot on a scene, in shot, camera and line order.
    QHash<std::pair<QString, QString>, SceneCoverage *> byLine;
    for (auto scene = shotsOfScene.cbegin(); scene != shotsOfScene.cend(); ++scene) {
        std::vector<std::tuple<qint64, qint64, qint64, std::shared_ptr<SceneCoverage>>> found;
        for (const QString &shotUUID : scene.value()) {
            const auto shot = shots.constFind(shotUUID);
            if (shot == shots.constEnd())
                continue;
            for (const CameraRow &camera : camerasOfShot.value(shotUUID)) {
                for (const LineRow &line : linesOfCamera.value(camera.cameraUUID)) {
                    auto record = std::make_shared<SceneCoverage>();
                    record->cameraLineUUID = line.cameraLineUUID;
                    record->sceneUUID = scene.key();
                    record->cameraTypeUUID = camera.cameraTypeUUID;
                    record->isWildTrack = Shot::isWildTrackType(shot->shotType);
                    record->slate = shot->slates;
                    record->cameraLineColor = camera.lineColor;
                    // The setting the line's take used, else the camera's newest.
                    QString setting;
                    if (!line.takeUUID.isEmpty()) {
                        record->takeNumber = takeNumbers.value(line.takeUUID);
                        for (const QString &uuid : settingsOfTake.value(line.takeUUID)) {
                            const auto found = settings.constFind(uuid);
                            if (found != settings.constEnd() && found->cameraUUID == camera.cameraUUID) {
                                setting = uuid;
                                break;
                            }
                        }
                    }
                    if (setting.isEmpty())
                        setting = newestSettingOfCamera.value(camera.cameraUUID);
                    if (const auto look = looks.constFind(settings.value(setting).shotLookTypeUUID);
                        !setting.isEmpty() && look != looks.constEnd()) {
                        record->shotLookDescription = look->first;
                        record->zone = look->second;
                    }
                    byLine.insert({record->cameraLineUUID, record->sceneUUID}, record.get());
                    found.emplace_back(shot->rowid, camera.rowid, line.rowid, std::move(record));
                }
            }
        }
        std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) {
            return std::tie(std::get<0>(a), std::get<1>(a), std::get<2>(a)) <
                   std::tie(std::get<0>(b), std::get<1>(b), std::get<2>(b));
        });
        SceneCoverageList &list = byScene_[scene.key()];
        for (auto &entry : found)
            list << std::move(std::get<3>(entry));
    }

    // The parts, each with its scene (a part stored before parts knew their scene takes its script part's;
    // the column, added as text with an empty default, is never NULL), down the column.
    QHash<QString, QString> sceneOfOldPart;
    {
        Statement st = db.prepare(QStringLiteral(
            "SELECT ScriptPartUUID, SceneUUID FROM tblScriptPart WHERE DeletedFlag = 0 AND ScriptPartUUID IN "
            "(SELECT ScriptPartUUIDStart FROM tblCameraLinePart WHERE DeletedFlag = 0 AND SceneUUID = '')"));
        while (st.step())
            sceneOfOldPart.insert(st.text(0), st.text(1));
    }
    QHash<SceneCoverage *, std::vector<PartRow>> parts;
    {
        Statement st = db.prepare(QStringLiteral(
            "SELECT CameraLineUUID, ScriptPartUUIDStart, ScriptPartPercentage, LineType, TakeNumber, YStart, "
            "ExtendedFromSceneUUID, ExtendedIntoSceneUUID, LinkScriptPartUUID, LinkAtX, LinkAtY, SceneUUID, "
            "rowid FROM tblCameraLinePart WHERE DeletedFlag = 0"));
        while (st.step()) {
            QString scene = st.text(11);
            if (scene.isEmpty())
                scene = sceneOfOldPart.value(st.text(1));
            SceneCoverage *record = byLine.value({st.text(0), scene});
            if (!record)
                continue;
            parts[record].push_back(
                PartRow{st.integer(5), st.integer(12),
                        CoveragePart{st.text(1), st.real(2), st.integer(3), st.integer(4), st.integer(5),
                                     st.text(6), st.text(7), st.text(8), st.integer(9), st.integer(10)}});
        }
    }
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        std::vector<PartRow> &rows = it.value();
        std::sort(rows.begin(), rows.end(), [](const PartRow &a, const PartRow &b) {
            return std::tie(a.yStart, a.rowid) < std::tie(b.yStart, b.rowid);
        });
        for (PartRow &row : rows)
            it.key()->cameraLineParts << std::move(row.part);
    }
}

bool EpisodeCoverage::appendCoverageOfScene(SceneCoverageList &list, const QString &sceneUUID) const
{
    const auto found = byScene_.constFind(sceneUUID);
    if (found == byScene_.constEnd())
        return false;
    list.append(*found);
    return true;
}
