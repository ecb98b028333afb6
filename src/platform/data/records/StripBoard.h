/*
 * Declares the strip board record from one field list that is handed to KORVANE_RECORD; the class
 * body has no code of its own. Other records point at a board through stripBoardUUID, and the
 * board in turn holds its unit, calendar and phase as UUID text.
 */
#pragma once

#include "platform/data/Record.h"

// A unit's strip board (its schedule of shoot days).
#define STRIPBOARD_FIELDS(F)                                                                                 \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, unitUUID, UnitUUID)                                                                              \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)                                                                         \
    F(Flag, activeFlag, ActiveFlag)                                                                          \
    F(Flag, approvedFlag, ApprovedFlag)                                                                      \
    F(Flag, accountingFlag, AccountingFlag)                                                                  \
    F(Text, calendarUUID, CalendarUUID)                                                                      \
    F(Text, phaseUUID, PhaseUUID)

class StripBoard : public Record {
    // The board's own key is named here in both spellings and is absent from the list.
    // STRIPBOARD_FIELDS goes in without parentheses, so the preprocessor leaves it unexpanded
    // until it is followed by an argument for F.
    KORVANE_RECORD(StripBoard, stripBoardUUID, StripBoardUUID, STRIPBOARD_FIELDS)
};
