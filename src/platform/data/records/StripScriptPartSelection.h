#pragma once

#include "platform/data/Record.h"

// A range of a strip script part's text (UTF-16 positions).
#define STRIPSCRIPTPARTSELECTION_FIELDS(F)                                                                   \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, stripScriptPartUUID, StripScriptPartUUID)                                                        \
    F(Integer, rangeLocation, RangeLocation)                                                                 \
    F(Integer, rangeLength, RangeLength)                                                                     \
    F(Text, selectedText, SelectedText)

class StripScriptPartSelection : public Record {
    KORVANE_RECORD(StripScriptPartSelection, stripScriptPartSelectionUUID, StripScriptPartSelectionUUID,
                   STRIPSCRIPTPARTSELECTION_FIELDS)
public:
    // The range covers the part's whole text (kept in memory only, by the script view's selection list).
    bool fullTextSelected = false;
};
