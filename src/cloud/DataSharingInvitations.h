#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class Production;

// The file creator's side of bringing people into a shared production.
namespace DataSharingInvitations {

enum class Registration { Registered, Refused, NoAnswer };

// Registers the production with the scheduling service under the signed-in account, its creator being the
// current user; the interface waits for the answer. A refusal is shown and leaves the production
// unregistered; a registration is confirmed to the user when `confirm` is set.
Registration registerProduction(Production &production, bool confirm);

// The invitations of the participants marked to be invited (and, when the user asks, reminders to those
// invited who have not accepted), one request each, the replies recording who was invited. `openParticipant`
// shows a participant whose e-mail address is missing. Returns at once; the replies come later.
void send(const std::shared_ptr<Production> &production, QObject *context,
          const std::function<void(const QString &participantUUID)> &openParticipant);

} // namespace DataSharingInvitations
