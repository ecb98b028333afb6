#include "cloud/KorvaneRequests.h"

std::optional<KorvaneSOAPRequest> KorvaneRequests::requestForOperation(const QString &selector,
                                                                       const QVariantMap &values)
{
    const ServiceOperation *operation = findServiceOperation(companyServiceOperations(), selector);
    if (!operation)
        return std::nullopt;
    const ServiceEndpoint endpoint = ServiceEndpoint::companyService();
    const std::optional<QString> envelope = operationEnvelope(*operation, values, endpoint.serviceNamespace);
    if (!envelope)
        return std::nullopt;
    return requestWithURL(endpoint.url, *envelope, endpoint.domain);
}

std::optional<KorvaneSOAPRequest> KorvaneRequests::checkForAppUpdates(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("checkForAppUpdates"), values);
}

std::optional<KorvaneSOAPRequest> KorvaneRequests::getKorvaneUserStatus(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("getKorvaneUserStatus"), values);
}

std::optional<KorvaneSOAPRequest> KorvaneRequests::getUserKorvaneStatus(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("getUserKorvaneStatus"), values);
}

std::optional<KorvaneSOAPRequest> KorvaneRequests::prepareToSendBackup(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("prepareToSendBackup"), values);
}

std::optional<KorvaneSOAPRequest> KorvaneRequests::backupSent(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("backupSent"), values);
}

std::optional<KorvaneSOAPRequest> KorvaneRequests::retrieveBackupsList(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("retrieveBackupsList"), values);
}

std::optional<KorvaneSOAPRequest> KorvaneRequests::deleteBackup(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("deleteBackup"), values);
}

std::optional<KorvaneSOAPRequest> KorvaneRequests::downloadBackup(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("downloadBackup"), values);
}

std::optional<KorvaneSOAPRequest> KorvaneRequests::backupDownloaded(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("backupDownloaded"), values);
}

std::optional<KorvaneSOAPRequest> KorvaneRequests::setInitialTrainedCertifiedStatus(const QVariantMap &values)
{
    return requestForOperation(QStringLiteral("setInitialTrainedCertifiedStatus"), values);
}

ServiceReply KorvaneRequests::sendSynchronously(const std::optional<KorvaneSOAPRequest> &request,
                                                const QString &resultElement)
{
    if (!request)
        return {};
    return ServiceReply::fromSynchronousRequest(*request, resultElement);
}
