#pragma once

#include "platform/data/Record.h"

// The master database's twin of KorvaneReportStyle, owned by the account user who made it.
#define MASTERKORVANEREPORTSTYLE_FIELDS(F)                                                                   \
    F(Text, scheduleSystemUserUUID, ScheduleSystemUserUUID)                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, reportStyleType, ReportStyleType)                                                             \
    F(Integer, width, Width)                                                                                 \
    F(Integer, lockedFlag, LockedFlag)

class MasterKorvaneReportStyle : public Record {
    KORVANE_RECORD(MasterKorvaneReportStyle, masterKorvaneReportStyleUUID, MasterKorvaneReportStyleUUID,
                   MASTERKORVANEREPORTSTYLE_FIELDS)
};
