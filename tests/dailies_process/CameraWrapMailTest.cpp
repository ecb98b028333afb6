// The camera-wrap notice goes to the people of the groups that hold the camera-wrap report, each once; a
// person without an address is named; without recipients nothing is handed over.

#include "support/ProductionBuilder.h"
#include "support/ScriptedModalRunner.h"

#include "dailies/CameraWrapMail.h"
#include "platform/data/BuiltInReports.h"
#include "platform/data/Records.h"

#include <gtest/gtest.h>

namespace {

// Sends the notice twice from one production, before and after the wrap groups gain members, and
// compares each result with what the scripted runner recorded. The first send must come before the
// inserts, because recipients are taken from the records as they stand when it is called. The add
// helper returns the participant so that a second group can hold the same person.
TEST(CameraWrapMail, TheWrapGroupsPeopleAreMailedOnce)
{
    ProductionBuilder b;
    b.signInFirstParticipant();
    auto day = b.addShootDay(4);
    const auto noMail =
        CameraWrapMail::sendCameraWrapEmailWithTime(*b.production(), *day, QStringLiteral("18:42"));
    EXPECT_FALSE(noMail.handedOver) << "no group holds the wrap report's people yet";
    // No request at all was recorded, so the sender is not shown a message either.
    EXPECT_TRUE(ScriptedModalRunner::instance().asked().isEmpty());

    const auto add = [&](const char *first, const char *address, const QString &group) {
        auto p = b.insert<Participant>([&](Participant &r) {
            r.setFirstName(QString::fromLatin1(first));
            r.setLastName(QStringLiteral("Grip"));
            r.setEmailAddress(QString::fromLatin1(address));
        });
        b.insert<KorvaneReportGroupParticipant>([&](KorvaneReportGroupParticipant &l) {
            l.setKorvaneReportGroupUUID(group);
            l.setParticipantUUID(p->participantUUID());
        });
        return p;
    };
    // This built-in group needs no report link of its own here, unlike the group inserted below.
    const QString wrapGroup = BuiltInReports::notificationGroupUUIDForDigits(QStringLiteral("0102"));
    auto ann = add("Ann", "ann@example.com", wrapGroup);
    add("Bo", "", wrapGroup);
    // A second group that holds the wrap report too, with Ann in it again.
    auto second = b.insert<KorvaneReportGroup>([](KorvaneReportGroup &g) {
        g.setTitle(QStringLiteral("Producers"));
        g.setReportGroupType(2);
        g.setReportSection(2);
    });
    // Without this link the second group would not hold the wrap report, and the check for a
    // single mailing to Ann would no longer cover a duplicate.
    b.insert<KorvaneReportGroupReport>([&](KorvaneReportGroupReport &l) {
        l.setKorvaneReportGroupUUID(second->korvaneReportGroupUUID());
        l.setKorvaneReportUUID(BuiltInReports::uuidForDigits(QStringLiteral("0102")));
    });
    b.insert<KorvaneReportGroupParticipant>([&](KorvaneReportGroupParticipant &l) {
        l.setKorvaneReportGroupUUID(second->korvaneReportGroupUUID());
        l.setParticipantUUID(ann->participantUUID());
    });

    const auto sent =
        CameraWrapMail::sendCameraWrapEmailWithTime(*b.production(), *day, QStringLiteral("18:42"));
    EXPECT_TRUE(sent.handedOver);
    // A missing address does not stop the mail to the others; the person is returned by full name.
    EXPECT_EQ(sent.withoutAddress, QStringList{QStringLiteral("Bo Grip")});
    const ModalRequest mail = ScriptedModalRunner::instance().lastAsked();
    EXPECT_EQ(mail.kind, ModalRequest::Kind::Process);
    EXPECT_EQ(mail.title, QStringLiteral("Test - Camera Wrap"));
    EXPECT_TRUE(mail.message.startsWith(
        QStringLiteral("Test\nShoot Day: Day 4-Main Unit\nCamera Wrapped at: 18:42\n\n")))
        << mail.message.toStdString();
    // Ann is reached through two groups, yet her address may stand only once in the whole argument
    // list.
    EXPECT_EQ(mail.arguments.count(QStringLiteral("ann@example.com")), 1);
    EXPECT_FALSE(mail.arguments.contains(QStringLiteral("--attach")));
}

} // namespace
