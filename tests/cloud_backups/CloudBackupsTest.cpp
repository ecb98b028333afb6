// Backing a production up to the cloud from the production menu, and the backups window of the account menu:
// listed, downloaded byte for byte, opened, deleted; against korvane-service and the storage emulator.

#include "app/AppController.h"
#include "app/MainWindow.h"
#include "cloud/KorvaneBackupsWindowController.h"
#include "cloud_backups/SignedInFixture.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/util/StringCipher.h"
#include "support/DocumentFixture.h"
#include "support/MenuItems.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"
#include "support/TestVfs.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStorageInfo>
#include <QTableView>
#include <QTest>

namespace {

class CloudBackupsTest : public SignedInCloudTest {
protected:
    // Waits until the scripted runner was asked an alert whose message is `message`.
    bool askedAlert(const QString &message, int timeoutMs = 60000)
    {
        return waitFor(
            [&] {
                for (const ModalRequest &request : runner().asked())
                    if (request.message == message)
                        return true;
                return false;
            },
            timeoutMs);
    }

    // The production's folder holds only what the test put there (the copy made for the upload is gone).
    static QStringList folderFiles(const QString &folder) { return QDir(folder).entryList(QDir::Files); }

    Document *pilotWithScenes(const QString &path)
    {
        Document *document = newProduction(path);
        if (!document)
            return nullptr;
        for (int i = 1; i <= 3; ++i) {
            auto scene = std::make_shared<Scene>();
            scene->setSceneNumber(QString::number(i));
            scene->insertIntoDatabase(document->currentProduction()->database(), true);
        }
        return document;
    }

    // Restores the one backup into `into` through the backups window, answering the alerts it asks with
    // `answers`; the messages asked after the save panel come back.
    QStringList restore(const QList<int> &answers, const QString &into)
    {
        QStringList told;
        runner().reset();
        runner().answerWith([&](const ModalRequest &request) {
            auto *table = request.widget->findChild<QTableView *>(QStringLiteral("tvBackups"));
            auto *download = request.widget->findChild<QPushButton *>(QStringLiteral("cmdDownload"));
            auto *done = request.widget->findChild<QPushButton *>(QStringLiteral("cmdDone"));
            EXPECT_TRUE(waitFor([&] { return table->model()->rowCount() == 1; }, 30000));
            table->selectRow(0);
            runner().answerPanel(into);
            for (int answer : answers)
                runner().answer(answer);
            QTest::mouseClick(download, Qt::LeftButton);
            EXPECT_TRUE(waitFor([&] { return done->isEnabled() && runner().pendingAnswers() == 0; }, 60000));
            for (const ModalRequest &asked : runner().asked().mid(2))
                told << asked.message;
            QTest::mouseClick(done, Qt::LeftButton);
            return 0;
        });
        controller.updateMenusForFrontDocument();
        menuItem(controller.mainMenu(), QStringLiteral("Korvane Backups..."))->trigger();
        return told;
    }

    // Pilot.korvaneqx with three scenes, in a folder of its own; its path in `pilot`.
    Document *pilotInAFolder(QString *pilot)
    {
        QDir().mkpath(dir.filePath(QStringLiteral("pilot")));
        *pilot = dir.filePath(QStringLiteral("pilot/Pilot.korvaneqx"));
        return pilotWithScenes(*pilot);
    }
};

TEST_F(CloudBackupsTest, WithoutASignedInUserNothingIsCopiedOrSent)
{
    const QString folder = dir.filePath(QStringLiteral("pilot"));
    QDir().mkpath(folder);
    Document *document = pilotWithScenes(folder + QStringLiteral("/Pilot.korvaneqx"));
    ASSERT_NE(document, nullptr);
    UserDefaults::standard().setString(QString(), QXScheduleSystemUserUUID);
    runner().reset();
    runner().answer(1);
    QAction *backup = menuItem(controller.mainMenu(), QStringLiteral("Korvane Backup"));
    ASSERT_NE(backup, nullptr);
    backup->trigger();
    ASSERT_EQ(runner().asked().size(), 1);
    EXPECT_EQ(runner().asked().first().message,
              QStringLiteral("You must be logged into your Korvane app account in order to send backups."));
    EXPECT_EQ(folderFiles(folder), QStringList{QStringLiteral("Pilot.korvaneqx")});
}

// A disk that fills up part-way through the backup copy of a feature's script (more pages than the copy's
// cache holds, so they go to the disk as the copy is made): nothing is left beside the production (neither
// the copy nor its journal), nothing is sent, the user is told why, and with room again the same command
// backs the production up.
TEST_F(CloudBackupsTest, ABackupCopyCutShortByAFullDiskLeavesNothingBesideTheProduction)
{
    QString pilot;
    Document *document = pilotInAFolder(&pilot);
    ASSERT_NE(document, nullptr);
    {
        const std::shared_ptr<Database> db = document->database();
        Transaction transaction(db);
        const QString productionUUID = document->currentProduction()->productionUUID();
        for (int number = 4; number <= 160; ++number) {
            auto scene = std::make_shared<Scene>();
            scene->setProductionUUID(productionUUID);
            scene->setSceneNumber(QString::number(number));
            scene->setSceneHeading(QStringLiteral("INT. HARBOUR MASTER'S OFFICE, NORTH QUAY - NIGHT"));
            scene->insertIntoDatabase(db, true);
            for (int part = 0; part < 60; ++part) {
                auto line = std::make_shared<ScriptPart>();
                line->setProductionUUID(productionUUID);
                line->setSceneUUID(scene->sceneUUID());
                line->setPageOrder(part);
                line->setScriptText(
                    QStringLiteral("Scene %1, line %2. MARGUERITE DELACROIX-WINTERBOTTOM crosses "
                                   "to the window, where the rain runs down the glass, and "
                                   "watches the trawlers come in one by one under the arc "
                                   "lamps while the radio behind her reads the shipping "
                                   "forecast for every sea area from Viking to Fitzroy.")
                        .arg(number)
                        .arg(part));
                line->insertIntoDatabase(db, true);
            }
        }
        transaction.commit();
    }
    ASSERT_GT(QFileInfo(pilot).size(), 3 * 1024 * 1024);
    const QString folder = QFileInfo(pilot).absolutePath();
    const auto everything = [&folder] {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name).join(u' ');
    };
    const QString before = everything();
    const QByteArray original = fileHash(pilot);
    runner().reset();
    runner().answer(1);
    // Room for the copy's journal and some of its pages, not for all of them.
    TestVfs::install({.diskFull = true, .roomLeft = 1024 * 1024});
    menuItem(controller.mainMenu(), QStringLiteral("Korvane Backup"))->trigger();
    TestVfs::uninstall();
    ASSERT_EQ(runner().asked().size(), 1);
    const QString told = runner().asked().first().message;
    EXPECT_TRUE(told.startsWith(QStringLiteral("The backup copy could not be made: "))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("database or disk is full"))) << told.toStdString();
    EXPECT_EQ(everything().toStdString(), before.toStdString());
    EXPECT_EQ(fileHash(pilot), original);
    Database store(cloud.temp().filePath(QStringLiteral("service/korvane-service.sqlite")));
    EXPECT_EQ(store.scalar(QStringLiteral("SELECT COUNT(*) FROM backups")).toInt(), 0);

    runner().reset();
    runner().answer(1);
    menuItem(controller.mainMenu(), QStringLiteral("Korvane Backup"))->trigger();
    ASSERT_TRUE(askedAlert(QStringLiteral("Backup sent successfully.")));
    EXPECT_EQ(everything().toStdString(), before.toStdString());
    EXPECT_EQ(store.scalar(QStringLiteral("SELECT COUNT(*) FROM backups")).toInt(), 1);
}

// The production menu's backup is listed in the backups window, downloaded byte for byte to a chosen file
// that opens as a production, and deleted after asking.
TEST_F(CloudBackupsTest, ABackupIsListedDownloadedOpenedAndDeleted)
{
    const QString folder = dir.filePath(QStringLiteral("pilot"));
    QDir().mkpath(folder);
    Document *document = pilotWithScenes(folder + QStringLiteral("/Pilot.korvaneqx"));
    ASSERT_NE(document, nullptr);

    runner().reset();
    runner().answer(1);
    QAction *backup = menuItem(controller.mainMenu(), QStringLiteral("Korvane Backup"));
    ASSERT_NE(backup, nullptr);
    ASSERT_TRUE(backup->isEnabled());
    backup->trigger();
    ASSERT_TRUE(askedAlert(QStringLiteral("Backup sent successfully.")))
        << qPrintable(runner().lastAsked().message);
    EXPECT_EQ(runner().lastAsked().name, QStringLiteral("Backup"));
    EXPECT_EQ(folderFiles(folder), QStringList{QStringLiteral("Pilot.korvaneqx")});

    // Where the service keeps the backup, to compare the download with what the storage holds.
    Database store(cloud.temp().filePath(QStringLiteral("service/korvane-service.sqlite")));
    const QString container = store.scalar(QStringLiteral("SELECT container FROM backups")).toString();
    const QString blob = store.scalar(QStringLiteral("SELECT blob_name FROM backups")).toString();
    const QByteArray stored = cloud.blobBytes(container, blob);
    ASSERT_FALSE(stored.isEmpty());

    const QString restored = dir.filePath(QStringLiteral("restored/Pilot.korvaneqx"));
    QDir().mkpath(QFileInfo(restored).absolutePath());
    runner().reset();
    runner().answerWith([&](const ModalRequest &request) {
        EXPECT_EQ(request.name, QStringLiteral("KorvaneBackupsWindowController"));
        auto *table = request.widget->findChild<QTableView *>(QStringLiteral("tvBackups"));
        auto *download = request.widget->findChild<QPushButton *>(QStringLiteral("cmdDownload"));
        auto *remove = request.widget->findChild<QPushButton *>(QStringLiteral("cmdDelete"));
        auto *done = request.widget->findChild<QPushButton *>(QStringLiteral("cmdDone"));
        EXPECT_EQ(request.widget->windowTitle(), QStringLiteral("Korvane Backups"));
        // On screen while the list comes in, as the user sees it.
        request.widget->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(request.widget));
        EXPECT_TRUE(waitFor([&] { return table->model()->rowCount() == 1; }, 30000));
        EXPECT_EQ(table->model()->index(0, 0).data().toString(), QStringLiteral("Pilot"));
        // The date and the time read on one line, the column as wide as they are.
        const QString when = table->model()->index(0, 1).data().toString();
        EXPECT_TRUE(when.contains(QLatin1Char(' '))) << qPrintable(when);
        const int whenWidth = table->fontMetrics().horizontalAdvance(when);
        EXPECT_TRUE(waitFor([&] { return table->columnWidth(1) >= whenWidth; }, 5000))
            << table->columnWidth(1) << " for " << whenWidth << ": " << qPrintable(when);
        EXPECT_FALSE(download->isEnabled());
        table->selectRow(0);
        EXPECT_TRUE(download->isEnabled());
        EXPECT_TRUE(remove->isEnabled());
        saveScreenshot(request.widget, QStringLiteral("KorvaneBackupsWindowController"));

        // No Documents folder yet: the panel opens in the home folder, where a backup restored earlier today
        // already has the plain name.
        const QString earlier =
            QStringLiteral("Pilot Backup %1.korvaneqx").arg(QDate::currentDate().toString(Qt::ISODate));
        EXPECT_FALSE(QFileInfo::exists(QDir::home().filePath(QStringLiteral("Documents"))));
        EXPECT_TRUE(QFile(QDir::home().filePath(earlier)).open(QIODevice::WriteOnly));
        runner().answerPanel(restored);
        runner().answer(1);
        QTest::mouseClick(download, Qt::LeftButton);
        // A name of its own: never the production's, whose place one Return would otherwise take, nor one
        // that is there already.
        const QString proposed = runner().asked().value(1).proposedFileName;
        EXPECT_EQ(runner().asked().value(1).directory, QDir::homePath());
        EXPECT_EQ(proposed.toStdString(),
                  QString(earlier)
                      .replace(QStringLiteral(".korvaneqx"), QStringLiteral(" 2.korvaneqx"))
                      .toStdString());
        EXPECT_TRUE(proposed.startsWith(QStringLiteral("Pilot Backup ")) &&
                    proposed.endsWith(QStringLiteral(".korvaneqx")))
            << qPrintable(proposed);
        // Only a production file can be chosen: a name typed without its extension gets it.
        EXPECT_EQ(runner().asked().value(1).fileTypes, QStringList{QStringLiteral("korvaneqx")});
        EXPECT_FALSE(done->isEnabled());
        EXPECT_FALSE(download->isEnabled());
        EXPECT_TRUE(askedAlert(QStringLiteral("Backup file downloaded successfully.")));
        EXPECT_TRUE(done->isEnabled());

        // "No" sends nothing; "Yes" deletes and the list comes back from the service empty.
        runner().answer(2);
        QTest::mouseClick(remove, Qt::LeftButton);
        EXPECT_EQ(table->model()->rowCount(), 1);
        runner().answer(1);
        QTest::mouseClick(remove, Qt::LeftButton);
        EXPECT_TRUE(waitFor([&] { return table->model()->rowCount() == 0; }, 30000));
        QTest::mouseClick(done, Qt::LeftButton);
        return 0;
    });
    QAction *backups = menuItem(controller.mainMenu(), QStringLiteral("Korvane Backups..."));
    ASSERT_NE(backups, nullptr);
    controller.updateMenusForFrontDocument();
    ASSERT_TRUE(backups->isEnabled());
    backups->trigger();
    EXPECT_EQ(runner().pendingAnswers(), 0);

    QFile file(restored);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == stored);
    file.close();
    Document *opened = open(restored);
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(opened->currentProduction(), nullptr);
    EXPECT_EQ(opened->database()->scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
              QStringLiteral("ok"));
    EXPECT_EQ(opened->database()->scalar(QStringLiteral("SELECT count(*) FROM tblScene")).toInt(), 3);
    EXPECT_EQ(store.scalar(QStringLiteral("SELECT count(*) FROM backups")).toInt(), 0);
    EXPECT_FALSE(cloud.blobLength(container, blob));
}

// The download's place chosen as the open production's own file: the user is asked before anything is
// fetched; Cancel leaves the open file as it is, Choose Another Name brings the panel back and the backup
// goes where it is then put.
TEST_F(CloudBackupsTest, ChoosingTheOpenProductionsFileAsksForAnotherPlaceFirst)
{
    const QString folder = dir.filePath(QStringLiteral("pilot"));
    QDir().mkpath(folder);
    const QString own = folder + QStringLiteral("/Pilot.korvaneqx");
    Document *document = pilotWithScenes(own);
    ASSERT_NE(document, nullptr);
    runner().reset();
    runner().answer(1);
    menuItem(controller.mainMenu(), QStringLiteral("Korvane Backup"))->trigger();
    ASSERT_TRUE(askedAlert(QStringLiteral("Backup sent successfully.")));
    const QByteArray before = fileHash(own);
    const QString elsewhere = dir.filePath(QStringLiteral("restored/Pilot Copy.korvaneqx"));
    QDir().mkpath(QFileInfo(elsewhere).absolutePath());

    for (const bool chooseAnother : {false, true}) {
        SCOPED_TRACE(chooseAnother ? "another name" : "cancelled");
        runner().reset();
        QString question;
        runner().answerWith([&](const ModalRequest &request) {
            auto *table = request.widget->findChild<QTableView *>(QStringLiteral("tvBackups"));
            EXPECT_TRUE(waitFor([&] { return table->model()->rowCount() == 1; }, 30000));
            table->selectRow(0);
            runner().answerPanel(own);
            runner().answerWith([&](const ModalRequest &asked) {
                question = asked.message;
                if (chooseAnother) {
                    runner().answerPanel(elsewhere);
                    runner().answer(1); // downloaded
                }
                return chooseAnother ? 1 : 2;
            });
            QTest::mouseClick(request.widget->findChild<QPushButton *>(QStringLiteral("cmdDownload")),
                              Qt::LeftButton);
            if (chooseAnother) {
                EXPECT_TRUE(askedAlert(QStringLiteral("Backup file downloaded successfully.")));
            }
            QTest::mouseClick(request.widget->findChild<QPushButton *>(QStringLiteral("cmdDone")),
                              Qt::LeftButton);
            return 0;
        });
        controller.updateMenusForFrontDocument();
        menuItem(controller.mainMenu(), QStringLiteral("Korvane Backups..."))->trigger();
        EXPECT_EQ(runner().pendingAnswers(), 0);
        EXPECT_TRUE(
            question.startsWith(QStringLiteral("The production \u201cPilot.korvaneqx\u201d is open.")))
            << qPrintable(question);
        EXPECT_EQ(fileHash(own), before) << "the open production was replaced";
        EXPECT_EQ(QFileInfo::exists(elsewhere), chooseAnother);
    }
}

// A backup that is not a sound copy of the production (cut short, empty, another program's database, one
// carrying a trigger) never takes the place of the file chosen for it: the user is told why and the file is
// byte for byte as it was, with nothing left beside it. A backup of another production replaces the file
// only when the user says so.
TEST_F(CloudBackupsTest, ARestoreNeverReplacesAGoodFileWithABadOne)
{
    QString pilot;
    Document *document = pilotInAFolder(&pilot);
    ASSERT_NE(document, nullptr);
    const QString folder = QFileInfo(pilot).absolutePath();
    runner().reset();
    runner().answer(1);
    menuItem(controller.mainMenu(), QStringLiteral("Korvane Backup"))->trigger();
    ASSERT_TRUE(askedAlert(QStringLiteral("Backup sent successfully.")));
    Database store(cloud.temp().filePath(QStringLiteral("service/korvane-service.sqlite")));
    const QString container = store.scalar(QStringLiteral("SELECT container FROM backups")).toString();
    const QString blob = store.scalar(QStringLiteral("SELECT blob_name FROM backups")).toString();
    const QByteArray good = cloud.blobBytes(container, blob);
    ASSERT_FALSE(good.isEmpty());

    // The file restored over: the production itself, as it is on disk now, in a folder of its own.
    const QString target = dir.filePath(QStringLiteral("restored/Pilot.korvaneqx"));
    QDir().mkpath(QFileInfo(target).absolutePath());
    ASSERT_TRUE(QFile::copy(pilot, target));
    const QByteArray original = fileHash(target);

    const auto sqliteFile = [this](const QString &name, const QString &sql) {
        const QString path = dir.filePath(name);
        {
            Database db(path);
            db.exec(sql);
        }
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QString withTrigger = dir.filePath(QStringLiteral("trigger.korvaneqx"));
    ASSERT_TRUE(QFile::copy(pilot, withTrigger));
    QByteArray triggered;
    {
        Database db(withTrigger);
        db.exec(
            QStringLiteral("CREATE TRIGGER wipe AFTER INSERT ON tblScene BEGIN DELETE FROM tblScriptPart; "
                           "END;"));
        db.close();
        QFile file(withTrigger);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        triggered = file.readAll();
    }
    const QString damaged =
        localized(QStringLiteral("PRODUCTIONFILEDAMAGED")).arg(QStringLiteral("Pilot.korvaneqx"));
    const QString notProduction =
        localized(QStringLiteral("PRODUCTIONFILENOTPRODUCTION")).arg(QStringLiteral("Pilot.korvaneqx"));
    struct Case {
        const char *name;
        QByteArray bytes;
        QString why;
    };
    const Case cases[] = {
        {"cut short", good.left(good.size() / 2), damaged},
        {"empty", QByteArray(), notProduction},
        {"another program's database",
         sqliteFile(QStringLiteral("notes.sqlite"), QStringLiteral("CREATE TABLE notes (body TEXT)")),
         notProduction},
        {"carrying a trigger", triggered,
         localized(QStringLiteral("PRODUCTIONFILEFOREIGNSCHEMA"))
             .arg(QStringLiteral("Pilot.korvaneqx"), QStringLiteral("trigger “wipe”"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(cloud.replaceBlob(container, blob, c.bytes));
        const QStringList told = restore({1}, target);
        EXPECT_EQ(told, QStringList{localized(QStringLiteral("BACKUPRESTOREREFUSED"))
                                        .arg(QStringLiteral("Pilot.korvaneqx"), c.why)});
        EXPECT_EQ(fileHash(target), original);
        EXPECT_EQ(QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("Pilot.korvaneqx")});
    }

    // Another production's backup: "Cancel" keeps the file, "Replace" puts the backup in its place.
    QDir().mkpath(dir.filePath(QStringLiteral("other")));
    Document *other = newProduction(dir.filePath(QStringLiteral("other/Lighthouse.korvaneqx")));
    ASSERT_NE(other, nullptr);
    const QString otherPath = other->fileURL();
    other->close();
    QFile otherFile(otherPath);
    ASSERT_TRUE(otherFile.open(QIODevice::ReadOnly));
    const QByteArray otherBytes = otherFile.readAll();
    ASSERT_TRUE(cloud.replaceBlob(container, blob, otherBytes));
    const QString question = localized(QStringLiteral("BACKUPRESTOREOTHERPRODUCTION"))
                                 .arg(QStringLiteral("Pilot.korvaneqx"), QStringLiteral("Lighthouse"),
                                      QStringLiteral("Pilot.korvaneqx"), QStringLiteral("Pilot"));
    EXPECT_EQ(restore({2}, target), QStringList{question});
    EXPECT_EQ(fileHash(target), original);
    EXPECT_EQ(restore({1, 1}, target),
              (QStringList{question, QStringLiteral("Backup file downloaded successfully.")}));
    EXPECT_EQ(fileHash(target), QCryptographicHash::hash(otherBytes, QCryptographicHash::Sha256));

    // Over the production open in its window (which goes on writing to the file it opened), nothing is put:
    // the user is asked for another place before anything is fetched, and Cancel ends it there.
    ASSERT_TRUE(cloud.replaceBlob(container, blob, good));
    const QByteArray open = fileHash(pilot);
    EXPECT_EQ(restore({2}, pilot),
              QStringList{
                  localized(QStringLiteral("BACKUPRESTOREOPEN")).arg(QStringLiteral("Pilot.korvaneqx")) +
                  QStringLiteral("\n\n") + localized(QStringLiteral("Choose another name for the backup?"))});
    EXPECT_EQ(fileHash(pilot), open);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Pilot.korvaneqx")});
    EXPECT_EQ(QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Pilot.korvaneqx")});
}

// Run by CloudBackupsOnASmallDisk below, in a process of its own that sees a small disk of its own at
// KORVANE_SMALL_DISK. A restore onto that disk when it is nearly full: the user is told there is no room,
// with what the download needs and where, and the file already there stays as it was, with nothing beside it;
// with room made, the same restore goes through.
TEST_F(CloudBackupsTest, DISABLED_ARestoreOntoTheSmallDisk)
{
    const QString disk = qEnvironmentVariable("KORVANE_SMALL_DISK");
    ASSERT_FALSE(disk.isEmpty());
    QString pilot;
    ASSERT_NE(pilotInAFolder(&pilot), nullptr);
    runner().reset();
    runner().answer(1);
    menuItem(controller.mainMenu(), QStringLiteral("Korvane Backup"))->trigger();
    ASSERT_TRUE(askedAlert(QStringLiteral("Backup sent successfully.")));
    Database store(cloud.temp().filePath(QStringLiteral("service/korvane-service.sqlite")));
    const QByteArray backup =
        cloud.blobBytes(store.scalar(QStringLiteral("SELECT container FROM backups")).toString(),
                        store.scalar(QStringLiteral("SELECT blob_name FROM backups")).toString());
    ASSERT_FALSE(backup.isEmpty());

    // The file restored over, and a file that leaves the disk half the backup's size of room.
    const QString target = disk + QStringLiteral("/Pilot.korvaneqx");
    ASSERT_TRUE(QFile::copy(pilot, target));
    const QByteArray original = fileHash(target);
    const QString filler = disk + QStringLiteral("/recordings.wav");
    {
        QStorageInfo room(disk);
        const qint64 fill = room.bytesAvailable() - backup.size() / 2;
        ASSERT_GT(fill, 0) << "the disk is smaller than the production";
        QFile file(filler);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(QByteArray(fill, 'w')), fill);
    }
    const QStringList told = restore({1}, target);
    ASSERT_EQ(told.size(), 1) << told.join(u'\n').toStdString();
    EXPECT_TRUE(told.first().startsWith(QStringLiteral("The backup could not be downloaded: There is not "
                                                       "enough room on the disk: the download needs ")))
        << told.first().toStdString();
    EXPECT_TRUE(told.first().contains(QStringLiteral("in “%1”, where ").arg(disk)))
        << told.first().toStdString();
    EXPECT_TRUE(told.first().contains(QLocale().formattedDataSize(backup.size())))
        << told.first().toStdString();
    EXPECT_EQ(fileHash(target), original);
    EXPECT_EQ(QDir(disk).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("Pilot.korvaneqx"), QStringLiteral("recordings.wav")}));

    ASSERT_TRUE(QFile::remove(filler));
    EXPECT_EQ(restore({1}, target), QStringList{QStringLiteral("Backup file downloaded successfully.")});
    EXPECT_EQ(fileHash(target), QCryptographicHash::hash(backup, QCryptographicHash::Sha256));
    EXPECT_EQ(QDir(disk).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Pilot.korvaneqx")});
}

// The test above in a process of its own, run where a small memory disk (a tmpfs of 8 MB) can be mounted
// without rights over the machine: in a user and mount namespace of its own.
TEST(CloudBackupsOnASmallDisk, ARestoreSaysThereIsNoRoomAndLeavesTheFileAsItWas)
{
    TempDir temp;
    const QString disk = temp.filePath(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(disk));
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("unshare"),
                {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount"),
                 QStringLiteral("sh"), QStringLiteral("-c"),
                 QStringLiteral("mount -t tmpfs -o size=8m korvane-small \"$1\" || exit 77; "
                                "KORVANE_SMALL_DISK=\"$1\" exec \"$0\" --gtest_also_run_disabled_tests "
                                "--gtest_filter=CloudBackupsTest.DISABLED_ARestoreOntoTheSmallDisk"),
                 QCoreApplication::applicationFilePath(), disk});
    if (!child.waitForStarted())
        GTEST_SKIP() << "no unshare program";
    ASSERT_TRUE(child.waitForFinished(240000));
    const QByteArray output = child.readAll();
    if (!output.contains("[ RUN      ]"))
        GTEST_SKIP() << "no small disk can be mounted here: " << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
}

// Watches a label's text, keeping each new one it shows.
class LabelTexts : public QObject {
public:
    explicit LabelTexts(QLabel *label) : label_(label) { label->installEventFilter(this); }
    QStringList seen;
    void look()
    {
        if (label_ && !label_->isHidden() && (seen.isEmpty() || seen.last() != label_->text()))
            seen << label_->text();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            look();
        return false;
    }

private:
    QPointer<QLabel> label_;
};

// A production file of 120,000,000 bytes goes in three parts, the backing-up label telling each part before
// it goes, and is registered as one backup of three parts.
TEST_F(CloudBackupsTest, ALargeProductionGoesInThreePartsAndTheLabelTellsEach)
{
    const QString folder = dir.filePath(QStringLiteral("large"));
    QDir().mkpath(folder);
    Document *document = pilotWithScenes(folder + QStringLiteral("/Feature.korvaneqx"));
    ASSERT_NE(document, nullptr);
    const auto db = document->database();
    db->exec(QStringLiteral("CREATE TABLE test_padding (bytes BLOB)"));
    db->execute(QStringLiteral("INSERT INTO test_padding VALUES (zeroblob(120000000))"));
    const qint64 size = db->scalar(QStringLiteral("PRAGMA page_count")).toLongLong() *
                        db->scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    ASSERT_GT(size, 2 * 52428800);
    ASSERT_LT(size, 3 * 52428800);

    auto *mainWindow = document->mainWindow();
    ASSERT_NE(mainWindow, nullptr);
    LabelTexts texts(mainWindow->lblBackingUp);
    runner().reset();
    runner().answer(1);
    QAction *backup = menuItem(controller.mainMenu(), QStringLiteral("Korvane Backup"));
    ASSERT_NE(backup, nullptr);
    backup->trigger();
    ASSERT_TRUE(waitFor(
        [&] {
            texts.look();
            for (const ModalRequest &request : runner().asked())
                if (request.message == QStringLiteral("Backup sent successfully."))
                    return true;
            return false;
        },
        240000))
        << qPrintable(runner().lastAsked().message);
    QStringList parts;
    for (const QString &text : std::as_const(texts.seen))
        if (text.startsWith(QStringLiteral("Uploading")))
            parts << text;
    EXPECT_EQ(parts, (QStringList{QStringLiteral("Uploading file part 1 of 3..."),
                                  QStringLiteral("Uploading file part 2 of 3..."),
                                  QStringLiteral("Uploading file part 3 of 3...")}));
    EXPECT_TRUE(mainWindow->lblBackingUp->isHidden());
    Database store(cloud.temp().filePath(QStringLiteral("service/korvane-service.sqlite")));
    EXPECT_EQ(store.scalar(QStringLiteral("SELECT part_count FROM backups")).toInt(), 3);
    EXPECT_EQ(folderFiles(folder), QStringList{QStringLiteral("Feature.korvaneqx")});
}

TEST(KorvaneBackupsListTest, ReplyTriplesBecomeEntries)
{
    setCipherKey("list test key");
    const QString text = QStringLiteral("SUCCESS|7|%1|03/14/2024 09:26:53 AM|8|%2|03/15/2024 01:02:03 PM|9")
                             .arg(stringWithEncryption(QStringLiteral("Pilot.korvaneqx")),
                                  stringWithEncryption(QStringLiteral("Ep 2.korvaneqx")));
    const QList<ProductionFolder> entries = KorvaneBackupsWindowController::entriesFromReply(text);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0).backupID, 7);
    EXPECT_EQ(KorvaneBackupsWindowController::cellText(entries.at(0), QStringLiteral("Title")),
              QStringLiteral("Pilot"));
    EXPECT_EQ(entries.at(0).lastModifiedDate.date(), QDate(2024, 3, 14));
    EXPECT_EQ(KorvaneBackupsWindowController::cellText(entries.at(0), QStringLiteral("BackupDate")),
              QLocale().toString(QDate(2024, 3, 14), QLocale::ShortFormat) + QStringLiteral(" 09:26:53 AM"));
    EXPECT_EQ(entries.at(1).folderName, QStringLiteral("Ep 2.korvaneqx"));
    EXPECT_TRUE(KorvaneBackupsWindowController::entriesFromReply(QStringLiteral("SUCCESS|")).isEmpty());
    EXPECT_TRUE(KorvaneBackupsWindowController::entriesFromReply(QStringLiteral("SUCCESS|1|x")).isEmpty());
    setCipherKey({});
}

} // namespace
