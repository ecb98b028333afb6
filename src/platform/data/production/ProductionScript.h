#pragma once

// The script of a production: script revisions, script parts and their pages, the paragraph formats
// (script elements) and the script changes log (eighths changed).
// One family of the operations of Production (Production.h), which derives from it.

#include "platform/data/Record.h"
#include "platform/data/production/ProductionFamily.h"

class Production;
class EighthsChanged;
class Scene;
class ScriptElement;
class ScriptPage;
class ScriptPart;
class ScriptRevision;

class ProductionScript : public ProductionFamily<ProductionScript> {
public:
    // Cached lists, to which callers append the new records they keep.
    RecordList<ScriptRevision> &scriptRevisions() { return scriptRevisions_; }
    RecordList<ScriptElement> &scriptElements() { return scriptElements_; }
    // New script parts that callers keep (nothing is loaded into it).
    RecordList<ScriptPart> &scriptParts() { return scriptParts_; }

    // ---- ScriptRevision ----
    void retainScriptRevisionsForEpisodeUUID(RecordList<ScriptRevision> &list, const QString &episodeUUID);
    void releaseScriptRevisionsAlsoDeleting(RecordList<ScriptRevision> &list, bool alsoDeleting);
    std::shared_ptr<ScriptRevision> getScriptRevisionForUUID(const QString &uuid);
    // The revision with the highest import order of the episode ("" for all); null when none.
    std::shared_ptr<ScriptRevision> latestScriptRevisionForEpisodeUUID(const QString &episodeUUID);
    qint64 maxScriptRevisionImportOrder();

    // ---- ScriptPart ----
    void retainScriptPartsForSceneUUID(RecordList<ScriptPart> &list, const QString &sceneUUID);
    void retainScriptPartForUUID(RecordList<ScriptPart> &list, const QString &scriptPartUUID);
    void releaseScriptPartsAlsoDeleting(RecordList<ScriptPart> &list, bool alsoDeleting);
    std::shared_ptr<ScriptPart> getScriptPartForUUID(const QString &uuid);
    qint64 maxScriptPartPageOrderForSceneUUID(const QString &sceneUUID);
    // Deletes a script part with its strip links (and their selections) and element links.
    void deleteScriptPartUUID(const QString &scriptPartUUID, const QString &deleteGroupUUID = QString());
    // The script pages (distinct page numbers of their parts, in page order) of the scenes; new unstored
    // records.
    RecordList<ScriptPage> scriptPagesForScenes(const RecordList<Scene> &scenes);
    // retainScenes:forScriptPages:inEpisodeUUID: the episode's current scenes with text on any of the pages,
    // in running order ("" for the episode: every episode).
    void retainScenesForScriptPagesInEpisodeUUID(RecordList<Scene> &list, const RecordList<ScriptPage> &pages,
                                                 const QString &episodeUUID);

    // ---- ScriptElement (paragraph formats) ----
    void retainScriptElementsAll(RecordList<ScriptElement> &list);
    void releaseScriptElementsAlsoDeleting(RecordList<ScriptElement> &list, bool alsoDeleting);
    // The format of a part type (13: the character cue); null when the production has none.
    std::shared_ptr<ScriptElement> scriptElementForPartType(qint64 partType);
    // widthForElement: the printable width of the paragraph format named `name` ("Action", "Dialogue" ...),
    // its right indent less its left, in whole points; 0 when the production has no such format.
    qint64 widthForElement(const QString &name);

    // ---- EighthsChanged ----
    void retainEighthsChangedForSceneUUID(RecordList<EighthsChanged> &list, const QString &sceneUUID);
    // retainEighthsChangeds:forStripBoardDayUUID:
    void retainEighthsChangedForStripBoardDayUUID(RecordList<EighthsChanged> &list,
                                                  const QString &stripBoardDayUUID);
    // releaseEighthsChangeds:alsoDeleting:
    void releaseEighthsChangedAlsoDeleting(RecordList<EighthsChanged> &list, bool alsoDeleting);
    // The eighths changes of an episode ("" for all).
    void retainEighthsChangedsForEpisodeUUID(RecordList<EighthsChanged> &list, const QString &episodeUUID);
    void releaseEighthsChangedsAlsoDeleting(RecordList<EighthsChanged> &list, bool alsoDeleting);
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
                                                                       const QString &deleteGroupUUID);

protected:
    ~ProductionScript() = default;

    RecordList<ScriptRevision> scriptRevisions_;
    RecordList<ScriptElement> scriptElements_;
    RecordList<ScriptPart> scriptParts_;
};
