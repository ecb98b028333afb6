/*
 * Builds small SQLite files in many states and checks how ProductionFileFormat judges, stamps and
 * repairs them. A table of cases pairs a way to make a file with the status expected for it.
 * Further tests cover a file with an interrupted change, damage limited to indexes, and copies
 * with randomly changed bits. The recurring rule is that a check, a refusal or a failed repair
 * leaves the bytes as they were, which is shown by hashing the file before and after.
 */
#include "platform/data/ProductionFileFormat.h"

#include "DamagedFiles.h"

#include "platform/data/Database.h"
#include "support/TempDir.h"
#include "support/TestVfs.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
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
    // The result and the message are kept so that the handle is closed before the ASSERT below can
    // leave the function. Otherwise a failure would leave the file open.
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    const QString message = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message.toStdString();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    ASSERT_TRUE(writeFileBytes(path, bytes)) << path.toStdString();
}

// Gives an empty array when the path cannot be opened for reading. The folder and missing-file
// cases rely on this: they compare empty with empty and count as unchanged.
QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// A production whose tblScene is made by `sceneTable` and holds 400 scenes, given in `columns`.
QString productionWithScenes(const QString &sceneTable,
                             const QString &columns = QStringLiteral("SceneUUID, ProductionUUID, Body"))
{
    // The recursive query counts from 1 to 400 and makes the scenes s1 to s400. Each Body is 200
    // random bytes written as 400 hex characters, so the bodies alone take about 160,000 bytes and
    // the table spans many pages. `columns` must name the key, the production and the body in that
    // order. `sceneTable` comes without a closing semicolon, while the result ends with one, so
    // callers can append further statements.
    return QStringLiteral("CREATE TABLE tblProduction (ProductionUUID TEXT PRIMARY KEY, Title TEXT);"
                          "INSERT INTO tblProduction VALUES ('p1', 'Show');") +
           sceneTable +
           QStringLiteral(";WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
                          " INSERT INTO tblScene (%1) SELECT 's' || i, 'p1', hex(randomblob(200)) FROM n;")
               .arg(columns);
}

// This is just the SQL text. The random bodies are drawn when it is run, so two files made from it
// differ in content.
const QString productionTables = productionWithScenes(
    QStringLiteral("CREATE TABLE tblScene (SceneUUID TEXT PRIMARY KEY, ProductionUUID TEXT, Body TEXT)"));

// The same production with its tblScene made another way, in the current format.
std::function<void(const QString &)> sceneTableMadeAs(const char *sceneTable,
                                                      const char *columns = "SceneUUID, ProductionUUID, Body")
{
    // The lambda keeps the two pointers and not the texts, so the arguments must outlive it, as
    // string literals do. Both marks are set to those of a current production, which leaves the
    // shape of tblScene as the one thing that can decide the status.
    return [sceneTable, columns](const QString &p) {
        writeDatabase(p, productionWithScenes(QString::fromUtf8(sceneTable), QString::fromUtf8(columns)) +
                             QStringLiteral("PRAGMA application_id = 1263687249; PRAGMA user_version = 3;"));
    };
}

// One row of the table: how to make the file and what the check should say. expectedVersion is the
// format the caller wants to open; rows that leave it out ask for the current one, and rows for a
// conversion source name the previous one.
struct FileCase {
    const char *name;
    std::function<void(const QString &path)> make;
    ProductionFileCheck::Status status;
    int expectedVersion = ProductionFileFormat::currentFormatVersion;
};

using Status = ProductionFileCheck::Status;

// The status depends on the file and on the version asked for. The same content with user_version
// 2 is PreviousFormat when it is to be opened, but Ok as a source for conversion, and a file with
// version 3 is refused as such a source.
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
         // Cutting at half the size keeps the header at the front, so the file still counts as a
         // database. The extra 100 bytes make it end in the middle of a page.
         ASSERT_TRUE(f.resize(f.size() / 2 + 100));
     },
     Status::Damaged},
    {"newer format",
     [](const QString &p) { writeDatabase(p, productionTables + "PRAGMA user_version = 4;"); },
     Status::NewerFormat},
    {"another program's database",
     [](const QString &p) {
         // A sound SQLite file, but without the production's tables, so it is told apart from a
         // damaged one.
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
    {"production carrying a trigger",
     [](const QString &p) {
         // With this trigger, adding a single scene would empty tblScriptPart, so an ordinary edit
         // would lose data the program never touched.
         writeDatabase(p, productionTables + QStringLiteral("CREATE TABLE tblScriptPart (ScriptPartUUID TEXT "
                                                            "PRIMARY KEY, SceneUUID TEXT);"
                                                            "CREATE TRIGGER wipe AFTER INSERT ON tblScene "
                                                            "BEGIN DELETE FROM tblScriptPart; END;"));
     },
     Status::ForeignSchema},
    {"production carrying a view",
     [](const QString &p) {
         // The view's name starts with tbl like the production's own tables, and a query cannot
         // tell the two apart by name.
         writeDatabase(p,
                       productionTables + QStringLiteral("CREATE VIEW tblCrew AS SELECT * FROM tblScene;"));
     },
     Status::ForeignSchema},
    {"production carrying an unknown table",
     [](const QString &p) {
         writeDatabase(p, productionTables + QStringLiteral("CREATE TABLE stash (body BLOB);"));
     },
     Status::ForeignSchema},
    {"production carrying a unique index of its own",
     [](const QString &p) {
         // A unique index can refuse a row just as a constraint can: here a second scene with the
         // same SceneUUID and Body.
         writeDatabase(p, productionTables +
                              QStringLiteral("CREATE UNIQUE INDEX oneScene ON tblScene (SceneUUID, Body);"));
     },
     Status::ForeignSchema},
    {"previous version carrying a trigger is no conversion source",
     [](const QString &p) {
         // A conversion source is held to the same rule about triggers, so asking for the previous
         // version does not let one through.
         writeDatabase(p, productionTables + QStringLiteral("CREATE TRIGGER wipe AFTER INSERT ON tblScene "
                                                            "BEGIN DELETE FROM tblProduction; END;"
                                                            "PRAGMA user_version = 2;"));
     },
     Status::ForeignSchema, ProductionFileFormat::previousFormatVersion},
    {"previous version's own settings table",
     [](const QString &p) {
         // The previous version kept its settings in this table, so it must not count as unknown
         // when the file is checked for conversion.
         writeDatabase(p, productionTables + QStringLiteral("CREATE TABLE tblPreferences (PreferenceKey TEXT "
                                                            "PRIMARY KEY, PreferenceValue TEXT);"
                                                            "PRAGMA user_version = 2;"));
     },
     Status::Ok, ProductionFileFormat::previousFormatVersion},
    // Our own tables as the file makes them. A constraint of the file's own could refuse every scene we add,
    // a computed column runs an expression of the file's, and without its key no scene can be found; but a
    // column we added later (here every one but the three) is one an older file lacks, and opening adds it.
    {"tblScene with a check constraint of its own",
     sceneTableMadeAs("CREATE TABLE tblScene (SceneUUID TEXT PRIMARY KEY, ProductionUUID TEXT, Body TEXT, "
                      "CHECK (length(SceneUUID) < 5))"),
     Status::ForeignSchema},
    {"tblScene with a named check on a column",
     sceneTableMadeAs("CREATE TABLE tblScene (SceneUUID TEXT PRIMARY KEY, ProductionUUID TEXT, "
                      "Body TEXT CONSTRAINT tidy CHECK(Body NOT LIKE '%x%'))"),
     Status::ForeignSchema},
    {"tblScene with a computed column",
     sceneTableMadeAs("CREATE TABLE tblScene (SceneUUID TEXT PRIMARY KEY, ProductionUUID TEXT, Body TEXT, "
                      "SceneNumber TEXT GENERATED ALWAYS AS (substr(Body, 1, 3)) VIRTUAL)"),
     Status::ForeignSchema},
    {"tblScene without its key column",
     sceneTableMadeAs("CREATE TABLE tblScene (SceneID TEXT, ProductionUUID TEXT, Body TEXT)",
                      "SceneID, ProductionUUID, Body"),
     Status::ForeignSchema},
    // A conflict clause or constraint of the file's own: REPLACE deletes the scene in the way of a
    // renumbering, with no change-log row for the others.
    {"tblScene with UNIQUE ON CONFLICT REPLACE",
     sceneTableMadeAs("CREATE TABLE tblScene (SceneUUID TEXT PRIMARY KEY, ProductionUUID TEXT, "
                      "Body TEXT UNIQUE ON CONFLICT REPLACE)"),
     Status::ForeignSchema},
    {"tblScene with a table UNIQUE constraint replacing",
     sceneTableMadeAs("CREATE TABLE tblScene (SceneUUID TEXT PRIMARY KEY, ProductionUUID TEXT, Body TEXT, "
                      "UNIQUE (ProductionUUID, Body) ON CONFLICT REPLACE)"),
     Status::ForeignSchema},
    {"tblScene whose key replaces",
     sceneTableMadeAs("CREATE TABLE tblScene (SceneUUID TEXT PRIMARY KEY ON CONFLICT REPLACE, ProductionUUID "
                      "TEXT, Body TEXT)"),
     Status::ForeignSchema},
    {"tblScene with a NOT NULL that replaces",
     sceneTableMadeAs("CREATE TABLE tblScene (SceneUUID TEXT PRIMARY KEY, ProductionUUID TEXT NOT NULL ON "
                      "CONFLICT IGNORE, Body TEXT)"),
     Status::ForeignSchema},
    {"tblScene with a foreign key that cascades",
     sceneTableMadeAs("CREATE TABLE tblScene (SceneUUID TEXT PRIMARY KEY, ProductionUUID TEXT REFERENCES "
                      "tblProduction ON DELETE CASCADE, Body TEXT)"),
     Status::ForeignSchema},
    {"tblScene with a collation of its own",
     sceneTableMadeAs(
         "CREATE TABLE tblScene (SceneUUID TEXT PRIMARY KEY COLLATE NOCASE, ProductionUUID TEXT, "
         "Body TEXT)"),
     Status::ForeignSchema},
    {"tblScene of an older version, lacking the columns added since", sceneTableMadeAs(R"sql(
        CREATE TABLE tblScene (SceneUUID TEXT PRIMARY KEY NOT NULL, ProductionUUID TEXT NOT NULL DEFAULT '',
                               Body TEXT NOT NULL DEFAULT ''))sql"),
     Status::Ok},
    {"tblScene whose texts and comments only speak of checks", sceneTableMadeAs(R"sql(
        CREATE TABLE tblScene (SceneUUID TEXT PRIMARY KEY, -- check (SceneUUID <> '')
                               ProductionUUID TEXT DEFAULT 'CHECK (1)', /* a check (0) here */
                               "Body" TEXT, [Check] TEXT, "check(x)" TEXT))sql"),
     Status::Ok},
    {"folder", [](const QString &p) { ASSERT_TRUE(QDir().mkpath(p)); }, Status::Unreadable},
    {"missing file", [](const QString &) {}, Status::Unreadable},
};
} // namespace

// Runs every row of the table: make the file, hash it, check it, hash it again.
TEST(ProductionFileFormat, TellsFilesApartWithoutChangingThem)
{
    for (const FileCase &c : fileCases) {
        SCOPED_TRACE(c.name);
        // A new folder for each row lets all of them use the same file name without meeting the
        // file of the row before.
        TempDir dir;
        const QString path = dir.filePath(QStringLiteral("Show.korvaneqx"));
        // An ASSERT that fails inside make leaves only that function, so this loop goes on and the
        // status check below may fail as well.
        c.make(path);
        const QByteArray before = fileHash(path);
        const ProductionFileCheck check = ProductionFileFormat::checkFile(path, c.expectedVersion);
        EXPECT_EQ(check.status, c.status);
        // A message is there exactly when the check fails. It has to name the file, so that the
        // user knows which one is meant.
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
    // These tables come without any marks, so the version read below can only come from the
    // stamping.
    writeDatabase(path, productionTables);
    {
        // The inner block ends the Database object before checkFile looks at the file from
        // outside.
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
    // A cache of two pages cannot hold the change, so SQLite writes changed pages into the file
    // before the commit and keeps the old ones in the journal. The new bodies have 600 characters
    // instead of 400. With a large cache the change could stay in memory, and the copied file
    // would need no recovery.
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA cache_size = 2; BEGIN; UPDATE tblScene SET Body = hex(randomblob(300));",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Without a journal on disk there would be nothing to recover, and the test would pass for the
    // wrong reason.
    ASSERT_TRUE(QFile::exists(path + QStringLiteral("-journal")));
    // The state on disk at that moment, as a crash would leave it.
    ASSERT_TRUE(QFile::copy(path, copy));
    // SQLite looks for the journal under the database's own name with "-journal" added, so it has
    // to be renamed along with the copy.
    ASSERT_TRUE(QFile::copy(path + QStringLiteral("-journal"), copy + QStringLiteral("-journal")));
    // The original is rolled back through its own connection and so returns to its state before
    // BEGIN. That makes it the reference for the recovered copy at the end.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    const ProductionFileCheck check = ProductionFileFormat::checkFile(copy);
    EXPECT_EQ(check.status, ProductionFileCheck::Status::Ok) << check.message.toStdString();
    // The journal is used up by the recovery. One left behind would mean that the change had not
    // been rolled back.
    EXPECT_FALSE(QFile::exists(copy + QStringLiteral("-journal")));
    EXPECT_EQ(fileHash(copy), fileHash(path)) << "the interrupted change was rolled back";
}

// Damage of the indexes alone is told apart from damage of the tables, and only an index of ours is rebuilt:
// one the file made itself, or one of our names that is not ours, counts as damage of the file. A repair
// that cannot be finished (the disk is full) is undone and leaves nothing behind.
TEST(ProductionFileFormat, IndexOnlyDamageIsRepairableAndAFailedRepairIsUndone)
{
    // All 400 scenes share the episode 'e1', so the row added later brings the count for that
    // episode to 401.
    const QString sceneTable =
        QStringLiteral("CREATE TABLE tblProduction (ProductionUUID TEXT PRIMARY KEY, Title TEXT);"
                       "INSERT INTO tblProduction VALUES ('p1', 'Show');"
                       "CREATE TABLE tblScene (SceneUUID TEXT PRIMARY KEY, EpisodeUUID TEXT, Body TEXT);"
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
                       " INSERT INTO tblScene SELECT 's' || i, 'e1', hex(randomblob(200)) FROM n;");
    // `index` must be the name used in `create`, because the damage is aimed at the index by that
    // name.
    struct Case {
        const char *name;
        const char *index;
        const char *create;
        Status status;
    };
    // The last row carries the name of our index but starts with Body, so the definition has to be
    // compared as well as the name. Only the first row may end as IndexesDamaged.
    const Case cases[] = {
        {"our index", "idxtblSceneEpisodeUUID",
         "CREATE INDEX idxtblSceneEpisodeUUID ON tblScene (EpisodeUUID)", Status::IndexesDamaged},
        {"an index the file made", "idxSceneBody", "CREATE INDEX idxSceneBody ON tblScene (Body)",
         Status::Damaged},
        {"our name on another index", "idxtblSceneEpisodeUUID",
         "CREATE INDEX idxtblSceneEpisodeUUID ON tblScene (Body, EpisodeUUID)", Status::Damaged},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const QString path = dir.filePath(QStringLiteral("Show.korvaneqx"));
        writeDatabase(path, sceneTable + QString::fromUtf8(c.create) + QLatin1Char(';'));
        // The row 'late' goes into the table but not into the index, so the table itself stays
        // whole and the two disagree.
        DamagedFiles::changeTableBehindIndex(
            path, QString::fromUtf8(c.index),
            QStringLiteral("INSERT INTO tblScene VALUES ('late', 'e1', 'Late')"));
        const QByteArray before = fileHash(path);
        const ProductionFileCheck check = ProductionFileFormat::checkFile(path);
        EXPECT_EQ(check.status, c.status);
        EXPECT_EQ(fileHash(path), before);
        // Only index damage that can be repaired goes on to the repair steps; for the other two
        // rows the status and the unchanged file are all there is to check.
        if (check.status != Status::IndexesDamaged)
            continue;
        EXPECT_EQ(check.damagedIndexes, QStringList{QString::fromUtf8(c.index)});

        // On a full disk the rebuild fails: the file is as it was and no copy is left.
        TestVfs::install({.diskFull = true});
        const ProductionFileRepair failed = ProductionFileFormat::repairIndexes(path, check.damagedIndexes);
        // The full disk is lifted straight after the failed repair, since the second attempt below
        // has to be able to write.
        TestVfs::install({});
        EXPECT_FALSE(failed.repaired);
        EXPECT_FALSE(failed.error.isEmpty());
        EXPECT_EQ(fileHash(path), before);
        // The list has to match exactly, so a leftover copy or journal of the failed repair would
        // show here.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Show.korvaneqx")});

        // With room, the row the index lacks is put back into it, and the file is then sound.
        const ProductionFileRepair repaired = ProductionFileFormat::repairIndexes(path, check.damagedIndexes);
        EXPECT_TRUE(repaired.repaired) << repaired.error.toStdString();
        EXPECT_EQ(ProductionFileFormat::checkFile(path).status, Status::Ok);
        // A successful repair keeps a copy of the file, named by adding "(before repair)" ahead of
        // the ending.
        EXPECT_EQ(QFileInfo(repaired.copyPath).fileName(), QStringLiteral("Show (before repair).korvaneqx"));
        // A count by episode may be answered from the index alone. Without the row 'late' it would
        // give 400, so 401 shows that the index has it again.
        EXPECT_EQ(DamagedFiles::rows(
                      path, QStringLiteral("SELECT COUNT(*) FROM tblScene WHERE EpisodeUUID = 'e1'")),
                  QStringList{QStringLiteral("401")});
    }
    TestVfs::uninstall();
}

// Copies of a production with bytes changed at random (the same bytes on every run): none that fails the full
// integrity check passes as sound, a repaired one is sound, and a refused one is left as it was.
TEST(ProductionFileFormat, NoRandomlyDamagedCopyPassesAsSound)
{
    TempDir dir;
    const QString original = dir.filePath(QStringLiteral("Original.korvaneqx"));
    // The two added indexes take up pages of their own, so some of the changed bits fall in an
    // index and leave the tables whole.
    writeDatabase(original, productionTables +
                                QStringLiteral("CREATE INDEX idxSceneProduction ON tblScene (ProductionUUID);"
                                               "CREATE INDEX idxSceneBody ON tblScene (Body);"
                                               "PRAGMA user_version = 3;"));
    QFile source(original);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    source.close();

    // The fixed seed makes the generator give the same sequence on every run.
    QRandomGenerator random(20261226);
    int damaged = 0;
    int missedByQuickCheck = 0;
    for (int copy = 0; copy < 40; ++copy) {
        SCOPED_TRACE(copy);
        QByteArray spoilt = bytes;
        for (int flip = 0; flip < 6; ++flip) {
            // The first 100 bytes are SQLite's file header and are left alone, so the copies can
            // still be recognised as databases. For a file of N bytes the position runs from 100
            // to N - 1.
            const int at = 100 + int(random.bounded(spoilt.size() - 100));
            // The shift gives a mask with one bit set, 1 to 128, so exactly one bit of the byte is
            // turned over: 0x41 with the mask 2 becomes 0x43. Two flips may hit the same bit and
            // cancel out, so a copy can differ by fewer than six bits.
            spoilt[at] = char(spoilt.at(at) ^ (1 << random.bounded(8)));
        }
        const QString path = dir.filePath(QStringLiteral("Copy%1.korvaneqx").arg(copy));
        writeBytes(path, spoilt);
        // SQLite's own full check is the yardstick here. A copy can also come through the flips
        // without failing it, for example when they fall in unused space, so only failing copies
        // are counted.
        if (DamagedFiles::integrityCheck(path) != QStringList{QStringLiteral("ok")}) {
            ++damaged;
            // quick_check does not compare the entries of an index with its table, so an index
            // with wrong content can pass it. These copies show why a check that relied on it
            // would not be enough.
            if (DamagedFiles::rows(path, QStringLiteral("PRAGMA quick_check")) ==
                QStringList{QStringLiteral("ok")})
                ++missedByQuickCheck;
        }
        const QByteArray before = fileHash(path);

        ProductionFileCheck check = ProductionFileFormat::checkFile(path);
        // The repair is tried only for index damage, and the file is checked again only if the
        // repair succeeded. If it failed, the first verdict stands and the branch below requires
        // an untouched file.
        if (check.status == ProductionFileCheck::Status::IndexesDamaged &&
            ProductionFileFormat::repairIndexes(path, check.damagedIndexes).repaired)
            check = ProductionFileFormat::checkFile(path);
        if (check.ok()) {
            // Whether the copy was accepted at once or after a repair, the full check has to
            // agree.
            EXPECT_EQ(DamagedFiles::integrityCheck(path), QStringList{QStringLiteral("ok")});
        } else {
            // This also catches a repair that reports success but whose result is still refused,
            // because the bytes would then have changed.
            EXPECT_EQ(fileHash(path), before);
        }
    }
    // If hardly any copy were damaged, the loop would pass without having tested a refusal or a
    // repair.
    EXPECT_GT(damaged, 10) << "the sweep damages enough copies to mean something";
    EXPECT_GT(missedByQuickCheck, 0) << "and some in a way only the full check finds";
}
