// What the production answers the progress reports, on the fixture of tests/support/ProgressFixture.h: the
// takes of the earlier days, the day's partly credited scenes, the participants line and the rolls.

#include "platform/data/Production.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/KorvaneReportGroup.h"
#include "platform/data/records/KorvaneReportGroupParticipant.h"
#include "platform/data/records/KorvaneReportGroupReport.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/Shot.h"
#include "reports_progress/ProgressTesting.h"

#include <QSet>

namespace {

// Checks a production's answers about earlier takes, partly credited scenes, report recipients and
// camera and sound rolls against values known from the fixture's shooting days. Each test picks a
// day, report group, unit or episode, calls the query and compares the slates, scene numbers or
// text that come back. Clip and scene lists filled by the production are handed back to it with
// the matching release call once their values have been read, while the roll and recipient queries
// return plain text. Several tests also ask for something that matches nothing and expect an empty
// answer.
class ProductionProgressTest : public ProgressReportTest {
protected:
    Production &p() { return *made.production(); }
    // Reduces the clips to the set of their shots' slates, so several takes of one setup count
    // once and order plays no part. It also releases the list it is given, so a caller should read
    // nothing from the clips afterwards.
    QSet<QString> slatesOf(RecordList<CompleteClip> &clips)
    {
        QSet<QString> slates;
        for (const auto &clip : clips)
            if (clip->shot)
                slates.insert(clip->shot->slates());
        p().releaseCompleteClipsAlsoDeleting(clips, false);
        return slates;
    }
    // These clips carry their slates themselves and come by value, so there is no shot to test for
    // and nothing to release.
    QSet<QString> slatesOf(const QList<SetupClip> &clips)
    {
        QSet<QString> slates;
        for (const auto &clip : clips)
            slates.insert(clip.slates);
        return slates;
    }
};

TEST_F(ProductionProgressTest, TakesOfTheEarlierDaysByReportGroupAndUnit)
{
    const QString episode = made.episodeUUID();
    // Unit A is looked up through the report day, D3, so the cases follow the fixture's own unit.
    const QString unitA = p().unitForStripBoardDayUUID(fixture.reportDay()->stripBoardDayUUID())->unitUUID();
    // Groups below 3: D1 (unit A: 1A, 2D) and D2 (unit B: 7A). Below 10 (compared as numbers, "3" < "10"):
    // D3 and D4 too (2A, 2C, 5A, 2B recorded nothing but is a take; 3A).
    const struct {
        // The limit is exclusive: group 3 leaves out D3 and D4, which belong to group 3
        // themselves, and group 1 has nothing below it. An empty unit takes in both units, so
        // group 3 gives 1A and 2D from D1 plus 7A from D2.
        qint64 group;
        QString unit;
        QSet<QString> slates;
    } cases[] = {
        {3, QString(), {"1A", "2D", "7A"}},
        {3, unitA, {"1A", "2D"}},
        {3, fixture.unitB->unitUUID(), {"7A"}},
        {10, unitA, {"1A", "2D", "2A", "2C", "5A", "2B"}},
        {10, QString(), {"1A", "2D", "7A", "2A", "2C", "5A", "2B", "3A"}},
        {1, QString(), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.group);
        SCOPED_TRACE(c.unit.toStdString());
        RecordList<CompleteClip> clips;
        p().retainCompleteClips(clips, {.earlierDays = ClipQuery::EarlierDays{c.group, episode, c.unit},
                                        .shotType = QStringLiteral("SHOT")});
        EXPECT_EQ(slatesOf(clips), c.slates);
        // The second query reaches the same takes by another call, and both must agree for each
        // case.
        EXPECT_EQ(slatesOf(p().setupClipsLessThanReportGroupForEpisodeUUID(c.group, episode, c.unit)),
                  c.slates);
    }
    // Group 10 finds eight slates in the fixture's own episode, so an empty result here comes from
    // the episode filter alone.
    RecordList<CompleteClip> otherEpisode;
    p().retainCompleteClips(
        otherEpisode,
        {.earlierDays = ClipQuery::EarlierDays{10, QStringLiteral("no such episode"), QString()},
         .shotType = QStringLiteral("SHOT")});
    EXPECT_TRUE(otherEpisode.isEmpty());
}

TEST_F(ProductionProgressTest, ScenesPartlyCreditedOnTheDay)
{
    // Scene 6 gets part of its length on D4, the other unit's day of the report group.
    fixture.credit(QStringLiteral("6"), QStringLiteral("D4"), 2, 10);
    const QString d3 = fixture.reportDay()->stripBoardDayUUID();
    // Keeps the order in which the production returns the scenes, so the comparisons below check
    // order as well as content. The numbers are copied out before the scenes are released.
    const auto numbers = [&](bool otherUnits, const Episode *episode) {
        RecordList<Scene> scenes = p().partiallyCreditedScenesForStripBoardDayUUIDIncludeOtherUnitsInEpisode(
            d3, otherUnits, episode);
        QStringList list;
        for (const auto &scene : scenes)
            list << scene->sceneNumber();
        p().releaseScenesAlsoDeleting(scenes, false);
        return list;
    };
    // Scene 2 is completed on D3 and scene 3 on D4: neither is partial; scene 5's D3 credit is.
    EXPECT_EQ(numbers(false, episode().get()), QStringList{QStringLiteral("5")});
    // Scene 6 has its credit on D4, so it joins scene 5 only when other units count.
    EXPECT_EQ(numbers(true, episode().get()), QStringList({QStringLiteral("5"), QStringLiteral("6")}));
    // A null episode sets no episode limit and here gives the same two scenes.
    EXPECT_EQ(numbers(true, nullptr), QStringList({QStringLiteral("5"), QStringLiteral("6")}));
    EXPECT_TRUE(
        p().partiallyCreditedScenesForStripBoardDayUUIDIncludeOtherUnitsInEpisode(QString(), true, nullptr)
            .isEmpty());
}

TEST_F(ProductionProgressTest, ParticipantsLineNamesWhoReceivesTheReport)
{
    // This has to run before any group is inserted, since it checks the line with no recipients.
    EXPECT_EQ(p().progressReportParticipants(), QString());
    const auto person = [&](const char *first, const char *last) {
        return made.insert<Participant>([&](Participant &x) {
            x.setFirstName(QString::fromLatin1(first));
            x.setLastName(QString::fromLatin1(last));
        });
    };
    // Each call makes a separate group, ties it to one report and then ties each person to it, all
    // through UUIDs.
    const auto group = [&](const QString &report, const QList<std::shared_ptr<Participant>> &people) {
        auto g = made.insert<KorvaneReportGroup>(
            [&](KorvaneReportGroup &x) { x.setTitle(QStringLiteral("Office")); });
        made.insert<KorvaneReportGroupReport>([&](KorvaneReportGroupReport &x) {
            x.setKorvaneReportGroupUUID(g->korvaneReportGroupUUID());
            x.setKorvaneReportUUID(report);
        });
        for (const auto &someone : people)
            made.insert<KorvaneReportGroupParticipant>([&](KorvaneReportGroupParticipant &x) {
                x.setKorvaneReportGroupUUID(g->korvaneReportGroupUUID());
                x.setParticipantUUID(someone->participantUUID());
            });
    };
    const auto ann = person("Ann", "Lee");
    const auto bo = person("Bo", "Chan");
    const auto cy = person("Cy", "Ray");
    group(QStringLiteral("KORVANE0-0000-0116-94c3-4d5f896b19e9"), {ann, bo});
    group(QStringLiteral("KORVANE0-0000-0116-94c3-4d5f896b19e9"), {bo});
    // The camera-wrap report's recipients are not the progress report's.
    group(QStringLiteral("KORVANE0-0000-0102-94c3-4d5f896b19e9"), {cy});
    // The second person is in both groups for this report but is named once.
    EXPECT_EQ(p().progressReportParticipants(), QStringLiteral("Ann Lee, Bo Chan"));
}

TEST_F(ProductionProgressTest, RollsOfTheDayAndOfItsGroup)
{
    const QString d3 = fixture.reportDay()->stripBoardDayUUID();
    const QStringList alone =
        p().cameraRollsForReportForStripBoardDayUUIDIncludeOtherUnits(d3, false).split(", ");
    // Compared as a set because the order of the day's own rolls is not fixed here.
    EXPECT_EQ(QSet<QString>(alone.begin(), alone.end()), QSet<QString>({"A001", "B001", "C001"}));
    const QString all = p().cameraRollsForReportForStripBoardDayUUIDIncludeOtherUnits(d3, true);
    EXPECT_TRUE(all.endsWith(QStringLiteral("U201")))
        << all.toStdString() << ": the report day's rolls come first";
    EXPECT_EQ(p().soundRollsForReportForStripBoardDayUUIDIncludeOtherUnits(d3, false), QStringLiteral("S01"));
    EXPECT_EQ(p().soundRollsForReportForStripBoardDayUUIDIncludeOtherUnits(d3, true),
              QStringLiteral("S01, S20"));
    // An unknown day yields empty text even with other units included.
    EXPECT_EQ(p().cameraRollsForReportForStripBoardDayUUIDIncludeOtherUnits(QStringLiteral("none"), true),
              QString());
}

} // namespace
