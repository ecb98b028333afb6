#pragma once

// The shot window's notes on the script (action notes, dialogue changes and the takes they apply to), the
// drawn parts of camera lines, and the scene links of a shot as the window changes them.
// One family of the operations of Production (Production.h), which derives from it.

#include "platform/data/Record.h"
#include "platform/data/production/ProductionFamily.h"

#include <QString>

class ActionNote;
class ActionNoteTake;
class DialogChange;
class CameraLinePart;
class DialogChangeTake;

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

    // sortByScriptPartLinkLocation: — by part, then where the linked words start.
    static bool sortByScriptPartLinkLocation(const std::shared_ptr<ActionNote> &a,
                                             const std::shared_ptr<ActionNote> &b);
    // sortByScriptPartScriptPartVersionChangeType: — by part, the part's text version, then the kind.
    static bool sortByScriptPartScriptPartVersionChangeType(const std::shared_ptr<DialogChange> &a,
                                                            const std::shared_ptr<DialogChange> &b);
};
