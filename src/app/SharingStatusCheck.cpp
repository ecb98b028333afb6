#include "app/SharingStatusCheck.h"

#include "platform/data/requests/QXScheduleRequests.h"

void SharingStatusCheck::send(const QString &productionUUID, const QString &participantUUID, QObject *context,
                              std::function<void(const ServiceReply &reply)> completion)
{
    const QVariantMap values{{QXSOAPProductionUUID, productionUUID},
                             {QXSOAPParticipantUUID, participantUUID}};
    QXScheduleRequests::send(
        QXScheduleRequests::checkParticipantDataSharingStatus(values),
        QXScheduleRequests::checkParticipantDataSharingStatusResult, 120, context,
        [completion = std::move(completion)](const URLResponse &response, const ServiceReply &reply) {
            if (!response.transportError)
                completion(reply);
        });
}
