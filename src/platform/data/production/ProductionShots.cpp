#include "platform/data/production/ProductionShots.h"

#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/production/ProductionSupport.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotScene.h"
#include "platform/data/records/Take.h"

namespace {

// The shots that cover a scene (one ? for the scene's UUID): those with a ShotScene of it.
QString shotsOfScene()
{
    return QStringLiteral(
        "ShotUUID IN (SELECT ShotUUID FROM tblShotScene WHERE DeletedFlag = 0 AND SceneUUID = ?)");
}

} // namespace

void ProductionShots::retainShotsForSceneUUID(RecordList<Shot> &list, const QString &sceneUUID)
{
    retainRecords(db(), list, shotsOfScene(), {sceneUUID}, QStringLiteral("SortOrder"));
}

void ProductionShots::retainShotsForStripBoardDayUUID(RecordList<Shot> &list,
                                                      const QString &stripBoardDayUUID)
{
    retainRecords(db(), list, QStringLiteral("StripBoardDayUUID = ?"), {stripBoardDayUUID},
                  QStringLiteral("SortOrder"));
}

void ProductionShots::retainShotForUUID(RecordList<Shot> &list, const QString &shotUUID)
{
    retainRecords(db(), list, QStringLiteral("ShotUUID = ?"), {shotUUID});
}

void ProductionShots::releaseShotsAlsoDeleting(RecordList<Shot> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

std::shared_ptr<Shot> ProductionShots::getShotForUUID(const QString &uuid)
{
    return getRecordForUUID<Shot>(db(), uuid);
}

bool ProductionShots::anyShotsForSceneUUIDExceptForShotUUID(const QString &sceneUUID, const QString &shotUUID)
{
    return anyShotsForSceneUUIDExceptShotUUID(sceneUUID, shotUUID);
}

bool ProductionShots::anyShotsForSceneUUIDExceptShotUUID(const QString &sceneUUID, const QString &shotUUID)
{
    return anyRecords<Shot>(db(), shotsOfScene() + QStringLiteral(" AND ShotUUID <> ?"),
                            {sceneUUID, shotUUID});
}

bool ProductionShots::anyCameraLinesForSceneUUID(const QString &sceneUUID)
{
    return anyRecords<Take>(
        db(),
        QStringLiteral("ShotUUID IN (SELECT ShotUUID FROM tblShot WHERE DeletedFlag = 0 AND %1)")
            .arg(shotsOfScene()),
        {sceneUUID});
}

void ProductionShots::retainTakesForShotUUID(RecordList<Take> &list, const QString &shotUUID)
{
    retainRecords(db(), list, QStringLiteral("ShotUUID = ?"), {shotUUID}, QStringLiteral("TakeNumber"));
}

void ProductionShots::retainTakeForUUID(RecordList<Take> &list, const QString &takeUUID)
{
    retainRecords(db(), list, QStringLiteral("TakeUUID = ?"), {takeUUID});
}

void ProductionShots::releaseTakesAlsoDeleting(RecordList<Take> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

std::shared_ptr<Take> ProductionShots::getTakeForUUID(const QString &uuid)
{
    return getRecordForUUID<Take>(db(), uuid);
}

qint64 ProductionShots::maxTakeNumberForShotUUID(const QString &shotUUID)
{
    return maxOfColumn<Take>(db(), QStringLiteral("TakeNumber"), QStringLiteral("ShotUUID = ?"), {shotUUID});
}

void ProductionShots::retainClipsForTakeUUID(RecordList<Clip> &list, const QString &takeUUID)
{
    retainRecords(db(), list, QStringLiteral("TakeUUID = ?"), {takeUUID}, QStringLiteral("ClipNumber"));
}

void ProductionShots::releaseClipsAlsoDeleting(RecordList<Clip> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

std::shared_ptr<Clip> ProductionShots::getClipForUUID(const QString &uuid)
{
    return getRecordForUUID<Clip>(db(), uuid);
}
