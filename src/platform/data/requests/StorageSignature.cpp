/*
 * Assembles the newline-separated text that a storage request or access query is signed over, then
 * turns its HMAC-SHA256 under the account key into a header value or a query string. Both forms
 * build their text first and pass it through sign(), which relies on hmacSha256(). No state is
 * kept between calls. The method, address and headers given must be the ones actually sent,
 * because the service rebuilds the text to compare signatures.
 */
#include "platform/data/requests/StorageSignature.h"

#include <QMap>
#include <QUrlQuery>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>

QByteArray StorageSignature::hmacSha256(QByteArrayView key, QByteArrayView message)
{
    // Sized for the largest digest OpenSSL makes; HMAC stores the bytes really used in length, 32
    // for SHA-256. A null return becomes an exception.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), int(key.size()),
              reinterpret_cast<const unsigned char *>(message.data()), size_t(message.size()), digest,
              &length))
        throw std::runtime_error("HMAC-SHA256 failed");
    return QByteArray(reinterpret_cast<const char *>(digest), int(length));
}

QString StorageSignature::sign(const QByteArray &key, const QString &stringToSign)
{
    return QString::fromLatin1(hmacSha256(key, stringToSign.toUtf8()).toBase64());
}

QString StorageSignature::sharedKeyStringToSign(const QString &account, const QByteArray &method,
                                                const QUrl &url,
                                                const QList<QPair<QByteArray, QByteArray>> &headers)
{
    // Takes the first header of that name. An absent one yields an empty string and still fills
    // its line below, since the service reads those lines by position.
    const auto value = [&](const char *name) -> QString {
        for (const auto &[field, text] : headers) {
            if (field.compare(name, Qt::CaseInsensitive) == 0)
                return QString::fromUtf8(text);
        }
        return {};
    };
    QString contentLength = value("Content-Length");
    if (contentLength == QLatin1String("0"))
        contentLength.clear();
    QStringList lines{QString::fromLatin1(method.toUpper()),
                      value("Content-Encoding"),
                      value("Content-Language"),
                      contentLength,
                      value("Content-MD5"),
                      value("Content-Type"),
                      value("Date"),
                      value("If-Modified-Since"),
                      value("If-Match"),
                      value("If-None-Match"),
                      value("If-Unmodified-Since"),
                      value("Range")};
    // The map does the sorting, as iteration runs in key order. If a name occurs twice, the later
    // value replaces the earlier one.
    QMap<QString, QString> storageHeaders;
    for (const auto &[field, text] : headers) {
        const QString name = QString::fromLatin1(field).toLower();
        if (name.startsWith(QLatin1String("x-ms-")))
            storageHeaders.insert(name, QString::fromUtf8(text).trimmed());
    }
    QString text = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    for (auto it = storageHeaders.constBegin(); it != storageHeaders.constEnd(); ++it)
        text += it.key() + QLatin1Char(':') + it.value() + QLatin1Char('\n');
    // The path stays percent-encoded: account "acct" and path "/box/a%20b" give "/acct/box/a%20b".
    text += QLatin1Char('/') + account + url.path(QUrl::FullyEncoded);
    // Grouping by lower-cased name puts repeated parameters on one line with sorted values:
    // "?b=2&B=1&a=x" adds "a:x", then "b:1,2", with a newline before each name and none at the
    // end.
    QMap<QString, QStringList> parameters;
    for (const auto &[name, parameter] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        parameters[name.toLower()].append(parameter);
    for (auto it = parameters.begin(); it != parameters.end(); ++it) {
        std::sort(it.value().begin(), it.value().end());
        text += QLatin1Char('\n') + it.key() + QLatin1Char(':') + it.value().join(QLatin1Char(','));
    }
    return text;
}

QByteArray StorageSignature::sharedKeyAuthorization(const QString &account, const QByteArray &key,
                                                    const QByteArray &method, const QUrl &url,
                                                    const QList<QPair<QByteArray, QByteArray>> &headers)
{
    return QStringLiteral("SharedKey %1:%2")
        .arg(account, sign(key, sharedKeyStringToSign(account, method, url, headers)))
        .toUtf8();
}

// The sixteen entries are positional, so the empty ones must stay. Version and "c" have to agree
// with sv and sr in containerPolicyQuery(), or the signature covers a different query from the one
// sent.
QString StorageSignature::containerPolicyStringToSign(const QString &account, const QString &container,
                                                      const QString &identifier)
{
    // Permissions, start, expiry, the resource, the identifier, IP range, protocol, version, the resource
    // kind, snapshot, encryption scope and the five response headers: the policy holds the permissions and
    // times, so they sign as empty.
    return QStringList{
        QString(),           QString(), QString(), QStringLiteral("/blob/%1/%2").arg(account, container),
        identifier,          QString(), QString(), QString::fromLatin1(Version),
        QStringLiteral("c"), QString(), QString(), QString(),
        QString(),           QString(), QString(), QString()}
        .join(QLatin1Char('\n'));
}

QString StorageSignature::containerPolicyQuery(const QString &account, const QByteArray &key,
                                               const QString &container, const QString &identifier)
{
    const QString signature = sign(key, containerPolicyStringToSign(account, container, identifier));
    // A single arg() call fills the three markers in one pass. With chained calls an identifier
    // "a=b", encoded as "a%3Db", would have its "%3" taken for the signature's marker.
    return QStringLiteral("sv=%1&sr=c&si=%2&sig=%3")
        .arg(QString::fromLatin1(Version), QString::fromLatin1(QUrl::toPercentEncoding(identifier)),
             QString::fromLatin1(QUrl::toPercentEncoding(signature)));
}
