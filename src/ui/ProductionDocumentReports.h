#pragma once

// The reports a window of a production asks its document to print: the commands of the document's reports
// that panes of the lower folders reach.

#include <memory>

class Character;
class QObject;

class ProductionDocumentReports {
public:
    virtual ~ProductionDocumentReports() = default;

    // The character's printed element breakdown and owed scenes, with the print panel.
    // characterBreakdownReportForCharacter:
    virtual void characterBreakdownReportForCharacter(const std::shared_ptr<Character> &character) = 0;
    // characterOwedScenesReport:
    virtual void characterOwedScenesReport(const std::shared_ptr<Character> &character) = 0;
    // The timecode log of the shoot-day window's day, with the print panel as a sheet of the sender's window:
    // the sender's tag 1 in shot order, 2 by camera roll, 3 and 4 the same with the takes' photos.
    // menuRDailyTimecodeLog:
    virtual void menuRDailyTimecodeLog(QObject *sender) = 0;
};
