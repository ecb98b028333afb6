// Data sharing speed: 10,000 new scenes published as change batches (2,000 log rows each, so 5 batches) from
// one production file and applied to a second file that held the production as it was before them.
//  (a) publish: the 5 batches written from the change log and marked, as a publish does before each upload;
//  (b) apply: the 5 downloaded batch files (what the service hands out) read and applied to a fresh copy of
//      the second file, each in its own transaction with full synchronous writes and its batch number,
//      against a raw baseline of the same INSERT statements on the same rows, bound the same way, in one
//      transaction on another fresh copy.
// Usage: bench_sharing [rounds]   (5 by default; apply and baseline run in turn, each on a fresh copy)
// Prints each figure, then "ratio apply X" (the goal is at most 3).

#include "BenchPairs.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/SchedulingDatabaseTables.h"
#include "platform/data/records/Scene.h"
#include "platform/data/sharing/ChangeBatch.h"
#include "platform/data/sharing/ChangeBatchApply.h"
#include "platform/data/sharing/ChangeBatchUpload.h"
#include "platform/util/StringCipher.h"
#include "support/ProductionBuilder.h"

#include <QCoreApplication>
#include <QFile>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int Scenes = 10000;

// A fresh copy of the file the changes are applied to.
QString freshCopy(const QString &original, int round, const char *side)
{
    const QString path = QStringLiteral("%1.%2-%3").arg(original, QLatin1String(side)).arg(round);
    QFile::remove(path);
    QFile::copy(original, path);
    return path;
}

// One prepared insert of the baseline: its statement and its values as text.
struct RawInsert {
    std::string sql;
    std::vector<std::string> values;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    setCipherKey(QByteArrayLiteral("bench sharing key"));

    ProductionBuilder builder(QStringLiteral("Sharing.korvaneqx"), QStringLiteral("bench-user"));
    builder.signInFirstParticipant();
    // The second file: the production as it was published whole, every log row so far counted as sent.
    builder.db()->execute(
        QStringLiteral("UPDATE tblDataChangeLog SET BatchUUID = 'whole file', ServerBatchID = -1"));
    builder.db()->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    const QString second = builder.path() + QStringLiteral(".second");
    QFile::remove(second);
    QFile::copy(builder.path(), second);
    {
        Transaction transaction(*builder.db(), Transaction::Kind::Immediate);
        // One insert each: one change-log row per scene.
        for (int i = 1; i <= Scenes; ++i)
            builder.insert<Scene>([&](Scene &s) {
                s.setEpisodeUUID(builder.episodeUUID());
                s.setSceneNumber(QString::number(i));
                s.setSortOrder(i);
                s.setCurrentVersionFlag(true);
                s.setIncludedFlag(true);
                s.setScriptPageNumber(QString::number(1 + i / 8));
                s.setScriptedEighths(8);
                s.setAct(QStringLiteral("Act %1").arg(1 + i % 3));
                s.setSlug(QStringLiteral("INT. DINER - NIGHT (stage %1, 'the' set)").arg(i % 12));
            });
        transaction.commit();
    }

    // (a) The publish's batches.
    QList<QString> uploads;
    const double publishMs = timeMs([&] {
        for (;;) {
            PreparedChangeBatch batch = ChangeBatchUpload::prepareNextBatch(*builder.production());
            if (batch.rows == 0)
                break;
            uploads << batch.text;
            ChangeBatchUpload::batchTakenIn(*builder.production(), batch.batchUUID, uploads.size());
        }
    });
    // What the service hands out for them.
    QList<QString> downloads;
    std::vector<RawInsert> raw;
    const RecordSchema *scenes = SchedulingDatabaseTables::schemaForTable(QStringLiteral("tblScene"));
    int changeCount = 0;
    for (const QString &upload : std::as_const(uploads)) {
        const auto changes = ChangeBatch::readUploadBatch(upload);
        if (!changes) {
            std::fprintf(stderr, "an upload batch did not read back\n");
            return 1;
        }
        changeCount += int(changes->size());
        downloads << ChangeBatch::downloadBatch(*changes, ChangeBatch::randomSeparator());
        for (const auto &change : *changes) {
            if (change.table != SchedulingDatabaseTables::tableNumberForTable(QStringLiteral("tblScene")) ||
                change.type != QLatin1String("I"))
                continue;
            RawInsert insert;
            QStringList columns{QStringLiteral("\"%1\"").arg(scenes->keyColumn())};
            insert.values.push_back(change.recordUUID.toStdString());
            const auto items = ChangeBatch::readInsertPayload(change.value);
            for (const auto &[column, text] : *items) {
                columns << QStringLiteral("\"%1\"").arg(scenes->columnName(column));
                insert.values.push_back(text.toStdString());
            }
            QStringList marks;
            for (qsizetype i = 0; i < columns.size(); ++i)
                marks << QStringLiteral("?");
            insert.sql =
                QStringLiteral("INSERT INTO \"tblScene\" (%1) VALUES (%2) ON CONFLICT(\"%3\") DO NOTHING")
                    .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')), scenes->keyColumn())
                    .toStdString();
            raw.push_back(std::move(insert));
        }
    }
    std::printf("publish: %d changes in %lld batches, %.1f ms\n", changeCount, qlonglong(uploads.size()),
                publishMs);

    int round = 0;
    const BenchPairs pairs = interleaved(
        rounds,
        [&] {
            const QString path = freshCopy(second, ++round, "apply");
            auto db = Database::open(path);
            QElapsedTimer timer;
            timer.start();
            bool ok = true;
            qint64 number = 0;
            for (const QString &download : std::as_const(downloads)) {
                const auto changes = ChangeBatch::readDownloadBatch(download);
                ok = ok && changes && applyDownloadedChanges(*db, *changes, {}, ++number).ok;
            }
            ok = ok && db->scalar(QStringLiteral("SELECT count(*) FROM tblScene")).toInt() >= Scenes;
            db->close();
            QFile::remove(path);
            return ok;
        },
        [&] {
            const QString path = freshCopy(second, round, "raw");
            sqlite3 *db = nullptr;
            bool ok =
                sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
            ok = ok && sqlite3_exec(db, "PRAGMA synchronous = FULL; BEGIN IMMEDIATE", nullptr, nullptr,
                                    nullptr) == SQLITE_OK;
            for (const RawInsert &insert : raw) {
                sqlite3_stmt *st = nullptr;
                ok = ok && sqlite3_prepare_v2(db, insert.sql.c_str(), -1, &st, nullptr) == SQLITE_OK;
                for (size_t i = 0; ok && i < insert.values.size(); ++i)
                    sqlite3_bind_text(st, int(i) + 1, insert.values[i].c_str(), int(insert.values[i].size()),
                                      SQLITE_STATIC);
                ok = ok && sqlite3_step(st) == SQLITE_DONE;
                sqlite3_finalize(st);
            }
            ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
            sqlite3_close(db);
            QFile::remove(path);
            return ok;
        });
    printPairs("apply", pairs, 1.5);
    QFile::remove(second);
    return pairs.ok ? 0 : 1;
}
