#pragma once

#include "platform/data/requests/ServiceEndpoint.h"
#include "platform/data/requests/ServiceKeys.h"
#include "platform/data/requests/ServiceReply.h"
#include "platform/data/requests/URLRequest.h"
#include "platform/data/requests/URLSession.h"

#include <QObject>
#include <QVariantMap>

#include <functional>
#include <optional>

// The scheduling service's requests. Each operation takes a dictionary of plain texts under the keys of
// ServiceKeys.h and returns a ready SOAP request (values enciphered), or nothing when a key it needs is
// absent (an empty text counts as present) or the string cipher has no key. The endpoint is the user default
// KORVANESchedulingServiceURL (see ServiceEndpoint.h).
//
//   QVariantMap values{{QXSOAPLogin, login}, {QXSOAPPassword, password},
//                      {QXSOAPScheduleSystemUserUUID, storedUUID}, {QXSOAPDeviceID, storedDevice},
//                      {QXSOAPAppNumber, "3"}, {QXSOAPDeviceType, "1"}};
//   ServiceReply reply = QXScheduleRequests::sendSynchronously(QXScheduleRequests::validateLogin(values),
//                                                              QXScheduleRequests::validateLoginResult);
//   if (reply.isSuccess()) ... reply.field(1) ...
//
//   QXScheduleRequests::send(QXScheduleRequests::checkParticipantDataSharingStatus(values),
//                            QXScheduleRequests::checkParticipantDataSharingStatusResult, 120, this,
//                            [](const URLResponse &response, const ServiceReply &reply) { ... });
//
// Keys and result elements:
//   validateLogin: QXSOAPLogin, QXSOAPPassword, QXSOAPScheduleSystemUserUUID, QXSOAPDeviceID,
//   QXSOAPAppNumber,
//     QXSOAPDeviceType → "X572Result": SUCCESS|userUUID|deviceID, or FAILURE|message
//   logout: QXSOAPScheduleSystemUserUUID, QXSOAPDeviceID, QXSOAPAppNumber, QXSOAPDeviceType
//   getScheduleSystemAccountInfo: QXSOAPLogin, QXSOAPPassword, QXSOAPScheduleSystemUserUUID →
//   "K98cdsmgResult":
//     SUCCESS|uuid|login|status|first|last|phone|email|address1|address2|address3|city|state|postal|
//     countryUUID|dataMethod|secretHint|secretAnswer
//   addScheduleSystemAccount: QXSOAPLogin, QXSOAPPassword, the contact keys (QXSOAPFirstName …
//   QXSOAPPostalCode,
//     QXSOAPMasterCountryUUID, QXSOAPDataMethod, QXSOAPSecretHint, QXSOAPSecretHintResponse),
//     QXSOAPNameForSignature, QXSOAPSignatureFontName, QXSOAPSignatureFontSize → "Qz98hgResult":
//     SUCCESS|userUUID|deviceID, or FAILURE|-60024 (login taken) / -60067 (e-mail taken) / other number
//   updateScheduleSystemAccountInfo: QXSOAPScheduleSystemUserUUID, QXSOAPLogin, QXSOAPPassword, the contact
//   keys,
//     QXSOAPNewPassword (empty keeps the password), QXSOAPSignatureFontName, QXSOAPSignatureFontSize
//     → "Lgoep3216Result"
//   getScheduleSystemUserHint: QXScheduleSystemUserName → "Pl4rt7yhResult": SUCCESS|question
//   userForgotPassword: QXScheduleSystemUserName, QXScheduleSystemSecretAnswer → "Kzr92sdResult"
//   checkParticipantDataSharingStatus: QXSOAPProductionUUID, QXSOAPParticipantUUID
//     → "Dsh4Pq8eResult": SUCCESS|status (0-5, 99; 6 and 7 sharing withdrawn)
class QXScheduleRequests {
public:
    static std::optional<URLRequest> validateLogin(const QVariantMap &values);
    static std::optional<URLRequest> logout(const QVariantMap &values);
    static std::optional<URLRequest> getScheduleSystemAccountInfo(const QVariantMap &values);
    static std::optional<URLRequest> addScheduleSystemAccount(const QVariantMap &values);
    static std::optional<URLRequest> updateScheduleSystemAccountInfo(const QVariantMap &values);
    static std::optional<URLRequest> getScheduleSystemUserHint(const QVariantMap &values);
    static std::optional<URLRequest> userForgotPassword(const QVariantMap &values);
    static std::optional<URLRequest> checkParticipantDataSharingStatus(const QVariantMap &values);
    // Data sharing: the keys of each, in envelope order, are in ServiceOperation.cpp; the replies as the
    // callers read them.
    static std::optional<URLRequest> registerFileCreator(const QVariantMap &values);
    static std::optional<URLRequest> prepareToPublish(const QVariantMap &values);
    static std::optional<URLRequest> parsePublishedFile(const QVariantMap &values);
    static std::optional<URLRequest> inviteParticipant(const QVariantMap &values);
    static std::optional<URLRequest> checkForUpdatedContactInfo(const QVariantMap &values);
    static std::optional<URLRequest> checkForAcceptedInvitations(const QVariantMap &values);
    static std::optional<URLRequest> updateAcceptedInvitations(const QVariantMap &values);
    static std::optional<URLRequest> checkForDataUpdates(const QVariantMap &values);
    static std::optional<URLRequest> checkForAppUpdates(const QVariantMap &values);
    static std::optional<URLRequest> prepareToSendUpdate(const QVariantMap &values);
    static std::optional<URLRequest> parseUpdateFile(const QVariantMap &values);
    static std::optional<URLRequest> prepareToUploadNewCopyOfFile(const QVariantMap &values);
    static std::optional<URLRequest> newCopyOfFileUploaded(const QVariantMap &values);
    static std::optional<URLRequest> requestUpdatesFast(const QVariantMap &values);
    static std::optional<URLRequest> doneDownloadingUpdates(const QVariantMap &values);
    static std::optional<URLRequest> getProjectsList(const QVariantMap &values);
    static std::optional<URLRequest> requestProjectFile(const QVariantMap &values);
    static std::optional<URLRequest> removeParticipantFromDataSharing(const QVariantMap &values);
    static std::optional<URLRequest> updateDataSharingParticipantName(const QVariantMap &values);
    static std::optional<URLRequest> getEmailAddressStatus(const QVariantMap &values);
    static std::optional<URLRequest> verifyEmailAddress(const QVariantMap &values);

    static inline const QString validateLoginResult = QStringLiteral("X572Result");
    static inline const QString logoutResult = QStringLiteral("Lo7gq2XzResult");
    static inline const QString getScheduleSystemAccountInfoResult = QStringLiteral("K98cdsmgResult");
    static inline const QString addScheduleSystemAccountResult = QStringLiteral("Qz98hgResult");
    static inline const QString updateScheduleSystemAccountInfoResult = QStringLiteral("Lgoep3216Result");
    static inline const QString getScheduleSystemUserHintResult = QStringLiteral("Pl4rt7yhResult");
    static inline const QString userForgotPasswordResult = QStringLiteral("Kzr92sdResult");
    static inline const QString checkParticipantDataSharingStatusResult = QStringLiteral("Dsh4Pq8eResult");
    static inline const QString registerFileCreatorResult = QStringLiteral("pUc45FkcResult");
    static inline const QString prepareToPublishResult = QStringLiteral("zLK8s4XGResult");
    static inline const QString parsePublishedFileResult = QStringLiteral("HZ3H1KQmResult");
    static inline const QString inviteParticipantResult = QStringLiteral("OBFTnubVgResult");
    static inline const QString checkForUpdatedContactInfoResult = QStringLiteral("KRca6yq1Result");
    static inline const QString checkForAcceptedInvitationsResult = QStringLiteral("Tyg5xWvResult");
    static inline const QString updateAcceptedInvitationsResult = QStringLiteral("Apodf03iResult");
    static inline const QString checkForDataUpdatesResult = QStringLiteral("Y49m4J3PResult");
    static inline const QString checkForAppUpdatesResult = QStringLiteral("U7MFCc25Result");
    static inline const QString prepareToSendUpdateResult = QStringLiteral("kXwgl730Result");
    static inline const QString parseUpdateFileResult = QStringLiteral("J09DgJ6mResult");
    static inline const QString prepareToUploadNewCopyOfFileResult = QStringLiteral("zLK9p3ZTResult");
    static inline const QString newCopyOfFileUploadedResult = QStringLiteral("zLK9p3cuResult");
    static inline const QString requestUpdatesFastResult = QStringLiteral("W7z8Ekt2Result");
    static inline const QString doneDownloadingUpdatesResult = QStringLiteral("P2v5mea8Result");
    static inline const QString getProjectsListResult = QStringLiteral("WRAK12SzResult");
    static inline const QString requestProjectFileResult = QStringLiteral("V8q9Reb0Result");
    static inline const QString removeParticipantFromDataSharingResult = QStringLiteral("KEB6QjZ8Result");
    static inline const QString updateDataSharingParticipantNameResult = QStringLiteral("nc3kRcCEResult");
    static inline const QString getEmailAddressStatusResult = QStringLiteral("Es8kLp2wResult");
    static inline const QString verifyEmailAddressResult = QStringLiteral("Vf3mQe7rResult");

    // Sends a built request and reads its reply; no request (a missing value) gives the empty reply at once.
    static ServiceReply sendSynchronously(const std::optional<URLRequest> &request,
                                          const QString &resultElement);
    // The same as a data task: the completion runs on the main thread (not when `context` is gone); with no
    // request nothing is sent and it is called there with an empty reply and no transport error.
    static void send(const std::optional<URLRequest> &request, const QString &resultElement,
                     int timeoutSeconds, QObject *context,
                     std::function<void(const URLResponse &, const ServiceReply &)> completion);

    // The request of any scheduling-service operation by its selector (the operations above).
    static std::optional<URLRequest> requestForOperation(const QString &selector, const QVariantMap &values);
};
