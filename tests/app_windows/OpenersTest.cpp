/*
 * These tests call a document's window-opening commands and then compare the window controllers
 * attached to that document before and after. Reuse, duplication and modal running are told apart
 * by class, count and pointer. Windows opened earlier in a test stay attached, so many checks work
 * against a count taken beforehand instead of zero. Dialogs and file panels are answered through
 * the fixture's runner, which must be given its answer before the command is called and records
 * what was asked. The last test bypasses documents and asks the factory table for controllers
 * directly.
 */
#include "WindowsFixture.h"

#include "app/MainWindowController.h"
#include "app/WindowOpeners.h"
#include "lists/LookupListWindowController.h"

#include "breakdown/ActorsWindowController.h"
#include "breakdown/CharacterViewController.h"
#include "breakdown/CharacterWindowController.h"
#include "breakdown/CharactersViewController.h"
#include "breakdown/CharactersWindowController.h"
#include "crew/DepartmentsViewController.h"
#include "dailies/ReportGroupsWindowController.h"
#include "lining/ScratchPadWindowController.h"
#include "platform/appkit/WindowFactoryTable.h"
#include "platform/data/records/Character.h"
#include "reports/ReportStylesWindowController.h"
#include "scenes/LocationsWindowController.h"
#include "shootdays/ShootDaysMainWindowController.h"
#include "takes/CameraReloadWindowController.h"
#include "takes/GrabPhotosWindowController.h"
#include "takes/PhotoNavigatorWindowController.h"

#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QTest>

namespace {

// How an opener finds an open window: S and N bring the open one to the front, A opens one more each time.
enum class Pattern { Single, NewEachTime };

// One row of the table: the command, called with a null sender, and the predicate that picks its
// windows out of all those attached to the document.
struct OpenerCase {
    const char *action;
    void (Document::*open)(QObject *);
    Pattern pattern;
    bool (*isOfClass)(WindowController *);
    bool refreshes; // a storyboard window is refreshed once, when it is made
};

// Each instantiation is an ordinary function, so its address fits the isOfClass pointers in the
// tables. A null controller gives false, and a subclass of T counts as T.
template <class T> bool is(WindowController *c)
{
    return dynamic_cast<T *>(c) != nullptr;
}

// The rows run one after another on the same document and their windows stay open. Each row
// therefore needs a class that no earlier row has opened, or its first count would already be more
// than 1.
const OpenerCase openerCases[] = {
    // The characters and actors windows are built whole: their own tests check what they list.
    {"menuCharacters:", &Document::menuCharacters, Pattern::Single, is<CharactersWindowController>, false},
    {"manageProductionReportGroups:", &Document::manageProductionReportGroups, Pattern::Single,
     is<ReportGroupsWindowController>, true},
    {"manageProductionReportLayouts:", &Document::manageProductionReportLayouts, Pattern::Single,
     is<ReportStylesWindowController>, false},
    {"manageProductionActors:", &Document::manageProductionActors, Pattern::Single,
     is<ActorsWindowController>, false},
    {"menuCameraRolls:", &Document::menuCameraRolls, Pattern::Single, is<CameraReloadWindowController>,
     false},
    {"photoNavigator:", &Document::photoNavigator, Pattern::NewEachTime, is<PhotoNavigatorWindowController>,
     false},
    {"menuSScratchPad:", &Document::menuSScratchPad, Pattern::NewEachTime, is<ScratchPadWindowController>,
     false},
    {"menuLocations:", &Document::menuLocations, Pattern::Single, is<LocationsWindowController>, false},
    {"menuShootDays:", &Document::menuShootDays, Pattern::Single, is<ShootDaysMainWindowController>, false},
};

// A controller that is not a MinimalWindowController gives -1, a value no real count has, so a
// comparison with 1 fails.
int refreshCountOf(WindowController *c)
{
    auto *minimal = dynamic_cast<MinimalWindowController *>(c);
    return minimal ? minimal->contentViewController()->refreshCount() : -1;
}

// The result keeps the order of windowControllers(); the callers rely on this when they take
// first() or last().
QList<WindowController *> ofClass(Document *document, bool (*isOfClass)(WindowController *))
{
    QList<WindowController *> found;
    for (WindowController *c : document->windowControllers())
        if (isOfClass(c))
            found.append(c);
    return found;
}

TEST_F(WindowsTest, EveryOpenerOpensItsWindowOnceOrEachTimeAsItsPatternSays)
{
    Document *document = openProduction(QStringLiteral("Openers"));
    ASSERT_NE(document, nullptr);
    for (const OpenerCase &c : openerCases) {
        SCOPED_TRACE(c.action);
        (document->*c.open)(nullptr);
        const QList<WindowController *> first = ofClass(document, c.isOfClass);
        // This has to be an ASSERT: first() on an empty list is not allowed, and a failure here
        // ends the whole test, later rows included.
        ASSERT_EQ(first.size(), 1);
        WindowController *made = first.first();
        EXPECT_EQ(made->document(), document);
        EXPECT_TRUE(made->window()->isVisible());
        if (c.refreshes) {
            EXPECT_EQ(refreshCountOf(made), 1);
            auto *minimal = dynamic_cast<MinimalWindowController *>(made);
            EXPECT_FALSE(minimal->contentViewController()->managingMaster()) << "the production's own list";
        }

        (document->*c.open)(nullptr);
        const QList<WindowController *> second = ofClass(document, c.isOfClass);
        if (c.pattern == Pattern::Single) {
            ASSERT_EQ(second.size(), 1);
            // The count would also be 1 if the old window had been closed and another made, so the
            // pointers are compared too.
            EXPECT_EQ(second.first(), made) << "the open window comes to the front";
            if (c.refreshes) {
                // The count covers the window's whole life: 1 from its making, and still 1 after
                // the second call.
                EXPECT_EQ(refreshCountOf(made), 1) << "and is not refreshed";
            }
        } else {
            // For example photoNavigator gives 1 window after the first call and 2 after the
            // second, the first one still being attached.
            ASSERT_EQ(second.size(), 2) << "a new window every time";
        }
    }
}

TEST_F(WindowsTest, ModalOpenersRunTheirWindowAndLeaveNothingAttached)
{
    Document *document = openProduction(QStringLiteral("Modal"));
    ASSERT_NE(document, nullptr);
    // The production may already have windows of its own, so later counts are compared with this
    // number and not with zero.
    const int attached = int(document->windowControllers().size());
    // The last two rows run a window of the same name; only the title tells the facing page
    // options from the detailed editor's log options.
    const struct {
        void (Document::*open)(QObject *);
        const char *name;
        const char *title;
    } cases[] = {
        {&Document::manageProductionDefaults, "DefaultsWindowController", "Production Preferences"},
        {&Document::manageProductionColorCodes, "ColorCodingWindowController",
         "Production Preferences: Color Codes"},
        {&Document::facingPageOptions, "reportOptionsFacingPageWindowController",
         "Modal - Facing Page Options"},
        {&Document::detailedEditorsLogOptions, "reportOptionsFacingPageWindowController",
         "Modal - Detailed Editor's Log Options"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row expects exactly one request, so those of the row before must be gone.
        runner().reset();
        // Starts as true so that the check below fails if the answer function is never called.
        bool attachedWhileRunning = true;
        // The function runs while the command is still waiting for its dialog. That is the one
        // moment when a controller attached just for the modal run could be seen; afterwards only
        // the end state is left.
        runner().answerWith([&](const ModalRequest &request) {
            attachedWhileRunning = int(document->windowControllers().size()) != attached;
            EXPECT_EQ(request.kind, ModalRequest::Kind::Dialog);
            return int(QDialog::Accepted);
        });
        (document->*c.open)(nullptr);
        ASSERT_EQ(runner().asked().size(), 1);
        EXPECT_EQ(runner().asked().first().name, QString::fromLatin1(c.name));
        EXPECT_EQ(runner().asked().first().title, QString::fromLatin1(c.title));
        EXPECT_FALSE(attachedWhileRunning);
        EXPECT_EQ(int(document->windowControllers().size()), attached);
    }
}

TEST_F(WindowsTest, EachDocumentLooksOnlyAtItsOwnWindows)
{
    Document *first = openProduction(QStringLiteral("First"));
    Document *second = openProduction(QStringLiteral("Second"));
    ASSERT_TRUE(first && second);
    first->menuCharacters(nullptr);
    second->menuCharacters(nullptr);
    // Both documents hold a window of this class, so a lookup that went beyond its own document
    // could return the same controller twice.
    auto *a = first->windowControllerOfType<CharactersWindowController>();
    auto *b = second->windowControllerOfType<CharactersWindowController>();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // Two different controllers could still show one production, so each is also checked against
    // its own document's.
    EXPECT_EQ(a->contentViewController()->production(), first->currentProduction());
    EXPECT_EQ(b->contentViewController()->production(), second->currentProduction());
}

// A character window is identified by the character together with the title of the list it was
// opened from. The same pair twice gives one window, and the same character with another title
// gives a second.
TEST_F(WindowsTest, OneCharacterFromTwoListsHasTwoWindowsAndFromOneListOne)
{
    // Declared outside the builder function, which fills it while the production is being made;
    // the test needs the record afterwards.
    std::shared_ptr<Character> hero;
    Document *document = openProduction(QStringLiteral("Characters"), [&](ProductionBuilder &b) {
        hero = b.insert<Character>([](Character &c) {
            c.setCharacterName(QStringLiteral("MARA"));
            c.setCharacterNumber(QStringLiteral("1"));
        });
    });
    ASSERT_NE(document, nullptr);
    const QString uuid = hero->characterUUID();
    // Collects the windows anew at each call, because the document's list changes between the
    // checks.
    auto windows = [&] {
        QList<CharacterWindowController *> found;
        for (WindowController *c : document->windowControllers())
            if (auto *w = dynamic_cast<CharacterWindowController *>(c))
                found.append(w);
        return found;
    };
    document->openCharacterWithCharactersWithTitle(uuid, {}, QStringLiteral("All Characters"));
    document->openCharacterWithCharactersWithTitle(uuid, {}, QStringLiteral("All Characters"));
    ASSERT_EQ(windows().size(), 1);
    CharacterWindowController *fromAll = windows().first();
    EXPECT_EQ(fromAll->characterUUID(), uuid);
    ASSERT_NE(fromAll->characterViewController()->character(), nullptr);
    EXPECT_EQ(fromAll->characterViewController()->character()->characterName(), QStringLiteral("MARA"));
    // The heading joins the number and the name with a space: "1" and "MARA" give "1 MARA".
    EXPECT_EQ(fromAll->characterViewController()->lblHeading->text(), QStringLiteral("1 MARA"));

    document->openCharacterWithCharactersWithTitle(uuid, {}, QStringLiteral("Scene 12"));
    ASSERT_EQ(windows().size(), 2);
    // The window opened last is expected at the end of the list.
    EXPECT_EQ(windows().last()->characterViewController()->charactersFrom(), QStringLiteral("Scene 12"));

    // closeCharacter: closes the first window of that character only.
    document->closeCharacter(hero);
    // Of the two windows, "All Characters" was opened first and is the one that goes, which leaves
    // "Scene 12".
    ASSERT_EQ(windows().size(), 1);
    EXPECT_EQ(windows().first()->characterViewController()->charactersFrom(), QStringLiteral("Scene 12"));
}

TEST_F(WindowsTest, GrabbingPhotosTakesJpegFilesOfAnyLetterCaseAndACancelledPanelOpensNothing)
{
    Document *document = openProduction(QStringLiteral("Photos"));
    ASSERT_NE(document, nullptr);
    auto grabWindows = [&] { return ofClass(document, is<GrabPhotosWindowController>); };
    const QString folder = dir.path();
    // The paths are only names in the fixture's folder; the test creates no such files. Rows two
    // and three hand over notes.txt although the panel asks for jpg and jpeg only, so grabPhotos
    // has to sort the files out itself.
    const struct {
        const char *label;
        QStringList chosen;
        QStringList expected; // the files the window receives; none: no window
    } cases[] = {
        {"cancelled", {}, {}},
        {"not a photo", {folder + QStringLiteral("/notes.txt")}, {}},
        {"upper and lower case",
         {folder + QStringLiteral("/IMG_0001.JPG"), folder + QStringLiteral("/b.jpeg"),
          folder + QStringLiteral("/c.Jpg"), folder + QStringLiteral("/notes.txt")},
         {folder + QStringLiteral("/IMG_0001.JPG"), folder + QStringLiteral("/b.jpeg"),
          folder + QStringLiteral("/c.Jpg")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        runner().reset();
        // Windows opened by earlier rows would still be counted, so each row measures the change
        // from here.
        const int before = int(grabWindows().size());
        runner().answerPanel(c.chosen);
        document->grabPhotos(nullptr);
        ASSERT_EQ(runner().asked().size(), 1);
        const ModalRequest &asked = runner().asked().first();
        EXPECT_EQ(asked.kind, ModalRequest::Kind::OpenPanel);
        EXPECT_TRUE(asked.allowsMultipleSelection);
        EXPECT_EQ(asked.fileTypes, (QStringList{QStringLiteral("jpg"), QStringLiteral("jpeg")}));
        if (c.expected.isEmpty()) {
            EXPECT_EQ(int(grabWindows().size()), before);
            // No window was made, so there are no received files to compare.
            continue;
        }
        ASSERT_EQ(int(grabWindows().size()), before + 1);
        // The static cast is sound because ofClass has already picked these controllers with a
        // dynamic_cast.
        auto *window = static_cast<GrabPhotosWindowController *>(grabWindows().last());
        QStringList received;
        for (const QUrl &url : window->files())
            received.append(url.toLocalFile());
        // Compares order as well as content: the three photos arrive as chosen, with their letter
        // case kept and notes.txt left out.
        EXPECT_EQ(received, c.expected);
    }
}

TEST_F(WindowsTest, TheScenesListComesToTheFrontAndMasterWindowsRunUnattached)
{
    Document *document = openProduction(QStringLiteral("Front"));
    ASSERT_NE(document, nullptr);
    document->menuCharacters(nullptr);
    document->showScenesList(nullptr);
    EXPECT_TRUE(document->mainWindowController()->window()->isVisible());

    // The master report groups: the master list, refreshed, run modally, attached to no document.
    const int attached = int(document->windowControllers().size());
    // Becomes true only if a dialog with the expected title is really run; a request whose widget
    // is null or no QDialog leaves it false.
    bool master = false;
    runner().answerWith([&](const ModalRequest &request) {
        auto *dialog = qobject_cast<QDialog *>(request.widget);
        master = dialog && dialog->windowTitle() == QStringLiteral("Master Report Groups");
        return 0;
    });
    controller->manageReportGroups(nullptr);
    EXPECT_TRUE(master);
    EXPECT_EQ(runner().lastAsked().name, QStringLiteral("reportGroupsWindowController"));
    EXPECT_EQ(int(document->windowControllers().size()), attached);
}

TEST_F(WindowsTest, TheWindowTableNamesEachStoryboardWindowsClass)
{
    // The lookups below go through the table that this call fills, so it comes first.
    WindowOpeners::registerWindowFactories();
    const struct {
        const char *storyboard;
        const char *identifier;
        bool (*isOfClass)(WindowController *);
    } cases[] = {
        {"Characters", "charactersWindowController", is<CharactersWindowController>},
        {"Character", "characterWindowController", is<CharacterWindowController>},
        {"Actors", "actorsWindowController", is<ActorsWindowController>},
        {"ReportGroups", "reportGroupsWindowController", is<ReportGroupsWindowController>},
        {"ReportStyles", "reportStylesWindowController", is<ReportStylesWindowController>},
        {"Departments", "departmentsWindowController", is<DepartmentsWindowController>},
        {"ISOTypes", "iSOTypesWindowController", is<LookupListWindowController>},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.storyboard);
        // The test owns each controller, since no document takes it over, and the pointer deletes
        // it at the end of the row.
        std::unique_ptr<WindowController> made(WindowFactoryTable::instantiateController(
            QString::fromLatin1(c.storyboard), QString::fromLatin1(c.identifier)));
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(c.isOfClass(made.get()));
    }
    // An unknown identifier gives null even though the storyboard itself is known; no other window
    // of that storyboard is handed out instead.
    EXPECT_EQ(WindowFactoryTable::instantiateController(QStringLiteral("Characters"), QStringLiteral("nope")),
              nullptr);
}

} // namespace
