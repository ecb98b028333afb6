#pragma once

#include <QAction>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QString>

// The first item of the menu bar, in any of its menus and their submenus, whose visible text is `text`;
// null when there is none.
inline QAction *menuItemWithText(QMenuBar *bar, const QString &text)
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
