/*
 * Registers a production with the scheduling service and sends its invitations.
 * registerProduction() blocks until its answer is in, while send() first settles what can stop a
 * run (connection, owner, registration, reminders, missing addresses) and only then issues one
 * request per invitee without waiting. The replies come later to closures that share a counter and
 * a flag: each may move its participant on through statusChanged(), and once the count is full the
 * progress window closes. The sharing status saved on a participant ties it together, since it
 * decides who is picked in the next run.
 */
#include "cloud/DataSharingInvitations.h"

#include "cloud/DataSharingExchange.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/records/DepartmentParticipantTitle.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/UnitParticipant.h"
#include "platform/data/requests/QXScheduleRequests.h"
#include "platform/util/AllAnswered.h"
#include "platform/util/StringUtil.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"
#include "ui/ProgressWindowController.h"

#include <QDateTime>
#include <QPointer>

namespace DataSharingInvitations {

namespace {

// Values of a participant's saved dataSharingStatus, so changing a number here would misread
// existing productions. send() picks 1 and 5 by itself and 2 only for reminders; a reply moves a
// participant to 2 or 3.
constexpr qint64 PendingInvite = 1;
constexpr qint64 Invited = 2;
constexpr qint64 SharingData = 3;
constexpr qint64 PendingReInvite = 5;

// An unknown UUID gives an empty string, which the callers test for or send on as it is.
QString titleOf(Production &production, const QString &titleUUID)
{
    const auto title = production.getDepartmentParticipantTitleForUUID(titleUUID);
    return title ? title->title() : QString();
}

// The invitee's job title, or the titles of its unit roles, or "To Be Determined".
QString inviteeTitle(Production &production, Participant &invitee)
{
    const QString none = localized(QStringLiteral("To Be Determined"));
    // A title set on the participant itself decides alone: if its record is not found the answer
    // is "To Be Determined", and the unit roles are not consulted.
    if (!invitee.departmentParticipantTitleUUID().isEmpty()) {
        const QString title = titleOf(production, invitee.departmentParticipantTitleUUID());
        return title.isEmpty() ? none : title;
    }
    RecordList<UnitParticipant> roles;
    production.retainUnitParticipantsForParticipantUUID(roles, invitee.participantUUID());
    if (roles.isEmpty())
        return none;
    QString text;
    for (const auto &role : std::as_const(roles)) {
        const QString title = titleOf(production, role->departmentParticipantTitleUUID());
        if (!title.isEmpty())
            text += title + QStringLiteral(", ");
    }
    // Each title was added with a trailing ", ", so "Director, Producer, " is trimmed to
    // "Director, Producer," and the loop then takes the last comma off.
    text = text.trimmed();
    while (text.startsWith(QLatin1Char(',')) || text.endsWith(QLatin1Char(',')))
        text = text.startsWith(QLatin1Char(',')) ? text.mid(1) : text.chopped(1);
    return text;
}

// Records a new status on the participant. An empty date leaves the earlier invitation date
// standing. The save comes before the notification so that an observer reading the participant
// again finds the new status.
void statusChanged(Participant &participant, qint64 status, const QString &date)
{
    participant.setDataSharingStatus(status);
    if (!date.isEmpty())
        participant.setInvitationSentDate(date);
    participant.save();
    NotificationCenter::defaultCenter().post(QXDataSharingStatusChangedNotification,
                                             participant.participantUUID());
}

} // namespace

Registration registerProduction(Production &production, bool confirm)
{
    // There may be no current user; the participant fields then go out empty and the registration
    // is still asked for.
    const auto user = production.currentUser();
    const ServiceReply reply = QXScheduleRequests::sendSynchronously(
        QXScheduleRequests::registerFileCreator(withSignedInDevice(
            {{QXSOAPProductionUUID, production.productionUUID()},
             {QXSOAPProductionName, production.title()},
             {QXSOAPScheduleSystemUserUUID, UserDefaults::standard().stringForKey(QXScheduleSystemUserUUID)},
             {QXSOAPParticipantUUID, user ? user->participantUUID() : QString()},
             {QXSOAPFileOwnerFirstName, user ? user->firstName() : QString()},
             {QXSOAPFileOwnerLastName, user ? user->lastName() : QString()}})),
        QXScheduleRequests::registerFileCreatorResult);
    const QString status = reply.field(0).trimmed().toUpper();
    // The cleared flag is saved, so the next send() sees an unregistered production and tries the
    // registration again.
    if (status == QLatin1String("FAILURE")) {
        Alerts::alert(
            QStringLiteral("registerNewProject"), QStringLiteral("New Project Registration"),
            QStringLiteral("Registration of this new project for personal data syncing failed with error "
                           "code: %1\nWill attempt to register again when you publish the project.")
                .arg(reply.field(1)),
            {localized(QStringLiteral("OK"))});
        production.setFileCreatorRegisteredFlag(false);
        production.save();
        return Registration::Refused;
    }
    // Neither word came back: the flag keeps its former value, nothing is saved and no alert is
    // shown here, which leaves telling the user to the caller.
    if (status != QLatin1String("SUCCESS"))
        return Registration::NoAnswer;
    production.setFileCreatorRegisteredFlag(true);
    production.save();
    if (confirm)
        Alerts::alert(
            QStringLiteral("registerNewProject"), QStringLiteral("New Project Registration"),
            QStringLiteral("The new project has been registered for personal data syncing.\nYou may "
                           "now publish the project and download it to other apps and devices for "
                           "your personal use."),
            {localized(QStringLiteral("OK"))});
    return Registration::Registered;
}

void send(const std::shared_ptr<Production> &production, QObject *context,
          const std::function<void(const QString &participantUUID)> &openParticipant)
{
    const QString title = QStringLiteral("Send Invitations");
    // Without an AppServices instance the connection is not tested and the run goes on.
    if (AppServices *app = AppServices::shared(); app && !app->hasInternetConnection()) {
        Alerts::messageOnly(title, QStringLiteral("NOINTERNETCONNECTION"));
        return;
    }
    const auto owner = production->currentUser();
    if (!owner)
        return;
    // The owner's address goes out with each invitation, so a missing one stops the run and opens
    // the owner's own record to be filled in.
    if (owner->emailAddress().trimmed().isEmpty()) {
        openParticipant(owner->participantUUID());
        return;
    }
    // A refusal and a missing answer both end the run here, before any invitation is asked for. A
    // production already registered skips the call.
    if (!production->fileCreatorRegisteredFlag() &&
        registerProduction(*production, true) != Registration::Registered) {
        Alerts::messageOnly(
            QStringLiteral("Register Project"),
            QStringLiteral("There was a problem registering your project on the server. Please "
                           "contact ") +
                DataSharingExchange::supportAddress() + QLatin1Char('.'));
        return;
    }
    bool reminders = false;
    if (production->anyInvitedNotAcceptedParticipants()) {
        const int answer = Alerts::alert(
            QStringLiteral("includeUnAcceptedInvitees"), title,
            QStringLiteral(
                "Would you like to include invited participants who have not accepted as a reminder?"),
            {localized(QStringLiteral("NO")), localized(QStringLiteral("YES")),
             localized(QStringLiteral("CANCEL"))});
        // Answers count from 1 in button order: 1 is NO, 2 is YES, 3 is CANCEL. Only CANCEL
        // abandons the run; NO goes on without reminders.
        if (answer == 3)
            return;
        reminders = answer == 2;
    }
    RecordList<Participant> everyone;
    production->retainParticipantsAll(everyone);
    QList<std::shared_ptr<Participant>> invitees;
    // The file creator is left out whatever its status. A participant at status 2, for example, is
    // taken only after YES, while 1 and 5 are taken either way.
    for (const auto &p : std::as_const(everyone)) {
        const qint64 status = p->dataSharingStatus();
        if (!p->fileCreatorFlag() &&
            (status == PendingInvite || status == PendingReInvite || (reminders && status == Invited)))
            invitees << p;
    }
    if (invitees.isEmpty()) {
        Alerts::messageOnly(title, QStringLiteral("You have no uninvited participants."));
        return;
    }
    // All addresses are checked before the first request, so one missing address means nobody is
    // invited in this run rather than only those ahead of the gap.
    for (const auto &invitee : std::as_const(invitees)) {
        if (invitee->emailAddress().trimmed().isEmpty()) {
            openParticipant(invitee->participantUUID());
            return;
        }
    }
    // The owner's title comes from its role in the main unit and stays empty when it has no role
    // there.
    QString ownerTitle;
    if (const auto role = production->getUnitParticipantForParticipantUUIDForUnitUUID(
            owner->participantUUID(), production->mainUnitUUID()))
        ownerTitle = titleOf(*production, role->departmentParticipantTitleUUID());
    // Taken once, so the participants invited in one run carry the same date.
    const QString date = stringWithUTCDateFromDate(QDateTime::currentDateTimeUtc());
    // The window may be gone before the last reply, and endProgress can run twice, after an error
    // and again at the end; the QPointer turns null when the window is destroyed, which
    // endProgress tests.
    QPointer<ProgressWindowController> progress = new ProgressWindowController;
    progress->beginSteps(QStringLiteral("Inviting Participants"), int(invitees.size()));
    const auto endProgress = [progress] {
        if (progress)
            progress->close();
    };
    // "Sent" is said once every invitation has had its answer, if the last one asked for went out.
    const auto lastSent = std::make_shared<bool>(false);
    // The count must equal the number of handlers that will call answered(), one per invitee; a
    // handler that skipped the call would leave the progress window open.
    const auto answered = allAnswered(invitees.size(), [lastSent, endProgress] {
        endProgress();
        if (*lastSent)
            Alerts::messageOnly(QStringLiteral("Invitations Sent"),
                                QStringLiteral("The invitations have been sent."));
    });
    for (qsizetype i = 0; i < invitees.size(); ++i) {
        const auto invitee = invitees.at(i);
        const bool last = i == invitees.size() - 1;
        // The step moves as requests are issued, not as they are answered: the loop does not wait
        // for a reply.
        if (progress)
            progress->setStep(int(i) + 1, QStringLiteral("Inviting %1...").arg(invitee->fullName()));
        const QVariantMap values =
            withSignedInDevice({{QXSOAPScheduleSystemUserUUID, owner->scheduleSystemUserUUID()},
                                {QXSOAPFileOwnerFirstName, owner->firstName()},
                                {QXSOAPFileOwnerLastName, owner->lastName()},
                                {QXSOAPFileOwnerTitle, ownerTitle},
                                {QXSOAPFileOwnerEmailAddress, owner->emailAddress()},
                                {QXSOAPProductionUUID, production->productionUUID()},
                                {QXSOAPProductionName, production->title()},
                                {QXSOAPParticipantUUID, invitee->participantUUID()},
                                {QXSOAPFirstName, invitee->firstName()},
                                {QXSOAPLastName, invitee->lastName()},
                                {QXSOAPEmailAddress, invitee->emailAddress()},
                                {QXSOAPParticipantTitle, inviteeTitle(*production, *invitee)}});
        QXScheduleRequests::send(
            QXScheduleRequests::inviteParticipant(values), QXScheduleRequests::inviteParticipantResult, 120,
            context,
            [invitee, last, date, lastSent, answered, endProgress](const URLResponse &response,
                                                                   const ServiceReply &reply) {
                Alerts::guarded(QStringLiteral("Document, sendDataSharingInvitations:"), [&] {
                    // No answer at all: the participant stays as it was, still to be invited.
                    if (response.transportError || !reply.readable() || reply.text().isEmpty())
                        return;
                    // Any readable reply that does not begin with FAILURE counts as sent, a looser
                    // test than the SUCCESS that registerProduction() asks for. A reminder passes
                    // here too and gets a fresh date.
                    if (reply.field(0).trimmed().toUpper() != QLatin1String("FAILURE")) {
                        statusChanged(*invitee, Invited, date);
                        if (last)
                            *lastSent = true;
                        return;
                    }
                    // Code -60041 moves the participant to SharingData and keeps its old
                    // invitation date. The other codes leave the status alone, so the participant
                    // is picked again next time under the same conditions.
                    const QString code = reply.field(1);
                    if (code == QLatin1String("-60041")) {
                        statusChanged(*invitee, SharingData, {});
                    } else if (code == QLatin1String("-60020")) {
                        Alerts::messageOnly(QStringLiteral("Invite Participant Error"),
                                            QStringLiteral("Please enter an email addresss for %1.")
                                                .arg(invitee->fullName()));
                    } else {
                        // Closes the progress window early; replies still on the way are handled
                        // as usual.
                        endProgress();
                        Alerts::messageOnly(QStringLiteral("Invite Participant Error"),
                                            QStringLiteral("Error: %1").arg(code));
                    }
                });
                // Stands outside the guarded block because the returns above leave only the inner
                // lambda: a reply that changed nothing must be counted as well.
                answered();
            });
    }
    // The replies arrive after this release; each handler holds its invitee by shared_ptr, so the
    // object it updates still exists.
    production->releaseParticipantsAlsoDeleting(everyone, false);
}

} // namespace DataSharingInvitations
