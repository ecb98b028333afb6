#pragma once

// What the daily progress reports read of a production for their figures, as lean rows in a few grouped
// queries rather than record by record: the cameras the earlier days' setups are counted from, the credits
// of an episode's scenes, the script's changes, the wild tracks of each day, the scenes linked to the
// shots of the report's days and the day's production notes with their texts.

#include "platform/data/Record.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class Production;
class Shot;
class StripBoardDayNote;

namespace ProgressReportReads {

// The report group of the shoot day `d` of a query, as a number ("10" after "9"), the way
// StripBoardDay::reportGroupNumber reads it; and the day's unit: its own, else its strip board's.
QString dayGroupNumber();
QString dayUnit();

// The joins and conditions of the clips of complete takes of an episode's ordinary shots on the shoot days of
// report groups below a number (the groups compared as numbers), of any unit or of one: "FROM ... WHERE ...",
// bound with the episode, the report group, then the unit when `ofUnit`.
QString earlierClipsFromWhere(bool ofUnit);

// What the setup count needs of one such clip: its camera, the camera whose setup that camera shares,
// whether the clip recorded some time, and for a clip of no camera its shot. Each UUID stands as a number
// given to its text by the read that made the clip (one number for one text; NoUUID for an empty one), so
// that the many clips of a long production are counted without a string of their own.
struct SetupCountClip {
    static constexpr int NoUUID = -1;
    int camera = NoUUID;
    int setup = NoUUID;
    int shot = NoUUID;
    bool recorded = false;
};
// Those clips, in no particular order (unitUUID "" for every unit).
QList<SetupCountClip> setupCountClips(Production &production, qint64 reportGroup, const QString &episodeUUID,
                                      const QString &unitUUID);

// One credit of a scene as the figures read it.
struct SceneCreditRow {
    QString sceneUUID;
    QString stripBoardDayUUID;
    qint64 eighths = 0;
    qint64 seconds = 0;
    bool completes = false;
};
// Every credit of the current scenes of an episode, in the order stored.
QList<SceneCreditRow> sceneCredits(Production &production, const QString &episodeUUID);

// The script's changes of an episode ("" for every episode) added up by shoot day ("" for none), type and
// scene number: how many and their eighths.
struct ChangeGroup {
    QString stripBoardDayUUID;
    qint64 changeType = 0;
    QString sceneNumber;
    qint64 count = 0;
    qint64 eighths = 0;
};
QList<ChangeGroup> changeGroups(Production &production, const QString &episodeUUID);

// The number of wild tracks on each shoot day with a scene of the episode, by stripBoardDayUUID.
QHash<QString, qint64> wildTracksByDay(Production &production, const QString &episodeUUID);

// The shots of the days, held, in their order (SortOrder); and by shotUUID the shot's scene links in their
// order, each as the scene and its episode (a scene not in the file has none and is not found).
struct SceneLink {
    QString sceneUUID;
    QString episodeUUID;
    bool found = false;
};
void retainShotsOfDays(Production &production, const QStringList &stripBoardDayUUIDs, RecordList<Shot> &shots,
                       QHash<QString, QList<SceneLink>> &links);

// The production notes (type 1) of the days, held, in SortOrder; and by noteUUID the text of each note and
// its text colour.
void retainProductionNotesOfDays(Production &production, const QStringList &stripBoardDayUUIDs,
                                 RecordList<StripBoardDayNote> &notes,
                                 QHash<QString, std::pair<QString, QString>> &texts);

} // namespace ProgressReportReads
