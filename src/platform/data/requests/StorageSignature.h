#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

// The storage account's signatures, made with its key: the Authorization header of a request the owner of the
// account sends itself (Shared Key), and the signature of an access query that names a container's stored
// access policy (a service SAS with a signed identifier). Only the service signs; the app never holds a key.
//
//   QByteArray authorization = StorageSignature::sharedKeyAuthorization(account, key, "PUT", url, headers);
//   QString query = StorageSignature::containerPolicyQuery(account, key, container, "upload");
class StorageSignature {
public:
    // The storage's version of the interface these requests and queries are written to.
    static inline const QByteArray Version = QByteArrayLiteral("2021-08-06");

    // The local storage emulator's development account and its published key (base64-decoded): what the
    // emulator accepts, and good for nothing else.
    static inline const QString EmulatorAccount = QStringLiteral("devstoreaccount1");
    static QByteArray emulatorAccountKey()
    {
        return QByteArray::fromBase64("Eby8vdM02xNOcqFlqUwJPLlmEtlCDXJ1OUzFT50uSRZ6IFsuFq2UVErCz4I6tq/"
                                      "K1SZFPTOtr/KBHBeksoGMGw==");
    }

    static QByteArray hmacSha256(QByteArrayView key, QByteArrayView message);
    // Base64 of the HMAC-SHA256 of the UTF-8 text under the (already base64-decoded) key.
    static QString sign(const QByteArray &key, const QString &stringToSign);

    // The text a Shared Key request signs: the verb, the standard headers in their fixed order (an empty or
    // "0" Content-Length signs as empty), the x-ms- headers lower-cased and sorted, and the account with the
    // address's path and its query parameters lower-cased and sorted.
    static QString sharedKeyStringToSign(const QString &account, const QByteArray &method, const QUrl &url,
                                         const QList<QPair<QByteArray, QByteArray>> &headers);
    static QByteArray sharedKeyAuthorization(const QString &account, const QByteArray &key,
                                             const QByteArray &method, const QUrl &url,
                                             const QList<QPair<QByteArray, QByteArray>> &headers);

    // The text a container access query under stored policy `identifier` signs.
    static QString containerPolicyStringToSign(const QString &account, const QString &container,
                                               const QString &identifier);
    // "sv=…&sr=c&si=…&sig=…": four parameters, the signature percent-encoded.
    static QString containerPolicyQuery(const QString &account, const QByteArray &key,
                                        const QString &container, const QString &identifier);
};
