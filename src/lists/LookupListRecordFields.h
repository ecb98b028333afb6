#pragma once

#include "lists/LookupListDeclaration.h"

#include <vector>

// The fields of a lookup record read and written by column name, so that one list view serves every record
// pair (a record without the column reads "" or 0 and ignores the write).
struct LookupListRecordFields {
    static inline const QString Title = QStringLiteral("Title");
    static inline const QString SortOrder = QStringLiteral("SortOrder");
    static inline const QString ProductionUUID = QStringLiteral("ProductionUUID");
    static inline const QString ScheduleSystemUserUUID = QStringLiteral("ScheduleSystemUserUUID");
    static inline const QString LineStyle = QStringLiteral("LineStyle");
    static inline const QString LineColor = QStringLiteral("LineColor");
    static inline const QString Zone = QStringLiteral("Zone");
    static inline const QString FirstNumber = QStringLiteral("FirstNumber");
    static inline const QString Suffix = QStringLiteral("Suffix");

    static QString text(const LookupRecord &record, const QString &column)
    {
        const int n = record ? record->schema().columnNumber(column) : -1;
        return n < 0 ? QString(QLatin1String("")) : record->textAt(n);
    }
    static qint64 integer(const LookupRecord &record, const QString &column)
    {
        const int n = record ? record->schema().columnNumber(column) : -1;
        return n < 0 ? 0 : record->integerAt(n);
    }
    static void setText(const LookupRecord &record, const QString &column, const QString &value)
    {
        const int n = record ? record->schema().columnNumber(column) : -1;
        if (n >= 0)
            record->setTextAt(n, value);
    }
    static void setInteger(const LookupRecord &record, const QString &column, qint64 value)
    {
        const int n = record ? record->schema().columnNumber(column) : -1;
        if (n >= 0)
            record->setIntegerAt(n, value);
    }
    // The record's field values, to put back in memory when the write that changed them was rolled back.
    static std::vector<QVariant> snapshot(const std::shared_ptr<Record> &record)
    {
        std::vector<QVariant> values;
        for (int n = Record::FirstFieldColumn; record && n < record->schema().columnCount(); ++n)
            values.push_back(record->valueAt(n));
        return values;
    }
    static void restore(const std::shared_ptr<Record> &record, const std::vector<QVariant> &values)
    {
        for (int n = Record::FirstFieldColumn; record && n < record->schema().columnCount(); ++n)
            if (size_t(n - Record::FirstFieldColumn) < values.size())
                record->setValueAt(n, values[size_t(n - Record::FirstFieldColumn)]);
    }

    static bool has(const LookupRecord &record, const QString &column)
    {
        return record && record->schema().columnNumber(column) >= 0;
    }
};
