#pragma once

// The options a user sets for themself in Preferences (master settings) and a production for itself in
// Production Options, under the same keys. A new production takes the user's values as its own; a
// production without a value of its own reads the user's. The application names where the user's values are
// read once it has them.

#include <QString>
#include <QStringList>
#include <functional>

namespace UserOptions {

// The keys of those options.
const QStringList &keys();
// The user's value of one of them; "" when the key is none of them or no values are named.
QString userValue(const QString &key);
// Whether a flag of that value is on as the app acts on it: a non-zero number, except for the editor's
// description, used wherever its flag is not "0" (a value never stored included).
bool isOn(const QString &key, const QString &value);
// Names where the user's values are read, for `owner`; an empty reader from the owner names none again.
void setReader(const void *owner, std::function<QString(const QString &key)> reader);

} // namespace UserOptions
