// The shot records as stored: their tables in new and old files, the values that must read back as written,
// and the scenes of a shot.

#include "support/ProductionBuilder.h"

#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/Records.h"

#include <gtest/gtest.h>

// Builds small production files with ProductionBuilder and checks what the record layer stores,
// finds and numbers in them, with no window involved. Most tests make a builder of their own, add
// scenes, shots and takes through it, and then question the Production it hands out; the test of
// shot types calls a static method and needs no file. Values count as stored only once they have
// been saved and the file reopened. Lists filled by the Production's retain calls go back through
// the matching release call.
TEST(ShotRecords, EveryShotTableIsInTheFileAndAFractionOfASecondReadsBack)
{
    ProductionBuilder b;
    for (const QString table :
         {"tblSlate", "tblShotScene", "tblCamera", "tblCameraSetting", "tblTakeCameraSetting",
          "tblCameraRoll", "tblCameraLine", "tblTakePhoto", "tblKorvaneReport", "tblKorvaneReportGroup",
          "tblKorvaneReportGroupReport", "tblKorvaneReportGroupParticipant"})
        EXPECT_TRUE(b.db()->tableExists(table)) << table.toStdString();

    auto scene = b.addScene(QStringLiteral("12"));
    auto shot = b.addShot(scene, b.addShootDay(1), QStringLiteral("12A"));
    auto take = b.addTake(shot, 1);
    auto link = b.insert<TakeCameraSetting>([&](TakeCameraSetting &t) { t.setTakeUUID(take->takeUUID()); });
    auto clip = b.addClip(take);
    // Half a second shows whether the fraction survives: a column of whole seconds could not give
    // 12.5 back. The number is exact in binary, so rounding in the test cannot blur the result.
    clip->setRecordedTime(12.5);
    clip->setTakeCameraSettingUUID(link->takeCameraSettingUUID());
    clip->save();
    take->setEndDateTime(QStringLiteral("01/05/2026 09:01:10"));
    take->save();
    // The UUIDs are copied out first, because they are all the test has to find the records by
    // once its pointers are reset.
    const QString clipUUID = clip->clipUUID(), takeUUID = take->takeUUID(), shotUUID = shot->shotUUID();
    // The test lets go of its own clip, take, shot and link before reopening, so that the values
    // compared below are not read from the objects it changed.
    clip.reset();
    take.reset();
    shot.reset();
    link.reset();
    b.reopen();

    auto *p = b.production().get();
    EXPECT_DOUBLE_EQ(p->getClipForUUID(clipUUID)->recordedTime(), 12.5);
    EXPECT_EQ(p->getClipForUUID(clipUUID)->takeCameraSettingUUID().isEmpty(), false);
    EXPECT_EQ(p->getTakeForUUID(takeUUID)->endDateTime(), QStringLiteral("01/05/2026 09:01:10"));
    // The shot was added without a type, so this checks the default as well as the reading back.
    EXPECT_EQ(p->getShotForUUID(shotUUID)->shotType(), QStringLiteral("Regular"));
    EXPECT_EQ(p->getShotForUUID(shotUUID)->episodeUUID(), b.episodeUUID());
}

TEST(ShotRecords, OnlyWildTrackInAnyCaseIsAWildTrack)
{
    // Only the case of the letters is forgiven. An empty type counts as an ordinary shot, and so
    // does "SHOT", the word the clip queries further down use as a filter.
    struct Case {
        const char *type;
        bool wild;
    } cases[] = {{"Wild Track", true}, {"WILD TRACK", true}, {"wild track", true}, {"Regular", false},
                 {"Retake", false},    {"SHOT", false},      {"", false}};
    for (const Case &c : cases)
        EXPECT_EQ(Shot::isWildTrackType(QString::fromLatin1(c.type)), c.wild) << c.type;
}

TEST(ShotRecords, AShotCoversTheScenesOfItsShotScenes)
{
    ProductionBuilder b;
    auto twelve = b.addScene(QStringLiteral("12"));
    auto thirteen = b.addScene(QStringLiteral("13"));
    auto fourteen = b.addScene(QStringLiteral("14"));
    auto day = b.addShootDay(1);
    auto shot = b.addShot(twelve, day, QStringLiteral("12A"));
    b.addShotScene(shot, thirteen);
    auto *p = b.production().get();

    // An empty shot UUID leaves no shot out. With the shot's own UUID, as in the last check, scene
    // 13 has no other shot left and the answer turns to false.
    EXPECT_TRUE(p->anyShotsForSceneUUIDExceptShotUUID(twelve->sceneUUID(), QString()));
    EXPECT_TRUE(p->anyShotsForSceneUUIDExceptShotUUID(thirteen->sceneUUID(), QString()));
    EXPECT_FALSE(p->anyShotsForSceneUUIDExceptShotUUID(fourteen->sceneUUID(), QString()));
    EXPECT_FALSE(p->anyShotsForSceneUUIDExceptShotUUID(thirteen->sceneUUID(), shot->shotUUID()));

    // A scene taken off the shot is no longer covered by it, whatever the shot's own scene column says.
    RecordList<ShotScene> links;
    // The one link found for scene 12 came from addShot itself; the test added only the link to
    // scene 13 by hand.
    retainRecords(b.db(), links, QStringLiteral("SceneUUID = ?"), {twelve->sceneUUID()});
    ASSERT_EQ(links.size(), 1);
    links.front()->deleteFromDatabaseWithGroupUUID(QString());
    EXPECT_FALSE(p->anyShotsForSceneUUIDExceptShotUUID(twelve->sceneUUID(), QString()));
    RecordList<Shot> shots;
    // The shot is still found through scene 13 after its link to scene 12 is gone, so deleting a
    // link takes away one scene and not the shot.
    p->retainShotsForSceneUUID(shots, thirteen->sceneUUID());
    ASSERT_EQ(shots.size(), 1);
    EXPECT_EQ(shots.front(), shot);
    p->releaseShotsAlsoDeleting(shots, false);
}

TEST(ShotRecords, SlateNumbering)
{
    ProductionBuilder b;
    auto *p = b.production().get();
    const QString episode = b.episodeUUID();
    // No shot has been added yet, so these answers follow from the text. A trailing letter counts
    // up and carries, as in 12Z to 12AA, and keeps its case, as in 12az to 12ba. A bare number
    // goes up by one, a slate without a number gains an A, and an empty one starts at 1.
    struct Case {
        const char *slate, *next;
    } cases[] = {{"12", "13"}, {"12A", "12B"}, {"12Z", "12AA"}, {"12az", "12ba"}, {"", "1"}, {"X", "XA"}};
    for (const Case &c : cases)
        EXPECT_EQ(p->nextSlateForSlateInEpisodeUUID(QString::fromLatin1(c.slate), episode),
                  QString::fromLatin1(c.next))
            << c.slate;
    EXPECT_EQ(p->nextSlateForShootDayInEpisodeUUID(QString(), episode), QStringLiteral("1"));
    auto scene = b.addScene(QStringLiteral("4"));
    b.addShot(scene, nullptr, QStringLiteral("7"));
    // One shot may hold several slates, separated by commas. The next slate is 11 because 10 is
    // the highest number among 7, 9B and 10; compared as text, 9B would come out on top.
    b.addShot(scene, nullptr, QStringLiteral("9B, 10"));
    b.addShot(scene, nullptr, QStringLiteral("WT4"), QStringLiteral("Wild Track"));
    EXPECT_EQ(p->nextSlateForShootDayInEpisodeUUID(QString(), episode), QStringLiteral("11"));
    // The slate is found inside the list "9B, 10", and in either case.
    EXPECT_TRUE(p->slateExistsInEpisodeUUID(QStringLiteral("9b"), episode));
    EXPECT_FALSE(p->slateExistsInEpisodeUUID(QStringLiteral("WT4"), episode)); // wild tracks are not slates
    EXPECT_EQ(p->nextWildTrackSlate(), QStringLiteral("WT5"));
}

TEST(ShotRecords, TheRowsOfOtherShotsOfTheScenesLeaveTheShotItselfOut)
{
    ProductionBuilder b;
    auto scene = b.addScene(QStringLiteral("4"));
    auto other = b.addScene(QStringLiteral("5"));
    auto day = b.addShootDay(1);
    auto mine = b.addShot(scene, day, QStringLiteral("1"));
    auto slate = b.addShot(scene, day, QStringLiteral("2"), QStringLiteral("Retake"));
    auto wild = b.addShot(scene, day, QStringLiteral("WT1"), QStringLiteral("WILD TRACK"));
    auto elsewhere = b.addShot(other, day, QStringLiteral("3"));
    // Each shot gets a take, so a shot missing from the rows below was filtered out and not merely
    // empty.
    for (const auto &shot : {mine, slate, wild, elsewhere})
        b.addTake(shot, 1);
    auto *p = b.production().get();
    RecordList<CompleteClip> rows;
    // Each filter removes one shot: the scene drops "elsewhere", the type drops "wild" and the
    // exclusion drops "mine". What remains is the Retake, so "SHOT" takes in types other than
    // Regular.
    p->retainCompleteClips(rows, {.sceneUUIDs = QStringList{scene->sceneUUID()},
                                  .shotType = QStringLiteral("SHOT"),
                                  .excludingShotUUID = mine->shotUUID(),
                                  .includeIncompleteClips = true});
    ASSERT_EQ(rows.size(), 1); // a take with no camera yet is one row of its own
    EXPECT_EQ(rows.front()->shot, slate);
    EXPECT_FALSE(rows.front()->camera);
    EXPECT_EQ(rows.front()->shootDay->stripBoardDayUUID(), day->stripBoardDayUUID());
    ASSERT_EQ(rows.front()->shotScenes.size(), 1);
    const int held = rows.front()->take->userCount();
    // Releasing lowers the use count of the records but leaves the list filled. That is why the
    // take can still be read on the next line, and why the test clears the list before each new
    // query.
    p->releaseCompleteClipsAlsoDeleting(rows, false);
    EXPECT_EQ(rows.front()->take->userCount(), held - 1);
    rows.clear();
    // The type filter ignores case: the shot was stored as "WILD TRACK".
    p->retainCompleteClips(rows, {.sceneUUIDs = QStringList{scene->sceneUUID()},
                                  .shotType = QStringLiteral("Wild Track"),
                                  .excludingShotUUID = mine->shotUUID(),
                                  .includeIncompleteClips = true});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.front()->shot, wild);
    p->releaseCompleteClipsAlsoDeleting(rows, false);
    rows.clear();
    // No scenes means no rows, not every scene. Were the empty list taken as no restriction, the
    // shots on slates 2 and 3 would turn up here.
    p->retainCompleteClips(rows, {.sceneUUIDs = QStringList(),
                                  .shotType = QStringLiteral("SHOT"),
                                  .excludingShotUUID = mine->shotUUID(),
                                  .includeIncompleteClips = true});
    EXPECT_TRUE(rows.isEmpty());
}
