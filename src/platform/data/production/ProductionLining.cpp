#include "platform/data/production/ProductionLining.h"

#include "platform/data/RecordQueries.h"
#include "platform/data/production/ProductionSupport.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraLine.h"
#include "platform/data/records/CameraLinePart.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotScene.h"

#include <QHash>

#include <algorithm>
#include <array>

#include <vector>

void ProductionLining::retainCameraLinesForCameraUUID(RecordList<CameraLine> &list, const QString &cameraUUID)
{
    retainRecords(db(), list, QStringLiteral("CameraUUID = ?"), {cameraUUID}, QStringLiteral("rowid"));
}

std::shared_ptr<CameraSetting> ProductionLining::retainLastCameraSettingForCamera(const Camera &camera)
{
    auto setting = self().lastCameraSettingForCameraUUID(camera.cameraUUID());
    if (setting)
        setting->setUserCount(setting->userCount() + 1);
    return setting;
}

namespace {
// The camera lines of the shots on some scenes but one (first the scenes' IN list, then the shot left out).
QString linesOnScenes(qsizetype scenes)
{
    return QStringLiteral(
               "FROM tblShotScene ss JOIN tblShot s ON s.ShotUUID = ss.ShotUUID AND s.DeletedFlag = 0 "
               "JOIN tblCamera c ON c.ShotUUID = s.ShotUUID AND c.DeletedFlag = 0 "
               "JOIN tblCameraLine l ON l.CameraUUID = c.CameraUUID AND l.DeletedFlag = 0 "
               "WHERE ss.DeletedFlag = 0 AND ss.SceneUUID IN (%1) AND s.ShotUUID <> ?")
        .arg(ProductionSupport::placeholders(scenes));
}
} // namespace

void ProductionLining::getSceneCoverageForSceneUUIDExcludeShotUUID(SceneCoverageList &list,
                                                                   const QString &sceneUUID,
                                                                   const QString &excludeShotUUID)
{
    getSceneCoverageForSceneUUIDsExcludeShotUUID(list, {sceneUUID}, excludeShotUUID);
}

void ProductionLining::getSceneCoverageForSceneUUIDsExcludeShotUUID(SceneCoverageList &list,
                                                                    const QStringList &sceneUUIDs,
                                                                    const QString &excludeShotUUID)
{
    if (sceneUUIDs.isEmpty())
        return;
    const QString lines = linesOnScenes(sceneUUIDs.size());
    // An empty key names no shot, so nothing is left out.
    QVariantList linesValues = ProductionSupport::asValues(sceneUUIDs);
    linesValues << excludeShotUUID;
    // 1: the lines with their scene, shot, camera type, take and shot look (the setting the line's take used,
    // else the camera's newest).
    Statement st = db()->prepare(
        QStringLiteral(
            "WITH lines AS (SELECT l.rowid AS lr, s.rowid AS sr, c.rowid AS cr, l.CameraLineUUID, "
            "ss.SceneUUID, COALESCE(l.TakeUUID, '') AS TakeUUID, c.CameraUUID, c.CameraTypeUUID, "
            "c.LineColor, "
            "s.ShotType, s.Slates "
            "%1), "
            "settings AS (SELECT lines.*, COALESCE((SELECT tcs.CameraSettingUUID FROM tblTakeCameraSetting "
            "tcs "
            "JOIN tblCameraSetting cs ON cs.CameraSettingUUID = tcs.CameraSettingUUID AND cs.DeletedFlag = 0 "
            "WHERE tcs.DeletedFlag = 0 AND lines.TakeUUID <> '' AND tcs.TakeUUID = lines.TakeUUID AND "
            "cs.CameraUUID = lines.CameraUUID LIMIT 1), (SELECT cs.CameraSettingUUID FROM tblCameraSetting "
            "cs "
            "WHERE cs.DeletedFlag = 0 AND cs.CameraUUID = lines.CameraUUID ORDER BY cs.rowid DESC LIMIT 1)) "
            "AS SettingUUID FROM lines) "
            "SELECT lines.CameraLineUUID, lines.CameraTypeUUID, lines.ShotType, lines.Slates, "
            "COALESCE(t.TakeNumber, 0), COALESCE(lt.Title, ''), COALESCE(lt.Zone, 0), lines.LineColor, "
            "lines.SceneUUID, lines.sr, lines.cr, lines.lr FROM "
            "settings "
            "lines "
            "LEFT JOIN tblTake t ON t.TakeUUID = lines.TakeUUID AND lines.TakeUUID <> '' AND t.DeletedFlag = "
            "0 "
            "LEFT JOIN tblCameraSetting cs ON cs.CameraSettingUUID = lines.SettingUUID "
            "LEFT JOIN tblShotLookType lt ON lt.ShotLookTypeUUID = cs.ShotLookTypeUUID AND lt.DeletedFlag = "
            "0")
            .arg(lines));
    st.bindAll(linesValues);
    // The records of each scene in the order asked, each scene's in shot, camera and line order.
    QHash<QString, qsizetype> sceneIndex;
    for (qsizetype i = 0; i < sceneUUIDs.size(); ++i)
        sceneIndex.insert(sceneUUIDs.at(i), i);
    std::vector<SceneCoverageList> byScene(size_t(sceneUUIDs.size()));
    QHash<std::pair<QString, QString>, SceneCoverage *> byLine;
    // The records in shot, camera and line order (their rows' order), put in order here: SQLite would sort
    // the whole width of every row, where these three numbers are enough.
    struct Placed {
        std::array<qint64, 3> order;
        std::shared_ptr<SceneCoverage> record;
    };
    std::vector<Placed> read;
    while (st.step()) {
        auto record = std::make_shared<SceneCoverage>();
        record->cameraLineUUID = st.text(0);
        record->sceneUUID = st.text(8);
        record->cameraTypeUUID = st.text(1);
        record->isWildTrack = Shot::isWildTrackType(st.text(2));
        record->slate = st.text(3);
        record->takeNumber = st.integer(4);
        record->shotLookDescription = st.text(5);
        record->zone = st.integer(6);
        record->cameraLineColor = st.text(7);
        // A shot linked to a scene twice gives its lines twice: each line counts once in a scene.
        auto &place = byLine[{record->cameraLineUUID, record->sceneUUID}];
        if (place)
            continue;
        place = record.get();
        read.push_back({{st.integer(9), st.integer(10), st.integer(11)}, std::move(record)});
    }
    if (read.empty())
        return;
    std::stable_sort(read.begin(), read.end(),
                     [](const Placed &a, const Placed &b) { return a.order < b.order; });
    for (Placed &placed : read)
        byScene[size_t(sceneIndex.value(placed.record->sceneUUID))] << std::move(placed.record);
    // 2: the parts of those lines in the scenes, down the column, each with its scene (a part stored before
    // parts knew their scene takes its script part's).
    const QString scenes = ProductionSupport::placeholders(sceneUUIDs.size());
    Statement parts = db()->prepare(
        QStringLiteral(
            "SELECT p.CameraLineUUID, p.ScriptPartUUIDStart, p.ScriptPartPercentage, p.LineType, "
            "p.TakeNumber, "
            "p.YStart, p.ExtendedFromSceneUUID, p.ExtendedIntoSceneUUID, p.LinkScriptPartUUID, p.LinkAtX, "
            "p.LinkAtY, CASE WHEN COALESCE(p.SceneUUID, '') <> '' THEN p.SceneUUID ELSE (SELECT sp.SceneUUID "
            "FROM tblScriptPart sp WHERE sp.DeletedFlag = 0 AND sp.ScriptPartUUID = p.ScriptPartUUIDStart "
            "LIMIT 1) END, p.rowid FROM tblCameraLinePart p WHERE p.DeletedFlag = 0 AND "
            "p.CameraLineUUID IN (SELECT l.CameraLineUUID %1) AND (p.SceneUUID IN (%2) OR "
            "(COALESCE(p.SceneUUID, '') = '' AND p.ScriptPartUUIDStart IN (SELECT "
            "ScriptPartUUID FROM tblScriptPart WHERE DeletedFlag = 0 AND SceneUUID IN (%2))))")
            .arg(lines, scenes));
    QVariantList partsValues = linesValues;
    partsValues << ProductionSupport::asValues(sceneUUIDs) << ProductionSupport::asValues(sceneUUIDs);
    parts.bindAll(partsValues);
    // Down the column (by where each part starts, then as stored), put in order here as the records are.
    struct PartRow {
        std::pair<qint64, qint64> order;
        SceneCoverage *record;
        CoveragePart part;
    };
    std::vector<PartRow> partRows;
    SceneCoverage *record = nullptr;
    while (parts.step()) {
        const QString lineUUID = parts.text(0);
        const QString sceneUUID = parts.text(11);
        if (!record || record->cameraLineUUID != lineUUID || record->sceneUUID != sceneUUID)
            record = byLine.value({lineUUID, sceneUUID});
        if (record)
            partRows.push_back(
                {{parts.integer(5), parts.integer(12)},
                 record,
                 {parts.text(1), parts.real(2), parts.integer(3), parts.integer(4), parts.integer(5),
                  parts.text(6), parts.text(7), parts.text(8), parts.integer(9), parts.integer(10)}});
    }
    std::stable_sort(partRows.begin(), partRows.end(),
                     [](const PartRow &a, const PartRow &b) { return a.order < b.order; });
    for (PartRow &row : partRows)
        row.record->cameraLineParts.append(std::move(row.part));
    for (const SceneCoverageList &found : byScene)
        list.append(found);
}

namespace {
bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('\'') || c == QChar(0x2019) || c == QLatin1Char('-');
}
} // namespace

bool ProductionLining::parseScriptPartType(qint64 partType, int noteType, const QString &fullScriptPartText,
                                           const QString &, QString &linkText, qint64 &linkRangeLocation,
                                           qint64 &linkRangeLength, qint64 &linkPosition,
                                           std::pair<qint64, qint64> originalSelectedRange)
{
    const QString &text = fullScriptPartText;
    const qint64 size = text.size();
    auto [start, length] = originalSelectedRange;
    linkText.clear();
    linkRangeLocation = linkRangeLength = linkPosition = 0;
    const bool speech = partType == 3 || partType == 5;
    // alternate dialogue replaces words of a speech; an inserted line may follow an action too
    if (noteType == 4 && !speech)
        return false;
    if (start < 0 || length < 0 || start > size || length > size - start)
        return false;
    qint64 end = start + length;
    if (speech) {
        const qint64 cue = text.indexOf(QLatin1Char('\n'));
        if (cue >= 0) {
            // within the cue line (a caret at its end included) there is nothing to link
            if (end <= cue)
                return false;
            start = std::max(start, cue + 1);
        }
    }
    if (start == end) {
        linkRangeLocation = start;
        linkPosition = 1;
        return true;
    }
    while (start > 0 && isWordCharacter(text.at(start - 1)) && isWordCharacter(text.at(start)))
        --start;
    while (end < size && isWordCharacter(text.at(end - 1)) && isWordCharacter(text.at(end)))
        ++end;
    while (start < end && text.at(start).isSpace())
        ++start;
    while (end > start && text.at(end - 1).isSpace())
        --end;
    if (start == end)
        return false;
    linkRangeLocation = start;
    linkRangeLength = end - start;
    linkText = text.mid(start, end - start);
    return true;
}
