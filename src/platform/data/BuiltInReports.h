#pragma once

#include <QString>

#include <vector>

class Database;

// The reports every production and master database holds under fixed keys, and the notification groups that
// hold the notices. A report's key is "KORVANE0-0000-" with its four digits and "-94c3-4d5f896b19e9"; the
// notification groups and their report links have fixed keys of their own ("KORVANE0-0001-…" and
// "KORVANE0-0002-…" with the digits of their report), so a file gains each of them once, whenever it is
// opened.
class BuiltInReports {
public:
    struct Report {
        const char *digits;
        const char *title;
        int section;                  // 1 breakdown and scenes, 2 shoot day, 3 wrap, 4 production
        int reportType;               // 1 notification, 2 e-mailed report, 3 export
        int allowLayoutForReportType; // 1 breakdown layouts, 2 take-row layouts, 0 none
    };
    // Every built-in report, in sort order.
    static const std::vector<Report> &reports();

    // The key of the built-in report with these four digits ("0117").
    static QString uuidForDigits(const QString &digits);
    // The four digits of a built-in report's key, or an empty text for any other key.
    static QString digitsForUUID(const QString &uuid);
    static QString notificationGroupUUIDForDigits(const QString &digits);
    static QString notificationLinkUUIDForDigits(const QString &digits);

    // Adds the built-in reports, the notification groups and their links that the production file lacks, in
    // one transaction; rows already there (and what the user made of them) stay as they are. A file that
    // lacks none is not written, and neither is a file opened read-only or one without its production row.
    // The rows are not logged for sharing: every installation adds the same ones itself.
    static void addMissingToProduction(Database &db);
    // The same for the master database's reports (master groups are the user's own).
    static void addMissingToMaster(Database &db);
};
