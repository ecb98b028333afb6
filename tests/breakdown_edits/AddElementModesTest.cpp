/*
 * Drives the add-element sheet in scene mode and in character mode, and checks what its lists
 * show, what Save writes and which notices follow. Records are stored before openBuilt(), and an
 * answer is queued on runner() before the click or presentAsSheet() that brings up the sheet,
 * because the answer runs while the sheet is up. Answers find the widgets by object name and leave
 * what they saw in variables of the test, which are checked once the sheet has closed. What was
 * written is then read back from the file with stored().
 */
#include "BreakdownEditsFixture.h"

#include "breakdown/CharacterViewController.h"
#include "breakdown/CharacterWindowController.h"
#include "support/ListRows.h"

#include <QListView>

// A new element made in a scene belongs to the department of the user who made it when that user is not the
// file owner, and to no department for the file owner; either way the ticked departments list it.
class NewElementDepartmentTest : public BreakdownEditsTest, public ::testing::WithParamInterface<bool> {};

// Bool() gives false and then true, so the test runs once for a department user and once for the
// file owner.
INSTANTIATE_TEST_SUITE_P(Makers, NewElementDepartmentTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             // The text becomes the tail of the test's name, so it has to differ
                             // between the two values and hold nothing but letters, digits or
                             // underscores.
                             return std::string(info.param ? "FileOwner" : "PropsUser");
                         });

// Both runs tick the same two departments and type one title, so the record counts are the same
// for both; just the element's own department depends on who is signed in.
TEST_P(NewElementDepartmentTest, NewElementTakesTheMakersDepartment)
{
    const bool fileOwner = GetParam();
    auto scene = addScene(QStringLiteral("12"));
    auto props = addDepartment(QStringLiteral("Props"));
    auto wardrobe = addDepartment(QStringLiteral("Wardrobe"));
    addToScene(scene, wardrobe, 1);
    addToScene(scene, props, 2);
    const QString user =
        fileOwner ? creatorUUID()
                  : addParticipant(QStringLiteral("Pia"), props->departmentUUID())->participantUUID();
    // The strip names Pia as its owner and no department. The file owner's run adds none, so the
    // runs differ in the strip as well as in the user.
    if (!fileOwner)
        addStrip(scene, user, QString());
    Document *document = openBuilt();
    auto *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    // Has to come before the click: the element made by Save takes its department from the user
    // signed in at that moment.
    signIn(document, user);
    auto *breakdown = breakdownOf(window);
    runner().answerWith([&](const ModalRequest &request) {
        auto *departments = request.widget->findChild<QListWidget *>(QStringLiteral("tvDepartments"));
        // Wardrobe is ticked as well, and first, so a sheet that stamped the element with a ticked
        // department instead of the maker's would be noticed.
        tickListRowsTitled(departments, QStringLiteral("Wardrobe"));
        tickListRowsTitled(departments, QStringLiteral("Props"));
        request.widget->findChild<QLineEdit *>(QStringLiteral("tfElement"))->setText(QStringLiteral("Shawl"));
        request.widget->findChild<QPushButton *>(QStringLiteral("cmdSave"))->click();
        return 1;
    });
    ASSERT_TRUE(clickButton(breakdown, 0, QStringLiteral("cmdAddElement")));
    const auto elements = stored<Element>(document);
    ASSERT_EQ(elements.size(), 1);
    EXPECT_EQ(elements.front()->departmentUUID(), fileOwner ? QString() : props->departmentUUID());
    EXPECT_EQ(stored<ElementDepartment>(document).size(), 2);
    // The scene has both ticked departments, so the one element is placed 1 x 2 = 2 times.
    EXPECT_EQ(stored<StripDepartmentElement>(document).size(), 2);
}

// The character window's add button opens the sheet for the character: every department for the file owner,
// none ticked, no characters or script text; Save gives the element to the character in each department
// ticked and places it in every scene of the character that has the department, once; a pair the character
// has already is passed over with all its scenes. One notice of each kind follows the save.
TEST_F(BreakdownEditsTest, CharacterModeFromTheCharacterWindow)
{
    auto first = addScene(QStringLiteral("12"));
    auto second = addScene(QStringLiteral("13"));
    auto third = addScene(QStringLiteral("14"));
    auto props = addDepartment(QStringLiteral("Props"));
    auto wardrobe = addDepartment(QStringLiteral("Wardrobe"));
    auto coat = addElement(wardrobe, QStringLiteral("Coat"));
    // Scenes 12 and 13 get wardrobe, 12 and 14 get props. Since only Wardrobe is ticked later,
    // scene 12 also shows that a department left unticked receives no element.
    addToScene(first, wardrobe, 1);
    addToScene(first, props, 2);
    addToScene(second, wardrobe, 1);
    // The third scene has no wardrobe: it gets nothing.
    addToScene(third, props, 1);
    auto mary = addCharacter(QStringLiteral("MARY"), QStringLiteral("1"));
    // MARY is in all three scenes, so when scene 14 gets nothing it is for its departments and not
    // because she is absent.
    putInScene(mary, first);
    putInScene(mary, second);
    putInScene(mary, third);
    Document *document = openBuilt();
    auto *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    auto *breakdown = breakdownOf(window);
    const int maryRow = rowOf(breakdown, QStringLiteral("1 MARY"));
    ASSERT_TRUE(clickButton(breakdown, maryRow, QStringLiteral("cmdEditCharacter")));
    auto *characterWindow = document->windowControllerOfType<CharacterWindowController>(
        [&](CharacterWindowController *c) { return c->characterUUID() == mary->characterUUID(); });
    ASSERT_NE(characterWindow, nullptr);
    CharacterViewController *character = characterWindow->characterViewController();

    // Made after the character window is open and before the first save, so they count nothing of
    // the setup. They live on to the end of the test and would count notices of the second save
    // too.
    NoticeCounter sceneElements(QXStripCharacterElementsChangedNotification);
    NoticeCounter characterElements(QXCharacterElementsChangedNotification);
    QStringList departments;
    QStringList characters;
    // Starts as true so that the check below fails if the answer never runs.
    bool scriptTextShown = true;
    runner().answerWith([&](const ModalRequest &request) {
        EXPECT_EQ(request.name, QStringLiteral("addElementViewController"));
        auto *list = request.widget->findChild<QListWidget *>(QStringLiteral("tvDepartments"));
        departments = listTexts(list);
        for (int i = 0; i < list->count(); ++i)
            EXPECT_EQ(list->item(i)->checkState(), Qt::Unchecked);
        characters = listTexts(request.widget->findChild<QListWidget *>(QStringLiteral("tvCharacters")));
        // isVisibleTo() tells whether the field would show once the sheet does, so the result does
        // not depend on the sheet being on screen.
        scriptTextShown = request.widget->findChild<QLineEdit *>(QStringLiteral("tfScriptText"))
                              ->isVisibleTo(request.widget);
        // Ticking a department reads the element list anew, so it comes before the tick on Coat,
        // which could otherwise be lost or not be found under its department.
        tickListRowsTitled(list, QStringLiteral("Wardrobe"));
        auto *elements = request.widget->findChild<QListView *>(QStringLiteral("tvElements"));
        tickListRowsTitled(elements, QStringLiteral("Coat"));
        // A comma parts titles: this one text makes two new elements, Gloves and Scarf, beside the
        // ticked Coat.
        request.widget->findChild<QLineEdit *>(QStringLiteral("tfElement"))
            ->setText(QStringLiteral("Gloves,Scarf"));
        request.widget->findChild<QPushButton *>(QStringLiteral("cmdSave"))->click();
        return 1;
    });
    character->cmdAddCharacterElement->click();
    // Runs the deletions put off with deleteLater(), which otherwise wait until control is back in
    // an event loop, so they are done before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The test adds just Props and Wardrobe; Continuity is in the production without being added
    // here.
    EXPECT_EQ(departments, QStringList({"Continuity", "Props", "Wardrobe"}));
    EXPECT_TRUE(characters.isEmpty());
    EXPECT_FALSE(scriptTextShown);

    const auto given = stored<CharacterElementDepartment>(document);
    EXPECT_EQ(given.size(), 3) << "Coat, Gloves and Scarf, each in wardrobe";
    for (const auto &record : given) {
        EXPECT_EQ(record->characterUUID(), mary->characterUUID());
        EXPECT_EQ(record->departmentUUID(), wardrobe->departmentUUID());
        EXPECT_EQ(record->departmentOwnerUUID(), QString()) << "the file owner stamps no department";
    }
    const auto placed = stored<StripDepartmentElement>(document);
    EXPECT_EQ(placed.size(), 6) << "three elements in the two scenes with wardrobe";
    for (const auto &record : placed) {
        EXPECT_EQ(record->characterUUID(), mary->characterUUID());
        EXPECT_NE(record->sceneUUID(), third->sceneUUID());
    }
    // Three character records and six placements were written, yet each kind of notice came once:
    // they are sent for a save, not for a record.
    EXPECT_EQ(sceneElements.count, 1);
    EXPECT_EQ(characterElements.count, 1);
    // The notice carries the character's UUID as a QString, which is the type NoticeCounter
    // collects.
    EXPECT_EQ(sceneElements.objects, QStringList({mary->characterUUID()}));
    // The window's Character Elements list shows them at once, under their department.
    QStringList listed;
    // Read from the model with no refresh asked for by the test, so the window has to have updated
    // itself after the save.
    const QAbstractItemModel *shown = character->tvCharacterElements->model();
    for (int row = 0; row < shown->rowCount(); ++row)
        listed << shown->index(row, 0).data().toString();
    EXPECT_EQ(listed, QStringList({"Wardrobe", "Coat", "Gloves", "Scarf"}));

    // Coat again: the character has it, so nothing is written for it.
    runner().answerWith([&](const ModalRequest &request) {
        tickListRowsTitled(request.widget->findChild<QListWidget *>(QStringLiteral("tvDepartments")),
                           QStringLiteral("Wardrobe"));
        tickListRowsTitled(request.widget->findChild<QListView *>(QStringLiteral("tvElements")),
                           QStringLiteral("Coat"));
        request.widget->findChild<QPushButton *>(QStringLiteral("cmdSave"))->click();
        return 1;
    });
    character->cmdAddCharacterElement->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Both totals stand where the first save left them, 3 and 6, so Coat was neither given again
    // nor placed again in scenes 12 and 13.
    EXPECT_EQ(stored<CharacterElementDepartment>(document).size(), 3);
    EXPECT_EQ(stored<StripDepartmentElement>(document).size(), 6);
    EXPECT_EQ(sceneElements.count, 1) << "no scene element was written";
}

// Character mode for users who are not the file owner: the one department row is their own; one without a
// department gets no row and Save refuses.
TEST_F(BreakdownEditsTest, CharacterModeForDepartmentUsers)
{
    auto scene = addScene(QStringLiteral("12"));
    auto props = addDepartment(QStringLiteral("Props"));
    // A department Pia does not belong to, so a sheet that listed all departments to her would
    // show more than the one row expected.
    addDepartment(QStringLiteral("Wardrobe"));
    addToScene(scene, props, 1);
    auto mary = addCharacter(QStringLiteral("MARY"), QStringLiteral("1"));
    putInScene(mary, scene);
    auto pia = addParticipant(QStringLiteral("Pia"), props->departmentUUID());
    auto nobody = addParticipant(QStringLiteral("Ned"));
    Document *document = openBuilt();
    auto production = document->currentProduction();

    // One user to sign in, the permission department to give them, and what the sheet should then
    // show: its department rows and the refusal text, which is empty where Save should go through.
    struct Case {
        QString user;
        QString permissions;
        QStringList rows;
        QString refusal;
    };
    for (const Case &c :
         {Case{pia->participantUUID(), props->departmentUUID(), {"Props"}, {}},
          Case{nobody->participantUUID(), {}, {}, "Please select at least one department."}}) {
        signIn(document, c.user);
        // Set on the signed-in participant after signIn(), as that call decides whom currentUser()
        // returns. It is not saved to the file.
        production->currentUser()->setPermissionsDepartmentUUID(c.permissions);
        // Each case gets a new sheet, opened without a window. It is given a character and no
        // scene or strip department, which puts it in character mode.
        AddElementViewController sheet;
        sheet.setProduction(production);
        sheet.setCharacter(production->getCharacterForUUID(mary->characterUUID()));
        QStringList rows;
        QString message;
        // One function answers both dialogs and tells them apart by name: the sheet is filled in
        // and saved, any other request just leaves its message text.
        const auto answer = [&](const ModalRequest &request) {
            if (request.name == QStringLiteral("addElementViewController")) {
                auto *list = request.widget->findChild<QListWidget *>(QStringLiteral("tvDepartments"));
                rows = listTexts(list);
                // Ned's list has no rows, and item(0) would then be a null pointer.
                if (list->count())
                    list->item(0)->setCheckState(Qt::Checked);
                request.widget->findChild<QLineEdit *>(QStringLiteral("tfElement"))
                    ->setText(QStringLiteral("Pipe"));
                request.widget->findChild<QPushButton *>(QStringLiteral("cmdSave"))->click();
            } else {
                message = request.message;
            }
            return 1;
        };
        // The sheet, and for a refusal its message.
        runner().answerWith(answer);
        // A refused Save asks a second dialog, the message, so a second answer has to be waiting
        // for it before the sheet is presented.
        if (!c.refusal.isEmpty())
            runner().answerWith(answer);
        sheet.presentAsSheet(nullptr, [] {});
        // Nothing left over means that every dialog expected was asked: one for Pia, two for Ned.
        EXPECT_EQ(runner().pendingAnswers(), 0);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(message, c.refusal);
    }
    const auto elements = stored<Element>(document);
    ASSERT_EQ(elements.size(), 1) << "only Pia's save wrote";
    EXPECT_EQ(elements.front()->departmentUUID(), props->departmentUUID());
    const auto given = stored<CharacterElementDepartment>(document);
    ASSERT_EQ(given.size(), 1);
    // A department user's record carries their own department as its owner, where the file owner's
    // records in the test before carry an empty one.
    EXPECT_EQ(given.front()->departmentOwnerUUID(), props->departmentUUID());
}

// Open sheets retitle an element renamed elsewhere.
TEST_F(BreakdownEditsTest, AddElementSheetFollowsRetitledElements)
{
    auto scene = addScene(QStringLiteral("12"));
    auto props = addDepartment(QStringLiteral("Props"));
    auto sceneProps = addToScene(scene, props, 1);
    auto lantern = addElement(props, QStringLiteral("Lantern"));
    place(sceneProps, lantern);
    addElement(props, QStringLiteral("Axe"));
    Document *document = openBuilt();
    auto production = document->currentProduction();
    // A scene of one department ticks the user's own: the owner works in props.
    production->currentUser()->setDepartmentUUID(props->departmentUUID());
    // The sheet is a local of the test, so it outlives its answer and its list can still be read
    // and updated below.
    AddElementViewController sheet;
    sheet.setProduction(production);
    sheet.setScene(production->getSceneForUUID(scene->sceneUUID()));
    sheet.setStripDepartment(production->getStripDepartmentForUUID(sceneProps->stripDepartmentUUID()));
    // Returns without clicking Save, so the sheet is filled but writes nothing.
    runner().answerWith([](const ModalRequest &) { return 0; });
    sheet.presentAsSheet(nullptr, [] {});
    ASSERT_EQ(listTexts(sheet.tvElements),
              QStringList({"Selected Department(s) Elements", "Axe", "Lantern"}));
    auto renamed = production->getElementForUUID(lantern->elementUUID());
    renamed->setTitle(QStringLiteral("Storm Lantern"));
    // The new title is not saved. The posted notice, with the element as its object, is what makes
    // the sheet take it over.
    NotificationCenter::defaultCenter().post(QXElementTitleChangedNotification, renamed);
    EXPECT_EQ(listTexts(sheet.tvElements),
              QStringList({"Selected Department(s) Elements", "Axe", "Storm Lantern"}));
}
