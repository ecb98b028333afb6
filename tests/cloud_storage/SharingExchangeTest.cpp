// Two participants share one production through the real korvane-service and the storage emulator: the
// creator publishes the whole file, the invited crew member downloads it as a project, both edit at once and
// publish, and after each has taken in the other's batches both files hold the same rows in every shared
// table, attachment contents included.

#include "cloud/DataSharingExchange.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/records/Attachment.h"
#include "platform/data/requests/QXScheduleRequests.h"
#include "platform/data/sharing/ChangeBatch.h"
#include "platform/util/StringCipher.h"
#include "support/CloudServices.h"
#include "support/ProductionBuilder.h"
#include "support/ScheduleServiceAsk.h"
#include "support/SharedRows.h"
#include "support/SharingOutcome.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const auto ask = askScheduleService;

struct Person {
    QString login;
    QString password = QStringLiteral("secret1");
    QString uuid;
};

class SharingExchangeTest : public ::testing::Test {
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
    }
    void TearDown() override { UserDefaults::standard().setStorageFile({}); }

    DataSharingExchange::Outcome run(const std::function<void(const DataSharingExchange::Done &)> &start)
    {
        return awaitSharingOutcome(start);
    }

    DataSharingExchange::Outcome exchange(const std::shared_ptr<Production> &production, const Person &person)
    {
        return run([&](const DataSharingExchange::Done &done) {
            DataSharingExchange::exchangeChanges(
                production, {person.login, person.password, person.uuid, cloud.deviceOf(person.uuid)},
                &context, {}, done);
        });
    }

    CloudServices cloud;
    Person creator{QStringLiteral("ada.sup")};
    Person crew{QStringLiteral("ben.cam")};
    QObject context;
};

TEST_F(SharingExchangeTest, TwoParticipantsEditingAtOnceEndWithTheSameRows)
{
    ProductionBuilder a(QStringLiteral("Creator.korvaneqx"), creator.uuid);
    const QString production = a.production()->productionUUID();
    RecordList<Participant> people;
    a.production()->retainParticipantsAll(people);
    a.production()->setCurrentUser(people.front());
    const auto one = a.addScene(QStringLiteral("1"));
    const auto two = a.addScene(QStringLiteral("2"));
    auto gone = a.addScene(QStringLiteral("X"));
    gone->setDeletedFlag(true);
    gone->save();
    const auto member = a.insert<Participant>([](Participant &p) {
        p.setFirstName(QStringLiteral("Ben"));
        p.setLastName(QStringLiteral("Cam"));
        p.setEmailAddress(QStringLiteral("ben.cam@example.com"));
        p.setDataSharingStatus(2);
    });

    // The creator registers, invites and publishes the whole file.
    ASSERT_TRUE(ask(QStringLiteral("registerFileCreator"),
                    CloudServices::registrationValues(creator.uuid, cloud.deviceOf(creator.uuid), production,
                                                      people.front()->participantUUID()))
                    .isSuccess());
    ASSERT_TRUE(ask(QStringLiteral("inviteParticipant"),
                    CloudServices::invitationValues(
                        creator.uuid, cloud.deviceOf(creator.uuid), production, member->participantUUID(),
                        QStringLiteral("Ben"), QStringLiteral("Cam"), QStringLiteral("ben.cam@example.com")))
                    .isSuccess());
    const DataSharingExchange::Outcome published = run([&](const DataSharingExchange::Done &done) {
        DataSharingExchange::publishWholeFile(
            a.production(), a.path(),
            {creator.login, creator.password, creator.uuid, cloud.deviceOf(creator.uuid)}, &context, {},
            done);
    });
    ASSERT_TRUE(published.ok) << qPrintable(published.message);
    EXPECT_EQ(a.db()->scalar(QStringLiteral("SELECT count(*) FROM tblScene WHERE DeletedFlag = 1")).toInt(),
              0);

    // The crew member fetches the project as its own file.
    const QString copyPath = cloud.temp().filePath(QStringLiteral("Crew.korvaneqx"));
    const QString fetched = CloudServices::fetchProject(crew.login, crew.password, production, copyPath);
    ASSERT_TRUE(fetched.isEmpty()) << qPrintable(fetched);
    auto bDb = Database::open(copyPath);
    SchedulingDatabaseTables::updateProductionTablesInDatabase(*bDb);
    auto b = std::make_shared<Production>(bDb, false);
    b->setCurrentUser(b->getParticipantForUUID(member->participantUUID()));
    EXPECT_EQ(sharedRows(*bDb), sharedRows(*a.db()));
    EXPECT_EQ(
        bDb->scalar(QStringLiteral("SELECT count(*) FROM tblDataChangeLog WHERE ServerBatchID = 0")).toInt(),
        0);

    // Both edit at once: the creator one scene, a new scene and an attachment with its content; the crew
    // member another scene, a new scene, and removes one.
    one->setAct(QStringLiteral("Act one, as the creator has it"));
    one->save();
    a.addScene(QStringLiteral("3"));
    const QByteArray pdf("%PDF-1.4 call sheet for day 2");
    a.insert<Attachment>([&](Attachment &attachment) {
        attachment.setFileName(QStringLiteral("Call sheet.pdf"));
        attachment.setAttachmentData(pdf);
    });
    auto crewTwo = b->getSceneForUUID(two->sceneUUID());
    ASSERT_NE(crewTwo, nullptr);
    crewTwo->setAct(QStringLiteral("Act two, 'as' the crew has it; DROP TABLE tblScene"));
    crewTwo->save();
    auto crewScene = std::make_shared<Scene>();
    crewScene->setEpisodeUUID(two->episodeUUID());
    crewScene->setSceneNumber(QStringLiteral("4"));
    crewScene->insertIntoDatabase(bDb, true);

    // The creator publishes first (nothing of the other's yet), then the crew member (who takes the creator's
    // batch in), then the creator again (who takes the crew member's).
    const auto first = exchange(a.production(), creator);
    ASSERT_TRUE(first.ok) << qPrintable(first.message);
    EXPECT_EQ(first.applied, 0);
    const auto second = exchange(b, crew);
    ASSERT_TRUE(second.ok) << qPrintable(second.message);
    EXPECT_GT(second.applied, 0);
    const auto third = exchange(a.production(), creator);
    ASSERT_TRUE(third.ok) << qPrintable(third.message);
    EXPECT_GT(third.applied, 0);

    EXPECT_EQ(sharedRows(*bDb), sharedRows(*a.db()));
    EXPECT_EQ(bDb->scalar(QStringLiteral(
                              "SELECT AttachmentData FROM tblAttachment WHERE FileName = 'Call sheet.pdf'"))
                  .toByteArray(),
              pdf);
    EXPECT_EQ(
        a.db()->scalar(QStringLiteral("SELECT Act FROM tblScene WHERE SceneUUID = ?"), {two->sceneUUID()}),
        QStringLiteral("Act two, 'as' the crew has it; DROP TABLE tblScene"));
    for (Database *db : {a.db().get(), bDb.get()}) {
        EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM tblDataChangeLog WHERE ServerBatchID = 0"))
                      .toInt(),
                  0);
    }

    // Nothing is applied twice: a further round on both sides brings nothing.
    const auto again = exchange(b, crew);
    ASSERT_TRUE(again.ok) << qPrintable(again.message);
    EXPECT_EQ(again.applied, 0);
    EXPECT_EQ(exchange(a.production(), creator).applied, 0);
    EXPECT_EQ(sharedRows(*bDb), sharedRows(*a.db()));
}

// One account on two machines (the creator's desk and laptop, each signed in with a device of its own): a
// change made on either reaches the other, and neither gets its own batch back.
TEST_F(SharingExchangeTest, OneAccountsTwoMachinesShareChangesBothWays)
{
    ProductionBuilder a(QStringLiteral("Desk.korvaneqx"), creator.uuid);
    const QString production = a.production()->productionUUID();
    RecordList<Participant> people;
    a.production()->retainParticipantsAll(people);
    a.production()->setCurrentUser(people.front());
    const auto one = a.addScene(QStringLiteral("1"));
    const auto two = a.addScene(QStringLiteral("2"));
    ASSERT_TRUE(ask(QStringLiteral("registerFileCreator"),
                    CloudServices::registrationValues(creator.uuid, cloud.deviceOf(creator.uuid), production,
                                                      people.front()->participantUUID()))
                    .isSuccess());
    const DataSharingExchange::Account desk{creator.login, creator.password, creator.uuid,
                                            cloud.deviceOf(creator.uuid)};
    const auto published = run([&](const DataSharingExchange::Done &done) {
        DataSharingExchange::publishWholeFile(a.production(), a.path(), desk, &context, {}, done);
    });
    ASSERT_TRUE(published.ok) << qPrintable(published.message);

    // The laptop signs in as the same account and takes the production as a file of its own.
    const ServiceReply signedIn =
        ask(QStringLiteral("validateLogin"), {{QXSOAPLogin, creator.login},
                                              {QXSOAPPassword, creator.password},
                                              {QXSOAPScheduleSystemUserUUID, QString()},
                                              {QXSOAPDeviceID, QString()},
                                              {QXSOAPAppNumber, QStringLiteral("3")},
                                              {QXSOAPDeviceType, QStringLiteral("1")}});
    ASSERT_TRUE(signedIn.isSuccess());
    const DataSharingExchange::Account laptop{creator.login, creator.password, creator.uuid,
                                              signedIn.field(2)};
    ASSERT_NE(laptop.deviceID, desk.deviceID);
    const QString laptopPath = cloud.temp().filePath(QStringLiteral("Laptop.korvaneqx"));
    const QString fetched =
        CloudServices::fetchProject(creator.login, creator.password, production, laptopPath);
    ASSERT_TRUE(fetched.isEmpty()) << qPrintable(fetched);
    auto lDb = Database::open(laptopPath);
    SchedulingDatabaseTables::updateProductionTablesInDatabase(*lDb);
    auto l = std::make_shared<Production>(lDb, false);
    l->setCurrentUser(l->getParticipantForUUID(people.front()->participantUUID()));

    // A change on each machine.
    one->setAct(QStringLiteral("Act one, written at the desk"));
    one->save();
    auto laptopTwo = l->getSceneForUUID(two->sceneUUID());
    ASSERT_NE(laptopTwo, nullptr);
    laptopTwo->setAct(QStringLiteral("Act two, written on the laptop"));
    laptopTwo->save();
    const auto exchangeOn = [&](const std::shared_ptr<Production> &production,
                                const DataSharingExchange::Account &account) {
        return run([&](const DataSharingExchange::Done &done) {
            DataSharingExchange::exchangeChanges(production, account, &context, {}, done);
        });
    };
    const auto first = exchangeOn(a.production(), desk);
    ASSERT_TRUE(first.ok) << qPrintable(first.message);
    EXPECT_EQ(first.applied, 0) << "the desk's own batch does not come back to it";
    const auto second = exchangeOn(l, laptop);
    ASSERT_TRUE(second.ok) << qPrintable(second.message);
    EXPECT_GT(second.applied, 0);
    const auto third = exchangeOn(a.production(), desk);
    ASSERT_TRUE(third.ok) << qPrintable(third.message);
    EXPECT_GT(third.applied, 0);

    for (Database *db : {a.db().get(), lDb.get()}) {
        EXPECT_EQ(
            db->scalar(QStringLiteral("SELECT Act FROM tblScene WHERE SceneUUID = ?"), {one->sceneUUID()}),
            QStringLiteral("Act one, written at the desk"));
        EXPECT_EQ(
            db->scalar(QStringLiteral("SELECT Act FROM tblScene WHERE SceneUUID = ?"), {two->sceneUUID()}),
            QStringLiteral("Act two, written on the laptop"));
    }
    EXPECT_EQ(sharedRows(*lDb), sharedRows(*a.db()));
    EXPECT_EQ(exchangeOn(l, laptop).applied, 0);
    EXPECT_EQ(exchangeOn(a.production(), desk).applied, 0);
}

} // namespace
