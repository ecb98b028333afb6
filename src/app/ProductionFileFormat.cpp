/*
 * Decides whether a file can be opened, going from cheap tests on its raw bytes to those that need
 * SQLite, and stops at the first refusal. checkFile reads the header itself, lets SQLite roll back
 * a leftover journal and reads the header again, then tests the length, the integrity, the marks
 * and the version. The query helpers turn SQLite errors into values that the later tests refuse,
 * so a failed query needs no error path of its own.
 */
#include "app/ProductionFileFormat.h"

#include "platform/appkit/Localized.h"

#include <QFile>
#include <QFileInfo>
#include <memory>
#include <sqlite3.h>

namespace {
struct CloseDatabase {
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
using ReadOnlyDatabase = std::unique_ptr<sqlite3, CloseDatabase>;

// The first integer of a one-row query, or `fallback` when the query fails.
qint64 queryInteger(sqlite3 *db, const char *sql, qint64 fallback = -1)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        return fallback;
    qint64 value = fallback;
    if (sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return value;
}

// The text in a query's first row, or SQLite's error message when the query fails or gives no row.
// A quick_check that cannot run therefore never reads as "ok".
QString queryText(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(db));
    QString value;
    if (sqlite3_step(stmt) == SQLITE_ROW)
        value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    else
        value = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
    return value;
}

// Reads `length` bytes, most significant first. The caller must keep them inside `bytes`, and the
// result holds at most 4. The bytes 0x10 0x00 give 0x10, then 0x10 << 8 = 4096.
quint32 bigEndian(const QByteArray &bytes, int offset, int length)
{
    quint32 value = 0;
    for (int i = 0; i < length; ++i)
        value = (value << 8) | quint8(bytes.at(offset + i));
    return value;
}

// Opening alone does not read the file; the query forces the first read, which is when SQLite
// rolls the journal back. Its result is not needed. The handle is closed on both paths, since a
// failed open can still return one.
void recoverInterruptedChange(const QString &path)
{
    sqlite3 *raw = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) ==
        SQLITE_OK)
        queryInteger(raw, "SELECT COUNT(*) FROM sqlite_master");
    sqlite3_close_v2(raw);
}

ProductionFileCheck refuse(ProductionFileCheck::Status status, const QString &key, const QString &path,
                           int version = 0)
{
    ProductionFileCheck check;
    check.status = status;
    check.formatVersion = version;
    check.message = localized(key).arg(QFileInfo(path).fileName());
    return check;
}
} // namespace

ProductionFileCheck ProductionFileFormat::checkFile(const QString &path, int expectedVersion)
{
    using Status = ProductionFileCheck::Status;
    const QFileInfo info(path);
    QFile file(path);
    if (!info.exists() || !info.isFile() || !file.open(QIODevice::ReadOnly))
        return refuse(Status::Unreadable, QStringLiteral("PRODUCTIONFILEUNREADABLE"), path);

    // The 100-byte database header: the magic text, the page size and the page count.
    QByteArray header = file.read(100);
    qint64 size = file.size();
    file.close();
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return refuse(Status::NotDatabase, QStringLiteral("PRODUCTIONFILENOTPRODUCTION"), path);
    // A change interrupted by a crash left its journal beside the file: SQLite rolls it back when the file is
    // first read with write access, which brings the file back to its state before that change.
    if (QFileInfo(path + QStringLiteral("-journal")).size() > 0) {
        recoverInterruptedChange(path);
        if (!file.open(QIODevice::ReadOnly))
            return refuse(Status::Unreadable, QStringLiteral("PRODUCTIONFILEUNREADABLE"), path);
        // The rollback may have changed both the header and the length, so the values read before
        // it are stale.
        header = file.read(100);
        size = file.size();
        file.close();
        if (header.size() < 100)
            return refuse(Status::Damaged, QStringLiteral("PRODUCTIONFILEDAMAGED"), path);
    }
    qint64 pageSize = bigEndian(header, 16, 2);
    // The two-byte field cannot hold 65536, so the file format stores 1 for it. Other sizes must
    // be powers of two from 512 up: 4096 & 4095 is 0, while 1000 & 999 is 992 and is refused.
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return refuse(Status::Damaged, QStringLiteral("PRODUCTIONFILEDAMAGED"), path);
    // The page count in the header is valid when the change counter matches the "version valid for" number.
    const bool pageCountValid = bigEndian(header, 24, 4) == bigEndian(header, 92, 4);
    const qint64 pageCount = bigEndian(header, 28, 4);
    const bool hasWal = QFileInfo::exists(path + QStringLiteral("-wal"));
    // With 4096-byte pages and a count of 10, a file of 36864 bytes is whole pages but shorter
    // than 40960, so it is refused. A write-ahead log can hold pages that are not in the main file
    // yet, so its presence turns this test off.
    if (!hasWal && (size % pageSize != 0 || (pageCountValid && size < pageCount * pageSize)))
        return refuse(Status::Damaged, QStringLiteral("PRODUCTIONFILEDAMAGED"), path);

    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // Owns the handle before rc is tested, so that it is closed even when the open failed.
    ReadOnlyDatabase db(raw);
    if (rc != SQLITE_OK)
        return refuse(Status::Unreadable, QStringLiteral("PRODUCTIONFILEUNREADABLE"), path);
    if (queryText(db.get(), "PRAGMA quick_check") != QStringLiteral("ok"))
        return refuse(Status::Damaged, QStringLiteral("PRODUCTIONFILEDAMAGED"), path);

    const qint64 appId = queryInteger(db.get(), "PRAGMA application_id");
    // A failed query gives -1, which the test below refuses; 0 is an unmarked file and goes on.
    const int version = int(queryInteger(db.get(), "PRAGMA user_version"));
    const bool hasProductionTable =
        queryInteger(db.get(),
                     "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'tblProduction'",
                     0) > 0;
    if ((appId != 0 && appId != applicationId) || !hasProductionTable || version < 0)
        return refuse(Status::NotProduction, QStringLiteral("PRODUCTIONFILENOTPRODUCTION"), path, version);

    // For a conversion only 2 will do, so even an unmarked file is refused. Otherwise 0 and 3
    // pass, 4 is a newer format, 2 has to be converted and 1 is not accepted as a production.
    if (expectedVersion == previousFormatVersion) {
        if (version != previousFormatVersion)
            return refuse(Status::NotProduction, QStringLiteral("PRODUCTIONFILENOTPREVIOUSVERSION"), path,
                          version);
    } else if (version > currentFormatVersion) {
        return refuse(Status::NewerFormat, QStringLiteral("PRODUCTIONFILENEWERFORMAT"), path, version);
    } else if (version == previousFormatVersion) {
        return refuse(Status::PreviousFormat, QStringLiteral("PRODUCTIONFILEPREVIOUSFORMAT"), path, version);
    } else if (version != 0 && version != currentFormatVersion) {
        return refuse(Status::NotProduction, QStringLiteral("PRODUCTIONFILENOTPRODUCTION"), path, version);
    }

    ProductionFileCheck check;
    check.status = Status::Ok;
    check.formatVersion = version;
    return check;
}

bool ProductionFileFormat::stampCurrentFormat(sqlite3 *db)
{
    const QByteArray sql = QStringLiteral("PRAGMA application_id = %1; PRAGMA user_version = %2;")
                               .arg(applicationId)
                               .arg(currentFormatVersion)
                               .toUtf8();
    return sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A failed read gives 0, the same as an unmarked file.
int ProductionFileFormat::formatVersion(sqlite3 *db)
{
    return int(queryInteger(db, "PRAGMA user_version", 0));
}
