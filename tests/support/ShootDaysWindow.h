#pragma once

// The shoot-day window reached as the user reaches it: Production > "Shoot Days...", then a day of its list
// chosen with a click.

#include "support/DocumentFixture.h"
#include "support/InstalledAppController.h"
#include "support/ProductionBuilder.h"

#include "app/AppController.h"
#include "app/Document.h"
#include "app/DocumentController.h"
#include "shootdays/ShootDayListModel.h"
#include "shootdays/ShootDaysMainWindowController.h"
#include "shootdays/ShootDaysViewController.h"
#include "support/MenuItems.h"

#include <QCoreApplication>
#include <QListView>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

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

// Opens the shoot days from the menu and clicks the day in the list, so the window shows it. Null (and the
// test failed) when the window or the day cannot be had.
inline ShootDaysViewController *showShootDay(QMenuBar *bar, Document &document, const QString &dayUUID)
{
    ShootDaysViewController *days = openShootDaysFromMenu(bar, &document);
    EXPECT_NE(days, nullptr);
    if (!days)
        return nullptr;
    EXPECT_TRUE(clickShootDay(days, dayUUID)) << dayUUID.toStdString();
    const bool shown =
        days->currentlyEditingShootDay() && days->currentlyEditingShootDay()->stripBoardDayUUID() == dayUUID;
    EXPECT_TRUE(shown) << dayUUID.toStdString();
    return shown ? days : nullptr;
}

// A production file opened as a document under the application's menus, as the shoot-day window's tests use
// it.
class ShootDaysDocumentTest : public DocumentTest {
protected:
    std::unique_ptr<ProductionBuilder> file;
    std::unique_ptr<AppController> controller;
    Document *document = nullptr;

    ProductionBuilder &b() { return *file; }

    void TearDown() override
    {
        runner().reset();
        DocumentTest::TearDown();
        controller.reset();
        file.reset();
    }

    // Opens the file as the user does, closing it first when it is open; null when it does not open.
    Document *openFile()
    {
        if (document) {
            document->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            document = nullptr;
        }
        if (!controller) {
            controller = std::make_unique<InstalledAppController>(&app);
        }
        document = open(b().path());
        return document;
    }
};
