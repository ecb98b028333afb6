/*
 * Turns the changes of a downloaded batch into bound SQL and runs them on a production file.
 * prepare maps a change to one statement by looking up its table and column numbers in the
 * catalogue, or reports why it cannot. applyDownloadedChanges builds the full list of statements
 * first, then runs it in one transaction and records where a failure struck.
 * applyDownloadedBatches uses that place to find the batch at fault, drops it and runs the rest
 * again. changeRefusal goes through the same prepare, so checking and applying share one set of
 * rules.
 */
#include "platform/data/sharing/ChangeBatchApply.h"

#include "platform/data/Database.h"
#include "platform/data/Record.h"
#include "platform/data/SchedulingDatabaseTables.h"

#include <QSet>

namespace {

using ChangeBatch::Change;

// A place in SchedulingDatabaseTables::tablesList(), compared with Change::table below; it has to
// change with that list's order.
constexpr int ScriptRevisionTable = 9;

// SQL can bind values but not names, so names go into the text as quoted identifiers with inner
// quotes doubled: a"b becomes "a""b".
QString quoted(const QString &name)
{
    QString text = name;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// One change, checked against the catalogue and ready to run.
struct Prepared {
    // Empty when the change needs no statement; otherwise it has one ? for each entry of values,
    // in the same order.
    QString sql;
    QVariantList values;
};

// Picks the bound type from the catalogue, not from the text. Text that does not parse as a number
// gives 0, so an empty integer value is stored as 0, not NULL.
QVariant boundValue(const RecordSchema &schema, int column, const QString &text)
{
    switch (schema.column(column).type) {
    case DataType::Integer:
        return QVariant::fromValue(text.trimmed().toLongLong());
    case DataType::Real:
        return QVariant::fromValue(double(text.trimmed().toFloat()));
    case DataType::Attachment:
    case DataType::Thumbnail:
        // A typed null: the payload's text for such a column is ignored, and the content comes in
        // a separate update.
        return QVariant(QMetaType::fromType<QByteArray>());
    default:
        return text;
    }
}

// `contents`, when given, must hold every attachment content the change names.
std::optional<Prepared> prepare(const Change &change, const QHash<QString, QByteArray> *contents,
                                QString *error)
{
    // The upload form writes its tags in angle brackets, so a key holding one is turned down
    // before any look-up.
    if (change.recordUUID.contains(QLatin1Char('<')) || change.recordUUID.contains(QLatin1Char('>'))) {
        *error = QStringLiteral("The batch names a record by a key no file gives.");
        return std::nullopt;
    }
    const QStringList &tables = SchedulingDatabaseTables::tablesList();
    // The range is tested first because tables.at() must not be called with a number outside the
    // list; both failures end as a null schema.
    const RecordSchema *schema = change.table >= 0 && change.table < tables.size()
                                     ? SchedulingDatabaseTables::schemaForTable(tables.at(change.table))
                                     : nullptr;
    if (!schema) {
        *error = QStringLiteral("The batch names table %1, which this file does not know.").arg(change.table);
        return std::nullopt;
    }
    const QString table = quoted(schema->tableName());
    const QString key = quoted(schema->keyColumn());
    Prepared prepared;
    if (change.type == QLatin1String("D") || change.type == QLatin1String("R")) {
        // A delete only sets the flag and a restore clears it, so the row and its values stay in
        // the table.
        prepared.sql =
            QStringLiteral("UPDATE %1 SET \"DeletedFlag\" = %2 WHERE %3 = ?")
                .arg(table, change.type == QLatin1String("D") ? QStringLiteral("1") : QStringLiteral("0"),
                     key);
        prepared.values = {change.recordUUID};
        return prepared;
    }
    if (change.type == QLatin1String("U")) {
        if (change.column == ChangeBatch::FileContentColumn ||
            change.column == ChangeBatch::ThumbnailColumn) {
            const DataType wanted =
                change.column == ChangeBatch::FileContentColumn ? DataType::Attachment : DataType::Thumbnail;
            // Takes the first column of the wanted type: the loop stops as soon as column is no
            // longer -1. The change names a kind of content, not a column number.
            int column = -1;
            for (int c = 1; c < schema->columnCount() && column < 0; ++c)
                if (schema->column(c).type == wanted)
                    column = c;
            if (column < 0) {
                *error =
                    QStringLiteral("The batch sends an attachment content to %1.").arg(schema->tableName());
                return std::nullopt;
            }
            prepared.sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                               .arg(table, quoted(schema->columnName(column)), key);
            // Without contents this is only a check by changeRefusal, so the empty value merely
            // fills the place and is not run.
            if (!contents) {
                prepared.values = {QByteArray(), change.recordUUID};
                return prepared;
            }
            const auto content = contents->constFind(change.value);
            if (content == contents->constEnd()) {
                *error = QStringLiteral("The attachment content %1 did not arrive.").arg(change.value);
                return std::nullopt;
            }
            prepared.values = {*content, change.recordUUID};
            return prepared;
        }
        bool number = false;
        const int column = change.column.toInt(&number);
        if (!number || column < 1 || column >= schema->columnCount()) {
            *error = QStringLiteral("The batch names column %1 of %2, which this file does not know.")
                         .arg(change.column, schema->tableName());
            return std::nullopt;
        }
        // An accepted change without SQL, unlike nullopt, which refuses it. It still takes a place
        // in the statement list, which keeps places there equal to places in the changes.
        if (ChangeBatch::isFilesOwnColumn(schema->tableName(), schema->columnName(column)))
            return Prepared{}; // each file keeps its own
        prepared.sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                           .arg(table, quoted(schema->columnName(column)), key);
        prepared.values = {boundValue(*schema, column, change.value), change.recordUUID};
        return prepared;
    }
    // An insert.
    const auto items = ChangeBatch::readInsertPayload(change.value);
    if (!items) {
        *error = QStringLiteral("An insert into %1 carries no payload of its form.").arg(schema->tableName());
        return std::nullopt;
    }
    // The key leads both columns and values, and the loop below appends to both together, so that
    // names and bound values stay paired.
    QStringList columns{key};
    QSet<int> seen;
    prepared.values = {change.recordUUID};
    for (const auto &[column, text] : *items) {
        // A column named twice is refused as well, since the second value would compete with the
        // first.
        if (column >= schema->columnCount() || seen.contains(column)) {
            *error = QStringLiteral("An insert into %1 names column %2, which this file does not know.")
                         .arg(schema->tableName())
                         .arg(column);
            return std::nullopt;
        }
        seen.insert(column);
        const QString name = quoted(schema->columnName(column));
        columns << name;
        prepared.values << boundValue(*schema, column, text);
    }
    // One mark per column, the key included: a payload of two items gives three columns and
    // "?,?,?".
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    // A record the file holds already keeps its values: what changed since travels as updates.
    prepared.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT(%4) DO NOTHING")
                       .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')), key);
    return prepared;
}

} // namespace

QString changeRefusal(const Change &change)
{
    QString error;
    return prepare(change, nullptr, &error) ? QString() : error;
}

ChangeBatchApplyResult applyDownloadedChanges(Database &db, const QList<Change> &changes,
                                              const QHash<QString, QByteArray> &contents, qint64 batchNumber,
                                              const std::function<void(int applied, int count)> &progress,
                                              const std::function<void()> &beforeCommit)
{
    ChangeBatchApplyResult result;
    // Everything is checked before anything is written.
    QList<Prepared> statements;
    statements.reserve(changes.size());
    for (const Change &change : changes) {
        const std::optional<Prepared> prepared = prepare(change, &contents, &result.error);
        if (!prepared) {
            // One statement is appended per accepted change, so the list's size is the place of
            // the change just refused.
            result.refusedChange = int(statements.size());
            return result;
        }
        statements.append(*prepared);
        // Set while checking, so it tells that such an insert came, even if the conflict clause
        // later leaves the existing row alone.
        if (change.type == QLatin1String("I") && change.table == ScriptRevisionTable)
            result.scriptRevisionInserted = true;
    }
    try {
        // Has to come before the transaction, because SQLite does not change the synchronous level
        // inside one.
        db.setSynchronous(2);
        Transaction transaction(db, Transaction::Kind::Immediate);
        for (const Prepared &statement : std::as_const(statements)) {
            // Noted before the statement runs, so that if it throws, the place of the failing
            // change is already in the result.
            result.refusedChange = result.applied;
            if (!statement.sql.isEmpty()) {
                Statement st = db.prepare(statement.sql);
                st.bindAll(statement.values);
                st.run();
            }
            ++result.applied;
            if (progress)
                progress(result.applied, int(statements.size()));
        }
        // From here on a failure belongs to no single change; -1 keeps applyDownloadedBatches from
        // setting a batch aside for it.
        result.refusedChange = -1;
        if (beforeCommit)
            beforeCommit();
        db.execute(QStringLiteral("UPDATE tblProduction SET LastDataSharingBatchIDDownloaded = ?"),
                   {batchNumber});
        transaction.commit();
    } catch (const std::exception &error) {
        // The transaction object was destroyed on the way here, so nothing counted so far is in
        // the file. refusedChange is kept for the caller.
        result.applied = 0;
        result.error = QString::fromUtf8(error.what());
        return result;
    }
    result.ok = true;
    return result;
}

// Takes changes and batches by value because it shortens both between tries. Each further try has
// one batch fewer, so the loop ends.
ChangeBatchApplyResult applyDownloadedBatches(Database &db, QList<Change> changes,
                                              QList<DownloadedBatch> batches,
                                              const QHash<QString, QByteArray> &contents, qint64 batchNumber,
                                              QList<SetAsideBatch> *setAside,
                                              const std::function<void(int applied, int count)> &progress,
                                              const std::function<void()> &beforeCommit)
{
    qsizetype counted = 0;
    for (const DownloadedBatch &batch : std::as_const(batches))
        counted += batch.changes;
    if (counted != changes.size())
        batches.clear(); // a list that does not add up tells nothing
    for (;;) {
        // A new try starts from the first remaining change, so progress counts from 1 again.
        // batchNumber stays the same even when batches were set aside.
        ChangeBatchApplyResult result =
            applyDownloadedChanges(db, changes, contents, batchNumber, progress, beforeCommit);
        if (result.ok || result.refusedChange < 0 || batches.isEmpty())
            return result;
        // The batch the refused change belongs to goes aside; the rest is tried again.
        qsizetype first = 0;
        qsizetype index = 0;
        // Walks to the batch whose range holds the refused place. With batches of 3, 2 and 4
        // changes and place 4, first becomes 3 and index 1, so changes 3 and 4 go.
        while (index < batches.size() && first + batches.at(index).changes <= result.refusedChange)
            first += batches.at(index++).changes;
        if (index >= batches.size())
            return result;
        const DownloadedBatch refused = batches.takeAt(index);
        // Both lists must lose the batch together, or the counts would no longer match the places
        // in changes.
        changes.remove(first, refused.changes);
        if (setAside)
            setAside->append({refused.number, refused.sender, result.error});
    }
}
