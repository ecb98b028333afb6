/*
 * Turns stored script dates and weekday numbers into readable text and draws a text in a given
 * colour. The functions keep no state between calls, and the date and weekday functions answer
 * input they cannot use with an empty string.
 */
#include "reports/BreakdownTexts.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ReportView.h"

#include <QDate>
#include <QLocale>
#include <QPainter>

namespace BreakdownTexts {

QString longDateOfScriptDate(const QString &scriptDate)
{
    const QDate date = QDate::fromString(scriptDate.trimmed(), QStringLiteral("MM/dd/yyyy"));
    if (!date.isValid())
        return {};
    const QLocale locale;
    QString format = locale.dateFormat(QLocale::LongFormat);
    // The long style names the weekday, which the reports give in a column of their own.
    for (const QString &weekday : {QStringLiteral("dddd, "), QStringLiteral("dddd ")})
        format.remove(weekday);
    // The forms with a comma or a space go first: "dddd, MMMM d, yyyy" becomes "MMMM d, yyyy",
    // whereas removing the bare name first would leave ", " behind.
    format.remove(QStringLiteral("dddd"));
    return locale.toString(date, format.trimmed());
}

QString weekdayAbbreviation(qint64 dayOfWeek)
{
    static const char *const keys[] = {"SUNDAYABBR",   "MONDAYABBR", "TUESDAYABBR", "WEDNESDAYABBR",
                                       "THURSDAYABBR", "FRIDAYABBR", "SATURDAYABBR"};
    // Days count from 1 and the table from 0, so the range is tested before 1 is subtracted.
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return {};
    return localized(QString::fromLatin1(keys[dayOfWeek - 1]));
}

QString weekdayName(qint64 dayOfWeek)
{
    static const char *const names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return {};
    return QString::fromLatin1(names[dayOfWeek - 1]);
}

void drawText(ReportLayoutPass &pass, const QRectF &rect, const QString &text, const QFont &font, int flags,
              const QColor &color)
{
    QPainter *painter = pass.painter();
    if (!painter || text.isEmpty() || !pass.needsDrawing(rect))
        return;
    // Saving and restoring keeps this font and pen from reaching whatever is drawn next.
    painter->save();
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(rect, flags, text);
    painter->restore();
}

} // namespace BreakdownTexts
