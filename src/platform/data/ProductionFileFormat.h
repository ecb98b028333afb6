#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class Database;

// What a production file on disk is, found without writing to it.
//
// The production file is an SQLite 3 database. Its header carries two marks of ours:
//   PRAGMA application_id = ProductionFileFormat::applicationId ("KRVQ")
//   PRAGMA user_version   = the format version: 3 for the current production file ("korvaneqx"),
//                           2 for the previous version's file ("korvane", see
//                           SchedulingDatabaseTables::convertProjectFileToProductionType).
// A file of ours always has the table tblProduction. Files written before the marks existed carry 0 in both
// and are recognised by that table alone. A format version above the current one is a file of a newer
// Korvane: this version does not know its tables, so it refuses to open it rather than upgrade it.
struct ProductionFileCheck {
    enum class Status {
        Ok,             // a production file this version opens (and upgrades in place)
        Unreadable,     // missing, a folder, or not readable
        NotDatabase,    // not an SQLite database at all (a text file renamed, an empty file)
        Damaged,        // an SQLite database that is truncated or fails its integrity check
        IndexesDamaged, // a production whose tables are sound but some of whose indexes do not match them
        Busy,           // another program holds the file locked: it may well be sound, try again later
        NotProduction,  // a sound SQLite database that is not a production of ours
        NewerFormat,    // a production file of a newer format than this version knows
        PreviousFormat, // a previous-version file: it is converted, never opened in place
        ForeignSchema,  // a production that holds triggers, views or tables we never make
    };

    Status status = Status::Unreadable;
    int formatVersion = 0;
    // Why the file cannot be opened, for the user; empty when it can.
    QString message;
    // IndexesDamaged: the indexes the integrity check found out of step with their tables.
    QStringList damagedIndexes;

    bool ok() const { return status == Status::Ok; }
};

// What rebuilding a production's damaged indexes came to.
struct ProductionFileRepair {
    bool repaired = false;
    // The copy of the file as it was before the repair, beside it (kept when repaired).
    QString copyPath;
    // Why the repair failed (the file is then as it was, and no copy is left).
    QString error;
};

class ProductionFileFormat {
public:
    static constexpr int currentFormatVersion = 3;
    static constexpr int previousFormatVersion = 2;
    static constexpr int applicationId = 0x4B525651; // "KRVQ"
    // Files from this size on take long enough to check that opening shows a progress window: the full check
    // reads every page and looks every row up in each of its table's indexes, about 8 ms a megabyte with the
    // file in the disk cache (0.6 s for 80 MB), more from a cold disk; below this size it is over in about a
    // quarter of a second, before a window would be seen.
    static constexpr qint64 slowCheckFileSize = 32LL * 1024 * 1024;

    // Looks at the file read-only: its header, its length against the page count the header gives, SQLite's
    // full integrity check (every page, and every index against its table), the marks above and
    // tblProduction. The file's bytes are never changed, except that a change interrupted by a crash (a
    // journal beside the file) is rolled back first, as SQLite does on opening. `expectedVersion` is the
    // format the caller wants to read (current for opening, previous for conversion). `progress`, when
    // given, is called now and then while the check runs.
    static ProductionFileCheck checkFile(const QString &path, int expectedVersion = currentFormatVersion,
                                         const std::function<void()> &progress = {});

    // For a file whose check found only damaged indexes: copies the file aside first ("Show (before
    // repair).korvaneqx" beside "Show.korvaneqx", never over an existing file), then rebuilds the indexes
    // and checks the whole file again in one transaction, which is kept only when the file is then sound.
    static ProductionFileRepair repairIndexes(const QString &path, const QStringList &indexes,
                                              const std::function<void()> &progress = {});

    // Whether the file may be written: this user may write it and make its journal in its folder (access(2)),
    // and it is not marked read-only (some write permission bit is set; root may write a file without any,
    // but a file so marked is kept as it is). A production that may not be written opens read-only.
    static bool isWritable(const QString &path);

    // A production that arrives from elsewhere (a restored backup, a downloaded copy) is written beside the
    // place it goes under a hidden name of its own, checked as a file that is opened is checked, and only
    // then put in place; what was there is never replaced by a file that fails the check.
    static QString incomingPathFor(const QString &destination);
    // The check of an arrived file, its message naming `shownName`. An arrived file is not repaired: damaged
    // indexes refuse it as damaged.
    static ProductionFileCheck checkIncoming(const QString &incoming, const QString &shownName);
    // The UUID and title of the production a file holds, read without writing; empty when it holds none.
    struct Identity {
        QString productionUUID;
        QString title;
    };
    static Identity productionIdentity(const QString &path);
    // Puts the arrived file in the place of `destination` with one rename. A journal beside `destination`
    // belongs to the file replaced and would be played into the new one: it is moved away first and put back
    // should the rename fail. False with `error` set when the file could not be put in place (nothing
    // changed).
    [[nodiscard]] static bool putInPlace(const QString &incoming, const QString &destination, QString *error);
    // Removes a file and the journal SQLite may have left beside it.
    static void removeWithJournal(const QString &path);

    // Writes the current format's marks into an open database (a new or upgraded file). Throws
    // DatabaseError when they cannot be written.
    static void stampCurrentFormat(Database &db);
    // The marks as stored in an open database.
    static int formatVersion(Database &db);
};
