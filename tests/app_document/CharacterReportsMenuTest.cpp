// The characters list's two reports from the Reports menu: the items are off until a character of the list
// is selected in its window, the active one; then each prints that character's report.

#include "app/AppController.h"
#include "app/MainWindow.h"
#include "breakdown/CharactersViewController.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterInScene.h"
#include "support/CharactersList.h"
#include "support/DocumentFixture.h"
#include "support/InstalledAppController.h"
#include "support/MenuItems.h"
#include "support/PdfText.h"
#include "support/PrintPanelAnswer.h"
#include "support/ProductionBuilder.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTest>

namespace {

// The production is built and left on disk first, then opened through the controller, so the
// reports read what the file holds. Both items go through the same steps: off with nothing
// selected, on after a click, then triggered and their PDF read back.
TEST_F(DocumentTest, TheCharactersListsReportsAreInTheReportsMenu)
{
    // The builder keeps the file's folder while the test runs.
    ProductionBuilder made(QStringLiteral("The Night Ferry.korvaneqx"), app.account);
    // Declared outside the block because only the path is needed later; the scene and character
    // handles made in the block are released before the file is opened.
    QString file;
    {
        made.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
        auto scene = made.addScene(QStringLiteral("14"));
        auto ferryman = made.insert<Character>([](Character &c) {
            c.setCharacterNumber(QStringLiteral("3"));
            c.setCharacterName(QStringLiteral("THE OLD FERRYMAN OF THE NORTHERN CROSSING"));
            c.setCharacterTypeUUID(BuiltInCharacterTypeUUID);
        });
        made.insert<CharacterInScene>([&](CharacterInScene &l) {
            l.setCharacterUUID(ferryman->characterUUID());
            l.setSceneUUID(scene->sceneUUID());
            l.setCharacterInSceneType(1);
        });
        file = made.path();
    }
    InstalledAppController controller(&app);
    Document *document = open(file);
    ASSERT_NE(document, nullptr);

    CharactersViewController *list = openCharactersListInFront(controller, document);
    ASSERT_NE(list, nullptr);

    // The menu is never popped up here, so its aboutToShow signal is emitted by hand before each
    // look at an item's enabled state.
    QMenu *reports = menuItemOnPath(controller.mainMenu(), {QStringLiteral("Reports")})->menu();
    ASSERT_NE(reports, nullptr);
    const struct {
        const char *item;
        const char *title; // on the printed page
    } items[] = {{"Character Breakdown...", "THE OLD FERRYMAN OF THE NORTHERN CROSSING"},
                 {"Character Owed Scenes...", "3. THE OLD FERRYMAN OF THE NORTHERN CROSSING - Owed Scenes"}};
    for (const auto &c : items) {
        SCOPED_TRACE(c.item);
        QAction *item =
            menuItemOnPath(controller.mainMenu(), {QStringLiteral("Reports"), QString::fromLatin1(c.item)});
        ASSERT_NE(item, nullptr);
        // The pass before leaves its row selected, so without this the second item would be found
        // enabled at the first check.
        list->tvCharacters->clearSelection();
        Q_EMIT reports->aboutToShow();
        EXPECT_FALSE(item->isEnabled()) << "no character selected";

        ASSERT_GE(clickFirstCharacterRow(*list), 0);
        ASSERT_TRUE(list->tvCharacters->selectionModel()->hasSelection());
        Q_EMIT reports->aboutToShow();
        ASSERT_TRUE(item->isEnabled());

        // The dots are taken out before the suffix is added: "Character Breakdown..." becomes
        // "Character Breakdown.pdf".
        const QString path = dir.filePath(QString::fromLatin1(c.item).remove(QLatin1Char('.')) + ".pdf");
        // The answer has to be waiting before the item is triggered. No pending answers afterwards
        // means the print panel was really asked for and used it.
        runner().reset();
        answerPrintPanelToFile(path);
        item->trigger();
        EXPECT_EQ(runner().pendingAnswers(), 0);
        const PdfText pdf = PdfText::load(path);
        ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
        EXPECT_TRUE(pdf.page(0).findPhrase(QString::fromLatin1(c.title)));
    }

    // Another window in front: the items are off.
    document->mainWindow()->activateWindow();
    // Activation is finished by the window system, so the test waits for it before asking the menu
    // again. The list's row is not deselected, so it is the window in front that turns the item
    // off.
    ASSERT_TRUE(QTest::qWaitForWindowActive(document->mainWindow()));
    Q_EMIT reports->aboutToShow();
    EXPECT_FALSE(menuItemOnPath(controller.mainMenu(),
                                {QStringLiteral("Reports"), QStringLiteral("Character Breakdown...")})
                     ->isEnabled());
}

} // namespace
