// Lookup list speed beside raw SQLite, measured in one run:
//  (a) a row selection in the DAY/NIGHT production list (the rights and the in-use test of the selected
//  value,
//      alternately one in use and one not) in a production of 5,000 scenes and 5,000 strips, against one raw
//      indexed "SELECT 1 FROM tblScene WHERE DayNightUUID = ? ... LIMIT 1";
//  (b) a drag in a 200-item list (the first row dropped below the last: 200 sort orders renumbered and saved,
//      with their change-log rows, in one transaction), against 200 raw UPDATEs with their change-log rows in
//      one transaction.
// Usage: bench_lookup_lists [selection-repetitions [drag-repetitions]]   (medians; 401 and 21 by default)
// Prints each figure, then one line per ratio ("ratio selection 1.80").

#include "BenchTiming.h"
#include "lists/LookupListDeclaration.h"
#include "lists/LookupListViewController.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/records/DayNight.h"
#include "platform/data/records/FrameRateType.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/Strip.h"
#include "support/ProductionBuilder.h"
#include "support/StubAppServices.h"
#include "support/TempDir.h"
#include "ui/GuardedApplication.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTableView>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Signed in as the benchmark's user.
class BenchServices : public StubAppServices {
public:
    // The same user name goes to the master data and to the production builder in main, so
    // account, master and production agree on who is signed in.
    BenchServices() { account = QStringLiteral("bench-user"); }
};

// Ends the benchmark with exit status 1 at the first failed condition, so that no ratio is printed
// from a run that did the wrong work. It is a plain function and not an assert because some
// callers step a statement inside the argument, and that must run in every build.
void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "bench_lookup_lists: %s\n", what);
        std::exit(1);
    }
}

QString columnText(sqlite3_stmt *st, int column)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, column));
    return QString::fromUtf8(p, sqlite3_column_bytes(st, column));
}

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform when the application object is made, so this has to come first; it
    // lets the widgets work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    const int selections = argc > 1 ? std::atoi(argv[1]) : 401;
    const int drags = argc > 2 ? std::atoi(argv[2]) : 21;

    // Declared ahead of services, so the folder outlives the object that holds the master data
    // stored in it.
    TempDir dir;
    BenchServices services;
    services.master = std::make_shared<MasterData>(QStringLiteral("bench-user"),
                                                   dir.filePath(QStringLiteral("Master.korvanemd")));
    AppServices::setShared(&services);
    ProductionBuilder builder(QStringLiteral("Bench.korvaneqx"), QStringLiteral("bench-user"));
    auto production = builder.production();
    RecordList<Participant> people;
    production->retainParticipantsAll(people);
    for (const auto &p : std::as_const(people))
        if (p->fileOwnerFlag())
            production->setCurrentUser(p);
    check(production->currentUser() != nullptr, "no file owner");

    // DAY/NIGHT values, one used by the scenes and strips, one not.
    const auto dayNight = [&](const QString &title) {
        // Placed after the highest existing sort order, written to the database and also appended
        // to the production's own list in memory.
        auto d = std::make_shared<DayNight>();
        d->setProductionUUID(production->productionUUID());
        d->setTitle(title);
        d->setSortOrder(production->maxDayNightSortOrder() + 1);
        d->insertIntoDatabase(production->database(), true);
        d->setUserCount(d->userCount() + 1);
        production->dayNights().append(d);
        return d;
    };
    const auto used = dayNight(QStringLiteral("BENCH DAY"));
    const auto unused = dayNight(QStringLiteral("BENCH TWILIGHT"));
    {
        // One transaction for the 10,000 inserts; otherwise SQLite would commit each write on its
        // own and the setup would take far longer. Only the scenes are given the used value: the
        // strips get a title and no day/night key.
        Transaction transaction(production->database());
        for (int i = 0; i < 5000; ++i) {
            auto scene = builder.addScene(QString::number(i + 1));
            scene->setDayNightUUID(used->dayNightUUID());
            scene->save();
            auto strip = std::make_shared<Strip>();
            strip->setProductionUUID(production->productionUUID());
            strip->setTitle(QString::number(i + 1));
            strip->insertIntoDatabase(production->database(), true);
        }
        transaction.commit();
    }

    LookupListViewController dayNights(LookupLists::dayNights());
    dayNights.setProductionSource([production] { return production; });
    dayNights.refreshView();
    // Rows are looked up after the refresh, as the list may hold other values too. indexOf gives
    // -1 for a value that isn't listed, which the check below turns into an exit.
    const int usedRow = int(dayNights.items().indexOf(std::static_pointer_cast<Record>(used)));
    const int unusedRow = int(dayNights.items().indexOf(std::static_pointer_cast<Record>(unused)));
    check(usedRow >= 0 && unusedRow >= 0, "values not listed");

    // (a) selection
    std::vector<double> listTimes, rawTimes;
    for (int i = 0; i < selections; ++i) {
        // Even rounds take the unused value and odd rounds the used one, so each call moves the
        // selection; a table view reports no selection change when the same row is chosen again.
        // With 401 rounds that makes 201 unused and 200 used.
        const int row = i % 2 ? usedRow : unusedRow;
        QElapsedTimer timer;
        timer.start();
        dayNights.selectRow(row); // the selection handler applies the rights
        // Nanoseconds to microseconds: 1,500 ns is stored as 1.5.
        listTimes.push_back(double(timer.nsecsElapsed()) / 1e3);
    }
    // The last round decides the state: 401 rounds end on i = 400, the unused value, so Delete
    // must be showing, while an even count ends on the used value and it must be hidden. isHidden
    // is asked because isVisible would be false for any button in a window that was never shown.
    check(dayNights.cmdDelete->isHidden() == (selections % 2 == 0), "rights not applied");
    sqlite3 *h = production->database()->handle();
    sqlite3_stmt *probe = nullptr;
    // Prepared once, outside the timer, so the raw figure covers binding, stepping and resetting
    // but no SQL parsing.
    sqlite3_prepare_v2(h, "SELECT 1 FROM tblScene WHERE DayNightUUID = ? AND DeletedFlag = 0 LIMIT 1", -1,
                       &probe, nullptr);
    // Bound below with SQLITE_STATIC, which makes SQLite keep the pointer without copying, so both
    // arrays must outlive the loop.
    const QByteArray usedKey = used->dayNightUUID().toUtf8(), unusedKey = unused->dayNightUUID().toUtf8();
    for (int i = 0; i < selections; ++i) {
        const QByteArray &key = i % 2 ? usedKey : unusedKey;
        QElapsedTimer timer;
        timer.start();
        sqlite3_bind_text(probe, 1, key.constData(), int(key.size()), SQLITE_STATIC);
        const bool found = sqlite3_step(probe) == SQLITE_ROW;
        // A statement that has been stepped must be reset before it can be bound again, so the
        // reset counts as part of each probe.
        sqlite3_reset(probe);
        rawTimes.push_back(double(timer.nsecsElapsed()) / 1e3);
        check(found == (i % 2 == 1), "raw probe wrong");
    }
    sqlite3_finalize(probe);
    const double selectionList = median(listTimes), selectionRaw = median(rawTimes);
    // Times two parts of a selection on their own, to show where its time goes. These figures are
    // printed but enter neither ratio.
    std::vector<double> inUseTimes, settingTimes;
    for (int i = 0; i < selections; ++i) {
        QElapsedTimer timer;
        timer.start();
        production->dayNightInUseForDayNightUUID(i % 2 ? used->dayNightUUID() : unused->dayNightUUID());
        inUseTimes.push_back(double(timer.nsecsElapsed()) / 1e3);
        timer.restart();
        services.master->settingValueForKey(KORVANESaveToMasterDayNight);
        settingTimes.push_back(double(timer.nsecsElapsed()) / 1e3);
    }
    std::printf("of a selection: in-use test %.1f us, master setting %.1f us\n", median(inUseTimes),
                median(settingTimes));

    // (b) drag in a 200-item list
    LookupListViewController rates(LookupLists::frameRateTypes());
    rates.setProductionSource([production] { return production; });
    {
        Transaction transaction(production->database());
        for (int i = 0; i < 200; ++i) {
            auto r = std::make_shared<FrameRateType>();
            r->setProductionUUID(production->productionUUID());
            r->setTitle(QStringLiteral("%1 fps").arg(i + 1));
            // These records are not appended to a list in memory as the day/night values were; the
            // refresh below brings them into the view.
            r->setSortOrder(production->maxFrameRateTypeSortOrder() + 1);
            r->insertIntoDatabase(production->database(), true);
        }
        transaction.commit();
    }
    rates.refreshView();
    check(rates.items().size() >= 200, "rates not listed");
    std::vector<double> dragTimes, rawDragTimes;
    for (int i = 0; i < drags; ++i) {
        // Fetched anew each round, outside the timer, because every drop puts a different item in
        // row 0.
        const QString text = rates.pasteboardStringForRow(0);
        QElapsedTimer timer;
        timer.start();
        // A target equal to the item count means below the last row. That is the costliest drag,
        // as every position changes: with 200 items the first becomes 200th and the others move up
        // one.
        rates.acceptDrop(rates.tvTableView, {text}, int(rates.items().size()), false);
        dragTimes.push_back(double(timer.nsecsElapsed()) / 1e3);
    }
    // Taken from the list itself, so the raw pass writes exactly as many rows as the drag
    // renumbers, even if the list holds more than the 200 added here.
    QStringList keys;
    for (const auto &r : rates.items())
        keys << r->uuid();
    sqlite3_stmt *update = nullptr, *log = nullptr;
    sqlite3_prepare_v2(h, "UPDATE tblFrameRateType SET SortOrder = ? WHERE FrameRateTypeUUID = ?", -1,
                       &update, nullptr);
    sqlite3_prepare_v2(
        h,
        "INSERT INTO tblDataChangeLog (ChangeType, TableName, RecordUUID, ColumnName, DeleteGroupUUID, "
        "UTFDateTime, BatchUUID, ServerBatchID) VALUES ('U', 'tblFrameRateType', ?, 'SortOrder', '', ?, '', "
        "0)",
        -1, &log, nullptr);
    for (int i = 0; i < drags; ++i) {
        // Repeats the drag's rotation, so every UPDATE stores a new number: of 200 keys the first
        // goes to 200 and the second to 1. Without it, later rounds would rewrite unchanged
        // values.
        keys.move(0, int(keys.size()) - 1);
        QElapsedTimer timer;
        timer.start();
        const QByteArray now =
            QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        // BEGIN and COMMIT lie inside the timed stretch, so the cost of the commit is counted;
        // without them each of the 400 or so statements would commit separately.
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        for (int k = 0; k < keys.size(); ++k) {
            const QByteArray key = keys.at(k).toUtf8();
            sqlite3_bind_int64(update, 1, k + 1);
            // The key's bytes last for one pass of this loop, so SQLite is told to copy them. The
            // time text lasts for the whole round and is bound by reference.
            sqlite3_bind_text(update, 2, key.constData(), int(key.size()), SQLITE_TRANSIENT);
            check(sqlite3_step(update) == SQLITE_DONE, "raw update");
            sqlite3_reset(update);
            sqlite3_bind_text(log, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(log, 2, now.constData(), int(now.size()), SQLITE_STATIC);
            check(sqlite3_step(log) == SQLITE_DONE, "raw log");
            sqlite3_reset(log);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        rawDragTimes.push_back(double(timer.nsecsElapsed()) / 1e3);
    }
    // Both statements belong to the production's connection, which SQLite can't fully close while
    // statements remain open on it.
    sqlite3_finalize(update);
    sqlite3_finalize(log);
    Q_UNUSED(columnText);
    const double dragList = median(dragTimes), dragRaw = median(rawDragTimes);

    std::printf("selection list %.1f us, raw %.1f us\n", selectionList, selectionRaw);
    std::printf("drag list %.1f us, raw %.1f us\n", dragList, dragRaw);
    printRatio("selection", selectionList / selectionRaw, 1.5);
    printRatio("drag", dragList / dragRaw, 1.5);
    rates.cleanHouse();
    dayNights.cleanHouse();
    // The shared pointer holds the address of a local of main, so it is cleared before that object
    // is destroyed.
    AppServices::setShared(nullptr);
    return 0;
}
