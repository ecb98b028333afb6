#pragma once

// The shot window's notes on the script (action notes, dialogue changes and the takes they apply to), the
// drawn parts of camera lines, and the scene links of a shot as the window changes them.
// One family of the operations of Production (Production.h), which derives from it.

#include "platform/data/Record.h"
#include "platform/data/production/ProductionFamily.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class ActionNote;
class ActionNoteTake;
class DialogChange;
class CameraLinePart;
class DialogChangeTake;
class ScratchPad;
class Take;

// The takes of a scene's shots linked to the notes of one kind, read for all the notes at once.
struct SceneSlatesTakes {
    struct Row {
        QString slates;
        qint64 takeNumber = 0;
        QString shown; // the take's shown number
        qint64 shotRow = 0;
    };
    // by note key, in the order the slates were made and by take
    QHash<QString, QList<Row>> linked;
    // take 1 of the scene's first slate, when it has one
    std::optional<Row> firstTake;
    // The note's text as slatesTakesForActionNoteSceneUUID / slatesTakesForDialogChangeSceneUUID give it;
    // with `firstShot`, as for a note made on the scene's very first take.
    QString textFor(const QString &key, bool firstShot) const;
};

class ProductionShotNotes : public ProductionFamily<ProductionShotNotes> {
public:
    // cameraLineHasParts: — whether the line has any drawn part left.
    bool cameraLineHasParts(const QString &cameraLineUUID);
    // retainCameraLineParts:forCameraLineUUID:
    void retainCameraLinePartsForCameraLineUUID(RecordList<CameraLinePart> &list,
                                                const QString &cameraLineUUID);
    // releaseCameraLineParts:alsoDeleting:
    void releaseCameraLinePartsAlsoDeleting(RecordList<CameraLinePart> &list, bool alsoDeleting);

    // deleteShotScene: — takes the scene off its shot (the link is marked deleted, delete group "").
    void deleteShotScene(const QString &shotSceneUUID);

    // retainActionNotes:forScriptPartUUID: — the part's notes, in the order they were made.
    void retainActionNotesForScriptPartUUID(RecordList<ActionNote> &list, const QString &scriptPartUUID);
    // releaseActionNotes:alsoDeleting:
    void releaseActionNotesAlsoDeleting(RecordList<ActionNote> &list, bool alsoDeleting);
    // retainDialogChanges:forScriptPartUUID:
    void retainDialogChangesForScriptPartUUID(RecordList<DialogChange> &list, const QString &scriptPartUUID);
    // releaseDialogChanges:alsoDeleting:
    void releaseDialogChangesAlsoDeleting(RecordList<DialogChange> &list, bool alsoDeleting);
    // The notes of all the scene's parts at once, in the order they were made.
    void retainActionNotesForSceneUUID(RecordList<ActionNote> &list, const QString &sceneUUID);
    void retainDialogChangesForSceneUUID(RecordList<DialogChange> &list, const QString &sceneUUID);

    // retainActionNoteTakes:forActionNoteUUID:
    void retainActionNoteTakesForActionNoteUUID(RecordList<ActionNoteTake> &list,
                                                const QString &actionNoteUUID);
    // releaseActionNoteTakes:alsoDeleting:
    void releaseActionNoteTakesAlsoDeleting(RecordList<ActionNoteTake> &list, bool alsoDeleting);
    // retainDialogChangeTakes:forDialogChangeUUID:
    void retainDialogChangeTakesForDialogChangeUUID(RecordList<DialogChangeTake> &list,
                                                    const QString &dialogChangeUUID);
    // releaseDialogChangeTakes:alsoDeleting:
    void releaseDialogChangeTakesAlsoDeleting(RecordList<DialogChangeTake> &list, bool alsoDeleting);

    // slatesTakesForActionNote:sceneUUID: / slatesTakesForDialogChange:sceneUUID: — the takes of the scene's
    // shots that the note applies to, one line per slate in the order the slates were made ("12A: 1, 2"),
    // each take by its shown number; "" when no take of the scene is linked. A note made on the scene's very
    // first take (firstShotFlag 1) counts take 1 of the scene's first slate as its own.
    QString slatesTakesForActionNoteSceneUUID(const ActionNote &note, const QString &sceneUUID);
    QString slatesTakesForDialogChangeSceneUUID(const DialogChange &change, const QString &sceneUUID);
    // The same for every note of the kind at once, in two reads however many notes the scene has.
    SceneSlatesTakes actionNoteSlatesTakesOfSceneUUID(const QString &sceneUUID);
    SceneSlatesTakes dialogChangeSlatesTakesOfSceneUUID(const QString &sceneUUID);

    // sortByScriptPartLinkLocation: — by part, then where the linked words start.
    static bool sortByScriptPartLinkLocation(const std::shared_ptr<ActionNote> &a,
                                             const std::shared_ptr<ActionNote> &b);
    // sortByScriptPartScriptPartVersionChangeType: — by part, the part's text version, then the kind.
    static bool sortByScriptPartScriptPartVersionChangeType(const std::shared_ptr<DialogChange> &a,
                                                            const std::shared_ptr<DialogChange> &b);
    // sortByScriptPartVersionLinkLocation: — by part, the part's text version, then where the changed words
    // start.
    static bool sortByScriptPartVersionLinkLocation(const std::shared_ptr<DialogChange> &a,
                                                    const std::shared_ptr<DialogChange> &b);

    // allTakesForScene: — the takes of every shot on the scene, shot by shot in the order the shots were
    // made, each shot's by take number; not held.
    RecordList<Take> allTakesForScene(const QString &sceneUUID);
    // maxVersionForScriptPart: — the highest text version recorded for the part by its notes and dialogue
    // changes (0 while its text was never rewritten).
    qint64 maxVersionForScriptPart(const QString &scriptPartUUID);
    // setActionNoteVersion:forScriptPartUUID: / setDialogChangeVersion:forScriptPartUUID: — the part's text
    // was rewritten as `version`: every note and change on its current text (version 0) now belongs to the
    // text before, whose words their links count. Either records the version for both kinds, as both count
    // on the same text.
    void setActionNoteVersionForScriptPartUUID(qint64 version, const QString &scriptPartUUID);
    void setDialogChangeVersionForScriptPartUUID(qint64 version, const QString &scriptPartUUID);
    // originalDialogChangeVersion:forScriptPartUUID: — the record of that text version of the part (change
    // type −1; its dialog holds the text the version replaced), not held, or null.
    std::shared_ptr<DialogChange> originalDialogChangeVersionForScriptPartUUID(qint64 version,
                                                                               const QString &scriptPartUUID);
    // The takes the part's text version records (change type −1) of either kind already cover, read from
    // the file: a new version record links only the takes no earlier one covers.
    QStringList takeUUIDsCoveredByActionNoteVersions(const QString &scriptPartUUID);
    QStringList takeUUIDsCoveredByDialogChangeVersions(const QString &scriptPartUUID);

    // scratchPads — the production's scratch-pad topics, read once and kept, in the order of sortByTopic:.
    RecordList<ScratchPad> &scratchPads();

private:
    RecordList<ScratchPad> scratchPads_;
    bool scratchPadsRead_ = false;
};
