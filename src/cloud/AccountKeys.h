#pragma once

// The keys the account windows and the start-up read and write: the request dictionaries' keys and the
// account's user defaults come with the requests.
#include "platform/data/requests/ServiceKeys.h"

#include <QString>

// User defaults registered at start-up beside the account's. The data framework's constants header names them
// too, but it cannot be included together with the request keys (both declare the account keys).
namespace appdefaults {
inline const QString QNBKorvaneUserStatus = QStringLiteral("QNBKorvaneUserStatus");
inline const QString QNBAutoSaveInterval = QStringLiteral("QNBAutoSaveInterval");
inline const QString QNBPickListFileLocation = QStringLiteral("QNBPickListFileLocation");
inline const QString QXLastAcceptedInvitationsUTCUpdate =
    QStringLiteral("QXLastAcceptedInvitationsUTCUpdate");
} // namespace appdefaults
