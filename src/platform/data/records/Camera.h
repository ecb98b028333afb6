#pragma once

#include "platform/data/Record.h"

// A camera of a shot: its body (cameraTypeUUID, with the body's title copied into cameraTypeTitle), its
// mode, and the camera whose heading it shares in reports.
#define CAMERA_FIELDS(F)                                                                                     \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, shotUUID, ShotUUID)                                                                              \
    F(Text, slateUUID, SlateUUID)                                                                            \
    F(Text, cameraTypeUUID, CameraTypeUUID)                                                                  \
    F(Text, cameraTypeTitle, CameraTypeTitle)                                                                \
    F(Text, shareHeadingWithCameraUUID, ShareHeadingWithCameraUUID)                                          \
    F(Text, cameraModeTypeUUID, CameraModeTypeUUID)                                                          \
    F(Text, setupUUID, SetupUUID)

class Camera : public Record {
    KORVANE_RECORD(Camera, cameraUUID, CameraUUID, CAMERA_FIELDS)
};
