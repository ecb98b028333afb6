#include "platform/data/production/ProgressReportReads.h"

#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/production/ProductionSupport.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/StripBoardDayNote.h"

namespace {
// "(?, ?, ...)" for the texts, which are appended to values.
QString placesOf(const QStringList &texts, QVariantList &values)
{
    QStringList marks;
    for (const QString &text : texts) {
        marks << QStringLiteral("?");
        values << text;
    }
    return QStringLiteral("(%1)").arg(marks.join(QStringLiteral(", ")));
}
} // namespace

QString ProgressReportReads::dayGroupNumber()
{
    return QStringLiteral("CAST(trim(d.ReportGroup) AS INTEGER)");
}

QString ProgressReportReads::dayUnit()
{
    return QStringLiteral("coalesce(nullif(d.UnitUUID, ''), (SELECT b.UnitUUID FROM tblStripBoard b "
                          "WHERE b.StripBoardUUID = d.StripBoardUUID AND b.DeletedFlag = 0), '')");
}

QString ProgressReportReads::earlierClipsFromWhere(bool ofUnit)
{
    // The joins of the take tables' rows, for clips of complete takes on cameras still on their shots.
    return QStringLiteral(
               "FROM tblShot s "
               "JOIN tblTake t ON t.ShotUUID = s.ShotUUID AND t.DeletedFlag = 0 "
               "JOIN tblTakeCameraSetting l ON l.TakeUUID = t.TakeUUID AND l.DeletedFlag = 0 "
               "JOIN tblCameraSetting cs ON cs.CameraSettingUUID = l.CameraSettingUUID "
               "JOIN tblCamera m ON m.CameraUUID = cs.CameraUUID AND m.DeletedFlag = 0 "
               "JOIN tblClip c ON c.TakeCameraSettingUUID = l.TakeCameraSettingUUID AND c.DeletedFlag = 0 "
               "AND c.TakeComplete = 1 "
               "WHERE s.DeletedFlag = 0 AND lower(s.ShotType) <> 'wild track' AND s.EpisodeUUID = ? AND "
               "s.StripBoardDayUUID IN (SELECT d.StripBoardDayUUID FROM tblStripBoardDay d WHERE "
               "d.DeletedFlag = 0 AND %1 < ?%2)")
        .arg(dayGroupNumber(), ofUnit ? QStringLiteral(" AND %1 = ?").arg(dayUnit()) : QString());
}

QList<ProgressReportReads::SetupCountClip> ProgressReportReads::setupCountClips(Production &production,
                                                                                qint64 reportGroup,
                                                                                const QString &episodeUUID,
                                                                                const QString &unitUUID)
{
    // A row a clip: grouping the rows in the query costs more than adding them up here.
    Statement st = production.database()->prepare(
        QStringLiteral(
            "SELECT m.CameraUUID, m.SetupUUID, CASE WHEN m.CameraUUID = '' THEN s.ShotUUID ELSE '' END, "
            "c.RecordedTime > 0 ") +
        earlierClipsFromWhere(!unitUUID.isEmpty()));
    st.bindText(1, episodeUUID);
    st.bindInteger(2, reportGroup);
    if (!unitUUID.isEmpty())
        st.bindText(3, unitUUID);
    QList<SetupCountClip> rows;
    while (st.step())
        rows.append({st.text(0), st.text(1), st.text(2), st.integer(3) != 0});
    return rows;
}

QList<ProgressReportReads::SceneCreditRow> ProgressReportReads::sceneCredits(Production &production,
                                                                             const QString &episodeUUID)
{
    Statement st = production.database()->prepare(QStringLiteral(
        "SELECT c.SceneUUID, c.StripBoardDayUUID, c.EighthsCredited, c.SecondsCredited, "
        "c.FullyCreditedThisDay "
        "FROM tblSceneCredited c WHERE c.DeletedFlag = 0 AND c.SceneUUID IN (SELECT SceneUUID FROM tblScene "
        "WHERE DeletedFlag = 0 AND CurrentVersionFlag = 1 AND EpisodeUUID = ?) ORDER BY c.rowid"));
    st.bindText(1, episodeUUID);
    QList<SceneCreditRow> rows;
    while (st.step())
        rows.append({st.text(0), st.text(1), st.integer(2), st.integer(3), st.integer(4) != 0});
    return rows;
}

QList<ProgressReportReads::ChangeGroup> ProgressReportReads::changeGroups(Production &production,
                                                                          const QString &episodeUUID)
{
    QVariantList values;
    const QString where =
        ProductionSupport::episodeCondition(QStringLiteral("DeletedFlag = 0"), episodeUUID, values);
    Statement st = production.database()->prepare(
        QStringLiteral(
            "SELECT StripBoardDayUUID, ChangeType, SceneNumber, count(*), sum(CAST(Eighths AS INTEGER)) FROM "
            "tblEighthsChanged WHERE %1 GROUP BY StripBoardDayUUID, ChangeType, SceneNumber")
            .arg(where));
    st.bindAll(values);
    QList<ChangeGroup> rows;
    while (st.step())
        rows.append({st.text(0), st.integer(1), st.text(2), st.integer(3), st.integer(4)});
    return rows;
}

QHash<QString, qint64> ProgressReportReads::wildTracksByDay(Production &production,
                                                            const QString &episodeUUID)
{
    // A wild track counts for the episode of one of its scenes, as on the report day.
    Statement st = production.database()->prepare(QStringLiteral(
        "SELECT s.StripBoardDayUUID, count(*) FROM tblShot s WHERE s.DeletedFlag = 0 "
        "AND lower(s.ShotType) = 'wild track' AND EXISTS (SELECT 1 FROM tblShotScene l JOIN tblScene sc ON "
        "sc.SceneUUID = l.SceneUUID AND sc.DeletedFlag = 0 WHERE l.ShotUUID = s.ShotUUID AND l.DeletedFlag = "
        "0 "
        "AND sc.EpisodeUUID = ?) GROUP BY s.StripBoardDayUUID"));
    st.bindText(1, episodeUUID);
    QHash<QString, qint64> counts;
    while (st.step())
        counts.insert(st.text(0), st.integer(1));
    return counts;
}

void ProgressReportReads::retainShotsOfDays(Production &production, const QStringList &stripBoardDayUUIDs,
                                            RecordList<Shot> &shots, QHash<QString, QList<SceneLink>> &links)
{
    if (stripBoardDayUUIDs.isEmpty())
        return;
    const auto database = production.database();
    QVariantList values;
    const QString days = placesOf(stripBoardDayUUIDs, values);
    retainRecords(database, shots, QStringLiteral("StripBoardDayUUID IN %1").arg(days), values,
                  QStringLiteral("SortOrder"));
    Statement st = database->prepare(
        QStringLiteral(
            "SELECT l.ShotUUID, l.SceneUUID, sc.EpisodeUUID, sc.SceneUUID IS NOT NULL FROM tblShotScene l "
            "JOIN tblShot s ON s.ShotUUID = l.ShotUUID AND s.DeletedFlag = 0 "
            "LEFT JOIN tblScene sc ON sc.SceneUUID = l.SceneUUID AND sc.DeletedFlag = 0 "
            "WHERE l.DeletedFlag = 0 AND s.StripBoardDayUUID IN %1 ORDER BY l.ShotOrder")
            .arg(days));
    st.bindAll(values);
    while (st.step())
        links[st.text(0)].append({st.text(1), st.text(2), st.integer(3) != 0});
}

void ProgressReportReads::retainProductionNotesOfDays(Production &production,
                                                      const QStringList &stripBoardDayUUIDs,
                                                      RecordList<StripBoardDayNote> &notes,
                                                      QHash<QString, std::pair<QString, QString>> &texts)
{
    if (stripBoardDayUUIDs.isEmpty())
        return;
    const auto database = production.database();
    QVariantList values;
    const QString days = placesOf(stripBoardDayUUIDs, values);
    const QString where = QStringLiteral("StripBoardNoteType = 1 AND StripBoardDayUUID IN %1").arg(days);
    retainRecords(database, notes, where, values, QStringLiteral("SortOrder"));
    Statement st = database->prepare(
        QStringLiteral("SELECT NoteUUID, Note, TextColor FROM tblNote WHERE DeletedFlag = 0 AND NoteUUID IN "
                       "(SELECT NoteUUID FROM tblStripBoardDayNote WHERE DeletedFlag = 0 AND %1)")
            .arg(where));
    st.bindAll(values);
    while (st.step())
        texts.insert(st.text(0), {st.text(1), st.text(2)});
}
