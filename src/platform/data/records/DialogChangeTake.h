#pragma once

#include "platform/data/Record.h"

// A dialogue change applying to one take; a change may apply to several takes, a take at most once to a
// change.
#define DIALOGCHANGETAKE_FIELDS(F)                                                                           \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, dialogChangeUUID, DialogChangeUUID)                                                              \
    F(Text, takeUUID, TakeUUID)

class DialogChangeTake : public Record {
    KORVANE_RECORD(DialogChangeTake, dialogChangeTakeUUID, DialogChangeTakeUUID, DIALOGCHANGETAKE_FIELDS)
};
