#pragma once

#include "platform/data/Record.h"

// A note written by a participant about a record (entityUUID).
#define NOTE_FIELDS(F)                                                                                       \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, entityUUID, EntityUUID)                                                                          \
    F(Text, note, Note)                                                                                      \
    F(Text, noteOwnerUUID, NoteOwnerUUID)                                                                    \
    F(Text, participantUUID, ParticipantUUID)                                                                \
    F(Flag, privateFlag, PrivateFlag)                                                                        \
    F(Text, textColor, TextColor)                                                                            \
    F(DateTime, createdDate, CreatedDate)                                                                    \
    F(Integer, sortOrder, SortOrder)

class Note : public Record {
    KORVANE_RECORD(Note, noteUUID, NoteUUID, NOTE_FIELDS)
};
