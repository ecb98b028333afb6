#pragma once

#include "platform/data/Record.h"

// A slate (shotType "Regular" or "Retake") or wild track ("Wild Track") logged on a shoot day. The scenes it
// covers are its ShotScene records (sceneUUID is the scene it was first made for, kept for old files). A wild
// track's zone is an index into the zones its editor offers.
#define SHOT_FIELDS(F)                                                                                       \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, sceneUUID, SceneUUID)                                                                            \
    F(Text, stripBoardDayUUID, StripBoardDayUUID)                                                            \
    F(Text, slates, Slates)                                                                                  \
    F(Text, shotType, ShotType)                                                                              \
    F(Text, description, Description)                                                                        \
    F(Integer, sortOrder, SortOrder)                                                                         \
    F(Text, cameraTypeUUID, CameraTypeUUID)                                                                  \
    F(Text, episodeUUID, EpisodeUUID)                                                                        \
    F(Integer, wildTrackZone, WildTrackZone)

class Shot : public Record {
    KORVANE_RECORD(Shot, shotUUID, ShotUUID, SHOT_FIELDS)
public:
    // The stored shot types.
    static QString regular() { return QStringLiteral("Regular"); }
    static QString retake() { return QStringLiteral("Retake"); }
    static QString wildTrack() { return QStringLiteral("Wild Track"); }
    // Only "Wild Track", in any letter case, is a wild track; every other type is a slate.
    static bool isWildTrackType(const QString &type)
    {
        return type.compare(wildTrack(), Qt::CaseInsensitive) == 0;
    }
    bool isWildTrack() const { return isWildTrackType(shotType()); }
};
