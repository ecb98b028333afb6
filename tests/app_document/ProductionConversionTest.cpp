/*
 * Converts a hand-written file of the previous version and checks the result beside it. Some tests
 * go through the menu command, with the panel and message answers queued beforehand, and others
 * call the conversion itself to read its status and error text. The fixture writes the old file
 * anew for each test. Hashes taken before and after show that the old file, and a file already in
 * the way, keep their bytes.
 */
#include "DamagedFiles.h"
#include "support/DocumentFixture.h"

#include "app/ProductionConversion.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/ProductionFileFormat.h"
#include "platform/data/SchedulingDatabaseTables.h"
#include "platform/data/records/Participant.h"

#include <sqlite3.h>

namespace {
// A production of the previous version, as that version wrote it: its own tables and columns, the settings in
// tblPreferences, format version 2.
void writePreviousVersionFile(const QString &path, const QString &account)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    // The account goes into the participant's ScheduleSystemUserUUID. This ties participant U-1 to
    // the account the test app runs under, and the first test expects that participant as the
    // current user after conversion.
    const QString sql =
        QStringLiteral(
            "BEGIN;"
            "CREATE TABLE tblProduction (ProductionUUID TEXT PRIMARY KEY, Title TEXT, PublishedDate TEXT);"
            "INSERT INTO tblProduction VALUES ('P-2', 'Show', '');"
            "CREATE TABLE tblParticipant (ParticipantUUID TEXT PRIMARY KEY, ProductionUUID TEXT, "
            " ScheduleSystemUserUUID TEXT, FirstName TEXT, LastName TEXT, FileCreatorFlag INTEGER, "
            "FileOwnerFlag INTEGER);"
            "INSERT INTO tblParticipant VALUES ('U-1', 'P-2', '%1', 'Ada', 'Lovelace', 1, 1);"
            "CREATE TABLE tblScene (SceneUUID TEXT PRIMARY KEY, ProductionUUID TEXT, SceneNumber TEXT);"
            "INSERT INTO tblScene VALUES ('S-1', 'P-2', '1'), ('S-2', 'P-2', '2A');"
            "CREATE TABLE tblPreferences (PreferenceKey TEXT PRIMARY KEY, PreferenceValue TEXT);"
            "INSERT INTO tblPreferences VALUES ('QXPaperSize', 'A4');"
            "PRAGMA user_version = 2;"
            "COMMIT;")
            .arg(account);
    char *error = nullptr;
    // EXPECT and not ASSERT, so that after a failure the message is still freed and the database
    // closed. The message is printed by this line, so it may be freed only after it.
    EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_free(error);
    sqlite3_close(db);
}

// The two paths differ only in their ending. Only the old file exists when a test starts; the new
// path is where the conversion puts its result.
class ProductionConversionTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        oldPath = dir.filePath(QStringLiteral("Show.korvane"));
        newPath = dir.filePath(QStringLiteral("Show.korvaneqx"));
        writePreviousVersionFile(oldPath, app.account);
    }
    QString oldPath;
    QString newPath;
};
} // namespace

// Three requests are expected in order: the open panel, the notice before the conversion and the
// one after it. The answers are queued first because the requests come up while convertV2File
// runs.
TEST_F(ProductionConversionTest, TheMenuCommandConvertsBesideTheOldFileAndOpensTheResult)
{
    const QByteArray before = fileHash(oldPath);
    runner().answerPanel(oldPath);
    runner().answer(1); // "Please be patient ..."
    runner().answer(1); // "The conversion has completed."
    // The argument is the production type, which is read back from the converted production below.
    ProductionConversion::convertV2File(2);

    const QList<ModalRequest> asked = runner().asked();
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked.at(0).kind, ModalRequest::Kind::OpenPanel);
    EXPECT_EQ(asked.at(0).fileTypes, QStringList{QStringLiteral("korvane")});
    EXPECT_EQ(asked.at(1).title, QStringLiteral("Convert Version 2 File"));
    EXPECT_EQ(asked.at(2).message, QStringLiteral("The conversion has completed."));
    EXPECT_EQ(fileHash(oldPath), before);

    Document *document = DocumentController::sharedDocumentController().documentForURL(newPath);
    ASSERT_NE(document, nullptr);
    auto production = document->currentProduction();
    EXPECT_EQ(production->productionUUID(), QStringLiteral("P-2"));
    EXPECT_EQ(production->productionType(), 2);
    EXPECT_EQ(production->currentUser()->fullName(), QStringLiteral("Ada Lovelace"));
    // The setting was a row in the old file's tblPreferences. It has to be readable through the
    // production's own settings, and the old table has to be gone.
    EXPECT_EQ(production->settingValueForKey(QXPaperSize), QStringLiteral("A4"));
    EXPECT_EQ(production->database()->scalar(QStringLiteral("SELECT COUNT(*) FROM tblScene")).toInt(), 2);
    EXPECT_FALSE(production->database()->tableExists(QStringLiteral("tblPreferences")));
    // The rows brought over by the conversion must not appear as changes in the change log.
    EXPECT_EQ(production->database()->scalar(QStringLiteral("SELECT COUNT(*) FROM tblDataChangeLog")).toInt(),
              0);
    EXPECT_EQ(ProductionFileFormat::checkFile(newPath).formatVersion,
              ProductionFileFormat::currentFormatVersion);
}

// A plain text file already sits at the new path. The command has to end with the message, keep
// both files byte for byte, open no document and leave no file with "converting" in its name.
TEST_F(ProductionConversionTest, AnExistingCurrentFileIsNeverOverwritten)
{
    QFile existing(newPath);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("the user's own file");
    existing.close();
    const QByteArray oldBefore = fileHash(oldPath);
    const QByteArray newBefore = fileHash(newPath);

    runner().answerPanel(oldPath);
    runner().answer(1);
    runner().answer(1);
    ProductionConversion::convertV2File(1);
    EXPECT_EQ(runner().lastAsked().message,
              QStringLiteral("A version 3 file with the same name already exists."));
    EXPECT_EQ(fileHash(oldPath), oldBefore);
    EXPECT_EQ(fileHash(newPath), newBefore);
    EXPECT_TRUE(DocumentController::sharedDocumentController().documents().isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).filter(QStringLiteral("converting")), QStringList{});
}

TEST_F(ProductionConversionTest, RefusalsLeaveNothingBehind)
{
    // A current production is no version 2 file; the command itself stops at a cancelled panel.
    const QString current = dir.filePath(QStringLiteral("Current.korvane"));
    makeProductionFile(dir.filePath(QStringLiteral("Made.korvaneqx")));
    // The current production is copied under the old ending, so the refusal has to come from what
    // the file holds and not from its name.
    ASSERT_TRUE(QFile::copy(dir.filePath(QStringLiteral("Made.korvaneqx")), current));
    QString error;
    EXPECT_EQ(SchedulingDatabaseTables::convertProjectFileToProductionType(current, 1, nullptr, &error),
              SchedulingDatabaseTables::NotPreviousVersion);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Current.korvaneqx"))));

    runner().reset();
    runner().answerPanel(QStringList{});
    ProductionConversion::convertV2File(1);
    // The open panel is the one request: after it is cancelled, no message follows.
    EXPECT_EQ(runner().asked().size(), 1);
    EXPECT_FALSE(QFile::exists(newPath));
}

// The old file's indexes out of step with its tables: the converted file has them rebuilt, and the old file
// is only read.
TEST_F(ProductionConversionTest, AnOldFileWithAnIndexOutOfStepConvertsToASoundFile)
{
    // The index is made while it still matches the table. The next call then adds scene S-3 to the
    // table alone, so the index lacks that row.
    DamagedFiles::exec(oldPath, QStringLiteral("CREATE INDEX idxSceneNumber ON tblScene (SceneNumber);"));
    DamagedFiles::changeTableBehindIndex(oldPath, QStringLiteral("idxSceneNumber"),
                                         QStringLiteral("INSERT INTO tblScene VALUES ('S-3', 'P-2', '3')"));
    // Makes sure the damage is really there and is seen as index damage; otherwise the conversion
    // below would prove nothing about rebuilding.
    ASSERT_EQ(ProductionFileFormat::checkFile(oldPath, ProductionFileFormat::previousFormatVersion).status,
              ProductionFileCheck::Status::IndexesDamaged);
    const QByteArray before = fileHash(oldPath);
    QString error;
    EXPECT_EQ(SchedulingDatabaseTables::convertProjectFileToProductionType(oldPath, 1, nullptr, &error),
              SchedulingDatabaseTables::Converted)
        << error.toStdString();
    EXPECT_EQ(fileHash(oldPath), before);
    EXPECT_EQ(DamagedFiles::integrityCheck(newPath), QStringList{QStringLiteral("ok")});
    // S-3 is the row the old index lacked. A search by scene number may go through the index, so
    // finding the scene shows that the rebuilt index has it.
    EXPECT_EQ(
        DamagedFiles::rows(newPath, QStringLiteral("SELECT SceneUUID FROM tblScene WHERE SceneNumber = '3'")),
        QStringList{QStringLiteral("S-3")});
}
