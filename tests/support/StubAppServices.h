#pragma once

#include "platform/data/MasterData.h"
#include "ui/AppServices.h"

#include <QDateTime>
#include <memory>

// The application delegate as tests and benchmarks set it: signed in as `account`, offline unless told, with
// the master database they give it. The login sheet only counts its runs.
class StubAppServices : public AppServices {
public:
    QString account = QStringLiteral("test-user");
    bool internet = false;
    std::shared_ptr<MasterData> master;
    int productionType = 1;
    QDateTime timecode;
    int loginRuns = 0;

    QString currentUserScheduleSystemUserUUID() const override { return account; }
    bool hasInternetConnection() const override { return internet; }
    std::shared_ptr<MasterData> masterData() const override { return master; }
    int startingNewProjectOfType() const override { return productionType; }
    QDateTime timecodeStart() const override { return timecode; }
    void loginToScheduleSystem() override { ++loginRuns; }
    void setCurrentUserScheduleSystemUserUUID(const QString &uuid) override { account = uuid; }
    // The master data folder, when a test gives one.
    QString masterFolder;
    QString masterDataFolder() const override { return masterFolder; }
};
