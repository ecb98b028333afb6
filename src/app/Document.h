#pragma once

#include "app/FileOwnerWindowDelegate.h"
#include "app/OpenProductionDocument.h"
#include "breakdown/NewCharactersViewDelegate.h"
#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <memory>

class AppServices;
class Character;
class Database;
class Episode;
class FileOwnerWindowController;
class MainWindow;
class MainWindowController;
class Participant;
class ParticipantsWindowController;
class UnitsWindowController;
class Production;
class Scene;
class ServiceReply;
struct Notification;

// One open production file. The file is an SQLite database opened in place and held open while the document
// is open; `currentProduction` wraps it. There is no save step: records write themselves. The document is the
// registry of its windows: the main window (nib "Document") and every other window of the production.
class Document : public WindowControllerRegistry,
                 public FileOwnerWindowDelegate,
                 public OpenProductionDocument,
                 public NewCharactersViewDelegate {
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
    QString fileURL() const { return fileURL_; }
    bool startingNewFile() const { return startingNewFile_; }

    std::shared_ptr<Production> currentProduction() const { return currentProduction_; }
    std::shared_ptr<Database> database() const { return database_; }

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
    bool windowShouldClose();
    void windowWillClose();
    void closeAllWindows();
    // The main window became the active window: the menus follow this production.
    void windowDidBecomeKey();

    // Data sharing on the main window.
    QTimer *dataUpdatesTimer() const { return dataUpdatesTimer_; }
    void checkForDataUpdates(QObject *sender);
    void startCheckForUpdatesTimer();
    void publishFrequencyChanged(const Notification &notification);

    // Gives the production a new identity in place (menu action).
    void resetAsNewProduction(QObject *sender);

    // Closes the document: its windows, its database, and its place in the document controller.
    void close();
    // What the application delegate asks of an open production.
    QString documentFilePath() const override { return fileURL_; }
    void closeMainWindow() override { close(); }
    bool isClosed() const { return closed_; }

    int currentScenesList() const { return currentScenesList_; }
    void setCurrentScenesList(int list) { currentScenesList_ = list; }
    QString scenesCurrentSortOrderIdentifier() const { return scenesCurrentSortOrderIdentifier_; }
    RecordList<Scene> &scenes() { return scenes_; }
    QString lastSceneSearchCriteria() const { return lastSceneSearchCriteria_; }
    QString lastScriptSearchCriteria() const { return lastScriptSearchCriteria_; }
    bool skipFirstSceneVisible() const { return skipFirstSceneVisible_; }
    void setSkipFirstSceneVisible(bool skip) { skipFirstSceneVisible_ = skip; }

    // The service's answer to the sharing-status check, handled on the main thread.
    void applySharingStatusReply(const ServiceReply &reply);

    // Characters an import brought into an episodic production: the user marks each as a series or an
    // episode character in the modal "Configure Characters" window, and done numbers them. `characters` are
    // the production's characters after the import (those also in `startingCharacters` are taken out);
    // returns when the window has closed.
    // letUserPickEpisodicForCharacters:startingCharacters:forEpisode:
    void letUserPickEpisodicForCharactersStartingCharactersForEpisode(
        RecordList<Character> &characters, const RecordList<Character> &startingCharacters,
        const std::shared_ptr<Episode> &episode);
    // Series characters continue the series numbers; episode characters continue the episode's, or start at
    // QXStartingEpisodeCharacterNumber, always above the series numbers given. Ends the window's modal run.
    void newCharactersViewIsDone(NewCharactersViewController *controller) override;

    // The production's crew window: an open one comes to the front, else a new one opens on this production.
    // menuParticipants:
    ParticipantsWindowController *menuParticipants(QObject *sender = nullptr);
    // The production's units window, one per document.
    // menuPUnitManagement:
    UnitsWindowController *menuPUnitManagement(QObject *sender = nullptr);

Q_SIGNALS:
    void documentClosed(Document *document);
    void becameKey(Document *document);

private:
    bool openDatabaseAt(const QString &path, QString *error);
    void checkParticipantDataSharingStatus();
    void sharingWithdrawn(bool removeFile);
    std::shared_ptr<Episode> selectedEpisode() const;
    void stopDataUpdatesTimer();
    void finishClosing();
    void runFileOwnerWindow();
    QString displayName() const;

    QString fileURL_;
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
    QList<QMetaObject::Connection> scrollConnections_;
};
