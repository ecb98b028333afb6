/*
 * Collects rows of the production's change log into a batch and tracks what became of it.
 * prepareNextBatch chooses a batch UUID, marks rows with it if they are not marked yet, and has
 * changesFor turn them into changes, drawing another separator when a value contains one of its
 * tags. The log rows carry no values, so these are read from the production while the batch is
 * written. The caller then reports the outcome through batchTakenIn or batchNotTakenIn; until then
 * the rows stay marked and are found again by a later call.
 */
#include "platform/data/sharing/ChangeBatchUpload.h"

#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/SchedulingDatabaseTables.h"
#include "platform/data/sharing/ChangeBatch.h"

#include <QDateTime>
#include <QUuid>

namespace ChangeBatchUpload {

namespace {

using ChangeBatch::Change;

// A log row as text. prepareNextBatch fills it by position, so the fields must keep the order of
// its SELECT.
struct LogRow {
    QString type;
    QString table;
    QString recordUUID;
    QString column;
    QString deleteGroup;
    QString time;
};

// Names both batches and attachment contents. It holds only hex digits and hyphens, so it cannot
// contain a separator's tag.
QString newUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The log's time (UTC) as the batch carries it: local "MM/dd/yyyy HH:mm:ss".
QString batchTime(const QString &logTime)
{
    // The parsed value counts as local time, so its date and time are taken over unshifted as UTC
    // and converted after that. In a zone two hours ahead, 22:30:00 becomes 00:30:00 of the next
    // day. Text that does not parse goes out as it is.
    const QDateTime read = QDateTime::fromString(logTime, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QDateTime time(read.date(), read.time(), Qt::UTC);
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")) : logTime;
}

// An attachment content of a record; nothing when the record is gone or the column holds none.
std::optional<QByteArray> contentOf(Production &production, const RecordSchema &schema, int column,
                                    const QString &recordUUID)
{
    Statement content = production.database()->prepare(
        QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"%3\" = ?")
            .arg(schema.columnName(column), schema.tableName(), schema.keyColumn()));
    content.bindAll({recordUUID});
    // A missing row and a NULL column both count as no content, while an empty blob that is not
    // NULL is still sent.
    if (!content.step() || content.isNull(0))
        return std::nullopt;
    return content.blob(0);
}

// The changes of the rows written with `sep`, and the contents they name; nothing when a value holds one of
// the separator's tags.
std::optional<QList<Change>> changesFor(Production &production, const QList<LogRow> &rows, const QString &sep,
                                        QHash<QString, QByteArray> *contents)
{
    QList<Change> changes;
    // prepareNextBatch may call this again with another separator; contents of the dropped attempt
    // would otherwise stay under names no change mentions.
    contents->clear();
    // For a separator X7 this looks for <eX7>, <rX7>, <cX7> and <vX7>, any of which inside a value
    // could be taken for the batch's own markup.
    const auto clashes = [&sep](const QString &text) {
        for (const char kind : {'e', 'r', 'c', 'v'})
            if (text.contains(QStringLiteral("<%1%2>").arg(QLatin1Char(kind)).arg(sep)))
                return true;
        return false;
    };
    for (const LogRow &row : rows) {
        const RecordSchema *schema = SchedulingDatabaseTables::schemaForTable(row.table);
        const int table = SchedulingDatabaseTables::tableNumberForTable(row.table);
        if (!schema || table < 0)
            continue; // not a shared table: nothing to send
        // A row of type B travels as an ordinary update and takes the same path as U below.
        Change change{row.type == QLatin1String("B") ? QStringLiteral("U") : row.type,
                      batchTime(row.time),
                      table,
                      row.recordUUID,
                      {},
                      {}};
        if (change.type == QLatin1String("U")) {
            const int column = schema->columnNumber(row.column);
            // The receiving side refuses an update to a column below 1 and skips a column each
            // file keeps for itself, so neither is sent.
            if (column < 1 || ChangeBatch::isFilesOwnColumn(row.table, row.column))
                continue;
            const DataType type = schema->column(column).type;
            if (type == DataType::Attachment || type == DataType::Thumbnail) {
                const auto content = contentOf(production, *schema, column, row.recordUUID);
                if (!content)
                    continue; // the record is gone, or holds no content
                change.column = type == DataType::Attachment ? ChangeBatch::FileContentColumn
                                                             : ChangeBatch::ThumbnailColumn;
                // The change carries only this fresh name; the receiver looks the bytes up under
                // it in contents.
                change.value = newUuid();
                contents->insert(change.value, *content);
            } else {
                change.column = QString::number(column);
                production.columnValueFor(row.table, change.value, schema->columnName(column),
                                          row.recordUUID);
            }
        } else if (change.type == QLatin1String("I")) {
            production.dataSharingInsertFor(row.table, change.value, sep, row.recordUUID);
            if (change.value.isEmpty())
                continue; // the record is gone again
            // The payload is itself built with sep, so the values are read back out and tested one
            // by one instead of testing the whole text.
            const auto items = ChangeBatch::readInsertPayload(change.value);
            for (const auto &item : items.value_or(QList<QPair<int, QString>>{}))
                if (clashes(item.second))
                    return std::nullopt;
        } else if (change.type == QLatin1String("D")) {
            // Applying a delete needs just the record's key; the group goes along as the change's
            // value.
            change.value = row.deleteGroup;
        } else if (change.type != QLatin1String("R")) {
            continue;
        }
        // Inserts were tested value by value above. A restore has an empty value and passes.
        if (change.type != QLatin1String("I") && clashes(change.value))
            return std::nullopt;
        changes.append(change);
        // A new record's attachment contents travel beside its insert, which carries none.
        for (int column = 1; change.type == QLatin1String("I") && column < schema->columnCount(); ++column) {
            // Only inserts reach this point, as the loop's condition includes the type. The
            // updates are appended after the insert because they match no row until it has run.
            const DataType type = schema->column(column).type;
            if (type != DataType::Attachment && type != DataType::Thumbnail)
                continue;
            if (const auto content = contentOf(production, *schema, column, row.recordUUID)) {
                Change carried{QStringLiteral("U"),
                               change.time,
                               table,
                               row.recordUUID,
                               type == DataType::Attachment ? ChangeBatch::FileContentColumn
                                                            : ChangeBatch::ThumbnailColumn,
                               newUuid()};
                contents->insert(carried.value, *content);
                changes.append(carried);
            }
        }
    }
    return changes;
}

} // namespace

PreparedChangeBatch prepareNextBatch(Production &production)
{
    Database &db = *production.database();
    PreparedChangeBatch batch;
    // Rows of a batch whose end was never heard go again under their own UUID.
    batch.batchUUID =
        db.scalar(QStringLiteral(
                      "SELECT BatchUUID FROM tblDataChangeLog WHERE BatchUUID <> '' AND ServerBatchID = 0"
                      " ORDER BY DataChangeLogID LIMIT 1"))
            .toString();
    Transaction transaction(db, Transaction::Kind::Immediate);
    // No batch was left open, so the oldest unsent rows are marked under a new UUID. The inner
    // SELECT sets the limit and the order, which a plain UPDATE does not take in a standard SQLite
    // build.
    if (batch.batchUUID.isEmpty()) {
        batch.batchUUID = newUuid();
        db.execute(
            QStringLiteral("UPDATE tblDataChangeLog SET BatchUUID = ?1 WHERE DataChangeLogID IN (SELECT"
                           " DataChangeLogID FROM tblDataChangeLog WHERE BatchUUID = '' ORDER BY"
                           " DataChangeLogID LIMIT ?2)"),
            {batch.batchUUID, RowsPerBatch});
    }
    QList<LogRow> rows;
    {
        // The block ends the SELECT before the commit. Ordering by log ID makes the changes arrive
        // in the order they were logged, so an insert precedes later updates of its record.
        Statement select = db.prepare(QStringLiteral(
            "SELECT ChangeType, TableName, RecordUUID, ColumnName, DeleteGroupUUID, UTFDateTime FROM"
            " tblDataChangeLog WHERE BatchUUID = ? ORDER BY DataChangeLogID"));
        select.bindAll({batch.batchUUID});
        while (select.step())
            rows.append({select.text(0), select.text(1), select.text(2), select.text(3), select.text(4),
                         select.text(5)});
    }
    // Committed before the text is built, so the marks survive if the app quits from here on and
    // the first query finds the batch again.
    transaction.commit();
    // Counts log rows, not changes: one insert with both an attachment and a thumbnail is one row
    // but three changes, and skipped rows yield none.
    batch.rows = int(rows.size());
    if (rows.isEmpty())
        return batch;
    // A clash discards the whole attempt, since the insert payloads are already written with that
    // separator. The limit keeps the loop from running on without end.
    for (int draw = 0; draw < 64; ++draw) {
        const QString sep = ChangeBatch::randomSeparator();
        const auto changes = changesFor(production, rows, sep, &batch.contents);
        if (!changes)
            continue;
        batch.text = ChangeBatch::uploadBatch(*changes, sep);
        return batch;
    }
    // Takes the marks off before throwing, so the rows do not stay tied to a batch that was never
    // written.
    batchNotTakenIn(production, batch.batchUUID);
    throw DatabaseError("Every separator drawn for the batch occurs in one of its values.");
}

void batchTakenIn(Production &production, const QString &batchUUID, qint64 serverBatchID)
{
    // Matching only rows with ServerBatchID 0 means that a repeated answer does not overwrite the
    // number already stored.
    production.database()->execute(
        QStringLiteral(
            "UPDATE tblDataChangeLog SET ServerBatchID = ?1 WHERE BatchUUID = ?2 AND ServerBatchID = 0"),
        {serverBatchID, batchUUID});
}

void batchNotTakenIn(Production &production, const QString &batchUUID)
{
    // Rows that already have a server batch number are left alone, so a late failure report cannot
    // make sent rows unsent.
    production.database()->execute(
        QStringLiteral(
            "UPDATE tblDataChangeLog SET BatchUUID = '' WHERE BatchUUID = ?1 AND ServerBatchID = 0"),
        {batchUUID});
}

qint64 rowsToSend(Production &production)
{
    // Includes rows changesFor will skip; they are marked with their batch like the others and
    // leave this count once it is taken in.
    return production.database()
        ->scalar(QStringLiteral("SELECT count(*) FROM tblDataChangeLog WHERE ServerBatchID = 0"))
        .toLongLong();
}

} // namespace ChangeBatchUpload
