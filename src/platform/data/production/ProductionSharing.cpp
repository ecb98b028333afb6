/*
 * Turns a stored record into text for a change batch, either one column or the whole row. Both
 * methods look the table up in the schema first, so the names put into the SQL text come from the
 * schema and only the record key is bound. Results are appended to out, which stays as it was when
 * the table or the record is not found.
 */
#include "platform/data/production/ProductionSharing.h"

#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/SchedulingDatabaseTables.h"
#include "platform/data/production/ProductionSupport.h"

void ProductionSharing::columnValueFor(const QString &table, QString &out, const QString &columnName,
                                       const QString &recordUUID)
{
    const RecordSchema *schema = SchedulingDatabaseTables::schemaForTable(table);
    const int column = schema ? schema->columnNumber(columnName) : -1;
    if (column < 0)
        return;
    const QVariant value =
        db()->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                         .arg(schema->columnName(column), schema->tableName(), schema->keyColumn()),
                     {recordUUID});
    if (value.isValid() && value.typeId() != QMetaType::QByteArray)
        out += value.toString();
}

void ProductionSharing::dataSharingInsertFor(const QString &table, QString &out, const QString &separator,
                                             const QString &recordUUID)
{
    const RecordSchema *schema = SchedulingDatabaseTables::schemaForTable(table);
    if (!schema)
        return;
    Statement st = db()->prepare(schema->selectSql(schema->keyColumn() + QStringLiteral(" = ?"), {}, true));
    st.bind(1, recordUUID);
    if (!st.step())
        return;
    QStringList items;
    const QString valueMark = QStringLiteral("<v%1>").arg(separator);
    // Column 0 is skipped, and blob columns keep their number with an empty value. With separator
    // X, columns 1 and 2 holding a and b give "1<vX>a<cX>2<vX>b".
    for (int column = 1; column < schema->columnCount(); ++column) {
        const DataType type = schema->column(column).type;
        const QString value =
            (type == DataType::Attachment || type == DataType::Thumbnail) ? QString() : st.text(column);
        items << QString::number(column) + valueMark + value;
    }
    out += items.join(QStringLiteral("<c%1>").arg(separator));
}
