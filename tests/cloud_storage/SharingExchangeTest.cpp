// Two participants share one production through the real korvane-service and the storage emulator: the
// creator publishes the whole file, the invited crew member downloads it as a project, both edit at once and
// publish, and after each has taken in the other's batches both files hold the same rows in every shared
// table, attachment contents included.

#include "cloud/DataSharingExchange.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/records/Attachment.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/StripScriptPart.h"
#include "platform/data/records/StripScriptPartSelection.h"
#include "platform/data/requests/QXScheduleRequests.h"
#include "platform/data/sharing/ChangeBatch.h"
#include "platform/util/StringCipher.h"
#include "support/CloudServices.h"
#include "support/ProductionBuilder.h"
#include "support/ScheduleServiceAsk.h"
#include "support/SharedRows.h"
#include "support/SharingOutcome.h"
#include "support/SharingPair.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const auto ask = askScheduleService;

class SharingExchangeTest : public SharingPairTest {
protected:
    DataSharingExchange::Outcome run(const std::function<void(const DataSharingExchange::Done &)> &start)
    {
        return awaitSharingOutcome(start);
    }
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
    // The creator registers, invites the crew member and publishes the whole file.
    const auto member = inviteCrewAndPublish(a, people.front()->participantUUID());
    ASSERT_NE(member, nullptr);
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

// A crew member imports a new script revision and publishes: the creator's download takes the breakdown
// links over to it (what stood on the replaced revision's paragraphs goes). A later batch that only changes
// which revision is the latest, inserting none, relinks nothing.
TEST_F(SharingExchangeTest, ADownloadedScriptRevisionTakesTheBreakdownLinksOver)
{
    ProductionBuilder a(QStringLiteral("Creator.korvaneqx"), creator.uuid);
    const QString production = a.production()->productionUUID();
    RecordList<Participant> people;
    a.production()->retainParticipantsAll(people);
    a.production()->setCurrentUser(people.front());
    const auto first = a.insert<ScriptRevision>([&](ScriptRevision &r) {
        r.setEpisodeUUID(a.episodeUUID());
        r.setImportOrder(1);
    });
    auto oldScene = a.addScene(QStringLiteral("1"));
    oldScene->setScriptRevisionUUID(first->scriptRevisionUUID());
    oldScene->save();
    const auto oldPart = a.addScriptPart(oldScene, 2, QStringLiteral("He runs to the ferry"));
    const auto oldStrip = a.insert<StripScriptPart>([&](StripScriptPart &p) {
        p.setScriptPartUUID(oldPart->scriptPartUUID());
        p.setSceneUUID(oldScene->sceneUUID());
    });
    const auto member = inviteCrewAndPublish(a, people.front()->participantUUID());
    ASSERT_NE(member, nullptr);
    const QString copyPath = cloud.temp().filePath(QStringLiteral("Crew.korvaneqx"));
    ASSERT_TRUE(CloudServices::fetchProject(crew.login, crew.password, production, copyPath).isEmpty());
    auto bDb = Database::open(copyPath);
    SchedulingDatabaseTables::updateProductionTablesInDatabase(*bDb);
    auto b = std::make_shared<Production>(bDb, false);
    b->setCurrentUser(b->getParticipantForUUID(member->participantUUID()));

    // The crew member's revision 2: scene 1 again, its paragraph a little longer, with a strip of its own.
    auto second = std::make_shared<ScriptRevision>();
    second->setEpisodeUUID(a.episodeUUID());
    second->setImportOrder(2);
    second->insertIntoDatabase(bDb, true);
    auto newScene = std::make_shared<Scene>();
    newScene->setEpisodeUUID(a.episodeUUID());
    newScene->setSceneNumber(QStringLiteral("1"));
    newScene->setScriptRevisionUUID(second->scriptRevisionUUID());
    newScene->setScriptPageNumber(QStringLiteral("1"));
    newScene->insertIntoDatabase(bDb, true);
    auto newPart = std::make_shared<ScriptPart>();
    newPart->setSceneUUID(newScene->sceneUUID());
    newPart->setPartType(2);
    newPart->setScriptText(QStringLiteral("He runs to the ferry at dawn."));
    newPart->setPageNumber(QStringLiteral("1"));
    newPart->setPageOrder(1);
    newPart->insertIntoDatabase(bDb, true);
    auto newStrip = std::make_shared<StripScriptPart>();
    newStrip->setScriptPartUUID(newPart->scriptPartUUID());
    newStrip->setSceneUUID(newScene->sceneUUID());
    newStrip->insertIntoDatabase(bDb, true);
    auto kept = std::make_shared<StripScriptPartSelection>();
    kept->setStripScriptPartUUID(newStrip->stripScriptPartUUID());
    kept->setRangeLocation(0);
    kept->setRangeLength(4);
    kept->setSelectedText(QStringLiteral("dawn"));
    kept->insertIntoDatabase(bDb, true);
    const auto deleted = [&](const QString &uuid) {
        return a.db()
            ->scalar(
                QStringLiteral("SELECT DeletedFlag FROM tblStripScriptPart WHERE StripScriptPartUUID = ?"),
                {uuid})
            .toInt();
    };
    ASSERT_TRUE(exchange(b, crew).ok);
    const auto took = exchange(a.production(), creator);
    ASSERT_TRUE(took.ok) << qPrintable(took.message);
    EXPECT_GT(took.applied, 0);
    EXPECT_EQ(deleted(oldStrip->stripScriptPartUUID()), 1) << "the replaced paragraph's strip goes";
    EXPECT_EQ(deleted(newStrip->stripScriptPartUUID()), 0);
    EXPECT_EQ(a.db()
                  ->scalar(QStringLiteral("SELECT RangeLocation FROM tblStripScriptPartSelection WHERE"
                                          " StripScriptPartSelectionUUID = ?"),
                           {kept->stripScriptPartSelectionUUID()})
                  .toInt(),
              QStringLiteral("He runs to the ferry at dawn.").indexOf(QStringLiteral("dawn")))
        << "the paragraph paired by its words has its selection fitted";

    // Revision 2 put before revision 1: the latest changes, but no revision arrives.
    second->setImportOrder(0);
    second->save();
    ASSERT_TRUE(exchange(b, crew).ok);
    const auto reordered = exchange(a.production(), creator);
    ASSERT_TRUE(reordered.ok) << qPrintable(reordered.message);
    EXPECT_GT(reordered.applied, 0);
    EXPECT_EQ(deleted(newStrip->stripScriptPartUUID()), 0) << "nothing is relinked without a new revision";
}

} // namespace
