#pragma once

#include "app/Document.h"
#include "shootdays/ShootDayListModel.h"
#include "shootdays/ShootDaysMainWindowController.h"
#include "shootdays/ShootDaysViewController.h"
#include "support/MenuItems.h"

#include <QListView>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

// Opens the production's shoot days as a user does (the "Shoot Days..." item) and selects the day in the
// list, so the window shows it. Null when the window or the day cannot be had.
inline ShootDaysViewController *showShootDay(QMenuBar *bar, Document &document, const QString &dayUUID)
{
    QAction *shootDays = menuItem(bar, QStringLiteral("Shoot Days..."));
    EXPECT_NE(shootDays, nullptr);
    if (!shootDays)
        return nullptr;
    shootDays->trigger();
    auto *window = document.windowControllerOfType<ShootDaysMainWindowController>();
    EXPECT_NE(window, nullptr);
    if (!window)
        return nullptr;
    ShootDaysViewController *days = window->viewController();
    days->lstShootDays->setCurrentIndex(
        days->shootDayListModel()->index(days->shootDayListModel()->rowOfStripBoardDayUUID(dayUUID)));
    const bool shown =
        days->currentlyEditingShootDay() && days->currentlyEditingShootDay()->stripBoardDayUUID() == dayUUID;
    EXPECT_TRUE(shown) << dayUUID.toStdString();
    return shown ? days : nullptr;
}

// Chooses a day of the open window's list with a click on its row; false when the day is not listed.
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
