#pragma once

#include "platform/data/Record.h"

// A camera's line through the script of its shot: the camera's general line (no takeUUID), or one bound to
// a take.
#define CAMERALINE_FIELDS(F)                                                                                 \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, cameraUUID, CameraUUID)                                                                          \
    F(Text, takeUUID, TakeUUID)

class CameraLine : public Record {
    KORVANE_RECORD(CameraLine, cameraLineUUID, CameraLineUUID, CAMERALINE_FIELDS)
};
