// Opening a scene of the shot from the shot window: an open scene window is brought forward, never doubled.

#include "scenes_window/SceneWindowFixture.h"

#include "platform/data/records/CameraType.h"
#include "shot/ShotWindowController.h"

namespace {
class ShotOpenScene : public SceneWindowTest {};
} // namespace

TEST_F(ShotOpenScene, AnOpenSceneIsBroughtForwardNotDoubled)
{
    const auto scene = b().addScene(QStringLiteral("12"));
    b().addScriptPart(scene, 2, QStringLiteral("He runs for the barn."));
    const QString dayUUID = b().addShootDay(1)->stripBoardDayUUID();
    const QString sceneUUID = scene->sceneUUID();
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    const auto production = document->currentProduction();
    auto *shot = new ShotWindowController(QStringLiteral("ShotWindowController"), document, production,
                                          QString(), production->getStripBoardDayForUUID(dayUUID),
                                          ShotWindowController::SlateShot);
    document->addWindowController(shot);
    shot->addSceneToShot(production->getSceneForUUID(sceneUUID));
    ASSERT_EQ(shot->scenesInShot().size(), 1);

    // rows that are no row of the shot open nothing
    for (const char *identifier : {"-1", "1", "x"}) {
        shot->openScene(QString::fromLatin1(identifier));
        EXPECT_EQ(sceneWindowCount(document), 0) << identifier;
    }
    shot->openScene(QStringLiteral("0"));
    ASSERT_EQ(sceneWindowCount(document), 1);
    auto *opened =
        document->windowControllerOfType<SceneWindowController>([](SceneWindowController *) { return true; });
    ASSERT_TRUE(opened && opened->scene());
    EXPECT_EQ(opened->scene()->sceneUUID(), sceneUUID);
    shot->openScene(QStringLiteral("0"));
    EXPECT_EQ(sceneWindowCount(document), 1);
}
