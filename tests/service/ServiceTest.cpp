/*
 * Runs the korvane-service program as a separate process and checks it from outside, as the app
 * and other clients would see it. The fixture tests send requests through the app's own builders
 * and reply readers, or through raw sockets, and compare the reply fields, the log and the bytes
 * on disk; some open the store directly to set up or check what it holds. The settings file, the
 * cipher key and the endpoint addresses are shared by the whole test process, so the fixture sets
 * them up before a test and hands them back after it. A test that needs other options restarts the
 * service on the same data folder and must point the endpoints at it again. Tests of start-up,
 * exit codes and file modes launch the program themselves.
 */
#include "cloud/KorvaneRequests.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Database.h"
#include "platform/data/requests/QXScheduleRequests.h"
#include "platform/data/requests/SoapEnvelope.h"
#include "platform/util/StringCipher.h"
#include "platform/util/Version.h"
#include "support/CloudServices.h"
#include "support/ServiceHistory.h"
#include "support/SourcePaths.h"
#include "support/TempDir.h"

#include "ServiceSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUuid>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <memory>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// googletest builds a new fixture object for each test, so the folder, the service and the account
// values are not shared between tests. Replies are read by position: field 0 is the outcome word,
// and field 1 is the first value on success or the failure number on failure.
class ServiceTest : public ::testing::Test {
protected:
    // The settings file is moved into the temp folder first, so settings a test writes later, such
    // as the CA file, land there. The key is set before the service is built. Port 0 means the
    // service did not come up; the ASSERT then ends SetUp with the service's error output, and
    // googletest skips the test body but still runs TearDown.
    void SetUp() override
    {
        UserDefaults::standard().setStorageFile(temp.filePath(QStringLiteral("defaults.ini")));
        setCipherKey(TestKey);
        service = std::make_unique<ServiceUnderTest>(dataFolder());
        ASSERT_NE(service->port(), 0) << service->standardError().toStdString();
        service->useForEndpoints();
    }
    // Undoes SetUp in reverse: the service goes first, while its key and folder are still in
    // place, then the process-wide key and settings file are handed back, so the next test does
    // not begin with this one's.
    void TearDown() override
    {
        service.reset();
        setCipherKey({});
        UserDefaults::standard().setStorageFile({});
    }

    // Gives the same path at each call, which is what lets a restart, a second service or a direct
    // store connection work on the data an earlier service left.
    QString dataFolder() const { return temp.filePath(QStringLiteral("service")); }

    // The service again on the same data, with more options.
    void restart(const QStringList &extra, int descriptorLimit = 0)
    {
        // The old service must be gone before the new one is built. With the assignment alone,
        // make_unique would start the second process while the first still ran on the same folder,
        // and the old one would end only afterwards.
        service.reset();
        service = std::make_unique<ServiceUnderTest>(dataFolder(), extra, descriptorLimit);
        ASSERT_NE(service->port(), 0) << service->standardError().toStdString();
        // The endpoints still point at the service that has just ended, so without this call the
        // next request would go to the old address.
        service->useForEndpoints();
    }

    // Asks the store over a connection of its own, not through the service, so it shows what was
    // really written. count(*) yields a row even for an empty table, so -1 means that the read
    // failed and cannot be mistaken for no accounts.
    qint64 accountCount() const
    {
        const std::unique_ptr<StoreConnection> store = connectToStore(dataFolder());
        StoreQuery query = store->prepare(QStringLiteral("SELECT count(*) FROM accounts"));
        return query.step() ? query.integer(0) : -1;
    }

    // Every byte the service keeps: its data folder and, on PostgreSQL, the server's files.
    QByteArray storedBytes() const;

    // Like the other helpers here, it pairs a request builder with the reader of that same
    // operation's reply; the two must be changed together. It returns once the reply is in.
    static ServiceReply forgot(const QString &login, const QString &answer)
    {
        return QXScheduleRequests::sendSynchronously(
            QXScheduleRequests::userForgotPassword(
                {{QXScheduleSystemUserName, login}, {QXScheduleSystemSecretAnswer, answer}}),
            QXScheduleRequests::userForgotPasswordResult);
    }
    // Needs no account or password, so tests also use it as a quick sign that the service still
    // answers after something has gone wrong on another connection.
    static ServiceReply updateCheck()
    {
        return KorvaneRequests::sendSynchronously(
            KorvaneRequests::checkForAppUpdates(
                {{KORVANEProduct, QStringLiteral("KORVANEQX")}, {KORVANEPlatform, QStringLiteral("2")}}),
            KorvaneRequests::checkForAppUpdatesResult);
    }

    // On success field 1 is the new account's uuid and field 2 a device id that later requests can
    // name. The remaining values, such as name, phone and address, come from creationValues and
    // are the same for the accounts made here.
    static ServiceReply create(const Account &account)
    {
        return QXScheduleRequests::sendSynchronously(
            QXScheduleRequests::addScheduleSystemAccount(creationValues(account)),
            QXScheduleRequests::addScheduleSystemAccountResult);
    }
    // On success field 1 is the account's uuid and field 2 the device id. Leaving deviceID out
    // asks for a new device; passing one that the account already has gets the same id back.
    static ServiceReply signIn(const QString &login, const QString &password, const QString &deviceID = {})
    {
        return QXScheduleRequests::sendSynchronously(
            QXScheduleRequests::validateLogin({{QXSOAPLogin, login},
                                               {QXSOAPPassword, password},
                                               {QXSOAPScheduleSystemUserUUID, QString()},
                                               {QXSOAPDeviceID, deviceID},
                                               {QXSOAPAppNumber, QStringLiteral("3")},
                                               {QXSOAPDeviceType, QStringLiteral("1")}}),
            QXScheduleRequests::validateLoginResult);
    }
    // The login and password are enough by themselves. A uuid, when given, must belong to that
    // account as well, or the request is refused even with the right password.
    static ServiceReply accountInfo(const QString &login, const QString &password, const QString &uuid = {})
    {
        return QXScheduleRequests::sendSynchronously(
            QXScheduleRequests::getScheduleSystemAccountInfo(
                {{QXSOAPLogin, login}, {QXSOAPPassword, password}, {QXSOAPScheduleSystemUserUUID, uuid}}),
            QXScheduleRequests::getScheduleSystemAccountInfoResult);
    }
    // Field 1 of the reply is the status word, for example CUSTOMER for a new account or CERTIFIED
    // once code 2 was set.
    static ServiceReply status(const QString &uuid)
    {
        return KorvaneRequests::sendSynchronously(
            KorvaneRequests::getUserKorvaneStatus(
                {{QXScheduleSystemUserUUID, uuid}, {QStringLiteral("PRODUCT"), QStringLiteral("KORVANE")}}),
            KorvaneRequests::getUserKorvaneStatusResult);
    }

    // Declared before the service on purpose: members are destroyed in reverse order, so the
    // service process ends before the folder object it works in goes away.
    TempDir temp;
    // Held by pointer so that a test can stop the service with reset(), change the store while
    // nothing is serving it, and then start another on the same folder.
    std::unique_ptr<ServiceUnderTest> service;
    // The accented letter in the password makes sign-in and the searches for leaked text depend on
    // the encoding. The secret question and answer are not given here and so take Account's
    // defaults.
    const Account jane{QStringLiteral("jane.doe"), QStringLiteral("Sécret-passw0rd"),
                       QStringLiteral("jane@example.com")};
};

// Every byte the service keeps in its data folder.
QByteArray everythingStored(const QString &folder)
{
    QByteArray all;
    // Goes into subfolders too, so the outbox's messages are included. The order in which files
    // come is not fixed and the contents are simply joined, so callers may search the result for a
    // text but not rely on positions. A file that cannot be opened adds nothing.
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
    return all;
}

// Defined outside the class because it calls everythingStored, which is declared only after the
// class. For PostgreSQL the accounts lie in the database server's files and not in the service's
// folder, so both are searched.
QByteArray ServiceTest::storedBytes() const
{
    QByteArray all = everythingStored(dataFolder());
    if (onPostgres())
        all += everythingStored(postgresServer()->dataFolder());
    return all;
}

} // namespace

TEST_F(ServiceTest, AccountIsCreatedOnceAndSignsInWithItsPasswordOnly)
{
    const ServiceReply created = create(jane);
    ASSERT_TRUE(created.isSuccess()) << created.text().toStdString();
    const QString uuid = created.field(1);
    EXPECT_FALSE(uuid.isEmpty());
    EXPECT_FALSE(created.field(2).isEmpty());

    struct Case {
        const char *name;
        Account account;
        QString number;
    };
    // Each entry breaks one rule and keeps the rest, so the number can only come from that rule.
    // The login "abc" is one character short of the four needed; "abcd" is just long enough, so in
    // the next entry it is the five-character password that is refused. The addresses differ for
    // the same reason, except where the address is the point.
    const QList<Case> refused = {
        {"same login in other case",
         {QStringLiteral("JANE.DOE"), QStringLiteral("another1"), "x@example.com"},
         "-60024"},
        {"same e-mail", {QStringLiteral("janet"), QStringLiteral("another1"), "JANE@example.com"}, "-60067"},
        {"short login", {QStringLiteral("abc"), QStringLiteral("another1"), "y@example.com"}, "-60010"},
        {"short password", {QStringLiteral("abcd"), QStringLiteral("12345"), "z@example.com"}, "-60010"},
        {"bar in a value",
         {QStringLiteral("bar|man"), QStringLiteral("another1"), "b@example.com"},
         "-60031"},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.name);
        const ServiceReply reply = create(c.account);
        EXPECT_TRUE(reply.isFailure());
        EXPECT_EQ(reply.field(1), c.number);
    }

    // Signs in with other capitals than the account was made with. The uuids are compared in lower
    // case because their letter case is not part of the identity.
    const ServiceReply right = signIn(QStringLiteral("Jane.Doe"), jane.password);
    ASSERT_TRUE(right.isSuccess());
    EXPECT_EQ(right.field(1).toLower(), uuid.toLower());
    const QString device = right.field(2);
    EXPECT_FALSE(device.isEmpty());
    EXPECT_EQ(signIn(jane.login, jane.password, device).field(2), device); // a known device keeps its id
    EXPECT_NE(signIn(jane.login, jane.password).field(2), device);

    // A wrong password, an empty one and an unknown login must all give the same number. A
    // different number for the unknown login would tell a caller which logins exist.
    for (const auto &[login, password] :
         {std::pair{jane.login, QStringLiteral("wrong-password")}, std::pair{jane.login, QString()},
          std::pair{QStringLiteral("nobody"), jane.password}}) {
        const ServiceReply wrong = signIn(login, password);
        EXPECT_TRUE(wrong.isFailure()) << login.toStdString();
        EXPECT_EQ(wrong.field(1), QStringLiteral("-60040"));
    }

    // Sign-out forgets the device: signing in with it again issues a new one.
    const ServiceReply out = QXScheduleRequests::sendSynchronously(
        QXScheduleRequests::logout({{QXSOAPScheduleSystemUserUUID, uuid.toLower()},
                                    {QXSOAPDeviceID, device},
                                    {QXSOAPAppNumber, QStringLiteral("1")},
                                    {QXSOAPDeviceType, QStringLiteral("1")}}),
        QXScheduleRequests::logoutResult);
    // The sign-out named the uuid in lower case and another app number than the sign-in did, and
    // it still has to find the device: the check below gets a new id for it.
    EXPECT_TRUE(out.isSuccess());
    EXPECT_NE(signIn(jane.login, jane.password, device).field(2), device);
}

TEST_F(ServiceTest, AccountDetailsAreReadBackAndUpdatedBehindThePassword)
{
    const QString uuid = create(jane).field(1);
    ASSERT_FALSE(uuid.isEmpty());

    const ServiceReply info = accountInfo(jane.login, jane.password, uuid.toLower());
    ASSERT_TRUE(info.isSuccess()) << info.text().toStdString();
    // An ASSERT, so that a reply of another length stops here; the positions in the list below,
    // and the fixed indexes other tests use, mean something only if there are 21 fields.
    ASSERT_EQ(info.fieldCount(), 21);
    // Counted from 0, the places used elsewhere are 7 for the e-mail address, 11 for the city, 16
    // for the secret question, 17 for the masked answer, and 18 to 20 for the signature's name,
    // font and size. Adding a field in the middle shifts all that follow it.
    const QStringList expected = {QStringLiteral("SUCCESS"),
                                  uuid,
                                  jane.login,
                                  QStringLiteral("CUSTOMER"),
                                  QStringLiteral("Zoë"),
                                  QStringLiteral("Ōkami"),
                                  QStringLiteral("+44 20 7946 0000"),
                                  jane.email,
                                  QStringLiteral("1 Stage Lane"),
                                  QString(),
                                  QString(),
                                  QStringLiteral("Londres"),
                                  QString(),
                                  QStringLiteral("W1"),
                                  QStringLiteral("c-uk"),
                                  QStringLiteral("2"),
                                  jane.hint,
                                  QStringLiteral("********"), // the answer is kept as a hash only
                                  QString(),
                                  QString(),
                                  QStringLiteral("0")};
    EXPECT_EQ(info.fields(), expected);
    EXPECT_TRUE(accountInfo(jane.login, QStringLiteral("wrong-password")).isFailure());
    // The password is right here and only the uuid is wrong, so this refusal comes from comparing
    // the two, not from the password check.
    EXPECT_TRUE(accountInfo(jane.login, jane.password, QStringLiteral("someone-else")).isFailure());

    // Starts from the creation values, so the map carries the account's present password, and
    // turns them into an update: the signature name goes, the uuid says which account is meant,
    // and an empty new password leaves the old one in force, as the read-back with jane.password
    // shows.
    QVariantMap update = creationValues(jane);
    update.remove(QXSOAPNameForSignature);
    update.insert(QXSOAPScheduleSystemUserUUID, uuid.toLower());
    update.insert(QXSOAPCity, QStringLiteral("Paris"));
    update.insert(QXSOAPNewPassword, QString());
    const auto send = [](const QVariantMap &values) {
        return QXScheduleRequests::sendSynchronously(
            QXScheduleRequests::updateScheduleSystemAccountInfo(values),
            QXScheduleRequests::updateScheduleSystemAccountInfoResult);
    };
    EXPECT_TRUE(send(update).isSuccess());
    EXPECT_EQ(accountInfo(jane.login, jane.password).field(11), QStringLiteral("Paris"));

    // Another account's e-mail address is refused; a new password replaces the old one.
    ASSERT_TRUE(
        create({QStringLiteral("second"), QStringLiteral("password2"), "second@example.com"}).isSuccess());
    // A copy, because the update that follows must still carry jane's own address. The address is
    // written with a capital S, so the refusal also shows that letter case does not get round the
    // comparison.
    QVariantMap taken = update;
    taken.insert(QXSOAPEmailAddress, QStringLiteral("Second@example.com"));
    EXPECT_EQ(send(taken).field(1), QStringLiteral("-60067"));
    // The same map is sent twice from here on. The first time its password is still the account's
    // and the change goes through; the second time it is the old password, so the identical
    // request has to fail.
    update.insert(QXSOAPNewPassword, QStringLiteral("brand-new-1"));
    EXPECT_TRUE(send(update).isSuccess());
    EXPECT_TRUE(signIn(jane.login, jane.password).isFailure());
    EXPECT_TRUE(signIn(jane.login, QStringLiteral("brand-new-1")).isSuccess());
    // The old password no longer authorises an update.
    EXPECT_TRUE(send(update).isFailure());
}

// The signature an account was made with is read back after its contact details, and an update from the
// account window (which has no signature fields: an empty font, size 0) keeps it while the address changes.
TEST_F(ServiceTest, TheAccountsSignatureIsReadBackAndKeptByAnUpdateWithoutOne)
{
    QVariantMap values = creationValues(jane);
    values.insert(QXSOAPNameForSignature, QStringLiteral("Zoë Ōkami-Fairweather"));
    values.insert(QXSOAPSignatureFontName, QStringLiteral("Snell Roundhand"));
    values.insert(QXSOAPSignatureFontSize, QStringLiteral("18"));
    const QString uuid =
        QXScheduleRequests::sendSynchronously(QXScheduleRequests::addScheduleSystemAccount(values),
                                              QXScheduleRequests::addScheduleSystemAccountResult)
            .field(1);
    ASSERT_FALSE(uuid.isEmpty());
    // Returns the city next to the three signature fields, so that one comparison shows both that
    // the update took effect and that the signature stayed. Without the city, an update that did
    // nothing at all would pass.
    const auto signature = [&] {
        const ServiceReply info = accountInfo(jane.login, jane.password);
        return QStringList{info.field(11), info.field(18), info.field(19), info.field(20)};
    };
    EXPECT_EQ(signature(), (QStringList{QStringLiteral("Londres"), QStringLiteral("Zoë Ōkami-Fairweather"),
                                        QStringLiteral("Snell Roundhand"), QStringLiteral("18")}));

    const auto send = [](const QVariantMap &update) {
        return QXScheduleRequests::sendSynchronously(
            QXScheduleRequests::updateScheduleSystemAccountInfo(update),
            QXScheduleRequests::updateScheduleSystemAccountInfoResult);
    };
    // Built anew from the creation values and not from the map above, so it does not carry the
    // signature's name, font or size that the account was made with.
    QVariantMap update = creationValues(jane);
    update.remove(QXSOAPNameForSignature);
    update.insert(QXSOAPScheduleSystemUserUUID, uuid.toLower());
    update.insert(QXSOAPNewPassword, QString());
    update.insert(QXSOAPCity, QStringLiteral("Saint-Malo"));
    ASSERT_TRUE(send(update).isSuccess());
    EXPECT_EQ(signature(), (QStringList{QStringLiteral("Saint-Malo"), QStringLiteral("Zoë Ōkami-Fairweather"),
                                        QStringLiteral("Snell Roundhand"), QStringLiteral("18")}));

    // An update that names a font sets it and its size; the name signed stays.
    update.insert(QXSOAPSignatureFontName, QStringLiteral("Zapfino"));
    // The name for signature is still absent from the map while font and size are now given, so
    // this covers an update with part of a signature: Zapfino and 24 replace the old pair and the
    // name is left alone.
    update.insert(QXSOAPSignatureFontSize, QStringLiteral("24"));
    ASSERT_TRUE(send(update).isSuccess());
    EXPECT_EQ(signature(), (QStringList{QStringLiteral("Saint-Malo"), QStringLiteral("Zoë Ōkami-Fairweather"),
                                        QStringLiteral("Zapfino"), QStringLiteral("24")}));
}

TEST_F(ServiceTest, ForgottenPasswordNeedsTheSecretAnswerAndSendsATemporaryOne)
{
    ASSERT_TRUE(create(jane).isSuccess());
    const auto hint = [](const QString &login) {
        return QXScheduleRequests::sendSynchronously(
            QXScheduleRequests::getScheduleSystemUserHint({{QXScheduleSystemUserName, login}}),
            QXScheduleRequests::getScheduleSystemUserHintResult);
    };
    const auto forgot = [](const QString &login, const QString &answer) {
        return QXScheduleRequests::sendSynchronously(
            QXScheduleRequests::userForgotPassword(
                {{QXScheduleSystemUserName, login}, {QXScheduleSystemSecretAnswer, answer}}),
            QXScheduleRequests::userForgotPasswordResult);
    };
    EXPECT_EQ(hint(jane.login).fields(), (QStringList{QStringLiteral("SUCCESS"), jane.hint}));
    // A login no account has gets a question too, the same each time: the hint tells no one which logins
    // exist, and neither does a wrong answer.
    const ServiceReply unknown = hint(QStringLiteral("nobody"));
    EXPECT_TRUE(unknown.isSuccess()) << qPrintable(unknown.text());
    // The outcome word and the question: the same shape as the reply for a real account, so the
    // number of fields gives nothing away either.
    EXPECT_EQ(unknown.fields().size(), 2);
    EXPECT_FALSE(unknown.field(1).isEmpty());
    EXPECT_EQ(hint(QStringLiteral("nobody")).fields(), unknown.fields());
    // The leading space and the capitals must not change the question. If the text were derived
    // from the raw login, two spellings would get two questions, while a real account answers
    // alike to both.
    EXPECT_EQ(hint(QStringLiteral(" NOBODY")).fields(), unknown.fields());

    const ServiceReply wrongAnswer = forgot(jane.login, QStringLiteral("Casablanca"));
    const ServiceReply unknownLogin = forgot(QStringLiteral("nobody"), jane.answer);
    EXPECT_TRUE(wrongAnswer.isFailure());
    // Compares the whole list of fields, not just the number, so a differing message text would
    // fail too.
    EXPECT_EQ(unknownLogin.fields(), wrongAnswer.fields());
    EXPECT_TRUE(signIn(jane.login, jane.password).isSuccess()); // a wrong answer changes nothing
    // The outbox holds only the code that proves the account's address.
    const QDir outbox(dataFolder() + QStringLiteral("/outbox"));
    // Remembered so that the message sent by the reset can be told apart: the files listed
    // afterwards, less these, must leave exactly one.
    const QStringList before = outbox.entryList(QDir::Files);
    EXPECT_EQ(before.size(), 1);

    // The answer is accepted with spaces around it and in other letter case than it was given.
    EXPECT_TRUE(forgot(jane.login, QStringLiteral("  les enfants du paradis ")).isSuccess());
    QStringList messages = outbox.entryList(QDir::Files);
    for (const QString &name : before)
        messages.removeAll(name);
    ASSERT_EQ(messages.size(), 1);
    QFile message(outbox.filePath(messages.first()));
    // The message holds a working password in clear, so neither the group nor others may read the
    // file. The mask leaves just those two bits, and the result must be empty.
    EXPECT_EQ(message.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
    ASSERT_TRUE(message.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(message.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("To: +44 20 7946 0000\n"))) << text.toStdString();
    // Captures up to the next white space. Punctuation written straight after the password in the
    // message would be captured with it, and the sign-in below would then fail.
    const auto match = QRegularExpression(QStringLiteral("password is (\\S+)")).match(text);
    ASSERT_TRUE(match.hasMatch());
    // The temporary password replaces the old one at once; the two do not work side by side.
    EXPECT_TRUE(signIn(jane.login, jane.password).isFailure());
    EXPECT_TRUE(signIn(jane.login, match.captured(1)).isSuccess());
}

TEST_F(ServiceTest, CertificationStatusIsSetOnceFromTheApp)
{
    const ServiceReply created = create(jane);
    const QString uuid = created.field(1).toLower();
    ASSERT_FALSE(uuid.isEmpty());
    EXPECT_EQ(status(uuid).fields(), (QStringList{QStringLiteral("SUCCESS"), QStringLiteral("CUSTOMER")}));
    EXPECT_FALSE(status(QStringLiteral("no-such-user")).hasNoFailure());

    QString device = created.field(2);
    // Captures device by reference, so a call sends whatever the variable holds at that moment.
    // The loop below puts other ids in it, and it has to be set back before the calls that should
    // succeed.
    const auto setStatus = [&device](const QString &user, const QString &code) {
        return KorvaneRequests::sendSynchronously(
            KorvaneRequests::setInitialTrainedCertifiedStatus({{QXScheduleSystemUserUUID, user},
                                                               {KorvaneTrainedCertifiedStatus, code},
                                                               {QXSOAPDeviceID, device}}),
            KorvaneRequests::setInitialTrainedCertifiedStatusResult);
    };
    // Another account, or none, cannot set the account's status.
    const ServiceReply other = create(
        {QStringLiteral("joe.bloggs"), QStringLiteral("an0ther-secret"), QStringLiteral("joe@example.com")});
    // Tries a device id that is real but belongs to the other account, and then none. Both give
    // the same number, and the status is read again afterwards to show that nothing was changed on
    // the way.
    for (const QString &forged : {other.field(2), QString()}) {
        device = forged;
        EXPECT_EQ(setStatus(uuid, QStringLiteral("2")).field(1), QStringLiteral("-60043"));
    }
    EXPECT_EQ(status(uuid).field(1), QStringLiteral("CUSTOMER"));
    device = created.field(2);
    // A code the service does not take is refused without using up the one chance to set the
    // status: the later call with code 2 still succeeds. The empty code is accepted, and it does
    // not use up the chance either.
    EXPECT_TRUE(setStatus(uuid, QStringLiteral("7")).isFailure());
    EXPECT_TRUE(setStatus(uuid, QString()).isSuccess()); // nothing to take over
    EXPECT_TRUE(setStatus(uuid, QStringLiteral("2")).isSuccess());
    EXPECT_EQ(status(uuid).field(1), QStringLiteral("CERTIFIED"));
    // A second code is refused once a status is set, even from the account's own device, and the
    // first one stands.
    EXPECT_TRUE(setStatus(uuid, QStringLiteral("1")).isFailure());
    EXPECT_EQ(status(uuid).field(1), QStringLiteral("CERTIFIED"));
}

TEST_F(ServiceTest, UpdateCheckReportsTheLatestVersion)
{
    const auto latest = [] {
        return KorvaneRequests::sendSynchronously(
            KorvaneRequests::checkForAppUpdates(
                {{KORVANEProduct, QStringLiteral("KORVANEQX")}, {KORVANEPlatform, QStringLiteral("2")}}),
            KorvaneRequests::checkForAppUpdatesResult);
    };
    const ServiceReply own = latest();
    EXPECT_TRUE(own.hasNoFailure());
    // Without an option the service reports the version that this test program was built with, so
    // the app is not told of an update.
    EXPECT_EQ(own.field(1), applicationVersion());

    service.reset();
    // Does by hand what restart does: the old service is already gone, the new one takes the same
    // folder, and the endpoints must be moved to it before the next check.
    service = std::make_unique<ServiceUnderTest>(dataFolder(), QStringList{"--latest-version", "9.2.1"});
    ASSERT_NE(service->port(), 0);
    service->useForEndpoints();
    EXPECT_EQ(latest().field(1), QStringLiteral("9.2.1"));
}

TEST_F(ServiceTest, PasswordsAreStoredOnlyAsSaltedHashes)
{
    ASSERT_TRUE(create(jane).isSuccess());
    // Uses jane's password on purpose: two accounts sharing one password are what shows whether
    // the hashes are salted.
    ASSERT_TRUE(create({QStringLiteral("jim.doe"), jane.password, "jim@example.com"}).isSuccess());
    ASSERT_TRUE(signIn(jane.login, jane.password).isSuccess());
    ASSERT_TRUE(signIn(jane.login, QStringLiteral("a wrong one")).isFailure());
    // Taken after a right and a wrong sign-in, so the log has had the chance to leak on both
    // paths. The check that an operation's name is there guards the two after it, which an empty
    // log would also pass.
    const QByteArray log = service->standardError();
    EXPECT_TRUE(log.contains("validateLogin")); // the service does log its operations
    EXPECT_FALSE(log.contains(jane.password.toUtf8()));
    EXPECT_FALSE(log.contains("a wrong one"));
    const QByteArray stored = storedBytes();
    EXPECT_FALSE(stored.contains(jane.password.toUtf8()));
    // Looks for the password as UTF-16 as well, two bytes for each unit in this machine's byte
    // order. The 15 characters of jane's password make a pattern of 30 bytes, which the UTF-8
    // search above would miss.
    EXPECT_FALSE(stored.contains(
        QByteArray(reinterpret_cast<const char *>(jane.password.utf16()), jane.password.size() * 2)));
    // Two accounts with one password keep two different hashes (each has its own salt).
    const QRegularExpression hashes(
        QStringLiteral("pbkdf2-sha256\\$\\d+\\$[A-Za-z0-9+/=]+\\$[A-Za-z0-9+/=]+"));
    QStringList found;
    // Latin-1 turns each byte into one character, so the expression can run over binary files with
    // nothing lost or merged. Decoding them as UTF-8 could replace invalid bytes.
    auto it = hashes.globalMatch(QString::fromLatin1(stored));
    while (it.hasNext())
        found.append(it.next().captured(0));
    // One hash may lie in the files more than once, so copies are dropped before counting. Without
    // this, a single shared hash stored twice would count as two.
    found.removeDuplicates();
    EXPECT_GE(found.size(), 2);
}

TEST_F(ServiceTest, HostileValuesAreStoredAsTheyAre)
{
    // The quotes, semicolon and comment dashes would change a statement pasted together from text,
    // and the angle brackets and ampersand would break an envelope that is not escaped. The values
    // have to survive both the request and the store unchanged.
    const Account odd{QStringLiteral("o'hara\"; DROP TABLE accounts;--"), QStringLiteral("x' OR '1'='1"),
                      QStringLiteral("<odd>&@example.com")};
    ASSERT_TRUE(create(odd).isSuccess());
    EXPECT_TRUE(signIn(odd.login, odd.password).isSuccess());
    // This text would make a pasted-in condition true for any row; here it has to be just another
    // wrong password.
    EXPECT_TRUE(signIn(odd.login, QStringLiteral("' OR ''='")).isFailure());
    EXPECT_EQ(accountInfo(odd.login, odd.password).field(7), odd.email);
    ASSERT_TRUE(create(jane).isSuccess()); // the table is still there
}

TEST_F(ServiceTest, RequestsTheServiceCannotReadAreRefused)
{
    // Posts a body exactly as given, past the app's request builders, because they would not
    // produce the malformed requests needed here.
    const auto post = [&](const QString &path, const QByteArray &body) {
        URLRequest request = URLRequest::soapRequest(QUrl(service->url(path)), QString::fromUtf8(body),
                                                     QStringLiteral("127.0.0.1"));
        return URLSession::sendSynchronousRequest(request);
    };
    // Not an envelope, or an unknown operation: an HTTP error.
    EXPECT_EQ(post(SchedulingServicePath, "hello").statusCode, 400);
    // The envelope itself is well formed and only the operation is unknown, so this gets past the
    // envelope check that stops "hello". A path that is not served gives 404 instead.
    EXPECT_EQ(post(SchedulingServicePath, soapRequestEnvelope("Nope", "urn:x", {}).toUtf8()).statusCode, 400);
    EXPECT_EQ(post(QStringLiteral("/Other.asmx"), "x").statusCode, 404);

    // Plain values, a value enciphered with another key, a wrong code: read replies that are failures.
    const QString element = QStringLiteral("Pl4rt7yh");
    const QString code = stringWithEncryption(QStringLiteral("Q6UH"));
    // Switches the key for this test process alone; the service runs in its own process. The key
    // must be put back before the cases are built, since they encipher their values with the key
    // in force at that moment.
    setCipherKey(QByteArrayLiteral("some other key"));
    const QString foreign = stringWithEncryption(QStringLiteral("jane.doe"));
    setCipherKey(TestKey);
    // In order: nothing enciphered, the right code with a value under the other key, readable
    // values with a wrong code, and the right code with its value missing. The first two share a
    // number because in both something cannot be deciphered.
    const QList<QPair<QStringList, QString>> cases = {
        {{QStringLiteral("Q6UH"), QStringLiteral("jane.doe")}, QStringLiteral("-60003")},
        {{code, foreign}, QStringLiteral("-60003")},
        {{stringWithEncryption(QStringLiteral("XXXX")), stringWithEncryption(QStringLiteral("jane.doe"))},
         QStringLiteral("-60004")},
        {{code}, QStringLiteral("-60002")},
    };
    for (const auto &[values, number] : cases) {
        const URLResponse response =
            post(SchedulingServicePath, soapRequestEnvelope(element, "urn:x", values).toUtf8());
        // These refusals come as ordinary replies in the operation's result element, unlike the
        // HTTP errors above, so the app's own reader has to make sense of them.
        const ServiceReply reply = ServiceReply::fromResponse(response, element + QStringLiteral("Result"));
        EXPECT_TRUE(reply.isFailure());
        EXPECT_TRUE(reply.containsFailure());
        EXPECT_EQ(reply.field(1), number);
    }

    // The probe answers plainly.
    const URLResponse probe = URLSession::sendSynchronousRequest(URLRequest(QUrl(service->url("/probe"))));
    EXPECT_FALSE(probe.transportError);
    EXPECT_FALSE(probe.body.isEmpty());
}

TEST_F(ServiceTest, UnknownParticipantHasNoSharingStatus)
{
    const ServiceReply reply = QXScheduleRequests::sendSynchronously(
        QXScheduleRequests::checkParticipantDataSharingStatus(
            {{QXSOAPProductionUUID, QStringLiteral("p-1")}, {QXSOAPParticipantUUID, QStringLiteral("u-1")}}),
        QXScheduleRequests::checkParticipantDataSharingStatusResult);
    // Readable means that a reply arrived and was understood, so the failure below is the
    // service's answer and not a broken connection.
    EXPECT_TRUE(reply.readable());
    EXPECT_TRUE(reply.containsFailure());
}

// On a service that holds many crews' batches, the data-update check counts the batches of the asking
// participant's production alone (not its own, not whole-file copies) and finds them without walking every
// batch the service took in since the participant's last download: a crew asks once a second each.
TEST_F(ServiceTest, TheDataUpdateCheckReadsOnlyItsProductionsBatches)
{
    const ServiceReply made = create(jane);
    ASSERT_TRUE(made.isSuccess()) << qPrintable(made.text());
    const QString user = made.field(1);
    const QString device = made.field(2);
    const QString production = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Registers the account and device as creator of a file in the production before any batches
    // are added, so that the checks below are made by someone the production knows.
    ASSERT_TRUE(QXScheduleRequests::sendSynchronously(
                    QXScheduleRequests::registerFileCreator(CloudServices::registrationValues(
                        user, device, production, QUuid::createUuid().toString(QUuid::WithoutBraces))),
                    QXScheduleRequests::registerFileCreatorResult)
                    .isSuccess());
    {
        // In a block of its own so that this connection is closed before the timed checks begin
        // and cannot hold them up.
        const std::unique_ptr<StoreConnection> store = connectToStore(dataFolder());
        addOtherProductionsBatches(*store, 300000);
        // Three of another participant's, one of the asker's own and a whole-file copy.
        for (const auto &[batchUser, wholeFile] :
             QList<QPair<QString, qint64>>{{QStringLiteral("other"), 0},
                                           {QStringLiteral("other"), 0},
                                           {user, 0},
                                           {QStringLiteral("other"), 1},
                                           {QStringLiteral("other"), 0}}) {
            store->execute(QStringLiteral("INSERT INTO change_batches (production_uuid, user_uuid, container,"
                                          " blob_name, whole_file) VALUES (?1, ?2, 'c', 'b', ?3)"),
                           {production, batchUser, wholeFile});
        }
    }
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 40; ++i) {
        // The last downloaded batch is given as 0, so the whole store counts as newer. That is the
        // worst case for a check that walks all newer batches, and the reason the 300,000 rows
        // show up in the time.
        const ServiceReply waiting = QXScheduleRequests::sendSynchronously(
            QXScheduleRequests::checkForDataUpdates({{QXSOAPProductionUUID, production},
                                                     {QXSOAPLastDownloadedBatchID, QStringLiteral("0")},
                                                     {QXScheduleSystemUserUUID, user},
                                                     {QXSOAPDeviceID, device}}),
            QXScheduleRequests::checkForDataUpdatesResult);
        ASSERT_TRUE(waiting.isSuccess()) << qPrintable(waiting.text());
        EXPECT_EQ(waiting.field(1), QStringLiteral("3"));
    }
    // Walking the 300,000 took some 80 ms a check (over a second for the 40); through the index a check
    // takes a few.
    EXPECT_LT(timer.elapsed(), 1500);
}

TEST(ServiceCommandLine, HelpListsTheOptionsAndABadAddressIsRefused)
{
    struct Case {
        QStringList arguments;
        int exitCode;
        QStringList output; // texts the output must hold
    };
    // The port 70000 is a number but above 65535, the highest there is, so it is refused like an
    // address with no port at all. For the unreachable database a connect timeout of 2 seconds
    // keeps the program well within the 10 seconds allowed below.
    const QList<Case> cases{
        {{QStringLiteral("--help")},
         0,
         {QStringLiteral("--listen <HOST:PORT>"), QStringLiteral("--data <DIR>"),
          QStringLiteral("--key-file")}},
        {{QStringLiteral("--listen"), QStringLiteral("nowhere")}, 1, {QStringLiteral("HOST:PORT")}},
        {{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:70000")}, 1, {QStringLiteral("HOST:PORT")}},
        {{QStringLiteral("--help")}, 0, {QStringLiteral("--database <URL>")}},
        {{QStringLiteral("--database"), QStringLiteral("mysql://db/korvane")},
         1,
         {QStringLiteral("--database wants a postgresql:// address")}},
        // A database that cannot be reached stops the start, saying so; no other store is used instead.
        {{QStringLiteral("--data"), QDir::tempPath() + QStringLiteral("/unreachable"),
          QStringLiteral("--database"),
          QStringLiteral("postgresql:///korvane?host=/nonexistent&connect_timeout=2")},
         1,
         {QStringLiteral("cannot connect to the PostgreSQL database")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        QProcess process;
        // Help and error texts may come on either output channel; merging them lets one read cover
        // both.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(buildTreePath(QStringLiteral("korvane-service")), c.arguments);
        // These command lines must all make the program end by itself. A bad option that was
        // accepted would leave it listening, and the wait would then run out and fail the test.
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitCode(), c.exitCode);
        const QString output = QString::fromUtf8(process.readAll());
        for (const QString &text : c.output)
            EXPECT_TRUE(output.contains(text)) << output.toStdString();
    }
}

// The service's writes wait for another connection's write lock instead of failing at once, and a change
// whose message cannot be sent is not kept.
TEST_F(ServiceTest, WritesWaitForAnotherWriterAndAFailedPasswordResetKeepsThePassword)
{
    ASSERT_TRUE(create(jane).isSuccess());
    {
        const std::unique_ptr<StoreConnection> other = connectToStore(dataFolder());
        // Holds the store's write lock from a second connection, so the service cannot write until
        // the commit.
        StoreTransaction holding(*other);
        // The timer fires only while this thread runs an event loop, so the lock is let go about
        // 300 ms later, while create is waiting for its reply. A service that gave up on a locked
        // store at once would fail the request before then.
        QTimer::singleShot(300, [&holding] { holding.commit(); });
        const Account joe{QStringLiteral("joe.bloggs"), QStringLiteral("an0ther-secret"),
                          QStringLiteral("joe@example.com")};
        EXPECT_TRUE(create(joe).isSuccess()) << "the account is made once the other writer is done";
        EXPECT_TRUE(signIn(joe.login, joe.password).isSuccess());
    }

    // A file where the outbox folder must be: the temporary password cannot be sent, so it is not set.
    QDir(dataFolder() + QStringLiteral("/outbox")).removeRecursively();
    // A plain file now has the folder's name, so the folder cannot be made and the message cannot
    // be written. The real folder has to be removed first or the file could not be created.
    QFile blocker(dataFolder() + QStringLiteral("/outbox"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const ServiceReply reset = QXScheduleRequests::sendSynchronously(
        QXScheduleRequests::userForgotPassword(
            {{QXScheduleSystemUserName, jane.login}, {QXScheduleSystemSecretAnswer, jane.answer}}),
        QXScheduleRequests::userForgotPasswordResult);
    // The secret answer is right here, so the failure can only come from the message. The password
    // check after it shows that the change was dropped with it; otherwise the owner would be left
    // with a password nobody had received.
    EXPECT_TRUE(reset.isFailure()) << reset.text().toStdString();
    EXPECT_TRUE(signIn(jane.login, jane.password).isSuccess());
}

TEST_F(ServiceTest, AnOverLimitBodyIsRefusedAtOnceWhileOtherConnectionsAreAnswered)
{
    // Ends right after "Content-Length: ", so that each request below adds its own number and the
    // blank line.
    const QByteArray head = "POST /ScheduleService.asmx HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                            "application/soap+xml\r\nContent-Length: ";
    // A client that sends half of an allowed body and stalls holds nobody up.
    RawClient stalled(service->port());
    ASSERT_TRUE(stalled.connected());
    // Sends 1,500,000 of the 3,000,000 bytes it promised and then nothing more. The connection
    // stays open for the rest of the test, so all that follows is answered beside it.
    stalled.send(head + "3000000\r\n\r\n" + QByteArray(1500000, 'x'));
    EXPECT_TRUE(updateCheck().hasNoFailure());

    // A declared length over the limit is refused before any of the body is read; so is a body that keeps
    // coming after it.
    for (const QByteArray &length : {QByteArray("4294967296"), QByteArray("4194305")}) {
        SCOPED_TRACE(length.toStdString());
        RawClient huge(service->port());
        // Far fewer bytes than declared are sent, so a service that waited for the whole body
        // could not answer; the 413 has to follow from the header alone.
        huge.send(head + length + "\r\n\r\n" + QByteArray(1000000, 'x'));
        const QByteArray answer = huge.readUntilClosed(5000);
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 413 ")) << answer.left(80).toStdString();
        EXPECT_TRUE(huge.closedWithin(2000));
        EXPECT_TRUE(updateCheck().hasNoFailure());
    }
    // Header fields without end, and a body sent without a length, are refused too.
    struct Case {
        QByteArray request;
        QByteArray status;
    };
    // The first header never ends and must be cut off by size. The next has a value of 64 KiB,
    // over the limit once the rest of the header is added, while one of 60,000 bytes still passes
    // with 200; it asks for the connection to be closed because the read below runs until then.
    // The last three differ in how the body's length is given: chunked, not at all, or not a
    // number.
    for (const Case &c :
         {Case{"GET /probe HTTP/1.1\r\nHost: x\r\nX-Long: " + QByteArray(100000, 'h'), "431"},
          Case{"GET /probe HTTP/1.1\r\nHost: x\r\nX-Long: " + QByteArray(64 * 1024, 'h') + "\r\n\r\n", "431"},
          Case{"GET /probe HTTP/1.1\r\nHost: x\r\nConnection: close\r\nX-Long: " + QByteArray(60000, 'h') +
                   "\r\n\r\n",
               "200"},
          Case{"POST /ScheduleService.asmx HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n", "501"},
          Case{"POST /ScheduleService.asmx HTTP/1.1\r\nHost: x\r\n\r\n", "411"},
          Case{"POST /ScheduleService.asmx HTTP/1.1\r\nHost: x\r\nContent-Length: twelve\r\n\r\n", "400"}}) {
        RawClient client(service->port());
        client.send(c.request);
        EXPECT_TRUE(client.readUntilClosed(5000).startsWith("HTTP/1.1 " + c.status))
            << c.status.toStdString();
    }
    // A request line that is not HTTP at all gets the connection closed, with a 400 or without a word.
    RawClient nonsense(service->port());
    nonsense.send("NONSENSE\r\n\r\n");
    const QByteArray answer = nonsense.readUntilClosed(5000);
    EXPECT_TRUE(answer.isEmpty() || answer.startsWith("HTTP/1.1 400")) << answer.toStdString();
    EXPECT_TRUE(nonsense.closedWithin(100));
    // The stalled client is still being waited for, within its time.
    EXPECT_FALSE(stalled.closedWithin(100));
}

TEST_F(ServiceTest, IdleAndSlowConnectionsAreClosedAfterTheReadTimeout)
{
    restart({QStringLiteral("--read-timeout"), QStringLiteral("1")});
    RawClient idle(service->port());
    RawClient slow(service->port());
    RawClient kept(service->port());
    ASSERT_TRUE(idle.connected() && slow.connected() && kept.connected());
    // Two complete lines but no blank line, so the request has begun and cannot be answered. That
    // is why this client gets a 408, while the idle one, which sent nothing, is just closed.
    slow.send("GET /probe HTTP/1.1\r\nHost: 127.0.0.1\r\n"); // the header never ends
    // A complete request that does not ask for the connection to be closed. HTTP/1.1 keeps it open
    // by default, so the read below can end in time only through the idle timeout.
    kept.send("GET /probe HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_TRUE(idle.closedWithin(4000));
    const QByteArray slowAnswer = slow.readUntilClosed(4000);
    EXPECT_TRUE(slowAnswer.startsWith("HTTP/1.1 408 ")) << slowAnswer.toStdString();
    // A kept-alive connection is answered, then closed once it has been idle for the timeout.
    const QByteArray keptAnswer = kept.readUntilClosed(4000);
    EXPECT_TRUE(keptAnswer.startsWith("HTTP/1.1 200 OK\r\n")) << keptAnswer.toStdString();
    // The answer's body must be the last thing received. A 408 sent on closing the idle connection
    // would come after it and fail this check.
    EXPECT_TRUE(keptAnswer.endsWith("Korvane service\n"));
    EXPECT_TRUE(updateCheck().hasNoFailure()); // and the service goes on
}

TEST_F(ServiceTest, ARequestLineThatTricklesInGets408AndARefusalHasOneHeaderBlock)
{
    restart({QStringLiteral("--read-timeout"), QStringLiteral("1")});
    // A request line sent a few bytes at a time, never ending: the library knows of no request yet.
    RawClient slow(service->port());
    ASSERT_TRUE(slow.connected());
    // Three parts 200 ms apart take about 600 ms, less than the timeout of 1 second, so the
    // connection is still open while they are sent. The 408 comes once the time is up with the
    // line unfinished.
    for (const char *part : {"G", "ET", " /pro"}) {
        slow.send(part);
        QThread::msleep(200);
    }
    const QByteArray slowAnswer = slow.readUntilClosed(4000);
    EXPECT_TRUE(slowAnswer.startsWith("HTTP/1.1 408 ")) << slowAnswer.toStdString();
    // An HTTP/1.1 request without Host: one answer, with one header block.
    RawClient hostless(service->port());
    hostless.send("GET /probe HTTP/1.1\r\n\r\n");
    const QByteArray refused = hostless.readUntilClosed(4000);
    EXPECT_TRUE(refused.startsWith("HTTP/1.1 400 ")) << refused.toStdString();
    // A blank line ends a header block, so exactly one of them means one answer with one set of
    // headers. A second refusal written after the first would make it two.
    EXPECT_EQ(refused.count("\r\n\r\n"), 1) << refused.toStdString();
    EXPECT_TRUE(updateCheck().hasNoFailure());
}

TEST_F(ServiceTest, AccountValuesTheServiceDoesNotTakeStoreNothing)
{
    struct Case {
        const char *name;
        QString key;
        QString value;
        QString number; // empty: the request is refused as too large, with no reply read
    };
    // In each case one value is wrong. Eight spaces are long enough as they stand, so their
    // refusal shows that spaces are trimmed before the login's length is checked. The first name
    // of 257 characters is one over the 256 allowed. NUL, CR and LF are refused within otherwise
    // good values; a line feed in an address could start a new header line in a message.
    const QList<Case> cases{
        {"empty login", QXSOAPLogin, QString(), "-60010"},
        {"all-space login", QXSOAPLogin, QStringLiteral("        "), "-60010"},
        {"NUL in the login", QXSOAPLogin, QStringLiteral("jane") + QChar(0) + QStringLiteral("doe"),
         "-60013"},
        {"CR in a name", QXSOAPFirstName, QStringLiteral("Zoë\rX"), "-60013"},
        {"LF in the e-mail", QXSOAPEmailAddress, QStringLiteral("a@b.c\nBcc: x@y.z"), "-60013"},
        {"NUL in the password", QXSOAPPassword, QStringLiteral("secret") + QChar(0), "-60013"},
        {"long first name", QXSOAPFirstName, QString(257, QLatin1Char('n')), "-60012"},
        {"long password", QXSOAPPassword, QString(1025, QLatin1Char('p')), "-60012"},
        {"blank last name", QXSOAPLastName, QStringLiteral("  "), "-60011"},
        {"no phone", QXSOAPPhone, QString(), "-60011"},
        {"no e-mail", QXSOAPEmailAddress, QString(), "-60011"},
        {"no secret question", QXSOAPSecretHint, QString(), "-60011"},
        {"no secret answer", QXSOAPSecretHintResponse, QString(), "-60011"},
        {"first name of 10 MB", QXSOAPFirstName, QString(10 * 1024 * 1024, QLatin1Char('n')), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap values = creationValues(jane);
        values.insert(c.key, c.value);
        const ServiceReply reply =
            QXScheduleRequests::sendSynchronously(QXScheduleRequests::addScheduleSystemAccount(values),
                                                  QXScheduleRequests::addScheduleSystemAccountResult);
        // The 10 MB name makes the body larger than the service takes, so no reply in the
        // operation's form comes back and there is no number to compare.
        if (c.number.isEmpty()) {
            EXPECT_FALSE(reply.readable());
        } else {
            EXPECT_TRUE(reply.isFailure());
            EXPECT_EQ(reply.field(1), c.number);
        }
        // Checked in the store after each case and not once at the end, so the trace names the
        // case that left a row behind.
        EXPECT_EQ(accountCount(), 0);
    }

    // An update is held to the same rules and changes nothing.
    const QString uuid = create(jane).field(1);
    ASSERT_FALSE(uuid.isEmpty());
    QVariantMap update = creationValues(jane);
    update.remove(QXSOAPNameForSignature);
    update.insert(QXSOAPScheduleSystemUserUUID, uuid);
    update.insert(QXSOAPNewPassword, QString());
    // The line feed sits in the city, which the account already has as "Londres"; reading field 11
    // again shows that the update was refused as a whole.
    update.insert(QXSOAPCity, QStringLiteral("Paris\nLondres"));
    const ServiceReply refused =
        QXScheduleRequests::sendSynchronously(QXScheduleRequests::updateScheduleSystemAccountInfo(update),
                                              QXScheduleRequests::updateScheduleSystemAccountInfoResult);
    EXPECT_EQ(refused.field(1), QStringLiteral("-60013"));
    EXPECT_EQ(accountInfo(jane.login, jane.password).field(11), QStringLiteral("Londres"));
}

TEST_F(ServiceTest, WrongGuessesAreLimitedAndARightAnswerGoesThroughOnceTheWindowPasses)
{
    // The window is wide enough for every try below to fall inside it on a busy machine; the wait for it
    // to pass is measured from the first counted failure.
    constexpr int WindowSeconds = 15;
    // The option shortens the time for which wrong tries are counted, so that the test can wait
    // for it to pass.
    restart({QStringLiteral("--guess-window"), QString::number(WindowSeconds)});
    ASSERT_TRUE(create(jane).isSuccess());
    QElapsedTimer sinceFirstFailure;
    // Started before the first try, so the time it shows is never less than the age of that
    // failure. The ASSERT further down can therefore rely on it.
    sinceFirstFailure.start();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(forgot(jane.login, QStringLiteral("Casablanca")).field(1), QStringLiteral("-60042"));
    // Five wrong answers are answered as wrong and the sixth is refused with another number. From
    // then on the right answer is refused too; otherwise a caller could go on guessing and would
    // notice when one was right.
    EXPECT_EQ(forgot(jane.login, QStringLiteral("Casablanca")).field(1), QStringLiteral("-60045"));
    EXPECT_EQ(forgot(jane.login, jane.answer).field(1), QStringLiteral("-60045"));
    // Wrong answers do not lock the owner out of signing in; wrong passwords have their own count.
    EXPECT_TRUE(signIn(jane.login, jane.password).isSuccess());
    QElapsedTimer sinceFirstWrongPassword;
    sinceFirstWrongPassword.start();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(signIn(jane.login, QStringLiteral("wrong-password")).field(1), QStringLiteral("-60040"));
    EXPECT_EQ(signIn(jane.login, jane.password).field(1), QStringLiteral("-60045"));
    // Reading the account's details takes the password as well, so it falls under the same count.
    // Otherwise guessing could go on there.
    EXPECT_EQ(accountInfo(jane.login, jane.password).field(1), QStringLiteral("-60045"));

    // If the tries had taken longer than the window, the first failures would have dropped out and
    // the refusals above would prove nothing, so a slow machine is reported as such.
    ASSERT_LT(sinceFirstFailure.elapsed(), WindowSeconds * 1000) << "the tries took longer than the window";
    // Every failure counted above leaves the window.
    QThread::msleep(std::max<qint64>(0, WindowSeconds * 1000 + 500 - sinceFirstWrongPassword.elapsed()));
    EXPECT_TRUE(signIn(jane.login, jane.password).isSuccess());
    EXPECT_TRUE(forgot(jane.login, QStringLiteral(" LES ENFANTS DU PARADIS")).isSuccess());

    // One address trying many logins is stopped too.
    QElapsedTimer manyLogins;
    manyLogins.start();
    // Twenty different logins with one failure each, so no login comes near its own limit of five.
    // The refusal of jane's right answer after them can only come from the count kept for the
    // address.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(forgot(QStringLiteral("nobody%1").arg(i), jane.answer).field(1), QStringLiteral("-60042"));
    EXPECT_EQ(forgot(jane.login, jane.answer).field(1), QStringLiteral("-60045"));
    EXPECT_LT(manyLogins.elapsed(), WindowSeconds * 1000) << "the tries took longer than the window";
}

TEST_F(ServiceTest, SecretAnswersAreKeptAsHashesAndOldClearOnesStillWork)
{
    ASSERT_TRUE(create(jane).isSuccess());
    const Account jim{QStringLiteral("jim.doe"), QStringLiteral("password-2"),
                      QStringLiteral("jim@example.com"), QStringLiteral("Pet?"),
                      QStringLiteral("Rex the Dog")};
    ASSERT_TRUE(create(jim).isSuccess());
    // The service is stopped before the row is changed, so that the next one finds the clear
    // answer when it starts, as it would with an older file.
    service.reset();
    // A file from before answers were hashed: jim's answer in clear.
    connectToStore(dataFolder())
        ->execute(QStringLiteral("UPDATE accounts SET secret_answer = ?1 WHERE login = ?2"),
                  {jim.answer, jim.login});
    restart({});
    // Read straight after the restart and before any request, so a clear answer must already have
    // been replaced during the start, and its old bytes must be gone from the file too.
    const QByteArray stored = storedBytes();
    EXPECT_FALSE(stored.contains(jane.answer.toUtf8()));
    // The clear answer this test wrote stays in PostgreSQL's write-ahead log; a PostgreSQL store is new
    // with this service and never held one of its own.
    if (!onPostgres()) {
        EXPECT_FALSE(stored.contains(jim.answer.toUtf8()));
        // Answers are compared without regard to letter case, so a lower-case copy in clear is
        // just as telling and has to be looked for separately.
        EXPECT_FALSE(stored.contains(jim.answer.toLower().toUtf8()));
    }
    EXPECT_TRUE(forgot(jim.login, QStringLiteral("rex THE dog  ")).isSuccess());
    EXPECT_TRUE(forgot(jane.login, jane.answer).isSuccess());

    // The log names operations and outcomes, never what the client sent or the reply carried.
    ASSERT_TRUE(QXScheduleRequests::sendSynchronously(
                    QXScheduleRequests::getScheduleSystemUserHint({{QXScheduleSystemUserName, jim.login}}),
                    QXScheduleRequests::getScheduleSystemUserHintResult)
                    .isSuccess());
    // Read at the end, once the log has seen creations, resets and a hint. The name and outcome it
    // must hold prove that it is being written; after that come values the client sent and the
    // question a reply carried.
    const QByteArray log = service->standardError();
    EXPECT_TRUE(log.contains("getScheduleSystemUserHint SUCCESS")) << log.toStdString();
    for (const QString &secret : {jim.hint, jim.answer, jim.login, jane.email, QStringLiteral("Zoë"),
                                  QStringLiteral("+44 20 7946 0000")})
        EXPECT_FALSE(log.contains(secret.toUtf8())) << secret.toStdString();
}

TEST(ServiceFiles, DataFolderAndKeySettingModes)
{
    // Owner, group and others (the "user" bits only repeat the owner's).
    const QFileDevice::Permissions AllClasses(0x7077);
    // The mask above leaves out the bits 0x0700, which Qt fills in for the current user. Comparing
    // them too would make the expected modes depend on who runs the test.
    TempDir temp;
    // Port 0 lets the system choose a free one. The first output is taken as the sign that the
    // folder and store have been set up, and then the service is told to end; the checks read what
    // it left on disk.
    const auto run = [](const QString &folder) {
        QProcess process;
        process.start(
            buildTreePath(QStringLiteral("korvane-service")),
            {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--data"), folder});
        process.waitForReadyRead(10000);
        process.terminate();
        process.waitForFinished(3000);
    };
    // Neither of the two parent folders exists, so the service has to make the whole path. The
    // last folder must be open to its owner alone.
    const QString missing = temp.filePath(QStringLiteral("a/b/service"));
    run(missing);
    EXPECT_EQ(QFileInfo(missing).permissions() & AllClasses,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(QFileInfo::exists(missing + QStringLiteral("/korvane-service.sqlite")));
    const QString shared = temp.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkdir(shared));
    // Read and enter for everyone, write for the owner. The service must leave a folder that was
    // already there as it is, because its mode is the choice of whoever made it.
    const QFileDevice::Permissions open =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
        QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(shared, open));
    run(shared);
    EXPECT_EQ(QFileInfo(shared).permissions() & AllClasses, open);

    // The app's settings file holding the fallback cipher key is the owner's alone, also after a later write.
    UserDefaults::standard().setStorageFile(temp.filePath(QStringLiteral("defaults.ini")));
    // The value comes first and the name of the setting second.
    UserDefaults::standard().setString(QStringLiteral("a key setting"), QStringLiteral("KORVANECipherKey"));
    UserDefaults::standard().synchronize();
    EXPECT_EQ(serviceCipherKeySetting(QStringLiteral("KORVANECipherKey")), QByteArray("a key setting"));
    // A later write of another setting may replace the whole file, and a newly made file would get
    // the default mode. Checking only after this second write covers both.
    UserDefaults::standard().setString(QStringLiteral("x"), QStringLiteral("SomethingElse"));
    UserDefaults::standard().synchronize();
    const QFileDevice::Permissions mode =
        QFileInfo(temp.filePath(QStringLiteral("defaults.ini"))).permissions();
    EXPECT_EQ(mode & AllClasses, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    UserDefaults::standard().setStorageFile({});
}

// The key file the service makes is whole and the owner's alone: a start that cannot write all of it leaves
// no short key for the next start, which makes a full one; a key file that is there is kept.
TEST(ServiceFiles, TheKeyFileIsMadeWholeForTheOwnerAlone)
{
    // Same mask as in the test above: owner, group and others.
    const QFileDevice::Permissions AllClasses(0x7077);
    TempDir temp;
    const QString folder = temp.filePath(QStringLiteral("service"));
    const QString keyPath = folder + QStringLiteral("/cipher.key");
    // Starts the service, gathers its output until it reports that it listens, and ends it. It
    // returns all the output, so the caller can tell a start from a refusal by its text.
    const auto run = [&](bool shortOfSpace) {
        QProcess process;
        if (shortOfSpace) {
            // Runs in the child between fork and exec, so the limit and the ignored signal apply
            // to the service and not to this test. Both carry over into the program that is
            // started. Ten bytes are fewer than the 44 of a key file, so the key can never be
            // written whole.
            process.setChildProcessModifier([] {
                // No file of the service grows past 10 bytes: a longer write fails, without the signal that
                // would end the process.
                const rlimit limit{10, 10};
                setrlimit(RLIMIT_FSIZE, &limit);
                signal(SIGXFSZ, SIG_IGN);
            });
        }
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(
            buildTreePath(QStringLiteral("korvane-service")),
            {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--data"), folder});
        QByteArray output;
        // One deadline for the whole loop, so output that comes in small pieces cannot stretch the
        // wait beyond 10 seconds. The loop also ends when the process exits, as it does when the
        // start is refused.
        QDeadlineTimer deadline(10000);
        while (!output.contains("listening on") && process.waitForReadyRead(int(deadline.remainingTime())))
            output += process.readAll();
        process.terminate();
        process.waitForFinished(3000);
        return output + process.readAll();
    };

    const QByteArray refused = run(true);
    EXPECT_TRUE(refused.contains("cannot write the key file")) << refused.toStdString();
    EXPECT_FALSE(QFileInfo::exists(keyPath)) << "a short key was left: " << QFileInfo(keyPath).size();
    // Hidden files are listed too, so a half-written file under a dotted temporary name would be
    // found. The list must be empty, so a refused start leaves no store file either.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList())
        << "nothing half-written stays";

    const QByteArray started = run(false);
    ASSERT_TRUE(started.contains("listening on")) << started.toStdString();
    QFile key(keyPath);
    ASSERT_TRUE(key.open(QIODevice::ReadOnly));
    // Kept to compare with the file after the next start. The key has 43 characters because 32
    // bytes are 256 bits and each character carries 6, which takes 42 and a part of another; the
    // newline makes 44.
    const QByteArray made = key.readAll();
    key.close();
    // 32 random bytes, base64url without padding, and a newline.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9_-]{43}\\n$"))
                    .match(QString::fromLatin1(made))
                    .hasMatch())
        << made.toStdString();
    EXPECT_EQ(QFileInfo(keyPath).permissions() & AllClasses,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // The third start finds a whole key file. A new key here would make anything enciphered with
    // the old one unreadable.
    ASSERT_TRUE(run(false).contains("listening on"));
    ASSERT_TRUE(key.open(QIODevice::ReadOnly));
    EXPECT_EQ(key.readAll(), made) << "the key file that is there is kept";
}

TEST_F(ServiceTest, OverTlsTheAppSignsInOnlyToAServiceItCanVerify)
{
    // makeCertificate returns the path without an ending, to which .pem and .key are added, and an
    // empty text if it fails.
    const QString trusted = makeCertificate(temp.path(), QStringLiteral("trusted"));
    const QString other = makeCertificate(temp.path(), QStringLiteral("other"));
    ASSERT_FALSE(trusted.isEmpty());
    ASSERT_FALSE(other.isEmpty());
    restart({QStringLiteral("--tls-cert"), trusted + QStringLiteral(".pem"), QStringLiteral("--tls-key"),
             trusted + QStringLiteral(".key")});
    ASSERT_TRUE(service->url({}).startsWith(QStringLiteral("https://")));

    // Neither the system's trust store nor another CA vouches for it: nothing is sent.
    const QString caSetting = QStringLiteral("KORVANECAFile");
    // Tried without a CA file and then with the other certificate as the only authority. In both
    // cases the connection fails before the request is sent, so there is no reply to read, which
    // differs from a reply that reports a failure.
    for (const QString &caFile : {QString(), other + QStringLiteral(".pem")}) {
        UserDefaults::standard().setString(caFile, caSetting);
        const ServiceReply refused = create(jane);
        EXPECT_FALSE(refused.readable()) << caFile.toStdString();
    }
    UserDefaults::standard().setString(trusted + QStringLiteral(".pem"), caSetting);
    // Also proves that the two refused tries stored nothing: an account left by them would make
    // this one fail because the login is taken.
    const ServiceReply created = create(jane);
    ASSERT_TRUE(created.isSuccess()) << created.text().toStdString();
    EXPECT_TRUE(signIn(jane.login, jane.password).isSuccess());
    // The changed setting takes effect with the next request; neither the service nor the test has
    // to start again. The account exists and the password is right, so only the certificate can be
    // the reason for the failure.
    UserDefaults::standard().setString(other + QStringLiteral(".pem"), caSetting);
    EXPECT_FALSE(signIn(jane.login, jane.password).readable());
    EXPECT_EQ(accountCount(), 1);
}

TEST_F(ServiceTest, ACertificateWithAnotherCertificatesKeyIsRefusedAtStart)
{
    const QString one = makeCertificate(temp.path(), QStringLiteral("one"));
    const QString two = makeCertificate(temp.path(), QStringLiteral("two"));
    ASSERT_FALSE(one.isEmpty());
    ASSERT_FALSE(two.isEmpty());
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Uses a process and data folder of its own because this start has to fail; the fixture's
    // service treats a missing port as an error in the test. Both files are good by themselves and
    // only do not belong together.
    process.start(buildTreePath(QStringLiteral("korvane-service")),
                  {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--data"),
                   temp.filePath(QStringLiteral("mismatched")), QStringLiteral("--tls-cert"),
                   one + QStringLiteral(".pem"), QStringLiteral("--tls-key"), two + QStringLiteral(".key")});
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 1);
    const QByteArray output = process.readAll();
    // The message names the key file, so that whoever set the options can see which of the two to
    // change.
    EXPECT_TRUE(output.contains("two.key is not the certificate's")) << output.toStdString();
    EXPECT_FALSE(output.contains("listening on")) << output.toStdString();
}

TEST_F(ServiceTest, PlainHttpIsOnlyForAServiceOnThisComputer)
{
    // The app sends no password in the clear to another machine; the service serves plain HTTP only on
    // loopback.
    UserDefaults::standard().setString(QStringLiteral("http://192.0.2.1:8470/ScheduleService.asmx"),
                                       KORVANESchedulingServiceURL);
    // Sent through URLSession and not the usual helper, because the text of the transport error is
    // needed. A failed connection would be an error too, and only the text shows that the request
    // was refused before anything went out.
    const URLResponse response = URLSession::sendSynchronousRequest(
        *QXScheduleRequests::validateLogin({{QXSOAPLogin, jane.login},
                                            {QXSOAPPassword, jane.password},
                                            {QXSOAPScheduleSystemUserUUID, QString()},
                                            {QXSOAPDeviceID, QString()},
                                            {QXSOAPAppNumber, QStringLiteral("3")},
                                            {QXSOAPDeviceType, QStringLiteral("1")}}));
    EXPECT_TRUE(response.transportError);
    EXPECT_TRUE(response.errorString.contains(QStringLiteral("Plain HTTP")))
        << response.errorString.toStdString();

    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(buildTreePath(QStringLiteral("korvane-service")),
                  {QStringLiteral("--listen"), QStringLiteral("0.0.0.0:0"), QStringLiteral("--data"),
                   temp.filePath(QStringLiteral("elsewhere"))});
    // Listening on all interfaces without a certificate has to end the program. The message must
    // name the option that is needed to serve other machines.
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(process.readAll().contains("--tls-cert"));
}

// Processor time the process used, in clock ticks.
qint64 cpuTicks(qint64 pid)
{
    // On Linux the fields at 13 and 14, counted from 0, are the time spent in user mode and in the
    // kernel. Splitting at spaces works because the program's name, which is one of the fields
    // before them, has no space in it. An unreadable or short file gives -1.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = stat.readAll().split(' ');
    return fields.size() > 14 ? fields.at(13).toLongLong() + fields.at(14).toLongLong() : -1;
}

TEST_F(ServiceTest, OutOfDescriptorsItKeepsServingWithoutSpinningAndAcceptsAgainOnceTheyFree)
{
    // Lowers the number of file descriptors that the service may have open to 64, so that the 120
    // connections below use them up.
    restart({}, 64);
    RawClient kept(service->port());
    ASSERT_TRUE(kept.connected());
    QThread::msleep(300); // accepted before the others come
    // The sockets are kept in this list so that they stay open for as long as the test needs the
    // service to be short, and close together when it is cleared.
    std::vector<std::unique_ptr<QTcpSocket>> flood;
    for (int i = 0; i < 120; ++i) {
        flood.push_back(std::make_unique<QTcpSocket>());
        flood.back()->connectToHost(QHostAddress::LocalHost, service->port());
    }
    QElapsedTimer settle;
    settle.start();
    // connectToHost only starts a connection; the event loop has to run for it to go on. Half a
    // second gives the 120 time to reach the service before its processor time is measured.
    while (settle.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    const qint64 before = cpuTicks(service->processId());
    QThread::msleep(1000);
    const qint64 used = cpuTicks(service->processId()) - before;
    // sysconf gives the clock ticks in a second. With 100 of them the service must use fewer than
    // 50 during the second measured, half of one processor; a loop that keeps retrying a failing
    // accept would use nearly all of it.
    EXPECT_LT(used, sysconf(_SC_CLK_TCK) / 2) << "the service spins while it cannot accept";

    // This connection was accepted before the others came, so it has its descriptor and must be
    // served while new ones have to wait.
    kept.send("GET /probe HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    EXPECT_TRUE(kept.readUntilClosed(5000).startsWith("HTTP/1.1 200 OK")) << "a connection it has is served";
    // Closing the sockets frees the service's descriptors. The next call opens a new connection
    // and so shows that accepting has started again by itself.
    flood.clear();
    EXPECT_TRUE(updateCheck().hasNoFailure()) << "accepting goes on once descriptors are free";
    EXPECT_TRUE(service->standardError().contains("connections at once, for the 64 file descriptors"));
}

TEST_F(ServiceTest, LoginsAndAddressesAreComparedFullyCaseFoldedAndLengthsCountCharacters)
{
    // Full case folding turns ß into ss, so "Straße" and "STRASSE" both become "strasse";
    // lower-casing alone would keep them apart. The spaces around the login show that it is
    // trimmed, and the address holds the same letter, so that GRÜSSE matches Grüße.
    const Account strasse{QStringLiteral("  Straße  "), QStringLiteral("passwort-1"),
                          QStringLiteral("Grüße@Example.com")};
    ASSERT_TRUE(create(strasse).isSuccess());
    // One login and one address however they are written: creation, sign-in and the secret question.
    const Account twin{QStringLiteral("STRASSE"), QStringLiteral("passwort-2"),
                       QStringLiteral("x@example.com")};
    EXPECT_EQ(create(twin).field(1), QStringLiteral("-60024"));
    const Account sameMail{QStringLiteral("someone"), QStringLiteral("passwort-3"),
                           QStringLiteral("GRÜSSE@example.com")};
    EXPECT_EQ(create(sameMail).field(1), QStringLiteral("-60067"));
    EXPECT_TRUE(signIn(QStringLiteral("strasse"), strasse.password).isSuccess());
    EXPECT_TRUE(signIn(QStringLiteral(" STRASSE"), strasse.password).isSuccess());
    EXPECT_TRUE(
        QXScheduleRequests::sendSynchronously(QXScheduleRequests::getScheduleSystemUserHint(
                                                  {{QXScheduleSystemUserName, QStringLiteral("STRASSE")}}),
                                              QXScheduleRequests::getScheduleSystemUserHintResult)
            .isSuccess());
    // Failed tries of one login in any spelling count together.
    for (const QString &spelling :
         {QStringLiteral("straße"), QStringLiteral("STRASSE"), QStringLiteral("Strasse"),
          QStringLiteral("STRAßE"), QStringLiteral("strasse")})
        EXPECT_EQ(signIn(spelling, QStringLiteral("wrong-one")).field(1), QStringLiteral("-60040"));
    EXPECT_EQ(signIn(QStringLiteral("Straße"), strasse.password).field(1), QStringLiteral("-60045"));

    // Lengths are characters: four characters outside the basic plane make a login, 256 of them a value.
    const QString script = QStringLiteral("𝒜𝒝𝒞𝒟");
    // Makes sure of the premise: each of the four characters takes two UTF-16 units, so a check on
    // size() would see 8. The six-character password likewise has 12 units.
    ASSERT_EQ(script.size(), 8);
    Account wide{script, QStringLiteral("🎬🎬🎬🎬🎬🎬"), QStringLiteral("wide@example.com")};
    EXPECT_TRUE(create(wide).isSuccess()) << "four characters and a password of six";
    QVariantMap values = creationValues(
        {QStringLiteral("long.name"), QStringLiteral("passwort-4"), QStringLiteral("long@example.com")});
    QString name;
    for (int i = 0; i < 257; ++i)
        name += QStringLiteral("🎬");
    // The name holds 257 characters in 514 units. Taking off 2 units removes exactly one character
    // and leaves 256, the most allowed, without cutting a pair in half.
    values.insert(QXSOAPFirstName, name.left(name.size() - 2));
    EXPECT_TRUE(QXScheduleRequests::sendSynchronously(QXScheduleRequests::addScheduleSystemAccount(values),
                                                      QXScheduleRequests::addScheduleSystemAccountResult)
                    .isSuccess())
        << "256 characters";
    // A new login and address, because the account just made holds the earlier ones. Otherwise the
    // refusal could be for a login that is taken and not for the length.
    values.insert(QXSOAPLogin, QStringLiteral("longer.name"));
    values.insert(QXSOAPEmailAddress, QStringLiteral("longer@example.com"));
    values.insert(QXSOAPFirstName, name);
    EXPECT_EQ(QXScheduleRequests::sendSynchronously(QXScheduleRequests::addScheduleSystemAccount(values),
                                                    QXScheduleRequests::addScheduleSystemAccountResult)
                  .field(1),
              QStringLiteral("-60012"))
        << "257 characters";
}

TEST_F(ServiceTest, AFileFromBeforeLoginsWereFoldedKeepsEveryAccountSigningIn)
{
    if (onPostgres())
        GTEST_SKIP() << "a PostgreSQL store is new with this service: it never held logins from before they "
                        "were folded";
    ASSERT_TRUE(create(jane).isSuccess());
    const Account other{QStringLiteral("other.one"), QStringLiteral("password-9"),
                        QStringLiteral("o@example.com")};
    ASSERT_TRUE(create(other).isSuccess());
    service.reset();
    // As an older service kept it: no folded columns, and two logins that fold alike.
    {
        Database db(dataFolder() + QStringLiteral("/korvane-service.sqlite"), Database::OpenMode::ReadWrite);
        // The indexes go first because SQLite refuses to drop a column that an index still uses.
        db.exec(QStringLiteral(
            "DROP INDEX accounts_login_key; DROP INDEX accounts_email_key;"
            "ALTER TABLE accounts DROP COLUMN login_key; ALTER TABLE accounts DROP COLUMN email_key;"));
        // "MASSE" and "maße" are different texts but both fold to "masse". The logins are changed
        // in the file because the service itself would refuse to create the second one.
        db.execute(QStringLiteral("UPDATE accounts SET login = ?1 WHERE login = ?2"),
                   {QStringLiteral("MASSE"), jane.login});
        db.execute(QStringLiteral("UPDATE accounts SET login = ?1 WHERE login = ?2"),
                   {QStringLiteral("maße"), other.login});
    }
    restart({});
    // One spelling now stands for two accounts, and the password decides which is meant. A service
    // that looked at the first match alone would turn one of the owners away.
    EXPECT_TRUE(signIn(QStringLiteral("masse"), jane.password).isSuccess());
    EXPECT_TRUE(signIn(QStringLiteral("masse"), other.password).isSuccess());
    // The old pair is tolerated, but no third account may join them: new logins are still checked
    // against the folded form.
    EXPECT_EQ(create({QStringLiteral("Masse"), QStringLiteral("password-8"), QStringLiteral("m@example.com")})
                  .field(1),
              QStringLiteral("-60024"));
}

// Several service processes on one store count the same tries: wrong passwords sent to either are counted
// together, and a restart forgets none.
TEST_F(ServiceTest, TwoServicesOnOneStoreCountTheSameWrongGuesses)
{
    ASSERT_TRUE(create(jane).isSuccess());
    // Runs on the same folder at the same time as the fixture's service, on a port of its own. A
    // local object, it ends with the test.
    ServiceUnderTest second(dataFolder());
    ASSERT_NE(second.port(), 0) << second.standardError().toStdString();
    // The tries alternate: three go to the first service and two to the second. Neither reaches
    // five by itself, so the refusals that follow are possible only if the count lies in the store
    // that both share.
    for (int i = 0; i < 5; ++i) {
        (i % 2 == 0 ? *service : second).useForEndpoints();
        EXPECT_EQ(signIn(jane.login, QStringLiteral("wrong-password")).field(1), QStringLiteral("-60040"));
    }
    second.useForEndpoints();
    EXPECT_EQ(signIn(jane.login, jane.password).field(1), QStringLiteral("-60045"));
    service->useForEndpoints();
    EXPECT_EQ(signIn(jane.login, jane.password).field(1), QStringLiteral("-60045"));
    // Only the first service is started again, while the second keeps running. A count held in
    // memory would be lost here and the right password would be let through.
    restart({});
    EXPECT_EQ(signIn(jane.login, jane.password).field(1), QStringLiteral("-60045"));

    // A right answer given back on one is given back on both.
    const Account joe{QStringLiteral("joe.bloggs"), QStringLiteral("an0ther-secret"),
                      QStringLiteral("joe@example.com")};
    ASSERT_TRUE(create(joe).isSuccess());
    // Four, one short of the limit, so that the right password on the other service is still
    // accepted.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(signIn(joe.login, QStringLiteral("wrong-password")).field(1), QStringLiteral("-60040"));
    second.useForEndpoints();
    EXPECT_TRUE(signIn(joe.login, joe.password).isSuccess());
    service->useForEndpoints();
    // Four more on the first service. Had the right password on the second not cleared the count,
    // these would be tries five to eight and the sixth would already be refused with the other
    // number.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(signIn(joe.login, QStringLiteral("wrong-password")).field(1), QStringLiteral("-60040"));
    EXPECT_TRUE(signIn(joe.login, joe.password).isSuccess());
}
