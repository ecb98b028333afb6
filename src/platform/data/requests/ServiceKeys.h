#pragma once

#include "platform/data/Constants.h"

#include <QString>

// Keys of the request dictionaries handed to QXScheduleRequests and KorvaneRequests. Each value is the key's
// own name. The data framework's constants (Constants.h) already hold QXSOAPLogin, QXSOAPPassword,
// QXSOAPScheduleSystemUserUUID, QXSOAPProductionUUID, QXSOAPParticipantUUID and the account's user-defaults
// keys QXScheduleSystemUserName, QXScheduleSystemUserUUID and QXScheduleSystemDeviceID, and the update check's
// KORVANEProduct and KORVANEPlatform, which the requests use too; the other request keys are here.

// Account and sign-in.
inline const QString QXSOAPNewPassword = QStringLiteral("QXSOAPNewPassword");
inline const QString QXSOAPDeviceID = QStringLiteral("QXSOAPDeviceID");
inline const QString QXSOAPAppNumber = QStringLiteral("QXSOAPAppNumber");
inline const QString QXSOAPDeviceType = QStringLiteral("QXSOAPDeviceType");
inline const QString QXSOAPFirstName = QStringLiteral("QXSOAPFirstName");
inline const QString QXSOAPLastName = QStringLiteral("QXSOAPLastName");
inline const QString QXSOAPPhone = QStringLiteral("QXSOAPPhone");
inline const QString QXSOAPEmailAddress = QStringLiteral("QXSOAPEmailAddress");
inline const QString QXSOAPAddress1 = QStringLiteral("QXSOAPAddress1");
inline const QString QXSOAPAddress2 = QStringLiteral("QXSOAPAddress2");
inline const QString QXSOAPAddress3 = QStringLiteral("QXSOAPAddress3");
inline const QString QXSOAPCity = QStringLiteral("QXSOAPCity");
inline const QString QXSOAPState = QStringLiteral("QXSOAPState");
inline const QString QXSOAPPostalCode = QStringLiteral("QXSOAPPostalCode");
inline const QString QXSOAPMasterCountryUUID = QStringLiteral("QXSOAPMasterCountryUUID");
inline const QString QXSOAPDataMethod = QStringLiteral("QXSOAPDataMethod");
inline const QString QXSOAPSecretHint = QStringLiteral("QXSOAPSecretHint");
inline const QString QXSOAPSecretHintResponse = QStringLiteral("QXSOAPSecretHintResponse");
inline const QString QXSOAPNameForSignature = QStringLiteral("QXSOAPNameForSignature");
inline const QString QXSOAPSignatureFontName = QStringLiteral("QXSOAPSignatureFontName");
inline const QString QXSOAPSignatureFontSize = QStringLiteral("QXSOAPSignatureFontSize");
inline const QString QXScheduleSystemSecretAnswer = QStringLiteral("QXScheduleSystemSecretAnswer");

// Productions and participants.
inline const QString QXSOAPProductionTitle = QStringLiteral("QXSOAPProductionTitle");

// Company service: updates, certification status and backups.
inline const QString KorvaneTrainedCertifiedStatus = QStringLiteral("KorvaneTrainedCertifiedStatus");
inline const QString QXSOAPContainerName = QStringLiteral("QXSOAPContainerName");
inline const QString QXSOAPFileName = QStringLiteral("QXSOAPFileName");
inline const QString QXSOAPProduct = QStringLiteral("QXSOAPProduct");
inline const QString QXSOAPOriginalFileName = QStringLiteral("QXSOAPOriginalFileName");
inline const QString QXSOAPBackupID = QStringLiteral("QXSOAPBackupID");
// The backup requests' callers pass the current user's scheduling-service UUID under this key.
inline const QString KorvaneUserIdentity = QStringLiteral("KorvaneUserIdentity");
