#pragma once

// A shot window on a new slate of scene 12 (a heading, an action and John's speech numbered 12) with one
// camera, the file's creator signed in; a test may add records before the window opens (openWindow).

#include "support/ProductionBuilder.h"

#include "lining/ScriptTextView.h"
#include "lining/ShotScriptViewController.h"
#include "platform/data/Production.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/StripBoardDay.h"
#include "shot/ShotWindowController.h"

#include <gtest/gtest.h>

class ShotScriptFixture : public ::testing::Test {
protected:
    ProductionBuilder b;
    std::shared_ptr<StripBoardDay> day;
    std::shared_ptr<Scene> scene;
    std::shared_ptr<ScriptPart> heading, action, speech;
    std::unique_ptr<ShotWindowController> w;

    void SetUp() override
    {
        makeScene();
        openWindow();
    }
    void makeScene()
    {
        b.signInFirstParticipant();
        day = b.addShootDay(1);
        b.addCameraType(QStringLiteral("A"), 1);
        scene = b.addScene(QStringLiteral("12"));
        heading = b.addScriptPart(scene, 1, QStringLiteral("INT. KITCHEN - DAY"));
        action = b.addScriptPart(scene, 2, QStringLiteral("John drops the cup."));
        speech = b.addScriptPart(scene, 3, QStringLiteral("I never liked it."));
        speech->setCharacter(QStringLiteral("JOHN"));
        speech->setCharacterOnly(QStringLiteral("JOHN"));
        speech->setDialogueNumber(QStringLiteral("12"));
        speech->save();
    }
    // The window on a new slate of the scene, with its camera.
    void openWindow()
    {
        w = std::make_unique<ShotWindowController>(QStringLiteral("ShotWindowController"), nullptr,
                                                   b.production(), QString(), day,
                                                   ShotWindowController::SlateShot);
        w->setClock([] { return QDateTime(QDate(2026, 1, 5), QTime(9, 0, 0)); });
        w->setTimecodeSource([](const QDateTime &) { return QString(); });
        w->addSceneToShot(scene);
        w->addCameraLineCopyingTakes(false);
    }
    ShotScriptViewController *pane() { return w->shotScriptViewController(); }
    ScriptTextView *viewOf(const std::shared_ptr<ScriptPart> &part)
    {
        return pane()->scriptTextViewForScriptPartUUID(part->scriptPartUUID());
    }
};
