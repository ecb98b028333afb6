#pragma once

#include "platform/data/Database.h"

#include <QString>
#include <QStringList>

// Every row of every table of the file, the change log included, as text: what a report must leave as it
// found it.
inline QString everyRowOf(Database &db)
{
    QStringList tables;
    {
        Statement names =
            db.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
        while (names.step())
            tables << names.text(0);
    }
    QString dump;
    for (const QString &table : std::as_const(tables)) {
        Statement rows = db.prepare(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
        while (rows.step()) {
            for (int column = 0; column < rows.columnCount(); ++column)
                dump += rows.text(column) + QLatin1Char('|');
            dump += QLatin1Char('\n');
        }
    }
    return dump;
}
