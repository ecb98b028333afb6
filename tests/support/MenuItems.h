#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QStringList>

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

// The item at the end of `path`, the visible texts from the menu bar's title down ("Reports", "Wild
// Tracks..."); a title's mnemonic ampersand is ignored. nullptr when the path leads nowhere.
inline QAction *menuItemOnPath(QMenuBar *bar, const QStringList &path)
{
    QList<QAction *> actions = bar->actions();
    QAction *found = nullptr;
    for (const QString &text : path) {
        found = nullptr;
        for (QAction *action : actions)
            if (action->text().remove(QLatin1Char('&')) == text) {
                found = action;
                break;
            }
        if (!found)
            return nullptr;
        actions = found->menu() ? found->menu()->actions() : QList<QAction *>();
    }
    return found;
}

// The same, as a user reaches it: visible items only, separators passed over, each menu on the way brought up
// to date as it is when it is about to show. nullptr when the path leads nowhere.
inline QAction *menuItemAsShown(QMenuBar *bar, const QStringList &path)
{
    if (!bar || path.isEmpty())
        return nullptr;
    QList<QAction *> level = bar->actions();
    for (int i = 0; i < path.size(); ++i) {
        QAction *found = nullptr;
        for (QAction *a : level)
            if (!a->isSeparator() && a->isVisible() && a->text().remove(QLatin1Char('&')) == path.at(i))
                found = a;
        if (!found)
            return nullptr;
        if (i == path.size() - 1)
            return found;
        if (!found->menu())
            return nullptr;
        Q_EMIT found->menu()->aboutToShow();
        level = found->menu()->actions();
    }
    return nullptr;
}
