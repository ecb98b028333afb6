#pragma once

#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "support/ScriptedModalRunner.h"
#include "support/StubAppServices.h"
#include "support/TempDir.h"

#include <memory>

// What a benchmark that opens documents and their windows needs around it: user defaults of its own in a temp
// folder, signed in as `account`, the stand-in application delegate and a scripted modal runner.
class BenchDocumentSetting {
public:
    explicit BenchDocumentSetting(const QString &account)
    {
        UserDefaults::standard().setStorageFile(settings_.filePath(QStringLiteral("defaults.ini")));
        UserDefaults::standard().setString(account, QXScheduleSystemUserUUID);
        services_.account = account;
        AppServices::setShared(&services_);
        ModalRunner::install(std::make_unique<ScriptedModalRunner>());
    }
    ~BenchDocumentSetting() { AppServices::setShared(nullptr); }
    BenchDocumentSetting(const BenchDocumentSetting &) = delete;
    BenchDocumentSetting &operator=(const BenchDocumentSetting &) = delete;

private:
    TempDir settings_;
    StubAppServices services_;
};
