#pragma once

#include "platform/data/records/CompleteClip.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <memory>

class Production;

using CompleteClipList = QList<std::shared_ptr<CompleteClip>>;

// The clip rows of a shoot day's log, built from its shots, takes, clips and cameras.
namespace ShootDayClips {

// The day's rows of slates (wildTracks false) or wild tracks: one per clip of each take; a take without a
// clip yet is one row with shot and take only (when includeIncomplete), a shot without takes one row with
// the shot only. In face-sheet order: by the shot's order, then take number, then camera.
CompleteClipList clipsForStripBoardDayUUID(Production &production, const QString &stripBoardDayUUID,
                                           bool wildTracks, bool includeIncomplete);
// The rows whose take is complete (cut), for the setups.
CompleteClipList completeClips(const CompleteClipList &clips);
// Conditions the clip rows of the day must meet before their records are read, tested in SQL (aliases: s the
// shot, c the clip, m its camera, cs its camera setting, r its camera roll), with their bound values. With
// clipsOnly, takes without clips and shots without takes give no row.
struct ClipRowFilter {
    QStringList conditions;
    QVariantList values;
    bool clipsOnly = false;
};
// Both kinds at once: the day's rows split into slates and wild tracks.
void loadClipsForStripBoardDayUUID(Production &production, const QString &stripBoardDayUUID,
                                   bool includeIncomplete, CompleteClipList &slates,
                                   CompleteClipList &wildTracks, const ClipRowFilter &filter = {});
// Puts the rows in the order their clips started (a row without a clip, or with an unreadable time, first);
// rows that started together keep their order.
void sortByStartDateTime(CompleteClipList &clips);
// The number of distinct slate texts among the rows.
int distinctSlates(const CompleteClipList &clips);
// One text per camera setup of the rows: "#n - Slate: s, Cam: c, Scene(s): ..." with the cameras linked to
// it ("Linked Slate: ..."). A linked camera's slate is added unless that very slate is in the text already.
QStringList setupsForClips(Production &production, const CompleteClipList &clips);
// The scene numbers of each of the shots, in the shot's order, joined by the separator, each with its
// episode ("12 (101)") in an episodic production; a few queries for all of them.
QHash<QString, QString> sceneNumbersOfShots(Production &production, const QStringList &shotUUIDs,
                                            bool episodes, const QString &separator);
// The scene numbers of a shot, ", "-separated, with their episode in an episodic production.
QString sceneNumbersForShotUUID(Production &production, const QString &shotUUID);

} // namespace ShootDayClips
