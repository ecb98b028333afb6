/*
 * Looks up slates, takes and camera rolls, and deletes a take or a shot together with the rows
 * that depend on it. Slate questions select candidate shots in SQL and compare the text in C++
 * through slatesNameSlate, because one column may list several slates. Both public slate checks
 * only build a condition and its values for slateExistsWhere. The proposal of a free slate starts
 * from Production's numbering and steps on while the slate is taken. Each deletion runs in one
 * transaction under the caller's delete group.
 */
#include "platform/data/production/ProductionTakes.h"

#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/production/ProductionSupport.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraLine.h"
#include "platform/data/records/CameraLinePart.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotScene.h"
#include "platform/data/records/Slate.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakeCameraSetting.h"
#include "platform/data/records/TakePhoto.h"

namespace {

// A shot's slate text may list several slates ("12A, 12B"): each one counts, without blanks around it.
bool slatesNameSlate(const QString &slates, const QString &slate)
{
    // Whole entries are compared, not parts: " 12b " matches "12A, 12B", while "12" does not.
    const QString wanted = slate.trimmed();
    // Without this an empty slate would match the empty entry after a trailing comma, as in
    // "12A,".
    if (wanted.isEmpty())
        return false;
    for (const QString &one : slates.split(QLatin1Char(','))) {
        if (one.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString notWildTrack()
{
    // The column is unqualified, which suits queries on tblShot alone. maxTakeNumberForSlate joins
    // a second table and replaces the name with s.ShotType.
    return QStringLiteral("lower(ShotType) <> 'wild track'");
}

} // namespace

// Goes from the setup's camera to its shot and returns the shot's whole slate text, so a shot
// listing "12A, 12B" gives both.
QString ProductionTakes::descriptionForSetupWithCameraUUID(const QString &setupUUID)
{
    const auto camera = getRecordForUUID<Camera>(db(), setupUUID);
    if (!camera)
        return {};
    const auto shot = getRecordForUUID<Shot>(db(), camera->shotUUID());
    return shot ? shot->slates() : QString();
}

std::shared_ptr<CameraRoll> ProductionTakes::cameraRollForRollNumber(const QString &rollNumber)
{
    const QString number = rollNumber.trimmed();
    if (number.isEmpty())
        return nullptr;
    // Rolls of different camera types may share a number, and rowid order puts the one added first
    // ahead. Use cameraRollForRollNumberOfCameraType where the type matters.
    return getRecordWhere<CameraRoll>(db(), QStringLiteral("upper(RollNumber) = upper(?)"), {number},
                                      QStringLiteral("rowid"));
}

void ProductionTakes::deleteTakeUsingCompleteClipWithDeleteGroup(const CompleteClip &row,
                                                                 const QString &deleteGroupUUID)
{
    // The check comes before the transaction opens, so a row without a take throws with nothing
    // changed.
    if (!row.take)
        throw std::runtime_error("deleteTakeUsingCompleteClip: the row has no take");
    const QString takeUUID = row.take->takeUUID();
    const QString byTake = QStringLiteral("TakeUUID = ?");
    Transaction transaction(db());
    deleteRecordsWhere<Clip>(db(), byTake, {takeUUID}, deleteGroupUUID);
    deleteRecordsWhere<TakeCameraSetting>(db(), byTake, {takeUUID}, deleteGroupUUID);
    deleteRecordsWhere<CameraLine>(db(), byTake, {takeUUID}, deleteGroupUUID);
    deleteRecordsWhere<TakePhoto>(db(), byTake, {takeUUID}, deleteGroupUUID);
    // A take already deleted is not deleted again under the new group, though rows still hanging
    // on it are.
    if (!row.take->deletedFlag())
        row.take->deleteFromDatabaseWithGroupUUID(deleteGroupUUID);
    transaction.commit();
}

void ProductionTakes::deleteShotWithDeleteGroup(const QString &shotUUID, const QString &deleteGroupUUID)
{
    const QString byShot = QStringLiteral("ShotUUID = ?");
    // The subqueries do not look at DeletedFlag, so rows hanging on takes or cameras deleted
    // earlier are included. Takes and cameras are themselves deleted after everything that is
    // found through them.
    const QString takesOfShot =
        QStringLiteral("TakeUUID IN (SELECT TakeUUID FROM tblTake WHERE ShotUUID = ?)");
    const QString camerasOfShot =
        QStringLiteral("CameraUUID IN (SELECT CameraUUID FROM tblCamera WHERE ShotUUID = ?)");
    Transaction transaction(db());
    deleteRecordsWhere<Clip>(db(), takesOfShot, {shotUUID}, deleteGroupUUID);
    deleteRecordsWhere<TakeCameraSetting>(db(), takesOfShot, {shotUUID}, deleteGroupUUID);
    deleteRecordsWhere<TakePhoto>(db(), takesOfShot, {shotUUID}, deleteGroupUUID);
    // Line parts know neither shot nor camera, so they are reached in three steps, from the shot
    // to its cameras, to their lines, to the parts. They go before the lines for that reason.
    deleteRecordsWhere<CameraLinePart>(
        db(),
        QStringLiteral("CameraLineUUID IN (SELECT CameraLineUUID FROM tblCameraLine WHERE ") + camerasOfShot +
            QStringLiteral(")"),
        {shotUUID}, deleteGroupUUID);
    deleteRecordsWhere<CameraLine>(db(), camerasOfShot, {shotUUID}, deleteGroupUUID);
    deleteRecordsWhere<CameraSetting>(db(), camerasOfShot, {shotUUID}, deleteGroupUUID);
    deleteRecordsWhere<Camera>(db(), byShot, {shotUUID}, deleteGroupUUID);
    deleteRecordsWhere<Take>(db(), byShot, {shotUUID}, deleteGroupUUID);
    deleteRecordsWhere<Slate>(db(), byShot, {shotUUID}, deleteGroupUUID);
    deleteRecordsWhere<ShotScene>(db(), byShot, {shotUUID}, deleteGroupUUID);
    deleteRecordsWhere<Shot>(db(), QStringLiteral("ShotUUID = ?"), {shotUUID}, deleteGroupUUID);
    transaction.commit();
}

qint64 ProductionTakes::maxTakeNumberForSlate(const QString &slate)
{
    // Slate texts are compared the way the user types them, so the shots are read and matched here; a
    // production has at most a few thousand slates.
    Statement st = db()->prepare(
        QStringLiteral("SELECT s.Slates, max(t.TakeNumber) FROM tblShot s JOIN tblTake t ON t.ShotUUID = "
                       "s.ShotUUID WHERE s.DeletedFlag = 0 AND t.DeletedFlag = 0 AND ") +
        notWildTrack().replace(QStringLiteral("ShotType"), QStringLiteral("s.ShotType")) +
        QStringLiteral(" GROUP BY s.ShotUUID"));
    // Each row holds one shot's slate text and its highest take; shots without takes drop out in
    // the join. With "12A" at take 3 and "12A, 12B" at take 5, both 12A and 12B give 5, and 13
    // gives 0.
    qint64 highest = 0;
    while (st.step()) {
        if (slatesNameSlate(st.text(0), slate))
            highest = std::max(highest, st.integer(1));
    }
    return highest;
}

bool ProductionTakes::slateExistsWhere(const QString &slate, const QString &where, const QVariantList &values)
{
    // The condition is appended after the fixed ones, which have no placeholders, so values must
    // match the question marks of where in number and order.
    Statement st = db()->prepare(QStringLiteral("SELECT Slates FROM tblShot WHERE DeletedFlag = 0 AND ") +
                                 notWildTrack() + QStringLiteral(" AND ") + where);
    st.bindAll(values);
    while (st.step()) {
        if (slatesNameSlate(st.text(0), slate))
            return true;
    }
    return false;
}

bool ProductionTakes::slateExistsIgnoreShotUUIDOnStripBoardDayUUIDForEpisodeUUID(
    const QString &slate, const QString &ignoreShotUUID, const QString &stripBoardDayUUID,
    const QString &episodeUUID)
{
    // The values follow the order of the question marks. episodeCondition appends the episode to
    // both condition and list, or to neither when it is empty, giving three values or two.
    QVariantList values{ignoreShotUUID, stripBoardDayUUID};
    const QString where = ProductionSupport::episodeCondition(
        QStringLiteral("ShotUUID <> ? AND StripBoardDayUUID = ?"), episodeUUID, values);
    return slateExistsWhere(slate, where, values);
}

bool ProductionTakes::slateExistsIgnoreShotUUIDForEpisodeUUID(const QString &slate,
                                                              const QString &ignoreShotUUID,
                                                              const QString &episodeUUID)
{
    QVariantList values{ignoreShotUUID};
    const QString where =
        ProductionSupport::episodeCondition(QStringLiteral("ShotUUID <> ?"), episodeUUID, values);
    return slateExistsWhere(slate, where, values);
}

QString ProductionTakes::nextFreeSlateForShootDayInEpisodeUUID(const QString &stripBoardDayUUID,
                                                               const QString &episodeUUID)
{
    Production &p = self();
    QVariantList values;
    const QString where =
        ProductionSupport::episodeCondition(QStringLiteral("DeletedFlag = 0"), episodeUUID, values);
    // Each slate a shot lists ("12A, 12B") can be passed over once.
    Statement st = db()->prepare(QStringLiteral("SELECT Slates FROM tblShot WHERE ") + where);
    st.bindAll(values);
    // Counts list entries by their commas: "12A, 12B" adds 2 and "13" adds 1, so the bound is 4.
    // An empty text still counts as one, which only allows a spare step.
    qint64 bound = 1;
    while (st.step())
        bound += st.text(0).count(QLatin1Char(',')) + 1;
    QString slate = p.nextSlateForShootDayInEpisodeUUID(stripBoardDayUUID, episodeUUID);
    // The start comes from the shoot day, but a slate counts as taken if the episode has it on any
    // day.
    for (qint64 step = 0; step < bound && p.slateExistsInEpisodeUUID(slate, episodeUUID); ++step)
        slate = p.nextSlateForSlateInEpisodeUUID(slate, episodeUUID);
    return slate;
}

void ProductionTakes::lastCameraRolls(RecordList<CameraRoll> &list)
{
    // Deleted rolls are left out before the highest rowid is taken, so when a type's newest roll
    // is deleted the one before it becomes current. The query gives no order, which is why the
    // list is sorted afterwards.
    retainRecords(
        db(), list,
        QStringLiteral("rowid IN (SELECT max(rowid) FROM tblCameraRoll WHERE DeletedFlag = 0 GROUP BY "
                       "CameraTypeUUID)"));
    self().sortByCameraThenRoll(list);
}

bool ProductionTakes::cameraRollUsed(const QString &cameraRollUUID)
{
    // An empty UUID counts as unused without a query, so clips that name no roll are not mistaken
    // for its users. Deleted clips do not keep a roll in use.
    return !cameraRollUUID.isEmpty() &&
           db()->scalar(QStringLiteral(
                            "SELECT count(*) FROM tblClip WHERE DeletedFlag = 0 AND CameraRollUUID = ?"),
                        {cameraRollUUID})
                   .toLongLong() > 0;
}

std::shared_ptr<CameraRoll>
ProductionTakes::cameraRollForRollNumberOfCameraType(const QString &rollNumber, const QString &cameraTypeUUID)
{
    const QString number = rollNumber.trimmed();
    if (number.isEmpty())
        return nullptr;
    // The stored number is trimmed as well as the given one, so a roll saved as " a001" is found
    // by "A001 ". The camera type must match exactly.
    return getRecordWhere<CameraRoll>(
        db(), QStringLiteral("upper(trim(RollNumber)) = upper(?) AND CameraTypeUUID = ?"),
        {number, cameraTypeUUID}, QStringLiteral("rowid"));
}
