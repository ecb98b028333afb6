#pragma once

#include <QColor>
#include <QString>

// The application's named colours, kept in one table.
inline const QString korvaneOrange = QStringLiteral("korvaneOrange");
inline const QString korvaneRed = QStringLiteral("korvaneRed");
inline const QString korvaneYellow = QStringLiteral("korvaneYellow");
inline const QString korvaneGreen = QStringLiteral("korvaneGreen");
inline const QString korvaneBlue = QStringLiteral("korvaneBlue");
inline const QString korvaneCyan = QStringLiteral("korvaneCyan");
inline const QString windowColor = QStringLiteral("windowColor");
inline const QString scriptNormalTextColor = QStringLiteral("scriptNormalTextColor");
inline const QString scriptHighlightedTextColor = QStringLiteral("scriptHighlightedTextColor");
inline const QString korvaneDisabledSearch = QStringLiteral("korvaneDisabledSearch");
inline const QString newSlateColor = QStringLiteral("newSlateColor");

// The colour of that name; an unknown name gives an invalid colour.
QColor namedColor(const QString &name);
bool hasNamedColor(const QString &name);
