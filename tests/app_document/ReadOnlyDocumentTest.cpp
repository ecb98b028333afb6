// A production file that may not be written: it opens read-only with a notice when its tables are current,
// every change is refused with a plain message, and nothing is written to it; one that needs an upgrade is
// refused untouched.
#include "DamagedFiles.h"
#include "support/DocumentFixture.h"

#include "app/MainWindow.h"
#include "platform/appkit/Localized.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/ProductionFileFormat.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <sqlite3.h>

namespace {
// Marked read-only as a user would mark it: no write permission for anyone. (The tests run as root, whom
// the permissions themselves do not stop.)
void markReadOnly(const QString &path)
{
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ReadOther));
}

// Opens the file as the user does (through `open`), the notice answered: it opens read-only, says so once,
// and reads its owner.
Document *openReadOnlyWithItsNotice(const QString &path,
                                    const std::function<Document *(const QString &)> &open)
{
    ScriptedModalRunner &runner = ScriptedModalRunner::instance();
    runner.reset();
    runner.answer(1);
    Document *document = open(path);
    EXPECT_NE(document, nullptr);
    if (!document)
        return nullptr;
    EXPECT_TRUE(document->isReadOnly());
    EXPECT_EQ(runner.asked().size(), 1);
    if (runner.asked().isEmpty())
        return document;
    EXPECT_EQ(runner.lastAsked().title, QStringLiteral("Open Project"));
    EXPECT_EQ(runner.lastAsked().message,
              localized(QStringLiteral("PRODUCTIONFILEREADONLY")).arg(QFileInfo(path).fileName()));
    EXPECT_EQ(document->currentProduction()->currentUser()->fullName(), QStringLiteral("Ada Lovelace"));
    return document;
}
} // namespace

TEST_F(DocumentTest, AFileThatCannotBeWrittenOpensReadOnlyAndWritesNothing)
{
    const QString path = dir.filePath(QStringLiteral("Locked.korvaneqx"));
    makeProductionFile(path);
    EXPECT_TRUE(ProductionFileFormat::isWritable(path));
    markReadOnly(path);
    EXPECT_FALSE(ProductionFileFormat::isWritable(path));
    const QByteArray before = fileHash(path);

    Document *document = openReadOnlyWithItsNotice(path, [this](const QString &p) { return open(p); });
    ASSERT_NE(document, nullptr);

    // A change made through the open production is refused by the database, in plain words.
    Scene scene;
    scene.setSceneNumber(QStringLiteral("99"));
    try {
        scene.insertIntoDatabase(document->database(), true);
        ADD_FAILURE() << "a read-only production was written";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.code(), SQLITE_READONLY);
        EXPECT_EQ(QString::fromUtf8(e.what()), localized(QStringLiteral("DATABASEREADONLY")));
    }

    // An edit in the main window: the user is told in plain words that it was not stored.
    MainWindow *w = document->mainWindow();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->cmdUnlockTitle, Qt::LeftButton);
    ASSERT_FALSE(w->tfTitle->isReadOnly());
    w->tfTitle->setFocus();
    w->tfTitle->selectAll();
    QTest::keyClicks(w->tfTitle, QStringLiteral("Renamed"));
    runner().answer(1);
    QTest::keyClick(w->tfTitle, Qt::Key_Return);
    ASSERT_EQ(runner().asked().size(), 2);
    EXPECT_TRUE(runner().lastAsked().message.contains(localized(QStringLiteral("DATABASEREADONLY"))))
        << runner().lastAsked().message.toStdString();
    EXPECT_FALSE(runner().lastAsked().message.contains(QStringLiteral("UPDATE")))
        << runner().lastAsked().message.toStdString();

    document->close();
    EXPECT_EQ(fileHash(path), before);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));
}

TEST_F(DocumentTest, AFileThatCannotBeWrittenAndNeedsAnUpgradeIsRefusedUntouched)
{
    const QString path = dir.filePath(QStringLiteral("Old and locked.korvaneqx"));
    makeProductionFile(path);
    DamagedFiles::exec(
        path, QStringLiteral("PRAGMA user_version = 0; PRAGMA application_id = 0; DROP TABLE tblSceneNote;"));
    markReadOnly(path);
    const QByteArray before = fileHash(path);
    runner().reset();
    runner().answer(1);

    EXPECT_EQ(open(path), nullptr);
    ASSERT_EQ(runner().asked().size(), 1);
    EXPECT_EQ(runner().lastAsked().message,
              localized(QStringLiteral("PRODUCTIONFILEREADONLYOUTDATED")).arg(QFileInfo(path).fileName()));
    EXPECT_EQ(fileHash(path), before);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));
    EXPECT_TRUE(waitFor([] { return DocumentController::sharedDocumentController().documents().isEmpty(); }));
}

// An index only speeds reading: a current file that cannot be written and lacks indexes of this version (an
// earlier version made fewer) opens read-only, reads as it is, and is left untouched.
TEST_F(DocumentTest, AFileThatCannotBeWrittenAndLacksIndexesOpensReadOnlyUntouched)
{
    const QString path = dir.filePath(QStringLiteral("Locked, from an earlier version.korvaneqx"));
    makeProductionFile(path);
    DamagedFiles::exec(path, QStringLiteral("DROP INDEX IF EXISTS idxtblSceneEpisodeSortOrder; DROP INDEX IF "
                                            "EXISTS idxtblClipCameraClipNumber;"));
    markReadOnly(path);
    const QByteArray before = fileHash(path);

    Document *document = openReadOnlyWithItsNotice(path, [this](const QString &p) { return open(p); });
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->database()
                  ->scalar(QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE name IN "
                                          "('idxtblSceneEpisodeSortOrder', 'idxtblClipCameraClipNumber')"))
                  .toInt(),
              0);
    document->close();
    EXPECT_EQ(fileHash(path), before);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));
}
