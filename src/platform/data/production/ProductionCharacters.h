#pragma once

// The characters of a production and their links to scenes.
// One family of the operations of Production (Production.h), which derives from it.

#include "platform/data/Record.h"
#include "platform/data/production/ProductionFamily.h"

class Production;
class Character;
class CharacterInScene;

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

protected:
    ~ProductionCharacters() = default;

    RecordList<Character> characters_;
};
