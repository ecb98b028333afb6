#pragma once

#include "platform/data/Record.h"

// A value of the user's master FilmStockType list; a save-to-master copy carries its production twin's UUID
// as key.
#define MASTERFILMSTOCKTYPE_FIELDS(F)                                                                        \
    F(Text, scheduleSystemUserUUID, ScheduleSystemUserUUID)                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)

class MasterFilmStockType : public Record {
    KORVANE_RECORD(MasterFilmStockType, masterFilmStockTypeUUID, MasterFilmStockTypeUUID,
                   MASTERFILMSTOCKTYPE_FIELDS)
};
