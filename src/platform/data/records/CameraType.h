/*
 * Declares a lookup record for kinds of camera that, besides title and sort order, carries a line
 * style and a line colour. CameraRoll names it through cameraTypeUUID.
 */
#pragma once

#include "platform/data/Record.h"

// A value of the production's CameraType lookup list.
#define CAMERATYPE_FIELDS(F)                                                                                 \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)                                                                         \
    F(Integer, lineStyle, LineStyle)                                                                         \
    F(Text, lineColor, LineColor)

// sortOrder matters beyond this list: CompleteClip takes its cameraOrder from it, so renumbering
// the types also changes the order of cameras within a shot.
class CameraType : public Record {
    KORVANE_RECORD(CameraType, cameraTypeUUID, CameraTypeUUID, CAMERATYPE_FIELDS)
};
