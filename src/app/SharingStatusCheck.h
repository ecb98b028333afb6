#pragma once

#include <QObject>
#include <QString>
#include <functional>

class ServiceReply;

// The scheduling service's answer to whether a participant still shares a production's data.
namespace SharingStatusCheck {
// Sends the check (120 s time-out) without waiting; `completion` runs on the main thread with the reply,
// unless the request failed in transport or `context` has gone.
void send(const QString &productionUUID, const QString &participantUUID, QObject *context,
          std::function<void(const ServiceReply &reply)> completion);
} // namespace SharingStatusCheck
