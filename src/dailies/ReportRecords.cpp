/*
 * Turns each read of reports, groups and links into one retainRecords call with a condition, its
 * bound values and a sort order, for a production file and the master database alike. The deletes
 * share one template that removes a group's links and then the group inside a single transaction.
 * Nothing is kept between calls: the caller passes the database and owns the list that is filled.
 */
#include "dailies/ReportRecords.h"

#include "platform/data/Database.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/KorvaneReport.h"
#include "platform/data/records/KorvaneReportGroup.h"
#include "platform/data/records/KorvaneReportGroupParticipant.h"
#include "platform/data/records/KorvaneReportGroupReport.h"
#include "platform/data/records/MasterKorvaneReport.h"
#include "platform/data/records/MasterKorvaneReportGroup.h"
#include "platform/data/records/MasterKorvaneReportGroupReport.h"

namespace {

// NOCASE makes "apple" sort before "Banana", where a plain comparison would put capitals first; in
// SQLite it folds only the letters A to Z. Equal titles fall back to rowid, so their order is the
// same at every read.
const QString byTitle = QStringLiteral("Title COLLATE NOCASE, rowid");
// SortOrder counts only among reports of the same section and type: section 1, type 3 comes before
// section 2, type 0, whatever their sort orders are.
const QString bySectionTypeOrder = QStringLiteral("Section, ReportType, SortOrder, rowid");

// Deletes the links of one kind that point to the group. It opens no transaction of its own and
// relies on the one its caller holds.
template <class Link>
void deleteLinks(const std::shared_ptr<Database> &db, const QString &linkColumn, const QString &groupUUID,
                 const QString &deleteGroupUUID)
{
    RecordList<Link> links;
    // A column name cannot be bound as a parameter, so linkColumn becomes part of the SQL text and
    // must be a fixed name from the code. The UUID is bound to the question mark.
    retainRecords(db, links, linkColumn + QStringLiteral(" = ?"), {groupUUID});
    // The links go one by one through their records, so that each delete is given deleteGroupUUID,
    // the same value the group's own delete gets.
    for (const auto &link : links)
        link->deleteFromDatabaseWithGroupUUID(deleteGroupUUID);
    releaseRecords(links, false);
}

// Deletes the group and its links (each table keyed to the group by linkColumn) in one transaction.
template <class Group, class... Links>
void deleteGroupWithLinks(const std::shared_ptr<Database> &db, const QString &groupUUID,
                          const QString &deleteGroupUUID, const QString &linkColumn)
{
    // The fold below runs deleteLinks once for each type in Links, from left to right, before the
    // group is touched. An exception on the way leaves the function before commit() is reached.
    Transaction transaction(*db);
    (deleteLinks<Links>(db, linkColumn, groupUUID, deleteGroupUUID), ...);
    // When no group has this UUID only this step is skipped; the link deletes are still committed.
    if (auto group = getRecordForUUID<Group>(db, groupUUID))
        group->deleteFromDatabaseWithGroupUUID(deleteGroupUUID);
    transaction.commit();
}

} // namespace

namespace ReportRecords {

void retainKorvaneReportGroupsAll(const std::shared_ptr<Database> &db, RecordList<KorvaneReportGroup> &list)
{
    retainRecords(db, list, {}, {}, byTitle);
}

void retainKorvaneReportGroups(const std::shared_ptr<Database> &db, RecordList<KorvaneReportGroup> &list,
                               qint64 reportGroupType, qint64 reportSection)
{
    retainRecords(db, list, QStringLiteral("ReportGroupType = ? AND ReportSection = ?"),
                  {reportGroupType, reportSection}, byTitle);
}

void retainNotificationKorvaneReports(const std::shared_ptr<Database> &db, RecordList<KorvaneReport> &list)
{
    retainRecords(db, list, QStringLiteral("ReportType = 1"), {}, bySectionTypeOrder);
}

void retainNonNotificationKorvaneReports(const std::shared_ptr<Database> &db, RecordList<KorvaneReport> &list)
{
    // A NULL ReportType meets neither this test nor the "= 1" one in SQL, so such a report would
    // appear in neither list.
    retainRecords(db, list, QStringLiteral("ReportType <> 1"), {}, bySectionTypeOrder);
}

void retainKorvaneReportGroupReports(const std::shared_ptr<Database> &db,
                                     RecordList<KorvaneReportGroupReport> &list, const QString &groupUUID)
{
    retainRecords(db, list, QStringLiteral("KorvaneReportGroupUUID = ?"), {groupUUID},
                  QStringLiteral("rowid"));
}

void retainKorvaneReportGroupParticipants(const std::shared_ptr<Database> &db,
                                          RecordList<KorvaneReportGroupParticipant> &list,
                                          const QString &groupUUID)
{
    retainRecords(db, list, QStringLiteral("KorvaneReportGroupUUID = ?"), {groupUUID},
                  QStringLiteral("rowid"));
}

void deleteKorvaneReportGroup(const std::shared_ptr<Database> &db, const QString &groupUUID,
                              const QString &deleteGroupUUID)
{
    // Both link tables name the group in the same column, so one column name serves the two. A new
    // kind of link to a group has to be added to this type list, or its rows would outlive the
    // group.
    deleteGroupWithLinks<KorvaneReportGroup, KorvaneReportGroupReport, KorvaneReportGroupParticipant>(
        db, groupUUID, deleteGroupUUID, QStringLiteral("KorvaneReportGroupUUID"));
}

void retainNonNotificationMasterKorvaneReportGroups(const std::shared_ptr<Database> &db,
                                                    RecordList<MasterKorvaneReportGroup> &list)
{
    // Unlike retainKorvaneReportGroupsAll, this leaves out groups of type 1.
    retainRecords(db, list, QStringLiteral("ReportGroupType <> 1"), {}, byTitle);
}

void retainNonNotificationMasterKorvaneReports(const std::shared_ptr<Database> &db,
                                               RecordList<MasterKorvaneReport> &list)
{
    retainRecords(db, list, QStringLiteral("ReportType <> 1"), {}, bySectionTypeOrder);
}

void retainMasterKorvaneReportGroupReports(const std::shared_ptr<Database> &db,
                                           RecordList<MasterKorvaneReportGroupReport> &list,
                                           const QString &groupUUID)
{
    retainRecords(db, list, QStringLiteral("MasterKorvaneReportGroupUUID = ?"), {groupUUID},
                  QStringLiteral("rowid"));
}

std::shared_ptr<MasterKorvaneReportGroup>
getMasterKorvaneReportGroupForUUID(const std::shared_ptr<Database> &db, const QString &groupUUID)
{
    return getRecordForUUID<MasterKorvaneReportGroup>(db, groupUUID);
}

void deleteMasterKorvaneReportGroup(const std::shared_ptr<Database> &db, const QString &groupUUID,
                                    const QString &deleteGroupUUID)
{
    // Only report links are removed here, and the link column carries the master table's name.
    deleteGroupWithLinks<MasterKorvaneReportGroup, MasterKorvaneReportGroupReport>(
        db, groupUUID, deleteGroupUUID, QStringLiteral("MasterKorvaneReportGroupUUID"));
}

} // namespace ReportRecords
