/*
 * Ties an amount of credited work to one scene and one shoot day by their UUIDs, so the credit of
 * a scene shot over several days can be spread over several records.
 */
#pragma once

#include "platform/data/Record.h"

// The eighths and seconds of a scene credited to a shoot day.
#define SCENECREDITED_FIELDS(F)                                                                              \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, sceneUUID, SceneUUID)                                                                            \
    F(Text, stripBoardDayUUID, StripBoardDayUUID)                                                            \
    F(Integer, eighthsCredited, EighthsCredited)                                                             \
    F(Integer, secondsCredited, SecondsCredited)                                                             \
    F(Flag, fullyCreditedThisDay, FullyCreditedThisDay)

class SceneCredited : public Record {
    // Both amounts are whole numbers: 11 eighths stand for 1 3/8 pages. Scene's own
    // totalSecondsCredited is a real number instead.
    KORVANE_RECORD(SceneCredited, sceneCreditedUUID, SceneCreditedUUID, SCENECREDITED_FIELDS)
};
