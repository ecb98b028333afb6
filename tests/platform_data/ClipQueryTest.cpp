// The rows of the take tables a production lists for each kind of question: a shot's, the other shots of
// some scenes, a shoot day's, the earlier days' of an episode; narrowed by the shot type, a shot left out,
// incomplete clips and circle takes.

#include "support/ProgressFixture.h"

#include "platform/data/Production.h"
#include "platform/data/Records.h"

#include <gtest/gtest.h>

namespace {

// "slate/take" of each row.
QSet<QString> rowsOf(const RecordList<CompleteClip> &rows)
{
    QSet<QString> out;
    for (const auto &row : rows)
        out.insert(QStringLiteral("%1/%2").arg(row->shot->slates()).arg(row->take->takeNumber()));
    return out;
}

} // namespace

TEST(ClipQuery, EachQueryListsTheRowsOfItsShotsAndOnlyThose)
{
    ProductionBuilder b;
    ProgressFixture f(b);
    f.addSecondUnit();
    // D1 unit A group 1; D2 unit B group 2; D3 unit A group 10 (after 3 as numbers, before it as texts).
    auto d1 = f.addDay(QStringLiteral("D1"), 1, QStringLiteral("1"), true);
    auto d2 = f.addDay(QStringLiteral("D2"), 2, QStringLiteral("2"), false);
    auto d3 = f.addDay(QStringLiteral("D3"), 3, QStringLiteral("10"), true);
    auto four = f.addScene(QStringLiteral("4"), 8, 60);
    auto five = f.addScene(QStringLiteral("5"), 8, 60);
    // Shot 1 (scene 4, D1): take 1 complete, take 2 not marked complete.
    auto one = b.addShot(four, d1, QStringLiteral("1"));
    auto camera = f.addCamera(one, QStringLiteral("A"));
    f.addClip(one, camera, 30);
    auto incomplete = f.addClip(one, camera, 20, QStringLiteral("A001"), QStringLiteral("S01"), 2);
    incomplete->setTakeComplete(false);
    incomplete->save();
    // Shot 2, a retake covering scenes 4 and 5 (D2, the other unit): a circle take.
    auto two = b.addShot(four, d2, QStringLiteral("2"), QStringLiteral("Retake"));
    b.addShotScene(two, five);
    auto circled = f.addClip(two, f.addCamera(two, QStringLiteral("A")), 30);
    circled->setClipStatus(QStringLiteral("Circle"));
    circled->save();
    // A wild track of scene 4 on D1 whose take has no camera: one row of its own, complete or not.
    auto wild = b.addShot(four, d1, QStringLiteral("WT1"), QStringLiteral("Wild Track"));
    b.addTake(wild, 1);
    // Shot 3 (scene 5, D3).
    auto three = b.addShot(five, d3, QStringLiteral("3"));
    f.addClip(three, f.addCamera(three, QStringLiteral("A")), 30);

    auto &p = *b.production();
    const QString episode = b.episodeUUID();
    const QString unitA = p.unitForStripBoardDayUUID(d1->stripBoardDayUUID())->unitUUID();
    const QString unitB = f.unitB->unitUUID();
    const QString sceneFour = four->sceneUUID(), sceneFive = five->sceneUUID();
    const QString shotOne = one->shotUUID(), shotTwo = two->shotUUID();
    const QString dayOne = d1->stripBoardDayUUID();
    const QString shot = QStringLiteral("SHOT"), wildTrack = QStringLiteral("Wild Track");
    const RecordList<Scene> scenesFive{five};
    using Earlier = ClipQuery::EarlierDays;
    const struct {
        const char *what;
        ClipQuery query;
        QSet<QString> rows;
    } cases[] = {
        {"a shot's complete takes", {.shotUUID = shotOne}, {"1/1"}},
        {"a shot's takes, incomplete included",
         {.shotUUID = shotOne, .includeIncompleteClips = true},
         {"1/1", "1/2"}},
        {"a scene's shots of every kind", {.sceneUUIDs = QStringList{sceneFour}}, {"1/1", "2/1", "WT1/1"}},
        {"a scene's slates but one, incomplete included",
         {.sceneUUIDs = QStringList{sceneFour},
          .shotType = shot,
          .excludingShotUUID = shotOne,
          .includeIncompleteClips = true},
         {"2/1"}},
        {"a scene's wild tracks", {.sceneUUIDs = QStringList{sceneFour}, .shotType = wildTrack}, {"WT1/1"}},
        {"two scenes' slates but one",
         {.sceneUUIDs = QStringList{sceneFour, sceneFive}, .shotType = shot, .excludingShotUUID = shotTwo},
         {"1/1", "3/1"}},
        {"no scenes", {.sceneUUIDs = QStringList(), .includeIncompleteClips = true}, {}},
        {"the shots of scene records", {.sceneUUIDs = ClipQuery::sceneUUIDsOf(scenesFive)}, {"2/1", "3/1"}},
        {"a day's shots", {.stripBoardDayUUID = dayOne}, {"1/1", "WT1/1"}},
        {"a day's slates, incomplete included",
         {.stripBoardDayUUID = dayOne, .shotType = shot, .includeIncompleteClips = true},
         {"1/1", "1/2"}},
        {"every day's wild tracks", {.shotType = wildTrack}, {"WT1/1"}},
        {"every day's circle takes (a take with no camera stays)",
         {.circleTakesOnly = true},
         {"2/1", "WT1/1"}},
        {"every day's complete takes", {}, {"1/1", "2/1", "WT1/1", "3/1"}},
        {"the slates of the groups below 3",
         {.earlierDays = Earlier{3, episode, {}}, .shotType = shot},
         {"1/1", "2/1"}},
        {"the slates of the groups below 3 of unit A, incomplete included",
         {.earlierDays = Earlier{3, episode, unitA}, .shotType = shot, .includeIncompleteClips = true},
         {"1/1", "1/2"}},
        {"the slates of the groups below 3 of unit B",
         {.earlierDays = Earlier{3, episode, unitB}, .shotType = shot},
         {"2/1"}},
        {"every kind of the groups below 11",
         {.earlierDays = Earlier{11, episode, {}}},
         {"1/1", "2/1", "WT1/1", "3/1"}},
        {"the groups below 11 of another episode",
         {.earlierDays = Earlier{11, QStringLiteral("no such episode"), {}}},
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RecordList<CompleteClip> rows;
        p.retainCompleteClips(rows, c.query);
        EXPECT_EQ(rowsOf(rows), c.rows);
        // Every row is held until given back.
        for (const auto &row : std::as_const(rows))
            EXPECT_GE(row->take->userCount(), 1);
        p.releaseCompleteClipsAlsoDeleting(rows, false);
    }
}
