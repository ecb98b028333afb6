#pragma once

#include "platform/data/Record.h"

// A breakdown element that goes with another: placing the element in a scene places the linked one too.
#define ELEMENTLINK_FIELDS(F)                                                                                \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, linkedFromElementUUID, LinkedFromElementUUID)                                                    \
    F(Text, linkedElementUUID, LinkedElementUUID)

class ElementLink : public Record {
    KORVANE_RECORD(ElementLink, elementLinkUUID, ElementLinkUUID, ELEMENTLINK_FIELDS)
};
