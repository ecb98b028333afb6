#pragma once

// The read half of the progress report benchmarks' baseline: the rows a daily progress (or partial) report
// reads for its figures, each table's read once with a plain prepared statement into plain structs — the
// shoot days, the episode's current scenes and their credits, the script's changes, the earlier days' clips
// the setups are counted from, the wild tracks by day, the clips and shots of the report's days with their
// scenes, and the day's production notes with their texts. Nothing is kept between runs.
//
// The report reads these same rows. How it reads them is its own: it lets the page cache hold every page
// it reads while it gathers (WidePageCache, given back to its usual size after each report, so nothing
// survives to the next round), numbers the setups' camera UUIDs rather than making strings of them, and
// adds up the script's changes and orders the credits itself rather than have SQLite sort them. The baseline
// keeps the plain statements, on the connection's usual cache.

#include "platform/data/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace progressraw {

struct Day {
    QString uuid, unit, title, group, weather;
    qint64 phaseDay = 0;
    QString times[14];
};
struct Scene {
    QString uuid, number, creditedDay;
    qint64 sortOrder = 0, estimate = 0, eighths = 0;
    double seconds = 0;
};
struct Credit {
    QString scene, day;
    qint64 eighths = 0, seconds = 0;
    bool completes = false;
};
struct Change {
    QString day, sceneNumber;
    qint64 type = 0, count = 0, eighths = 0;
};
struct SetupClip {
    QString camera, setup, shot;
    bool recorded = false;
};
struct DayClip {
    QString shot, day, slates, shotType, episode, camera, setup, soundRoll, cameraRoll;
    qint64 take = 0, recordedTime = 0;
    bool complete = false;
};
struct Shot {
    QString uuid, day, slates, type, description;
};
struct Link {
    QString shot, scene, episode;
};
struct Note {
    QString uuid, day, text, color;
    qint64 sortOrder = 0;
};

struct Rows {
    QList<Day> days;
    QList<Scene> scenes;
    QList<Credit> credits;
    QList<Change> changes;
    QList<SetupClip> earlierClips;
    QList<std::pair<QString, qint64>> wildTracks;
    QList<DayClip> clips;
    QList<Shot> shots;
    QList<Link> links;
    QList<Note> notes;
    qsizetype count() const
    {
        return days.size() + scenes.size() + credits.size() + changes.size() + earlierClips.size() +
               wildTracks.size() + clips.size() + shots.size() + links.size() + notes.size();
    }
};

// The report's days, "(?, ...)": the day itself, or with every unit the live days of its report group; the
// day's UUID is bound first, then the group when `allUnits`.
inline QString reportDays(bool allUnits)
{
    return allUnits ? QStringLiteral("(SELECT StripBoardDayUUID FROM tblStripBoardDay WHERE DeletedFlag = 0 "
                                     "AND (StripBoardDayUUID = ?1 OR trim(ReportGroup) = ?2))")
                    : QStringLiteral("(?1)");
}

// The rows of the report of day `dayUUID` (of report group `group`, unit `unitUUID`) for the episode.
inline Rows read(Database &db, const QString &dayUUID, qint64 group, const QString &unitUUID,
                 const QString &episodeUUID, bool allUnits)
{
    Rows rows;
    const QString days = reportDays(allUnits);
    const auto bindDays = [&](Statement &st) {
        st.bindText(1, dayUUID);
        if (allUnits)
            st.bindText(2, QString::number(group));
    };
    {
        Statement st = db.prepare(QStringLiteral(
            "SELECT d.StripBoardDayUUID, coalesce(nullif(d.UnitUUID, ''), b.UnitUUID, ''), d.Title, "
            "d.ReportGroup, d.WeatherNotes, d.PhaseDayNumber, d.CrewCallTime, d.SecondCallTime, "
            "d.FirstShotTime, d.TimeOutLunch, d.TimeInLunch, d.FirstShotAfterLunchTime, d.TimeOutDinner, "
            "d.TimeInDinner, d.FirstShotAfterDinnerTime, d.CameraWrapTime, d.SoundWrapTime, "
            "d.ScriptWrapTime, d.OvertimeToday, d.OvertimeWeek FROM tblStripBoardDay d LEFT JOIN "
            "tblStripBoard b ON b.StripBoardUUID = d.StripBoardUUID AND b.DeletedFlag = 0 WHERE "
            "d.DeletedFlag = 0 ORDER BY d.SortOrder"));
        while (st.step()) {
            Day day{st.text(0), st.text(1), st.text(2), st.text(3), st.text(4), st.integer(5), {}};
            for (int t = 0; t < 14; ++t)
                day.times[t] = st.text(6 + t);
            rows.days.append(day);
        }
    }
    {
        Statement st = db.prepare(QStringLiteral(
            "SELECT SceneUUID, SceneNumber, StripBoardDayCreditedUUID, SortOrder, EstimatedRunningTime, "
            "TotalEighthsCredited, TotalSecondsCredited FROM tblScene WHERE DeletedFlag = 0 AND "
            "CurrentVersionFlag = 1 AND EpisodeUUID = ? ORDER BY SortOrder"));
        st.bindText(1, episodeUUID);
        while (st.step())
            rows.scenes.append({st.text(0), st.text(1), st.text(2), st.integer(3), st.integer(4),
                                st.integer(5), st.real(6)});
    }
    {
        Statement st = db.prepare(QStringLiteral(
            "SELECT c.SceneUUID, c.StripBoardDayUUID, c.EighthsCredited, c.SecondsCredited, "
            "c.FullyCreditedThisDay FROM tblSceneCredited c JOIN tblScene s ON s.SceneUUID = c.SceneUUID AND "
            "s.DeletedFlag = 0 AND s.CurrentVersionFlag = 1 AND s.EpisodeUUID = ? WHERE c.DeletedFlag = 0"));
        st.bindText(1, episodeUUID);
        while (st.step())
            rows.credits.append({st.text(0), st.text(1), st.integer(2), st.integer(3), st.integer(4) != 0});
    }
    {
        Statement st = db.prepare(QStringLiteral(
            "SELECT StripBoardDayUUID, SceneNumber, ChangeType, count(*), sum(CAST(Eighths AS INTEGER)) FROM "
            "tblEighthsChanged WHERE DeletedFlag = 0 AND EpisodeUUID = ? GROUP BY StripBoardDayUUID, "
            "ChangeType, SceneNumber"));
        st.bindText(1, episodeUUID);
        while (st.step())
            rows.changes.append({st.text(0), st.text(1), st.integer(2), st.integer(3), st.integer(4)});
    }
    {
        Statement st = db.prepare(
            QStringLiteral(
                "SELECT m.CameraUUID, m.SetupUUID, s.ShotUUID, c.RecordedTime > 0 FROM tblShot s JOIN "
                "tblTake "
                "t ON t.ShotUUID = s.ShotUUID AND t.DeletedFlag = 0 JOIN tblTakeCameraSetting l ON "
                "l.TakeUUID = t.TakeUUID AND l.DeletedFlag = 0 JOIN tblCameraSetting cs ON "
                "cs.CameraSettingUUID = l.CameraSettingUUID JOIN tblCamera m ON m.CameraUUID = "
                "cs.CameraUUID AND m.DeletedFlag = 0 JOIN tblClip c ON c.TakeCameraSettingUUID = "
                "l.TakeCameraSettingUUID AND c.DeletedFlag = 0 AND c.TakeComplete = 1 WHERE s.DeletedFlag = "
                "0 AND lower(s.ShotType) <> 'wild track' AND s.EpisodeUUID = ?1 AND s.StripBoardDayUUID IN "
                "(SELECT d.StripBoardDayUUID FROM tblStripBoardDay d LEFT JOIN tblStripBoard b ON "
                "b.StripBoardUUID = d.StripBoardUUID AND b.DeletedFlag = 0 WHERE d.DeletedFlag = 0 AND "
                "CAST(trim(d.ReportGroup) AS INTEGER) < ?2%1)")
                .arg(allUnits
                         ? QString()
                         : QStringLiteral(" AND coalesce(nullif(d.UnitUUID, ''), b.UnitUUID, '') = ?3")));
        st.bindText(1, episodeUUID);
        st.bindInteger(2, group);
        if (!allUnits)
            st.bindText(3, unitUUID);
        while (st.step())
            rows.earlierClips.append({st.text(0), st.text(1), st.text(2), st.integer(3) != 0});
    }
    {
        Statement st = db.prepare(QStringLiteral(
            "SELECT StripBoardDayUUID, count(*) FROM tblShot WHERE DeletedFlag = 0 AND EpisodeUUID = ? AND "
            "lower(ShotType) = 'wild track' GROUP BY StripBoardDayUUID"));
        st.bindText(1, episodeUUID);
        while (st.step())
            rows.wildTracks.append({st.text(0), st.integer(1)});
    }
    {
        Statement st = db.prepare(
            QStringLiteral(
                "SELECT s.ShotUUID, s.StripBoardDayUUID, s.Slates, s.ShotType, s.EpisodeUUID, m.CameraUUID, "
                "m.SetupUUID, c.SoundRoll, r.RollNumber, t.TakeNumber, c.RecordedTime, c.TakeComplete FROM "
                "tblShot s JOIN tblTake t ON t.ShotUUID = s.ShotUUID AND t.DeletedFlag = 0 LEFT JOIN "
                "tblTakeCameraSetting l ON l.TakeUUID = t.TakeUUID AND l.DeletedFlag = 0 LEFT JOIN "
                "tblCameraSetting cs ON cs.CameraSettingUUID = l.CameraSettingUUID LEFT JOIN tblCamera m ON "
                "m.CameraUUID = cs.CameraUUID AND m.DeletedFlag = 0 LEFT JOIN tblClip c ON "
                "c.TakeCameraSettingUUID = l.TakeCameraSettingUUID AND c.DeletedFlag = 0 LEFT JOIN "
                "tblCameraRoll r ON r.CameraRollUUID = c.CameraRollUUID WHERE s.DeletedFlag = 0 AND "
                "s.StripBoardDayUUID IN %1 ORDER BY s.SortOrder, t.TakeNumber")
                .arg(days));
        bindDays(st);
        while (st.step())
            rows.clips.append({st.text(0), st.text(1), st.text(2), st.text(3), st.text(4), st.text(5),
                               st.text(6), st.text(7), st.text(8), st.integer(9), st.integer(10),
                               st.integer(11) != 0});
    }
    {
        Statement st = db.prepare(QStringLiteral("SELECT ShotUUID, StripBoardDayUUID, Slates, ShotType, "
                                                 "Description FROM tblShot WHERE DeletedFlag = 0 AND "
                                                 "StripBoardDayUUID IN %1 ORDER BY SortOrder")
                                      .arg(days));
        bindDays(st);
        while (st.step())
            rows.shots.append({st.text(0), st.text(1), st.text(2), st.text(3), st.text(4)});
        Statement links = db.prepare(
            QStringLiteral(
                "SELECT l.ShotUUID, l.SceneUUID, sc.EpisodeUUID FROM tblShotScene l JOIN tblShot s "
                "ON s.ShotUUID = l.ShotUUID AND s.DeletedFlag = 0 LEFT JOIN tblScene sc ON "
                "sc.SceneUUID = l.SceneUUID AND sc.DeletedFlag = 0 WHERE l.DeletedFlag = 0 AND "
                "s.StripBoardDayUUID IN %1 ORDER BY l.ShotOrder")
                .arg(days));
        bindDays(links);
        while (links.step())
            rows.links.append({links.text(0), links.text(1), links.text(2)});
    }
    {
        Statement st = db.prepare(
            QStringLiteral(
                "SELECT n.NoteUUID, d.StripBoardDayUUID, n.Note, n.TextColor, d.SortOrder FROM "
                "tblStripBoardDayNote d JOIN tblNote n ON n.NoteUUID = d.NoteUUID AND n.DeletedFlag = "
                "0 WHERE d.DeletedFlag = 0 AND d.StripBoardNoteType = 1 AND d.StripBoardDayUUID IN "
                "%1 ORDER BY d.SortOrder")
                .arg(days));
        bindDays(st);
        while (st.step())
            rows.notes.append({st.text(0), st.text(1), st.text(2), st.text(3), st.integer(4)});
    }
    return rows;
}

} // namespace progressraw
