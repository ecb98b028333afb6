/*
 * Turns a report group into an addressed mail: the group's participant links are resolved to
 * people, the people become recipients, and only then are subject and body put together. A link
 * whose person is not found is passed over, and a missing user leaves the signature's values
 * empty.
 */
#include "shot/DayNoticeMail.h"

#include "platform/data/Production.h"
#include "platform/data/records/KorvaneReportGroupParticipant.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/StripBoardDay.h"

#include <QStringList>

MailMessage dayNoticeMail(Production &production, const StripBoardDay &day, const QString &unitUUID,
                          const QString &reportGroupUUID, const QString &what, const QString &event,
                          const QString &time)
{
    MailMessage message;
    RecordList<KorvaneReportGroupParticipant> recipients;
    production.retainKorvaneReportGroupParticipantsForKorvaneReportUUID(recipients, reportGroupUUID);
    // Two links can lead to the same participant, so the UUIDs already handled are remembered and
    // the second link adds nothing.
    QStringList seen;
    for (const auto &link : std::as_const(recipients)) {
        const auto person = production.getParticipantForUUID(link->participantUUID());
        if (person && !seen.contains(person->participantUUID())) {
            seen << person->participantUUID();
            message.addRecipient(person->emailAddress(), person->fullName());
        }
    }
    // Released ahead of the early return, so both ways out give the links back.
    production.releaseKorvaneReportGroupParticipantsAlsoDeleting(recipients, false);
    if (message.addresses.isEmpty())
        return message;
    const auto user = production.currentUser();
    message.subject = QStringLiteral("%1 - %2").arg(production.title(), what);
    // One arg call fills all five places at once, so a percent sign inside a title is never taken
    // for a placeholder.
    message.body =
        QStringLiteral("%1\nShoot Day: %2-%3\n%4: %5")
            .arg(production.title(), day.title(), production.titleForUnitUUID(unitUUID), event, time);
    message.body += QStringLiteral("\n\n%1").arg(user ? user->fullName() : QString());
    message.body += QStringLiteral(", %1\n\n").arg(user ? user->titleInFirstUnitFound() : QString());
    return message;
}
