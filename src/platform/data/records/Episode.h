/*
 * Declares the episode record with its number, title, unit, script manager and watermark.
 * Character and EighthsChanged refer to it by episodeUUID, and an empty episodeUUID on a Character
 * stands for the whole series, not a lost link.
 */
#pragma once

#include "platform/data/Record.h"

// An episode of an episodic production (a single production has one).
#define EPISODE_FIELDS(F)                                                                                    \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, episodeNumber, EpisodeNumber)                                                                    \
    F(Text, title, Title)                                                                                    \
    F(Text, unitUUID, UnitUUID)                                                                              \
    F(Integer, sortOrder, SortOrder)                                                                         \
    F(Flag, showUnscheduledStripsFlag, ShowUnscheduledStripsFlag)                                            \
    F(Text, scriptManagerParticipantUUID, ScriptManagerParticipantUUID)                                      \
    F(Text, watermark, Watermark)

// episodeNumber is Text, so "101A" fits; sortOrder gives a numeric order, where plain text would
// put "10" before "2".
class Episode : public Record {
    KORVANE_RECORD(Episode, episodeUUID, EpisodeUUID, EPISODE_FIELDS)
};
