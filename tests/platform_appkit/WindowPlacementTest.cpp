// Windows and dialogs open wholly on the screen's available area, whatever size or place they asked for.

#include "platform/appkit/WindowPlacement.h"
#include "platform/appkit/WindowController.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

QRect area()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

class BigWindow : public WindowController {
public:
    QSize asked;
    QPoint at;
    bool moved = false;

protected:
    QWidget *loadWindow() override
    {
        auto *w = new QWidget;
        new QVBoxLayout(w);
        w->layout()->addWidget(new QLabel(QStringLiteral("Shot 12A")));
        w->resize(asked);
        if (moved)
            w->move(at);
        return w;
    }
};

} // namespace

TEST(WindowPlacement, AWindowLargerThanTheScreenIsMadeToFitIt)
{
    BigWindow controller;
    controller.asked = area().size() + QSize(900, 700);
    controller.showWindow();
    QWidget *w = controller.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_LE(w->width(), area().width());
    EXPECT_LE(w->height(), area().height());
    EXPECT_TRUE(area().contains(w->frameGeometry()))
        << w->frameGeometry().x() << "," << w->frameGeometry().y();
    controller.close();
}

TEST(WindowPlacement, APlacedWindowOrDialogPartlyOffTheAreaIsMovedOntoItEachTimeItShows)
{
    BigWindow controller;
    controller.asked = QSize(300, 200);
    controller.moved = true;
    controller.at = area().bottomRight() - QPoint(100, 50);
    controller.showWindow();
    QWidget *w = controller.window();
    EXPECT_TRUE(area().contains(w->frameGeometry()));
    EXPECT_EQ(w->size(), QSize(300, 200)) << "a window that fits keeps its size";
    w->hide();
    w->move(area().topLeft() - QPoint(250, 250));
    w->show();
    EXPECT_TRUE(area().contains(w->frameGeometry()));
    controller.close();

    QDialog dialog;
    dialog.resize(260, 120);
    dialog.move(area().right() - 20, area().top() + 10);
    WindowPlacement::keepOnScreen(&dialog);
    dialog.show();
    EXPECT_TRUE(area().contains(dialog.frameGeometry()));
    dialog.hide();
}

// Not in the corner: a dialog stands over the centre of its window, one asked from anywhere over the window
// the user works in, and a window of its own over the screen's centre.
TEST(WindowPlacement, ADialogOpensOverTheCentreOfItsWindowAndAWindowOverTheScreens)
{
    BigWindow controller;
    controller.asked = QSize(900, 600);
    controller.moved = true;
    controller.at = area().topLeft() + QPoint(40, 60);
    controller.showWindow();
    QWidget *w = controller.window();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const QPoint middle = w->frameGeometry().center();

    QDialog child(w);
    child.resize(320, 140);
    child.show();
    EXPECT_LE((child.frameGeometry().center() - middle).manhattanLength(), 2)
        << child.frameGeometry().x() << "," << child.frameGeometry().y();
    child.hide();

    QDialog asked; // no parent: a question of the application while the window is in front
    asked.resize(300, 120);
    WindowPlacement::keepOnScreen(&asked); // as the modal runner shows every dialog
    asked.show();
    EXPECT_LE((asked.frameGeometry().center() - middle).manhattanLength(), 2)
        << asked.frameGeometry().x() << "," << asked.frameGeometry().y();
    asked.hide();
    controller.close();

    BigWindow own;
    own.asked = QSize(500, 300);
    own.showWindow();
    EXPECT_LE((own.window()->frameGeometry().center() - area().center()).manhattanLength(), 2);
    own.close();
}

// A window whose contents grow once it is up (a list filled, a panel shown) is kept on the screen.
TEST(WindowPlacement, AWindowThatGrowsAfterShowingStaysOnTheScreen)
{
    BigWindow controller;
    controller.asked = QSize(400, 300);
    controller.moved = true;
    controller.at = area().topLeft() + QPoint(20, area().height() - 340);
    controller.showWindow();
    QWidget *w = controller.window();
    ASSERT_TRUE(area().contains(w->frameGeometry()));
    w->resize(400, area().height() - 40);
    QTest::qWait(20);
    EXPECT_TRUE(area().contains(w->frameGeometry()))
        << w->frameGeometry().y() << " + " << w->frameGeometry().height() << " past " << area().bottom();
    controller.close();
}

// A tool window beside its owner: the first side with the room, in the order right, left, below, above, slid
// along that side to stay in the area; none when no side has it.
TEST(WindowPlacement, AToolWindowStandsBesideItsOwnerOnTheFirstSideWithTheRoom)
{
    const QRect screen(0, 0, 1366, 768);
    const QSize notes(320, 200);
    struct Case {
        const char *name;
        QRect owner;
        QRect expected;
    } cases[] = {
        {"room right", QRect(83, 4, 900, 700), QRect(991, 4, 320, 200)},
        {"room left only", QRect(400, 4, 966, 700), QRect(72, 4, 320, 200)},
        {"room below only", QRect(0, 0, 1366, 500), QRect(0, 508, 320, 200)},
        {"room above only", QRect(0, 300, 1366, 468), QRect(0, 92, 320, 200)},
        {"slid up to stay on the screen", QRect(0, 640, 1000, 128), QRect(1008, 568, 320, 200)},
        {"no room", QRect(0, 0, 1366, 768), QRect()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QRect at = WindowPlacement::besideOwner(c.owner, notes, screen, 8);
        EXPECT_EQ(at, c.expected) << at.x() << "," << at.y() << " " << at.width() << "x" << at.height();
        if (!at.isEmpty()) {
            EXPECT_TRUE(screen.contains(at));
            EXPECT_FALSE(at.intersects(c.owner));
        }
    }
}

// A dialog asked while a window's tool window has the keys (a shot window's notes beside it) opens over the
// middle of that window, not over the small tool window at its side. (Only an X display makes the tool
// window the active one; offscreen the case passes either way.)
TEST(WindowPlacement, ADialogAskedFromAToolWindowOpensOverTheWindowItFloatsFor)
{
    QWidget main;
    main.setGeometry(area().left() + 40, area().top() + 40, 900, 600);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    auto *tool = new QWidget(&main, Qt::Tool);
    tool->setGeometry(main.frameGeometry().right() + 20, main.frameGeometry().top(), 240, 160);
    tool->show();
    tool->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tool));
    QDialog dialog;
    dialog.resize(300, 120);
    WindowPlacement::keepOnScreen(&dialog);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_LE((dialog.frameGeometry().center() - main.frameGeometry().center()).manhattanLength(), 4)
        << dialog.frameGeometry().x() << "," << dialog.frameGeometry().y();
    dialog.hide();
}
