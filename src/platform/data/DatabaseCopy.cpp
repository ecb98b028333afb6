#include "platform/data/DatabaseCopy.h"

#include "platform/data/Database.h"

#include <QFile>

#include <sqlite3.h>

void copyDatabaseToFile(Database &database, const QString &path)
{
    QString failure;
    try {
        Database target(path, Database::OpenMode::ReadWriteCreate);
        // The copy is a new file written in one go: a journal of its pages on the disk would guard nothing
        // (a copy cut short is removed below), only sync the disk once for each of its steps; it is kept in
        // memory. The copy itself still reaches the disk before the call returns.
        target.exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
        sqlite3_backup *backup = sqlite3_backup_init(target.handle(), "main", database.handle(), "main");
        if (!backup) {
            failure = QString::fromUtf8(sqlite3_errmsg(target.handle()));
        } else {
            const int rc = sqlite3_backup_step(backup, -1);
            if (rc != SQLITE_DONE)
                failure = QString::fromUtf8(sqlite3_errstr(rc));
            sqlite3_backup_finish(backup);
        }
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!failure.isEmpty()) {
        // A copy cut short (a full disk) also leaves the journal of its last write: neither is of any use.
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-journal"));
        throw DatabaseError(
            QStringLiteral("copying the production to %1: %2").arg(path, failure).toStdString());
    }
}
