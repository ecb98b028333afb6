#include "platform/data/Record.h"

#include "platform/data/RecordRevision.h"
#include "platform/data/SchedulingDatabaseTables.h"

#include <QDateTime>
#include <QUuid>

#include <sqlite3.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

// ---- RecordSchema ----

RecordSchema::RecordSchema(const char *className, const char *keyColumn, std::vector<Column> fields,
                           std::function<std::shared_ptr<Record>()> make)
    : className_(QString::fromLatin1(className)), tableName_(QStringLiteral("tbl") + className_),
      make_(std::move(make))
{
    columns_.reserve(fields.size() + 2);
    columns_.push_back({QString::fromLatin1(keyColumn), DataType::Text});
    columns_.push_back({QStringLiteral("DeletedFlag"), DataType::Integer});
    for (auto &field : fields)
        columns_.push_back(std::move(field));
    QStringList names;
    QStringList marks;
    for (const auto &c : columns_) {
        names << c.name;
        marks << QStringLiteral("?");
    }
    insertSql_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(tableName_, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    defaults_.reserve(columns_.size());
    for (const auto &c : columns_)
        defaults_.push_back(Record::defaultValue(c.type));
    defaults_[Record::KeyColumn] = QString();
    defaults_[Record::DeletedFlagColumn] = qint64(0);
}

int RecordSchema::columnNumber(const QString &name) const
{
    // Looked up for every cell of a take table and every field of a report's rows: a name of another length
    // is passed over before the letters are compared (folding the case never changes a name's length).
    const qsizetype length = name.size();
    for (size_t i = 0; i < columns_.size(); ++i) {
        const QString &column = columns_[i].name;
        if (column.size() == length && column.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

QString RecordSchema::columnName(int number) const
{
    return number >= 0 && number < columnCount() ? columns_[size_t(number)].name : QString();
}

int RecordSchema::dataType(int number) const
{
    return number >= 0 && number < columnCount() ? int(columns_[size_t(number)].type) : 0;
}

namespace {

std::atomic<quint64> recordValuesRevision{0};

} // namespace

quint64 RecordRevision::current()
{
    return recordValuesRevision.load(std::memory_order_relaxed);
}

void RecordRevision::raise()
{
    recordValuesRevision.fetch_add(1, std::memory_order_relaxed);
}

namespace {
// "SELECT <every column> FROM <table> WHERE " of a schema, made once: schemas are shared by every connection,
// on any thread.
QString selectFrom(const RecordSchema &schema)
{
    static std::mutex mutex;
    static std::unordered_map<const RecordSchema *, QString> made;
    const std::lock_guard lock(mutex);
    auto it = made.find(&schema);
    if (it == made.end()) {
        QStringList names;
        for (const auto &c : schema.columns())
            names << c.name;
        it = made.emplace(&schema, QStringLiteral("SELECT %1 FROM %2 WHERE ")
                                       .arg(names.join(QLatin1Char(',')), schema.tableName()))
                 .first;
    }
    return it->second;
}
} // namespace

QString RecordSchema::selectSql(const QString &where, const QString &orderBy, bool includeDeleted) const
{
    QString sql = selectFrom(*this);
    sql += includeDeleted ? QStringLiteral("1") : QStringLiteral("DeletedFlag = 0");
    if (!where.isEmpty())
        sql += QStringLiteral(" AND (") + where + QLatin1Char(')');
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy;
    return sql;
}

const QString &RecordSchema::insertSql() const
{
    return insertSql_;
}

bool RecordSchema::isCatalogued() const
{
    int known = catalogued_.load();
    if (known < 0) {
        known = SchedulingDatabaseTables::tableNumberForTable(tableName_) >= 0 ? 1 : 0;
        catalogued_.store(known);
    }
    return known == 1;
}

// ---- Record ----

Record::Record(const RecordSchema &schema) : schema_(&schema), values_(schema.defaultValues())
{
    changed_.assign(values_.size(), false);
}

Record::~Record() = default;

QVariant Record::defaultValue(DataType type)
{
    switch (type) {
    case DataType::Integer:
        return qint64(0);
    case DataType::Real:
        return 0.0;
    case DataType::Attachment:
    case DataType::Thumbnail:
        return QByteArray();
    default:
        return QString(QLatin1String(""));
    }
}

QString Record::newUUID()
{
    // The canonical 8-4-4-4-12 form in upper-case hex, written straight from the bytes.
    const QByteArray bytes = QUuid::createUuid().toRfc4122();
    static const char16_t digits[] = u"0123456789ABCDEF";
    QString text(36, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            *out++ = u'-';
        const auto byte = static_cast<unsigned char>(bytes[i]);
        *out++ = digits[byte >> 4];
        *out++ = digits[byte & 0xf];
    }
    return text;
}

void Record::setUuid(const QString &uuid)
{
    if (inDatabase_ && uuid != this->uuid())
        throw std::logic_error("a stored record keeps its key");
    RecordRevision::raise();
    values_[KeyColumn] = uuid;
}

void Record::setValueAt(int column, const QVariant &value)
{
    if (column == KeyColumn) {
        setUuid(value.toString());
        return;
    }
    QVariant stored;
    switch (schema_->column(column).type) {
    case DataType::Integer:
        stored = value.toLongLong();
        break;
    case DataType::Real:
        stored = value.toDouble();
        break;
    case DataType::Attachment:
    case DataType::Thumbnail:
        stored = value.toByteArray();
        break;
    default:
        stored = value.isNull() ? QString(QLatin1String("")) : value.toString();
        break;
    }
    if (values_[size_t(column)] == stored && values_[size_t(column)].typeId() == stored.typeId())
        return;
    values_[size_t(column)] = stored;
    markChanged(column);
}

void Record::setTextAt(int column, const QString &value)
{
    if (column == KeyColumn) {
        setUuid(value);
        return;
    }
    switch (schema_->column(column).type) {
    case DataType::Integer:
    case DataType::Real:
    case DataType::Attachment:
    case DataType::Thumbnail:
        setValueAt(column, value);
        return;
    default:
        break;
    }
    QVariant &slot = values_[size_t(column)];
    if (slot.typeId() == QMetaType::QString && *static_cast<const QString *>(slot.constData()) == value)
        return;
    slot.setValue(value);
    markChanged(column);
}

void Record::setIntegerAt(int column, qint64 value)
{
    if (column == KeyColumn || schema_->column(column).type != DataType::Integer) {
        setValueAt(column, value);
        return;
    }
    QVariant &slot = values_[size_t(column)];
    if (slot.typeId() == QMetaType::LongLong && *static_cast<const qint64 *>(slot.constData()) == value)
        return;
    slot.setValue(value);
    markChanged(column);
}

void Record::markChanged(int column)
{
    RecordRevision::raise();
    if (changed_[size_t(column)])
        return;
    changed_[size_t(column)] = true;
    if (changedCount_++ == 0 && db_)
        db_->noteRecordWithChanges(weak_from_this());
}

void Record::copyFieldsTo(Record &target) const
{
    if (target.schema_ != schema_)
        throw std::invalid_argument("copyFieldsTo: records of different classes");
    for (int column = FirstFieldColumn; column < schema_->columnCount(); ++column)
        target.setValueAt(column, values_[size_t(column)]);
}

QList<int> Record::changedColumns() const
{
    QList<int> columns;
    for (size_t i = 1; i < changed_.size(); ++i) {
        if (changed_[i])
            columns << int(i);
    }
    return columns;
}

void Record::markSaved()
{
    changed_.assign(values_.size(), false);
    changedCount_ = 0;
    savedDeletedFlag_ = values_[DeletedFlagColumn].toLongLong();
}

namespace {

// The current UTC time as the change log stores it, formatted once a second.
QString changeLogTimeNow()
{
    thread_local qint64 second = -1;
    thread_local QString text;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (now != second) {
        text = QDateTime::fromSecsSinceEpoch(now, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        second = now;
    }
    return text;
}

} // namespace

void Record::logChange(Database &db, const QString &changeType, const QString &table,
                       const QString &recordUUID, const QString &columnName, const QString &deleteGroupUUID)
{
    static const QString sql =
        QStringLiteral("INSERT INTO tblDataChangeLog (ChangeType, TableName, RecordUUID, ColumnName, "
                       "DeleteGroupUUID, UTFDateTime, BatchUUID, ServerBatchID) "
                       "VALUES (?, ?, ?, ?, ?, ?, '', 0)");
    Statement st = db.prepare(sql);
    st.bindText(1, changeType)
        .bindText(2, table)
        .bindText(3, recordUUID)
        .bindText(4, columnName)
        .bindText(5, deleteGroupUUID)
        .bindText(6, changeLogTimeNow());
    st.run();
}

void Record::failNoRowChanged(const char *operation) const
{
    throw DatabaseError(
        QStringLiteral("%1: no row of %2 has the key %3 (the row is gone or the file is damaged); "
                       "nothing was written")
            .arg(QLatin1String(operation), schema_->tableName(), uuid())
            .toStdString());
}

void Record::insertIntoDatabase(const std::shared_ptr<Database> &db, bool generateID)
{
    if (!db)
        throw std::invalid_argument("insertIntoDatabase: no database");
    if (inDatabase_)
        throw std::logic_error("insertIntoDatabase: the record is already stored");
    db->checkWritesAllowed(); // the record stays new, its key as it was
    if (generateID || uuid().isEmpty())
        values_[KeyColumn] = newUUID();

    const bool logs = db->logsChanges() && schema_->isCatalogued();
    const auto insertRow = [&] {
        Statement st = db->prepare(schema_->insertSql());
        for (size_t i = 0; i < values_.size(); ++i)
            st.bind(int(i) + 1, values_[i]);
        st.run();
    };
    static const QString inserted = QStringLiteral("I");
    if (!db->inTransaction()) {
        Transaction transaction(*db);
        insertRow();
        if (logs)
            logChange(*db, inserted, schema_->tableName(), uuid());
        transaction.commit();
    } else {
        // Inside the caller's transaction the row and its log row are kept together by hand rather than by a
        // savepoint of their own (SQLite would copy aside every page the two touch): a refused row writes
        // nothing, and a row whose log row cannot be written is taken out again.
        insertRow();
        if (logs) {
            try {
                logChange(*db, inserted, schema_->tableName(), uuid());
            } catch (...) {
                try {
                    db->execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                    .arg(schema_->tableName(), schema_->keyColumn()),
                                {uuid()});
                } catch (const DatabaseError &) {
                    // the connection is failing already; the caller sees the first error
                }
                throw;
            }
        }
    }

    db_ = db;
    inDatabase_ = true;
    markSaved();
    db->registerRecord(schema_->tableName(), uuid(), shared_from_this());
    db->noteWrittenRecord(shared_from_this());
}

void Record::save()
{
    if (!inDatabase_ || !db_ || !hasChanges())
        return;
    refuseUnlessWritable();
    const QList<int> columns = changedColumns();
    QStringList assignments;
    for (int c : columns)
        assignments << schema_->columnName(c) + QStringLiteral(" = ?");
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
            .arg(schema_->tableName(), assignments.join(QStringLiteral(", ")), schema_->keyColumn());
    const auto updateRow = [&] {
        Statement st = db_->prepare(sql);
        int index = 1;
        for (int c : columns)
            st.bind(index++, values_[size_t(c)]);
        st.bind(index, uuid());
        st.run();
        if (db_->changes() == 0)
            failNoRowChanged("save");
    };
    const bool logs = db_->logsChanges() && schema_->isCatalogued();
    // The log rows of the changed columns; each one's row id goes into `written` once it is in.
    const auto logColumns = [&](std::vector<qint64> *written) {
        for (int c : columns) {
            if (c == DeletedFlagColumn) {
                const bool deleted = values_[size_t(c)].toLongLong() != 0;
                if (deleted == (savedDeletedFlag_ != 0))
                    continue;
                logChange(*db_, deleted ? QStringLiteral("D") : QStringLiteral("R"), schema_->tableName(),
                          uuid());
            } else {
                logChange(*db_, QStringLiteral("U"), schema_->tableName(), uuid(), schema_->columnName(c));
            }
            if (written)
                written->push_back(db_->lastInsertRowId());
        }
    };
    if (!db_->inTransaction()) {
        Transaction transaction(*db_);
        updateRow();
        if (logs)
            logColumns(nullptr);
        db_->noteWrittenRecord(shared_from_this());
        transaction.commit();
    } else {
        // Inside the caller's transaction the row and its log rows are kept together by hand rather than by a
        // savepoint of their own, as insertIntoDatabase does: the log rows go first, and a log row or a row
        // that cannot be written takes the log rows already in out again (the row itself is one statement:
        // written whole or not at all).
        std::vector<qint64> written;
        try {
            if (logs)
                logColumns(&written);
            updateRow();
        } catch (...) {
            try {
                for (qint64 rowId : written)
                    db_->execute(QStringLiteral("DELETE FROM tblDataChangeLog WHERE rowid = ?"), {rowId});
            } catch (const DatabaseError &) {
                // the connection is failing already; the caller sees the first error
            }
            throw;
        }
        db_->noteWrittenRecord(shared_from_this());
    }
    markSaved();
}

void Record::deleteFromDatabaseWithGroupUUID(const QString &deleteGroupUUID)
{
    if (!inDatabase_ || !db_)
        return;
    refuseUnlessWritable();
    Transaction transaction(*db_);
    db_->execute(QStringLiteral("UPDATE %1 SET DeletedFlag = 1 WHERE %2 = ?")
                     .arg(schema_->tableName(), schema_->keyColumn()),
                 {uuid()});
    if (db_->changes() == 0)
        failNoRowChanged("delete");
    if (db_->logsChanges() && schema_->isCatalogued())
        logChange(*db_, QStringLiteral("D"), schema_->tableName(), uuid(), {}, deleteGroupUUID);
    db_->noteWrittenRecord(shared_from_this());
    transaction.commit();
    RecordRevision::raise();
    values_[DeletedFlagColumn] = qint64(1);
    if (changed_[DeletedFlagColumn]) {
        changed_[DeletedFlagColumn] = false;
        --changedCount_;
    }
    savedDeletedFlag_ = 1;
}

void Record::refuseUnlessWritable()
{
    try {
        db_->checkWritesAllowed();
    } catch (const WritesRefused &) {
        // A refused change is not kept for a later save to write behind the user's back.
        if (hasChanges())
            revertToStoredRow();
        throw;
    }
}

void Record::readRow(Statement &st, int firstColumn)
{
    const int n = std::min(schema_->columnCount(), st.columnCount() - firstColumn);
    // Each column is read through its sqlite3_value, one call a column where text takes two. The values may
    // be read so because no other thread uses the connection meanwhile (Database takes no lock per call).
    sqlite3_stmt *stmt = st.handle();
    RecordRevision::raise();
    for (int i = 0; i < n; ++i) {
        QVariant &slot = values_[size_t(i)];
        sqlite3_value *value = sqlite3_column_value(stmt, firstColumn + i);
        switch (schema_->column(i).type) {
        case DataType::Integer:
            slot.setValue(qint64(sqlite3_value_int64(value)));
            break;
        case DataType::Real:
            slot.setValue(sqlite3_value_double(value));
            break;
        case DataType::Attachment:
        case DataType::Thumbnail: {
            const void *p = sqlite3_value_blob(value);
            const int bytes = sqlite3_value_bytes(value);
            slot.setValue(p ? QByteArray(static_cast<const char *>(p), bytes) : QByteArray());
            break;
        }
        default: {
            // A held record read again mostly finds its texts unchanged: those are kept as they are.
            const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(value));
            const QByteArrayView utf8 = p ? QByteArrayView(p, sqlite3_value_bytes(value)) : QByteArrayView();
            if (slot.typeId() == QMetaType::QString) {
                const QString &held = *static_cast<const QString *>(slot.constData());
                if (!held.isNull() && Statement::sameText(utf8, held))
                    break;
            }
            slot.setValue(utf8.isNull() ? QString(QLatin1String("")) : QString::fromUtf8(utf8));
            break;
        }
        }
    }
    markSaved();
}

void Record::revertToStoredRow()
{
    if (!db_ || !db_->isOpen())
        return;
    Statement st = db_->prepare(schema_->selectSql(schema_->keyColumn() + QStringLiteral(" = ?"), {}, true));
    st.bindText(1, uuid());
    if (st.step()) {
        readRow(st);
        inDatabase_ = true;
        return;
    }
    db_->forgetRecord(schema_->tableName(), uuid());
    inDatabase_ = false;
    markSaved();
}

void Record::attach(const std::shared_ptr<Database> &db, bool inDatabase)
{
    db_ = db;
    inDatabase_ = inDatabase;
    readAt_ = {};
    if (db_ && hasChanges())
        db_->noteRecordWithChanges(weak_from_this());
}

namespace {

// The key of the statement's current row, in a string kept for the purpose: a record found in the identity
// map (as most are when a window reads its rows again) costs no new string. A key that is kept (a new
// record's) shares the text, and the next key read is written into a string of its own.
const QString &rowKey(const Statement &st, int column)
{
    thread_local QString key;
    const QByteArrayView utf8 = st.utf8(column);
    if (utf8.isNull()) {
        key = QString();
        return key;
    }
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const qsizetype n = utf8.size();
    key.resize(n); // (a string of its own, when the last one was kept)
    auto *out = reinterpret_cast<char16_t *>(key.data());
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] >= 0x80) { // (keys are written in ASCII; any other text is read as such)
            key = QString::fromUtf8(utf8);
            break;
        }
        out[i] = p[i];
    }
    return key;
}

} // namespace

std::shared_ptr<Record> Record::fromRow(const std::shared_ptr<Database> &db, const RecordSchema &schema,
                                        Statement &st, int firstColumn)
{
    const QString &key = rowKey(st, firstColumn);
    if (auto live = db->liveRecord(schema.tableName(), key)) {
        // A held record follows the file (rows changed by direct statements, such as applied shared changes),
        // unless it carries changes of its own not yet saved. While no row of the file has changed since it
        // was read, its row is the one it holds.
        if (!live->hasChanges()) {
            const Database::RowsVersion now = db->rowsVersion();
            if (now.local == 0 || !(live->readAt_ == now)) {
                live->readRow(st, firstColumn);
                live->readAt_ = now;
            }
        }
        return live;
    }
    std::shared_ptr<Record> record = schema.make();
    record->readRow(st, firstColumn);
    record->readAt_ = db->rowsVersion();
    record->db_ = db;
    record->inDatabase_ = true;
    db->registerRecord(schema.tableName(), key, record);
    return record;
}
