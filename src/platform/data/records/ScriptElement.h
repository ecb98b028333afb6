/*
 * Describes how a kind of script paragraph is laid out: its indents, its alignment and the blank
 * space before it.
 */
#pragma once

#include "platform/data/Record.h"

// One paragraph format of the production (indents in inches from the page edge).
#define SCRIPTELEMENT_FIELDS(F)                                                                              \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, elementType, ElementType)                                                                        \
    F(Integer, partType, PartType)                                                                           \
    F(Real, leftIndent, LeftIndent)                                                                          \
    F(Real, rightIndent, RightIndent)                                                                        \
    F(Integer, linesBeforeText, LinesBeforeText)                                                             \
    F(Integer, alignment, Alignment)

class ScriptElement : public Record {
    // Indents are real numbers, so 1.5 inches can be held, while the space before the text is
    // counted in whole lines. ScriptPart has its own partType, leftIndent and rightIndent fields
    // and no field that refers to this record.
    KORVANE_RECORD(ScriptElement, scriptElementUUID, ScriptElementUUID, SCRIPTELEMENT_FIELDS)
};
