#pragma once

// The files of one built-in report of the processed report groups, written into the day's reports folder
// under a name not yet taken there: the plain name, else the next revision ("REV 001", "REV 002" ...), whose
// number the report prints as its version. No file is ever replaced.

#include <QString>
#include <QStringList>
#include <memory>

class KorvaneReport;
class Production;
class StripBoardDay;

namespace ReportFilesOfGroups {

struct Run {
    std::shared_ptr<Production> production;
    std::shared_ptr<StripBoardDay> day;
    QString folder;
    // Every shoot day of the production (the other units' reports).
    QStringList failures; // "<report>: <reason>"
};

// The first free path in `folder` for a name made by `name(version)`: version 0 is the plain name, 1, 2 ...
// the revisions. Something of any kind (a file, a folder) under a name takes it. Sets `version`.
QString freePath(const QString &folder, const std::function<QString(qint64)> &name, qint64 *version);

// Writes the files of `report` (known by its fixed key) and appends each path to its fileNames; a report
// that produces nothing writes nothing. A report that cannot be made is named in run.failures.
void writeReport(Run &run, KorvaneReport &report);

// The day's reports folder: the folder above the master data folder, the production's title, "Daily Reports",
// "Day <day> - <unit>", each made safe as a folder name; made when missing. Throws std::runtime_error when it
// cannot be made.
QString reportsPath(const QString &masterDataFolder, Production &production, const StripBoardDay &day);

} // namespace ReportFilesOfGroups
