#include "WindowsFixture.h"

#include "lining/CameraLineViewController.h"
#include "lining/ShotScriptViewController.h"
#include "platform/appkit/NamedColors.h"
#include "platform/data/Constants.h"
#include "platform/data/Records.h"
#include "shot/ShotWindowController.h"
#include "shot/TakeTableModel.h"
#include "support/ScriptedModalRunner.h"
#include "support/TakeEditorByHand.h"
#include "takes/VideoWindowController.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QWindow>

namespace {

// Productions with a shoot day, a scene and a camera body, and shot windows opened on new slates of that day.
class ShotWindowsTest : public WindowsTest {
protected:
    Document *openShootingProduction(const QString &name)
    {
        return openProduction(name, [&](ProductionBuilder &b) {
            dayUUIDs[name] = b.addShootDay(1)->stripBoardDayUUID();
            b.addScriptPart(b.addScene(QStringLiteral("12")), 2, QStringLiteral("He runs."));
            b.addCameraType(QStringLiteral("A"), 1);
        });
    }
    ShotWindowController *openShotWindow(Document *document, const QString &name)
    {
        return openShotWindowOnScene12(document, dayUUIDs.value(name));
    }
    void feedOn()
    {
        controller->menuLiveVideoFeed->trigger();
        ASSERT_NE(controller->videoWindowController(), nullptr);
    }
    void setAlwaysOnTop(bool on)
    {
        controller->masterData()->setSettingValueForKey(on ? QStringLiteral("1") : QStringLiteral("0"),
                                                        KORVANEVideoAlwaysOnTopFlag);
    }
    QWindow *videoParent() const
    {
        QWidget *video = controller->videoWindowController()->window();
        return video->windowHandle() ? video->windowHandle()->transientParent() : nullptr;
    }

    // Takes 1 and 2 rolled and cut with the window's buttons, on a clock of the test's.
    void shootTwoTakes(ShotWindowController *shot)
    {
        shot->setClock([this] { return clock; });
        shot->setTimecodeSource([](const QDateTime &) { return QString(); });
        for (int take = 1; take <= 2; ++take) {
            QTest::mouseClick(shot->cmdRollTake, Qt::LeftButton);
            clock = clock.addSecs(20);
            ScriptedModalRunner::instance().answer(1); // the after-take sheet
            QTest::mouseClick(shot->cmdRollTake, Qt::LeftButton);
            clock = clock.addSecs(30);
        }
    }

    QHash<QString, QString> dayUUIDs;
    QDateTime clock{QDate(2026, 1, 5), QTime(9, 0, 0)};
};

struct RollItemState {
    const char *text;
    bool enabled;
};

void expectRollItems(AppController &a, RollItemState take, RollItemState pickup, RollItemState continuous)
{
    const std::pair<QAction *, RollItemState> items[] = {
        {a.menuSRollTake, take}, {a.menuSRollPickup, pickup}, {a.menuSRollContinuous, continuous}};
    for (const auto &[item, expected] : items) {
        SCOPED_TRACE(item->objectName().toStdString());
        EXPECT_EQ(a.validateMenuItem(item), expected.enabled);
        EXPECT_EQ(item->text(), QString::fromLatin1(expected.text));
    }
}

TEST_F(ShotWindowsTest, TheRollItemsActOnTheOnlyOpenShotWindow)
{
    Document *document = openShootingProduction(QStringLiteral("Roll"));
    ASSERT_NE(document, nullptr);
    AppController &a = *controller;
    expectRollItems(a, {"Roll Take", false}, {"Roll Pick Up", false}, {"Roll Continuous", false});

    ShotWindowController *shot = openShotWindow(document, QStringLiteral("Roll"));
    expectRollItems(a, {"Roll Take", true}, {"Roll Pick Up", true}, {"Roll Continuous", true});

    a.updateMenusForFrontDocument();
    a.menuSRollPickup->trigger();
    ASSERT_TRUE(shot->takeRolling());
    EXPECT_EQ(shot->takeTypeRolling(), int(ShotWindowController::RollPickUp));
    expectRollItems(a, {"Roll Take", false}, {"Cut Pick Up", true}, {"Roll Continuous", false});

    // A second shot window: none of the three acts, whatever the windows do, and each keeps its title.
    openShotWindow(document, QStringLiteral("Roll"));
    expectRollItems(a, {"Roll Take", false}, {"Roll Pick Up", false}, {"Roll Continuous", false});
}

TEST_F(ShotWindowsTest, TheVideoFollowsTheShotWindowInFront)
{
    Document *document = openShootingProduction(QStringLiteral("Video"));
    ASSERT_NE(document, nullptr);
    AppController &a = *controller;
    ShotWindowController *first = openShotWindow(document, QStringLiteral("Video"));
    ShotWindowController *second = openShotWindow(document, QStringLiteral("Video"));
    a.newShotWindowBecameKey(first);
    EXPECT_FALSE(first->videoIsLive()) << "no video window yet";

    setAlwaysOnTop(true);
    feedOn();
    a.newShotWindowBecameKey(first);
    EXPECT_TRUE(first->videoIsLive());
    EXPECT_EQ(a.shotWindowWithVideo(), first);
    EXPECT_EQ(videoParent(), first->window()->windowHandle())
        << "a child window ordered above the shot window";

    // The window's own activation carries the video along.
    Q_EMIT second->becameKey(second);
    EXPECT_FALSE(first->videoIsLive());
    EXPECT_TRUE(second->videoIsLive());
    EXPECT_EQ(videoParent(), second->window()->windowHandle());

    // Always on top off: the shot window in front carries the video without the child window.
    setAlwaysOnTop(false);
    a.newShotWindowBecameKey(first);
    EXPECT_TRUE(first->videoIsLive());
    EXPECT_FALSE(second->videoIsLive());
    EXPECT_EQ(videoParent(), nullptr);

    // Hidden by the toggle command, the link and the live flag stay.
    a.toggleVideoWindow(nullptr);
    EXPECT_FALSE(a.videoWindowController()->window()->isVisible());
    EXPECT_TRUE(first->videoIsLive());
    EXPECT_EQ(a.shotWindowWithVideo(), first);

    // The linked shot window closes: the video window stays open and shows, linked to nothing.
    first->close();
    ASSERT_NE(a.videoWindowController(), nullptr);
    EXPECT_TRUE(a.videoWindowController()->window()->isVisible());
    EXPECT_EQ(a.shotWindowWithVideo(), nullptr);

    // The feed goes off with a linked shot window: it is told, and the item reads as before.
    a.newShotWindowBecameKey(second);
    ASSERT_TRUE(second->videoIsLive());
    a.menuLiveVideoFeed->trigger();
    EXPECT_FALSE(second->videoIsLive());
    EXPECT_EQ(a.videoWindowController(), nullptr);
    EXPECT_EQ(a.menuLiveVideoFeed->text(), QStringLiteral("Grab Live Video Feed"));
}

TEST_F(ShotWindowsTest, CapturingFromTheMenuReachesOnlyTheRollingWindowThatCarriesTheVideo)
{
    Document *withVideo = openShootingProduction(QStringLiteral("WithVideo"));
    Document *without = openShootingProduction(QStringLiteral("Without"));
    ASSERT_TRUE(withVideo && without);
    AppController &a = *controller;
    ShotWindowController *live = openShotWindow(withVideo, QStringLiteral("WithVideo"));
    ShotWindowController *other = openShotWindow(without, QStringLiteral("Without"));
    feedOn();
    a.newShotWindowBecameKey(live);
    EXPECT_FALSE(a.validateMenuItem(a.menuSCapturePhoto)) << "nothing rolls";

    live->rollCamera(ShotWindowController::RollTake);
    other->rollCamera(ShotWindowController::RollTake);
    ASSERT_TRUE(live->takeRolling() && other->takeRolling());
    EXPECT_TRUE(a.validateMenuItem(a.menuSCapturePhoto));
    QSignalSpy liveCaptures(live->cmdCapturePhoto, &QPushButton::clicked);
    QSignalSpy otherCaptures(other->cmdCapturePhoto, &QPushButton::clicked);
    a.capturePhotoForRollingShotWindow(nullptr);
    EXPECT_EQ(liveCaptures.count(), 1);
    EXPECT_EQ(otherCaptures.count(), 0);

    // Both carrying the video (two windows said to be live): the item stays off.
    other->setVideoIsLive(true);
    EXPECT_FALSE(a.validateMenuItem(a.menuSCapturePhoto));
}

} // namespace

// Another slate of the shot's scenes opens from the other-slates table's menu: its open window moves to the
// chosen take, and no second window opens.
TEST_F(ShotWindowsTest, OpeningAnotherSlateMovesItsOpenWindowToTheChosenTake)
{
    Document *document = openShootingProduction(QStringLiteral("Other"));
    ASSERT_NE(document, nullptr);
    ShotWindowController *first = openShotWindow(document, QStringLiteral("Other"));
    shootTwoTakes(first);
    ASSERT_EQ(first->currentTake()->takeNumber(), 2);
    ShotWindowController *second = openShotWindow(document, QStringLiteral("Other"));
    ASSERT_NE(second, first);
    ASSERT_EQ(second->otherSlates().size(), 2);
    int row = -1;
    for (int i = 0; i < second->otherSlates().size(); ++i)
        if (second->otherSlates().at(i)->take->takeNumber() == 1)
            row = i;
    ASSERT_GE(row, 0);
    second->lstOtherSlates->selectRow(row);
    auto *item = second->lstOtherSlates->findChild<QAction *>(QStringLiteral("menuOpenOtherSlate"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(second->lstOtherSlates->actions().contains(item)) << "on the table's menu";
    const qsizetype windows = document->windowControllers().size();
    item->trigger();
    EXPECT_EQ(first->currentTake()->takeNumber(), 1);
    EXPECT_EQ(first->tfSHTake->text(), QStringLiteral("1"));
    EXPECT_EQ(document->windowControllers().size(), windows);
}

// A take edited in one shot window reloads the other shot windows of its scenes: their other-slates rows
// are filled again, with the marks worked out anew.
TEST_F(ShotWindowsTest, ATakeEditedInOneWindowReloadsTheOtherWindowsOfItsScenes)
{
    Document *document = openShootingProduction(QStringLiteral("Refresh"));
    ASSERT_NE(document, nullptr);
    ShotWindowController *first = openShotWindow(document, QStringLiteral("Refresh"));
    first->shotScriptViewController()->cameraLineViews().front()->setSoundRoll(QStringLiteral("S1"));
    shootTwoTakes(first);
    ShotWindowController *second = openShotWindow(document, QStringLiteral("Refresh"));
    auto *others = qobject_cast<TakeTableModel *>(second->lstOtherSlates->model());
    ASSERT_TRUE(others);
    ASSERT_EQ(others->rowCount(), 2);
    const auto soundRollPaint = [&](int row) {
        return others->paintAt(row, QStringLiteral("soundRoll")).background;
    };
    const QColor started = namedColor(korvaneOrange);
    ASSERT_NE(soundRollPaint(1), started) << "take 2 goes on on S1";
    // take 2's sound roll changed in the first window's take editor, opened by a double click
    editSoundRollInTheTakeEditor(first->lstTakesThisSlate, 1, QStringLiteral("S2"));
    ASSERT_EQ(ScriptedModalRunner::instance().lastAsked().name,
              QStringLiteral("CompleteClipEditWindowController"));
    EXPECT_EQ(others->rowCount(), 2);
    EXPECT_EQ(others->textAt(1, QStringLiteral("soundRoll")), QStringLiteral("S2"));
    EXPECT_EQ(soundRollPaint(1), started) << "the other window's marks were worked out again";
}
