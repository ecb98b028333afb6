#include "platform/data/production/ProductionShotNotes.h"

#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/production/ProductionSupport.h"
#include "platform/data/records/ActionNote.h"
#include "platform/data/records/ActionNoteTake.h"
#include "platform/data/records/CameraLinePart.h"
#include "platform/data/records/DialogChange.h"
#include "platform/data/records/DialogChangeTake.h"
#include "platform/data/records/ShotScene.h"

bool ProductionShotNotes::cameraLineHasParts(const QString &cameraLineUUID)
{
    if (cameraLineUUID.isEmpty())
        return false;
    return anyRecords<CameraLinePart>(db(), QStringLiteral("CameraLineUUID = ?"), {cameraLineUUID});
}

void ProductionShotNotes::retainCameraLinePartsForCameraLineUUID(RecordList<CameraLinePart> &list,
                                                                 const QString &cameraLineUUID)
{
    retainRecords(db(), list, QStringLiteral("CameraLineUUID = ?"), {cameraLineUUID},
                  QStringLiteral("rowid"));
}

void ProductionShotNotes::releaseCameraLinePartsAlsoDeleting(RecordList<CameraLinePart> &list,
                                                             bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

void ProductionShotNotes::deleteShotScene(const QString &shotSceneUUID)
{
    if (const auto link = getRecordForUUID<ShotScene>(db(), shotSceneUUID))
        link->deleteFromDatabaseWithGroupUUID(QString());
}

void ProductionShotNotes::retainActionNoteTakesForActionNoteUUID(RecordList<ActionNoteTake> &list,
                                                                 const QString &actionNoteUUID)
{
    retainRecords(db(), list, QStringLiteral("ActionNoteUUID = ?"), {actionNoteUUID},
                  QStringLiteral("rowid"));
}

void ProductionShotNotes::releaseActionNoteTakesAlsoDeleting(RecordList<ActionNoteTake> &list,
                                                             bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

void ProductionShotNotes::retainDialogChangeTakesForDialogChangeUUID(RecordList<DialogChangeTake> &list,
                                                                     const QString &dialogChangeUUID)
{
    retainRecords(db(), list, QStringLiteral("DialogChangeUUID = ?"), {dialogChangeUUID},
                  QStringLiteral("rowid"));
}

void ProductionShotNotes::releaseDialogChangeTakesAlsoDeleting(RecordList<DialogChangeTake> &list,
                                                               bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

void ProductionShotNotes::retainActionNotesForScriptPartUUID(RecordList<ActionNote> &list,
                                                             const QString &scriptPartUUID)
{
    retainRecords(db(), list, QStringLiteral("ScriptPartUUID = ?"), {scriptPartUUID},
                  QStringLiteral("rowid"));
}

void ProductionShotNotes::releaseActionNotesAlsoDeleting(RecordList<ActionNote> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

void ProductionShotNotes::retainDialogChangesForScriptPartUUID(RecordList<DialogChange> &list,
                                                               const QString &scriptPartUUID)
{
    retainRecords(db(), list, QStringLiteral("ScriptPartUUID = ?"), {scriptPartUUID},
                  QStringLiteral("rowid"));
}

void ProductionShotNotes::releaseDialogChangesAlsoDeleting(RecordList<DialogChange> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}
