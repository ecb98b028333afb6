#include "platform/data/Database.h"
#include "support/TempDir.h"

#include <QFile>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

struct DatabaseTest : ::testing::Test {
    TempDir dir;
    std::shared_ptr<Database> db = Database::open(dir.filePath(QStringLiteral("db.sqlite")));
    void SetUp() override
    {
        db->exec(QStringLiteral("CREATE TABLE t (k TEXT PRIMARY KEY, n INTEGER, r REAL, b BLOB)"));
    }
};

// contains_ignoring_case in SQL answers as QString::contains ignoring case, for ASCII and other texts alike;
// the part is a value, never a pattern.
TEST_F(DatabaseTest, ContainsIgnoringCaseComparesAsQtDoes)
{
    struct Case {
        const char *text;
        const char *part;
        int held;
    };
    const Case cases[] = {
        {"Straw Hat", "HAT", 1}, {"Straw Hat", "hats", 0}, {"Straw Hat", "", 1}, {"", "", 1},
        {"Éclair", "éCL", 1},    {"Eclair", "É", 0},       {"ſtraw", "S", 1},    {"Zoë", "ZOË", 1},
        {"50% Wool", "0% w", 1}, {"Wool", "%", 0},         {"Wool", "_", 0},     {"a_b", "_", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.part);
        Statement st = db->prepare(QStringLiteral("SELECT contains_ignoring_case(?, ?)"));
        st.bind(1, QString::fromUtf8(c.text)).bind(2, QString::fromUtf8(c.part));
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.integer(0), c.held) << c.text << " / " << c.part;
        EXPECT_EQ(QString::fromUtf8(c.text).contains(QString::fromUtf8(c.part), Qt::CaseInsensitive),
                  c.held == 1)
            << c.text << " / " << c.part;
        EXPECT_FALSE(st.step());
    }
    Statement null = db->prepare(QStringLiteral("SELECT contains_ignoring_case(NULL, 'a') IS NULL"));
    ASSERT_TRUE(null.step());
    EXPECT_EQ(null.integer(0), 1);
}

TEST_F(DatabaseTest, BoundValuesRoundTripByType)
{
    const QByteArray blob("\x00\x01\xff payload", 12);
    db->execute(QStringLiteral("INSERT INTO t VALUES (?, ?, ?, ?)"),
                {QStringLiteral("'; DROP TABLE t; -- 🎬"), qint64(1) << 40, 2.5, blob});
    Statement st = db->prepare(QStringLiteral("SELECT k, n, r, b FROM t"));
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.text(0), QStringLiteral("'; DROP TABLE t; -- 🎬"));
    EXPECT_EQ(st.integer(1), qint64(1) << 40);
    EXPECT_DOUBLE_EQ(st.real(2), 2.5);
    EXPECT_EQ(st.blob(3), blob);
    EXPECT_FALSE(st.step());
}

// Texts go in through a short ASCII path or a UTF-8 conversion and are compared in place when read back.
TEST_F(DatabaseTest, TextsBindAndCompareAcrossTheirForms)
{
    const QString longAscii(300, QLatin1Char('x'));
    const QString longAccented = QString(299, QLatin1Char('x')) + QStringLiteral("é");
    const QStringList texts{QString(),
                            QStringLiteral(""),
                            QStringLiteral("ABC-123"),
                            QStringLiteral("Café"),
                            QStringLiteral("日本 🎬"),
                            longAscii,
                            longAccented};
    for (int i = 0; i < texts.size(); ++i) {
        db->execute(QStringLiteral("INSERT INTO t (k, n) VALUES (?, ?)"), {QString::number(i), i});
        Statement update = db->prepare(QStringLiteral("UPDATE t SET r = NULL, b = ? WHERE k = ?"));
        update.bindText(1, texts[i]).bindText(2, QString::number(i)).run();
    }
    Statement st = db->prepare(QStringLiteral("SELECT b, typeof(b) FROM t ORDER BY n"));
    for (int i = 0; i < texts.size(); ++i) {
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.text(1), QStringLiteral("text")) << "a null text binds as empty text, never NULL";
        EXPECT_EQ(st.text(0), texts[i].isNull() ? QStringLiteral("") : texts[i]);
        for (int j = 0; j < texts.size(); ++j) {
            EXPECT_EQ(Statement::sameText(st.utf8(0), texts[j]), texts[i] == texts[j])
                << "row " << i << " against " << j;
        }
    }
    EXPECT_TRUE(Statement::sameText(QByteArrayView(), QString()));
    EXPECT_TRUE(Statement::sameText(QByteArrayView(), QStringLiteral("")));
    EXPECT_FALSE(Statement::sameText(QByteArrayView("Cafe"), QStringLiteral("Café")));
    EXPECT_FALSE(Statement::sameText(QByteArrayView("Caf\xc3\xa8"), QStringLiteral("Café")));
}

TEST_F(DatabaseTest, FailuresThrowWithSqliteMessage)
{
    try {
        db->execute(QStringLiteral("INSERT INTO nosuchtable VALUES (?)"), {1});
        FAIL() << "no exception";
    } catch (const DatabaseError &e) {
        EXPECT_NE(std::string(e.what()).find("no such table: nosuchtable"), std::string::npos) << e.what();
    }
    db->execute(QStringLiteral("INSERT INTO t (k) VALUES (?)"), {QStringLiteral("a")});
    try {
        db->execute(QStringLiteral("INSERT INTO t (k) VALUES (?)"), {QStringLiteral("a")});
        FAIL() << "no exception";
    } catch (const DatabaseError &e) {
        EXPECT_NE(std::string(e.what()).find("UNIQUE constraint failed"), std::string::npos) << e.what();
    }
    EXPECT_THROW(Database(dir.filePath(QStringLiteral("missing/folder/x.sqlite"))), DatabaseError);
}

TEST_F(DatabaseTest, TransactionsCommitRollBackAndNest)
{
    {
        Transaction outer(*db);
        db->execute(QStringLiteral("INSERT INTO t (k) VALUES ('kept')"));
        {
            Transaction inner(*db);
            db->execute(QStringLiteral("INSERT INTO t (k) VALUES ('dropped')"));
        } // not committed: rolled back alone
        outer.commit();
    }
    {
        Transaction abandoned(*db);
        db->execute(QStringLiteral("INSERT INTO t (k) VALUES ('abandoned')"));
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT group_concat(k) FROM t")).toString(), QStringLiteral("kept"));
}

TEST_F(DatabaseTest, SynchronousSwitchingAndClose)
{
    db->setSynchronous(0);
    EXPECT_EQ(db->synchronous(), 0);
    db->setSynchronous(2);
    EXPECT_EQ(db->synchronous(), 2);
    try {
        SynchronousOff bulk(*db);
        EXPECT_EQ(db->synchronous(), 0);
        throw std::runtime_error("import failed");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(db->synchronous(), 2);

    // Cached statements are finalized by close; a second close does nothing; reopen works on the same file.
    db->scalar(QStringLiteral("SELECT count(*) FROM t"));
    db->close();
    EXPECT_FALSE(db->isOpen());
    EXPECT_NO_THROW(db->close());
    EXPECT_THROW(db->exec(QStringLiteral("SELECT 1")), DatabaseError);
    db->reopen();
    EXPECT_TRUE(db->tableExists(QStringLiteral("t")));
    EXPECT_EQ(db->columnsOfTable(QStringLiteral("t")), (QStringList{"k", "n", "r", "b"}));
}

// A task reading much of the file holds what it read in a wider page cache; when it ends, also by a throw,
// the cache holds no more than its usual size, so the next task reads the file again. A cache set larger
// already is left as it is.
TEST_F(DatabaseTest, AWidePageCacheHoldsItsPagesOnlyWhileItLives)
{
    const auto cacheUsed = [&] {
        int used = 0;
        int highest = 0;
        sqlite3_db_status(db->handle(), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
        return used;
    };
    {
        Transaction t(*db);
        for (int i = 0; i < 8000; ++i)
            db->execute(QStringLiteral("INSERT INTO t (k, b) VALUES (?, zeroblob(1000))"),
                        {QString::number(i)});
        t.commit();
    }
    const auto readAll = [&] {
        return db->scalar(QStringLiteral("SELECT sum(length(b)) FROM t")).toLongLong();
    };
    const qint64 usual = db->scalar(QStringLiteral("PRAGMA cache_size")).toLongLong();
    ASSERT_EQ(usual, -2000); // SQLite's usual 2,000 KiB
    readAll();
    EXPECT_LT(cacheUsed(), 2400 * 1024);
    try {
        WidePageCache wide(*db);
        EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA cache_size")).toLongLong(), -64 * 1024);
        EXPECT_EQ(readAll(), 8000 * 1000);
        EXPECT_GT(cacheUsed(), 7 * 1024 * 1024);
        throw std::runtime_error("the report failed");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA cache_size")).toLongLong(), usual);
    EXPECT_LT(cacheUsed(), 2400 * 1024);

    db->exec(QStringLiteral("PRAGMA cache_size = -100000"));
    {
        WidePageCache wide(*db);
        EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA cache_size")).toLongLong(), -100000);
    }
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA cache_size")).toLongLong(), -100000);
}

TEST_F(DatabaseTest, NestedUseOfOneStatementText)
{
    for (const char *k : {"a", "b"})
        db->execute(QStringLiteral("INSERT INTO t (k) VALUES (?)"), {QString::fromLatin1(k)});
    const QString sql = QStringLiteral("SELECT k FROM t ORDER BY k");
    Statement outer = db->prepare(sql);
    QStringList seen;
    while (outer.step()) {
        Statement inner = db->prepare(sql); // the cached one is busy: a fresh statement
        int n = 0;
        while (inner.step())
            ++n;
        seen << outer.text(0) + QString::number(n);
    }
    EXPECT_EQ(seen, (QStringList{"a2", "b2"}));
}

// A statement that changes the schema or takes rows back moves the connection's versions each time it is
// prepared, the first time and from the statement cache alike (whatever its case and leading space); a
// plain read, however often prepared, moves neither.
TEST_F(DatabaseTest, SchemaAndRollbackStatementsCountEachTimeTheyArePrepared)
{
    const QString create = QStringLiteral("  create table if not exists u (x)");
    for (int i = 1; i <= 3; ++i) {
        const quint64 before = db->schemaGeneration();
        db->prepare(create).run();
        EXPECT_EQ(db->schemaGeneration(), before + 1) << "preparation " << i;
    }
    for (int i = 1; i <= 3; ++i) {
        db->exec(QStringLiteral("BEGIN"));
        db->execute(QStringLiteral("INSERT INTO t (k) VALUES (?)"), {QString::number(i)});
        const quint64 before = db->rowsVersion().local;
        db->prepare(QStringLiteral("rollback")).run();
        EXPECT_EQ(db->rowsVersion().local, before + 1) << "preparation " << i;
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 0) << "every insert taken back";
    const quint64 schema = db->schemaGeneration();
    const quint64 local = db->rowsVersion().local;
    for (int i = 0; i < 3; ++i)
        db->scalar(QStringLiteral("SELECT count(*) FROM u"));
    EXPECT_EQ(db->schemaGeneration(), schema);
    EXPECT_EQ(db->rowsVersion().local, local);
}

} // namespace

namespace {

// Two statements of one text held at once: binding the second must not change what the first returns.
TEST_F(DatabaseTest, TwoHeldStatementsOfOneTextKeepTheirOwnBindings)
{
    for (const char *k : {"a", "b"})
        db->execute(QStringLiteral("INSERT INTO t (k) VALUES (?)"), {QString::fromLatin1(k)});
    const QString sql = QStringLiteral("SELECT k FROM t WHERE k = ?");
    Statement first = db->prepare(sql);
    first.bind(1, QStringLiteral("a"));
    Statement second = db->prepare(sql);
    second.bind(1, QStringLiteral("b"));
    ASSERT_TRUE(first.step());
    EXPECT_EQ(first.text(0), QStringLiteral("a"));
    ASSERT_TRUE(second.step());
    EXPECT_EQ(second.text(0), QStringLiteral("b"));
}

TEST_F(DatabaseTest, ReadOnlyOpeningWritesNothingAndMissingFilesAreNotMade)
{
    db->execute(QStringLiteral("INSERT INTO t (k) VALUES ('a')"));
    Database readOnly(db->path(), Database::OpenMode::ReadOnly);
    EXPECT_EQ(readOnly.scalar(QStringLiteral("SELECT k FROM t")).toString(), QStringLiteral("a"));
    EXPECT_THROW(readOnly.execute(QStringLiteral("INSERT INTO t (k) VALUES ('b')")), DatabaseError);
    const QString missing = dir.filePath(QStringLiteral("missing.sqlite"));
    EXPECT_THROW(Database(missing, Database::OpenMode::ReadWrite), DatabaseError);
    EXPECT_FALSE(QFile::exists(missing));
}

// An immediate transaction takes the write lock at once: a second writer fails as busy, not as damaged,
// before it has done any work.
TEST_F(DatabaseTest, ImmediateTransactionLocksOutASecondWriterAsBusy)
{
    Transaction writing(*db, Transaction::Kind::Immediate);
    db->execute(QStringLiteral("INSERT INTO t (k) VALUES ('first')"));
    Database other(db->path(), Database::OpenMode::ReadWrite);
    other.setBusyTimeout(50);
    try {
        Transaction second(other, Transaction::Kind::Immediate);
        FAIL() << "the second writer got the lock";
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.isBusy()) << e.what();
        EXPECT_FALSE(e.isDamaged());
    }
    writing.commit();
    EXPECT_EQ(other.scalar(QStringLiteral("SELECT k FROM t")).toString(), QStringLiteral("first"));
    Transaction later(other, Transaction::Kind::Immediate);
    later.commit();
}

} // namespace

// A file from elsewhere is read as untrusted on every connection: its catalogue cannot be written behind
// SQLite's back, functions its schema names run only when harmless, and no extension can be loaded.
TEST_F(DatabaseTest, EveryConnectionReadsItsFileAsUntrusted)
{
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA trusted_schema")).toInt(), 0);
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA cell_size_check")).toInt(), 1);
    db->exec(QStringLiteral("PRAGMA writable_schema = ON"));
    EXPECT_THROW(db->execute(QStringLiteral("DELETE FROM sqlite_schema WHERE name = 't'")), DatabaseError);
    EXPECT_TRUE(db->tableExists(QStringLiteral("t")));
    EXPECT_THROW(db->scalar(QStringLiteral("SELECT load_extension('/tmp/none')")), DatabaseError);
}
