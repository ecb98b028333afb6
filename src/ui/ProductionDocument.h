#pragma once

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"

#include <QString>
#include <QStringList>
#include <memory>

class Character;
class ProductionDocumentReports;
class Database;
class Episode;
class Production;
class Scene;

// What a window needs of its production document: the production it works on, the scene lists of the main
// window, and the openers of the document's other windows. The document implements it; a window's tests
// may stand in for it. As the registry of the document's windows it owns them while they are open. It names
// no type of a folder above src/ui: a window whose opener needs its own type opens through a static opener
// of its class on this registry (ShotWindowController::openShotOnShootDay).
class ProductionDocument : public WindowControllerRegistry {
    Q_OBJECT
public:
    using WindowControllerRegistry::WindowControllerRegistry;

    // The production file and the production record every list of records is fetched from.
    virtual QString fileURL() const = 0;
    virtual std::shared_ptr<Production> currentProduction() const = 0;
    virtual std::shared_ptr<Database> database() const = 0;

    // The main window's scene lists: the list shown (1 current, 2 details, 3 previous, 4 wish list), the
    // column the current scenes are sorted by, and the scenes of the list shown.
    virtual int currentScenesList() const = 0;
    virtual QString scenesCurrentSortOrderIdentifier() const = 0;
    virtual RecordList<Scene> &scenes() = 0;
    // The list models read their rows again.
    virtual void refreshScenes() = 0;
    // The list shown is fetched again.
    virtual void refillCurrentScenes() = 0;
    virtual void selectSceneInList(const std::shared_ptr<Scene> &scene) = 0;
    virtual void fillStatistics() = 0;
    virtual void refreshSceneWindowsForLocationChanges() = 0;
    // Around an import of a script into the production.
    virtual void willImportScript() = 0;
    virtual void didImportScript() = 0;
    virtual void proceedAddingScenesForCommercialStartingSceneNumber(qint64 numberOfScenes,
                                                                     qint64 startingSceneNumber) = 0;
    virtual void letUserPickEpisodicForCharactersStartingCharactersForEpisode(
        RecordList<Character> &characters, const RecordList<Character> &startingCharacters,
        const std::shared_ptr<Episode> &episode) = 0;
    // The main window became the active window: the menus follow this production.
    virtual void windowDidBecomeKey() = 0;

    // While the production is being published (its file or its changes going up, the others' coming down)
    // it takes no changes from its windows.
    virtual bool isPublishing() const { return false; }
    // What a command that changes the production asks first: true, and the user told why, while it is
    // being published.
    bool refusesChangesWhilePublishing() const;
    // What the user is told when a change is refused during a publication.
    static QString publishingRefusalTitle();
    static QString publishingRefusalMessage();

    // The openers of the document's windows.
    virtual void showScene(const QString &sceneUUID) = 0;
    virtual void menuCharacters(QObject *sender) = 0;
    // The full script, scrolled to the scene; the document's full script window.
    virtual WindowController *jumpToSceneIDInScript(const QString &sceneUUID) = 0;
    virtual void showPhotosForTakeUUID(const QString &takeUUID) = 0;
    // The photos of the scene's circled takes.
    virtual void showPhotosForSceneUUID(const QString &sceneUUID) = 0;
    virtual void showOtherTakePhotosForScenesInTakeUUID(const QString &takeUUID) = 0;
    virtual void showRepPhotosForScenes(const RecordList<Scene> &scenes) = 0;
    // The characters' windows: one per character and list title, stepping through the list's UUIDs.
    // openCharacter:withCharacters:withTitle:
    virtual void openCharacterWithCharactersWithTitle(const QString &characterUUID,
                                                      const QStringList &characters,
                                                      const QString &title) = 0;
    // closeCharacter:
    virtual void closeCharacter(const std::shared_ptr<Character> &character) = 0;
    // The document's reports: the character's breakdown and owed scenes, the day's timecode log.
    virtual ProductionDocumentReports &reports() = 0;
    // The production's list of camera bodies, in its window.
    // manageProjectCameraTypes:
    virtual void manageProjectCameraTypes(QObject *sender) { Q_UNUSED(sender); }
};
