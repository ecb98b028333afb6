// A busy scheduling service answers the steps that take a file in or hand one out only once it has copied the
// file: korvane-service behind a relay on 127.0.0.1 that holds those answers back. Each step waits as long as
// it is meant to, so a publication and an exchange that the service answered late still succeed; a step that
// gets no answer at all says why.
//
// Every time-out of the app runs twenty times as fast here: the one-minute limit of a plain request is 3 s,
// the two minutes of the shortest sharing step 6 s, and the relay holds its answers 3.5 s.

#include "cloud/DataSharingExchange.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/requests/QXScheduleRequests.h"
#include "platform/data/requests/ServiceEndpoint.h"
#include "platform/data/requests/ServiceOperation.h"
#include "platform/data/requests/URLSession.h"
#include "support/CloudServices.h"
#include "support/LocalHttpServer.h"
#include "support/ProductionBuilder.h"
#include "support/ScheduleServiceAsk.h"
#include "support/SharedRows.h"
#include "support/SharingOutcome.h"

#include <QHostAddress>
#include <QMutex>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

constexpr double ClockFactor = 1.0 / 20.0;
constexpr int HoldMs = 3500;

// Passes every request on to the service and its answer back, holding back the answers of the operations
// named slow, and dropping the connection of those named lost.
class ServiceRelay {
public:
    explicit ServiceRelay(quint16 servicePort) : port_(servicePort)
    {
        server_.route(SchedulingServicePath,
                      [this](const HttpRequestRecord &request) { return relay(request); });
    }

    void setSlow(const QStringList &selectors) { setElements(&slow_, selectors); }
    void setLost(const QStringList &selectors) { setElements(&lost_, selectors); }
    // The operations whose answers were held back, by selector, in the order they came.
    QStringList held() const
    {
        QMutexLocker lock(&mutex_);
        return held_;
    }
    QString url() const { return server_.baseUrl() + SchedulingServicePath; }

private:
    void setElements(QHash<QByteArray, QString> *into, const QStringList &selectors)
    {
        QMutexLocker lock(&mutex_);
        into->clear();
        for (const QString &selector : selectors)
            into->insert(findServiceOperation(schedulingServiceOperations(), selector)->element.toUtf8(),
                         selector);
    }

    // The selector of `table` whose operation element the body holds, or empty.
    static QString named(const QHash<QByteArray, QString> &table, const QByteArray &body)
    {
        for (auto it = table.constBegin(); it != table.constEnd(); ++it)
            if (body.contains("<" + it.key() + " ") || body.contains("<" + it.key() + ">"))
                return it.value();
        return {};
    }

    HttpReply relay(const HttpRequestRecord &request)
    {
        QString slow;
        {
            QMutexLocker lock(&mutex_);
            if (!named(lost_, request.body).isEmpty()) {
                HttpReply dropped;
                dropped.dropConnection = true;
                return dropped;
            }
            slow = named(slow_, request.body);
            if (!slow.isEmpty())
                held_ << slow;
        }
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port_);
        if (!socket.waitForConnected(5000))
            return HttpReply::withStatus(502, "the service is not there");
        QByteArray out = request.method + ' ' + request.target + " HTTP/1.1\r\n";
        for (const auto &[name, value] : request.headers)
            if (name.compare("Connection", Qt::CaseInsensitive) != 0)
                out += name + ": " + value + "\r\n";
        out += "Connection: close\r\n\r\n" + request.body;
        socket.write(out);
        QByteArray in;
        qsizetype headerEnd = -1;
        qint64 length = -1;
        while (socket.waitForReadyRead(30000) || socket.bytesAvailable() > 0) {
            in += socket.readAll();
            if (headerEnd < 0 && (headerEnd = in.indexOf("\r\n\r\n")) >= 0) {
                for (const QByteArray &line : in.left(headerEnd).split('\n'))
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toLongLong();
            }
            if (headerEnd >= 0 && length >= 0 && in.size() >= headerEnd + 4 + length)
                break;
        }
        HttpReply reply;
        reply.status = in.mid(9, 3).toInt();
        reply.contentType = "application/soap+xml; charset=utf-8";
        for (const QByteArray &line : in.left(headerEnd).split('\n'))
            if (line.toLower().startsWith("content-type:"))
                reply.contentType = line.mid(13).trimmed();
        reply.body = in.mid(headerEnd + 4);
        reply.delayMs = slow.isEmpty() ? 0 : HoldMs;
        return reply;
    }

    LocalHttpServer server_;
    quint16 port_;
    mutable QMutex mutex_;
    QHash<QByteArray, QString> slow_;
    QHash<QByteArray, QString> lost_;
    QStringList held_;
};

struct Person {
    QString login;
    QString password = QStringLiteral("secret1");
    QString uuid;
};

class SlowServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UserDefaults::standard().setStorageFile(cloud.temp().filePath(QStringLiteral("defaults.ini")));
        const QString why = cloud.start();
        ASSERT_TRUE(why.isEmpty()) << qPrintable(why);
        for (Person *person : {&creator, &crew}) {
            person->uuid = cloud.createAccount(person->login, person->password,
                                               person->login + QStringLiteral("@example.com"));
            ASSERT_FALSE(person->uuid.isEmpty());
        }
        relay.emplace(quint16(QUrl(cloud.service().baseUrl()).port()));
        UserDefaults::standard().setString(relay->url(), KORVANESchedulingServiceURL);
        previousScale = URLSession::setTimeoutScale(ClockFactor);
    }
    void TearDown() override
    {
        URLSession::setTimeoutScale(previousScale);
        UserDefaults::standard().setStorageFile({});
    }

    DataSharingExchange::Account account(const Person &person)
    {
        return {person.login, person.password, person.uuid, cloud.deviceOf(person.uuid)};
    }
    DataSharingExchange::Outcome exchange(const std::shared_ptr<Production> &production, const Person &person)
    {
        return awaitSharingOutcome([&](const DataSharingExchange::Done &done) {
            DataSharingExchange::exchangeChanges(production, account(person), &context, {}, done);
        });
    }

    // The creator's production, registered with one crew member invited and published whole; the crew
    // member's copy of it, open as `copy`.
    void publishAndFetch(ProductionBuilder &a)
    {
        const QString production = a.production()->productionUUID();
        RecordList<Participant> people;
        a.production()->retainParticipantsAll(people);
        a.production()->setCurrentUser(people.front());
        member = a.insert<Participant>([](Participant &p) {
            p.setFirstName(QStringLiteral("Ben"));
            p.setLastName(QStringLiteral("Cam"));
            p.setEmailAddress(QStringLiteral("ben.cam@example.com"));
            p.setDataSharingStatus(2);
        });
        ASSERT_TRUE(askScheduleService(
                        QStringLiteral("registerFileCreator"),
                        CloudServices::registrationValues(creator.uuid, cloud.deviceOf(creator.uuid),
                                                          production, people.front()->participantUUID()))
                        .isSuccess());
        ASSERT_TRUE(askScheduleService(QStringLiteral("inviteParticipant"),
                                       CloudServices::invitationValues(
                                           creator.uuid, cloud.deviceOf(creator.uuid), production,
                                           member->participantUUID(), QStringLiteral("Ben"),
                                           QStringLiteral("Cam"), QStringLiteral("ben.cam@example.com")))
                        .isSuccess());
        const auto published = awaitSharingOutcome([&](const DataSharingExchange::Done &done) {
            DataSharingExchange::publishWholeFile(a.production(), a.path(), account(creator), &context, {},
                                                  done);
        });
        ASSERT_TRUE(published.ok) << qPrintable(published.message);
        const QString copyPath = cloud.temp().filePath(QStringLiteral("Crew.korvaneqx"));
        const QString fetched = CloudServices::fetchProject(crew.login, crew.password, production, copyPath);
        ASSERT_TRUE(fetched.isEmpty()) << qPrintable(fetched);
        copyDb = Database::open(copyPath);
        SchedulingDatabaseTables::updateProductionTablesInDatabase(*copyDb);
        copy = std::make_shared<Production>(copyDb, false);
        copy->setCurrentUser(copy->getParticipantForUUID(member->participantUUID()));
    }

    CloudServices cloud;
    std::optional<ServiceRelay> relay;
    double previousScale = 1.0;
    Person creator{QStringLiteral("ada.sup")};
    Person crew{QStringLiteral("ben.cam")};
    QObject context;
    std::shared_ptr<Participant> member;
    std::shared_ptr<Database> copyDb;
    std::shared_ptr<Production> copy;
};

// The first publication: the service takes the whole file in and answers each step late.
TEST_F(SlowServiceTest, AFirstPublicationAnsweredLateSucceeds)
{
    relay->setSlow({QStringLiteral("prepareToPublish"), QStringLiteral("parsePublishedFile")});
    ProductionBuilder a(QStringLiteral("Creator.korvaneqx"), creator.uuid);
    a.addScene(QStringLiteral("1"));
    publishAndFetch(a);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(relay->held(),
              (QStringList{QStringLiteral("prepareToPublish"), QStringLiteral("parsePublishedFile")}));
    EXPECT_FALSE(a.production()->publishedDate().isEmpty()) << "the publication the service took in stands";
    EXPECT_GT(a.db()
                  ->scalar(QStringLiteral("SELECT LastDataSharingBatchIDDownloaded FROM tblProduction"))
                  .toLongLong(),
              0);
}

// A change batch going up and coming down to another participant, every step of it answered late.
TEST_F(SlowServiceTest, AnExchangeAnsweredLateSucceeds)
{
    ProductionBuilder a(QStringLiteral("Creator.korvaneqx"), creator.uuid);
    const auto one = a.addScene(QStringLiteral("1"));
    publishAndFetch(a);
    ASSERT_NE(copy, nullptr);
    relay->setSlow({QStringLiteral("prepareToSendUpdate"), QStringLiteral("parseUpdateFile"),
                    QStringLiteral("requestUpdatesFast"), QStringLiteral("doneDownloadingUpdates")});
    auto crewOne = copy->getSceneForUUID(one->sceneUUID());
    ASSERT_NE(crewOne, nullptr);
    crewOne->setAct(QStringLiteral("Act one, as the crew has it"));
    crewOne->save();
    const auto sent = exchange(copy, crew);
    ASSERT_TRUE(sent.ok) << qPrintable(sent.title) << ": " << qPrintable(sent.message);
    EXPECT_EQ(copyDb->scalar(QStringLiteral("SELECT count(*) FROM tblDataChangeLog WHERE ServerBatchID = 0"))
                  .toInt(),
              0);
    const auto taken = exchange(a.production(), creator);
    ASSERT_TRUE(taken.ok) << qPrintable(taken.title) << ": " << qPrintable(taken.message);
    EXPECT_TRUE(taken.message.isEmpty()) << qPrintable(taken.message);
    EXPECT_EQ(taken.applied, 1);
    EXPECT_EQ(
        a.db()->scalar(QStringLiteral("SELECT Act FROM tblScene WHERE SceneUUID = ?"), {one->sceneUUID()}),
        QStringLiteral("Act one, as the crew has it"));
    for (const char *step :
         {"prepareToSendUpdate", "parseUpdateFile", "requestUpdatesFast", "doneDownloadingUpdates"})
        EXPECT_TRUE(relay->held().contains(QLatin1String(step))) << step;
}

// No answer at all to the request for the others' changes: the download says why, and the file keeps the
// batch number it had.
TEST_F(SlowServiceTest, ADownloadThatGetsNoAnswerSaysWhy)
{
    ProductionBuilder a(QStringLiteral("Creator.korvaneqx"), creator.uuid);
    a.addScene(QStringLiteral("1"));
    publishAndFetch(a);
    ASSERT_NE(copy, nullptr);
    const qint64 before =
        copyDb->scalar(QStringLiteral("SELECT LastDataSharingBatchIDDownloaded FROM tblProduction"))
            .toLongLong();
    relay->setLost({QStringLiteral("requestUpdatesFast")});
    const auto outcome = exchange(copy, crew);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.title, QStringLiteral("Download File"));
    EXPECT_TRUE(outcome.message.startsWith(QStringLiteral(
        "Unable to complete the downloading process due to: The service could not be reached (")))
        << qPrintable(outcome.message);
    EXPECT_EQ(copyDb->scalar(QStringLiteral("SELECT LastDataSharingBatchIDDownloaded FROM tblProduction"))
                  .toLongLong(),
              before);
}

} // namespace
