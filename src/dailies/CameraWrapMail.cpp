/*
 * Builds the camera-wrap message from the production, the day and the given time, then resolves
 * report-group links to people and sorts them into recipients and names without an address. The
 * hand-off comes last and only when somebody can be addressed, so an Outcome whose handedOver is
 * false can still list names.
 */
#include "dailies/CameraWrapMail.h"

#include "platform/appkit/MailHandOff.h"
#include "platform/data/BuiltInReports.h"
#include "platform/data/Production.h"
#include "platform/data/Records.h"

namespace CameraWrapMail {

Outcome sendCameraWrapEmailWithTime(Production &production, const StripBoardDay &day, const QString &wrapTime)
{
    Outcome outcome;
    RecordList<KorvaneReportGroupParticipant> links;
    production.retainKorvaneReportGroupParticipantsForKorvaneReportUUID(
        links, BuiltInReports::uuidForDigits(QStringLiteral("0102")));
    // The board's unit wins; the day's own unit UUID serves only when no board is found.
    const auto board = production.getStripBoardForUUID(day.stripBoardUUID());
    const auto user = production.currentUser();
    MailMessage message;
    // One arg call fills all four markers, so a "%1" inside a title is not expanded again.
    message.body =
        QStringLiteral("%1\nShoot Day: %2-%3\nCamera Wrapped at: %4")
            .arg(production.title(), day.title(),
                 production.titleForUnitUUID(board ? board->unitUUID() : day.unitUUID()), wrapTime) +
        QStringLiteral("\n\n%1").arg(user ? user->fullName() : QString()) +
        QStringLiteral(", %1\n\n").arg(user ? user->titleInFirstUnitFound() : QString());
    QStringList seen;
    for (const auto &link : std::as_const(links)) {
        const auto person = production.getParticipantForUUID(link->participantUUID());
        if (!person || seen.contains(person->participantUUID()))
            continue;
        seen << person->participantUUID();
        if (person->emailAddress().trimmed().isEmpty())
            outcome.withoutAddress << person->fullName();
        else
            message.addRecipient(person->emailAddress(), person->fullName());
    }
    // Released after the loop has read them and before the early return, so both ways out pass
    // here.
    production.releaseKorvaneReportGroupParticipantsAlsoDeleting(links, false);
    if (message.addresses.isEmpty())
        return outcome;
    message.subject = QStringLiteral("%1 - Camera Wrap").arg(production.title());
    outcome.handedOver = MailHandOff::send(message);
    return outcome;
}

} // namespace CameraWrapMail
