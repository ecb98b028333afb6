#include "platform/util/DateUtil.h"

#include "platform/util/StringUtil.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QRectF>
#include <QTimeZone>

QDateTime justDateFromDate(const QDateTime &date)
{
    if (!date.isValid())
        return {};
    return date.date().startOfDay(date.timeZone());
}

QDateTime dateWithDaysFromDate(qint64 days, const QDateTime &date)
{
    return date.isValid() ? date.addDays(days) : QDateTime();
}

QString dateStringForDaysFromDate(qint64 days, const QDateTime &date)
{
    return dateStringForTransportingFromDate(dateWithDaysFromDate(days, date));
}

QString localizedShortDateStringForDaysFromDate(qint64 days, const QDateTime &date)
{
    const QDateTime later = dateWithDaysFromDate(days, date);
    return later.isValid() ? QLocale().toString(later.date(), QLocale::ShortFormat) : QString();
}

QString localizedTimeFromDate(const QString &storedTime)
{
    const QString text = storedTime.trimmed();
    QTime time;
    const QDateTime stored = QDateTime::fromString(text, QStringLiteral("MM/dd/yyyy HH:mm:ss"));
    if (stored.isValid())
        time = stored.time();
    for (const QString &format : {QStringLiteral("HH:mm:ss"), QStringLiteral("HH:mm")})
        if (!time.isValid())
            time = QTime::fromString(text, format);
    return time.isValid() ? QLocale().toString(time, QLocale::ShortFormat) : QString();
}

qreal heightInWidthWithFont(const QString &text, qreal width, const QFont &font)
{
    if (text.isEmpty())
        return 0;
    const QFontMetricsF metrics(font);
    return metrics
        .boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text)
        .height();
}
