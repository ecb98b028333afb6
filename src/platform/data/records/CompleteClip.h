#pragma once

#include "platform/data/Record.h"

class Camera;
class CameraRoll;
class CameraSetting;
class Clip;
class Production;
class Shot;
class ShotScene;
class Slate;
class StripBoardDay;
class Take;
class TakeCameraSetting;

// One row of a take table: one camera's clip of one take (or one run of a continuous take), joined with its
// shot, slate, take, camera, camera setting, roll and shoot day. Never stored. A shot with a take and no
// camera yet is one row with shot and take only; camera, cameraSetting, takeCameraSetting, clip and
// cameraRoll may be missing. Rows filled by the production hold each record they name (handed back with
// Production::releaseCompleteClipsAlsoDeleting); rows built by a window hold nothing of their own.
class CompleteClip {
public:
    CompleteClip() : completeClipUUID(Record::newUUID()) {}

    // The key of the row within its list (the cell identifiers name it).
    QString completeClipUUID;

    std::shared_ptr<Shot> shot;
    std::shared_ptr<Slate> slate;
    std::shared_ptr<Take> take;
    std::shared_ptr<Camera> camera;
    std::shared_ptr<CameraSetting> cameraSetting;
    std::shared_ptr<TakeCameraSetting> takeCameraSetting;
    std::shared_ptr<Clip> clip;
    std::shared_ptr<CameraRoll> cameraRoll;
    std::shared_ptr<StripBoardDay> shootDay;
    RecordList<ShotScene> shotScenes;
    // The production the row was filled from; null for a row a window built.
    Production *production = nullptr;

    // The order of the row's camera among the shot's cameras (its camera type's sort order) and of its clip
    // among the clips of its take and camera (the order they were made in: runs in run order).
    qint64 cameraOrder = 0;
    qint64 clipOrder = 0;

    // For reports: the shot's scene numbers ("12, 12A") and the camera setup's number.
    QString sceneNumbers;
    qint64 setupNumber = 0;

    // setCameraSetting:
    void setCameraSetting(const std::shared_ptr<CameraSetting> &setting) { cameraSetting = setting; }
    void setCameraRoll(const std::shared_ptr<CameraRoll> &roll) { cameraRoll = roll; }
};
