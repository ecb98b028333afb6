#pragma once

#include "platform/data/requests/ServiceOperation.h"

#include "service/BlobStore.h"
#include "service/GuessLimiter.h"
#include "service/ServiceStore.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QThreadStorage>
#include <QVariantMap>

#include <functional>
#include <memory>

// The scheduling service and the company service behind korvane-service: reads a request envelope, deciphers
// its values, checks the request code and answers the operation with an enciphered "|"-separated text in the
// operation's result element. Accounts, devices, backups, shared productions, their participants and change
// batches live in the service's store (ServiceStore.h: an SQLite file in the data folder, or a PostgreSQL
// database that several service processes share), the files themselves in the blob storage (BlobStore.h);
// passwords and secret answers only as salted hashes. A temporary password from the forgotten-password
// operation is "sent" by writing the message into the data folder's outbox/ (one file per message, readable
// by the owner only).
//
// Failures read "Failure|<number>|<message>". Numbers: -60024 login in use, -60067 e-mail address in use,
// -60010 login or password too short, -60011 a required value is empty, -60012 a value is too long, -60013 a
// value holds a control character (NUL, CR, LF), -60031 a value holds "|", -60040 wrong login or password,
// -60041 unknown account, -60042 wrong secret answer, -60043 not asked from a device signed in to the
// account, -60045 too many failed tries (wait and try again), -60050 status already set, -60051 unknown
// status code, -60060 unknown production or participant, -60070 no version published, -60061 production
// registered to another account, -60080 the blob storage refused or failed, -60081 unknown or wrong
// container, backup or blob name, -60083 a batch file the service cannot read, -60082 an upload's blob or
// part is not in the storage, -60002 wrong number of values, -60003 undecipherable value, -60004 wrong
// request code, -60005 a request of more elements, attributes or nesting than the service reads, -60099
// storage error.
//
// Logins and e-mail addresses are compared in one form (accountKeyForm: trimmed, fully case-folded), kept in
// columns of their own; lengths are counted in characters.
//
// Operations that hash run on worker threads, any number at once: each thread has its own connection to the
// store, and every write transaction is taken one at a time.
class KorvaneServiceHandler {
public:
    struct HttpAnswer {
        int status = 200;
        QByteArray contentType = "text/plain; charset=utf-8";
        QByteArray body;
    };

    // A request read as far as it can be without hashing: the answer, or (when `work` is set) the work that
    // makes it, to be run on a worker thread.
    struct Prepared {
        HttpAnswer answer;
        std::function<HttpAnswer()> work;
    };

    // `database`: empty for the SQLite file in the data folder, else a PostgreSQL address (ServiceStore).
    KorvaneServiceHandler(const QString &dataFolder, const GuessLimiter::Limits &guessLimits,
                          const BlobStore::Config &blobs = {}, const QString &database = {});

    Prepared prepare(const QByteArray &method, const QString &path, const QByteArray &host,
                     const QByteArray &body, const QString &clientAddress);

    // Opens the calling thread's connection to the store now rather than at its first request, when
    // descriptors may have run short.
    void prepareThread();

    // The answer to a request body of a shape the service does not read (`what` says which bound it passed).
    HttpAnswer refuseShape(const QString &what) const;

    // The version the update check reports as the latest; stored in the database.
    void setLatestVersion(const QString &version);
    QString latestVersion();

private:
    struct Request {
        QVariantMap values;
        QString client;
    };
    HttpAnswer answerOperation(const ServiceOperation &operation, const Request &request,
                               const QString &serviceNamespace);
    QString dispatch(const ServiceOperation &operation, const Request &request);
    // The calling thread's connection to the store.
    StoreConnection &db();
    void migrateClearSecretAnswers();
    void migrateAccountKeys();

    QString validateLogin(const Request &request);
    QString logout(const Request &request);
    QString getScheduleSystemAccountInfo(const Request &request);
    QString addScheduleSystemAccount(const Request &request);
    QString updateScheduleSystemAccountInfo(const Request &request);
    QString getScheduleSystemUserHint(const Request &request);
    QString userForgotPassword(const Request &request);
    QString checkParticipantDataSharingStatus(const Request &request);
    QString checkForAppUpdates(const Request &request);
    QString getUserKorvaneStatus(const Request &request);
    QString setInitialTrainedCertifiedStatus(const Request &request);
    QString prepareToSendBackup(const Request &request);
    QString backupSent(const Request &request);
    QString retrieveBackupsList(const Request &request);
    QString deleteBackup(const Request &request);
    QString downloadBackup(const Request &request);
    QString backupDownloaded(const Request &request);

    // Data sharing (KorvaneServiceSharing.cpp).
    void createSharingTables();
    QString registerFileCreator(const Request &request);
    QString prepareToPublish(const Request &request);
    QString parsePublishedFile(const Request &request);
    QString inviteParticipant(const Request &request);
    QString checkForUpdatedContactInfo(const Request &request);
    QString checkForAcceptedInvitations(const Request &request);
    QString updateAcceptedInvitations(const Request &request);
    QString checkForDataUpdates(const Request &request);
    QString prepareToSendUpdate(const Request &request);
    QString parseUpdateFile(const Request &request);
    QString prepareToUploadNewCopyOfFile(const Request &request);
    QString newCopyOfFileUploaded(const Request &request);
    QString requestUpdatesFast(const Request &request);
    QString doneDownloadingUpdates(const Request &request);
    QString getProjectsList(const Request &request);
    QString requestProjectFile(const Request &request);
    QString removeParticipantFromDataSharing(const Request &request);
    QString updateDataSharingParticipantName(const Request &request);

    // "creator", "participant" (one who accepted and shares) or empty: what the account is to the production.
    QString productionRole(const QString &productionUUID, const QString &userUUID);
    QString memberByPassword(const Request &request, QString *refusal, bool creatorOnly);
    QString memberByDevice(const Request &request, const QString &userKey, QString *refusal,
                           bool creatorOnly);
    QString openUploadForMember(const Request &request, const QString &purpose, bool creatorOnly);
    QString uploadedBlob(const Request &request, const QString &purpose, int parts, QString *refusal);
    QString recordCopy(const Request &request, const QString &purpose, int parts);
    QString openDownload(const QString &user, const QString &container, const QString &fromContainer,
                         const QString &fromBlob, const QString &toBlob, int parts, QString *refusal);

    // The account a request names under `userKey`, when the device it names (QXSOAPDeviceID) is one the
    // service issued to that account at sign-in and not signed out since, and its values passed the checks of
    // shape (none longer than maxLength); empty with `refusal` set otherwise.
    QString signedInAccount(const Request &request, const QString &userKey, qsizetype maxLength,
                            QString *refusal);
    // The container the app named for a new transfer: recorded for `userUUID` and made in the storage with
    // the policy for `access`; the access address, or empty with `refusal` set.
    QString openContainer(const QString &container, const QString &userUUID, const QString &purpose,
                          BlobStore::Access access, QString *refusal);
    // The user and purpose of a container the service made; nothing when it made none of that name.
    std::optional<QPair<QString, QString>> containerOwner(const QString &container);

    // The UUID of the account whose login and password match; empty when none does, and `refusal` set to the
    // failure to answer (wrong login or password, or too many failed tries).
    QString authenticatedAccount(const Request &request, QString *refusal);
    QString issueDevice(const QString &userUUID, const QString &appNumber, const QString &deviceType);
    bool emailInUseByAnother(const QString &email, const QString &userUUID);
    void writeOutboxMessage(const QString &userUUID, const QString &to, const QString &text);

    QString dataFolder_;
    std::unique_ptr<ServiceStore> store_;
    QThreadStorage<StoreConnection *> connections_;
    QMutex writeLock_;
    GuessLimiter guesses_;
    BlobStore blobs_;
};
