// The shot window on real production files: opening a slate, cameras, rolling and cutting, the stopwatch.

#include "support/ProductionBuilder.h"
#include "support/ScriptedModalRunner.h"

#include "lining/CameraLineViewController.h"
#include "lining/ShotScriptViewController.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/Records.h"
#include "shot/ShotWindowController.h"

#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

class ShotWindow : public ::testing::Test {
protected:
    ProductionBuilder b;
    std::shared_ptr<StripBoardDay> day;
    std::shared_ptr<Scene> scene;
    QDateTime clock = QDateTime(QDate(2026, 1, 5), QTime(9, 0, 0));
    std::unique_ptr<ShotWindowController> w;

    void SetUp() override
    {
        RecordList<Participant> all;
        b.production()->retainParticipantsAll(all);
        b.production()->setCurrentUser(all.front());
        day = b.addShootDay(1);
        scene = b.addScene(QStringLiteral("12"));
        for (int i = 0; i < 3; ++i)
            b.insert<CameraType>([&](CameraType &t) {
                t.setTitle(QStringLiteral("ABC").mid(i, 1));
                t.setSortOrder(i + 1);
            });
    }
    ShotWindowController &open(int type = ShotWindowController::SlateShot, const QString &take = {})
    {
        w = std::make_unique<ShotWindowController>(QStringLiteral("ShotWindowController"), nullptr,
                                                   b.production(), take, day, type);
        w->setClock([this] { return clock; });
        w->setTimecodeSource([](const QDateTime &) { return QString(); });
        return *w;
    }
    void addScene()
    {
        w->tfSHSceneNumber->setText(scene->sceneNumber());
        w->addSceneToShot();
    }
    qint64 count(const QString &table)
    {
        return b.db()
            ->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE DeletedFlag = 0").arg(table))
            .toLongLong();
    }
};

} // namespace

TEST_F(ShotWindow, ANewSlateHasTakeOneAndRollsAndCutsIntoTheFile)
{
    auto &sw = open();
    ASSERT_TRUE(sw.currentShot());
    EXPECT_EQ(sw.currentShot()->shotType(), QStringLiteral("Regular"));
    EXPECT_EQ(sw.currentTake()->takeNumber(), 1);
    EXPECT_EQ(sw.tfSHSlates->text(), QStringLiteral("1"));
    addScene();
    sw.addCameraLineCopyingTakes(false);
    ASSERT_EQ(sw.shotScriptViewController()->cameraLineViews().size(), 1);
    sw.rollCamera(ShotWindowController::RollTake);
    EXPECT_TRUE(sw.takeRolling());
    clock = clock.addSecs(12).addMSecs(500);
    ScriptedModalRunner::instance().answer(1);
    sw.rollCamera(ShotWindowController::RollTake);
    EXPECT_FALSE(sw.takeRolling());
    EXPECT_DOUBLE_EQ(b.db()->scalar(QStringLiteral("SELECT RecordedTime FROM tblClip")).toDouble(), 12.5);
    EXPECT_EQ(b.db()->scalar(QStringLiteral("SELECT ClipNumber FROM tblClip")).toString(),
              QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("tblTake")), 1);
}
