#pragma once

#include "app/Document.h"
#include "app/DocumentController.h"
#include "support/ScriptedModalRunner.h"
#include "support/StubAppServices.h"
#include "support/TempDir.h"
#include "ui/AppServices.h"

#include <QCryptographicHash>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

// The application delegate as the document tests set it: signed in as an account with a UUID.
class TestAppServices : public StubAppServices {
public:
    TestAppServices() { account = QStringLiteral("aaaaaaaa-0000-4000-8000-000000000001"); }
};

// Each test gets its own folder, user defaults and application delegate, and closes every document it left.
class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Logs in as this account (both the delegate and the stored defaults).
    // The signed-in account and the device the service issued it (empty where no service is asked).
    void logInAs(const QString &account, const QString &device = {});
    // Makes a new production through the New command: the scripted save panel answers `path` and the file
    // owner window is filled with the names and confirmed; `whenAskedForOwner` runs as that window comes up.
    // Returns the open document.
    Document *newProduction(const QString &path, const QString &firstName = QStringLiteral("Ada"),
                            const QString &lastName = QStringLiteral("Lovelace"),
                            const std::function<void()> &whenAskedForOwner = {});
    // Makes the file and closes its document again.
    void makeProductionFile(const QString &path);
    // Opens a file as the user would.
    Document *open(const QString &path);
    // Runs the event loop until `done` or a second has passed.
    static bool waitFor(const std::function<bool()> &done, int timeoutMs = 2000);
    static QByteArray fileHash(const QString &path);

    ScriptedModalRunner &runner() { return ScriptedModalRunner::instance(); }

    TempDir dir;
    TestAppServices app;
};
