#pragma once

// The generic operations every record type shares, so that each retain / release / get / count / max
// operation of Production and MasterData is one line:
//
//     void retainScriptPartsForSceneUUID(RecordList<ScriptPart> &list, const QString &sceneUUID)
//     { retainRecords(db_, list, "SceneUUID = ?", {sceneUUID}, "SortOrder"); }
//
// The where and order-by texts are written in the code with column names of the record's declaration; every
// value goes in as a bound parameter. Rows with DeletedFlag 1 are always left out.

#include "platform/data/Record.h"
#include "platform/util/DateUtil.h"

#include <QDateTime>

#include <algorithm>

// Appends the matching records to list, raising each one's userCount by one.
template <class T>
void retainRecords(const std::shared_ptr<Database> &db, RecordList<T> &list, const QString &where = {},
                   const QVariantList &values = {}, const QString &orderBy = {})
{
    Statement st = db->prepare(T::staticSchema().selectSql(where, orderBy));
    st.bindAll(values);
    while (st.step()) {
        auto record = std::static_pointer_cast<T>(Record::fromRow(db, T::staticSchema(), st));
        if (record->deletedFlag())
            continue; // deleted in memory since it was read
        record->setUserCount(record->userCount() + 1);
        list.append(record);
    }
}

// The first matching record, not held (userCount unchanged), or null.
template <class T>
std::shared_ptr<T> getRecordWhere(const std::shared_ptr<Database> &db, const QString &where,
                                  const QVariantList &values = {}, const QString &orderBy = {})
{
    Statement st = db->prepare(T::staticSchema().selectSql(where, orderBy) + QStringLiteral(" LIMIT 1"));
    st.bindAll(values);
    if (!st.step())
        return nullptr;
    auto record = std::static_pointer_cast<T>(Record::fromRow(db, T::staticSchema(), st));
    return record->deletedFlag() ? nullptr : record;
}

// The record with that key, not held, or null (also for an empty key or a deleted record).
template <class T>
std::shared_ptr<T> getRecordForUUID(const std::shared_ptr<Database> &db, const QString &uuid)
{
    if (uuid.isEmpty() || !db)
        return nullptr;
    return getRecordWhere<T>(db, T::staticSchema().keyColumn() + QStringLiteral(" = ?"), {uuid});
}

// Gives the records of list back (userCount lowered by one). The list is the caller's: it keeps the records,
// still readable, until the caller empties it. With alsoDeleting, a record not yet deleted is deleted (delete
// group ""). When cache is given, records no longer held (or deleted) leave it (list may be the cache
// itself).
template <class T>
void releaseRecords(const RecordList<T> &list, bool alsoDeleting, RecordList<T> *cache = nullptr)
{
    const RecordList<T> records = list;
    for (const auto &record : records) {
        if (!record)
            continue;
        if (alsoDeleting && !record->deletedFlag())
            record->deleteFromDatabaseWithGroupUUID(QString());
        record->setUserCount(std::max(0, record->userCount() - 1));
        if (cache && (alsoDeleting || record->userCount() == 0))
            cache->removeAll(record);
    }
}

template <class T>
qint64 countRecords(const std::shared_ptr<Database> &db, const QString &where = {},
                    const QVariantList &values = {})
{
    QString sql =
        QStringLiteral("SELECT count(*) FROM %1 WHERE DeletedFlag = 0").arg(T::staticSchema().tableName());
    if (!where.isEmpty())
        sql += QStringLiteral(" AND (%1)").arg(where);
    return db->scalar(sql, values).toLongLong();
}

// The largest value of an integer column (0 when there are no rows).
template <class T>
qint64 maxOfColumn(const std::shared_ptr<Database> &db, const QString &column, const QString &where = {},
                   const QVariantList &values = {})
{
    QString sql = QStringLiteral("SELECT max(%1) FROM %2 WHERE DeletedFlag = 0")
                      .arg(column, T::staticSchema().tableName());
    if (!where.isEmpty())
        sql += QStringLiteral(" AND (%1)").arg(where);
    return db->scalar(sql, values).toLongLong();
}

template <class T>
bool anyRecords(const std::shared_ptr<Database> &db, const QString &where = {},
                const QVariantList &values = {})
{
    return countRecords<T>(db, where, values) > 0;
}

// Deletes every matching record (soft delete, logged), held or not. Returns how many.
template <class T>
int deleteRecordsWhere(const std::shared_ptr<Database> &db, const QString &where, const QVariantList &values,
                       const QString &deleteGroupUUID)
{
    RecordList<T> list;
    retainRecords(db, list, where, values);
    for (const auto &record : std::as_const(list))
        record->deleteFromDatabaseWithGroupUUID(deleteGroupUUID);
    const int n = int(list.size());
    for (const auto &record : std::as_const(list))
        record->setUserCount(std::max(0, record->userCount() - 1));
    return n;
}

// Applies `change` to every matching record and saves each, all in one transaction.
template <class T, class Change>
void changeRecordsWhere(const std::shared_ptr<Database> &db, const QString &where, const QVariantList &values,
                        Change change)
{
    RecordList<T> list;
    retainRecords(db, list, where, values);
    Transaction transaction(db);
    for (const auto &record : std::as_const(list)) {
        change(*record);
        record->save();
    }
    transaction.commit();
    releaseRecords(list, false);
}

// ---- comparators (for std::sort over RecordList<T>) ----

template <class T> bool sortBySortOrder(const std::shared_ptr<T> &a, const std::shared_ptr<T> &b)
{
    return a->sortOrder() < b->sortOrder();
}

template <class T> bool sortByTitle(const std::shared_ptr<T> &a, const std::shared_ptr<T> &b)
{
    return a->title().compare(b->title(), Qt::CaseInsensitive) < 0;
}

template <class T> bool sortByPageOrder(const std::shared_ptr<T> &a, const std::shared_ptr<T> &b)
{
    return a->pageOrder() < b->pageOrder();
}

template <class T> bool sortByImportOrder(const std::shared_ptr<T> &a, const std::shared_ptr<T> &b)
{
    return a->importOrder() < b->importOrder();
}

template <class T> bool sortByTakeNumber(const std::shared_ptr<T> &a, const std::shared_ptr<T> &b)
{
    return a->takeNumber() < b->takeNumber();
}

// Start times are stored as "MM/dd/yyyy HH:mm:ss"; they compare as times, an unreadable one first.
template <class T> bool sortByStartDateTime(const std::shared_ptr<T> &a, const std::shared_ptr<T> &b)
{
    return storedDateTimeFromText(a->startDateTime()).sortKey() <
           storedDateTimeFromText(b->startDateTime()).sortKey();
}

template <class T, class Less> void sortRecords(RecordList<T> &list, Less less)
{
    std::stable_sort(list.begin(), list.end(), less);
}

// Scene numbers are text ("12", "12A", "A12", "12.1"). They compare by their leading number first, then by
// the rest as text, so "9" < "10" < "10A" < "10B" < "11"; numbers without a leading digit come after all
// numbered ones, in text order. The highest scene number of a production is the last in this order.
int compareSceneNumbers(const QString &a, const QString &b);
