// Two korvane-service processes on one PostgreSQL database and one storage emulator, as behind one address:
// the creator's app talks to the first, the crew member's to the second, and each takes in what the other
// published through the other process.

#include "cloud/DataSharingExchange.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/requests/QXScheduleRequests.h"
#include "support/CloudServices.h"
#include "support/PostgresServer.h"
#include "support/ProductionBuilder.h"
#include "support/ScheduleServiceAsk.h"
#include "support/SharedRows.h"
#include "support/SharingOutcome.h"

#include <gtest/gtest.h>

namespace {

// Drives one production through a full round of sharing, with each participant tied to its own
// service process. The creator registers, invites and publishes through process 0. The crew member
// fetches the project through process 1, then both edit and exchange until their copies hold the
// same shared rows. The index last given to cloud.useService holds for every later ask, fetch and
// exchange, so each switch must come before the step it is meant for.
const auto ask = askScheduleService;

class SharingTwoServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The server has to be up first, because the name of its database goes into the service's
        // arguments below. A skip or fatal failure raised inside startForTest ends only that call,
        // so it is tested here; without the return, postgres might be used while still null.
        PostgresServer::startForTest(postgres);
        if (IsSkipped() || HasFatalFailure())
            return;
        UserDefaults::standard().setStorageFile(cloud.temp().filePath(QStringLiteral("defaults.ini")));
        QString why =
            cloud.start({QStringLiteral("--database"), postgres->database(QStringLiteral("shared"))});
        ASSERT_TRUE(why.isEmpty()) << qPrintable(why);
        why = cloud.addService();
        ASSERT_TRUE(why.isEmpty()) << qPrintable(why);
    }
    void TearDown() override { UserDefaults::standard().setStorageFile({}); }

    DataSharingExchange::Outcome exchange(const std::shared_ptr<Production> &production, const QString &login,
                                          const QString &user)
    {
        // Turns the callback style of exchangeChanges into a plain return value, so the test reads
        // as a sequence of steps. The device is looked up afresh on each call from the user's
        // UUID.
        return awaitSharingOutcome([&](const DataSharingExchange::Done &done) {
            DataSharingExchange::exchangeChanges(production, {login, password, user, cloud.deviceOf(user)},
                                                 &context, {}, done);
        });
    }

    // Members are destroyed in reverse order, so cloud goes before the database server that its
    // processes were started on. Keep postgres declared ahead of it.
    std::unique_ptr<PostgresServer> postgres;
    CloudServices cloud;
    const QString password = QStringLiteral("secret1");
    QObject context;
};

TEST_F(SharingTwoServicesTest, EachParticipantOnItsOwnServiceProcessReceivesTheOthersChanges)
{
    const QString creatorLogin = QStringLiteral("ada.sup");
    const QString crewLogin = QStringLiteral("ben.cam");
    const QString creator =
        cloud.createAccount(creatorLogin, password, QStringLiteral("ada.sup@example.com"));
    cloud.useService(1);
    const QString crew = cloud.createAccount(crewLogin, password, QStringLiteral("ben.cam@example.com"));
    ASSERT_FALSE(creator.isEmpty());
    ASSERT_FALSE(crew.isEmpty());

    ProductionBuilder a(QStringLiteral("Creator.korvaneqx"), creator);
    const QString production = a.production()->productionUUID();
    RecordList<Participant> people;
    a.production()->retainParticipantsAll(people);
    // The first participant stands for the creator, and its UUID is the one registered below.
    // front() needs the builder's production to hold at least one participant already.
    a.production()->setCurrentUser(people.front());
    const auto one = a.addScene(QStringLiteral("1"));
    const auto two = a.addScene(QStringLiteral("2"));
    // The address is the one the crew account was created with and the one the invitation carries.
    // The member's UUID later finds the same person in the fetched copy.
    const auto member = a.insert<Participant>([](Participant &p) {
        p.setFirstName(QStringLiteral("Ben"));
        p.setLastName(QStringLiteral("Cam"));
        p.setEmailAddress(QStringLiteral("ben.cam@example.com"));
        p.setDataSharingStatus(2);
    });

    // The creator registers, invites and publishes through the first process.
    cloud.useService(0);
    ASSERT_TRUE(ask(QStringLiteral("registerFileCreator"),
                    CloudServices::registrationValues(creator, cloud.deviceOf(creator), production,
                                                      people.front()->participantUUID()))
                    .isSuccess());
    ASSERT_TRUE(ask(QStringLiteral("inviteParticipant"),
                    CloudServices::invitationValues(
                        creator, cloud.deviceOf(creator), production, member->participantUUID(),
                        QStringLiteral("Ben"), QStringLiteral("Cam"), QStringLiteral("ben.cam@example.com")))
                    .isSuccess());
    // The scenes and the member were added before this point, so the published file contains them
    // and the crew's copy can look them up by UUID.
    const DataSharingExchange::Outcome published =
        awaitSharingOutcome([&](const DataSharingExchange::Done &done) {
            DataSharingExchange::publishWholeFile(a.production(), a.path(),
                                                  {creatorLogin, password, creator, cloud.deviceOf(creator)},
                                                  &context, {}, done);
        });
    ASSERT_TRUE(published.ok) << qPrintable(published.message);

    // The crew member accepts by fetching the project through the second.
    cloud.useService(1);
    const QString copyPath = cloud.temp().filePath(QStringLiteral("Crew.korvaneqx"));
    const QString fetched = CloudServices::fetchProject(crewLogin, password, production, copyPath);
    ASSERT_TRUE(fetched.isEmpty()) << qPrintable(fetched);
    auto bDb = Database::open(copyPath);
    SchedulingDatabaseTables::updateProductionTablesInDatabase(*bDb);
    auto b = std::make_shared<Production>(bDb, false);
    b->setCurrentUser(b->getParticipantForUUID(member->participantUUID()));

    // Each edits a scene of its own and publishes through its own process.
    auto crewTwo = b->getSceneForUUID(two->sceneUUID());
    ASSERT_NE(crewTwo, nullptr);
    crewTwo->setAct(QStringLiteral("Act two, as the crew has it"));
    crewTwo->save();
    // The creator has published no change since the whole file, so only success is checked here,
    // not a number of applied changes.
    const auto crewFirst = exchange(b, crewLogin, crew);
    ASSERT_TRUE(crewFirst.ok) << qPrintable(crewFirst.message);

    cloud.useService(0);
    one->setAct(QStringLiteral("Act one, as the creator has it"));
    one->save();
    // One exchange both sends and receives: it publishes act one and takes in act two, which the
    // crew sent through process 1.
    const auto creatorFirst = exchange(a.production(), creatorLogin, creator);
    ASSERT_TRUE(creatorFirst.ok) << qPrintable(creatorFirst.message);
    EXPECT_GT(creatorFirst.applied, 0) << "the crew's batch, taken in by the other process";

    cloud.useService(1);
    // A second crew exchange is needed because the first ran before the creator's edit existed.
    const auto crewSecond = exchange(b, crewLogin, crew);
    ASSERT_TRUE(crewSecond.ok) << qPrintable(crewSecond.message);
    EXPECT_GT(crewSecond.applied, 0) << "the creator's batch, taken in by the other process";

    // Both edits have now crossed, so scene 1 and scene 2 must read alike in both files.
    EXPECT_EQ(sharedRows(*bDb), sharedRows(*a.db()));
    for (Database *db : {a.db().get(), bDb.get()})
        EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    // Nothing is given twice, whichever process is asked.
    cloud.useService(0);
    // Process 1 handed the creator's batch to the crew, yet process 0 must also treat it as
    // delivered. What a participant has received therefore can't be known to one process alone.
    EXPECT_EQ(exchange(b, crewLogin, crew).applied, 0);
}

} // namespace
