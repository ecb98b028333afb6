#pragma once

#include "platform/data/Record.h"
#include "platform/util/DateUtil.h"

#include <QDate>
#include <QString>

class Production;
class StripBoardDay;

// The numbering and texts of the shoot days of a block, shared by the add/edit window, the day actions and
// the moving of a day's data.
namespace ShootDayNumbering {

// "Day %ld" with n in the user's locale.
QString dayTitle(qint64 n);
// Whether a title is named after its day's number (it begins with the localised "Day ").
bool isNumberedTitle(const QString &title);
// Gives the day the number n (retitled when its title is named after its number) and saves it.
void renumberDay(StripBoardDay &day, qint64 n);
// Numbers the shoot days of a block 1, 2, ... in calendar order; blank days are passed over.
void renumberBlock(Production &production, const QString &stripBoardUUID);
// A localised format with one whole number ("%ld") or one text ("%@").
QString formatWithInteger(const QString &key, qint64 n);
QString formatWithText(const QString &key, const QString &text);
// A day's date as a short text of the user's locale, "" when it has none.
using ::shortDateText;

} // namespace ShootDayNumbering
