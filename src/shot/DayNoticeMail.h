#pragma once

#include "platform/appkit/MailHandOff.h"

#include <QString>

class Production;
class StripBoardDay;

// The notice a report group is mailed when something of the day happens (the first shot, the camera wrap):
// to the group's participants that have an address, each once; subject "<production> - <what>"; the body
// names the production, the day and its unit, then "<event>: <time>", signed with the user's name and job
// title. No recipient: a message without addresses, which is not sent.
MailMessage dayNoticeMail(Production &production, const StripBoardDay &day, const QString &unitUUID,
                          const QString &reportGroupUUID, const QString &what, const QString &event,
                          const QString &time);
