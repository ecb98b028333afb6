#pragma once

#include "platform/data/Record.h"
#include "reports/ProcessingReport.h"

#include <QString>
#include <QStringList>
#include <memory>

class Production;
class QWidget;
class SelectDailyReportsWindowController;
class StripBoardDay;

// The day's paperwork in one action (menuRDailyReportsToFolder:): the items chosen in the select sheet are
// produced in a fixed order into a folder the user picks, or into a new temporary folder and from there as
// the attachments of one e-mail to the production's participants.
//
// An item that fails is named in the message at the end and the others are still produced: a package with a
// missing item is never shown as complete. Every file name is made of texts made safe as file names and is
// checked to stay inside the package's folder.
class DailyReportPackage {
public:
    struct Day {
        std::shared_ptr<Production> production;
        std::shared_ptr<StripBoardDay> day;
        // The production file (its folder starts the folder panel; the backup copies the open database).
        QString productionFilePath;
        // The shoot days of every unit, in the order the shoot-day window lists them.
        RecordList<StripBoardDay> shootDays;
    };
    // What one run produced.
    struct Result {
        QString folder;
        QStringList files; // in the order produced
        // A record of each file produced, in the same order: the built-in report it is of, where it lies and
        // when it was made.
        QList<ProcessingReport> reports;
        QStringList failures; // "<item>: <reason>"
        QStringList leftOut;  // "<item>: <reason>", items with nothing to print
        bool mailed = false;
    };

    // Runs the whole action: the select sheet, the folder panel or the mail, the items and the message.
    static Result run(const Day &day);

    // Produces the items chosen in the production's settings into `folder` (the sheet's labels marked as
    // they go when it is given).
    static Result produce(const Day &day, const QString &folder,
                          SelectDailyReportsWindowController *sheet = nullptr);

    // A path in `folder` for a file named `name`, or empty when the name would leave the folder.
    static QString pathInFolder(const QString &folder, const QString &name);
};
