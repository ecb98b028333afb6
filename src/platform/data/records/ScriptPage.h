/*
 * Places a page within an episode and a script revision, keeping its printed number apart from its
 * position.
 */
#pragma once

#include "platform/data/Record.h"

// One page of an episode's script.
#define SCRIPTPAGE_FIELDS(F)                                                                                 \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, episodeUUID, EpisodeUUID)                                                                        \
    F(Text, scriptRevisionUUID, ScriptRevisionUUID)                                                          \
    F(Text, pageNumber, PageNumber)                                                                          \
    F(Integer, pageOrder, PageOrder)

class ScriptPage : public Record {
    // pageNumber is text, so it can hold a number such as "12A". Sorted as text, "10" would come
    // before "2", hence the separate integer pageOrder.
    KORVANE_RECORD(ScriptPage, scriptPageUUID, ScriptPageUUID, SCRIPTPAGE_FIELDS)
};
