#pragma once

#include "app/AppController.h"
#include "cloud/CredentialStore.h"
#include "platform/appkit/UserDefaults.h"
#include "support/LocalHttpServer.h"
#include "support/ScriptedModalRunner.h"
#include "support/ServiceProcess.h"
#include "support/TempDir.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

// What every start-up test stands on: user defaults in a temp file, a home folder of its own (the master
// database goes under it), a memory credential store, a running service, an internet probe site, and an
// application delegate whose quitting is only recorded.
class StartupTest : public ::testing::Test {
public:
    // The values of a new account as the account window sends them.
    static QVariantMap accountValues(const QString &login, const QString &password, const QString &firstName);

protected:
    static inline const QByteArray cipherKey = QByteArrayLiteral("start-up tests cipher key setting");

    void SetUp() override;
    void TearDown() override;

    // A new application delegate, as a launch makes it.
    AppController &launchController();
    // Runs the start-up sequence and the delayed master-database step.
    void finishLaunching();

    // Makes an account on the service directly; returns its UUID as the service gave it.
    QString createAccountOnService(const QString &login, const QString &password, const QString &firstName);
    // The messages the test saw logged.
    QStringList loggedMessages() const;

    ScriptedModalRunner &modal() { return ScriptedModalRunner::instance(); }
    UserDefaults &defaults() { return UserDefaults::standard(); }
    QString defaultsFileText() const;
    QByteArray masterDatabaseBytes() const;

    TempDir temp;
    std::unique_ptr<ServiceProcess> service;
    LocalHttpServer probeSite;
    MemoryCredentialStore *credentials = nullptr;
    std::unique_ptr<AppController> app;
    int terminations = 0;
    QByteArray oldHome;
};
