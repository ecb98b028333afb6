#pragma once

#include "support/BlobEmulator.h"
#include "support/ServiceProcess.h"
#include "support/TempDir.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The storage emulator and korvane-service pointed at it, both on 127.0.0.1, for one test; the app's
// service and storage settings point at them and the string cipher has the service's key. Call start() and
// skip the test when it says why it could not.
class CloudServices {
public:
    static inline const QByteArray CipherKey = QByteArrayLiteral("cloud services test key");

    CloudServices();
    ~CloudServices();

    // Empty when both run; else why not. `serviceArguments`: more for korvane-service, such as --database.
    QString start(const QStringList &serviceArguments = {});
    // One more korvane-service on the same storage, with the same arguments and a data folder of its own;
    // empty when it runs, else why not. The app's settings stay on the service they were on.
    QString addService();
    // Points the app's service settings at service `index` (0 the first).
    void useService(int index);

    // What the app sends to make an account with this login, password and e-mail address.
    static QVariantMap accountValues(const QString &login, const QString &password, const QString &email);
    // A new account on the service; its user UUID, or empty. Unless `prove` is false its e-mail address is
    // proven as its owner would: with the code the service sent to it. `details` replaces values of
    // accountValues (a signature, an address).
    QString createAccount(const QString &login, const QString &password, const QString &email,
                          bool prove = true, const QVariantMap &details = {});
    // The last verification code the service sent to the account's address (read from its outbox), or empty.
    QString verificationCode(const QString &userUUID) const;
    // Sends the code back from the account's device; the reply's text.
    QString proveAddress(const QString &userUUID, const QString &code);
    // The device the service issued when it made the account (empty for an account it did not make here).
    QString deviceOf(const QString &userUUID) const { return devices_.value(userUUID); }

    // What a crew member's app does to take a production it was invited to: asks for the published copy
    // (requestProjectFile, by login and password) and downloads it to `path`. Empty when the file is there,
    // else why not.
    static QString fetchProject(const QString &login, const QString &password, const QString &production,
                                const QString &path);

    // The emulator's own view, signed with the development key (what the app never holds): a blob's length,
    // or nothing when it is not there; and a blob's bytes.
    std::optional<qint64> blobLength(const QString &container, const QString &blob) const;
    QByteArray blobBytes(const QString &container, const QString &blob) const;
    // Puts other bytes in a blob's place, as damage or tampering in the storage would.
    bool replaceBlob(const QString &container, const QString &blob, const QByteArray &bytes) const;

    // What the creator's app sends to register a production (`creator` signed in on `device`) and to invite a
    // crew member to it.
    static QVariantMap registrationValues(const QString &creator, const QString &device,
                                          const QString &production, const QString &creatorParticipant);
    static QVariantMap invitationValues(const QString &creator, const QString &device,
                                        const QString &production, const QString &participant,
                                        const QString &firstName, const QString &lastName,
                                        const QString &email);

    BlobEmulator &emulator() { return *emulator_; }
    ServiceProcess &service() { return *service_; }
    TempDir &temp() { return temp_; }

private:
    TempDir temp_;
    std::unique_ptr<BlobEmulator> emulator_;
    std::unique_ptr<ServiceProcess> service_;
    std::vector<std::unique_ptr<ServiceProcess>> moreServices_;
    QStringList serviceArguments_;
    QHash<QString, QString> devices_;
};

// Runs `work` on a thread of its own and waits for it, as the app's transfers run off the main thread.
void runOffMainThread(const std::function<void()> &work);
