#pragma once

#include <QDateTime>
#include <QFont>
#include <QLocale>
#include <QString>

// Date, time and text-measuring helpers of the crew and calendar windows, beside the text helpers of
// StringUtil.h. Days are calendar days: adding them keeps the time of day, across daylight-saving changes
// too.

// justDateFromDate: the date at the start of its day, in its own time zone; an invalid date stays invalid.
QDateTime justDateFromDate(const QDateTime &date);
// dateWithDays:fromDate: the date `days` calendar days later (earlier for a negative count).
QDateTime dateWithDaysFromDate(qint64 days, const QDateTime &date);
// dateStringForDays:fromDate: the stored text ("MM/dd/yyyy HH:mm:ss") of the date `days` days later; "" for
// an invalid date.
QString dateStringForDaysFromDate(qint64 days, const QDateTime &date);
// localizedShortDateStringForDays:fromDate: the same date in the short localised date style, no time.
QString localizedShortDateStringForDaysFromDate(qint64 days, const QDateTime &date);
// A date as a short text of the user's locale, "" for an invalid date.
QString shortDateText(const QDate &date);
// localizedTimeFromDate: the localised time of day (short style) of a stored time text: a stored date and
// time "MM/dd/yyyy HH:mm:ss", or a time alone "HH:mm:ss" or "HH:mm"; "" for any other text.
QString localizedTimeFromDate(const QString &storedTime);
// timeStringForTransportingFromDate: the stored text of a time of day, "HH:mm:ss" (the day's times, a first
// shot's stamp); "" for an invalid time.
QString timeStringForTransportingFromDate(const QTime &time);
// timeFromStringMultipleFormats: the time of day typed into a time field: every text localizedTimeFromDate
// gives (in the locale in use, the system's or the C locale), 24-hour "9:05", "09:05:37", "9.05", "0905",
// 12-hour "9:05 pm", "9pm", and a stored date and time. Invalid when the text holds no time (spaces only
// too).
QTime timeFromStringMultipleFormats(const QString &text);

// The wall-clock date and time of a stored text "MM/dd/yyyy HH:mm:ss", read as it stands, without a time zone
// (stored texts are local times; reading them through one would shift a time inside a daylight-saving gap
// and costs a time-zone look-up per text). Both parts are invalid for any other text.
struct StoredDateTime {
    QDate date;
    QTime time;
    bool isValid() const { return date.isValid() && time.isValid(); }
    // Orders stored moments as their texts read; an unreadable text comes first.
    qint64 sortKey() const;
};
StoredDateTime storedDateTimeFromText(const QString &text);
// A stored date and time as the locale's short date and the time "HH:mm:ss"; "" when the text is not one.
QString shortDateAndTimeFromStoredText(const QString &text, const QLocale &locale);

// heightInWidth:withFont: the height of `text` wrapped at word boundaries within `width` in `font`, its
// lines taken as they stand; 0 for an empty text.
qreal heightInWidthWithFont(const QString &text, qreal width, const QFont &font);

// The width `text` takes on one line in `font`, in whole pixels (QFontMetrics::horizontalAdvance), kept for
// the next asking: a list measures the same names each time it is laid out again.
int widthWithFont(const QString &text, const QFont &font);
