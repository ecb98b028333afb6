#pragma once

#include "platform/data/Record.h"

// One camera's recording of a take.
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
    F(Integer, recordedTime, RecordedTime)                                                                   \
    F(Text, selectTypeUUID, SelectTypeUUID)                                                                  \
    F(Flag, mOSFlag, MOSFlag)                                                                                \
    F(Integer, clipStatus, ClipStatus)                                                                       \
    F(Text, technicalComments, TechnicalComments)                                                            \
    F(Text, selectComments, SelectComments)                                                                  \
    F(Flag, tailSlate, TailSlate)                                                                            \
    F(Flag, takeComplete, TakeComplete)

class Clip : public Record {
    KORVANE_RECORD(Clip, clipUUID, ClipUUID, CLIP_FIELDS)
};
