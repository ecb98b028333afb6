#pragma once

#include "platform/data/Record.h"

// The link of a take and one camera's setting: the camera setting that camera used in that take.
#define TAKECAMERASETTING_FIELDS(F)                                                                          \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, takeUUID, TakeUUID)                                                                              \
    F(Text, cameraSettingUUID, CameraSettingUUID)

class TakeCameraSetting : public Record {
    KORVANE_RECORD(TakeCameraSetting, takeCameraSettingUUID, TakeCameraSettingUUID, TAKECAMERASETTING_FIELDS)
};
