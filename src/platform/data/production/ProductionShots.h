#pragma once

// The shots of a production's scenes with their takes and the takes' clips.
// One family of the operations of Production (Production.h), which derives from it.

#include "platform/data/Record.h"
#include "platform/data/production/ProductionFamily.h"

class Production;
class Clip;
class Shot;
class Take;

class ProductionShots : public ProductionFamily<ProductionShots> {
public:
    // ---- Shot, Take, Clip ----
    void retainShotsForSceneUUID(RecordList<Shot> &list, const QString &sceneUUID);
    void retainShotsForStripBoardDayUUID(RecordList<Shot> &list, const QString &stripBoardDayUUID);
    void retainShotForUUID(RecordList<Shot> &list, const QString &shotUUID);
    void releaseShotsAlsoDeleting(RecordList<Shot> &list, bool alsoDeleting);
    std::shared_ptr<Shot> getShotForUUID(const QString &uuid);
    bool anyShotsForSceneUUIDExceptForShotUUID(const QString &sceneUUID, const QString &shotUUID);
    bool anyShotsForSceneUUIDExceptShotUUID(const QString &sceneUUID, const QString &shotUUID);
    // Whether takes are lined on the scene: a take is logged on one of its shots (camera lines are drawn
    // for logged takes only).
    bool anyCameraLinesForSceneUUID(const QString &sceneUUID);
    void retainTakesForShotUUID(RecordList<Take> &list, const QString &shotUUID);
    void retainTakeForUUID(RecordList<Take> &list, const QString &takeUUID);
    void releaseTakesAlsoDeleting(RecordList<Take> &list, bool alsoDeleting);
    std::shared_ptr<Take> getTakeForUUID(const QString &uuid);
    qint64 maxTakeNumberForShotUUID(const QString &shotUUID);
    void retainClipsForTakeUUID(RecordList<Clip> &list, const QString &takeUUID);
    void releaseClipsAlsoDeleting(RecordList<Clip> &list, bool alsoDeleting);
    std::shared_ptr<Clip> getClipForUUID(const QString &uuid);

protected:
    ~ProductionShots() = default;
};
