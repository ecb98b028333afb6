#include "platform/data/DatabaseCopy.h"

#include "platform/data/Database.h"

#include <QFile>

#include <sqlite3.h>

void copyDatabaseToFile(Database &database, const QString &path)
{
    sqlite3 *target = nullptr;
    const QByteArray file = QFile::encodeName(path);
    int rc = sqlite3_open_v2(file.constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    QString failure;
    if (rc == SQLITE_OK) {
        sqlite3_backup *backup = sqlite3_backup_init(target, "main", database.handle(), "main");
        if (!backup) {
            failure = QString::fromUtf8(sqlite3_errmsg(target));
        } else {
            rc = sqlite3_backup_step(backup, -1);
            if (rc != SQLITE_DONE)
                failure = QString::fromUtf8(sqlite3_errstr(rc));
            sqlite3_backup_finish(backup);
        }
    } else {
        failure = target ? QString::fromUtf8(sqlite3_errmsg(target)) : QString::fromUtf8(sqlite3_errstr(rc));
    }
    if (sqlite3_close(target) != SQLITE_OK && failure.isEmpty())
        failure = QStringLiteral("the copy could not be closed");
    if (!failure.isEmpty()) {
        QFile::remove(path);
        throw DatabaseError(
            QStringLiteral("copying the production to %1: %2").arg(path, failure).toStdString());
    }
}
