/*
 * Loads a camera line's parts on first use and holds them until the next reload.
 */
#include "platform/data/records/CameraLine.h"

#include "platform/data/RecordQueries.h"

RecordList<CameraLinePart> &CameraLine::cameraLineParts()
{
    if (!cameraLinePartsRead_)
        reloadCameraLineParts();
    return cameraLineParts_;
}

void CameraLine::reloadCameraLineParts()
{
    releaseRecords(cameraLineParts_, false);
    cameraLineParts_.clear();
    // Set before the early return, so parts added to an unstored line are not cleared by the next
    // access.
    cameraLinePartsRead_ = true;
    const auto db = database();
    if (!db || !isInDatabase())
        return;
    retainRecords(db, cameraLineParts_, QStringLiteral("CameraLineUUID = ?"), {cameraLineUUID()},
                  QStringLiteral("rowid"));
}
