/*
 * Declares the record of a single camera recording. It names its take, camera, roll and take
 * camera setting by UUID. Time is held in three forms: timecodes as text, start and end as
 * date-times, and the length as a real number.
 */
#pragma once

#include "platform/data/Record.h"

// One camera's recording of a take (one per run of a continuous take); clipStatus "Active", "Circle", "Hold"
// or "Ignore"; recordedTime in seconds. It hangs on its TakeCameraSetting; takeUUID and cameraUUID name the
// same take and camera.
#define CLIP_FIELDS(F)                                                                                       \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, takeUUID, TakeUUID)                                                                              \
    F(Text, cameraUUID, CameraUUID)                                                                          \
    F(Text, clipNumber, ClipNumber)                                                                          \
    F(Text, cameraRollUUID, CameraRollUUID)                                                                  \
    F(Text, soundRoll, SoundRoll)                                                                            \
    F(Text, timecodeIn, TimecodeIn)                                                                          \
    F(Text, timecodeOut, TimecodeOut)                                                                        \
    F(DateTime, startDateTime, StartDateTime)                                                                \
    F(DateTime, endDateTime, EndDateTime)                                                                    \
    F(Real, recordedTime, RecordedTime)                                                                      \
    F(Text, selectTypeUUID, SelectTypeUUID)                                                                  \
    F(Flag, mOSFlag, MOSFlag)                                                                                \
    F(Text, clipStatus, ClipStatus)                                                                          \
    F(Text, technicalComments, TechnicalComments)                                                            \
    F(Text, selectComments, SelectComments)                                                                  \
    F(Flag, tailSlate, TailSlate)                                                                            \
    F(Flag, takeComplete, TakeComplete)                                                                      \
    F(Text, takeCameraSettingUUID, TakeCameraSettingUUID)

// takeUUID and cameraUUID repeat what takeCameraSettingUUID already leads to. Code that moves a
// clip to another take or camera has to change them together, or a search by take and a search
// through the TakeCameraSetting would give different answers.
class Clip : public Record {
    // recordedTime is a field of its own beside startDateTime and endDateTime, and a recording of
    // a minute and a half is 90.0. clipStatus is matched by spelling: under QString's default
    // case-sensitive comparison "circle" does not equal "Circle".
    KORVANE_RECORD(Clip, clipUUID, ClipUUID, CLIP_FIELDS)
};
