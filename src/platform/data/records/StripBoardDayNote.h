/*
 * Ties a note to a shoot day through a record with its own key, so the link has a kind and a sort
 * order apart from the note.
 */
#pragma once

#include "platform/data/Record.h"

// A note's link to a shoot day, by kind (stripBoardNoteType 1 production, 2 editor, 3 on set).
#define STRIPBOARDDAYNOTE_FIELDS(F)                                                                          \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, stripBoardDayUUID, StripBoardDayUUID)                                                            \
    F(Text, noteUUID, NoteUUID)                                                                              \
    F(Integer, stripBoardNoteType, StripBoardNoteType)                                                       \
    F(Integer, sortOrder, SortOrder)

class StripBoardDayNote : public Record {
    // The kind is a plain Integer entry, so the range 1 to 3 is a convention that callers keep.
    KORVANE_RECORD(StripBoardDayNote, stripBoardDayNoteUUID, StripBoardDayNoteUUID, STRIPBOARDDAYNOTE_FIELDS)
};
