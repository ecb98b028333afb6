/*
 * Checks how one record behaves between memory and file: what a save writes and logs, how held
 * objects are shared and kept up to date, and what is left when a write fails or is refused. Most
 * tests change a Scene through its setters or by direct SQL, then compare the object, its row and
 * the rows added to tblDataChangeLog. A log ID or row count taken beforehand sets the new log rows
 * apart from those of the setup. The rest cover the master database, scene number order and the
 * comparators.
 */
#include "DataTestSupport.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/MasterISOType.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/Take.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Makes a stored scene flagged as current and included, so that the queries for current scenes
// find it. It has no episode, so tests that ask by episode pass an empty UUID.
std::shared_ptr<Scene> newScene(Production &production, const QString &number, qint64 sortOrder)
{
    auto scene = std::make_shared<Scene>();
    scene->setProductionUUID(production.productionUUID());
    scene->setSceneNumber(number);
    scene->setSortOrder(sortOrder);
    scene->setCurrentVersionFlag(true);
    scene->setIncludedFlag(true);
    scene->setScriptedEighths(12);
    scene->insertIntoDatabase(production.database(), true);
    return scene;
}

// Text with quotes and SQL in it, and text beyond ASCII, must survive the file unchanged, along
// with dates, numbers and flags.
TEST(RecordTest, WrittenClosedAndReopenedReadsBackTheSame)
{
    ProductionFile file;
    const QString nasty = QStringLiteral("'; DROP TABLE tblScene; --");
    const QString emoji = QStringLiteral("Café 🎬 \"take\" ✓ — 日本");
    auto scene = newScene(*file.production, QStringLiteral("12A"), 7);
    scene->setSlug(nasty);
    scene->setExtension(emoji);
    scene->setScriptDate(QStringLiteral("03/04/2026"));
    scene->setEstimatedRunningTime(95);
    scene->save();
    const QString uuid = scene->sceneUUID();
    const QString productionUUID = file.production->productionUUID();
    // Without a holder the object is gone, so what is read after the reopen is built from the row.
    scene.reset();

    file.reopen();
    EXPECT_EQ(file.production->productionUUID(), productionUUID);
    EXPECT_EQ(file.production->title(), QStringLiteral("Test"));
    auto back = file.production->getSceneForUUID(uuid);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sceneNumber(), QStringLiteral("12A"));
    EXPECT_EQ(back->slug(), nasty);
    EXPECT_EQ(back->extension(), emoji);
    EXPECT_EQ(back->scriptDate(), QStringLiteral("03/04/2026"));
    EXPECT_EQ(back->sortOrder(), 7);
    EXPECT_EQ(back->estimatedRunningTime(), 95);
    EXPECT_TRUE(back->currentVersionFlag());
    EXPECT_TRUE(file.db->tableExists(QStringLiteral("tblScene")));
    // An injected text in a query value finds nothing and harms nothing.
    EXPECT_FALSE(file.production->getSceneForUUID(nasty));
    EXPECT_FALSE(file.production->currentVersionOfScene(QStringLiteral("x' OR '1'='1")));
}

// While somebody holds a record, each query that meets it must return that same object, or edits
// made in one place would be missing in another.
TEST(RecordTest, HeldRecordFetchedTwiceIsOneObject)
{
    ProductionFile file;
    auto scene = newScene(*file.production, QStringLiteral("1"), 1);
    const QString uuid = scene->sceneUUID();
    scene.reset(); // nobody holds it now

    RecordList<Scene> first;
    RecordList<Scene> second;
    // The first query builds the object and the second, by another route, must find it again. Each
    // list holds it once, which makes the user count 2.
    file.production->retainScenesCurrent(first);
    file.production->retainSceneForUUID(second, uuid);
    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(first.front().get(), second.front().get());
    EXPECT_EQ(first.front()->userCount(), 2);
    EXPECT_EQ(file.production->getSceneForUUID(uuid).get(), first.front().get());
    EXPECT_EQ(first.front()->userCount(), 2) << "a get does not hold";

    // A change made through one holder is seen by the other.
    first.front()->setSlug(QStringLiteral("changed"));
    EXPECT_EQ(second.front()->slug(), QStringLiteral("changed"));
    // Gives back one of the two holds. The list itself stays filled, so the record can still be
    // read through it until the list is cleared.
    file.production->releaseScenesAlsoDeleting(first, false);
    EXPECT_EQ(first.size(), 1) << "the caller's list keeps its records until the caller empties it";
    EXPECT_EQ(first.front()->slug(), QStringLiteral("changed"));
    first.clear();
    EXPECT_EQ(second.front()->userCount(), 1);
}

TEST(RecordTest, HeldRecordFollowsDirectChangesUnlessItHasItsOwn)
{
    ProductionFile file;
    auto &p = *file.production;
    auto scene = newScene(p, QStringLiteral("1"), 1);
    const QString uuid = scene->sceneUUID();
    // A direct statement goes past the object in memory; the next get has to notice and read the
    // row again.
    file.db->execute(QStringLiteral("UPDATE tblScene SET Slug = 'applied' WHERE SceneUUID = ?"), {uuid});
    EXPECT_EQ(p.getSceneForUUID(uuid)->slug(), QStringLiteral("applied"));

    scene->setSlug(QStringLiteral("mine"));
    file.db->execute(QStringLiteral("UPDATE tblScene SET Slug = 'theirs' WHERE SceneUUID = ?"), {uuid});
    EXPECT_EQ(p.getSceneForUUID(uuid)->slug(), QStringLiteral("mine")) << "unsaved edits are not overwritten";

    // The scene still has unsaved edits here, which kept it from being overwritten above. They do
    // not keep a deleted record visible.
    file.db->execute(QStringLiteral("UPDATE tblScene SET DeletedFlag = 1 WHERE SceneUUID = ?"), {uuid});
    EXPECT_FALSE(p.getSceneForUUID(uuid)) << "deleted by a direct statement";
}

// A held record read again keeps its row while the file has not moved, and reads it anew after each kind of
// change: a direct statement, a trigger's write, a rolled-back scope and a commit of another connection.
TEST(RecordTest, HeldRecordReadAgainFollowsEveryKindOfChange)
{
    ProductionFile file;
    auto &p = *file.production;
    auto scene = newScene(p, QStringLiteral("1"), 1);
    const QString uuid = scene->sceneUUID();
    // Each look goes through a fresh get, since that is where a held record catches up with the
    // file.
    const auto slug = [&] { return p.getSceneForUUID(uuid)->slug(); };
    EXPECT_EQ(slug(), QString());
    // A mark of how far the file has moved. If reading changed it, held records would be read
    // again for nothing on each get.
    const Database::RowsVersion still = file.db->rowsVersion();
    EXPECT_NE(still.local, 0u);
    EXPECT_EQ(slug(), QString());
    EXPECT_EQ(file.db->rowsVersion(), still) << "reading moves nothing";

    file.db->execute(QStringLiteral("UPDATE tblScene SET Slug = 'direct' WHERE SceneUUID = ?"), {uuid});
    EXPECT_EQ(slug(), QStringLiteral("direct"));

    // The statement run afterwards names only tblNudge, while the trigger behind it writes
    // tblScene. Watching just the table named in a statement would miss this change.
    file.db->exec(QStringLiteral("CREATE TABLE tblNudge (n INTEGER); CREATE TRIGGER nudge AFTER INSERT ON "
                                 "tblNudge BEGIN UPDATE tblScene SET Slug = 'trigger'; END"));
    file.db->execute(QStringLiteral("INSERT INTO tblNudge VALUES (1)"));
    EXPECT_EQ(slug(), QStringLiteral("trigger"));

    {
        // Never committed, so its destructor rolls back. The uncommitted text is visible inside
        // the block, and afterwards the held record must drop it and return to the earlier value.
        Transaction undone(file.db);
        file.db->execute(QStringLiteral("UPDATE tblScene SET Slug = 'undone' WHERE SceneUUID = ?"), {uuid});
        EXPECT_EQ(slug(), QStringLiteral("undone"));
    } // rolled back
    EXPECT_EQ(slug(), QStringLiteral("trigger"));

    // The same undoing with plain BEGIN and ROLLBACK, which do not pass through the Transaction
    // class and must be noticed all the same.
    file.db->execute(QStringLiteral("BEGIN"));
    file.db->execute(QStringLiteral("UPDATE tblScene SET Slug = 'by hand' WHERE SceneUUID = ?"), {uuid});
    EXPECT_EQ(slug(), QStringLiteral("by hand"));
    file.db->execute(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(slug(), QStringLiteral("trigger"));

    // A second connection to the same file: nothing it does is seen by the statements of the
    // first. Two commits in a row show that the change is noticed each time, not just once.
    auto other = Database::open(file.path);
    other->execute(QStringLiteral("UPDATE tblScene SET Slug = 'elsewhere' WHERE SceneUUID = ?"), {uuid});
    EXPECT_EQ(slug(), QStringLiteral("elsewhere"));
    other->execute(QStringLiteral("UPDATE tblScene SET Slug = 'elsewhere again' WHERE SceneUUID = ?"),
                   {uuid});
    EXPECT_EQ(slug(), QStringLiteral("elsewhere again"));
}

// A connection knows its held records with changes not yet saved, by table: from a record's first change
// until it is saved, deleted (when its deletion was all it had) or let go; a record changed after a save is
// listed again.
TEST(RecordTest, HeldRecordsWithChangesAreKnownUntilSavedOrLetGo)
{
    ProductionFile file;
    const auto db = file.production->database();
    const QString scenes = Scene::staticSchema().tableName();
    auto scene = newScene(*file.production, QStringLiteral("1"), 1);
    auto other = newScene(*file.production, QStringLiteral("2"), 2);
    EXPECT_TRUE(db->heldRecordsWithChanges(scenes).isEmpty());

    // Two changed columns still make one entry, as the list is kept by record and keyed by its
    // UUID.
    scene->setSlug(QStringLiteral("NIGHT"));
    scene->setSortOrder(5);
    auto held = db->heldRecordsWithChanges(scenes);
    ASSERT_EQ(held.size(), 1);
    EXPECT_EQ(held.value(scene->sceneUUID()), scene);
    // The entries are kept apart by table, so a changed scene must not turn up among the takes.
    EXPECT_TRUE(db->heldRecordsWithChanges(Take::staticSchema().tableName()).isEmpty());
    scene->save();
    EXPECT_TRUE(db->heldRecordsWithChanges(scenes).isEmpty());
    scene->setSlug(QStringLiteral("DAY"));
    EXPECT_EQ(db->heldRecordsWithChanges(scenes).keys(), QStringList({scene->sceneUUID()}));
    scene->save();

    // Setting the flag is a change like any other and lists the record. The deletion then writes
    // exactly that, so nothing is left to save and the entry goes.
    other->setDeletedFlag(true);
    EXPECT_EQ(db->heldRecordsWithChanges(scenes).keys(), QStringList({other->sceneUUID()}));
    other->deleteFromDatabaseWithGroupUUID(QString());
    EXPECT_FALSE(other->hasChanges());
    EXPECT_TRUE(db->heldRecordsWithChanges(scenes).isEmpty());
    other->setSlug(QStringLiteral("DUSK"));
    EXPECT_EQ(db->heldRecordsWithChanges(scenes).keys(), QStringList({other->sceneUUID()}));
    // Drops the last pointer while "DUSK" is still unsaved. The list does not keep the record
    // alive, and the unsaved text is lost with it.
    other.reset();
    EXPECT_TRUE(db->heldRecordsWithChanges(scenes).isEmpty());

    // Many records changed and saved in turn leave none behind.
    for (int i = 0; i < 600; ++i) {
        // The order runs from 10 to 609 and starts away from the present 5, so each round is a
        // real change and a real save.
        scene->setSortOrder(10 + i);
        scene->save();
    }
    EXPECT_TRUE(db->heldRecordsWithChanges(scenes).isEmpty());
}

// Saving an unchanged record must cost no write at all, and saving one changed column must write
// that column alone plus a single log row.
TEST(RecordTest, SaveWritesOnlyTheChangedColumnAndLogsOneUpdate)
{
    ProductionFile file;
    auto scene = newScene(*file.production, QStringLiteral("5"), 1);
    const qint64 before = file.maxLogID();
    {
        // Records the statements run on the connection while it lives. The block keeps these saves
        // apart from the traced save further down.
        StatementTrace trace(*file.db);
        scene->save();                 // nothing changed
        scene->setSlug(scene->slug()); // the same value is no change
        scene->save();
        EXPECT_TRUE(trace.writes().isEmpty()) << trace.writes().join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(file.maxLogID(), before);

    StatementTrace trace(*file.db);
    scene->setSlug(QStringLiteral("NIGHT RAIN"));
    scene->save();
    const QStringList writes = trace.writes();
    // One update and one log row, in that order. The update names only Slug, so columns changed
    // elsewhere in the meantime are not written back with old values.
    ASSERT_EQ(writes.size(), 2) << writes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(
        writes[0].startsWith(QStringLiteral("UPDATE tblScene SET Slug = 'NIGHT RAIN' WHERE SceneUUID = ")))
        << writes[0].toStdString();
    EXPECT_TRUE(writes[1].startsWith(QStringLiteral("INSERT INTO tblDataChangeLog")))
        << writes[1].toStdString();

    Statement st =
        file.db->prepare(QStringLiteral("SELECT ChangeType, TableName, RecordUUID, ColumnName, BatchUUID "
                                        "FROM tblDataChangeLog WHERE DataChangeLogID > ?"));
    st.bind(1, before);
    // The first step must find a row and the last must not, which proves there is exactly one. Its
    // batch UUID is empty because the save was not part of a batch.
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.text(0), QStringLiteral("U"));
    EXPECT_EQ(st.text(1), QStringLiteral("tblScene"));
    EXPECT_EQ(st.text(2), scene->sceneUUID());
    EXPECT_EQ(st.text(3), QStringLiteral("Slug"));
    EXPECT_EQ(st.text(4), QString());
    EXPECT_FALSE(st.step());
}

TEST(RecordTest, InsertLogsOneInsertRow)
{
    ProductionFile file;
    const qint64 before = file.maxLogID();
    auto scene = newScene(*file.production, QStringLiteral("9"), 1);
    // The whole row counts as one insertion; the columns set beforehand get no log rows of their
    // own.
    EXPECT_EQ(file.logRows(QStringLiteral("DataChangeLogID > ?"), {before}), 1);
    EXPECT_EQ(file.logRows(QStringLiteral("DataChangeLogID > ? AND ChangeType = 'I' AND RecordUUID = ?"),
                           {before, scene->sceneUUID()}),
              1);
    EXPECT_EQ(scene->sceneUUID(), scene->sceneUUID().toUpper());
    // 32 hexadecimal digits and 4 hyphens make 36 characters. Letters are upper case, which
    // matters where UUIDs are compared as text.
    EXPECT_EQ(scene->sceneUUID().size(), 36);
}

// A deletion marks the row and hides it from lists, lookups, counts and maxima. The row stays, so
// clearing the mark brings the same scene back.
TEST(RecordTest, SoftDeletedRecordLeavesEveryListAndComesBackWhenRestored)
{
    ProductionFile file;
    auto &p = *file.production;
    auto scene = newScene(p, QStringLiteral("3"), 1);
    // The second scene stays throughout, so the queries must leave out the deleted one and not
    // simply return nothing.
    newScene(p, QStringLiteral("4"), 2);
    const QString uuid = scene->sceneUUID();
    const qint64 before = file.maxLogID();

    scene->deleteFromDatabaseWithGroupUUID(QStringLiteral("GROUP-1"));
    RecordList<Scene> list;
    p.retainScenesCurrent(list);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.front()->sceneNumber(), QStringLiteral("4"));
    p.releaseScenesAlsoDeleting(list, false);
    // The release leaves the records in the list, so it is emptied before being filled again
    // below; otherwise the size would not show what the second query found.
    list.clear();
    EXPECT_FALSE(p.getSceneForUUID(uuid));
    EXPECT_FALSE(p.currentVersionOfScene(QStringLiteral("3")));
    EXPECT_EQ(p.totalScenesForEpisodeUUID(QString()), 1);
    EXPECT_EQ(p.maxSceneNumberForEpisodeUUID(QString()), QStringLiteral("4"));
    EXPECT_EQ(file.db->scalar(QStringLiteral("SELECT DeletedFlag FROM tblScene WHERE SceneUUID = ?"), {uuid})
                  .toInt(),
              1);
    EXPECT_EQ(file.logRows(
                  QStringLiteral("DataChangeLogID > ? AND ChangeType = 'D' AND DeleteGroupUUID = 'GROUP-1'"),
                  {before}),
              1);

    // A restore is an ordinary change of the flag followed by a save. It is logged as R, so
    // together with the earlier D there are two new log rows.
    scene->setDeletedFlag(false);
    scene->save();
    p.retainScenesCurrent(list);
    EXPECT_EQ(list.size(), 2);
    EXPECT_EQ(p.getSceneForUUID(uuid).get(), scene.get());
    EXPECT_EQ(file.logRows(QStringLiteral("DataChangeLogID > ? AND ChangeType = 'R' AND RecordUUID = ?"),
                           {before, uuid}),
              1);
    EXPECT_EQ(file.logRows(QStringLiteral("DataChangeLogID > ?"), {before}), 2)
        << "restore logs R only, no U";
}

// A record's write and its log row belong together: when the log refuses, the row must be as it
// was. This is tried for a save, for an insert alone and inside an outer transaction, and for a
// deletion.
TEST(RecordTest, FailedStatementInsideAChangeLeavesNeitherChangeNorLogRow)
{
    ProductionFile file;
    auto scene = newScene(*file.production, QStringLiteral("8"), 1);
    const qint64 before = file.maxLogID();
    // The trigger makes each insert into the log fail. RAISE(ABORT) undoes only the statement that
    // failed, so undoing the record's own write is left to the code under test.
    file.db->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblDataChangeLog "
                                 "BEGIN SELECT RAISE(ABORT, 'log refused'); END"));

    scene->setSlug(QStringLiteral("lost?"));
    EXPECT_THROW(scene->save(), DatabaseError);
    EXPECT_EQ(
        file.db->scalar(QStringLiteral("SELECT Slug FROM tblScene WHERE SceneUUID = ?"), {scene->sceneUUID()})
            .toString(),
        QString());
    EXPECT_TRUE(scene->hasChanges()) << "the change stays pending for a retry";

    auto other = std::make_shared<Scene>();
    other->setSceneNumber(QStringLiteral("99"));
    EXPECT_THROW(other->insertIntoDatabase(file.db, true), DatabaseError);
    // A failed insert must leave the object as new, or a later save would try to update a row that
    // does not exist.
    EXPECT_FALSE(other->isInDatabase());
    EXPECT_EQ(
        file.db->scalar(QStringLiteral("SELECT count(*) FROM tblScene WHERE SceneNumber = '99'")).toInt(), 0);

    {
        // Inside the caller's transaction: the row whose log row was refused is taken out again.
        Transaction outer(*file.db);
        auto inner = std::make_shared<Scene>();
        inner->setSceneNumber(QStringLiteral("98"));
        EXPECT_THROW(inner->insertIntoDatabase(file.db, true), DatabaseError);
        EXPECT_FALSE(inner->isInDatabase());
        // The failed insert must not have ended the outer transaction; it can still be committed,
        // just without the refused row.
        outer.commit();
    }
    EXPECT_EQ(
        file.db->scalar(QStringLiteral("SELECT count(*) FROM tblScene WHERE SceneNumber = '98'")).toInt(), 0);

    EXPECT_THROW(scene->deleteFromDatabaseWithGroupUUID(QString()), DatabaseError);
    // The flag goes back to false with the failed deletion, so the object agrees with its row.
    EXPECT_FALSE(scene->deletedFlag());

    file.db->exec(QStringLiteral("DROP TRIGGER refuse"));
    EXPECT_EQ(file.maxLogID(), before);
    // With the trigger gone, the edit that stayed pending is written by a plain save, without
    // being set again, and is logged once.
    scene->save();
    EXPECT_EQ(file.logRows(QStringLiteral("DataChangeLogID > ? AND ColumnName = 'Slug'"), {before}), 1);
}

// A held record whose row was removed behind its back (or cannot be found by its key in a damaged file):
// saving, restoring or deleting it is refused loudly, and nothing is logged.
TEST(RecordTest, ChangesToARecordWhoseRowIsGoneThrowAndLogNothing)
{
    // One way of changing a record. before prepares it while the row exists, and pendingAfter says
    // whether the object must still count as changed after the failure.
    struct Case {
        const char *name;
        std::function<void(Scene &)> before; // while the row is still there
        std::function<void(Scene &)> change; // after it is gone
        bool pendingAfter;                   // the change is still to be saved
    };
    const std::vector<Case> cases{
        {"edit", [](Scene &) {},
         [](Scene &s) {
             s.setSlug(QStringLiteral("edited"));
             s.save();
         },
         true},
        {"restore", [](Scene &s) { s.deleteFromDatabaseWithGroupUUID(QStringLiteral("GROUP-0")); },
         [](Scene &s) {
             s.setDeletedFlag(false);
             s.save();
         },
         true},
        {"delete", [](Scene &) {},
         [](Scene &s) { s.deleteFromDatabaseWithGroupUUID(QStringLiteral("GROUP-1")); }, false},
    };
    ProductionFile file;
    for (const Case &c : cases) {
        auto scene = newScene(*file.production, QStringLiteral("6"), 1);
        c.before(*scene);
        // Removes the row for good by direct SQL, unlike a deletion through the record, which
        // leaves a marked row behind.
        file.db->execute(QStringLiteral("DELETE FROM tblScene WHERE SceneUUID = ?"), {scene->sceneUUID()});
        // Taken after c.before, because the soft deletion that prepares the restore case writes a
        // log row itself.
        const qint64 before = file.maxLogID();
        const bool wasDeleted = scene->deletedFlag();
        try {
            c.change(*scene);
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const DatabaseError &e) {
            EXPECT_NE(std::string(e.what()).find("no row of tblScene"), std::string::npos) << e.what();
        }
        EXPECT_EQ(file.maxLogID(), before) << c.name;
        EXPECT_EQ(scene->hasChanges(), c.pendingAfter) << c.name << ": not taken as saved";
        // Compared only for the failed deletion, whose flag has to return to its old value. In the
        // restore case the flag was cleared on purpose and stays so while the change is pending.
        if (!c.pendingAfter) {
            EXPECT_EQ(scene->deletedFlag(), wasDeleted) << c.name;
        }
        // The failed save must not bring the row back by inserting it.
        EXPECT_EQ(file.db
                      ->scalar(QStringLiteral("SELECT count(*) FROM tblScene WHERE SceneUUID = ?"),
                               {scene->sceneUUID()})
                      .toInt(),
                  0)
            << c.name;
    }
}

// Inside the caller's transaction a save writes its row and its log rows without a savepoint of its own; a
// log row refused, or a row gone, takes the log rows already written out again and leaves the row as it was,
// and the caller's transaction carries on.
TEST(RecordTest, ASaveInsideTheCallersTransactionThatFailsLeavesNoLogRows)
{
    ProductionFile file;
    auto scene = newScene(*file.production, QStringLiteral("7"), 1);
    // A second scene whose row is removed, so the same transaction meets both kinds of failure: a
    // refused log row and a missing record row.
    auto gone = newScene(*file.production, QStringLiteral("8"), 2);
    file.db->execute(QStringLiteral("DELETE FROM tblScene WHERE SceneUUID = ?"), {gone->sceneUUID()});
    // Refuses only the log row for SortOrder. A save that changes Slug as well can then fail with
    // part of its log rows accepted, which is the case to be undone.
    file.db->exec(
        QStringLiteral("CREATE TRIGGER refuseSortOrder BEFORE INSERT ON tblDataChangeLog "
                       "WHEN NEW.ColumnName = 'SortOrder' BEGIN SELECT RAISE(ABORT, 'log refused'); END"));
    const qint64 before = file.maxLogID();
    {
        Transaction outer(*file.db);
        scene->setSlug(QStringLiteral("kept?"));
        scene->setSortOrder(9);
        EXPECT_THROW(scene->save(), DatabaseError);
        EXPECT_TRUE(scene->hasChanges()) << "the change stays pending for a retry";
        gone->setSlug(QStringLiteral("nowhere"));
        EXPECT_THROW(gone->save(), DatabaseError);
        // Read before the commit: the log rows must already be gone inside the transaction, not
        // merely at its end.
        EXPECT_EQ(file.maxLogID(), before);
        outer.commit();
    }
    EXPECT_EQ(file.maxLogID(), before);
    EXPECT_EQ(
        file.db->scalar(QStringLiteral("SELECT Slug FROM tblScene WHERE SceneUUID = ?"), {scene->sceneUUID()})
            .toString(),
        QString());

    file.db->exec(QStringLiteral("DROP TRIGGER refuseSortOrder"));
    {
        Transaction outer(*file.db);
        // The retry needs no new edits. Both pending columns are written and logged, hence the two
        // log rows below.
        scene->save();
        outer.commit();
    }
    EXPECT_EQ(
        file.db->scalar(QStringLiteral("SELECT Slug FROM tblScene WHERE SceneUUID = ?"), {scene->sceneUUID()})
            .toString(),
        QStringLiteral("kept?"));
    EXPECT_EQ(
        file.logRows(QStringLiteral("DataChangeLogID > ? AND ColumnName IN ('Slug', 'SortOrder')"), {before}),
        2);
}

// A master database has no log table, so a save that tried to log there would fail. Insert and
// update must both get by without it.
TEST(RecordTest, MasterDatabaseChangesAreNotLogged)
{
    TempDir dir;
    auto db = Database::open(dir.filePath(QStringLiteral("master.sqlite")));
    SchedulingDatabaseTables::verifyMasterTablesInDatabase(*db);
    auto item = std::make_shared<MasterISOType>();
    item->setTitle(QStringLiteral("800"));
    item->insertIntoDatabase(db, true);
    item->setTitle(QStringLiteral("1600"));
    item->save();
    EXPECT_FALSE(db->tableExists(QStringLiteral("tblDataChangeLog")));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Title FROM tblMasterISOType")).toString(),
              QStringLiteral("1600"));
}

// The leading number decides first, so "9" comes before "10" and "101" after "11". With equal
// numbers the rest decides: "10", "10A", "10b". Texts without a leading number come last.
TEST(RecordTest, SceneNumbersCompareAsNumbersThenText)
{
    const QStringList ordered{"2", "9", "10", "10A", "10b", "11", "101", "A5", "B"};
    // Neighbours are compared in both directions, since a sort needs the two answers to have
    // opposite signs. The loop stops one short of the end because it reads i + 1.
    for (int i = 0; i + 1 < ordered.size(); ++i) {
        EXPECT_LT(compareSceneNumbers(ordered[i], ordered[i + 1]), 0) << ordered[i].toStdString();
        EXPECT_GT(compareSceneNumbers(ordered[i + 1], ordered[i]), 0) << ordered[i].toStdString();
    }
    EXPECT_EQ(compareSceneNumbers(QStringLiteral("7"), QStringLiteral("7")), 0);
}

} // namespace

namespace {

// The comparators work on fields in memory, so these records are never inserted.
TEST(RecordTest, ComparatorsOrderRecords)
{
    RecordList<Take> takes;
    for (const char *start : {"12/31/2025 23:00:00", "01/02/2026 08:00:00", "01/02/2026 07:59:59"}) {
        auto take = std::make_shared<Take>();
        take->setStartDateTime(QString::fromLatin1(start));
        // Numbers the takes in the order they are listed. By time that is 1, 3, 2, as 07:59:59
        // comes before 08:00:00; by text, the December date would come last instead of first.
        take->setTakeNumber(takes.size() + 1);
        takes << take;
    }
    sortRecords(takes, sortByStartDateTime<Take>);
    EXPECT_EQ(takes[0]->takeNumber(), 1) << "by time, not by text";
    EXPECT_EQ(takes[1]->takeNumber(), 3);
    sortRecords(takes, sortByTakeNumber<Take>);
    EXPECT_EQ(takes[2]->takeNumber(), 3);

    RecordList<ScriptRevision> revisions;
    // Given out of order, so an untouched list would have 3 at the front and fail.
    for (qint64 order : {3, 1, 2}) {
        auto revision = std::make_shared<ScriptRevision>();
        revision->setImportOrder(order);
        revisions << revision;
    }
    sortRecords(revisions, sortByImportOrder<ScriptRevision>);
    EXPECT_EQ(revisions.front()->importOrder(), 1);
    EXPECT_EQ(revisions.back()->importOrder(), 3);
}

} // namespace

// While a connection refuses writes, each route to the file must throw WritesRefused with the
// given title and message, and leave rows, log and objects as they were. Reading goes on, and
// writes pass again within WritesAllowed or after allowWrites().
TEST(RecordTest, AConnectionThatRefusesWritesWritesNothingButWhatItAllows)
{
    ProductionFile file;
    auto scene = newScene(*file.production, QStringLiteral("7"), 1);
    // Saved before the refusal begins, so "D1" is the value that row and object must both still
    // have at the end.
    scene->setScriptDay(QStringLiteral("D1"));
    scene->save();
    const QString uuid = scene->sceneUUID();
    // Reads the column by SQL and not through the scene, so the stored value is checked apart from
    // the object in memory.
    const auto stored = [&](const QString &sql) { return file.db->scalar(sql, {uuid}).toString(); };
    const QString title = QStringLiteral("Publish");
    const QString message = QStringLiteral("Not now.");
    file.db->refuseWrites(title, message);
    const qint64 logBefore = file.logRows();

    struct Case {
        const char *name;
        std::function<void()> write;
    };
    // One entry for each way of writing. In the text run in one go a harmless SELECT comes first,
    // so the refusal must also catch a later statement of the same text.
    const Case cases[] = {
        {"a record's save",
         [&] {
             scene->setScriptDay(QStringLiteral("D5"));
             scene->save();
         }},
        {"a new record", [&] { newScene(*file.production, QStringLiteral("8"), 2); }},
        {"a record's delete", [&] { scene->deleteFromDatabaseWithGroupUUID(QStringLiteral("group")); }},
        {"a statement",
         [&] {
             file.db->execute(QStringLiteral("UPDATE tblScene SET ScriptDay = 'D9' WHERE SceneUUID = ?"),
                              {uuid});
         }},
        {"statement text run in one go",
         [&] { file.db->exec(QStringLiteral("SELECT 1; UPDATE tblScene SET ScriptDay = 'D9'")); }},
        {"a setting",
         [&] { file.production->setSettingValueForKey(QStringLiteral("1"), QStringLiteral("K")); }},
        {"a write inside a transaction",
         [&] {
             Transaction transaction(*file.db);
             scene->setScriptDay(QStringLiteral("D6"));
             scene->save();
             transaction.commit();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.write();
            ADD_FAILURE() << "written";
        } catch (const WritesRefused &refused) {
            EXPECT_EQ(refused.title(), title);
            EXPECT_EQ(refused.message(), message);
        }
        // In the transaction case the save throws before commit() is reached, and the destructor
        // has to roll back. An open transaction left by one case would spoil the next.
        EXPECT_FALSE(file.db->inTransaction());
    }
    EXPECT_EQ(stored(QStringLiteral("SELECT ScriptDay FROM tblScene WHERE SceneUUID = ?")),
              QStringLiteral("D1"));
    EXPECT_EQ(stored(QStringLiteral("SELECT DeletedFlag FROM tblScene WHERE SceneUUID = ?")),
              QStringLiteral("0"));
    EXPECT_EQ(file.db->scalar(QStringLiteral("SELECT count(*) FROM tblScene")).toLongLong(), 1);
    EXPECT_TRUE(file.production->settingValueForKey(QStringLiteral("K")).isEmpty());
    EXPECT_EQ(file.logRows(), logBefore);
    // The refused change is not kept for a later save to write.
    EXPECT_EQ(scene->scriptDay(), QStringLiteral("D1"));
    // This differs from a save that fails with a DatabaseError, after which the change stays
    // pending for a retry. A refused change is taken back, and the object shows "D1" again.
    EXPECT_FALSE(scene->hasChanges());
    EXPECT_FALSE(scene->deletedFlag());

    // Reading goes on, and the work allowed writes.
    EXPECT_EQ(file.db->scalar(QStringLiteral("SELECT count(*) FROM tblScene")).toLongLong(), 1);
    {
        // Lets writes through for as long as it lives, while the connection is still set to
        // refuse. It has to stay in this narrow block, or later writes would pass as well.
        const WritesAllowed publication;
        file.db->execute(QStringLiteral("UPDATE tblProduction SET PublishedDate = 'now'"));
    }
    EXPECT_EQ(file.db->scalar(QStringLiteral("SELECT PublishedDate FROM tblProduction")).toString(),
              QStringLiteral("now"));

    // Allowed again: the same change is written.
    file.db->allowWrites();
    // The value has to be set again, because the refused "D5" was dropped and a save alone would
    // have nothing to write.
    scene->setScriptDay(QStringLiteral("D5"));
    scene->save();
    EXPECT_EQ(stored(QStringLiteral("SELECT ScriptDay FROM tblScene WHERE SceneUUID = ?")),
              QStringLiteral("D5"));
}
