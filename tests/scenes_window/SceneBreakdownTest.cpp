/*
 * Drives the breakdown tab through a real scene window and checks three things against each other:
 * the rows shown, the records stored and the script's highlights. A test inserts its records,
 * opens the document, and then acts on the breakdown controller or clicks in the window. Sheets
 * are handled by callbacks queued on the runner before the action that opens the sheet; the
 * callback plays the user, copies what it saw into locals, and ends the sheet with Save or Cancel.
 * The checks on those locals follow once the action has returned. A queue with no pending answers
 * shows that the callback really ran.
 */
#include "BreakdownFixture.h"

#include "breakdown/AddElementViewController.h"
#include "breakdown/DepartmentBreakdownViewController.h"
#include "breakdown/EditElementViewController.h"
#include "lining/SceneScriptViewController.h"
#include "lining/ScriptTextView.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/Element.h"
#include "platform/data/records/ElementDepartment.h"
#include "platform/data/records/ElementLink.h"
#include "platform/data/records/ElementScriptPart.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/StripDepartment.h"
#include "platform/data/records/StripDepartmentElement.h"
#include "platform/data/records/StripScriptPart.h"
#include "platform/data/records/StripScriptPartSelection.h"
#include "support/ListRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

// The breakdown tab of the scene window: its rows, the add-element and edit-element sheets.
class SceneBreakdownTest : public BreakdownWindowTest {
protected:
    // Makes the character and, in a second record, its link to the scene. The link is what puts
    // the character among the scene's rows, so a character inserted without it belongs to no
    // scene.
    std::shared_ptr<Character> addCharacter(const std::shared_ptr<Scene> &scene, const QString &name,
                                            const QString &number)
    {
        auto character = b().insert<Character>([&](Character &c) {
            c.setCharacterName(name);
            c.setCharacterNumber(number);
        });
        b().insert<CharacterInScene>([&](CharacterInScene &l) {
            l.setSceneUUID(scene->sceneUUID());
            l.setCharacterUUID(character->characterUUID());
            l.setCharacterInSceneType(1);
        });
        return character;
    }
};

// The scene's departments in their order, each with its elements by title, its notes under "Notes"; then
// the characters by number. Another user's private note is not shown.
TEST_F(SceneBreakdownTest, RowsOfAScene)
{
    auto scene = addScene(QStringLiteral("12"));
    auto props = addDepartment(QStringLiteral("Props"));
    auto wardrobe = addDepartment(QStringLiteral("Wardrobe"));
    // Wardrobe is created second but placed first, so the expected rows show the order held by the
    // scene and neither the order of creation nor the alphabet.
    auto sceneWardrobe = addToScene(scene, wardrobe, 1);
    auto sceneProps = addToScene(scene, props, 2);
    place(sceneProps, addElement(props, QStringLiteral("Lantern")), QStringLiteral("lit"));
    place(sceneProps, addElement(props, QStringLiteral("Axe")));
    place(sceneWardrobe, addElement(wardrobe, QStringLiteral("Red Coat")));
    b().insert<Note>([&](Note &n) {
        n.setEntityUUID(sceneProps->stripDepartmentUUID());
        n.setNote(QStringLiteral("Check the wick"));
    });
    // Private and owned by a user other than the current one. It hangs on the same scene
    // department as the note before it, so those two fields are what keeps it out of the rows.
    b().insert<Note>([&](Note &n) {
        n.setEntityUUID(sceneProps->stripDepartmentUUID());
        n.setNote(QStringLiteral("secret"));
        n.setPrivateFlag(true);
        n.setNoteOwnerUUID(QStringLiteral("someone else"));
    });
    // The numbers are compared as numbers: as text "10" would sort before "2", while the rows
    // expect "2 JOHN" first.
    addCharacter(scene, QStringLiteral("MARY"), QStringLiteral("10"));
    addCharacter(scene, QStringLiteral("JOHN"), QStringLiteral("2"));
    auto bare = addScene(QStringLiteral("13"));
    Document *document = openBuilt();
    auto *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    showTab(window, QStringLiteral("breakdownTab"));
    auto *breakdown = window->departmentBreakdownViewController();
    ASSERT_NE(breakdown, nullptr);
    // Rows count from 0 over headers and entries alike, and the checks below use these positions:
    // 0 and 2 are department headers, 1 is an element, 7 is the characters divider and 8 is "2
    // JOHN". A new row in the fixture data shifts them.
    EXPECT_EQ(rowTexts(breakdown),
              QStringList({"Wardrobe", "Red Coat", "Props", "Axe", "Lantern\nlit", "Notes", "Check the wick",
                           "Characters", "2 JOHN", "10 MARY"}));
    EXPECT_TRUE(breakdown->view()->isVisibleTo(window->tbBreakdownTabs));
    // Headers and the divider offer their add buttons.
    EXPECT_TRUE(breakdown->buttonsOfRow(0).contains(QStringLiteral("cmdAddElement")));
    EXPECT_TRUE(breakdown->buttonsOfRow(7).contains(QStringLiteral("cmdAdd")));
    EXPECT_FALSE(breakdown->buttonsOfRow(1).contains(QStringLiteral("cmdAddElement")));
    EXPECT_TRUE(breakdown->isGroupRow(2));
    EXPECT_FALSE(breakdown->shouldSelectRow(8)) << "character rows are not selectable";

    // The next scene: the breakdown follows it; a scene without breakdown shows only the divider.
    window->setScene(document->currentProduction()->getSceneForUUID(bare->sceneUUID()));
    EXPECT_EQ(rowTexts(breakdown), QStringList({"Characters"}));
}

// The breakdown is filled while its tab is on screen: a window given its scene before it shows fills it when
// it shows; out of sight behind another tab it keeps its rows until its tab shows again, then shows the
// scene the window holds then.
TEST_F(SceneBreakdownTest, TheBreakdownCatchesUpWhenItsTabShows)
{
    auto first = addScene(QStringLiteral("12"));
    auto second = addScene(QStringLiteral("13"));
    auto props = addDepartment(QStringLiteral("Props"));
    place(addToScene(first, props, 1), addElement(props, QStringLiteral("Lantern")));
    auto wardrobe = addDepartment(QStringLiteral("Wardrobe"));
    place(addToScene(second, wardrobe, 1), addElement(wardrobe, QStringLiteral("Coat")));
    Document *document = openBuilt();
    // Hands the window its scene before it is on screen, unlike openRow in the other tests, to
    // cover the filling that waits for the window to show.
    document->showScene(first->sceneUUID());
    auto *window = document->windowControllerOfType<SceneWindowController>();
    ASSERT_NE(window, nullptr);
    auto *breakdown = window->departmentBreakdownViewController();
    ASSERT_NE(breakdown, nullptr);
    EXPECT_EQ(rowTexts(breakdown), QStringList({"Props", "Lantern", "Characters"}));

    showTab(window, QStringLiteral("shotsTab"));
    // The window changes its scene at once while the hidden breakdown keeps the old rows, so
    // between here and the tab's return the two disagree on purpose.
    window->sceneNext(nullptr);
    EXPECT_EQ(window->scene()->sceneUUID(), second->sceneUUID());
    EXPECT_EQ(rowTexts(breakdown), QStringList({"Props", "Lantern", "Characters"})) << "out of sight";
    showTab(window, QStringLiteral("breakdownTab"));
    EXPECT_EQ(rowTexts(breakdown), QStringList({"Wardrobe", "Coat", "Characters"}));
    EXPECT_TRUE(breakdown->view()->isVisibleTo(window->tbBreakdownTabs));
}

// Next lays the script out afresh for the next scene: its own text in views of its own, its own breakdown
// highlights only (none carried from the scene before, even one at the first letter), nothing marked,
// nothing left over from a longer scene, and the top of the script in view; Previous brings the first
// scene back as it was.
TEST_F(SceneBreakdownTest, NextAndPreviousShowEachScenesOwnScriptAtTheTop)
{
    auto first = addScene(QStringLiteral("1"));
    QList<std::shared_ptr<ScriptPart>> firstParts;
    // Forty paragraphs make the scene taller than its pane, which the scrolling checks need, and
    // far longer than the two-part scene after it, so that views left over would be noticed.
    for (int i = 0; i < 40; ++i)
        firstParts << b().addScriptPart(first, 2,
                                        QStringLiteral("A lantern swings over the yard, %1.").arg(i));
    auto second = addScene(QStringLiteral("2"));
    auto secondHeading = b().addScriptPart(second, 1, QStringLiteral("INT. DINER - NIGHT"));
    auto secondAction = b().addScriptPart(second, 2, QStringLiteral("She hangs her coat by the door."));
    auto props = addDepartment(QStringLiteral("Props"));
    auto wardrobe = addDepartment(QStringLiteral("Wardrobe"));
    // Ties a range of a script part to the element of a given use, which makes the script
    // highlight it. The range counts characters in the text as shown, including the scene number
    // before the first part.
    const auto link = [&](const std::shared_ptr<StripDepartmentElement> &use,
                          const std::shared_ptr<ScriptPart> &part, qint64 location, qint64 length) {
        b().insert<ElementScriptPart>([&](ElementScriptPart &l) {
            l.setElementUUID(use->elementUUID());
            l.setScriptPartUUID(part->scriptPartUUID());
            l.setRangeLocation(location);
            l.setRangeLength(length);
        });
    };
    // "1 A lantern": the whole start of scene 1's first paragraph is marked.
    link(place(addToScene(first, props, 1), addElement(props, QStringLiteral("Lantern"))), firstParts[0], 0,
         11);
    // "coat" in scene 2's action.
    link(place(addToScene(second, wardrobe, 1), addElement(wardrobe, QStringLiteral("Coat"))), secondAction,
         14, 4);
    Document *document = openBuilt();
    auto *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    // The geometry and scroll range read below exist once the window has a size and its layout has
    // run, hence the resize, the show and the turn of the event loop.
    window->window()->resize(1100, 700);
    window->window()->show();
    QCoreApplication::processEvents();

    // Collects the visible text views from the widget tree instead of asking the controller, so a
    // view the controller has dropped but left on screen is still counted.
    const auto shownViews = [&] {
        QList<ScriptTextView *> shown;
        const QWidget *script = window->sceneScriptViewController()->view();
        for (auto *view : script->findChildren<ScriptTextView *>())
            if (view->isVisibleTo(script))
                shown << view;
        return shown;
    };
    const auto texts = [&] {
        QStringList list;
        for (ScriptTextView *view : window->sceneScriptViewController()->scriptTextViews())
            list << view->string();
        return list;
    };
    SceneScriptViewController *script = window->sceneScriptViewController();
    ASSERT_EQ(script->scriptTextViews().size(), 40);
    EXPECT_EQ(script->scriptTextViews()[0]->backgroundColorAt(0), namedColor(korvaneYellow));
    // The bar belongs to the scroll area and not to the widget inside it, so the pointer stays
    // good while the scenes change.
    QScrollBar *scroll = window->scrScript->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0) << "the first scene is taller than its pane";
    // Scrolled to the end first, so that the value 0 after Next proves a return to the top and not
    // a bar that was never moved.
    scroll->setValue(scroll->maximum());

    QTest::mouseClick(window->cmdSceneNext, Qt::LeftButton);
    ASSERT_EQ(window->scene()->sceneUUID(), second->sceneUUID());
    // Asked for again after the scene change, so the checks hold whether or not the window keeps
    // the same controller.
    script = window->sceneScriptViewController();
    EXPECT_EQ(texts(), QStringList({"2 INT. DINER - NIGHT", "She hangs her coat by the door."}));
    EXPECT_EQ(shownViews().size(), 2) << "no view of the longer scene is left in sight";
    EXPECT_EQ(window->scrScript->widget(), script->view());
    EXPECT_EQ(scroll->value(), 0);
    // QRect::bottom() is the last row of pixels inside the view, so adding 11 leaves a margin of
    // 10. A view at y 50 with height 20 has its bottom at 69, and the script is then 80 high.
    EXPECT_EQ(script->view()->height(), script->scriptTextViews().last()->geometry().bottom() + 11);
    // Only "coat" is marked, in black on yellow; the rest is in the plain text colour, with no background.
    const ScriptTextView *heading = script->scriptTextViews()[0];
    const ScriptTextView *action = script->scriptTextViews()[1];
    // Goes over every letter, since a highlight carried over from scene 1 would cover part of the
    // heading and not the whole. An invalid colour means that no background is set.
    for (qint64 i = 0; i < heading->string().size(); ++i)
        EXPECT_FALSE(heading->backgroundColorAt(i).isValid()) << i;
    for (qint64 i = 0; i < action->string().size(); ++i) {
        // The linked range starts at 14 and is 4 long, so it covers the letters 14 to 17, and 18
        // is the first one after it.
        const bool coat = i >= 14 && i < 18;
        EXPECT_EQ(action->backgroundColorAt(i).isValid(), coat) << i;
        if (coat) {
            EXPECT_EQ(action->foregroundColorAt(i), QColor(Qt::black)) << i;
        }
    }
    EXPECT_FALSE(heading->inEditMode());
    EXPECT_TRUE(heading->isSelectable());
    EXPECT_FALSE(heading->drawsBackground());
    // No text was selected by hand here: the range linked to the element is reported as the
    // selection once the scene is laid out.
    ASSERT_EQ(script->selectedScriptParts().size(), 1);
    EXPECT_EQ(script->selectedScriptParts()[0]->scriptPartUUID(), secondAction->scriptPartUUID());
    EXPECT_EQ(script->selectedScriptParts()[0]->scriptPartSelections[0]->selectedText(), "coat");
    // Each view answers for its own part: a click in edit mode selects scene 2's heading.
    QTest::mouseClick(window->cmdEditScript, Qt::LeftButton);
    ASSERT_TRUE(heading->inEditMode());
    // The point lies near the top left of the view, in its first line of text.
    QTest::mouseClick(script->scriptTextViews()[0]->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    // This is the colour of the whole view, which marks the part as selected in edit mode. The
    // breakdown highlights are read letter by letter with backgroundColorAt instead.
    EXPECT_EQ(script->scriptTextViews()[0]->backgroundColor(), namedColor(korvaneYellow));
    EXPECT_TRUE(script->scriptTextViews()[0]->drawsBackground());
    EXPECT_FALSE(script->scriptTextViews()[1]->drawsBackground());
    // The same button leaves edit mode again, so that going back to scene 1 starts from plain
    // reading.
    QTest::mouseClick(window->cmdEditScript, Qt::LeftButton);

    QTest::mouseClick(window->cmdScenePrevious, Qt::LeftButton);
    ASSERT_EQ(window->scene()->sceneUUID(), first->sceneUUID());
    script = window->sceneScriptViewController();
    ASSERT_EQ(script->scriptTextViews().size(), 40);
    EXPECT_EQ(shownViews().size(), 40);
    EXPECT_EQ(texts().first(), "1 A lantern swings over the yard, 0.");
    EXPECT_EQ(texts().last(), "A lantern swings over the yard, 39.");
    EXPECT_EQ(script->scriptTextViews()[0]->backgroundColorAt(0), namedColor(korvaneYellow));
    // The range 0 to 10 covers "1 A lantern", so 11 is the first letter that must be plain.
    // Together with the check at 0 this pins the range's end.
    EXPECT_FALSE(script->scriptTextViews()[0]->backgroundColorAt(11).isValid());
    EXPECT_FALSE(script->scriptTextViews()[1]->backgroundColorAt(0).isValid());
    EXPECT_EQ(scroll->value(), 0);
    EXPECT_FALSE(script->scriptTextViews()[0]->inEditMode());
}

// Adding an element from two words selected in one part: two element script parts in selection order, the
// department of the pressed header ticked; Save makes one element per title, placed in the scene department,
// clears the selection and refreshes the breakdown.
TEST_F(SceneBreakdownTest, AddElementFromSelectedText)
{
    auto scene = addScene(QStringLiteral("12"));
    auto part = b().addScriptPart(scene, 1, QStringLiteral("She lifts the red hat and an old  coat."));
    auto props = addDepartment(QStringLiteral("Props"));
    auto wardrobe = addDepartment(QStringLiteral("Wardrobe"));
    addToScene(scene, props, 1);
    auto sceneWardrobe = addToScene(scene, wardrobe, 2);
    Document *document = openBuilt();
    auto *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    auto *breakdown = window->departmentBreakdownViewController();
    ASSERT_NE(breakdown, nullptr);
    selectScriptText(window, part->scriptPartUUID(), {{14, 7, "red hat"}, {26, 9, "old  coat"}});

    // Filled by the callback while the sheet is open and checked after it has ended.
    QStringList departmentsTicked;
    QString proposed;
    RecordList<ElementScriptPart> parts;
    runner().answerWith([&](const ModalRequest &request) {
        EXPECT_EQ(request.name, QStringLiteral("addElementViewController"));
        auto *sheet = window->addElementViewController();
        parts = sheet->elementScriptParts();
        auto *departments = request.widget->findChild<QListWidget *>(QStringLiteral("tvDepartments"));
        for (int i = 0; i < departments->count(); ++i)
            if (departments->item(i)->checkState() == Qt::Checked)
                departmentsTicked << departments->item(i)->text();
        proposed = request.widget->findChild<QLineEdit *>(QStringLiteral("tfElement"))->text();
        // Typed once, but expected below on both of the uses that Save makes.
        request.widget->findChild<QLineEdit *>(QStringLiteral("tfNotes"))->setText(QStringLiteral("worn"));
        request.widget->findChild<QPushButton *>(QStringLiteral("cmdSave"))->click();
        return 0;
    });
    // Found by its text, so the test does not depend on how many rows stand above the header.
    breakdown->addElementForRow(rowOf(breakdown, QStringLiteral("Wardrobe")));
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts.at(0)->selectedText(), QStringLiteral("red hat"));
    EXPECT_EQ(parts.at(1)->rangeLocation(), 26);
    EXPECT_EQ(departmentsTicked, QStringList({"Wardrobe"}));
    // Each selected range becomes one title with capitals at the start of its words, the double
    // space in "old  coat" is reduced to one, and the titles are joined by a comma without a
    // space.
    EXPECT_EQ(proposed, QStringLiteral("Red Hat,Old Coat"));
    EXPECT_EQ(runner().pendingAnswers(), 0);

    // Asked for in title order, which puts "Old Coat" first although "red hat" was selected first.
    const auto elements = stored<Element>(document, {}, {}, QStringLiteral("Title"));
    ASSERT_EQ(elements.size(), 2);
    EXPECT_EQ(elements.at(0)->title(), QStringLiteral("Old Coat"));
    EXPECT_EQ(elements.at(1)->title(), QStringLiteral("Red Hat"));
    // Two elements with two ranges each make four records; a range is not kept for just the
    // element whose words it covers.
    EXPECT_EQ(stored<ElementScriptPart>(document).size(), 4) << "each new element gets both ranges";
    const auto placed = stored<StripDepartmentElement>(document);
    ASSERT_EQ(placed.size(), 2);
    for (const auto &e : placed) {
        EXPECT_EQ(e->stripDepartmentUUID(), sceneWardrobe->stripDepartmentUUID());
        EXPECT_EQ(e->notes(), QStringLiteral("worn"));
    }
    EXPECT_TRUE(window->sceneScriptViewController()->selectedScriptParts().empty());
    EXPECT_EQ(rowTexts(breakdown),
              QStringList({"Props", "Wardrobe", "Old Coat\nworn", "Red Hat\nworn", "Characters"}));
    // The pressed header's department is held by the window while the sheet needs it and must be
    // gone afterwards, or a later sheet could start from it.
    EXPECT_EQ(window->addElementForStripDepartment(), nullptr);
}

// Typed titles against listed elements, a cancel, and the two refusals: each case's writes.
TEST_F(SceneBreakdownTest, AddElementSaveCases)
{
    // One save of the sheet. The setting chooses between splitting the typed text at commas ("N")
    // and taking it as one title ("Y"). The two counts are what the save must add: elements new to
    // the case's own department, and uses in the case's own scene. An alert text marks a save that
    // is refused; where it is empty the save must go through.
    struct Case {
        const char *name;
        QString setting;
        QString typed;
        bool tickDepartment;
        int newElements;
        int placements;
        QString alert;
    };
    // The cases run in this order in one document, and an element made by one is visible to the
    // next. In the first, "Hat,Coat" splits into "Coat", which is listed, and "Hat", which is
    // made: one new element and two uses. In the fourth, "Hat, Coat" is kept whole as a single new
    // title, so one element and one use.
    const Case cases[] = {
        {"a listed title ticks its element", "N", "Hat,Coat", true, 1, 2, {}},
        // " Coat" with its space matches nothing; "Hat", made by the case before and listed among the other
        // elements, is placed instead of made twice
        {"a spaced piece matches nothing", "N", "Hat, Coat", true, 1, 2, {}},
        {"as one, case ignored", "Y", "COAT", true, 0, 1, {}},
        {"as one makes a single element", "Y", "Hat, Coat", true, 1, 1, {}},
        {"no department", "N", "Hat", false, 0, 0, "Please select at least one department."},
        {"no element", "N", "  ", true, 0, 0, "Please enter the element."},
    };
    // One scene per case, each with a department of its own holding a "Coat".
    QList<std::shared_ptr<StripDepartment>> sceneDepartments;
    QList<std::shared_ptr<Department>> departments;
    int number = 1;
    // Scene 1 gets "Wardrobe 1", scene 2 gets "Wardrobe 2" and so on; the number rises after its
    // second use. The index of a case is thereby also the row of its scene in the document and its
    // place in both lists.
    for (const Case &c : cases) {
        auto scene = addScene(QString::number(number));
        auto department = addDepartment(QStringLiteral("Wardrobe %1").arg(number++));
        departments << department;
        sceneDepartments << addToScene(scene, department, 1);
        addElement(department, QStringLiteral("Coat"));
        Q_UNUSED(c);
    }
    Document *document = openBuilt();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        // Set before the sheet is opened, and set again for each case because the production keeps
        // the value from the case before.
        document->currentProduction()->setSettingValueForKey(
            c.setting, QStringLiteral("KORVANESaveMultipleItemsAsOneElement"));
        auto *window = openRow(document, i);
        ASSERT_NE(window, nullptr);
        auto *breakdown = window->departmentBreakdownViewController();
        runner().answerWith([&](const ModalRequest &request) {
            auto *list = request.widget->findChild<QListWidget *>(QStringLiteral("tvDepartments"));
            list->item(0)->setCheckState(c.tickDepartment ? Qt::Checked : Qt::Unchecked);
            request.widget->findChild<QLineEdit *>(QStringLiteral("tfElement"))->setText(c.typed);
            // Queued before the click, because the alert comes up inside it and needs an answer
            // waiting.
            if (!c.alert.isEmpty())
                runner().answer(1);
            request.widget->findChild<QPushButton *>(QStringLiteral("cmdSave"))->click();
            if (!c.alert.isEmpty()) {
                EXPECT_EQ(runner().lastAsked().message, c.alert);
                // A refused save leaves the sheet open, so it has to be ended here.
                request.widget->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
            }
            return 0;
        });
        breakdown->addElementForRow(0);
        // The department lists its own element and, through their department links, the new ones (which
        // belong to no department when the file owner makes them).
        EXPECT_EQ(stored<Element>(
                      document,
                      QStringLiteral("DepartmentUUID = ? OR ElementUUID IN (SELECT ElementUUID FROM "
                                     "tblElementDepartment WHERE DepartmentUUID = ? AND DeletedFlag = 0)"),
                      {departments.at(i)->departmentUUID(), departments.at(i)->departmentUUID()})
                      .size(),
                  1 + c.newElements);
        EXPECT_EQ(stored<StripDepartmentElement>(document, QStringLiteral("StripDepartmentUUID = ?"),
                                                 {sceneDepartments.at(i)->stripDepartmentUUID()})
                      .size(),
                  c.placements);
        EXPECT_EQ(runner().pendingAnswers(), 0);
        // Closed so that the next case opens a window for its own scene.
        window->close();
    }
    // 2 + 2 + 1 + 1 from the four saves and nothing from the two refusals. The count over the
    // whole document also catches a use written into another case's scene.
    EXPECT_EQ(stored<StripDepartmentElement>(document).size(), 6);
}

// An element already in the department is not placed twice; a cancel keeps the selection and writes nothing.
TEST_F(SceneBreakdownTest, AddElementKeepsOnePlacementAndCancelKeepsSelection)
{
    auto scene = addScene(QStringLiteral("12"));
    auto wardrobe = addDepartment(QStringLiteral("Wardrobe"));
    auto sceneWardrobe = addToScene(scene, wardrobe, 1);
    place(sceneWardrobe, addElement(wardrobe, QStringLiteral("Hat")));
    Document *document = openBuilt();
    // A scene of one department ticks the user's own: the owner works in wardrobe.
    document->currentProduction()->currentUser()->setDepartmentUUID(wardrobe->departmentUUID());
    auto *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    auto *breakdown = window->departmentBreakdownViewController();
    // Written in lower case on purpose: the listed title is "Hat", so ticking it from the
    // selection has to ignore case.
    selectScriptText(window, QStringLiteral("part"), {{0, 3, "hat"}});
    QStringList ticked;
    runner().answerWith([&](const ModalRequest &request) {
        auto *elements = request.widget->findChild<QListView *>(QStringLiteral("tvElements"));
        // The list's rows include its section headers as well as elements, so the ticked rows are
        // picked out one by one.
        for (int i = 0; i < elements->model()->rowCount(); ++i)
            if (listRowTicked(elements, i))
                ticked << listRowText(elements, i);
        request.widget->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        return 0;
    });
    breakdown->addElementForRow(0);
    EXPECT_EQ(ticked, QStringList({"Hat"})) << "the selected text ticks the listed element";
    EXPECT_FALSE(window->sceneScriptViewController()->selectedScriptParts().empty());
    EXPECT_EQ(stored<StripDepartmentElement>(document).size(), 1);

    // Saves the sheet just as it opens. The department and the element come from the user's
    // department and from the selection that Cancel kept, so this Save tries to place the "Hat"
    // that is already there.
    runner().answerWith([&](const ModalRequest &request) {
        request.widget->findChild<QPushButton *>(QStringLiteral("cmdSave"))->click();
        return 0;
    });
    breakdown->addElementForRow(0);
    EXPECT_EQ(stored<StripDepartmentElement>(document).size(), 1);
    EXPECT_EQ(stored<Element>(document).size(), 1);
}

// A typed title that the list shows among the other elements (another department's) ticks that element: it
// is placed in the ticked department and no second element of that title is made. A title the list does
// not show makes one.
TEST_F(SceneBreakdownTest, ATypedTitleListedAmongTheOtherElementsMakesNoDuplicate)
{
    auto scene = addScene(QStringLiteral("12"));
    auto wardrobe = addDepartment(QStringLiteral("Wardrobe"));
    auto props = addDepartment(QStringLiteral("Props"));
    auto sceneWardrobe = addToScene(scene, wardrobe, 1);
    addToScene(scene, props, 2);
    auto lantern = addElement(props, QStringLiteral("Storm Lantern"));
    Document *document = openBuilt();
    auto *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    auto *breakdown = window->departmentBreakdownViewController();
    // Starts with a text the field will not hold, so a callback that never ran cannot pass for an
    // emptied field.
    QString typedLeft = QStringLiteral("unread");
    runner().answerWith([&](const ModalRequest &request) {
        auto *list = request.widget->findChild<QListWidget *>(QStringLiteral("tvDepartments"));
        // With Wardrobe alone ticked, the lantern of Props is listed among the other elements,
        // which is the case under test.
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(list->item(i)->text() == QStringLiteral("Wardrobe") ? Qt::Checked
                                                                                             : Qt::Unchecked);
        auto *title = request.widget->findChild<QLineEdit *>(QStringLiteral("tfElement"));
        title->setText(QStringLiteral("Storm Lantern,Oilskin Coat"));
        request.widget->findChild<QPushButton *>(QStringLiteral("cmdSave"))->click();
        // Read after Save but before the callback returns, while the sheet's widgets are still
        // there. The title that matched a listed element has been taken out of the field, and the
        // one to be made is left.
        typedLeft = title->text();
        return 0;
    });
    breakdown->addElementForRow(0);
    EXPECT_EQ(typedLeft, QStringLiteral("Oilskin Coat"));
    QStringList titles;
    for (const auto &e : stored<Element>(document))
        titles << e->title();
    // The records were read without asking for an order, so the titles are sorted before they are
    // compared.
    titles.sort();
    EXPECT_EQ(titles, QStringList({"Oilskin Coat", "Storm Lantern"}));
    const auto placed = stored<StripDepartmentElement>(document, QStringLiteral("StripDepartmentUUID = ?"),
                                                       {sceneWardrobe->stripDepartmentUUID()});
    QStringList placedTitles;
    // A use holds just the element's UUID, so its title is looked up among the stored elements.
    for (const auto &p : placed)
        for (const auto &e : stored<Element>(document))
            if (e->elementUUID() == p->elementUUID())
                placedTitles << e->title();
    placedTitles.sort();
    EXPECT_EQ(placedTitles, QStringList({"Oilskin Coat", "Storm Lantern"}));
    // The same UUID shows that the original record was used and not replaced by a new one with an
    // equal title.
    EXPECT_EQ(
        stored<Element>(document, QStringLiteral("Title = ?"), {lantern->title()}).front()->elementUUID(),
        lantern->elementUUID());
}

// A scene with a single department: the sheet opened from it ticks it, the user's own department or not, so
// that the user need not tick what the sheet was opened for. The sheet has no close box and keeps its size:
// Save or Cancel ends it.
TEST_F(SceneBreakdownTest, WithOneDepartmentTheDepartmentOpenedFromIsTicked)
{
    auto scene = addScene(QStringLiteral("12"));
    auto wardrobe = addDepartment(QStringLiteral("Wardrobe"));
    addToScene(scene, wardrobe, 1);
    Document *document = openBuilt();
    auto *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    auto *breakdown = window->departmentBreakdownViewController();
    // Both rounds expect the same tick, so it must come from the header pressed and not from the
    // user's department.
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own ? "the user's own department" : "another department");
        document->currentProduction()->currentUser()->setDepartmentUUID(own ? wardrobe->departmentUUID()
                                                                            : QString());
        // These start with values the checks reject, so the test fails if the callback does not
        // run.
        Qt::CheckState ticked = Qt::PartiallyChecked;
        bool closeBox = true, resizable = true;
        runner().answerWith([&](const ModalRequest &request) {
            auto *list = request.widget->findChild<QListWidget *>(QStringLiteral("tvDepartments"));
            EXPECT_EQ(list->count(), 1);
            ticked = list->item(0)->checkState();
            // Shown first, so the flags and size limits read next are those of the sheet as it
            // appears on screen.
            request.widget->show();
            closeBox = request.widget->windowFlags().testFlag(Qt::WindowCloseButtonHint);
            // Equal minimum and maximum sizes are what makes a widget impossible to resize.
            resizable = request.widget->minimumSize() != request.widget->maximumSize();
            request.widget->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
            return 0;
        });
        // The department row's + button, clicked as the user clicks it.
        const QRect plus = breakdown->buttonRectOfRow(0, QStringLiteral("cmdAddElement"));
        ASSERT_TRUE(plus.isValid());
        // The rectangle is in the coordinates of the table's viewport, so the click goes there and
        // not to the table itself.
        QTest::mouseClick(breakdown->tvDepartmentElements->viewport(), Qt::LeftButton, {}, plus.center());
        // Keeps the event loop running until the callback has been taken, for up to three seconds,
        // so the sheet need not open within the click.
        QTRY_COMPARE_WITH_TIMEOUT(runner().pendingAnswers(), 0, 3000);
        EXPECT_EQ(ticked, Qt::Checked);
        EXPECT_FALSE(closeBox);
        EXPECT_FALSE(resizable);
    }
}

// Editing an element: the sheet shows the element and its use; Save stores title and description on the
// element, notes and character on the scene's use, and redraws the row; Cancel stores nothing.
TEST_F(SceneBreakdownTest, EditElement)
{
    auto scene = addScene(QStringLiteral("12"));
    auto wardrobe = addDepartment(QStringLiteral("Wardrobe"));
    auto sceneWardrobe = addToScene(scene, wardrobe, 1);
    auto hat = addElement(wardrobe, QStringLiteral("Hat"), QStringLiteral("felt"));
    // "felt" belongs to the element and would show wherever it is used; "dusty" belongs to this
    // scene's use alone. The test keeps the two apart through the sheet and back to the records.
    auto use = place(sceneWardrobe, hat, QStringLiteral("dusty"));
    addCharacter(scene, QStringLiteral("MARY"), QStringLiteral("1"));
    Document *document = openBuilt();
    auto *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    auto *breakdown = window->departmentBreakdownViewController();
    const int row = rowOf(breakdown, QStringLiteral("Hat\ndusty"));
    ASSERT_GE(row, 0);

    // The first round changes the title and cancels, so the unchanged "Hat" afterwards shows that
    // typing alone does not reach the record.
    runner().answerWith([&](const ModalRequest &request) {
        EXPECT_EQ(request.name, QStringLiteral("EditElementViewController"));
        EXPECT_EQ(request.widget->findChild<QLineEdit *>(QStringLiteral("tfDescription"))->text(), "felt");
        request.widget->findChild<QLineEdit *>(QStringLiteral("tfTitle"))->setText(QStringLiteral("Bonnet"));
        request.widget->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        return 0;
    });
    breakdown->editSomething(row);
    EXPECT_EQ(document->currentProduction()->getElementForUUID(hat->elementUUID())->title(), "Hat");

    QStringList characters;
    runner().answerWith([&](const ModalRequest &request) {
        auto *combo = request.widget->findChild<QComboBox *>(QStringLiteral("cmbCharacter"));
        for (int i = 0; i < combo->count(); ++i)
            characters << combo->itemText(i);
        EXPECT_EQ(request.widget->findChild<QLineEdit *>(QStringLiteral("tfNotes"))->text(), "dusty");
        request.widget->findChild<QLineEdit *>(QStringLiteral("tfTitle"))->setText(QStringLiteral("Bonnet"));
        request.widget->findChild<QLineEdit *>(QStringLiteral("tfDescription"))
            ->setText(QStringLiteral("straw"));
        request.widget->findChild<QLineEdit *>(QStringLiteral("tfNotes"))->setText(QStringLiteral("clean"));
        // Entry 0 is the empty choice for no character, so 1 is MARY.
        combo->setCurrentIndex(1);
        request.widget->findChild<QPushButton *>(QStringLiteral("cmdSave"))->click();
        return 0;
    });
    // The row number is still right, because the cancelled sheet changed no rows.
    breakdown->editSomething(row);
    EXPECT_EQ(characters, QStringList({"", "MARY"}));
    auto production = document->currentProduction();
    EXPECT_EQ(production->getElementForUUID(hat->elementUUID())->title(), QStringLiteral("Bonnet"));
    EXPECT_EQ(production->getElementForUUID(hat->elementUUID())->description(), QStringLiteral("straw"));
    const auto uses = stored<StripDepartmentElement>(document);
    ASSERT_EQ(uses.size(), 1);
    EXPECT_EQ(uses.front()->notes(), QStringLiteral("clean"));
    EXPECT_FALSE(uses.front()->characterUUID().isEmpty());
    // The row holds the title, the notes and the character, one to a line, and it was redrawn in
    // place: it is read at the old index without reloading the tab.
    EXPECT_EQ(breakdown->textOfRow(row), QStringLiteral("Bonnet\nclean\nMARY"));
    EXPECT_EQ(window->editElementViewController(), nullptr);
}

// A scene character's remove button asks; "No" keeps the link, "Yes" deletes it, drops its row and tells of
// it. addCharacters: offers the characters not yet in the scene.
TEST_F(SceneBreakdownTest, RemoveAndAddCharacters)
{
    auto scene = addScene(QStringLiteral("12"));
    auto mary = addCharacter(scene, QStringLiteral("MARY"), QStringLiteral("1"));
    // Inserted without a link to the scene, so EMMA is not among the rows but can be offered
    // later.
    b().insert<Character>([&](Character &c) {
        c.setCharacterName(QStringLiteral("EMMA"));
        c.setCharacterNumber(QStringLiteral("3"));
    });
    Document *document = openBuilt();
    auto *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    auto *breakdown = window->departmentBreakdownViewController();
    QObject observer;
    QStringList noticed;
    // The callback writes to a local list by reference, so the observer has to be removed before
    // the test ends.
    NotificationCenter::defaultCenter().addObserver(
        &observer, QXCharacterInSceneChangedNotification,
        [&](const Notification &n) { noticed << n.objectAs<QString>(); });
    const int row = rowOf(breakdown, QStringLiteral("1 MARY"));
    ASSERT_GE(row, 0);
    ASSERT_TRUE(breakdown->buttonsOfRow(row).contains(QStringLiteral("cmdDelete")));
    // Answer 2 is "No" and 1 is "Yes" in this question, as the outcomes below show.
    runner().answer(2);
    breakdown->removeCharacterAtRow(row);
    EXPECT_EQ(runner().lastAsked().name, QStringLiteral("deleteCharacter"));
    EXPECT_EQ(stored<CharacterInScene>(document).size(), 1);
    EXPECT_TRUE(noticed.isEmpty());
    runner().answer(1);
    // The row's remove button, clicked where the row draws it.
    window->window()->show();
    // The button's rectangle can be clicked just while its row is within the viewport, so the row
    // is scrolled into view first.
    breakdown->tvDepartmentElements->scrollTo(breakdown->tvDepartmentElements->model()->index(row, 0));
    QTest::mouseClick(breakdown->tvDepartmentElements->viewport(), Qt::LeftButton, {},
                      breakdown->buttonRectOfRow(row, QStringLiteral("cmdDelete")).center());
    QCoreApplication::sendPostedEvents();
    // The plain call before this one does not carry out deferred deletions outside a running event
    // loop; they have to be asked for by type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(stored<CharacterInScene>(document).isEmpty());
    // The notice carries the character's UUID and not that of the deleted link, and it comes
    // exactly once.
    EXPECT_EQ(noticed, QStringList({mary->characterUUID()}));
    EXPECT_EQ(rowTexts(breakdown), QStringList({"Characters"}));

    QStringList offered;
    runner().answerWith([&](const ModalRequest &request) {
        auto *list = request.widget->findChild<QListWidget *>(QStringLiteral("tvCharacters"));
        for (int i = 0; i < list->count(); ++i)
            offered << list->item(i)->text();
        return 0;
    });
    window->addCharacters(nullptr);
    // MARY is offered again because her link is gone; her character record was not deleted with
    // it.
    EXPECT_EQ(offered, QStringList({"1 MARY", "3 EMMA"}));
    NotificationCenter::defaultCenter().removeObserver(&observer);
}

// The sheet's element list: the ticked departments' elements (by their own department or one they were
// added to), then the others the user may see under "Other Elements"; a tick survives a department
// unticked; the search text narrows both sections. An existing element placed from "Other Elements" brings
// its linked element into the linked one's department, which the scene gains at the end of its order; once
// placed, it is neither placed again nor followed again.
TEST_F(SceneBreakdownTest, OtherElementsAndLinkedElements)
{
    auto scene = addScene(QStringLiteral("12"));
    auto props = addDepartment(QStringLiteral("Props"));
    auto wardrobe = addDepartment(QStringLiteral("Wardrobe"));
    auto electric = addDepartment(QStringLiteral("Electric"));
    addToScene(scene, props, 1);
    auto sceneWardrobe = addToScene(scene, wardrobe, 2);
    addElement(wardrobe, QStringLiteral("Hat"));
    auto coat = addElement(props, QStringLiteral("Coat"));
    // Coat's own department is Props; this record adds it to Wardrobe as well. It must therefore
    // be listed when Wardrobe alone is ticked.
    b().insert<ElementDepartment>([&](ElementDepartment &d) {
        d.setElementUUID(coat->elementUUID());
        d.setDepartmentUUID(wardrobe->departmentUUID());
    });
    auto rope = addElement(props, QStringLiteral("Rope"));
    auto lantern = addElement(electric, QStringLiteral("Lantern"));
    // The link runs from Rope to Lantern. Electric, the lantern's department, is not in the scene
    // yet, so following the link has to add it.
    b().insert<ElementLink>([&](ElementLink &l) {
        l.setLinkedFromElementUUID(rope->elementUUID());
        l.setLinkedElementUUID(lantern->elementUUID());
    });
    auto mara = addCharacter(scene, QStringLiteral("MARA"), QStringLiteral("1"));
    Document *document = openBuilt();
    auto *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    auto *breakdown = window->departmentBreakdownViewController();
    // Gives the rows as text with a "*" after the ticked ones, so one comparison covers order,
    // sections and ticks.
    const auto texts = [](const QAbstractItemView *list) {
        QStringList rows;
        for (int i = 0; i < list->model()->rowCount(); ++i)
            rows << listRowText(list, i) + (listRowTicked(list, i) ? "*" : "");
        return rows;
    };
    const auto tick = [](QAbstractItemView *list, const QString &text, bool on = true) {
        tickListRowsTitled(list, text, on);
    };
    QStringList opened, searched, unticked;
    runner().answerWith([&](const ModalRequest &request) {
        auto *elements = request.widget->findChild<QListView *>(QStringLiteral("tvElements"));
        auto *departments = request.widget->findChild<QListWidget *>(QStringLiteral("tvDepartments"));
        opened = texts(elements);
        auto *search = request.widget->findChild<QLineEdit *>(QStringLiteral("tfSearchElement"));
        // Matches no title: both sections are emptied, and the header of the second goes with its
        // rows while the first header stays.
        search->setText(QStringLiteral("zz"));
        searched = texts(elements);
        search->clear();
        tick(elements, QStringLiteral("Hat"));
        tick(elements, QStringLiteral("Rope"));
        // Hat is ticked before its department is unticked, so it must move to the other section
        // with its tick.
        tick(departments, QStringLiteral("Wardrobe"), false);
        unticked = texts(elements);
        tick(departments, QStringLiteral("Wardrobe"));
        // Hat was ticked just to watch its tick survive. It is taken out before Save, so Rope is
        // the one element chosen and anything else placed must come from its link.
        tick(elements, QStringLiteral("Hat"), false);
        tick(request.widget->findChild<QListWidget *>(QStringLiteral("tvCharacters")),
             QStringLiteral("1 MARA"));
        request.widget->findChild<QPushButton *>(QStringLiteral("cmdSave"))->click();
        return 0;
    });
    breakdown->addElementForRow(rowOf(breakdown, QStringLiteral("Wardrobe")));
    EXPECT_EQ(opened, QStringList({"Selected Department(s) Elements", "Coat", "Hat", "Other Elements",
                                   "Lantern", "Rope"}));
    EXPECT_EQ(searched, QStringList({"Selected Department(s) Elements"}));
    // With no department ticked, the four elements all fall under "Other Elements", in title order
    // whatever their department.
    EXPECT_EQ(unticked, QStringList({"Selected Department(s) Elements", "Other Elements", "Coat", "Hat*",
                                     "Lantern", "Rope*"}));

    // Rope in Wardrobe for Mara, and Lantern in the Electric department the scene gained, for Mara too.
    const auto placed = stored<StripDepartmentElement>(document);
    ASSERT_EQ(placed.size(), 2);
    const auto sceneElectric =
        stored<StripDepartment>(document, QStringLiteral("DepartmentUUID = ?"), {electric->departmentUUID()});
    ASSERT_EQ(sceneElectric.size(), 1);
    EXPECT_EQ(sceneElectric.front()->stripUUID(), scene->sceneUUID());
    // The scene held orders 1 and 2, so the department gained comes third.
    EXPECT_EQ(sceneElectric.front()->sortOrder(), 3);
    const auto user = document->currentProduction()->currentUser();
    for (const auto &e : placed) {
        EXPECT_EQ(e->characterUUID(), mara->characterUUID());
        EXPECT_EQ(e->stripDepartmentElementOwnerUUID(), user->participantUUID());
        // Rope goes to the ticked department, while Lantern goes to its own, not to the one Rope
        // was placed in.
        EXPECT_EQ(e->stripDepartmentUUID(), e->elementUUID() == rope->elementUUID()
                                                ? sceneWardrobe->stripDepartmentUUID()
                                                : sceneElectric.front()->stripDepartmentUUID());
    }
    EXPECT_EQ(rowTexts(breakdown), QStringList({"Props", "Wardrobe", "Rope\nMARA", "Electric",
                                                "Lantern\nMARA", "Characters", "1 MARA"}));

    // Rope again for Mara: already there, so nothing, and its link is not followed again.
    document->database()->execute(
        QStringLiteral("DELETE FROM tblStripDepartmentElement WHERE ElementUUID = ?"),
        {lantern->elementUUID()});
    // The lantern's use has just been deleted directly in the database, so if the link were
    // followed again a second use would appear and the count below would be 2 instead of 1.
    runner().answerWith([&](const ModalRequest &request) {
        tick(request.widget->findChild<QListView *>(QStringLiteral("tvElements")), QStringLiteral("Rope"));
        tick(request.widget->findChild<QListWidget *>(QStringLiteral("tvCharacters")),
             QStringLiteral("1 MARA"));
        request.widget->findChild<QPushButton *>(QStringLiteral("cmdSave"))->click();
        return 0;
    });
    breakdown->addElementForRow(rowOf(breakdown, QStringLiteral("Wardrobe")));
    EXPECT_EQ(stored<StripDepartmentElement>(document).size(), 1);
    EXPECT_EQ(runner().pendingAnswers(), 0);
}

// A user who is not the file owner sees the elements for every department and their own department's, not
// those another department's user made; what they place and make carries their department, and a new
// element belongs to every department ticked.
TEST_F(SceneBreakdownTest, ANonOwnerSeesAndStampsTheirDepartment)
{
    auto scene = addScene(QStringLiteral("12"));
    auto props = addDepartment(QStringLiteral("Props"));
    auto wardrobe = addDepartment(QStringLiteral("Wardrobe"));
    auto camera = addDepartment(QStringLiteral("Camera"));
    addToScene(scene, props, 1);
    addToScene(scene, wardrobe, 2);
    // Makes a participant of the given department who is not the file owner, and returns the UUID
    // that the elements and the current user are set from.
    const auto userOf = [&](const std::shared_ptr<Department> &department) {
        return b()
            .insert<Participant>([&](Participant &p) {
                p.setFileOwnerFlag(false);
                p.setDepartmentUUID(department->departmentUUID());
            })
            ->participantUUID();
    };
    const QString propsUserUUID = userOf(props);
    // All three belong to Props and differ in their owner: the user under test, a user of Camera,
    // and nobody. What the sheet lists can therefore depend on the owner alone.
    for (const auto &[title, owner] : {std::pair{"Hat", propsUserUUID}, std::pair{"Lens cap", userOf(camera)},
                                       std::pair{"Lamp", QString()}})
        b().insert<Element>([&](Element &e) {
            e.setDepartmentUUID(props->departmentUUID());
            e.setTitle(QString::fromLatin1(title));
            e.setElementOwnerUUID(owner);
        });
    Document *document = openBuilt();
    auto production = document->currentProduction();
    auto propsUser = production->getParticipantForUUID(propsUserUUID);
    ASSERT_NE(propsUser, nullptr);
    // Switched before the window opens, so the window and its sheets work for this user from the
    // start.
    production->setCurrentUser(propsUser);
    auto *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    auto *breakdown = window->departmentBreakdownViewController();
    QStringList listed;
    runner().answerWith([&](const ModalRequest &request) {
        auto *elements = request.widget->findChild<QListView *>(QStringLiteral("tvElements"));
        listed = listTexts(elements);
        // Row 0 is the section header, so row 1 is "Hat".
        tickListRow(elements, 1);
        auto *departments = request.widget->findChild<QListWidget *>(QStringLiteral("tvDepartments"));
        // Props is ticked already, as the header the sheet was opened from; this adds Wardrobe,
        // the second department of the scene.
        departments->item(1)->setCheckState(Qt::Checked);
        request.widget->findChild<QLineEdit *>(QStringLiteral("tfElement"))->setText(QStringLiteral("Cane"));
        request.widget->findChild<QPushButton *>(QStringLiteral("cmdSave"))->click();
        return 0;
    });
    breakdown->addElementForRow(rowOf(breakdown, QStringLiteral("Props")));
    // "Lens cap" is withheld although it belongs to the ticked department, because its owner works
    // in Camera. "Lamp", without an owner, is open to all. With nothing else to list, the second
    // section has no header.
    EXPECT_EQ(listed, QStringList({"Selected Department(s) Elements", "Hat", "Lamp"}));
    // Hat in both departments, and the new Cane in both.
    const auto placed = stored<StripDepartmentElement>(document);
    // Two elements in two departments make four uses.
    EXPECT_EQ(placed.size(), 4);
    for (const auto &e : placed) {
        // This names the department of the user who placed the element, so it is Props on the
        // Wardrobe uses too.
        EXPECT_EQ(e->departmentUUID(), props->departmentUUID());
        EXPECT_EQ(e->stripDepartmentElementOwnerUUID(), propsUserUUID);
    }
    const auto cane = stored<Element>(document, QStringLiteral("Title = 'Cane'"));
    ASSERT_EQ(cane.size(), 1);
    QStringList memberOf;
    for (const auto &d : stored<ElementDepartment>(document, QStringLiteral("ElementUUID = ?"),
                                                   {cane.front()->elementUUID()}))
        memberOf << d->departmentUUID();
    // The UUIDs have no order known beforehand, so both lists are sorted before they are compared.
    memberOf.sort();
    QStringList expected{props->departmentUUID(), wardrobe->departmentUUID()};
    expected.sort();
    EXPECT_EQ(memberOf, expected);
    EXPECT_EQ(runner().pendingAnswers(), 0);
}
