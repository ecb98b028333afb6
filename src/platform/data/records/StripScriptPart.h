#pragma once

#include "platform/data/Record.h"
#include "platform/data/records/StripScriptPartSelection.h"

// A script part on a strip (with its text selections).
#define STRIPSCRIPTPART_FIELDS(F)                                                                            \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, stripUUID, StripUUID)                                                                            \
    F(Text, scriptPartUUID, ScriptPartUUID)                                                                  \
    F(Text, sceneUUID, SceneUUID)                                                                            \
    F(Text, sceneNoteUUID, SceneNoteUUID)

class StripScriptPart : public Record {
    KORVANE_RECORD(StripScriptPart, stripScriptPartUUID, StripScriptPartUUID, STRIPSCRIPTPART_FIELDS)
public:
    // The text ranges of the part this entry stands for (kept in memory only): the user's selection in a
    // script view, or the places a search matched.
    RecordList<StripScriptPartSelection> scriptPartSelections;
};
