/*
 * Asks the scheduling service whether an account's e-mail address is proven, blocking until the
 * reply is in, and words the notice for an address that is not.
 */
#include "cloud/EmailAddressProof.h"

#include "platform/data/requests/QXScheduleRequests.h"

namespace EmailAddressProof {

std::optional<Status> signedInStatus(const QString &userUUID)
{
    const ServiceReply reply =
        QXScheduleRequests::sendSynchronously(QXScheduleRequests::getEmailAddressStatus(withSignedInDevice(
                                                  {{QXSOAPScheduleSystemUserUUID, userUUID}})),
                                              QXScheduleRequests::getEmailAddressStatusResult);
    // No value means the answer is unknown, which differs from unproven. Three fields are required
    // because fields 1 and 2 are read below; only "1" counts as proven.
    if (!reply.isSuccess() || reply.fieldCount() < 3)
        return std::nullopt;
    return Status{reply.field(1) == QLatin1String("1"), reply.field(2)};
}

QString unprovenNotice(const QString &address)
{
    return QStringLiteral("Your e-mail address %1 is not proven yet, so the productions you were invited to "
                          "under it are not listed and cannot be downloaded. Enter the verification code "
                          "sent to it in Account > Update Account Information...")
        .arg(address);
}

} // namespace EmailAddressProof
