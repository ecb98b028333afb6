#pragma once

// A participant's data-sharing standing: the status values and how they read, the share box's state, what a
// click on a share box does (the crew row and both participant editors go through here), and the removal and
// rename requests with the judgement of their answers.

#include <QColor>
#include <QString>

#include <functional>
#include <memory>

class Participant;
class Production;
class QObject;
class ServiceReply;

namespace DataSharing {

enum Status : qint64 {
    NoDataSharing = 0,
    PendingInvite = 1,
    Invited = 2,
    SharingData = 3,
    Revoked = 4,
    PendingReInvite = 5,
    Accepted = 99,
};

// Where the click came from: the wording of the confirmations differs.
enum class Place { CrewList, Editor };

// Statuses 3 and 99 both take part in the sharing.
bool takesPart(qint64 status);
// The localised name of the participant's standing ("Personal Sharing" for the file creator).
QString statusTitle(const Participant &participant);
QColor statusColor(const Participant &participant);

// A click on the box of a participant with this status needs a removal request (2, 3, 99).
bool clickNeedsRemoval(qint64 status);

struct BoxState {
    bool checked = false;
    bool enabled = true;
    QString toolTip;
};
// The share box as every place shows it: on for a status other than 0 and 4. In an editor, the file
// creator's is on and disabled, and 0 or 4 is enabled only for the file creator as current user
// (forEditor); in the crew list the box is enabled for a file owner. A status whose click needs a
// removal is disabled while removals are not offered.
BoxState boxState(const Production &production, const Participant &participant, bool forEditor);

// The removal option sent for each reason.
inline const QString RemoveInvitation = QStringLiteral("0");
inline const QString RemoveDeletedParticipant = QStringLiteral("1");
inline const QString RemoveKeepFile = QStringLiteral("6");
inline const QString RemoveAndDeleteFile = QStringLiteral("7");

// A click on a share box: changes the status (saving a stored participant), asks the confirmations, and
// hands a removal to `remove` with its option. Returns the state the box is to show afterwards. A current
// user who is not a file owner, and the file creator's own box, change nothing.
// shareProjectDataChanged: / dataSharingChanged:
bool shareBoxClicked(Production &production, const std::shared_ptr<Participant> &participant, Place place,
                     const std::function<void(const QString &option)> &remove);

enum class Answer { Success, Failure, NoAnswer };
// Failure: "Failure", in exactly that case, stands anywhere in the answer. Any other answer the service gave
// is a success; no reply, or one that could not be read, is no answer.
Answer judgeReply(const ServiceReply &reply);

// Sends the removal (with the production's UUID for a deleted participant) when the service offers it;
// `done` runs on the main thread with the judged answer and the reason of a failure (field 2), not at all
// when the request could not be sent or got no answer; `unanswered`, when given, runs on the main thread in
// those two cases instead. A success sets the status to 0 and saves the participant first. Only the
// operation and the participant's UUID reach diagnostics.
// removeParticipantFromDataSharing:
void sendRemoval(Production &production, const std::shared_ptr<Participant> &participant,
                 const QString &option, QObject *context,
                 const std::function<void(Answer, const QString &reason)> &done,
                 const std::function<void()> &unanswered = {});
// The rename after an editor's save, when the service offers it and the status is above 0; the answer
// changes nothing.
// updateDataSharingParticipantName:
void sendRename(Production &production, const std::shared_ptr<Participant> &participant, QObject *context);

} // namespace DataSharing
