#pragma once

#include "platform/data/Record.h"

// A drawn piece of a camera line: where it starts (a script part and a fraction of that part's height, and
// yStart, its y in the lining column when it was placed: for ordering only, since a later layout moves the
// script), its line type (1 on camera, 2 off camera, 3 dirty, 4 end line, 5 X axis, 6/7 take start/end, 8/9
// don't-use start/end, 11/12 eye line left/right, 13 wild track, 14/15 left/right hand, 16/17 left/right
// turn), the scenes it runs from or into, an optional link to a point of a script part, and for a mark bound
// to a take, that take (takeNumber is the take's number, written with the take).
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
    F(Integer, linkAtY, LinkAtY)                                                                             \
    F(Integer, yStart, YStart)                                                                               \
    F(Text, takeUUID, TakeUUID)                                                                              \
    F(Text, sceneUUID, SceneUUID)

class CameraLinePart : public Record {
    KORVANE_RECORD(CameraLinePart, cameraLinePartUUID, CameraLinePartUUID, CAMERALINEPART_FIELDS)
public:
    // copy: a new part, not stored, with every field of this one (not its key).
    std::shared_ptr<CameraLinePart> copy() const
    {
        auto part = std::make_shared<CameraLinePart>();
        copyFieldsTo(*part);
        return part;
    }
    // sortByYStart: by yStart; parts at the same y keep their order (use with std::stable_sort).
    static bool sortByYStart(const std::shared_ptr<CameraLinePart> &a,
                             const std::shared_ptr<CameraLinePart> &b)
    {
        return a->yStart() < b->yStart();
    }
};
