/*
 * Runs ProductionReset::resetDatabase against a small SQLite file built for each test and checks
 * what the file holds afterwards. The fixture keeps two connections to that file: the tests seed
 * and query through a raw sqlite3 handle, while the reset runs on a Database object. Results read
 * through the raw handle are therefore what the reset committed. The first test covers a
 * successful reset, two cover failures that must leave the old data in place, and two cover UUIDs
 * and table names that contain SQL punctuation.
 */
#include "app/ProductionReset.h"

#include "platform/data/Database.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {
// Seeded rows carry the production UUID 'old', so a test can tell from the UUID alone whether a
// table was rekeyed. Extra schema such as a trigger or view is added with exec() before the first
// connection() call.
class ResetDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(QFile::encodeName(dir.filePath("Show.korvaneqx")).constData(), &db),
                  SQLITE_OK);
        // Every listed table but tblBump, a production table that the list does not name (tblShot), and a
        // table that belongs to no production (tblLookup).
        QString sql;
        for (const QString &table : ProductionReset::productionTables()) {
            // Leaving tblBump out gives the reset a listed name that the schema lacks, and keeps
            // that name free for the test that creates a view under it.
            if (table == QStringLiteral("tblBump"))
                continue;
            // These two tables need their real columns because the reset changes more than the
            // UUID in them; the other listed tables get two plain rows.
            if (table == QStringLiteral("tblProduction"))
                sql += "CREATE TABLE tblProduction (ProductionUUID TEXT, Title TEXT, PublishedDate TEXT,"
                       " LastDataSharingBatchIDDownloaded INTEGER, FileCreatorRegisteredFlag INTEGER);"
                       "INSERT INTO tblProduction VALUES ('old', 'Show', '03/02/2026 10:00:00', 42, 1);";
            else if (table == QStringLiteral("tblParticipant"))
                sql +=
                    "CREATE TABLE tblParticipant (ParticipantUUID TEXT, ProductionUUID TEXT, FileCreatorFlag "
                    "INTEGER, DataSharingStatus INTEGER, InvitationSentDate TEXT, InvitationAcceptedDate "
                    "TEXT);"
                    "INSERT INTO tblParticipant VALUES ('creator', 'old', 1, 3, '01/01/2026 09:00:00', "
                    "'01/02/2026 09:00:00');"
                    "INSERT INTO tblParticipant VALUES ('crew', 'old', 0, 3, '01/01/2026 09:00:00', "
                    "'01/02/2026 09:00:00');";
            else
                sql += QStringLiteral("CREATE TABLE %1 (RowUUID TEXT, ProductionUUID TEXT);"
                                      "INSERT INTO %1 VALUES ('a', 'old'), ('b', 'old');")
                           .arg(table);
        }
        // These names must stay out of productionTables(): a second CREATE TABLE for the same name
        // would fail the setup. The change log starts with two rows, the count the failure tests
        // expect to find again.
        sql += "CREATE TABLE tblEpisodeEmpty (ProductionUUID TEXT);"
               "CREATE TABLE tblShot (ShotUUID TEXT, ProductionUUID TEXT); INSERT INTO tblShot VALUES ('s', "
               "'old');"
               "CREATE TABLE tblLookup (Code TEXT); INSERT INTO tblLookup VALUES ('old');"
               "CREATE TABLE tblDataChangeLog (ChangeType TEXT, RecordUUID TEXT);"
               "INSERT INTO tblDataChangeLog VALUES ('U', 'a'), ('I', 'b');";
        // The closing COMMIT matters: a transaction left open here would keep the second
        // connection from writing.
        exec(QStringLiteral("BEGIN;") + sql + QStringLiteral("COMMIT;"));
    }
    void TearDown() override
    {
        database.reset();
        sqlite3_close(db);
    }
    // The connection the reset runs on, beside the test's own.
    Database &connection()
    {
        // Opened on first use and then reused, so a later call returns the very connection the
        // reset ran on, which the autocommit checks depend on.
        if (!database)
            database = std::make_unique<Database>(dir.filePath("Show.korvaneqx"));
        return *database;
    }

    // A failed assertion here returns from exec() alone. During SetUp it also keeps the test body
    // from running, but when called from a test body the test carries on.
    void exec(const QString &sql)
    {
        char *error = nullptr;
        ASSERT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK) << error;
    }
    // Gives the first column of the first row as text, so a count of two comes back as "2". No
    // row, or an SQL NULL, gives a null string.
    QString text(const QString &sql)
    {
        sqlite3_stmt *stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr), SQLITE_OK)
            << sql.toStdString();
        QString value;
        if (sqlite3_step(stmt) == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return value;
    }
    // The production UUIDs found in the table, joined.
    QString uuidsOf(const QString &table)
    {
        // DISTINCT makes one comparison cover the whole table: two rekeyed rows give "new-uuid",
        // while one missed row would add "old" to the joined text. The name goes into the SQL as
        // it is, so one that needs quotes must be passed quoted.
        return text(QStringLiteral("SELECT group_concat(DISTINCT ProductionUUID) FROM %1").arg(table));
    }

    TempDir dir;
    sqlite3 *db = nullptr;
    std::unique_ptr<Database> database;
};
} // namespace

TEST_F(ResetDatabase, RekeysEveryProductionTableAndForgetsSharing)
{
    QStringList skipped;
    ProductionReset::resetDatabase(connection(), QStringLiteral("new-uuid"), &skipped);

    // tblLookup is not reported, since the list names tables that were expected but absent.
    EXPECT_EQ(skipped, QStringList{QStringLiteral("tblBump")});
    for (const QString &table : ProductionReset::productionTables()) {
        if (table != QStringLiteral("tblBump")) {
            EXPECT_EQ(uuidsOf(table), QStringLiteral("new-uuid")) << table.toStdString();
        }
    }
    EXPECT_EQ(uuidsOf(QStringLiteral("tblShot")), QStringLiteral("new-uuid"));
    // The value 'old' survives here because rekeying goes by the ProductionUUID column, not by
    // matching text.
    EXPECT_EQ(text("SELECT group_concat(Code) FROM tblLookup"), QStringLiteral("old"));
    EXPECT_EQ(text("SELECT PublishedDate || '|' || LastDataSharingBatchIDDownloaded || '|' || "
                   "FileCreatorRegisteredFlag || '|' || Title FROM tblProduction"),
              QStringLiteral("0001-01-01 00:00:00|0|0|Show"));
    // The participant with FileCreatorFlag 1 keeps status and dates; the other one, seeded with
    // the same values, goes back to 0 and the empty date.
    EXPECT_EQ(text("SELECT DataSharingStatus || '|' || InvitationSentDate || '|' || InvitationAcceptedDate "
                   "FROM tblParticipant WHERE ParticipantUUID = 'creator'"),
              QStringLiteral("3|01/01/2026 09:00:00|01/02/2026 09:00:00"));
    EXPECT_EQ(text("SELECT DataSharingStatus || '|' || InvitationSentDate || '|' || InvitationAcceptedDate "
                   "FROM tblParticipant WHERE ParticipantUUID = 'crew'"),
              QStringLiteral("0|0001-01-01 00:00:00|0001-01-01 00:00:00"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM tblDataChangeLog"), QStringLiteral("0"));

    // A second reset gives a second identity and finds the log empty.
    ProductionReset::resetDatabase(connection(), QStringLiteral("newer-uuid"));
    EXPECT_EQ(uuidsOf(QStringLiteral("tblScene")), QStringLiteral("newer-uuid"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM tblDataChangeLog"), QStringLiteral("0"));
}

TEST_F(ResetDatabase, AFailureLeavesTheFileAsItWas)
{
    // The trigger fires per row, so it needs the rows seeded in tblStrip. RAISE(ABORT) undoes just
    // the failing statement and leaves the transaction open, so the reset itself has to roll back
    // the earlier changes.
    exec("CREATE TRIGGER refuse BEFORE UPDATE ON tblStrip BEGIN SELECT RAISE(ABORT, 'refused by trigger'); "
         "END;");
    try {
        ProductionReset::resetDatabase(connection(), QStringLiteral("new-uuid"));
        FAIL() << "the reset reported success";
    } catch (const std::runtime_error &e) {
        EXPECT_NE(std::string(e.what()).find("refused by trigger"), std::string::npos);
    }
    EXPECT_EQ(uuidsOf(QStringLiteral("tblProduction")), QStringLiteral("old"));
    EXPECT_EQ(uuidsOf(QStringLiteral("tblScene")), QStringLiteral("old"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM tblDataChangeLog"), QStringLiteral("2"));
    // The raw handle would also see the old values if the reset had merely left its transaction
    // uncommitted. Autocommit being on again shows that the transaction was ended.
    EXPECT_EQ(sqlite3_get_autocommit(connection().handle()), 1);
}

TEST_F(ResetDatabase, TheUUIDIsAValueNotSQL)
{
    // Pasted between quotes, this value would close the literal after x and run the DELETE. Bound
    // as a value, it is stored whole and both tblScene rows remain.
    const QString odd = QStringLiteral("x'; DELETE FROM tblScene; --");
    ProductionReset::resetDatabase(connection(), odd);
    EXPECT_EQ(uuidsOf(QStringLiteral("tblScene")), odd);
    EXPECT_EQ(text("SELECT COUNT(*) FROM tblScene"), QStringLiteral("2"));
}

// Only what the file's schema does not have is skipped; a statement SQLite cannot prepare for something the
// file does have is a failure, and the reset is undone.
TEST_F(ResetDatabase, AStatementThatCannotBePreparedFailsTheReset)
{
    // tblBump exists, as a view over a table that is gone: its columns cannot even be listed.
    exec("CREATE VIEW tblBump AS SELECT * FROM tblGone;");
    QStringList skipped;
    try {
        ProductionReset::resetDatabase(connection(), QStringLiteral("new-uuid"), &skipped);
        FAIL() << "the reset reported success";
    } catch (const DatabaseError &e) {
        EXPECT_NE(std::string(e.what()).find("tblGone"), std::string::npos) << e.what();
    }
    // A name that exists but cannot be used must not be reported as skipped, unlike the absent
    // tblBump in the first test.
    EXPECT_TRUE(skipped.isEmpty());
    EXPECT_EQ(uuidsOf(QStringLiteral("tblProduction")), QStringLiteral("old"));
    EXPECT_EQ(uuidsOf(QStringLiteral("tblScene")), QStringLiteral("old"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM tblDataChangeLog"), QStringLiteral("2"));
    EXPECT_EQ(sqlite3_get_autocommit(connection().handle()), 1);
}

// Names are identifiers, quoted, whatever they hold.
TEST_F(ResetDatabase, TablesAndColumnsWithAnyNameAreRekeyed)
{
    // A doubled quote stands for one quote inside a quoted identifier, so the first table is
    // really named tbl"Odd"Name. Neither table is in the list; like tblShot, they are found by
    // their ProductionUUID column.
    exec("CREATE TABLE \"tbl\"\"Odd\"\"Name\" (\"Row\"\"UUID\" TEXT, ProductionUUID TEXT);"
         "INSERT INTO \"tbl\"\"Odd\"\"Name\" VALUES ('q', 'old');"
         "CREATE TABLE \"tbl Spaced; Name\" (ProductionUUID TEXT); INSERT INTO \"tbl Spaced; Name\" VALUES "
         "('old');");
    ProductionReset::resetDatabase(connection(), QStringLiteral("new-uuid"));
    EXPECT_EQ(uuidsOf(QStringLiteral("\"tbl\"\"Odd\"\"Name\"")), QStringLiteral("new-uuid"));
    EXPECT_EQ(uuidsOf(QStringLiteral("\"tbl Spaced; Name\"")), QStringLiteral("new-uuid"));
    EXPECT_EQ(uuidsOf(QStringLiteral("tblScene")), QStringLiteral("new-uuid"));
}
