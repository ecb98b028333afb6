#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>

// The menu bar's item with the visible text `text`, in any menu or submenu; nullptr when there is none.
inline QAction *menuItem(QMenuBar *bar, const QString &text)
{
    QList<QMenu *> menus;
    for (QAction *top : bar->actions())
        if (top->menu())
            menus << top->menu();
    while (!menus.isEmpty()) {
        QMenu *menu = menus.takeFirst();
        for (QAction *action : menu->actions()) {
            if (action->menu())
                menus << action->menu();
            else if (action->text() == text)
                return action;
        }
    }
    return nullptr;
}
