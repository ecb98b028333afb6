#include "platform/data/production/ProductionProgress.h"

#include "platform/data/Production.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/StripBoardDay.h"

#include <QStringList>

QString ProductionProgress::progressReportParticipants(Production &production)
{
    return production.settingValueForKey(QStringLiteral("KORVANEProgressReportParticipants"));
}

QString ProductionProgress::cameraRollsForReportForStripBoardDayUUIDIncludeOtherUnits(
    Production &production, const QString &stripBoardDayUUID, bool includeOtherUnits)
{
    return rollsForReport(production, stripBoardDayUUID, includeOtherUnits, false);
}

QString ProductionProgress::soundRollsForReportForStripBoardDayUUIDIncludeOtherUnits(
    Production &production, const QString &stripBoardDayUUID, bool includeOtherUnits)
{
    return rollsForReport(production, stripBoardDayUUID, includeOtherUnits, true);
}

QString ProductionProgress::rollsForReport(Production &p, const QString &stripBoardDayUUID,
                                           bool includeOtherUnits, bool sound)
{
    const auto reportDay = p.getStripBoardDayForUUID(stripBoardDayUUID);
    if (!reportDay)
        return {};
    QStringList days{stripBoardDayUUID};
    if (includeOtherUnits) {
        RecordList<StripBoardDay> all;
        p.retainStripBoardDaysAll(all);
        for (const auto &day : all)
            if (day->stripBoardDayUUID() != stripBoardDayUUID &&
                day->reportGroupNumber() == reportDay->reportGroupNumber())
                days.append(day->stripBoardDayUUID());
        p.releaseStripBoardDaysAlsoDeleting(all, false);
    }
    QStringList rolls;
    for (const QString &day : days) {
        RecordList<CompleteClip> clips;
        p.retainCompleteClipsForStripBoardDayUUIDOfShotTypeIncludeIncompleteClipsCircleTakesOnly(
            clips, day, QString(), true, false);
        p.sortClipsForFaceSheet(clips);
        for (const auto &clip : clips) {
            QString roll;
            if (sound)
                roll = clip->clip ? clip->clip->soundRoll().trimmed() : QString();
            else
                roll = clip->cameraRoll ? clip->cameraRoll->rollNumber().trimmed() : QString();
            if (!roll.isEmpty() && !rolls.contains(roll))
                rolls.append(roll);
        }
        p.releaseCompleteClipsAlsoDeleting(clips, false);
    }
    return rolls.join(QStringLiteral(", "));
}
