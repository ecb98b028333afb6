#pragma once

#include "platform/data/requests/ServiceKeys.h"

#include <QString>

// User defaults registered at start-up beside the account's own.
inline const QString QNBKorvaneUserStatus = QStringLiteral("QNBKorvaneUserStatus");
inline const QString QNBAutoSaveInterval = QStringLiteral("QNBAutoSaveInterval");
inline const QString QNBPickListFileLocation = QStringLiteral("QNBPickListFileLocation");
inline const QString QXLastAcceptedInvitationsUTCUpdate = QStringLiteral("QXLastAcceptedInvitationsUTCUpdate");
