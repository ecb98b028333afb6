// A downloaded batch is applied whole or not at all: a child process applies a large batch and is killed at a
// random moment, writing through a file system that loses at the kill whatever was not synced; after each
// kill the file is sound and holds all of the batch with its number or none of it, and applying it again
// completes it.

#include "platform/data/DatabaseCopy.h"
#include "platform/data/sharing/ChangeBatchApply.h"
#include "platform/util/StringCipher.h"
#include "support/ProductionBuilder.h"
#include "support/TestVfs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// Two tests share one executable. The parent writes a batch file, copies a clean production for
// each round and starts its own program again with a filter that picks the child test, passing
// both paths in environment variables. The child prints READY just before it applies, the parent
// waits a random moment, kills it and reads the file back. The file system that drops unsynced
// writes is installed by the child, so the parent sees what really reached the disk.
const char *const fileVariable = "KORVANE_APPLY_KILL_FILE";
const char *const batchVariable = "KORVANE_APPLY_KILL_BATCH";
const QByteArray CipherKey("apply kill test key");
// Also the count a whole batch must leave. The apply has to last long enough for the kill to land
// inside it, and fewer records make that rarer.
constexpr int Records = 6000;
// Must not be 0, which is what a file without the batch reports.
constexpr qint64 BatchNumber = 77;

} // namespace

// The child: applies the batch file to the production file, unless killed first.
TEST(ChangeBatchKillChild, AppliesTheBatch)
{
    const QString path = qEnvironmentVariable(fileVariable);
    // In an ordinary run of all tests the variable is unset, so the child test skips itself.
    if (path.isEmpty())
        GTEST_SKIP() << "run by ChangeBatchKill.AKilledApplyLeavesAllOrNothing";
    // Has to come before the database is opened, or its writes would bypass this file system.
    TestVfs::install({.holdUnsynced = true, .syncsReachTheDisk = true});
    setCipherKey(CipherKey);
    QFile file(qEnvironmentVariable(batchVariable));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto changes = ChangeBatch::readDownloadBatch(QString::fromUtf8(file.readAll()));
    ASSERT_TRUE(changes.has_value());
    auto db = Database::open(path);
    std::printf("READY\n");
    // Output to a pipe is buffered, so without the flush the parent would not see READY until the
    // child ended.
    std::fflush(stdout);
    const ChangeBatchApplyResult result = applyDownloadedChanges(*db, *changes, {}, BatchNumber);
    std::printf("%s\n", result.ok ? "APPLIED" : qPrintable(result.error));
    std::fflush(stdout);
}

namespace {

struct Held {
    int scenes = 0;
    qint64 batch = 0;
    QString integrity;
};

// Opens the file anew, as the next start of the program would. The batch names its scenes K0 to
// K5999, so counting numbers that begin with K leaves out others the production may hold.
Held heldBy(const QString &path)
{
    auto db = Database::open(path);
    return {
        db->scalar(QStringLiteral("SELECT count(*) FROM tblScene WHERE SceneNumber LIKE 'K%'")).toInt(),
        db->scalar(QStringLiteral("SELECT LastDataSharingBatchIDDownloaded FROM tblProduction")).toLongLong(),
        db->scalar(QStringLiteral("PRAGMA integrity_check")).toString()};
}

TEST(ChangeBatchKill, AKilledApplyLeavesAllOrNothing)
{
    setCipherKey(CipherKey);
    ProductionBuilder pristine;
    const int scenes = SchedulingDatabaseTables::tableNumberForTable(QStringLiteral("tblScene"));
    const int number = SchedulingDatabaseTables::columnNumberForTable(QStringLiteral("tblScene"),
                                                                      QStringLiteral("SceneNumber"));
    QList<ChangeBatch::Change> changes;
    // Each record is an insert with its own uuid. For i = 7 the payload sets column 1 to 0 and
    // SceneNumber to K7.
    for (int i = 0; i < Records; ++i)
        changes.append({QStringLiteral("I"),
                        {},
                        scenes,
                        QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(),
                        {},
                        QStringLiteral("1<v#!>0<c#!>%1<v#!>K%2").arg(number).arg(i)});
    const QString batchPath = pristine.folder() + QStringLiteral("/batch.txt");
    {
        // The inner block closes the file, and so writes out its buffer, before a child reads it.
        QFile batch(batchPath);
        ASSERT_TRUE(batch.open(QIODevice::WriteOnly));
        batch.write(ChangeBatch::downloadBatch(changes, QStringLiteral("#!")).toUtf8());
    }

    int none = 0;
    int whole = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        const QString path = pristine.folder() + QStringLiteral("/round%1.korvaneqx").arg(round);
        // A fresh copy each round, so no kill builds on what an earlier one left.
        copyDatabaseToFile(*pristine.db(), path);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(fileVariable), path);
        env.insert(QString::fromLatin1(batchVariable), batchPath);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=ChangeBatchKillChild.*")});
        ASSERT_TRUE(child.waitForStarted(5000));
        QByteArray out;
        QElapsedTimer timer;
        timer.start();
        // READY may arrive in pieces, so the output is gathered before it is searched.
        while (!out.contains("READY") && timer.elapsed() < 20000) {
            child.waitForReadyRead(50);
            out += child.readAllStandardOutput();
        }
        ASSERT_TRUE(out.contains("READY")) << out.constData();
        // Waits 0 to 149 milliseconds, so kills fall before, during or after the commit.
        QThread::msleep(QRandomGenerator::global()->bounded(150));
        child.kill();
        // The child must be gone before the file is opened here.
        child.waitForFinished(5000);

        const Held held = heldBy(path);
        EXPECT_EQ(held.integrity, QStringLiteral("ok"));
        // Count and number have to agree: 6000 scenes with number 0 fail just as 3000 scenes with
        // 77 do.
        ASSERT_TRUE((held.scenes == 0 && held.batch == 0) ||
                    (held.scenes == Records && held.batch == BatchNumber))
            << held.scenes << " records with batch " << held.batch;
        (held.scenes == 0 ? none : whole) += 1;
        if (held.scenes == 0) {
            // The next download asks again from the same number, and this time it goes in.
            auto db = Database::open(path);
            ASSERT_TRUE(applyDownloadedChanges(*db, changes, {}, BatchNumber).ok);
            db->close();
            const Held completed = heldBy(path);
            EXPECT_EQ(completed.scenes, Records);
            EXPECT_EQ(completed.batch, BatchNumber);
        }
        QFile::remove(path);
    }
    // How the kills divide depends on the machine's speed, so the split is printed and not
    // checked.
    std::printf("[figures] killed applies: %d left nothing, %d were whole\n", none, whole);
    setCipherKey({});
}

} // namespace
