/*
 * Answers what a daily progress report asks about a day: who receives it, which rolls its takes
 * used, which scenes were credited in part and which clips came before it. The roll and scene
 * queries share daysOfReport, which turns the day, or its whole report group, into one SQL set and
 * adds the value to bind. Both roll texts go through rollsForReport, which holds the clips, has
 * ProgressReportClips build the text and gives the clips back.
 */
#include "platform/data/production/ProductionProgress.h"

#include "platform/data/RecordQueries.h"
#include "platform/data/production/ProductionSupport.h"
#include "platform/data/production/ProgressReportClips.h"
#include "platform/data/production/ProgressReportReads.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/KorvaneReportGroupParticipant.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/Unit.h"

#include <QStringList>

namespace {
// The built-in report record of the daily progress report.
const QString kDailyProgressReportUUID = QStringLiteral("KORVANE0-0000-0116-94c3-4d5f896b19e9");

// A report group stored as text, as a number.
const QString kGroupNumber = ProgressReportReads::dayGroupNumber();

// The days a report of the day covers: the day, or with other units every day of its report group.
QString daysOfReport(bool includeOtherUnits, const QString &stripBoardDayUUID, QVariantList &values)
{
    values << stripBoardDayUUID;
    if (!includeOtherUnits)
        return QStringLiteral("(?)");
    // The inner query finds the group number of the given day and the outer one lists the
    // undeleted days with the same number. For a day that is not in the table the inner query
    // gives NULL, no row equals it and the set is empty.
    return QStringLiteral(
               "(SELECT d.StripBoardDayUUID FROM tblStripBoardDay d WHERE d.DeletedFlag = 0 AND %1 = "
               "(SELECT %1 FROM tblStripBoardDay d WHERE d.StripBoardDayUUID = ?))")
        .arg(kGroupNumber);
}
} // namespace

// Walks the links from the report's groups to participants. The repeat check is by UUID, not by
// name, so two people who share a full name both appear. A participant who is not found or has no
// name adds nothing, not even a separator.
QString ProductionProgress::progressReportParticipants()
{
    Production &p = self();
    RecordList<KorvaneReportGroupParticipant> links;
    p.retainKorvaneReportGroupParticipantsForKorvaneReportUUID(links, kDailyProgressReportUUID);
    QStringList names;
    QStringList seen;
    for (const auto &link : std::as_const(links)) {
        if (seen.contains(link->participantUUID()))
            continue;
        seen << link->participantUUID();
        const auto participant = p.getParticipantForUUID(link->participantUUID());
        const QString name = participant ? participant->fullName() : QString();
        if (!name.isEmpty())
            names << name;
    }
    p.releaseKorvaneReportGroupParticipantsAlsoDeleting(links, false);
    return names.join(QStringLiteral(", "));
}

QString ProductionProgress::cameraRollsForReportForStripBoardDayUUIDIncludeOtherUnits(
    const QString &stripBoardDayUUID, bool includeOtherUnits)
{
    return rollsForReport(stripBoardDayUUID, includeOtherUnits, false);
}

QString
ProductionProgress::soundRollsForReportForStripBoardDayUUIDIncludeOtherUnits(const QString &stripBoardDayUUID,
                                                                             bool includeOtherUnits)
{
    return rollsForReport(stripBoardDayUUID, includeOtherUnits, true);
}

// Leaves the list as it was when the day is empty or unknown, so the roll texts then come out
// empty.
void ProgressReportClips::retainForStripBoardDayUUID(Production &production, RecordList<CompleteClip> &list,
                                                     const QString &stripBoardDayUUID, bool includeOtherUnits)
{
    if (stripBoardDayUUID.isEmpty() || !production.getStripBoardDayForUUID(stripBoardDayUUID))
        return;
    QVariantList values;
    const QString days = daysOfReport(includeOtherUnits, stripBoardDayUUID, values);
    production.retainCompleteClipsOfShotTypeWhere(
        list, QString(), QStringLiteral("s.StripBoardDayUUID IN %1").arg(days), values, true, false);
    // The sort settles the order of the roll text, since rolls() keeps the sequence in which it
    // meets the clips.
    production.sortClipsForFaceSheet(list);
}

// Works in one pass with two lists. If the report day's clips used A2 and then A1, and another day
// of the group used A1 and then B1, the result is "A2, A1, B1". A clip without a shot cannot be
// matched to the report day and goes with the other days.
QString ProgressReportClips::rolls(const RecordList<CompleteClip> &clips, const QString &stripBoardDayUUID,
                                   bool sound)
{
    // The report day's rolls first, then the other days' in the order of their takes.
    QStringList rolls[2];
    for (const auto &clip : clips) {
        QString roll;
        if (sound)
            roll = clip->clip ? clip->clip->soundRoll().trimmed() : QString();
        else
            roll = clip->cameraRoll ? clip->cameraRoll->rollNumber().trimmed() : QString();
        QStringList &of = rolls[clip->shot && clip->shot->stripBoardDayUUID() == stripBoardDayUUID ? 0 : 1];
        if (!roll.isEmpty() && !of.contains(roll))
            of.append(roll);
    }
    for (const QString &roll : std::as_const(rolls[1]))
        if (!rolls[0].contains(roll))
            rolls[0].append(roll);
    return rolls[0].join(QStringLiteral(", "));
}

QString ProductionProgress::rollsForReport(const QString &stripBoardDayUUID, bool includeOtherUnits,
                                           bool sound)
{
    RecordList<CompleteClip> clips;
    ProgressReportClips::retainForStripBoardDayUUID(self(), clips, stripBoardDayUUID, includeOtherUnits);
    const QString rolls = ProgressReportClips::rolls(clips, stripBoardDayUUID, sound);
    self().releaseCompleteClipsAlsoDeleting(clips, false);
    return rolls;
}

RecordList<Scene> ProductionProgress::partiallyCreditedScenesForStripBoardDayUUIDIncludeOtherUnitsInEpisode(
    const QString &stripBoardDayUUID, bool includeOtherUnits, const Episode *episode)
{
    RecordList<Scene> list;
    if (stripBoardDayUUID.isEmpty())
        return list;
    QVariantList values;
    const QString days = daysOfReport(includeOtherUnits, stripBoardDayUUID, values);
    // The condition below uses the set of days twice, each time with one placeholder, so its value
    // goes in twice. For day D the list is D, D, and episodeCondition adds the episode's value
    // behind them when there is one.
    QVariantList all = values;
    all += values;
    const QString where =
        QStringLiteral(
            "CurrentVersionFlag = 1 AND SceneUUID IN (SELECT c.SceneUUID FROM tblSceneCredited c WHERE "
            "c.DeletedFlag = 0 AND c.FullyCreditedThisDay = 0 AND (c.EighthsCredited <> 0 OR "
            "c.SecondsCredited <> 0) AND c.StripBoardDayUUID IN %1) AND StripBoardDayCreditedUUID NOT IN %1")
            .arg(days);
    retainRecords(
        db(), list,
        ProductionSupport::episodeCondition(where, episode ? episode->episodeUUID() : QString(), all), all,
        QStringLiteral("SortOrder"));
    return list;
}

QList<SetupClip> ProductionProgress::setupClipsLessThanReportGroupForEpisodeUUID(qint64 reportGroup,
                                                                                 const QString &episodeUUID,
                                                                                 const QString &unitUUID)
{
    const auto database = db();
    // The aliases s, m and c have to be defined by earlierClipsFromWhere, and the column order is
    // the field order of SetupClip, which the append below fills by position.
    Statement st = database->prepare(
        QStringLiteral("SELECT s.ShotUUID, m.CameraUUID, m.SetupUUID, s.Slates, c.RecordedTime ") +
        ProgressReportReads::earlierClipsFromWhere(!unitUUID.isEmpty()));
    st.bindText(1, episodeUUID);
    st.bindInteger(2, reportGroup);
    // This test must agree with the flag given to earlierClipsFromWhere: the third placeholder
    // exists only when a unit is asked for.
    if (!unitUUID.isEmpty())
        st.bindText(3, unitUUID);
    QList<SetupClip> rows;
    while (st.step())
        rows.append({st.text(0), st.text(1), st.text(2), st.text(3), st.real(4)});
    return rows;
}

void ProductionProgress::unitsAndDatesOfStripBoardDays(const RecordList<StripBoardDay> &days,
                                                       QHash<QString, QString> &units,
                                                       QHash<QString, QDate> &dates)
{
    Production &p = self();
    QHash<QString, std::shared_ptr<StripBoard>> boards;
    QHash<QString, QDate> starts;
    QHash<QString, bool> unitExists;
    for (const auto &day : days) {
        const QString boardUUID = day->stripBoardUUID();
        if (!boards.contains(boardUUID)) {
            const auto board = p.getStripBoardForUUID(boardUUID);
            // A board that is not found is stored as null too, so the next day of the same board
            // does not look for it again.
            boards.insert(boardUUID, board);
            starts.insert(boardUUID, board ? p.phaseStartDateForStripBoard(*board) : QDate());
        }
        const auto &board = boards.value(boardUUID);
        QString unit = day->unitUUID();
        if (unit.isEmpty())
            unit = board ? board->unitUUID() : QString();
        if (!unit.isEmpty() && !unitExists.contains(unit))
            unitExists.insert(unit, p.getUnitForUUID(unit) != nullptr);
        // An empty unit was never put into unitExists, and value() gives false for a missing key,
        // so both no unit and a unit that is not found end as the empty string.
        units.insert(day->stripBoardDayUUID(), unitExists.value(unit) ? unit : QString());
        const QDate start = starts.value(boardUUID);
        // Phase days count from 1: day 1 is the start date itself, and day 3 of a phase that
        // starts on the 10th falls on the 12th.
        dates.insert(day->stripBoardDayUUID(),
                     start.isValid() ? start.addDays(day->phaseDayNumber() - 1) : QDate());
    }
}
