/*
 * Converts dates and times between stored text, locale text and typed input, and measures text for
 * layout. Stored texts go through storedDateTimeFromText, which reads a wall-clock date and time
 * without a time zone; the table display, the localised time and the typed-time parser all start
 * from it. Unreadable input comes out as an invalid value or an empty string, so callers test the
 * result. The table display remembers its last date text per thread, while the two measuring
 * functions each hold a function-level store shared by their callers.
 */
#include "platform/util/DateUtil.h"

#include "platform/util/StringUtil.h"
#include "platform/util/TextFit.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLocale>
#include <QRectF>
#include <QTimeZone>
#include <limits>

QDateTime justDateFromDate(const QDateTime &date)
{
    if (!date.isValid())
        return {};
    // startOfDay gives the first moment that exists on that day in the zone, so where a
    // daylight-saving change skips midnight the result is later than 00:00.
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

QString shortDateText(const QDate &date)
{
    return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString();
}

namespace {
// The number written in `count` digits at `at`, or -1 when one of them is not a digit.
int digitsAt(const QString &text, int at, int count)
{
    int value = 0;
    for (int i = at; i < at + count; ++i) {
        // The caller makes sure that at + count lies within the text. Anything outside '0' to '9'
        // ends the read with -1, which no real number can give; "07" runs 0, then 0 * 10 + 7 = 7.
        const int digit = text.at(i).unicode() - u'0';
        if (digit < 0 || digit > 9)
            return -1;
        value = value * 10 + digit;
    }
    return value;
}
} // namespace

qint64 StoredDateTime::sortKey() const
{
    if (!isValid())
        return std::numeric_limits<qint64>::min();
    // A day has 86400000 milliseconds and the time part stays below that, so the day decides first
    // and the time only within it: 23:59:59 sorts 1000 below the next midnight.
    return date.toJulianDay() * 86400000 + time.msecsSinceStartOfDay();
}

StoredDateTime storedDateTimeFromText(const QString &text)
{
    if (text.isEmpty())
        return {};
    // The form every record writes, read directly.
    if (text.size() == 19 && text.at(2) == u'/' && text.at(5) == u'/' && text.at(10) == u' ' &&
        text.at(13) == u':' && text.at(16) == u':') {
        const int month = digitsAt(text, 0, 2), day = digitsAt(text, 3, 2), year = digitsAt(text, 6, 4);
        const int hour = digitsAt(text, 11, 2), minute = digitsAt(text, 14, 2),
                  second = digitsAt(text, 17, 2);
        // One non-digit makes its part -1 and sends the text on to the slower parse below. Six
        // readable numbers settle it here: month 13 passes this test, but QDate refuses it and the
        // result is invalid.
        if (month >= 0 && day >= 0 && year >= 0 && hour >= 0 && minute >= 0 && second >= 0) {
            const StoredDateTime read{QDate(year, month, day), QTime(hour, minute, second)};
            return read.isValid() ? read : StoredDateTime();
        }
    }
    // Texts written by hand may drop a leading zero; the date and the time are read apart, so no time zone
    // comes into it.
    const qsizetype space = text.indexOf(u' ');
    // Without a space there is no date and time pair, so a time alone such as "09:05" comes back
    // invalid and callers that accept one must parse it themselves.
    if (space < 0)
        return {};
    // "3/7/2024 9:05:00" has 16 characters, misses the fixed form above and is read here as March
    // 7, 09:05:00.
    const StoredDateTime read{QDate::fromString(text.left(space), QStringLiteral("M/d/yyyy")),
                              QTime::fromString(text.mid(space + 1), QStringLiteral("H:m:s"))};
    return read.isValid() ? read : StoredDateTime();
}

QString shortDateAndTimeFromStoredText(const QString &text, const QLocale &locale)
{
    const StoredDateTime stored = storedDateTimeFromText(text);
    if (!stored.isValid())
        return {};
    // A table shows the same few days over and over: the locale's date text of the last day is kept.
    thread_local QLocale lastLocale;
    thread_local QDate lastDate;
    thread_local QString lastDateText;
    // lastDate starts out invalid and stored.date is valid here, so a thread's first call fills
    // the text. The locale is compared too, since the same day reads differently in another one.
    if (stored.date != lastDate || locale != lastLocale) {
        lastDateText = locale.toString(stored.date, QLocale::ShortFormat);
        lastDate = stored.date;
        lastLocale = locale;
    }
    // "HH:mm:ss"
    const int parts[3] = {stored.time.hour(), stored.time.minute(), stored.time.second()};
    // Each part is split into tens and units, so 7 gives '0' and '7'. The array has no terminating
    // zero, which is why its length of 8 is passed along below.
    const char16_t time[8] = {char16_t(u'0' + parts[0] / 10), char16_t(u'0' + parts[0] % 10), u':',
                              char16_t(u'0' + parts[1] / 10), char16_t(u'0' + parts[1] % 10), u':',
                              char16_t(u'0' + parts[2] / 10), char16_t(u'0' + parts[2] % 10)};
    QString shown;
    // Nine more characters: the space and the eight of the time.
    shown.reserve(lastDateText.size() + 9);
    shown += lastDateText;
    shown += QLatin1Char(' ');
    shown += QStringView(time, 8);
    return shown;
}

QString localizedTimeFromDate(const QString &storedTime)
{
    const QString text = storedTime.trimmed();
    if (text.isEmpty())
        return QString(); // (no time: most of a day's times until they are logged)
    QTime time = storedDateTimeFromText(text).time;
    // A format is tried only while no valid time has been found. "09:05" fails as a stored text
    // and as "HH:mm:ss", then matches "HH:mm".
    for (const QString &format : {QStringLiteral("HH:mm:ss"), QStringLiteral("HH:mm")})
        if (!time.isValid())
            time = QTime::fromString(text, format);
    return time.isValid() ? QLocale().toString(time, QLocale::ShortFormat) : QString();
}

QString timeStringForTransportingFromDate(const QTime &time)
{
    return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : QString();
}

namespace {
// Locales write their times with narrow or no-break spaces before "AM"; typed texts have plain ones.
QString plainSpaces(QString text)
{
    text.replace(QChar(0x202F), QLatin1Char(' '));
    text.replace(QChar(0x00A0), QLatin1Char(' '));
    return text.simplified();
}
} // namespace

QTime timeFromStringMultipleFormats(const QString &typed)
{
    // The locale formats below go through the same function, so text and format agree on their
    // spaces whichever kind the locale uses.
    const QString text = plainSpaces(typed);
    if (text.isEmpty())
        return {};
    if (const StoredDateTime stored = storedDateTimeFromText(text); stored.isValid())
        return stored.time;
    // The locale in use comes first, so a text that several locales could read is taken the user's
    // way.
    for (const QLocale &locale : {QLocale(), QLocale::system(), QLocale::c()}) {
        for (const auto format : {QLocale::ShortFormat, QLocale::LongFormat, QLocale::NarrowFormat}) {
            const QTime time = locale.toTime(text, plainSpaces(locale.timeFormat(format)));
            if (time.isValid())
                return time;
        }
    }
    // 12-hour texts as typed: "9:05 pm", "9:05PM", "9 pm", "9pm".
    const QString upper = text.toUpper();
    // The whole text must match a format, so the spaced and unspaced forms are listed separately:
    // "9:05 PM" matches "h:mm AP" and gives 21:05, "9PM" matches "hAP".
    for (const char *format :
         {"h:mm:ss AP", "h:mm:ssAP", "h:mm AP", "h:mmAP", "h AP", "hAP", "h.mm AP", "h.mmAP"}) {
        const QTime time = QTime::fromString(upper, QString::fromLatin1(format));
        if (time.isValid())
            return time;
    }
    // Reached only by texts that nothing above could read. "9.05" matches "H.mm"; "0905" is too
    // short for "HHmmss" and is read by "HHmm" as 09:05.
    for (const char *format : {"H:mm:ss", "H:mm", "H:m:s", "H:m", "H.mm.ss", "H.mm", "HHmmss", "HHmm"}) {
        const QTime time = QTime::fromString(text, QString::fromLatin1(format));
        if (time.isValid())
            return time;
    }
    return {};
}

qreal heightInWidthWithFont(const QString &text, qreal width, const QFont &font)
{
    if (text.isEmpty())
        return 0;
    static TextMeasures<qreal> heights;
    // Text, font and width together decide the wrapped height, so all three are handed over with
    // the measuring. The box is 1e9 high so that only the width limits the layout.
    return heights.get(text, font, width, [&] {
        return QFontMetricsF(font)
            .boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text)
            .height();
    });
}

int widthWithFont(const QString &text, const QFont &font)
{
    if (text.isEmpty())
        return 0;
    static TextMeasures<int> widths;
    // A single line does not depend on a box width, so a constant 0 fills that place.
    return widths.get(text, font, 0, [&] { return QFontMetrics(font).horizontalAdvance(text); });
}
