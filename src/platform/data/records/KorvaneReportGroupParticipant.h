#pragma once

#include "platform/data/Record.h"

// A participant who belongs to a report group.
#define KORVANEREPORTGROUPPARTICIPANT_FIELDS(F)                                                              \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, korvaneReportGroupUUID, KorvaneReportGroupUUID)                                                  \
    F(Text, participantUUID, ParticipantUUID)

class KorvaneReportGroupParticipant : public Record {
    KORVANE_RECORD(KorvaneReportGroupParticipant, korvaneReportGroupParticipantUUID,
                   KorvaneReportGroupParticipantUUID, KORVANEREPORTGROUPPARTICIPANT_FIELDS)
};
