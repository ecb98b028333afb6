#pragma once

#include "platform/data/Record.h"

// A job title of a master department.
#define MASTERDEPARTMENTPARTICIPANTTITLE_FIELDS(F)                                                           \
    F(Text, scheduleSystemUserUUID, ScheduleSystemUserUUID)                                                  \
    F(Text, masterDepartmentUUID, MasterDepartmentUUID)                                                      \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)                                                                         \
    F(Integer, korvaneIncludeInReportHeaderFlag, KorvaneIncludeInReportHeaderFlag)                           \
    F(Integer, includeInCallSheetHeaderFlag, IncludeInCallSheetHeaderFlag)                                   \
    F(Integer, includeInCallSheetFooterFlag, IncludeInCallSheetFooterFlag)                                   \
    F(Integer, aboveTheLineFlag, AboveTheLineFlag)                                                           \
    F(Integer, callSheetTimeType, CallSheetTimeType)                                                         \
    F(Integer, callSheetTimePlusMinus, CallSheetTimePlusMinus)                                               \
    F(Integer, defaultWrapTimeType, DefaultWrapTimeType)

class MasterDepartmentParticipantTitle : public Record {
    KORVANE_RECORD(MasterDepartmentParticipantTitle, masterDepartmentParticipantTitleUUID,
                   MasterDepartmentParticipantTitleUUID, MASTERDEPARTMENTPARTICIPANTTITLE_FIELDS)
};
