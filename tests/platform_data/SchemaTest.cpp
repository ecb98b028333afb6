/*
 * Checks the table catalogue against real SQLite files: numbers and column types are compared with
 * fixed values, then tables are created or upgraded on disk and inspected. The upgrade tests call
 * updateProductionTablesInDatabase repeatedly on one open file, so each later check depends on the
 * state the earlier calls left behind. The query tests ask SQLite for its plan instead of running
 * the query, and match index names in the plan text. Renaming an index or changing one of these
 * queries therefore has to be matched here.
 */
#include "DataTestSupport.h"
#include "platform/data/records/Scene.h"
#include "support/FileChangeCounter.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Table and column numbers travel between installations: these must never change.
TEST(SchemaTest, CatalogueNumbersArePinned)
{
    // A table's number is its position in this list: tblScene is at index 4 and tblScriptRevision
    // at 9, as the lookups below expect. Only the start of the list is compared, so tables may be
    // appended after it but not inserted, removed or reordered within it.
    const QStringList first{"tblProduction", "tblDayNight",      "tblEpisode",       "tblIntExt",
                            "tblScene",      "tblSceneLocation", "tblScriptElement", "tblScriptPart",
                            "tblCharacter",  "tblScriptRevision"};
    const QStringList &list = SchedulingDatabaseTables::tablesList();
    ASSERT_GE(list.size(), first.size());
    EXPECT_EQ(list.mid(0, first.size()).join(QLatin1Char(',')).toStdString(),
              first.join(QLatin1Char(',')).toStdString());
    EXPECT_EQ(SchedulingDatabaseTables::tableNumberForTable(QStringLiteral("tblScene")), 4);
    EXPECT_EQ(SchedulingDatabaseTables::tableNumberForTable(QStringLiteral("tblParticipant")), 17);
    EXPECT_EQ(SchedulingDatabaseTables::tableNumberForTable(QStringLiteral("tblShot")), 43);
    EXPECT_EQ(SchedulingDatabaseTables::tableNumberForTable(QStringLiteral("tblScriptRevision")), 9);
    // Not every table has a number. This one is created by the upgrade all the same, as the later
    // tests check, yet its lookup gives -1.
    EXPECT_EQ(SchedulingDatabaseTables::tableNumberForTable(QStringLiteral("tblDataChangeLog")), -1);
    EXPECT_EQ(SchedulingDatabaseTables::tableNumberForTable(QStringLiteral("tblMasterISOType")), -1);

    struct Column {
        const char *table;
        const char *column;
        int number;
        int dataType;
    };
    // The types are written as plain integers, so renumbering the DataType enum fails here even
    // when all the code still compiles.
    const Column columns[] = {
        {"tblProduction", "ProductionUUID", 0, 1},
        {"tblProduction", "DeletedFlag", 1, 2},
        {"tblProduction", "Title", 2, 1},
        {"tblProduction", "ProductionType", 3, 2},
        {"tblProduction", "PublishedDate", 4, 6},
        {"tblScene", "SceneUUID", 0, 1},
        {"tblScene", "ProductionUUID", 2, 1},
        {"tblScene", "EpisodeUUID", 3, 1},
        {"tblScene", "ScriptRevisionUUID", 4, 1},
        {"tblScene", "SceneNumber", 5, 1},
        {"tblScene", "SortOrder", 6, 2},
        {"tblScriptPart", "LeftIndent", 10, 3},
        {"tblStripBoardDay", "CrewCallTime", 10, 5},
        {"tblParticipant", "DataSharingStatus", 11, 2},
    };
    for (const Column &c : columns) {
        const QString table = QString::fromLatin1(c.table);
        EXPECT_EQ(SchedulingDatabaseTables::columnNumberForTable(table, QString::fromLatin1(c.column)),
                  c.number)
            << c.table << "." << c.column;
        const RecordSchema *schema = SchedulingDatabaseTables::schemaForTable(table);
        // Must stop the test, since the pointer is dereferenced on the next line.
        ASSERT_TRUE(schema);
        EXPECT_EQ(schema->dataType(c.number), c.dataType) << c.table << "." << c.column;
        // The way back, from number to name, has to agree with the lookup from name to number
        // above.
        EXPECT_EQ(schema->columnName(c.number), QString::fromLatin1(c.column));
    }
    EXPECT_EQ(Scene::columnNameForColumnNumber(5), QStringLiteral("SceneNumber"));
    EXPECT_EQ(Scene::dataTypeForColumnNumber(Scene::kScriptDate), int(DataType::Date));
    EXPECT_EQ(
        SchedulingDatabaseTables::columnNumberForTable(QStringLiteral("tblScene"), QStringLiteral("Nope")),
        -1);
}

TEST(SchemaTest, FileWithFewerColumnsIsUpgradedAndKeepsItsRows)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("old.korvaneqx"));
    {
        // The inner block destroys this connection before the same path is opened again for the
        // upgrade.
        Database old(path);
        // The inserts name no columns, so their values follow the order of the CREATE statement.
        // SceneNumber is at position 3 here while its catalogue number is 5, so in such a file a
        // column's position and its number differ.
        old.exec(QStringLiteral(
            "CREATE TABLE tblScene (SceneUUID TEXT PRIMARY KEY NOT NULL, DeletedFlag INTEGER NOT "
            "NULL DEFAULT 0, ProductionUUID TEXT NOT NULL DEFAULT '', SceneNumber TEXT NOT NULL "
            "DEFAULT '');"
            "INSERT INTO tblScene VALUES ('S-1', 0, 'P-1', '42');"
            "INSERT INTO tblScene VALUES ('S-2', 1, 'P-1', '43');"));
    }
    auto db = Database::open(path);
    SchedulingDatabaseTables::updateProductionTablesInDatabase(*db);
    SchedulingDatabaseTables::updateProductionTablesInDatabase(*db); // a second run changes nothing

    const QStringList columns = db->columnsOfTable(QStringLiteral("tblScene"));
    EXPECT_EQ(columns.size(), Scene::staticSchema().columnCount());
    EXPECT_TRUE(columns.contains(QStringLiteral("EstimatedRunningTime")));
    // The list holds only numbered tables, which is why the change log is checked separately
    // below.
    for (const QString &table : SchedulingDatabaseTables::tablesList())
        EXPECT_TRUE(db->tableExists(table)) << table.toStdString();
    EXPECT_TRUE(db->tableExists(QStringLiteral("tblDataChangeLog")));

    Production production(db, false);
    auto scene = production.getSceneForUUID(QStringLiteral("S-1"));
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->sceneNumber(), QStringLiteral("42"));
    // Columns the old file lacked read as an empty text and 0 for rows that were there before the
    // upgrade.
    EXPECT_EQ(scene->slug(), QString());
    EXPECT_EQ(scene->scriptedEighths(), 0);
    EXPECT_FALSE(production.getSceneForUUID(QStringLiteral("S-2"))) << "a soft-deleted row stays deleted";
    scene->setSlug(QStringLiteral("upgraded"));
    scene->save();
    // Read back with plain SQL, so the value is seen in the added column of the table and not just
    // in the Scene object.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Slug FROM tblScene WHERE SceneUUID = 'S-1'")).toString(),
              QStringLiteral("upgraded"));
}

// Bringing a file's tables up to date is one write: a crash midway leaves the file as it was, and an
// up-to-date file is not written at all. A file that lost one of its indexes gets it back.
TEST(SchemaTest, TablesAreBroughtUpToDateInOneWrite)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("new.korvaneqx"));
    auto db = Database::open(path);
    SchedulingDatabaseTables::updateProductionTablesInDatabase(*db);
    // A count of 1 covers opening the file as well as creating every table and index; committing
    // table by table would raise it further.
    EXPECT_EQ(fileChangeCounter(path), 1u);
    EXPECT_TRUE(db->tableExists(QStringLiteral("tblDataChangeLog")));
    EXPECT_TRUE(db->tableExists(QStringLiteral("tblProductionSetting")));

    SchedulingDatabaseTables::updateProductionTablesInDatabase(*db);
    EXPECT_EQ(fileChangeCounter(path), 1u) << "an up-to-date file is left as it is";

    const auto indexCount = [&] {
        return db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index'")).toInt();
    };
    // Taken before anything is dropped, as the number each repair must return to.
    const int indexes = indexCount();
    for (const QString &name :
         {QStringLiteral("idxtblScriptPartSceneUUID"), QStringLiteral("idxtblTakeShotTakeNumber")}) {
        // SQLite binds values, not names of indexes, so the name has to go into the statement's
        // text.
        db->exec(QStringLiteral("DROP INDEX %1").arg(name));
        SchedulingDatabaseTables::updateProductionTablesInDatabase(*db);
        EXPECT_EQ(
            db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = ?"), {name}).toInt(),
            1)
            << name.toStdString();
        // The repair adds back the dropped index and no others.
        EXPECT_EQ(indexCount(), indexes);
    }
}

TEST(SchemaTest, UuidColumnsTheQueriesFilterOnAreIndexed)
{
    ProductionFile file;
    Statement st = file.db->prepare(
        QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM tblScriptPart WHERE DeletedFlag = 0 "
                       "AND SceneUUID = ?"));
    st.bind(1, QStringLiteral("x"));
    QString plan;
    // Bound parameters count from 1 but result columns from 0: column 3 of EXPLAIN QUERY PLAN is
    // the readable description of a step.
    while (st.step())
        plan += st.text(3);
    EXPECT_TRUE(plan.contains(QStringLiteral("idxtblScriptPartSceneUUID"))) << plan.toStdString();
}

// The scene list's count of current scenes and its totals (scenes and eighths) are read from an index alone,
// with the scene rows left unread, for one episode and for all.
TEST(SchemaTest, TheSceneListsCountAndTotalsReadAnIndexAlone)
{
    ProductionFile file;
    const auto planOf = [&](const QString &sql, bool episode) {
        Statement st = file.db->prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql +
                                        (episode ? QStringLiteral(" AND EpisodeUUID = ?") : QString()));
        if (episode)
            st.bind(1, QStringLiteral("x"));
        QString plan;
        while (st.step())
            plan += st.text(3) + QLatin1Char('\n');
        return plan;
    };
    // Without the episode condition the same index must still serve, so it cannot depend on
    // EpisodeUUID being given.
    for (bool episode : {true, false}) {
        for (const QString &sql :
             {QStringLiteral(
                  "SELECT count(*) FROM tblScene WHERE DeletedFlag = 0 AND CurrentVersionFlag = 1"),
              QStringLiteral(
                  "SELECT count(*), total(s.ScriptedEighths) FROM tblScene s WHERE s.DeletedFlag = 0 "
                  "AND s.CurrentVersionFlag = 1 AND s.IncludedFlag = 1 AND "
                  "s.PlaceholderSceneFlag = 0")}) {
            const QString plan = planOf(sql, episode);
            // SQLite writes COVERING only when the index holds every column the query uses. Adding
            // a column to the query that the index lacks would fail here.
            EXPECT_TRUE(plan.contains(QStringLiteral("COVERING INDEX idxtblSceneEpisodeTotals")))
                << plan.toStdString();
        }
    }
}

// The add-element sheet's reads of elements by title go through the title indexes: the page read walks the
// title order from where the last page ended, and the titles not in ASCII are found without a scan.
TEST(SchemaTest, ElementTitleReadsUseTheTitleIndexes)
{
    ProductionFile file;
    // The values argument must equal the number of placeholders: four for the page read, none for
    // the other.
    const auto planOf = [&](const QString &sql, int values) {
        Statement st = file.db->prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        for (int i = 1; i <= values; ++i)
            st.bind(i, QStringLiteral("x"));
        QString plan;
        while (st.step())
            plan += st.text(3) + QLatin1Char('\n');
        return plan;
    };
    // Comparing characters with bytes picks out ASCII titles: "Café" has 4 characters but 5 bytes
    // in UTF-8, so it is left to the second query. The rowid breaks ties between equal titles, so
    // a page neither repeats nor skips them.
    const QString page =
        planOf(QStringLiteral("SELECT rowid FROM tblElement WHERE DeletedFlag = 0 AND length(Title) = "
                              "length(CAST(Title AS BLOB)) AND Title COLLATE NOCASE >= ? AND (Title COLLATE "
                              "NOCASE, Title, rowid) > (?, ?, ?) ORDER BY Title COLLATE NOCASE, Title, rowid "
                              "LIMIT 100"),
               4);
    // The space after the name matters: without it idxtblElementTitleNotAscii would match too.
    EXPECT_TRUE(page.contains(QStringLiteral("SEARCH tblElement USING INDEX idxtblElementTitle ")))
        << page.toStdString();
    // A temporary B-tree would mean a separate sort, reading all the matching rows before LIMIT
    // could cut them to 100.
    EXPECT_FALSE(page.contains(QStringLiteral("TEMP B-TREE"))) << page.toStdString();
    const QString others = planOf(QStringLiteral("SELECT rowid FROM tblElement WHERE DeletedFlag = 0 AND "
                                                 "length(Title) <> length(CAST(Title AS BLOB))"),
                                  0);
    EXPECT_TRUE(others.contains(QStringLiteral("idxtblElementTitleNotAscii"))) << others.toStdString();
}

} // namespace
