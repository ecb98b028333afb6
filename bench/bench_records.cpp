// Record store speed beside raw SQLite, measured in one run:
//  - 10,000 script parts inserted in one transaction with their change-log rows, through the record layer and
//    by hand (prepared statements, the same columns and values);
//  - the 500 parts of one scene read back by their SceneUUID through the record layer, cold (nothing held)
//  and
//    warm (all 500 held), and by hand (the same indexed SELECT, each value decoded into its QString or
//    integer).
// Usage: bench_records [insert-repetitions [read-repetitions]]   (medians; 7 and 201 by default)
// Prints each figure, then one line per ratio ("ratio insert 1.80").

#include "BenchTiming.h"
#include "platform/data/Production.h"
#include "platform/data/SchedulingDatabaseTables.h"
#include "platform/data/records/ScriptPart.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QUuid>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// The parts are dealt out in turn over the scenes, so 20 scenes of 500 parts give the 10,000 rows
// of one insert pass.
constexpr int kScenes = 20;
constexpr int kPartsPerScene = 500;
constexpr int kParts = kScenes * kPartsPerScene;
// Index into sceneUUIDs of the scene that is read back. It receives parts 7, 27, 47 and so on up
// to 9987, so its rows lie scattered through the table instead of side by side.
constexpr int kReadScene = 7;

// Both insert passes take their text from here, so they write strings of the same content and
// length.
QString partText(int i)
{
    return QStringLiteral("He walks to the window and looks out at the rain, line %1.").arg(i);
}

// A production file with its tables, its production record and the scene keys the parts go to.
struct Store {
    // Declared first and so destroyed last: the directory outlives the production and the database
    // opened inside it.
    TempDir dir;
    std::shared_ptr<Database> db;
    std::shared_ptr<Production> production;
    QStringList sceneUUIDs;

    Store()
    {
        db = Database::open(dir.filePath(QStringLiteral("bench.korvaneqx")));
        // The tables have to exist before the production record can be inserted below.
        SchedulingDatabaseTables::verifyTablesInDatabase(*db);
        production = std::make_shared<Production>();
        production->insertIntoDatabase(db, true);
        // Only keys are made, with no scene records behind them; the parts need nothing more than
        // a value to be grouped and selected by.
        for (int i = 0; i < kScenes; ++i)
            sceneUUIDs << Record::newUUID();
    }

    void insertThroughRecords()
    {
        // One transaction spans the whole loop, matching the BEGIN and COMMIT of insertRaw; with a
        // commit per part the figure would mostly measure commits.
        Transaction transaction(*db);
        for (int i = 0; i < kParts; ++i) {
            // A new record object for each part, so the measured time includes building it and
            // setting its fields.
            auto part = std::make_shared<ScriptPart>();
            part->setProductionUUID(production->productionUUID());
            part->setSceneUUID(sceneUUIDs.at(i % kScenes));
            // PageOrder is the index over all parts, not within the scene: scene 7 holds the
            // orders 7, 27, 47 and so on, still unique and ascending.
            part->setPageOrder(i);
            part->setPartType(2);
            part->setScriptText(partText(i));
            part->insertIntoDatabase(db, true);
        }
        transaction.commit();
    }

    // The same rows as insertThroughRecords, written with the SQLite C API on the same connection.
    void insertRaw()
    {
        // Using the store's own connection keeps its settings the same for both passes, so the
        // ratio compares the layers and not two configurations.
        sqlite3 *h = db->handle();
        sqlite3_stmt *insert = nullptr;
        sqlite3_stmt *log = nullptr;
        // The bind calls below number the placeholders from 1 in the order of this column list. A
        // column added or moved here needs its bind index changed too, and the record layer's row
        // should stay the same for the comparison to hold.
        sqlite3_prepare_v2(
            h,
            "INSERT INTO tblScriptPart (ScriptPartUUID, DeletedFlag, ProductionUUID, SceneUUID, "
            "PageNumber, PageOrder, PartType, ScriptText, Character, CharacterOnly, LeftIndent, "
            "RightIndent, Lines, DialogueNumber) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
            -1, &insert, nullptr);
        // The last two columns are constants in the SQL, which leaves six values to bind for each
        // log row.
        sqlite3_prepare_v2(h,
                           "INSERT INTO tblDataChangeLog (ChangeType, TableName, RecordUUID, ColumnName, "
                           "DeleteGroupUUID, UTFDateTime, BatchUUID, ServerBatchID) "
                           "VALUES (?, ?, ?, ?, ?, ?, '', 0)",
                           -1, &log, nullptr);
        // Converted once, outside the loop. These buffers are bound without a copy, so they must
        // stay alive and unchanged until the last step.
        const QByteArray productionUUID = production->productionUUID().toUtf8();
        std::vector<QByteArray> scenes;
        for (const QString &scene : std::as_const(sceneUUIDs))
            scenes.push_back(scene.toUtf8());
        // One timestamp serves all log rows of the pass, so formatting the date costs a single
        // call.
        const QByteArray now =
            QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();

        // Without an explicit transaction SQLite would commit after each statement, 20,000 times
        // in this loop.
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < kParts; ++i) {
            // uuid and text live until the end of the loop body, past both steps that read them.
            // The same key goes into the part and into its log row.
            const QByteArray uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toUtf8();
            const QByteArray text = partText(i).toUtf8();
            const QByteArray &scene = scenes[size_t(i % kScenes)];
            // SQLITE_STATIC tells SQLite not to copy the bytes, so the buffer must outlast the
            // step. Parameter 1 still points at the old buffer after the reset, but it is bound
            // anew before the next step.
            sqlite3_bind_text(insert, 1, uuid.constData(), int(uuid.size()), SQLITE_STATIC);
            sqlite3_bind_int64(insert, 2, 0);
            sqlite3_bind_text(insert, 3, productionUUID.constData(), int(productionUUID.size()),
                              SQLITE_STATIC);
            sqlite3_bind_text(insert, 4, scene.constData(), int(scene.size()), SQLITE_STATIC);
            // A non-null pointer with length 0 stores an empty text, whereas a null pointer would
            // store NULL.
            sqlite3_bind_text(insert, 5, "", 0, SQLITE_STATIC);
            sqlite3_bind_int64(insert, 6, i);
            sqlite3_bind_int64(insert, 7, 2);
            sqlite3_bind_text(insert, 8, text.constData(), int(text.size()), SQLITE_STATIC);
            sqlite3_bind_text(insert, 9, "", 0, SQLITE_STATIC);
            sqlite3_bind_text(insert, 10, "", 0, SQLITE_STATIC);
            sqlite3_bind_double(insert, 11, 0.0);
            sqlite3_bind_double(insert, 12, 0.0);
            sqlite3_bind_int64(insert, 13, 0);
            sqlite3_bind_int64(insert, 14, 0);
            // A failed row ends the program, since the time of a partial insert could not be
            // compared with anything.
            if (sqlite3_step(insert) != SQLITE_DONE)
                std::abort();
            // A statement that has been stepped must be reset before its parameters can be bound
            // again.
            sqlite3_reset(insert);

            sqlite3_bind_text(log, 1, "I", 1, SQLITE_STATIC);
            // With a length of -1 SQLite finds the end of the text itself, at the terminating
            // zero.
            sqlite3_bind_text(log, 2, "tblScriptPart", -1, SQLITE_STATIC);
            sqlite3_bind_text(log, 3, uuid.constData(), int(uuid.size()), SQLITE_STATIC);
            sqlite3_bind_text(log, 4, "", 0, SQLITE_STATIC);
            sqlite3_bind_text(log, 5, "", 0, SQLITE_STATIC);
            sqlite3_bind_text(log, 6, now.constData(), int(now.size()), SQLITE_STATIC);
            if (sqlite3_step(log) != SQLITE_DONE)
                std::abort();
            sqlite3_reset(log);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(insert);
        sqlite3_finalize(log);
    }

    qint64 count(const char *sql) { return db->scalar(QString::fromLatin1(sql)).toLongLong(); }
};

// What a script part's row becomes when read by hand.
struct RawPart {
    // The fields stand in the order of the selected columns, 0 to 13, because RawReader::read
    // fills the struct by position.
    QString scriptPartUUID;
    qint64 deletedFlag;
    QString productionUUID;
    QString sceneUUID;
    QString pageNumber;
    qint64 pageOrder;
    qint64 partType;
    QString scriptText;
    QString character;
    QString characterOnly;
    double leftIndent;
    double rightIndent;
    qint64 lines;
    qint64 dialogueNumber;
};

QString columnText(sqlite3_stmt *st, int column)
{
    // The text is fetched before its length: sqlite3_column_text may convert the value to UTF-8,
    // and sqlite3_column_bytes then gives the size of that result. A NULL column yields a null
    // pointer and length 0, which becomes a null QString.
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, column));
    return QString::fromUtf8(p, sqlite3_column_bytes(st, column));
}

// The same query as retainScriptPartsForSceneUUID, prepared once and stepped by hand.
class RawReader {
public:
    explicit RawReader(Database &db)
    {
        // The SQL comes from the record's own schema, so both readers select the same columns.
        // read() therefore depends on the schema's column order: a change there must be carried
        // over to RawPart and to the indexes in read().
        const QByteArray sql = ScriptPart::staticSchema()
                                   .selectSql(QStringLiteral("SceneUUID = ?"), QStringLiteral("PageOrder"))
                                   .toUtf8();
        sqlite3_prepare_v2(db.handle(), sql.constData(), int(sql.size()), &st_, nullptr);
    }
    ~RawReader() { sqlite3_finalize(st_); }
    // The object owns its statement; a copy would finalize the same statement a second time.
    RawReader(const RawReader &) = delete;
    RawReader &operator=(const RawReader &) = delete;

    std::vector<RawPart> read(const QString &sceneUUID)
    {
        std::vector<RawPart> parts;
        const QByteArray scene = sceneUUID.toUtf8();
        // The key is bound without a copy and scene is local to this call, so the pointer is good
        // only until read returns. The next call binds a new one before it steps.
        sqlite3_bind_text(st_, 1, scene.constData(), int(scene.size()), SQLITE_STATIC);
        // An error ends the loop just as the last row does; main compares the number of parts with
        // 500 to notice a short result.
        while (sqlite3_step(st_) == SQLITE_ROW) {
            parts.push_back(RawPart{columnText(st_, 0), sqlite3_column_int64(st_, 1), columnText(st_, 2),
                                    columnText(st_, 3), columnText(st_, 4), sqlite3_column_int64(st_, 5),
                                    sqlite3_column_int64(st_, 6), columnText(st_, 7), columnText(st_, 8),
                                    columnText(st_, 9), sqlite3_column_double(st_, 10),
                                    sqlite3_column_double(st_, 11), sqlite3_column_int64(st_, 12),
                                    sqlite3_column_int64(st_, 13)});
        }
        // Makes the statement ready for the next call and ends its hold on the database, so it
        // does not stay open between the timed reads.
        sqlite3_reset(st_);
        return parts;
    }

private:
    sqlite3_stmt *st_ = nullptr;
};

// Milliseconds of one call of work; setUp runs before the clock starts.
double timeOnce(const std::function<void()> &setUp, const std::function<void()> &work)
{
    setUp();
    QElapsedTimer timer;
    timer.start();
    work();
    // Nanoseconds to milliseconds with the fraction kept: 2,500,000 ns gives 2.5.
    return double(timer.nsecsElapsed()) / 1e6;
}

// Ends the whole run with status 1, so no ratio is printed from a pass that handled the wrong
// rows. Unlike assert it also works in builds with NDEBUG.
void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "bench_records: %s\n", what);
        std::exit(1);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int insertRepetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const int readRepetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 201;

    // Inserts, record layer and raw taking turns, each into a new file.
    std::vector<double> insertRecord;
    std::vector<double> insertRaw;
    for (int r = 0; r < insertRepetitions; ++r) {
        // Both passes share this pointer. The second setUp builds its new store and then destroys
        // the first one, all before the clock starts, and the second store goes at the end of the
        // round, also untimed.
        std::unique_ptr<Store> store;
        insertRecord.push_back(
            timeOnce([&] { store = std::make_unique<Store>(); }, [&] { store->insertThroughRecords(); }));
        check(store->count("SELECT count(*) FROM tblScriptPart") == kParts,
              "record insert: wrong part count");
        // Filtered by table, so that log rows of other records, such as the production's, cannot
        // disturb the count.
        check(store->count("SELECT count(*) FROM tblDataChangeLog WHERE TableName = 'tblScriptPart'") ==
                  kParts,
              "record insert: wrong log count");
        insertRaw.push_back(
            timeOnce([&] { store = std::make_unique<Store>(); }, [&] { store->insertRaw(); }));
        check(store->count("SELECT count(*) FROM tblScriptPart") == kParts, "raw insert: wrong part count");
        check(store->count("SELECT count(*) FROM tblDataChangeLog WHERE TableName = 'tblScriptPart'") ==
                  kParts,
              "raw insert: wrong log count");
    }

    // Reads of one scene from one file: cold, warm and raw taking turns.
    Store store;
    store.insertThroughRecords();
    const QString scene = store.sceneUUIDs.at(kReadScene);
    // Declared after store and so destroyed before it: the statement is finalized while its
    // database is still there.
    RawReader raw(*store.db);
    RecordList<ScriptPart> held;
    std::vector<double> readCold;
    std::vector<double> readWarm;
    std::vector<double> readRaw;
    const auto noSetUp = [] {};
    for (int r = 0; r < readRepetitions; ++r) {
        // The cold read needs that no part of the scene is held when it starts, so the list is
        // released inside the work, and held is released further down before the next round. The
        // time covers both retain and release.
        readCold.push_back(timeOnce(noSetUp, [&] {
            RecordList<ScriptPart> parts;
            store.production->retainScriptPartsForSceneUUID(parts, scene);
            check(parts.size() == kPartsPerScene, "cold read: wrong count");
            store.production->releaseScriptPartsAlsoDeleting(parts, false);
        }));
        // Loads and holds the 500 parts outside the clock, so that the warm read below finds them
        // all present.
        store.production->retainScriptPartsForSceneUUID(held, scene);
        readWarm.push_back(timeOnce(noSetUp, [&] {
            RecordList<ScriptPart> parts;
            store.production->retainScriptPartsForSceneUUID(parts, scene);
            check(parts.size() == kPartsPerScene, "warm read: wrong count");
            store.production->releaseScriptPartsAlsoDeleting(parts, false);
        }));
        // Must come after the warm read and before the next round; parts still held here would
        // turn the next cold read into a warm one.
        store.production->releaseScriptPartsAlsoDeleting(held, false);
        held.clear();
        // The vector is local to the work, so freeing the 500 structs is timed too, as the release
        // is in the other two reads.
        readRaw.push_back(timeOnce(noSetUp, [&] {
            const std::vector<RawPart> parts = raw.read(scene);
            check(parts.size() == kPartsPerScene, "raw read: wrong count");
        }));
    }

    const double insertRecordMs = median(insertRecord);
    const double insertRawMs = median(insertRaw);
    const double coldMs = median(readCold);
    const double warmMs = median(readWarm);
    const double rawMs = median(readRaw);
    std::printf("medians of %d insert and %d read repetitions\n", insertRepetitions, readRepetitions);
    std::printf("insert %d parts, record layer %.2f ms\n", kParts, insertRecordMs);
    std::printf("insert %d parts, raw SQLite %.2f ms\n", kParts, insertRawMs);
    std::printf("read %d parts, record layer cold %.3f ms\n", kPartsPerScene, coldMs);
    std::printf("read %d parts, record layer warm %.3f ms\n", kPartsPerScene, warmMs);
    std::printf("read %d parts, raw SQLite %.3f ms\n", kPartsPerScene, rawMs);
    std::printf("warm/cold %.2f\n", warmMs / coldMs);
    printRatio("insert", insertRecordMs / insertRawMs, 1.5);
    // The read figure takes the slower of the two record reads. With 3.0 ms cold, 1.2 ms warm and
    // 1.5 ms raw, "read" is 2.00 and "read-warm" is 0.80.
    printRatio("read", std::max(coldMs, warmMs) / rawMs, 1.5);
    printRatio("read-warm", warmMs / rawMs, 1.5);
    return 0;
}
