// An exception that escapes an event handler no guard wrapped is shown as the "Error" alert, and the
// application answers the next event as usual.

#include "support/ScriptedModalRunner.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {
// A button whose press handler throws, as a handler that reaches the database without a guard would.
class ThrowingButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        ++presses;
        if (presses == 1)
            throw std::runtime_error("no such table: tblPlanted");
        QPushButton::mousePressEvent(event);
    }
};
} // namespace

TEST(Backstop, AnExceptionOutOfAnUnguardedHandlerIsShownAndTheNextClickWorks)
{
    ScriptedModalRunner &runner = ScriptedModalRunner::instance();
    runner.reset();
    runner.answer(1); // "OK"
    ThrowingButton button(QStringLiteral("Save"));
    button.setObjectName(QStringLiteral("cmdSave"));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));

    QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
    ASSERT_EQ(runner.asked().size(), 1);
    const ModalRequest &alert = runner.asked().front();
    EXPECT_EQ(alert.title, QStringLiteral("Error"));
    EXPECT_TRUE(
        alert.message.startsWith(QStringLiteral("Application, QPushButton cmdSave - MouseButtonPress")))
        << alert.message.toStdString();
    EXPECT_TRUE(alert.message.contains(QStringLiteral("no such table: tblPlanted")))
        << alert.message.toStdString();
    EXPECT_EQ(clicks, 0);

    // The run goes on: the next click reaches the button and its slot, with no alert.
    QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(runner.asked().size(), 1);
}
