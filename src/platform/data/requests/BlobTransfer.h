#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

class QIODevice;

// Where the two blob storages are: a base address each (scheme, host and, for the local emulator, the
// account's path), read from the environment variable, else the user default, else the local emulator that
// tools/run starts.
//
//   KORVANEBackupStorageURL       KORVANE_BACKUP_STORAGE_URL       backups
//   KORVANEDataSharingStorageURL  KORVANE_DATA_SHARING_STORAGE_URL whole-file copies and change batches
inline const QString KORVANEBackupStorageURL = QStringLiteral("KORVANEBackupStorageURL");
inline const QString KORVANEDataSharingStorageURL = QStringLiteral("KORVANEDataSharingStorageURL");
inline const QString DefaultBlobStorageURL = QStringLiteral("http://127.0.0.1:10000/devstoreaccount1");

// What a blob transfer did: the part count it used, or why it stopped (the storage's own message when the
// storage refused).
struct BlobTransferResult {
    bool ok = false;
    int partCount = 0;
    qint64 bytes = 0;
    QString error;
};

// One HTTP exchange with the storage, as the transfers and the service make them.
struct BlobResponse {
    bool transportError = false; // no answer at all
    int statusCode = 0;
    QString errorString;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body; // empty when the body went to a sink
    qint64 received = 0;

    bool succeeded() const { return !transportError && statusCode >= 200 && statusCode < 300; }
    QByteArray header(const QByteArray &name) const;
    // The storage's message of a refusal ("Code: Message"), or the transport's error.
    QString failureText() const;
};

// Files to and from blob storage with the access queries the services issue: block blobs PUT whole or in
// numbered parts of PartSize bytes (x1, x2 … xN), fetched with GET part by part. Every request here is
// synchronous and refused on the main thread: callers run transfers on a worker thread and hand progress to
// the interface themselves. An HTTP error status is a failure carrying the storage's message; a download is
// written beside its destination and put in its place only when every part arrived whole.
//
//   std::optional<QStringList> parameters = BlobTransfer::accessQueryParameters(reply.field(1), &error);
//   BlobTransferResult sent = BlobTransfer::uploadFile(BlobTransfer::backupStorageEndpoint(), container,
//                                                      blob, *parameters, bytes, progress);
class BlobTransfer {
public:
    static constexpr qint64 PartSize = 52428800;
    static constexpr int TimeoutSeconds = 600;

    static QUrl backupStorageEndpoint();
    static QUrl dataSharingStorageEndpoint();

    // The parameters of the access URL a service reply carries: the text after its first "?", split at
    // "&amp;". A text without "?", with an empty query, or with two or three parameters is refused.
    static std::optional<QStringList> accessQueryParameters(const QString &accessUrl,
                                                            QString *error = nullptr);
    // The single parameter, or the first four joined by "&".
    static QString fullQuery(const QStringList &parameters);
    // endpoint/container/blob?query, or endpoint/container/blobN?query for part N ≥ 1.
    static QUrl blobAddress(const QUrl &endpoint, const QString &container, const QString &blob, int part,
                            const QString &query);
    static int partCountForSize(qint64 size);

    using Progress = std::function<void(int part, int count)>;

    // Uploads `bytes` in parts (inParts) or as one blob whatever its size; the parts are views into `bytes`.
    static BlobTransferResult uploadFile(const QUrl &endpoint, const QString &container, const QString &blob,
                                         const QStringList &parameters, QByteArrayView bytes,
                                         const Progress &progress = {}, bool inParts = true);
    // Fetches the unnumbered blob (partCount below 2) or parts 1 … partCount into `destination`.
    static BlobTransferResult downloadFile(const QUrl &endpoint, const QString &container,
                                           const QString &blob, const QStringList &parameters, int partCount,
                                           const QString &destination, const Progress &progress = {});

    // Asked, once a reply bound for a sink says its length, whether the sink can take it; a text says why
    // not, and the transfer stops there with that text.
    using Admission = std::function<QString(qint64 length)>;
    // One request. The body is sent as it stands (a view, not copied); a reply body goes to `sink` when
    // given and the status is 2xx, else into the response.
    static BlobResponse send(const QByteArray &method, const QUrl &url,
                             const QList<QPair<QByteArray, QByteArray>> &headers, QByteArrayView body = {},
                             QIODevice *sink = nullptr, int timeoutSeconds = TimeoutSeconds,
                             const Admission &admit = {});
    // One PUT of a block blob.
    static BlobResponse putBlockBlob(const QUrl &url, QByteArrayView bytes);
};
