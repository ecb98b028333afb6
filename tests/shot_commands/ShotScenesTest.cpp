// The shot window's scenes in the shot: removing and moving them, the question about the lining, and what
// each leaves in the file.

#include "support/ProductionBuilder.h"
#include "support/ScriptedModalRunner.h"

#include "lining/CameraLineViewController.h"
#include "lining/ShotScriptViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/Records.h"
#include "platform/data/records/CameraLinePart.h"
#include "shot/ShotWindowController.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// Drives the shot window's remove, up and down commands on a shot holding scenes 12, 13 and 14.
// SetUp enters each scene by its number, adds one camera and only then starts counting notices. A
// test picks a row, queues an answer if the lining question is expected, runs the command and
// compares what is stored with what the window shows. The single part that line() inserts decides
// whether the question comes up at all.
class ShotScenes : public ::testing::Test {
protected:
    ProductionBuilder b;
    std::shared_ptr<StripBoardDay> day;
    QList<std::shared_ptr<Scene>> scenes;
    std::unique_ptr<ShotWindowController> w;
    int notices = 0;
    QObject observer;

    void SetUp() override
    {
        b.signInFirstParticipant();
        day = b.addShootDay(1);
        for (const char *number : {"12", "13", "14"}) {
            scenes << b.addScene(QString::fromLatin1(number));
            b.addScriptPart(scenes.back(), 2, QStringLiteral("He runs."));
        }
        b.addCameraType(QStringLiteral("A"), 1);
        w = std::make_unique<ShotWindowController>(QStringLiteral("ShotWindowController"), nullptr,
                                                   b.production(), QString(), day,
                                                   ShotWindowController::SlateShot);
        w->setClock([] { return QDateTime(QDate(2026, 1, 5), QTime(9, 0, 0)); });
        w->setTimecodeSource([](const QDateTime &) { return QString(); });
        for (const auto &scene : std::as_const(scenes)) {
            w->tfSHSceneNumber->setText(scene->sceneNumber());
            w->addSceneToShot();
        }
        w->addCameraLineCopyingTakes(false);
        // Registered after the scenes are added, so notices starts at zero and counts what the
        // test body causes.
        NotificationCenter::defaultCenter().addObserver(&observer, ScenesInShotChangedNotification,
                                                        [this](const Notification &) { ++notices; });
    }
    // The centre is shared by the whole process and the callback captures this fixture, so the
    // observer has to go before the fixture is destroyed.
    void TearDown() override { NotificationCenter::defaultCenter().removeObserver(&observer); }

    // The scene numbers of the shot in its order, as the file holds them.
    QStringList storedOrder()
    {
        RecordList<ShotScene> links;
        b.production()->retainShotScenesForShotUUID(links, w->currentShot()->shotUUID());
        QStringList numbers;
        for (const auto &link : std::as_const(links))
            numbers << b.production()->getSceneForUUID(link->sceneUUID())->sceneNumber();
        // Pairs with the retain above; false gives the links back without deleting them, so
        // reading the order leaves the shot as it was.
        b.production()->releaseShotScenesAlsoDeleting(links, false);
        return numbers;
    }
    QStringList shownOrder()
    {
        QStringList numbers;
        for (const auto &link : w->scenesInShot())
            numbers << b.production()->getSceneForUUID(link->sceneUUID())->sceneNumber();
        return numbers;
    }
    void select(int row)
    {
        // Clearing first means that a row of -1 leaves nothing selected, whatever an earlier case
        // chose.
        w->lstScenesInShot->clearSelection();
        if (row >= 0)
            w->lstScenesInShot->selectRow(row);
    }
    int selected()
    {
        const auto rows = w->lstScenesInShot->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.front().row();
    }
    void line()
    {
        // The part is inserted straight into the file for the first camera's line, without any
        // drawing in the pane.
        const QString lineUUID =
            w->shotScriptViewController()->cameraLineViews().front()->cameraLine()->cameraLineUUID();
        b.insert<CameraLinePart>([&](CameraLinePart &p) {
            p.setCameraLineUUID(lineUUID);
            p.setLineType(1);
        });
    }
    qint64 parts() { return countRecords<CameraLinePart>(b.db()); }
    QVariant value(const QString &sql) { return b.db()->scalar(sql); }
};

} // namespace

TEST_F(ShotScenes, WithNoRowOrAtTheEndsNothingIsAskedOrChanged)
{
    // With lining present, a command that asked before checking the row would show up here as a
    // question.
    line();
    struct Case {
        int row;
        void (ShotWindowController::*action)();
        const char *what;
    } cases[] = {{-1, &ShotWindowController::sceneRemove, "remove, no row"},
                 {-1, &ShotWindowController::sceneUp, "up, no row"},
                 {-1, &ShotWindowController::sceneDown, "down, no row"},
                 {0, &ShotWindowController::sceneUp, "up, first row"},
                 {2, &ShotWindowController::sceneDown, "down, last row"}};
    for (const Case &c : cases) {
        select(c.row);
        (w.get()->*c.action)();
        EXPECT_TRUE(ScriptedModalRunner::instance().asked().isEmpty()) << c.what;
        EXPECT_EQ(storedOrder(), (QStringList{"12", "13", "14"})) << c.what;
        EXPECT_EQ(parts(), 1) << c.what;
    }
    EXPECT_EQ(notices, 0);
}

TEST_F(ShotScenes, NoOrEscapeToTheLiningQuestionLeavesLiningScenesAndOrder)
{
    line();
    // Answer 1 is NO and 0 is Escape; both must leave the order, the lining part and the notice
    // count untouched.
    struct Case {
        int answer;
        int row;
        void (ShotWindowController::*action)();
        const char *what;
    } cases[] = {{1, 1, &ShotWindowController::sceneRemove, "NO, remove"},
                 {0, 1, &ShotWindowController::sceneRemove, "Escape, remove"},
                 {1, 1, &ShotWindowController::sceneUp, "NO, up"},
                 {0, 1, &ShotWindowController::sceneDown, "Escape, down"}};
    for (const Case &c : cases) {
        select(c.row);
        // Queued before the command, because the question is asked and answered while the command
        // runs.
        ScriptedModalRunner::instance().answer(c.answer);
        (w.get()->*c.action)();
        EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().message,
                  localized(QStringLiteral("MESSAGE131")))
            << c.what;
        EXPECT_EQ(storedOrder(), (QStringList{"12", "13", "14"})) << c.what;
        EXPECT_EQ(shownOrder(), (QStringList{"12", "13", "14"})) << c.what;
        EXPECT_EQ(parts(), 1) << c.what;
    }
    EXPECT_EQ(notices, 0);
}

TEST_F(ShotScenes, YesDeletesTheLiningAndRemovesTheScene)
{
    line();
    select(1);
    // Answer 2 is YES: the one lining part goes, scene 13 leaves both orders, and a single notice
    // is posted.
    ScriptedModalRunner::instance().answer(2);
    w->sceneRemove();
    EXPECT_EQ(parts(), 0);
    EXPECT_EQ(storedOrder(), (QStringList{"12", "14"}));
    EXPECT_EQ(shownOrder(), (QStringList{"12", "14"}));
    EXPECT_EQ(w->lstScenesInShot->model()->rowCount(), 2);
    EXPECT_EQ(notices, 1);
}

TEST_F(ShotScenes, AnUnlinedShotMovesAtOnceAndTheMovedSceneStaysSelected)
{
    select(1);
    w->sceneUp();
    EXPECT_TRUE(ScriptedModalRunner::instance().asked().isEmpty());
    EXPECT_EQ(storedOrder(), (QStringList{"13", "12", "14"}));
    EXPECT_EQ(shownOrder(), (QStringList{"13", "12", "14"}));
    EXPECT_EQ(selected(), 0);
    // Neither call selects a row first, so they work only if the selection follows scene 13: from
    // 13, 12, 14 to 12, 13, 14 and then 12, 14, 13.
    w->sceneDown();
    w->sceneDown();
    EXPECT_EQ(storedOrder(), (QStringList{"12", "14", "13"}));
    EXPECT_EQ(selected(), 2);
    // A move changes the order but not which scenes are in the shot, and no notice is posted for
    // it.
    EXPECT_EQ(notices, 0);
}

TEST_F(ShotScenes, ScenesOfEqualOrderAreNumberedBeforeAMove)
{
    // With all three links at 1, exchanging two order values would change nothing. They must first
    // become 1, 2, 3; then moving row 2 up gives 12, 14, 13.
    for (const auto &link : w->scenesInShot()) {
        link->setShotOrder(1);
        link->save();
    }
    select(2);
    w->sceneUp();
    EXPECT_EQ(storedOrder(), (QStringList{"12", "14", "13"}));
    // The inner query sorts the numbers, so this proves they are distinct and without gaps, while
    // the check above proves which scene has which place.
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(ShotOrder) FROM (SELECT ShotOrder FROM tblShotScene "
                                   "WHERE DeletedFlag = 0 ORDER BY ShotOrder)")),
              QStringLiteral("1,2,3"));
}

TEST_F(ShotScenes, RemovingTheOnlySceneLeavesTheShotWithNone)
{
    // The remaining rows close up after each removal, so row 0 is chosen again every time: 12
    // goes, then 13, then 14.
    for (int i = 0; i < 3; ++i) {
        select(0);
        w->sceneRemove();
    }
    EXPECT_TRUE(storedOrder().isEmpty());
    EXPECT_TRUE(w->scenesInShot().isEmpty());
    EXPECT_EQ(notices, 3);
}
