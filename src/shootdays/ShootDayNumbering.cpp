/*
 * Composes and recognises localised day titles and renumbers the days of a block, where a day's
 * stored number and a title that starts with the localised prefix are changed together before the
 * save.
 */
#include "shootdays/ShootDayNumbering.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/records/StripBoardDay.h"

#include <QLocale>

namespace ShootDayNumbering {

QString dayTitle(qint64 n)
{
    return localized(QStringLiteral("Day ")) + QLocale().toString(n);
}

bool isNumberedTitle(const QString &title)
{
    return title.startsWith(localized(QStringLiteral("Day ")));
}

void renumberDay(StripBoardDay &day, qint64 n)
{
    day.setAccountingDayNumber(n);
    if (isNumberedTitle(day.title()))
        day.setTitle(dayTitle(n));
    day.save();
}

void renumberBlock(Production &production, const QString &stripBoardUUID)
{
    RecordList<StripBoardDay> days;
    production.retainStripBoardDaysForStripBoardUUID(days, stripBoardUUID);
    // The counter follows this order, so the sort has to come before the loop: days numbered 3, 0,
    // 7 become 1, 0, 2, and the zero day is not saved.
    Production::sortByPhaseDayNumber(days);
    qint64 k = 0;
    for (const auto &day : std::as_const(days))
        if (day->accountingDayNumber() >= 1)
            renumberDay(*day, ++k);
    production.releaseStripBoardDaysAlsoDeleting(days, false);
}

QString formatWithInteger(const QString &key, qint64 n)
{
    // The digits go in without the locale's grouping, unlike in dayTitle.
    return localized(key).replace(QStringLiteral("%ld"), QString::number(n));
}

QString formatWithText(const QString &key, const QString &text)
{
    return localized(key).replace(QStringLiteral("%@"), text);
}

} // namespace ShootDayNumbering
