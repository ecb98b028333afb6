#pragma once

#include <QString>

class Database;

// A consistent copy of an open database written to `path` with SQLite's online backup: what the file holds at
// one moment, whatever the connection has cached or is journalling, never a byte copy of a live file. Throws
// DatabaseError with SQLite's message; a partial copy is removed.
void copyDatabaseToFile(Database &database, const QString &path);
