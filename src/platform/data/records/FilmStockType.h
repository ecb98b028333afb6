/*
 * Declares a lookup record for film stocks. A CameraRoll holds its key in filmStockTypeUUID and
 * not its title, so a new title also applies to rolls already linked.
 */
#pragma once

#include "platform/data/Record.h"

// A value of the production's FilmStockType lookup list.
#define FILMSTOCKTYPE_FIELDS(F)                                                                              \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)

class FilmStockType : public Record {
    KORVANE_RECORD(FilmStockType, filmStockTypeUUID, FilmStockTypeUUID, FILMSTOCKTYPE_FIELDS)
};
