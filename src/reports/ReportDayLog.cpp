/*
 * Makes the complete clips of a shoot day available to a log as rows it owns, either copied from
 * rows the caller has read or retained from the production.
 */
#include "reports/ReportDayLog.h"

#include "platform/data/RecordHold.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotScene.h"
#include "platform/data/records/Slate.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakeCameraSetting.h"

std::shared_ptr<CompleteClip> heldCopy(const CompleteClip &row)
{
    const auto hold = [](const auto &record) {
        if (record)
            holdRecord(record);
    };
    auto copy = std::make_shared<CompleteClip>(row);
    // Copying the row copies pointers but takes no holds. Each record is therefore held once more
    // here, so that giving back both the copy and its source balances.
    if (copy->production) {
        hold(copy->shot);
        hold(copy->slate);
        hold(copy->shootDay);
        hold(copy->take);
        hold(copy->takeCameraSetting);
        hold(copy->cameraSetting);
        hold(copy->camera);
        hold(copy->clip);
        hold(copy->cameraRoll);
        for (const auto &scene : std::as_const(copy->shotScenes))
            hold(scene);
    }
    return copy;
}

void retainDayClips(Production &production, RecordList<CompleteClip> &list, const StripBoardDay &day,
                    const RecordList<CompleteClip> *read)
{
    // Copies are appended after what the list already contains, so the caller's rows stay
    // untouched and its own to release.
    if (read) {
        list.reserve(list.size() + read->size());
        for (const auto &row : *read)
            list.append(heldCopy(*row));
    } else
        production.retainCompleteClips(list, {.stripBoardDayUUID = day.stripBoardDayUUID()});
}
