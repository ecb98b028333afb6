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
// The checks sent and not yet over: a check is over once its reply has been handled (or the request failed,
// or its context went).
int checksInFlight();

// Moves a production whose owner withdrew it into the desktop's trash (the user's data folder's Trash,
// made first when the home folder has none yet, or the trash of the file's own disk). True when the file is
// in the trash and gone from its folder; otherwise the file stays where it was and `reason` says why.
bool moveWithdrawnProductionToTrash(const QString &path, QString *reason);
} // namespace SharingStatusCheck
