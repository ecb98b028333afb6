// The take-notes window comes up beside its shot window, on the same screen and clear of every control of
// the shot window, so that the take's buttons can be clicked while the notes are typed: for a shot window
// opened as the user opens one (Start Shooting in the shoot day's window), and for shot windows that leave
// room on one side only, or on none.

#include "support/DocumentFixture.h"
#include "support/InstalledAppController.h"
#include "support/ProductionBuilder.h"
#include "support/ShootDaysWindow.h"
#include "support/ShotWindowFixture.h"

#include "shootdays/ShootDaysViewController.h"
#include "shot/ShotNotesWindowController.h"
#include "shot/ShotWindowController.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Every control the user reaches in the window, as it is shown: its buttons, fields, combo boxes, lists,
// tables and the script pane.
QList<QWidget *> controlsOf(QWidget *window)
{
    QList<QWidget *> found;
    for (QWidget *c : window->findChildren<QWidget *>())
        if (c->isVisible() && c->window() == window->window() &&
            (qobject_cast<QAbstractButton *>(c) || qobject_cast<QLineEdit *>(c) ||
             qobject_cast<QComboBox *>(c) || qobject_cast<QAbstractScrollArea *>(c) ||
             qobject_cast<QAbstractSpinBox *>(c)))
            found << c;
    return found;
}

QRect onScreen(QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// The part of a control the window shows (a view inside a scroll area, as far as the area shows it).
QRect shownOnScreen(QWidget *widget)
{
    const QRect shown = widget->visibleRegion().boundingRect();
    return QRect(widget->mapToGlobal(shown.topLeft()), shown.size());
}

// Lets the window's own fitting after it showed run, as the event loop runs it for a user.
void settle()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QTest::qWait(20);
    }
}

// The notes window on the shot window's screen, wholly, and clear of the shot window and of each of its
// controls; the shot window wholly on the screen too, none of its take area's controls cut off.
void expectNotesBesideTheShotWindow(ShotWindowController &shot)
{
    QWidget *window = shot.window();
    ASSERT_NE(shot.shotNotesWindowController(), nullptr);
    QWidget *notes = shot.shotNotesWindowController()->window();
    ASSERT_TRUE(notes->isVisible());
    const QRect area = window->screen()->availableGeometry();
    const QRect at = notes->frameGeometry();
    const auto text = [](const QRect &r) {
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
               std::to_string(r.height());
    };
    SCOPED_TRACE("notes " + text(at) + ", shot window " + text(window->frameGeometry()) + ", screen " +
                 text(area));
    EXPECT_EQ(notes->screen(), window->screen());
    EXPECT_TRUE(area.contains(at)) << "the notes window stands off the screen";
    // (a screen narrower than the shot window's least width and a readable notes window side by side is
    // not held to the rest)
    if (area.width() < window->minimumSizeHint().width() + 208)
        return;
    EXPECT_TRUE(area.contains(window->frameGeometry())) << "the shot window stands off the screen";
    EXPECT_FALSE(at.intersects(window->frameGeometry())) << "the notes window covers the shot window";
    const QList<QWidget *> controls = controlsOf(window);
    EXPECT_GT(controls.size(), 20);
    for (QWidget *control : controls)
        EXPECT_FALSE(at.intersects(shownOnScreen(control))) << control->objectName().toStdString();
    // the take area keeps its controls whole
    for (QWidget *control : controlsOf(shot.splitShotWindow->widget(0)))
        EXPECT_TRUE(onScreen(window).contains(onScreen(control))) << control->objectName().toStdString();
    for (QPushButton *button : {shot.cmdRollTake, shot.cmdShotNew, shot.cmdAddCameraToShot})
        EXPECT_TRUE(onScreen(window).contains(onScreen(button))) << button->objectName().toStdString();
}

enum class Side { Right, Left, Below };

Side sideOf(QWidget *notes, QWidget *window)
{
    const QRect at = notes->frameGeometry(), shot = window->frameGeometry();
    if (at.left() > shot.right())
        return Side::Right;
    if (at.right() < shot.left())
        return Side::Left;
    return Side::Below;
}

class ShotNotesStartShooting : public DocumentTest {
protected:
    // The production file outlasts the windows, which store what they hold as they close.
    void TearDown() override
    {
        DocumentTest::TearDown();
        made.reset();
    }
    std::unique_ptr<ProductionBuilder> made;
};

} // namespace

// Start Shooting, in the shoot day's window, opens the day's first slate at the shot window's own size: its
// notes window stands beside it.
TEST_F(ShotNotesStartShooting, TheNotesWindowOpensBesideTheShotWindowClearOfItsControls)
{
    made = std::make_unique<ProductionBuilder>(QStringLiteral("Harbour Lights.korvaneqx"), app.account);
    const QString dayUUID = made->addShootDay(1)->stripBoardDayUUID();
    made->addScriptPart(made->addScene(QStringLiteral("12")), 2, QStringLiteral("He runs."));
    made->addCameraType(QStringLiteral("A"), 1);
    InstalledAppController controller(&app);
    Document *document = open(made->path());
    ASSERT_NE(document, nullptr);
    ShootDaysViewController *days = showShootDay(controller.mainMenu(), *document, dayUUID);
    ASSERT_NE(days, nullptr);
    days->tbTabs->setCurrentIndex(days->indexOfTab(QStringLiteral("slatesTab")));
    QApplication::processEvents();
    ASSERT_TRUE(days->cmdStartShooting->isVisible());
    runner().reset();
    runner().answer(1); // YES, a shot on the day
    QTest::mouseClick(days->cmdStartShooting, Qt::LeftButton);
    auto *shot = document->windowControllerOfType<ShotWindowController>();
    ASSERT_NE(shot, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shot->window()));
    settle();
    expectNotesBesideTheShotWindow(*shot);
}

namespace {

class ShotNotesBeside : public ShotWindowFixture {};

} // namespace

// A shot window that comes up where the screen leaves room on one side of it only, or on none: the notes
// window takes the side there is, or the shot window gives up width at its right for it. (On a screen too
// small for the shot window's least size beside the notes, that side is not asked for.)
TEST_F(ShotNotesBeside, TheNotesWindowTakesTheRoomTheScreenLeaves)
{
    setUpDay(1);
    struct Case {
        const char *name;
        // the shot window's frame on the screen's area, for a notes window of `notes` and a shot window whose
        // least size is `least`
        std::function<QRect(const QRect &area, const QSize &notes, const QSize &least)> frame;
        Side side;
        // whether the screen has that side's room at all
        std::function<bool(const QRect &area, const QSize &notes, const QSize &least)> roomy;
    } cases[] = {
        {"room on the left only",
         [](const QRect &area, const QSize &notes, const QSize &least) {
             const int width = std::max(least.width(), area.width() - notes.width() - 40);
             return QRect(area.right() - width + 1, area.top(), width, std::min(760, area.height()));
         },
         Side::Left,
         [](const QRect &area, const QSize &notes, const QSize &least) {
             return area.width() - least.width() >= notes.width() + 40;
         }},
        {"room below only",
         [](const QRect &area, const QSize &notes, const QSize &least) {
             return QRect(area.left(), area.top(), area.width(),
                          std::max(least.height(), area.height() - notes.height() - 40));
         },
         Side::Below,
         [](const QRect &area, const QSize &notes, const QSize &least) {
             return area.height() - least.height() >= notes.height() + 40;
         }},
        {"the whole screen", [](const QRect &area, const QSize &, const QSize &) { return area; },
         Side::Right,
         [](const QRect &area, const QSize &, const QSize &least) {
             return area.width() - least.width() >= 208;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openShotOfScene(ShotWindowController::SlateShot, 1);
        ASSERT_NE(w->shotNotesWindowController(), nullptr);
        QWidget *notes = w->shotNotesWindowController()->window();
        const QRect area = w->window()->screen()->availableGeometry();
        const QSize least = w->window()->minimumSizeHint();
        const QSize notesSize = notes->frameGeometry().size();
        w->window()->setGeometry(c.frame(area, notesSize, least));
        w->showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w->window()));
        settle();
        expectNotesBesideTheShotWindow(*w);
        if (c.roomy(area, notesSize, least)) {
            EXPECT_EQ(int(sideOf(notes, w->window())), int(c.side));
        }
        w.reset();
    }
}
