/*
 * Describes one take of a shot, with its number, type, note and start and end. TakeCameraSetting
 * and TakePhoto hang further data on it through takeUUID.
 */
#pragma once

#include "platform/data/Record.h"

// A take of a shot.
#define TAKE_FIELDS(F)                                                                                       \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, shotUUID, ShotUUID)                                                                              \
    F(Integer, takeNumber, TakeNumber)                                                                       \
    F(Text, displayTakeNumber, DisplayTakeNumber)                                                            \
    F(Text, takeTypeUUID, TakeTypeUUID)                                                                      \
    F(DateTime, startDateTime, StartDateTime)                                                                \
    F(Text, takeNote, TakeNote)                                                                              \
    F(Flag, vFXFlag, VFXFlag)                                                                                \
    F(DateTime, endDateTime, EndDateTime)

class Take : public Record {
    // The two spellings of a field differ only in the first letter, hence vFXFlag beside VFXFlag.
    // The number and its display text are separate fields, so setting takeNumber to 3 does not by
    // itself say what displayTakeNumber holds.
    KORVANE_RECORD(Take, takeUUID, TakeUUID, TAKE_FIELDS)
};
