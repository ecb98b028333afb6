// Drags over the script in the shot window's lining pane, made as a hand makes them: the button pressed at a
// point of the shown window, the pointer moved slowly (the pointer itself too, which a text view's drag
// follows on its own timer), a pause, the button released.

#include "LiningFixture.h"

#include "support/Screenshot.h"

#include <QCursor>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QWindow>

namespace {

class PaneDrags : public LiningFixture {
protected:
    std::shared_ptr<ScriptPart> heading, action, margaret, nell, augustine;
    void SetUp() override
    {
        LiningFixture::SetUp();
        auto s = scene(QStringLiteral("1"));
        heading = part(s, 1, QStringLiteral("INT. HARBOUR MASTER'S OFFICE - DAY"));
        action = part(s, 2, QStringLiteral("Silence, except for the slap of water against the hull."));
        margaret = part(
            s, 3, QStringLiteral("The tide doesn't wait for anybody, and neither does the Harbour Board."),
            QStringLiteral("MARGARET"));
        nell = part(s, 3,
                    QStringLiteral("Then tell me. Tell me exactly what you saw, and don't leave anything out "
                                   "this time. I know what I saw out there. Nobody's saying you did. Then "
                                   "what are you saying? You said you'd be here by six."),
                    QStringLiteral("NELL"));
        augustine =
            part(s, 3,
                 QStringLiteral("It was a light. Out past the point, where there shouldn't be anything "
                                "but rocks."),
                 QStringLiteral("FATHER AUGUSTINE"));
        part(s, 4, QStringLiteral("SMASH CUT TO:"));
        openWindow();
        QWidget *window = w->window();
        window->resize(1366, 740);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QTest::qWait(20);
    }
    ScriptTextView *viewOf(const std::shared_ptr<ScriptPart> &p)
    {
        return pane()->scriptTextViewForScriptPartUUID(p->scriptPartUUID());
    }
    // Where the text of a part begins in its view: after a speech's cue line.
    static qint64 textStart(ScriptTextView *view)
    {
        const qint64 b = view->string().indexOf(QLatin1Char('\n'));
        return b < 0 ? 0 : b + 1;
    }
    // The first line of the view's text from `start`, in its viewport's coordinates: the first letter's
    // rectangle and where the last letter ends.
    struct Line {
        QRect first;
        int end = 0;
        qint64 letters = 0;
    };
    static Line lineAt(ScriptTextView *view, qint64 start)
    {
        QTextCursor cursor(view->document());
        cursor.setPosition(int(start));
        const QTextBlock block = cursor.block();
        const QTextLine line = block.layout()->lineForTextPosition(int(start - block.position()));
        const QString text =
            block.text().mid(line.textStart(), line.textLength()).trimmed(); // the wrap's space is no letter
        Line result;
        result.first = view->cursorRect(cursor);
        result.end = int(line.cursorToX(line.textStart() + int(text.size())));
        result.letters = text.size();
        return result;
    }
    // A point of a view's viewport in the shot window's own coordinates.
    QPoint inWindow(ScriptTextView *view, QPoint at) { return view->viewport()->mapTo(w->window(), at); }
    // A drag in the shown window from `from` to `to` (window coordinates), slowly, as the window system
    // delivers it: the button pressed on the widget under the pointer, which then has every move and the
    // release; the pointer moved in twelve steps, a pause where it ends, then the button released there.
    void drag(QPoint from, QPoint to)
    {
        QWidget *top = w->window();
        QWidget *under = top->childAt(from);
        ASSERT_NE(under, nullptr);
        const auto moveTo = [&](QPoint at) {
            QCursor::setPos(top->mapToGlobal(at));
            QTest::mouseMove(under, under->mapFrom(top, at));
        };
        moveTo(from);
        QTest::mousePress(under, Qt::LeftButton, {}, under->mapFrom(top, from));
        for (int step = 1; step <= 12; ++step) {
            moveTo(from + (to - from) * step / 12);
            QTest::qWait(25);
        }
        QTest::qWait(400);
        QTest::mouseRelease(under, Qt::LeftButton, {}, under->mapFrom(top, to));
        QTest::qWait(20);
    }
    // A click in Father Augustine's speech, which takes the selection from any other part: the next drag
    // starts on unselected text (a press inside a selection would drag the selected words away).
    void clickElsewhere()
    {
        ScriptTextView *view = viewOf(augustine);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, view->height() - 8));
        QTest::qWait(20);
    }
    // The rows of a picture from `top` to `bottom`.
    static QImage rows(const QImage &image, int top, int bottom)
    {
        return image.copy(0, top, image.width(), bottom - top);
    }
};

} // namespace

// A slow drag along the first line of Nell's speech, ending past its last letter (just past it, past the
// speech's box, far over the script to its right): the selection ends at the line's last letter, and nothing
// moves: the speech's text stands where it stood (its first letter, its cue line, its other lines, to the
// pixel), and neither the speech's view nor the pane's scroll area has scrolled.
TEST_F(PaneDrags, ADragPastALinesLastLetterSelectsToItAndScrollsNothing)
{
    ScriptTextView *view = viewOf(nell);
    ASSERT_NE(view, nullptr);
    QScrollArea *scroll = w->svShotScript;
    scroll->ensureWidgetVisible(view, 0, 0);
    const qint64 start = textStart(view);
    const Line line = lineAt(view, start);
    ASSERT_GT(line.letters, 20);
    const QImage before = view->grab().toImage();
    const QPoint paneScroll(scroll->horizontalScrollBar()->value(), scroll->verticalScrollBar()->value());
    const struct {
        const char *name;
        int past;
    } cases[] = {{"just past the last letter", 6},
                 {"past the speech's box", view->viewport()->width() - line.end + 30},
                 {"far over the script to its right", view->viewport()->width() - line.end + 120}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint from = inWindow(view, QPoint(line.first.left() + 1, line.first.center().y()));
        const QPoint to = inWindow(view, QPoint(line.end + c.past, line.first.center().y()));
        ASSERT_TRUE(QRect(scroll->viewport()->mapTo(w->window(), QPoint(0, 0)), scroll->viewport()->size())
                        .contains(to));
        clickElsewhere();
        drag(from, to);
        EXPECT_EQ(view->selectedRange(), qMakePair(start, line.letters))
            << "the selection ends at the last letter";
        EXPECT_EQ(view->horizontalScrollBar()->value(), 0);
        EXPECT_EQ(view->verticalScrollBar()->value(), 0);
        EXPECT_EQ(QPoint(scroll->horizontalScrollBar()->value(), scroll->verticalScrollBar()->value()),
                  paneScroll);
        EXPECT_EQ(lineAt(view, start).first, line.first) << "the first letter moved";
        const QImage after = view->grab().toImage();
        ASSERT_EQ(after.size(), before.size());
        EXPECT_TRUE(rows(after, 0, line.first.top()) == rows(before, 0, line.first.top()))
            << "the cue line moved";
        EXPECT_TRUE(rows(after, line.first.bottom() + 1, after.height()) ==
                    rows(before, line.first.bottom() + 1, before.height()))
            << "the speech's other lines moved";
        EXPECT_TRUE(w->cmdAlternateDialogue->isEnabled());
    }
    EXPECT_FALSE(
        saveScreenshot(scroll, QStringLiteral("ShotScriptViewController-dragPastLineEnd")).isEmpty());
}

// A drag that starts just left of a part's first letter, in the blank margin beside the text (or on the
// first letters of a scene heading, which the scene number's label lies over), selects from the first
// letter, as a desktop text view does; the note buttons follow the selection.
TEST_F(PaneDrags, ADragFromJustLeftOfTheFirstLetterSelectsFromIt)
{
    const struct {
        const char *name;
        std::shared_ptr<ScriptPart> part;
        int left; // points left of the first letter where the press falls
        qint64 letters;
        QPushButton *ShotWindowController::*button;
    } cases[] = {
        {"a speech, one point left", nell, 1, 9, &ShotWindowController::cmdAlternateDialogue},
        {"a speech, eight points left", margaret, 8, 8, &ShotWindowController::cmdOmitDialogue},
        {"an action, one point left", action, 1, 7, &ShotWindowController::cmdOmitAction},
        {"a scene heading, on its first letter", heading, -2, 12, &ShotWindowController::cmdActionNote},
        {"a scene heading, one point left", heading, 1, 12, &ShotWindowController::cmdActionNote},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptTextView *view = viewOf(c.part);
        ASSERT_NE(view, nullptr);
        w->svShotScript->ensureWidgetVisible(view, 0, 0);
        const qint64 start = textStart(view);
        const Line line = lineAt(view, start);
        const QPoint from = inWindow(view, QPoint(line.first.left() - c.left, line.first.center().y()));
        QTextCursor cursor(view->document());
        cursor.setPosition(int(start + c.letters));
        const QRect end = view->cursorRect(cursor);
        clickElsewhere();
        drag(from, inWindow(view, QPoint(end.left(), end.center().y())));
        EXPECT_EQ(view->selectedRange(), qMakePair(start, c.letters));
        EXPECT_EQ(pane()->activeScriptTextView(), view);
        EXPECT_TRUE((w.get()->*c.button)->isEnabled());
        EXPECT_EQ(view->horizontalScrollBar()->value(), 0);
    }
}

// A press beside the text leaves the lane's clicks and the blank page alone: a click in the lane still opens
// the palette, and a drag that starts well left of the text, clear of the margin, selects nothing.
TEST_F(PaneDrags, ThePressMarginLeavesTheLaneAndTheBlankPageAlone)
{
    ScriptTextView *view = viewOf(action);
    ASSERT_NE(view, nullptr);
    const Line line = lineAt(view, 0);
    const QPoint farLeft = inWindow(view, QPoint(line.first.left() - 30, line.first.center().y()));
    drag(farLeft, inWindow(view, QPoint(line.first.left() + 60, line.first.center().y())));
    EXPECT_EQ(view->selectedRange().second, 0);
    int asked = 0;
    ScriptedModalRunner::instance().answerWith([&](const ModalRequest &request) {
        asked += qobject_cast<CameraLineSelectorWindowController *>(request.widget) ? 1 : 0;
        return 99;
    });
    QWidget *lane = column()->view();
    QTest::mouseClick(lane, Qt::LeftButton, {}, QPoint(5, view->geometry().center().y() - 15));
    EXPECT_EQ(asked, 1);
}
