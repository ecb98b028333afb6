#pragma once

// The root record of a production file and the way to every list of its records.
//
// A production is opened on a connection the document owns: Production(db, false). Lists are fetched into
// caller-owned RecordList<T> with retain... operations (each record's userCount raised by one) and handed
// back with the matching release...AlsoDeleting (true also deletes them); the caller then empties its list
// (the records stay readable in it until then). get...ForUUID returns a record without holding it, or null.
// While a record is held anywhere, fetching it again yields the same object.
//
// Adding the operations of a new record type: declare the record (see Record.h), add it to the catalogue,
// then add one-line operations here on the generic helpers of RecordQueries.h, named as the system names them
// (retainShotsForSceneUUID(list, sceneUUID), getShotForUUID(uuid), releaseShotsAlsoDeleting(list,
// alsoDeleting) ...).

#include "platform/data/Record.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/Records.h"

#include <QDate>
#include <QStringList>

class MasterData;

#define PRODUCTION_FIELDS(F)                                                                                 \
    F(Text, title, Title)                                                                                    \
    F(Integer, productionType, ProductionType)                                                               \
    F(DateTime, storedPublishedDate, PublishedDate)                                                          \
    F(Integer, lastDataSharingBatchIDDownloaded, LastDataSharingBatchIDDownloaded)                           \
    F(Flag, fileCreatorRegisteredFlag, FileCreatorRegisteredFlag)                                            \
    F(Text, mainUnitUUID, MainUnitUUID)                                                                      \
    F(Flag, changesForUpload, ChangesForUpload)                                                              \
    F(Text, subtitle, Subtitle)                                                                              \
    F(Real, scriptPageLayoutFactor, ScriptPageLayoutFactor)

class Production : public Record {
    KORVANE_RECORD(Production, productionUUID, ProductionUUID, PRODUCTION_FIELDS)

public:
    // Production types.
    enum { SingleProduction = 1, EpisodicSeries = 2 };

    // Wraps an open production file (its tables already brought up to date): reads the production row and,
    // unless justLooking, the cached lists.
    Production(const std::shared_ptr<Database> &db, bool justLooking);

    // The stored published date; "" when the production was never published (the stored "0001-01-01 00:00:00"
    // of a reset file reads as "" too).
    QString publishedDate() const;

    // The connection; setDatabase hands the production, and every record still held, a new connection to the
    // same file (after the document closed and opened it again).
    std::shared_ptr<Database> database() const { return Record::database(); }
    void setDatabase(const std::shared_ptr<Database> &db);

    // Loads the cached lists (episodes, script revisions, characters, INT/EXT, DAY/NIGHT, acts, locations,
    // script formats, lookup values).
    void setupProductionForUse();
    // Drops the cached lists and the current user.
    void removeAllObjects();
    // Finalizes every prepared statement of the connection (before it closes).
    void finalizeAllProductionStatements();

    // Settings: text values under the keys of Constants.h; a missing key reads "".
    QString settingValueForKey(const QString &key);
    void setSettingValueForKey(const QString &value, const QString &key);

    // The take types chosen for regular takes and pickups (production settings).
    QString defaultTakeTypeUUID() { return settingValueForKey(QStringLiteral("KORVANERegularTakeTypeUUID")); }
    QString defaultPickUpTakeTypeUUID()
    {
        return settingValueForKey(QStringLiteral("KORVANEPickupTakeTypeUUID"));
    }

    // The participant of the logged-in user (set by the document).
    std::shared_ptr<Participant> currentUser() const { return currentUser_; }
    void setCurrentUser(const std::shared_ptr<Participant> &participant) { currentUser_ = participant; }

    // Cached lists, to which callers append the new records they keep.
    RecordList<Episode> &episodes() { return episodes_; }
    RecordList<Scene> &scenes() { return scenes_; }
    RecordList<ScriptRevision> &scriptRevisions() { return scriptRevisions_; }
    RecordList<Character> &characters() { return characters_; }
    RecordList<SceneLocation> &sceneLocations() { return sceneLocations_; }
    RecordList<ScriptElement> &scriptElements() { return scriptElements_; }
    // New script parts that callers keep (nothing is loaded into it).
    RecordList<ScriptPart> &scriptParts() { return scriptParts_; }
    QStringList &acts() { return acts_; }

    // Whether any stored record of any catalogued table refers to uuid in a column of that name (for the
    // in-use tests of lookup values).
    bool uuidInUse(const QString &columnName, const QString &uuid);

    // ---- Episode ----
    void retainEpisodesAll(RecordList<Episode> &list)
    {
        retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
    }
    void releaseEpisodesAlsoDeleting(RecordList<Episode> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting, &episodes_);
    }
    std::shared_ptr<Episode> getEpisodeForUUID(const QString &uuid)
    {
        return getRecordForUUID<Episode>(db(), uuid);
    }
    qint64 maxEpisodeSortOrder() { return maxOfColumn<Episode>(db(), QStringLiteral("SortOrder")); }
    qint64 totalEpisodes() { return countRecords<Episode>(db()); }
    // One above the highest numeric episode number, as text.
    QString newEpisodeNumber();
    bool episodeNumberExistsExceptForEpisodeUUID(const QString &episodeNumber, const QString &episodeUUID)
    {
        return anyRecords<Episode>(db(), QStringLiteral("EpisodeNumber = ? AND EpisodeUUID <> ?"),
                                   {episodeNumber, episodeUUID});
    }
    // An episode can go when it is not the only one and no scene, script revision or episode character
    // belongs to it (so deleting it never leaves records pointing at nothing, nor loses a scene's takes).
    bool episodeCanBeDeleted(const QString &episodeUUID);
    // Deletes the episode and takes it out of the cached episodes; throws std::runtime_error when
    // episodeCanBeDeleted says no.
    void deleteEpisode(const QString &episodeUUID);

    // ---- Scene ----
    // Current versions (of one episode, or all when episodeUUID is ""), in running order.
    void retainScenesCurrentForEpisodeUUID(RecordList<Scene> &list, const QString &episodeUUID);
    void retainScenesCurrent(RecordList<Scene> &list) { retainScenesCurrentForEpisodeUUID(list, QString()); }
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
    void retainScenesForScriptRevisionUUID(RecordList<Scene> &list, const QString &scriptRevisionUUID)
    {
        retainRecords(db(), list, QStringLiteral("ScriptRevisionUUID = ?"), {scriptRevisionUUID},
                      QStringLiteral("SortOrder"));
    }
    void retainSceneForUUID(RecordList<Scene> &list, const QString &sceneUUID)
    {
        retainRecords(db(), list, QStringLiteral("SceneUUID = ?"), {sceneUUID});
    }
    void retainSceneForSceneUUID(RecordList<Scene> &list, const QString &sceneUUID)
    {
        retainSceneForUUID(list, sceneUUID);
    }
    // The current versions of a scene number (one per episode).
    void retainCurrentScenesForSceneNumber(RecordList<Scene> &list, const QString &sceneNumber)
    {
        retainRecords(db(), list, QStringLiteral("SceneNumber = ? AND CurrentVersionFlag = 1"), {sceneNumber},
                      QStringLiteral("SortOrder"));
    }
    void releaseScenesAlsoDeleting(RecordList<Scene> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting, &scenes_);
    }
    std::shared_ptr<Scene> getSceneForUUID(const QString &uuid)
    {
        return getRecordForUUID<Scene>(db(), uuid);
    }
    qint64 maxSceneSortOrder() { return maxOfColumn<Scene>(db(), QStringLiteral("SortOrder")); }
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
    qint64 newSceneSortOrderInEpisode(const QString &episodeUUID)
    {
        return newSceneSortOrderForEpisodeUUID(episodeUUID);
    }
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
    std::shared_ptr<Scene> currentVersionOfScene(const QString &sceneNumber)
    {
        return currentVersionOfSceneFromEpisodeUUID(sceneNumber, QString());
    }
    // A new, unsaved scene carrying the current version's fields (not its key), or null.
    std::shared_ptr<Scene> copyOfCurrentVersionOfScene(const QString &sceneNumber)
    {
        return copyOfCurrentVersionOfSceneFromEpisodeUUID(sceneNumber, QString());
    }
    std::shared_ptr<Scene> copyOfCurrentVersionOfSceneFromEpisodeUUID(const QString &sceneNumber,
                                                                      const QString &episodeUUID);
    std::shared_ptr<Scene> currentVersionOfSceneFromEpisodeUUID(const QString &sceneNumber,
                                                                const QString &episodeUUID);
    // The version of the scene's number that belongs to a script revision, not held; null when none.
    std::shared_ptr<Scene> previousVersionOfSceneThisScriptRevisionUUID(const std::shared_ptr<Scene> &scene,
                                                                        const QString &scriptRevisionUUID);
    qint64 totalScenesForEpisodeUUID(const QString &episodeUUID);
    // Recomputes a scene's credit totals (totalEighthsCredited, totalSecondsCredited, and the credited day:
    // the day of its latest full credit, else "") from its credit rows, and saves the scene when they
    // changed. Callers that add, change or delete a scene's credits call it so the totals never drift from
    // the rows.
    void updateCreditTotalsForScene(const std::shared_ptr<Scene> &scene);
    QString episodeUUIDForSceneUUID(const QString &sceneUUID)
    {
        const auto scene = getSceneForUUID(sceneUUID);
        return scene ? scene->episodeUUID() : QString();
    }
    QString episodeNumberForSceneUUID(const QString &sceneUUID)
    {
        const auto episode = getEpisodeForUUID(episodeUUIDForSceneUUID(sceneUUID));
        return episode ? episode->episodeNumber() : QString();
    }
    // Deletes a scene with everything that belongs to it alone (script parts with their strip and element
    // links and selections, character links, scene notes with their notes, credits, its strip scenes and the
    // strip departments of the scene); with deleteStripBoardIfEmpty a strip left without scenes goes too.
    // Shots and takes are kept: a logged take is never lost with its scene. One transaction, one delete
    // group.
    void deleteSceneUUIDInDeleteGroupUUIDDeleteStripBoardIfEmpty(const QString &sceneUUID,
                                                                 const QString &deleteGroupUUID,
                                                                 bool deleteStripBoardIfEmpty);

    // ---- ScriptRevision ----
    void retainScriptRevisionsForEpisodeUUID(RecordList<ScriptRevision> &list, const QString &episodeUUID);
    void releaseScriptRevisionsAlsoDeleting(RecordList<ScriptRevision> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting, &scriptRevisions_);
    }
    std::shared_ptr<ScriptRevision> getScriptRevisionForUUID(const QString &uuid)
    {
        return getRecordForUUID<ScriptRevision>(db(), uuid);
    }
    // The revision with the highest import order of the episode ("" for all); null when none.
    std::shared_ptr<ScriptRevision> latestScriptRevisionForEpisodeUUID(const QString &episodeUUID);
    qint64 maxScriptRevisionImportOrder()
    {
        return maxOfColumn<ScriptRevision>(db(), QStringLiteral("ImportOrder"));
    }

    // ---- ScriptPart ----
    void retainScriptPartsForSceneUUID(RecordList<ScriptPart> &list, const QString &sceneUUID)
    {
        retainRecords(db(), list, QStringLiteral("SceneUUID = ?"), {sceneUUID}, QStringLiteral("PageOrder"));
    }
    void retainScriptPartForUUID(RecordList<ScriptPart> &list, const QString &scriptPartUUID)
    {
        retainRecords(db(), list, QStringLiteral("ScriptPartUUID = ?"), {scriptPartUUID});
    }
    void releaseScriptPartsAlsoDeleting(RecordList<ScriptPart> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    std::shared_ptr<ScriptPart> getScriptPartForUUID(const QString &uuid)
    {
        return getRecordForUUID<ScriptPart>(db(), uuid);
    }
    qint64 maxScriptPartPageOrderForSceneUUID(const QString &sceneUUID)
    {
        return maxOfColumn<ScriptPart>(db(), QStringLiteral("PageOrder"), QStringLiteral("SceneUUID = ?"),
                                       {sceneUUID});
    }
    // Deletes a script part with its strip links (and their selections) and element links.
    void deleteScriptPartUUID(const QString &scriptPartUUID, const QString &deleteGroupUUID = QString());
    // The script pages (distinct page numbers of their parts, in page order) of the scenes; new unstored
    // records.
    RecordList<ScriptPage> scriptPagesForScenes(const RecordList<Scene> &scenes);

    // ---- ScriptElement (paragraph formats) ----
    void retainScriptElementsAll(RecordList<ScriptElement> &list)
    {
        retainRecords(db(), list, {}, {}, QStringLiteral("PartType"));
    }
    void releaseScriptElementsAlsoDeleting(RecordList<ScriptElement> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting, &scriptElements_);
    }
    // The format of a part type (13: the character cue); null when the production has none.
    std::shared_ptr<ScriptElement> scriptElementForPartType(qint64 partType);

    // ---- EighthsChanged ----
    void retainEighthsChangedForSceneUUID(RecordList<EighthsChanged> &list, const QString &sceneUUID)
    {
        retainRecords(db(), list, QStringLiteral("SceneUUID = ?"), {sceneUUID}, QStringLiteral("ChangeDate"));
    }
    void retainEighthsChangedForStripBoardDayUUID(RecordList<EighthsChanged> &list,
                                                  const QString &stripBoardDayUUID)
    {
        retainRecords(db(), list, QStringLiteral("StripBoardDayUUID = ?"), {stripBoardDayUUID});
    }
    void releaseEighthsChangedAlsoDeleting(RecordList<EighthsChanged> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    // The eighths changes of an episode ("" for all).
    void retainEighthsChangedsForEpisodeUUID(RecordList<EighthsChanged> &list, const QString &episodeUUID);
    void releaseEighthsChangedsAlsoDeleting(RecordList<EighthsChanged> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    // Gives the episode's ("" for all) eighths changes of a scene number the new number (saved, logged).
    void updateEighthsChangesForSceneNumberNewSceneNumberInEpisodeUUID(const QString &sceneNumber,
                                                                       const QString &newSceneNumber,
                                                                       const QString &episodeUUID);
    // By scene number (as compareSceneNumbers orders them), then by the import order of the revision, then
    // by date of change.
    void sortBySceneRevision(RecordList<EighthsChanged> &list);
    // Resets the episode's ("" for all) script changes log: the entries of scenes added or deleted (change
    // types 1 and 2) go, in one delete group; the growth and shrinkage of scenes (3 and 4) stay.
    void resetEighthsChangesForEpisodeUUID(const QString &episodeUUID);
    void deleteEighthsChangedForScriptRevisionUUIDWithDeletedGroupUUID(const QString &scriptRevisionUUID,
                                                                       const QString &deleteGroupUUID)
    {
        deleteRecordsWhere<EighthsChanged>(db(), QStringLiteral("ScriptRevisionUUID = ?"),
                                           {scriptRevisionUUID}, deleteGroupUUID);
    }

    // ---- Character ----
    void retainCharactersAll(RecordList<Character> &list)
    {
        retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder, CharacterName"));
    }
    // The series characters and those of the episode ("" for all).
    void retainCharactersForEpisodeUUID(RecordList<Character> &list, const QString &episodeUUID);
    void retainCharactersForCharacterTypeUUID(RecordList<Character> &list, const QString &characterTypeUUID)
    {
        retainRecords(db(), list, QStringLiteral("CharacterTypeUUID = ?"), {characterTypeUUID},
                      QStringLiteral("CharacterName"));
    }
    // Names compare without regard to letter case.
    void retainCharacterForName(RecordList<Character> &list, const QString &name)
    {
        retainRecords(db(), list, QStringLiteral("CharacterName = ? COLLATE NOCASE"), {name});
    }
    void retainCharacterForNameForEpisodeUUID(RecordList<Character> &list, const QString &name,
                                              const QString &episodeUUID);
    void retainCharacterForNameOrAliasForEpisodeUUID(RecordList<Character> &list, const QString &name,
                                                     const QString &episodeUUID);
    void releaseCharactersAlsoDeleting(RecordList<Character> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting, &characters_);
    }
    std::shared_ptr<Character> getCharacterForUUID(const QString &uuid)
    {
        return getRecordForUUID<Character>(db(), uuid);
    }
    // Highest numeric character number (numbers are text; text that is not a number counts as 0).
    qint64 maxCharacterNumber();
    qint64 maxCharacterNumberForCharacterType(const QString &characterTypeUUID)
    {
        return maxCharacterNumberForCharacterTypeForEpisodeUUID(characterTypeUUID, QString());
    }
    qint64 maxCharacterNumberForCharacterTypeForEpisodeUUID(const QString &characterTypeUUID,
                                                            const QString &episodeUUID);
    // Highest numeric character number among the characters of exactly that episode ("" for the series
    // characters); 0 when there is none.
    qint64 maxCharacterNumberForEpisodeUUID(const QString &episodeUUID);
    // By the place of the character type in its list, then by character number (numbers as numbers), then
    // by name.
    void sortByTypeCharacterNumber(RecordList<Character> &list);
    // The characters in the most current scenes first; then those who speak in more of them; then by name.
    void sortByScenesDialogue(RecordList<Character> &list);

    // ---- CharacterInScene ----
    void retainCharacterInScenesForSceneUUID(RecordList<CharacterInScene> &list, const QString &sceneUUID)
    {
        retainRecords(db(), list, QStringLiteral("SceneUUID = ?"), {sceneUUID});
    }
    void retainCharacterInScenesForCharacterUUID(RecordList<CharacterInScene> &list,
                                                 const QString &characterUUID)
    {
        retainRecords(db(), list, QStringLiteral("CharacterUUID = ?"), {characterUUID});
    }
    void releaseCharacterInScenesAlsoDeleting(RecordList<CharacterInScene> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    bool characterTypeExistsWithTitleExceptUUID(const QString &title, const QString &uuid)
    {
        return anyRecords<CharacterType>(
            db(), QStringLiteral("Title = ? COLLATE NOCASE AND CharacterTypeUUID <> ?"), {title, uuid});
    }

    // ---- SceneLocation ----
    void retainSceneLocationsAll(RecordList<SceneLocation> &list)
    {
        retainRecords(db(), list, {}, {}, QStringLiteral("Title"));
    }
    void releaseSceneLocationsAlsoDeleting(RecordList<SceneLocation> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting, &sceneLocations_);
    }
    std::shared_ptr<SceneLocation> getSceneLocationForUUID(const QString &uuid)
    {
        return getRecordForUUID<SceneLocation>(db(), uuid);
    }
    bool sceneLocationExistsForTitle(const QString &title)
    {
        return anyRecords<SceneLocation>(db(), QStringLiteral("Title = ? COLLATE NOCASE"), {title});
    }
    bool sceneLocationInUseForSceneLocationUUID(const QString &uuid)
    {
        return anyRecords<Scene>(db(), QStringLiteral("SceneLocationUUID = ?"), {uuid});
    }
    // The UUID of the location with that title (letter case aside), made and inserted when there is none.
    QString sceneLocationUUIDForNewSceneLocationWithTitle(const QString &title);
    // The UUID of the location with that title (letter case aside), or "".
    QString sceneLocationUUIDForTitle(const QString &title);
    // Inserts a new location and keeps it in the cached locations.
    void addSceneLocation(const std::shared_ptr<SceneLocation> &location);

    // ---- SceneCredited ----
    void retainSceneCreditedsForSceneUUID(RecordList<SceneCredited> &list, const QString &sceneUUID)
    {
        retainRecords(db(), list, QStringLiteral("SceneUUID = ?"), {sceneUUID});
    }
    void retainSceneCreditedsForStripBoardDayUUID(RecordList<SceneCredited> &list,
                                                  const QString &stripBoardDayUUID)
    {
        retainRecords(db(), list, QStringLiteral("StripBoardDayUUID = ?"), {stripBoardDayUUID});
    }
    void releaseSceneCreditedsAlsoDeleting(RecordList<SceneCredited> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    // Fully credited: some day says so, or the eighths credited reach the scene's scripted eighths.
    bool isSceneFullyCredited(const std::shared_ptr<Scene> &scene);

    // ---- SceneNote and Note ----
    // Notes of a scene of one kind (1 to 8), or of all kinds with type 0.
    void retainSceneNotesForSceneUUIDSceneNoteType(RecordList<SceneNote> &list, const QString &sceneUUID,
                                                   qint64 sceneNoteType);
    void retainSceneNotesForSceneUUIDForSceneNoteType(RecordList<SceneNote> &list, const QString &sceneUUID,
                                                      qint64 sceneNoteType)
    {
        retainSceneNotesForSceneUUIDSceneNoteType(list, sceneUUID, sceneNoteType);
    }
    // Whether the scene has notes of that kind (of any kind with type 0).
    bool anyNotesForSceneUUIDForSceneNoteType(const QString &sceneUUID, qint64 sceneNoteType);
    void releaseSceneNotesAlsoDeleting(RecordList<SceneNote> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    std::shared_ptr<Note> getNoteForUUID(const QString &uuid) { return getRecordForUUID<Note>(db(), uuid); }
    void retainNotesForEntityUUID(RecordList<Note> &list, const QString &entityUUID)
    {
        retainRecords(db(), list, QStringLiteral("EntityUUID = ?"), {entityUUID},
                      QStringLiteral("CreatedDate"));
    }
    void releaseNotesAlsoDeleting(RecordList<Note> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }

    // ---- Participant ----
    void retainParticipantsAll(RecordList<Participant> &list)
    {
        retainRecords(db(), list, {}, {}, QStringLiteral("LastName, FirstName"));
    }
    // Account user UUIDs compare without regard to letter case.
    void retainParticipantForScheduleSystemUserUUID(RecordList<Participant> &list,
                                                    const QString &scheduleSystemUserUUID)
    {
        retainRecords(
            db(), list,
            QStringLiteral("ScheduleSystemUserUUID = ? COLLATE NOCASE AND ScheduleSystemUserUUID <> ''"),
            {scheduleSystemUserUUID});
    }
    // The participants that share the production's data (data-sharing status not 0).
    void retainDataSharingParticipants(RecordList<Participant> &list)
    {
        retainRecords(db(), list, QStringLiteral("DataSharingStatus <> 0"));
    }
    void releaseParticipantsAlsoDeleting(RecordList<Participant> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    std::shared_ptr<Participant> getParticipantForUUID(const QString &uuid)
    {
        return getRecordForUUID<Participant>(db(), uuid);
    }

    // ---- Department and DepartmentParticipantTitle ----
    void retainDepartmentsAll(RecordList<Department> &list)
    {
        retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
    }
    void releaseDepartmentsAlsoDeleting(RecordList<Department> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    std::shared_ptr<Department> getDepartmentForUUID(const QString &uuid)
    {
        return getRecordForUUID<Department>(db(), uuid);
    }
    qint64 maxDepartmentSortOrder() { return maxOfColumn<Department>(db(), QStringLiteral("SortOrder")); }
    void retainDepartmentParticipantTitlesForDepartmentUUID(RecordList<DepartmentParticipantTitle> &list,
                                                            const QString &departmentUUID)
    {
        retainRecords(db(), list, QStringLiteral("DepartmentUUID = ?"), {departmentUUID},
                      QStringLiteral("SortOrder"));
    }
    void releaseDepartmentParticipantTitlesAlsoDeleting(RecordList<DepartmentParticipantTitle> &list,
                                                        bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    std::shared_ptr<DepartmentParticipantTitle> getDepartmentParticipantTitleForUUID(const QString &uuid)
    {
        return getRecordForUUID<DepartmentParticipantTitle>(db(), uuid);
    }

    // ---- Unit and UnitParticipant ----
    void retainUnitsAll(RecordList<Unit> &list)
    {
        retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
    }
    void releaseUnitsAlsoDeleting(RecordList<Unit> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    std::shared_ptr<Unit> getUnitForUUID(const QString &uuid) { return getRecordForUUID<Unit>(db(), uuid); }
    // The unit's title, or "" when there is no such unit.
    QString titleForUnitUUID(const QString &unitUUID)
    {
        const auto unit = getUnitForUUID(unitUUID);
        return unit ? unit->title() : QString();
    }
    qint64 maxUnitSortOrder() { return maxOfColumn<Unit>(db(), QStringLiteral("SortOrder")); }
    void retainUnitParticipantsForParticipantUUID(RecordList<UnitParticipant> &list,
                                                  const QString &participantUUID)
    {
        retainRecords(db(), list, QStringLiteral("ParticipantUUID = ?"), {participantUUID});
    }
    void retainUnitParticipantsForUnitUUID(RecordList<UnitParticipant> &list, const QString &unitUUID)
    {
        retainRecords(db(), list, QStringLiteral("UnitUUID = ?"), {unitUUID}, QStringLiteral("SortOrder"));
    }
    void releaseUnitParticipantsAlsoDeleting(RecordList<UnitParticipant> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    std::shared_ptr<UnitParticipant>
    getUnitParticipantForParticipantUUIDForUnitUUID(const QString &participantUUID, const QString &unitUUID)
    {
        return getRecordWhere<UnitParticipant>(db(), QStringLiteral("ParticipantUUID = ? AND UnitUUID = ?"),
                                               {participantUUID, unitUUID});
    }
    bool participantUUIDIsParticipantInUnitUUID(const QString &participantUUID, const QString &unitUUID)
    {
        return anyRecords<UnitParticipant>(db(), QStringLiteral("ParticipantUUID = ? AND UnitUUID = ?"),
                                           {participantUUID, unitUUID});
    }
    // Orders unit memberships by their unit's sort order (memberships of unknown units last).
    void sortByUnit(RecordList<UnitParticipant> &list);

    // ---- CalendarPhase and the dates of shoot days ----
    std::shared_ptr<CalendarPhase> getCalendarPhaseForCalendarUUIDForPhaseUUID(const QString &calendarUUID,
                                                                               const QString &phaseUUID)
    {
        return getRecordWhere<CalendarPhase>(db(), QStringLiteral("CalendarUUID = ? AND PhaseUUID = ?"),
                                             {calendarUUID, phaseUUID});
    }
    // The date of a shoot day: its board's calendar phase start date plus the day's phase day number in days;
    // an invalid date when the day, board or phase is missing.
    QDate dateForStripBoardDayUUID(const QString &stripBoardDayUUID);
    // The main unit's shoot day on that date, or null.
    std::shared_ptr<StripBoardDay> stripBoardDayForDateForMainUnit(const QDate &date);
    // The main unit's last shoot day (highest phase day number on its active boards), or null.
    std::shared_ptr<StripBoardDay> lastMainUnitStripBoardDay();

    // ---- StripBoard and StripBoardDay ----
    void retainStripBoardsForUnitUUID(RecordList<StripBoard> &list, const QString &unitUUID)
    {
        retainRecords(db(), list, QStringLiteral("UnitUUID = ?"), {unitUUID}, QStringLiteral("SortOrder"));
    }
    void retainActiveAndApprovedStripBoardsForUnitUUID(RecordList<StripBoard> &list, const QString &unitUUID)
    {
        retainRecords(db(), list, QStringLiteral("UnitUUID = ? AND ActiveFlag = 1 AND ApprovedFlag = 1"),
                      {unitUUID}, QStringLiteral("SortOrder"));
    }
    void releaseStripBoardsAlsoDeleting(RecordList<StripBoard> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    std::shared_ptr<StripBoard> getStripBoardForUUID(const QString &uuid)
    {
        return getRecordForUUID<StripBoard>(db(), uuid);
    }
    qint64 newSortOrderForStripBoard()
    {
        return maxOfColumn<StripBoard>(db(), QStringLiteral("SortOrder")) + 1;
    }
    void retainStripBoardDaysForStripBoardUUID(RecordList<StripBoardDay> &list, const QString &stripBoardUUID)
    {
        retainRecords(db(), list, QStringLiteral("StripBoardUUID = ?"), {stripBoardUUID},
                      QStringLiteral("SortOrder"));
    }
    // The shoot days that count (accounting day number above 0), in day order.
    void retainAccountingStripBoardDaysForStripBoardUUID(RecordList<StripBoardDay> &list,
                                                         const QString &stripBoardUUID)
    {
        retainRecords(db(), list, QStringLiteral("StripBoardUUID = ? AND AccountingDayNumber > 0"),
                      {stripBoardUUID}, QStringLiteral("AccountingDayNumber"));
    }
    void retainStripBoardDaysAll(RecordList<StripBoardDay> &list)
    {
        retainRecords(db(), list, {}, {}, QStringLiteral("StripBoardUUID, SortOrder"));
    }
    void releaseStripBoardDaysAlsoDeleting(RecordList<StripBoardDay> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    std::shared_ptr<StripBoardDay> getStripBoardDayForUUID(const QString &uuid)
    {
        return getRecordForUUID<StripBoardDay>(db(), uuid);
    }
    // The title of the unit of a shoot day (the day's own unit, else its board's); "" when there is none.
    QString unitTitleForStripBoardDayUUID(const QString &stripBoardDayUUID);
    // Shoot days by report group (as scene numbers compare, "2" before "10"), then by the sort order of the
    // day's unit, then by the day's own order.
    void sortByReportGroupUnitSortOrder(RecordList<StripBoardDay> &list);
    // Strip boards by the start date of their calendar phase (boards without a readable one last), then by
    // the sort order of their unit.
    void sortByCalendarPhaseStartDateThenUnit(RecordList<StripBoard> &list);

    // ---- Strip, StripScene, StripScriptPart, StripScriptPartSelection ----
    std::shared_ptr<Strip> getStripForUUID(const QString &uuid)
    {
        return getRecordForUUID<Strip>(db(), uuid);
    }
    void retainStripsForStripBoardUUID(RecordList<Strip> &list, const QString &stripBoardUUID)
    {
        retainRecords(db(), list, QStringLiteral("StripBoardUUID = ?"), {stripBoardUUID},
                      QStringLiteral("SortOrder"));
    }
    void releaseStripsAlsoDeleting(RecordList<Strip> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    void retainStripScenesForSceneUUID(RecordList<StripScene> &list, const QString &sceneUUID)
    {
        retainRecords(db(), list, QStringLiteral("SceneUUID = ?"), {sceneUUID}, QStringLiteral("SortOrder"));
    }
    void retainStripScenesForStripUUID(RecordList<StripScene> &list, const QString &stripUUID)
    {
        retainRecords(db(), list, QStringLiteral("StripUUID = ?"), {stripUUID}, QStringLiteral("SortOrder"));
    }
    void releaseStripScenesAlsoDeleting(RecordList<StripScene> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    void retainStripScriptPartsForScriptPartUUID(RecordList<StripScriptPart> &list,
                                                 const QString &scriptPartUUID)
    {
        retainRecords(db(), list, QStringLiteral("ScriptPartUUID = ?"), {scriptPartUUID});
    }
    void retainStripScriptPartsForStripUUID(RecordList<StripScriptPart> &list, const QString &stripUUID)
    {
        retainRecords(db(), list, QStringLiteral("StripUUID = ?"), {stripUUID});
    }
    void releaseStripScriptPartsAlsoDeleting(RecordList<StripScriptPart> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    // Deletes a strip script part with its text selections.
    void deleteStripScriptPartUUIDWithDeleteGroupUUID(const QString &stripScriptPartUUID,
                                                      const QString &deleteGroupUUID);
    void retainStripScriptPartSelectionsForStripScriptPartUUID(RecordList<StripScriptPartSelection> &list,
                                                               const QString &stripScriptPartUUID)
    {
        retainRecords(db(), list, QStringLiteral("StripScriptPartUUID = ?"), {stripScriptPartUUID},
                      QStringLiteral("RangeLocation"));
    }
    void releaseStripScriptPartSelectionsAlsoDeleting(RecordList<StripScriptPartSelection> &list,
                                                      bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }

    // ---- Element, ElementScriptPart, StripDepartment, StripDepartmentElement ----
    std::shared_ptr<Element> getElementForUUID(const QString &uuid)
    {
        return getRecordForUUID<Element>(db(), uuid);
    }
    void retainElementsForDepartmentUUID(RecordList<Element> &list, const QString &departmentUUID)
    {
        retainRecords(db(), list, QStringLiteral("DepartmentUUID = ?"), {departmentUUID},
                      QStringLiteral("Title"));
    }
    void releaseElementsAlsoDeleting(RecordList<Element> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    void retainElementScriptPartsForScriptPartUUID(RecordList<ElementScriptPart> &list,
                                                   const QString &scriptPartUUID)
    {
        retainRecords(db(), list, QStringLiteral("ScriptPartUUID = ?"), {scriptPartUUID},
                      QStringLiteral("RangeLocation"));
    }
    void retainElementScriptPartsForElementUUID(RecordList<ElementScriptPart> &list,
                                                const QString &elementUUID)
    {
        retainRecords(db(), list, QStringLiteral("ElementUUID = ?"), {elementUUID});
    }
    void releaseElementScriptPartsAlsoDeleting(RecordList<ElementScriptPart> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    void retainStripDepartmentsForStripUUID(RecordList<StripDepartment> &list, const QString &stripUUID)
    {
        retainRecords(db(), list, QStringLiteral("StripUUID = ?"), {stripUUID}, QStringLiteral("SortOrder"));
    }
    void retainStripDepartmentsForSceneUUID(RecordList<StripDepartment> &list, const QString &sceneUUID)
    {
        retainRecords(db(), list, QStringLiteral("SceneUUID = ?"), {sceneUUID}, QStringLiteral("SortOrder"));
    }
    void releaseStripDepartmentsAlsoDeleting(RecordList<StripDepartment> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    void retainStripDepartmentElementsForStripDepartmentUUID(RecordList<StripDepartmentElement> &list,
                                                             const QString &stripDepartmentUUID)
    {
        retainRecords(db(), list, QStringLiteral("StripDepartmentUUID = ?"), {stripDepartmentUUID});
    }
    void retainStripDepartmentElementsForSceneUUID(RecordList<StripDepartmentElement> &list,
                                                   const QString &sceneUUID)
    {
        retainRecords(db(), list, QStringLiteral("SceneUUID = ?"), {sceneUUID});
    }
    void releaseStripDepartmentElementsAlsoDeleting(RecordList<StripDepartmentElement> &list,
                                                    bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }

    // ---- Shot, Take, Clip ----
    void retainShotsForSceneUUID(RecordList<Shot> &list, const QString &sceneUUID)
    {
        retainRecords(db(), list, QStringLiteral("SceneUUID = ?"), {sceneUUID}, QStringLiteral("SortOrder"));
    }
    void retainShotsForStripBoardDayUUID(RecordList<Shot> &list, const QString &stripBoardDayUUID)
    {
        retainRecords(db(), list, QStringLiteral("StripBoardDayUUID = ?"), {stripBoardDayUUID},
                      QStringLiteral("SortOrder"));
    }
    void retainShotForUUID(RecordList<Shot> &list, const QString &shotUUID)
    {
        retainRecords(db(), list, QStringLiteral("ShotUUID = ?"), {shotUUID});
    }
    void releaseShotsAlsoDeleting(RecordList<Shot> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    std::shared_ptr<Shot> getShotForUUID(const QString &uuid) { return getRecordForUUID<Shot>(db(), uuid); }
    bool anyShotsForSceneUUIDExceptForShotUUID(const QString &sceneUUID, const QString &shotUUID)
    {
        return anyShotsForSceneUUIDExceptShotUUID(sceneUUID, shotUUID);
    }
    bool anyShotsForSceneUUIDExceptShotUUID(const QString &sceneUUID, const QString &shotUUID)
    {
        return anyRecords<Shot>(db(), QStringLiteral("SceneUUID = ? AND ShotUUID <> ?"),
                                {sceneUUID, shotUUID});
    }
    void retainTakesForShotUUID(RecordList<Take> &list, const QString &shotUUID)
    {
        retainRecords(db(), list, QStringLiteral("ShotUUID = ?"), {shotUUID}, QStringLiteral("TakeNumber"));
    }
    void retainTakeForUUID(RecordList<Take> &list, const QString &takeUUID)
    {
        retainRecords(db(), list, QStringLiteral("TakeUUID = ?"), {takeUUID});
    }
    void releaseTakesAlsoDeleting(RecordList<Take> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    std::shared_ptr<Take> getTakeForUUID(const QString &uuid) { return getRecordForUUID<Take>(db(), uuid); }
    qint64 maxTakeNumberForShotUUID(const QString &shotUUID)
    {
        return maxOfColumn<Take>(db(), QStringLiteral("TakeNumber"), QStringLiteral("ShotUUID = ?"),
                                 {shotUUID});
    }
    void retainClipsForTakeUUID(RecordList<Clip> &list, const QString &takeUUID)
    {
        retainRecords(db(), list, QStringLiteral("TakeUUID = ?"), {takeUUID}, QStringLiteral("ClipNumber"));
    }
    void releaseClipsAlsoDeleting(RecordList<Clip> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    std::shared_ptr<Clip> getClipForUUID(const QString &uuid) { return getRecordForUUID<Clip>(db(), uuid); }

    // ---- lookup lists ----
    // ISOType
    void retainISOTypesAll(RecordList<ISOType> &list)
    {
        retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
    }
    void releaseISOTypesAlsoDeleting(RecordList<ISOType> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting, &iSOTypes_);
    }
    std::shared_ptr<ISOType> getISOTypeForUUID(const QString &uuid)
    {
        return getRecordForUUID<ISOType>(db(), uuid);
    }
    qint64 maxISOTypeSortOrder() { return maxOfColumn<ISOType>(db(), QStringLiteral("SortOrder")); }
    std::shared_ptr<ISOType> isoTypeForTitle(const QString &title)
    {
        return getRecordWhere<ISOType>(db(), QStringLiteral("Title = ?"), {title});
    }
    bool isoTypeInUseforUUID(const QString &uuid) { return uuidInUse(QStringLiteral("ISOTypeUUID"), uuid); }
    RecordList<ISOType> &iSOTypes() { return iSOTypes_; }

    // FrameRateType
    void retainFrameRateTypesAll(RecordList<FrameRateType> &list)
    {
        retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
    }
    void releaseFrameRateTypesAlsoDeleting(RecordList<FrameRateType> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting, &frameRateTypes_);
    }
    std::shared_ptr<FrameRateType> getFrameRateTypeForUUID(const QString &uuid)
    {
        return getRecordForUUID<FrameRateType>(db(), uuid);
    }
    qint64 maxFrameRateTypeSortOrder()
    {
        return maxOfColumn<FrameRateType>(db(), QStringLiteral("SortOrder"));
    }
    std::shared_ptr<FrameRateType> frameRateTypeForTitle(const QString &title)
    {
        return getRecordWhere<FrameRateType>(db(), QStringLiteral("Title = ?"), {title});
    }
    bool frameRateTypeInUseforUUID(const QString &uuid)
    {
        return uuidInUse(QStringLiteral("FrameRateTypeUUID"), uuid);
    }
    RecordList<FrameRateType> &frameRateTypes() { return frameRateTypes_; }

    // ShutterAngleType
    void retainShutterAngleTypesAll(RecordList<ShutterAngleType> &list)
    {
        retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
    }
    void releaseShutterAngleTypesAlsoDeleting(RecordList<ShutterAngleType> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting, &shutterAngleTypes_);
    }
    std::shared_ptr<ShutterAngleType> getShutterAngleTypeForUUID(const QString &uuid)
    {
        return getRecordForUUID<ShutterAngleType>(db(), uuid);
    }
    qint64 maxShutterAngleTypeSortOrder()
    {
        return maxOfColumn<ShutterAngleType>(db(), QStringLiteral("SortOrder"));
    }
    std::shared_ptr<ShutterAngleType> shutterAngleTypeForTitle(const QString &title)
    {
        return getRecordWhere<ShutterAngleType>(db(), QStringLiteral("Title = ?"), {title});
    }
    bool shutterAngleTypeInUseforUUID(const QString &uuid)
    {
        return uuidInUse(QStringLiteral("ShutterAngleTypeUUID"), uuid);
    }
    RecordList<ShutterAngleType> &shutterAngleTypes() { return shutterAngleTypes_; }

    // FOrTStopType
    void retainFOrTStopTypesAll(RecordList<FOrTStopType> &list)
    {
        retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
    }
    void releaseFOrTStopTypesAlsoDeleting(RecordList<FOrTStopType> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting, &fOrTStopTypes_);
    }
    std::shared_ptr<FOrTStopType> getFOrTStopTypeForUUID(const QString &uuid)
    {
        return getRecordForUUID<FOrTStopType>(db(), uuid);
    }
    qint64 maxFOrTStopTypeSortOrder() { return maxOfColumn<FOrTStopType>(db(), QStringLiteral("SortOrder")); }
    std::shared_ptr<FOrTStopType> fOrTStopTypeForTitle(const QString &title)
    {
        return getRecordWhere<FOrTStopType>(db(), QStringLiteral("Title = ?"), {title});
    }
    bool fOrTStopTypeInUseforUUID(const QString &uuid)
    {
        return uuidInUse(QStringLiteral("FOrTStopTypeUUID"), uuid);
    }
    RecordList<FOrTStopType> &fOrTStopTypes() { return fOrTStopTypes_; }

    // FilmStockType
    void retainFilmStockTypesAll(RecordList<FilmStockType> &list)
    {
        retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
    }
    void releaseFilmStockTypesAlsoDeleting(RecordList<FilmStockType> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting, &filmStockTypes_);
    }
    std::shared_ptr<FilmStockType> getFilmStockTypeForUUID(const QString &uuid)
    {
        return getRecordForUUID<FilmStockType>(db(), uuid);
    }
    qint64 maxFilmStockTypeSortOrder()
    {
        return maxOfColumn<FilmStockType>(db(), QStringLiteral("SortOrder"));
    }
    std::shared_ptr<FilmStockType> filmStockTypeForTitle(const QString &title)
    {
        return getRecordWhere<FilmStockType>(db(), QStringLiteral("Title = ?"), {title});
    }
    bool filmStockTypeInUseforUUID(const QString &uuid)
    {
        return uuidInUse(QStringLiteral("FilmStockTypeUUID"), uuid);
    }
    RecordList<FilmStockType> &filmStockTypes() { return filmStockTypes_; }

    // ColorTemperatureType
    void retainColorTemperatureTypesAll(RecordList<ColorTemperatureType> &list)
    {
        retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
    }
    void releaseColorTemperatureTypesAlsoDeleting(RecordList<ColorTemperatureType> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting, &colorTemperatureTypes_);
    }
    std::shared_ptr<ColorTemperatureType> getColorTemperatureTypeForUUID(const QString &uuid)
    {
        return getRecordForUUID<ColorTemperatureType>(db(), uuid);
    }
    qint64 maxColorTemperatureTypeSortOrder()
    {
        return maxOfColumn<ColorTemperatureType>(db(), QStringLiteral("SortOrder"));
    }
    std::shared_ptr<ColorTemperatureType> colorTemperatureTypeForTitle(const QString &title)
    {
        return getRecordWhere<ColorTemperatureType>(db(), QStringLiteral("Title = ?"), {title});
    }
    bool colorTemperatureTypeInUseforUUID(const QString &uuid)
    {
        return uuidInUse(QStringLiteral("ColorTemperatureTypeUUID"), uuid);
    }
    RecordList<ColorTemperatureType> &colorTemperatureTypes() { return colorTemperatureTypes_; }

    // SelectType
    void retainSelectTypesAll(RecordList<SelectType> &list)
    {
        retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
    }
    void releaseSelectTypesAlsoDeleting(RecordList<SelectType> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting, &selectTypes_);
    }
    std::shared_ptr<SelectType> getSelectTypeForUUID(const QString &uuid)
    {
        return getRecordForUUID<SelectType>(db(), uuid);
    }
    qint64 maxSelectTypeSortOrder() { return maxOfColumn<SelectType>(db(), QStringLiteral("SortOrder")); }
    std::shared_ptr<SelectType> selectTypeForTitle(const QString &title)
    {
        return getRecordWhere<SelectType>(db(), QStringLiteral("Title = ?"), {title});
    }
    bool selectTypeInUseforUUID(const QString &uuid)
    {
        return uuidInUse(QStringLiteral("SelectTypeUUID"), uuid);
    }
    RecordList<SelectType> &selectTypes() { return selectTypes_; }

    // CameraType
    void retainCameraTypesAll(RecordList<CameraType> &list)
    {
        retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
    }
    void releaseCameraTypesAlsoDeleting(RecordList<CameraType> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting, &cameraTypes_);
    }
    std::shared_ptr<CameraType> getCameraTypeForUUID(const QString &uuid)
    {
        return getRecordForUUID<CameraType>(db(), uuid);
    }
    qint64 maxCameraTypeSortOrder() { return maxOfColumn<CameraType>(db(), QStringLiteral("SortOrder")); }
    std::shared_ptr<CameraType> cameraTypeForTitle(const QString &title)
    {
        return getRecordWhere<CameraType>(db(), QStringLiteral("Title = ?"), {title});
    }
    bool cameraTypeInUseForUUID(const QString &uuid)
    {
        return uuidInUse(QStringLiteral("CameraTypeUUID"), uuid);
    }
    RecordList<CameraType> &cameraTypes() { return cameraTypes_; }

    // CameraModeType
    void retainCameraModeTypesAll(RecordList<CameraModeType> &list)
    {
        retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
    }
    void releaseCameraModeTypesAlsoDeleting(RecordList<CameraModeType> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting, &cameraModeTypes_);
    }
    std::shared_ptr<CameraModeType> getCameraModeTypeForUUID(const QString &uuid)
    {
        return getRecordForUUID<CameraModeType>(db(), uuid);
    }
    qint64 maxCameraModeTypeSortOrder()
    {
        return maxOfColumn<CameraModeType>(db(), QStringLiteral("SortOrder"));
    }
    std::shared_ptr<CameraModeType> cameraModeTypeForTitle(const QString &title)
    {
        return getRecordWhere<CameraModeType>(db(), QStringLiteral("Title = ?"), {title});
    }
    bool cameraModeTypeInUseforUUID(const QString &uuid)
    {
        return uuidInUse(QStringLiteral("CameraModeTypeUUID"), uuid);
    }
    RecordList<CameraModeType> &cameraModeTypes() { return cameraModeTypes_; }

    // ShotLookType
    void retainShotLookTypesAll(RecordList<ShotLookType> &list)
    {
        retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
    }
    void releaseShotLookTypesAlsoDeleting(RecordList<ShotLookType> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting, &shotLookTypes_);
    }
    std::shared_ptr<ShotLookType> getShotLookTypeForUUID(const QString &uuid)
    {
        return getRecordForUUID<ShotLookType>(db(), uuid);
    }
    qint64 maxShotLookTypeSortOrder() { return maxOfColumn<ShotLookType>(db(), QStringLiteral("SortOrder")); }
    std::shared_ptr<ShotLookType> shotLookTypeForTitle(const QString &title)
    {
        return getRecordWhere<ShotLookType>(db(), QStringLiteral("Title = ?"), {title});
    }
    bool shotLookTypeInUseforUUID(const QString &uuid)
    {
        return uuidInUse(QStringLiteral("ShotLookTypeUUID"), uuid);
    }
    RecordList<ShotLookType> &shotLookTypes() { return shotLookTypes_; }

    // TakeType
    void retainTakeTypesAll(RecordList<TakeType> &list)
    {
        retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
    }
    void releaseTakeTypesAlsoDeleting(RecordList<TakeType> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting, &takeTypes_);
    }
    std::shared_ptr<TakeType> getTakeTypeForUUID(const QString &uuid)
    {
        return getRecordForUUID<TakeType>(db(), uuid);
    }
    qint64 maxTakeTypeSortOrder() { return maxOfColumn<TakeType>(db(), QStringLiteral("SortOrder")); }
    std::shared_ptr<TakeType> takeTypeForTitle(const QString &title)
    {
        return getRecordWhere<TakeType>(db(), QStringLiteral("Title = ?"), {title});
    }
    bool takeTypeInUseforUUID(const QString &uuid) { return uuidInUse(QStringLiteral("TakeTypeUUID"), uuid); }
    RecordList<TakeType> &takeTypes() { return takeTypes_; }

    // CharacterType
    void retainCharacterTypesAll(RecordList<CharacterType> &list)
    {
        retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
    }
    void releaseCharacterTypesAlsoDeleting(RecordList<CharacterType> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting, &characterTypes_);
    }
    std::shared_ptr<CharacterType> getCharacterTypeForUUID(const QString &uuid)
    {
        return getRecordForUUID<CharacterType>(db(), uuid);
    }
    qint64 maxCharacterTypeSortOrder()
    {
        return maxOfColumn<CharacterType>(db(), QStringLiteral("SortOrder"));
    }
    std::shared_ptr<CharacterType> characterTypeForTitle(const QString &title)
    {
        return getRecordWhere<CharacterType>(db(), QStringLiteral("Title = ?"), {title});
    }
    bool characterTypeInUseForCharacterTypeUUID(const QString &uuid)
    {
        return uuidInUse(QStringLiteral("CharacterTypeUUID"), uuid);
    }
    RecordList<CharacterType> &characterTypes() { return characterTypes_; }

    // IntExt
    void retainIntExtsAll(RecordList<IntExt> &list)
    {
        retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
    }
    void releaseIntExtsAlsoDeleting(RecordList<IntExt> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting, &intExts_);
    }
    std::shared_ptr<IntExt> getIntExtForUUID(const QString &uuid)
    {
        return getRecordForUUID<IntExt>(db(), uuid);
    }
    qint64 maxIntExtSortOrder() { return maxOfColumn<IntExt>(db(), QStringLiteral("SortOrder")); }
    std::shared_ptr<IntExt> intExtForTitle(const QString &title)
    {
        return getRecordWhere<IntExt>(db(), QStringLiteral("Title = ?"), {title});
    }
    bool intExtInUseForIntExtUUID(const QString &uuid)
    {
        return uuidInUse(QStringLiteral("IntExtUUID"), uuid);
    }
    RecordList<IntExt> &intExts() { return intExts_; }

    // DayNight
    void retainDayNightsAll(RecordList<DayNight> &list)
    {
        retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
    }
    void releaseDayNightsAlsoDeleting(RecordList<DayNight> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting, &dayNights_);
    }
    std::shared_ptr<DayNight> getDayNightForUUID(const QString &uuid)
    {
        return getRecordForUUID<DayNight>(db(), uuid);
    }
    qint64 maxDayNightSortOrder() { return maxOfColumn<DayNight>(db(), QStringLiteral("SortOrder")); }
    std::shared_ptr<DayNight> dayNightForTitle(const QString &title)
    {
        return getRecordWhere<DayNight>(db(), QStringLiteral("Title = ?"), {title});
    }
    bool dayNightInUseForDayNightUUID(const QString &uuid)
    {
        return uuidInUse(QStringLiteral("DayNightUUID"), uuid);
    }
    RecordList<DayNight> &dayNights() { return dayNights_; }
    std::shared_ptr<DayNight> dayNightForTitleCaseless(const QString &title)
    {
        return getRecordWhere<DayNight>(db(), QStringLiteral("Title = ? COLLATE NOCASE"), {title});
    }
    // The UUID of the DAY/NIGHT value with that title (letter case aside), or "".
    QString dayNightUUIDForTitle(const QString &title);
    bool dayNightExistsForTitle(const QString &title) { return !dayNightUUIDForTitle(title).isEmpty(); }

    // ---- statistics of the main window's panel ----
    struct Statistics {
        qint64 totalScenes = 0;   // current, included, real scenes (no placeholders, no wish-list scenes)
        float creditedScenes = 0; // fully credited scenes count 1, partly credited ones their credited share
        qint64 remainingScenes = 0; // totalScenes less the fully credited ones
        qint64 totalEighths = 0;
        qint64 creditedEighths = 0; // eighths credited to shoot days, at most each scene's scripted eighths
        qint64 remainingEighths = 0;
        QString totalPages, creditedPages, remainingPages;
        qint64 estimatedTime = 0; // seconds: estimated running time of the credited scenes
        qint64 actualTime = 0;    // seconds credited to shoot days
        QString estimatedMinSec, actualMinSec, varianceMinSec, projectedMinSec;
        float ratio = 0; // actual over estimated time of the credited scenes (0 without an estimate)
    };
    // Computes the totals of an episode ("" for all); statistics() holds them until the next computation.
    void calcStatisticsForEpisodeUUID(const QString &episodeUUID);
    const Statistics &statistics() const { return statistics_; }

    // ---- data-sharing writers ----
    // The text of one column of a record as it travels in a change batch (appended to out); nothing when the
    // table, column or record is unknown. Blob columns travel as blobs, not here.
    void columnValueFor(const QString &table, QString &out, const QString &columnName,
                        const QString &recordUUID);
    // The insert payload of a record: columns from 1 upward, each "<number><v sep>value", joined by "<c
    // sep>".
    void dataSharingInsertFor(const QString &table, QString &out, const QString &separator,
                              const QString &recordUUID);

private:
    std::shared_ptr<Database> db() const { return Record::database(); }
    QStringList currentSceneNumbersForEpisodeUUID(const QString &episodeUUID);
    void loadCaches();
    void dropCaches();

    std::shared_ptr<Participant> currentUser_;
    RecordList<Episode> episodes_;
    RecordList<Scene> scenes_;
    RecordList<ScriptRevision> scriptRevisions_;
    RecordList<Character> characters_;
    RecordList<SceneLocation> sceneLocations_;
    RecordList<ScriptElement> scriptElements_;
    QStringList acts_;
    RecordList<ScriptPart> scriptParts_;
    Statistics statistics_;
    RecordList<ISOType> iSOTypes_;
    RecordList<FrameRateType> frameRateTypes_;
    RecordList<ShutterAngleType> shutterAngleTypes_;
    RecordList<FOrTStopType> fOrTStopTypes_;
    RecordList<FilmStockType> filmStockTypes_;
    RecordList<ColorTemperatureType> colorTemperatureTypes_;
    RecordList<SelectType> selectTypes_;
    RecordList<CameraType> cameraTypes_;
    RecordList<CameraModeType> cameraModeTypes_;
    RecordList<ShotLookType> shotLookTypes_;
    RecordList<TakeType> takeTypes_;
    RecordList<CharacterType> characterTypes_;
    RecordList<IntExt> intExts_;
    RecordList<DayNight> dayNights_;
};
