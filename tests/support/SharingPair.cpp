/*
 * Brings up the service with two accounts and carries a production through the steps of sharing
 * it. SetUp fills in the uuids that account() passes on, so the other methods work only after it.
 * A test first calls inviteCrewAndPublish() and can then run exchange() for either person; both
 * block until the step reports its outcome or the wait runs out.
 */
#include "support/SharingPair.h"

#include "platform/appkit/UserDefaults.h"
#include "platform/data/records/Participant.h"
#include "platform/data/requests/QXScheduleRequests.h"
#include "support/ScheduleServiceAsk.h"
#include "support/SharingOutcome.h"

void SharingPairTest::SetUp()
{
    UserDefaults::standard().setStorageFile(cloud.temp().filePath(QStringLiteral("defaults.ini")));
    const QString why = cloud.start();
    // A failed assertion in SetUp makes GoogleTest skip the test body, so tests need not check the
    // service again.
    ASSERT_TRUE(why.isEmpty()) << qPrintable(why);
    // Pointers, so that each uuid is stored in the fixture's own members.
    for (SharingPerson *person : {&creator, &crew}) {
        person->uuid = cloud.createAccount(person->login, person->password,
                                           person->login + QStringLiteral("@example.com"));
        ASSERT_FALSE(person->uuid.isEmpty());
    }
}

// The defaults object outlives the fixture, so it must stop pointing into this test's folder.
// GoogleTest calls this even when SetUp failed.
void SharingPairTest::TearDown()
{
    UserDefaults::standard().setStorageFile({});
}

DataSharingExchange::Account SharingPairTest::account(const SharingPerson &person)
{
    return {person.login, person.password, person.uuid, cloud.deviceOf(person.uuid)};
}

DataSharingExchange::Outcome SharingPairTest::exchange(const std::shared_ptr<Production> &production,
                                                       const SharingPerson &person)
{
    return awaitSharingOutcome([&](const DataSharingExchange::Done &done) {
        DataSharingExchange::exchangeChanges(production, account(person), &context, {}, done);
    });
}

std::shared_ptr<Participant> SharingPairTest::inviteCrewAndPublish(ProductionBuilder &a,
                                                                   const QString &creatorParticipant)
{
    const QString production = a.production()->productionUUID();
    // Inserted first, because the invitation needs the new participantUUID and the published file
    // should already hold the member.
    auto member = a.insert<Participant>([](Participant &p) {
        p.setFirstName(QStringLiteral("Ben"));
        p.setLastName(QStringLiteral("Cam"));
        p.setEmailAddress(QStringLiteral("ben.cam@example.com"));
        p.setDataSharingStatus(2);
    });
    const bool registered =
        askScheduleService(QStringLiteral("registerFileCreator"),
                           CloudServices::registrationValues(creator.uuid, cloud.deviceOf(creator.uuid),
                                                             production, creatorParticipant))
            .isSuccess();
    // A refused registration short-circuits this, so no invitation is sent and the one check below
    // reports either refusal.
    const bool invited =
        registered && askScheduleService(QStringLiteral("inviteParticipant"),
                                         CloudServices::invitationValues(
                                             creator.uuid, cloud.deviceOf(creator.uuid), production,
                                             member->participantUUID(), QStringLiteral("Ben"),
                                             QStringLiteral("Cam"), QStringLiteral("ben.cam@example.com")))
                          .isSuccess();
    // ASSERT_TRUE cannot be used in a function that returns a value, hence the separate return of
    // null.
    EXPECT_TRUE(registered && invited);
    if (!invited)
        return nullptr;
    const DataSharingExchange::Outcome published =
        awaitSharingOutcome([&](const DataSharingExchange::Done &done) {
            DataSharingExchange::publishWholeFile(a.production(), a.path(), account(creator), &context, {},
                                                  done);
        });
    EXPECT_TRUE(published.ok) << qPrintable(published.message);
    // Null also when only the publishing failed, although the member then remains in the
    // production.
    return published.ok ? member : nullptr;
}
