#pragma once

// The questions and changes of the take tables: setups, rolls by number, a take's deletion with what hangs
// on it, and the slate checks of a slate change.
// One family of the operations of Production (Production.h), which derives from it.

#include "platform/data/Record.h"
#include "platform/data/production/ProductionFamily.h"

class CameraRoll;
class CompleteClip;

class ProductionTakes : public ProductionFamily<ProductionTakes> {
public:
    // The text of a camera's setup: given the setup (a camera's setupUUID, which names the camera of an
    // earlier slate this one continues), that camera's slate; "" for none or a camera no longer there.
    // descriptionForSetupWithCameraUUID:
    QString descriptionForSetupWithCameraUUID(const QString &setupUUID);

    // The roll with that number (letter case ignored, blanks around it too), or null for an empty number.
    // cameraRollForRollNumber:
    std::shared_ptr<CameraRoll> cameraRollForRollNumber(const QString &rollNumber);

    // Deletes the row's take with everything that hangs on it: its clips on every camera, its camera
    // links, camera lines and chosen photos, all under the delete group in one transaction. The camera
    // settings stay (other takes may share them).
    // deleteTakeUsingCompleteClip:withDeleteGroup:
    void deleteTakeUsingCompleteClipWithDeleteGroup(const CompleteClip &row, const QString &deleteGroupUUID);

    // Deletes a shot with everything made for it: its slates, takes and their clips, camera links, camera
    // lines with their parts and chosen photos, its cameras with their settings and its scene links, all
    // under the delete group in one transaction (a slate set up and left before anything was logged).
    void deleteShotWithDeleteGroup(const QString &shotUUID, const QString &deleteGroupUUID);

    // The highest take number logged under a slate text ("12A"; a shot listing several slates counts for
    // each), in every slate shot but no wild track; 0 when none.
    // maxTakeNumberForSlate:
    qint64 maxTakeNumberForSlate(const QString &slate);

    // Whether a slate other than ignoreShotUUID carries that slate text (letter case ignored) on that shoot
    // day in that episode ("" for every episode).
    // slateExists:ignoreShotUUID:onStripBoardDayUUID:forEpisodeUUID:
    bool slateExistsIgnoreShotUUIDOnStripBoardDayUUIDForEpisodeUUID(const QString &slate,
                                                                    const QString &ignoreShotUUID,
                                                                    const QString &stripBoardDayUUID,
                                                                    const QString &episodeUUID);
    // The same on any shoot day.
    // slateExists:ignoreShotUUID:forEpisodeUUID:
    bool slateExistsIgnoreShotUUIDForEpisodeUUID(const QString &slate, const QString &ignoreShotUUID,
                                                 const QString &episodeUUID);

    // The slate to propose for a new set-up of the shoot day: the day's next slate, passed over while a
    // slate of the episode has it. The search is bounded (one step more than the episode has slates), so a
    // numbering that comes round again never hangs the window; it then answers the last slate it tried.
    QString nextFreeSlateForShootDayInEpisodeUUID(const QString &stripBoardDayUUID,
                                                  const QString &episodeUUID);

protected:
    ~ProductionTakes() = default;

private:
    bool slateExistsWhere(const QString &slate, const QString &where, const QVariantList &values);

public:
    // ---- camera rolls ----
    // lastCameraRolls: the current roll of each camera type (the one added last), in camera-type order.
    void lastCameraRolls(RecordList<CameraRoll> &list);
    // cameraRollUsed: whether any clip names the roll.
    bool cameraRollUsed(const QString &cameraRollUUID);
    // The roll of that camera type with that number, letter case and blanks around it ignored; null for
    // none.
    std::shared_ptr<CameraRoll> cameraRollForRollNumberOfCameraType(const QString &rollNumber,
                                                                    const QString &cameraTypeUUID);
};
