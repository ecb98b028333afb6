/*
 * Chooses the store from the location string and implements the SQLite one. A store opens
 * connections, a connection prepares statements, and each StoreQuery owns the cursor that passes
 * its binds, steps and column reads on to the statement. Writes run between beginWrite() and
 * either commit() or rollback(), with the connection holding the open transaction.
 */
#include "service/ServiceStore.h"

#include "platform/data/Database.h"
#include "service/PostgresStore.h"

#include <QDir>

#include <optional>

StoreQuery::StoreQuery(std::unique_ptr<StoreCursor> cursor) : cursor_(std::move(cursor)) {}
// Defined here because StoreCursor is still incomplete where the header declares StoreQuery, and
// destroying the cursor needs the whole type. A moved-from query has no cursor and must not be
// used again.
StoreQuery::StoreQuery(StoreQuery &&) noexcept = default;
StoreQuery::~StoreQuery() = default;

StoreQuery &StoreQuery::bindAll(const QVariantList &values)
{
    cursor_->bindAll(values);
    return *this;
}

bool StoreQuery::step()
{
    return cursor_->step();
}

QString StoreQuery::text(int column) const
{
    return cursor_->text(column);
}

qint64 StoreQuery::integer(int column) const
{
    return cursor_->integer(column);
}

namespace {

class SqliteCursor : public StoreCursor {
public:
    explicit SqliteCursor(Statement statement) : statement_(std::move(statement)) {}
    void bindAll(const QVariantList &values) override { statement_.bindAll(values); }
    bool step() override { return statement_.step(); }
    QString text(int column) const override { return statement_.text(column); }
    qint64 integer(int column) const override { return statement_.integer(column); }

private:
    Statement statement_;
};

class SqliteConnection : public StoreConnection {
public:
    // SQLite keeps foreign_keys per connection, so it has to be set on each one opened.
    explicit SqliteConnection(const QString &path) : db_(path)
    {
        // secure_delete: a value replaced (an answer once kept in clear) leaves no copy in free pages.
        db_.exec(QStringLiteral("PRAGMA foreign_keys = ON; PRAGMA secure_delete = ON;"));
    }

    void exec(const QString &sql) override { db_.exec(sql); }
    StoreQuery prepare(const QString &sql) override
    {
        return StoreQuery(std::make_unique<SqliteCursor>(db_.prepare(sql)));
    }
    void execute(const QString &sql, const QVariantList &values) override { db_.execute(sql, values); }
    int changes() const override { return db_.changes(); }
    qint64 lastInsertRowId() override { return db_.lastInsertRowId(); }
    QStringList columnsOfTable(const QString &table) override { return db_.columnsOfTable(table); }

    // Other service processes may share the file: BEGIN IMMEDIATE takes its write lock at once, and a second
    // writer waits for it for the busy timeout.
    void beginWrite() override
    {
        // Checked first because emplace() would destroy the Transaction already held, ending the
        // outer write.
        if (transaction_)
            throw DatabaseError("a write transaction is already open on this connection");
        transaction_.emplace(db_, Transaction::Kind::Immediate);
    }
    void commit() override
    {
        // Needs an open transaction. If this throws, transaction_ stays set, so a later rollback()
        // still has something to end.
        transaction_->commit();
        transaction_.reset();
    }
    void rollback() override { transaction_.reset(); }

    // Moves the log's pages into the database file and cuts the log to zero length. SQLite refuses
    // a checkpoint inside an open write transaction, so call this after commit().
    void dropReplacedValues() override { db_.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE);")); }

private:
    Database db_;
    std::optional<Transaction> transaction_;
};

class SqliteStore : public ServiceStore {
public:
    explicit SqliteStore(const QString &path) : path_(path)
    {
        // WAL mode is stored in the file, so setting it once here covers every later connection.
        Database db(path_);
        db.exec(QStringLiteral("PRAGMA journal_mode = WAL;"));
    }
    std::unique_ptr<StoreConnection> connect() override { return std::make_unique<SqliteConnection>(path_); }

private:
    QString path_;
};

} // namespace

bool ServiceStore::isPostgresLocation(const QString &location)
{
    return location.startsWith(QLatin1String("postgresql://")) ||
           location.startsWith(QLatin1String("postgres://"));
}

std::unique_ptr<ServiceStore> ServiceStore::open(const QString &location, const QString &dataFolder)
{
    if (location.isEmpty())
        return std::make_unique<SqliteStore>(
            QDir(dataFolder).filePath(QStringLiteral("korvane-service.sqlite")));
    if (isPostgresLocation(location))
        return openPostgresStore(location);
    // A file path such as "data.sqlite" ends here too; SQLite is reached only through an empty
    // location.
    throw DatabaseError("the database is not a postgresql:// address");
}
