// Hostile files and disks: a production whose table holds a value its indexes contradict is refused untouched
// (rebuilding the indexes would make the damaged value the truth); a full disk and a file that cannot be
// written say so plainly, and lose nothing that was stored before.
#include "DataTestSupport.h"

#include "platform/data/ProductionFileFormat.h"
#include "platform/data/Records.h"
#include "support/TestVfs.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The offset of `text` within the given page of the file, -1 when it is not there.
qint64 offsetOnPage(const QByteArray &bytes, qint64 pageSize, qint64 page, const QByteArray &text)
{
    const qint64 start = (page - 1) * pageSize;
    const qsizetype at = bytes.mid(start, pageSize).indexOf(text);
    return at < 0 ? -1 : start + at;
}

} // namespace

TEST(DamagedDisk, AFlippedByteInAnIndexedValueOfATakeIsRefusedUntouched)
{
    struct Case {
        const char *name;
        // The take's value whose copy in the table's row is changed.
        std::function<QString(const Take &)> value;
    };
    const QList<Case> cases{
        {"the shot it belongs to (an index of its own)", [](const Take &t) { return t.shotUUID(); }},
        {"its own key (the primary key's index)", [](const Take &t) { return t.takeUUID(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The file stays where its builder made it; nothing writes to it after the take.
        ProductionFile file;
        auto scene = file.builder.addScene(QStringLiteral("1"));
        auto day = file.builder.addShootDay(1);
        auto shot = file.builder.addShot(scene, day, QStringLiteral("1A"));
        auto take = file.builder.addTake(shot, 1);
        const QString value = c.value(*take);
        const QString path = file.path;
        qint64 pageSize = 0;
        qint64 rootPage = 0;
        {
            Database db(path, Database::OpenMode::ReadOnly);
            pageSize = db.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
            rootPage =
                db.scalar(QStringLiteral(
                              "SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = 'tblTake'"))
                    .toLongLong();
        }
        // One take: its row is on the table's root page. A character of the value there becomes another, so
        // the row is still well formed but no longer what its indexes hold.
        QByteArray bytes = fileBytes(path);
        const qint64 at = offsetOnPage(bytes, pageSize, rootPage, value.toUtf8());
        ASSERT_GE(at, 0);
        const qint64 flipped = at + value.size() - 1;
        bytes[flipped] = bytes.at(flipped) == '0' ? '1' : '0';
        {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        }
        // What SQLite's check sees looks like an index's damage alone: the index misses the row as it now
        // reads, and a rebuilt index would hold the damaged value.
        {
            Database db(path, Database::OpenMode::ReadOnly);
            Statement problems = db.prepare(QStringLiteral("PRAGMA integrity_check"));
            int count = 0;
            while (problems.step()) {
                ++count;
                EXPECT_TRUE(problems.text(0).contains(QStringLiteral("missing from index")))
                    << problems.text(0).toStdString();
            }
            EXPECT_GT(count, 0);
        }
        const ProductionFileCheck check = ProductionFileFormat::checkFile(path);
        EXPECT_EQ(check.status, ProductionFileCheck::Status::Damaged)
            << check.damagedIndexes.join(',').toStdString();
        EXPECT_TRUE(check.damagedIndexes.isEmpty());
        EXPECT_EQ(fileBytes(path), bytes) << "left as it was";
        EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList({QStringLiteral("*before repair*")}),
                  QStringList());
    }
}

TEST(DamagedDisk, AFullDiskSaysSoPlainlyAndKeepsWhatWasStored)
{
    TestVfs::install({});
    {
        ProductionFile file;
        file.builder.insert<Scene>([](Scene &s) { s.setSceneNumber(QStringLiteral("1")); });
        TestVfs::install({.diskFull = true});
        try {
            file.builder.insert<Scene>([](Scene &s) { s.setSceneNumber(QStringLiteral("2")); });
            ADD_FAILURE() << "the write went through on a full disk";
        } catch (const DatabaseError &e) {
            EXPECT_EQ(e.code(), SQLITE_FULL);
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("the disk is full: the last change was not stored"));
        }
        TestVfs::install({});
        Database db(file.path, Database::OpenMode::ReadOnly);
        EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(SceneNumber) FROM tblScene")).toString(),
                  QStringLiteral("1"));
        // Room again: the next change is stored.
        file.builder.insert<Scene>([](Scene &s) { s.setSceneNumber(QStringLiteral("3")); });
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(SceneNumber) FROM tblScene")).toString(),
                  QStringLiteral("1,3"));
    }
    TestVfs::uninstall();
}

TEST(DamagedDisk, AFileThatCannotBeWrittenSaysSoPlainlyAndChangesNothing)
{
    ProductionFile file;
    file.builder.insert<Scene>([](Scene &s) { s.setSceneNumber(QStringLiteral("1")); });
    const QByteArray before = fileBytes(file.path);
    auto readOnly = Database::open(file.path, Database::OpenMode::ReadOnly);
    Scene scene;
    scene.setSceneNumber(QStringLiteral("2"));
    try {
        scene.insertIntoDatabase(readOnly, true);
        ADD_FAILURE() << "a read-only file was written";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.code(), SQLITE_READONLY);
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QStringLiteral("INSERT"))) << e.what();
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("read-only"))) << e.what();
    }
    EXPECT_EQ(fileBytes(file.path), before);
}
