#include "platform/data/Database.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Record.h"

#include <QSet>
#include <sqlite3.h>

#include <mutex>
#include <vector>

// A statement the connection keeps prepared; `lent` while a Statement holds it. What its text does to the
// file is worked out once, when it is first prepared.
struct CachedStatement {
    sqlite3_stmt *stmt = nullptr;
    bool lent = false;
    bool changesSchema = false;
    bool takesRowsBack = false;
};

bool DatabaseError::isBusy() const
{
    return code_ == SQLITE_BUSY || code_ == SQLITE_LOCKED;
}

bool DatabaseError::isDamaged() const
{
    return code_ == SQLITE_CORRUPT || code_ == SQLITE_NOTADB;
}

namespace {

bool isAscii(QByteArrayView text)
{
    for (char c : text)
        if (uchar(c) >= 0x80)
            return false;
    return true;
}

char lowered(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// contains_ignoring_case(text, part): 1 when text holds part, compared as QString::contains does ignoring
// case (an empty part is held by every text), else 0; NULL when either is NULL. ASCII texts are compared
// byte by byte, which folds the same.
void containsIgnoringCase(sqlite3_context *context, int, sqlite3_value **values)
{
    if (sqlite3_value_type(values[0]) == SQLITE_NULL || sqlite3_value_type(values[1]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    const auto *textData = reinterpret_cast<const char *>(sqlite3_value_text(values[0]));
    const QByteArrayView text(textData, sqlite3_value_bytes(values[0]));
    const auto *partData = reinterpret_cast<const char *>(sqlite3_value_text(values[1]));
    const QByteArrayView part(partData, sqlite3_value_bytes(values[1]));
    if (!isAscii(text) || !isAscii(part))
        return sqlite3_result_int(
            context, QString::fromUtf8(text).contains(QString::fromUtf8(part), Qt::CaseInsensitive) ? 1 : 0);
    for (qsizetype at = 0; at + part.size() <= text.size(); ++at) {
        qsizetype i = 0;
        while (i < part.size() && lowered(text[at + i]) == lowered(part[i]))
            ++i;
        if (i == part.size())
            return sqlite3_result_int(context, 1);
    }
    sqlite3_result_int(context, 0);
}

// SQLite counts what it allocates, under a lock all connections share, for figures no part of the app reads:
// the count is turned off before the library's first use. Should the library be in use already (a tool that
// opened a file of its own first), it refuses the setting and goes on counting, nothing else changed.
void leaveAllocationsUncounted()
{
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

} // namespace

// ---- Statement ----

Statement::Statement(Database &db, sqlite3_stmt *stmt, CachedStatement *cached)
    : db_(&db), stmt_(stmt), cached_(cached)
{
    if (cached_)
        cached_->lent = true;
}

Statement::Statement(Statement &&other) noexcept : db_(other.db_), stmt_(other.stmt_), cached_(other.cached_)
{
    other.stmt_ = nullptr;
    other.cached_ = nullptr;
}

Statement::~Statement()
{
    if (!stmt_)
        return;
    if (!cached_) {
        sqlite3_finalize(stmt_);
    } else {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        cached_->lent = false;
    }
}

Statement &Statement::bind(int index, const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        if (value.typeId() == QMetaType::QString)
            return bindText(index, QStringView());
        if (sqlite3_bind_null(stmt_, index) != SQLITE_OK)
            db_->fail(QStringLiteral("bind parameter %1").arg(index));
        return *this;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        return bindInteger(index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return bindReal(index, value.toDouble());
    case QMetaType::QByteArray:
        return bindBlob(index, *static_cast<const QByteArray *>(value.constData()));
    case QMetaType::QString:
        return bindText(index, *static_cast<const QString *>(value.constData()));
    default:
        return bindText(index, value.toString());
    }
}

Statement &Statement::bindText(int index, QStringView text)
{
    int rc;
    const qsizetype n = text.size();
    // Most texts are short and plain ASCII (keys, names): those go through a buffer on the stack rather than
    // a QByteArray of their own; SQLite copies them either way.
    constexpr qsizetype shortText = 256;
    char ascii[shortText];
    qsizetype i = 0;
    if (n <= shortText) {
        const char16_t *p = text.utf16();
        for (; i < n && p[i] < 0x80; ++i)
            ascii[i] = char(p[i]);
    }
    if (i == n) {
        rc = sqlite3_bind_text64(stmt_, index, n ? ascii : "", sqlite3_uint64(n),
                                 n ? SQLITE_TRANSIENT : SQLITE_STATIC, SQLITE_UTF8);
    } else {
        const QByteArray utf8 = text.toUtf8();
        rc = sqlite3_bind_text64(stmt_, index, utf8.constData(), sqlite3_uint64(utf8.size()),
                                 SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    if (rc != SQLITE_OK)
        db_->fail(QStringLiteral("bind parameter %1").arg(index));
    return *this;
}

Statement &Statement::bindInteger(int index, qint64 value)
{
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK)
        db_->fail(QStringLiteral("bind parameter %1").arg(index));
    return *this;
}

Statement &Statement::bindReal(int index, double value)
{
    if (sqlite3_bind_double(stmt_, index, value) != SQLITE_OK)
        db_->fail(QStringLiteral("bind parameter %1").arg(index));
    return *this;
}

Statement &Statement::bindBlob(int index, const QByteArray &bytes)
{
    if (sqlite3_bind_blob64(stmt_, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                            SQLITE_TRANSIENT) != SQLITE_OK)
        db_->fail(QStringLiteral("bind parameter %1").arg(index));
    return *this;
}

Statement &Statement::bindAll(const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values.at(i));
    return *this;
}

bool Statement::step()
{
    if (db_->refusesWrites() && !sqlite3_stmt_readonly(stmt_) && !WritesAllowed::active())
        db_->checkWritesAllowed();
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const QString sql = QString::fromUtf8(sqlite3_sql(stmt_));
    sqlite3_reset(stmt_);
    db_->fail(QStringLiteral("step \"%1\"").arg(sql));
}

void Statement::run()
{
    while (step()) {
    }
}

int Statement::columnCount() const
{
    return sqlite3_column_count(stmt_);
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

QString Statement::text(int column) const
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, column));
    const int n = sqlite3_column_bytes(stmt_, column);
    return p ? QString::fromUtf8(p, n) : QString();
}

QByteArrayView Statement::utf8(int column) const
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, column));
    return p ? QByteArrayView(p, sqlite3_column_bytes(stmt_, column)) : QByteArrayView();
}

bool Statement::sameText(QByteArrayView utf8, const QString &value)
{
    const qsizetype n = utf8.size();
    // UTF-8 never takes fewer bytes than UTF-16 takes units.
    if (n < value.size() || (value.isEmpty() && n > 0))
        return false;
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const char16_t *v = QStringView(value).utf16();
    if (n == value.size()) {
        qsizetype i = 0;
        for (; i < n && p[i] < 0x80; ++i) {
            if (p[i] != v[i])
                return false;
        }
        if (i == n)
            return true;
    }
    // Text beyond ASCII: UTF-8 and UTF-16 lengths differ, so compare decoded.
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] >= 0x80)
            return QString::fromUtf8(utf8) == value;
    }
    return false;
}

qint64 Statement::integer(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}

double Statement::real(int column) const
{
    return sqlite3_column_double(stmt_, column);
}

QByteArray Statement::blob(int column) const
{
    const void *p = sqlite3_column_blob(stmt_, column);
    const int n = sqlite3_column_bytes(stmt_, column);
    return p ? QByteArray(static_cast<const char *>(p), n) : QByteArray();
}

QVariant Statement::value(int column) const
{
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
        return integer(column);
    case SQLITE_FLOAT:
        return real(column);
    case SQLITE_BLOB:
        return blob(column);
    case SQLITE_NULL:
        return {};
    default:
        return text(column);
    }
}

// ---- Database ----

Database::Database(const QString &path, OpenMode mode) : path_(path), mode_(mode)
{
    reopen();
}

Database::~Database()
{
    if (db_) {
        finalizeAllProductionStatements();
        sqlite3_close_v2(db_);
    }
}

void Database::reopen()
{
    if (db_)
        return;
    ++schemaGeneration_;
    leaveAllocationsUncounted();
    sqlite3 *handle = nullptr;
    // No connection is ever used by two threads at once: the app's connections are used on the main thread
    // (work on other threads reaches them through blocking calls run there, or only releases them once the
    // main thread is done with them), and each of the service's workers opens a connection of its own. So a
    // connection takes no lock of its own around every call (SQLite's multi-thread mode); what connections
    // share inside SQLite (the page caches, the open files) stays locked, as the library is built
    // thread-safe.
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode_) {
    case OpenMode::ReadWriteCreate:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    case OpenMode::ReadWrite:
        flags |= SQLITE_OPEN_READWRITE;
        break;
    case OpenMode::ReadOnly:
        flags |= SQLITE_OPEN_READONLY;
        break;
    }
    const int rc = sqlite3_open_v2(path_.toUtf8().constData(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message =
            handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QStringLiteral("out of memory");
        sqlite3_close_v2(handle);
        throw DatabaseError(QStringLiteral("Error: failed to open database \"%1\" with message '%2'.")
                                .arg(path_, message)
                                .toStdString(),
                            rc & 0xff);
    }
    db_ = handle;
    // Every file is read as one that may have come from anywhere (productions travel by mail, backups and
    // sharing): no statement may change the file's pages or catalogue behind SQLite's back, functions named
    // by the file's schema (in its triggers, views, indexes, defaults) run only when they are harmless,
    // damaged cells are caught as they are read, and no extension is ever loaded. What the catalogue itself
    // holds is checked before a production is opened (ProductionFileFormat::checkFile).
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_exec(db_, "PRAGMA cell_size_check = ON", nullptr, nullptr, nullptr);
    sqlite3_extended_result_codes(db_, 0);
    sqlite3_busy_timeout(db_, defaultBusyTimeoutMs);
    sqlite3_create_function_v2(db_, "contains_ignoring_case", 2,
                               SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               containsIgnoringCase, nullptr, nullptr, nullptr);
    // A committed write is on the disk when the commit returns, whatever the library's build default: what
    // the user was shown as stored survives a crash or a power cut a moment later. Read-only connections
    // too, so that no connection of the app ever runs with less.
    sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
}

void Database::setBusyTimeout(int milliseconds)
{
    if (db_)
        sqlite3_busy_timeout(db_, milliseconds);
}

void Database::setProgressHandler(std::function<void()> handler, int instructions)
{
    progress_ = std::move(handler);
    if (!db_)
        return;
    if (!progress_) {
        sqlite3_progress_handler(db_, 0, nullptr, nullptr);
        return;
    }
    sqlite3_progress_handler(
        db_, qMax(instructions, 1),
        [](void *self) {
            try {
                static_cast<Database *>(self)->progress_();
            } catch (...) {
                // a window that fails to paint must not end the statement
            }
            return 0;
        },
        this);
}

void Database::close()
{
    if (!db_)
        return;
    finalizeAllProductionStatements();
    if (const int rc = sqlite3_close(db_); rc != SQLITE_OK) {
        throw DatabaseError(QStringLiteral("Error: failed to close _database with message '%1'.")
                                .arg(QString::fromUtf8(sqlite3_errmsg(db_)))
                                .toStdString(),
                            rc & 0xff);
    }
    db_ = nullptr;
    savepointDepth_ = 0;
}

namespace {
// What the user reads for a failure that is the disk's or the file's, not the program's: said plainly, with
// no statement text. Empty for every other failure.
QString plainFailure(int code)
{
    switch (code) {
    case SQLITE_FULL:
        return localized(QStringLiteral("DATABASEDISKFULL"));
    case SQLITE_READONLY:
        return localized(QStringLiteral("DATABASEREADONLY"));
    default:
        return {};
    }
}
} // namespace

void Database::fail(const QString &what) const
{
    const QString message =
        db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("database is closed");
    const int code = db_ ? sqlite3_errcode(db_) & 0xff : SQLITE_MISUSE;
    const QString plain = plainFailure(code);
    throw DatabaseError((plain.isEmpty() ? QStringLiteral("%1: %2").arg(what, message) : plain).toStdString(),
                        code);
}

namespace {
bool changesSchema(const QString &sql)
{
    const QStringView text = QStringView(sql).trimmed();
    for (const char *word : {"CREATE", "ALTER", "DROP"})
        if (text.startsWith(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    return false;
}

bool takesRowsBack(const QString &sql)
{
    return QStringView(sql).trimmed().startsWith(QLatin1String("ROLLBACK"), Qt::CaseInsensitive);
}
} // namespace

void Database::refuseWrites(const QString &title, const QString &message)
{
    refusesWrites_ = true;
    refusalTitle_ = title;
    refusalMessage_ = message;
}

void Database::allowWrites()
{
    refusesWrites_ = false;
}

void Database::checkWritesAllowed() const
{
    if (refusesWrites_ && !WritesAllowed::active())
        throw WritesRefused(refusalTitle_, refusalMessage_);
}

void Database::exec(const QString &sql)
{
    if (!db_)
        fail(QStringLiteral("exec"));
    if (refusesWrites_ && !WritesAllowed::active()) {
        // Statement text run in one go: each statement is looked at before any of them runs.
        const QByteArray utf8 = sql.toUtf8();
        const char *next = utf8.constData();
        while (next && *next) {
            sqlite3_stmt *stmt = nullptr;
            const char *tail = nullptr;
            if (sqlite3_prepare_v2(db_, next, -1, &stmt, &tail) != SQLITE_OK)
                break; // the run below reports it
            const bool writes = stmt && !sqlite3_stmt_readonly(stmt);
            sqlite3_finalize(stmt);
            if (writes)
                checkWritesAllowed();
            next = tail;
        }
    }
    if (changesSchema(sql))
        ++schemaGeneration_;
    if (takesRowsBack(sql))
        ++rollbacks_;
    char *error = nullptr;
    if (const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error);
        rc != SQLITE_OK) {
        const QString message = error ? QString::fromUtf8(error) : QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_free(error);
        const QString plain = plainFailure(rc & 0xff);
        throw DatabaseError(
            (plain.isEmpty() ? QStringLiteral("exec \"%1\": %2").arg(sql, message) : plain).toStdString(),
            rc & 0xff);
    }
}

Statement Database::prepare(const QString &sql)
{
    if (!db_)
        fail(QStringLiteral("prepare \"%1\"").arg(sql));
    auto it = cache_.constFind(sql);
    const bool known = it != cache_.constEnd();
    const bool schema = known ? it.value()->changesSchema : changesSchema(sql);
    const bool rollback = known ? it.value()->takesRowsBack : takesRowsBack(sql);
    if (schema)
        ++schemaGeneration_;
    if (rollback)
        ++rollbacks_;
    if (known && !it.value()->lent)
        return Statement(*this, it.value()->stmt, it.value());
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &stmt, nullptr) != SQLITE_OK)
        fail(QStringLiteral("prepare \"%1\"").arg(sql));
    if (!known) {
        auto *cached = new CachedStatement{stmt, false, schema, rollback};
        cache_.insert(sql, cached);
        return Statement(*this, stmt, cached);
    }
    return Statement(*this, stmt); // the cached one is lent out: this one is finalized after use
}

void Database::execute(const QString &sql, const QVariantList &values)
{
    prepare(sql).bindAll(values).run();
}

QVariant Database::scalar(const QString &sql, const QVariantList &values)
{
    Statement st = prepare(sql);
    st.bindAll(values);
    return st.step() ? st.value(0) : QVariant();
}

QString Database::quotedIdentifier(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

void Database::finalizeAllProductionStatements()
{
    for (CachedStatement *cached : std::as_const(cache_)) {
        sqlite3_finalize(cached->stmt);
        delete cached;
    }
    cache_.clear();
}

void Database::setSynchronous(int mode)
{
    exec(QStringLiteral("PRAGMA synchronous = %1").arg(qBound(0, mode, 3)));
}

int Database::synchronous()
{
    return scalar(QStringLiteral("PRAGMA synchronous")).toInt();
}

WidePageCache::WidePageCache(Database &db, qint64 kibibytes) : db_(db)
{
    const qint64 size = db_.scalar(QStringLiteral("PRAGMA cache_size")).toLongLong();
    const qint64 usualKibibytes =
        size < 0 ? -size : size * db_.scalar(QStringLiteral("PRAGMA page_size")).toLongLong() / 1024;
    if (usualKibibytes >= kibibytes)
        return;
    db_.exec(QStringLiteral("PRAGMA cache_size = %1").arg(-kibibytes));
    usual_ = size;
}

WidePageCache::~WidePageCache()
{
    if (!usual_ || !db_.isOpen())
        return;
    try {
        db_.exec(QStringLiteral("PRAGMA cache_size = %1").arg(*usual_));
    } catch (const DatabaseError &) {
        // the connection is failing already; the caller sees that error
    }
}

bool Database::tableExists(const QString &table)
{
    return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"),
                  {table})
               .toInt() > 0;
}

QStringList Database::columnsOfTable(const QString &table)
{
    QStringList columns;
    Statement st = prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    st.bind(1, table);
    while (st.step())
        columns << st.text(0);
    return columns;
}

qint64 Database::lastInsertRowId() const
{
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

int Database::changes() const
{
    return db_ ? sqlite3_changes(db_) : 0;
}

bool Database::inTransaction() const
{
    return db_ && !sqlite3_get_autocommit(db_);
}

Database::RowsVersion Database::rowsVersion() const
{
    RowsVersion version;
    if (!db_)
        return version;
    // (a closed and reopened connection counts its changes from 0 again: the schema generation moved)
    version.local = 1 + schemaGeneration_ + rollbacks_;
    version.changes = sqlite3_total_changes64(db_);
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_DATA_VERSION, &version.file) != SQLITE_OK)
        version.local = 0; // unknown: never equal to a reading taken
    return version;
}

std::shared_ptr<Record> Database::liveRecord(const QString &table, const QString &uuid) const
{
    auto it = identity_.constFind(IdentityKey{table, uuid});
    return it == identity_.constEnd() ? nullptr : it.value().lock();
}

void Database::registerRecord(const QString &table, const QString &uuid,
                              const std::shared_ptr<Record> &record)
{
    identity_.insert(IdentityKey{table, uuid}, record);
    // Keep the map from growing without bound with entries whose records are gone.
    if (identity_.size() > 4096 && identity_.size() % 4096 == 0) {
        for (auto it = identity_.begin(); it != identity_.end();)
            it = it.value().expired() ? identity_.erase(it) : std::next(it);
    }
}

void Database::adoptRecordsOf(Database &previous, const std::shared_ptr<Database> &self)
{
    if (&previous == this)
        return;
    for (auto it = previous.identity_.cbegin(); it != previous.identity_.cend(); ++it) {
        if (auto record = it.value().lock()) {
            record->moveToDatabase(self);
            identity_.insert(it.key(), record);
        }
    }
    previous.identity_.clear();
}

void Database::forgetRecord(const QString &table, const QString &uuid)
{
    identity_.remove(IdentityKey{table, uuid});
}

void Database::noteRecordWithChanges(std::weak_ptr<Record> record)
{
    if (record.expired())
        return;
    withChanges_.push_back(std::move(record));
    // Most records told of are saved soon after: the list keeps only those still changed.
    if (withChanges_.size() >= pruneWithChangesAt_) {
        pruneRecordsWithChanges();
        pruneWithChangesAt_ = std::max<size_t>(256, 2 * withChanges_.size());
    }
}

void Database::pruneRecordsWithChanges()
{
    QSet<const Record *> kept;
    std::vector<std::weak_ptr<Record>> still;
    for (const auto &told : withChanges_) {
        const auto record = told.lock();
        // (a record told twice, changed, saved and changed again, is kept once)
        if (record && record->hasChanges() && record->database().get() == this &&
            !kept.contains(record.get())) {
            kept.insert(record.get());
            still.push_back(told);
        }
    }
    withChanges_.swap(still);
}

QHash<QString, std::shared_ptr<Record>> Database::heldRecordsWithChanges(const QString &table)
{
    pruneRecordsWithChanges();
    QHash<QString, std::shared_ptr<Record>> held;
    for (const auto &told : withChanges_) {
        auto record = told.lock();
        if (!record || record->tableName() != table || !record->isInDatabase())
            continue;
        // Only the record the identity map gives for its key stands for the row.
        const QString uuid = record->uuid();
        if (liveRecord(table, uuid) == record)
            held.insert(uuid, std::move(record));
    }
    return held;
}

// ---- Transaction ----

namespace {

// The statements of a transaction scope: BEGIN / COMMIT / ROLLBACK for the outermost one, a numbered
// savepoint for each nested one. Made once per depth.
struct TransactionSql {
    QString begin;
    QString commit;
    QString rollback;
};

TransactionSql transactionSql(int depth, bool immediate)
{
    static const TransactionSql deferred{QStringLiteral("BEGIN"), QStringLiteral("COMMIT"),
                                         QStringLiteral("ROLLBACK")};
    static const TransactionSql immediately{QStringLiteral("BEGIN IMMEDIATE"), QStringLiteral("COMMIT"),
                                            QStringLiteral("ROLLBACK")};
    if (depth == 0)
        return immediate ? immediately : deferred;
    constexpr int kept = 32;
    static const std::vector<TransactionSql> savepoints = [] {
        std::vector<TransactionSql> list;
        for (int n = 1; n <= kept; ++n) {
            const QString name = QStringLiteral("korvane_%1").arg(n);
            list.push_back({QStringLiteral("SAVEPOINT ") + name, QStringLiteral("RELEASE ") + name,
                            QStringLiteral("ROLLBACK TO ") + name + QStringLiteral("; RELEASE ") + name});
        }
        return list;
    }();
    if (depth <= kept)
        return savepoints[size_t(depth - 1)];
    const QString name = QStringLiteral("korvane_%1").arg(depth);
    return {QStringLiteral("SAVEPOINT ") + name, QStringLiteral("RELEASE ") + name,
            QStringLiteral("ROLLBACK TO ") + name + QStringLiteral("; RELEASE ") + name};
}

} // namespace

// The outermost scope is a plain BEGIN rather than a savepoint: SQLite keeps the pages that nested savepoints
// may have to restore until no savepoint is open, so an outermost savepoint held over many nested ones would
// make every nested scope copy its pages aside for the whole transaction.
Transaction::Transaction(Database &db, Kind kind) : db_(db)
{
    const bool outermost = db_.savepointDepth_ == 0 && sqlite3_get_autocommit(db_.handle());
    // 0 for the outermost scope, else the number of its savepoint
    const int depth = outermost ? 0 : db_.savepointDepth_ + 1;
    const TransactionSql sql = transactionSql(depth, kind == Kind::Immediate);
    commitSql_ = sql.commit;
    rollbackSql_ = sql.rollback;
    if (outermost)
        db_.writtenRecords_.clear();
    writtenMark_ = db_.writtenRecords_.size();
    ++db_.savepointDepth_;
    try {
        db_.execute(sql.begin); // prepared once, then cached
    } catch (...) {
        --db_.savepointDepth_;
        throw;
    }
}

Transaction::~Transaction()
{
    if (done_ || !db_.isOpen())
        return;
    --db_.savepointDepth_;
    ++db_.rollbacks_;
    char *error = nullptr;
    sqlite3_exec(db_.handle(), rollbackSql_.toUtf8().constData(), nullptr, nullptr, &error);
    sqlite3_free(error);
    // What the scope wrote is gone from the file: the records that wrote it read their rows again (newest
    // first, so a record written twice ends with the row as the scope found it).
    std::vector<std::weak_ptr<Record>> written;
    if (writtenMark_ < db_.writtenRecords_.size()) {
        written.assign(db_.writtenRecords_.begin() + std::ptrdiff_t(writtenMark_), db_.writtenRecords_.end());
        db_.writtenRecords_.resize(writtenMark_);
    }
    for (auto it = written.rbegin(); it != written.rend(); ++it) {
        if (auto record = it->lock()) {
            try {
                record->revertToStoredRow();
            } catch (const DatabaseError &) {
                // the connection is failing: the record is left as it is, the caller sees the first error
            }
        }
    }
}

void Database::noteWrittenRecord(const std::shared_ptr<Record> &record)
{
    if (savepointDepth_ > 0)
        writtenRecords_.push_back(record);
}

void Transaction::commit()
{
    if (done_)
        return;
    db_.execute(commitSql_);
    done_ = true;
    --db_.savepointDepth_;
    if (db_.savepointDepth_ == 0)
        db_.writtenRecords_.clear();
}
