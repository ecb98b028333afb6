#pragma once

// Records read from joined rows: a statement selects a record's columns under a table alias, with other
// columns beside them, and each record is made from its own run of the row's columns.

#include "platform/data/Database.h"
#include "platform/data/Record.h"

#include <QStringList>

// The columns of a record's table under an alias ("s.ShotUUID, s.Title, ..."), in declaration order.
inline QString columnsOf(const RecordSchema &schema, const char *alias)
{
    QStringList names;
    for (const auto &column : schema.columns())
        names << QLatin1String(alias) + QLatin1Char('.') + column.name;
    return names.join(QStringLiteral(", "));
}

// The record whose columns begin at `at` in the joined row (null when the join found none); `at` moves past
// them.
template <class T> std::shared_ptr<T> recordAt(const std::shared_ptr<Database> &db, Statement &st, int &at)
{
    const int first = at;
    at += T::staticSchema().columnCount();
    if (st.isNull(first))
        return nullptr;
    return std::static_pointer_cast<T>(Record::fromRow(db, T::staticSchema(), st, first));
}
