// Opening a scene of the shot from the shot window: an open scene window is brought forward, never doubled.

#include "scenes_window/SceneWindowFixture.h"

#include "platform/data/records/CameraType.h"
#include "shot/ShotWindowController.h"
#include "shot/TakeListModel.h"

#include <QTableView>
#include <QTest>

namespace {
// Builds a production, opens it as a document, adds a scene to a new shot and opens that scene
// from the shot window. Two ways are covered: calling openScene with a row number given as text,
// and clicking the scene's number in the table. Only UUIDs are carried from the builder into the
// document, where the records are looked up afresh. The steps shared by the one-episode and the
// series test are in scenesTable, whose flag decides whether a second episode is stored.
class ShotOpenScene : public SceneWindowTest {
protected:
    // A shot of scene 12 in a production of one episode or of two (a series).
    void scenesTable(bool series);
};
} // namespace

TEST_F(ShotOpenScene, AnOpenSceneIsBroughtForwardNotDoubled)
{
    const auto scene = b().addScene(QStringLiteral("12"));
    b().addScriptPart(scene, 2, QStringLiteral("He runs for the barn."));
    // Kept as a string: after openBuilt the day is fetched by this UUID from the document's own
    // production.
    const QString dayUUID = b().addShootDay(1)->stripBoardDayUUID();
    const QString sceneUUID = scene->sceneUUID();
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    const auto production = document->currentProduction();
    // Handed to the document just below and not deleted here. The null shot UUID starts a shot
    // without scenes, which is why one added scene makes exactly one row.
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
    // The condition accepts whichever scene window is found first; that is enough, as the count
    // above has shown that there is just one.
    auto *opened =
        document->windowControllerOfType<SceneWindowController>([](SceneWindowController *) { return true; });
    ASSERT_TRUE(opened && opened->scene());
    EXPECT_EQ(opened->scene()->sceneUUID(), sceneUUID);
    // The same row again while its window is open: the count has to stay at 1.
    shot->openScene(QStringLiteral("0"));
    EXPECT_EQ(sceneWindowCount(document), 1);
}

// The scenes of the shot show their number as a button that opens the scene, their heading, and in a
// series their episode's number.
void ShotOpenScene::scenesTable(bool series)
{
    {
        auto episode = b().production()->getEpisodeForUUID(b().episodeUUID());
        ASSERT_TRUE(episode);
        // Set and saved before openBuilt, so that the document finds the number when it reads the
        // production.
        episode->setEpisodeNumber(QStringLiteral("101"));
        episode->save();
        // A second episode is what makes the production a series. The scene stays with the first
        // one, so the table has to show 101 and not 102.
        if (series)
            b().insert<Episode>([](Episode &e) {
                e.setEpisodeNumber(QStringLiteral("102"));
                e.setSortOrder(2);
            });
        const auto scene = addScene(QStringLiteral("12"));
        scene->setSceneHeading(QStringLiteral("EXT. HARBOUR WALL - NIGHT"));
        scene->save();
        b().addScriptPart(scene, 2, QStringLiteral("Waves over the wall."));
        const QString dayUUID = b().addShootDay(1)->stripBoardDayUUID();
        const QString sceneUUID = scene->sceneUUID();
        Document *document = openBuilt();
        ASSERT_NE(document, nullptr);
        const auto production = document->currentProduction();
        auto *shot = new ShotWindowController(QStringLiteral("ShotWindowController"), document, production,
                                              QString(), production->getStripBoardDayForUUID(dayUUID),
                                              ShotWindowController::SlateShot);
        document->addWindowController(shot);
        // The window has to be shown here, as the click further down is aimed by the table's
        // layout.
        shot->showWindow();
        shot->addSceneToShot(production->getSceneForUUID(sceneUUID));
        ASSERT_EQ(shot->scenesInShot().size(), 1);
        QTableView *table = shot->lstScenesInShot;
        // Columns are found by identifier, so the checks hold if the order of the columns changes.
        const auto column = [](const char *identifier) {
            return ShotScenesModel::columnWithIdentifier(QString::fromLatin1(identifier));
        };
        EXPECT_EQ(table->model()->index(0, column("sceneNumber")).data().toString(), QStringLiteral("12"));
        EXPECT_EQ(table->model()->index(0, column("sceneHeading")).data().toString(),
                  QStringLiteral("EXT. HARBOUR WALL - NIGHT"));
        EXPECT_EQ(table->model()->index(0, column("EpisodeColumn")).data().toString(), QStringLiteral("101"));
        // The model gives the episode number in both cases; with a single episode only the table
        // hides the column.
        EXPECT_EQ(table->isColumnHidden(column("EpisodeColumn")), !series);

        const QModelIndex number = table->model()->index(0, column("sceneNumber"));
        // A table view takes its mouse events on the viewport, and visualRect is in viewport
        // coordinates, so the click has to go there and not to the table itself.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(number).center());
        auto *opened = document->windowControllerOfType<SceneWindowController>(
            [](SceneWindowController *) { return true; });
        ASSERT_TRUE(opened && opened->scene());
        EXPECT_EQ(opened->scene()->sceneUUID(), sceneUUID);
    }
}

TEST_F(ShotOpenScene, TheScenesTableShowsNumberHeadingAndItsButtonOpensTheScene)
{
    scenesTable(false);
}

TEST_F(ShotOpenScene, InASeriesTheScenesTableShowsTheEpisode)
{
    scenesTable(true);
}
