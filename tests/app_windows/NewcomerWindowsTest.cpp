// What a newcomer meets on a fresh production, through the window's own buttons: ADD CAMERA before the
// production has a camera body says what to do and takes the user to the list of bodies.

#include "WindowsFixture.h"

#include "app/MainWindow.h"
#include "lining/ScriptTextView.h"
#include "lining/ShotScriptViewController.h"
#include "platform/data/Database.h"
#include "shot/ShotWindowController.h"
#include "support/MenuChoice.h"
#include "support/Screenshot.h"
#include "support/ScriptedModalRunner.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

namespace {

class NewcomerWindowsTest : public WindowsTest {
protected:
    QWidget *visibleWindow(const QString &objectName) const
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == objectName && w->isVisible())
                return w;
        return nullptr;
    }
};

} // namespace

TEST_F(NewcomerWindowsTest, AddCameraWithNoCameraBodySaysWhatToDoAndOpensTheList)
{
    QString dayUUID;
    Document *document = openProduction(QStringLiteral("Harbour"), [&](ProductionBuilder &b) {
        dayUUID = b.addShootDay(1)->stripBoardDayUUID();
        b.addScriptPart(b.addScene(QStringLiteral("12")), 2, QStringLiteral("He runs."));
    });
    ASSERT_NE(document, nullptr);
    ShotWindowController *shot = openShotWindowOnDay(document, dayUUID);
    QTest::keyClick(shot->tfSHSlates, Qt::Key_Return);
    QTest::keyClicks(shot->tfSHSceneNumber, QStringLiteral("12"));
    QTest::keyClick(shot->tfSHSceneNumber, Qt::Key_Return);
    ASSERT_EQ(shot->scenesInShot().size(), 1);

    auto *add = shot->window()->findChild<QPushButton *>(QStringLiteral("cmdAddCameraToShot"));
    ASSERT_NE(add, nullptr);
    auto &modal = ScriptedModalRunner::instance();
    modal.reset();
    modal.answerWith([](const ModalRequest &request) {
        if (request.widget) {
            EXPECT_FALSE(saveScreenshot(request.widget, QStringLiteral("ShotWindowController-noCameraBodies"))
                             .isEmpty());
        }
        return 1; // Add Camera Body...
    });
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_EQ(modal.pendingAnswers(), 0);
    const ModalRequest asked = modal.lastAsked();
    EXPECT_EQ(asked.title, QStringLiteral("No Camera Bodies"));
    EXPECT_TRUE(asked.message.contains(QStringLiteral("Lists > Production Lists > Camera Bodies...")))
        << asked.message.toStdString();
    EXPECT_EQ(asked.buttons.mid(0, 2),
              (QStringList{QStringLiteral("Add Camera Body..."), QStringLiteral("Cancel")}));
    for (const ModalRequest &r : modal.asked())
        EXPECT_NE(r.title, QStringLiteral("Error")) << r.message.toStdString();
    // no camera was stored, and the list of bodies is in front
    EXPECT_EQ(document->currentProduction()
                  ->database()
                  ->scalar(QStringLiteral("SELECT count(*) FROM tblCamera"))
                  .toLongLong(),
              0);
    EXPECT_TRUE(shot->shotScriptViewController()->cameraLineViews().isEmpty());
    QWidget *bodies = visibleWindow(QStringLiteral("CameraTypesWindowController"));
    ASSERT_NE(bodies, nullptr);

    // a body added there while the shot window stays open: ADD CAMERA now adds its camera
    modal.reset();
    modal.answerWith([](const ModalRequest &request) {
        auto *dialog = qobject_cast<QDialog *>(request.widget);
        auto *title = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("tfTitle")) : nullptr;
        if (!title)
            return 0;
        dialog->show(); // as the sheet runs, so Return reaches its default button
        QTest::mouseClick(title, Qt::LeftButton);
        QTest::keyClick(title, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(title, QStringLiteral("a cam"));
        dialog->setResult(-1);
        QTest::keyClick(title, Qt::Key_Return);
        return dialog->result();
    });
    auto *addBody = bodies->findChild<QPushButton *>(QStringLiteral("cmdAdd"));
    ASSERT_NE(addBody, nullptr);
    QTest::mouseClick(addBody, Qt::LeftButton);
    ASSERT_EQ(modal.pendingAnswers(), 0);
    bodies->close();
    modal.reset();
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_TRUE(modal.asked().empty()) << modal.lastAsked().message.toStdString();
    EXPECT_EQ(shot->shotScriptViewController()->cameraLineViews().size(), 1);
}

// Production > Scenes List, chosen in the menu bar of a window in front of the main window, brings the main
// window and its list of scenes to the front.
TEST_F(NewcomerWindowsTest, ScenesListFromAnotherWindowsMenuBringsTheListToTheFront)
{
    Document *document = openProduction(QStringLiteral("Harbour"), [&](ProductionBuilder &b) {
        auto scene = b.addScene(QStringLiteral("1"));
        scene->setSceneHeading(QStringLiteral("INT. HARBOUR OFFICE - DAY"));
        scene->save();
        b.addScriptPart(scene, 2, QStringLiteral("Rain on the windows."));
    });
    ASSERT_NE(document, nullptr);
    QWidget *main = document->mainWindow();
    ASSERT_NE(main, nullptr);
    main->show();
    document->menuCharacters(nullptr);
    QWidget *characters = visibleWindow(QStringLiteral("CharactersWindowController"));
    ASSERT_NE(characters, nullptr);
    characters->raise();
    characters->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(characters));
    chooseFromMenuBar(characters, {QStringLiteral("Production"), QStringLiteral("Scenes List")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == main; }, 3000))
        << "active: "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
    EXPECT_TRUE(main->isVisible());

    // put away (minimised) while the characters window is in use, it comes back the same way
    main->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->isMinimized(); }, 3000));
    characters->raise();
    characters->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(characters));
    chooseFromMenuBar(characters, {QStringLiteral("Production"), QStringLiteral("Scenes List")});
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !main->isMinimized() && QApplication::activeWindow() == main; }, 3000));
    EXPECT_FALSE(saveScreenshot(main, QStringLiteral("MainWindowController-scenesList")).isEmpty());
}

// Two windows opened from the menus over the main window, the second closed with its Done button: the first
// is in front again and takes the keys, not the main window behind both.
TEST_F(NewcomerWindowsTest, ClosingAWindowBringsTheOneBeforeItToTheFront)
{
    Document *document = openProduction(QStringLiteral("Harbour"), [&](ProductionBuilder &b) {
        auto scene = b.addScene(QStringLiteral("1"));
        scene->setSceneHeading(QStringLiteral("INT. HARBOUR OFFICE - DAY"));
        scene->save();
    });
    ASSERT_NE(document, nullptr);
    QWidget *main = document->mainWindow();
    ASSERT_NE(main, nullptr);
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    const auto active = [] {
        return QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString()
                                            : std::string("none");
    };
    chooseFromMenuBar(main, {QStringLiteral("Production"), QStringLiteral("Characters...")});
    QWidget *characters = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (characters = visibleWindow(QStringLiteral("CharactersWindowController"))) != nullptr; },
        3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == characters; }, 3000))
        << active();
    chooseFromMenuBar(characters, {QStringLiteral("Production"), QStringLiteral("Locations...")});
    QWidget *locations = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (locations = visibleWindow(QStringLiteral("LocationsWindow"))) != nullptr; }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == locations; }, 3000)) << active();

    auto *done = locations->findChild<QPushButton *>(QStringLiteral("cmdDone"));
    ASSERT_NE(done, nullptr);
    QTest::mouseClick(done, Qt::LeftButton, {}, done->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !visibleWindow(QStringLiteral("LocationsWindow")); }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == characters; }, 3000))
        << "in front: " << active();
    // and the keys go to it
    QWidget *typing = QApplication::focusWidget();
    ASSERT_NE(typing, nullptr);
    EXPECT_EQ(typing->window(), characters) << typing->objectName().toStdString();
}

// Two open files of productions titled alike: each main window's title names its own file, the first one
// opened too, and once one closes the other goes back to the plain title.
TEST_F(NewcomerWindowsTest, TwoFilesOfOneTitleAreToldApartByTheirWindowTitles)
{
    const auto titled = [](ProductionBuilder &b) {
        b.production()->setTitle(QStringLiteral("Harbour"));
        b.production()->save();
    };
    Document *first = openProduction(QStringLiteral("Harbour"), titled);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->mainWindow()->windowTitle(), QStringLiteral("Harbour"));
    Document *second = openProduction(QStringLiteral("Harbour Copy"), titled);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->mainWindow()->windowTitle(), QStringLiteral("Harbour - Harbour.korvaneqx"));
    EXPECT_EQ(second->mainWindow()->windowTitle(), QStringLiteral("Harbour - Harbour Copy.korvaneqx"));
    second->close();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return first->mainWindow()->windowTitle() == QStringLiteral("Harbour"); }, 2000))
        << first->mainWindow()->windowTitle().toStdString();
}

// The window that carries the menus while no production is open, shown where it would stand partly off the
// screen (as a second start of the app left it), comes up whole on the screen.
TEST_F(NewcomerWindowsTest, TheEmptyMenuWindowComesUpWholeOnTheScreen)
{
    QWidget *menus = controller->menuWindow();
    ASSERT_NE(menus, nullptr);
    const QRect area = menus->screen()->availableGeometry();
    menus->hide();
    menus->move(area.right() - 80, area.bottom() - 40);
    menus->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menus));
    EXPECT_TRUE(QTest::qWaitFor([&] { return area.contains(menus->frameGeometry()); }, 2000))
        << menus->frameGeometry().x() << "," << menus->frameGeometry().y() << " "
        << menus->frameGeometry().width() << "x" << menus->frameGeometry().height() << " on " << area.width()
        << "x" << area.height();
    EXPECT_FALSE(saveScreenshot(menus, QStringLiteral("AppController-menuWindow")).isEmpty());
}

// The shot window at the size it opens with shows its script whole beside the lining columns, without the
// divider being dragged: the divider moves left as far as the take area allows, then the window widens as far
// as the screen allows.
TEST_F(NewcomerWindowsTest, TheLiningPaneShowsTheScriptWholeAtTheWindowsOpeningSize)
{
    QString dayUUID;
    Document *document = openProduction(QStringLiteral("Harbour"), [&](ProductionBuilder &b) {
        dayUUID = b.addShootDay(1)->stripBoardDayUUID();
        auto scene = b.addScene(QStringLiteral("12"));
        scene->setSceneHeading(QStringLiteral("EXT. HARBOUR WALL - NIGHT"));
        scene->save();
        b.addScriptPart(scene, 1, QStringLiteral("EXT. HARBOUR WALL - NIGHT"));
        b.addScriptPart(scene, 2,
                        QStringLiteral("Waves break over the harbour wall. Mara drags the rowing boat up the "
                                       "slipway, the rope burning through her gloves."));
        b.addCameraType(QStringLiteral("A CAM"), 1);
        b.addCameraType(QStringLiteral("B CAM"), 2);
    });
    ASSERT_NE(document, nullptr);
    ShotWindowController *shot = openShotWindowOnScene12(document, dayUUID);
    QWidget *window = shot->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("cmdAddCameraToShot")), Qt::LeftButton);
    ASSERT_EQ(shot->shotScriptViewController()->cameraLineViews().size(), 2);
    const auto texts = shot->shotScriptViewController()->scriptTextViews();
    ASSERT_FALSE(texts.isEmpty());
    auto *scroll = shot->svShotScript;
    ASSERT_NE(scroll, nullptr);
    const auto scriptReadsWhole = [&] {
        for (const ScriptTextView *text : texts) {
            const QRect shown(text->mapTo(scroll->viewport(), QPoint(0, 0)), text->size());
            if (shown.right() >= scroll->viewport()->width())
                return false;
        }
        return true;
    };
    const QRect area = window->screen()->availableGeometry();
    if (area.width() >= 1280) {
        EXPECT_TRUE(QTest::qWaitFor(scriptReadsWhole, 3000))
            << "the pane is " << scroll->viewport()->width() << " wide in a window " << window->width();
        EXPECT_TRUE(area.contains(window->frameGeometry()));
    } else {
        // a small screen: the window takes its whole width first
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return scriptReadsWhole() || window->frameGeometry().width() >= area.width() - 1; }, 3000));
    }
    EXPECT_FALSE(saveScreenshot(window, QStringLiteral("ShotWindowController-liningPane")).isEmpty());
}
