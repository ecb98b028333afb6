/*
 * The option items are chosen as a user would choose them, and the tests then compare the stored
 * setting with the item's check mark, visibility or enabled state. One AppController holds a
 * single set of menus for all productions, so what the items show depends on which document is in
 * front. A test therefore activates a window, or calls windowDidBecomeKey, before it reads or
 * chooses a production item. Choosing writes to the front production's settings, while the master
 * items write to the master database. Enabled states are read after updateMenusForFrontDocument
 * has worked them out.
 */
#include "WindowsFixture.h"

#include "app/MainWindow.h"
#include "app/MainWindowController.h"
#include "breakdown/CharactersWindowController.h"
#include "platform/appkit/Localized.h"
#include "platform/data/Constants.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptPart.h"
#include "support/Screenshot.h"

#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// Reads through the current production at each call, so a check sees what the command has just
// stored. The document must have a current production.
QString setting(Document *document, const QString &key)
{
    return document->currentProduction()->settingValueForKey(key);
}

// Makes a window the active window, as a click on it does.
bool activate(WindowController *controller)
{
    QWidget *window = controller->window();
    window->show();
    window->activateWindow();
    // The window system activates windows in its own time, so this waits and gives false if the
    // time runs out. The callers assert on it, because their checks mean nothing while another
    // window is active.
    return QTest::qWaitForWindowActive(window);
}

TEST_F(WindowsTest, CheckMarksFollowTheProductionWhoseWindowIsActive)
{
    // The two productions hold different values for all four settings, so a mark left over from
    // the other production shows up as a failure. The setter takes the value first and the key
    // second.
    Document *first = openProduction(QStringLiteral("First"), [](ProductionBuilder &b) {
        b.production()->setSettingValueForKey(QStringLiteral("1"), KORVANEShowShotLookOnCameraLinesFlag);
        b.production()->setSettingValueForKey(QStringLiteral("0"), KORVANEDefaultTakeAsCompleteFlag);
        b.production()->setSettingValueForKey(QStringLiteral("2"), KORVANEProgressReportStyle);
        b.production()->setSettingValueForKey(QStringLiteral("1"), KORVANEHideClipNumbers);
    });
    Document *second = openProduction(QStringLiteral("Second"), [](ProductionBuilder &b) {
        b.production()->setSettingValueForKey(QStringLiteral("0"), KORVANEShowShotLookOnCameraLinesFlag);
        b.production()->setSettingValueForKey(QStringLiteral("1"), KORVANEDefaultTakeAsCompleteFlag);
        b.production()->setSettingValueForKey(QStringLiteral("3"), KORVANEProgressReportStyle);
        b.production()->setSettingValueForKey(QStringLiteral("0"), KORVANEHideClipNumbers);
    });
    ASSERT_TRUE(first && second);
    AppController &a = *controller;

    ASSERT_TRUE(activate(first->mainWindowController()));
    EXPECT_EQ(DocumentController::sharedDocumentController().frontDocument(), first);
    EXPECT_TRUE(a.menuProductionShowShotLookOnCameraLines->isChecked());
    EXPECT_FALSE(a.menuProductionDefaultTakeComplete->isChecked());
    EXPECT_TRUE(a.menuProductionProgressReportStyle2->isChecked());
    EXPECT_FALSE(a.menuProductionProgressReportStyle3->isChecked());
    // These two items go by the clip number setting: the first production stores "1" for hiding,
    // so they are hidden, and the second stores "0".
    EXPECT_FALSE(a.menuREditorLogRedCircleOnly->isVisible());
    EXPECT_FALSE(a.menuRDailyEditorLogRed->isVisible());

    // Another window of the second production becomes active: its options show.
    second->menuCharacters(nullptr);
    auto *characters = second->windowControllerOfType<CharactersWindowController>();
    ASSERT_NE(characters, nullptr);
    // This is not the production's main window: any window of a document has to bring that
    // document's options into the menus.
    ASSERT_TRUE(activate(characters));
    EXPECT_EQ(DocumentController::sharedDocumentController().frontDocument(), second);
    EXPECT_FALSE(a.menuProductionShowShotLookOnCameraLines->isChecked());
    EXPECT_TRUE(a.menuProductionDefaultTakeComplete->isChecked());
    EXPECT_FALSE(a.menuProductionProgressReportStyle2->isChecked());
    EXPECT_TRUE(a.menuProductionProgressReportStyle3->isChecked());
    EXPECT_TRUE(a.menuREditorLogRedCircleOnly->isVisible());

    // The menu's command reaches the production in front and no other.
    a.updateMenusForFrontDocument();
    choose(a.menuProductionDefaultTakeComplete);
    // The second production started with "1", so one choice turns it to "0".
    EXPECT_EQ(setting(second, KORVANEDefaultTakeAsCompleteFlag), QStringLiteral("0"));
    EXPECT_FALSE(a.menuProductionDefaultTakeComplete->isChecked());
    // The first production held "0" from the start, so this value alone says little. The choice
    // made below settles it: the first goes to "1" while the second stays at "0".
    EXPECT_EQ(setting(first, KORVANEDefaultTakeAsCompleteFlag), QStringLiteral("0"));
    ASSERT_TRUE(activate(first->mainWindowController()));
    a.updateMenusForFrontDocument();
    choose(a.menuProductionDefaultTakeComplete);
    EXPECT_EQ(setting(first, KORVANEDefaultTakeAsCompleteFlag), QStringLiteral("1"));
    EXPECT_EQ(setting(second, KORVANEDefaultTakeAsCompleteFlag), QStringLiteral("0"));
}

TEST_F(WindowsTest, OptionCommandsWriteTheirSettingsAsTheirItemsWere)
{
    Document *document = openProduction(QStringLiteral("Options"), [](ProductionBuilder &b) {
        // Deletes the rows directly so that the keys are missing, not merely stored as "0". The
        // difference matters below, where a missing value counts as off for one kind of item and
        // as on for another.
        for (const QString &key : {KORVANEClickAndFlickEnabledFlag, KORVANELongFormShowTimesFlag,
                                   KORVANEShortFormShowTimesFlag, KORVANEProgressReportStyle})
            b.db()->execute(QStringLiteral("DELETE FROM tblProductionSetting WHERE SettingKey = ?"), {key});
        // Starting from LETTER makes the first numbering method chosen below, which sets A4, a
        // visible change.
        b.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
        b.production()->setSettingValueForKey(QStringLiteral("7"), KORVANEProgressReportStyle);
    });
    ASSERT_NE(document, nullptr);
    AppController &a = *controller;
    // Tells the document directly that its window is in front, without waiting for a real
    // activation, so the items show this production's settings.
    document->windowDidBecomeKey();

    // A flag never stored reads as off; the first choice writes "1" and checks the item.
    EXPECT_FALSE(a.menuProductionClickAndFlickEnabled->isChecked());
    choose(a.menuProductionClickAndFlickEnabled);
    EXPECT_EQ(setting(document, KORVANEClickAndFlickEnabledFlag), QStringLiteral("1"));
    EXPECT_TRUE(a.menuProductionClickAndFlickEnabled->isChecked());
    choose(a.menuProductionClickAndFlickEnabled);
    EXPECT_EQ(setting(document, KORVANEClickAndFlickEnabledFlag), QStringLiteral("0"));
    EXPECT_FALSE(a.menuProductionClickAndFlickEnabled->isChecked());

    // The estimated-times items go by the stored value: none stored writes "0", then "1".
    for (QAction *item : {a.menuRLongFormIncludeERT, a.menuRShortFormIncludeERT}) {
        SCOPED_TRACE(item->objectName().toStdString());
        const QString key =
            item == a.menuRLongFormIncludeERT ? KORVANELongFormShowTimesFlag : KORVANEShortFormShowTimesFlag;
        // A missing value counts as on here, so the first choice turns the times off and stores
        // "0". The click and flick item above goes the other way, from missing to "1".
        choose(item);
        EXPECT_EQ(setting(document, key), QStringLiteral("0"));
        EXPECT_FALSE(item->isChecked());
        choose(item);
        EXPECT_EQ(setting(document, key), QStringLiteral("1"));
        EXPECT_TRUE(item->isChecked());
    }

    // A style stored as 7 checks none of the three.
    for (QAction *item : {a.menuProductionProgressReportStyle1, a.menuProductionProgressReportStyle2,
                          a.menuProductionProgressReportStyle3})
        EXPECT_FALSE(item->isChecked());
    // Replaces the 7 with a valid style, after which exactly the matching item is expected to be
    // checked.
    choose(a.menuProductionProgressReportStyle2);
    EXPECT_EQ(setting(document, KORVANEProgressReportStyle), QStringLiteral("2"));
    EXPECT_TRUE(a.menuProductionProgressReportStyle2->isChecked());
    EXPECT_FALSE(a.menuProductionProgressReportStyle1->isChecked());

    // The slate numbering method sets the paper size, whatever it was.
    const struct {
        QAction *item;
        const char *method;
        const char *paper;
    } methods[] = {
        {a.menuProductionSlateNumberingMethod2, "2", "A4"},
        {a.menuProductionSlateNumberingMethod1, "1", "LETTER"},
        {a.menuProductionSlateNumberingMethod3, "3", "A4"},
    };
    // The order 2, 1, 3 makes the paper change at every step: LETTER to A4, back to LETTER, then
    // to A4 again. A step that failed to write it would be noticed.
    for (const auto &m : methods) {
        choose(m.item);
        EXPECT_EQ(setting(document, KORVANESlateNumberingMethod), QString::fromLatin1(m.method));
        EXPECT_EQ(setting(document, QXPaperSize), QString::fromLatin1(m.paper));
        EXPECT_TRUE(m.item->isChecked());
    }
    // Method 1 was checked one step earlier, so this shows that choosing method 3 took its mark
    // away.
    EXPECT_FALSE(a.menuProductionSlateNumberingMethod1->isChecked());

    // Hiding clip numbers hides the red editor's log items at once.
    const bool hidden = setting(document, KORVANEHideClipNumbers).toInt() == 1;
    choose(a.menuProductionHideClipNumbers);
    EXPECT_EQ(a.menuREditorLogRedCircleOnly->isVisible(), hidden);
    EXPECT_EQ(a.menuRDailyEditorLogRed->isVisible(), hidden);
}

TEST_F(WindowsTest, TheBreakdownReportItemsNeedCurrentScenesListed)
{
    Document *empty = openProduction(QStringLiteral("Empty"));
    Document *withScenes =
        openProduction(QStringLiteral("Scenes"), [](ProductionBuilder &b) { b.addScene("1"); });
    ASSERT_TRUE(empty && withScenes);
    // A bare action in no menu: the tag in its data is all that the validation is given to go by.
    QAction item;
    // Tags 100 and 210 need scenes in the current list, while their neighbours 99 and 211 are
    // enabled in every case, so the table pins both edges.
    const struct {
        int tag;
        bool inEmpty, withScenesCurrent, withScenesWishList;
    } cases[] = {{99, true, true, true},
                 {100, false, true, false},
                 {210, false, true, false},
                 {211, true, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        item.setData(c.tag);
        EXPECT_EQ(empty->validateMenuItem(&item), c.inEmpty);
        // The document keeps the list it was last told to show, and the row before left it on list
        // 3, so list 1 is chosen again for every row.
        withScenes->displaySceneList(1);
        EXPECT_EQ(withScenes->validateMenuItem(&item), c.withScenesCurrent);
        withScenes->displaySceneList(3);
        EXPECT_EQ(withScenes->validateMenuItem(&item), c.withScenesWishList);
    }
}

TEST_F(WindowsTest, NumberingDialogueNumbersEachSceneInPageOrderAndNoKeepsTheNumbers)
{
    // The builder function fills these two; they are kept outside it because the scenes' UUIDs are
    // needed for reading the parts back.
    std::shared_ptr<Scene> one;
    std::shared_ptr<Scene> two;
    Document *document = openProduction(QStringLiteral("Dialogue"), [&](ProductionBuilder &b) {
        b.production()->setSettingValueForKey(QStringLiteral("0"), KORVANENumberDialogueFlag);
        one = b.addScene("1");
        two = b.addScene("2");
        // Parts added out of page order: numbering follows the page order.
        auto add = [&](const std::shared_ptr<Scene> &scene, qint64 order, qint64 type) {
            auto part = b.addScriptPart(scene, type, QStringLiteral("line %1").arg(order));
            // The page order is set after the part has been added, so the part must be saved again
            // for the numbering to find it.
            part->setPageOrder(order);
            part->save();
        };
        // Sorted by page order, scene one has the types 3, 2, 3 and 5. Types 3 and 5 receive
        // numbers and type 2 does not, which gives 1, 0, 2, 3.
        add(one, 3, 3);
        add(one, 1, 3);
        add(one, 2, 2);
        add(one, 4, 5);
        add(two, 1, 3);
    });
    ASSERT_NE(document, nullptr);
    // Fetches the parts afresh for each check, so the numbers are the stored ones. The list is
    // compared position by position, and the expected values below are in page order.
    auto numbers = [&](const std::shared_ptr<Scene> &scene) {
        RecordList<ScriptPart> parts;
        document->currentProduction()->retainScriptPartsForSceneUUID(parts, scene->sceneUUID());
        QList<qint64> found;
        for (const auto &part : std::as_const(parts))
            found.append(part->dialogueNumber().toLongLong());
        // Gives back what was retained above; false means that the parts themselves are not
        // deleted.
        document->currentProduction()->releaseScriptPartsAlsoDeleting(parts, false);
        return found;
    };
    AppController &a = *controller;
    document->windowDidBecomeKey();
    choose(a.menuProductionNumberDialogue);
    EXPECT_EQ(setting(document, KORVANENumberDialogueFlag), QStringLiteral("1"));
    EXPECT_TRUE(a.menuProductionNumberDialogue->isChecked());
    EXPECT_EQ(numbers(one), (QList<qint64>{1, 0, 2, 3}));
    // Counting starts again in each scene: the only line of scene two is number 1 and not 4.
    EXPECT_EQ(numbers(two), (QList<qint64>{1}));

    // Turning it off asks; "NO" changes nothing.
    runner().answer(2);
    choose(a.menuProductionNumberDialogue);
    ASSERT_EQ(runner().asked().size(), 1);
    EXPECT_EQ(runner().asked().first().title, localized(QStringLiteral("MESSAGE1028TITLE")));
    EXPECT_EQ(setting(document, KORVANENumberDialogueFlag), QStringLiteral("1"));
    EXPECT_TRUE(a.menuProductionNumberDialogue->isChecked());
    EXPECT_EQ(numbers(one), (QList<qint64>{1, 0, 2, 3}));

    // What an answer number means depends on the question: here 1 agrees and 2 declines, whereas 2
    // agrees when a production is being closed.
    runner().answer(1);
    choose(a.menuProductionNumberDialogue);
    EXPECT_EQ(setting(document, KORVANENumberDialogueFlag), QStringLiteral("0"));
    EXPECT_FALSE(a.menuProductionNumberDialogue->isChecked());
    // Turning the option off also wipes the numbers to 0, the value an unnumbered part had all
    // along.
    EXPECT_EQ(numbers(one), (QList<qint64>{0, 0, 0, 0}));
    EXPECT_EQ(numbers(two), (QList<qint64>{0}));
}

TEST_F(WindowsTest, MasterOptionsWriteTheMasterDatabaseAndTheirOwnItems)
{
    AppController &a = *controller;
    auto master = [&](const QString &key) { return a.masterData()->settingValueForKey(key); };
    // The test does not set the starting value, so everything below is stated relative to it. If
    // the item begins checked, the first choice stores "0" and the second "1".
    const bool before = a.menuShowShootDayOnReports->isChecked();
    choose(a.menuShowShootDayOnReports);
    EXPECT_EQ(master(KORVANEShowShootDayOnReportsFlag), before ? QStringLiteral("0") : QStringLiteral("1"));
    EXPECT_NE(a.menuShowShootDayOnReports->isChecked(), before);
    // A second choice brings both the stored value and the mark back to where they were.
    choose(a.menuShowShootDayOnReports);
    EXPECT_EQ(master(KORVANEShowShootDayOnReportsFlag), before ? QStringLiteral("1") : QStringLiteral("0"));
    EXPECT_EQ(a.menuShowShootDayOnReports->isChecked(), before);
    EXPECT_FALSE(a.menuProductionShowShootDayOnReports->isChecked()) << "the production item is not touched";

    // The three methods exclude each other, so all three marks are checked, not just the chosen
    // one.
    choose(a.menuSlateNumberingMethod2);
    EXPECT_EQ(master(KORVANESlateNumberingMethod), QStringLiteral("2"));
    EXPECT_FALSE(a.menuSlateNumberingMethod1->isChecked());
    EXPECT_TRUE(a.menuSlateNumberingMethod2->isChecked());
    EXPECT_FALSE(a.menuSlateNumberingMethod3->isChecked());
}

TEST_F(WindowsTest, ProductionWindowsCarryTheMenusAndTheFileItemsActAsTheyCan)
{
    AppController &a = *controller;
    // Shown on purpose, so that its disappearance when the production opens is a real change.
    a.menuWindow()->show();
    Document *document = openProduction(QStringLiteral("Menus"));
    ASSERT_NE(document, nullptr);
    EXPECT_FALSE(a.menuWindow()->isVisible()) << "the menu-only window goes once a production is open";

    document->menuCharacters(nullptr);
    // At this point the document has the characters window as well as those it opened with, and
    // each of them must carry the menu bar.
    for (WindowController *window : document->windowControllers()) {
        SCOPED_TRACE(window->windowNibName().toStdString());
        auto *bar = window->window()->findChild<QMenuBar *>(QStringLiteral("applicationMenuBar"));
        ASSERT_NE(bar, nullptr);
        QList<QMenu *> menus;
        for (QAction *item : bar->actions())
            menus.append(item->menu());
        // Compares pointers: the bars hold the very same QMenu objects and not copies, which is
        // why a check mark set once appears on every window.
        EXPECT_EQ(menus, a.applicationMenus()) << "one set of menus on every window";
    }

    // Works out the enabled states for the production in front; the checks that follow read its
    // result.
    a.updateMenusForFrontDocument();
    EXPECT_TRUE(a.menuClose->isEnabled());
    EXPECT_FALSE(a.menuSave->isEnabled());
    EXPECT_FALSE(a.menuRevert->isEnabled());
    EXPECT_TRUE(a.menuProductionNumberDialogue->isEnabled());
    EXPECT_FALSE(a.menuCoverageIncludeAllPhotos->isEnabled()) << "no shoot day shown for the report options";

    // Open Recent lists the production and opens it again once it is closed.
    EXPECT_EQ(a.recentDocumentPaths().value(0), QFileInfo(document->fileURL()).absoluteFilePath());
    // Copied while the document is still open, because it is needed after the document has been
    // closed.
    const QString path = document->fileURL();
    runner().answer(2); // "YES" to closing
    a.menuClose->trigger();
    // The closing may not be over when trigger() returns, so the test waits until no document is
    // left.
    ASSERT_TRUE(
        waitFor([&] { return DocumentController::sharedDocumentController().documents().isEmpty(); }));
    EXPECT_TRUE(a.menuWindow()->isVisible());
    a.updateMenusForFrontDocument();
    EXPECT_FALSE(a.menuClose->isEnabled());
    EXPECT_FALSE(a.menuProductionNumberDialogue->isEnabled()) << "no production in front";
    // Nothing pops the menu up here, so the signal that comes before showing is sent by hand, and
    // the entries are read after it.
    Q_EMIT a.menuOpenRecent->aboutToShow();
    // value(0) gives null for an empty menu instead of reading past the end, and the next line
    // catches that.
    QAction *recent = a.menuOpenRecent->actions().value(0);
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->text(), QFileInfo(path).fileName());
    recent->trigger();
    ASSERT_EQ(DocumentController::sharedDocumentController().documents().size(), 1);
    // Together with the count of 1 this shows that the closed production itself was opened again.
    EXPECT_EQ(DocumentController::sharedDocumentController().documents().first()->fileURL(), path);
}

TEST_F(WindowsTest, TheMaintenanceItemsOfTheProductionMenuReachTheProductionInFront)
{
    Document *document = openProduction(QStringLiteral("Counts"));
    ASSERT_NE(document, nullptr);
    controller->updateMenusForFrontDocument();
    auto *counts = controller->menuProduction->findChild<QAction *>(QStringLiteral("menuPrintObjectCounts"));
    ASSERT_NE(counts, nullptr);
    // These items are only looked up by object name and are not triggered; the test runs the
    // object counts command alone.
    for (const char *name : {"menuAddScenesForCommercial", "menuFCompactFile", "menuAuditEighthsChanged",
                             "menuResetEighthsChangesLog", "menuPSetTimecode", "menuPClearTimecode"})
        EXPECT_NE(controller->menuProduction->findChild<QAction *>(QString::fromLatin1(name)), nullptr)
            << name;
    runner().setOutsideCallsSucceed(true);
    counts->trigger();
    EXPECT_FALSE(document->lastObjectCountsPath().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(document->lastObjectCountsPath()));
    // The command leaves its file on disk, so the test removes it once its existence has been
    // checked.
    QFile::remove(document->lastObjectCountsPath());
}

TEST_F(WindowsTest, ScreenshotOfTheProductionMenuWithAProductionsCheckMarks)
{
    // Three flags stored as "1" put check marks into the picture.
    Document *document = openProduction(QStringLiteral("Checked"), [](ProductionBuilder &b) {
        b.production()->setSettingValueForKey(QStringLiteral("1"), KORVANEShowShotLookOnCameraLinesFlag);
        b.production()->setSettingValueForKey(QStringLiteral("1"), KORVANEShowActionNotesOnLinedScriptFlag);
        b.production()->setSettingValueForKey(QStringLiteral("1"), KORVANEShowSceneNumbersOnReportsFlag);
    });
    ASSERT_NE(document, nullptr);
    document->windowDidBecomeKey();
    controller->updateMenusForFrontDocument();
    // The menu is reached through one of its items: the first object associated with the action
    // should be the QMenu holding it. The emptiness test comes first because first() needs an
    // element, and a different kind of object gives null.
    QMenu *options =
        controller->menuProductionNumberDialogue->associatedObjects().isEmpty()
            ? nullptr
            : qobject_cast<QMenu *>(controller->menuProductionNumberDialogue->associatedObjects().first());
    ASSERT_NE(options, nullptr);
    // The menu has not been popped up, so it is given its proper size before the picture is taken.
    options->adjustSize();
    EXPECT_FALSE(saveScreenshot(options, QStringLiteral("ProductionMenu")).isEmpty());
}

} // namespace
