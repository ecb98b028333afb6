/*
 * Runs SQL on a file through SQLite's C interface, for tests that need a damaged file or want to
 * look at one without the application's own database layer. Every statement or query opens a
 * connection of its own and closes it before returning, so no handle stays on the file between
 * steps. The index and page damage are built from these two calls, looking up the schema first and
 * then changing it or the raw bytes.
 */
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

// Damage made on purpose to production files, with plain SQLite, outside the application.
namespace DamagedFiles {

inline void exec(const QString &path, const QString &sql)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char *error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    // The text is copied before SQLite's buffer is freed, and the result is asserted only after
    // closing, so a failing statement leaves no connection open.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message << " in " << sql.toStdString();
}

// The rows of a one-column query, read-only.
inline QStringList rows(const QString &path, const QString &sql)
{
    QStringList values;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK) {
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
                values << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
            // An error ends up in the list as a row of its own, so a caller comparing with an
            // expected list sees the reason. A file that can't be opened gives an empty list.
            if (rc != SQLITE_DONE)
                values << QString::fromUtf8(sqlite3_errmsg(db));
        } else {
            values << QString::fromUtf8(sqlite3_errmsg(db));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return values;
}

inline QStringList integrityCheck(const QString &path)
{
    return rows(path, QStringLiteral("PRAGMA integrity_check"));
}

// Index-only damage: the index is taken out of the schema while `sql` changes its table, then put back as
// it was, so it no longer matches the table's rows.
inline void changeTableBehindIndex(const QString &path, const QString &index, const QString &sql)
{
    const QStringList entry = rows(
        path, QStringLiteral(
                  "SELECT rootpage || '|' || tbl_name || '|' || sql FROM sqlite_master WHERE name = '%1'")
                  .arg(index));
    ASSERT_EQ(entry.size(), 1) << index.toStdString();
    const QString rootPage = entry.first().section(QLatin1Char('|'), 0, 0);
    const QString table = entry.first().section(QLatin1Char('|'), 1, 1);
    // With no end given, the section runs to the end of the row, so a '|' inside the index's SQL
    // is kept.
    QString create = entry.first().section(QLatin1Char('|'), 2);
    // The SQL is put back inside a quoted literal, where a single quote must be doubled.
    create.replace(QLatin1Char('\''), QStringLiteral("''"));
    exec(path, QStringLiteral("PRAGMA writable_schema = ON; DELETE FROM sqlite_master WHERE name = '%1';")
                   .arg(index));
    // This new connection reads a schema without the index, so SQLite changes the table and leaves
    // the index pages alone.
    exec(path, sql);
    exec(path,
         QStringLiteral("PRAGMA writable_schema = ON; INSERT INTO sqlite_master VALUES ('index', '%1', '%2', "
                        "%3, '%4');")
             .arg(index, table, rootPage, create));
}

// Table damage: bytes of the table's first page overwritten.
inline void smashTablePage(const QString &path, const QString &table)
{
    const QStringList found =
        rows(path, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'").arg(table));
    const QStringList pageSize = rows(path, QStringLiteral("PRAGMA page_size"));
    ASSERT_EQ(found.size(), 1);
    ASSERT_EQ(pageSize.size(), 1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // SQLite numbers pages from 1: root page 5 with pages of 4096 bytes gives (5 - 1) * 4096 + 8 =
    // 16392.
    ASSERT_TRUE(file.seek((found.first().toLongLong() - 1) * pageSize.first().toLongLong() + 8));
    file.write(QByteArray(64, '\x5a'));
}

} // namespace DamagedFiles
