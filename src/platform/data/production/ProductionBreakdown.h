#pragma once

// What the printed breakdowns read: the selections of scenes they list (owed scenes, a character's remaining
// scenes), the notes a user may see, a character's breakdown entries, the episode totals and the orders the
// reports print in.
// One family of the operations of Production (Production.h), which derives from it.

#include "platform/data/Record.h"
#include "platform/data/production/ProductionFamily.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class Character;
class CharacterInScene;
class Note;
class Scene;
class SceneNote;
class ScriptRevision;
class StripDepartment;
class StripDepartmentElement;

// What the printed breakdowns show of one scene, read for a whole episode at once.
struct SceneBreakdown {
    struct Entry {
        QString elementTitle;
        QString notes;
        // The character the entry is for ("" for none), its number and its number and name.
        QString characterUUID;
        QString characterNumber;
        QString characterNumberName;
    };
    struct Department {
        QString title;
        // In their stored order.
        QList<Entry> entries;
    };
    struct Character {
        QString characterUUID;
        QString characterNumber;
        QString characterNumberName;
    };
    // By note kind, the texts of the notes the signed-in user may read, in their running order.
    QHash<qint64, QStringList> notes;
    // The questions (kind 6) that are not private, in their running order.
    QStringList publicQuestions;
    // The scene's departments in their running order.
    QList<Department> departments;
    // The scene's characters by number.
    QList<Character> characters;
};

class ProductionBreakdown : public ProductionFamily<ProductionBreakdown> {
public:
    // The breakdowns of every scene of the episode ("" for every episode), by scene UUID, in four
    // statements: the notes (with the on-screen breakdown's rule applied), the departments and their
    // entries, the characters.
    QHash<QString, SceneBreakdown> sceneBreakdownsForEpisodeUUID(const QString &episodeUUID);

    // ---- notes this user may read ----
    // The on-screen breakdown's rule (hidesPrivateRecordFromCurrentUser): a note is shown unless it is
    // private and written by someone other than the signed-in user (with nobody signed in, no private note is
    // shown).
    bool noteIsShownToCurrentUser(const Note &note);
    // Leaves out of `list` the notes the rule hides, giving them back.
    void removeNotesHiddenFromCurrentUser(RecordList<Note> &list);
    // The scene's notes of one kind that this user may read, in their stored order.
    void retainSceneNotesShownForSceneUUIDForSceneNoteType(RecordList<SceneNote> &list,
                                                           const QString &sceneUUID, qint64 sceneNoteType);
    // Whether a record marked private by its owner is hidden from the current user: it is, from everyone but
    // its owner. The one test of every list of notes and attachments.
    bool hidesPrivateRecordFromCurrentUser(bool privateFlag, const QString &ownerUUID);
    // retainPublicSceneNotes:forSceneUUID:forSceneNoteType: the scene's notes of the kind that are not
    // private.
    void retainPublicSceneNotesForSceneUUIDForSceneNoteType(RecordList<SceneNote> &list,
                                                            const QString &sceneUUID, qint64 sceneNoteType);
    // retainPublicNotes:forEntityUUID: the notes on a record that are not private.
    void retainPublicNotesForEntityUUID(RecordList<Note> &list, const QString &entityUUID);
    // The text of a scene note's note when this user may read it, trimmed; "" otherwise.
    QString shownTextOfSceneNote(const SceneNote &sceneNote);

    // ---- scene selections ----
    // retainScenesOwed:forEpisodeUUID: the episode's current, included scenes with an owed note (kind 8),
    // in script order.
    void retainScenesOwedForEpisodeUUID(RecordList<Scene> &list, const QString &episodeUUID);
    // retainRemainingScenes:forCharacter: the character's current, included scenes not yet fully credited,
    // in script order (episode, then running order).
    void retainRemainingScenesForCharacter(RecordList<Scene> &list, const QString &characterUUID);
    // characterNumbersInSceneUUID: the numbers of the scene's characters, "" when it has none.
    QString characterNumbersInSceneUUID(const QString &sceneUUID);

    // retainCharacters:forEpisodeUUID: the characters of exactly that episode ("": those of no episode), in
    // their stored order.
    void retainCharactersOnlyForEpisodeUUID(RecordList<Character> &list, const QString &episodeUUID);

    // ---- episode totals (current, included scenes) ----
    qint64 totalEighthsForEpisodeUUID(const QString &episodeUUID);
    qint64 totalEstimatedRunningTimeSecondsForEpisodeUUID(const QString &episodeUUID);

    // ---- breakdown entries ----
    // retainStripDepartmentElements:forCharacterUUID: the entries that list an element for the character.
    void retainStripDepartmentElementsForCharacterUUID(RecordList<StripDepartmentElement> &list,
                                                       const QString &characterUUID);
    // retainStripDepartmentElements:forStripDepartmentUUID:forCharacterUUID:
    void retainStripDepartmentElementsForStripDepartmentUUIDForCharacterUUID(
        RecordList<StripDepartmentElement> &list, const QString &stripDepartmentUUID,
        const QString &characterUUID);

    // ---- orders ----
    // sortByCharacterNumber: characters (and a scene's character links) by their numbers as the character
    // lists order them: numbered ones first, by the leading number, then the rest; ties keep their order.
    void sortByCharacterNumber(RecordList<Character> &list);
    void sortByCharacterNumber(RecordList<CharacterInScene> &list);
    // sortByElementTitle: entries by their element's title, case-insensitively.
    void sortByElementTitle(RecordList<StripDepartmentElement> &list);
    // sortByCreatedDateNote: notes by when they were written, the oldest first.
    void sortByCreatedDateNote(RecordList<Note> &list);
    // sortBySortOrder: a scene's departments and notes in their running order.
    void sortBySortOrder(RecordList<StripDepartment> &list);
    void sortBySortOrder(RecordList<SceneNote> &list);
    void sortByImportOrder(RecordList<ScriptRevision> &list);

protected:
    ~ProductionBreakdown() = default;
};
