/*
 * Fills in SOAP POST requests, keeps one entry per header name and converts a request to Qt's
 * type. The conversion carries the address, headers, cache policy and redirect rule; method, body
 * and time-out are not part of a QNetworkRequest, so the sender has to read them from this object.
 */
#include "platform/data/requests/URLRequest.h"

URLRequest URLRequest::soapRequest(const QUrl &url, const QString &envelope, const QString &domain)
{
    URLRequest request(url);
    request.setHttpMethod(QByteArrayLiteral("POST"));
    // Encoded once, so that the length below counts bytes: a single "é" counts as 2.
    const QByteArray body = envelope.toUtf8();
    request.setHttpBody(body);
    request.setValueForHTTPHeaderField(domain.toUtf8(), QByteArrayLiteral("Host"));
    request.setValueForHTTPHeaderField(QByteArrayLiteral("application/soap+xml; charset=utf-8"),
                                       QByteArrayLiteral("Content-Type"));
    request.setValueForHTTPHeaderField(QByteArray::number(body.size()), QByteArrayLiteral("Content-Length"));
    request.setCachePolicy(CachePolicy::ReloadIgnoringLocalCacheData);
    return request;
}

void URLRequest::setValueForHTTPHeaderField(const QByteArray &value, const QByteArray &field)
{
    for (auto &header : headers_) {
        if (header.first.compare(field, Qt::CaseInsensitive) == 0) {
            header.second = value;
            return;
        }
    }
    // Reached only when no entry matched, which keeps names unique.
    headers_.append({field, value});
}

QByteArray URLRequest::valueForHTTPHeaderField(const QByteArray &field) const
{
    for (const auto &header : headers_) {
        if (header.first.compare(field, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    // An absent field and one set to an empty value look the same to the caller.
    return {};
}

QNetworkRequest URLRequest::toNetworkRequest() const
{
    QNetworkRequest request(url_);
    for (const auto &header : headers_)
        request.setRawHeader(header.first, header.second);
    if (cachePolicy_ == CachePolicy::ReloadIgnoringLocalCacheData) {
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    }
    // A redirect comes back as the answer itself, with its 3xx status, instead of being followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return request;
}
