#pragma once

#include <QString>

// The one form in which logins and e-mail addresses are compared everywhere (uniqueness, look-up, the
// counts of failed tries): without surrounding white space and with full Unicode case folding, so that
// "Straße" and "STRASSE" are one login.
QString accountKeyForm(const QString &text);

// The form in which an invitation's address and an account's proven address are matched: without
// surrounding white space and with only the ASCII letters in one case. Unicode folding would take
// "anna@straße.example" for "anna@strasse.example" and a Kelvin sign for a "k": other mailboxes.
QString addressKeyForm(const QString &text);

// A value's length as people count it: in characters (code points), not UTF-16 units.
qsizetype characterCount(const QString &text);
