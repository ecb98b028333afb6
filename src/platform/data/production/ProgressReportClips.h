#pragma once

// The clips of the days a progress report covers, read once for the report's rolls and setups.

#include "platform/data/Record.h"

#include <QString>

class CompleteClip;
class Production;

namespace ProgressReportClips {

// The clips of every kind of shot recorded on the day, or with other units on every day of its report group,
// incomplete takes too, in the order of the face sheet. Held; given back with
// Production::releaseCompleteClipsAlsoDeleting. Nothing for a day that is not in the production.
void retainForStripBoardDayUUID(Production &production, RecordList<CompleteClip> &list,
                                const QString &stripBoardDayUUID, bool includeOtherUnits);

// The camera (sound) rolls of such clips: the day's in the order first used, then the other days', each
// once, joined by ", ".
QString rolls(const RecordList<CompleteClip> &clips, const QString &stripBoardDayUUID, bool sound);

} // namespace ProgressReportClips
