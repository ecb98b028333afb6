#pragma once

#include "platform/data/Record.h"

// A note on the action of a script part, linked to words of the part's text. changeType 1 is an action note,
// 2 an omitted action, -1 the record of a script part's earlier text (note: the old text, linkWord: the new).
// includeOnLinedScriptFlag: printed on the lined script; splitAtY: the height of a drawn note's upper band.
#define ACTIONNOTE_FIELDS(F)                                                                                 \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, scriptPartUUID, ScriptPartUUID)                                                                  \
    F(Integer, changeType, ChangeType)                                                                       \
    F(Text, note, Note)                                                                                      \
    F(Text, linkWord, LinkWord)                                                                              \
    F(Integer, linkWordPosition, LinkWordPosition)                                                           \
    F(Integer, linkWordRangeLocation, LinkWordRangeLocation)                                                 \
    F(Integer, linkWordRangeLength, LinkWordRangeLength)                                                     \
    F(Integer, firstShotFlag, FirstShotFlag)                                                                 \
    F(Integer, scriptPartVersion, ScriptPartVersion)                                                         \
    F(Integer, includeOnLinedScriptFlag, IncludeOnLinedScriptFlag)                                           \
    F(Integer, splitAtY, SplitAtY)

class ActionNote : public Record {
    KORVANE_RECORD(ActionNote, actionNoteUUID, ActionNoteUUID, ACTIONNOTE_FIELDS)
};
