/*
 * Describes one imported version of an episode's script; the scenes themselves are not listed here
 * but point back to it through their scriptRevisionUUID.
 */
#pragma once

#include "platform/data/Record.h"

// A script revision: the scenes of one import, in import order.
#define SCRIPTREVISION_FIELDS(F)                                                                             \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, episodeUUID, EpisodeUUID)                                                                        \
    F(Text, title, Title)                                                                                    \
    F(Integer, importOrder, ImportOrder)                                                                     \
    F(Date, revisionDate, RevisionDate)                                                                      \
    F(Date, importDate, ImportDate)                                                                          \
    F(Text, color, Color)                                                                                    \
    F(Text, description, Description)                                                                        \
    F(Text, watermark, Watermark)

class ScriptRevision : public Record {
    // The revision's own date and the date of its import are separate fields. Both hold a date
    // without a time, so two imports on the same day cannot be told apart by importDate;
    // importOrder can still give their sequence.
    KORVANE_RECORD(ScriptRevision, scriptRevisionUUID, ScriptRevisionUUID, SCRIPTREVISION_FIELDS)
};
