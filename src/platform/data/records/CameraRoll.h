/*
 * Declares the camera roll record as a field list handed to KORVANE_RECORD. The camera type and
 * film stock are held as UUIDs, so their titles have to be looked up.
 */
#pragma once

#include "platform/data/Record.h"

// A roll (card, magazine) of a camera type, numbered by the user.
#define CAMERAROLL_FIELDS(F)                                                                                 \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, cameraTypeUUID, CameraTypeUUID)                                                                  \
    F(Text, rollNumber, RollNumber)                                                                          \
    F(Text, filmStockTypeUUID, FilmStockTypeUUID)                                                            \
    F(Text, processingNotes, ProcessingNotes)

// rollNumber is Text, so "A001" keeps its letter and leading zeros, but a plain text comparison
// puts "10" before "9".
class CameraRoll : public Record {
    KORVANE_RECORD(CameraRoll, cameraRollUUID, CameraRollUUID, CAMERAROLL_FIELDS)
};
