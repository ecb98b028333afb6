#include "cloud/KorvaneRequests.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/requests/QXScheduleRequests.h"
#include "platform/data/requests/SoapEnvelope.h"
#include "platform/util/StringCipher.h"
#include "support/LocalHttpServer.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <QThread>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Every test gets its own defaults file and cipher key, and points both services at its local server.
class CloudRequestsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UserDefaults::standard().setStorageFile(temp.filePath(QStringLiteral("defaults.ini")));
        setCipherKey(QByteArrayLiteral("cloud requests test key"));
        UserDefaults::standard().setString(server.url(CompanyServicePath).toString(),
                                           KORVANECompanyServiceURL);
        UserDefaults::standard().setString(server.url(SchedulingServicePath).toString(),
                                           KORVANESchedulingServiceURL);
    }
    void TearDown() override
    {
        setCipherKey({});
        UserDefaults::standard().setStorageFile({});
    }

    // A reply envelope carrying `text` in the result element `element`.
    static QByteArray replyBody(const QString &resultElement, const QString &text)
    {
        QString element = resultElement;
        element.chop(6); // "Result"
        return soapReplyEnvelope(element, QStringLiteral("http://x/CompanyService.asmx"), text).toUtf8();
    }

    TempDir temp;
    LocalHttpServer server;
};

// The deciphered <string> values of a request body.
QStringList decipheredValues(const QByteArray &body)
{
    const auto content = readSoapRequestEnvelope(body);
    if (!content)
        return {QStringLiteral("<unreadable>")};
    QStringList values;
    for (const QString &value : content->values)
        values.append(stringWithDecryption(value).value_or(QStringLiteral("<undecipherable>")));
    return values;
}

QVariantMap allEmpty(const ServiceOperation &operation)
{
    QVariantMap values;
    for (const QString &key : operation.keys)
        values.insert(key, QString());
    return values;
}

using CompanyBuilder = std::optional<KorvaneSOAPRequest> (*)(const QVariantMap &);

const QList<QPair<QString, CompanyBuilder>> &companyBuilders()
{
    static const QList<QPair<QString, CompanyBuilder>> builders = {
        {QStringLiteral("checkForAppUpdates"), &KorvaneRequests::checkForAppUpdates},
        {QStringLiteral("getKorvaneUserStatus"), &KorvaneRequests::getKorvaneUserStatus},
        {QStringLiteral("getUserKorvaneStatus"), &KorvaneRequests::getUserKorvaneStatus},
        {QStringLiteral("prepareToSendBackup"), &KorvaneRequests::prepareToSendBackup},
        {QStringLiteral("backupSent"), &KorvaneRequests::backupSent},
        {QStringLiteral("retrieveBackupsList"), &KorvaneRequests::retrieveBackupsList},
        {QStringLiteral("deleteBackup"), &KorvaneRequests::deleteBackup},
        {QStringLiteral("downloadBackup"), &KorvaneRequests::downloadBackup},
        {QStringLiteral("backupDownloaded"), &KorvaneRequests::backupDownloaded},
        {QStringLiteral("setInitialTrainedCertifiedStatus"),
         &KorvaneRequests::setInitialTrainedCertifiedStatus},
    };
    return builders;
}

} // namespace

TEST_F(CloudRequestsTest, UpdateCheckEnvelopeHasEveryPieceInOrder)
{
    const auto request = KorvaneRequests::checkForAppUpdates(
        {{KORVANEProduct, QStringLiteral("KORVANEQX")}, {KORVANEPlatform, "2"}});
    ASSERT_TRUE(request);
    EXPECT_EQ(request->httpMethod(), "POST");
    EXPECT_EQ(request->url(), server.url(CompanyServicePath));
    EXPECT_EQ(request->cachePolicy(), URLRequest::CachePolicy::ReloadIgnoringLocalCacheData);
    EXPECT_EQ(request->timeoutInterval(), 60);

    const QString host = QStringLiteral("127.0.0.1:%1").arg(server.port());
    const QList<QPair<QByteArray, QByteArray>> expectedHeaders = {
        {"Host", host.toUtf8()},
        {"Content-Type", "application/soap+xml; charset=utf-8"},
        {"Content-Length", QByteArray::number(request->httpBody().size())},
    };
    EXPECT_EQ(request->allHTTPHeaderFields(), expectedHeaders);

    const QString body = QString::fromUtf8(request->httpBody());
    EXPECT_FALSE(body.contains(QLatin1Char('\n')));
    const QString start =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                       "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                       "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                       "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
                       "<U7MFCc25 xmlns=\"http://%1/CompanyService.asmx\"><asValue><string>")
            .arg(host);
    EXPECT_TRUE(body.startsWith(start)) << body.toStdString();
    EXPECT_TRUE(
        body.endsWith(QStringLiteral("</string></asValue></U7MFCc25></soap12:Body></soap12:Envelope>")));
    EXPECT_EQ(body.count(QStringLiteral("<string>")), 3);
    EXPECT_EQ(decipheredValues(request->httpBody()),
              (QStringList{QStringLiteral("K7UP"), QStringLiteral("KORVANEQX"), QStringLiteral("2")}));

    // A copy is the same request in every part.
    const KorvaneSOAPRequest copy = *request;
    EXPECT_EQ(copy, *request);
}

TEST_F(CloudRequestsTest, EveryCompanyOperationNeedsAllItsValuesAndSendsThemInOrder)
{
    for (const auto &[selector, build] : companyBuilders()) {
        SCOPED_TRACE(selector.toStdString());
        const ServiceOperation *operation = findServiceOperation(companyServiceOperations(), selector);
        ASSERT_TRUE(operation);
        EXPECT_FALSE(build({}));

        QVariantMap values;
        for (qsizetype i = 0; i < operation->keys.size(); ++i)
            values.insert(operation->keys.at(i), QStringLiteral("v%1").arg(i));
        QVariantMap lackingLast = values;
        lackingLast.remove(operation->keys.last());
        EXPECT_FALSE(build(lackingLast));

        const auto request = build(values);
        ASSERT_TRUE(request);
        QStringList expected{operation->code};
        for (qsizetype i = 0; i < operation->keys.size(); ++i)
            expected.append(QStringLiteral("v%1").arg(i));
        EXPECT_EQ(decipheredValues(request->httpBody()), expected);
        EXPECT_TRUE(QString::fromUtf8(request->httpBody())
                        .contains(QLatin1Char('<') + operation->element + QStringLiteral(" xmlns=")));

        // Empty texts are present: each slot holds an enciphered empty text.
        const auto empties = build(allEmpty(*operation));
        ASSERT_TRUE(empties);
        EXPECT_EQ(decipheredValues(empties->httpBody()).size(), operation->keys.size() + 1);
        EXPECT_EQ(decipheredValues(empties->httpBody()).last(), QString());
    }
    const auto counts = [](const std::optional<KorvaneSOAPRequest> &r) {
        return QString::fromUtf8(r->httpBody()).count(QStringLiteral("<string>"));
    };
    EXPECT_EQ(counts(KorvaneRequests::backupSent(
                  allEmpty(*findServiceOperation(companyServiceOperations(), QStringLiteral("backupSent"))))),
              11);
    EXPECT_EQ(counts(KorvaneRequests::prepareToSendBackup(allEmpty(
                  *findServiceOperation(companyServiceOperations(), QStringLiteral("prepareToSendBackup"))))),
              4);
}

TEST_F(CloudRequestsTest, ContentLengthCountsUtf8BytesOfNonAsciiValues)
{
    const QString login = QStringLiteral("Zoë Ōkami 東京 \U0001F3AC");
    const auto request = QXScheduleRequests::getScheduleSystemUserHint({{QXScheduleSystemUserName, login}});
    ASSERT_TRUE(request);
    const QByteArray body = request->httpBody();
    EXPECT_EQ(request->valueForHTTPHeaderField("Content-Length"), QByteArray::number(body.size()));
    EXPECT_EQ(decipheredValues(body).value(1), login);

    // Built directly from a plain envelope text, the count is of bytes, not characters.
    const QString envelope = soapRequestEnvelope(QStringLiteral("Op"), QStringLiteral("urn:x"), {login});
    const KorvaneSOAPRequest direct = KorvaneSOAPRequest::requestWithURL(
        QUrl(QStringLiteral("https://h.example/CompanyService.asmx")), envelope, QStringLiteral("h.example"));
    EXPECT_GT(envelope.toUtf8().size(), envelope.size());
    EXPECT_EQ(direct.valueForHTTPHeaderField("Content-Length"), QByteArray::number(envelope.toUtf8().size()));
    EXPECT_EQ(direct.valueForHTTPHeaderField("Host"), "h.example");
}

TEST_F(CloudRequestsTest, HostileValuesCannotChangeTheEnvelope)
{
    const QStringList hostile = {
        QStringLiteral("</string></asValue><string>injected"),
        QStringLiteral("a & b < c > d \" e ' f"),
        QStringLiteral("]]><!-- x --><?pi?>"),
        QStringLiteral("&amp;&#x3C;"),
    };
    // Escaped as they stand: an envelope of raw values reads back to the same values.
    const QString envelope = soapRequestEnvelope(QStringLiteral("Op"), QStringLiteral("urn:\"x\""), hostile);
    const auto content = readSoapRequestEnvelope(envelope.toUtf8());
    ASSERT_TRUE(content);
    EXPECT_EQ(content->element, QStringLiteral("Op"));
    EXPECT_EQ(content->values, hostile);
    EXPECT_EQ(xmlEscaped(QStringLiteral("<a href='1'>&\"</a>")),
              QStringLiteral("&lt;a href=&apos;1&apos;&gt;&amp;&quot;&lt;/a&gt;"));

    // Through a real operation they travel enciphered and come back whole.
    const auto request = QXScheduleRequests::userForgotPassword(
        {{QXScheduleSystemUserName, hostile.at(0)}, {QXScheduleSystemSecretAnswer, hostile.at(1)}});
    ASSERT_TRUE(request);
    EXPECT_EQ(decipheredValues(request->httpBody()),
              (QStringList{QStringLiteral("Q7FP"), hostile.at(0), hostile.at(1)}));
}

TEST_F(CloudRequestsTest, NoCipherKeyBuildsNoRequest)
{
    setCipherKey({});
    EXPECT_FALSE(
        KorvaneRequests::checkForAppUpdates({{KORVANEProduct, "KORVANEQX"}, {KORVANEPlatform, "2"}}));
    EXPECT_FALSE(QXScheduleRequests::getScheduleSystemUserHint({{QXScheduleSystemUserName, "jane"}}));
}

TEST_F(CloudRequestsTest, EndpointsDefaultToTheLocalServiceAndFollowTheirSettings)
{
    UserDefaults::standard().removeObjectForKey(KORVANESchedulingServiceURL);
    ServiceEndpoint local = ServiceEndpoint::schedulingService();
    EXPECT_EQ(local.url, QUrl(DefaultSchedulingServiceURL));
    EXPECT_EQ(local.domain, QStringLiteral("127.0.0.1:8470"));
    EXPECT_EQ(local.serviceNamespace, QStringLiteral("http://127.0.0.1:8470/ScheduleService.asmx"));

    // The environment comes before the user default.
    qputenv("KORVANE_SCHEDULING_SERVICE_URL", "http://127.0.0.1:9999/ScheduleService.asmx");
    EXPECT_EQ(ServiceEndpoint::schedulingService().domain, QStringLiteral("127.0.0.1:9999"));
    qunsetenv("KORVANE_SCHEDULING_SERVICE_URL");

    UserDefaults::standard().setString(QStringLiteral("https://services.example.com/CompanyService.asmx"),
                                       KORVANECompanyServiceURL);
    const auto request =
        KorvaneRequests::getUserKorvaneStatus({{QXScheduleSystemUserUUID, QStringLiteral("u")},
                                               {QStringLiteral("PRODUCT"), QStringLiteral("KORVANE")}});
    ASSERT_TRUE(request);
    EXPECT_EQ(request->url().toString(), QStringLiteral("https://services.example.com/CompanyService.asmx"));
    EXPECT_EQ(request->valueForHTTPHeaderField("Host"), "services.example.com");
    EXPECT_TRUE(QString::fromUtf8(request->httpBody())
                    .contains(QStringLiteral(
                        "<Fj97mp8G xmlns=\"http://services.example.com/CompanyService.asmx\">")));
}

TEST_F(CloudRequestsTest, CipherKeyComesFromTheNamedFileBeforeTheSetting)
{
    const QString setting = QStringLiteral("TestCipherKey");
    UserDefaults::standard().setString(QStringLiteral("from defaults"), setting);
    EXPECT_EQ(serviceCipherKeySetting(setting), "from defaults");

    const QString keyFile = temp.filePath(QStringLiteral("cipher.key"));
    ASSERT_TRUE(writeFileBytes(keyFile, "from the file\n"));
    qputenv("KORVANE_CIPHER_KEY_FILE", keyFile.toUtf8());
    EXPECT_EQ(serviceCipherKeySetting(setting), "from the file");
    qputenv("KORVANE_CIPHER_KEY_FILE", temp.filePath(QStringLiteral("missing")).toUtf8());
    EXPECT_EQ(serviceCipherKeySetting(setting), "from defaults");
    qunsetenv("KORVANE_CIPHER_KEY_FILE");
}

TEST_F(CloudRequestsTest, RepliesAreReadByTheirFirstField)
{
    const QString tag = QXScheduleRequests::validateLoginResult;
    setCipherKey(QByteArrayLiteral("another key"));
    const QString otherKeyText = stringWithEncryption(QStringLiteral("SUCCESS|u|d"));
    setCipherKey(QByteArrayLiteral("cloud requests test key"));
    const auto enc = [](const char *text) { return stringWithEncryption(QString::fromUtf8(text)); };

    // The "Failure" test is of the exact case anywhere in the text; the first-field test ignores case.
    struct Case {
        const char *name;
        HttpReply reply;
        bool readable, success, failure, noFailure;
        QString field1;
    };
    const QList<Case> cases = {
        {"success", HttpReply::xml(replyBody(tag, enc("SUCCESS|ABC|dev"))), true, true, false, true, "ABC"},
        {"success in lower case", HttpReply::xml(replyBody(tag, enc("success|x"))), true, true, false, true,
         "x"},
        {"FAILURE", HttpReply::xml(replyBody(tag, enc("FAILURE|-60024"))), true, false, true, true, "-60024"},
        {"Failure word", HttpReply::xml(replyBody(tag, enc("Failure|no such user"))), true, false, true,
         false, "no such user"},
        {"Failure inside", HttpReply::xml(replyBody(tag, enc("OK|Failure"))), true, false, false, false,
         "Failure"},
        {"other word", HttpReply::xml(replyBody(tag, enc("MAYBE|1"))), true, false, false, true, "1"},
        {"empty text", HttpReply::xml(replyBody(tag, enc(""))), true, false, false, true, ""},
        {"plain text", HttpReply::xml(replyBody(tag, QStringLiteral("SUCCESS|u|d"))), false, false, false,
         false, ""},
        {"other key", HttpReply::xml(replyBody(tag, otherKeyText)), false, false, false, false, ""},
        {"wrong element", HttpReply::xml(replyBody(QStringLiteral("K98cdsmgResult"), enc("SUCCESS|u"))),
         false, false, false, false, ""},
        {"malformed xml", HttpReply::xml(replyBody(tag, enc("SUCCESS|u")).chopped(10)), false, false, false,
         false, ""},
        {"not xml", HttpReply::text("SUCCESS|u|d"), false, false, false, false, ""},
        {"error status", HttpReply::xml(replyBody(tag, enc("SUCCESS|u|d")), 500), false, false, false, false,
         ""},
        // The network layer may try a dropped connection once more; both attempts are dropped.
        {"dropped", HttpReply{.dropConnection = true}, false, false, false, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.enqueue(c.reply);
        if (c.reply.dropConnection)
            server.enqueue(c.reply);
        const ServiceReply reply = QXScheduleRequests::sendSynchronously(
            QXScheduleRequests::validateLogin({{QXSOAPLogin, "jane"},
                                               {QXSOAPPassword, "secret1"},
                                               {QXSOAPScheduleSystemUserUUID, ""},
                                               {QXSOAPDeviceID, ""},
                                               {QXSOAPAppNumber, "3"},
                                               {QXSOAPDeviceType, "1"}}),
            tag);
        EXPECT_EQ(reply.readable(), c.readable);
        EXPECT_EQ(reply.isSuccess(), c.success);
        EXPECT_EQ(reply.isFailure(), c.failure);
        EXPECT_EQ(reply.hasNoFailure(), c.noFailure);
        EXPECT_EQ(reply.field(1), c.field1);
    }
    const HttpRequestRecord sent = server.lastRequest();
    EXPECT_EQ(sent.path, SchedulingServicePath);
    EXPECT_EQ(sent.header("Content-Type"), "application/soap+xml; charset=utf-8");
    EXPECT_EQ(sent.header("Content-Length"), QByteArray::number(sent.body.size()));
    EXPECT_FALSE(sent.hasHeader("SOAPAction"));
    EXPECT_EQ(sent.header("Host"), QStringLiteral("127.0.0.1:%1").arg(server.port()).toUtf8());
    EXPECT_EQ(std::count_if(sent.headers.cbegin(), sent.headers.cend(),
                            [](const auto &h) { return h.first.compare("Host", Qt::CaseInsensitive) == 0; }),
              1);
    EXPECT_FALSE(sent.body.contains("secret1"));
}

TEST_F(CloudRequestsTest, DataTasksCompleteOnTheMainThreadAndTimeOut)
{
    const QString tag = KorvaneRequests::getUserKorvaneStatusResult;
    server.enqueue(HttpReply::xml(replyBody(tag, stringWithEncryption(QStringLiteral("SUCCESS|CERTIFIED")))));
    server.enqueue(HttpReply{.body = "late", .delayMs = 3000});
    const auto request =
        KorvaneRequests::getUserKorvaneStatus({{QXScheduleSystemUserUUID, QStringLiteral("u")},
                                               {QStringLiteral("PRODUCT"), QStringLiteral("KORVANE")}});
    ASSERT_TRUE(request);

    QObject context;
    std::optional<ServiceReply> first;
    std::optional<URLResponse> second;
    QThread *completionThread = nullptr;
    // Started from another thread, completed on the main one.
    QThread *starter = QThread::create([&] {
        URLSession::dataTask(*request, 120, &context, [&](const URLResponse &response) {
            completionThread = QThread::currentThread();
            first = ServiceReply::fromResponse(response, tag);
        });
    });
    starter->start();
    starter->wait();
    delete starter;
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.has_value(); }, 5000));
    EXPECT_EQ(completionThread, QCoreApplication::instance()->thread());
    EXPECT_EQ(first->field(1), QStringLiteral("CERTIFIED"));

    URLSession::dataTask(*request, 1, &context, [&](const URLResponse &response) { second = response; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.has_value(); }, 2500));
    EXPECT_TRUE(second->transportError);
}

TEST_F(CloudRequestsTest, NoCompletionAfterItsContextIsGoneAndNoRequestSendsNothing)
{
    server.enqueue(HttpReply::text("x"));
    bool called = false;
    {
        QObject context;
        URLSession::dataTask(URLRequest(server.url()), 5, &context,
                             [&](const URLResponse &) { called = true; });
    }
    ASSERT_TRUE(server.waitForRequests(1));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);

    std::optional<ServiceReply> reply;
    QObject context;
    QXScheduleRequests::send(std::nullopt, QXScheduleRequests::validateLoginResult, 120, &context,
                             [&](const URLResponse &response, const ServiceReply &r) {
                                 EXPECT_FALSE(response.transportError);
                                 reply = r;
                             });
    ASSERT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }, 1000));
    EXPECT_FALSE(reply->readable());
    EXPECT_EQ(server.requestCount(), 1);
}
