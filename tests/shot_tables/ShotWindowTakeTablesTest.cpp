// The take tables in the shot window: their models, selection, deleting a take and the divider limits.

#include "support/ProductionBuilder.h"
#include "support/Screenshot.h"
#include "support/ScriptedModalRunner.h"

#include "platform/data/Production.h"
#include "platform/data/Records.h"
#include "shot/ShotWindowController.h"
#include "shot/TakeTableModel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

class ShotWindowTakeTables : public ::testing::Test {
protected:
    ProductionBuilder b;
    std::shared_ptr<StripBoardDay> day = b.addShootDay(1);
    std::shared_ptr<Scene> scene = b.addScene(QStringLiteral("12"));
    QDateTime clock = QDateTime(QDate(2026, 1, 5), QTime(9, 0, 0));
    std::unique_ptr<ShotWindowController> w;

    void SetUp() override
    {
        RecordList<Participant> all;
        b.production()->retainParticipantsAll(all);
        b.production()->setCurrentUser(all.front());
        b.insert<CameraType>([&](CameraType &t) {
            t.setTitle(QStringLiteral("A"));
            t.setSortOrder(1);
        });
        w = std::make_unique<ShotWindowController>(QStringLiteral("ShotWindowController"), nullptr,
                                                   b.production(), QString(), day,
                                                   ShotWindowController::SlateShot);
        w->setClock([this] { return clock; });
        w->setTimecodeSource([](const QDateTime &) { return QString(); });
        w->tfSHSceneNumber->setText(scene->sceneNumber());
        w->addSceneToShot();
        w->addCameraLineCopyingTakes(false);
    }
    void rollAndCut(int seconds)
    {
        w->rollCamera(ShotWindowController::RollTake);
        clock = clock.addSecs(seconds);
        ScriptedModalRunner::instance().answer(1);
        w->rollCamera(ShotWindowController::RollTake);
        ScriptedModalRunner::instance().reset();
    }
    qint64 takes()
    {
        return b.db()
            ->scalar(QStringLiteral("SELECT count(*) FROM tblTake WHERE DeletedFlag = 0"))
            .toLongLong();
    }
};

} // namespace

TEST_F(ShotWindowTakeTables, TablesShowTheTakesAndDeleteTheSelectedOne)
{
    rollAndCut(10);
    rollAndCut(12);
    auto *model = qobject_cast<TakeTableModel *>(w->lstTakesThisSlate->model());
    ASSERT_TRUE(model);
    ASSERT_GE(w->numberOfRowsInTableView(w->lstTakesThisSlate), 2);
    EXPECT_EQ(w->numberOfRowsInTableView(nullptr), 0);
    EXPECT_EQ(model->rowCount(), w->numberOfRowsInTableView(w->lstTakesThisSlate));
    EXPECT_EQ(model->textAt(0, QStringLiteral("displayTakeNumber")), QStringLiteral("1"));
    EXPECT_EQ(model->textAt(0, QStringLiteral("openShot")), w->currentShot()->slates());

    const int last = model->rowCount() - 1;
    w->lstTakesThisSlate->selectRow(last);
    EXPECT_TRUE(w->cmdTakeDelete->isEnabled());
    EXPECT_TRUE(w->cmdTakePrevious->isEnabled());
    EXPECT_FALSE(w->cmdTakeNext->isEnabled());

    const qint64 before = takes();
    ScriptedModalRunner::instance().answer(1); // NO: nothing changes
    w->takeDelete();
    EXPECT_EQ(takes(), before);
    w->lstTakesThisSlate->selectRow(last);
    ScriptedModalRunner::instance().answer(2); // YES
    w->takeDelete();
    EXPECT_EQ(takes(), before - 1);
    ScriptedModalRunner::instance().reset();
}

TEST(ShotWindowTakeTablesDividers, DividerLimits)
{
    const std::tuple<const char *, double, double> cases[] = {
        {"splitVideo", 485, 480}, {"splitVideo", 495, 480},      {"splitVideo", 100, 181},
        {"splitVideo", 300, 300}, {"splitShotWindow", 100, 267}, {"splitShotWindow", 400, 400},
        {"other", 5, 5},
    };
    for (const auto &[split, proposed, expected] : cases)
        EXPECT_DOUBLE_EQ(ShotWindowController::splitViewConstrainSplitPositionOfSubviewAt(split, proposed, 0),
                         expected)
            << split << " " << proposed;
}

TEST_F(ShotWindowTakeTables, PictureOfTheTakeTables)
{
    rollAndCut(41);
    rollAndCut(38);
    rollAndCut(44);
    auto *model = qobject_cast<TakeTableModel *>(w->lstTakesThisSlate->model());
    ASSERT_TRUE(model);
    auto cell = [&](int row, const char *column) {
        return model->index(row, model->columnWithIdentifier(QString::fromLatin1(column)))
            .data(TakeTableModel::CellIdentifierRole)
            .toString();
    };
    EXPECT_TRUE(model->comboBoxSelectionDidChange(cell(1, "clipStatus"), 1)); // circled
    EXPECT_TRUE(model->checkBoxChanged(cell(2, "mos"), true));
    model->controlTextDidEndEditing(cell(0, "soundRoll"), QStringLiteral("S001"));
    model->controlTextDidEndEditing(cell(1, "cameraRoll"), QStringLiteral("A002"));
    w->rollCamera(ShotWindowController::RollTake); // a rolling take
    w->window()->resize(1400, 800);
    EXPECT_FALSE(saveScreenshot(w->window(), QStringLiteral("ShotWindowController-takeTables")).isEmpty());
    clock = clock.addSecs(20);
    ScriptedModalRunner::instance().answer(1);
    w->rollCamera(ShotWindowController::RollTake);
    ScriptedModalRunner::instance().reset();
}
