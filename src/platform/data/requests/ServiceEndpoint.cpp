#include "platform/data/requests/ServiceEndpoint.h"

#include "platform/appkit/UserDefaults.h"
#include "platform/data/requests/SoapEnvelope.h"
#include "platform/util/StringCipher.h"

#include <QDebug>

ServiceEndpoint ServiceEndpoint::fromUrl(const QUrl &url)
{
    ServiceEndpoint endpoint;
    endpoint.url = url;
    endpoint.domain = url.host();
    if (url.port() != -1)
        endpoint.domain += QLatin1Char(':') + QString::number(url.port());
    endpoint.serviceNamespace = QStringLiteral("http://") + endpoint.domain + url.path();
    return endpoint;
}

ServiceEndpoint ServiceEndpoint::fromSetting(const QString &settingKey, const QString &defaultUrl)
{
    const QString setting = UserDefaults::standard().stringForKey(settingKey).trimmed();
    return fromUrl(QUrl(setting.isEmpty() ? defaultUrl : setting));
}

ServiceEndpoint ServiceEndpoint::schedulingService()
{
    return fromSetting(KORVANESchedulingServiceURL, DefaultSchedulingServiceURL);
}

ServiceEndpoint ServiceEndpoint::companyService()
{
    return fromSetting(KORVANECompanyServiceURL, DefaultCompanyServiceURL);
}

std::optional<QString> operationEnvelope(const ServiceOperation &operation, const QVariantMap &values,
                                         const QString &serviceNamespace)
{
    for (const QString &key : operation.keys) {
        if (!values.contains(key))
            return std::nullopt;
    }
    if (!cipherKeyIsSet()) {
        qWarning("%s: the string cipher has no key; no request is built", qPrintable(operation.selector));
        return std::nullopt;
    }
    QStringList enciphered{stringWithEncryption(operation.code)};
    for (const QString &key : operation.keys)
        enciphered.append(stringWithEncryption(values.value(key).toString()));
    return soapRequestEnvelope(operation.element, serviceNamespace, enciphered);
}
