// A connection is used by one thread at a time and takes no lock of its own around each call; threads that
// need the file at once each open a connection of their own (as the service's workers do), and SQLite keeps
// what the connections share locked.
#include "DataTestSupport.h"

#include "platform/data/MasterData.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

bool takesNoLock(const Database &db)
{
    return db.isOpen() && sqlite3_db_mutex(db.handle()) == nullptr;
}

} // namespace

TEST(ConnectionThreads, EveryConnectionTakesNoLockOfItsOwnOverAThreadSafeLibrary)
{
    TempDir temp;
    const QString path = temp.filePath(QStringLiteral("plain.sqlite"));
    // The first connection of the process sets the library up: it keeps no count of its allocations, which
    // it would make under a lock all threads share.
    auto first = std::make_unique<Database>(path);
    first->exec(QStringLiteral("CREATE TABLE t (k TEXT); INSERT INTO t VALUES ('a')"));
    EXPECT_EQ(sqlite3_memory_used(), 0);
    first.reset();

    // The library is built thread-safe and runs so in this process: a connection asked to lock every call
    // gets a lock, which a library in single-thread mode gives none.
    ASSERT_NE(sqlite3_threadsafe(), 0);
    sqlite3 *locking = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &locking,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr),
              SQLITE_OK);
    EXPECT_NE(sqlite3_db_mutex(locking), nullptr);
    sqlite3_close(locking);

    for (const Database::OpenMode mode :
         {Database::OpenMode::ReadWriteCreate, Database::OpenMode::ReadWrite, Database::OpenMode::ReadOnly}) {
        SCOPED_TRACE(int(mode));
        Database db(path, mode);
        EXPECT_TRUE(takesNoLock(db));
        db.close();
        db.reopen();
        EXPECT_TRUE(takesNoLock(db)) << "after reopening";
    }

    // A production as the document makes and opens it, and the master data.
    ProductionFile file;
    EXPECT_TRUE(takesNoLock(*file.db));
    file.reopen();
    EXPECT_TRUE(takesNoLock(*file.db));
    MasterData master(QStringLiteral("USER-1"), temp.filePath(QStringLiteral("master.sqlite")));
    EXPECT_TRUE(takesNoLock(*master.database()));
}

// Workers each with a connection of their own write and read one file at the same time, every write kept;
// a connection opened on one thread and handed over once that thread is done with it reads on, and is closed,
// on the next.
TEST(ConnectionThreads, WorkersWithConnectionsOfTheirOwnShareOneFileAndAConnectionIsHandedOver)
{
    TempDir temp;
    const QString path = temp.filePath(QStringLiteral("shared.sqlite"));
    auto opened = std::make_unique<Database>(path);
    opened->exec(QStringLiteral("PRAGMA journal_mode = WAL; CREATE TABLE takes (worker INTEGER, n INTEGER)"));

    constexpr int Workers = 4;
    constexpr int Rows = 40;
    std::vector<std::string> failures(Workers);
    std::vector<int> ownLock(Workers, 1); // (not vector<bool>: each thread writes its own element)
    std::vector<qint64> seen(Workers, 0);
    std::vector<std::thread> threads;
    for (int w = 0; w < Workers; ++w) {
        threads.emplace_back([&, w] {
            try {
                Database db(path, Database::OpenMode::ReadWrite);
                ownLock[size_t(w)] = takesNoLock(db) ? 0 : 1;
                for (int n = 1; n <= Rows; ++n) {
                    Transaction writing(db, Transaction::Kind::Immediate);
                    db.execute(QStringLiteral("INSERT INTO takes VALUES (?1, ?2)"), {w, n});
                    writing.commit();
                    seen[size_t(w)] =
                        db.scalar(QStringLiteral("SELECT count(*) FROM takes WHERE worker = ?1"), {w})
                            .toLongLong();
                }
            } catch (const std::exception &e) {
                failures[size_t(w)] = e.what();
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (int w = 0; w < Workers; ++w) {
        SCOPED_TRACE(w);
        EXPECT_EQ(failures[size_t(w)], std::string());
        EXPECT_EQ(ownLock[size_t(w)], 0);
        EXPECT_EQ(seen[size_t(w)], Rows);
    }

    qint64 total = 0;
    std::thread next([&] {
        total = opened->scalar(QStringLiteral("SELECT sum(n) FROM takes")).toLongLong();
        opened.reset();
    });
    next.join();
    EXPECT_EQ(total, qint64(Workers) * Rows * (Rows + 1) / 2);
    EXPECT_EQ(opened, nullptr);
}
