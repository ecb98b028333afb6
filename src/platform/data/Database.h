#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;
class Record;

// A failed SQLite call. The message is SQLite's own, prefixed by what was being done; code() is SQLite's
// primary result code (SQLITE_BUSY, SQLITE_CORRUPT ...), 0 where no SQLite call failed.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const std::string &message, int code = 0)
        : std::runtime_error(message), code_(code)
    {
    }
    int code() const { return code_; }
    // Another connection holds the file locked: try again later, the file itself is sound.
    bool isBusy() const;
    // The file is not a database or its pages are damaged.
    bool isDamaged() const;

private:
    int code_;
};

// A write refused because the file takes no changes for now (while the production is being published): the
// statement or record was not written. title() and message() are what the user is told.
class WritesRefused : public std::runtime_error {
public:
    WritesRefused(const QString &title, const QString &message)
        : std::runtime_error(message.toStdString()), title_(title), message_(message)
    {
    }
    QString title() const { return title_; }
    QString message() const { return message_; }

private:
    QString title_;
    QString message_;
};

class Database;

struct CachedStatement;

// One prepared statement. Values are always bound as parameters (index from 1); a statement obtained from
// Database::prepare is cached by the connection, lent to this object alone while it lives, and reset and
// handed back when it goes away.
class Statement {
public:
    // A statement of its own (finalized with this object) or, with `cached`, one lent from the cache.
    Statement(Database &db, sqlite3_stmt *stmt, CachedStatement *cached = nullptr);
    Statement(Statement &&other) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    ~Statement();

    // Binds a value: QString (empty stays empty text, never NULL), integers and bools, doubles, QByteArray as
    // a blob, an invalid QVariant as NULL.
    Statement &bind(int index, const QVariant &value);
    Statement &bindAll(const QVariantList &values);
    // The same for a value whose type is known (no QVariant on the way): a null or empty text binds as empty
    // text.
    Statement &bindText(int index, QStringView text);
    Statement &bindInteger(int index, qint64 value);
    Statement &bindReal(int index, double value);
    Statement &bindBlob(int index, const QByteArray &bytes);

    // Steps once: true while a row is available, false when done. Throws on error.
    bool step();
    // Runs to completion (for statements that return no rows).
    void run();

    int columnCount() const;
    QString columnName(int column) const;
    bool isNull(int column) const;
    QString text(int column) const;
    // The column's text as SQLite holds it (UTF-8; a null view for NULL), valid until the next step.
    QByteArrayView utf8(int column) const;
    // Whether UTF-8 text (a null view counting as empty) is value, without making a QString of it.
    static bool sameText(QByteArrayView utf8, const QString &value);
    qint64 integer(int column) const;
    double real(int column) const;
    QByteArray blob(int column) const;
    QVariant value(int column) const;
    // The SQLite statement, for readers of many columns of a row at once (Record::readRow).
    sqlite3_stmt *handle() const { return stmt_; }

private:
    Database *db_;
    sqlite3_stmt *stmt_;
    CachedStatement *cached_;
};

// One SQLite connection, owned from open to close. It caches the prepared statements used through it, and
// keeps the identity map of the records read from it (table + uuid -> the live record), so a record that is
// held anywhere comes back as the same object. Used from one thread at a time, and never by two at once:
// the connection takes no lock around its calls. A thread that needs the file while another uses it opens
// a connection of its own; a connection handed to another thread is handed over with the first thread done.
class Database {
public:
    enum class OpenMode {
        ReadWriteCreate, // the file is made when missing
        ReadWrite,       // the file must exist
        ReadOnly,        // nothing is written, not even a journal rolled back
    };
    // How long a statement waits for another connection's lock before it fails as busy.
    static constexpr int defaultBusyTimeoutMs = 5000;

    // Opens (or creates) the file. Throws DatabaseError when SQLite cannot open it.
    explicit Database(const QString &path, OpenMode mode = OpenMode::ReadWriteCreate);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    static std::shared_ptr<Database> open(const QString &path, OpenMode mode = OpenMode::ReadWriteCreate)
    {
        return std::make_shared<Database>(path, mode);
    }

    QString path() const { return path_; }
    OpenMode openMode() const { return mode_; }
    bool isOpen() const { return db_ != nullptr; }
    void setBusyTimeout(int milliseconds);
    // Calls `handler` about every `instructions` steps of SQLite's virtual machine while a statement of this
    // connection runs (a long check keeps its progress window painted); an empty handler removes it.
    void setProgressHandler(std::function<void()> handler, int instructions = 20000);
    sqlite3 *handle() const { return db_; }

    // Finalizes every cached statement and closes the connection; closing a closed database does nothing.
    // Throws "Error: failed to close _database with message '%s'." when SQLite refuses.
    void close();
    // Opens the same file again after close().
    void reopen();

    // Runs one or more statements without parameters (schema text built only from the catalogue).
    void exec(const QString &sql);
    // A cached prepared statement, lent to the returned Statement alone; a fresh one of its own while the
    // cached one is lent out (a nested query of the same text, or two statements of one text held at once).
    Statement prepare(const QString &sql);
    // Statements may call contains_ignoring_case(text, part): 1 when text holds part ignoring case, as
    // QString::contains compares, else 0.
    // Runs one statement with bound values.
    void execute(const QString &sql, const QVariantList &values = {});
    // First column of the first row, or an invalid QVariant.
    QVariant scalar(const QString &sql, const QVariantList &values = {});

    // Grows with every statement through this connection that may change the schema (CREATE, ALTER, DROP)
    // and with every reopen, so that what was read from the file's catalogue can be kept until it moves.
    quint64 schemaGeneration() const { return schemaGeneration_; }

    // Where the file's rows stand. Two equal readings mean no row can have changed in between: no row was
    // written through this connection (triggers included), nothing was rolled back, the schema did not move
    // and no other connection committed; a row read at the first reads the same at the second.
    struct RowsVersion {
        quint64 local = 0; // 0 in a reading never taken
        qint64 changes = 0;
        unsigned file = 0;
        bool operator==(const RowsVersion &) const = default;
    };
    RowsVersion rowsVersion() const;

    // A name as an SQL identifier: in double quotes, each double quote inside doubled. For names that must
    // stand in statement text (tables, columns, indexes), which cannot be bound.
    static QString quotedIdentifier(QString name);

    // Finalizes every cached statement (before close, or before the file is replaced).
    void finalizeAllProductionStatements();

    // PRAGMA synchronous: 0 off (bulk imports and applies), 2 full (normal work).
    void setSynchronous(int mode);
    int synchronous();

    bool tableExists(const QString &table);
    QStringList columnsOfTable(const QString &table);
    qint64 lastInsertRowId() const;
    int changes() const;
    // Whether a transaction is open (by a Transaction or by hand).
    bool inTransaction() const;

    // While refused, no statement of this connection that would change the file runs, whoever asks: it
    // throws WritesRefused (with the title and message given here) before anything is written, and a record
    // whose save or delete is refused drops its unsaved changes. Only work inside a WritesAllowed scope
    // (the publication's own bookkeeping) writes meanwhile. Reading is never refused.
    void refuseWrites(const QString &title, const QString &message);
    void allowWrites();
    bool refusesWrites() const { return refusesWrites_; }
    // Throws WritesRefused when writes are refused here and no WritesAllowed scope is open.
    void checkWritesAllowed() const;

    // Whether inserts, changes and deletes of catalogued tables are written to tblDataChangeLog (production
    // files do, the master database does not).
    bool logsChanges() const { return logsChanges_; }
    void setLogsChanges(bool on) { logsChanges_ = on; }

    // Identity map.
    std::shared_ptr<Record> liveRecord(const QString &table, const QString &uuid) const;
    void registerRecord(const QString &table, const QString &uuid, const std::shared_ptr<Record> &record);
    void forgetRecord(const QString &table, const QString &uuid);
    void clearIdentityMap() { identity_.clear(); }
    // The held records of `table` with changes not yet saved, by key: a reader that takes a table's rows as
    // plain values shows these records' own values in place of their rows. Few records have such changes at
    // any time, so the answer is cheap, and a reader need not look each row up in the identity map.
    QHash<QString, std::shared_ptr<Record>> heldRecordsWithChanges(const QString &table);
    // A record of this connection has changes for the first time since it was read or written (Record tells
    // it).
    void noteRecordWithChanges(std::weak_ptr<Record> record);
    // Takes over the held records of another connection to the same file (closed and opened again): they are
    // tied to this connection and found through its identity map. self is this connection's own pointer.
    void adoptRecordsOf(Database &previous, const std::shared_ptr<Database> &self);

    [[noreturn]] void fail(const QString &what) const;

    // A record wrote its row inside the open transaction: should the transaction (or the savepoint it wrote
    // in) roll back, the record reads its row again, so no record in memory claims what the file lacks.
    void noteWrittenRecord(const std::shared_ptr<Record> &record);

private:
    friend class Transaction;
    // The records written since the outermost transaction began, in order.
    std::vector<std::weak_ptr<Record>> writtenRecords_;
    QString path_;
    OpenMode mode_;
    sqlite3 *db_ = nullptr;
    QHash<QString, CachedStatement *> cache_;
    quint64 schemaGeneration_ = 0;
    quint64 rollbacks_ = 0; // scopes and statements that took rows back
    struct IdentityKey {
        QString table;
        QString uuid;
        bool operator==(const IdentityKey &other) const { return uuid == other.uuid && table == other.table; }
        friend size_t qHash(const IdentityKey &key, size_t seed = 0) noexcept
        {
            return qHash(key.uuid, seed); // keys are UUIDs: the table only tells a rare clash apart
        }
    };
    QHash<IdentityKey, std::weak_ptr<Record>> identity_;
    // The records told to have changes, some saved or gone since: pruned when asked for and as it grows.
    std::vector<std::weak_ptr<Record>> withChanges_;
    size_t pruneWithChangesAt_ = 256;
    void pruneRecordsWithChanges();
    bool logsChanges_ = false;
    bool refusesWrites_ = false;
    QString refusalTitle_;
    QString refusalMessage_;
    int savepointDepth_ = 0;
    std::function<void()> progress_;
};

// The work of this scope (on this thread) may write to a connection that refuses writes: the publication
// keeps its own records of what went up while the production's windows are kept from changing it.
class WritesAllowed {
public:
    WritesAllowed() { ++depth(); }
    ~WritesAllowed() { --depth(); }
    WritesAllowed(const WritesAllowed &) = delete;
    WritesAllowed &operator=(const WritesAllowed &) = delete;
    static bool active() { return depth() > 0; }

private:
    static int &depth()
    {
        thread_local int open = 0;
        return open;
    }
};

// A scoped transaction (nested scopes are savepoints): commit() keeps the work, leaving the scope without
// commit rolls everything in the scope back. An Immediate transaction outside any other takes the write
// lock at once (BEGIN IMMEDIATE), so a second writer waits or fails as busy before any work is done; inside
// another transaction it is a savepoint like any other.
class Transaction {
public:
    enum class Kind { Deferred, Immediate };
    explicit Transaction(Database &db, Kind kind = Kind::Deferred);
    explicit Transaction(const std::shared_ptr<Database> &db, Kind kind = Kind::Deferred)
        : Transaction(*db, kind)
    {
    }
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    Database &db_;
    QString commitSql_;
    QString rollbackSql_;
    size_t writtenMark_ = 0;
    bool done_ = false;
};

// Bulk work (imports, applying shared changes): synchronous writes off for the scope, full again after it,
// also when the work throws.
class SynchronousOff {
public:
    explicit SynchronousOff(Database &db) : db_(db) { db_.setSynchronous(0); }
    ~SynchronousOff()
    {
        try {
            if (db_.isOpen())
                db_.setSynchronous(2);
        } catch (const DatabaseError &) {
            // the connection is failing already; the caller sees that error
        }
    }
    SynchronousOff(const SynchronousOff &) = delete;
    SynchronousOff &operator=(const SynchronousOff &) = delete;

private:
    Database &db_;
};

// A task that reads much of the file at once (a report's figures over a whole production): while the scope
// lives the page cache may hold up to `kibibytes`, so that a page the task reads is read from the file and
// checked once rather than again each time it comes round; after the scope the cache has its usual size and
// the pages beyond it are dropped, also when the task throws. A cache as large already stays as it is.
class WidePageCache {
public:
    explicit WidePageCache(Database &db, qint64 kibibytes = 64 * 1024);
    ~WidePageCache();
    WidePageCache(const WidePageCache &) = delete;
    WidePageCache &operator=(const WidePageCache &) = delete;

private:
    Database &db_;
    // PRAGMA cache_size as it stood (pages, or kibibytes when negative); unset when left as it was.
    std::optional<qint64> usual_;
};
