#pragma once

#include <QString>

// The one form in which logins and e-mail addresses are compared everywhere (uniqueness, look-up, the
// counts of failed tries): without surrounding white space and with full Unicode case folding, so that
// "Straße" and "STRASSE" are one login.
QString accountKeyForm(const QString &text);

// A value's length as people count it: in characters (code points), not UTF-16 units.
qsizetype characterCount(const QString &text);
