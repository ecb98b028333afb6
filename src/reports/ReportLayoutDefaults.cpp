/*
 * Reads the built-in take-row layout from a text resource, one field per line, into records that
 * are never saved here.
 */
#include "reports/ReportLayoutDefaults.h"

#include "platform/data/records/KorvaneReportStyleField.h"

#include <QFile>

namespace ReportLayoutDefaults {
RecordList<KorvaneReportStyleField> takeRowFields()
{
    RecordList<KorvaneReportStyleField> fields;
    QFile file(QStringLiteral(":/layouts/TakeRowsDefault.layout"));
    // A missing resource throws, so an empty result can only mean a file without usable lines.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("the built-in take-row layout is missing from the resources");
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Type, left, top, width and alignment, in that order: "12 40 0 90 1" is type 12 at 40, 0,
        // 90 wide and centred. Lines with another count are skipped.
        if (parts.size() != 5)
            continue;
        auto field = std::make_shared<KorvaneReportStyleField>();
        field->setFieldType(parts.at(0).toLongLong());
        field->setPositionLeft(parts.at(1).toLongLong());
        field->setPositionTop(parts.at(2).toLongLong());
        field->setWidth(parts.at(3).toLongLong());
        field->setTextAlignment(parts.at(4).toLongLong());
        fields.append(field);
    }
    return fields;
}
} // namespace ReportLayoutDefaults
