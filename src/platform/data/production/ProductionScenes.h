#pragma once

// The scenes of a production: its episodes; scenes (current versions, previous versions, the wish list),
// their numbers, comparators and search; their locations, credits to shoot days and notes.
// One family of the operations of Production (Production.h), which derives from it.

#include "platform/data/Record.h"
#include "platform/data/production/ProductionFamily.h"

#include <QHash>
#include <QSet>
#include <QStringList>

class Production;
class Episode;
class Note;
class Scene;
class SceneCredited;
class SceneLocation;
class SceneNote;

class ProductionScenes : public ProductionFamily<ProductionScenes> {
public:
    // Cached lists, to which callers append the new records they keep.
    RecordList<Episode> &episodes() { return episodes_; }
    RecordList<Scene> &scenes() { return scenes_; }
    RecordList<SceneLocation> &sceneLocations() { return sceneLocations_; }
    QStringList &acts() { return acts_; }

    // ---- Episode ----
    void retainEpisodesAll(RecordList<Episode> &list);
    void releaseEpisodesAlsoDeleting(RecordList<Episode> &list, bool alsoDeleting);
    std::shared_ptr<Episode> getEpisodeForUUID(const QString &uuid);
    qint64 maxEpisodeSortOrder();
    qint64 totalEpisodes();
    // One above the highest numeric episode number, as text.
    QString newEpisodeNumber();
    bool episodeNumberExistsExceptForEpisodeUUID(const QString &episodeNumber, const QString &episodeUUID);
    // An episode can go when it is not the only one and no scene, script revision or episode character
    // belongs to it (so deleting it never leaves records pointing at nothing, nor loses a scene's takes).
    bool episodeCanBeDeleted(const QString &episodeUUID);
    // Deletes the episode and takes it out of the cached episodes; throws std::runtime_error when
    // episodeCanBeDeleted says no.
    void deleteEpisode(const QString &episodeUUID);

    // ---- Scene ----
    // Current versions (of one episode, or all when episodeUUID is ""), in running order.
    void retainScenesCurrentForEpisodeUUID(RecordList<Scene> &list, const QString &episodeUUID);
    // --- scenestrip ---
    // Where a scene stands in that list (ties in running order taken as stored), read without the list:
    // whether it is in it, and the keys of the scenes just before and after it (empty at either end). A scene
    // not in the list has neither; `anyListed` says whether the list has any scene at all.
    struct CurrentSceneNeighbours {
        bool listed = false, anyListed = false;
        QString previous, next;
    };
    CurrentSceneNeighbours currentSceneNeighbours(const QString &episodeUUID, const QString &sceneUUID);
    void retainScenesCurrent(RecordList<Scene> &list);
    // A stretch of the same list: at most `limit` scenes (-1: all) from row `first` of the running order,
    // ties in running order taken by key so that stretches read one after another make up the whole list.
    void retainScenesCurrentForEpisodeUUIDFromRowLimit(RecordList<Scene> &list, const QString &episodeUUID,
                                                       qint64 first, qint64 limit);
    qint64 countScenesCurrentForEpisodeUUID(const QString &episodeUUID);
    // Replaced versions (not current, with a scene number).
    void retainScenesPreviousForEpisodeUUID(RecordList<Scene> &list, const QString &episodeUUID);
    // Wish-list scenes (not current, no scene number).
    void retainScenesWishListForEpisodeUUID(RecordList<Scene> &list, const QString &episodeUUID);
    // The current scenes of every episode, in running order, that match a search: sceneText found (letter
    // case aside) in the scene's number, heading, location, act, script day or slug, or scriptText found in
    // the text of one of its script parts; an empty text searches nothing. Each scene returned carries its
    // marks: matchesFound names the scene fields that matched, criteriaMatch is set when one did, and
    // stripScriptPartsWithCriteriaMatch holds an unstored entry per matching part with every matched range.
    // The application word is accepted for the callers' sake; it changes nothing here.
    void retainCurrentScenesSearchInScenesOrSearchInScriptTextForApp(RecordList<Scene> &list,
                                                                     const QString &sceneText,
                                                                     const QString &scriptText,
                                                                     const QString &app);
    void retainScenesForScriptRevisionUUID(RecordList<Scene> &list, const QString &scriptRevisionUUID);
    void retainSceneForUUID(RecordList<Scene> &list, const QString &sceneUUID);
    void retainSceneForSceneUUID(RecordList<Scene> &list, const QString &sceneUUID);
    // The current versions of a scene number (one per episode).
    void retainCurrentScenesForSceneNumber(RecordList<Scene> &list, const QString &sceneNumber);
    void releaseScenesAlsoDeleting(RecordList<Scene> &list, bool alsoDeleting);
    std::shared_ptr<Scene> getSceneForUUID(const QString &uuid);
    qint64 maxSceneSortOrder();
    // The highest numeric scene number of the episode's current scenes (letters after the number ignored,
    // numbers without digits count 0); 0 when there is none.
    qint64 highestSceneNumberForEpisode(const QString &episodeUUID);
    // The page number of the episode's last current scene in running order ("1" when it has none).
    QString lastPageNumberForEpisodeUUID(const QString &episodeUUID);
    // One above the highest running order of the episode's scenes (all versions and wish-list scenes).
    qint64 newSceneSortOrderForEpisodeUUID(const QString &episodeUUID);
    // Every version of a scene number in an episode ("" for all), current or not.
    void retainScenesForSceneNumberInEpisodeUUID(RecordList<Scene> &list, const QString &sceneNumber,
                                                 const QString &episodeUUID);
    // Makes every version of the number not current (saved). With an episode only that episode's versions are
    // retired, so in an episodic production the other episodes keep their current scene of that number;
    // callers pass the episode of the version they make current.
    void retireSceneNumber(const QString &sceneNumber, const QString &episodeUUID = QString());
    // Whether a current scene of the episode ("" for all) already has that number (previous versions share
    // their number by design and do not count; letter case aside, as imports compare numbers).
    bool sceneNumberInUseInEpisodeUUID(const QString &sceneNumber, const QString &episodeUUID);
    // The sort order for a scene added to the episode's current list.
    qint64 newSceneSortOrderInEpisode(const QString &episodeUUID);
    // Eighths and seconds credited to shoot days for a scene (sums of its credit rows).
    qint64 eighthsCreditedForSceneUUID(const QString &sceneUUID);
    qint64 secondsCreditedForSceneUUID(const QString &sceneUUID);
    // Comparators of scene lists. Each sorts stably and ends on the running order (sortOrder), so equal keys
    // keep the production's order. INT/EXT and DAY/NIGHT values compare by their place in their own list
    // (values that are missing come last), locations by title without regard to letter case, script days as
    // scene numbers do ("2" before "10"), script dates as dates (an empty or unreadable date last).
    void sortBySceneNumberRevision(RecordList<Scene> &list);
    void sortByIntExtLocation(RecordList<Scene> &list);
    void sortByLocation(RecordList<Scene> &list);
    void sortByScriptDay(RecordList<Scene> &list);
    void sortByDayNight(RecordList<Scene> &list);
    void sortByScriptDate(RecordList<Scene> &list);
    void sortByScriptDayIntExtLocation(RecordList<Scene> &list);
    void sortByExtensionSortOrder(RecordList<Scene> &list);
    // The highest current scene number of an episode ("" for all) in scene-number order
    // (compareSceneNumbers).
    QString maxSceneNumberForEpisodeUUID(const QString &episodeUUID);
    // The current version of a scene number (in an episode, or in any), not held; null when none.
    std::shared_ptr<Scene> currentVersionOfScene(const QString &sceneNumber);
    // A new, unsaved scene carrying the current version's fields (not its key), or null.
    std::shared_ptr<Scene> copyOfCurrentVersionOfScene(const QString &sceneNumber);
    std::shared_ptr<Scene> copyOfCurrentVersionOfSceneFromEpisodeUUID(const QString &sceneNumber,
                                                                      const QString &episodeUUID);
    std::shared_ptr<Scene> currentVersionOfSceneFromEpisodeUUID(const QString &sceneNumber,
                                                                const QString &episodeUUID);
    // The version of the scene's number (in its episode) that the script revision replaced: the one of the
    // latest revision imported before it; not held; null for a scene new in the revision.
    std::shared_ptr<Scene> previousVersionOfSceneThisScriptRevisionUUID(const std::shared_ptr<Scene> &scene,
                                                                        const QString &scriptRevisionUUID);
    qint64 totalScenesForEpisodeUUID(const QString &episodeUUID);
    // Recomputes a scene's credit totals (totalEighthsCredited, totalSecondsCredited, and the credited day:
    // the day of its latest full credit, else "") from its credit rows, and saves the scene when they
    // changed. Callers that add, change or delete a scene's credits call it so the totals never drift from
    // the rows.
    void updateCreditTotalsForScene(const std::shared_ptr<Scene> &scene);
    QString episodeUUIDForSceneUUID(const QString &sceneUUID);
    QString episodeNumberForSceneUUID(const QString &sceneUUID);
    // Deletes a scene with everything that belongs to it alone (script parts with their strip and element
    // links and selections, character links, scene notes with their notes, credits, its strip scenes and the
    // strip departments of the scene); with deleteStripBoardIfEmpty a strip left without scenes goes too.
    // Shots and takes are kept: a logged take is never lost with its scene. One transaction, one delete
    // group.
    void deleteSceneUUIDInDeleteGroupUUIDDeleteStripBoardIfEmpty(const QString &sceneUUID,
                                                                 const QString &deleteGroupUUID,
                                                                 bool deleteStripBoardIfEmpty);

    // ---- SceneLocation ----
    void retainSceneLocationsAll(RecordList<SceneLocation> &list);
    void releaseSceneLocationsAlsoDeleting(RecordList<SceneLocation> &list, bool alsoDeleting);
    std::shared_ptr<SceneLocation> getSceneLocationForUUID(const QString &uuid);
    bool sceneLocationExistsForTitle(const QString &title);
    qint64 totalSceneLocations();
    bool sceneLocationInUseForSceneLocationUUID(const QString &uuid);
    // The UUID of the location with that title (letter case aside), made and inserted when there is none.
    QString sceneLocationUUIDForNewSceneLocationWithTitle(const QString &title);
    // The UUID of the location with that title (letter case aside), or "".
    QString sceneLocationUUIDForTitle(const QString &title);
    // Inserts a new location and keeps it in the cached locations.
    void addSceneLocation(const std::shared_ptr<SceneLocation> &location);
    // The heading a scene's INT/EXT, location and DAY/NIGHT titles make ("INT. BARN - DAY"); a missing or
    // untitled value leaves its piece and its separator out.
    QString sceneHeadingForScene(const Scene &scene);

    // ---- SceneCredited ----
    // For each of the scenes given, the shoot day of its first credit (in stored order) that credits it fully
    // that day: scene UUID -> strip-board day UUID; scenes without one are left out.
    QHash<QString, QString> fullyCreditedDayUUIDsForSceneUUIDs(const QStringList &sceneUUIDs);
    // Those of the scenes given that have a shot.
    QSet<QString> sceneUUIDsWithShots(const QStringList &sceneUUIDs);
    void retainSceneCreditedsForSceneUUID(RecordList<SceneCredited> &list, const QString &sceneUUID);
    void retainSceneCreditedsForStripBoardDayUUID(RecordList<SceneCredited> &list,
                                                  const QString &stripBoardDayUUID);
    void releaseSceneCreditedsAlsoDeleting(RecordList<SceneCredited> &list, bool alsoDeleting);
    // Fully credited: some day says so, or the eighths credited reach the scene's scripted eighths.
    bool isSceneFullyCredited(const std::shared_ptr<Scene> &scene);

    // ---- SceneNote and Note ----
    // Notes of a scene of one kind (1 to 8), or of all kinds with type 0.
    // retainSceneNotes:forSceneUUID:forSceneNoteType:
    void retainSceneNotesForSceneUUIDSceneNoteType(RecordList<SceneNote> &list, const QString &sceneUUID,
                                                   qint64 sceneNoteType);
    void retainSceneNotesForSceneUUIDForSceneNoteType(RecordList<SceneNote> &list, const QString &sceneUUID,
                                                      qint64 sceneNoteType);
    // Whether the scene has notes of that kind (of any kind with type 0).
    bool anyNotesForSceneUUIDForSceneNoteType(const QString &sceneUUID, qint64 sceneNoteType);
    // The kinds of the scene's notes, by one read.
    QSet<qint64> sceneNoteTypesForSceneUUID(const QString &sceneUUID);
    void releaseSceneNotesAlsoDeleting(RecordList<SceneNote> &list, bool alsoDeleting);
    std::shared_ptr<Note> getNoteForUUID(const QString &uuid);
    void retainNotesForEntityUUID(RecordList<Note> &list, const QString &entityUUID);
    void releaseNotesAlsoDeleting(RecordList<Note> &list, bool alsoDeleting);

protected:
    ~ProductionScenes() = default;

    RecordList<Episode> episodes_;
    RecordList<Scene> scenes_;
    RecordList<SceneLocation> sceneLocations_;
    QStringList acts_;

private:
    QStringList currentSceneNumbersForEpisodeUUID(const QString &episodeUUID);
};
