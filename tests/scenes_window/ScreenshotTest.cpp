/*
 * Builds production data record by record through the fixture, opens it as a document, and takes
 * pictures of the scene window and the locations window. Both tests store their records first and
 * call openBuilt() afterwards, so the document is opened on finished data. The first test also
 * checks values that the window derives from several records, then steps away from the scene and
 * back, and finally shows it as omitted. The second only needs its window to be built, given a
 * selection and captured. A picture counts as taken when saveScreenshot returns something that is
 * not empty.
 */
#include "SceneWindowFixture.h"

#include "platform/data/records/SceneCredited.h"
#include "platform/data/records/ScriptPart.h"
#include "scenes/LocationsWindowController.h"
#include "scenes/SceneShotsModel.h"
#include "support/Screenshot.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

// A scene of a farmhouse drama in its window, with its script, chronology, timing and a day's credit.
TEST_F(SceneWindowTest, ScreenshotOfASceneWindow)
{
    b().production()->setTitle(QStringLiteral("The Long Night"));
    b().production()->save();
    // Inserted before the scene is filled in, because the scene refers to its location by UUID.
    auto kitchen =
        b().insert<SceneLocation>([](SceneLocation &l) { l.setTitle(QStringLiteral("FARMHOUSE KITCHEN")); });
    // Scenes 11 and 13 surround scene 12, which puts it at row 1 of the document and gives the
    // Previous button further down a scene to go to.
    addScene(QStringLiteral("11"));
    auto scene = addScene(QStringLiteral("12"), 12);
    addScene(QStringLiteral("13"));
    scene->setSceneLocationUUID(kitchen->sceneLocationUUID());
    scene->setDayNightUUID(night->dayNightUUID());
    scene->setSceneHeading(QStringLiteral("INT. FARMHOUSE KITCHEN - NIGHT"));
    scene->setScriptPageNumber(QStringLiteral("14"));
    scene->setAct(QStringLiteral("ONE"));
    scene->setScriptDay(QStringLiteral("D2"));
    scene->setScriptDate(QStringLiteral("10/14/2026"));
    scene->setScriptDayOfWeek(4);
    scene->setScriptTime(QStringLiteral("11:40 PM"));
    // The estimate that the credited time is measured against: 110 seconds credited less 95
    // estimated gives the variance of 15 expected below.
    scene->setEstimatedRunningTime(95);
    scene->setSlug(QStringLiteral("Mara waits up for Dale; the phone rings twice and stops."));
    scene->save();
    // The first column is the part type as text, so that both columns fit one array of C strings;
    // it is turned back into a number when the part is filled in.
    const char *const parts[][2] = {
        {"1", "INT. FARMHOUSE KITCHEN - NIGHT"},
        {"2", "A single bulb over the sink. MARA (40s) sits at the table, a cold cup of coffee in front of "
              "her, watching the dark window."},
        {"3", "MARA\nYou said nine. It's almost midnight."},
        {"2", "Headlights sweep across the wall. The engine dies. Footsteps on the porch."},
        {"3", "DALE (O.S.)\nRoad was out past the creek. Had to go round by the mill."},
        {"2", "The phone on the wall RINGS. Twice. Stops. Mara doesn't move."},
    };
    int placed = 0;
    for (const auto &part : parts)
        b().insert<ScriptPart>([&](ScriptPart &p) {
            p.setSceneUUID(scene->sceneUUID());
            p.setPartType(QString::fromLatin1(part[0]).toLongLong());
            // A speech: the cue line is the speaker, the rest the words.
            QString text = QString::fromLatin1(part[1]);
            if (p.partType() == 3) {
                // The speaker has to be taken before text is cut down to the words, since both
                // come from the same string. "DALE (O.S.)\nRoad was out..." gives the character
                // "DALE (O.S.)" and a text starting at "Road".
                p.setCharacter(text.section(QLatin1Char('\n'), 0, 0));
                text = text.section(QLatin1Char('\n'), 1);
            }
            p.setScriptText(text);
            // The last two paragraphs run on to the next page.
            p.setPageNumber(placed++ < 4 ? QStringLiteral("14") : QStringLiteral("15"));
            // One more than the highest order the production reports for this scene, so the
            // paragraphs follow the order of the array. The lookup is by scene, not by page, so
            // numbering carries on across the page change.
            p.setPageOrder(b().production()->maxScriptPartPageOrderForSceneUUID(scene->sceneUUID()) + 1);
        });
    auto shootDay = addDatedShootDay(4, QDate(2026, 10, 5));
    // The credit joins the scene to the shoot day through their two UUIDs; the window's credited
    // day and variance are checked against it below.
    b().insert<SceneCredited>([&](SceneCredited &c) {
        c.setSceneUUID(scene->sceneUUID());
        c.setStripBoardDayUUID(shootDay->stripBoardDayUUID());
        c.setEighthsCredited(12);
        c.setSecondsCredited(110);
        c.setFullyCreditedThisDay(true);
    });
    // The day's coverage of the scene: a wide shot in three takes and a close-up.
    auto wide = b().addShot(scene, shootDay, QStringLiteral("12A"));
    auto cameraA = addCamera(wide);
    auto rollA = b().insert<CameraRoll>([](CameraRoll &r) { r.setRollNumber(QStringLiteral("A012")); });
    const char *const wideTakes[][3] = {{"Hold", "Boom in frame at the end", ""},
                                        {"Ignore", "", "Phone cue late"},
                                        {"Circle", "Best performance; use the end", ""}};
    for (int i = 0; i < 3; ++i) {
        // A fresh ClipFields for each take, so no comment or status carries over from the take
        // before.
        ClipFields fields;
        fields.status = QString::fromLatin1(wideTakes[i][0]);
        // The takes run 95, 102 and 109 seconds, so each row shows a different time.
        fields.recordedTime = 95 + 7 * i;
        fields.soundRoll = QStringLiteral("S03");
        fields.description = QStringLiteral("WIDE - Mara at the table, headlights sweep the wall");
        fields.selectComments = QString::fromLatin1(wideTakes[i][1]);
        fields.roll = rollA;
        auto clip = addCameraClip(b().addTake(wide, i + 1), cameraA, fields);
        // Set on the clip itself after addCameraClip returns it, which is why the clip is saved
        // again here.
        clip->setTechnicalComments(QString::fromLatin1(wideTakes[i][2]));
        clip->save();
    }
    auto close = b().addShot(scene, shootDay, QStringLiteral("12B"));
    ClipFields closeUp;
    closeUp.status = QStringLiteral("Circle");
    closeUp.recordedTime = 48;
    closeUp.soundRoll = QStringLiteral("S03");
    closeUp.description = QStringLiteral("CU - Mara hears the engine die");
    // The close-up goes on the same camera roll as the wide shot but gets a camera entry of its
    // own.
    closeUp.roll = rollA;
    addCameraClip(b().addTake(close, 1), addCamera(close), closeUp);
    // Pictures kept with the scene, as its attachment strip lists them.
    addSceneAttachment(scene, QStringLiteral("Kitchen set plan"), QStringLiteral("kitchen plan.pdf"));
    addSceneAttachment(scene, QStringLiteral("Mara - costume, night"), QStringLiteral("mara costume.jpg"));
    Document *document = openBuilt();
    // ASSERT rather than EXPECT: the test has to stop here, since the pointer is used next.
    ASSERT_NE(document, nullptr);
    SceneWindowController *window = openRow(document, 1);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->tfShootDayCredited->text(), "Day 4-Main Unit");
    EXPECT_EQ(window->tfVarianceSeconds->text(), "15");
    EXPECT_EQ(window->cmbLocationDescription->currentText(), "FARMHOUSE KITCHEN");
    showTab(window, QStringLiteral("shotsTab"));
    // One row for each clip: three takes of 12A and one of 12B.
    EXPECT_EQ(window->shotsModel()->rowCount(), 4);
    EXPECT_EQ(window->entityAttachments().size(), 2);
    EXPECT_FALSE(saveScreenshot(window->window(), QStringLiteral("SceneWindowController")).isEmpty());

    // Back to the scene before and on again: the script is laid out anew in the same window.
    QTest::mouseClick(window->cmdScenePrevious, Qt::LeftButton);
    QTest::mouseClick(window->cmdSceneNext, Qt::LeftButton);
    // This alone would hold for whichever scene the window shows; the UUID check after it pins the
    // scene to row 1, where the window started.
    EXPECT_EQ(window->tfSceneNumber->text(), window->scene()->sceneNumber());
    EXPECT_EQ(window->scene()->sceneUUID(), document->scenes().value(1)->sceneUUID());
    EXPECT_FALSE(saveScreenshot(window->window(), QStringLiteral("SceneWindowController-next")).isEmpty());

    // The same scene omitted.
    window->scene()->setIncludedFlag(false);
    // Handing the window the scene it already has makes it take up the changed flag. The flag is
    // not saved here, only set on the object.
    window->setScene(window->scene());
    EXPECT_FALSE(saveScreenshot(window->window(), QStringLiteral("SceneWindowController-omitted")).isEmpty());
}

// The locations of the farmhouse drama, one being renamed.
TEST_F(SceneWindowTest, ScreenshotOfTheLocationsWindow)
{
    b().production()->setTitle(QStringLiteral("The Long Night"));
    b().production()->save();
    const char *const places[][2] = {{"FARMHOUSE KITCHEN", "Ground floor, the Hadley farm"},
                                     {"HAYLOFT", "Above the barn, ladder access only"},
                                     {"MILL ROAD", "County road 9 past the creek"},
                                     {"PORCH", "Front porch, farmhouse"}};
    for (const auto &place : places)
        b().insert<SceneLocation>([&](SceneLocation &l) {
            l.setTitle(QString::fromLatin1(place[0]));
            l.setDescription(QString::fromLatin1(place[1]));
        });
    // barn and diner come from the fixture, so they are edited and saved instead of inserted, and
    // join the four places above in the list.
    barn->setDescription(QStringLiteral("The old barn, north field"));
    barn->save();
    diner->setDescription(QStringLiteral("Route 9 diner, open all night"));
    diner->save();
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    LocationsWindowController window(QStringLiteral("LocationsWindowController"), document,
                                     document->currentProduction());
    // Rows count from zero, so this selects the third location before the picture is taken.
    window.lstLocations->selectRow(2);
    EXPECT_FALSE(saveScreenshot(window.window(), QStringLiteral("LocationsWindowController")).isEmpty());
}
