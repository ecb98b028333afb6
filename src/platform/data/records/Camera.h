#pragma once

#include "platform/data/Record.h"

// A camera of a shot: its body (cameraTypeUUID, with the body's title copied into cameraTypeTitle), its
// mode, the camera whose heading it shares in reports, and its own line colour (a colour string; "" draws
// in the body's lineColor).
#define CAMERA_FIELDS(F)                                                                                     \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, shotUUID, ShotUUID)                                                                              \
    F(Text, slateUUID, SlateUUID)                                                                            \
    F(Text, cameraTypeUUID, CameraTypeUUID)                                                                  \
    F(Text, cameraTypeTitle, CameraTypeTitle)                                                                \
    F(Text, shareHeadingWithCameraUUID, ShareHeadingWithCameraUUID)                                          \
    F(Text, cameraModeTypeUUID, CameraModeTypeUUID)                                                          \
    F(Text, setupUUID, SetupUUID)                                                                            \
    F(Text, lineColor, LineColor)

class Camera : public Record {
    KORVANE_RECORD(Camera, cameraUUID, CameraUUID, CAMERA_FIELDS)
};
