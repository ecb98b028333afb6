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
    // Read from the user default `settingKey`, or `defaultUrl` when it is empty.
    static ServiceEndpoint fromSetting(const QString &settingKey, const QString &defaultUrl);
    static ServiceEndpoint schedulingService();
    static ServiceEndpoint companyService();
};

// The envelope of an operation: its request code and the dictionary's values under the operation's keys, in
// order, each enciphered. Nothing when a key is absent (an empty text counts as present) or when the string
// cipher has no key.
std::optional<QString> operationEnvelope(const ServiceOperation &operation, const QVariantMap &values,
                                         const QString &serviceNamespace);
