#pragma once

#include "platform/data/Constants.h"

#include <QString>

// Keys of the request dictionaries handed to QXScheduleRequests and KorvaneRequests. Each value is the key's
// own name. The data framework's constants (Constants.h) already hold QXSOAPLogin, QXSOAPPassword,
// QXSOAPScheduleSystemUserUUID, QXSOAPProductionUUID, QXSOAPParticipantUUID and the account's user-defaults
// keys QXScheduleSystemUserName, QXScheduleSystemUserUUID and QXScheduleSystemDeviceID, and the update
// check's KORVANEProduct and KORVANEPlatform, which the requests use too; the other request keys are here.

// Account and sign-in.
inline const QString QXSOAPNewPassword = QStringLiteral("QXSOAPNewPassword");
inline const QString QXSOAPDeviceID = QStringLiteral("QXSOAPDeviceID");
inline const QString QXSOAPAppNumber = QStringLiteral("QXSOAPAppNumber");
inline const QString QXSOAPDeviceType = QStringLiteral("QXSOAPDeviceType");
inline const QString QXSOAPEmailVerificationCode = QStringLiteral("QXSOAPEmailVerificationCode");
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
inline const QString QXSOAPProductionName = QStringLiteral("QXSOAPProductionName");
inline const QString QXSOAPFileOwnerFirstName = QStringLiteral("QXSOAPFileOwnerFirstName");
inline const QString QXSOAPFileOwnerLastName = QStringLiteral("QXSOAPFileOwnerLastName");
inline const QString QXSOAPFileOwnerTitle = QStringLiteral("QXSOAPFileOwnerTitle");
inline const QString QXSOAPFileOwnerEmailAddress = QStringLiteral("QXSOAPFileOwnerEmailAddress");
inline const QString QXSOAPParticipantTitle = QStringLiteral("QXSOAPParticipantTitle");
inline const QString QXSOAPRemoveDataSharingOption = QStringLiteral("QXSOAPRemoveDataSharingOption");

// Publication, change batches and whole-file copies.
inline const QString QXSOAPUsingPrivateDatabase = QStringLiteral("QXSOAPUsingPrivateDatabase");
inline const QString QXSOAPBatchUUID = QStringLiteral("QXSOAPBatchUUID");
inline const QString QXSOAPBlobName = QStringLiteral("QXSOAPBlobName");
inline const QString QXSOAPNumberOfFileParts = QStringLiteral("QXSOAPNumberOfFileParts");
inline const QString QXSOAPLastUploadedBatchID = QStringLiteral("QXSOAPLastUploadedBatchID");
inline const QString QXSOAPLastDownloadedBatchID = QStringLiteral("QXSOAPLastDownloadedBatchID");
inline const QString QXSOAPLastContactInfoUpdateUTCDate =
    QStringLiteral("QXSOAPLastContactInfoUpdateUTCDate");
inline const QString QXSOAPLastAcceptedInvitationsUTCDate =
    QStringLiteral("QXSOAPLastAcceptedInvitationsUTCDate");

// Company service: updates, certification status and backups.
inline const QString KorvaneTrainedCertifiedStatus = QStringLiteral("KorvaneTrainedCertifiedStatus");
inline const QString QXSOAPContainerName = QStringLiteral("QXSOAPContainerName");
inline const QString QXSOAPFileName = QStringLiteral("QXSOAPFileName");
inline const QString QXSOAPProduct = QStringLiteral("QXSOAPProduct");
inline const QString QXSOAPOriginalFileName = QStringLiteral("QXSOAPOriginalFileName");
inline const QString QXSOAPBackupID = QStringLiteral("QXSOAPBackupID");
// The backup requests' callers pass the current user's scheduling-service UUID under this key.
inline const QString KorvaneUserIdentity = QStringLiteral("KorvaneUserIdentity");
