// The shot window's breakdown command and the breakdown window of the scenes a shot covers.

#include "scenes_window/SceneWindowFixture.h"

#include "breakdown/DepartmentBreakdownViewController.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/Element.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/StripDepartment.h"
#include "platform/data/records/StripDepartmentElement.h"
#include "shot/ShotBreakdownWindowController.h"
#include "shot/ShotWindowController.h"
#include "support/PaintRecorder.h"
#include "support/Screenshot.h"

#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// Builds a production in which slate 12A covers scenes 12 and 13, opens the shot's breakdown and
// checks its rows, its buttons, the names as painted and the effect of deleting a covered scene.
// Small helpers insert the records, which refer to each other by UUID, so departments and
// characters come before the rows that use them. openShotOfTwoScenes() chains the helpers, opens
// the document and goes through the scene window to the shot window that each test starts from.
class ShotBreakdownTest : public SceneWindowTest {
protected:
    std::shared_ptr<Department> department(const QString &title)
    {
        return b().insert<Department>([&](Department &d) { d.setTitle(title); });
    }
    // Puts a department into one scene. The returned record stands for the department in that
    // scene alone: place() hangs elements on it, and a note is attached to it by its UUID.
    std::shared_ptr<StripDepartment> addToScene(const std::shared_ptr<Scene> &scene,
                                                const std::shared_ptr<Department> &dept, qint64 order)
    {
        return b().insert<StripDepartment>([&](StripDepartment &d) {
            d.setSceneUUID(scene->sceneUUID());
            // The strip is given the scene's own UUID, so both columns hold the same value.
            d.setStripUUID(scene->sceneUUID());
            d.setDepartmentUUID(dept->departmentUUID());
            d.setSortOrder(order);
        });
    }
    // Inserts an element of the department and then the link that places it in the scene; the link
    // needs the element's UUID, so the order matters. Without a character the element is listed
    // under its department alone, as Lantern is. With one it is listed under the character too, as
    // Shawl is under MARY.
    void place(const std::shared_ptr<StripDepartment> &sceneDepartment, const QString &title,
               const std::shared_ptr<Character> &character = nullptr)
    {
        auto element = b().insert<Element>([&](Element &e) {
            e.setDepartmentUUID(sceneDepartment->departmentUUID());
            e.setTitle(title);
        });
        b().insert<StripDepartmentElement>([&](StripDepartmentElement &e) {
            e.setStripDepartmentUUID(sceneDepartment->stripDepartmentUUID());
            e.setSceneUUID(sceneDepartment->sceneUUID());
            e.setElementUUID(element->elementUUID());
            e.setCharacterUUID(character ? character->characterUUID() : QString());
        });
    }
    std::shared_ptr<Character> character(const QString &name, const QString &number)
    {
        return b().insert<Character>([&](Character &c) {
            c.setCharacterName(name);
            c.setCharacterNumber(number);
        });
    }
    // Ties one character to one scene. MARY is linked twice, which is why she has the two rows "1
    // MARY (12)" and "1 MARY (13)".
    void link(const std::shared_ptr<Scene> &scene, const std::shared_ptr<Character> &who)
    {
        b().insert<CharacterInScene>([&](CharacterInScene &l) {
            l.setSceneUUID(scene->sceneUUID());
            l.setCharacterUUID(who->characterUUID());
            l.setCharacterInSceneType(1);
        });
    }
    // Takes the texts from the controller, not from the screen, so a name that is cut short when
    // drawn still reads whole here.
    static QStringList rowTexts(DepartmentBreakdownViewController *breakdown)
    {
        QStringList texts;
        for (int i = 0; i < breakdown->rowCount(); ++i)
            texts << breakdown->textOfRow(i);
        return texts;
    }
    static int breakdownWindowCount(Document *document)
    {
        int count = 0;
        for (auto *controller : document->windowControllers())
            count += dynamic_cast<ShotBreakdownWindowController *>(controller) != nullptr;
        return count;
    }

    // A shot 12A covering scenes 12 and 13, each with a breakdown; returns its open shot window.
    ShotWindowController *openShotOfTwoScenes(Document *&document, std::shared_ptr<Scene> &second,
                                              const QString &alsoInProps = {})
    {
        auto first = addScene(QStringLiteral("12"));
        second = addScene(QStringLiteral("13"));
        // A heading different from the one addScene() supplies lets the two chronology rows be
        // told apart.
        second->setSceneHeading(QStringLiteral("EXT. FIELD - NIGHT"));
        second->save();
        auto props = department(QStringLiteral("Props"));
        auto wardrobe = department(QStringLiteral("Wardrobe"));
        auto mary = character(QStringLiteral("MARY"), QStringLiteral("1"));
        auto john = character(QStringLiteral("JOHN"), QStringLiteral("2"));
        link(first, mary);
        link(second, mary);
        link(second, john);
        auto firstProps = addToScene(first, props, 1);
        auto secondWardrobe = addToScene(second, wardrobe, 1);
        addToScene(second, props, 2); // nothing in it: no rows
        place(firstProps, QStringLiteral("Lantern"));
        place(firstProps, QStringLiteral("Shawl"), mary);
        // Placed without a character, so its row holds the bare name. The empty default leaves the
        // rows that BreakdownOfTheShotsScenes expects unchanged.
        if (!alsoInProps.isEmpty())
            place(firstProps, alsoInProps);
        place(secondWardrobe, QStringLiteral("Red Coat"), mary);
        place(secondWardrobe, QStringLiteral("Boots"), john);
        // The note belongs to Wardrobe as it stands in scene 13, so it is listed below that
        // department's elements.
        b().insert<Note>([&](Note &n) {
            n.setEntityUUID(secondWardrobe->stripDepartmentUUID());
            n.setNote(QStringLiteral("Coat soaked by the rain"));
        });
        auto shootDay = b().addShootDay(1);
        auto shot = b().addShot(first, shootDay, QStringLiteral("12A"));
        // addShot() was given scene 12; this makes scene 13 the second one covered.
        b().addShotScene(shot, second);
        auto take = b().addTake(shot, 1);
        addCameraClip(take, addCamera(shot));
        document = openBuilt();
        // The ASSERT macros return without a value and so cannot be used in a method that returns
        // a pointer. A step that fails returns null instead, and the calling test asserts on that.
        if (!document)
            return nullptr;
        SceneWindowController *window = openRow(document, 0);
        if (!window)
            return nullptr;
        showTab(window, QStringLiteral("shotsTab"));
        // at(0) below needs an entry to read.
        if (window->shots().isEmpty())
            return nullptr;
        // The day is looked up by UUID in the opened document's production, so the window works on
        // that document's object and not on the builder's.
        return document->openShotOnShootDay(
            window->shots().at(0),
            document->currentProduction()->getStripBoardDayForUUID(shootDay->stripBoardDayUUID()));
    }
};

// The breakdown button opens a window of the shot's scenes: their chronology, the characters with the
// elements tied to them (one row per department, a character met again adding to its first rows), then each
// department that has elements or notes, titled with its scene. Each press opens a further window.
TEST_F(ShotBreakdownTest, BreakdownOfTheShotsScenes)
{
    Document *document = nullptr;
    std::shared_ptr<Scene> second;
    ShotWindowController *shotWindow = openShotOfTwoScenes(document, second);
    ASSERT_NE(shotWindow, nullptr);
    ASSERT_NE(shotWindow->cmdShowBreakdown, nullptr);
    shotWindow->cmdShowBreakdown->click();
    // Exactly one breakdown window is open here, so the lookup by type below has no other to pick.
    ASSERT_EQ(breakdownWindowCount(document), 1);
    auto *opened = document->windowControllerOfType<ShotBreakdownWindowController>();
    auto *breakdown = opened->departmentBreakdownViewController();
    ASSERT_NE(breakdown, nullptr);
    EXPECT_EQ(opened->window()->windowTitle(), QStringLiteral("Slate 12A Breakdown"));
    // MARY's Shawl from scene 12 and Red Coat from scene 13 both stand under her first row, which
    // leaves "1 MARY (13)" with nothing below it. Boots comes before Red Coat although it was
    // placed later, so the order of insertion is not the order listed. Texts and order must match
    // exactly.
    EXPECT_EQ(rowTexts(breakdown), QStringList({
                                       "Scene Chronology",
                                       "12  INT. BARN - DAY",
                                       "13  EXT. FIELD - NIGHT",
                                       "Characters",
                                       "1 MARY (12)",
                                       "Props: Shawl",
                                       "Wardrobe: Red Coat",
                                       "1 MARY (13)",
                                       "2 JOHN (13)",
                                       "Wardrobe: Boots",
                                       "Props (Scene: 12)",
                                       "Lantern",
                                       "Shawl\nMARY",
                                       "Wardrobe (Scene: 13)",
                                       "Boots\nJOHN",
                                       "Red Coat\nMARY",
                                       "Notes",
                                       "Coat soaked by the rain",
                                   }));
    // A shot's breakdown offers no buttons that change it: only the elements' on-call-sheet boxes, the
    // characters' type boxes (their rows hide all three buttons, Open too), and the notes' own buttons.
    const QStringList kept{"chkOnCallSheet", "cmbInSceneType", "cmdEdit", "cmdTrash"};
    // The list names what is allowed, not what is required: a row may offer fewer of these buttons
    // or none.
    for (int row = 0; row < breakdown->rowCount(); ++row)
        for (const QString &button : breakdown->buttonsOfRow(row))
            EXPECT_TRUE(kept.contains(button)) << row << " " << button.toStdString();
    // isVisibleTo() tells whether the button would show if the view did, so the answer does not
    // depend on the window being on screen. isVisible() is false for everything in a hidden
    // window.
    EXPECT_FALSE(breakdown->cmdCopyFromScene->isVisibleTo(breakdown->view()));
    EXPECT_FALSE(breakdown->cmdAddDepartment->isVisibleTo(breakdown->view()));

    // Called directly, the command hands back the controller it opened, which a click cannot do.
    EXPECT_NE(shotWindow->showBreakdown(nullptr), nullptr);
    EXPECT_EQ(breakdownWindowCount(document), 2);
    saveScreenshot(opened->window(), QStringLiteral("ShotBreakdownWindowController"));
}

// An element's name as long as a real one reads whole in the breakdown window at the size it opens with:
// the list draws it, not a name cut short with an ellipsis.
TEST_F(ShotBreakdownTest, ALongElementNameReadsWholeAtTheWindowsOpeningSize)
{
    Document *document = nullptr;
    std::shared_ptr<Scene> second;
    const QString boat = QStringLiteral("Rowing boat with oars");
    ShotWindowController *shotWindow = openShotOfTwoScenes(document, second, boat);
    ASSERT_NE(shotWindow, nullptr);
    QTest::mouseClick(shotWindow->cmdShowBreakdown, Qt::LeftButton);
    auto *opened = document->windowControllerOfType<ShotBreakdownWindowController>();
    ASSERT_NE(opened, nullptr);
    // Neither window is resized, so the lists are measured at the width they open with.
    opened->window()->show();
    // The scene window opened on the way to the shot is still there; its breakdown tab uses the
    // same controller class and gets the same checks.
    auto *scene = document->windowControllerOfType<SceneWindowController>();
    ASSERT_NE(scene, nullptr);
    scene->window()->show();
    showTab(scene, QStringLiteral("breakdownTab"));
    // Lets the event loop show and lay out both windows before their viewports are measured and
    // painted.
    QTest::qWait(50);
    ASSERT_NE(scene->departmentBreakdownViewController(), nullptr);
    for (DepartmentBreakdownViewController *breakdown :
         {opened->departmentBreakdownViewController(), scene->departmentBreakdownViewController()}) {
        SCOPED_TRACE(breakdown == opened->departmentBreakdownViewController()
                         ? "the shot's breakdown window"
                         : "the scene window's breakdown");
        // First makes sure that the name is among the rows at all, so that a failure further down
        // points to the drawing and not to the data.
        ASSERT_TRUE(rowTexts(breakdown).join(QLatin1Char('|')).contains(boat))
            << rowTexts(breakdown).join(QStringLiteral(" | ")).toStdString();
        QWidget *viewport = breakdown->tvDepartmentElements->viewport();
        PaintRecorder drawn(QSizeF(viewport->size()));
        {
            // The painter has its own scope because its destructor ends the painting; the recorded
            // operations are read after that.
            QPainter painter(&drawn);
            viewport->render(&painter);
        }
        QStringList texts;
        for (const PaintRecorder::Op &op : drawn.ops())
            if (op.kind == PaintRecorder::Op::Kind::Text)
                texts << op.text;
        // On a list, contains() compares whole entries, so the name must have been drawn as one
        // uncut text. A text such as "Rowing boat w…" would not match.
        EXPECT_TRUE(texts.contains(boat))
            << viewport->width() << ": " << texts.join(QStringLiteral(" | ")).toStdString();
        // Every text drawn is looked at for the ellipsis character, not just the long name.
        // std::as_const keeps the loop from detaching the list.
        for (const QString &text : std::as_const(texts))
            EXPECT_FALSE(text.contains(QChar(0x2026))) << "cut: " << text.toStdString();
    }
    saveScreenshot(scene->window(), QStringLiteral("SceneWindowController-breakdownNames"));
}

// A scene deleted since it was put in the shot is passed over; the breakdown shows the scenes that remain,
// and a window opened before keeps the list it was given.
TEST_F(ShotBreakdownTest, DeletedScenesArePassedOver)
{
    Document *document = nullptr;
    std::shared_ptr<Scene> second;
    ShotWindowController *shotWindow = openShotOfTwoScenes(document, second);
    ASSERT_NE(shotWindow, nullptr);
    // Opened while both scenes exist, to be compared with the window opened after the deletion.
    auto *before = shotWindow->showBreakdown(nullptr);
    ASSERT_NE(before, nullptr);
    // Deletes the scene through the document's own production, the one the shot window works with;
    // second came from the builder and serves for its UUID.
    document->currentProduction()->getSceneForUUID(second->sceneUUID())->deleteFromDatabaseWithGroupUUID({});

    auto *after = shotWindow->showBreakdown(nullptr);
    ASSERT_NE(after, nullptr);
    ASSERT_EQ(after->scenes().size(), 1);
    EXPECT_EQ(after->scenes().front()->sceneNumber(), QStringLiteral("12"));
    const QStringList rows = rowTexts(after->departmentBreakdownViewController());
    // With scene 13 gone the chronology has a single row, so the Characters heading moves up to
    // third place.
    EXPECT_EQ(rows.mid(0, 3), QStringList({"Scene Chronology", "12  INT. BARN - DAY", "Characters"}));
    // The whole entry must match: "Props (Scene: 12)", the title used with two scenes, would fail
    // here, and so would the character's row "Props: Shawl".
    EXPECT_TRUE(rows.contains(QStringLiteral("Props"))) << "one scene: departments without scene number";
    EXPECT_EQ(before->scenes().size(), 2);
}
