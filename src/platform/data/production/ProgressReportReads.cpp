/*
 * Reads a production's tables in a few SQL queries and hands back plain rows or held records for
 * the report's figures. The fragment builders return SQL text whose aliases and placeholder order
 * the queries that take them must match. Each reader prepares a statement, binds its values in
 * that order and steps through the rows. Sorting and adding up are partly done in memory here, and
 * nothing is kept between calls.
 */
#include "platform/data/production/ProgressReportReads.h"

#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/production/ProductionSupport.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/StripBoardDayNote.h"

#include <algorithm>

namespace {
// "(?, ?, ...)" for the texts, which are appended to values.
QString placesOf(const QStringList &texts, QVariantList &values)
{
    // Marks and values grow together, so each mark is bound to the text added with it: two texts
    // give "(?, ?)". Values already in the list stay in front of them.
    QStringList marks;
    for (const QString &text : texts) {
        marks << QStringLiteral("?");
        values << text;
    }
    return QStringLiteral("(%1)").arg(marks.join(QStringLiteral(", ")));
}

// The group of a change: its shoot day, type and scene number.
struct ChangeKey {
    QString day;
    qint64 type = 0;
    QString sceneNumber;
    bool operator==(const ChangeKey &) const = default;
    friend size_t qHash(const ChangeKey &key, size_t seed = 0) noexcept
    {
        return qHashMulti(seed, key.day, key.type, key.sceneNumber);
    }
};
} // namespace

// The alias d must stand for the shoot day in the query that takes this text. " 10 " is trimmed
// and read as 10; SQLite casts a text with no leading number to 0, which ranks such a day below
// group 1.
QString ProgressReportReads::dayGroupNumber()
{
    return QStringLiteral("CAST(trim(d.ReportGroup) AS INTEGER)");
}

// nullif turns an empty unit into NULL so that coalesce moves on to the strip board's. The closing
// '' keeps the result from being NULL when no live board or unit is found.
QString ProgressReportReads::dayUnit()
{
    return QStringLiteral("coalesce(nullif(d.UnitUUID, ''), (SELECT b.UnitUUID FROM tblStripBoard b "
                          "WHERE b.StripBoardUUID = d.StripBoardUUID AND b.DeletedFlag = 0), '')");
}

// The comparison is strict: for group 10 the days of group 9 count and those of 10 do not. The
// unit's condition is filled in before it joins the outer text, so its %1 is not mistaken for the
// outer one, and it adds a third placeholder that must be bound only when it is there.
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
    // The texts numbered as they come, read in place: a number for each UUID met.
    QHash<QByteArray, int> numbers;
    // One table numbers cameras, setups and shots alike, so a setup that names a camera carries
    // that camera's number and the two can be compared. The texts A, A, B give 0, 0, 1.
    const auto numberOf = [&](QByteArrayView text) {
        if (text.isEmpty())
            return SetupCountClip::NoUUID;
        // Wraps the row's bytes without copying them, for the lookup alone. A new text is copied
        // before it becomes a key, because the hash outlives the row.
        const auto found = numbers.constFind(QByteArray::fromRawData(text.data(), text.size()));
        if (found != numbers.constEnd())
            return found.value();
        const int number = int(numbers.size());
        numbers.insert(text.toByteArray(), number);
        return number;
    };
    QList<SetupCountClip> rows;
    while (st.step())
        rows.append({numberOf(st.utf8(0)), numberOf(st.utf8(1)), numberOf(st.utf8(2)), st.integer(3) != 0});
    return rows;
}

QList<ProgressReportReads::SceneCreditRow> ProgressReportReads::sceneCredits(Production &production,
                                                                             const QString &episodeUUID)
{
    // Scene by scene through the credits' index, put in the stored order here: SQLite would sort whole rows.
    Statement st = production.database()->prepare(QStringLiteral(
        "SELECT c.rowid, c.SceneUUID, c.StripBoardDayUUID, c.EighthsCredited, c.SecondsCredited, "
        "c.FullyCreditedThisDay FROM tblScene s JOIN tblSceneCredited c ON c.SceneUUID = s.SceneUUID AND "
        "c.DeletedFlag = 0 WHERE s.DeletedFlag = 0 AND s.CurrentVersionFlag = 1 AND s.EpisodeUUID = ?"));
    st.bindText(1, episodeUUID);
    QList<std::pair<qint64, SceneCreditRow>> stored;
    while (st.step())
        stored.append(
            {st.integer(0), {st.text(1), st.text(2), st.integer(3), st.integer(4), st.integer(5) != 0}});
    // The rowid is fetched only for this sort and dropped when the rows are moved out below; the
    // query itself promises no order.
    std::sort(stored.begin(), stored.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<SceneCreditRow> rows;
    rows.reserve(stored.size());
    for (auto &row : stored)
        rows.append(std::move(row.second));
    return rows;
}

QList<ProgressReportReads::ChangeGroup> ProgressReportReads::changeGroups(Production &production,
                                                                          const QString &episodeUUID)
{
    QVariantList values;
    const QString where =
        ProductionSupport::episodeCondition(QStringLiteral("DeletedFlag = 0"), episodeUUID, values);
    // Added up here, in the order the groups are met: SQLite would sort every change to group them.
    Statement st = production.database()->prepare(
        QStringLiteral("SELECT StripBoardDayUUID, ChangeType, SceneNumber, CAST(Eighths AS INTEGER) FROM "
                       "tblEighthsChanged WHERE %1")
            .arg(where));
    st.bindAll(values);
    QList<ChangeGroup> rows;
    // Holds each group's index in rows, not a pointer, since appending may move the rows in
    // memory.
    QHash<ChangeKey, qsizetype> groupOf;
    while (st.step()) {
        const ChangeKey key{st.text(0), st.integer(1), st.text(2)};
        auto found = groupOf.find(key);
        if (found == groupOf.end()) {
            found = groupOf.insert(key, rows.size());
            rows.append({key.day, key.type, key.sceneNumber, 0, 0});
        }
        // Changes of 3 and -1 eighths with the same day, type and scene number leave one group
        // with count 2 and eighths 2. The reference is taken after the append, which could
        // otherwise leave it dangling.
        ChangeGroup &group = rows[found.value()];
        ++group.count;
        group.eighths += st.integer(3);
    }
    return rows;
}

// EXISTS counts a wild track once even when several of its scenes belong to the episode; a plain
// join would count it once per scene. A day without such a shot has no entry.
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
    // The LEFT JOIN keeps a link whose scene is missing or deleted, which then comes back with
    // found false. Rows are ordered by ShotOrder over all the shots, and appending them keeps each
    // shot's own list in that order.
    Statement st = database->prepare(
        QStringLiteral(
            "SELECT l.ShotUUID, l.SceneUUID, sc.EpisodeUUID, sc.SceneUUID IS NOT NULL FROM tblShotScene l "
            "JOIN tblShot s ON s.ShotUUID = l.ShotUUID AND s.DeletedFlag = 0 "
            "LEFT JOIN tblScene sc ON sc.SceneUUID = l.SceneUUID AND sc.DeletedFlag = 0 "
            "WHERE l.DeletedFlag = 0 AND s.StripBoardDayUUID IN %1 ORDER BY l.ShotOrder")
            .arg(days));
    st.bindAll(values);
    // Links are added to what the hash already holds, so a second call for the same days with the
    // same hash would double them.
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
    // Written without table aliases because the text is used twice, for the notes and inside the
    // subquery on their table, with the same values bound each time.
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
