#pragma once

#include "app/Document.h"
#include "app/DocumentController.h"
#include "lists/AddEditLookupItemViewController.h"
#include "lists/LookupListCellView.h"
#include "lists/LookupListDeclaration.h"
#include "lists/LookupListRecordFields.h"
#include "lists/LookupListRegistry.h"
#include "lists/LookupListViewController.h"
#include "lists/LookupListWindowController.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/MasterData.h"
#include "support/ProductionBuilder.h"
#include "support/ScriptedModalRunner.h"
#include "support/StubAppServices.h"
#include "support/TempDir.h"
#include "ui/AppServices.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using ListsAppServices = StubAppServices;

// A real production file "Prod.korvaneqx" opened in a document, and a real master database, both in temp
// folders.
class ListsTest : public ::testing::Test {
public:
    static QStringList titles(const LookupListViewController *vc);
    static int rowOf(const LookupListViewController *vc, const QString &title)
    {
        return int(titles(vc).indexOf(title));
    }

protected:
    void SetUp() override;
    void TearDown() override;

    // The file as built so far is opened in a document (the builder lets go of it).
    Document *openDocument();
    LookupListWindowController *openProduction(const LookupListDeclaration &d);
    // The master list's window, filled, without its modal run.
    LookupListWindowController *openMaster(const LookupListDeclaration &d);
    static LookupListViewController *list(LookupListWindowController *c)
    {
        return c->contentViewController();
    }

    // Adds through the Add button: the add/edit view is filled by `fill` (after the title is typed, when
    // given) and saved.
    void add(LookupListViewController *vc, const QString &typed,
             const std::function<void(AddEditLookupItemViewController *)> &fill = {});
    // Opens row's edit view, types the title (when given) and saves.
    void rename(LookupListViewController *vc, int row, const QString &typed,
                const std::function<void(AddEditLookupItemViewController *)> &fill = {});
    // Deletes the row, answering the confirmation with button (1 Yes).
    void deleteRow(LookupListViewController *vc, int row, int button = 1);
    void setFileOwner(bool owner);
    // Counts the posts of a notification name.
    int &observe(const QString &name);

    ScriptedModalRunner &runner() { return ScriptedModalRunner::instance(); }
    MasterData &master() { return *app.master; }
    std::shared_ptr<Production> production() { return document->currentProduction(); }

    TempDir dir;
    ListsAppServices app;
    std::unique_ptr<ProductionBuilder> builder;
    Document *document = nullptr;
    QObject observer;
    std::map<QString, int> posts;
};
