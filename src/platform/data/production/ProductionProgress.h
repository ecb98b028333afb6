#pragma once

// What the daily progress reports ask of a production beyond its plain records: the participants line, the
// texts of the rolls of a day, the takes of the earlier days and the scenes partly credited on a day. One
// family of the operations of Production (Production.h), which derives from it.

#include "platform/data/Record.h"
#include "platform/data/production/ProductionFamily.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

class CompleteClip;
class Episode;
class Scene;
class StripBoardDay;

// What the setup count needs of one clip: its shot and camera, the camera whose setup the camera shares, the
// shot's slates and the time recorded.
struct SetupClip {
    QString shotUUID;
    QString cameraUUID;
    QString setupUUID;
    QString slates;
    double recordedTime = 0;
};

class ProductionProgress : public ProductionFamily<ProductionProgress> {
public:
    // The participants line of a progress report's header: the full names of the crew who receive the daily
    // progress report (the participants of the report groups that hold it), in the order of their groups,
    // each once, joined by ", "; "" when nobody receives it.
    // progressReportParticipants
    QString progressReportParticipants();
    // The camera rolls (sound rolls) the day's takes were recorded on, in the order first used, joined by
    // ", "; with other units, those of every day of the day's report group. "" when none.
    // cameraRollsForReportForStripBoardDayUUID:includeOtherUnits:
    QString cameraRollsForReportForStripBoardDayUUIDIncludeOtherUnits(const QString &stripBoardDayUUID,
                                                                      bool includeOtherUnits);
    // soundRollsForReportForStripBoardDayUUID:includeOtherUnits:
    QString soundRollsForReportForStripBoardDayUUIDIncludeOtherUnits(const QString &stripBoardDayUUID,
                                                                     bool includeOtherUnits);
    // The current scenes of the episode (null: of every episode) given part of their length on the day, or
    // with other units on any day of its report group, and not completed on one of those days: a credit
    // of some eighths or seconds not marked as completing the scene. Held; in the order of the script.
    // partiallyCreditedScenesForStripBoardDayUUID:includeOtherUnits:inEpisode:
    RecordList<Scene> partiallyCreditedScenesForStripBoardDayUUIDIncludeOtherUnitsInEpisode(
        const QString &stripBoardDayUUID, bool includeOtherUnits, const Episode *episode);
    // The clips of the takes of the earlier days as retainCompleteClips lists them for a query of those days
    // (ClipQuery::earlierDays, with the unit when it is given), as lean rows, in one query: complete takes of
    // ordinary shots only.
    QList<SetupClip> setupClipsLessThanReportGroupForEpisodeUUID(qint64 reportGroup,
                                                                 const QString &episodeUUID,
                                                                 const QString &unitUUID = QString());
    // The unit (as unitForStripBoardDayUUID: gives it, "" for none) and the date of each of the days, by
    // stripBoardDayUUID, reading each strip board once.
    void unitsAndDatesOfStripBoardDays(const RecordList<StripBoardDay> &days, QHash<QString, QString> &units,
                                       QHash<QString, QDate> &dates);

protected:
    ~ProductionProgress() = default;

private:
    QString rollsForReport(const QString &stripBoardDayUUID, bool includeOtherUnits, bool sound);
};
