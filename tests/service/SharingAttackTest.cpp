// Data sharing tried as an attacker would, against the real korvane-service and the storage emulator, on the
// store the suite runs on: a stranger who signs up first with a crew member's address, a participant who
// redirects a fellow's address or replaces the published copy, a removed participant who keeps writing, an
// overwrite after take-in, a batch past the size limit, requests without the caller's identity, a signed-out
// device and a replayed request. Every attempt is refused and what the others read stays as it was.

#include "ServiceSupport.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/SchedulingDatabaseTables.h"
#include "platform/data/requests/BlobTransfer.h"
#include "platform/data/requests/QXScheduleRequests.h"
#include "platform/data/requests/StorageSignature.h"
#include "platform/data/sharing/ChangeBatch.h"
#include "platform/util/StringCipher.h"
#include "service/ServiceStore.h"
#include "support/CloudServices.h"
#include "support/ScheduleServiceAsk.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>
#include <gtest/gtest.h>

#include <thread>

namespace {

// A UUID without braces is 36 characters of lowercase hex digits and hyphens, a form the storage
// accepts as a container name; uppercase letters would be refused there. The tests draw
// containers, blobs, batch UUIDs and record keys from here.
QString lowerUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

// The uppercase form is used for productions, participants and attachment contents. The
// participant status test also asks with the same UUID in lowercase and expects the same answer.
QString upperUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// This is a function pointer, so a call through it gives both the method name and the values.
const auto ask = askScheduleService;

// Tests fill this aggregate by position, so the order of the fields matters: `Member{login,
// email}` keeps the default password, and a longer list continues with password, uuid and device.
// The uuid and device stay empty until an account has been created, which is enough for someone
// who is only invited.
struct Member {
    QString login;
    QString email;
    QString password = QStringLiteral("secret1");
    QString uuid;
    QString device;
    // The initializer runs for each Member built without a participant, so two Members with the
    // same login still stand for two different invitations. A copy keeps the participant of its
    // source.
    QString participant = upperUuid();
};

// GoogleTest builds a new fixture for each test, so a test starts with its own service, accounts
// and production. Alice is the creator, Bob the participant that sharedWithBob() brings in, and
// Carol has an account but no part in the production until a test invites her.
class SharingAttackTest : public ::testing::Test {
protected:
    // The order counts: the defaults are redirected first, the service must run before accounts
    // can be created, and the direct store connection comes last. A failed ASSERT here ends the
    // setup, and GoogleTest then does not run the test body.
    void SetUp() override
    {
        UserDefaults::standard().setStorageFile(cloud.temp().filePath(QStringLiteral("defaults.ini")));
        const QString folder = cloud.temp().filePath(QStringLiteral("service"));
        const QString database = storeLocation(folder);
        // start() answers with the reason it failed, so an empty string means that the service is
        // up. With no store location the `--database` argument is left out altogether instead of
        // being passed with an empty value.
        const QString why = cloud.start(
            (database.isEmpty() ? QStringList{} : QStringList{QStringLiteral("--database"), database}) +
            extraArguments());
        ASSERT_TRUE(why.isEmpty()) << qPrintable(why);
        // The loop goes over pointers because it must fill in the fixture's own members; copies
        // would leave alice, bob and carol without uuid and device. Called without its fourth
        // argument, createAccount also leaves the address proven, as the first check of
        // AChangedAddressIsUnprovenAgain shows for Carol.
        for (Member *member : {&alice, &bob, &carol}) {
            member->uuid = cloud.createAccount(member->login, member->password, member->email);
            member->device = cloud.deviceOf(member->uuid);
            ASSERT_FALSE(member->uuid.isEmpty());
        }
        store = connectToStore(folder);
    }
    // The defaults are reached through a static call and are not held by the fixture, while the
    // file they were pointed at lies in this fixture's temporary folder. The path is therefore
    // given up at the end of each test.
    void TearDown() override { UserDefaults::standard().setStorageFile({}); }
    // SetUp calls this, not the constructor, so an override in a derived fixture takes effect. A
    // virtual call from the constructor would still reach this version.
    virtual QStringList extraArguments() const { return {}; }

    // Identity by account and device, for requests that carry no password. The three inserts
    // replace entries of the same key, so a caller who wants another device or no production has
    // to change the map after this call, as takeIn() and the removal test do.
    QVariantMap as(const Member &member, QVariantMap values) const
    {
        values.insert(QXSOAPScheduleSystemUserUUID, member.uuid);
        values.insert(QXSOAPDeviceID, member.device);
        values.insert(QXSOAPProductionUUID, production);
        return values;
    }
    // Identity by login and password. No device is set here, so one that the caller put into the
    // values stays in, which downloadScenes() relies on.
    QVariantMap withPassword(const Member &member, QVariantMap values) const
    {
        values.insert(QXSOAPLogin, member.login);
        values.insert(QXSOAPPassword, member.password);
        values.insert(QXSOAPProductionUUID, production);
        return values;
    }

    // The result is a local that the lambda fills by reference and that is read once
    // runOffMainThread returns. An access text that does not parse becomes an empty parameter
    // list, so the request still goes out without any access and the outcome shows in the result,
    // instead of an empty optional being read.
    BlobTransferResult put(const QString &accessUrl, const QString &container, const QString &blob,
                           const QByteArray &bytes)
    {
        BlobTransferResult sent;
        runOffMainThread([&] {
            sent = BlobTransfer::uploadFile(
                BlobTransfer::dataSharingStorageEndpoint(), container, blob,
                BlobTransfer::accessQueryParameters(accessUrl).value_or(QStringList{}), bytes, {}, false);
        });
        return sent;
    }
    // A blob read with an access query the service handed out; nothing when the storage refuses it.
    std::optional<QByteArray> get(const QString &accessUrl, const QString &container, const QString &blob)
    {
        // A new file name for each download keeps the bytes of an earlier one from being read in
        // place of a failed one.
        const QString path = cloud.temp().filePath(lowerUuid());
        BlobTransferResult got;
        runOffMainThread([&] {
            got = BlobTransfer::downloadFile(
                BlobTransfer::dataSharingStorageEndpoint(), container, blob,
                BlobTransfer::accessQueryParameters(accessUrl).value_or(QStringList{}), 1, path);
        });
        QFile file(path);
        // The transfer result is looked at before the file. An empty blob gives an optional
        // holding zero bytes, which is different from the nullopt of a refused read.
        if (!got.ok || !file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    }

    // Alice's production published, Bob invited and taking part; the published copy's bytes.
    QByteArray sharedWithBob()
    {
        // The steps build on each other: register the production, get access, upload the copy,
        // have it taken in, invite Bob, let him fetch. EXPECT is used throughout because ASSERT
        // returns without a value and so cannot be used in a function that returns the bytes; a
        // failure here is reported and the test goes on.
        EXPECT_TRUE(
            ask(QStringLiteral("registerFileCreator"),
                CloudServices::registrationValues(alice.uuid, alice.device, production, alice.participant))
                .isSuccess());
        // The copy is 5015 bytes, the 15 characters of the text and 5000 times the letter c. Tests
        // compare downloads with it as a whole, so a changed, cut or replaced copy shows.
        const QByteArray copy = QByteArray("SQLite format 3") + QByteArray(5000, 'c');
        const QString container = lowerUuid();
        const QString blob = lowerUuid();
        // Only the container is named when access is asked for; the blob name is told later, with
        // parsePublishedFile. For an upload the whole reply text is the access, whereas the
        // replies to downloads carry it in field 1.
        const ServiceReply access =
            ask(QStringLiteral("prepareToPublish"),
                withPassword(alice, {{QXSOAPContainerName, container}, {QXSOAPUsingPrivateDatabase, "N"}}));
        EXPECT_TRUE(access.hasNoFailure()) << qPrintable(access.text());
        EXPECT_TRUE(put(access.text(), container, blob, copy).ok);
        const ServiceReply published = ask(QStringLiteral("parsePublishedFile"),
                                           as(alice, {{QXSOAPBatchUUID, lowerUuid()},
                                                      {QXSOAPParticipantUUID, alice.participant},
                                                      {QXSOAPContainerName, container},
                                                      {QXSOAPBlobName, blob},
                                                      {QXSOAPNumberOfFileParts, QStringLiteral("1")}}));
        EXPECT_TRUE(published.hasNoFailure()) << qPrintable(published.text());
        // This is the ID of the batch that holds the published copy. Tests pass it as the last
        // batch already seen, so that a download brings only the changes sent after publishing.
        firstBatch = published.field(1);
        invite(bob);
        const QString project = lowerUuid();
        // Fetching the copy is also what accepts Bob's invitation: the participant status test
        // finds him at 99 after this step. Reporting the download as done then closes the
        // container, so the tests start without a transfer left open.
        const ServiceReply fetched =
            ask(QStringLiteral("requestProjectFile"), withPassword(bob, {{QXSOAPContainerName, project}}));
        EXPECT_TRUE(fetched.hasNoFailure()) << qPrintable(fetched.text());
        EXPECT_EQ(get(fetched.field(1), project, fetched.field(2)), copy);
        EXPECT_TRUE(ask(QStringLiteral("doneDownloadingUpdates"), as(bob, {{QXSOAPContainerName, project}}))
                        .hasNoFailure());
        return copy;
    }
    // The invitation is made by Alice for her production, so sharedWithBob() must have registered
    // that production first. Only participant, login and email of the member are used, which lets
    // a test invite someone who has no account yet.
    void invite(const Member &member)
    {
        EXPECT_TRUE(
            ask(QStringLiteral("inviteParticipant"),
                CloudServices::invitationValues(alice.uuid, alice.device, production, member.participant,
                                                QStringLiteral("Crew"), member.login, member.email))
                .isSuccess());
    }

    // A batch of one change to scene `scene`.
    static QByteArray batchText(const QString &scene)
    {
        // The fields go by position: action, time, table number, record key, column and value. The
        // scene text is the value, the part that downloadScenes() hands back, so a test recognises
        // its batch by that text. The record key is new on each call.
        const ChangeBatch::Change change{QStringLiteral("U"),
                                         QStringLiteral("12/27/2026 21:00:00"),
                                         4,
                                         lowerUuid(),
                                         QStringLiteral("3"),
                                         scene};
        return ChangeBatch::uploadBatch({change}, QStringLiteral("#!")).toUtf8();
    }

    // The names are drawn when the struct is built, and openBatch() adds the access. Passing the
    // same Upload to takeIn() twice therefore repeats the request with the same batch UUID, which
    // is how a replay is made.
    struct Upload {
        QString access;
        QString container = lowerUuid();
        QString blob = lowerUuid();
        QString batchUUID = lowerUuid();
    };
    // This opens a container but uploads nothing into it. The request names neither blob nor
    // device: the service learns of both only at take-in. A test must put() the batch between
    // openBatch() and takeIn().
    Upload openBatch(const Member &member)
    {
        Upload upload;
        const ServiceReply opened = ask(QStringLiteral("prepareToSendUpdate"),
                                        withPassword(member, {{QXSOAPContainerName, upload.container}}));
        EXPECT_TRUE(opened.hasNoFailure()) << qPrintable(opened.text());
        upload.access = opened.text();
        return upload;
    }
    ServiceReply takeIn(const Member &member, const Upload &upload, const QString &device = {})
    {
        QVariantMap values = as(member, {{QXSOAPBatchUUID, upload.batchUUID},
                                         {QXSOAPParticipantUUID, member.participant},
                                         {QXSOAPContainerName, upload.container},
                                         {QXSOAPBlobName, upload.blob}});
        // The test is for null and not for empty, to tell a device left out from one given as an
        // empty string. Left out, the member's own device from as() stands; an empty one replaces
        // it and goes to the service as it is.
        if (!device.isNull())
            values.insert(QXSOAPDeviceID, device);
        return ask(QStringLiteral("parseUpdateFile"), values);
    }
    // What `member` downloads of the others' batches after `after`: the scene texts, or the reply's
    // failure number.
    QStringList downloadScenes(const Member &member, const QString &after, const QString &device = {})
    {
        // A call asks for everything after `after` and moves no mark forward, so the same call can
        // be repeated and brings the same batches again as long as they are kept.
        const QString container = lowerUuid();
        const QString blob = lowerUuid();
        const ServiceReply updates =
            ask(QStringLiteral("requestUpdatesFast"),
                withPassword(member, {{QXSOAPLastUploadedBatchID, after},
                                      {QXSOAPLastDownloadedBatchID, after},
                                      {QXSOAPContainerName, container},
                                      {QXSOAPBlobName, blob},
                                      {QXSOAPDeviceID, device.isNull() ? member.device : device}}));
        // The code -60063, for nothing to download, comes in a reply that hasNoFailure() accepts,
        // so it has to be checked by itself. Either way the list returned holds just field 1, and
        // tests compare it with a one-element list.
        if (!updates.hasNoFailure() || updates.field(1) == QLatin1String("-60063"))
            return {updates.field(1)};
        const auto bytes = get(updates.field(1), container, blob);
        const auto changes = bytes ? ChangeBatch::readDownloadBatch(QString::fromUtf8(*bytes)) : std::nullopt;
        // The download is reported done before the result of the parsing is looked at, so its
        // container is closed even when the batch could not be fetched or read. Such a batch then
        // gives the single text `unreadable`, which no test uses as a scene.
        EXPECT_TRUE(
            ask(QStringLiteral("doneDownloadingUpdates"), as(member, {{QXSOAPContainerName, container}}))
                .hasNoFailure());
        if (!changes)
            return {QStringLiteral("unreadable")};
        QStringList scenes;
        for (const ChangeBatch::Change &change : *changes)
            scenes.append(change.value);
        return scenes;
    }

    // The statement is prepared anew on each call over the test's own connection, so polling loops
    // see what the service has written since. Values go to ?1, ?2 in the order given. A query
    // without a row gives -1, which cannot be taken for a count of zero.
    qint64 count(const QString &sql, const QVariantList &values = {})
    {
        StoreQuery query = store->prepare(sql);
        query.bindAll(values);
        return query.step() ? query.integer(0) : -1;
    }

    // Members are destroyed in reverse order, so the store connection below closes before the
    // services and their temporary folder go away. Swapping the two would leave a connection open
    // on a store whose folder is being removed.
    CloudServices cloud;
    std::unique_ptr<StoreConnection> store;
    Member alice{QStringLiteral("alice.sup"), QStringLiteral("alice@example.com")};
    Member bob{QStringLiteral("bob.h"), QStringLiteral("bob.h@example.com")};
    Member carol{QStringLiteral("carol"), QStringLiteral("carol@example.com")};
    // A new production for each test keeps the counts and lists of one test apart from another's,
    // even where a store is used again.
    QString production = upperUuid();
    // Empty until sharedWithBob() has published the copy, so a test that downloads changes has to
    // call that first.
    QString firstBatch;
};

TEST_F(SharingAttackTest, ASignUpWithAnInviteesAddressSeesAndTakesNothingUntilTheAddressIsProven)
{
    sharedWithBob();
    // Mallory signs up first with Dana's address; Dana is invited after.
    const QString dana = QStringLiteral("dana.grip@example.com");
    // The last argument, false, leaves the address unproven. The account then holds Dana's address
    // in the same way as any sign-up that has not yet entered the code from the mailbox.
    const QString mallory =
        cloud.createAccount(QStringLiteral("mallory"), QStringLiteral("secret1"), dana, false);
    ASSERT_FALSE(mallory.isEmpty());
    const Member malloryMember{QStringLiteral("mallory"), dana, QStringLiteral("secret1"), mallory,
                               cloud.deviceOf(mallory)};
    invite(malloryMember);

    // Field 1 is either the text `No Projects` or the UUID of the production, so one comparison
    // tells whether the invitation counts for this account.
    const auto listed = [&] {
        return ask(QStringLiteral("getProjectsList"),
                   {{QXSOAPScheduleSystemUserUUID, mallory}, {QXSOAPDeviceID, malloryMember.device}})
            .field(1);
    };
    EXPECT_EQ(listed(), QStringLiteral("No Projects"));
    const ServiceReply taken = ask(QStringLiteral("requestProjectFile"),
                                   withPassword(malloryMember, {{QXSOAPContainerName, lowerUuid()}}));
    // Hiding the production from the list would not be enough, since the copy can be asked for
    // directly. Field 2 of the refusal is the text for the user and has to name the menu item
    // where the address can be proven.
    EXPECT_EQ(taken.field(1), QStringLiteral("-60046")) << qPrintable(taken.text());
    EXPECT_TRUE(taken.field(2).contains(QStringLiteral("Account > Update Account Information...")))
        << qPrintable(taken.text());
    // Guessing the code that went to Dana's mailbox: a few tries, then even the right code is no good.
    const QString code = cloud.verificationCode(mallory);
    // The code is read before the guesses begin, so the attempt after them uses one that was right
    // when it was sent. Five wrong guesses use it up, and the right code then gets the same -60047
    // as a wrong one.
    ASSERT_FALSE(code.isEmpty());
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(
            cloud.proveAddress(mallory, QStringLiteral("guess%1").arg(i)).startsWith("Failure|-60047"));
    EXPECT_TRUE(cloud.proveAddress(mallory, code).startsWith(QLatin1String("Failure|-60047")));
    EXPECT_EQ(listed(), QStringLiteral("No Projects"));
    // No participant row may be tied to the account by now, not even by the refused fetch or the
    // failed guesses.
    EXPECT_EQ(
        count(QStringLiteral("SELECT count(*) FROM production_participants WHERE user_uuid = ?1"), {mallory}),
        0);
    // The code the mailbox's owner asks for again proves the address, and then the invitation counts.
    EXPECT_EQ(cloud.proveAddress(mallory, QString()), QStringLiteral("SUCCESS|0"));
    // The code has to be read again here, because the one read before the guesses is no longer
    // accepted.
    EXPECT_EQ(cloud.proveAddress(mallory, cloud.verificationCode(mallory)), QStringLiteral("SUCCESS|1"));
    EXPECT_EQ(listed(), production);
}

TEST_F(SharingAttackTest, AChangedAddressIsUnprovenAgain)
{
    // The reply has three fields: SUCCESS, then 1 for a proven address or 0 for an unproven one,
    // then the address itself.
    const ServiceReply status =
        ask(QStringLiteral("getEmailAddressStatus"),
            {{QXSOAPScheduleSystemUserUUID, carol.uuid}, {QXSOAPDeviceID, carol.device}});
    EXPECT_EQ(status.fields(), (QStringList{"SUCCESS", "1", carol.email}));
    QVariantMap update =
        CloudServices::accountValues(carol.login, carol.password, QStringLiteral("c@example.org"));
    update.insert(QXSOAPScheduleSystemUserUUID, carol.uuid);
    update.insert(QXSOAPNewPassword, QString());
    // The change goes through the app's own request builder and result reader, not through ask(),
    // so the form that the app sends is what gets tested.
    ASSERT_TRUE(
        QXScheduleRequests::sendSynchronously(QXScheduleRequests::updateScheduleSystemAccountInfo(update),
                                              QXScheduleRequests::updateScheduleSystemAccountInfoResult)
            .isSuccess());
    EXPECT_EQ(ask(QStringLiteral("getEmailAddressStatus"),
                  {{QXSOAPScheduleSystemUserUUID, carol.uuid}, {QXSOAPDeviceID, carol.device}})
                  .fields(),
              (QStringList{"SUCCESS", "0", QStringLiteral("c@example.org")}));
    // No new code is asked for here. The change of address sends one by itself, and that code
    // proves the new address.
    EXPECT_EQ(cloud.proveAddress(carol.uuid, cloud.verificationCode(carol.uuid)),
              QStringLiteral("SUCCESS|1"));
}

// Every message in the service's outbox for one account: the address it went to and the code it holds.
QList<QPair<QString, QString>> codesSentTo(CloudServices &cloud, const QString &userUUID)
{
    // Without the multiline option ^ matches only at the very start, so the address comes from the
    // first line of the message. The dot stops at the end of that line, while [\s\S]* runs across
    // lines up to the code.
    static const QRegularExpression form(QStringLiteral("^To: (.*)\n[\\s\\S]*verification code is (\\S+)"));
    QList<QPair<QString, QString>> sent;
    const QDir outbox(cloud.temp().filePath(QStringLiteral("service/outbox")));
    // The outbox files end in the account's UUID, which picks out one account. They are sorted by
    // name, and callers that want the newest message take the last entry, so the order of the
    // names has to follow the order of sending.
    for (const QString &name :
         outbox.entryList({QLatin1Char('*') + userUUID + QStringLiteral(".txt")}, QDir::Files, QDir::Name)) {
        QFile file(outbox.filePath(name));
        // A file that cannot be opened, or that holds no code in this form, is passed over; the
        // list then is shorter by one and no error is reported.
        const auto match = file.open(QIODevice::ReadOnly) ? form.match(QString::fromUtf8(file.readAll()))
                                                          : QRegularExpressionMatch();
        if (match.hasMatch())
            sent.append({match.captured(1), match.captured(2)});
    }
    return sent;
}

// Login and password stay as they are and only the address differs. The function uses nothing of
// the fixture, so the test below can run it on a second thread while the main thread asks for a
// code.
ServiceReply updateAddress(const Member &member, const QString &email)
{
    QVariantMap update = CloudServices::accountValues(member.login, member.password, email);
    update.insert(QXSOAPScheduleSystemUserUUID, member.uuid);
    update.insert(QXSOAPNewPassword, QString());
    return QXScheduleRequests::sendSynchronously(QXScheduleRequests::updateScheduleSystemAccountInfo(update),
                                                 QXScheduleRequests::updateScheduleSystemAccountInfoResult);
}

TEST_F(SharingAttackTest, ACodeAskedForWhileTheAddressChangesProvesOnlyTheAddressItWentTo)
{
    sharedWithBob();
    // How long an address change and a request for a new code take here: the new code is asked for so
    // that it reads the address before the change is written and stores its code after.
    QElapsedTimer clock;
    // Carol serves as the measure: restart() gives the time of her address change and starts the
    // clock again, so elapsed() then holds only the request for a code. Her new address is
    // unproven at that point, so a code really is asked for.
    clock.start();
    ASSERT_TRUE(updateAddress(carol, QStringLiteral("carol2@example.com")).isSuccess());
    const qint64 changeTakes = clock.restart();
    cloud.proveAddress(carol.uuid, QString());
    const qint64 codeTakes = clock.elapsed();
    int proven = 0;
    const int rounds = 9;
    for (int round = 0; round < rounds; ++round) {
        const QString dana = QStringLiteral("dana.grip%1@example.com").arg(round);
        // Only the invitation exists for this address. The temporary Member supplies a participant
        // UUID of its own in each round.
        invite(Member{QStringLiteral("dana"), dana});
        // Mallory, signed up with a mailbox of her own, moves to Dana's address and asks for a new code as
        // the change goes through, hoping that it comes to her old mailbox.
        Member mallory{QStringLiteral("mallory%1").arg(round),
                       QStringLiteral("mallory%1@example.net").arg(round)};
        // The account is left unproven, and its sign-up code goes to Mallory's own mailbox. That
        // message is there whatever the race brings, so the search for a code below finds at least
        // one.
        mallory.uuid = cloud.createAccount(mallory.login, mallory.password, mallory.email, false);
        mallory.device = cloud.deviceOf(mallory.uuid);
        ASSERT_FALSE(mallory.uuid.isEmpty());
        ServiceReply changed;
        // The thread shares `mallory` and `changed` by reference. Nothing changes `mallory` while
        // it runs, and `changed` is read only after join().
        std::thread change([&] { changed = updateAddress(mallory, dana); });
        // The pause ends a quarter, a half or three quarters of a code request before the change
        // is expected to finish. With 200 ms for a change and 80 ms for a code, rounds 0, 1 and 2
        // wait 180, 160 and 140 ms, and nine rounds try each offset three times. The floor of zero
        // matters because a negative value cast to ulong would sleep almost forever.
        QThread::msleep(ulong(std::max<qint64>(0, changeTakes - codeTakes * (1 + round % 3) / 4)));
        cloud.proveAddress(mallory.uuid, QString());
        change.join();
        ASSERT_TRUE(changed.isSuccess()) << qPrintable(changed.text());
        QString code;
        // Messages that went to Dana's address are left out, since Mallory could not read them.
        // The loop runs to the end and so keeps the last match.
        for (const auto &[to, sent] : codesSentTo(cloud, mallory.uuid))
            if (to == mallory.email)
                code = sent; // the newest that reached her own mailbox
        ASSERT_FALSE(code.isEmpty());
        // By now the account's address is Dana's, so a code that went to the old mailbox must not
        // prove it. Successes are counted and not asserted at once, so that all rounds run and the
        // printed figure covers them.
        if (cloud.proveAddress(mallory.uuid, code) == QLatin1String("SUCCESS|1"))
            ++proven;
        const ServiceReply listed =
            ask(QStringLiteral("getProjectsList"),
                {{QXSOAPScheduleSystemUserUUID, mallory.uuid}, {QXSOAPDeviceID, mallory.device}});
        EXPECT_EQ(listed.field(1), QStringLiteral("No Projects")) << "round " << round;
    }
    std::printf("[figures] address races: %d of %d rounds proven under the invitee's address\n", proven,
                rounds);
    EXPECT_EQ(proven, 0);
    // The one row at status 99 is Bob's, from fetching the copy in sharedWithBob(). A second one
    // would mean that some round had taken up an invitation to Dana.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM production_participants WHERE status = 99")), 1);
}

TEST_F(SharingAttackTest, InvitationsMatchAnAddressInAsciiCaseOnly)
{
    sharedWithBob();
    struct Case {
        const char *name;
        QString invited;
        QString proven;
        bool matches;
    };
    // Full Unicode case folding turns the sharp s into ss and the Kelvin sign U+212A into k, so a
    // folding comparison would match the first two pairs although they are different mailboxes.
    // The third pair differs only in ASCII letters and has to match.
    const QList<Case> cases = {
        {"sharp s for ss", QStringLiteral("anna@strasse.example"), QStringLiteral("anna@stra\u00DFe.example"),
         false},
        {"Kelvin sign for K", QStringLiteral("kate@example.org"), QStringLiteral("\u212Aate@example.org"),
         false},
        {"ASCII case", QStringLiteral("Lee.Roy@Example.ORG"), QStringLiteral("lee.roy@example.org"), true},
    };
    int n = 0;
    for (const Case &one : cases) {
        Member invitee{QStringLiteral("invitee%1").arg(++n), one.proven};
        // The invited Member has a participant UUID different from the invitee's, although the
        // login is the same. The account can reach the invitation only by its address, and the
        // first two cases show that an equal login does not do it.
        invite(Member{invitee.login, one.invited});
        // createAccount leaves this address proven, so a refusal in the first two cases comes from
        // the comparison of addresses and not from a missing proof.
        invitee.uuid = cloud.createAccount(invitee.login, invitee.password, one.proven);
        invitee.device = cloud.deviceOf(invitee.uuid);
        ASSERT_FALSE(invitee.uuid.isEmpty()) << one.name;
        const ServiceReply listed =
            ask(QStringLiteral("getProjectsList"),
                {{QXSOAPScheduleSystemUserUUID, invitee.uuid}, {QXSOAPDeviceID, invitee.device}});
        EXPECT_EQ(listed.field(1), one.matches ? production : QStringLiteral("No Projects")) << one.name;
        const ServiceReply taken = ask(QStringLiteral("requestProjectFile"),
                                       withPassword(invitee, {{QXSOAPContainerName, lowerUuid()}}));
        // The list and the fetch are checked separately, since both have to use the same
        // comparison: a production that is not listed must not be handed out either.
        EXPECT_EQ(taken.hasNoFailure(), one.matches) << one.name << ": " << qPrintable(taken.text());
    }
    // An address proven at one mailbox and changed to one that only folds to it is unproven again.
    Member mallory{QStringLiteral("mallory"), QStringLiteral("otto@strasse.example")};
    mallory.uuid = cloud.createAccount(mallory.login, mallory.password, mallory.email);
    mallory.device = cloud.deviceOf(mallory.uuid);
    invite(Member{QStringLiteral("otto"), QStringLiteral("otto@stra\u00DFe.example")});
    // If the service took the two spellings for one address, it would see no change here and keep
    // the proof, and the invitation to the new spelling would then be open to this account.
    ASSERT_TRUE(updateAddress(mallory, QStringLiteral("otto@stra\u00DFe.example")).isSuccess());
    EXPECT_EQ(ask(QStringLiteral("getEmailAddressStatus"),
                  {{QXSOAPScheduleSystemUserUUID, mallory.uuid}, {QXSOAPDeviceID, mallory.device}})
                  .field(1),
              QStringLiteral("0"));
    EXPECT_TRUE(
        ask(QStringLiteral("requestProjectFile"), withPassword(mallory, {{QXSOAPContainerName, lowerUuid()}}))
            .containsFailure());
}

TEST_F(SharingAttackTest, NewCodesToOneAddressAreLimited)
{
    const Member dana{QStringLiteral("dana"), QStringLiteral("dana@example.com")};
    // The sign-up itself sends one message, which counts towards the total checked below.
    const QString uuid = cloud.createAccount(dana.login, dana.password, dana.email, false);
    ASSERT_FALSE(uuid.isEmpty());
    int refused = 0;
    for (int i = 0; i < 30; ++i)
        if (cloud.proveAddress(uuid, QString()).startsWith(QLatin1String("Failure|-60045")))
            ++refused;
    const qsizetype sent = codesSentTo(cloud, uuid).size();
    std::printf("[figures] new codes: 30 asked, %lld messages sent, %d refused\n", qlonglong(sent), refused);
    EXPECT_LE(sent, 5);
    // Sign-up and 30 requests make 31 occasions for a message, and each must end as a message or
    // as a refusal with -60045. With 5 messages in the outbox, for example, 26 requests must have
    // been refused.
    EXPECT_EQ(refused, 30 + 1 - int(sent));
    // The last code sent still proves the address.
    EXPECT_EQ(cloud.proveAddress(uuid, cloud.verificationCode(uuid)), QStringLiteral("SUCCESS|1"));
}

TEST_F(SharingAttackTest, AParticipantChangesNeitherAFellowsAddressNorThePublishedCopy)
{
    const QByteArray copy = sharedWithBob();
    invite(carol);
    // `who` signs the request and `whom` is the participant it changes, so the same lambda covers
    // a fellow, oneself and the creator.
    const auto rename = [&](const Member &who, const Member &whom, const QString &email) {
        return ask(QStringLiteral("updateDataSharingParticipantName"),
                   as(who, {{QXSOAPParticipantUUID, whom.participant},
                            {QXSOAPFirstName, QStringLiteral("Mal")},
                            {QXSOAPLastName, QStringLiteral("Lory")},
                            {QXSOAPEmailAddress, email}}));
    };
    // Bob redirects Carol's invitation to an address of his own.
    EXPECT_EQ(rename(bob, carol, QStringLiteral("bob.h@example.com")).field(1), QStringLiteral("-60064"));
    // The refusal alone is not enough: the row must still hold Carol's own address, as the
    // invitation follows that address.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM production_participants WHERE participant_uuid = ?1"
                                   " AND email = ?2"),
                    {carol.participant, carol.email}),
              1);
    // His own name and address are his to change; the creator changes anyone's.
    EXPECT_TRUE(rename(bob, bob, bob.email).isSuccess());
    EXPECT_TRUE(rename(alice, carol, carol.email).isSuccess());

    // Bob replaces the copy every new participant starts from.
    const QString container = lowerUuid();
    EXPECT_EQ(ask(QStringLiteral("prepareToUploadNewCopyOfFile"),
                  withPassword(bob, {{QXSOAPContainerName, container}}))
                  .field(1),
              QStringLiteral("-60060"));
    // The second step is tried without the first having succeeded, because a caller could leave
    // the first out. Both have to check the right to replace the copy for themselves.
    EXPECT_EQ(
        ask(QStringLiteral("newCopyOfFileUploaded"), withPassword(bob, {{QXSOAPContainerName, container},
                                                                        {QXSOAPBlobName, lowerUuid()},
                                                                        {QXSOAPNumberOfFileParts, "1"}}))
            .field(1),
        QStringLiteral("-60060"));
    // Asking for a code is answered with 1 here, which shows that Carol's address is still proven
    // after the renames. Her fetch below depends on that.
    EXPECT_EQ(cloud.proveAddress(carol.uuid, QString()), QStringLiteral("SUCCESS|1"));
    const QString project = lowerUuid();
    const ServiceReply fetched =
        ask(QStringLiteral("requestProjectFile"), withPassword(carol, {{QXSOAPContainerName, project}}));
    ASSERT_TRUE(fetched.hasNoFailure()) << qPrintable(fetched.text());
    EXPECT_EQ(get(fetched.field(1), project, fetched.field(2)), copy);
}

TEST_F(SharingAttackTest, ATakenInBatchCannotBeOverwrittenAndRequestsCarryTheCallersIdentity)
{
    sharedWithBob();
    Upload upload = openBatch(bob);
    ASSERT_TRUE(put(upload.access, upload.container, upload.blob, batchText(QStringLiteral("EXT. DOCK"))).ok);
    // Without Bob's identity, or from a device he signed out of, nothing is taken in.
    const ServiceReply second =
        ask(QStringLiteral("validateLogin"), {{QXSOAPLogin, bob.login},
                                              {QXSOAPPassword, bob.password},
                                              {QXSOAPScheduleSystemUserUUID, bob.uuid},
                                              {QXSOAPDeviceID, QString()},
                                              {QXSOAPAppNumber, "3"},
                                              {QXSOAPDeviceType, "1"}});
    ask(QStringLiteral("logout"), {{QXSOAPScheduleSystemUserUUID, bob.uuid},
                                   {QXSOAPDeviceID, second.field(2)},
                                   {QXSOAPAppNumber, "3"},
                                   {QXSOAPDeviceType, "1"}});
    // The three devices are an empty one, the one signed out and one that belongs to another
    // account. The batch is already in the storage, so the refusal is about the identity and not
    // about a missing upload.
    for (const QString &device : {QString(""), second.field(2), carol.device})
        EXPECT_EQ(takeIn(bob, upload, device).field(1), QStringLiteral("-60043")) << qPrintable(device);
    // Carol, signed in as herself, cannot take Bob's upload in either.
    EXPECT_TRUE(takeIn(carol, upload).containsFailure());
    // Rows with whole_file = 0 are the batches of changes, so the published copy from
    // sharedWithBob() is not counted. The refused take-ins must have recorded none.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM change_batches WHERE whole_file = 0")), 0);

    const ServiceReply taken = takeIn(bob, upload);
    ASSERT_TRUE(taken.hasNoFailure()) << qPrintable(taken.text());
    // The same request again is the same batch, and nothing more.
    EXPECT_EQ(takeIn(bob, upload).field(1), taken.field(1));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM change_batches WHERE whole_file = 0")), 1);
    // The upload's query writes nothing any more: what the others download is what was checked.
    EXPECT_FALSE(put(upload.access, upload.container, upload.blob, QByteArray("garbage")).ok);
    EXPECT_FALSE(put(upload.access, upload.container, lowerUuid(), QByteArray("more")).ok);
    EXPECT_EQ(downloadScenes(alice, firstBatch), QStringList{QStringLiteral("EXT. DOCK")});

    // A download is reported done only by the account it was made for.
    const QString container = lowerUuid();
    // This download is opened by hand, not through downloadScenes(), which would report it done
    // itself and leave nothing to try.
    const ServiceReply updates = ask(QStringLiteral("requestUpdatesFast"),
                                     withPassword(alice, {{QXSOAPLastUploadedBatchID, firstBatch},
                                                          {QXSOAPLastDownloadedBatchID, firstBatch},
                                                          {QXSOAPContainerName, container},
                                                          {QXSOAPBlobName, lowerUuid()}}));
    ASSERT_TRUE(updates.hasNoFailure());
    // The first caller is a real participant, but not the one the download was made for; the
    // second names the right account with an empty device. Afterwards the container's row must
    // still be there, or one caller could cut off another's download.
    for (const QVariantMap &values :
         {as(bob, {{QXSOAPContainerName, container}}), QVariantMap{{QXSOAPContainerName, container},
                                                                   {QXSOAPScheduleSystemUserUUID, alice.uuid},
                                                                   {QXSOAPDeviceID, QString()}}})
        EXPECT_TRUE(ask(QStringLiteral("doneDownloadingUpdates"), values).containsFailure());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM storage_containers WHERE name = ?1"), {container}),
              1);
}

TEST_F(SharingAttackTest, ARemovedParticipantWritesAndReadsNothingMore)
{
    sharedWithBob();
    // The upload and the download are both opened while Bob still takes part, so their access
    // queries were rightly given out. What is tested is that the removal ends them, not that new
    // ones are refused.
    Upload upload = openBatch(bob);
    const QString project = lowerUuid();
    const ServiceReply fetched =
        ask(QStringLiteral("requestProjectFile"), withPassword(bob, {{QXSOAPContainerName, project}}));
    ASSERT_TRUE(fetched.hasNoFailure());
    ASSERT_TRUE(ask(QStringLiteral("removeParticipantFromDataSharing"),
                    as(alice, {{QXSOAPParticipantUUID, bob.participant},
                               {QXSOAPRemoveDataSharingOption, QStringLiteral("1")}}))
                    .isSuccess());
    // The container opened before the removal takes nothing, and the service takes nothing from it.
    EXPECT_FALSE(
        put(upload.access, upload.container, upload.blob, batchText(QStringLiteral("INT. LATE"))).ok);
    EXPECT_EQ(takeIn(bob, upload).field(1), QStringLiteral("-60060"));
    // The download query handed out before reads the production no more.
    EXPECT_FALSE(get(fetched.field(1), project, fetched.field(2)));
    // Alice gets the code for nothing to download, so Bob's late batch has not reached the others
    // by any path.
    EXPECT_EQ(downloadScenes(alice, firstBatch), QStringList{QStringLiteral("-60063")});
}

TEST_F(SharingAttackTest, ABatchPastTheLimitIsRefusedFromItsLengthWithoutBeingRead)
{
    sharedWithBob();
    Upload upload = openBatch(bob);
    // 1 GB in the storage made of one 4 MB block named 256 times: the service must not read it to refuse it.
    const auto parameters = BlobTransfer::accessQueryParameters(upload.access).value_or(QStringList{});
    // The address already carries the access query, so further parameters can be joined to it with
    // &. It is kept fully encoded because it is extended as text and parsed again, and escapes
    // inside the signature must come through unchanged.
    const QString address =
        BlobTransfer::blobAddress(BlobTransfer::dataSharingStorageEndpoint(), upload.container, upload.blob,
                                  0, BlobTransfer::fullQuery(parameters))
            .toString(QUrl::FullyEncoded);
    // The storage wants block IDs in base64. These ten bytes give 16 characters ending in ==,
    // which is why the ID is percent-encoded before it goes into the query.
    const QByteArray blockId = QByteArray("block-0001").toBase64();
    QByteArray ids = "<?xml version=\"1.0\" encoding=\"utf-8\"?><BlockList>";
    for (int i = 0; i < 256; ++i)
        ids += "<Latest>" + blockId + "</Latest>";
    ids += "</BlockList>";
    BlobResponse block;
    BlobResponse list;
    runOffMainThread([&] {
        const QByteArray bytes(4 * 1024 * 1024, 'x');
        // A block sent with comp=block is only staged, and the blob comes into being when
        // comp=blocklist names it. The order is therefore fixed. Only 4 MB travel, yet 256 entries
        // of 4 MB make a blob of 1024 MB.
        block = BlobTransfer::send("PUT",
                                   QUrl(address + QStringLiteral("&comp=block&blockid=") +
                                        QString::fromLatin1(blockId.toPercentEncoding())),
                                   {{"x-ms-version", StorageSignature::Version},
                                    {"Content-Length", QByteArray::number(bytes.size())}},
                                   bytes);
        list = BlobTransfer::send(
            "PUT", QUrl(address + QStringLiteral("&comp=blocklist")),
            {{"x-ms-version", StorageSignature::Version}, {"Content-Length", QByteArray::number(ids.size())}},
            ids);
    });
    ASSERT_TRUE(block.succeeded()) << qPrintable(block.failureText());
    ASSERT_TRUE(list.succeeded()) << qPrintable(list.failureText());
    // This makes sure that the storage really reports the full gigabyte. Without it, a block list
    // that was understood differently could leave a small blob and the refusal below would prove
    // nothing.
    ASSERT_EQ(cloud.blobLength(upload.container, upload.blob), 1024LL * 1024 * 1024);

    QElapsedTimer asked;
    asked.start();
    const ServiceReply refused = takeIn(bob, upload);
    // The bound is generous, for slow machines. The error code and the limit named in the message
    // show the cause of the refusal, and the time shows that the length alone led to it.
    EXPECT_LT(asked.elapsed(), 10000) << "refused from its length, not after reading it";
    EXPECT_EQ(refused.field(1), QStringLiteral("-60084")) << qPrintable(refused.text());
    EXPECT_TRUE(refused.field(2).contains(QStringLiteral("16 MB"))) << qPrintable(refused.text());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM change_batches WHERE whole_file = 0")), 0);
}

TEST_F(SharingAttackTest, OneAccountsMachinesShareItsChangesAndNoneGetsItsOwnBack)
{
    sharedWithBob();
    // Bob's second machine.
    const ServiceReply laptop =
        ask(QStringLiteral("validateLogin"), {{QXSOAPLogin, bob.login},
                                              {QXSOAPPassword, bob.password},
                                              {QXSOAPScheduleSystemUserUUID, bob.uuid},
                                              {QXSOAPDeviceID, QString()},
                                              {QXSOAPAppNumber, "3"},
                                              {QXSOAPDeviceType, "1"}});
    const QString second = laptop.field(2);
    ASSERT_FALSE(second.isEmpty());
    ASSERT_NE(second, bob.device);
    // Field 1 is the number of batches waiting for this device after the published copy. The
    // request takes the account under `QXScheduleSystemUserUUID`, a different key from the one
    // as() uses.
    const auto pending = [&](const QString &device) {
        return ask(QStringLiteral("checkForDataUpdates"), {{QXSOAPProductionUUID, production},
                                                           {QXSOAPLastDownloadedBatchID, firstBatch},
                                                           {QXScheduleSystemUserUUID, bob.uuid},
                                                           {QXSOAPDeviceID, device}})
            .field(1);
    };
    // One change from each machine.
    Upload fromDesk = openBatch(bob);
    ASSERT_TRUE(
        put(fromDesk.access, fromDesk.container, fromDesk.blob, batchText(QStringLiteral("DESK"))).ok);
    ASSERT_TRUE(takeIn(bob, fromDesk).hasNoFailure());
    // The batch was sent from Bob's first device, so it waits for the second one and not for its
    // sender. Counting by account would show 0 for both, and counting every batch would show 1 for
    // both.
    EXPECT_EQ(pending(second), QStringLiteral("1"));
    EXPECT_EQ(pending(bob.device), QStringLiteral("0"));
    Upload fromLaptop = openBatch(bob);
    ASSERT_TRUE(
        put(fromLaptop.access, fromLaptop.container, fromLaptop.blob, batchText(QStringLiteral("LAPTOP")))
            .ok);
    // The upload was opened with login and password only. The device given here, at take-in, is
    // what marks the batch as the laptop's.
    ASSERT_TRUE(takeIn(bob, fromLaptop, second).hasNoFailure());

    EXPECT_EQ(downloadScenes(bob, firstBatch, second), QStringList{QStringLiteral("DESK")});
    EXPECT_EQ(downloadScenes(bob, firstBatch), QStringList{QStringLiteral("LAPTOP")});
    EXPECT_EQ(downloadScenes(alice, firstBatch),
              (QStringList{QStringLiteral("DESK"), QStringLiteral("LAPTOP")}));
    // A machine of another account is no machine of Bob's.
    EXPECT_EQ(downloadScenes(bob, firstBatch, carol.device), QStringList{QStringLiteral("-60043")});
}

TEST_F(SharingAttackTest, ABatchTheAppCouldNotApplyIsRefusedAndOneFullOfTagsStopsNoDownload)
{
    sharedWithBob();
    // Each call opens a new upload, so the refusal of one batch cannot affect the next. The put
    // must succeed in any case: the storage takes whatever bytes it is sent, and judging them is
    // left to the take-in.
    const auto sendBatch = [&](const QList<ChangeBatch::Change> &changes) {
        Upload upload = openBatch(bob);
        EXPECT_TRUE(put(upload.access, upload.container, upload.blob,
                        ChangeBatch::uploadBatch(changes, QStringLiteral("#!")).toUtf8())
                        .ok);
        return takeIn(bob, upload);
    };
    const QString time = QStringLiteral("12/27/2026 21:00:00");
    // Every tag of every separator the service could draw.
    QString tags;
    // Twelve characters in two places and four kinds make 576 tags of five characters, 2880
    // characters in all. Whichever pair the service picks to frame the download, the value holds
    // the same tags, so it has to be kept apart from the framing.
    const QString characters = QStringLiteral("!#$%&*+=?@^~");
    for (const QChar a : characters)
        for (const QChar b : characters)
            for (const char kind : {'e', 'r', 'c', 'v'})
                tags += QStringLiteral("<%1%2%3>").arg(QLatin1Char(kind)).arg(a).arg(b);
    const ChangeBatch::Change tagged{QStringLiteral("U"), time, 4, lowerUuid(), QStringLiteral("3"), tags};
    const ServiceReply taggedReply = sendBatch({tagged});
    EXPECT_TRUE(taggedReply.hasNoFailure()) << qPrintable(taggedReply.text());

    struct Refused {
        const char *name;
        ChangeBatch::Change change;
    };
    // Each entry differs from a valid change in one respect, following the order action, time,
    // table, key, column, value. An insert has no column of its own and names its columns within
    // the value, as `9999<v&&>x` does for column 9999.
    const QList<Refused> refused = {
        {"table 9999", {QStringLiteral("U"), time, 9999, lowerUuid(), QStringLiteral("3"), "x"}},
        {"column 9999", {QStringLiteral("U"), time, 4, lowerUuid(), QStringLiteral("9999"), "x"}},
        {"an insert with a junk payload", {QStringLiteral("I"), time, 4, lowerUuid(), {}, "junk"}},
        {"an insert naming column 9999",
         {QStringLiteral("I"), time, 4, lowerUuid(), {}, QStringLiteral("9999<v&&>x")}},
        {"an attachment content for a scene",
         {QStringLiteral("U"), time, 4, lowerUuid(), ChangeBatch::FileContentColumn, lowerUuid()}},
        {"a record key holding tags",
         {QStringLiteral("D"), time, 4, QStringLiteral("k<e$$><r$$><c$$><v$$>"), {}, lowerUuid()}},
    };
    for (const Refused &one : refused) {
        // The valid change goes first, so the message has to point at the second one. It also
        // shows that a batch is refused as a whole: its good first change must not be recorded
        // either.
        const ServiceReply reply = sendBatch({tagged, one.change});
        EXPECT_EQ(reply.field(1), QStringLiteral("-60083")) << one.name << ": " << qPrintable(reply.text());
        EXPECT_TRUE(reply.field(2).contains(QStringLiteral("Change 2")))
            << one.name << ": " << qPrintable(reply.text());
    }
    const ChangeBatch::Change later{QStringLiteral("U"),        time, 4, lowerUuid(), QStringLiteral("3"),
                                    QStringLiteral("EXT. DOCK")};
    ASSERT_TRUE(sendBatch({later}).hasNoFailure());
    // The two rows are the batch full of tags and the later one. None of the six refused batches
    // may have left one.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM change_batches WHERE whole_file = 0")), 2);
    // Every member downloads both, the one full of tags whole.
    EXPECT_EQ(downloadScenes(alice, firstBatch), (QStringList{tags, QStringLiteral("EXT. DOCK")}));
    EXPECT_EQ(downloadScenes(alice, firstBatch), (QStringList{tags, QStringLiteral("EXT. DOCK")}));
}

TEST_F(SharingAttackTest, ARemovalAndATakeInOfTheSameMemberAreOrdered)
{
    sharedWithBob();
    // The table number is looked up by name, and a number below zero would mean that the table is
    // not known. File contents can be sent for this table, whereas the test above has them refused
    // for a scene.
    const int attachments = SchedulingDatabaseTables::tableNumberForTable(QStringLiteral("tblAttachment"));
    ASSERT_GE(attachments, 0);
    // A batch whose take-in takes a while: many attachment contents, each copied and checked.
    Upload upload = openBatch(bob);
    QList<ChangeBatch::Change> changes;
    for (int i = 0; i < 120; ++i) {
        const QString content = upperUuid();
        // The content is a blob in the same container as the batch, and its name is the value of
        // the change. All contents are uploaded before the take-in begins, so the service finds
        // every one it looks for.
        ASSERT_TRUE(put(upload.access, upload.container, content, QByteArray(2000, char('a' + i % 26))).ok);
        changes.append({QStringLiteral("U"), QStringLiteral("12/27/2026 21:00:00"), attachments, upperUuid(),
                        ChangeBatch::FileContentColumn, content});
    }
    ASSERT_TRUE(put(upload.access, upload.container, upload.blob,
                    ChangeBatch::uploadBatch(changes, QStringLiteral("#!")).toUtf8())
                    .ok);
    ServiceReply taken;
    QElapsedTimer clock;
    clock.start();
    qint64 takenAt = 0;
    // The thread writes `taken` and `takenAt`, which the main thread reads only after join(). Both
    // times come from the one clock started before, so they can be compared in the printed line.
    std::thread takeInThread([&] {
        taken = takeIn(bob, upload);
        takenAt = clock.elapsed();
    });
    // The pause gives the take-in a head start, so that the removal arrives while the 120 contents
    // are being worked through.
    QThread::msleep(150);
    const ServiceReply removed = ask(QStringLiteral("removeParticipantFromDataSharing"),
                                     as(alice, {{QXSOAPParticipantUUID, bob.participant},
                                                {QXSOAPRemoveDataSharingOption, QStringLiteral("1")}}));
    const qint64 removedAt = clock.elapsed();
    // The join comes before the first ASSERT. An ASSERT that left the test with the thread still
    // joinable would end the whole process through std::terminate.
    takeInThread.join();
    ASSERT_TRUE(removed.isSuccess()) << qPrintable(removed.text());
    std::printf("[figures] removal during take-in: removed at %lld ms, take-in answered at %lld ms: %s\n",
                removedAt, takenAt, qPrintable(taken.text().left(40)));
    // Whatever the order, a take-in answered after the removal recorded nothing, and nothing of it is served.
    EXPECT_TRUE(taken.containsFailure()) << qPrintable(taken.text());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM change_batches WHERE whole_file = 0")), 0);
    EXPECT_EQ(downloadScenes(alice, firstBatch), QStringList{QStringLiteral("-60063")});
    // The service's own copies of what it takes in stand in containers with purpose 'batch'. A
    // take-in that lost to the removal must have cleared away the copies it had already made.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM storage_containers WHERE purpose = 'batch'")), 0);
}

TEST_F(SharingAttackTest, TakeInsOfOneAccountHoldUpNoOnesSignIn)
{
    sharedWithBob();
    const int attachments = SchedulingDatabaseTables::tableNumberForTable(QStringLiteral("tblAttachment"));
    // Sixteen batches, each naming one attachment content 400 times.
    QList<Upload> uploads;
    for (int b = 0; b < 16; ++b) {
        Upload upload = openBatch(bob);
        // One content per batch, named by 400 changes with record keys of their own. That makes
        // 6400 changes in all but only 16 different contents.
        const QString content = upperUuid();
        ASSERT_TRUE(put(upload.access, upload.container, content, QByteArray(1000, 'z')).ok);
        QList<ChangeBatch::Change> changes;
        for (int i = 0; i < 400; ++i)
            changes.append({QStringLiteral("U"), QStringLiteral("12/27/2026 21:00:00"), attachments,
                            upperUuid(), ChangeBatch::FileContentColumn, content});
        ASSERT_TRUE(put(upload.access, upload.container, upload.blob,
                        ChangeBatch::uploadBatch(changes, QStringLiteral("#!")).toUtf8())
                        .ok);
        uploads.append(upload);
    }
    // The list gets its full size before the threads start. Each thread then writes only its own
    // element, and nothing grows or moves the list under the others.
    QList<ServiceReply> replies(uploads.size());
    std::vector<std::thread> senders;
    for (qsizetype i = 0; i < uploads.size(); ++i)
        senders.emplace_back([&, i] { replies[i] = takeIn(bob, uploads.at(i)); });
    // The take-ins get time to occupy the service before Carol signs in. Without the pause her
    // sign-in could be answered before any of them had begun.
    QThread::msleep(200);
    QElapsedTimer waited;
    waited.start();
    const ServiceReply signedIn =
        ask(QStringLiteral("validateLogin"), {{QXSOAPLogin, carol.login},
                                              {QXSOAPPassword, carol.password},
                                              {QXSOAPScheduleSystemUserUUID, carol.uuid},
                                              {QXSOAPDeviceID, QString()},
                                              {QXSOAPAppNumber, "3"},
                                              {QXSOAPDeviceType, "1"}});
    const qint64 signInTook = waited.elapsed();
    for (std::thread &sender : senders)
        sender.join();
    const qint64 allTook = waited.elapsed();
    int taken = 0;
    int busy = 0;
    for (const ServiceReply &reply : std::as_const(replies)) {
        if (reply.hasNoFailure())
            ++taken;
        else if (reply.field(1) == QLatin1String("-60086"))
            ++busy;
        else
            ADD_FAILURE() << qPrintable(reply.text());
    }
    std::printf("[figures] 16 take-ins naming one content 400 times: a stranger's sign-in took %lld ms;"
                " %d taken in, %d refused as busy, all answered in %lld ms\n",
                signInTook, taken, busy, allTook);
    EXPECT_TRUE(signedIn.isSuccess()) << qPrintable(signedIn.text());
    EXPECT_LT(signInTook, 3000);
    EXPECT_EQ(taken + busy, 16);
    // Refusing everything as busy would keep sign-ins quick as well, so at least two batches have
    // to get through.
    EXPECT_GE(taken, 2);
    // Each batch's one content was copied once into what the service keeps.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM change_batches WHERE whole_file = 0")), taken);
}

// Kilobytes of a /proc/PID/status line (VmRSS: resident now, VmHWM: the most it has been).
qint64 serviceMemoryKb(qint64 pid, const char *line)
{
    // This file exists on Linux only. Elsewhere, or once the process has ended, the answer is -1.
    // The values go only into the printed figures, so no check depends on them.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // A row reads like `VmRSS:   123456 kB`. Cutting off the label, trimming, and taking the part
    // before the first space leaves 123456.
    for (const QByteArray &row : status.readAll().split('\n'))
        if (row.startsWith(line))
            return row.mid(qsizetype(strlen(line))).trimmed().split(' ').first().toLongLong();
    return -1;
}

TEST_F(SharingAttackTest, ADownloadCarriesBatchesUpToItsSizeAndSaysMoreAreWaiting)
{
    sharedWithBob();
    // Twelve batches of about 9 MB each (each under the batch limit), 108 MB in all.
    const int batches = 12;
    for (int b = 0; b < batches; ++b) {
        Upload upload = openBatch(bob);
        // A batch holds exactly one change, so the number of changes received below is also the
        // number of batches. The values are filled with the letters a to l, one letter for each
        // batch.
        const ChangeBatch::Change change{
            QStringLiteral("U"), QStringLiteral("12/27/2026 21:00:00"),         4, lowerUuid(),
            QStringLiteral("3"), QString(6 * 1024 * 1024, QLatin1Char('a' + b))};
        const QByteArray text = ChangeBatch::uploadBatch({change}, QStringLiteral("#!")).toUtf8();
        ASSERT_TRUE(put(upload.access, upload.container, upload.blob, text).ok);
        ASSERT_TRUE(takeIn(bob, upload).hasNoFailure());
    }
    const qint64 pid = cloud.service().processId();
    const qint64 before = serviceMemoryKb(pid, "VmRSS:");
    QString after = firstBatch;
    int rounds = 0;
    int received = 0;
    qint64 largest = 0;
    qint64 peak = 0;
    // The limit of 20 rounds ends the test even if the service kept saying that more was waiting.
    // Twelve batches need at most twelve downloads when each brings at least one.
    for (; rounds < 20; ++rounds) {
        const QString container = lowerUuid();
        const QString blob = lowerUuid();
        const ServiceReply updates = ask(QStringLiteral("requestUpdatesFast"),
                                         withPassword(alice, {{QXSOAPLastUploadedBatchID, after},
                                                              {QXSOAPLastDownloadedBatchID, after},
                                                              {QXSOAPContainerName, container},
                                                              {QXSOAPBlobName, blob},
                                                              {QXSOAPDeviceID, alice.device}}));
        ASSERT_TRUE(updates.hasNoFailure()) << qPrintable(updates.text());
        if (updates.field(1) == QLatin1String("-60063"))
            break;
        peak = std::max(peak, serviceMemoryKb(pid, "VmRSS:"));
        // The length is taken from the storage while the download is still open, since reporting
        // it done closes the container.
        const auto length = cloud.blobLength(container, blob);
        ASSERT_TRUE(length.has_value());
        largest = std::max(largest, *length);
        const auto bytes = get(updates.field(1), container, blob);
        ASSERT_TRUE(bytes.has_value());
        const auto changes = ChangeBatch::readDownloadBatch(QString::fromUtf8(*bytes));
        ASSERT_TRUE(changes.has_value());
        received += int(changes->size());
        EXPECT_TRUE(
            ask(QStringLiteral("doneDownloadingUpdates"), as(alice, {{QXSOAPContainerName, container}}))
                .hasNoFailure());
        // Field 2 is the ID to go on from, and the next request continues after it. Keeping the
        // old value would bring the same batches again.
        after = updates.field(2);
        // The reply says how many wait; the last one says none.
        const int waiting = updates.field(3).toInt();
        // After 7 batches received, for example, the reply has to say that 5 are waiting. The app
        // can then go on at once and need not ask again to find out.
        EXPECT_EQ(waiting, batches - received) << "round " << rounds;
        if (waiting == 0) {
            // The break skips the loop's own increment, so this download is counted here. The
            // break further up, for nothing left to download, needs no such step because nothing
            // was fetched in that round.
            ++rounds;
            break;
        }
    }
    const qint64 held = serviceMemoryKb(pid, "VmRSS:");
    std::printf("[figures] %d batches of 8 MB: %d downloads, largest %lld MB, service memory %lld MB before,"
                " %lld MB at most after a download, %lld MB after\n",
                batches, rounds, largest / (1024 * 1024), before / 1024, peak / 1024, held / 1024);
    EXPECT_EQ(received, batches);
    // The upper bound on a single download only means something if the batches did not fit into
    // one, so at least two downloads are expected.
    EXPECT_GE(rounds, 2);
    EXPECT_LE(largest, 80LL * 1024 * 1024);
}

TEST_F(SharingAttackTest, AnAccessQueryStaysEndedWhenItsContainersNameIsMadeAgain)
{
    const QByteArray copy = sharedWithBob();
    const QString project = lowerUuid();
    const ServiceReply first =
        ask(QStringLiteral("requestProjectFile"), withPassword(bob, {{QXSOAPContainerName, project}}));
    ASSERT_TRUE(first.hasNoFailure()) << qPrintable(first.text());
    // The query has to work once before it is ended. Otherwise the refusals that follow could come
    // from a query that was no good from the start.
    EXPECT_EQ(get(first.field(1), project, first.field(2)), copy);
    ASSERT_TRUE(ask(QStringLiteral("doneDownloadingUpdates"), as(bob, {{QXSOAPContainerName, project}}))
                    .hasNoFailure());
    EXPECT_FALSE(get(first.field(1), project, first.field(2)).has_value());
    // The same name asked for again makes a container of that name; the query of before reaches nothing.
    const ServiceReply again =
        ask(QStringLiteral("requestProjectFile"), withPassword(bob, {{QXSOAPContainerName, project}}));
    ASSERT_TRUE(again.hasNoFailure()) << qPrintable(again.text());
    EXPECT_EQ(get(again.field(1), project, again.field(2)), copy);
    // The new query has just worked on the same container name, so the container exists and holds
    // its blob. The refusal of the earlier query thus shows that access ends for good and is not
    // bound to the name alone.
    EXPECT_FALSE(get(first.field(1), project, first.field(2)).has_value()) << "the ended query works again";
}

// What a participant's copy is told as it opens, by production and participant: how it stands in the sharing,
// then, once the creator removed it, whether it keeps the file (6) or deletes it (7); invited again, it is an
// invitee once more and not told to go. A participant the production never had is refused.
TEST_F(SharingAttackTest, AParticipantsCopyIsToldHowItStandsInTheSharing)
{
    sharedWithBob();
    // Only production and participant are sent, with neither account nor device.
    const auto status = [&](const QString &participant) {
        return ask(QStringLiteral("checkParticipantDataSharingStatus"),
                   {{QXSOAPProductionUUID, production}, {QXSOAPParticipantUUID, participant}});
    };
    EXPECT_EQ(status(bob.participant).field(1), QStringLiteral("99")) << "accepted by fetching the copy";
    // Fetching the copy leaves Bob at 99, and this call by the creator moves him on to 3, the
    // state he keeps while he takes part.
    ASSERT_TRUE(ask(QStringLiteral("updateAcceptedInvitations"),
                    as(alice, {{QXSOAPParticipantUUID, bob.participant}}))
                    .hasNoFailure());
    EXPECT_EQ(status(bob.participant).field(1), QStringLiteral("3"));
    EXPECT_EQ(status(bob.participant.toLower()).field(1), QStringLiteral("3"));
    for (const QString &option : {QStringLiteral("6"), QStringLiteral("7")}) {
        SCOPED_TRACE(qPrintable(option));
        // The app names no production with these two options: the creator's productions that hold him.
        QVariantMap removal =
            as(alice, {{QXSOAPParticipantUUID, bob.participant}, {QXSOAPRemoveDataSharingOption, option}});
        // as() has put the production in, so it must be taken out again for this request. The
        // account's identity stays.
        removal.remove(QXSOAPProductionUUID);
        ASSERT_TRUE(ask(QStringLiteral("removeParticipantFromDataSharing"), removal).isSuccess());
        // The status repeats the number of the removal option, which tells the copy what to do.
        // The invitation after it has to clear that number, or a copy invited again would still be
        // told to go; the second pass starts from there.
        EXPECT_EQ(status(bob.participant).field(1), option);
        invite(bob);
        EXPECT_EQ(status(bob.participant).field(1), QStringLiteral("2"));
    }
    // Withdrawing an invitation never accepted leaves nothing to tell.
    ASSERT_TRUE(ask(QStringLiteral("removeParticipantFromDataSharing"),
                    as(alice, {{QXSOAPParticipantUUID, bob.participant},
                               {QXSOAPRemoveDataSharingOption, QStringLiteral("0")}}))
                    .isSuccess());
    EXPECT_EQ(status(bob.participant).field(1), QStringLiteral("0"));
    EXPECT_EQ(status(carol.participant).field(1), QStringLiteral("-60060"));
    const QString log = cloud.service().log();
    // Exactly one refusal is expected in the log, the one for Carol, who was not invited here.
    // More would mean that a query about Bob had been refused too.
    EXPECT_EQ(log.count(QStringLiteral("checkParticipantDataSharingStatus Failure|-60060")), 1)
        << qPrintable(log);
}

TEST_F(SharingAttackTest, TheLogHoldsNoAccessQueryPasswordOrKey)
{
    sharedWithBob();
    Upload upload = openBatch(bob);
    ASSERT_TRUE(put(upload.access, upload.container, upload.blob, batchText(QStringLiteral("EXT. DOCK"))).ok);
    ASSERT_TRUE(takeIn(bob, upload).hasNoFailure());
    const QString log = cloud.service().log();
    // The log is first shown to hold the two requests that hand out access. On an empty log the
    // search below would find nothing and prove nothing.
    EXPECT_TRUE(log.contains(QStringLiteral("prepareToPublish SUCCESS"))) << qPrintable(log);
    EXPECT_TRUE(log.contains(QStringLiteral("prepareToSendUpdate SUCCESS"))) << qPrintable(log);
    // The entries sig=, si= and sv= are parameters of a storage access query, with the first also
    // in its percent-encoded form. The container name, a password and keys are looked for as they
    // stand.
    for (const QString &secret :
         {QStringLiteral("sig="), QStringLiteral("sig%3D"), QStringLiteral("si=korvane"),
          QStringLiteral("sv="), upload.container, alice.password,
          QString::fromLatin1(CloudServices::CipherKey),
          QStringLiteral("Eby8vdM02xNOcqFlqUwJPLlmEtlCDXJ1OUzFT50uSRZ6IFsuFq2UVErCz4I6tq")})
        EXPECT_FALSE(log.contains(secret)) << qPrintable(secret) << "\n" << qPrintable(log);
}

// What the storage's own client (tests/service/outside/storage-client.mjs) was allowed, attempt by attempt.
struct Attempt {
    // The name appears in the failure message and the action tells the client what to do. The blob
    // stays empty for actions on a whole container, and `allowed` is what the test expects, not
    // what happened.
    const char *name;
    QString url;
    const char *action;
    QString blob;
    bool allowed;
};

// One Node process makes all the attempts: the list goes in as a JSON argument, and a JSON array
// of results comes back on standard output. The expected outcome is not sent along. Output that is
// not JSON gives an empty array, which the caller sees by its size.
QJsonArray tryWithOutsideClient(const QList<Attempt> &attempts)
{
    QJsonArray list;
    for (const Attempt &one : attempts)
        list.append(QJsonObject{{"name", QLatin1String(one.name)},
                                {"url", one.url},
                                {"action", QLatin1String(one.action)},
                                {"blob", one.blob}});
    QProcess node;
    node.start(QStringLiteral("node"),
               {sourceTreePath(QStringLiteral("tests/service/outside/storage-client.mjs")),
                QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact))});
    EXPECT_TRUE(node.waitForFinished(60000)) << node.errorString().toStdString();
    const QByteArray out = node.readAllStandardOutput();
    EXPECT_EQ(node.exitCode(), 0) << node.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(out).array();
}

// The container address an access query reaches: the storage's, with the query as the app reads it.
QString queryUrl(const QString &accountUrl, const QString &container, const QString &accessUrl)
{
    // The query goes through the app's own parsing and joining, so the outside client works with
    // exactly the access that the app would use.
    return accountUrl + QLatin1Char('/') + container + QLatin1Char('?') +
           BlobTransfer::fullQuery(BlobTransfer::accessQueryParameters(accessUrl).value_or(QStringList{}));
}

TEST_F(SharingAttackTest, TheStoragesOwnClientIsHeldToEachQuerysScope)
{
    // Both the program and the client library are needed. GTEST_SKIP leaves the test at once and
    // marks it as skipped, not as passed.
    if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty() ||
        !QFile::exists(sourceTreePath(QStringLiteral("tools/azurite/node_modules/@azure/storage-blob"))))
        GTEST_SKIP() << "Node or the storage's client is not installed; run tools/setup.";
    const QByteArray copy = sharedWithBob();
    const QString account = cloud.emulator().accountUrl();
    const QString project = lowerUuid();
    const ServiceReply fetched =
        ask(QStringLiteral("requestProjectFile"), withPassword(bob, {{QXSOAPContainerName, project}}));
    ASSERT_TRUE(fetched.hasNoFailure());
    const QString copyBlob = fetched.field(2);
    const QString download = queryUrl(account, project, fetched.field(1));
    Upload upload = openBatch(bob);
    const QString uploading = queryUrl(account, upload.container, upload.access);
    // Alice's open upload is the target for the attempts that point a query at another container.
    // It really holds a blob, so a refusal there cannot be put down to a missing one.
    Upload alices = openBatch(alice);
    const QByteArray alicesBatch = batchText(QStringLiteral("ALICE"));
    ASSERT_TRUE(put(alices.access, alices.container, alices.blob, alicesBatch).ok);
    // The URL is taken by value and only the container name in it is exchanged. The access query
    // stays as it was, so the storage has to notice that it belongs to another container.
    const auto elsewhere = [](QString url, const QString &from, const QString &to) {
        return url.replace(from, to);
    };

    // The attempts run in this order, with one permitted action for each query: it shows that the
    // query works, so the refusals around it mean something. Adding &sp= claims more rights than
    // were signed, with letters for read, create, write, delete and list.
    const QList<Attempt> attempts = {
        {"a download reads what it was made for", download, "read", copyBlob, true},
        {"a download writes a blob", download, "write", lowerUuid(), false},
        {"a download overwrites what it serves", download, "write", copyBlob, false},
        {"a download deletes what it serves", download, "delete", copyBlob, false},
        {"a download lists its container", download, "list", {}, false},
        {"a download deletes its container", download, "deleteContainer", {}, false},
        {"a download reads another container", elsewhere(download, project, alices.container), "read",
         alices.blob, false},
        {"a download makes a container",
         elsewhere(download, project, lowerUuid()),
         "createContainer",
         {},
         false},
        {"a download widened to write", download + QStringLiteral("&sp=rwdl"), "write", lowerUuid(), false},
        {"an upload writes its batch", uploading, "write", upload.blob, true},
        {"an upload reads back", uploading, "read", upload.blob, false},
        {"an upload lists its container", uploading, "list", {}, false},
        {"an upload deletes", uploading, "delete", upload.blob, false},
        {"an upload writes into another upload", elsewhere(uploading, upload.container, alices.container),
         "write", alices.blob, false},
        {"an upload widened to read", uploading + QStringLiteral("&sp=rcw"), "read", upload.blob, false},
    };
    const QJsonArray results = tryWithOutsideClient(attempts);
    // Results are matched to attempts by position, so the counts have to agree before the loop. An
    // empty array from a failed run stops the test here.
    ASSERT_EQ(results.size(), attempts.size()) << QJsonDocument(results).toJson().toStdString();
    for (qsizetype i = 0; i < attempts.size(); ++i) {
        const QJsonObject result = results.at(i).toObject();
        EXPECT_EQ(result.value("ok").toBool(), attempts.at(i).allowed)
            << attempts.at(i).name << ": "
            << QJsonDocument(result).toJson(QJsonDocument::Compact).toStdString();
    }
    // The first attempt is the permitted read, and its value is the blob's content in base64.
    // Decoded, it has to equal the published copy.
    EXPECT_EQ(QByteArray::fromBase64(results.at(0).toObject().value("value").toString().toLatin1()), copy);

    // After take-in the upload's query is good for nothing, and what was taken in is what the others get.
    const QByteArray batch = batchText(QStringLiteral("EXT. DOCK"));
    // The batch is put again because the permitted write among the attempts has already placed the
    // client's own content in this blob.
    ASSERT_TRUE(put(upload.access, upload.container, upload.blob, batch).ok);
    ASSERT_TRUE(takeIn(bob, upload).hasNoFailure());
    const QJsonArray after = tryWithOutsideClient({
        {"an upload writes after take-in", uploading, "write", upload.blob, false},
        {"an upload makes its container again", uploading, "createContainer", {}, false},
    });
    for (const QJsonValue &result : after)
        EXPECT_FALSE(result.toObject().value("ok").toBool())
            << QJsonDocument(result.toObject()).toJson(QJsonDocument::Compact).toStdString();
    EXPECT_EQ(downloadScenes(alice, firstBatch), QStringList{QStringLiteral("EXT. DOCK")});
    // These two are read past any access query, to see that the attempts to overwrite or delete
    // changed nothing in the storage, whatever the client was told.
    EXPECT_EQ(cloud.blobBytes(project, copyBlob), copy);
    EXPECT_EQ(cloud.blobBytes(alices.container, alices.blob), alicesBatch);
}

// A service whose access queries last three seconds: what was begun and never finished is swept soon after,
// and what was taken in stays.
class SharingSweepTest : public SharingAttackTest {
protected:
    QStringList extraArguments() const override
    {
        // This gives access queries a life of three seconds. The setup steps and transfers of
        // these tests run under it as well, so each has to be finished before its own access runs
        // out.
        return {QStringLiteral("--transfer-expiry"), QStringLiteral("3")};
    }
};

TEST_F(SharingSweepTest, AbandonedTransfersAreSweptOnceTheirAccessExpired)
{
    const QByteArray copy = sharedWithBob();
    // A download never reported done, and an upload never taken in.
    const QString project = lowerUuid();
    const ServiceReply fetched =
        ask(QStringLiteral("requestProjectFile"), withPassword(bob, {{QXSOAPContainerName, project}}));
    ASSERT_TRUE(fetched.hasNoFailure());
    ASSERT_TRUE(cloud.blobLength(project, fetched.field(2)));
    Upload upload = openBatch(bob);
    ASSERT_TRUE(put(upload.access, upload.container, upload.blob, batchText(QStringLiteral("LOST"))).ok);
    // Both names are counted together, so 2 means that both transfers are open and 0 that both are
    // gone from the store.
    const auto open = [&] {
        return count(QStringLiteral("SELECT count(*) FROM storage_containers WHERE name IN (?1, ?2)"),
                     {project, upload.container});
    };
    EXPECT_EQ(open(), 2);
    QElapsedTimer waited;
    waited.start();
    // The loop ends as soon as the rows are gone, and gives up after 20 seconds. The check after
    // it then fails and prints the service's log, so a sweep that does not run cannot hang the
    // test.
    while (open() > 0 && waited.elapsed() < 20000)
        QThread::msleep(250);
    EXPECT_EQ(open(), 0) << qPrintable(cloud.service().log());
    EXPECT_FALSE(cloud.blobLength(project, fetched.field(2)));
    EXPECT_FALSE(cloud.blobLength(upload.container, upload.blob));
    // The published copy, taken in, is what Carol still starts from.
    invite(carol);
    const QString again = lowerUuid();
    const ServiceReply carols =
        ask(QStringLiteral("requestProjectFile"), withPassword(carol, {{QXSOAPContainerName, again}}));
    ASSERT_TRUE(carols.hasNoFailure()) << qPrintable(carols.text());
    // The published copy is older than the swept transfers and its access has expired too. It must
    // stay because it was taken in, and Carol gets it byte for byte.
    EXPECT_EQ(get(carols.field(1), again, carols.field(2)), copy);
}

// What a take-in cut short leaves: the service's own copy of an upload, never recorded. The sweep removes it
// once its time has passed; the copies of what was taken in stay.
TEST_F(SharingSweepTest, ACopyOfATakeInNeverRecordedIsSwept)
{
    sharedWithBob();
    Upload taken = openBatch(bob);
    ASSERT_TRUE(put(taken.access, taken.container, taken.blob, batchText(QStringLiteral("KEPT"))).ok);
    ASSERT_TRUE(takeIn(bob, taken).hasNoFailure());
    // A copy as a kill mid-intake leaves it: in the storage, named in the store, recorded nowhere.
    Upload cut = openBatch(bob);
    ASSERT_TRUE(put(cut.access, cut.container, cut.blob, batchText(QStringLiteral("CUT"))).ok);
    // An open upload is turned into what a broken-off take-in leaves behind: the purpose becomes
    // 'batch' and the creation time is set far back, so that its time has passed at once. The
    // first value is the name for ?1 and the second the time for ?2.
    store->execute(
        QStringLiteral("UPDATE storage_containers SET purpose = 'batch', created = ?2 WHERE name = ?1"),
        {cut.container, QStringLiteral("2026-01-01T00:00:00Z")});
    // The sweep removes the container from the storage, then its row from the store: wait for both.
    const auto named = [&] {
        return count(QStringLiteral("SELECT count(*) FROM storage_containers WHERE name = ?1"),
                     {cut.container});
    };
    QElapsedTimer waited;
    waited.start();
    // The loop goes on while either trace is left, the blob or the row. Stopping at the first one
    // gone could check the other too early.
    while ((cloud.blobLength(cut.container, cut.blob) || named() > 0) && waited.elapsed() < 20000)
        QThread::msleep(250);
    EXPECT_FALSE(cloud.blobLength(cut.container, cut.blob));
    EXPECT_EQ(named(), 0);
    // Four seconds is more than the expiry of three, so a sweep that went by age alone would have
    // removed the recorded batch by now. The download after it shows that being recorded is what
    // keeps a copy.
    QThread::msleep(4000); // past the expiry of what was taken in
    EXPECT_EQ(downloadScenes(alice, firstBatch), QStringList{QStringLiteral("KEPT")});
}

} // namespace
