#pragma once

#include "app/DocumentReports.h"
#include "app/FileOwnerWindowDelegate.h"
#include "app/OpenProductionDocument.h"
#include "breakdown/NewCharactersViewDelegate.h"
#include "lining/FullScriptWindowController.h"
#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"
#include "ui/AlertViewController.h"
#include "ui/ProductionDocument.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

class DocumentSharing;
class AppServices;
class QAction;
class Character;
class Database;
class Episode;
class FileOwnerWindowController;
class MainWindow;
class MainWindowController;
class Participant;
class ProgressWindowController;
class QLineEdit;
class QModelIndex;
class QTableView;
class SceneListModel;
class SceneRowCache;
class ShownScenes;
class ParticipantsWindowController;
class UnitsWindowController;
class ScriptRevisionsWindowController;
class DepartmentsWindowController; // crew
class Department;                  // crew
class ScriptRevision;              // bdreports
class Production;
class Scene;
class ScriptPart;
class ServiceReply;
struct Notification;
// shot windows
class CompleteClip;
class ShotWindowController;
class StripBoardDay;

// One open production file. The file is an SQLite database opened in place and held open while the document
// is open; `currentProduction` wraps it. There is no save step: records write themselves. The document is the
// registry of its windows: the main window (nib "Document") and every other window of the production.
class Document : public ProductionDocument,
                 public FileOwnerWindowDelegate,
                 public OpenProductionDocument,
                 public NewCharactersViewDelegate,
                 public AlertViewControllerDelegate {
    Q_OBJECT
public:
    // The production document type, bound to the extension "korvaneqx".
    static inline const QString productionDocumentType = QStringLiteral("org.korvane.production");
    static inline const QString productionFileExtension = QStringLiteral("korvaneqx");
    static QStringList writableTypes();

    // A document for an existing file, opened with readFromURL.
    Document();
    // The New command's document: no file yet; the save panel runs when its main window has loaded.
    // initWithType:error:
    static Document *initWithType(const QString &type, QString *error = nullptr);
    ~Document() override;

    AppServices *appDelegate() const;

    // Opens an existing production file. On failure `error` says why (empty for a wrong type, which fails
    // without a message); the file is left as it was.
    // readFromURL:ofType:error:
    bool readFromURL(const QString &path, const QString &type, QString *error = nullptr);
    QString fileURL() const override { return fileURL_; }
    // The file may not be written (see ProductionFileFormat::isWritable): it is open read-only, and every
    // change is refused by the database with a plain message.
    bool isReadOnly() const { return readOnly_; }
    bool startingNewFile() const { return startingNewFile_; }

    std::shared_ptr<Production> currentProduction() const override { return currentProduction_; }
    std::shared_ptr<Database> database() const override { return database_; }

    void setCurrentUserForCurrentProduction();
    // The account whose participant is the current user: the logged-in one, else the stored fallback.
    static QString currentAccount();
    void getFileNameForNewFile(WindowController *windowController);
    void fileOwnerWindowWantsUpdateUserDepartmentAndTitle(FileOwnerWindowController *controller) override;
    void closeCurrentProductionDatabase();
    void reopenCurrentProductionDatabase();

    // The main window.
    QString windowNibName() const { return QStringLiteral("Document"); }
    void makeWindowControllers();
    void showWindows();
    MainWindowController *mainWindowController() const;
    MainWindow *mainWindow() const;
    void windowControllerDidLoadNib(WindowController *windowController);
    void setupWindowForProduction();
    void configureForCurrentUser();
    void synchronizeScrolling(bool synchronize);
    void sceneCredited(const Notification &notification);
    void refreshTimecode();
    QString windowTitleForDocumentDisplayName(const QString &displayName) const;
    // Sets the main window's title again, as other open productions make it read.
    void refreshWindowTitle();
    bool windowShouldClose();
    void windowWillClose();
    void closeAllWindows();
    // The main window became the active window: the menus follow this production.
    void windowDidBecomeKey() override;
    // From the progress sheet's first step to its end: the main window is covered by the sheet, and the
    // production's other windows take no clicks, keys or drops (each refused click or key says why).
    bool isPublishing() const override { return publishing_; }

    // Data sharing on the main window.
    QTimer *dataUpdatesTimer() const { return dataUpdatesTimer_; }
    // `answered`, when given, runs once the service's count is in, or the asking failed or timed out, or at
    // once (on the next pass of the event loop) when nothing was asked.
    void checkForDataUpdates(QObject *sender, const std::function<void()> &answered = {});
    void startCheckForUpdatesTimer();
    void publishFrequencyChanged(const Notification &notification);
    // The Publish button (DocumentPublish.cpp): asks, checks the version, asks the account's password, then
    // publishes the whole file the first time and exchanges change batches after.
    void publish(QObject *sender);
    void checkForNewVersionThenPublish();
    void publishProject();
    // Registers the production with the scheduling service under the signed-in account (the interface waits
    // for the answer); whether it is registered afterwards.
    bool registerProjectForPersonalDataSharing(const std::shared_ptr<Production> &production,
                                               bool publishAfter);

    // The document's data-sharing commands: invitations accepted, contact details, the reset for a new
    // publication and the whole-file upload.
    DocumentSharing &sharing() { return *sharing_; }
    bool fileUploadRequiredAfterNextPost() const { return fileUploadRequiredAfterNextPost_; }

    // The document's report commands: the reports menu's printed reports, exports and the day's paperwork.
    DocumentReports &reports() override { return *reports_; }

    // Gives the production a new identity in place (menu action).
    void resetAsNewProduction(QObject *sender);

    // The production's lookup lists (menu actions): each brings the document's open window of the list
    // forward, or opens one (DocumentLookupLists.cpp).
    void manageProjectISOTypes(QObject *sender);
    void manageProjectFrameRates(QObject *sender);
    void manageProjectShutterAngleTypes(QObject *sender);
    void manageProjectFOrTStopTypes(QObject *sender);
    void manageProjectFilmStockTypes(QObject *sender);
    void manageProjectColorTemperatureTypes(QObject *sender);
    void manageProjectSelectTypes(QObject *sender);
    void manageProjectCameraTypes(QObject *sender) override;
    void manageProjectCameraModeTypes(QObject *sender);
    void manageProjectShotLooTypes(QObject *sender);
    void manageProjectIntExts(QObject *sender);
    void manageProjectDayNights(QObject *sender);
    void manageProjectCharacterTypes(QObject *sender);

    // Closes the document: its windows, its database, and its place in the document controller.
    void close();
    // What the application delegate asks of an open production.
    QString documentFilePath() const override { return fileURL_; }
    void closeMainWindow() override { close(); }
    bool isClosed() const { return closed_; }

    int currentScenesList() const override { return currentScenesList_; }
    void setCurrentScenesList(int list) { currentScenesList_ = list; }
    QString scenesCurrentSortOrderIdentifier() const override { return scenesCurrentSortOrderIdentifier_; }
    // The whole list shown (a list read a stretch at a time is read to its end first).
    RecordList<Scene> &scenes() override;
    // The list shown as its tables read it.
    ShownScenes &shownScenes();
    QString lastSceneSearchCriteria() const { return lastSceneSearchCriteria_; }
    QString lastScriptSearchCriteria() const { return lastScriptSearchCriteria_; }
    bool skipFirstSceneVisible() const { return skipFirstSceneVisible_; }
    void setSkipFirstSceneVisible(bool skip) { skipFirstSceneVisible_ = skip; }

    // ---- The scene lists of the main window ----
    // Rebuilds and shows a list: 1 current versions, 2 previous versions, 3 the wish list.
    void displaySceneList(int list);
    // Rebuilds the current versions when they are shown.
    void refillCurrentScenes() override;
    // Reloads the tables of the list shown (their rows' values worked out again).
    void refreshScenes() override;
    void sortCurrentScenesList();
    void selectSceneInList(const std::shared_ptr<Scene> &scene) override;
    // Closes every scene window and full-script window of the document.
    void closeAllSceneWindows();
    static bool isSceneOrScriptWindow(const WindowController *controller);
    SceneListModel *modelForTable(QTableView *table) const;
    SceneRowCache *sceneRowCache() const { return sceneRowCache_.get(); }
    void tableViewSelectionDidChange(QTableView *table);
    void tableViewDidClickTableColumn(QTableView *table, const QString &columnIdentifier);
    void tabViewDidSelectTabViewItem(const QString &identifier);
    // The search fields: the text changed, editing ended.
    void controlTextDidChange(QLineEdit *field);
    void controlTextDidEndEditing(QObject *control);
    void doubleClickedOnCurrentScene(const QModelIndex &index);
    void doubleClickedOnPreviousScene(const QModelIndex &index);
    void doubleClickedOnWishListScene(const QModelIndex &index);
    // The statistics panel.
    void fillStatistics() override;
    void totalsSegmentChanged(int segment);
    // The episode selector.
    void comboBoxSelectionDidChange();
    // The episode chosen in the main window ("" when none is remembered).
    QString lastSelectedEpisodeUUID() const;
    void reloadEpisodeSelector();
    // The answer of the episode-number confirmation popover.
    void alertViewControllerDidClickButton(AlertViewController *alert, int button) override;
    AlertViewController *popover() const { return popover_; }

    // ---- Scene commands ----
    void sceneOpen(const QString &identifier);
    void previousSceneOpen(const QString &identifier);
    void wishListSceneOpen(const QString &identifier);
    void sceneEdit(QTableView *table);
    void openSceneForRow(int row);
    // Selects the row a number button names (its identifier) in a one-table list and opens that scene.
    void openSceneFromTable(QTableView *table, const QString &identifier);
    void sceneAdd(QObject *sender);
    void addPlaceholderScene(QObject *sender);
    void sceneDelete(QObject *sender);
    void sceneRevise(QObject *sender);
    void sceneUp(QObject *sender);
    void sceneDown(QObject *sender);
    void makeSceneCurrent(QObject *sender);
    void wishSceneAdd(QObject *sender);
    void wishSceneDelete(QObject *sender);
    // Opens the scene with that UUID in its window, or brings forward the window that shows it.
    // showScene:
    void showScene(const QString &sceneUUID) override;
    // Shows every open scene window's scene again, so changed location titles show.
    void refreshSceneWindowsForLocationChanges() override;
    // A script import as its driver runs it. Before the run: the scene and full-script windows closed and
    // the production's locations counted. After the finishing message, on the main thread: the current list
    // rebuilt and, when the run added locations, every open scene window handed its scene again.
    void willImportScript() override;
    void didImportScript() override;

    // ---- Episodes ----
    void addEpisode(QObject *sender);
    void deleteEpisode(QObject *sender);

    // ---- Scenes for a commercial ----
    void menuAddScenesForCommercial(QObject *sender);
    // proceedAddingScenesForCommercial:startingSceneNumber:
    void proceedAddingScenesForCommercialStartingSceneNumber(qint64 numberOfScenes,
                                                             qint64 startingSceneNumber) override;

    // ---- Maintenance ----
    void menuFCompactFile(QObject *sender);
    // Backs the open production up to the cloud (DocumentBackup.cpp).
    void menuKorvaneBackup(QObject *sender);
    void changeTitleLock(QObject *sender);
    // The title field's editing ends: a title is kept, an empty one refused (the field keeps the focus).
    // control:textShouldEndEditing:
    bool controlTextShouldEndEditing(QObject *control);
    void auditEighthsChanged(QObject *sender);
    // refreshShotWindows: with the document (or any sender but a shot window): every shot window of the
    // document reloads its lists.
    void refreshAllShotWindows();
    void resetEighthsChangesLog(QObject *sender);
    // The counts of the production's lists, one "Label count" line each.
    QString objectCountsText();
    void printObjectCounts(QObject *sender);
    QString lastObjectCountsPath() const { return lastObjectCountsPath_; }

    // The service's answer to the sharing-status check, handled on the main thread.
    void applySharingStatusReply(const ServiceReply &reply);

    // Characters an import brought into an episodic production: the user marks each as a series or an
    // episode character in the modal "Configure Characters" window, and done numbers them. `characters` are
    // the production's characters after the import (those also in `startingCharacters` are taken out);
    // returns when the window has closed.
    // letUserPickEpisodicForCharacters:startingCharacters:forEpisode:
    void letUserPickEpisodicForCharactersStartingCharactersForEpisode(
        RecordList<Character> &characters, const RecordList<Character> &startingCharacters,
        const std::shared_ptr<Episode> &episode) override;
    // Series characters continue the series numbers; episode characters continue the episode's, or start at
    // QXStartingEpisodeCharacterNumber, always above the series numbers given. Ends the window's modal run.
    void newCharactersViewIsDone(NewCharactersViewController *controller) override;

    // The production's crew window: an open one comes to the front, else a new one opens on this production.
    // menuParticipants:
    ParticipantsWindowController *menuParticipants(QObject *sender = nullptr);
    // The production's units window, one per document.
    // menuPUnitManagement:
    UnitsWindowController *menuPUnitManagement(QObject *sender = nullptr);

    // ---- windows: production options and menu state (DocumentOptions.cpp) ----
    // Sets the production menu's check marks from this production's settings.
    void configureMenus();
    // Whether a menu item can act now (the breakdown report items need current scenes listed).
    bool validateMenuItem(QAction *item);
    // The option toggles: the item's state before the click decides the value written ("1" when it was off);
    // then the item's check mark flips.
    void showShotLookOnCameraLinesChangedForProduction(QObject *sender);
    void cameraLinesShareSlateHeadingChangedForProduction(QObject *sender);
    void showCameraBodyOnCameraLinesChangedForProduction(QObject *sender);
    void numberDialogueChangedForProduction(QObject *sender);
    void showActionNotesOnLinedScriptChangedForProduction(QObject *sender);
    void showDialogueChangesOnLinedScriptChangedForProduction(QObject *sender);
    void showSceneNumbersInReportsChangedForProduction(QObject *sender);
    void showShootDayOnReportsForProduction(QObject *sender);
    void includeUnitReportsChangedForProduction(QObject *sender);
    void clickAndFlickEnabledChangedForProduction(QObject *sender);
    void defaultTakeCompleteChangedForProduction(QObject *sender);
    void substituteEntireSpeechChanged(QObject *sender);
    void hideClipNumbersChanged(QObject *sender);
    void useStopwatchForTakeTimeChanged(QObject *sender);
    void useEditorDescriptionChangedForProduction(QObject *sender);
    void progressReportStyleChangedForProduction(QObject *sender);
    void slateNumberingMethodChangedForProduction(QObject *sender);
    void showCharacterNumbersOnBreakdownChangedForProduction(QObject *sender);
    void includeCharacterListWithBreakdown(QObject *sender);
    void longFormIncludeERTChanged(QObject *sender);
    void shortFormIncludeERTChanged(QObject *sender);
    // The day's report options, while the shoot-day window shows a day: all the coverage's photos, and the
    // circled takes only of the editor's logs and timecode logs (sender's tag 1 to 4).
    void coverageIncludeAllPhotos(QObject *sender);
    void circleTakesOnlyChanged(QObject *sender);
    // The report options window for the facing pages (report 1) or the detailed editor's log (report 2),
    // run modally.
    void facingPageOptions(QObject *sender);
    void detailedEditorsLogOptions(QObject *sender);

    // ---- windows: the window openers (DocumentOpeners.cpp) ----
    // The file's name without folder and extension.
    QString baseFileName() const;
    void menuCharacters(QObject *sender) override;
    void menuCameraRolls(QObject *sender);
    void photoNavigator(QObject *sender);
    // An open panel for JPEG files (any letter case); a cancelled or empty choice opens nothing.
    void grabPhotos(QObject *sender);
    void manageProductionReportGroups(QObject *sender);
    void manageProductionReportLayouts(QObject *sender);
    void manageProductionActors(QObject *sender);
    void manageProductionColorCodes(QObject *sender);
    void manageProductionDefaults(QObject *sender);
    void menuSScratchPad(QObject *sender);
    void manageProductionLists(QObject *) {}
    void showScenesList(QObject *sender);
    // openCharacter:withCharacters:withTitle:
    void openCharacterWithCharactersWithTitle(const QString &characterUUID, const QStringList &characters,
                                              const QString &title) override;
    // closeCharacter:
    void closeCharacter(const std::shared_ptr<Character> &character) override;
    // --- photos (photos) ---
    // The representative-photos windows: each call opens a new one, attached to the document.
    // showPhotosForTakeUUID: a take's photos and the other stills of its folder.
    void showPhotosForTakeUUID(const QString &takeUUID) override;
    // showOtherTakePhotosForScenesInTakeUUID: the photos of every take of the scenes of the take's shot.
    void showOtherTakePhotosForScenesInTakeUUID(const QString &takeUUID) override;
    // showPhotosForSceneUUID: the photos of the scene's circled takes.
    void showPhotosForSceneUUID(const QString &sceneUUID) override;
    // showRepPhotosForScenes: the photos of the circled takes of each scene.
    void showRepPhotosForScenes(const RecordList<Scene> &scenes) override;
    // --- end of photos ---

    // ---- shoot days: the locations and shoot-day window openers (DocumentOpeners.cpp) ----
    void menuLocations(QObject *sender);
    // The shoot-day window: an open one only comes to the front; a new one loads the days.
    void menuShootDays(QObject *sender);
    // The shoot-day window as menuShootDays: opens it, then its new shoot day.
    void menuPNewShootDay(QObject *sender);

    // ---- crew: departments (DocumentCrew.cpp) ----
    // The production's departments window, one per document.
    // manageProjectDepartments:
    DepartmentsWindowController *manageProjectDepartments(QObject *sender = nullptr);

    // ---- Script revisions and the full script (DocumentScript.cpp) ----
    // The script revisions window, one per document.
    // menuScriptRevisions:
    ScriptRevisionsWindowController *menuScriptRevisions(QObject *sender = nullptr);
    // The full script of the selected episode, without choosing a scene.
    // showFullScript:
    FullScriptWindowController *showFullScript(QObject *sender = nullptr);
    // Shows the full script (the open window, which keeps its episode, or a new one of the selected
    // episode) and scrolls it to the scene with that UUID; an empty UUID asks for no scene.
    // jumpToSceneIDInScript:
    FullScriptWindowController *jumpToSceneIDInScript(const QString &sceneUUID) override;
    // ---- Shot windows (DocumentShots.cpp): the shot window's openers, on this document ----
    // openShot:onShootDay:
    ShotWindowController *openShotOnShootDay(const std::shared_ptr<CompleteClip> &clip,
                                             const std::shared_ptr<StripBoardDay> &shootDay);
    // openWildTrack:onShootDay:
    ShotWindowController *openWildTrackOnShootDay(const std::shared_ptr<CompleteClip> &clip,
                                                  const std::shared_ptr<StripBoardDay> &shootDay);
    ShotWindowController *shotWindowForShotUUID(const QString &shotUUID) const;
    // refreshShotWindows:
    void refreshShotWindows(ShotWindowController *window);

Q_SIGNALS:
    void documentClosed(Document *document);
    void becameKey(Document *document);

private:
    // The data sharing works the document's file, production and publishing state.
    friend class DocumentSharing;

    bool openDatabaseAt(const QString &path, QString *error);
    void checkParticipantDataSharingStatus();
    void sharingWithdrawn(bool removeFile);
    std::shared_ptr<Episode> selectedEpisode() const;
    void stopDataUpdatesTimer();
    void endPublishing(const QString &title, const QString &message);
    // A publication went through: the main window says when.
    void publishFinished();
    // The end of an exchange of change batches: `applied` records arrived.
    void changesExchanged(bool ok, int applied, const QString &title, const QString &message);
    // The progress sheet's step; the first one begins the sheet on the main window and locks the
    // production. An empty title keeps the sheet's.
    void showPublishStep(const QString &title, const QString &text);
    // The sheet goes and the production takes changes again; the controller is kept for the next time.
    void endPublishSheet();
    // The lock of the production's windows while it is published.
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool isOwnWindow(QWidget *window) const;
    void reopenAfterDownload();
    void finishClosing();
    void runFileOwnerWindow();
    QString displayName() const;

    QString fileURL_;
    bool readOnly_ = false;
    bool startingNewFile_ = false;
    bool closed_ = false;
    bool closing_ = false;
    std::shared_ptr<Database> database_;
    std::shared_ptr<Production> currentProduction_;
    RecordList<Scene> scenes_;
    QString lastSceneSearchCriteria_;
    QString lastScriptSearchCriteria_;
    int currentScenesList_ = 1;
    QString scenesCurrentSortOrderIdentifier_;
    bool skipFirstSceneVisible_ = false;
    bool skipIt_ = false;
    QPointer<QTimer> dataUpdatesTimer_;
    // The publish's progress sheet: made once and kept.
    ProgressWindowController *publishProgress_ = nullptr;
    bool publishing_ = false;
    bool refusalPending_ = false;
    // The publish chain: a whole copy goes up after the download; the file is reopened at the chain's end.
    bool fileUploadRequiredAfterNextPost_ = false;
    bool reopenFile_ = false;
    // From the version check until the publish chain has ended: Publish stays disabled, a second publish
    // does not start and the main window is not closed.
    bool publishInProgress_ = false;
    // The account typed at the publish's prompt, kept in memory for the rest of its chain only; a
    // publication that starts over after registering the production takes it rather than asking again.
    QString publishLogin_;
    QString publishPassword_;
    bool publishAccountTyped_ = false;
    bool publishConnected_ = false;
    QList<QMetaObject::Connection> scrollConnections_;

    // The scene lists.
    void connectSceneLists();
    QTableView *tableOfList(int list) const;
    void reloadTablesOfList(int list);
    void moveSelectedScene(int by);
    void addSceneOfKind(bool placeholder);
    // The shoot day a change of eighths counts on, and its date as stored.
    struct ChangeDay {
        QString stripBoardDayUUID;
        QString changeDate;
    };
    ChangeDay dayOfChange() const;
    void logEighthsChange(const std::shared_ptr<Scene> &scene, qint64 changeType, qint64 eighths,
                          const ChangeDay &day);
    std::shared_ptr<ScriptPart> addFirstScriptPart(const std::shared_ptr<Scene> &scene,
                                                   const QString &pageNumber);
    // Runs a scene command in one transaction; on failure the Error alert and the list rebuilt.
    bool runSceneCommand(const QString &where, const std::function<void()> &work);
    std::unique_ptr<SceneRowCache> sceneRowCache_;
    std::unique_ptr<ShownScenes> shownScenes_;
    SceneListModel *currentScenesModel_ = nullptr;
    SceneListModel *detailsModel_ = nullptr;
    SceneListModel *previousModel_ = nullptr;
    SceneListModel *wishListModel_ = nullptr;
    bool sceneListsConnected_ = false;
    QPointer<WindowController> commercialWindow_;
    QPointer<AlertViewController> popover_;
    // The episode number the open confirmation asks about: ending the same edit again asks nothing more.
    QString askedEpisodeNumber_;
    QString lastObjectCountsPath_;
    qint64 sceneLocationsBeforeImport_ = -1;
    // The "Key" image, kept while the title is open for editing.
    QPixmap lockedTitleImage_;
    std::unique_ptr<DocumentSharing> sharing_;
    std::unique_ptr<DocumentReports> reports_;
};
