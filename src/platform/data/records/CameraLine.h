#pragma once

#include "platform/data/Record.h"
#include "platform/data/records/CameraLinePart.h"

// A camera's line through the script of its shot: the camera's general line (no takeUUID), or one bound to
// a take.
#define CAMERALINE_FIELDS(F)                                                                                 \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, cameraUUID, CameraUUID)                                                                          \
    F(Text, takeUUID, TakeUUID)

class CameraLine : public Record {
    KORVANE_RECORD(CameraLine, cameraLineUUID, CameraLineUUID, CAMERALINE_FIELDS)
public:
    // The line's parts, in memory: read from the file on first use (in the order they were stored), then kept
    // in step by whoever changes them (a part inserted is appended, a part deleted removed). Every holder of
    // the line shares this one list, since a held record is one object.
    RecordList<CameraLinePart> &cameraLineParts();
    // Reads the parts from the file again (after a write that failed and rolled back).
    void reloadCameraLineParts();

private:
    RecordList<CameraLinePart> cameraLineParts_;
    bool cameraLinePartsRead_ = false;
};
