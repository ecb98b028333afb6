#pragma once

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"

#include <QString>
#include <QStringList>
#include <memory>

class Character;
class CompleteClip;
class Database;
class Episode;
class FullScriptWindowController;
class Production;
class Scene;
class ShotWindowController;
class StripBoardDay;

// What a window needs of its production document: the production it works on, the scene lists of the main
// window, and the openers of the document's other windows. The document implements it; a window's tests
// may stand in for it. As the registry of the document's windows it owns them while they are open.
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

    // The openers of the document's windows.
    virtual void showScene(const QString &sceneUUID) = 0;
    virtual void menuCharacters(QObject *sender) = 0;
    virtual FullScriptWindowController *jumpToSceneIDInScript(const QString &sceneUUID) = 0;
    virtual ShotWindowController *openShotOnShootDay(const std::shared_ptr<CompleteClip> &clip,
                                                     const std::shared_ptr<StripBoardDay> &shootDay) = 0;
    virtual ShotWindowController *openWildTrackOnShootDay(const std::shared_ptr<CompleteClip> &clip,
                                                          const std::shared_ptr<StripBoardDay> &shootDay) = 0;
    virtual ShotWindowController *shotWindowForShotUUID(const QString &shotUUID) const = 0;
    // Every open shot window but `window` shows the file as it is now.
    virtual void refreshShotWindows(ShotWindowController *window) = 0;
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
    // The character's printed element breakdown and owed scenes, with the print panel.
    // characterBreakdownReportForCharacter:
    virtual void characterBreakdownReportForCharacter(const std::shared_ptr<Character> &character)
    {
        Q_UNUSED(character);
    }
    // characterOwedScenesReport:
    virtual void characterOwedScenesReport(const std::shared_ptr<Character> &character)
    {
        Q_UNUSED(character);
    }
    // The timecode log of the shoot-day window's day, with the print panel as a sheet of the sender's window:
    // the sender's tag 1 in shot order, 2 by camera roll, 3 and 4 the same with the takes' photos.
    // menuRDailyTimecodeLog:
    virtual void menuRDailyTimecodeLog(QObject *sender) { Q_UNUSED(sender); }
    // The production's list of camera bodies, in its window.
    // manageProjectCameraTypes:
    virtual void manageProjectCameraTypes(QObject *sender) { Q_UNUSED(sender); }
};
