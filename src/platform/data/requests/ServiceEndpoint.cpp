/*
 * Settles where a service is reached and turns an operation's values into an enciphered SOAP
 * envelope. Addresses and the cipher key are looked for in the environment first, then in the user
 * defaults; addresses also have a built-in fallback. The domain and namespace are both derived
 * from the chosen URL, and that namespace is what operationEnvelope is given for a request.
 */
#include "platform/data/requests/ServiceEndpoint.h"

#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/requests/ServiceKeys.h"
#include "platform/data/requests/SoapEnvelope.h"
#include "platform/util/StringCipher.h"

#include <QDebug>
#include <QFile>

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

ServiceEndpoint ServiceEndpoint::fromSetting(const char *environmentVariable, const QString &settingKey,
                                             const QString &defaultUrl)
{
    QString value = qEnvironmentVariable(environmentVariable).trimmed();
    // Trimming comes first, so a variable holding only blanks counts as unset.
    if (value.isEmpty())
        value = UserDefaults::standard().stringForKey(settingKey).trimmed();
    return fromUrl(QUrl(value.isEmpty() ? defaultUrl : value));
}

ServiceEndpoint ServiceEndpoint::schedulingService()
{
    return fromSetting("KORVANE_SCHEDULING_SERVICE_URL", KORVANESchedulingServiceURL,
                       DefaultSchedulingServiceURL);
}

QVariantMap withSignedInDevice(QVariantMap values)
{
    // Replaces a device ID already in the map; the map is a copy, so the caller's own stays
    // unchanged.
    values.insert(QXSOAPDeviceID, UserDefaults::standard().stringForKey(QXScheduleSystemDeviceID));
    return values;
}

ServiceEndpoint ServiceEndpoint::companyService()
{
    return fromSetting("KORVANE_COMPANY_SERVICE_URL", KORVANECompanyServiceURL, DefaultCompanyServiceURL);
}

QByteArray serviceCipherKeySetting(const QString &userDefaultKey)
{
    const QString path = qEnvironmentVariable("KORVANE_CIPHER_KEY_FILE");
    if (!path.isEmpty()) {
        QFile file(path);
        // A readable but empty file yields an empty key; only an unreadable one falls back to the
        // user default.
        if (file.open(QIODevice::ReadOnly))
            return file.readAll().trimmed();
        qWarning("KORVANE_CIPHER_KEY_FILE names a file that cannot be read: %s", qPrintable(path));
    }
    UserDefaults &defaults = UserDefaults::standard();
    const QByteArray key = defaults.stringForKey(userDefaultKey).toUtf8();
    // The settings file holding the key is the owner's alone.
    if (!key.isEmpty()) {
        defaults.synchronize();
        QFile::setPermissions(defaults.storageFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return key;
}

std::optional<QString> operationEnvelope(const ServiceOperation &operation, const QVariantMap &values,
                                         const QString &serviceNamespace)
{
    for (const QString &key : operation.keys) {
        if (!values.contains(key) && !operation.optionalKeys.contains(key))
            return std::nullopt;
    }
    if (!cipherKeyIsSet()) {
        qWarning("%s: the string cipher has no key; no request is built", qPrintable(operation.selector));
        return std::nullopt;
    }
    // The order is fixed: the operation's code, then its keys as listed. An absent optional key is
    // enciphered as an empty text, so keys A, B, C without B still give four entries and C keeps
    // its place.
    QStringList enciphered{stringWithEncryption(operation.code)};
    for (const QString &key : operation.keys)
        enciphered.append(stringWithEncryption(values.value(key).toString()));
    return soapRequestEnvelope(operation.element, serviceNamespace, enciphered);
}
