#pragma once

#include "platform/data/Record.h"

// A change to the dialogue of a script part: changeType 2 omitted, 3 inserted, -1 the record of
// a part's earlier text (dialog: the old text, linkWord: the new). linkWordPosition places an insertion
// before (1 or 3) or after (2) the linked words. splitAtY and characterNameWidth: the height of a drawn
// change's upper band and the width of its speaker's name, in points.
#define DIALOGCHANGE_FIELDS(F)                                                                               \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, scriptPartUUID, ScriptPartUUID)                                                                  \
    F(Integer, changeType, ChangeType)                                                                       \
    F(Text, characterName, CharacterName)                                                                    \
    F(Text, dialog, Dialog)                                                                                  \
    F(Text, linkWord, LinkWord)                                                                              \
    F(Integer, linkWordPosition, LinkWordPosition)                                                           \
    F(Integer, linkWordRangeLocation, LinkWordRangeLocation)                                                 \
    F(Integer, linkWordRangeLength, LinkWordRangeLength)                                                     \
    F(Integer, includeOnLinedScriptFlag, IncludeOnLinedScriptFlag)                                           \
    F(Integer, scriptPartVersion, ScriptPartVersion)                                                         \
    F(Integer, splitAtY, SplitAtY)                                                                           \
    F(Integer, characterNameWidth, CharacterNameWidth)

class DialogChange : public Record {
    KORVANE_RECORD(DialogChange, dialogChangeUUID, DialogChangeUUID, DIALOGCHANGE_FIELDS)
};
