#include "platform/data/production/ProductionShotNotes.h"

#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/production/ProductionSupport.h"
#include "platform/data/records/ActionNote.h"
#include "platform/data/records/ActionNoteTake.h"
#include "platform/data/records/CameraLinePart.h"
#include "platform/data/records/DialogChange.h"
#include "platform/data/records/DialogChangeTake.h"
#include "platform/data/records/ScratchPad.h"
#include "platform/data/records/ShotScene.h"
#include "platform/data/records/Take.h"

#include <algorithm>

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

namespace {
// The takes the rows name (slate, take number, shown take number), one line per slate: "12A: 1, 2".
QString slatesTakesText(Statement &st)
{
    QStringList lines, takes;
    QString slate;
    auto endSlate = [&] {
        if (!takes.isEmpty())
            lines << QStringLiteral("%1: %2").arg(slate, takes.join(QStringLiteral(", ")));
        takes.clear();
    };
    while (st.step()) {
        if (st.text(0) != slate || takes.isEmpty()) {
            endSlate();
            slate = st.text(0);
        }
        const QString shown = st.text(2).isEmpty() ? QString::number(st.integer(1)) : st.text(2);
        if (!takes.contains(shown))
            takes << shown;
    }
    endSlate();
    return lines.join(QLatin1Char('\n'));
}

// The linked takes (table tblActionNoteTake or tblDialogChangeTake, key column) of shots covering the scene,
// by slate and take; with `firstTake`, also take 1 of the scene's first slate.
QString linkedSlatesTakes(Database &db, const QString &linkTable, const QString &keyColumn,
                          const QString &key, const QString &sceneUUID, bool firstTake)
{
    const QString covering = QStringLiteral(
        "s.DeletedFlag = 0 AND s.ShotUUID IN (SELECT ShotUUID FROM tblShotScene WHERE DeletedFlag = 0 AND "
        "SceneUUID = ?2)");
    QString sql =
        QStringLiteral("SELECT s.Slates, t.TakeNumber, t.DisplayTakeNumber, s.rowid AS shotRow FROM %1 l "
                       "JOIN tblTake t ON t.TakeUUID = l.TakeUUID AND t.DeletedFlag = 0 JOIN tblShot s "
                       "ON s.ShotUUID = t.ShotUUID WHERE l.DeletedFlag = 0 AND l.%2 = ?1 AND %3")
            .arg(linkTable, keyColumn, covering);
    if (firstTake)
        sql += QStringLiteral(
                   " UNION SELECT * FROM (SELECT s.Slates, t.TakeNumber, t.DisplayTakeNumber, s.rowid "
                   "FROM tblShot s JOIN tblTake t ON t.ShotUUID = s.ShotUUID AND t.DeletedFlag = 0 AND "
                   "t.TakeNumber = 1 WHERE %1 ORDER BY s.rowid LIMIT 1)")
                   .arg(covering);
    sql += QStringLiteral(" ORDER BY shotRow, TakeNumber");
    Statement st = db.prepare(sql);
    st.bindText(1, key);
    st.bindText(2, sceneUUID);
    return slatesTakesText(st);
}
} // namespace

QString ProductionShotNotes::slatesTakesForActionNoteSceneUUID(const ActionNote &note,
                                                               const QString &sceneUUID)
{
    return linkedSlatesTakes(*db(), QStringLiteral("tblActionNoteTake"), QStringLiteral("ActionNoteUUID"),
                             note.actionNoteUUID(), sceneUUID, note.firstShotFlag() == 1);
}

QString ProductionShotNotes::slatesTakesForDialogChangeSceneUUID(const DialogChange &change,
                                                                 const QString &sceneUUID)
{
    return linkedSlatesTakes(*db(), QStringLiteral("tblDialogChangeTake"), QStringLiteral("DialogChangeUUID"),
                             change.dialogChangeUUID(), sceneUUID, false);
}

bool ProductionShotNotes::sortByScriptPartLinkLocation(const std::shared_ptr<ActionNote> &a,
                                                       const std::shared_ptr<ActionNote> &b)
{
    if (a->scriptPartUUID() != b->scriptPartUUID())
        return a->scriptPartUUID() < b->scriptPartUUID();
    return a->linkWordRangeLocation() < b->linkWordRangeLocation();
}

bool ProductionShotNotes::sortByScriptPartScriptPartVersionChangeType(const std::shared_ptr<DialogChange> &a,
                                                                      const std::shared_ptr<DialogChange> &b)
{
    if (a->scriptPartUUID() != b->scriptPartUUID())
        return a->scriptPartUUID() < b->scriptPartUUID();
    if (a->scriptPartVersion() != b->scriptPartVersion())
        return a->scriptPartVersion() < b->scriptPartVersion();
    return a->changeType() < b->changeType();
}

RecordList<Take> ProductionShotNotes::allTakesForScene(const QString &sceneUUID)
{
    RecordList<Take> takes;
    retainRecords(
        db(), takes,
        QStringLiteral("ShotUUID IN (SELECT ss.ShotUUID FROM tblShotScene ss JOIN tblShot s ON "
                       "s.ShotUUID = ss.ShotUUID AND s.DeletedFlag = 0 WHERE ss.DeletedFlag = 0 AND "
                       "ss.SceneUUID = ?)"),
        {sceneUUID},
        QStringLiteral("(SELECT s.rowid FROM tblShot s WHERE s.ShotUUID = tblTake.ShotUUID), "
                       "TakeNumber, rowid"));
    releaseRecords(takes, false);
    return takes;
}

qint64 ProductionShotNotes::maxVersionForScriptPart(const QString &scriptPartUUID)
{
    const QString where = QStringLiteral("ScriptPartUUID = ?");
    return std::max(
        maxOfColumn<ActionNote>(db(), QStringLiteral("ScriptPartVersion"), where, {scriptPartUUID}),
        maxOfColumn<DialogChange>(db(), QStringLiteral("ScriptPartVersion"), where, {scriptPartUUID}));
}

void ProductionShotNotes::setActionNoteVersionForScriptPartUUID(qint64 version, const QString &scriptPartUUID)
{
    const QString where = QStringLiteral("ScriptPartUUID = ? AND COALESCE(ScriptPartVersion, 0) = 0");
    Transaction transaction(*db());
    changeRecordsWhere<ActionNote>(db(), where, {scriptPartUUID},
                                   [version](ActionNote &note) { note.setScriptPartVersion(version); });
    changeRecordsWhere<DialogChange>(db(), where, {scriptPartUUID}, [version](DialogChange &change) {
        change.setScriptPartVersion(version);
    });
    transaction.commit();
}

void ProductionShotNotes::setDialogChangeVersionForScriptPartUUID(qint64 version,
                                                                  const QString &scriptPartUUID)
{
    setActionNoteVersionForScriptPartUUID(version, scriptPartUUID);
}

std::shared_ptr<DialogChange>
ProductionShotNotes::originalDialogChangeVersionForScriptPartUUID(qint64 version,
                                                                  const QString &scriptPartUUID)
{
    return getRecordWhere<DialogChange>(
        db(), QStringLiteral("ScriptPartUUID = ? AND ChangeType = -1 AND ScriptPartVersion = ?"),
        {scriptPartUUID, version}, QStringLiteral("rowid"));
}

namespace {
QStringList coveredTakes(Database &db, const QString &notes, const QString &links, const QString &key,
                         const QString &scriptPartUUID)
{
    QStringList takes;
    Statement st =
        db.prepare(QStringLiteral("SELECT DISTINCT l.TakeUUID FROM %2 l JOIN %1 n ON n.%3 = l.%3 AND "
                                  "n.DeletedFlag = 0 WHERE l.DeletedFlag = 0 AND n.ChangeType = -1 "
                                  "AND n.ScriptPartUUID = ?")
                       .arg(notes, links, key));
    st.bindAll({scriptPartUUID});
    while (st.step())
        takes << st.text(0);
    return takes;
}
} // namespace

QStringList ProductionShotNotes::takeUUIDsCoveredByActionNoteVersions(const QString &scriptPartUUID)
{
    return coveredTakes(*db(), QStringLiteral("tblActionNote"), QStringLiteral("tblActionNoteTake"),
                        QStringLiteral("ActionNoteUUID"), scriptPartUUID);
}

QStringList ProductionShotNotes::takeUUIDsCoveredByDialogChangeVersions(const QString &scriptPartUUID)
{
    return coveredTakes(*db(), QStringLiteral("tblDialogChange"), QStringLiteral("tblDialogChangeTake"),
                        QStringLiteral("DialogChangeUUID"), scriptPartUUID);
}

RecordList<ScratchPad> &ProductionShotNotes::scratchPads()
{
    if (!scratchPadsRead_) {
        scratchPadsRead_ = true;
        retainRecords(db(), scratchPads_);
        std::stable_sort(scratchPads_.begin(), scratchPads_.end(), &ScratchPad::sortByTopic);
    }
    return scratchPads_;
}
