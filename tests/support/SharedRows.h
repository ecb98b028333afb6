#pragma once

#include "platform/data/Database.h"
#include "platform/data/SchedulingDatabaseTables.h"

#include <QString>
#include <QStringList>

// Every row of every shared table of a production file, but the columns that are each file's own (which
// batch it saw last): two files that share a production compare equal once each took the other's changes in.
inline QString sharedRows(Database &db)
{
    QString dump;
    for (const RecordSchema *schema : SchedulingDatabaseTables::productionSchemas()) {
        QStringList columns;
        for (const auto &column : schema->columns())
            if (column.name != QLatin1String("LastDataSharingBatchIDDownloaded"))
                columns << QStringLiteral("quote(\"%1\")").arg(column.name);
        Statement rows =
            db.prepare(QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY \"%3\"")
                           .arg(columns.join(QLatin1Char(',')), schema->tableName(), schema->keyColumn()));
        while (rows.step()) {
            dump += schema->tableName();
            for (int c = 0; c < rows.columnCount(); ++c)
                dump += QLatin1Char('|') + rows.text(c);
            dump += QLatin1Char('\n');
        }
    }
    return dump;
}
