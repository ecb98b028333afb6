#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkRequest>
#include <QPair>
#include <QString>
#include <QUrl>

// A mutable HTTP request as the app's request builders hand it to their callers: address, method, header
// fields in the order they were set, body, cache policy and time-out. It is a plain value: copying it copies
// every part. toNetworkRequest() turns it into what QNetworkAccessManager sends.
class URLRequest {
public:
    enum class CachePolicy {
        UseProtocolCachePolicy,
        ReloadIgnoringLocalCacheData, // always fetched from the origin
    };

    // Requests wait this long for the whole answer unless the sender says otherwise.
    static constexpr int DefaultTimeoutSeconds = 60;

    URLRequest() = default;
    explicit URLRequest(const QUrl &url) : url_(url) {}

    // A SOAP 1.2 POST of the envelope text to the endpoint: UTF-8 body, the header fields "Host" (domain),
    // "Content-Type" ("application/soap+xml; charset=utf-8") and "Content-Length" (bytes of the UTF-8 body,
    // in decimal), and no other; the cache is never used. No SOAP action is sent.
    static URLRequest soapRequest(const QUrl &url, const QString &envelope, const QString &domain);

    QUrl url() const { return url_; }
    void setUrl(const QUrl &url) { url_ = url; }
    QByteArray httpMethod() const { return method_; }
    void setHttpMethod(const QByteArray &method) { method_ = method; }
    QByteArray httpBody() const { return body_; }
    void setHttpBody(const QByteArray &body) { body_ = body; }
    CachePolicy cachePolicy() const { return cachePolicy_; }
    void setCachePolicy(CachePolicy policy) { cachePolicy_ = policy; }
    int timeoutInterval() const { return timeoutSeconds_; }
    void setTimeoutInterval(int seconds) { timeoutSeconds_ = seconds; }

    // Header fields; setting a field again replaces its value in place. Names compare case-insensitively.
    void setValueForHTTPHeaderField(const QByteArray &value, const QByteArray &field);
    QByteArray valueForHTTPHeaderField(const QByteArray &field) const;
    const QList<QPair<QByteArray, QByteArray>> &allHTTPHeaderFields() const { return headers_; }

    QNetworkRequest toNetworkRequest() const;

    bool operator==(const URLRequest &other) const = default;

private:
    QUrl url_;
    QByteArray method_ = QByteArrayLiteral("GET");
    QByteArray body_;
    QList<QPair<QByteArray, QByteArray>> headers_;
    CachePolicy cachePolicy_ = CachePolicy::UseProtocolCachePolicy;
    int timeoutSeconds_ = DefaultTimeoutSeconds;
};
