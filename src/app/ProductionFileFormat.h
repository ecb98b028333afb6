#pragma once

#include <QString>

struct sqlite3;

// What a production file on disk is, found without writing to it.
//
// The production file is an SQLite 3 database. Its header carries two marks of ours:
//   PRAGMA application_id = ProductionFileFormat::applicationId ("KRVQ")
//   PRAGMA user_version   = the format version: 3 for the current production file ("korvaneqx"),
//                           2 for the previous version's file ("korvane", see ProductionConversion).
// A file of ours always has the table tblProduction. Files written before the marks existed carry 0 in both
// and are recognised by that table alone. A format version above the current one is a file of a newer
// Korvane: this version does not know its tables, so it refuses to open it rather than upgrade it.
struct ProductionFileCheck {
    enum class Status {
        Ok,             // a production file this version opens (and upgrades in place)
        Unreadable,     // missing, a folder, or not readable
        NotDatabase,    // not an SQLite database at all (a text file renamed, an empty file)
        Damaged,        // an SQLite database that is truncated or fails its integrity check
        NotProduction,  // a sound SQLite database that is not a production of ours
        NewerFormat,    // a production file of a newer format than this version knows
        PreviousFormat, // a previous-version file: it is converted, never opened in place
    };

    Status status = Status::Unreadable;
    int formatVersion = 0;
    // Why the file cannot be opened, for the user; empty when it can.
    QString message;

    bool ok() const { return status == Status::Ok; }
};

class ProductionFileFormat {
public:
    static constexpr int currentFormatVersion = 3;
    static constexpr int previousFormatVersion = 2;
    static constexpr int applicationId = 0x4B525651; // "KRVQ"

    // Looks at the file read-only: its header, its length against the page count the header gives, SQLite's
    // quick integrity check, the marks above and tblProduction. The file's bytes are never changed, except
    // that a change interrupted by a crash (a journal beside the file) is rolled back first, as SQLite does
    // on opening. `expectedVersion` is the format the caller wants to read (current for opening, previous for
    // conversion).
    static ProductionFileCheck checkFile(const QString &path, int expectedVersion = currentFormatVersion);

    // Writes the current format's marks into an open database (a new or upgraded file).
    static bool stampCurrentFormat(sqlite3 *db);
    // The marks as stored in an open database.
    static int formatVersion(sqlite3 *db);
};
