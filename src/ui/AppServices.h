#pragma once

#include "platform/data/MasterCountries.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

class MasterData;

// What the windows need of the application delegate. The application delegate implements it and
// installs itself at start-up; tests install their own.
class AppServices {
public:
    virtual ~AppServices() = default;

    // The installed delegate, or null before start-up.
    static AppServices *shared();
    static void setShared(AppServices *services);

    // The logged-in account user's UUID; empty when nobody is logged in.
    virtual QString currentUserScheduleSystemUserUUID() const = 0;
    virtual bool hasInternetConnection() const = 0;
    // The user's master database.
    virtual std::shared_ptr<MasterData> masterData() const = 0;
    // The production type the New command asked for: 1 single production, 2 episodic series.
    virtual int startingNewProjectOfType() const = 0;
    // When the timecode clock was started; an invalid date when it is not set.
    virtual QDateTime timecodeStart() const = 0;
    // Runs the login window (offered when a production opens with nobody logged in).
    virtual void loginToScheduleSystem() = 0;
    // Records the account that has just signed in (or been created).
    virtual void setCurrentUserScheduleSystemUserUUID(const QString &uuid) = 0;
    // The countries the account window offers.
    virtual QList<MasterCountry> countries() const { return masterCountries(); }
};
