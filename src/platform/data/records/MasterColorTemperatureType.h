#pragma once

#include "platform/data/Record.h"

// A value of the user's master ColorTemperatureType list; a save-to-master copy carries its production twin's
// UUID as key.
#define MASTERCOLORTEMPERATURETYPE_FIELDS(F)                                                                 \
    F(Text, scheduleSystemUserUUID, ScheduleSystemUserUUID)                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)

class MasterColorTemperatureType : public Record {
    KORVANE_RECORD(MasterColorTemperatureType, masterColorTemperatureTypeUUID, MasterColorTemperatureTypeUUID,
                   MASTERCOLORTEMPERATURETYPE_FIELDS)
};
