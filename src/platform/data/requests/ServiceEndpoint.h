#pragma once

#include "platform/data/requests/ServiceOperation.h"
#include "platform/data/requests/URLRequest.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <optional>

// Where the two services are reached. Each endpoint is a user default holding the full endpoint URL; an empty
// or missing value means the local service the README's run command starts:
//
//   KORVANESchedulingServiceURL   default "http://127.0.0.1:8470/ScheduleService.asmx"
//   KORVANECompanyServiceURL      default "http://127.0.0.1:8470/CompanyService.asmx"
//
// The environment variables KORVANE_SCHEDULING_SERVICE_URL and KORVANE_COMPANY_SERVICE_URL, when set and not
// empty, come before the user defaults: tools/run uses them to point the app at the service it started.
//
// A production install sets them to the services' https addresses. The "Host" header is the URL's host (with
// its port when the URL names one) and the envelope's service namespace is "http://" + that host + the URL's
// path.
inline const QString KORVANESchedulingServiceURL = QStringLiteral("KORVANESchedulingServiceURL");
inline const QString KORVANECompanyServiceURL = QStringLiteral("KORVANECompanyServiceURL");
inline const QString DefaultSchedulingServiceURL =
    QStringLiteral("http://127.0.0.1:8470/ScheduleService.asmx");
inline const QString DefaultCompanyServiceURL = QStringLiteral("http://127.0.0.1:8470/CompanyService.asmx");
inline const QString SchedulingServicePath = QStringLiteral("/ScheduleService.asmx");
inline const QString CompanyServicePath = QStringLiteral("/CompanyService.asmx");

struct ServiceEndpoint {
    QUrl url;
    QString domain;           // the "Host" header
    QString serviceNamespace; // the operation element's xmlns

    static ServiceEndpoint fromUrl(const QUrl &url);
    // Read from the environment variable, else the user default `settingKey`, else `defaultUrl`.
    static ServiceEndpoint fromSetting(const char *environmentVariable, const QString &settingKey,
                                       const QString &defaultUrl);
    static ServiceEndpoint schedulingService();
    static ServiceEndpoint companyService();
};

// What a request that acts for the signed-in account carries beside the account's user UUID: the device
// the service issued at sign-in (the user default QXScheduleSystemDeviceID) under QXSOAPDeviceID, by which
// the service knows the request comes from a device signed in to that account; `values` with it added.
QVariantMap withSignedInDevice(QVariantMap values);

// The cipher key setting shared with the services: the trimmed contents of the file named by the environment
// variable KORVANE_CIPHER_KEY_FILE when it is set and readable (tools/run names the local service's key
// file), else the user default `userDefaultKey`, whose settings file is then made readable by the owner only.
// Hand it to setCipherKey().
QByteArray serviceCipherKeySetting(const QString &userDefaultKey);

// The envelope of an operation: its request code and the dictionary's values under the operation's keys, in
// order, each enciphered. Nothing when a key is absent (an empty text counts as present) or when the string
// cipher has no key.
std::optional<QString> operationEnvelope(const ServiceOperation &operation, const QVariantMap &values,
                                         const QString &serviceNamespace);
