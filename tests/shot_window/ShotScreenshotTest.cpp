// Pictures of the shot window on realistic data: three cameras, while rolling, its notes window and the
// camera settings of one of its lining columns.

#include "support/ProductionBuilder.h"
#include "support/Screenshot.h"
#include "support/ScriptedModalRunner.h"

#include "lining/CameraLineViewController.h"
#include "lining/ShotScriptViewController.h"
#include "platform/data/Production.h"
#include "platform/data/Records.h"
#include "shot/ShotNotesWindowController.h"
#include "shot/ShotWindowController.h"
#include "takes/CameraSettingsWindowController.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

// Takes one shot window through a short shooting day and saves a picture at each stage: three
// takes cut, a fourth rolling, the notes, both windows on the screen, and one camera's settings.
// The steps build on each other, so moving one changes the pictures after it. The checks on the
// pictures ask only that each was saved; nothing compares their content.
TEST(ShotScreenshots, ThreeCamerasRollingAndTheNotes)
{
    ProductionBuilder b(QStringLiteral("Harbour Lights.korvaneqx"));
    b.signInFirstParticipant();
    auto day = b.addShootDay(4);
    const auto stairs = b.addScene(QStringLiteral("42"));
    stairs->setSceneHeading(QStringLiteral("INT. LIGHTHOUSE STAIRS - NIGHT"));
    stairs->save();
    b.addScriptPart(stairs, 2, QStringLiteral("Maggie climbs the lighthouse stairs."));
    const auto lamp = b.addScene(QStringLiteral("42A"));
    lamp->setSceneHeading(QStringLiteral("INT. LAMP ROOM - NIGHT"));
    lamp->save();
    b.addScriptPart(lamp, 2, QStringLiteral("The lamp turns over the bay."));
    for (int i = 0; i < 3; ++i)
        b.insert<CameraType>([&](CameraType &t) {
            t.setTitle(QStringList{"A Cam", "B Cam", "C Cam"}.at(i));
            t.setSortOrder(i + 1);
            t.setLineColor(QStringList{"#d62728", "#1f77b4", "#2ca02c"}.at(i));
        });
    QDateTime clock(QDate(2026, 3, 9), QTime(10, 14, 5));
    ShotWindowController w(QStringLiteral("ShotWindowController"), nullptr, b.production(), QString(), day,
                           ShotWindowController::SlateShot);
    // The window reads the test's clock by reference, so each addSecs below moves its time. The
    // clock is declared before the window and therefore outlives it.
    w.setClock([&] { return clock; });
    // The last field is fixed text, so 10:14:05 gives 10:14:05:12.
    w.setTimecodeSource([&](const QDateTime &t) { return t.toString(QStringLiteral("HH:mm:ss:'12'")); });
    for (const char *number : {"42", "42A"}) {
        // The number has to be in the field first, since addSceneToShot is given no scene of its
        // own.
        w.tfSHSceneNumber->setText(QString::fromLatin1(number));
        w.addSceneToShot();
    }
    for (int i = 0; i < 3; ++i)
        w.addCameraLineCopyingTakes(false);
    // The three cameras start at clips 101, 201 and 301, set before the first take rolls.
    int clipNumber = 101;
    for (auto *c : w.shotScriptViewController()->cameraLineViews()) {
        c->setClipNumber(QString::number(clipNumber));
        c->setSoundRoll(QStringLiteral("S04"));
        clipNumber += 100;
    }
    auto &runner = ScriptedModalRunner::instance();
    const int seconds[] = {48, 52, 61};
    for (int take = 0; take < 3; ++take) {
        // The same call starts a take and, while one rolls, cuts it. The cut brings up a sheet, so
        // its answer must be queued before the second call.
        w.rollCamera(ShotWindowController::RollTake);
        clock = clock.addSecs(seconds[take]);
        runner.answer(1);
        w.rollCamera(ShotWindowController::RollTake);
        // The pause keeps the takes apart. Take 1 runs from 10:14:05 to 10:14:53, take 2 starts at
        // 10:16:28, and the clock stands at 10:21:31 when the loop ends.
        clock = clock.addSecs(95);
    }
    w.window()->resize(1280, 800);
    EXPECT_FALSE(saveScreenshot(w.window(), QStringLiteral("ShotWindowController")).isEmpty());
    // This fourth take is left rolling through the next two pictures and is cut only after the
    // notes have been saved.
    w.rollCamera(ShotWindowController::RollTake);
    EXPECT_FALSE(saveScreenshot(w.window(), QStringLiteral("ShotWindowController-rolling")).isEmpty());
    w.shotNotesWindowController()->tvSHTakeComments->setPlainText(
        QStringLiteral("Boom dipped at the end of the line.\nGood for performance; focus soft on B Cam."));
    EXPECT_FALSE(
        saveScreenshot(w.shotNotesWindowController()->window(), QStringLiteral("ShotNotesWindowController"))
            .isEmpty());
    runner.answer(1);
    clock = clock.addSecs(40);
    w.rollCamera(ShotWindowController::RollTake);
    // The shot window as it opens on the screen, its notes window beside it.
    w.shotNotesWindowController()->tvSHTakeComments->setPlainText(
        QStringLiteral("Boom dipped at the end of the line."));
    w.showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window()));
    QTest::qWait(200); // placed once the window stands where it opens
    // The smallest rectangle around both frames, so the picture also takes in any gap between the
    // windows.
    const QRect both =
        w.window()->frameGeometry().united(w.shotNotesWindowController()->window()->frameGeometry());
    // The area is captured from the screen itself, which the test does on X11 only; on other
    // platforms this picture is skipped and the test goes on.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        EXPECT_FALSE(
            saveScreenAreaScreenshot(both, QStringLiteral("ShotWindowController-takeNotes")).isEmpty());
    }

    // B Cam's settings, its line in a colour of its own
    auto *column = w.shotScriptViewController()->cameraLineViews().at(1);
    // The colour is set on this shot's camera and not on the camera type, which keeps #1f77b4.
    column->camera()->setLineColor(QStringLiteral("#9467bd"));
    column->camera()->save();
    column->cameraSetting()->setLens(QStringLiteral("50mm"));
    column->cameraSetting()->setShotDescription(QStringLiteral("MCU Mara over the rail"));
    column->cameraSetting()->save();
    // Built after the changes are saved, and declared after the shot window it is given, so it is
    // destroyed first.
    CameraSettingsWindowController settings(b.production(), column, &w);
    EXPECT_FALSE(
        saveScreenshot(settings.window(), QStringLiteral("CameraSettingsWindowController")).isEmpty());
}
