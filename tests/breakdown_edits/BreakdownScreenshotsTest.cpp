// Pictures of the breakdown's windows with a production's worth of data (KORVANE_SCREENSHOTS=1 on the X
// display refreshes the committed ones). Each picture must show something drawn.

#include "BreakdownEditsFixture.h"

#include "breakdown/CharacterViewController.h"
#include "breakdown/CharacterWindowController.h"
#include "support/ListRows.h"
#include "support/Screenshot.h"

#include <QListView>

namespace {

// Builds a two-scene production record by record, opens it as a document, and then brings up each
// breakdown view, sheet and character sheet in turn to be pictured. The records must all be in
// place before the document is opened, because from then on scenes are looked up again in the
// document's own production by UUID. Modal sheets are handled by queuing an answer first and then
// making the call that opens the sheet, so the picture is taken inside the answer while the sheet
// is up. Checks on a picture are expectations, so one bad picture does not stop the ones after it.
void shoot(QWidget *widget, const QString &name, const QSize &size)
{
    widget->resize(size);
    EXPECT_FALSE(saveScreenshot(widget, name).isEmpty()) << name.toStdString();
    EXPECT_FALSE(isSingleColour(grabFromScreen(widget))) << name.toStdString();
}

} // namespace

TEST_F(BreakdownEditsTest, Screenshots)
{
    auto pier = addScene(QStringLiteral("27"));
    pier->setSceneHeading(QStringLiteral("EXT. PIER - NIGHT"));
    pier->setScriptDay(QStringLiteral("3"));
    pier->setScriptDate(QStringLiteral("10/14/1962"));
    pier->setScriptTime(QStringLiteral("Night"));
    pier->save();
    auto wheelhouse = addScene(QStringLiteral("28"));
    wheelhouse->setSceneHeading(QStringLiteral("INT. WHEELHOUSE - NIGHT"));
    wheelhouse->setScriptDay(QStringLiteral("3"));
    wheelhouse->setScriptDate(QStringLiteral("10/14/1962"));
    wheelhouse->setScriptTime(QStringLiteral("Later"));
    wheelhouse->save();
    auto props = addDepartment(QStringLiteral("PROPS"), 1);
    auto wardrobe = addDepartment(QStringLiteral("WARDROBE"), 2);
    auto effects = addDepartment(QStringLiteral("SPECIAL EFFECTS"), 3);
    // This department and the next get no strip in either scene, so no variable is kept for them.
    addDepartment(QStringLiteral("MAKE-UP"), 4);
    addDepartment(QStringLiteral("VEHICLES"), 5);
    auto mara = addCharacter(QStringLiteral("MARA VOSS"), QStringLiteral("1"));
    auto tomas = addCharacter(QStringLiteral("TOMAS REYES"), QStringLiteral("2"));
    auto june = addCharacter(QStringLiteral("JUNE PARK"), QStringLiteral("3"));
    // Two characters are in both scenes and the third only in scene 27, so the casts of the two
    // scenes differ.
    for (const auto &scene : {pier, wheelhouse}) {
        putInScene(mara, scene);
        putInScene(tomas, scene);
    }
    putInScene(june, pier);
    auto pierProps = addToScene(pier, props, 1);
    auto pierWardrobe = addToScene(pier, wardrobe, 2);
    auto pierEffects = addToScene(pier, effects, 3);
    auto flare = addElement(props, QStringLiteral("FLARE GUN"), QStringLiteral("Orange, loaded with blanks"));
    auto lantern = addElement(props, QStringLiteral("STORM LANTERN"), QStringLiteral("Brass"));
    auto rope = addElement(props, QStringLiteral("MOORING ROPE"));
    auto coat =
        addElement(wardrobe, QStringLiteral("OILSKIN COAT"), QStringLiteral("Yellow, torn left sleeve"));
    auto boots = addElement(wardrobe, QStringLiteral("SEA BOOTS"));
    auto rain = addElement(effects, QStringLiteral("RAIN"), QStringLiteral("Heavy, from the left"));
    // The element's name, this note and the character's name together make up the row text looked
    // up later for the edit sheet; a change to any of them must be made there too.
    place(pierProps, flare, QStringLiteral("Fired once in the wide; have a spare for the close-up."),
          mara->characterUUID());
    place(pierProps, lantern, QString(), tomas->characterUUID());
    place(pierProps, rope);
    place(pierWardrobe, coat, QStringLiteral("Wet down before every take."), mara->characterUUID());
    place(pierWardrobe, boots, QString(), tomas->characterUUID());
    place(pierEffects, rain, QStringLiteral("Rain towers on the pier edge; stop between takes."));
    auto wheelhouseProps = addToScene(wheelhouse, props, 1);
    // The same lantern is placed a second time, with a note of its own, so one element stands in
    // both scenes with different details.
    place(wheelhouseProps, lantern, QStringLiteral("Lit, swinging"), tomas->characterUUID());
    // Pia of props: she may add props elements to a strip no department owns, and nothing more.
    auto pia = addParticipant(QStringLiteral("Pia"), props->departmentUUID());
    const QString creator = creatorUUID();
    // The note belongs to the wardrobe strip of scene 27 through its entity UUID, and the creator
    // owns it.
    b().insert<Note>([&](Note &n) {
        n.setEntityUUID(pierWardrobe->stripDepartmentUUID());
        n.setNote(QStringLiteral("Two coats distressed to match scene 12."));
        n.setNoteOwnerUUID(creator);
        n.setSortOrder(1);
    });
    Document *document = openBuilt();
    auto *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    auto production = document->currentProduction();
    signIn(document, pia->participantUUID());
    {
        // The block ends this controller's life before the creator signs in again, so it only ever
        // exists under the props participant's sign-in.
        DepartmentBreakdownViewController ofPia;
        ofPia.setProduction(production);
        // Sized before the scene is set, so the content is filled in at the picture's width; the
        // resize in shoot then changes nothing.
        ofPia.view()->resize(760, 620);
        ofPia.setScene(production->getSceneForUUID(pier->sceneUUID()));
        shoot(ofPia.view(), QStringLiteral("DepartmentBreakdownViewController"), QSize(760, 620));
    }
    signIn(document, creator);
    auto *breakdown = breakdownOf(window);
    DepartmentBreakdownViewController shot;
    shot.setProduction(production);
    shot.view()->resize(760, 620);
    // Two scenes at once, where the picture before had one; the "-shot" in the name keeps the two
    // files apart.
    shot.setScenes({production->getSceneForUUID(pier->sceneUUID()),
                    production->getSceneForUUID(wheelhouse->sceneUUID())});
    shoot(shot.view(), QStringLiteral("DepartmentBreakdownViewController-shot"), QSize(760, 620));

    // The window was opened before both sign-ins, so its breakdown is brought up to date before
    // its rows and buttons are used.
    breakdown->refreshView();
    // The numbers fit the words: "signal flare" is 6 + 1 + 5 = 12 characters, starting at 0.
    selectScriptText(window, QStringLiteral("none"), {{0, 12, QStringLiteral("signal flare")}});
    runner().answerWith([&](const ModalRequest &request) {
        // Widgets are found by object name. After a rename findChild gives null, and the call on
        // it would crash rather than fail an expectation.
        auto *departments = request.widget->findChild<QListWidget *>(QStringLiteral("tvDepartments"));
        departments->item(0)->setCheckState(Qt::Checked);
        request.widget->findChild<QListWidget *>(QStringLiteral("tvCharacters"))
            ->item(0)
            ->setCheckState(Qt::Checked);
        // This list is a plain QListView without items to fetch, so its row is ticked by title
        // through a helper.
        tickListRowsTitled(request.widget->findChild<QListView *>(QStringLiteral("tvElements")),
                           QStringLiteral("STORM LANTERN"));
        request.widget->findChild<QLineEdit *>(QStringLiteral("tfNotes"))
            ->setText(QStringLiteral("Spare in the truck"));
        shoot(request.widget, QStringLiteral("AddElementViewController"), QSize(820, 520));
        return 0;
    });
    breakdown->addElementForRow(0);
    // The answer above clicks no button, unlike the later ones that click cancel, so a sheet the
    // window still holds is ended here.
    if (AddElementViewController *sheet = window->addElementViewController())
        sheet->endSheet();
    // Carries out pending deleteLater calls at once, for all objects, instead of waiting for the
    // event loop, so nothing already due for deletion lingers into the next sheet.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The script selection was made for the sheet above only and must not carry over into what
    // follows.
    window->sceneScriptViewController()->selectedScriptParts().clear();

    runner().answerWith([&](const ModalRequest &request) {
        shoot(request.widget, QStringLiteral("EditElementViewController"), QSize(420, 200));
        // Cancelled, as are the sheets after it, so that taking pictures leaves the records as
        // they were built.
        request.widget->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        return 0;
    });
    breakdown->editSomething(
        rowOf(breakdown, QStringLiteral("FLARE GUN\nFired once in the wide; have a spare for "
                                        "the close-up.\nMARA VOSS")));

    runner().answerWith([&](const ModalRequest &request) {
        request.widget->findChild<QListWidget *>(QStringLiteral("tvScenes"))->setCurrentRow(0);
        shoot(request.widget, QStringLiteral("SelectScenesViewController"), QSize(420, 360));
        request.widget->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        return 0;
    });
    breakdown->cmdCopyFromScene->click();
    runner().answerWith([&](const ModalRequest &request) {
        // Rows are selected in this list, whereas the add sheet's department list has check boxes.
        request.widget->findChild<QListWidget *>(QStringLiteral("tvDepartments"))->item(0)->setSelected(true);
        shoot(request.widget, QStringLiteral("SelectDepartmentsViewController"), QSize(380, 360));
        request.widget->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        return 0;
    });
    breakdown->cmdAddDepartment->click();

    // The character window's sheet, for MARA VOSS.
    ASSERT_TRUE(clickButton(breakdown, rowOf(breakdown, QStringLiteral("1 MARA VOSS")),
                            QStringLiteral("cmdEditCharacter")));
    // Matched by character UUID, so a window open for another character would not be taken by
    // mistake.
    auto *characterWindow = document->windowControllerOfType<CharacterWindowController>(
        [&](CharacterWindowController *c) { return c->characterUUID() == mara->characterUUID(); });
    ASSERT_NE(characterWindow, nullptr);
    runner().answerWith([&](const ModalRequest &request) {
        auto *departments = request.widget->findChild<QListWidget *>(QStringLiteral("tvDepartments"));
        departments->item(1)->setCheckState(Qt::Checked);
        request.widget->findChild<QLineEdit *>(QStringLiteral("tfElement"))
            ->setText(QStringLiteral("Scar, left cheek"));
        shoot(request.widget, QStringLiteral("AddElementViewController-character"), QSize(620, 480));
        request.widget->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        return 0;
    });
    characterWindow->characterViewController()->cmdAddCharacterElement->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
