#include "support/MenuChoice.h"

#include "support/MenuItems.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

void chooseFromMenuBar(QWidget *window, const QStringList &path)
{
    ASSERT_NE(window, nullptr) << path.join(QStringLiteral(" > ")).toStdString();
    QMenuBar *bar = window->findChild<QMenuBar *>(QStringLiteral("applicationMenuBar"));
    if (!bar)
        bar = window->findChild<QMenuBar *>();
    ASSERT_NE(bar, nullptr) << "no menu bar on " << window->objectName().toStdString();
    QAction *item = menuItemAsShown(bar, path);
    ASSERT_NE(item, nullptr) << "no menu item " << path.join(QStringLiteral(" > ")).toStdString();
    ASSERT_TRUE(item->isEnabled()) << path.join(QStringLiteral(" > ")).toStdString() << " is disabled";
    // As the user goes: a click on the menu's title in the bar, the pointer rested on each submenu (a click
    // opens it when it does not open by itself), then a click on the item.
    const auto shownAction = [](const QList<QAction *> &actions, const QString &text) -> QAction * {
        for (QAction *a : actions)
            if (!a->isSeparator() && a->isVisible() && a->text().remove(QLatin1Char('&')) == text)
                return a;
        return nullptr;
    };
    // The window whose menu bar it is, on the screen as the user has it.
    QWidget *top = bar->window();
    if (!top->isVisible())
        top->show();
    top->raise();
    top->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top)) << top->objectName().toStdString();
    QAction *title = shownAction(bar->actions(), path.front());
    ASSERT_TRUE(title && title->menu()) << path.front().toStdString();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
    QMenu *menu = title->menu();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu)) << path.front().toStdString() << " did not drop down";
    for (int i = 1; i < path.size(); ++i) {
        QAction *step = shownAction(menu->actions(), path.at(i));
        ASSERT_NE(step, nullptr) << path.at(i).toStdString();
        const QPoint at = menu->actionGeometry(step).center();
        QTest::mouseMove(menu, at);
        if (i + 1 == path.size()) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, at);
            break;
        }
        QMenu *sub = step->menu();
        ASSERT_NE(sub, nullptr) << path.at(i).toStdString();
        if (!QTest::qWaitFor([&] { return sub->isVisible(); }, 1500))
            QTest::mouseClick(menu, Qt::LeftButton, {}, at);
        ASSERT_TRUE(QTest::qWaitFor([&] { return sub->isVisible(); }, 3000) &&
                    QTest::qWaitForWindowExposed(sub))
            << path.at(i).toStdString() << " did not open";
        menu = sub;
    }
}
