/*
 * Exercises three small controls with hand-made events and focus changes. For the click view,
 * click() sends presses with chosen times and ClickTarget records which action arrived and from
 * whom. For the two text fields, TwoFields moves the focus between a plain field and the one under
 * test, and the tests then read the text colour or count pixels in a grabbed image.
 */
#include "platform/appkit/NamedColors.h"
#include "ui/CursorColorTextField.h"
#include "ui/DetectFocusTextField.h"
#include "ui/DoubleClickView.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The view finds these slots by name at run time, which needs Q_OBJECT and the moc file included
// at the end of this source.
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
    // Has no sender parameter, so it must not be called. If it were, the recorded text would make
    // the list non-empty and fail the test.
    void takesNoSender() { received << QStringLiteral("wrong form"); }
};

// A press and a release at `ms` on the window system's clock, as the platform delivers a click.
void click(QWidget *view, quint64 ms, QPoint at = {10, 5})
{
    QMouseEvent press(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // Times are set by hand, so the gap between clicks does not depend on how fast the test runs.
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
        view.show();
    }
    // Declared before the view, so the view is destroyed first and its target outlives it.
    ClickTarget target;
    DoubleClickView view;
};

// A window with a plain field and a field of the kind under test, to move the focus between them.
template <typename Field> struct TwoFields {
    TwoFields()
    {
        auto *layout = new QVBoxLayout(&window);
        plain = new QLineEdit(&window);
        field = new Field(&window);
        layout->addWidget(plain);
        layout->addWidget(field);
        window.show();
        // A widget has the focus only while its window is the active one, so the focus checks need
        // this.
        QApplication::setActiveWindow(&window);
    }
    void focus(QWidget *w) { w->setFocus(Qt::MouseFocusReason); }
    QWidget window;
    QLineEdit *plain = nullptr;
    Field *field = nullptr;
};

// Counts exact matches only; a pixel blended at an edge does not count.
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
    // The long gaps are built from the platform's own setting. With an interval of 400, the fifth
    // case presses at 1000 and 1500, which is 100 too late for a double click.
    const int interval = QApplication::doubleClickInterval();
    struct Case {
        std::vector<quint64> pressTimes;
        QStringList sent;
    };
    // Third and fourth presses in a quick run send nothing. A pause longer than the interval
    // starts a new run, so the last case ends with a second "single".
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
    // Only 100 ms later but 190 pixels away, so the distance alone breaks the run.
    click(&f.view, 1100, {200, 5});
    EXPECT_EQ(f.target.received, (QStringList{"single", "single"}));
}

TEST(DoubleClickView, ARealDoubleClickSendsEachActionOnce)
{
    ClickFixture f;
    // Through the window system's path, which makes the press, release, press, double-click and release
    // events of a real double click.
    ASSERT_NE(f.view.windowHandle(), nullptr);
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
        ClickFixture f;
        f.view.setTarget(c.target ? &f.target : nullptr);
        f.view.setSingleAction(c.single);
        // One click is enough, since each case varies only the target or the single action.
        click(&f.view, 1000);
        EXPECT_TRUE(f.target.received.isEmpty()) << c.name;
    }
    // A target that has gone is dropped.
    DoubleClickView view;
    view.setSingleAction("scriptPartClicked");
    {
        // Destroyed at the end of this block, while the view still refers to it.
        ClickTarget gone;
        view.setTarget(&gone);
    }
    EXPECT_EQ(view.target(), nullptr);
    // There is nothing left to receive the action; the click only has to be survived.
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
    // Differs from the normal script colour, so a field that keeps it was not recoloured.
    const QColor marked = namedColor(korvaneRed);
    const Case cases[] = {
        {"edited", false, true, namedColor(scriptNormalTextColor)},
        {"read-only, focused", true, true, marked},
        {"never focused", false, false, marked},
    };
    for (const Case &c : cases) {
        TwoFields<DetectFocusTextField> f;
        f.field->setText(QStringLiteral("Sc. 14 pt. 2"));
        f.field->setReadOnly(c.readOnly);
        f.field->setTextColor(marked);
        // The focus starts on the plain field, so moving it to the other one is a real change, and
        // the last case never has it there.
        f.focus(f.plain);
        if (c.takesFocus)
            f.focus(f.field);
        EXPECT_EQ(f.field->hasFocus(), c.takesFocus) << c.name;
        f.focus(f.plain); // giving up the focus never changes the colour
        EXPECT_EQ(f.field->textColor(), c.expected) << c.name;
    }
}

TEST(CursorColorTextField, TheInsertionPointIsBlackWhateverTheColours)
{
    // On a dark field a plain insertion point is drawn light (the inverse of the background).
    const QColor dark(0x30, 0x30, 0x30);
    // Each channel is 0xff - 0x30 = 0xcf.
    const QColor inverse(0xcf, 0xcf, 0xcf);
    TwoFields<CursorColorTextField> f;
    for (QLineEdit *field : {f.plain, static_cast<QLineEdit *>(f.field)}) {
        QPalette p = field->palette();
        p.setColor(QPalette::Base, dark);
        // White text on a dark base, in fields without any text, leaves black for the insertion
        // point alone.
        p.setColor(QPalette::Text, Qt::white);
        field->setPalette(p);
    }
    f.focus(f.plain);
    // Shows first that the plain field does draw the light insertion point, so finding none in the
    // other field later means something.
    EXPECT_GE(pixelsOf(f.plain->grab().toImage(), inverse), 8) << "the plain field's insertion point";
    // The baseline: without the focus the field holds no black pixel, so those counted below come
    // from the insertion point.
    EXPECT_EQ(pixelsOf(f.field->grab().toImage(), Qt::black), 0) << "no insertion point without the focus";

    f.focus(f.field);
    ASSERT_TRUE(f.field->hasFocus());
    const QImage editing = f.field->grab().toImage();
    EXPECT_GE(pixelsOf(editing, Qt::black), 8) << "a black insertion point";
    EXPECT_EQ(pixelsOf(editing, inverse), 0) << "no light insertion point";
}

#include "SmallControlsTest.moc"
