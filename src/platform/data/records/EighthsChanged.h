/*
 * Declares a log record for one change of a scene's length: its size and kind, how it was made,
 * and the shoot day, script revision and episode it belongs to. sceneNumber is stored beside
 * sceneUUID, so an entry can be read without looking up the scene.
 */
#pragma once

#include "platform/data/Record.h"

// One change of a scene's length. changeType: 1 added or included, 2 deleted or omitted, 3 grew, 4 shrank;
// eighths is never negative; method "M" for commands, "I" for imports.
#define EIGHTHSCHANGED_FIELDS(F)                                                                             \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, sceneUUID, SceneUUID)                                                                            \
    F(Text, sceneNumber, SceneNumber)                                                                        \
    F(Integer, changeType, ChangeType)                                                                       \
    F(Integer, eighths, Eighths)                                                                             \
    F(Text, method, Method)                                                                                  \
    F(Text, stripBoardDayUUID, StripBoardDayUUID)                                                            \
    F(Date, changeDate, ChangeDate)                                                                          \
    F(Text, scriptRevisionUUID, ScriptRevisionUUID)                                                          \
    F(Text, episodeUUID, EpisodeUUID)

// As eighths has no sign, changeType gives the direction: a scene going from 12 eighths to 9 is
// changeType 4 with eighths 3. A net total adds types 1 and 3 and subtracts types 2 and 4.
class EighthsChanged : public Record {
    KORVANE_RECORD(EighthsChanged, eighthsChangedUUID, EighthsChangedUUID, EIGHTHSCHANGED_FIELDS)
};
