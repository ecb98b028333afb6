/*
 * Runs statements written for SQLite on a PostgreSQL server through libpq. Opening the store
 * creates the collation the schema needs on a short-lived connection; connect() then gives out
 * separate connections, each with its own session, prepared statements and transaction flag.
 * Cursors and direct calls meet in run(), which translates the SQL, prepares it once per session,
 * binds the values as text and turns an error into a DatabaseError. Schema texts go through exec()
 * instead, inside a write transaction. Nothing here locks a connection's members, so one
 * connection must not be used by two threads at once.
 */
#include "service/PostgresStore.h"

#include "platform/data/Database.h"

#include <QHash>
#include <QRegularExpression>

#include <libpq-fe.h>

#include <memory>
#include <optional>

namespace {

// The one lock every write transaction of the service holds (pg_advisory_xact_lock), over all its processes.
constexpr qint64 WriteLockKey = 0x4b6f7276616e6501; // "Korvane" and 1

// How long a writer waits for another's lock before it fails, as the SQLite store's busy timeout.
constexpr int LockTimeoutMs = Database::defaultBusyTimeoutMs;

// The case-insensitive collation that stands for SQLite's NOCASE: ICU's comparison at the second strength
// (accents count, case does not).
const char *const NoCaseCollation =
    "CREATE COLLATION IF NOT EXISTS korvane_nocase (provider = icu, locale = 'und-u-ks-level2',"
    " deterministic = false)";

[[noreturn]] void fail(const QString &what, const char *message)
{
    // Both texts go in through one arg() call, so a "%1" inside the SQL or the message is not
    // taken for a placeholder. libpq ends its messages with a line break, hence the trimming.
    throw DatabaseError(
        QStringLiteral("%1: %2").arg(what, QString::fromUtf8(message).trimmed()).toStdString());
}

struct ResultDeleter {
    void operator()(PGresult *result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

QByteArray parameterText(const QVariant &value, bool *isNull)
{
    // An empty or null QString binds as empty text, never NULL, as in the SQLite store.
    *isNull = !value.isValid();
    switch (value.typeId()) {
    case QMetaType::Bool:
        // QVariant's own text for a bool is "true" or "false", which a BIGINT column would refuse;
        // "1" and "0" fit it.
        return value.toBool() ? "1" : "0";
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QByteArray::number(value.toLongLong());
    default:
        return value.toString().toUtf8();
    }
}

class PostgresConnection;

// A result read row by row. The statement is sent by the first step(), not by prepare(), so errors
// in the SQL show up there. Values must be bound before that step, columns read only after a
// step() that returned true, and the connection must outlive the cursor, which holds a reference
// to it.
class PostgresCursor : public StoreCursor {
public:
    PostgresCursor(PostgresConnection &connection, QString sql)
        : connection_(connection), sql_(std::move(sql))
    {
    }
    void bindAll(const QVariantList &values) override { values_ = values; }
    bool step() override;
    QString text(int column) const override
    {
        if (!result_ || PQgetisnull(result_.get(), row_, column))
            return {};
        return QString::fromUtf8(PQgetvalue(result_.get(), row_, column));
    }
    qint64 integer(int column) const override
    {
        if (!result_ || PQgetisnull(result_.get(), row_, column))
            return 0;
        // Results arrive in text format, so "42" is parsed here; a text that is no whole number
        // gives 0, as NULL does.
        return QByteArray(PQgetvalue(result_.get(), row_, column)).toLongLong();
    }

private:
    PostgresConnection &connection_;
    QString sql_;
    QVariantList values_;
    Result result_;
    int row_ = -1;
};

class PostgresConnection : public StoreConnection {
public:
    explicit PostgresConnection(const QString &location) : location_(location.toUtf8()) { connectNow(); }
    ~PostgresConnection() override
    {
        if (conn_)
            PQfinish(conn_);
    }

    void exec(const QString &sql) override
    {
        // Outside a transaction the schema text gets one of its own, with the write lock, so it
        // applies whole or not at all. Inside the caller's transaction an error is only passed on,
        // and the rollback is the caller's.
        const bool own = !inTransaction_;
        if (own)
            beginWrite();
        try {
            check(Result(PQexec(conn_, PostgresDialect::schema(sql).toUtf8().constData())), sql);
        } catch (...) {
            if (own)
                rollback();
            throw;
        }
        if (own)
            commit();
    }

    StoreQuery prepare(const QString &sql) override
    {
        return StoreQuery(std::make_unique<PostgresCursor>(*this, sql));
    }

    void execute(const QString &sql, const QVariantList &values) override { run(sql, values); }

    int changes() const override { return changes_; }

    // lastval() is the value this session last drew from a sequence, so call it directly after an
    // insert that let the server make the key. Before any such insert the server reports an error,
    // which is thrown. The query goes through run() and so overwrites changes(); read that first.
    qint64 lastInsertRowId() override
    {
        Result result = run(QStringLiteral("SELECT lastval()"), {});
        return PQntuples(result.get()) > 0 ? QByteArray(PQgetvalue(result.get(), 0, 0)).toLongLong() : 0;
    }

    QStringList columnsOfTable(const QString &table) override
    {
        Result result = run(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE"
                                           " table_schema = current_schema() AND table_name = ?1"
                                           " ORDER BY ordinal_position"),
                            {table});
        QStringList columns;
        for (int row = 0; row < PQntuples(result.get()); ++row)
            columns.append(QString::fromUtf8(PQgetvalue(result.get(), row, 0)));
        return columns;
    }

    void beginWrite() override
    {
        if (inTransaction_)
            throw DatabaseError("a write transaction is already open on this connection");
        // The connection must be restored before BEGIN: once inTransaction_ is set,
        // reconnectIfLost() does nothing.
        reconnectIfLost();
        simple("BEGIN");
        inTransaction_ = true;
        try {
            // The server frees this lock itself when the transaction ends, so there is no unlock
            // call. If the wait exceeds lock_timeout, the statement fails and the transaction just
            // opened is rolled back.
            run(QStringLiteral("SELECT pg_advisory_xact_lock(?1)"), {WriteLockKey});
        } catch (...) {
            rollback();
            throw;
        }
    }
    void commit() override
    {
        inTransaction_ = false;
        simple("COMMIT");
    }
    void rollback() override
    {
        inTransaction_ = false;
        // The result is ignored so that a failing ROLLBACK does not hide the error that led to it;
        // a lost session's transaction is undone by the server anyway.
        Result(PQexec(conn_, "ROLLBACK"));
    }

    void dropReplacedValues() override {}

    // Runs a statement with its values bound, prepared once per connection.
    Result run(const QString &sql, const QVariantList &values)
    {
        // This comes before the lookup because a new session clears prepared_, and a name found
        // earlier would be unknown to the server.
        reconnectIfLost();
        auto it = prepared_.find(sql);
        if (it == prepared_.end()) {
            // Entries are only added until the session is replaced, so the names k1, k2 and so on
            // stay unique within it. The key is the SQL as the caller wrote it, before
            // translation.
            const QByteArray name = "k" + QByteArray::number(prepared_.size() + 1);
            check(Result(PQprepare(conn_, name.constData(),
                                   PostgresDialect::statement(sql).toUtf8().constData(), 0, nullptr)),
                  sql);
            it = prepared_.insert(sql, name);
        }
        // Owns the bytes that the pointers refer to, so it must live until PQexecPrepared returns.
        // A null pointer is what libpq sends as NULL.
        QList<QByteArray> texts;
        std::vector<const char *> pointers;
        texts.reserve(values.size());
        for (const QVariant &value : values) {
            bool isNull = false;
            texts.append(parameterText(value, &isNull));
            pointers.push_back(isNull ? nullptr : texts.last().constData());
        }
        Result result(PQexecPrepared(conn_, it->constData(), int(pointers.size()), pointers.data(), nullptr,
                                     nullptr, 0));
        check(result, sql);
        // PQcmdTuples gives an empty text for statements that count no rows, which becomes 0; for
        // a SELECT it gives the number of rows returned.
        changes_ = QByteArray(PQcmdTuples(result.get())).toInt();
        return result;
    }

private:
    void connectNow()
    {
        conn_ = PQconnectdb(location_.constData());
        if (PQstatus(conn_) != CONNECTION_OK) {
            // The message belongs to the connection object and must be copied before PQfinish. The
            // object has to be released here, since the destructor does not run when the
            // constructor throws.
            const QString message = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
            PQfinish(conn_);
            conn_ = nullptr;
            throw DatabaseError(
                QStringLiteral("cannot connect to the PostgreSQL database: %1").arg(message).toStdString());
        }
        // The server's notices ("already exists, skipping") are not the service's to log.
        PQsetNoticeProcessor(
            conn_, [](void *, const char *) {}, nullptr);
        if (PQsetClientEncoding(conn_, "UTF8") != 0)
            fail(QStringLiteral("set the encoding"), PQerrorMessage(conn_));
        simple(QByteArrayLiteral("SET lock_timeout = ") + QByteArray::number(LockTimeoutMs));
        prepared_.clear();
    }

    // A connection the server dropped (a restart) is made again between transactions.
    void reconnectIfLost()
    {
        // A transaction's work and lock die with its session, so a loss in the middle of one must
        // surface as an error rather than continue on a new session. PQstatus sends nothing: it
        // shows a loss only after some call has met it.
        if (PQstatus(conn_) == CONNECTION_OK || inTransaction_)
            return;
        PQreset(conn_);
        if (PQstatus(conn_) != CONNECTION_OK)
            fail(QStringLiteral("connect to the PostgreSQL database again"), PQerrorMessage(conn_));
        PQsetNoticeProcessor(
            conn_, [](void *, const char *) {}, nullptr);
        PQsetClientEncoding(conn_, "UTF8");
        // The reset session starts with the server's defaults and no prepared statements, so the
        // settings of connectNow() are made again and the names forgotten.
        simple(QByteArrayLiteral("SET lock_timeout = ") + QByteArray::number(LockTimeoutMs));
        prepared_.clear();
    }

    void simple(const QByteArray &sql)
    {
        check(Result(PQexec(conn_, sql.constData())), QString::fromUtf8(sql));
    }

    void check(const Result &result, const QString &sql)
    {
        // libpq returns no result at all when it could not send the command or ran out of memory;
        // the message is then on the connection. Statuses other than these two, an empty query's
        // included, count as failures.
        const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
            return;
        fail(QStringLiteral("run \"%1\"").arg(sql),
             result ? PQresultErrorMessage(result.get()) : PQerrorMessage(conn_));
    }

    QByteArray location_;
    PGconn *conn_ = nullptr;
    QHash<QString, QByteArray> prepared_;
    int changes_ = 0;
    bool inTransaction_ = false;
};

bool PostgresCursor::step()
{
    // With two rows the calls give true, true, false; with none, the first gives false.
    if (!result_) {
        result_ = connection_.run(sql_, values_);
        row_ = 0;
    } else {
        ++row_;
    }
    return row_ < PQntuples(result_.get());
}

class PostgresStore : public ServiceStore {
public:
    explicit PostgresStore(const QString &location) : location_(location)
    {
        // A wrong location fails here, when the store is opened. exec() holds the write lock, so
        // processes starting together create the collation one after another.
        PostgresConnection first(location_);
        first.exec(QString::fromLatin1(NoCaseCollation));
    }
    std::unique_ptr<StoreConnection> connect() override
    {
        return std::make_unique<PostgresConnection>(location_);
    }

private:
    QString location_;
};

} // namespace

std::unique_ptr<ServiceStore> openPostgresStore(const QString &location)
{
    return std::make_unique<PostgresStore>(location);
}

QString PostgresDialect::statement(const QString &sql)
{
    QString out;
    out.reserve(sql.size() + 8);
    QChar quote;
    // Counts only the plain ? parameters; a numbered one does not advance it, so "?2, ?" becomes
    // "$2, $1".
    int next = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            out.append(c);
            // A doubled quote needs no case of its own: in 'it''s ?' the first closes the text and
            // the next opens it again, and the ? stays.
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out.append(c);
            continue;
        }
        if (c != QLatin1Char('?')) {
            out.append(c);
            continue;
        }
        qsizetype end = i + 1;
        while (end < sql.size() && sql.at(end).isDigit())
            ++end;
        const QString number = end > i + 1 ? sql.mid(i + 1, end - i - 1) : QString::number(++next);
        out.append(QLatin1Char('$') + number);
        // Leaves the loop's ++i to land just after the digits: for "?12" at 5, end is 8 and i
        // becomes 7.
        i = end - 1;
    }
    return out;
}

QString PostgresDialect::schema(const QString &sql)
{
    static const QRegularExpression autoKey(QStringLiteral("\\bINTEGER PRIMARY KEY AUTOINCREMENT\\b"));
    static const QRegularExpression integer(QStringLiteral("\\bINTEGER\\b"));
    // A text column that names no collation of its own compares byte by byte, as in SQLite.
    static const QRegularExpression text(QStringLiteral("\\bTEXT\\b(?![^,;)]*\\bCOLLATE\\b)"));
    static const QRegularExpression noCase(QStringLiteral("\\bCOLLATE NOCASE\\b"));
    QString out = sql;
    // This must run before INTEGER is replaced, or its pattern would no longer match. BY DEFAULT
    // still lets an insert give its own key.
    out.replace(autoKey, QStringLiteral("BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"));
    // SQLite's INTEGER holds 64 bits, PostgreSQL's only 32.
    out.replace(integer, QStringLiteral("BIGINT"));
    // The pattern looks ahead no further than the next comma, semicolon or closing bracket, so "a
    // TEXT, b TEXT COLLATE NOCASE" becomes "a TEXT COLLATE "C", b TEXT COLLATE korvane_nocase".
    // Matching is case-sensitive and, unlike statement(), does not skip quoted texts.
    out.replace(text, QStringLiteral("TEXT COLLATE \"C\""));
    out.replace(noCase, QStringLiteral("COLLATE korvane_nocase"));
    return out;
}
