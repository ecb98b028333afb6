#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class ReportLayoutPass;

// Texts the printed breakdowns and the breakdown export share.
namespace BreakdownTexts {
// A stored script date ("MM/dd/yyyy") in the locale's long date style without the weekday
// ("December 27, 2026"); "" when the text is not such a date.
QString longDateOfScriptDate(const QString &scriptDate);
// The localised abbreviation of a script day of the week (1 Sunday to 7 Saturday); "" for any other value.
QString weekdayAbbreviation(qint64 dayOfWeek);
// The weekday's full English name (1 "Sunday" to 7 "Saturday"); "" for any other value.
QString weekdayName(qint64 dayOfWeek);
// Draws `text` in `rect` with the font, the alignment flags and the colour when the pass draws that
// rectangle; an empty text draws nothing.
void drawText(ReportLayoutPass &pass, const QRectF &rect, const QString &text, const QFont &font, int flags,
              const QColor &color);
} // namespace BreakdownTexts
