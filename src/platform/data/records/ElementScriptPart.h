/*
 * Declares the link between a breakdown element and a stretch of script text, held as a start and
 * a length with the text itself stored beside them.
 */
#pragma once

#include "platform/data/Record.h"

// A breakdown element's link to a range of a script part's text (UTF-16 positions).
#define ELEMENTSCRIPTPART_FIELDS(F)                                                                          \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, elementUUID, ElementUUID)                                                                        \
    F(Text, scriptPartUUID, ScriptPartUUID)                                                                  \
    F(Integer, rangeLocation, RangeLocation)                                                                 \
    F(Integer, rangeLength, RangeLength)                                                                     \
    F(Text, selectedText, SelectedText)

// The length counts UTF-16 units, as QString does: "red" has rangeLength 3, but a single emoji
// beyond U+FFFF has 2.
class ElementScriptPart : public Record {
    KORVANE_RECORD(ElementScriptPart, elementScriptPartUUID, ElementScriptPartUUID, ELEMENTSCRIPTPART_FIELDS)
};
