#include "app/Version.h"
#include "cloud/KorvaneRequests.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Database.h"
#include "platform/data/requests/QXScheduleRequests.h"
#include "platform/data/requests/SoapEnvelope.h"
#include "platform/util/StringCipher.h"
#include "support/TempDir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

const QByteArray TestKey = QByteArrayLiteral("service test key");

// The real korvane-service on 127.0.0.1 with a free port and a data folder of its own.
class ServiceProcess {
public:
    explicit ServiceProcess(const QString &dataFolder, const QStringList &extra = {})
    {
        QDir().mkpath(dataFolder);
        QFile key(dataFolder + QStringLiteral("/cipher.key"));
        if (!key.exists() && key.open(QIODevice::WriteOnly))
            key.write(TestKey + '\n');
        key.close();
        process_.setProgram(QStringLiteral(KORVANE_BINARY_DIR "/korvane-service"));
        process_.setArguments(QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"),
                                          QStringLiteral("--data"), dataFolder} +
                              extra);
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start();
        static const QRegularExpression listening(
            QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)"));
        QByteArray out;
        while (port_ == 0 && process_.waitForReadyRead(10000)) {
            out += process_.readAllStandardOutput();
            const auto match = listening.match(QString::fromUtf8(out));
            if (match.hasMatch())
                port_ = match.captured(1).toUShort();
        }
    }
    ~ServiceProcess()
    {
        process_.terminate();
        if (!process_.waitForFinished(3000)) {
            process_.kill();
            process_.waitForFinished(3000);
        }
    }

    quint16 port() const { return port_; }
    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path);
    }
    QByteArray standardError() { return process_.readAllStandardError(); }

    // Points the app's two endpoints at this service.
    void useForEndpoints() const
    {
        UserDefaults::standard().setString(url(SchedulingServicePath), KORVANESchedulingServiceURL);
        UserDefaults::standard().setString(url(CompanyServicePath), KORVANECompanyServiceURL);
    }

private:
    QProcess process_;
    quint16 port_ = 0;
};

struct Account {
    QString login;
    QString password;
    QString email;
    QString hint = QStringLiteral("First film?");
    QString answer = QStringLiteral("Les Enfants du Paradis");
};

QVariantMap creationValues(const Account &account)
{
    return {{QXSOAPLogin, account.login},
            {QXSOAPPassword, account.password},
            {QXSOAPFirstName, QStringLiteral("Zoë")},
            {QXSOAPLastName, QStringLiteral("Ōkami")},
            {QXSOAPPhone, QStringLiteral("+44 20 7946 0000")},
            {QXSOAPEmailAddress, account.email},
            {QXSOAPAddress1, QStringLiteral("1 Stage Lane")},
            {QXSOAPAddress2, QString()},
            {QXSOAPAddress3, QString()},
            {QXSOAPCity, QStringLiteral("Londres")},
            {QXSOAPState, QString()},
            {QXSOAPPostalCode, QStringLiteral("W1")},
            {QXSOAPMasterCountryUUID, QStringLiteral("c-uk")},
            {QXSOAPDataMethod, QStringLiteral("2")},
            {QXSOAPSecretHint, account.hint},
            {QXSOAPSecretHintResponse, account.answer},
            {QXSOAPNameForSignature, QString()},
            {QXSOAPSignatureFontName, QString()},
            {QXSOAPSignatureFontSize, QStringLiteral("0")}};
}

class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UserDefaults::standard().setStorageFile(temp.filePath(QStringLiteral("defaults.ini")));
        setCipherKey(TestKey);
        service = std::make_unique<ServiceProcess>(dataFolder());
        ASSERT_NE(service->port(), 0) << service->standardError().toStdString();
        service->useForEndpoints();
    }
    void TearDown() override
    {
        service.reset();
        setCipherKey({});
        UserDefaults::standard().setStorageFile({});
    }

    QString dataFolder() const { return temp.filePath(QStringLiteral("service")); }

    static ServiceReply create(const Account &account)
    {
        return QXScheduleRequests::sendSynchronously(
            QXScheduleRequests::addScheduleSystemAccount(creationValues(account)),
            QXScheduleRequests::addScheduleSystemAccountResult);
    }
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
    static ServiceReply accountInfo(const QString &login, const QString &password, const QString &uuid = {})
    {
        return QXScheduleRequests::sendSynchronously(
            QXScheduleRequests::getScheduleSystemAccountInfo(
                {{QXSOAPLogin, login}, {QXSOAPPassword, password}, {QXSOAPScheduleSystemUserUUID, uuid}}),
            QXScheduleRequests::getScheduleSystemAccountInfoResult);
    }
    static ServiceReply status(const QString &uuid)
    {
        return KorvaneRequests::sendSynchronously(
            KorvaneRequests::getUserKorvaneStatus(
                {{QXScheduleSystemUserUUID, uuid}, {QStringLiteral("PRODUCT"), QStringLiteral("KORVANE")}}),
            KorvaneRequests::getUserKorvaneStatusResult);
    }

    TempDir temp;
    std::unique_ptr<ServiceProcess> service;
    const Account jane{QStringLiteral("jane.doe"), QStringLiteral("Sécret-passw0rd"),
                       QStringLiteral("jane@example.com")};
};

// Every byte the service keeps in its data folder.
QByteArray everythingStored(const QString &folder)
{
    QByteArray all;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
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

    const ServiceReply right = signIn(QStringLiteral("Jane.Doe"), jane.password);
    ASSERT_TRUE(right.isSuccess());
    EXPECT_EQ(right.field(1).toLower(), uuid.toLower());
    const QString device = right.field(2);
    EXPECT_FALSE(device.isEmpty());
    EXPECT_EQ(signIn(jane.login, jane.password, device).field(2), device); // a known device keeps its id
    EXPECT_NE(signIn(jane.login, jane.password).field(2), device);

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
    EXPECT_TRUE(out.isSuccess());
    EXPECT_NE(signIn(jane.login, jane.password, device).field(2), device);
}

TEST_F(ServiceTest, AccountDetailsAreReadBackAndUpdatedBehindThePassword)
{
    const QString uuid = create(jane).field(1);
    ASSERT_FALSE(uuid.isEmpty());

    const ServiceReply info = accountInfo(jane.login, jane.password, uuid.toLower());
    ASSERT_TRUE(info.isSuccess()) << info.text().toStdString();
    ASSERT_EQ(info.fieldCount(), 18);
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
                                  QStringLiteral("********")}; // the answer is kept as a hash only
    EXPECT_EQ(info.fields(), expected);
    EXPECT_TRUE(accountInfo(jane.login, QStringLiteral("wrong-password")).isFailure());
    EXPECT_TRUE(accountInfo(jane.login, jane.password, QStringLiteral("someone-else")).isFailure());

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
    QVariantMap taken = update;
    taken.insert(QXSOAPEmailAddress, QStringLiteral("Second@example.com"));
    EXPECT_EQ(send(taken).field(1), QStringLiteral("-60067"));
    update.insert(QXSOAPNewPassword, QStringLiteral("brand-new-1"));
    EXPECT_TRUE(send(update).isSuccess());
    EXPECT_TRUE(signIn(jane.login, jane.password).isFailure());
    EXPECT_TRUE(signIn(jane.login, QStringLiteral("brand-new-1")).isSuccess());
    // The old password no longer authorises an update.
    EXPECT_TRUE(send(update).isFailure());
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
    EXPECT_TRUE(hint(QStringLiteral("nobody")).isFailure());

    EXPECT_TRUE(forgot(jane.login, QStringLiteral("Casablanca")).isFailure());
    EXPECT_TRUE(forgot(QStringLiteral("nobody"), jane.answer).isFailure());
    EXPECT_TRUE(signIn(jane.login, jane.password).isSuccess()); // a wrong answer changes nothing
    const QDir outbox(dataFolder() + QStringLiteral("/outbox"));
    EXPECT_TRUE(outbox.entryList(QDir::Files).isEmpty());

    EXPECT_TRUE(forgot(jane.login, QStringLiteral("  les enfants du paradis ")).isSuccess());
    const QStringList messages = outbox.entryList(QDir::Files);
    ASSERT_EQ(messages.size(), 1);
    QFile message(outbox.filePath(messages.first()));
    EXPECT_EQ(message.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
    ASSERT_TRUE(message.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(message.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("To: +44 20 7946 0000\n"))) << text.toStdString();
    const auto match = QRegularExpression(QStringLiteral("password is (\\S+)")).match(text);
    ASSERT_TRUE(match.hasMatch());
    EXPECT_TRUE(signIn(jane.login, jane.password).isFailure());
    EXPECT_TRUE(signIn(jane.login, match.captured(1)).isSuccess());
}

TEST_F(ServiceTest, CertificationStatusIsSetOnceFromTheApp)
{
    const QString uuid = create(jane).field(1).toLower();
    ASSERT_FALSE(uuid.isEmpty());
    EXPECT_EQ(status(uuid).fields(), (QStringList{QStringLiteral("SUCCESS"), QStringLiteral("CUSTOMER")}));
    EXPECT_FALSE(status(QStringLiteral("no-such-user")).hasNoFailure());

    const auto setStatus = [](const QString &user, const QString &code) {
        return KorvaneRequests::sendSynchronously(
            KorvaneRequests::setInitialTrainedCertifiedStatus(
                {{QXScheduleSystemUserUUID, user}, {KorvaneTrainedCertifiedStatus, code}}),
            KorvaneRequests::setInitialTrainedCertifiedStatusResult);
    };
    EXPECT_TRUE(setStatus(uuid, QStringLiteral("7")).isFailure());
    EXPECT_TRUE(setStatus(uuid, QString()).isSuccess()); // nothing to take over
    EXPECT_TRUE(setStatus(uuid, QStringLiteral("2")).isSuccess());
    EXPECT_EQ(status(uuid).field(1), QStringLiteral("CERTIFIED"));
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
    EXPECT_EQ(own.field(1), applicationVersion());

    service.reset();
    service = std::make_unique<ServiceProcess>(dataFolder(), QStringList{"--latest-version", "9.2.1"});
    ASSERT_NE(service->port(), 0);
    service->useForEndpoints();
    EXPECT_EQ(latest().field(1), QStringLiteral("9.2.1"));
}

TEST_F(ServiceTest, PasswordsAreStoredOnlyAsSaltedHashes)
{
    ASSERT_TRUE(create(jane).isSuccess());
    ASSERT_TRUE(create({QStringLiteral("jim.doe"), jane.password, "jim@example.com"}).isSuccess());
    ASSERT_TRUE(signIn(jane.login, jane.password).isSuccess());
    ASSERT_TRUE(signIn(jane.login, QStringLiteral("a wrong one")).isFailure());
    const QByteArray log = service->standardError();
    EXPECT_TRUE(log.contains("validateLogin")); // the service does log its operations
    EXPECT_FALSE(log.contains(jane.password.toUtf8()));
    EXPECT_FALSE(log.contains("a wrong one"));
    const QByteArray stored = everythingStored(dataFolder());
    EXPECT_FALSE(stored.contains(jane.password.toUtf8()));
    EXPECT_FALSE(stored.contains(
        QByteArray(reinterpret_cast<const char *>(jane.password.utf16()), jane.password.size() * 2)));
    // Two accounts with one password keep two different hashes (each has its own salt).
    const QRegularExpression hashes(
        QStringLiteral("pbkdf2-sha256\\$\\d+\\$[A-Za-z0-9+/=]+\\$[A-Za-z0-9+/=]+"));
    QStringList found;
    auto it = hashes.globalMatch(QString::fromLatin1(stored));
    while (it.hasNext())
        found.append(it.next().captured(0));
    found.removeDuplicates();
    EXPECT_GE(found.size(), 2);
}

TEST_F(ServiceTest, HostileValuesAreStoredAsTheyAre)
{
    const Account odd{QStringLiteral("o'hara\"; DROP TABLE accounts;--"), QStringLiteral("x' OR '1'='1"),
                      QStringLiteral("<odd>&@example.com")};
    ASSERT_TRUE(create(odd).isSuccess());
    EXPECT_TRUE(signIn(odd.login, odd.password).isSuccess());
    EXPECT_TRUE(signIn(odd.login, QStringLiteral("' OR ''='")).isFailure());
    EXPECT_EQ(accountInfo(odd.login, odd.password).field(7), odd.email);
    ASSERT_TRUE(create(jane).isSuccess()); // the table is still there
}

TEST_F(ServiceTest, RequestsTheServiceCannotReadAreRefused)
{
    const auto post = [&](const QString &path, const QByteArray &body) {
        URLRequest request = URLRequest::soapRequest(QUrl(service->url(path)), QString::fromUtf8(body),
                                                     QStringLiteral("127.0.0.1"));
        return URLSession::sendSynchronousRequest(request);
    };
    // Not an envelope, or an unknown operation: an HTTP error.
    EXPECT_EQ(post(SchedulingServicePath, "hello").statusCode, 400);
    EXPECT_EQ(post(SchedulingServicePath, soapRequestEnvelope("Nope", "urn:x", {}).toUtf8()).statusCode, 400);
    EXPECT_EQ(post(QStringLiteral("/Other.asmx"), "x").statusCode, 404);

    // Plain values, a value enciphered with another key, a wrong code: read replies that are failures.
    const QString element = QStringLiteral("Pl4rt7yh");
    const QString code = stringWithEncryption(QStringLiteral("Q6UH"));
    setCipherKey(QByteArrayLiteral("some other key"));
    const QString foreign = stringWithEncryption(QStringLiteral("jane.doe"));
    setCipherKey(TestKey);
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
    EXPECT_TRUE(reply.readable());
    EXPECT_TRUE(reply.containsFailure());
}

TEST(ServiceCommandLine, HelpListsTheOptionsAndABadAddressIsRefused)
{
    struct Case {
        QStringList arguments;
        int exitCode;
        QStringList output; // texts the output must hold
    };
    const QList<Case> cases{
        {{QStringLiteral("--help")},
         0,
         {QStringLiteral("--listen <HOST:PORT>"), QStringLiteral("--data <DIR>"),
          QStringLiteral("--key-file")}},
        {{QStringLiteral("--listen"), QStringLiteral("nowhere")}, 1, {QStringLiteral("HOST:PORT")}},
        {{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:70000")}, 1, {QStringLiteral("HOST:PORT")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(KORVANE_BINARY_DIR "/korvane-service"), c.arguments);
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
        Database other(dataFolder() + QStringLiteral("/korvane-service.sqlite"),
                       Database::OpenMode::ReadWrite);
        Transaction holding(other, Transaction::Kind::Immediate);
        QTimer::singleShot(300, [&holding] { holding.commit(); });
        const Account joe{QStringLiteral("joe.bloggs"), QStringLiteral("an0ther-secret"),
                          QStringLiteral("joe@example.com")};
        EXPECT_TRUE(create(joe).isSuccess()) << "the account is made once the other writer is done";
        EXPECT_TRUE(signIn(joe.login, joe.password).isSuccess());
    }

    // A file where the outbox folder must be: the temporary password cannot be sent, so it is not set.
    QFile blocker(dataFolder() + QStringLiteral("/outbox"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const ServiceReply reset = QXScheduleRequests::sendSynchronously(
        QXScheduleRequests::userForgotPassword(
            {{QXScheduleSystemUserName, jane.login}, {QXScheduleSystemSecretAnswer, jane.answer}}),
        QXScheduleRequests::userForgotPasswordResult);
    EXPECT_TRUE(reset.isFailure()) << reset.text().toStdString();
    EXPECT_TRUE(signIn(jane.login, jane.password).isSuccess());
}
