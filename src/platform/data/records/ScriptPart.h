#pragma once

#include "platform/data/Record.h"

// One paragraph of a scene's script. partType: 1 scene heading, 2 action, 3 dialogue, 4 transition, 5
// dialogue set side by side, 8 general.
#define SCRIPTPART_FIELDS(F)                                                                                 \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, sceneUUID, SceneUUID)                                                                            \
    F(Text, pageNumber, PageNumber)                                                                          \
    F(Integer, pageOrder, PageOrder)                                                                         \
    F(Integer, partType, PartType)                                                                           \
    F(Text, scriptText, ScriptText)                                                                          \
    F(Text, character, Character)                                                                            \
    F(Text, characterOnly, CharacterOnly)                                                                    \
    F(Real, leftIndent, LeftIndent)                                                                          \
    F(Real, rightIndent, RightIndent)                                                                        \
    F(Integer, lines, Lines)                                                                                 \
    F(Integer, dialogueNumber, DialogueNumber)

class ScriptPart : public Record {
    KORVANE_RECORD(ScriptPart, scriptPartUUID, ScriptPartUUID, SCRIPTPART_FIELDS)
public:
    // Set on a new part once it has taken over a predecessor's UUID (kept in memory only).
    bool matchFound = false;
};
