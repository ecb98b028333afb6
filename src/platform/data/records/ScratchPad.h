#pragma once

#include "platform/data/Record.h"

// One page of the production's scratch pad: a short topic and its free text.
#define SCRATCHPAD_FIELDS(F)                                                                                 \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, topic, Topic)                                                                                    \
    F(Text, notes, Notes)

class ScratchPad : public Record {
    KORVANE_RECORD(ScratchPad, scratchPadUUID, ScratchPadUUID, SCRATCHPAD_FIELDS)
public:
    // sortByTopic: — by topic, without regard to case.
    static bool sortByTopic(const std::shared_ptr<ScratchPad> &a, const std::shared_ptr<ScratchPad> &b)
    {
        return a->topic().compare(b->topic(), Qt::CaseInsensitive) < 0;
    }
};
