#pragma once

#include "cloud/ScheduleSystemUserAccountViewController.h"
#include "takes/VideoWindowController.h"
#include "ui/AlertViewController.h"
#include "ui/AppServices.h"
#include "ui/ProgressWindowController.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

class ScheduleSystemLoginWindowController;
struct URLResponse;
class QAction;
class ShotWindowController;
class CharactersViewController;
class CameraRoll; // roll setters (shot)
class Document;   // reports menu
class QMainWindow;
class QMenu;
class QMenuBar;
class QUrl;
class QNetworkAccessManager;
class MasterData;
class MediaLibrary;
class OpenProductionDocument;

// The application delegate and program-wide service point: the master database, the master data folder, the
// signed-in scheduling-service user, internet reachability, the media library, the application menus and the
// start-up sequence that signs the user in and readies the master database.
class AppController : public QObject, public AlertViewControllerDelegate, public AppServices {
    Q_OBJECT
public:
    explicit AppController(QObject *parent = nullptr);
    ~AppController() override;

    // The application delegate of this run (the last one made), or null.
    static AppController *shared();

    // Registers the user-defaults defaults. Runs before anything else of the class.
    static void initialize();
    // Builds the main menu with the File items disabled until the master database is ready.
    void awakeFromNib();
    bool applicationShouldOpenUntitledFile() const { return false; }
    // The start-up sequence: internet probe, the account, the master database, the master-option check marks
    // and the delayed update check.
    void applicationDidFinishLaunching();

    // How the application quits; the default quits the event loop. Tests install their own.
    void setTerminateHandler(std::function<void()> handler) { terminateHandler_ = std::move(handler); }
    void terminate();

    // The master lookup lists (menu actions): each runs its list window modally until it is closed
    // (AppControllerLookupLists.cpp).
    void manageISOValues(QObject *sender);
    void manageFrameRates(QObject *sender);
    void manageShutterAngles(QObject *sender);
    void manageFOrTStops(QObject *sender);
    void manageFilmStocks(QObject *sender);
    void manageColorTemperatures(QObject *sender);
    void manageSelectTypes(QObject *sender);
    void manageCameraBodies(QObject *sender);
    void manageCameraModes(QObject *sender);
    void manageShotLooks(QObject *sender);
    void manageIntExts(QObject *sender);
    void manageDayNights(QObject *sender);
    void manageCharacterTypes(QObject *sender);
    // ---- crew ----
    // The master departments and titles, run modally until the window closes.
    // manageDepartments:
    void manageDepartments(QObject *sender);
    // The Lists menu: the lists of the production in front and the master lists.
    void addListsMenu(QMenuBar *menuBar);
    bool hasTerminated() const { return terminated_; }

    // Internet reachability.
    void testForInternetConnection();
    bool hasInternetConnection() const override { return hasInternetConnection_; }
    void setHasInternetConnection(bool value) { hasInternetConnection_ = value; }

    // The signed-in account.
    QString currentUserScheduleSystemUserUUID() const override { return currentUserScheduleSystemUserUUID_; }
    void setCurrentUserScheduleSystemUserUUID(const QString &uuid) override;
    bool justLoggedIn() const { return justLoggedIn_; }
    void getKorvaneUserStatus();
    void loginToScheduleSystem() override;
    void loginToScheduleSystemAccount();
    bool addScheduleSystemUserAccount();
    void menuLoginLogOutClicked(QObject *sender = nullptr);
    void menuUpdateAccountClicked(QObject *sender = nullptr);
    // My Projects, modal, with an internet connection.
    void menuScheduleSystemProjectsClicked(QObject *sender = nullptr);
    // The cloud backups window, modal.
    void menuKorvaneBackups(QObject *sender = nullptr);

    // The master database, made on first use; null when it cannot be made or opened (the user is told once a
    // launch, and the commands that need it stay disabled).
    std::shared_ptr<MasterData> masterData() const override;
    QString masterDataFolder() const override;
    // The full path of the master database as recorded in the user defaults.
    static QString masterDatabasePathDefaultKey();
    void initializeMasterDatabase();
    ProgressWindowController *progressWindow() const { return progressWindow_; }
    void closeProgressWindow();
    MediaLibrary *mediaLibrary() override;

    // Open production documents register here while they are open.
    void addDocument(OpenProductionDocument *document);
    void removeDocument(OpenProductionDocument *document);
    QList<OpenProductionDocument *> documents() const { return documents_; }
    // How File > New makes a production of a type and how a file is opened (an empty path: File > Open, the
    // user chooses); set by the document side.
    void setNewDocumentHandler(std::function<void(int productionType)> handler);
    void setOpenFileHandler(std::function<void(const QString &path)> handler);
    int startingNewProjectOfType() const override { return startingNewProjectOfType_; }
    // The timecode clock, kept in the user defaults and shared by every production
    // (AppControllerTimecode.cpp). The start is the moment the start label was read; it keeps whole seconds
    // as text and the exact moment beside it. An invalid date when the clock is not set.
    QDateTime timecodeStart() const override;
    void setTimecodeStart(const QDateTime &start) override;
    // 1-5 (24, 25, 30, 29.97 drop frame, 24 labels a second at 23.976); 0 when no clock is set.
    int timecodeType() const override;
    void setTimecodeType(int type) override;
    qint64 timecodeHoursStart() const;
    void setTimecodeHoursStart(qint64 hours) override;
    qint64 timecodeMinutesStart() const;
    void setTimecodeMinutesStart(qint64 minutes) override;
    qint64 timecodeSecondsStart() const;
    void setTimecodeSecondsStart(qint64 seconds) override;
    qint64 timecodeFramesStart() const;
    void setTimecodeFramesStart(qint64 frames) override;
    // The start label in seconds since midnight: its frame count at the kind's real rate.
    double timeSinceMidnight() const;
    void setTimeSinceMidnight(double seconds) override;
    bool timecodeInUse() const { return timecodeType() != 0; }
    // The label of a time in seconds since midnight, kinds 1-4; they store nothing.
    QString calc24FPS(double seconds) const;
    QString calc25FPS(double seconds) const;
    QString calc30FPS(double seconds) const;
    QString calc30DropFrame(double seconds) const;
    // Kind 5: the start label plus the frames of `elapsed` seconds since the start, to the nearest frame.
    QString calc24DropFrame(double elapsed) const;
    // The clock's label now (or at `now`): the start label's count plus the frames elapsed since the start,
    // wrapped at midnight; empty when no clock is set.
    QString currentTimecode() const;
    QString currentTimecodeAt(const QDateTime &now) const override;
    void newDocument(QObject *sender);
    // Converts a file of the previous version; the sender's data is the production type of the new file.
    void convertV2File(QObject *sender);
    void reopenFileWithFileName(const QString &path);
    // application:openFiles:
    // Opens each file as File > Open would (the files the application was started with). The master database
    // must be ready first: files given while the File menu still waits for it open once it is enabled.
    void applicationOpenFiles(const QStringList &paths);

    // Alerts.
    int showModalAlert(AlertViewController *alert);
    void alertViewControllerDidClickButton(AlertViewController *, int) override {}

    // Update check, help and about.
    void checkForUpdates(QObject *sender);
    void menuAbout(QObject *sender = nullptr);
    void menuHGettingStarted(QObject *sender = nullptr);
    void menuHTutorial(QObject *sender = nullptr);
    // Hands a page or file to the desktop; when no program opens it, says so and where it is.
    void openOnTheDesktop(const QUrl &url, const QString &title);
    void menuKorvaneDataLocation(QObject *sender = nullptr);

    // The main menu and the window that carries it while no production is open.
    QMenuBar *mainMenu() const { return mainMenu_; }
    QMainWindow *menuWindow() const { return menuWindow_; }

    // Menu items.
    QMenu *menuFile = nullptr;
    QAction *menuFileNew = nullptr;
    QAction *menuFNewSeriesProduction = nullptr;
    QAction *menuFConvertV2Production = nullptr; // tag 1: a single production
    QAction *menuFConvertV2Series = nullptr;     // tag 2: an episodic series
    QAction *menuFResetAsNewProduction = nullptr;
    QAction *menuFileOpen = nullptr;
    QMenu *menuOpenRecent = nullptr;
    QAction *menuSave = nullptr;
    QAction *menuClose = nullptr;
    QAction *menuSaveAs = nullptr;
    QAction *menuRevert = nullptr;
    QAction *menuPParticipants = nullptr;
    QAction *menuQXScheduleLoginLogOut = nullptr;
    QAction *menuQXScheduleUpdateContactInfo = nullptr;
    QAction *menuQXScheduleProjects = nullptr;
    QAction *menuKorvaneBackupsItem = nullptr;
    QAction *menuHUpdates = nullptr;
    QAction *menuShowShotLookOnCameraLines = nullptr;
    QAction *menuCameraLinesShareSlateHeading = nullptr;
    QAction *menuShowCameraBodyOnCameraLines = nullptr;
    QAction *menuShowActionNotesOnLinedScript = nullptr;
    QAction *menuNumberDialogue = nullptr;
    QAction *menuShowDialogueChangesOnLinedScript = nullptr;
    QAction *menuShowSceneNumbersOnReports = nullptr;
    QAction *menuShowShootDayOnReports = nullptr;
    QAction *menuIncludeUnitReports = nullptr;
    QAction *menuClickAndFlickEnabled = nullptr;
    QAction *menuDefaultTakeComplete = nullptr;
    QAction *menuPVideoOnTop = nullptr;
    QAction *menuSubstituteEntireSpeech = nullptr;
    QAction *menuHideClipNumbers = nullptr;
    QAction *menuUseStopwatchForTakeTime = nullptr;
    QAction *menuUseEditorDescription = nullptr;
    QAction *menuProgressReportStyle1 = nullptr;
    QAction *menuProgressReportStyle2 = nullptr;
    QAction *menuProgressReportStyle3 = nullptr;
    QAction *menuSlateNumberingMethod1 = nullptr;
    QAction *menuSlateNumberingMethod2 = nullptr;
    QAction *menuSlateNumberingMethod3 = nullptr;

    // The master settings shown as check marks, with their menu items.
    QList<std::pair<QString, QAction *>> masterOptionItems() const;
    void setMasterOptionCheckMarks();

    // ---- The application menus and the master options (AppControllerMenus.cpp) ----
    // Whether an item is enabled now; may retitle it (the roll, capture and video items, the account).
    bool validateMenuItem(QAction *item);
    // The master toggles: the item's state before the click decides the value written ("1" when it was
    // off); then the item's check mark flips.
    void numberDialogueChanged(QObject *sender);
    void showShotLookOnCameraLinesChanged(QObject *sender);
    void cameraLinesShareSlateHeadingChanged(QObject *sender);
    void showCameraBodyOnCameraLinesChanged(QObject *sender);
    void showActionNotesOnLinedScriptChanged(QObject *sender);
    void showDialogueChangesOnLinedScriptChanged(QObject *sender);
    void showSceneNumbersInReportsChanged(QObject *sender);
    void showShootDayOnReportsChanged(QObject *sender);
    void includeUnitReportsChanged(QObject *sender);
    void clickAndFlickChanged(QObject *sender);
    void defaultTakeCompleteChanged(QObject *sender);
    void useStopwatchForTakeTimeChanged(QObject *sender);
    void useEditorDescriptionChanged(QObject *sender);
    void substituteEntireSpeechChanged(QObject *sender);
    void hideClipNumbersChanged(QObject *sender);
    // The master choices: the sender's tag (its data, 1-3) is written and its item alone is checked.
    void progressReportStyleChanged(QObject *sender);
    void slateNumberingMethodChanged(QObject *sender);
    // The master defaults and the master lists that are not lookup lists, each run modally.
    void manageDefaults(QObject *sender);
    void manageColorCodes(QObject *sender);
    void manageActors(QObject *sender);
    void manageReportGroups(QObject *sender);
    void manageReportLayouts(QObject *sender);
    void manageLists(QObject *) {}
    // The colour of a new slate's row in the take tables.
    static QColor newSlateColor();
    // The maker's page of the released versions, opened when a newer one is out.
    static QUrl productVersionPageUrl();
    // The application's menus, in menu-bar order: every production window carries a menu bar with these.
    QList<QMenu *> applicationMenus() const { return applicationMenus_; }
    // Gives a window of a production the application's menu bar (once).
    void installMenuBar(QWidget *window);
    // Enables the production items while a production is in front, and sets the File items.
    void updateMenusForFrontDocument();
    // The recently opened productions, newest first (user defaults), as File > Open Recent lists them.
    QStringList recentDocumentPaths() const;
    void noteRecentDocument(const QString &path);
    void clearRecentDocuments();

    // ---- Live video and the open shot windows (AppControllerVideo.cpp) ----
    VideoWindowController *videoWindowController() const override;
    void setVideoWindowController(VideoWindowController *controller);
    // menuLiveVideoFeed:
    // Turns the live feed on ("Grab Live Video Feed") or off ("Disable Live Video Feed").
    void menuLiveVideoFeedAction(QObject *sender);
    void toggleVideoWindow(QObject *sender);
    void videoAlwaysOnTopChanged(QObject *sender);
    void rollCameraForOnlyOpenShotWindow(QObject *sender);
    void capturePhotoForRollingShotWindow(QObject *sender);
    // The set-timecode window, run modally with the live video window lent to it as a child window; then
    // every production shows the clock again.
    void menuSetTimecode(QObject *sender);
    // Asks, then clears the clock and tells the productions and the shot windows.
    void menuClearTimecode(QObject *sender);
    // The video window lost its device: it is made again, with the feed still on.
    void resetVideoWindow() override;
    // Asks the video window for a still of the feed as JPEG at `path`; true only when one was written (false
    // without a video window or a picture).
    bool capturePhotoToFile(const QString &path) override;
    // The open shot windows of every production; `rollingKind` gets the kind a rolling one is rolling
    // (0 none). The count of rolling shot windows that carry the video.
    int openShotWindows(int *rollingKind = nullptr) const;
    // The shot window that carries the video is told it no longer does, and the video window leaves it.
    void unlinkShotWindowWithVideo();
    // A shot window became the active window: the video follows it.
    void newShotWindowBecameKey(ShotWindowController *shotWindow);
    // A shot window is closing: when it carries the video, the video window stays open on its own.
    void shotWindowClosing(ShotWindowController *shotWindow);
    ShotWindowController *shotWindowWithVideo() const;
    int rollingShotWindowsWithVideo() const;
    // --- roll setters (shot) ---
    // updateCameraRoll:forOpenShotsWithCameraTypeUUID: / updateSoundRollForOpenShots: a reloaded roll reaches
    // every shot window of every open production, for its next cut.
    void updateCameraRollForOpenShotsWithCameraTypeUUID(const std::shared_ptr<CameraRoll> &roll,
                                                        const QString &cameraTypeUUID) override;
    void updateSoundRollForOpenShots(const QString &soundRoll) override;
    // --- end of roll setters (shot) ---

    // ---- The production menu: items whose check marks show the production in front ----
    QMenu *menuProduction = nullptr;
    // The reports menu: the production in front's report commands (AppControllerReports.cpp).
    QMenu *menuReports = nullptr;
    QAction *menuProductionShowShotLookOnCameraLines = nullptr;
    QAction *menuProductionCameraLinesShareSlateHeading = nullptr;
    QAction *menuProductionShowCameraBodyOnCameraLines = nullptr;
    QAction *menuCoverageIncludeAllPhotos = nullptr;
    QAction *menuProductionNumberDialogue = nullptr;
    QAction *menuProductionShowActionNotesOnLinedScript = nullptr;
    QAction *menuProductionShowDialogueChangesOnLinedScript = nullptr;
    QAction *menuProductionShowSceneNumbersOnReports = nullptr;
    QAction *menuProductionShowShootDayOnReports = nullptr;
    QAction *menuProductionIncludeUnitReports = nullptr;
    QAction *menuProductionClickAndFlickEnabled = nullptr;
    QAction *menuProductionDefaultTakeComplete = nullptr;
    QAction *menuProductionSubstituteEntireSpeech = nullptr;
    QAction *menuProductionHideClipNumbers = nullptr;
    QAction *menuProductionUseStopwatchForTakeTime = nullptr;
    QAction *menuProductionUseEditorDescription = nullptr;
    QAction *menuProductionProgressReportStyle1 = nullptr;
    QAction *menuProductionProgressReportStyle2 = nullptr;
    QAction *menuProductionProgressReportStyle3 = nullptr;
    QAction *menuProductionSlateNumberingMethod1 = nullptr;
    QAction *menuProductionSlateNumberingMethod2 = nullptr;
    QAction *menuProductionSlateNumberingMethod3 = nullptr;
    QAction *menuProductionShowCharacterNumbersOnBreakdown = nullptr;
    QAction *menuProductionIncludeCharacterListWithBreakdown = nullptr;
    QAction *menuREditorLogCircleOnly = nullptr;
    QAction *menuREditorLogRedCircleOnly = nullptr;
    QAction *menuRTimecodeLogCircleOnly = nullptr;
    QAction *menuRTimecodeLogPhotosCircleOnly = nullptr;
    QAction *menuRLongFormIncludeERT = nullptr;
    QAction *menuRShortFormIncludeERT = nullptr;
    QAction *menuRDailyEditorLogRed = nullptr;
    QAction *menuProductionActors = nullptr;
    QAction *menuPUnitManagement = nullptr;
    QAction *menuPLReportLayouts = nullptr;
    // The shot and video items (Shot menu).
    QAction *menuPSetTimecode = nullptr;
    QAction *menuPClearTimecode = nullptr;
    QAction *menuLiveVideoFeed = nullptr;
    QAction *menuPToggleVideo = nullptr;
    QAction *menuSCapturePhoto = nullptr;
    QAction *menuSRollTake = nullptr;
    QAction *menuSRollPickup = nullptr;
    QAction *menuSRollContinuous = nullptr;
    // The renumber-dialogue item the shot window in front validates and answers (renumberSelectedDialogue:).
    QAction *menuShotRenumberDialogue = nullptr;
    // The shot window whose window is the active one, or null.
    ShotWindowController *frontShotWindow() const;
    // The report items the characters list answers when its window is the active one
    // (characterBreakdownReport:, characterOwedScenes:), enabled while it has a character selected.
    // The data-sharing pace (QXPublishFrequency "0", "1", "2", or none) and the download at opening
    // (QXCheckForUpdatesOnOpeningFile), master settings of the Preferences menu.
    QList<QAction *> menuPublishFrequency;
    QAction *menuCheckForUpdatesOnOpeningFile = nullptr;
    QAction *menuCharacterBreakdownReport = nullptr;
    QAction *menuCharacterOwedScenesReport = nullptr;
    // The characters list whose window is the active one, or null.
    static CharactersViewController *keyCharactersList();
    // The master defaults and lists.
    QAction *menuManageDefaults = nullptr;
    QAction *menuManageColorCodes = nullptr;

Q_SIGNALS:
    // A reply of the company service has been handled, whatever it said, also after a transport error;
    // `operation` is "checkForUpdates" or "getKorvaneUserStatus".
    void companyReplyHandled(const QString &operation);

private:
    void updateCheckReplied(const URLResponse &response, bool fromMenu);
    void buildMenus();
    // AppControllerMenus.cpp: the production, shot and master menus and the menu bar of every window.
    void buildProductionMenus();
    // AppControllerReports.cpp: the reports menu.
    void buildReportsMenu();
    // Connects an item to a command of the production in front, run in the guard that shows the Error alert.
    void connectDocumentItem(QAction *item, std::function<void(Document *, QAction *)> command);
    void connectMasterOptions();
    void buildDataSharingOptions(QMenu *preferences);
    // The check marks of the data-sharing items, from the master settings.
    void showDataSharingOptions();
    void rebuildOpenRecentMenu();
    void masterToggle(QObject *sender, const QString &key);
    void masterChoice(QObject *sender, const QString &key, std::initializer_list<QAction *> items);
    void enableFileMenu();
    void storeAccountData(const QString &userName, const QString &password);
    void discardAccountPasswordHandOver();
    // The user would not log in: the device is forgotten, the user told, and the application quits.
    void quitForCancelledLogin(ScheduleSystemLoginWindowController *login);
    void insertMasterParticipantIfMissing();
    bool hasOpenDocuments() const { return !documents_.isEmpty(); }
    void openWaitingFiles();

    static AppController *shared_;
    bool hasInternetConnection_ = true;
    QString currentUserScheduleSystemUserUUID_;
    bool justLoggedIn_ = false;
    bool terminated_ = false;
    int startingNewProjectOfType_ = 1;
    mutable std::shared_ptr<MasterData> masterData_;
    mutable bool masterDataFailed_ = false; // the master database could not be made or opened this launch
    std::unique_ptr<MediaLibrary> mediaLibrary_;
    QPointer<ProgressWindowController> progressWindow_;
    QList<OpenProductionDocument *> documents_;
    std::function<void()> terminateHandler_;
    std::function<void(int)> newDocumentHandler_;
    std::function<void(const QString &)> openFileHandler_;
    QStringList filesWaitingToOpen_;
    QMainWindow *menuWindow_ = nullptr;
    QMenuBar *mainMenu_ = nullptr;
    QList<QMenu *> applicationMenus_;
    QPointer<VideoWindowController> videoWindowController_;
    QPointer<ShotWindowController> shotWindowWithVideo_;
    bool skipIt_ = false;
    bool videoFeedIsClosing_ = false;
    bool menuWindowWasShown_ = false;
    QNetworkAccessManager *network_ = nullptr;
};
