/*
 * Puts a strip on a day by reference: the placement has its own key and sort order, and names the
 * strip only through stripUUID.
 */
#pragma once

#include "platform/data/Record.h"

// A strip placed on a shoot day of a unit's block (a scene strip or a blank block).
#define STRIPBOARDDAYSTRIP_FIELDS(F)                                                                         \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, unitUUID, UnitUUID)                                                                              \
    F(Text, stripBoardUUID, StripBoardUUID)                                                                  \
    F(Text, stripBoardDayUUID, StripBoardDayUUID)                                                            \
    F(Text, stripUUID, StripUUID)                                                                            \
    F(Integer, stripType, StripType)                                                                         \
    F(Integer, sortOrder, SortOrder)

// Unit and board are held here as well as on StripBoardDay. Code that points a placement at a day
// of another board has to set them too, or the two records disagree.
class StripBoardDayStrip : public Record {
    KORVANE_RECORD(StripBoardDayStrip, stripBoardDayStripUUID, StripBoardDayStripUUID,
                   STRIPBOARDDAYSTRIP_FIELDS)
};
