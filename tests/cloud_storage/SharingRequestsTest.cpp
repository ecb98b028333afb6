// Every scheduling-service request of data sharing, built by the app's request builder, served by
// korvane-service against the storage emulator, and its reply read back: one production's road from
// registration to a second participant's download, and the strangers who are refused along it.

#include "platform/appkit/UserDefaults.h"
#include "platform/data/requests/BlobTransfer.h"
#include "platform/data/requests/QXScheduleRequests.h"
#include "platform/data/sharing/ChangeBatch.h"
#include "platform/util/StringCipher.h"
#include "support/CloudServices.h"
#include "support/ScheduleServiceAsk.h"

#include <QUuid>
#include <gtest/gtest.h>

namespace {

// Container, blob and batch names in these tests come from here in lower case without braces, 36
// characters with the hyphens, while production and participant UUIDs are made in upper case.
// Every call gives a new name, so a value that is needed again must be kept in a variable.
QString lowerUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

const auto ask = askScheduleService;

// One account as the tests see it. `login` has to stay the first field, because the fixture
// initialises members with a single braced string such as `{"alice"}` and leaves the rest to their
// defaults. `uuid` and `device` are empty until SetUp has created the account and signed it in.
struct Member {
    QString login;
    QString password = QStringLiteral("secret1");
    QString uuid;
    // Handed out by the service in the sign-in reply, not chosen here. Requests that carry no
    // password name the account by `uuid` and `device` together, so the two must come from the
    // same member.
    QString device;
    // Made up locally and unknown to the service until a request names it: alice's goes out with
    // the registration, bob's with the invitation. It identifies a person within a production,
    // whereas `uuid` identifies the account.
    QString participant = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
};

// Starts the services and signs in three accounts before each test. GoogleTest builds a new
// fixture per test, so the production and participant UUIDs, the devices and the count of wrong
// passwords do not carry over from one test to the next.
class SharingRequestsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The defaults are a process-wide object, so they are pointed at a file in this fixture's
        // temporary directory before anything else runs. TearDown must undo it, since the
        // directory belongs to `cloud`, which goes away with the fixture.
        UserDefaults::standard().setStorageFile(cloud.temp().filePath(QStringLiteral("defaults.ini")));
        // An empty string means the services are up; any other text is the reason they are not. A
        // fatal assertion in SetUp keeps the test body from running, so the tests can rely on all
        // three members being signed in.
        const QString why = cloud.start();
        ASSERT_TRUE(why.isEmpty()) << qPrintable(why);
        // The loop goes over pointers so that `uuid` and `device` are written into the fixture's
        // own members; looping over copies would lose them.
        for (Member *member : {&alice, &bob, &stranger}) {
            member->uuid = cloud.createAccount(member->login, member->password,
                                               member->login + QStringLiteral("@example.com"));
            ASSERT_FALSE(member->uuid.isEmpty());
            // Signs in with an empty device ID, which makes the service return one in field 2.
            // Without this step the requests that identify their sender by account and device
            // would have nothing to send.
            const ServiceReply login =
                ask(QStringLiteral("validateLogin"), {{QXSOAPLogin, member->login},
                                                      {QXSOAPPassword, member->password},
                                                      {QXSOAPScheduleSystemUserUUID, member->uuid},
                                                      {QXSOAPDeviceID, QString()},
                                                      {QXSOAPAppNumber, QStringLiteral("3")},
                                                      {QXSOAPDeviceType, QStringLiteral("1")}});
            ASSERT_TRUE(login.isSuccess());
            member->device = login.field(2);
        }
    }
    // Runs while `cloud` still exists, as GoogleTest calls TearDown before the fixture's members
    // are destroyed.
    void TearDown() override { UserDefaults::standard().setStorageFile({}); }

    // Sends `bytes` to the container an upload request opened, as one blob.
    void put(const QString &accessUrl, const QString &container, const QString &blob, const QByteArray &bytes)
    {
        // The signature parameters are taken out of the access URL, while endpoint, container and
        // blob are passed separately. The check must come before `*parameters` is read below. A
        // fatal assertion here leaves only this helper; the calling test goes on to its next line.
        const auto parameters = BlobTransfer::accessQueryParameters(accessUrl);
        ASSERT_TRUE(parameters.has_value()) << qPrintable(accessUrl);
        BlobTransferResult sent;
        // `sent` is filled through a reference and read straight after the call, so this depends
        // on runOffMainThread returning only once the lambda has finished.
        runOffMainThread([&] {
            sent = BlobTransfer::uploadFile(BlobTransfer::dataSharingStorageEndpoint(), container, blob,
                                            *parameters, bytes, {}, false);
        });
        ASSERT_TRUE(sent.ok) << qPrintable(sent.error);
    }

    // Downloads a blob to a file and returns its bytes. It has a return value, so it can't use the
    // fatal ASSERT macros: a failed download is recorded by EXPECT_TRUE and an empty array
    // returned, which then also fails the caller's comparison.
    QByteArray fetch(const QString &accessUrl, const QString &container, const QString &blob, int parts)
    {
        // A new file name for each download, so that a later fetch can't read back what an earlier
        // one left behind.
        const QString path = cloud.temp().filePath(lowerUuid());
        BlobTransferResult got;
        runOffMainThread([&] {
            // An access URL that can't be parsed becomes an empty parameter list here, so the
            // download is still tried and the trouble shows up in `got`, not as a read of an empty
            // optional.
            got = BlobTransfer::downloadFile(
                BlobTransfer::dataSharingStorageEndpoint(), container, blob,
                BlobTransfer::accessQueryParameters(accessUrl).value_or(QStringList{}), parts, path);
        });
        EXPECT_TRUE(got.ok) << qPrintable(got.error);
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Completes a request for the operations that identify the sender by login and password.
    // `values` is a copy, so the caller's map stays as it was, and insert replaces an existing
    // key: the member's login and password and the fixture's production win over whatever was
    // passed in.
    QVariantMap withPassword(const Member &member, QVariantMap values) const
    {
        values.insert(QXSOAPLogin, member.login);
        values.insert(QXSOAPPassword, member.password);
        values.insert(QXSOAPProductionUUID, production);
        return values;
    }

    CloudServices cloud;
    Member alice{QStringLiteral("alice")};
    Member bob{QStringLiteral("bob.h")};
    // Has a valid account, password and device but is never registered or invited, so a refusal of
    // its requests is about membership and not about signing in.
    Member stranger{QStringLiteral("stranger")};
    // Known to the service only once registerFileCreator has named it; the password test never
    // registers it.
    QString production = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
};

// One long sequence in which each step needs the state left by the ones before it: the
// publication's batch number is the starting point for the later update requests, and bob's
// membership lasts from the invitation to the removal near the end. Moving a block changes what
// the following ones prove.
TEST_F(SharingRequestsTest, AProductionTravelsFromItsCreatorToAnInvitedParticipant)
{
    // Registration, and another account refused the same production.
    const QVariantMap registration{{QXSOAPProductionUUID, production},
                                   {QXSOAPProductionName, QStringLiteral("Night Train")},
                                   {QXSOAPScheduleSystemUserUUID, alice.uuid},
                                   {QXSOAPParticipantUUID, alice.participant},
                                   {QXSOAPFileOwnerFirstName, QStringLiteral("Alice")},
                                   {QXSOAPFileOwnerLastName, QStringLiteral("Ng")},
                                   {QXSOAPDeviceID, alice.device}};
    EXPECT_TRUE(ask(QStringLiteral("registerFileCreator"), registration).isSuccess());
    // Only account and device are exchanged, and they are a matching pair of the stranger's own.
    // What is left to refuse is that the production already has a creator.
    QVariantMap hijack = registration;
    hijack.insert(QXSOAPScheduleSystemUserUUID, stranger.uuid);
    hijack.insert(QXSOAPDeviceID, stranger.device);
    EXPECT_TRUE(ask(QStringLiteral("registerFileCreator"), hijack).isFailure());

    // First publication: the whole file as one blob, which becomes a batch.
    const QByteArray wholeFile = QByteArray("SQLite format 3") + QByteArray(70000, 'p');
    // Kept in variables because the blob is looked up again near the end, after the new copy has
    // been taken in.
    const QString publishContainer = lowerUuid();
    const QString copyBlob = lowerUuid();
    EXPECT_TRUE(ask(QStringLiteral("prepareToPublish"),
                    withPassword(stranger, {{QXSOAPContainerName, lowerUuid()},
                                            {QXSOAPUsingPrivateDatabase, QStringLiteral("N")}}))
                    .containsFailure());
    const ServiceReply publish =
        ask(QStringLiteral("prepareToPublish"),
            withPassword(alice, {{QXSOAPContainerName, publishContainer},
                                 {QXSOAPUsingPrivateDatabase, QStringLiteral("N")}}));
    ASSERT_TRUE(publish.hasNoFailure()) << qPrintable(publish.text());
    // For uploads the whole reply text is the access URL; the replies to download requests carry
    // it in field 1 beside other values.
    put(publish.text(), publishContainer, copyBlob, wholeFile);
    // Names the container and blob just filled, so it has to follow the upload.
    const ServiceReply published =
        ask(QStringLiteral("parsePublishedFile"), {{QXSOAPProductionUUID, production},
                                                   {QXSOAPBatchUUID, lowerUuid()},
                                                   {QXSOAPParticipantUUID, alice.participant},
                                                   {QXSOAPContainerName, publishContainer},
                                                   {QXSOAPBlobName, copyBlob},
                                                   {QXSOAPNumberOfFileParts, QStringLiteral("1")},
                                                   {QXSOAPScheduleSystemUserUUID, alice.uuid},
                                                   {QXSOAPDeviceID, alice.device}});
    ASSERT_TRUE(published.hasNoFailure()) << qPrintable(published.text());
    // Field 1 is the number of the batch made from the file. toInt gives 0 for text that is no
    // number, so this catches such a reply as well. The value is used below as the last batch the
    // creator already has.
    EXPECT_GT(published.field(1).toInt(), 0);

    // The invitation, sent only by the creator from a device of its own.
    QVariantMap invitation{{QXSOAPScheduleSystemUserUUID, alice.uuid},
                           {QXSOAPDeviceID, alice.device},
                           {QXSOAPFileOwnerFirstName, QStringLiteral("Alice")},
                           {QXSOAPFileOwnerLastName, QStringLiteral("Ng")},
                           {QXSOAPFileOwnerTitle, QStringLiteral("Script Supervisor")},
                           {QXSOAPFileOwnerEmailAddress, QStringLiteral("alice@example.com")},
                           {QXSOAPProductionUUID, production},
                           {QXSOAPProductionName, QStringLiteral("Night Train")},
                           {QXSOAPParticipantUUID, bob.participant},
                           {QXSOAPFirstName, QStringLiteral("Bob")},
                           {QXSOAPLastName, QStringLiteral("Hale")},
                           {QXSOAPEmailAddress, QStringLiteral("Bob.H@example.com")},
                           {QXSOAPParticipantTitle, QStringLiteral("Editor")}};
    // Keeps alice's account but sends the stranger's device, so this checks that the two must
    // belong together. It goes out before the real invitation, so its refusal can't be put down to
    // bob being invited already.
    QVariantMap forged = invitation;
    forged.insert(QXSOAPDeviceID, stranger.device);
    EXPECT_TRUE(ask(QStringLiteral("inviteParticipant"), forged).isFailure());
    EXPECT_TRUE(ask(QStringLiteral("inviteParticipant"), invitation).isSuccess());

    // My Projects: the invitee sees it, a stranger has none; the stranger is refused the file.
    const ServiceReply list = ask(QStringLiteral("getProjectsList"),
                                  {{QXSOAPScheduleSystemUserUUID, bob.uuid}, {QXSOAPDeviceID, bob.device}});
    ASSERT_TRUE(list.isSuccess()) << qPrintable(list.text());
    EXPECT_EQ(list.field(1), production);
    // The name comes back encrypted and must be decrypted before comparing; the production UUID in
    // field 1 is plain.
    EXPECT_EQ(stringWithDecryption(list.field(2)), QStringLiteral("Night Train"));
    // An empty list is still answered with a text in field 1, where the production UUID would
    // otherwise stand, so code reading the list has to tell the two apart.
    EXPECT_EQ(ask(QStringLiteral("getProjectsList"),
                  {{QXSOAPScheduleSystemUserUUID, stranger.uuid}, {QXSOAPDeviceID, stranger.device}})
                  .field(1),
              QStringLiteral("No Projects"));
    EXPECT_TRUE(ask(QStringLiteral("requestProjectFile"),
                    withPassword(stranger, {{QXSOAPContainerName, lowerUuid()}}))
                    .containsFailure());

    // The client chooses the container and the service answers with the rest: the access URL in
    // field 1, the blob's name in field 2 and the number of parts in field 3.
    const QString projectContainer = lowerUuid();
    const ServiceReply project = ask(QStringLiteral("requestProjectFile"),
                                     withPassword(bob, {{QXSOAPContainerName, projectContainer}}));
    ASSERT_TRUE(project.hasNoFailure()) << qPrintable(project.text());
    // Compares all 70015 bytes, the 15 of the header text and 70000 of filler, with what alice
    // uploaded.
    EXPECT_EQ(fetch(project.field(1), projectContainer, project.field(2), project.field(3).toInt()),
              wholeFile);
    EXPECT_TRUE(ask(QStringLiteral("doneDownloadingUpdates"), {{QXSOAPContainerName, projectContainer},
                                                               {QXSOAPScheduleSystemUserUUID, bob.uuid},
                                                               {QXSOAPDeviceID, bob.device}})
                    .hasNoFailure());
    // Reporting the download as done must remove the copy made for it, so nothing may be fetched
    // from this container after that request.
    EXPECT_FALSE(cloud.blobLength(projectContainer, project.field(2)));

    // The acceptance reaches the creator, who takes it in; the participant's account is reported as changed.
    const ServiceReply accepted = ask(QStringLiteral("checkForAcceptedInvitations"),
                                      {{QXSOAPScheduleSystemUserUUID, alice.uuid},
                                       {QXSOAPDeviceID, alice.device},
                                       {QXSOAPProductionUUID, production},
                                       {QXSOAPLastAcceptedInvitationsUTCDate, QString()}});
    ASSERT_TRUE(accepted.isSuccess()) << qPrintable(accepted.text());
    // No request above accepts the invitation explicitly: bob has only listed the projects,
    // fetched the file and reported it downloaded. mid(1) drops the leading field, and comparing
    // all the rest also shows that no other acceptance is listed.
    EXPECT_EQ(accepted.fields().mid(1), (QStringList{bob.participant, bob.uuid}));
    // The account and device are alice's, but the participant is the one whose acceptance is being
    // taken in.
    EXPECT_TRUE(ask(QStringLiteral("updateAcceptedInvitations"), {{QXSOAPProductionUUID, production},
                                                                  {QXSOAPParticipantUUID, bob.participant},
                                                                  {QXSOAPScheduleSystemUserUUID, alice.uuid},
                                                                  {QXSOAPDeviceID, alice.device}})
                    .hasNoFailure());
    const ServiceReply contacts =
        ask(QStringLiteral("checkForUpdatedContactInfo"), {{QXSOAPScheduleSystemUserUUID, alice.uuid},
                                                           {QXSOAPDeviceID, alice.device},
                                                           {QXSOAPProductionUUID, production}});
    ASSERT_TRUE(contacts.isSuccess()) << qPrintable(contacts.text());
    EXPECT_EQ(contacts.field(1), bob.uuid);

    // A change batch from the participant, waiting for the creator, downloaded once.
    const QString batchContainer = lowerUuid();
    // Both names are used for two uploads, first the refused text and then the real batch, so that
    // a single `parse` map serves every attempt.
    const QString batchBlob = lowerUuid();
    const ServiceReply sendUpdate = ask(QStringLiteral("prepareToSendUpdate"),
                                        withPassword(bob, {{QXSOAPContainerName, batchContainer}}));
    ASSERT_TRUE(sendUpdate.hasNoFailure()) << qPrintable(sendUpdate.text());
    // A file that is no batch is refused and not taken in.
    put(sendUpdate.text(), batchContainer, batchBlob, QByteArray("~~<r~~>one change"));
    const QVariantMap parse{{QXSOAPProductionUUID, production},
                            {QXSOAPBatchUUID, lowerUuid()},
                            {QXSOAPParticipantUUID, bob.participant},
                            {QXSOAPContainerName, batchContainer},
                            {QXSOAPBlobName, batchBlob},
                            {QXSOAPScheduleSystemUserUUID, bob.uuid},
                            {QXSOAPDeviceID, bob.device}};
    // Field 1 holds an error code here, where a successful parse puts the batch number.
    EXPECT_EQ(ask(QStringLiteral("parseUpdateFile"), parse).field(1), QStringLiteral("-60083"));
    const ChangeBatch::Change change{
        QStringLiteral("U"), QStringLiteral("12/27/2026 21:00:00"), 4, lowerUuid(),
        QStringLiteral("3"), QStringLiteral("EXT. DOCK - NIGHT")};
    // Overwrites the refused blob under the same name, with the access URL from the first reply
    // still in use.
    put(sendUpdate.text(), batchContainer, batchBlob,
        ChangeBatch::uploadBatch({change}, QStringLiteral("#!")).toUtf8());
    // Sends the same batch UUID as the refused attempt. Its success shows that a refusal does not
    // use the UUID up.
    const ServiceReply parsed = ask(QStringLiteral("parseUpdateFile"), parse);
    ASSERT_TRUE(parsed.hasNoFailure()) << qPrintable(parsed.text());
    const QString batchNumber = parsed.field(1);
    // The same batch sent again is the same server batch.
    EXPECT_EQ(ask(QStringLiteral("parseUpdateFile"), parse).field(1), batchNumber);
    // Asks from the publication's batch number onwards, so what alice still lacks is bob's batch.
    const ServiceReply waiting =
        ask(QStringLiteral("checkForDataUpdates"), {{QXSOAPProductionUUID, production},
                                                    {QXSOAPLastDownloadedBatchID, published.field(1)},
                                                    {QXScheduleSystemUserUUID, alice.uuid},
                                                    {QXSOAPDeviceID, alice.device}});
    ASSERT_TRUE(waiting.hasNoFailure()) << qPrintable(waiting.text());
    EXPECT_EQ(waiting.field(1), QStringLiteral("1"));
    EXPECT_TRUE(
        ask(QStringLiteral("checkForDataUpdates"), {{QXSOAPProductionUUID, production},
                                                    {QXSOAPLastDownloadedBatchID, QStringLiteral("0")},
                                                    {QXScheduleSystemUserUUID, stranger.uuid},
                                                    {QXSOAPDeviceID, stranger.device}})
            .containsFailure());
    // Unlike the project file, an update download has its blob named by the client too, so the
    // reply needs no name or part count and the fetch below passes 1.
    const QString downloadContainer = lowerUuid();
    const QString downloadBlob = lowerUuid();
    const ServiceReply updates = ask(QStringLiteral("requestUpdatesFast"),
                                     withPassword(alice, {{QXSOAPLastUploadedBatchID, published.field(1)},
                                                          {QXSOAPLastDownloadedBatchID, published.field(1)},
                                                          {QXSOAPContainerName, downloadContainer},
                                                          {QXSOAPBlobName, downloadBlob}}));
    ASSERT_TRUE(updates.hasNoFailure()) << qPrintable(updates.text());
    // The number alice has to send as her last downloaded batch next time, as the final
    // requestUpdatesFast call does.
    EXPECT_EQ(updates.field(2), batchNumber);
    const auto downloaded = ChangeBatch::readDownloadBatch(
        QString::fromUtf8(fetch(updates.field(1), downloadContainer, downloadBlob, 1)));
    // Must be fatal, because the optional is dereferenced below.
    ASSERT_TRUE(downloaded.has_value());
    ChangeBatch::Change expected = change;
    expected.time.clear(); // the download form carries no time
    // The whole list is compared, so it also fails if the refused text or a second copy of the
    // resent batch had come along.
    EXPECT_EQ(*downloaded, QList<ChangeBatch::Change>{expected});
    EXPECT_TRUE(ask(QStringLiteral("doneDownloadingUpdates"), {{QXSOAPContainerName, downloadContainer},
                                                               {QXSOAPScheduleSystemUserUUID, alice.uuid},
                                                               {QXSOAPDeviceID, alice.device}})
                    .hasNoFailure());
    // Both batch numbers now stand at the newest batch. With nothing left to fetch, field 1
    // carries a code in place of the access URL.
    EXPECT_EQ(ask(QStringLiteral("requestUpdatesFast"),
                  withPassword(alice, {{QXSOAPLastUploadedBatchID, batchNumber},
                                       {QXSOAPLastDownloadedBatchID, batchNumber},
                                       {QXSOAPContainerName, lowerUuid()},
                                       {QXSOAPBlobName, lowerUuid()}}))
                  .field(1),
              QStringLiteral("-60063"));

    // A new whole-file copy from the creator replaces the published one; a participant may not.
    EXPECT_TRUE(ask(QStringLiteral("prepareToUploadNewCopyOfFile"),
                    withPassword(bob, {{QXSOAPContainerName, lowerUuid()}}))
                    .containsFailure());
    // Bob has just been refused with a correct password and a valid membership, so the refusal
    // rests on not being the creator.
    const QString copyContainer = lowerUuid();
    const QString newCopy = lowerUuid();
    const ServiceReply uploadCopy = ask(QStringLiteral("prepareToUploadNewCopyOfFile"),
                                        withPassword(alice, {{QXSOAPContainerName, copyContainer}}));
    ASSERT_TRUE(uploadCopy.hasNoFailure()) << qPrintable(uploadCopy.text());
    put(uploadCopy.text(), copyContainer, newCopy, QByteArray("newer copy"));
    // The upload alone changes nothing for the service; this request tells it which container and
    // blob to take in, so it has to come after `put`.
    EXPECT_TRUE(ask(QStringLiteral("newCopyOfFileUploaded"),
                    withPassword(alice, {{QXSOAPContainerName, copyContainer},
                                         {QXSOAPBlobName, newCopy},
                                         {QXSOAPNumberOfFileParts, QStringLiteral("1")}}))
                    .hasNoFailure());
    EXPECT_FALSE(cloud.blobLength(publishContainer, copyBlob));
    EXPECT_FALSE(cloud.blobLength(copyContainer, newCopy)) << "the upload's container goes at take-in";

    // The version check, a rename and the removal, after which the project is the participant's no more.
    const ServiceReply version =
        ask(QStringLiteral("checkForAppUpdates"),
            {{KORVANEProduct, QStringLiteral("KORVANEQX")}, {KORVANEPlatform, QStringLiteral("2")}});
    EXPECT_TRUE(version.hasNoFailure());
    // Checks only that a version is given, so the test does not have to change with each release.
    EXPECT_FALSE(version.field(1).isEmpty());
    EXPECT_TRUE(ask(QStringLiteral("updateDataSharingParticipantName"),
                    {{QXSOAPProductionUUID, production},
                     {QXSOAPParticipantUUID, bob.participant},
                     {QXSOAPFirstName, QStringLiteral("Robert")},
                     {QXSOAPLastName, QStringLiteral("Hale")},
                     {QXSOAPEmailAddress, QStringLiteral("bob.h@example.com")},
                     {QXSOAPScheduleSystemUserUUID, alice.uuid},
                     {QXSOAPDeviceID, alice.device}})
                    .hasNoFailure());
    // Has to come after everything that needs bob as a participant, since the two checks below
    // expect the membership to be gone.
    EXPECT_TRUE(ask(QStringLiteral("removeParticipantFromDataSharing"),
                    {{QXSOAPParticipantUUID, bob.participant},
                     {QXSOAPRemoveDataSharingOption, QStringLiteral("1")},
                     {QXSOAPProductionUUID, production},
                     {QXSOAPScheduleSystemUserUUID, alice.uuid},
                     {QXSOAPDeviceID, alice.device}})
                    .hasNoFailure());
    EXPECT_EQ(ask(QStringLiteral("getProjectsList"),
                  {{QXSOAPScheduleSystemUserUUID, bob.uuid}, {QXSOAPDeviceID, bob.device}})
                  .field(1),
              QStringLiteral("No Projects"));
    // The same form of request, with the same password, as the one that gave bob the file earlier;
    // only the removal lies between them.
    EXPECT_TRUE(
        ask(QStringLiteral("requestProjectFile"), withPassword(bob, {{QXSOAPContainerName, lowerUuid()}}))
            .containsFailure());
}

// Values that would shift a reply's fields or break a stored row are refused before anything is stored.
TEST_F(SharingRequestsTest, ValuesAreCheckedAsTheAccountValuesAre)
{
    // The first two titles hold a character that could split a reply or a row. The third is 300
    // ordinary letters, so only its length can get it refused.
    for (const QString &title :
         {QStringLiteral("Night|Train"), QStringLiteral("Night\nTrain"), QString(300, QLatin1Char('x'))}) {
        const ServiceReply refused =
            ask(QStringLiteral("registerFileCreator"), {{QXSOAPProductionUUID, production},
                                                        {QXSOAPProductionName, title},
                                                        {QXSOAPScheduleSystemUserUUID, alice.uuid},
                                                        {QXSOAPParticipantUUID, alice.participant},
                                                        {QXSOAPFileOwnerFirstName, QStringLiteral("A")},
                                                        {QXSOAPFileOwnerLastName, QStringLiteral("N")},
                                                        {QXSOAPDeviceID, alice.device}});
        // Shortened so that a failure on the 300-letter title does not flood the log.
        EXPECT_TRUE(refused.isFailure()) << qPrintable(title.left(20));
    }
    // Read once after the loop, so it covers all three refused registrations together.
    EXPECT_EQ(ask(QStringLiteral("getProjectsList"),
                  {{QXSOAPScheduleSystemUserUUID, alice.uuid}, {QXSOAPDeviceID, alice.device}})
                  .field(1),
              QStringLiteral("No Projects"));
}

// Passwords guessed through a project request count as every wrong password does: past the limit even the
// right one is refused for a while.
TEST_F(SharingRequestsTest, GuessedPasswordsOnAProjectRequestAreLimited)
{
    // Sends guess0 to guess4. All five must still get the wrong-password code, the fifth included;
    // the limit shows only on the sixth request.
    for (int i = 0; i < 5; ++i) {
        const ServiceReply wrong =
            ask(QStringLiteral("requestProjectFile"), {{QXSOAPLogin, bob.login},
                                                       {QXSOAPPassword, QStringLiteral("guess%1").arg(i)},
                                                       {QXSOAPProductionUUID, production},
                                                       {QXSOAPContainerName, lowerUuid()}});
        EXPECT_EQ(wrong.field(1), QStringLiteral("-60040")) << i;
    }
    // Carries the right password. The production was never registered in this test, so the request
    // would fail in any case; that is why the exact code is compared and not merely that it
    // failed.
    const ServiceReply limited =
        ask(QStringLiteral("requestProjectFile"), withPassword(bob, {{QXSOAPContainerName, lowerUuid()}}));
    EXPECT_EQ(limited.field(1), QStringLiteral("-60045")) << qPrintable(limited.text());
}

} // namespace
