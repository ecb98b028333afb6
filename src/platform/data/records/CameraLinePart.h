#pragma once

#include "platform/data/Record.h"

// A drawn piece of a camera line: where it starts (a script part and a fraction of that part's height), its
// line type (1 straight, 2 squiggle, 3 straight with squiggle, 4 stop, 5 X axis, 6/7 take start/end, 8/9
// don't-use start/end, 11/12 eye line left/right, 13 wild track), the scenes it runs from or into, and an
// optional link to another script part at a point.
#define CAMERALINEPART_FIELDS(F)                                                                             \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, cameraLineUUID, CameraLineUUID)                                                                  \
    F(Text, scriptPartUUIDStart, ScriptPartUUIDStart)                                                        \
    F(Real, scriptPartPercentage, ScriptPartPercentage)                                                      \
    F(Integer, lineType, LineType)                                                                           \
    F(Integer, takeNumber, TakeNumber)                                                                       \
    F(Text, extendedFromSceneUUID, ExtendedFromSceneUUID)                                                    \
    F(Text, extendedIntoSceneUUID, ExtendedIntoSceneUUID)                                                    \
    F(Text, linkScriptPartUUID, LinkScriptPartUUID)                                                          \
    F(Integer, linkAtX, LinkAtX)                                                                             \
    F(Integer, linkAtY, LinkAtY)

class CameraLinePart : public Record {
    KORVANE_RECORD(CameraLinePart, cameraLinePartUUID, CameraLinePartUUID, CAMERALINEPART_FIELDS)
};
