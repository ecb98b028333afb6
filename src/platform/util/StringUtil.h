#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>

#include <optional>

// The small text, date and colour helpers the windows, reports and exports share. Every text form below is
// ours; each is chosen so that the callers that read a text back get the same value.

// stringWithUUID: a new random UUID, lower case, without braces: "1b4e28ba-2fa1-41d2-883f-0016d3cca427".
// The number a text starts with, sign included, as the number fields read it ("12a" 12, "-3" -3, "a12" 0).
qint64 leadingInteger(const QString &text);

QString stringWithUUID();

// stringWithPages: a length in eighths of a page as page text: whole pages and the eighths left over, "2 3/8"
// for 19, "3/8" for 3, "1" for 8 and "0" for 0; a negative count has a leading "-": "-1 1/8" for -9.
QString stringWithPages(qint64 eighths);

// stringWithMinSec: whole seconds as minutes and seconds, "m:ss": "0:00", "1:05", "61:40"; a negative count
// has a leading "-" ("-1:05" for -65). Minutes are not capped at an hour.
QString stringWithMinSec(qint64 seconds);
// The minutes part and the seconds part of the same count, for paired minute and second fields:
// minutes × 60 + seconds gives the count back, the sign carried by both ("-1" and "-05" for -65).
// stringWithMin:
QString stringWithMin(qint64 seconds);
// stringWithSeconds:
QString stringWithSeconds(qint64 seconds);
// stringWithMinSecHundredths: a time in seconds as minutes, seconds and hundredths, "m:ss.hh" ("1:15.46"
// for 75.456), rounded to the hundredth; whole minutes stand before the ":" and the seconds with their
// fraction after it.
QString stringWithMinSecHundredths(double seconds);

// dateStringForTransportingFromDate: the stored date text of records, local time as "MM/dd/yyyy HH:mm:ss"; an
// invalid date gives "".
QString dateStringForTransportingFromDate(const QDateTime &date);
// A moment as UTC text "yyyy-MM-dd HH:mm:ss", and its date alone "yyyy-MM-dd"; an invalid date gives "".
// stringWithUTCDateTimeFromDate:
QString stringWithUTCDateTimeFromDate(const QDateTime &date);
// stringWithUTCDateFromDate:
QString stringWithUTCDateFromDate(const QDateTime &date);

// weekdayNameForWeekDay: the English weekday name of weekday 1 (Sunday) to 7 (Saturday); any other number
// gives "".
QString weekdayNameForWeekDay(qint64 weekDay);

// stringByStrippingIllegalFileNameCharacters: makes any text safe as one file-name component, here and on the
// file systems files are copied to: control characters, line and paragraph separators, unpaired surrogates
// and / \ : * ? " < > | are removed, runs of dots become one dot, white space and dots are trimmed at both
// ends (so the result never starts with a dot and is never "." or ".."), and the result is cut to at most 120
// UTF-8 bytes at a character boundary, which leaves room for the suffixes callers add. A text with nothing
// left gives "_".
QString stringByStrippingIllegalFileNameCharacters(const QString &text);

// A file name of safe components joined, made to fit the 255 bytes a file system gives one name: a longer
// name keeps its extension (from its last dot) and is cut at a character boundary, with " ~" and eight hex
// digits of a hash of the whole name after the cut, so that two long names that begin alike stay apart. A
// name that fits is given back as it is.
QString fileNameWithinLimit(const QString &name);

// markInternalQuotes: text prepared for a double-quoted CSV field: every '"' doubled.
QString markInternalQuotes(const QString &text);

// The text of the first element named `tag` (its local name, whatever prefix it carries) in an XML text,
// with its entities read; nothing when the text is not well-formed XML (a prefix nobody declared is let
// pass), when the element holds elements of its own, or when there is no such element. Web-service replies
// are read with it.
std::optional<QString> elementTextForTag(const QByteArray &xml, const QString &tag);
// valueForTag: the same text, "" when there is none (also for an empty element).
QString valueForTag(const QString &text, const QString &tag);

// Colours stored as text: "#rrggbb" for an opaque colour, "#rrggbbaa" otherwise (8 bits a channel, lower
// case). colorFromColorString reads those forms back (also upper case, "#rgb", and "r,g,b[,a]" with
// channels from 0 to 1); any other text, the empty text included, gives opaque black. A colour read back and
// stored again gives the same text. An invalid colour is stored as "".
// stringFromColor:
QString stringFromColor(const QColor &color);
// colorFromColorString:
QColor colorFromColorString(const QString &text);
