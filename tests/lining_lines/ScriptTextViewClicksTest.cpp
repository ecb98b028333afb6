// Clicks on a script text view in edit mode: a single click sends the single action, a double click the
// single and then the double action, and a third click of the same run sends nothing.

#include "lining/ScriptTextView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct Clicks {
    ScriptTextView view;
    QObject target;
    QStringList sent;
    quint64 at = 1000;

    Clicks()
    {
        view.setPlainText(QStringLiteral("He runs to the door."));
        view.resize(300, 60);
        view.setTarget(&target);
        view.setInEditMode(true);
        view.setSingleAction([this](ScriptTextView *) { sent << QStringLiteral("single"); });
        view.setDoubleAction([this](ScriptTextView *) { sent << QStringLiteral("double"); });
        view.show();
    }
    // One mouse event on the view's text, `after` milliseconds after the one before.
    void send(QEvent::Type type, quint64 after)
    {
        at += after;
        const QPointF point(20, 10);
        QMouseEvent event(type, point, view.viewport()->mapToGlobal(point), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        event.setTimestamp(at);
        QApplication::sendEvent(view.viewport(), &event);
    }
    // A press and release, as the toolkit reports a single click (the second press of a double click also
    // comes as a double-click event).
    void click(bool asDouble, quint64 after)
    {
        send(QEvent::MouseButtonPress, after);
        if (asDouble)
            send(QEvent::MouseButtonDblClick, 0);
        send(QEvent::MouseButtonRelease, 10);
    }
};

} // namespace

TEST(ScriptTextViewClicks, ATripleClicksThirdClickSendsNothing)
{
    const quint64 soon = 50;
    const quint64 later = quint64(QApplication::doubleClickInterval()) + 200;
    struct Case {
        const char *name;
        std::function<void(Clicks &)> clicks;
        QStringList sent;
    };
    const Case cases[] = {
        {"single", [](Clicks &c) { c.click(false, 0); }, {"single"}},
        {"double",
         [&](Clicks &c) {
             c.click(false, 0);
             c.click(true, soon);
         },
         {"single", "double"}},
        {"triple",
         [&](Clicks &c) {
             c.click(false, 0);
             c.click(true, soon);
             c.click(false, soon);
         },
         {"single", "double"}},
        {"quadruple",
         [&](Clicks &c) {
             c.click(false, 0);
             c.click(true, soon);
             c.click(false, soon);
             c.click(true, soon);
         },
         {"single", "double"}},
        {"double, then a click long after",
         [&](Clicks &c) {
             c.click(false, 0);
             c.click(true, soon);
             c.click(false, later);
         },
         {"single", "double", "single"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Clicks clicks;
        c.clicks(clicks);
        EXPECT_EQ(clicks.sent, c.sent);
    }
}
