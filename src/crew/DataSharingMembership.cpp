#include "crew/DataSharingMembership.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/records/Participant.h"
#include "platform/data/requests/QXScheduleRequests.h"
#include "platform/data/requests/ServiceOperation.h"
#include "ui/Alerts.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTimer>
#include <QVariantMap>

namespace DataSharing {

namespace {

const QString removalSelector = QStringLiteral("removeParticipantFromDataSharing");
const QString renameSelector = QStringLiteral("updateDataSharingParticipantName");
const QString removalResult = QStringLiteral("KEB6QjZ8Result");
const QString renameResult = QStringLiteral("nc3kRcCEResult");
const QString removeOptionKey = QStringLiteral("QXSOAPRemoveDataSharingOption");

bool currentUserIsFileOwner(const Production &production)
{
    const auto user = production.currentUser();
    return user && user->fileOwnerFlag();
}

bool currentUserIsFileCreator(const Production &production)
{
    const auto user = production.currentUser();
    return user && user->fileCreatorFlag();
}

// Who asks: the signed-in account and the device it signed in from.
QVariantMap signedInAccount()
{
    return withSignedInDevice(
        {{QXSOAPScheduleSystemUserUUID, UserDefaults::standard().stringForKey(QXScheduleSystemUserUUID)}});
}

void saveWhenStored(Participant &participant)
{
    if (!participant.participantUUID().isEmpty() && participant.isInDatabase())
        participant.save();
}

} // namespace

bool takesPart(qint64 status)
{
    return status == SharingData || status == Accepted;
}

QString statusTitle(const Participant &participant)
{
    if (participant.fileCreatorFlag())
        return localized(QStringLiteral("Personal Sharing"));
    switch (participant.dataSharingStatus()) {
    case NoDataSharing:
        return localized(QStringLiteral("No Data Sharing"));
    case PendingInvite:
        return localized(QStringLiteral("Pending Invite"));
    case Invited:
        return localized(QStringLiteral("Invited"));
    case SharingData:
        return localized(QStringLiteral("Sharing Data"));
    case Revoked:
        return localized(QStringLiteral("Revoked"));
    case PendingReInvite:
        return localized(QStringLiteral("Pending Re-Invite"));
    case Accepted:
        return localized(QStringLiteral("Accepted"));
    default:
        return {};
    }
}

QColor statusColor(const Participant &participant)
{
    if (participant.fileCreatorFlag())
        return namedColor(korvaneGreen);
    switch (participant.dataSharingStatus()) {
    case PendingInvite:
    case Revoked:
        return namedColor(korvaneRed);
    case Invited:
        return namedColor(korvaneYellow);
    case SharingData:
    case Accepted:
        return namedColor(korvaneGreen);
    case PendingReInvite:
        return QColor(0x1f, 0xb5, 0xc4);
    default:
        return QColor(Qt::black);
    }
}

bool clickNeedsRemoval(qint64 status)
{
    return status == Invited || takesPart(status);
}

BoxState boxState(const Production &production, const Participant &participant, bool forEditor)
{
    BoxState state;
    const qint64 status = participant.dataSharingStatus();
    state.checked = status != NoDataSharing && status != Revoked;
    if (participant.fileCreatorFlag()) {
        state.checked = true;
        state.enabled = false;
        return state;
    }
    if (forEditor)
        state.enabled = state.checked || currentUserIsFileCreator(production);
    else
        state.enabled = currentUserIsFileOwner(production);
    return state;
}

bool shareBoxClicked(Production &production, const std::shared_ptr<Participant> &participant, Place place,
                     const std::function<void(const QString &option)> &remove)
{
    const qint64 status = participant->dataSharingStatus();
    const bool before = status != NoDataSharing && status != Revoked;
    if (!currentUserIsFileOwner(production) || participant->fileCreatorFlag())
        return participant->fileCreatorFlag() ? true : before;
    const bool list = place == Place::CrewList;
    const QString yes = localized(list ? QStringLiteral("YES") : QStringLiteral("Yes"));
    const QString no = localized(list ? QStringLiteral("NO") : QStringLiteral("No"));
    const QString title = QStringLiteral("Cancel Data Sharing");
    const QString name = list ? QStringLiteral("messageOnly") : QStringLiteral("alreadyInvited");
    switch (status) {
    case NoDataSharing:
        participant->setDataSharingStatus(PendingInvite);
        saveWhenStored(*participant);
        return true;
    case PendingInvite:
        participant->setDataSharingStatus(NoDataSharing);
        saveWhenStored(*participant);
        return false;
    case PendingReInvite:
        participant->setDataSharingStatus(Revoked);
        saveWhenStored(*participant);
        return false;
    case Invited:
        if (Alerts::alert(
                name, title,
                QStringLiteral("Are you sure you want to remove this participant from data sharing?"),
                {yes, no}) == 1 &&
            remove)
            remove(RemoveInvitation);
        return true;
    case SharingData:
    case Accepted: {
        const int button = Alerts::alert(
            name, title,
            QStringLiteral("This participant has already accepted the invitation to share the data. Do you "
                           "want to remove them from data sharing?"),
            {localized(QStringLiteral("Remove")), localized(QStringLiteral("Remove and Delete File")), no});
        if (remove && button == 1)
            remove(RemoveKeepFile);
        else if (remove && button == 2)
            remove(RemoveAndDeleteFile);
        return true;
    }
    case Revoked:
        if (Alerts::alert(
                name, title,
                QStringLiteral("This participant was once included in data sharing and then removed. "
                               "Do you want to include them in data sharing again?"),
                {yes, no}) == 1) {
            participant->setDataSharingStatus(PendingReInvite);
            saveWhenStored(*participant);
            return true;
        }
        return false;
    default:
        return before;
    }
}

Answer judgeReply(const ServiceReply &reply)
{
    if (!reply.readable())
        return Answer::NoAnswer;
    return reply.containsFailure() ? Answer::Failure : Answer::Success;
}

void sendRemoval(Production &production, const std::shared_ptr<Participant> &participant,
                 const QString &option, QObject *context,
                 const std::function<void(Answer, const QString &reason)> &done,
                 const std::function<void()> &unanswered)
{
    QVariantMap values = signedInAccount();
    values.insert(QXSOAPParticipantUUID, participant->participantUUID());
    values.insert(removeOptionKey, option);
    if (option == RemoveDeletedParticipant)
        values.insert(QXSOAPProductionUUID, production.productionUUID());
    const auto request = QXScheduleRequests::requestForOperation(removalSelector, values);
    if (!request) {
        qWarning("removeParticipantFromDataSharing: no request for participant %s",
                 qPrintable(participant->participantUUID()));
        if (unanswered)
            QTimer::singleShot(0, context ? context : QCoreApplication::instance(), unanswered);
        return;
    }
    QXScheduleRequests::send(request, removalResult, 120, context,
                             [participant, done, unanswered](const URLResponse &, const ServiceReply &reply) {
                                 const Answer answer = judgeReply(reply);
                                 if (answer == Answer::NoAnswer) {
                                     if (unanswered)
                                         unanswered();
                                     return;
                                 }
                                 if (answer == Answer::Success) {
                                     participant->setDataSharingStatus(NoDataSharing);
                                     if (participant->isInDatabase() && !participant->deletedFlag())
                                         participant->save();
                                 }
                                 if (done)
                                     done(answer, reply.field(2));
                             });
}

void sendRename(Production &production, const std::shared_ptr<Participant> &participant, QObject *context)
{
    if (participant->dataSharingStatus() <= NoDataSharing)
        return;
    QVariantMap values = signedInAccount();
    values.insert({{QXSOAPProductionUUID, production.productionUUID()},
                   {QXSOAPParticipantUUID, participant->participantUUID()},
                   {QXSOAPFirstName, participant->firstName()},
                   {QXSOAPLastName, participant->lastName()},
                   {QXSOAPEmailAddress, participant->emailAddress()}});
    QXScheduleRequests::send(QXScheduleRequests::requestForOperation(renameSelector, values), renameResult,
                             120, context, [](const URLResponse &, const ServiceReply &) {});
}

} // namespace DataSharing
