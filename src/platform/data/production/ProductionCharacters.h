#pragma once

// The characters of a production and their links to scenes.
// One family of the operations of Production (Production.h), which derives from it.

#include "platform/data/Record.h"
#include "platform/data/production/ProductionFamily.h"

#include <QHash>
#include <QPair>

class Actor;
class Attachment;
class Character;
class CharacterElementDepartment;
class CharacterInScene;
class ElementLink;
class MasterActor;
class MasterData;
class Note;
class Production;
class SceneNote;
class StripCharacter;
class StripDepartmentElement;

class ProductionCharacters : public ProductionFamily<ProductionCharacters> {
public:
    // The cached characters, to which callers append the new ones they keep.
    RecordList<Character> &characters() { return characters_; }

    // ---- Character ----
    void retainCharactersAll(RecordList<Character> &list);
    // The series characters and those of the episode ("" for all).
    void retainCharactersForEpisodeUUID(RecordList<Character> &list, const QString &episodeUUID);
    void retainCharactersForCharacterTypeUUID(RecordList<Character> &list, const QString &characterTypeUUID);
    // Names compare without regard to letter case.
    void retainCharacterForName(RecordList<Character> &list, const QString &name);
    void retainCharacterForNameForEpisodeUUID(RecordList<Character> &list, const QString &name,
                                              const QString &episodeUUID);
    void retainCharacterForNameOrAliasForEpisodeUUID(RecordList<Character> &list, const QString &name,
                                                     const QString &episodeUUID);
    void releaseCharactersAlsoDeleting(RecordList<Character> &list, bool alsoDeleting);
    std::shared_ptr<Character> getCharacterForUUID(const QString &uuid);
    // Highest numeric character number (numbers are text; text that is not a number counts as 0).
    qint64 maxCharacterNumber();
    qint64 maxCharacterNumberForCharacterType(const QString &characterTypeUUID);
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
    void retainCharacterInScenesForSceneUUID(RecordList<CharacterInScene> &list, const QString &sceneUUID);
    void retainCharacterInScenesForCharacterUUID(RecordList<CharacterInScene> &list,
                                                 const QString &characterUUID);
    void releaseCharacterInScenesAlsoDeleting(RecordList<CharacterInScene> &list, bool alsoDeleting);
    bool characterTypeExistsWithTitleExceptUUID(const QString &title, const QString &uuid);

    // ---- cast: characters by group, number and name ----
    // The characters of that type in exactly that group ("" for the series characters).
    // retainCharacters:forCharacterTypeUUID:forEpisodeUUID:
    void retainCharactersForCharacterTypeUUIDForEpisodeUUID(RecordList<Character> &list,
                                                            const QString &characterTypeUUID,
                                                            const QString &episodeUUID);
    // The characters with exactly that number text.
    // retainCharacter:forCharacterNumber:
    void retainCharacterForCharacterNumber(RecordList<Character> &list, const QString &number);
    // The characters with that number whose lists a character of the episode joins: the series characters
    // and the episode's; for the series ("") every character, since a series character is listed in every
    // episode.
    // retainCharacter:forCharacterNumber:forEpisodeUUID:
    void retainCharacterForCharacterNumberForEpisodeUUID(RecordList<Character> &list, const QString &number,
                                                         const QString &episodeUUID);
    // The character, held (userCount raised), or null.
    std::shared_ptr<Character> retainCharacterForUUID(const QString &uuid);
    // The current scenes the character is in.
    qint64 totalScenesForCharacterUUID(const QString &characterUUID);
    // The dialogue paragraphs of current scenes spoken under that name.
    // totalDialogueParagraphsForCharacter:
    qint64 totalDialogueParagraphsForCharacter(const QString &characterName);
    // Both counts of every character in one pass: characterUUID -> (scenes, dialogue paragraphs).
    QHash<QString, QPair<qint64, qint64>> sceneAndDialogueCountsByCharacter();
    // NO when another character whose lists this one joins (the series and its episode; every character
    // for a series character) already has that name, letter case aside.
    // okayToChangeCharacterName:to:
    bool okayToChangeCharacterNameTo(const Character &character, const QString &name);
    // NO while a scene, a strip, a scene element or a character element still refers to the character.
    bool characterCanBeDeletedForCharacterUUID(const QString &characterUUID);
    // Deletes the character with its notes and attachments, in one transaction under one delete group.
    void deleteCharacterUUID(const QString &characterUUID);
    // Merges `merged` into `kept` in one transaction under one delete group: kept takes merged's name as one
    // of its other names; merged's scene and strip links move to kept (a link kept already has is dropped),
    // and its scene elements, character elements (those kept has already dropped), notes and attachments
    // move to kept; then merged is deleted. A failure rolls everything back and both stay as they were.
    void mergeCharacterIntoCharacter(const std::shared_ptr<Character> &merged,
                                     const std::shared_ptr<Character> &kept);

    // ---- cast: scene and strip links ----
    // retainCharacterInScenes:forCharacterUUID:forEpisodeUUID:
    void retainCharacterInScenesForCharacterUUIDForEpisodeUUID(RecordList<CharacterInScene> &list,
                                                               const QString &characterUUID,
                                                               const QString &episodeUUID);
    // By the running order of their scenes.
    void sortBySceneSortOrder(RecordList<CharacterInScene> &list);
    // By the numbers of their characters ("2" before "10").
    void sortCharacterInScenesByCharacterNumber(RecordList<CharacterInScene> &list);
    // retainStripCharacters:forCharacterUUID:
    void retainStripCharactersForCharacterUUID(RecordList<StripCharacter> &list,
                                               const QString &characterUUID);
    // retainStripCharacters:forStripUUID:
    void retainStripCharactersForStripUUID(RecordList<StripCharacter> &list, const QString &stripUUID);
    void releaseStripCharactersAlsoDeleting(RecordList<StripCharacter> &list, bool alsoDeleting);

    // ---- cast: the character's elements ----
    // retainCharacterElementDepartments:forCharacterUUID:
    void retainCharacterElementDepartmentsForCharacterUUID(RecordList<CharacterElementDepartment> &list,
                                                           const QString &characterUUID);
    void releaseCharacterElementDepartmentsAlsoDeleting(RecordList<CharacterElementDepartment> &list,
                                                        bool alsoDeleting);
    // By the order of their departments, then by element title.
    void sortByDepartmentSortOrderElementTitle(RecordList<CharacterElementDepartment> &list);
    // deleteCharacterElementDepartmentUUID:
    void deleteCharacterElementDepartmentUUID(const QString &uuid);
    // The scene elements tied to the character, by element title, then by their scenes' order.
    // retainStripDepartmentElements:forCharacterUUID: with sortByElementTitleStripDepartment:
    void retainStripDepartmentElementsForCharacterUUID(RecordList<StripDepartmentElement> &list,
                                                       const QString &characterUUID);
    // retainElementLinks:forLinkedFromElementUUID: (by the linked element's title)
    void retainElementLinksForLinkedFromElementUUID(RecordList<ElementLink> &list,
                                                    const QString &elementUUID);
    void releaseElementLinksAlsoDeleting(RecordList<ElementLink> &list, bool alsoDeleting);

    // ---- cast: notes ----
    // Whether a record marked private by its owner is hidden from the current user: it is, from everyone but
    // its owner. The one test of every list of notes and attachments.
    bool hidesPrivateRecordFromCurrentUser(bool privateFlag, const QString &ownerUUID);
    // The scene's notes of that kind that are not private, in their order.
    // retainPublicSceneNotes:forSceneUUID:forSceneNoteType:
    void retainPublicSceneNotesForSceneUUIDForSceneNoteType(RecordList<SceneNote> &list,
                                                            const QString &sceneUUID, qint64 sceneNoteType);

    // ---- cast: actors ----
    RecordList<Actor> &actors() { return actors_; }
    // retainActors:ofType: (1 cast, 2 background), by last and first name.
    void retainActorsOfType(RecordList<Actor> &list, qint64 actorType);
    void retainActorsAll(RecordList<Actor> &list);
    void releaseActorsAlsoDeleting(RecordList<Actor> &list, bool alsoDeleting);
    std::shared_ptr<Actor> getActorForUUID(const QString &uuid);
    // YES while a character plays the actor.
    // actorInUseForActorUUID:
    bool actorInUseForActorUUID(const QString &actorUUID);
    // Copies a saved actor into the production as a cast actor under the saved actor's UUID, with each of
    // its saved attachments under theirs, in one transaction. A saved actor copied already is not copied
    // again: the production's actor is returned.
    std::shared_ptr<Actor> copyMasterActorIntoProduction(const MasterActor &master, MasterData *masterData);

protected:
    ~ProductionCharacters() = default;

    RecordList<Character> characters_;
    RecordList<Actor> actors_;
};
