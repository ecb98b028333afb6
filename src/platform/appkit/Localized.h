#pragma once

#include <QString>

// The localised strings table (every resources/strings/*.strings file). A key missing from the table reads as
// itself, so English texts can be passed as their own keys.
QString localized(const QString &key);

// Whether the table has an entry for the key. An entry may read as its own key ("OK" = "OK"), so this is the
// one way to tell a key given its text from a key left out of the table.
bool hasLocalizedString(const QString &key);

// Reloads the table from a file in the same form, for tests that bring their own texts. An empty path
// restores the built-in table.
void loadLocalizedStrings(const QString &path = {});
