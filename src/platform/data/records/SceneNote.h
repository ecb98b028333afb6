/*
 * Joins a note to a scene by holding the UUIDs of both, with a kind and a sort position that
 * belong to the link and not to the note.
 */
#pragma once

#include "platform/data/Record.h"

// A note's link to a scene, by kind (sceneNoteType 1 to 8).
#define SCENENOTE_FIELDS(F)                                                                                  \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, sceneUUID, SceneUUID)                                                                            \
    F(Text, noteUUID, NoteUUID)                                                                              \
    F(Integer, sceneNoteType, SceneNoteType)                                                                 \
    F(Integer, sortOrder, SortOrder)

class SceneNote : public Record {
    // sceneNoteType is a plain integer field, so the range of kinds is a rule for the code that
    // sets it.
    KORVANE_RECORD(SceneNote, sceneNoteUUID, SceneNoteUUID, SCENENOTE_FIELDS)
};
