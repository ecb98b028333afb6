#pragma once

// What the daily progress reports ask of a production beyond its records: the participants line and the
// texts of the rolls of a day, each an operation on the production it is given.

#include <QString>

class Production;

class ProductionProgress {
public:
    // The participants line of a progress report's header, as the production office set it ("" when none).
    // progressReportParticipants
    static QString progressReportParticipants(Production &production);
    // The camera rolls (sound rolls) the day's takes were recorded on, in the order first used, joined by
    // ", "; with other units, those of every day of the day's report group. "" when none.
    // cameraRollsForReportForStripBoardDayUUID:includeOtherUnits:
    static QString cameraRollsForReportForStripBoardDayUUIDIncludeOtherUnits(Production &production,
                                                                             const QString &stripBoardDayUUID,
                                                                             bool includeOtherUnits);
    // soundRollsForReportForStripBoardDayUUID:includeOtherUnits:
    static QString soundRollsForReportForStripBoardDayUUIDIncludeOtherUnits(Production &production,
                                                                            const QString &stripBoardDayUUID,
                                                                            bool includeOtherUnits);

private:
    static QString rollsForReport(Production &production, const QString &stripBoardDayUUID,
                                  bool includeOtherUnits, bool sound);
};
