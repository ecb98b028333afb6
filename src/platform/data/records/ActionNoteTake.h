#pragma once

#include "platform/data/Record.h"

// An action note applying to one take; a note may apply to several takes, a take at most once to a note.
#define ACTIONNOTETAKE_FIELDS(F)                                                                             \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, actionNoteUUID, ActionNoteUUID)                                                                  \
    F(Text, takeUUID, TakeUUID)

class ActionNoteTake : public Record {
    KORVANE_RECORD(ActionNoteTake, actionNoteTakeUUID, ActionNoteTakeUUID, ACTIONNOTETAKE_FIELDS)
};
