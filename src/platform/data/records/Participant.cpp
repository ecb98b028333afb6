/*
 * Finds a person's title through their unit memberships with a single query, so the title comes
 * from the membership row and not from the participant's own title field.
 */
#include "platform/data/records/Participant.h"

QString Participant::titleInFirstUnitFound() const
{
    const auto db = database();
    if (!db)
        return QString();
    // Blank titles are dropped before LIMIT 1 applies: with '' in the first unit and 'Gaffer' in
    // the second, the result is 'Gaffer'.
    return db
        ->scalar(QStringLiteral("SELECT t.Title FROM tblUnitParticipant m "
                                "JOIN tblUnit u ON u.UnitUUID = m.UnitUUID AND u.DeletedFlag = 0 "
                                "JOIN tblDepartmentParticipantTitle t ON t.DepartmentParticipantTitleUUID = "
                                "m.DepartmentParticipantTitleUUID AND t.DeletedFlag = 0 "
                                "WHERE m.DeletedFlag = 0 AND m.ParticipantUUID = ? AND t.Title <> '' "
                                "ORDER BY u.SortOrder, m.SortOrder LIMIT 1"),
                 {participantUUID()})
        .toString();
}
