// Requests that act for an account (its backups, its productions' sharing, the names and removal of its
// crew) are served only to a device signed in to that account: someone who knows another's user UUID, or
// signs in to an account of their own and names another's, or kept a device that signed out, gets a Failure
// and the service's store is left as it was. Each against the real korvane-service and storage emulator.

#include "cloud/KorvaneRequests.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/requests/BlobTransfer.h"
#include "platform/data/requests/QXScheduleRequests.h"
#include "support/CloudServices.h"
#include "support/DatabaseDump.h"

#include <QUuid>
#include <gtest/gtest.h>

namespace {

// Sets up an owner with a backup and a production to which a second account is invited, then sends
// a table of requests under false or insufficient identities and expects each to be refused. The
// table leaves the asker out, so the same entries serve for forged devices and for the other
// account acting as itself. A dump of the service's store is taken after the last permitted change
// and compared once the refusals are done. Only then does the owner make a change again, which
// shows that the same kind of request works for the right asker.
QString lowerUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

// Production, participant and made-up device identifiers take this upper-case form, while
// containers and blobs take the lower-case one.
QString upperUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// Selects both the operation table and the request class used by ask, so a selector is looked up
// only among the operations of its own service.
enum class Service { Scheduling, Company };

// The operation is looked up for its result element, which the sender needs to read the reply. An
// unknown selector records a test failure and gives an empty reply instead of dereferencing null.
// EXPECT is used because ASSERT can't stand in a function that returns a value.
ServiceReply ask(Service service, const QString &selector, const QVariantMap &values)
{
    if (service == Service::Company) {
        const ServiceOperation *operation = findServiceOperation(companyServiceOperations(), selector);
        EXPECT_NE(operation, nullptr) << qPrintable(selector);
        return operation
                   ? KorvaneRequests::sendSynchronously(
                         KorvaneRequests::requestForOperation(selector, values), operation->resultElement())
                   : ServiceReply();
    }
    const ServiceOperation *operation = findServiceOperation(schedulingServiceOperations(), selector);
    EXPECT_NE(operation, nullptr) << qPrintable(selector);
    return operation
               ? QXScheduleRequests::sendSynchronously(
                     QXScheduleRequests::requestForOperation(selector, values), operation->resultElement())
               : ServiceReply();
}

// Only the login is given at construction. SetUp fills in uuid and device from the created
// account, and participant is drawn anew for each person.
struct Person {
    QString login;
    QString uuid;
    QString device;
    QString participant = upperUuid();
};

class SignedInIdentityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UserDefaults::standard().setStorageFile(cloud.temp().filePath(QStringLiteral("defaults.ini")));
        const QString why = cloud.start();
        ASSERT_TRUE(why.isEmpty()) << qPrintable(why);
        // Pointers let the loop fill the fixture's own members; a braced list of the persons
        // themselves would hold copies.
        for (Person *person : {&owner, &other}) {
            person->uuid = cloud.createAccount(person->login, QStringLiteral("secret1"),
                                               person->login + QStringLiteral("@example.com"));
            person->device = cloud.deviceOf(person->uuid);
            // An empty device here would make the owner's real identity the same as the "no
            // device" forgery, and the test would prove nothing.
            ASSERT_FALSE(person->uuid.isEmpty() || person->device.isEmpty());
        }
    }
    void TearDown() override { UserDefaults::standard().setStorageFile({}); }

    // Adds a genuine pair of user and device to the request, replacing either value if already
    // present. The key for the user is a parameter because it differs between operations:
    // checkForDataUpdates, for one, uses another key than the rest of the scheduling requests.
    QVariantMap as(const Person &person, const QString &userKey, QVariantMap values) const
    {
        values.insert(userKey, person.uuid);
        values.insert(QXSOAPDeviceID, person.device);
        return values;
    }

    // A backup of the owner's, registered whole; its identifier.
    QString ownersBackup()
    {
        // A backup takes three steps that share these two names: ask for access to the container,
        // upload the blob with the access parameters from that reply, then register what was sent.
        const QString container = lowerUuid();
        const QString blob = lowerUuid();
        const ServiceReply access = ask(Service::Company, QStringLiteral("prepareToSendBackup"),
                                        as(owner, KorvaneUserIdentity, {{QXSOAPContainerName, container}}));
        EXPECT_TRUE(access.hasNoFailure()) << qPrintable(access.text());
        BlobTransferResult sent;
        // The result is written through a reference and read right after the call, which relies on
        // runOffMainThread returning only when the upload is finished.
        runOffMainThread([&] {
            sent = BlobTransfer::uploadFile(
                BlobTransfer::backupStorageEndpoint(), container, blob,
                BlobTransfer::accessQueryParameters(access.text()).value_or(QStringList{}),
                QByteArray(900, 'b'));
        });
        EXPECT_TRUE(sent.ok) << qPrintable(sent.error);
        // Container and blob must be those just uploaded, and the part count of 1 matches the
        // single blob.
        const ServiceReply registered =
            ask(Service::Company, QStringLiteral("backupSent"),
                as(owner, KorvaneUserIdentity,
                   {{QXSOAPContainerName, container},
                    {QXSOAPFileName, blob},
                    {QXSOAPProduct, QStringLiteral("KORVANE")},
                    {QXSOAPProductionUUID, production},
                    {QXSOAPProductionTitle, QStringLiteral("t")},
                    {QXSOAPOriginalFileName, QStringLiteral("Pilot.korvaneqx")},
                    {QStringLiteral("BackupDate"), QStringLiteral("12/27/2026 21:00:00")},
                    {QStringLiteral("NumberOfParts"), QStringLiteral("1")}}));
        EXPECT_TRUE(registered.hasNoFailure()) << qPrintable(registered.text());
        // In this success reply field 1 is the backup's identifier, which the caller sends back as
        // QXSOAPBackupID. In a failure the same field holds the error code.
        return registered.field(1);
    }

    // The owner's production registered and the other account's person invited to it.
    void ownersProductionWithOtherInvited()
    {
        ASSERT_TRUE(
            ask(Service::Scheduling, QStringLiteral("registerFileCreator"),
                CloudServices::registrationValues(owner.uuid, owner.device, production, owner.participant))
                .isSuccess());
        ASSERT_TRUE(ask(Service::Scheduling, QStringLiteral("inviteParticipant"),
                        CloudServices::invitationValues(
                            owner.uuid, owner.device, production, other.participant, QStringLiteral("Ben"),
                            QStringLiteral("Hale"), QStringLiteral("other@example.com")))
                        .isSuccess());
    }

    QString storeDump()
    {
        // Reads the service's database file directly, past the service itself, so a change to a
        // row shows up even if no reply mentions it.
        Database store(cloud.temp().filePath(QStringLiteral("service/korvane-service.sqlite")));
        return everyRowOf(store);
    }

    CloudServices cloud;
    // The production below exists only as an identifier registered with the service; no production
    // file is built for it.
    Person owner{QStringLiteral("owner")};
    Person other{QStringLiteral("other")};
    QString production = upperUuid();
};

// The user key is kept apart from the values because the asker is added when the request is sent,
// differently in each of the two loops.
struct Ask {
    Service service;
    const char *selector;
    QString userKey;
    QVariantMap values; // without the asker
};

TEST_F(SignedInIdentityTest, RequestsForAnotherAccountAreRefusedAndChangeNothing)
{
    const QString backupID = ownersBackup();
    ownersProductionWithOtherInvited();
    // This permitted download gives the forged backupSent and backupDownloaded requests a real
    // container to name, and leaves a blob whose survival is checked at the end.
    const QString downloadContainer = lowerUuid();
    const QString downloadFile = lowerUuid();
    const ServiceReply download = ask(Service::Company, QStringLiteral("downloadBackup"),
                                      as(owner, KorvaneUserIdentity,
                                         {{QXSOAPBackupID, backupID},
                                          {QXSOAPContainerName, downloadContainer},
                                          {QXSOAPFileName, downloadFile}}));
    ASSERT_TRUE(download.hasNoFailure()) << qPrintable(download.text());

    // Requests about existing things name real ones: the owner's backup, the registered
    // production, the invited participant. A refusal then can't be put down to a missing target.
    // The list is built once, so its random identifiers stay the same for every forgery.
    const QList<Ask> asks = {
        {Service::Company, "prepareToSendBackup", KorvaneUserIdentity, {{QXSOAPContainerName, lowerUuid()}}},
        {Service::Company,
         "backupSent",
         KorvaneUserIdentity,
         {{QXSOAPContainerName, downloadContainer},
          {QXSOAPFileName, lowerUuid()},
          {QXSOAPProduct, QStringLiteral("KORVANE")},
          {QXSOAPProductionUUID, production},
          {QXSOAPProductionTitle, QStringLiteral("t")},
          {QXSOAPOriginalFileName, QStringLiteral("n")},
          {QStringLiteral("BackupDate"), QStringLiteral("12/27/2026 21:00:00")},
          {QStringLiteral("NumberOfParts"), QStringLiteral("1")}}},
        {Service::Company, "retrieveBackupsList", KorvaneUserIdentity, {{QXSOAPProductionUUID, QString()}}},
        {Service::Company, "deleteBackup", KorvaneUserIdentity, {{QXSOAPBackupID, backupID}}},
        {Service::Company,
         "downloadBackup",
         KorvaneUserIdentity,
         {{QXSOAPBackupID, backupID}, {QXSOAPContainerName, lowerUuid()}, {QXSOAPFileName, lowerUuid()}}},
        {Service::Company,
         "backupDownloaded",
         KorvaneUserIdentity,
         {{QXSOAPContainerName, downloadContainer},
          {QXSOAPFileName, lowerUuid()},
          {QStringLiteral("NumberOfFiles"), QStringLiteral("1")}}},
        {Service::Scheduling,
         "removeParticipantFromDataSharing",
         QXSOAPScheduleSystemUserUUID,
         {{QXSOAPParticipantUUID, other.participant},
          {QXSOAPRemoveDataSharingOption, QStringLiteral("0")},
          {QXSOAPProductionUUID, QString()}}},
        {Service::Scheduling,
         "removeParticipantFromDataSharing",
         QXSOAPScheduleSystemUserUUID,
         {{QXSOAPParticipantUUID, other.participant},
          {QXSOAPRemoveDataSharingOption, QStringLiteral("1")},
          {QXSOAPProductionUUID, production}}},
        {Service::Scheduling,
         "updateDataSharingParticipantName",
         QXSOAPScheduleSystemUserUUID,
         {{QXSOAPProductionUUID, production},
          {QXSOAPParticipantUUID, other.participant},
          {QXSOAPFirstName, QStringLiteral("Mallory")},
          {QXSOAPLastName, QStringLiteral("X")},
          {QXSOAPEmailAddress, QStringLiteral("mallory@example.com")}}},
        {Service::Scheduling, "getProjectsList", QXSOAPScheduleSystemUserUUID, {}},
        {Service::Scheduling,
         "registerFileCreator",
         QXSOAPScheduleSystemUserUUID,
         {{QXSOAPProductionUUID, upperUuid()},
          {QXSOAPProductionName, QStringLiteral("Planted")},
          {QXSOAPParticipantUUID, upperUuid()},
          {QXSOAPFileOwnerFirstName, QStringLiteral("M")},
          {QXSOAPFileOwnerLastName, QStringLiteral("X")}}},
        {Service::Scheduling,
         "checkForDataUpdates",
         QXScheduleSystemUserUUID,
         {{QXSOAPProductionUUID, production}, {QXSOAPLastDownloadedBatchID, QStringLiteral("0")}}},
        {Service::Scheduling,
         "updateAcceptedInvitations",
         QXSOAPScheduleSystemUserUUID,
         {{QXSOAPProductionUUID, production}, {QXSOAPParticipantUUID, other.participant}}},
    };

    // The owner signs in from a second device and then out of it: a device that was the account's once is
    // good no more.
    const ServiceReply second = ask(Service::Scheduling, QStringLiteral("validateLogin"),
                                    {{QXSOAPLogin, owner.login},
                                     {QXSOAPPassword, QStringLiteral("secret1")},
                                     {QXSOAPScheduleSystemUserUUID, owner.uuid},
                                     {QXSOAPDeviceID, QString()},
                                     {QXSOAPAppNumber, QStringLiteral("3")},
                                     {QXSOAPDeviceType, QStringLiteral("1")}});
    // Signing in with an empty device identifier yields a new one, returned in field 2.
    ASSERT_TRUE(second.isSuccess());
    const QString signedOut = second.field(2);
    // If both were the same, the logout below would end the owner's real session and the closing
    // checks would fail.
    ASSERT_NE(signedOut, owner.device);
    // The reply isn't looked at; the "a device signed out" forgery shows whether the logout took
    // effect.
    ask(Service::Scheduling, QStringLiteral("logout"),
        {{QXSOAPScheduleSystemUserUUID, owner.uuid},
         {QXSOAPDeviceID, signedOut},
         {QXSOAPAppNumber, QStringLiteral("3")},
         {QXSOAPDeviceType, QStringLiteral("1")}});

    // Taken after the sign-in and logout, which are allowed to write. From here to the comparison
    // every request has to be refused, so a permitted request added in between would break the
    // test.
    const QString before = storeDump();
    struct Forgery {
        const char *what;
        QString device;
    };
    // The user is the owner in all four cases and only the device is wrong. The second case
    // matters most: that device is validly signed in, but to a different account, so checking
    // merely that a device is known would let it pass.
    const QList<Forgery> forgeries = {{"no device", QString()},
                                      {"another account's device", other.device},
                                      {"a device signed out", signedOut},
                                      {"a made-up device", upperUuid()}};
    // Thirteen requests with four forgeries each make 52 calls. EXPECT lets the loop go on, so one
    // run reports every combination that was served.
    for (const Ask &request : asks) {
        for (const Forgery &forgery : forgeries) {
            QVariantMap values = request.values;
            values.insert(request.userKey, owner.uuid);
            values.insert(QXSOAPDeviceID, forgery.device);
            const ServiceReply reply = ask(request.service, QString::fromLatin1(request.selector), values);
            EXPECT_TRUE(reply.containsFailure()) << request.selector << ", " << forgery.what;
            // One code is expected throughout, so a request turned down for some other reason,
            // such as a bad value, fails here too.
            EXPECT_EQ(reply.field(1), QStringLiteral("-60043")) << request.selector << ", " << forgery.what;
        }
    }
    // The other account asking for itself is who it says it is, but the owner's production and crew are not
    // its to change: it was invited and has not accepted.
    for (const Ask &request : asks) {
        // The prefixes pick three entries: both removals and the change of name.
        // updateAcceptedInvitations doesn't match "updateDataSharing" and is asked separately
        // below, while requests such as getProjectsList are ones the other account may make for
        // itself.
        const QByteArray selector(request.selector);
        if (!selector.startsWith("remove") && !selector.startsWith("updateDataSharing"))
            continue;
        const ServiceReply reply = ask(request.service, QString::fromLatin1(request.selector),
                                       as(other, request.userKey, request.values));
        EXPECT_TRUE(reply.containsFailure()) << request.selector;
        // The code differs from the one for forgeries: the asker's identity was accepted, and what
        // is refused is its right to act on this production.
        EXPECT_EQ(reply.field(1), QStringLiteral("-60060")) << request.selector;
    }
    // Even with its own device and its own participant the other account gets a failure; the code
    // is left open here.
    EXPECT_TRUE(ask(Service::Scheduling, QStringLiteral("updateAcceptedInvitations"),
                    as(other, QXSOAPScheduleSystemUserUUID,
                       {{QXSOAPProductionUUID, production}, {QXSOAPParticipantUUID, other.participant}}))
                    .containsFailure());
    // Covers the 52 forged calls, the three made as the other account and the one just above.
    EXPECT_EQ(storeDump(), before);
    // Blobs lie in the storage emulator, outside the dumped database, so the prepared download
    // needs its own check.
    EXPECT_TRUE(cloud.blobLength(downloadContainer, downloadFile));

    // The owner, from its own device, still has all of it.
    const ServiceReply list = ask(Service::Company, QStringLiteral("retrieveBackupsList"),
                                  as(owner, KorvaneUserIdentity, {{QXSOAPProductionUUID, QString()}}));
    ASSERT_TRUE(list.hasNoFailure()) << qPrintable(list.text());
    // Finding the backup in the list also shows that none of the forged deleteBackup calls reached
    // it.
    EXPECT_EQ(list.field(1), backupID);
    // The same removal, with option 0 and no production, was refused to every other asker above.
    // It changes the store, so it must stay after the comparison of the dumps.
    EXPECT_TRUE(ask(Service::Scheduling, QStringLiteral("removeParticipantFromDataSharing"),
                    as(owner, QXSOAPScheduleSystemUserUUID,
                       {{QXSOAPParticipantUUID, other.participant},
                        {QXSOAPRemoveDataSharingOption, QStringLiteral("0")},
                        {QXSOAPProductionUUID, QString()}}))
                    .isSuccess());
    Database store(cloud.temp().filePath(QStringLiteral("service/korvane-service.sqlite")));
    // The reply tells only that the request succeeded; the participant's row shows that the
    // removal was really stored.
    EXPECT_EQ(
        store
            .scalar(QStringLiteral("SELECT status FROM production_participants WHERE participant_uuid = ?1"),
                    {other.participant})
            .toInt(),
        0);
}

} // namespace
