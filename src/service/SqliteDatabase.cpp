/*
 * Wraps a SQLite connection, its prepared statements and its transactions in objects that clean up
 * in their destructors. SqliteStatement and SqliteTransaction keep a reference to the database, so
 * it has to outlive them. A statement is bound, then stepped, and its columns are read while
 * step() has returned true. Error codes become SqliteError through fail, which reads the
 * connection's latest message and so has to run before another call on it.
 */
#include "service/SqliteDatabase.h"

SqliteDatabase::SqliteDatabase(const QString &path)
{
    if (sqlite3_open_v2(path.toUtf8().constData(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // Built before the close: the message belongs to the handle, which a failed open can still
        // leave behind.
        const QString message =
            QStringLiteral("Cannot open %1: %2")
                .arg(path, QString::fromUtf8(db_ ? sqlite3_errmsg(db_) : "out of memory"));
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqliteError(message.toStdString());
    }
    sqlite3_busy_timeout(db_, 5000);
    execute("PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL;");
}

SqliteDatabase::~SqliteDatabase()
{
    sqlite3_close(db_);
}

void SqliteDatabase::execute(const char *sql)
{
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail("execute");
}

void SqliteDatabase::fail(const char *what) const
{
    throw SqliteError(std::string(what) + ": " + sqlite3_errmsg(db_));
}

SqliteStatement::SqliteStatement(SqliteDatabase &database, const char *sql) : database_(database)
{
    if (sqlite3_prepare_v2(database.handle(), sql, -1, &statement_, nullptr) != SQLITE_OK)
        database.fail("prepare");
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(statement_);
}

SqliteStatement &SqliteStatement::bind(const QVariantList &values)
{
    // SQLite refuses to bind a statement that is mid-run. Clearing makes parameters beyond a
    // shorter list NULL.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &value = values.at(i);
        int rc = SQLITE_OK;
        if (value.isNull()) {
            rc = sqlite3_bind_null(statement_, i + 1);
        } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong ||
                   value.typeId() == QMetaType::Bool) {
            rc = sqlite3_bind_int64(statement_, i + 1, value.toLongLong());
        } else {
            const QByteArray text = value.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, as `text` dies with this block.
            rc = sqlite3_bind_text(statement_, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            database_.fail("bind");
    }
    return *this;
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    database_.fail("step");
}

void SqliteStatement::run()
{
    while (step()) {
    }
}

QString SqliteStatement::text(int column) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement_, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(statement_, column)) : QString();
}

qint64 SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

SqliteTransaction::SqliteTransaction(SqliteDatabase &database) : database_(database)
{
    database_.execute("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction()
{
    // Not through execute, which could throw out of a destructor.
    if (!done_)
        sqlite3_exec(database_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteTransaction::commit()
{
    database_.execute("COMMIT");
    // Set after COMMIT succeeded, so a failed one is still rolled back.
    done_ = true;
}
