/*
 * Tests three small widgets through events and rendered pixels: which clicks reach a target as
 * single or double actions, when a text field changes to the normal script colour, and in which
 * colour an insertion point is drawn. The click tests mostly use click() with timestamps set by
 * hand, so they need no waiting, on a ClickFixture that joins a view to a recording target. The
 * other two tests put the fields in a shown, active window and compare colours after moving the
 * focus.
 */
#include "app/CursorColorTextField.h"
#include "app/DetectFocusTextField.h"
#include "app/DoubleClickView.h"
#include "platform/appkit/NamedColors.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Records the actions in the order they arrive, and the last sender. The slots are found by name
// through Q_OBJECT, which in a .cpp file needs the .moc include at the end.
class ClickTarget : public QObject {
    Q_OBJECT
public:
    QStringList received;
    QObject *lastSender = nullptr;

public Q_SLOTS:
    void scriptPartClicked(QObject *sender)
    {
        received << QStringLiteral("single");
        lastSender = sender;
    }
    void scriptPartDoubleClicked(QObject *sender)
    {
        received << QStringLiteral("double");
        lastSender = sender;
    }
    // Has a name that can be asked for but no sender parameter. If it were called, its entry in
    // `received` would show it.
    void takesNoSender() { received << QStringLiteral("wrong form"); }
};

// A press and a release at `ms` on the window system's clock, as the platform delivers a click.
void click(QWidget *view, quint64 ms, QPoint at = {10, 5})
{
    QMouseEvent press(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // An event built by hand has no time from the window system, and the spacing of these times is
    // what the cases vary.
    press.setTimestamp(ms);
    QApplication::sendEvent(view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, view->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    release.setTimestamp(ms + 20);
    QApplication::sendEvent(view, &release);
}

struct ClickFixture {
    ClickFixture()
    {
        view.setText(QStringLiteral("INT. DINER - NIGHT"));
        view.resize(300, 30);
        view.setTarget(&target);
        view.setSingleAction("scriptPartClicked");
        view.setDoubleAction("scriptPartDoubleClicked");
        // Showing the view creates its native window, which the real double click test needs from
        // windowHandle().
        view.show();
    }
    // Declared before the view and so destroyed after it: the view's target outlives the view.
    ClickTarget target;
    DoubleClickView view;
};

// Shows `field` in a window of its own and gives it the keyboard focus.
void focus(QWidget &window, QWidget *field)
{
    window.show();
    // A widget has the keyboard focus only in the active window, so the window is activated before
    // setFocus().
    QApplication::setActiveWindow(&window);
    field->setFocus(Qt::MouseFocusReason);
}

// Counts exact matches only; a blended pixel at a smoothed edge is left out.
int pixelsOf(const QImage &image, QColor color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += QColor(image.pixel(x, y)) == color;
    return n;
}

} // namespace

TEST(DoubleClickView, ClicksInARowSendSingleThenDoubleThenNothing)
{
    // Gaps built from the platform's own setting, as in 1000 + interval + 100, are too long for a
    // double click whatever that setting is.
    const int interval = QApplication::doubleClickInterval();
    struct Case {
        std::vector<quint64> pressTimes;
        QStringList sent;
    };
    // The third and fourth quick presses add nothing. In the last case the third press comes 100
    // ms too late to belong to the run, so it counts as a first click and sends "single" again.
    const Case cases[] = {
        {{1000}, {"single"}},
        {{1000, 1100}, {"single", "double"}},
        {{1000, 1100, 1200}, {"single", "double"}},
        {{1000, 1100, 1200, 1300}, {"single", "double"}},
        {{1000, quint64(1000 + interval + 100)}, {"single", "single"}},
        {{1000, 1100, quint64(1100 + interval + 100)}, {"single", "double", "single"}},
    };
    for (const Case &c : cases) {
        ClickFixture f;
        for (const quint64 t : c.pressTimes)
            click(&f.view, t);
        EXPECT_EQ(f.target.received, c.sent) << c.pressTimes.size() << " presses";
        EXPECT_EQ(f.target.lastSender, &f.view);
    }
}

TEST(DoubleClickView, AFarSecondClickStartsANewRun)
{
    ClickFixture f;
    click(&f.view, 1000, {10, 5});
    // Only 100 ms later, but 190 pixels to the right and still inside the 300 pixel view: the
    // distance alone ends the run.
    click(&f.view, 1100, {200, 5});
    EXPECT_EQ(f.target.received, (QStringList{"single", "single"}));
}

TEST(DoubleClickView, ARealDoubleClickSendsEachActionOnce)
{
    ClickFixture f;
    // Through the window system's path, which makes the press, release, press, double-click and release
    // events of a real double click.
    ASSERT_NE(f.view.windowHandle(), nullptr);
    // click() never produces a double-click event, so this is the case where one could send an
    // action a second time.
    QTest::mouseDClick(f.view.windowHandle(), Qt::LeftButton, Qt::NoModifier, {10, 5});
    EXPECT_EQ(f.target.received, (QStringList{"single", "double"}));
}

TEST(DoubleClickView, NothingIsSentWithoutATargetThatAnswersTheAction)
{
    struct Case {
        const char *name;
        bool target;
        QByteArray single;
    };
    const Case cases[] = {
        {"no target", false, "scriptPartClicked"},
        {"no action", true, ""},
        {"unknown action", true, "noSuchAction"},
        {"action without the sender", true, "takesNoSender"},
    };
    for (const Case &c : cases) {
        // A new fixture for each case keeps one case's entries and click run out of the next.
        ClickFixture f;
        f.view.setTarget(c.target ? &f.target : nullptr);
        f.view.setSingleAction(c.single);
        click(&f.view, 1000);
        EXPECT_TRUE(f.target.received.isEmpty()) << c.name;
    }
    // A target that has gone is dropped.
    DoubleClickView view;
    view.setSingleAction("scriptPartClicked");
    {
        // Destroyed at the end of the block while the view still has it as its target.
        ClickTarget gone;
        view.setTarget(&gone);
    }
    EXPECT_EQ(view.target(), nullptr);
    // No expectation follows; the click only has to get through without a target.
    click(&view, 1000);
}

TEST(DetectFocusTextField, EditingBeginsInTheNormalScriptColour)
{
    struct Case {
        const char *name;
        bool readOnly;
        bool takesFocus;
        QColor expected;
    };
    // Stands for "unchanged" in the cases, so it must differ from scriptNormalTextColor for them
    // to tell the two outcomes apart.
    const QColor marked(korvaneRed.isEmpty() ? Qt::red : namedColor(korvaneRed));
    // Only a field that is both editable and focused changes colour; the other two cases each lack
    // one of these.
    const Case cases[] = {
        {"edited", false, true, namedColor(scriptNormalTextColor)},
        {"read-only, focused", true, true, marked},
        {"never focused", false, false, marked},
    };
    for (const Case &c : cases) {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *other = new QLineEdit(&window);
        auto *field = new DetectFocusTextField(&window);
        layout->addWidget(other);
        layout->addWidget(field);
        field->setText(QStringLiteral("Sc. 14 pt. 2"));
        field->setReadOnly(c.readOnly);
        field->setTextColor(marked);
        // Putting the focus elsewhere first keeps the showing of the window from giving it to
        // `field`, which the "never focused" case relies on.
        focus(window, other);
        if (c.takesFocus)
            focus(window, field);
        EXPECT_EQ(field->hasFocus(), c.takesFocus) << c.name;
        other->setFocus(); // giving up the focus never changes the colour
        EXPECT_EQ(field->textColor(), c.expected) << c.name;
    }
}

TEST(CursorColorTextField, TheInsertionPointIsBlackWhateverTheColours)
{
    // On a dark field a plain insertion point is drawn light (the inverse of the background).
    const QColor dark(0x30, 0x30, 0x30);
    // 0xff - 0x30 = 0xcf in each channel.
    const QColor inverse(0xcf, 0xcf, 0xcf);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *plain = new QLineEdit(&window);
    auto *field = new CursorColorTextField(&window);
    layout->addWidget(plain);
    layout->addWidget(field);
    // Both fields get the same colours, so a difference in the insertion point comes from the
    // class. White on dark grey also leaves black free to be counted.
    for (QLineEdit *f : {plain, static_cast<QLineEdit *>(field)}) {
        QPalette p = f->palette();
        p.setColor(QPalette::Base, dark);
        p.setColor(QPalette::Text, Qt::white);
        f->setPalette(p);
    }
    // The plain field is the control: finding its light insertion point shows that the pixel count
    // can detect one. The zero count of black in the unfocused field shows that black found later
    // is the insertion point.
    focus(window, plain);
    EXPECT_GE(pixelsOf(plain->grab().toImage(), inverse), 8) << "the plain field's insertion point";
    EXPECT_EQ(pixelsOf(field->grab().toImage(), Qt::black), 0) << "no insertion point without the focus";

    focus(window, field);
    ASSERT_TRUE(field->hasFocus());
    // One image serves both checks, so they judge the same moment of a blinking insertion point.
    const QImage editing = field->grab().toImage();
    EXPECT_GE(pixelsOf(editing, Qt::black), 8) << "a black insertion point";
    EXPECT_EQ(pixelsOf(editing, inverse), 0) << "no light insertion point";
}

#include "SmallControlsTest.moc"
