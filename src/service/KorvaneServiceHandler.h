#pragma once

#include "platform/data/requests/ServiceOperation.h"

#include "service/BlobStore.h"
#include "service/GuessLimiter.h"
#include "service/ServiceStore.h"

#include <QByteArray>
#include <QHash>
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
// storage error, -60046 the account's e-mail address is not proven yet, -60047 a verification code that is
// wrong or no longer good, -60064 a participant's details that are not the caller's to change, -60084 an
// upload larger than the service takes.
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
    // A take-in (`takeIn`) is run on workers of its own, never on those that sign people in.
    struct Prepared {
        HttpAnswer answer;
        std::function<HttpAnswer()> work;
        bool takeIn = false;
    };

    // Take-ins one account may have waiting or running at once, and all accounts together; more are refused
    // at once (-60086) and may be sent again later.
    static constexpr int TakeInsPerAccount = 2;
    static constexpr int TakeInsWaiting = 64;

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

    // Removes the containers of transfers begun and never finished (a download never reported done, an
    // upload refused or never reported) once their access has expired. The service runs it when it starts
    // and then on a timer.
    void sweepAbandonedContainers();
    int transferExpirySeconds() const { return blobs_.config().expirySeconds; }

private:
    QString decoySecret_;
    QMutex takeInsMutex_;
    QHash<QString, int> takeInsByAccount_;
    int takeInsWaiting_ = 0;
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
    void makeDecoySecret();
    void migrateAccountKeys();
    void migrateEmailProof();
    void migrateSharingColumns();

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

    // The proof of an account's e-mail address (KorvaneServiceAccountProof.cpp): the service sends a code to
    // the address when the account is made and whenever its address changes; the account is proven once
    // the code comes back. Only a proven address takes an invitation.
    QString getEmailAddressStatus(const Request &request);
    QString verifyEmailAddress(const Request &request);
    bool emailProven(const QString &userUUID);
    // Within a write transaction: the account's address is unproven and `codeHash` the hash of the code now
    // in its outbox message.
    void sendVerificationCode(const QString &userUUID, const QString &email, const QString &code,
                              const QString &codeHash);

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
    // The blobs of an upload of `user`'s in the container the request names, once every part is in the
    // storage and all of them together are at most `maxBytes`; empty with `refusal` set otherwise.
    QStringList uploadedBlobs(const Request &request, const QString &user, const QString &purpose, int parts,
                              qint64 maxBytes, QString *refusal);
    // Whether the blobs of `container` are all there and together no larger than `maxBytes`; else false with
    // `refusal` set.
    bool withinLength(const QString &container, const QStringList &blobs, qint64 maxBytes, QString *refusal);
    QString recordCopy(const Request &request, const QString &user, const QString &purpose, int parts);
    QString openDownload(const QString &user, const QString &production, const QString &container,
                         const QString &fromContainer, const QString &fromBlob, const QString &toBlob,
                         int parts, QString *refusal);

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

    // Take-in (KorvaneServiceIntake.cpp). The blobs of an upload copied into a container of the service's
    // own, recorded for `user` under `purpose`, where no access query reaches: what the service checks and
    // keeps is that copy, which nobody can write. Its name, or empty with `refusal` set (nothing kept).
    QString keepUpload(const QString &user, const QString &upload, const QStringList &blobs,
                       const QString &purpose, QString *refusal);
    // A kept copy no take-in recorded, removed.
    void discardKept(const QString &kept);
    // Once the take-in is recorded: the upload's container goes, and with it every access query to it. Its
    // name stays taken.
    void closeUpload(const QString &upload);
    // The containers still open for the accounts' transfers of the production (uploads not taken in,
    // downloads not done), removed with every access query to them.
    void endOpenTransfers(const QStringList &users, const QStringList &productions);
    void removeContainers(const QStringList &containers);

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
