#include "DamagedFiles.h"
#include "support/DocumentFixture.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "support/ProductionBuilder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

namespace {
// A production of 75 scenes (each with a script part) whose owner is the logged-in user, copied to `path`.
// Then 45 more scenes are written into its scene table behind the back of the index the scene lists go
// through: the file holds 120 scenes, the index 75 of them.
class DamagedProductionTest : public DocumentTest {
protected:
    void makeProduction(const QString &path, int scenes = 75)
    {
        ProductionBuilder b(QStringLiteral("Built.korvaneqx"), app.account);
        for (int i = 1; i <= scenes; ++i)
            b.addScriptPart(b.addScene(QString::number(i)), 2, QStringLiteral("Line %1.").arg(i));
        episodeUUID = b.episodeUUID();
        b.production()->finalizeAllProductionStatements();
        b.db()->close();
        ASSERT_TRUE(QFile::copy(b.path(), path));
    }
    void addScenesBehindTheIndex(const QString &path, const QString &prefix = QStringLiteral("extra"))
    {
        DamagedFiles::changeTableBehindIndex(
            path, QStringLiteral("idxtblSceneEpisodeSortOrder"),
            QStringLiteral("CREATE TEMP TABLE extra AS SELECT * FROM tblScene ORDER BY SortOrder LIMIT 45;"
                           "UPDATE extra SET SceneUUID = '%1-' || rowid, SortOrder = SortOrder + 1000,"
                           " SceneNumber = '%1' || rowid;"
                           "INSERT INTO tblScene SELECT * FROM extra;")
                .arg(prefix));
    }
    int currentScenes(Production &production)
    {
        RecordList<Scene> scenes;
        production.retainScenesCurrentForEpisodeUUID(scenes, episodeUUID);
        const int count = int(scenes.size());
        production.releaseScenesAlsoDeleting(scenes, false);
        return count;
    }
    QStringList filesBeside(const QString &path)
    {
        return QDir(QFileInfo(path).absolutePath()).entryList({QStringLiteral("*.korvaneqx*")}, QDir::Files);
    }

    QString episodeUUID;
};
} // namespace

TEST_F(DamagedProductionTest, IndexesOutOfStepAreRebuiltAfterACopyIsPutAside)
{
    const QString path = dir.filePath(QStringLiteral("Show.korvaneqx"));
    makeProduction(path);
    addScenesBehindTheIndex(path);
    const QStringList problems = DamagedFiles::integrityCheck(path);
    ASSERT_GT(problems.size(), 1);
    for (const QString &problem : problems)
        EXPECT_TRUE(problem.contains(QStringLiteral("index idxtblSceneEpisodeSortOrder")))
            << problem.toStdString();
    {
        // What the damage does when nobody looks: the scene list misses the scenes the index lacks.
        auto db = Database::open(path, Database::OpenMode::ReadOnly);
        Production production(db, true);
        EXPECT_EQ(currentScenes(production), 75);
        production.finalizeAllProductionStatements();
    }
    const QByteArray damaged = fileHash(path);

    runner().answer(1);
    Document *document = open(path);
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(runner().asked().size(), 1);
    const ModalRequest told = runner().lastAsked();
    EXPECT_EQ(told.title, QStringLiteral("Open Project"));
    EXPECT_TRUE(told.message.contains(QStringLiteral("idxtblSceneEpisodeSortOrder")))
        << told.message.toStdString();
    const QString copy = dir.filePath(QStringLiteral("Show (before repair).korvaneqx"));
    EXPECT_TRUE(told.message.contains(QFileInfo(copy).fileName())) << told.message.toStdString();
    EXPECT_EQ(fileHash(copy), damaged) << "the copy is the file as it was";
    EXPECT_EQ(currentScenes(*document->currentProduction()), 120);
    document->close();
    EXPECT_EQ(DamagedFiles::integrityCheck(path), QStringList{QStringLiteral("ok")});

    // A second repair keeps the first copy and puts its own beside it.
    addScenesBehindTheIndex(path, QStringLiteral("again"));
    runner().reset();
    runner().answer(1);
    document = open(path);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(fileHash(copy), damaged);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Show (before repair 2).korvaneqx"))));
    EXPECT_EQ(currentScenes(*document->currentProduction()), 165);
}

TEST_F(DamagedProductionTest, DamageBeyondIndexesIsRefusedUntouched)
{
    struct Case {
        const char *name;
        std::function<void(const QString &)> spoil;
    };
    const Case cases[] = {
        {"a table's page overwritten",
         [](const QString &p) { DamagedFiles::smashTablePage(p, QStringLiteral("tblScriptPart")); }},
        {"an index out of step and a table's page overwritten",
         [this](const QString &p) {
             addScenesBehindTheIndex(p);
             DamagedFiles::smashTablePage(p, QStringLiteral("tblScriptPart"));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".korvaneqx"));
        makeProduction(path);
        c.spoil(path);
        ASSERT_NE(DamagedFiles::integrityCheck(path), QStringList{QStringLiteral("ok")});
        const QStringList before = filesBeside(path);
        const QByteArray bytes = fileHash(path);
        runner().reset();
        runner().answer(1);
        EXPECT_EQ(open(path), nullptr);
        ASSERT_EQ(runner().asked().size(), 1);
        EXPECT_EQ(runner().lastAsked().message,
                  localized(QStringLiteral("PRODUCTIONFILEDAMAGED")).arg(QFileInfo(path).fileName()));
        EXPECT_EQ(fileHash(path), bytes);
        EXPECT_EQ(filesBeside(path), before) << "no copy, no journal left behind";
    }
}

// Another program holds the file: it is in use, not damaged, and it is left as it is.
TEST_F(DamagedProductionTest, AFileLockedByAnotherProgramIsBusy)
{
    const QString path = dir.filePath(QStringLiteral("Shared.korvaneqx"));
    makeProduction(path, 3);
    const QByteArray bytes = fileHash(path);
    // EXCLUSIVE keeps every reader out (the check itself waits, then gives up); IMMEDIATE lets the check read
    // but keeps the opening's own upgrade from writing.
    for (const char *lock : {"BEGIN EXCLUSIVE", "BEGIN IMMEDIATE"}) {
        SCOPED_TRACE(lock);
        sqlite3 *other = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, lock, nullptr, nullptr, nullptr), SQLITE_OK);
        runner().reset();
        runner().answer(1);
        QElapsedTimer waited;
        waited.start();
        EXPECT_EQ(open(path), nullptr);
        EXPECT_GE(waited.elapsed(), Database::defaultBusyTimeoutMs - 500) << "it waited for the lock first";
        ASSERT_EQ(runner().asked().size(), 1);
        EXPECT_EQ(runner().lastAsked().message,
                  localized(QStringLiteral("PRODUCTIONFILEBUSY")).arg(QFileInfo(path).fileName()));
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        EXPECT_EQ(fileHash(path), bytes);
    }
    runner().reset();
    Document *document = open(path);
    EXPECT_NE(document, nullptr) << "free again, it opens";
}

// A file that may not be written is not repaired: it is refused as it is, and nothing is put beside it.
TEST_F(DamagedProductionTest, IndexesOutOfStepInAFileThatCannotBeWrittenAreLeftAsTheyAre)
{
    const QString path = dir.filePath(QStringLiteral("Locked.korvaneqx"));
    makeProduction(path);
    addScenesBehindTheIndex(path);
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ReadOther));
    const QByteArray damaged = fileHash(path);

    runner().answer(1);
    EXPECT_EQ(open(path), nullptr);
    ASSERT_EQ(runner().asked().size(), 1);
    EXPECT_EQ(
        runner().lastAsked().message,
        localized(QStringLiteral("PRODUCTIONFILEREPAIRFAILED"))
            .arg(QFileInfo(path).fileName(), localized(QStringLiteral("PRODUCTIONFILEREPAIRREADONLY"))));
    EXPECT_EQ(fileHash(path), damaged);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Locked.korvaneqx")});
}

// A production that came from elsewhere may carry SQL of its own: a trigger that empties the script when a
// scene is added, a view, a table we never make, a check on the scene table that refuses scene 13. Each is
// refused at opening with what it holds named, and the file is left byte for byte as it was. A production
// that only lacks a column added since it was written opens, and gains the column.
TEST_F(DamagedProductionTest, AFileCarryingSqlOfItsOwnIsRefusedUntouched)
{
    struct Case {
        const char *name;
        const char *sql;
        const char *named;
    };
    const Case cases[] = {
        {"trigger", "CREATE TRIGGER wipe AFTER INSERT ON tblScene BEGIN DELETE FROM tblScriptPart; END;",
         "trigger “wipe”"},
        {"view", "CREATE VIEW tblSceneAll AS SELECT * FROM tblScene;", "view “tblSceneAll”"},
        {"table", "CREATE TABLE payload (body BLOB);", "table “payload”"},
        {"check",
         "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = substr(sql, 1, length(sql) - 1) || "
         "', CHECK (SceneNumber NOT LIKE ''13%''))' WHERE name = 'tblScene';",
         "check constraint of table “tblScene”"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("Mailed %1.korvaneqx").arg(c.name));
        makeProduction(path, 12);
        DamagedFiles::exec(path, QString::fromUtf8(c.sql));
        const QStringList before = filesBeside(path);
        const QByteArray bytes = fileHash(path);
        runner().reset();
        runner().answer(1);
        EXPECT_EQ(open(path), nullptr);
        ASSERT_EQ(runner().asked().size(), 1);
        EXPECT_EQ(runner().lastAsked().title, QStringLiteral("Open Project"));
        EXPECT_EQ(runner().lastAsked().message,
                  localized(QStringLiteral("PRODUCTIONFILEFOREIGNSCHEMA"))
                      .arg(QFileInfo(path).fileName(), QString::fromUtf8(c.named)));
        EXPECT_EQ(fileHash(path), bytes);
        EXPECT_EQ(filesBeside(path), before);
        EXPECT_EQ(DamagedFiles::rows(path, QStringLiteral("SELECT count(*) FROM tblScriptPart")),
                  QStringList{QStringLiteral("12")});
    }

    const QString older = dir.filePath(QStringLiteral("Before script days.korvaneqx"));
    makeProduction(older, 12);
    DamagedFiles::exec(older, QStringLiteral("ALTER TABLE tblScene DROP COLUMN ScriptDay;"));
    runner().reset();
    Document *document = open(older);
    ASSERT_NE(document, nullptr) << runner().lastAsked().message.toStdString();
    EXPECT_TRUE(runner().asked().isEmpty());
    EXPECT_TRUE(document->database()
                    ->columnsOfTable(QStringLiteral("tblScene"))
                    .contains(QStringLiteral("ScriptDay")));
    EXPECT_EQ(currentScenes(*document->currentProduction()), 12);
}
