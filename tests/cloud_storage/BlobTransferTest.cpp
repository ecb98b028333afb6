/*
 * Tests of the storage transfer code, from pure text functions up to whole backups. The first
 * tests compare signatures, access queries and blob addresses with fixed texts and need no server.
 * The fixture tests run against services started for them, and share one path: the company service
 * opens a container and hands back access parameters, BlobTransfer moves the bytes off the main
 * thread, and the service is then told about the finished backup. That order matters, since the
 * parameters come from the service's reply and a backup is registered from blobs already in the
 * storage. Results are checked on the storage side as well as in the replies.
 */
#include "platform/data/requests/BlobTransfer.h"
#include "cloud/KorvaneRequests.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/requests/StorageSignature.h"
#include "support/CloudServices.h"

#include <QElapsedTimer>
#include <QFile>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// Used for container and blob names, so that each call gives a fresh name and cases in one test do
// not meet each other's blobs. It is also used as an account identity that was never registered.
QString lowerUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

// The published HMAC-SHA256 test vectors (RFC 4231, cases 1 and 2) and the storage's own signature of a
// known request under the emulator's key.
TEST(StorageSignatureTest, HmacMatchesThePublishedVectors)
{
    // The key comes first and the message second. The key here is twenty bytes of 0x0b, made by
    // the count-and-fill constructor and not from a text.
    EXPECT_EQ(StorageSignature::hmacSha256(QByteArray(20, '\x0b'), "Hi There").toHex(),
              QByteArray("b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"));
    EXPECT_EQ(StorageSignature::hmacSha256("Jefe", "what do ya want for nothing?").toHex(),
              QByteArray("5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"));
}

// The headers and the query are given out of order on purpose: x-ms-version stands before
// x-ms-date and restype before Comp. The expected text therefore shows the sorting and not just
// the joining.
TEST(StorageSignatureTest, SharedKeyTextOrdersHeadersAndQuery)
{
    const QString text = StorageSignature::sharedKeyStringToSign(
        QStringLiteral("myaccount"), "PUT",
        QUrl(QStringLiteral("https://myaccount.blob.example/pictures?restype=container&Comp=acl")),
        {{"x-ms-version", "2021-08-06"},
         {"Content-Length", "0"},
         {"x-ms-date", "Sun, 27 Dec 2026 21:00:00 GMT"},
         {"Content-Type", "application/xml"}});
    // The verb is followed by eleven fixed header lines, of which only the content type is filled.
    // The Content-Length of 0 that was passed in leaves its line empty. Then come the x-ms headers
    // in name order, the account with the path, and the query as name:value lines, with Comp in
    // lower case and sorted before restype.
    EXPECT_EQ(text, QStringLiteral("PUT\n\n\n\n\napplication/xml\n\n\n\n\n\n\n"
                                   "x-ms-date:Sun, 27 Dec 2026 21:00:00 GMT\nx-ms-version:2021-08-06\n"
                                   "/myaccount/pictures\ncomp:acl\nrestype:container"));
    const QString query = StorageSignature::containerPolicyQuery(
        QStringLiteral("myaccount"), "key", QStringLiteral("pictures"), QStringLiteral("korvane"));
    // Only the start is compared, because the signature that follows depends on the key. The count
    // of four below also shows that the signature brings no bare ampersand into the query, which
    // would split it into more parameters.
    EXPECT_TRUE(query.startsWith(QStringLiteral("sv=2021-08-06&sr=c&si=korvane&sig=")));
    EXPECT_EQ(query.split(QLatin1Char('&')).size(), 4);
}

// The access query read from a service value: its parameters split at "&amp;", the blob query made of the
// first four; texts the storage would never issue are refused.
TEST(BlobTransferTest, AccessQueriesAsTheServicesIssueThem)
{
    // For a refused value the query stays empty and is not compared; the test then asks for an
    // error text instead.
    struct Case {
        QString value;
        bool accepted;
        QString query;
    };
    // The number of parameters decides: one is taken as it stands and four are joined. Of six, the
    // last two (e=5 and f=6) are dropped. None, two or three are refused. The %2B in the second
    // row must stay escaped, since a bare plus sign in a query can be read as a space.
    const QList<Case> cases = {
        {QStringLiteral("https://h/c?sig=abc"), true, QStringLiteral("sig=abc")},
        {QStringLiteral("https://h/c?sv=1&amp;sr=c&amp;si=p&amp;sig=x%2B"), true,
         QStringLiteral("sv=1&sr=c&si=p&sig=x%2B")},
        {QStringLiteral("https://h/c?a=1&amp;b=2&amp;c=3&amp;d=4&amp;e=5&amp;f=6"), true,
         QStringLiteral("a=1&b=2&c=3&d=4")},
        {QStringLiteral("https://h/c"), false, {}},
        {QStringLiteral("https://h/c?"), false, {}},
        {QStringLiteral("https://h/c?a=1&amp;b=2"), false, {}},
        {QStringLiteral("https://h/c?a=1&amp;b=2&amp;c=3"), false, {}},
    };
    for (const Case &c : cases) {
        QString error;
        // The result is an optional, so a refusal is an absent list and not an empty one. The
        // reason comes back through the error pointer.
        const auto parameters = BlobTransfer::accessQueryParameters(c.value, &error);
        EXPECT_EQ(parameters.has_value(), c.accepted) << qPrintable(c.value);
        if (parameters)
            EXPECT_EQ(BlobTransfer::fullQuery(*parameters), c.query);
        else
            EXPECT_FALSE(error.isEmpty());
    }
    // The endpoint's own path (/acct) is kept in front of the container, and the part number is
    // put straight after the blob name without a separator: x and 10 give x10.
    EXPECT_EQ(BlobTransfer::blobAddress(QUrl(QStringLiteral("http://127.0.0.1:1/acct")), QStringLiteral("c"),
                                        QStringLiteral("x"), 10, QStringLiteral("q=1"))
                  .toString(),
              QStringLiteral("http://127.0.0.1:1/acct/c/x10?q=1"));
}

// The upload is called straight from the test body, without the runOffMainThread that the
// fixture's helpers put around their transfers. It must return a failed result with a text.
TEST(BlobTransferTest, NeverRunsOnTheMainThread)
{
    const BlobTransferResult result =
        BlobTransfer::uploadFile(QUrl(QStringLiteral("http://127.0.0.1:9/a")), QStringLiteral("c"),
                                 QStringLiteral("b"), {QStringLiteral("q")}, QByteArray("x"));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
}

// Gives each test running services, one signed-in account and helpers for the steps of a backup.
// The helpers send the fixture's own user, so a test about another account has to build its
// request itself.
class CloudStorageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This comes before the device ID is stored below, so that the value is written to a file
        // in the test's temporary directory and not to the defaults used until then.
        UserDefaults::standard().setStorageFile(cloud.temp().filePath(QStringLiteral("defaults.ini")));
        // An empty text means the services started; otherwise it is the reason. A fatal assertion
        // in SetUp makes GoogleTest skip the test body, so no test runs without services or
        // account.
        const QString why = cloud.start();
        ASSERT_TRUE(why.isEmpty()) << qPrintable(why);
        user = cloud.createAccount(QStringLiteral("maren"), QStringLiteral("secret1"),
                                   QStringLiteral("maren@example.com"));
        ASSERT_FALSE(user.isEmpty());
        // The device belongs to the account, so this can only follow createAccount. The helpers'
        // requests are built through withSignedInDevice.
        UserDefaults::standard().setString(cloud.deviceOf(user), QXScheduleSystemDeviceID);
    }
    // TearDown runs before the fixture's members are destroyed. The shared defaults are thus taken
    // off the file under cloud.temp() while the object that gives that directory still exists.
    void TearDown() override { UserDefaults::standard().setStorageFile({}); }

    // A container the company service made for an upload, and its access parameters.
    QStringList prepareUpload(const QString &container)
    {
        const ServiceReply reply = KorvaneRequests::sendSynchronously(
            KorvaneRequests::prepareToSendBackup(
                withSignedInDevice({{KorvaneUserIdentity, user}, {QXSOAPContainerName, container}})),
            KorvaneRequests::prepareToSendBackupResult);
        // A non-fatal check, because the fatal assertions of GoogleTest can only stand in
        // functions that return void. After a failure the method goes on and may return an empty
        // list, which is why callers that index the parameters first assert that there are four.
        EXPECT_TRUE(reply.hasNoFailure()) << qPrintable(reply.text());
        return BlobTransfer::accessQueryParameters(reply.text()).value_or(QStringList{});
    }

    BlobTransferResult upload(const QString &container, const QString &blob, const QStringList &parameters,
                              const QByteArray &bytes, QList<QPair<int, int>> *progress = nullptr)
    {
        // The result is filled through a reference from the other thread and read as soon as
        // runOffMainThread returns, so the helper relies on that call waiting for the lambda to
        // end. The same holds for the progress list.
        BlobTransferResult result;
        runOffMainThread([&] {
            result = BlobTransfer::uploadFile(BlobTransfer::backupStorageEndpoint(), container, blob,
                                              parameters, bytes, [progress](int n, int count) {
                                                  // The progress list is optional; callers that leave
                                                  // it out pass null here.
                                                  if (progress)
                                                      progress->append({n, count});
                                              });
        });
        return result;
    }

    // The app's word that every part of a backup is in the storage; the service's reply.
    ServiceReply registerBackup(const QString &container, const QString &blob, int parts)
    {
        // The blob name is sent without a part number, and the count tells how to read it: with 1
        // the blob carries exactly this name, with 3 the parts are the name followed by 1, 2 and
        // 3. The production UUID is new for each call, so two registrations never share one.
        return KorvaneRequests::sendSynchronously(
            KorvaneRequests::backupSent(
                withSignedInDevice({{KorvaneUserIdentity, user},
                                    {QXSOAPContainerName, container},
                                    {QXSOAPFileName, blob},
                                    {QXSOAPProduct, QStringLiteral("KORVANE")},
                                    {QXSOAPProductionUUID, lowerUuid()},
                                    {QXSOAPProductionTitle, QStringLiteral("t")},
                                    {QXSOAPOriginalFileName, QStringLiteral("n")},
                                    {QStringLiteral("BackupDate"), QStringLiteral("12/27/2026 21:00:00")},
                                    {QStringLiteral("NumberOfParts"), QString::number(parts)}})),
            KorvaneRequests::backupSentResult);
    }

    // A blob of `blocks` times one 4 MB block and then `tail` more bytes, put in the storage through the
    // access the service gave: the storage holds its whole length while only 4 MB travel.
    bool putLargeBlob(const QString &container, const QString &blob, const QStringList &parameters,
                      int blocks, int tail)
    {
        // Number 0 gives the plain blob name. The address is kept as fully encoded text because
        // the requests below append their own parameters with an ampersand and parse the whole as
        // a URL again, and the signature must come through unchanged.
        const QString address = BlobTransfer::blobAddress(BlobTransfer::backupStorageEndpoint(), container,
                                                          blob, 0, BlobTransfer::fullQuery(parameters))
                                    .toString(QUrl::FullyEncoded);
        // Block IDs are sent in Base64, and the storage wants all IDs of one blob to have the same
        // length. Both names have nine characters, so both become twelve; a new name must keep to
        // that.
        const QByteArray big = QByteArray("block-big").toBase64();
        const QByteArray small = QByteArray("block-end").toBase64();
        QByteArray ids = "<?xml version=\"1.0\" encoding=\"utf-8\"?><BlockList>";
        // The same ID is listed once for each repetition, and every mention adds the block's
        // length to the blob. With 1024 mentions, 4 MB sent become 1024 x 4 MB = 4 GB held.
        for (int i = 0; i < blocks; ++i)
            ids += "<Latest>" + big + "</Latest>";
        if (tail > 0)
            ids += "<Latest>" + small + "</Latest>";
        ids += "</BlockList>";
        bool ok = true;
        runOffMainThread([&] {
            // Sends one block that is not yet part of a blob. The ID is percent-encoded because
            // Base64 can contain +, / and =, which have meanings of their own in a query.
            const auto putBlock = [&](const QByteArray &id, const QByteArray &bytes) {
                return BlobTransfer::send("PUT",
                                          QUrl(address + QStringLiteral("&comp=block&blockid=") +
                                               QString::fromLatin1(id.toPercentEncoding())),
                                          {{"x-ms-version", StorageSignature::Version},
                                           {"Content-Length", QByteArray::number(bytes.size())}},
                                          bytes)
                    .succeeded();
            };
            // With no blocks only the tail is sent, as for a blob of a single byte. A block that
            // the list does not name need not be uploaded.
            if (blocks > 0)
                ok = putBlock(big, QByteArray(4 * 1024 * 1024, 'x'));
            if (ok && tail > 0)
                ok = putBlock(small, QByteArray(tail, 'y'));
            // The list turns the uploaded blocks into the blob, so it must come last: the storage
            // refuses a list that names a block it does not have. It is skipped when a block
            // failed, and the method then returns false.
            ok = ok && BlobTransfer::send("PUT", QUrl(address + QStringLiteral("&comp=blocklist")),
                                          {{"x-ms-version", StorageSignature::Version},
                                           {"Content-Length", QByteArray::number(ids.size())}},
                                          ids)
                           .succeeded();
        });
        return ok;
    }

    // Also gives the temporary directory in which the defaults, the downloaded file and the
    // service's database lie.
    CloudServices cloud;
    // The identity createAccount returned for the test account, sent as KorvaneUserIdentity.
    QString user;
};

// Files at the part size and around it go as one blob or in numbered parts of exactly 52,428,800 bytes.
TEST_F(CloudStorageTest, UploadsSplitIntoPartsAtThePartSize)
{
    struct Case {
        qint64 size;
        QList<qint64> parts; // one entry: the unnumbered blob
    };
    // An empty file still makes one blob, of length 0. Exactly one part size stays a single
    // unnumbered blob, and one byte more makes a second part of 1 byte. For 120,000,000 the rest
    // is 120,000,000 - 2 x 52,428,800 = 15,142,400.
    const QList<Case> cases = {
        {0, {0}},
        {52428800, {52428800}},
        {52428801, {52428800, 1}},
        {120000000, {52428800, 52428800, 15142400}},
    };
    for (const Case &c : cases) {
        const QString container = lowerUuid();
        const QString blob = lowerUuid();
        const QStringList parameters = prepareUpload(container);
        ASSERT_EQ(parameters.size(), 4);
        QByteArray bytes(c.size, Qt::Uninitialized);
        // Only one byte in each 4096 is set and the others keep whatever the memory held, which is
        // enough because the comparison below is made with this same buffer. The first byte of the
        // second part, at 52,428,800 = 12,800 x 4096, is among those set. For size 0 the loop does
        // not run, so nothing is written to the empty array.
        for (qint64 i = 0; i < c.size; i += 4096)
            bytes[i] = char(i / 4096);
        QList<QPair<int, int>> progress;
        const BlobTransferResult sent = upload(container, blob, parameters, bytes, &progress);
        ASSERT_TRUE(sent.ok) << qPrintable(sent.error);
        EXPECT_EQ(sent.partCount, c.parts.size()) << c.size;
        if (c.parts.size() == 1) {
            EXPECT_EQ(cloud.blobLength(container, blob), c.parts.first()) << c.size;
            // This asks whether the optional holds a value, that is, whether the blob exists. A
            // blob of length 0 would still count as present.
            EXPECT_FALSE(cloud.blobLength(container, blob + QStringLiteral("1")));
            // A file that goes as one blob reports no progress at all; only numbered parts do.
            EXPECT_TRUE(progress.isEmpty());
        } else {
            EXPECT_FALSE(cloud.blobLength(container, blob));
            // Part numbers start at 1 while the lists start at 0, hence the n - 1. For three parts
            // the reports must be (1, 3), (2, 3) and (3, 3) in this order. A missing report reads
            // as (0, 0) through value() and fails the comparison instead of reaching past the end.
            for (int n = 1; n <= c.parts.size(); ++n) {
                EXPECT_EQ(cloud.blobLength(container, blob + QString::number(n)), c.parts.at(n - 1));
                EXPECT_EQ(progress.value(n - 1), qMakePair(n, int(c.parts.size())));
            }
            EXPECT_EQ(cloud.blobBytes(container, blob + QStringLiteral("2")).left(1),
                      bytes.mid(BlobTransfer::PartSize, 1));
        }
    }
}

// A HEAD names the blob's length and is answered at once. Sent as a custom verb it used to wait for a body
// that never comes, until the storage closed the connection: five seconds a look on the emulator.
TEST_F(CloudStorageTest, AHeadGivesTheLengthWithoutWaitingForABody)
{
    const QString container = lowerUuid();
    const QString blob = lowerUuid();
    const BlobTransferResult sent = upload(container, blob, prepareUpload(container), QByteArray(1000, 'k'));
    ASSERT_TRUE(sent.ok) << qPrintable(sent.error);
    // The bound of two seconds applies to each look and not to the sum. It lies below the five
    // seconds of a wait for the closing connection, so one slow look is enough to fail.
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(cloud.blobLength(container, blob), 1000);
        EXPECT_LT(timer.elapsed(), 2000);
    }
}

TEST_F(CloudStorageTest, ARefusedSignatureIsAFailureWithTheStoragesMessage)
{
    const QString container = lowerUuid();
    QStringList parameters = prepareUpload(container);
    ASSERT_EQ(parameters.size(), 4);
    // The signature is the fourth parameter. The other three stay as the service issued them, so
    // the refusal can be put down to the signature alone. The assertion above keeps this index in
    // range.
    parameters[3] = QStringLiteral("sig=AAAA");
    const BlobTransferResult sent = upload(container, lowerUuid(), parameters, QByteArray("take 1"));
    EXPECT_FALSE(sent.ok);
    EXPECT_TRUE(sent.error.contains(QStringLiteral("403"))) << qPrintable(sent.error);
    // Either the storage's error code or the wording of its message will do, but one of them must
    // have reached the error text beside the status number.
    EXPECT_TRUE(sent.error.contains(QStringLiteral("Authentication")) ||
                sent.error.contains(QStringLiteral("authenticate")))
        << qPrintable(sent.error);
}

// Three requests are refused, each for one thing that is wrong: a container name already used, an
// identity nobody registered, and a name that is not a plain container name. The rest of each
// request is in order, so a refusal points to that one thing.
TEST_F(CloudStorageTest, AStrangerCannotUseAnotherAccountsContainer)
{
    const QString container = lowerUuid();
    prepareUpload(container);
    // The same name asked for again, by anyone, is refused: a container serves one transfer.
    const ServiceReply again = KorvaneRequests::sendSynchronously(
        KorvaneRequests::prepareToSendBackup(
            withSignedInDevice({{KorvaneUserIdentity, user}, {QXSOAPContainerName, container}})),
        KorvaneRequests::prepareToSendBackupResult);
    EXPECT_TRUE(again.containsFailure());
    // The container name is fresh here, so it cannot be refused as already taken; only the
    // identity is unknown.
    const ServiceReply unknown = KorvaneRequests::sendSynchronously(
        KorvaneRequests::prepareToSendBackup(
            withSignedInDevice({{KorvaneUserIdentity, lowerUuid()}, {QXSOAPContainerName, lowerUuid()}})),
        KorvaneRequests::prepareToSendBackupResult);
    EXPECT_TRUE(unknown.containsFailure());
    // The account is the valid one again, and the name would lead out of its place if it were used
    // as a path.
    const ServiceReply badName = KorvaneRequests::sendSynchronously(
        KorvaneRequests::prepareToSendBackup(
            withSignedInDevice({{KorvaneUserIdentity, user}, {QXSOAPContainerName, QStringLiteral("../x")}})),
        KorvaneRequests::prepareToSendBackupResult);
    EXPECT_TRUE(badName.containsFailure());
}

// A backup registered, prepared for download by the service and fetched in parts over a file already there;
// a missing blob fails and leaves the old file as it was.
TEST_F(CloudStorageTest, MultiPartDownloadReplacesAnExistingFileWhole)
{
    const QString container = lowerUuid();
    const QString blob = lowerUuid();
    const QStringList parameters = prepareUpload(container);
    // Two full parts and 1000 bytes more, so three parts with a short last one.
    QByteArray bytes(BlobTransfer::PartSize * 2 + 1000, Qt::Uninitialized);
    // The pattern repeats every 251 bytes, which does not divide the part size, so the parts begin
    // at different points of it: the first with 0 and the second with 193, as 52,428,800 leaves
    // 171 and 171 x 7 leaves 193. Parts joined in the wrong order would therefore differ from the
    // original.
    for (qint64 i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7) % 251);
    const BlobTransferResult sent = upload(container, blob, parameters, bytes);
    ASSERT_TRUE(sent.ok) << qPrintable(sent.error);
    ASSERT_EQ(sent.partCount, 3);
    const ServiceReply registered = registerBackup(container, blob, 3);
    ASSERT_TRUE(registered.hasNoFailure()) << qPrintable(registered.text());
    // In a successful reply to the registration the first field is the backup's ID, which the
    // download requests below need.
    const QString backupID = registered.field(1);

    const QString downloadContainer = lowerUuid();
    const QString fileName = lowerUuid();
    const ServiceReply prepared = KorvaneRequests::sendSynchronously(
        KorvaneRequests::downloadBackup(withSignedInDevice({{KorvaneUserIdentity, user},
                                                            {QXSOAPBackupID, backupID},
                                                            {QXSOAPContainerName, downloadContainer},
                                                            {QXSOAPFileName, fileName}})),
        KorvaneRequests::downloadBackupResult);
    ASSERT_TRUE(prepared.hasNoFailure()) << qPrintable(prepared.text());
    EXPECT_EQ(prepared.field(2), QStringLiteral("3"));
    // The first field holds the address with the access query for the download container, which is
    // separate from the upload's. Calling value() on a refused query throws and so ends the test
    // here.
    const QStringList readParameters = BlobTransfer::accessQueryParameters(prepared.field(1)).value();

    const QString destination = cloud.temp().filePath(QStringLiteral("Pilot.korvaneqx"));
    {
        // The old file has three full parts, 157,286,400 bytes, and is longer than the 104,858,600
        // to come. Bytes left over from it would show in the size. The inner block closes the file
        // before the download begins.
        QFile old(destination);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(BlobTransfer::PartSize * 3, 'o'));
    }
    QList<int> parts;
    BlobTransferResult got;
    runOffMainThread([&] {
        got =
            BlobTransfer::downloadFile(BlobTransfer::backupStorageEndpoint(), downloadContainer, fileName,
                                       readParameters, 3, destination, [&](int n, int) { parts.append(n); });
    });
    ASSERT_TRUE(got.ok) << qPrintable(got.error);
    EXPECT_EQ(parts, (QList<int>{1, 2, 3}));
    {
        QFile file(destination);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.size(), bytes.size());
        // Compared inside EXPECT_TRUE so that a mismatch does not print two arrays of about 100 MB
        // each.
        EXPECT_TRUE(file.readAll() == bytes);
    }

    // A part the storage does not hold: the download fails with its message and the file stays.
    BlobTransferResult missing;
    runOffMainThread([&] {
        // Four parts are asked for where the container holds three, so the missing fourth is what
        // brings the 404. The size checked afterwards must still be that of the earlier download,
        // not of a partly written file.
        missing = BlobTransfer::downloadFile(BlobTransfer::backupStorageEndpoint(), downloadContainer,
                                             fileName, readParameters, 4, destination);
    });
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.error.contains(QStringLiteral("404"))) << qPrintable(missing.error);
    EXPECT_EQ(QFileInfo(destination).size(), bytes.size());

    // Another account is refused the backup.
    const QString stranger = cloud.createAccount(QStringLiteral("stranger"), QStringLiteral("secret2"),
                                                 QStringLiteral("s@example.com"));
    // The backup ID is the real one and the container and file names are fresh, so the request
    // differs from the accepted one above in whose identity it carries.
    const ServiceReply refused = KorvaneRequests::sendSynchronously(
        KorvaneRequests::downloadBackup(withSignedInDevice({{KorvaneUserIdentity, stranger},
                                                            {QXSOAPBackupID, backupID},
                                                            {QXSOAPContainerName, lowerUuid()},
                                                            {QXSOAPFileName, lowerUuid()}})),
        KorvaneRequests::downloadBackupResult);
    EXPECT_TRUE(refused.containsFailure());

    // The clean-up removes the download's container.
    const ServiceReply cleaned =
        KorvaneRequests::sendSynchronously(KorvaneRequests::backupDownloaded(withSignedInDevice(
                                               {{KorvaneUserIdentity, user},
                                                {QXSOAPContainerName, downloadContainer},
                                                {QXSOAPFileName, fileName},
                                                {QStringLiteral("NumberOfFiles"), QStringLiteral("3")}})),
                                           KorvaneRequests::backupDownloadedResult);
    EXPECT_TRUE(cleaned.hasNoFailure()) << qPrintable(cleaned.text());
    // Part 1 was downloaded from this container earlier, so its absence now comes from the
    // clean-up.
    EXPECT_FALSE(cloud.blobLength(downloadContainer, fileName + QStringLiteral("1")));
}

// A backup of at most 4 GB (all its parts together) is registered; one byte more, in one part or over two, is
// refused from the lengths the storage gives before a byte of it is read, and nothing is listed or kept.
TEST_F(CloudStorageTest, ABackupPastFourGigabytesIsRefusedFromItsLengthAndNothingIsKept)
{
    // The LL suffix makes the whole product 64 bits wide; 4,294,967,296 does not fit in a 32-bit
    // int.
    constexpr qint64 FourGigabytes = 4LL * 1024 * 1024 * 1024;
    // A part's length is blocks x 4 MB + tail, as putLargeBlob builds it.
    struct Part {
        int blocks;
        int tail;
    };
    struct Case {
        const char *name;
        QList<Part> parts;
        bool taken;
    };
    // The first row splits the excess so that neither part is over the limit alone: 4 GB and 1
    // byte. It is refused only if the lengths are added up. The last row shows that the limit
    // itself is still allowed.
    const Case cases[] = {
        {"one byte over in two parts", {{1024, 0}, {0, 1}}, false},
        {"one byte over in one part", {{1024, 1}}, false},
        {"exactly 4 GB", {{1024, 0}}, true},
    };
    // Opens the service's own database file, and the test only reads from it. The counts come from
    // what the service stored and not from its replies.
    Database store(cloud.temp().filePath(QStringLiteral("service/korvane-service.sqlite")));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString container = lowerUuid();
        const QString blob = lowerUuid();
        const QStringList parameters = prepareUpload(container);
        qint64 total = 0;
        for (qsizetype n = 0; n < c.parts.size(); ++n) {
            // The same naming as a real upload: no number for a single blob, otherwise numbers
            // from 1. The service finds the parts by these names.
            const QString name = c.parts.size() == 1 ? blob : blob + QString::number(n + 1);
            ASSERT_TRUE(putLargeBlob(container, name, parameters, c.parts[n].blocks, c.parts[n].tail));
            total += cloud.blobLength(container, name).value_or(0);
        }
        // Confirms the set-up before the service is asked. A length the storage could not give
        // counts as 0 above and would stop the test here.
        ASSERT_EQ(total, FourGigabytes + (c.taken ? 0 : 1));
        // Counted anew for each case, so a backup registered by an earlier case does not disturb
        // the comparison.
        const qint64 before = store.scalar(QStringLiteral("SELECT count(*) FROM backups")).toLongLong();
        QElapsedTimer asked;
        asked.start();
        const ServiceReply reply = registerBackup(container, blob, int(c.parts.size()));
        EXPECT_LT(asked.elapsed(), 10000) << "answered from the lengths, not after reading the parts";
        const qint64 after = store.scalar(QStringLiteral("SELECT count(*) FROM backups")).toLongLong();
        if (c.taken) {
            EXPECT_TRUE(reply.hasNoFailure()) << qPrintable(reply.text());
            EXPECT_EQ(after, before + 1);
            // The checks below apply to a refusal only: in an accepted reply the first field is a
            // backup ID, not an error code.
            continue;
        }
        // A refusal carries its code in the first field and its message in the second. The 4096 MB
        // in the message are the same 4 GB as the limit above.
        EXPECT_EQ(reply.field(1), QStringLiteral("-60084")) << qPrintable(reply.text());
        EXPECT_EQ(reply.field(2), QStringLiteral("The backup is larger than the service takes (4096 MB)."));
        EXPECT_EQ(after, before);
        // No copy of it is kept: the only containers the service has are the uploads it opened.
        EXPECT_EQ(store
                      .scalar(QStringLiteral("SELECT count(*) FROM storage_containers WHERE purpose = "
                                             "'backup' AND name NOT IN (SELECT container FROM backups)"))
                      .toLongLong(),
                  0);
    }
}

} // namespace
