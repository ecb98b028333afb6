// Dialogue changes made by hand in the shot window's lining pane: words dragged over with the mouse, the
// note button clicked, the new line typed into the note that comes up.

#include "LiningNotesFixture.h"

#include "lining/CameraLineViewController.h"
#include "lining/NoteViewParts.h"

#include "support/Screenshot.h"

#include <QApplication>
#include <QFontMetrics>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTextCursor>

namespace {

class NotesByHand : public LiningNotesFixture {
protected:
    // Where a character of the view's text stands, in its viewport's coordinates.
    static QPoint pointAt(ScriptTextView *view, qint64 position)
    {
        QTextCursor cursor(view->document());
        cursor.setPosition(int(position));
        const QRect r = view->cursorRect(cursor);
        return QPoint(r.left() + 1, r.center().y());
    }
    // A slow drag from one character to another, as a hand makes it.
    static void dragOver(ScriptTextView *view, qint64 from, qint64 to)
    {
        QWidget *port = view->viewport();
        const QPoint start = pointAt(view, from), end = pointAt(view, to);
        QTest::mouseMove(port, start);
        QTest::mousePress(port, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 8; ++step) {
            QTest::mouseMove(port, start + (end - start) * step / 8);
            QTest::qWait(10);
        }
        QTest::mouseRelease(port, Qt::LeftButton, {}, end);
    }
    // The shot window opened and shown, in front.
    QWidget *openShownWindow()
    {
        openWindow();
        QWidget *window = w->window();
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::qWait(50);
        return window;
    }
    // "never" of John's speech dragged over, and ALT DIALOGUE clicked.
    void alternateDialogueOverNever()
    {
        ScriptTextView *view = viewOf(speech);
        const qint64 at = view->string().indexOf(QStringLiteral("never"));
        dragOver(view, at, at + 5);
        ASSERT_TRUE(w->cmdAlternateDialogue->isEnabled());
        QTest::mouseClick(w->cmdAlternateDialogue, Qt::LeftButton);
        QTest::qWait(100);
    }
};

} // namespace

// Words of John's speech dragged over and ALT DIALOGUE clicked: the new note's field takes the keys, and
// the pane shows it beside the script, even after the user had moved the divider towards the pane's side.
// The window keeps the size and place it had: where the pane has not the room for the camera's lane and the
// field together, the lane is a scroll away.
TEST_F(NotesByHand, AlternateDialogueOpensItsFieldInSightAndKeepsTheLaneInView)
{
    for (const bool dividerMoved : {false, true}) {
        SCOPED_TRACE(dividerMoved ? "divider moved by the user" : "window as it opened");
        QWidget *window = openShownWindow();
        if (dividerMoved) {
            QSplitterHandle *handle = w->splitShotWindow->handle(1);
            const QPoint grip = handle->rect().center();
            QTest::mousePress(handle, Qt::LeftButton, {}, grip);
            QTest::mouseMove(handle, grip + QPoint(60, 0));
            QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(60, 0));
            QTest::qWait(50);
        }
        QScrollArea *scroll = w->svShotScript;
        const QRect placed = window->geometry();
        alternateDialogueOverNever();
        EXPECT_EQ(window->geometry(), placed) << "the window keeps its size and place";
        // the new note's field has the keys, in sight, with the lane still in view
        auto changes = changesOf(speech);
        ASSERT_EQ(changes.size(), dividerMoved ? 2 : 1);
        const auto change = changes.back();
        b.production()->releaseDialogChangesAlsoDeleting(changes, false);
        DialogueChangeViewController *note = viewOfChange(change);
        ASSERT_NE(note, nullptr);
        QWidget *tf = note->tf;
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus, tf) << "the keys go to " << focus->objectName().toStdString();
        const QRect port = scroll->viewport()->rect();
        const QRect field(tf->mapTo(scroll->viewport(), QPoint(0, 0)), tf->size());
        EXPECT_TRUE(port.contains(field)) << "the field at " << field.x() << ".." << field.right()
                                          << " of a pane " << port.width() << " wide";
        QWidget *lane = pane()->cameraLineViews().front()->view();
        const int laneX = lane->mapTo(scroll->viewport(), QPoint(0, 0)).x();
        if (laneX < 0) {
            const int shownAt = scroll->horizontalScrollBar()->value();
            scroll->horizontalScrollBar()->setValue(0);
            const int laneAtStart = lane->mapTo(scroll->viewport(), QPoint(0, 0)).x();
            EXPECT_GE(laneAtStart, 0) << "the lane is a scroll away";
            EXPECT_LT(laneAtStart, port.width());
            scroll->horizontalScrollBar()->setValue(shownAt);
        } else {
            EXPECT_LT(laneX, port.width());
        }
        EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()));
        QTest::keyClicks(focus, QStringLiteral("I always hated it"));
        QTest::keyClick(focus, Qt::Key_Return);
        QTest::qWait(50);
        QStringList typed;
        auto stored = changesOf(speech);
        for (const auto &c : std::as_const(stored))
            if (c->dialogChangeUUID() == change->dialogChangeUUID())
                typed << c->dialog();
        b.production()->releaseDialogChangesAlsoDeleting(stored, false);
        EXPECT_EQ(typed, QStringList{QStringLiteral("I always hated it")});
        if (!dividerMoved) {
            EXPECT_FALSE(saveScreenshot(window, QStringLiteral("ShotScriptViewController-alternateDialogue"))
                             .isEmpty());
        }
        w.reset();
    }
}

// On a laptop's 1366 x 768 screen, words of John's speech dragged over and ALT DIALOGUE clicked: the window
// stays on the screen, and the new note's field and its slate and take label stand whole in the pane, clear
// of its scroll bar (the pane scrolls sideways where the screen has no more room). Run in a test process of
// its own, whose screen is that size.
TEST_F(NotesByHand, DISABLED_AlternateDialogueOnALaptopScreen)
{
    QWidget *window = openShownWindow();
    const QRect screen = window->screen()->availableGeometry();
    ASSERT_EQ(window->screen()->geometry().width(), 1366);
    alternateDialogueOverNever();
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, QStringLiteral("I always hated it"));
    QTest::keyClick(focus, Qt::Key_Return);
    QTest::qWait(100);
    EXPECT_LE(window->frameGeometry().width(), screen.width());
    EXPECT_TRUE(screen.contains(window->frameGeometry()))
        << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
        << window->frameGeometry().width() << "x" << window->frameGeometry().height();
    auto changes = changesOf(speech);
    ASSERT_EQ(changes.size(), 1);
    DialogueChangeViewController *note = viewOfChange(changes.front());
    b.production()->releaseDialogChangesAlsoDeleting(changes, false);
    ASSERT_NE(note, nullptr);
    QScrollArea *scroll = w->svShotScript;
    const QRect port = scroll->viewport()->rect();
    for (QWidget *shown : {static_cast<QWidget *>(note->tf), static_cast<QWidget *>(note->lblSlatesTakes)}) {
        const QRect at(shown->mapTo(scroll->viewport(), QPoint(0, 0)), shown->size());
        EXPECT_TRUE(port.contains(at)) << shown->objectName().toStdString() << " at " << at.x() << ".."
                                       << at.right() << " of a pane " << port.width() << " wide";
    }
    EXPECT_EQ(note->lblSlatesTakes->text(), QStringLiteral("1: 1"));
    const QFontMetrics metrics(note->lblSlatesTakes->font());
    EXPECT_LE(metrics.horizontalAdvance(note->lblSlatesTakes->text()), note->lblSlatesTakes->width());
    EXPECT_FALSE(
        saveScreenshot(window, QStringLiteral("ShotWindowController-alternateDialogueLaptop")).isEmpty());
}

TEST(NotesByHandOnALaptop, AlternateDialogueKeepsTheWindowOnTheScreen)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KORVANE_TEST_DISPLAY"), QStringLiteral("offscreen:1366x768"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=NotesByHand.DISABLED_AlternateDialogueOnALaptopScreen")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput() + child.readAllStandardError());
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
}
