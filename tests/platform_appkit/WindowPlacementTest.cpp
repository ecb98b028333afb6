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
