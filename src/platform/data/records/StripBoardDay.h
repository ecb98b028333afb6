/*
 * Keeps one shoot day's calls, first shots, meals and wraps beside its day numbers, weather and
 * overtime. The two hand-written methods sit on top of the reportGroup accessors that the field
 * list yields, turning that text into a number and back. Each meal has an out time, an in time and
 * a separate duration; the class body derives none of them from the others, so code that changes
 * one has to bring the rest into line.
 */
#pragma once

#include "platform/data/Record.h"

// A shoot day of a strip board, with its times of day (texts "HH:mm:ss").
#define STRIPBOARDDAY_FIELDS(F)                                                                              \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, stripBoardUUID, StripBoardUUID)                                                                  \
    F(Text, unitUUID, UnitUUID)                                                                              \
    F(Text, title, Title)                                                                                    \
    F(Integer, phaseDayNumber, PhaseDayNumber)                                                               \
    F(Integer, accountingDayNumber, AccountingDayNumber)                                                     \
    F(Integer, sortOrder, SortOrder)                                                                         \
    F(Text, reportGroup, ReportGroup)                                                                        \
    F(Time, crewCallTime, CrewCallTime)                                                                      \
    F(Time, shootCallTime, ShootCallTime)                                                                    \
    F(Time, secondCallTime, SecondCallTime)                                                                  \
    F(Time, firstShotTime, FirstShotTime)                                                                    \
    F(Time, timeOutLunch, TimeOutLunch)                                                                      \
    F(Time, timeInLunch, TimeInLunch)                                                                        \
    F(Integer, lunchDuration, LunchDuration)                                                                 \
    F(Time, firstShotAfterLunchTime, FirstShotAfterLunchTime)                                                \
    F(Time, timeOutDinner, TimeOutDinner)                                                                    \
    F(Time, timeInDinner, TimeInDinner)                                                                      \
    F(Integer, dinnerDuration, DinnerDuration)                                                               \
    F(Time, firstShotAfterDinnerTime, FirstShotAfterDinnerTime)                                              \
    F(Time, cameraWrapTime, CameraWrapTime)                                                                  \
    F(Time, soundWrapTime, SoundWrapTime)                                                                    \
    F(Time, scriptWrapTime, ScriptWrapTime)                                                                  \
    F(Text, weatherNotes, WeatherNotes)                                                                      \
    F(Text, overtimeToday, OvertimeToday)                                                                    \
    F(Text, overtimeWeek, OvertimeWeek)

class StripBoardDay : public Record {
    // The names in the list become method names: the entry F(Text, reportGroup, ReportGroup) is
    // what makes reportGroup() and setReportGroup() available below. Renaming that entry, or
    // giving it a kind whose getter does not return a QString, stops both methods from compiling.
    KORVANE_RECORD(StripBoardDay, stripBoardDayUUID, StripBoardDayUUID, STRIPBOARDDAY_FIELDS)

public:
    // The report group is stored as text; it is always a whole number (0 for none).
    qint64 reportGroupNumber() const { return reportGroup().trimmed().toLongLong(); }
    // Writes plain digits with no grouping, so 12 is stored as "12" and reads back as 12. A group
    // of 0 is stored as "0", not as empty text; reportGroupNumber() gives 0 for both, as
    // toLongLong() does for text it can't parse, so compare the numbers and not the texts.
    void setReportGroupNumber(qint64 group) { setReportGroup(QString::number(group)); }
};
