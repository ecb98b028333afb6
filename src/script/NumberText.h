#pragma once

#include <QString>

// The leading integer of a typed text, as a number field reads it: "57 lines" is 57, "-3" is -3, "x" is 0.
inline qint64 integerValueOfText(const QString &text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed.at(end) == QLatin1Char('-') || trimmed.at(end) == QLatin1Char('+')))
        ++end;
    while (end < trimmed.size() && trimmed.at(end).isDigit())
        ++end;
    return trimmed.left(end).toLongLong();
}
