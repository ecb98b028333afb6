/*
 * Builds SOAP requests for the scheduling service from a selector and a dictionary of values, and
 * sends them either blocking or as a data task. The named operations differ only in the selector
 * they pass to requestForOperation, which finds the operation's description, reads the endpoint
 * and has the envelope built. When a request cannot be built, the empty optional goes on to the
 * send methods, which answer it with ServiceReply::notSent() instead of using the network. A
 * caller can therefore nest the build call inside the send call without testing the result in
 * between.
 */
#include "platform/data/requests/QXScheduleRequests.h"

#include <QCoreApplication>
#include <QPointer>

// An unknown selector, an absent required key and a missing cipher key all end in the same empty
// optional, so the caller cannot tell them apart from the result.
std::optional<URLRequest> QXScheduleRequests::requestForOperation(const QString &selector,
                                                                  const QVariantMap &values)
{
    // The lookup goes by the selector's text, so a new named method also needs an entry in the
    // operations table with exactly the same spelling; without one it returns nothing on each
    // call.
    const ServiceOperation *operation = findServiceOperation(schedulingServiceOperations(), selector);
    if (!operation)
        return std::nullopt;
    // Read once per request, so the namespace inside the envelope, the URL and the domain all come
    // from the same setting, and a changed setting takes effect with the next request.
    const ServiceEndpoint endpoint = ServiceEndpoint::schedulingService();
    const std::optional<QString> envelope = operationEnvelope(*operation, values, endpoint.serviceNamespace);
    if (!envelope)
        return std::nullopt;
    return URLRequest::soapRequest(endpoint.url, *envelope, endpoint.domain);
}

std::optional<URLRequest> QXScheduleRequests::validateLogin(const QVariantMap &values)
{
    // The compiler does not check this text against the table or the method's name, so a rename
    // has to cover both.
    return requestForOperation(QStringLiteral("validateLogin"), values);
}

std::optional<URLRequest> QXScheduleRequests::logout(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("logout"), values);
}

std::optional<URLRequest> QXScheduleRequests::getScheduleSystemAccountInfo(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("getScheduleSystemAccountInfo"), values);
}

std::optional<URLRequest> QXScheduleRequests::addScheduleSystemAccount(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("addScheduleSystemAccount"), values);
}

// A contact field left blank still belongs in the dictionary as an empty text: unless the
// operation lists the key as optional, leaving it out means that no request is built.
std::optional<URLRequest> QXScheduleRequests::updateScheduleSystemAccountInfo(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("updateScheduleSystemAccountInfo"), values);
}

// The user name goes under QXScheduleSystemUserName here, not under QXSOAPLogin as for
// validateLogin.
std::optional<URLRequest> QXScheduleRequests::getScheduleSystemUserHint(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("getScheduleSystemUserHint"), values);
}

std::optional<URLRequest> QXScheduleRequests::userForgotPassword(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("userForgotPassword"), values);
}

std::optional<URLRequest> QXScheduleRequests::checkParticipantDataSharingStatus(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("checkParticipantDataSharingStatus"), values);
}

std::optional<URLRequest> QXScheduleRequests::registerFileCreator(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("registerFileCreator"), values);
}

std::optional<URLRequest> QXScheduleRequests::prepareToPublish(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("prepareToPublish"), values);
}

std::optional<URLRequest> QXScheduleRequests::parsePublishedFile(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("parsePublishedFile"), values);
}

std::optional<URLRequest> QXScheduleRequests::inviteParticipant(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("inviteParticipant"), values);
}

std::optional<URLRequest> QXScheduleRequests::checkForUpdatedContactInfo(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("checkForUpdatedContactInfo"), values);
}

// Only the keys the operation lists are read from the dictionary; extra entries are ignored, so
// one dictionary can serve several operations.
std::optional<URLRequest> QXScheduleRequests::checkForAcceptedInvitations(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("checkForAcceptedInvitations"), values);
}

std::optional<URLRequest> QXScheduleRequests::updateAcceptedInvitations(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("updateAcceptedInvitations"), values);
}

std::optional<URLRequest> QXScheduleRequests::checkForDataUpdates(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("checkForDataUpdates"), values);
}

std::optional<URLRequest> QXScheduleRequests::checkForAppUpdates(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("checkForAppUpdates"), values);
}

std::optional<URLRequest> QXScheduleRequests::prepareToSendUpdate(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("prepareToSendUpdate"), values);
}

std::optional<URLRequest> QXScheduleRequests::parseUpdateFile(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("parseUpdateFile"), values);
}

// The reply's element, "zLK9p3ZTResult", differs from that of newCopyOfFileUploaded,
// "zLK9p3cuResult", in just two letters, so take the constants by name.
std::optional<URLRequest> QXScheduleRequests::prepareToUploadNewCopyOfFile(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("prepareToUploadNewCopyOfFile"), values);
}

std::optional<URLRequest> QXScheduleRequests::newCopyOfFileUploaded(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("newCopyOfFileUploaded"), values);
}

std::optional<URLRequest> QXScheduleRequests::requestUpdatesFast(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("requestUpdatesFast"), values);
}

std::optional<URLRequest> QXScheduleRequests::doneDownloadingUpdates(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("doneDownloadingUpdates"), values);
}

std::optional<URLRequest> QXScheduleRequests::getEmailAddressStatus(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("getEmailAddressStatus"), values);
}

std::optional<URLRequest> QXScheduleRequests::verifyEmailAddress(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("verifyEmailAddress"), values);
}

std::optional<URLRequest> QXScheduleRequests::getProjectsList(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("getProjectsList"), values);
}

std::optional<URLRequest> QXScheduleRequests::requestProjectFile(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("requestProjectFile"), values);
}

std::optional<URLRequest> QXScheduleRequests::removeParticipantFromDataSharing(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("removeParticipantFromDataSharing"), values);
}

std::optional<URLRequest> QXScheduleRequests::updateDataSharingParticipantName(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("updateDataSharingParticipantName"), values);
}

// Nothing here checks that `resultElement` belongs to the operation the request was built for; the
// caller pairs them, as validateLogin with validateLoginResult.
ServiceReply QXScheduleRequests::sendSynchronously(const std::optional<URLRequest> &request,
                                                   const QString &resultElement)
{
    if (!request)
        return ServiceReply::notSent();
    return ServiceReply::fromSynchronousRequest(*request, resultElement);
}

// Without a request the completion is queued here; otherwise URLSession receives `context` and the
// timeout. The timeout plays no part when nothing is sent.
void QXScheduleRequests::send(const std::optional<URLRequest> &request, const QString &resultElement,
                              int timeoutSeconds, QObject *context,
                              std::function<void(const URLResponse &, const ServiceReply &)> completion)
{
    if (!request) {
        // A QPointer is null both when no context was given and when the context has since been
        // destroyed. `hasContext` keeps the two apart: with a null context the completion still
        // runs, while with a context deleted before the queued call it is dropped.
        QPointer<QObject> guard(context);
        const bool hasContext = context != nullptr;
        // Queued rather than called directly, so the completion runs from the application object's
        // event loop and not while the caller is still inside send().
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, hasContext, completion = std::move(completion)] {
                if (hasContext && !guard)
                    return;
                // Nothing was sent, so this is not a transport error; the reply is empty.
                URLResponse missing;
                // Gives a caller that shows the response's error a text, although no transport
                // error is flagged.
                missing.errorString = QStringLiteral("The request could not be built.");
                completion(missing, ServiceReply::notSent());
            },
            Qt::QueuedConnection);
        // The code below must not be reached from here: `completion` has been moved away and
        // `request` holds nothing to dereference.
        return;
    }
    // `resultElement` is captured by copy because the caller's string may be gone by the time the
    // answer arrives.
    URLSession::dataTask(*request, timeoutSeconds, context,
                         [resultElement, completion = std::move(completion)](const URLResponse &response) {
                             // The completion gets the raw response beside the parsed reply, so it
                             // can tell a failed transport from a refusal by the service.
                             completion(response, ServiceReply::fromResponse(response, resultElement));
                         });
}
