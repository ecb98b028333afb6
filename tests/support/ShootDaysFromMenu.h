#pragma once

// The shoot-day window reached as the user reaches it: Production > "Shoot Days...", then a day of its list
// chosen with a click.

#include "support/MenuItems.h"

#include "app/Document.h"
#include "shootdays/ShootDayListModel.h"
#include "shootdays/ShootDaysMainWindowController.h"
#include "shootdays/ShootDaysViewController.h"

#include <QListView>
#include <QTest>

// The window's content, or null when the item or the window is missing.
inline ShootDaysViewController *openShootDaysFromMenu(QMenuBar *bar, Document *document)
{
    QAction *item = menuItem(bar, QStringLiteral("Shoot Days..."));
    if (!item || !document)
        return nullptr;
    item->trigger();
    auto *window = document->windowControllerOfType<ShootDaysMainWindowController>();
    return window ? window->viewController() : nullptr;
}

// Clicks the day's row of the list; false when the day is not listed.
inline bool clickShootDay(ShootDaysViewController *days, const QString &stripBoardDayUUID)
{
    const int row = days->shootDayListModel()->rowOfStripBoardDayUUID(stripBoardDayUUID);
    if (row < 0)
        return false;
    QListView *list = days->lstShootDays;
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    return true;
}
