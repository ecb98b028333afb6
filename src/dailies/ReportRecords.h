#pragma once

// The reads and deletes of reports, report groups and their links that the daily paperwork makes, on a
// production file or the master database. Every list is filled the way retainRecords fills it and given
// back with releaseRecords.

#include "platform/data/Record.h"

#include <QString>
#include <memory>

class Database;
class KorvaneReport;
class KorvaneReportGroup;
class KorvaneReportGroupParticipant;
class KorvaneReportGroupReport;
class MasterKorvaneReport;
class MasterKorvaneReportGroup;
class MasterKorvaneReportGroupReport;

namespace ReportRecords {
// retainKorvaneReportGroupsAll:, notification groups too; by title (sortByTitle:).
void retainKorvaneReportGroupsAll(const std::shared_ptr<Database> &db, RecordList<KorvaneReportGroup> &list);
// retainKorvaneReportGroups:forReportGroupType:forReportSection:, by title.
void retainKorvaneReportGroups(const std::shared_ptr<Database> &db, RecordList<KorvaneReportGroup> &list,
                               qint64 reportGroupType, qint64 reportSection);
// retainNotificationKorvaneReports: / retainNonNotificationKorvaneReports:, by section, type and sort order
// (sortBySectionReportTypeSortOrder:).
void retainNotificationKorvaneReports(const std::shared_ptr<Database> &db, RecordList<KorvaneReport> &list);
void retainNonNotificationKorvaneReports(const std::shared_ptr<Database> &db,
                                         RecordList<KorvaneReport> &list);
// retainKorvaneReportGroupReports:forKorvaneReportGroupUUID:, in the order they were made.
void retainKorvaneReportGroupReports(const std::shared_ptr<Database> &db,
                                     RecordList<KorvaneReportGroupReport> &list, const QString &groupUUID);
// retainKorvaneReportGroupParticipants:forKorvaneReportGroupUUID:, in the order they were made.
void retainKorvaneReportGroupParticipants(const std::shared_ptr<Database> &db,
                                          RecordList<KorvaneReportGroupParticipant> &list,
                                          const QString &groupUUID);
// deleteKorvaneReportGroupUUID:withDeleteGroup:: the group with its report and participant links, in one
// transaction.
void deleteKorvaneReportGroup(const std::shared_ptr<Database> &db, const QString &groupUUID,
                              const QString &deleteGroupUUID);

// The master database's twins.
void retainNonNotificationMasterKorvaneReportGroups(const std::shared_ptr<Database> &db,
                                                    RecordList<MasterKorvaneReportGroup> &list);
void retainNonNotificationMasterKorvaneReports(const std::shared_ptr<Database> &db,
                                               RecordList<MasterKorvaneReport> &list);
void retainMasterKorvaneReportGroupReports(const std::shared_ptr<Database> &db,
                                           RecordList<MasterKorvaneReportGroupReport> &list,
                                           const QString &groupUUID);
std::shared_ptr<MasterKorvaneReportGroup>
getMasterKorvaneReportGroupForUUID(const std::shared_ptr<Database> &db, const QString &groupUUID);
void deleteMasterKorvaneReportGroup(const std::shared_ptr<Database> &db, const QString &groupUUID,
                                    const QString &deleteGroupUUID);
} // namespace ReportRecords
