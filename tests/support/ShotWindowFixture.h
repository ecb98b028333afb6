#pragma once

// The shot window tests' day: the first participant signed in, shoot day 1, scene 12 with one action, and
// camera types A, B, C… ; the window is made on the day with a clock the test moves and no timecode.

#include "support/ProductionBuilder.h"

#include "platform/data/Records.h"
#include "shot/ShotWindowController.h"

#include <QDateTime>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

class ShotWindowFixture : public ::testing::Test {
protected:
    ProductionBuilder b;
    std::shared_ptr<StripBoardDay> day;
    std::shared_ptr<Scene> scene;
    QDateTime clock = QDateTime(QDate(2026, 1, 5), QTime(9, 0, 0));
    std::unique_ptr<ShotWindowController> w;

    // The day, its scene and `cameraTypes` camera types (at most 26).
    void setUpDay(int cameraTypes)
    {
        b.signInFirstParticipant();
        day = b.addShootDay(1);
        scene = b.addScene(QStringLiteral("12"));
        b.addScriptPart(scene, 2, QStringLiteral("He runs."));
        for (int i = 0; i < cameraTypes; ++i)
            b.addCameraType(QString(QChar(u'A' + i)), i + 1);
    }
    // A new shot window of `type` on the day (or on the shot of `take`), without a scene yet.
    ShotWindowController &openShotWindow(int type, const QString &take = {})
    {
        w = std::make_unique<ShotWindowController>(QStringLiteral("ShotWindowController"), nullptr,
                                                   b.production(), take, day, type);
        w->setClock([this] { return clock; });
        w->setTimecodeSource([](const QDateTime &) { return QString(); });
        return *w;
    }
    // The scene typed into the window's scene field and added to the shot.
    void addScene()
    {
        w->tfSHSceneNumber->setText(scene->sceneNumber());
        w->addSceneToShot();
    }
    // A new shot window of `type` with the scene, and `cameras` camera lines added (a wild track counts the
    // one it has).
    ShotWindowController &openShotOfScene(int type, int cameras)
    {
        openShotWindow(type);
        addScene();
        for (int i = type == ShotWindowController::WildTrackShot ? 1 : 0; i < cameras; ++i)
            w->addCameraLineCopyingTakes(false);
        return *w;
    }
};
