#pragma once

#include "cloud/KorvaneSOAPRequest.h"
#include "platform/data/requests/ServiceEndpoint.h"
#include "platform/data/requests/ServiceKeys.h"
#include "platform/data/requests/ServiceReply.h"
#include "platform/data/requests/URLSession.h"

#include <QVariantMap>

#include <optional>

// The company service's requests: latest version, certification status, cloud backups. Each operation takes a
// dictionary of texts and returns the ready request, or nothing when a value it needs is absent (an empty
// text counts as present) or the string cipher has no key. Nothing is sent here; callers send the request and
// read the reply with ServiceReply. The endpoint is the user default KORVANECompanyServiceURL
// (ServiceEndpoint.h).
//
//   auto request = KorvaneRequests::checkForAppUpdates({{KORVANEProduct, "KORVANEQX"}, {KORVANEPlatform,
//   "2"}}); if (request)
//       URLSession::dataTask(*request, 120, this, [this](const URLResponse &response) {
//           ServiceReply reply = ServiceReply::fromResponse(response,
//           KorvaneRequests::checkForAppUpdatesResult); if (reply.hasNoFailure()) latest = reply.field(1);
//       });
//
// Values after the request code, in envelope order (all required):
//   checkForAppUpdates: KORVANEProduct, KORVANEPlatform → "U7MFCc25Result": SUCCESS|latestVersion
//   getKorvaneUserStatus: KorvaneUserIdentity → "Lt69JfCiResult"
//   getUserKorvaneStatus: QXScheduleSystemUserUUID, "PRODUCT" → "Fj97mp8GResult": SUCCESS|statusWord
//   prepareToSendBackup: KorvaneUserIdentity, QXSOAPContainerName, QXSOAPDeviceID → "X9xKVM3OResult"
//   backupSent: KorvaneUserIdentity, QXSOAPContainerName, QXSOAPFileName, QXSOAPProduct,
//     QXSOAPProductionUUID, QXSOAPProductionTitle, QXSOAPOriginalFileName, "BackupDate", "NumberOfParts",
//     QXSOAPDeviceID → "aPg4CJ2DResult"
//   retrieveBackupsList: KorvaneUserIdentity, QXSOAPProductionUUID, QXSOAPDeviceID → "E4au7DvoResult"
//   deleteBackup: KorvaneUserIdentity, QXSOAPBackupID, QXSOAPDeviceID → "xj83Btw8Result"
//   downloadBackup: KorvaneUserIdentity, QXSOAPBackupID, QXSOAPContainerName, QXSOAPFileName,
//     QXSOAPDeviceID → "xu2b5JrUResult"
//   backupDownloaded: KorvaneUserIdentity, QXSOAPContainerName, QXSOAPFileName, "NumberOfFiles",
//     QXSOAPDeviceID → "m9Q83eZzResult"
// The backup requests act for the account named by KorvaneUserIdentity only when QXSOAPDeviceID is a device
// signed in to it (withSignedInDevice, ServiceEndpoint.h).
//   setInitialTrainedCertifiedStatus: QXScheduleSystemUserUUID, KorvaneTrainedCertifiedStatus ("1" trained,
//     "2" certified, "" neither) → "Trxsud3AResult"
class KorvaneRequests : public KorvaneSOAPRequest {
public:
    KorvaneRequests() = delete;

    static std::optional<KorvaneSOAPRequest> checkForAppUpdates(const QVariantMap &values);
    static std::optional<KorvaneSOAPRequest> getKorvaneUserStatus(const QVariantMap &values);
    static std::optional<KorvaneSOAPRequest> getUserKorvaneStatus(const QVariantMap &values);
    static std::optional<KorvaneSOAPRequest> prepareToSendBackup(const QVariantMap &values);
    static std::optional<KorvaneSOAPRequest> backupSent(const QVariantMap &values);
    static std::optional<KorvaneSOAPRequest> retrieveBackupsList(const QVariantMap &values);
    static std::optional<KorvaneSOAPRequest> deleteBackup(const QVariantMap &values);
    static std::optional<KorvaneSOAPRequest> downloadBackup(const QVariantMap &values);
    static std::optional<KorvaneSOAPRequest> backupDownloaded(const QVariantMap &values);
    static std::optional<KorvaneSOAPRequest> setInitialTrainedCertifiedStatus(const QVariantMap &values);

    static inline const QString checkForAppUpdatesResult = QStringLiteral("U7MFCc25Result");
    static inline const QString getKorvaneUserStatusResult = QStringLiteral("Lt69JfCiResult");
    static inline const QString getUserKorvaneStatusResult = QStringLiteral("Fj97mp8GResult");
    static inline const QString prepareToSendBackupResult = QStringLiteral("X9xKVM3OResult");
    static inline const QString backupSentResult = QStringLiteral("aPg4CJ2DResult");
    static inline const QString retrieveBackupsListResult = QStringLiteral("E4au7DvoResult");
    static inline const QString deleteBackupResult = QStringLiteral("xj83Btw8Result");
    static inline const QString downloadBackupResult = QStringLiteral("xu2b5JrUResult");
    static inline const QString backupDownloadedResult = QStringLiteral("m9Q83eZzResult");
    static inline const QString setInitialTrainedCertifiedStatusResult = QStringLiteral("Trxsud3AResult");

    // Sends a built request synchronously and reads the reply; no request gives the empty reply at once.
    static ServiceReply sendSynchronously(const std::optional<KorvaneSOAPRequest> &request,
                                          const QString &resultElement);

    // The request of the operation named by `selector` (as the operations above build theirs).
    static std::optional<KorvaneSOAPRequest> requestForOperation(const QString &selector,
                                                                 const QVariantMap &values);
};
