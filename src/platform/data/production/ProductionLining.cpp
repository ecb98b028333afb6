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
// The camera lines of the shots linked to scenes (ss the link, s the shot, c the camera, l the line) ...
QString linesFrom()
{
    return QStringLiteral(
        "FROM tblShotScene ss JOIN tblShot s ON s.ShotUUID = ss.ShotUUID AND s.DeletedFlag = 0 "
        "JOIN tblCamera c ON c.ShotUUID = s.ShotUUID AND c.DeletedFlag = 0 "
        "JOIN tblCameraLine l ON l.CameraUUID = c.CameraUUID AND l.DeletedFlag = 0 ");
}

// ... when linked to one of the scenes ?1 … ?n, the shot ?n+1 left out.
QString linesWhere(qsizetype scenes)
{
    QStringList marks;
    for (qsizetype i = 1; i <= scenes; ++i)
        marks << QStringLiteral("?%1").arg(i);
    return QStringLiteral("WHERE ss.DeletedFlag = 0 AND ss.SceneUUID IN (%1) AND s.ShotUUID <> ?%2")
        .arg(marks.join(QLatin1Char(',')))
        .arg(scenes + 1);
}

struct CoverageQueries {
    QString lines, parts;
};

CoverageQueries makeCoverageQueries(qsizetype scenes)
{
    const QString where = linesWhere(scenes);
    // 1: each line with its link to the scene, shot, camera, camera type, take and shot look: the look of the
    // setting the line's take used, else of the camera's newest (a setting that names no look, as NULL, gives
    // the line none).
    const QString ofLines =
        QStringLiteral(
            "SELECT l.rowid, ss.rowid, s.rowid, c.rowid, l.CameraLineUUID, c.CameraTypeUUID, c.LineColor, "
            "s.ShotType, s.Slates, COALESCE(t.TakeNumber, 0), COALESCE(lt.Title, ''), COALESCE(lt.Zone, 0), "
            "ss.SceneUUID %1"
            "LEFT JOIN tblTake t ON t.TakeUUID = l.TakeUUID AND COALESCE(l.TakeUUID, '') <> '' AND "
            "t.DeletedFlag = 0 "
            "LEFT JOIN tblShotLookType lt ON lt.DeletedFlag = 0 AND lt.ShotLookTypeUUID = COALESCE("
            "(SELECT IFNULL(cs.ShotLookTypeUUID, X'') FROM tblTakeCameraSetting tcs JOIN tblCameraSetting cs "
            "ON cs.CameraSettingUUID = tcs.CameraSettingUUID AND cs.DeletedFlag = 0 "
            "WHERE tcs.DeletedFlag = 0 AND COALESCE(l.TakeUUID, '') <> '' AND tcs.TakeUUID = l.TakeUUID AND "
            "cs.CameraUUID = c.CameraUUID LIMIT 1), "
            "(SELECT IFNULL(cs.ShotLookTypeUUID, X'') FROM tblCameraSetting cs WHERE cs.DeletedFlag = 0 AND "
            "cs.CameraUUID = c.CameraUUID ORDER BY cs.rowid DESC LIMIT 1)) %2")
            .arg(linesFrom(), where);
    // 2: the parts of those lines in the linked scene, each with its line and link (a part stored before
    // parts knew their scene counts by its script part's).
    const QString ofParts =
        QStringLiteral(
            "SELECT l.rowid, ss.rowid, p.rowid, p.ScriptPartUUIDStart, p.ScriptPartPercentage, p.LineType, "
            "p.TakeNumber, p.YStart, p.ExtendedFromSceneUUID, p.ExtendedIntoSceneUUID, p.LinkScriptPartUUID, "
            "p.LinkAtX, p.LinkAtY %1"
            "JOIN tblCameraLinePart p ON p.CameraLineUUID = l.CameraLineUUID AND p.DeletedFlag = 0 AND "
            "(p.SceneUUID = ss.SceneUUID OR (COALESCE(p.SceneUUID, '') = '' AND EXISTS (SELECT 1 FROM "
            "tblScriptPart sp WHERE sp.DeletedFlag = 0 AND sp.ScriptPartUUID = p.ScriptPartUUIDStart AND "
            "sp.SceneUUID = ss.SceneUUID))) %2")
            .arg(linesFrom(), where);
    return {ofLines, ofParts};
}

CoverageQueries coverageQueries(qsizetype scenes)
{
    // The pane asks for one scene at a time.
    static const CoverageQueries one = makeCoverageQueries(1);
    return scenes == 1 ? one : makeCoverageQueries(scenes);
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
    const qsizetype sceneCount = sceneUUIDs.size();
    if (sceneCount == 0)
        return;
    const CoverageQueries queries = coverageQueries(sceneCount);
    // An empty key names no shot, so nothing is left out.
    const auto bind = [&](Statement &st) {
        for (qsizetype i = 0; i < sceneCount; ++i)
            st.bindText(int(i + 1), sceneUUIDs.at(i));
        st.bindText(int(sceneCount + 1), excludeShotUUID);
    };
    // The place of a linked scene in the list asked for (a scene named twice counts at its last place).
    qsizetype lastScene = -1; // the place last found
    const auto sceneOf = [&](const Statement &st, int column) {
        if (sceneCount == 1)
            return qsizetype(0);
        const QByteArrayView stored = st.utf8(column);
        if (lastScene >= 0 && Statement::sameText(stored, sceneUUIDs.at(lastScene)))
            return lastScene;
        for (qsizetype i = sceneCount - 1; i >= 0; --i)
            if (Statement::sameText(stored, sceneUUIDs.at(i)))
                return lastScene = i;
        return qsizetype(-1);
    };

    struct Placed {
        std::array<qint64, 4> order; // the scene's place, then the shot's, camera's and line's rows
        std::shared_ptr<SceneCoverage> record;
    };
    std::vector<Placed> read;
    // Each line's record in a scene, and the record each row of a line through a link gives its parts to (as
    // 1 + its place in `read`; 0 for none): a shot linked to a scene twice gives its lines twice, and each
    // line counts once in a scene, through its first link.
    QHash<std::pair<qint64, qsizetype>, qsizetype> byLine;
    QHash<std::pair<qint64, qint64>, qsizetype> byLink;
    {
        Statement st = db()->prepare(queries.lines);
        bind(st);
        // The lines of a shot, and of a camera, come together: what they share is read once.
        qint64 shotRow = 0, cameraRow = 0;
        bool isWildTrack = false;
        QString slate, cameraTypeUUID, lineColor;
        while (st.step()) {
            const qint64 lineRow = st.integer(0);
            const qsizetype scene = sceneOf(st, 12);
            if (scene < 0)
                continue;
            qsizetype &inScene = byLine[{lineRow, scene}];
            qsizetype &ofLink = byLink[{lineRow, st.integer(1)}];
            if (inScene != 0)
                continue;
            const qint64 sr = st.integer(2), cr = st.integer(3);
            if (read.empty() || sr != shotRow) {
                shotRow = sr;
                isWildTrack = Shot::isWildTrackType(st.text(7));
                slate = st.text(8);
            }
            if (read.empty() || cr != cameraRow) {
                cameraRow = cr;
                cameraTypeUUID = st.text(5);
                lineColor = st.text(6);
            }
            auto record = std::make_shared<SceneCoverage>();
            record->cameraLineUUID = st.text(4);
            record->sceneUUID = sceneUUIDs.at(scene);
            record->cameraTypeUUID = cameraTypeUUID;
            record->isWildTrack = isWildTrack;
            record->slate = slate;
            record->takeNumber = st.integer(9);
            record->shotLookDescription = st.text(10);
            record->zone = st.integer(11);
            record->cameraLineColor = lineColor;
            read.push_back({{scene, sr, cr, lineRow}, std::move(record)});
            inScene = ofLink = qsizetype(read.size());
        }
    }
    if (read.empty())
        return;

    // The parts, each given to its line's record in its scene.
    struct PartRow {
        std::array<qint64, 3> order; // the record's place in `read`, where the part starts, its row
        CoveragePart part;
    };
    std::vector<PartRow> parts;
    {
        Statement st = db()->prepare(queries.parts);
        bind(st);
        std::pair<qint64, qint64> link{0, 0};
        qsizetype record = 0;
        while (st.step()) {
            const std::pair<qint64, qint64> of{st.integer(0), st.integer(1)};
            if (parts.empty() || of != link) {
                link = of;
                record = byLink.value(of);
            }
            if (record == 0)
                continue;
            const qint64 yStart = st.integer(7);
            parts.push_back({{record - 1, yStart, st.integer(2)},
                             {st.text(3), st.real(4), st.integer(5), st.integer(6), yStart, st.text(8),
                              st.text(9), st.text(10), st.integer(11), st.integer(12)}});
        }
    }
    // Each line's parts down the column (by where each starts, then as stored), put in order here as the
    // records are below: the rows mostly come in that order already.
    std::vector<PartRow *> inOrder;
    inOrder.reserve(parts.size());
    for (PartRow &row : parts)
        inOrder.push_back(&row);
    const auto before = [](const PartRow *a, const PartRow *b) { return a->order < b->order; };
    if (!std::is_sorted(inOrder.begin(), inOrder.end(), before))
        std::sort(inOrder.begin(), inOrder.end(), before);
    for (size_t i = 0; i < inOrder.size();) {
        const qint64 at = inOrder[i]->order[0];
        size_t end = i + 1;
        while (end < inOrder.size() && inOrder[end]->order[0] == at)
            ++end;
        QList<CoveragePart> &into = read[size_t(at)].record->cameraLineParts;
        into.reserve(qsizetype(end - i));
        for (; i < end; ++i)
            into.append(std::move(inOrder[i]->part));
    }

    // The records of each scene in the order asked, each scene's in shot, camera and line order (their rows'
    // order), put in order here: SQLite would sort the whole width of every row, where these numbers are
    // enough.
    std::stable_sort(read.begin(), read.end(),
                     [](const Placed &a, const Placed &b) { return a.order < b.order; });
    list.reserve(list.size() + qsizetype(read.size()));
    for (Placed &placed : read)
        list << std::move(placed.record);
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
    // A line spoken beside selected words goes after them.
    if (noteType == 5)
        linkPosition = 2;
    return true;
}
