#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

// The service's side of the blob storage: it makes the containers the app names, sets each one's stored
// access policy, hands out access queries signed with the account's key, copies stored blobs into a container
// the app will fetch from, checks what an upload left and removes containers once they served. The app's own
// transfers use only the queries; the key never leaves the service.
//
// By default the storage is the local emulator with its development account (what tools/run and the tests
// start); a real account is named with --blob-endpoint, --blob-account and --blob-key-file.
class BlobStore {
public:
    struct Config {
        QUrl endpoint; // the account's base address: https://ACCOUNT.blob.core.windows.net, or the
                       // emulator's http://127.0.0.1:PORT/ACCOUNT
        QString account;
        QByteArray key; // base64-decoded
        // How long an access query the service hands out stays good: long enough for a large file on a slow
        // line. A transfer never finished is swept once it is past this.
        int expirySeconds = 24 * 3600;
    };

    static inline const QString EmulatorEndpoint = QStringLiteral("http://127.0.0.1:10000/devstoreaccount1");

    explicit BlobStore(Config config) : config_(std::move(config)) {}
    const Config &config() const { return config_; }

    enum class Access { Upload, Download };

    // Creates the container with a policy for `access`, and gives the access address that the app reads its
    // query from ("…/container?sv=…&amp;sr=c&amp;si=…&amp;sig=…", the ampersands written as XML writes them).
    std::optional<QString> prepareContainer(const QString &container, Access access, QString *error) const;
    // Creates the container with no access policy: no access query reaches it, only the account's key.
    bool createPrivateContainer(const QString &container, QString *error) const;
    // The blob's length, or nothing (with `error` set) when it is not there.
    std::optional<qint64> blobLength(const QString &container, const QString &blob, QString *error) const;
    [[nodiscard]] bool copyBlob(const QString &fromContainer, const QString &fromBlob,
                                const QString &toContainer, const QString &toBlob, QString *error) const;
    // A blob's bytes, or nothing (with `error` set) when the storage does not give them.
    std::optional<QByteArray> blobBytes(const QString &container, const QString &blob, QString *error) const;
    // Stores `bytes` as a block blob, made or replaced.
    [[nodiscard]] bool putBlob(const QString &container, const QString &blob, const QByteArray &bytes,
                               QString *error) const;
    // A container already gone counts as deleted.
    bool deleteContainer(const QString &container, QString *error) const;

private:
    QUrl address(const QString &path, const QString &query = {}) const;

    Config config_;
};
