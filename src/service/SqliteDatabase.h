#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <sqlite3.h>

#include <stdexcept>

// The service's own thin layer over the SQLite C API. Every value goes in as a bound parameter. A failed call
// throws SqliteError with SQLite's message.
class SqliteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SqliteDatabase;

// One prepared statement; finalized when it goes out of scope.
class SqliteStatement {
public:
    SqliteStatement(SqliteDatabase &database, const char *sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    // Binds the values to parameters 1, 2, ... in order: QString as text, integers as integers, null as NULL.
    SqliteStatement &bind(const QVariantList &values);
    // Steps once; true while a row is ready.
    bool step();
    // Runs to the end (statements without rows).
    void run();

    QString text(int column) const;
    qint64 integer(int column) const;

private:
    SqliteDatabase &database_;
    sqlite3_stmt *statement_ = nullptr;
};

class SqliteDatabase {
public:
    explicit SqliteDatabase(const QString &path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;

    // Runs statements that take no values (schema).
    void execute(const char *sql);
    sqlite3 *handle() const { return db_; }
    [[noreturn]] void fail(const char *what) const;

private:
    sqlite3 *db_ = nullptr;
};

// A transaction that rolls back unless committed.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDatabase &database);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction &) = delete;
    SqliteTransaction &operator=(const SqliteTransaction &) = delete;
    void commit();

private:
    SqliteDatabase &database_;
    bool done_ = false;
};
