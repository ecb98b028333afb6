// The built-in reports and notification groups: in every new file, added once to an older file when it opens,
// in the master database too, and never written into a file opened read-only.

#include "support/ProductionBuilder.h"
#include "support/TempDir.h"

#include "platform/data/BuiltInReports.h"
#include "platform/data/MasterData.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/Records.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

qint64 count(Database &db, const QString &table)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
}

qint64 builtInNotices()
{
    qint64 n = 0;
    for (const auto &r : BuiltInReports::reports())
        n += r.reportType == 1 ? 1 : 0;
    return n;
}

TEST(BuiltInReports, ANewFileHoldsEveryReportWithItsLayoutKind)
{
    ProductionBuilder b;
    struct Case {
        const char *digits;
        qint64 section, type, layouts;
    };
    // Take-row layouts for the editor's logs in both layouts and for the facing pages, breakdown layouts for
    // the breakdowns of a revision, none for the others.
    const Case cases[] = {
        {"0100", 2, 1, 0}, {"0101", 2, 1, 0}, {"0102", 3, 1, 0}, {"0106", 2, 3, 0}, {"0109", 2, 3, 0},
        {"0115", 2, 2, 0}, {"0117", 2, 2, 2}, {"0118", 2, 2, 2}, {"0119", 2, 2, 2}, {"0120", 2, 2, 2},
        {"0131", 2, 2, 0}, {"0144", 4, 2, 2}, {"0216", 1, 2, 2}, {"0214", 1, 2, 2}, {"0127", 2, 2, 2},
        {"0128", 2, 2, 2}, {"0129", 2, 2, 0}, {"0201", 1, 2, 1}, {"0202", 1, 2, 1}, {"0203", 1, 2, 1},
        {"0204", 1, 2, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.digits);
        auto report = b.production()->getKorvaneReportForUUID(
            QStringLiteral("KORVANE0-0000-%1-94c3-4d5f896b19e9").arg(QLatin1String(c.digits)));
        ASSERT_TRUE(report);
        EXPECT_FALSE(report->reportTitle().isEmpty());
        EXPECT_EQ(report->productionUUID(), b.production()->productionUUID());
        EXPECT_EQ(report->section(), c.section);
        EXPECT_EQ(report->reportType(), c.type);
        EXPECT_EQ(report->allowLayoutForReportType(), c.layouts);
    }
    EXPECT_EQ(count(*b.db(), QStringLiteral("tblKorvaneReport")), qint64(BuiltInReports::reports().size()));

    // One notification group per notice, holding that notice alone.
    RecordList<KorvaneReportGroup> groups;
    retainRecords(b.db(), groups);
    ASSERT_EQ(groups.size(), builtInNotices());
    for (const auto &group : groups) {
        EXPECT_EQ(group->reportGroupType(), 1);
        RecordList<KorvaneReportGroupReport> links;
        retainRecords(b.db(), links, QStringLiteral("KorvaneReportGroupUUID = ?"),
                      {group->korvaneReportGroupUUID()});
        ASSERT_EQ(links.size(), 1);
        auto report = b.production()->getKorvaneReportForUUID(links.front()->korvaneReportUUID());
        ASSERT_TRUE(report);
        EXPECT_EQ(report->reportType(), 1);
        EXPECT_EQ(report->reportTitle(), group->title());
        EXPECT_FALSE(group->korvaneReportGroupUUID().startsWith(QLatin1String("KORVANE0-0000-")));
    }
    // The day's layouts list finds the take-row reports.
    RecordList<KorvaneReport> takeRows;
    b.production()->retainKorvaneReportsForAllowLayoutForReportType(takeRows, 2);
    EXPECT_EQ(takeRows.size(), 9);
}

TEST(BuiltInReports, AnOlderFileGainsTheMissingOnesOnceAndKeepsTheUsersChanges)
{
    ProductionBuilder b;
    const QString log = BuiltInReports::uuidForDigits(QStringLiteral("0117"));
    auto report = b.production()->getKorvaneReportForUUID(log);
    ASSERT_TRUE(report);
    report->setUserTitle(QStringLiteral("Our Log"));
    report->setKorvaneReportStyleUUID(QStringLiteral("style-1"));
    report->save();
    report.reset();
    // A file of an earlier version: the wrap notice, its group and two reports are missing.
    b.db()->execute(QStringLiteral("DELETE FROM tblKorvaneReport WHERE KorvaneReportUUID IN (?, ?, ?)"),
                    {BuiltInReports::uuidForDigits(QStringLiteral("0102")),
                     BuiltInReports::uuidForDigits(QStringLiteral("0130")),
                     BuiltInReports::uuidForDigits(QStringLiteral("0131"))});
    b.db()->execute(QStringLiteral("DELETE FROM tblKorvaneReportGroup WHERE KorvaneReportGroupUUID = ?"),
                    {BuiltInReports::notificationGroupUUIDForDigits(QStringLiteral("0102"))});
    const qint64 logRows = count(*b.db(), QStringLiteral("tblDataChangeLog"));

    for (int open = 0; open < 2; ++open) {
        b.reopen();
        EXPECT_EQ(count(*b.db(), QStringLiteral("tblKorvaneReport")),
                  qint64(BuiltInReports::reports().size()));
        EXPECT_EQ(count(*b.db(), QStringLiteral("tblKorvaneReportGroup")), builtInNotices());
        EXPECT_EQ(count(*b.db(), QStringLiteral("tblKorvaneReportGroupReport")), builtInNotices());
    }
    auto kept = b.production()->getKorvaneReportForUUID(log);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->userTitle(), QStringLiteral("Our Log"));
    EXPECT_EQ(kept->korvaneReportStyleUUID(), QStringLiteral("style-1"));
    auto wrap =
        b.production()->getKorvaneReportForUUID(BuiltInReports::uuidForDigits(QStringLiteral("0102")));
    ASSERT_TRUE(wrap);
    EXPECT_EQ(wrap->productionUUID(), b.production()->productionUUID());
    // Every installation adds the same rows: none goes out as a shared change.
    EXPECT_EQ(count(*b.db(), QStringLiteral("tblDataChangeLog")), logRows);
}

TEST(BuiltInReports, AFileOpenedReadOnlyIsNotWritten)
{
    ProductionBuilder b;
    b.db()->execute(QStringLiteral("DELETE FROM tblKorvaneReport WHERE KorvaneReportUUID = ?"),
                    {BuiltInReports::uuidForDigits(QStringLiteral("0123"))});
    const QString path = b.path();
    b.production()->removeAllObjects();
    b.db()->close();
    auto db = Database::open(path, Database::OpenMode::ReadOnly);
    EXPECT_NO_THROW(BuiltInReports::addMissingToProduction(*db));
    EXPECT_EQ(count(*db, QStringLiteral("tblKorvaneReport")), qint64(BuiltInReports::reports().size()) - 1);
}

TEST(BuiltInReports, TheMasterDatabaseHoldsThemOnce)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("Master.korvanemd"));
    for (int open = 0; open < 2; ++open) {
        MasterData master(QStringLiteral("user"), path);
        EXPECT_EQ(count(*master.database(), QStringLiteral("tblMasterKorvaneReport")),
                  qint64(BuiltInReports::reports().size()));
        auto log =
            master.getMasterKorvaneReportForUUID(BuiltInReports::uuidForDigits(QStringLiteral("0119")));
        ASSERT_TRUE(log);
        EXPECT_EQ(log->allowLayoutForReportType(), 2);
    }
}

TEST(BuiltInReports, DigitsOfAKey)
{
    EXPECT_EQ(BuiltInReports::digitsForUUID(QStringLiteral("KORVANE0-0000-0127-94c3-4d5f896b19e9")),
              QStringLiteral("0127"));
    EXPECT_EQ(BuiltInReports::digitsForUUID(QStringLiteral("KORVANE0-0001-0127-94c3-4d5f896b19e9")),
              QString());
    EXPECT_EQ(BuiltInReports::digitsForUUID(QStringLiteral("KORVANE0-0000-01270-94c3-4d5f896b19e9")),
              QString());
    EXPECT_EQ(BuiltInReports::digitsForUUID(QString()), QString());
}

} // namespace
