// A busy scheduling service answers the steps that take a file in or hand one out only once it has copied the
// file: korvane-service behind a relay on 127.0.0.1 that holds those answers back. Each step waits as long as
// it is meant to, so a publication and an exchange that the service answered late still succeed; a step that
// gets no answer at all says why. The same relay refuses a step as the service would, and counts the
// batches a long backlog goes in.
//
// Every time-out of the app runs twenty times as fast here: the one-minute limit of a plain request is 3 s,
// the two minutes of the shortest sharing step 6 s, and the relay holds its answers 3.5 s.

#include "cloud/DataSharingExchange.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Database.h"
#include "platform/data/requests/QXScheduleRequests.h"
#include "platform/data/requests/ServiceEndpoint.h"
#include "platform/data/requests/ServiceOperation.h"
#include "platform/data/requests/URLSession.h"
#include "platform/util/StringCipher.h"
#include "support/CloudServices.h"
#include "support/LocalHttpServer.h"
#include "support/ProductionBuilder.h"
#include "support/ScheduleServiceAsk.h"
#include "support/ServiceRelay.h"
#include "support/SharedRows.h"
#include "support/SharingOutcome.h"
#include "support/SharingPair.h"

#include <QHostAddress>
#include <QMutex>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

constexpr double ClockFactor = 1.0 / 20.0;
constexpr int HoldMs = 3500;

class SlowServiceTest : public SharingPairTest {
protected:
    void SetUp() override
    {
        SharingPairTest::SetUp();
        if (HasFatalFailure())
            return;
        relay.emplace(quint16(QUrl(cloud.service().baseUrl()).port()), HoldMs);
        UserDefaults::standard().setString(relay->url(), KORVANESchedulingServiceURL);
        previousScale = URLSession::setTimeoutScale(ClockFactor);
    }
    void TearDown() override
    {
        URLSession::setTimeoutScale(previousScale);
        SharingPairTest::TearDown();
    }

    // The creator's production, registered with one crew member invited and published whole; the crew
    // member's copy of it, open as `copy`.
    void publishAndFetch(ProductionBuilder &a)
    {
        const QString production = a.production()->productionUUID();
        RecordList<Participant> people;
        a.production()->retainParticipantsAll(people);
        a.production()->setCurrentUser(people.front());
        member = inviteCrewAndPublish(a, people.front()->participantUUID());
        ASSERT_NE(member, nullptr);
        const QString copyPath = cloud.temp().filePath(QStringLiteral("Crew.korvaneqx"));
        const QString fetched = CloudServices::fetchProject(crew.login, crew.password, production, copyPath);
        ASSERT_TRUE(fetched.isEmpty()) << qPrintable(fetched);
        copyDb = Database::open(copyPath);
        SchedulingDatabaseTables::updateProductionTablesInDatabase(*copyDb);
        copy = std::make_shared<Production>(copyDb, false);
        copy->setCurrentUser(copy->getParticipantForUUID(member->participantUUID()));
    }

    std::optional<ServiceRelay> relay;
    double previousScale = 1.0;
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

// 4,500 rows to send go as three batches of 2,000, 2,000 and 500, each taken in under a number of its own,
// and only then does the download ask for the others' changes.
TEST_F(SlowServiceTest, RowsGoInBatchesOfTwoThousand)
{
    ProductionBuilder a(QStringLiteral("Creator.korvaneqx"), creator.uuid);
    const auto one = a.addScene(QStringLiteral("1"));
    publishAndFetch(a);
    ASSERT_NE(copy, nullptr);
    copyDb->execute(QStringLiteral("DELETE FROM tblDataChangeLog WHERE ServerBatchID = 0"));
    copyDb->execute(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4500)"
                       " INSERT INTO tblDataChangeLog (ChangeType, TableName, RecordUUID, ColumnName,"
                       " UTFDateTime) SELECT 'U', 'tblScene', ?1, 'Act', '2026-01-05 09:00:00' FROM n"),
        {one->sceneUUID()});
    const auto sent = exchange(copy, crew);
    ASSERT_TRUE(sent.ok) << qPrintable(sent.title) << ": " << qPrintable(sent.message);
    EXPECT_EQ(relay->seen(QStringLiteral("prepareToSendUpdate")), 3);
    EXPECT_EQ(relay->seen(QStringLiteral("parseUpdateFile")), 3);
    EXPECT_EQ(relay->seen(QStringLiteral("requestUpdatesFast")), 1);
    Statement batches = copyDb->prepare(QStringLiteral(
        "SELECT count(*) FROM tblDataChangeLog WHERE ServerBatchID > 0 AND BatchUUID <> 'whole file'"
        " GROUP BY ServerBatchID ORDER BY min(DataChangeLogID)"));
    QList<qint64> sizes;
    while (batches.step())
        sizes << batches.integer(0);
    EXPECT_EQ(sizes, (QList<qint64>{2000, 2000, 500}));
    EXPECT_EQ(copyDb
                  ->scalar(QStringLiteral("SELECT count(DISTINCT BatchUUID) FROM tblDataChangeLog WHERE"
                                          " ServerBatchID > 0 AND BatchUUID <> 'whole file'"))
                  .toInt(),
              3);
}

// Each refusal of a step is said with its message, and what it refused goes again with the next publish:
// the rows of a batch that was not taken in are unsent once more.
TEST_F(SlowServiceTest, ARefusedStepSaysWhyAndItsRowsGoAgain)
{
    ProductionBuilder a(QStringLiteral("Creator.korvaneqx"), creator.uuid);
    const auto one = a.addScene(QStringLiteral("1"));
    publishAndFetch(a);
    ASSERT_NE(copy, nullptr);
    auto crewOne = copy->getSceneForUUID(one->sceneUUID());
    ASSERT_NE(crewOne, nullptr);
    crewOne->setAct(QStringLiteral("Act one, as the crew has it"));
    crewOne->save();
    const auto unsent = [&] {
        return copyDb
            ->scalar(QStringLiteral("SELECT count(*) FROM tblDataChangeLog WHERE BatchUUID = '' AND"
                                    " ServerBatchID = 0"))
            .toInt();
    };
    const int rows = unsent();
    ASSERT_GT(rows, 0);
    const struct {
        const char *step;
        const char *reply;
        const char *title;
        QString message;
        bool rowsSent;
    } cases[] = {
        {"prepareToSendUpdate", "Failure|-60030|Not a participant", "Send File Updates",
         QStringLiteral("Unable to prepare to upload the data updates. Please contact support@korvane.app."),
         false},
        {"parseUpdateFile", "Failure|-60070|Container not found", "Parse Updates",
         QStringLiteral("Server was unable to parse the updates. Please contact support@korvane.app.\n"
                        "Container not found"),
         false},
        {"requestUpdatesFast", "Failure|Nothing for you", "Download File",
         QStringLiteral("Unable to complete the downloading process due to: Nothing for you"), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.step);
        relay->setRefusal(QString::fromLatin1(c.step), QString::fromLatin1(c.reply));
        const auto refused = exchange(copy, crew);
        relay->setRefusal(QString::fromLatin1(c.step), QString());
        EXPECT_FALSE(refused.ok);
        EXPECT_EQ(refused.title, QString::fromLatin1(c.title));
        EXPECT_EQ(refused.message, c.message);
        EXPECT_EQ(unsent(), c.rowsSent ? 0 : rows);
    }
    const auto sent = exchange(copy, crew);
    ASSERT_TRUE(sent.ok) << qPrintable(sent.title) << ": " << qPrintable(sent.message);
    EXPECT_EQ(copyDb->scalar(QStringLiteral("SELECT count(*) FROM tblDataChangeLog WHERE ServerBatchID = 0"))
                  .toInt(),
              0);
}

// The first publication refused at either step says so with the service's reason, and the production is
// left unpublished.
TEST_F(SlowServiceTest, ARefusedFirstPublicationSaysWhyAndLeavesTheProductionUnpublished)
{
    const struct {
        const char *step;
        const char *reply;
        QString message;
    } cases[] = {
        {"prepareToPublish", "Failure|-60030|No",
         QStringLiteral("Unable to prepare to upload the initial file. Please contact support@korvane.app.")},
        {"parsePublishedFile", "Failure|Container not found",
         QStringLiteral("Unable to complete the publishing process due to: Container not found")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.step);
        ProductionBuilder a(QStringLiteral("Creator %1.korvaneqx").arg(QLatin1String(c.step)), creator.uuid);
        RecordList<Participant> people;
        a.production()->retainParticipantsAll(people);
        a.production()->setCurrentUser(people.front());
        ASSERT_TRUE(
            askScheduleService(QStringLiteral("registerFileCreator"),
                               CloudServices::registrationValues(creator.uuid, cloud.deviceOf(creator.uuid),
                                                                 a.production()->productionUUID(),
                                                                 people.front()->participantUUID()))
                .isSuccess());
        relay->setRefusal(QString::fromLatin1(c.step), QString::fromLatin1(c.reply));
        const auto refused = awaitSharingOutcome([&](const DataSharingExchange::Done &done) {
            DataSharingExchange::publishWholeFile(a.production(), a.path(), account(creator), &context, {},
                                                  done);
        });
        relay->setRefusal(QString::fromLatin1(c.step), QString());
        EXPECT_FALSE(refused.ok);
        EXPECT_EQ(refused.title, QStringLiteral("Publish File"));
        EXPECT_EQ(refused.message, c.message);
        EXPECT_TRUE(a.production()->publishedDate().isEmpty());
    }
}

} // namespace
