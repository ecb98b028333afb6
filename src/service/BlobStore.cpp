/*
 * Talks to the blob storage over its REST interface, one signed request after another. Each method
 * builds its target with address(), lets signedRequest() add the date, length and signature, and
 * on failure writes a text to `error`, which must therefore not be null. A container made for the
 * app gets a stored policy first and then a query that merely names it, so the rights and the
 * expiry are kept at the storage. Between calls nothing is remembered but the configuration.
 */
#include "service/BlobStore.h"

#include "platform/data/requests/BlobTransfer.h"
#include "platform/data/requests/StorageSignature.h"

#include <QDateTime>
#include <QLocale>
#include <QThread>
#include <QUuid>
#include <QXmlStreamWriter>

namespace {

// Each container's access policy has a name of its own: a query of a container that was removed names a
// policy no container made again under that name holds, so it never works again.
QString freshPolicyIdentifier()
{
    // Id128 writes 32 hex digits without braces or hyphens, so the name has 33 characters, within
    // the 64 the storage allows.
    return QStringLiteral("k") + QUuid::createUuid().toString(QUuid::Id128);
}

QByteArray httpDate()
{
    // The C locale keeps day and month names English whatever the system's language, as HTTP dates
    // require; the quoted GMT is literal text and holds because the time is UTC.
    return QLocale::c()
        .toString(QDateTime::currentDateTimeUtc(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"))
        .toLatin1();
}

QByteArray accessPolicyBody(const QString &identifier, BlobStore::Access access, int expirySeconds)
{
    // Starting five minutes in the past lets the query work at once even where the storage's clock
    // runs behind this one.
    const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-300);
    QByteArray body;
    QXmlStreamWriter xml(&body);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("SignedIdentifiers"));
    xml.writeStartElement(QStringLiteral("SignedIdentifier"));
    xml.writeTextElement(QStringLiteral("Id"), identifier);
    xml.writeStartElement(QStringLiteral("AccessPolicy"));
    xml.writeTextElement(QStringLiteral("Start"), start.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")));
    // The 300 seconds make up for the early start: with 86400 the policy runs from five minutes
    // ago until 24 hours from now.
    xml.writeTextElement(
        QStringLiteral("Expiry"),
        start.addSecs(qint64(expirySeconds) + 300).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")));
    // Upload: create and write blobs; download: read them.
    xml.writeTextElement(QStringLiteral("Permission"),
                         access == BlobStore::Access::Upload ? QStringLiteral("cw") : QStringLiteral("r"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return body;
}

} // namespace

QUrl BlobStore::address(const QString &path, const QString &query) const
{
    // Trailing slashes go so that exactly one separates base and path: a base ending in "/acct/"
    // with the path "c/b" ends in "/acct/c/b". The path and query are inserted as they are and
    // must already be in URL form, since strict parsing makes a malformed address invalid.
    QString base = config_.endpoint.toString(QUrl::FullyEncoded);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl(base + QLatin1Char('/') + path + (query.isEmpty() ? QString() : QLatin1Char('?') + query),
                QUrl::StrictMode);
}

namespace {

// One request signed with the account's key.
BlobResponse signedRequest(const BlobStore::Config &config, const QByteArray &method, const QUrl &url,
                           QList<QPair<QByteArray, QByteArray>> headers, const QByteArray &body = {})
{
    headers.append({"x-ms-date", httpDate()});
    headers.append({"x-ms-version", StorageSignature::Version});
    headers.append({"Content-Length", QByteArray::number(body.size())});
    // The signature is computed over the headers gathered so far, so it comes last; a header added
    // or changed after it would not be covered.
    headers.append({"Authorization", StorageSignature::sharedKeyAuthorization(config.account, config.key,
                                                                              method, url, headers)});
    return BlobTransfer::send(method, url, headers, body, nullptr, 120);
}

} // namespace

std::optional<QString> BlobStore::prepareContainer(const QString &container, Access access,
                                                   QString *error) const
{
    // When creation fails nothing is deleted, since a container of that name may belong to earlier
    // work.
    if (!createPrivateContainer(container, error))
        return std::nullopt;
    const QString identifier = freshPolicyIdentifier();
    const BlobResponse policy = signedRequest(
        config_, "PUT", address(container, QStringLiteral("restype=container&comp=acl")),
        {{"Content-Type", "application/xml"}}, accessPolicyBody(identifier, access, config_.expirySeconds));
    if (!policy.succeeded()) {
        *error = policy.failureText();
        // The container is of no use without its policy, so it is removed again. A failure of that
        // removal goes to a separate string, so that `error` keeps the reason the policy failed.
        QString ignored;
        deleteContainer(container, &ignored);
        return std::nullopt;
    }
    // The query carries the policy's identifier and neither rights nor expiry, so it has to use
    // the same identifier that was just stored.
    QString query =
        StorageSignature::containerPolicyQuery(config_.account, config_.key, container, identifier);
    query.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    return address(container).toString(QUrl::FullyEncoded) + QLatin1Char('?') + query;
}

bool BlobStore::createPrivateContainer(const QString &container, QString *error) const
{
    // The storage answers a name already in use with a conflict, so an existing container and its
    // contents are not taken over.
    const BlobResponse created =
        signedRequest(config_, "PUT", address(container, QStringLiteral("restype=container")), {});
    if (!created.succeeded()) {
        *error = created.failureText();
        return false;
    }
    return true;
}

std::optional<qint64> BlobStore::blobLength(const QString &container, const QString &blob,
                                            QString *error) const
{
    const BlobResponse head =
        signedRequest(config_, "HEAD", address(container + QLatin1Char('/') + blob), {});
    // An answer to HEAD has no body to explain a 404, so the missing blob is named here.
    if (!head.succeeded()) {
        *error = head.statusCode == 404 ? QStringLiteral("The blob %1 is not stored.").arg(blob)
                                        : head.failureText();
        return std::nullopt;
    }
    return head.header("Content-Length").toLongLong();
}

bool BlobStore::copyBlob(const QString &fromContainer, const QString &fromBlob, const QString &toContainer,
                         const QString &toBlob, QString *error) const
{
    const QUrl target = address(toContainer + QLatin1Char('/') + toBlob);
    // The source is named by its plain address, without an access query: both blobs lie in the one
    // account whose key signs the request.
    const BlobResponse copied = signedRequest(
        config_, "PUT", target,
        {{"x-ms-copy-source", address(fromContainer + QLatin1Char('/') + fromBlob).toEncoded()}});
    if (!copied.succeeded()) {
        *error = copied.failureText();
        return false;
    }
    // A copy the storage finishes later is waited for.
    QByteArray status = copied.header("x-ms-copy-status");
    // Asks once a second for up to 600 rounds, so the calling thread can be held for ten minutes
    // or longer. A copy still pending after that is reported as failed below.
    for (int tries = 0; status == "pending" && tries < 600; ++tries) {
        QThread::msleep(1000);
        const BlobResponse head = signedRequest(config_, "HEAD", target, {});
        status = head.header("x-ms-copy-status");
    }
    if (!status.isEmpty() && status != "success") {
        *error =
            QStringLiteral("The storage could not copy %1 (%2).").arg(fromBlob, QString::fromLatin1(status));
        return false;
    }
    return true;
}

std::optional<QByteArray> BlobStore::blobBytes(const QString &container, const QString &blob,
                                               QString *error) const
{
    // The whole blob is returned in memory, so its size should be known to be modest.
    const BlobResponse got = signedRequest(config_, "GET", address(container + QLatin1Char('/') + blob), {});
    if (!got.succeeded()) {
        *error = got.failureText();
        return std::nullopt;
    }
    return got.body;
}

bool BlobStore::putBlob(const QString &container, const QString &blob, const QByteArray &bytes,
                        QString *error) const
{
    // The storage requires the blob type when a blob is put; all the bytes go in this one request.
    const BlobResponse put = signedRequest(config_, "PUT", address(container + QLatin1Char('/') + blob),
                                           {{"x-ms-blob-type", "BlockBlob"}}, bytes);
    if (!put.succeeded()) {
        *error = put.failureText();
        return false;
    }
    return true;
}

bool BlobStore::deleteContainer(const QString &container, QString *error) const
{
    const BlobResponse gone =
        signedRequest(config_, "DELETE", address(container, QStringLiteral("restype=container")), {});
    // Counting 404 as success lets a removal be repeated without harm, and `error` is then left
    // untouched.
    if (gone.succeeded() || gone.statusCode == 404)
        return true;
    *error = gone.failureText();
    return false;
}
