// A picture of the shot window offering two episodes' scenes of one number in its scene menu.

#include "support/ProductionBuilder.h"
#include "support/Screenshot.h"
#include "support/ScriptedModalRunner.h"

#include "platform/data/Production.h"
#include "platform/data/Records.h"
#include "shot/ShotWindowController.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSplitter>

#include <gtest/gtest.h>

// Types a scene number that two episodes share and saves a picture of the menu that results. Scene
// 41 goes into the shot first, so that both scenes 42 are still free to be offered. The entries
// are checked, then window and menu are grabbed separately and painted into one pixmap, which a
// label carries to the screenshot helper.
TEST(SceneMenuScreenshot, TwoEpisodesScenesOfOneNumber)
{
    ProductionBuilder b(QStringLiteral("Harbour Lights.korvaneqx"));
    b.signInFirstParticipant();
    auto day = b.addShootDay(4);
    auto first = b.production()->episodes().front();
    first->setEpisodeNumber(QStringLiteral("101"));
    first->setTitle(QStringLiteral("The Pilot"));
    first->save();
    auto second = b.insert<Episode>([&](Episode &e) {
        e.setEpisodeNumber(QStringLiteral("102"));
        e.setTitle(QStringLiteral("The Crossing"));
        // One more than the first episode's order, so that The Crossing sorts after The Pilot.
        e.setSortOrder(first->sortOrder() + 1);
    });
    b.addCameraType(QStringLiteral("A Cam"), 1);
    struct Script {
        const char *number;
        std::shared_ptr<Episode> episode;
        const char *heading;
        const char *action;
    } scripts[] = {
        {"41", first, "EXT. HARBOUR WALL - NIGHT", "Waves break over the wall. MAGGIE runs for the lamp."},
        {"42", first, "INT. LIGHTHOUSE - NIGHT", "The lamp turns. Maggie counts the flashes."},
        {"42", second, "INT. FERRY CABIN - DAY", "Tom folds the chart and looks out at the rain."}};
    std::shared_ptr<Scene> shown;
    for (const Script &s : scripts) {
        auto scene = b.addScene(QString::fromLatin1(s.number));
        // Replaces whatever episode the builder gave the scene; the two scenes 42 differ in their
        // episode, not in their number.
        scene->setEpisodeUUID(s.episode->episodeUUID());
        scene->setSceneHeading(QString::fromLatin1(s.heading));
        scene->save();
        b.addScriptPart(scene, 1, QString::fromLatin1(s.heading));
        b.addScriptPart(scene, 2, QString::fromLatin1(s.action));
        // Keeps the first row of the table, scene 41.
        if (!shown)
            shown = scene;
    }
    ShotWindowController w(QStringLiteral("ShotWindowController"), nullptr, b.production(), QString(), day,
                           ShotWindowController::SlateShot);
    w.tfSHSlates->setText(QStringLiteral("41A"));
    w.addSceneToShot(shown);
    w.addCameraLineCopyingTakes(false);
    w.window()->resize(1440, 800);
    if (auto *split = w.window()->findChild<QSplitter *>())
        split->setSizes({840, 600}); // room for the script beside the tables
    // Lays the contents out at the new size now instead of on a later layout event; the grab and
    // the field's position below depend on it.
    w.window()->layout()->activate();

    w.tfSHSceneNumber->setText(QStringLiteral("42"));
    // Setting the text from code does not make a line edit report that editing has finished, so
    // the handler is called directly.
    w.sceneNumberDidEndEditing();
    ASSERT_TRUE(w.sceneMenu());
    // Two scenes and the Cancel entry.
    ASSERT_EQ(w.sceneMenu()->actions().size(), 3);
    EXPECT_EQ(w.sceneMenu()->actions().at(0)->text(), QStringLiteral("101 - 42 INT. LIGHTHOUSE - NIGHT"));
    EXPECT_EQ(w.sceneMenu()->actions().at(1)->text(), QStringLiteral("102 - 42 INT. FERRY CABIN - DAY"));

    // the menu is a window of its own: it is drawn over the window where it pops up, at the field
    QPixmap picture = w.window()->grab();
    w.sceneMenu()->adjustSize();
    const QPixmap menu = w.sceneMenu()->grab();
    {
        // The inner block ends the painter before the pixmap is used again.
        QPainter painter(&picture);
        painter.drawPixmap(w.tfSHSceneNumber->mapTo(w.window(), QPoint(0, 0)), menu);
    }
    // The helper is given a widget, so the finished pixmap goes into a label of the same size,
    // which neither crops nor pads it.
    QLabel composed;
    composed.setPixmap(picture);
    composed.resize(picture.size());
    EXPECT_FALSE(saveScreenshot(&composed, QStringLiteral("ShotWindowController-sceneMenu")).isEmpty());
    w.sceneMenu()->close();
}
