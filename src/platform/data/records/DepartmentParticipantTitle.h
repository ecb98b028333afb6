/*
 * Declares the job title record, which belongs to a department through departmentUUID and carries
 * its own sort order, its flags for report and call sheet headers and footers, and its call and
 * wrap time settings.
 */
#pragma once

#include "platform/data/Record.h"

// A job title within a department.
#define DEPARTMENTPARTICIPANTTITLE_FIELDS(F)                                                                 \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, departmentUUID, DepartmentUUID)                                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)                                                                         \
    F(Integer, korvaneIncludeInReportHeaderFlag, KorvaneIncludeInReportHeaderFlag)                           \
    F(Integer, includeInCallSheetHeaderFlag, IncludeInCallSheetHeaderFlag)                                   \
    F(Integer, includeInCallSheetFooterFlag, IncludeInCallSheetFooterFlag)                                   \
    F(Integer, aboveTheLineFlag, AboveTheLineFlag)                                                           \
    F(Integer, callSheetTimeType, CallSheetTimeType)                                                         \
    F(Integer, callSheetTimePlusMinus, CallSheetTimePlusMinus)                                               \
    F(Integer, defaultWrapTimeType, DefaultWrapTimeType)

// The call sheet header and footer have separate flags, so a title can be marked for both, for one
// or for neither.
class DepartmentParticipantTitle : public Record {
    // The four flags here are Integer fields, not the Flag kind that CameraSetting uses for
    // vFXFlag, so they are set and read as numbers.
    KORVANE_RECORD(DepartmentParticipantTitle, departmentParticipantTitleUUID, DepartmentParticipantTitleUUID,
                   DEPARTMENTPARTICIPANTTITLE_FIELDS)
};
