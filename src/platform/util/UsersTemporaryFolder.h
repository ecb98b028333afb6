#pragma once

#include <QString>

// The temporary folder of the user's own, where the reports that are only opened (never asked where to save)
// are written: a folder under the system's temporary folder that no one else can read or write, so that
// another user on the machine can neither read those files nor plant a file or a link under their names.
// Throws std::runtime_error when a folder of that name is there and not the user's own (or is a link), or
// when it cannot be made.
QString usersTemporaryFolder();
