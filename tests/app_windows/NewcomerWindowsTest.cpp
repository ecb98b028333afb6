// What a newcomer meets on a fresh production, through the window's own buttons: ADD CAMERA before the
// production has a camera body says what to do and takes the user to the list of bodies.

#include "WindowsFixture.h"

#include "app/DocumentController.h"
#include "app/MainWindow.h"
#include "lining/ScriptTextView.h"
#include "lining/ShotScriptViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/data/Database.h"
#include "shot/ShotWindowController.h"
#include "support/MenuChoice.h"
#include "support/Screenshot.h"
#include "support/ScriptedModalRunner.h"
#include "ui/AlertWindowController.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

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

    // Scene 12 with its heading and a line of action.
    static void addHarbourWall(ProductionBuilder &b)
    {
        auto scene = b.addScene(QStringLiteral("12"));
        scene->setSceneHeading(QStringLiteral("EXT. HARBOUR WALL - NIGHT"));
        scene->save();
        b.addScriptPart(scene, 1, QStringLiteral("EXT. HARBOUR WALL - NIGHT"));
        b.addScriptPart(scene, 2,
                        QStringLiteral("Waves break over the harbour wall. Mara drags the rowing boat up the "
                                       "slipway, the rope burning through her gloves."));
    }

    // Production > Shoot Days... chosen in the main window, in front; the shoot-day window once it is in
    // front in turn, or null.
    QWidget *shootDaysFromTheMainWindow(Document *document) const
    {
        QWidget *main = document->mainWindow();
        main->show();
        main->activateWindow();
        if (!QTest::qWaitForWindowActive(main))
            return nullptr;
        chooseFromMenuBar(main, {QStringLiteral("Production"), QStringLiteral("Shoot Days...")});
        QWidget *days = nullptr;
        if (!QTest::qWaitFor([&] { return (days = visibleWindow(QStringLiteral("ShootDaysWindow"))); }, 3000))
            return nullptr;
        return QTest::qWaitFor([&] { return QApplication::activeWindow() == days; }, 3000) ? days : nullptr;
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

// File > Close asks whether to close the production and all of its windows: "NO" keeps the production and
// its windows open, "YES" closes them.
TEST_F(NewcomerWindowsTest, FileCloseAnsweredNoKeepsTheProductionOpen)
{
    Document *document = openProduction(QStringLiteral("Harbour"), [](ProductionBuilder &b) {
        b.addScriptPart(b.addScene(QStringLiteral("1")), 2, QStringLiteral("Rain on the windows."));
    });
    ASSERT_NE(document, nullptr);
    QPointer<QWidget> main = document->mainWindow();
    ASSERT_NE(main, nullptr);
    main->show();
    document->menuCharacters(nullptr);
    QPointer<QWidget> characters = visibleWindow(QStringLiteral("CharactersWindowController"));
    ASSERT_NE(characters, nullptr);
    main->raise();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));

    auto &modal = ScriptedModalRunner::instance();
    modal.reset();
    modal.answer(1); // NO
    chooseFromMenuBar(main, {QStringLiteral("File"), QStringLiteral("Close")});
    ASSERT_EQ(modal.pendingAnswers(), 0);
    EXPECT_EQ(modal.lastAsked().message, localized(QStringLiteral("MESSAGE1026")));
    QTest::qWait(200);
    ASSERT_FALSE(main.isNull());
    EXPECT_TRUE(main->isVisible()) << "the production closed although the answer was NO";
    ASSERT_FALSE(characters.isNull());
    EXPECT_TRUE(characters->isVisible());
    EXPECT_EQ(DocumentController::sharedDocumentController().documents().size(), 1);
    EXPECT_NE(document->currentProduction(), nullptr);

    modal.reset();
    modal.answer(2); // YES
    main->raise();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    chooseFromMenuBar(main, {QStringLiteral("File"), QStringLiteral("Close")});
    ASSERT_EQ(modal.pendingAnswers(), 0);
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return DocumentController::sharedDocumentController().documents().isEmpty(); }, 3000));
    EXPECT_TRUE(characters.isNull() || !characters->isVisible());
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

// The shot window at the size it opens with gives its script the room it needs beside the lining columns,
// without the divider being dragged: the divider moves left as far as the take area allows. The window keeps
// its size: what still does not fit is reached by scrolling the pane, which then shows the script's right
// edge.
TEST_F(NewcomerWindowsTest, TheLiningPaneShowsTheScriptWholeAtTheWindowsOpeningSize)
{
    QString dayUUID;
    Document *document = openProduction(QStringLiteral("Harbour"), [&](ProductionBuilder &b) {
        dayUUID = b.addShootDay(1)->stripBoardDayUUID();
        addHarbourWall(b);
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
    const QRect opened = window->geometry();
    QTest::qWait(100);
    EXPECT_EQ(window->geometry(), opened) << "the window keeps its size and place";
    EXPECT_TRUE(area.contains(window->frameGeometry()));
    const int paneBefore = scroll->viewport()->width();
    if (!scriptReadsWhole()) {
        // the divider gave what the take area can spare; the rest is a scroll away
        EXPECT_GT(paneBefore, window->width() / 2) << "the divider moved left";
        scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
        for (const ScriptTextView *text : texts)
            EXPECT_LE(text->mapTo(scroll->viewport(), QPoint(text->width(), 0)).x(),
                      scroll->viewport()->width())
                << "the pane is " << paneBefore << " wide in a window " << window->width();
        scroll->horizontalScrollBar()->setValue(0);
    }
    EXPECT_FALSE(saveScreenshot(window, QStringLiteral("ShotWindowController-liningPane")).isEmpty());
}

// Production > Shoot Days..., then + and Save in Add Shoot Day: the sheet stood over the shoot-day window,
// and once it closes the shoot-day window is in front with the keys on the new day's times, not the main
// window's scene list.
TEST_F(NewcomerWindowsTest, SavingANewShootDayLeavesTheShootDaysWindowInFront)
{
    Document *document = openProduction(QStringLiteral("The Tidewater Line"), [&](ProductionBuilder &b) {
        b.givePhase(b.mainBoard(), QDate(2026, 12, 28));
        b.addShootDay(1);
    });
    ASSERT_NE(document, nullptr);
    QWidget *days = shootDaysFromTheMainWindow(document);
    ASSERT_NE(days, nullptr);

    auto &modal = ScriptedModalRunner::instance();
    modal.reset();
    QWindow *standsOver = nullptr;
    modal.answerWith([&](const ModalRequest &request) {
        auto *sheet = qobject_cast<QDialog *>(request.widget);
        EXPECT_EQ(request.name, QStringLiteral("AddShootDayWindowController"));
        if (!sheet)
            return 0;
        standsOver = sheet->windowHandle() ? sheet->windowHandle()->transientParent() : nullptr;
        sheet->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(sheet));
        auto *save = sheet->findChild<QPushButton *>(QStringLiteral("cmdSave"));
        EXPECT_NE(save, nullptr);
        if (save)
            QTest::mouseClick(save, Qt::LeftButton, {}, save->rect().center());
        return sheet->result();
    });
    auto *add = days->findChild<QPushButton *>(QStringLiteral("cmdShootDayAdd"));
    ASSERT_NE(add, nullptr);
    QTest::mouseClick(add, Qt::LeftButton, {}, add->rect().center());
    EXPECT_EQ(modal.pendingAnswers(), 0);
    EXPECT_EQ(standsOver, days->windowHandle()) << "the sheet stands over the window that opened it";
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == days; }, 3000))
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
    QWidget *typing = QApplication::focusWidget();
    ASSERT_NE(typing, nullptr);
    EXPECT_EQ(typing->window(), days) << typing->objectName().toStdString();
    EXPECT_EQ(typing->objectName(), QStringLiteral("tfCrewCall")) << "the new day's times take the keys";
    saveScreenshot(days, QStringLiteral("ShootDaysMainWindowController-dayAdded"));
}

// A question asked from a window that has no parent of its own (an alert) stands over the window in front,
// and that window has the keys again once it is answered.
TEST_F(NewcomerWindowsTest, AnAlertStandsOverTheWindowThatAskedIt)
{
    Document *document = openProduction(QStringLiteral("The Tidewater Line"));
    ASSERT_NE(document, nullptr);
    QWidget *days = shootDaysFromTheMainWindow(document);
    ASSERT_NE(days, nullptr);
    auto &modal = ScriptedModalRunner::instance();
    modal.reset();
    QWindow *standsOver = nullptr;
    modal.answerWith([&](const ModalRequest &request) {
        standsOver = request.widget && request.widget->windowHandle()
                         ? request.widget->windowHandle()->transientParent()
                         : nullptr;
        request.widget->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(request.widget));
        QTest::keyClick(request.widget, Qt::Key_Return);
        return 1;
    });
    const int answer =
        AlertWindowController::runAlert(AlertWindowController::messageOnly, QStringLiteral("Shoot Day"),
                                        QStringLiteral("Saved."), QStringLiteral("OK"), {}, {}, 1, 0, false);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(standsOver, days->windowHandle());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == days; }, 3000))
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
}

// ADD CAMERA clicked again and again: each camera gets its lining column inside the window, which keeps the
// size and place it had; what does not fit scrolls.
TEST_F(NewcomerWindowsTest, AddingCamerasKeepsTheShotWindowsSizeAndPlace)
{
    QString dayUUID;
    Document *document = openProduction(QStringLiteral("The Tidewater Line"), [&](ProductionBuilder &b) {
        dayUUID = b.addShootDay(1)->stripBoardDayUUID();
        addHarbourWall(b);
        for (int i = 0; i < 8; ++i)
            b.addCameraType(QStringLiteral("%1 CAM").arg(QChar('A' + i)), i + 1);
    });
    ASSERT_NE(document, nullptr);
    ShotWindowController *shot = openShotWindowOnScene12(document, dayUUID);
    QWidget *window = shot->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->setGeometry(QRect(360, 120, 1200, 760));
    QTest::qWait(100);
    const QRect placed = window->geometry();
    auto *add = window->findChild<QPushButton *>(QStringLiteral("cmdAddCameraToShot"));
    ASSERT_NE(add, nullptr);
    for (int cameras = 2; cameras <= 8; ++cameras) {
        QTest::mouseClick(add, Qt::LeftButton, {}, add->rect().center());
        QTest::qWait(50);
        ASSERT_EQ(shot->shotScriptViewController()->cameraLineViews().size(), cameras);
        EXPECT_EQ(window->geometry(), placed) << "after camera " << cameras;
    }
    // The columns beyond the pane's width are reached by scrolling it.
    EXPECT_GT(shot->svShotScript->horizontalScrollBar()->maximum(), 0);
    saveScreenshot(window, QStringLiteral("ShotWindowController-eightCameras"));
}
