#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

// Where korvane-service keeps its accounts, devices, productions, batches and guess counters: an SQLite file
// in the data folder (the default, for one machine) or a PostgreSQL database (for several service processes
// behind one address). Every operation reaches its rows through this interface alone.
//
// Statements are written once, in the SQL both stores read: values only ever as bound parameters ?1, ?2 …
// (bound in order; a number may stand more than once), nothing but our own constants in the statement text.
// The schema is written as for SQLite (TEXT, INTEGER, INTEGER PRIMARY KEY AUTOINCREMENT, COLLATE NOCASE),
// and each store makes the same tables of it: PostgreSQL gets BIGINT columns, an identity key, text compared
// byte by byte (as SQLite's BINARY) and a case-insensitive collation where SQLite has NOCASE.
//
// Errors are thrown as DatabaseError (platform/data/Database.h).

class StoreCursor;

// One statement and the rows it returns.
class StoreQuery {
public:
    explicit StoreQuery(std::unique_ptr<StoreCursor> cursor);
    StoreQuery(StoreQuery &&) noexcept;
    ~StoreQuery();

    // QString binds as text (empty stays empty text), integers and bools as integers, an invalid QVariant
    // as NULL.
    StoreQuery &bindAll(const QVariantList &values);
    // Runs the statement at the first call; true while a row is available.
    bool step();
    // NULL reads as a null QString and as 0.
    QString text(int column) const;
    qint64 integer(int column) const;

private:
    std::unique_ptr<StoreCursor> cursor_;
};

class StoreCursor {
public:
    virtual ~StoreCursor() = default;
    virtual void bindAll(const QVariantList &values) = 0;
    virtual bool step() = 0;
    virtual QString text(int column) const = 0;
    virtual qint64 integer(int column) const = 0;
};

// One connection to the store, used by one thread at a time.
class StoreConnection {
public:
    virtual ~StoreConnection() = default;

    // Schema statements (one or more, no parameters).
    virtual void exec(const QString &sql) = 0;
    virtual StoreQuery prepare(const QString &sql) = 0;
    // Runs one statement with bound values.
    virtual void execute(const QString &sql, const QVariantList &values = {}) = 0;
    // Rows the last statement through this connection wrote; the key of the last row it inserted.
    virtual int changes() const = 0;
    virtual qint64 lastInsertRowId() = 0;
    virtual QStringList columnsOfTable(const QString &table) = 0;

    // A write transaction: one writer at a time over every process on the store, the others wait for it
    // (up to the busy timeout) before any of their work is done. Not nested.
    virtual void beginWrite() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;

    // Values just replaced (an answer once kept in clear) leave no copy behind in the store's logs.
    virtual void dropReplacedValues() = 0;
};

class ServiceStore {
public:
    virtual ~ServiceStore() = default;

    // `location`: empty for the SQLite file korvane-service.sqlite in `dataFolder`, or a PostgreSQL
    // connection address (postgresql://… or postgres://…, as libpq reads them). Throws DatabaseError when
    // the store cannot be reached.
    static std::unique_ptr<ServiceStore> open(const QString &location, const QString &dataFolder);
    // Whether `location` names a PostgreSQL database.
    static bool isPostgresLocation(const QString &location);

    // A new connection for the calling thread.
    virtual std::unique_ptr<StoreConnection> connect() = 0;
};

// A write transaction on one connection, rolled back when the scope ends without commit().
class StoreTransaction {
public:
    explicit StoreTransaction(StoreConnection &connection) : connection_(connection)
    {
        connection_.beginWrite();
    }
    ~StoreTransaction()
    {
        if (!done_) {
            try {
                connection_.rollback();
            } catch (...) {
            }
        }
    }
    StoreTransaction(const StoreTransaction &) = delete;
    StoreTransaction &operator=(const StoreTransaction &) = delete;
    void commit()
    {
        connection_.commit();
        done_ = true;
    }

private:
    StoreConnection &connection_;
    bool done_ = false;
};
