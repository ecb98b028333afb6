#include "platform/data/ProductionFileFormat.h"

#include "platform/data/Database.h"
#include "support/TempDir.h"

#include <QCryptographicHash>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {
// A small SQLite file made with plain SQL, standing in for a production file of some format.
void writeDatabase(const QString &path, const QString &sql)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char *error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    const QString message = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message.toStdString();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

const QString productionTables =
    QStringLiteral("CREATE TABLE tblProduction (ProductionUUID TEXT PRIMARY KEY, Title TEXT);"
                   "INSERT INTO tblProduction VALUES ('p1', 'Show');"
                   "CREATE TABLE tblScene (SceneUUID TEXT PRIMARY KEY, ProductionUUID TEXT, Body TEXT);"
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
                   " INSERT INTO tblScene SELECT 's' || i, 'p1', hex(randomblob(200)) FROM n;");

struct FileCase {
    const char *name;
    std::function<void(const QString &path)> make;
    ProductionFileCheck::Status status;
    int expectedVersion = ProductionFileFormat::currentFormatVersion;
};

using Status = ProductionFileCheck::Status;

const FileCase fileCases[] = {
    {"current production",
     [](const QString &p) {
         writeDatabase(p, productionTables + QStringLiteral("PRAGMA application_id = 1263687249; "
                                                            "PRAGMA user_version = 3;"));
     },
     Status::Ok},
    {"production written before the marks", [](const QString &p) { writeDatabase(p, productionTables); },
     Status::Ok},
    {"text file renamed",
     [](const QString &p) { writeBytes(p, QByteArray("INT. KITCHEN - DAY\n").repeated(20)); },
     Status::NotDatabase},
    {"empty file", [](const QString &p) { writeBytes(p, {}); }, Status::NotDatabase},
    {"truncated production",
     [](const QString &p) {
         writeDatabase(p, productionTables);
         QFile f(p);
         ASSERT_TRUE(f.open(QIODevice::ReadWrite));
         ASSERT_TRUE(f.resize(f.size() / 2 + 100));
     },
     Status::Damaged},
    {"newer format",
     [](const QString &p) { writeDatabase(p, productionTables + "PRAGMA user_version = 4;"); },
     Status::NewerFormat},
    {"another program's database",
     [](const QString &p) {
         writeDatabase(p, QStringLiteral("CREATE TABLE notes (id INTEGER, body TEXT);"));
     },
     Status::NotProduction},
    {"another program's marks",
     [](const QString &p) { writeDatabase(p, productionTables + "PRAGMA application_id = 7;"); },
     Status::NotProduction},
    {"previous version opened in place",
     [](const QString &p) { writeDatabase(p, productionTables + "PRAGMA user_version = 2;"); },
     Status::PreviousFormat},
    {"previous version for conversion",
     [](const QString &p) { writeDatabase(p, productionTables + "PRAGMA user_version = 2;"); }, Status::Ok,
     ProductionFileFormat::previousFormatVersion},
    {"current version is no conversion source",
     [](const QString &p) { writeDatabase(p, productionTables + "PRAGMA user_version = 3;"); },
     Status::NotProduction, ProductionFileFormat::previousFormatVersion},
    {"folder", [](const QString &p) { ASSERT_TRUE(QDir().mkpath(p)); }, Status::Unreadable},
    {"missing file", [](const QString &) {}, Status::Unreadable},
};
} // namespace

TEST(ProductionFileFormat, TellsFilesApartWithoutChangingThem)
{
    for (const FileCase &c : fileCases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const QString path = dir.filePath(QStringLiteral("Show.korvaneqx"));
        c.make(path);
        const QByteArray before = fileHash(path);
        const ProductionFileCheck check = ProductionFileFormat::checkFile(path, c.expectedVersion);
        EXPECT_EQ(check.status, c.status);
        EXPECT_EQ(check.ok(), check.message.isEmpty());
        if (!check.ok()) {
            EXPECT_TRUE(check.message.contains(QStringLiteral("Show.korvaneqx")))
                << check.message.toStdString();
        }
        EXPECT_EQ(fileHash(path), before);
    }
}

TEST(ProductionFileFormat, StampsTheCurrentFormat)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("New.korvaneqx"));
    writeDatabase(path, productionTables);
    {
        Database db(path);
        ProductionFileFormat::stampCurrentFormat(db);
        EXPECT_EQ(ProductionFileFormat::formatVersion(db), ProductionFileFormat::currentFormatVersion);
    }
    EXPECT_TRUE(ProductionFileFormat::checkFile(path).ok());
}

// A production left in the middle of a change (the program or the machine stopped): its journal is beside it.
// SQLite rolls the change back on opening, so the file opens as it was before that change.
TEST(ProductionFileFormat, AFileInterruptedMidChangeIsRecoveredNotRefused)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("Live.korvaneqx"));
    const QString copy = dir.filePath(QStringLiteral("Crashed.korvaneqx"));
    writeDatabase(path, productionTables + QStringLiteral("PRAGMA user_version = 3;"));
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA cache_size = 2; BEGIN; UPDATE tblScene SET Body = hex(randomblob(300));",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_TRUE(QFile::exists(path + QStringLiteral("-journal")));
    // The state on disk at that moment, as a crash would leave it.
    ASSERT_TRUE(QFile::copy(path, copy));
    ASSERT_TRUE(QFile::copy(path + QStringLiteral("-journal"), copy + QStringLiteral("-journal")));
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    const ProductionFileCheck check = ProductionFileFormat::checkFile(copy);
    EXPECT_EQ(check.status, ProductionFileCheck::Status::Ok) << check.message.toStdString();
    EXPECT_FALSE(QFile::exists(copy + QStringLiteral("-journal")));
    EXPECT_EQ(fileHash(copy), fileHash(path)) << "the interrupted change was rolled back";
}
