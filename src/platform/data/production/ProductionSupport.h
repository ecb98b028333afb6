#pragma once

// Helpers the family sources of Production share (included only by them), and the definition of
// ProductionFamily.

#include "platform/data/Database.h"
#include "platform/data/Production.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <limits>

template <class Family> Production &ProductionFamily<Family>::self()
{
    return static_cast<Production &>(static_cast<Family &>(*this));
}

template <class Family> std::shared_ptr<Database> ProductionFamily<Family>::db()
{
    return self().database();
}

namespace ProductionSupport {

// The episode condition of a query: "" means every episode.
inline QString episodeCondition(const QString &condition, const QString &episodeUUID, QVariantList &values)
{
    if (episodeUUID.isEmpty())
        return condition;
    values << episodeUUID;
    return condition + QStringLiteral(" AND EpisodeUUID = ?");
}

// Numbers may carry letters or a type's suffix ("12V", "12B"): the leading digits count, none count 0.
inline qint64 highestLeadingNumber(const QStringList &texts)
{
    qint64 highest = 0;
    for (const QString &raw : texts) {
        const QString text = raw.trimmed();
        int n = 0;
        while (n < text.size() && text.at(n).isDigit())
            ++n;
        highest = std::max(highest, text.left(n).toLongLong());
    }
    return highest;
}

inline QStringList firstColumnTexts(Statement &st)
{
    QStringList texts;
    while (st.step())
        texts << st.text(0);
    return texts;
}

// key -> one column's value for every stored record of a table (for comparators that order by a looked-up
// value).
template <class T> QHash<QString, QVariant> columnByKey(Database &db, const QString &column)
{
    QHash<QString, QVariant> values;
    Statement st = db.prepare(QStringLiteral("SELECT %1, %2 FROM %3 WHERE DeletedFlag = 0")
                                  .arg(T::staticSchema().keyColumn(), column, T::staticSchema().tableName()));
    while (st.step())
        values.insert(st.text(0), st.value(1));
    return values;
}

// The place of a lookup value in its list; a missing value comes after every listed one.
inline qint64 placeIn(const QHash<QString, QVariant> &order, const QString &uuid)
{
    const auto it = order.constFind(uuid);
    return it == order.constEnd() ? std::numeric_limits<qint64>::max() : it->toLongLong();
}

inline int compareTexts(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive);
}

template <class T> int compareNumbers(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// "?,?,?" for `count` values of an IN list.
inline QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

inline QVariantList asValues(const QStringList &texts)
{
    QVariantList values;
    values.reserve(texts.size());
    for (const QString &text : texts)
        values << text;
    return values;
}

} // namespace ProductionSupport
