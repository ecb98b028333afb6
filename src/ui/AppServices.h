#pragma once

#include "platform/data/MasterCountries.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

class CameraRoll;
class MasterData;
class MediaLibrary;
class WindowController;

// What the windows need of the application delegate. The application delegate implements it and
// installs itself at start-up; tests install their own.
class AppServices {
public:
    virtual ~AppServices() = default;

    // The installed delegate, or null before start-up.
    static AppServices *shared();
    static void setShared(AppServices *services);
    // The running application delegate itself, whatever stands in as `shared` for the account and the
    // master data (a test may install its own there): the windows reach the master data folder, the
    // timecode clock and the live video through it. Null without an application delegate.
    static AppServices *application();
    static void setApplication(AppServices *services);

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

    // The folder of the master database, which holds the take photos of every production; empty when it
    // is not known.
    virtual QString masterDataFolder() const { return {}; }
    // The user's pictures and movies, when the system offers them.
    virtual MediaLibrary *mediaLibrary() { return nullptr; }

    // The timecode clock shared by every production: its kind, 1-5 (24, 25, 30, 29.97 drop frame, 24 labels
    // a second at 23.976), 0 when no clock is set, and its label at a moment (empty without a clock).
    virtual int timecodeType() const { return 0; }
    virtual QString currentTimecodeAt(const QDateTime &moment) const
    {
        Q_UNUSED(moment);
        return {};
    }
    // Setting the clock: the moment its start label was read, its kind, the label's parts and the label in
    // seconds since midnight.
    virtual void setTimecodeStart(const QDateTime &start) { Q_UNUSED(start); }
    virtual void setTimecodeType(int type) { Q_UNUSED(type); }
    virtual void setTimecodeHoursStart(qint64 hours) { Q_UNUSED(hours); }
    virtual void setTimecodeMinutesStart(qint64 minutes) { Q_UNUSED(minutes); }
    virtual void setTimecodeSecondsStart(qint64 seconds) { Q_UNUSED(seconds); }
    virtual void setTimecodeFramesStart(qint64 frames) { Q_UNUSED(frames); }
    virtual void setTimeSinceMidnight(double seconds) { Q_UNUSED(seconds); }

    // The live video window, when the feed is on (the application's is a VideoWindowController).
    virtual WindowController *videoWindowController() const { return nullptr; }
    // The video window lost its device: it is made again, with the feed still on.
    virtual void resetVideoWindow() {}
    // Asks the video window for a still of the feed as JPEG at `path`; true only when one was written.
    virtual bool capturePhotoToFile(const QString &path)
    {
        Q_UNUSED(path);
        return false;
    }

    // updateCameraRoll:forOpenShotsWithCameraTypeUUID: / updateSoundRollForOpenShots: a reloaded roll reaches
    // the open shot windows, for their next cut.
    virtual void updateCameraRollForOpenShotsWithCameraTypeUUID(const std::shared_ptr<CameraRoll> &roll,
                                                                const QString &cameraTypeUUID)
    {
        Q_UNUSED(roll);
        Q_UNUSED(cameraTypeUUID);
    }
    virtual void updateSoundRollForOpenShots(const QString &soundRoll) { Q_UNUSED(soundRoll); }

    // Whether the interface is dark: the window colour of the palette is darker than its text.
    static bool isDarkMode();
};
