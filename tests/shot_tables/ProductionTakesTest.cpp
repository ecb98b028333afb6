// The take tables' questions and the deletion of a take with what hangs on it, read back from the file.

#include "TakeFixture.h"
#include "platform/data/records/CameraLine.h"
#include "platform/data/records/TakePhoto.h"

#include <gtest/gtest.h>

// The lookup goes from camera to shot and answers with the shot's slates text, so the camera's own
// title plays no part. An empty UUID and one that matches no camera both give an empty string.
TEST(ProductionTakes, SetupDescriptionIsTheSlateOfTheCameraItContinues)
{
    TakeFixture f;
    auto earlier = f.shot(QStringLiteral("11B"));
    auto camera = f.camera(earlier, QStringLiteral("A"), QStringLiteral("Alexa"));
    EXPECT_EQ(f.production()->descriptionForSetupWithCameraUUID(camera->cameraUUID()), QStringLiteral("11B"));
    EXPECT_EQ(f.production()->descriptionForSetupWithCameraUUID(QString()), QString());
    EXPECT_EQ(f.production()->descriptionForSetupWithCameraUUID(QStringLiteral("gone")), QString());
}

TEST(ProductionTakes, RollByNumberIgnoresCaseAndBlanks)
{
    TakeFixture f;
    auto a001 = f.roll(QStringLiteral("A"), QStringLiteral("A001"));
    f.roll(QStringLiteral("B"), QStringLiteral("B001"));
    // The argument is trimmed and matched without regard to case, so " a001 " finds A001. ASSERT
    // is used because the next check dereferences the result.
    ASSERT_TRUE(f.production()->cameraRollForRollNumber(QStringLiteral(" a001 ")));
    EXPECT_EQ(f.production()->cameraRollForRollNumber(QStringLiteral("a001"))->cameraRollUUID(),
              a001->cameraRollUUID());
    // No match and an empty number both come back as a null pointer, so a caller has to test
    // before use.
    EXPECT_FALSE(f.production()->cameraRollForRollNumber(QStringLiteral("A002")));
    EXPECT_FALSE(f.production()->cameraRollForRollNumber(QString()));
}

TEST(ProductionTakes, DeletingATakeTakesItsClipsLinksLinesAndPhotosInOneGroup)
{
    TakeFixture f;
    auto shot = f.shot(QStringLiteral("5"));
    auto a = f.camera(shot, QStringLiteral("A"), QStringLiteral("A"));
    auto bcam = f.camera(shot, QStringLiteral("B"), QStringLiteral("B"));
    auto setting = f.setting(a, QStringLiteral("32"));
    auto take1 = f.b.addTake(shot, 1);
    auto take2 = f.b.addTake(shot, 2);
    f.clip(shot, take1, a, setting);
    // Only this row is handed to the deletion below. Camera B's clip of the same take is not
    // mentioned there, so its removal shows that the deletion works through the take and not
    // through the one clip.
    auto rowA = f.clip(shot, take2, a, setting);
    f.clip(shot, take2, bcam, setting);
    f.b.insert<CameraLine>([&](CameraLine &l) {
        l.setCameraUUID(a->cameraUUID());
        l.setTakeUUID(take2->takeUUID());
    });
    f.b.insert<TakePhoto>([&](TakePhoto &p) { p.setTakeUUID(take2->takeUUID()); });

    f.production()->deleteTakeUsingCompleteClipWithDeleteGroup(*rowA, QStringLiteral("group-1"));
    // The counts below come from a reopened file, so a change made only to the records in memory
    // would not pass.
    f.b.reopen();

    const QVariantList take2Key{take2->takeUUID()};
    EXPECT_EQ(f.count<Take>(), 1);
    EXPECT_EQ(f.count<Clip>(QStringLiteral("TakeUUID = ?"), take2Key), 0);
    EXPECT_EQ(f.count<Clip>(), 1);
    EXPECT_EQ(f.count<TakeCameraSetting>(QStringLiteral("TakeUUID = ?"), take2Key), 0);
    EXPECT_EQ(f.count<CameraLine>(QStringLiteral("TakeUUID = ?"), take2Key), 0);
    EXPECT_EQ(f.count<TakePhoto>(), 0);
    // Both takes were shot with the same setting. It has to outlive take 2 because take 1's clip
    // still uses it.
    EXPECT_EQ(f.count<CameraSetting>(), 1);
    // Every record went under the one group.
    const qint64 grouped =
        f.b.db()->scalar(QStringLiteral("SELECT count(*) FROM tblTake WHERE DeletedFlag = 1")).toLongLong();
    EXPECT_EQ(grouped, 1);
}

TEST(ProductionTakes, HighestTakeOfASlateCountsEveryShotNamingIt)
{
    TakeFixture f;
    auto first = f.shot(QStringLiteral("12A"));
    f.b.addTake(first, 1);
    f.b.addTake(first, 4);
    // Matching splits the list and ignores case, so take 6 counts for 12A as well as for 13: the
    // highest of 1, 4 and 6 is 6.
    auto both = f.shot(QStringLiteral("12a, 13"));
    f.b.addTake(both, 6);
    // Take 9 would be the highest, but a wild track's takes are left out of the count.
    auto wild = f.shot(QStringLiteral("12A"), QStringLiteral("Wild Track"));
    f.b.addTake(wild, 9);
    EXPECT_EQ(f.production()->maxTakeNumberForSlate(QStringLiteral("12A")), 6);
    EXPECT_EQ(f.production()->maxTakeNumberForSlate(QStringLiteral("13")), 6);
    EXPECT_EQ(f.production()->maxTakeNumberForSlate(QStringLiteral("14")), 0);
    EXPECT_EQ(f.production()->maxTakeNumberForSlate(QString()), 0);
}

TEST(ProductionTakes, SlateExistsLeavesTheShotItselfAndOtherDaysOut)
{
    TakeFixture f;
    auto day2 = f.b.addShootDay(2);
    auto own = f.shot(QStringLiteral("7"));
    auto other = f.shot(QStringLiteral("8, 9"), QStringLiteral("Regular"), day2);
    f.shot(QStringLiteral("10"), QStringLiteral("Wild Track"));
    auto *p = f.production();
    const QString episode = f.b.episodeUUID();
    const QString dayUUID = f.day->stripBoardDayUUID();
    struct Case {
        QString slate;
        QString ignore;
        bool onDay;
        bool anyDay;
    };
    // The shot own holds 7 on the day asked about, other holds 8 and 9 on day 2. So 9 with own
    // ignored is taken in the episode but free on the day, and 9 with other ignored is free in
    // both.
    const Case cases[] = {
        {QStringLiteral("7"), own->shotUUID(), false, false},
        {QStringLiteral("7"), other->shotUUID(), true, true},
        {QStringLiteral("9"), own->shotUUID(), false, true},
        {QStringLiteral(" 8 "), own->shotUUID(), false, true},
        {QStringLiteral("9"), other->shotUUID(), false, false},
        {QStringLiteral("10"), own->shotUUID(), false, false}, // a wild track is no slate
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.slate.toStdString());
        EXPECT_EQ(p->slateExistsIgnoreShotUUIDOnStripBoardDayUUIDForEpisodeUUID(c.slate, c.ignore, dayUUID,
                                                                                episode),
                  c.onDay);
        EXPECT_EQ(p->slateExistsIgnoreShotUUIDForEpisodeUUID(c.slate, c.ignore, episode), c.anyDay);
    }
    // The same slate in another episode does not count as taken.
    EXPECT_FALSE(p->slateExistsIgnoreShotUUIDForEpisodeUUID(QStringLiteral("8"), own->shotUUID(),
                                                            QStringLiteral("another-episode")));
}
