// Day log speed beside raw SQLite with plain tables, measured in one run, on the busiest of days: 3,000
// clips (250 slates of four takes on three cameras), notes that wrap, every column shown; load and scroll
// are measured again on a day of 1,008 clips (84 slates) of the same production, so that a figure that grows
// with the day shows:
//  (a) load: the day loaded into the shoot-day window until both slate tables have their row heights and
//      the first page of each is painted, against a raw joined SELECT of the same rows with their lookup
//      titles into a QStandardItemModel of the same texts shown in a plain QTableView pair set up as the
//      window's pair is (no row-number header), painted alike;
//  (b) scroll: both slate tables scrolled to the end a page at a time, each page painted, against the plain
//      pair scrolled alike, its tables as large as the window's, with the window's shown columns at their
//      widths and each row as tall as the window's (a row grows to show its wrapped note), so that both
//      paint the same pages of the same wrapped lines;
//  (c) edit: the lens of slate 1's take 1 on camera A typed in the log, carried to the two later takes
//      that follow it, against raw UPDATEs of those three camera settings, each with its change-log row, in
//      one transaction.
// Usage: bench_day_log [rounds]   (best of 5 by default, the loads best of three times as many: a load takes
// 30 to 100 ms and its best of 5 still moved a tenth from run to run on a busy machine; each measure and its
// baseline run in turn; BENCH_PROFILE_LOAD=1000 or 3000 loads only that day, `rounds` times, for a profiler,
// and BENCH_PROFILE_SCROLL=window or plain scrolls only that pair on the day of 1,008 clips)
// Prints each figure, then "ratio load-1000 X", "ratio scroll-1000 X", "ratio load-3000 X",
// "ratio scroll-3000 X", "ratio load X" and "ratio scroll X" (the busiest day's again) and "ratio edit X".

#include "BenchBusyDay.h"
#include "BenchTiming.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Records.h"
#include "shootdays/ShootDayClipRowsModel.h"
#include "shootdays/ShootDayListPane.h"
#include "shootdays/ShootDayLogPane.h"
#include "shootdays/ShootDaysViewController.h"
#include "support/ProductionBuilder.h"
#include "ui/GuardedApplication.h"
#include "ui/ProductionDocument.h"

#include <QDateTime>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void paint(QTableView *table)
{
    table->viewport()->repaint();
}

// Both tables of a pair to the end, a page at a time, each page painted.
void scrollToEnd(QTableView *fixed, QTableView *scrolling)
{
    fixed->doItemsLayout();
    scrolling->doItemsLayout();
    QScrollBar *bar = scrolling->verticalScrollBar();
    bar->setValue(0);
    while (true) {
        paint(fixed);
        paint(scrolling);
        if (bar->value() >= bar->maximum())
            break;
        bar->setValue(bar->value() + bar->pageStep());
    }
}

const std::string rawSql =
    std::string(busyDayLogSelect) +
    "WHERE s.DeletedFlag = 0 AND s.StripBoardDayUUID = ? ORDER BY s.SortOrder, t.TakeNumber, "
    "m.CameraTypeTitle";

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    ProductionBuilder builder(QStringLiteral("Bench.korvaneqx"), QStringLiteral("bench-user"));
    auto production = builder.production();
    {
        RecordList<Participant> creator;
        production->retainParticipantsAll(creator);
        production->setCurrentUser(creator.front());
    }
    production->setSettingValueForKey(QStringLiteral("Y"), KORVANEUseEditorDescriptionFlag);
    const BusyDay busy = makeBusyDay(builder, 50);
    const BusyDay smaller = makeBusyDay(builder, 50, 84, 2, &busy);
    const QStringList &editedSettings = busy.editedSettings;
    sqlite3 *h = production->database()->handle();

    ShootDaysViewController vc(nullptr, production);
    vc.view()->resize(1300, 700);
    vc.configure();
    vc.listPane().refreshShootDays();
    vc.view()->show();
    vc.tbTabs->setCurrentIndex(vc.indexOfTab(QStringLiteral("slatesTab")));
    QCoreApplication::processEvents();

    // The plain pair: the same 45 texts a row, on a search row and the clips.
    QWidget plainWindow;
    plainWindow.resize(1300, 700);
    QTableView plainFixed(&plainWindow), plainScrolling(&plainWindow);
    // Set up once as the window's pair is: no row-number header (painting 3,001 row numbers and sizing that
    // header for them was a third of the plain side's cost at 1,008 clips, work the window never does), and
    // the fixed table without a scroll bar of its own.
    plainFixed.verticalHeader()->hide();
    plainScrolling.verticalHeader()->hide();
    plainFixed.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plainFixed.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plainWindow.show();
    QCoreApplication::processEvents();
    const int columns = int(ShootDayClipRowsModel::columnIdentifiers().size());
    std::unique_ptr<QStandardItemModel> plain;
    struct Figures {
        double load, loadRaw, scroll, scrollRaw;
    };
    // The plain tables as large as the window's pair once it shows a day, so that a page of each shows as
    // many cells.
    const auto matchSizes = [&] {
        plainFixed.setGeometry(0, 0, vc.lstSlatesFixed->width(), vc.lstSlatesFixed->height());
        plainScrolling.setGeometry(vc.lstSlatesFixed->width(), 0, vc.lstSlates->width(),
                                   vc.lstSlates->height());
    };
    // The day loaded and scrolled, each beside its plain pair.
    const auto measureDay = [&](const std::shared_ptr<StripBoardDay> &day, qsizetype clips) {
        const QByteArray key = day->stripBoardDayUUID().toUtf8();
        vc.setCurrentlyEditingShootDay(day);
        paint(vc.lstSlatesFixed);
        paint(vc.lstSlates);
        matchSizes();

        const auto [load, loadRaw] = bestOfInTurn(
            rounds * 3,
            [&] {
                vc.setCurrentlyEditingShootDay(nullptr);
                vc.setCurrentlyEditingShootDay(day);
                vc.lstSlates->scrollToTop();
                paint(vc.lstSlatesFixed);
                paint(vc.lstSlates);
                return vc.shots().size() == clips;
            },
            [&] {
                plainFixed.setModel(nullptr);
                plainScrolling.setModel(nullptr);
                sqlite3_stmt *st = nullptr;
                sqlite3_prepare_v2(h, rawSql.c_str(), -1, &st, nullptr);
                sqlite3_bind_text(st, 1, key.constData(), int(key.size()), SQLITE_STATIC);
                plain = plainLogRows(st, columns);
                plainFixed.setModel(plain.get());
                plainScrolling.setModel(plain.get());
                for (int c = 0; c < columns; ++c) {
                    plainFixed.setColumnHidden(c, vc.lstSlatesFixed->isColumnHidden(c));
                    plainScrolling.setColumnHidden(c, vc.lstSlates->isColumnHidden(c));
                }
                paint(&plainFixed);
                paint(&plainScrolling);
                return plain->rowCount() == clips + 1;
            });

        matchSizes();
        // The plain pair shows the rows as the window shows them: its columns as wide and each row as tall
        // as the window's, where a note wraps over several lines, so that both scroll through the same pages
        // of the same wrapped texts. Set here, untimed: the plain load above sizes no row, which leaves it
        // the cheaper of the two loads.
        for (const auto &[plainTable, windowTable] :
             {std::pair{&plainFixed, vc.lstSlatesFixed}, std::pair{&plainScrolling, vc.lstSlates}}) {
            for (int c = 0; c < columns; ++c)
                plainTable->setColumnWidth(c, windowTable->columnWidth(c));
            QHeaderView *header = plainTable->verticalHeader();
            header->setMinimumSectionSize(1);
            header->setDefaultSectionSize(windowTable->verticalHeader()->defaultSectionSize());
            for (int r = 0; r < plain->rowCount(); ++r)
                header->resizeSection(r, windowTable->rowHeight(r));
        }
        if (const QByteArray which = qgetenv("BENCH_PROFILE_SCROLL"); !which.isEmpty()) { // one side's scroll
            for (int i = 0; i < rounds; ++i)
                which == "plain" ? scrollToEnd(&plainFixed, &plainScrolling)
                                 : scrollToEnd(vc.lstSlatesFixed, vc.lstSlates);
            std::exit(0);
        }
        const auto [scroll, scrollRaw] = bestOfInTurn(
            rounds,
            [&] {
                scrollToEnd(vc.lstSlatesFixed, vc.lstSlates);
                return true;
            },
            [&] {
                scrollToEnd(&plainFixed, &plainScrolling);
                return true;
            });
        return Figures{load, loadRaw, scroll, scrollRaw};
    };
    if (const QByteArray which = qgetenv("BENCH_PROFILE_LOAD"); !which.isEmpty()) { // one size's load alone
        const auto &day = which == "1000" ? smaller.day : busy.day;
        for (int i = 0; i < rounds; ++i) {
            vc.setCurrentlyEditingShootDay(nullptr);
            vc.setCurrentlyEditingShootDay(day);
            paint(vc.lstSlatesFixed);
            paint(vc.lstSlates);
        }
        return 0;
    }
    const Figures small = measureDay(smaller.day, 84 * 12);
    const Figures big = measureDay(busy.day, 3000);
    const auto &[load, loadRaw, scroll, scrollRaw] = big;
    const std::shared_ptr<StripBoardDay> &day = busy.day;
    vc.setCurrentlyEditingShootDay(day);

    if (qEnvironmentVariableIsSet("BENCH_PROFILE_EDIT")) { // only the edit, for a profiler
        auto *m = vc.slatesModel();
        for (int i = 0; i < 200; ++i)
            m->setData(m->index(1, ShootDayClipRowsModel::columnOf(QStringLiteral("lens"))),
                       QString::number(i));
        return 0;
    }
    auto *model = vc.slatesModel();
    const QModelIndex lens = model->index(1, ShootDayClipRowsModel::columnOf(QStringLiteral("lens")));
    int edits = 0;
    const auto [edit, editRaw] = bestOfInTurn(
        rounds,
        [&] {
            // Each round types a new lens, so each edit stores and carries.
            const QString value = QStringLiteral("%1mm").arg(20 + ++edits);
            return model->setData(lens, value);
        },
        [&] {
            // The same writes an edit must make: each setting's row and its change-log row.
            sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_stmt *st = nullptr, *log = nullptr;
            sqlite3_prepare_v2(h, "UPDATE tblCameraSetting SET Lens = ? WHERE CameraSettingUUID = ?", -1, &st,
                               nullptr);
            sqlite3_prepare_v2(h,
                               "INSERT INTO tblDataChangeLog (ChangeType, TableName, RecordUUID, ColumnName, "
                               "DeleteGroupUUID, UTFDateTime, BatchUUID, ServerBatchID) VALUES ('U', "
                               "'tblCameraSetting', ?, 'Lens', '', ?, '', 0)",
                               -1, &log, nullptr);
            const QByteArray value = QStringLiteral("%1mm").arg(20 + edits).toUtf8();
            const QByteArray now =
                QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
            for (const QString &uuid : std::as_const(editedSettings)) {
                const QByteArray u = uuid.toUtf8();
                sqlite3_bind_text(log, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(log, 2, now.constData(), int(now.size()), SQLITE_TRANSIENT);
                sqlite3_step(log);
                sqlite3_reset(log);
                sqlite3_bind_text(st, 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(st, 2, u.constData(), int(u.size()), SQLITE_TRANSIENT);
                sqlite3_step(st);
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
            sqlite3_finalize(log);
            return sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        });

    std::printf("loading a day of 1,008 clips, heights and first page: %.2f ms (raw %.2f ms)\n", small.load,
                small.loadRaw);
    std::printf("scrolling it to the end a page at a time: %.2f ms (plain pair %.2f ms)\n", small.scroll,
                small.scrollRaw);
    std::printf("loading the day, 3,000 clips, heights and first page: %.2f ms\n", load);
    std::printf("raw SELECT into a plain table pair: %.2f ms\n", loadRaw);
    std::printf("scrolling to the end a page at a time: %.2f ms\n", scroll);
    std::printf("the plain pair scrolled alike: %.2f ms\n", scrollRaw);
    std::printf("a lens edit on take 1 carried to two takes: %.2f ms\n", edit);
    std::printf("raw UPDATEs of the three settings with their change-log rows: %.2f ms\n", editRaw);
    const auto ratio = [](double a, double b) { return a < 0 || b <= 0 ? -1.0 : a / b; };
    printRatio("load-1000", ratio(small.load, small.loadRaw), 1.5);
    printRatio("scroll-1000", ratio(small.scroll, small.scrollRaw), 1.5);
    printRatio("load-3000", ratio(load, loadRaw), 1.5);
    printRatio("scroll-3000", ratio(scroll, scrollRaw), 1.5);
    printRatio("load", ratio(load, loadRaw), 1.5);
    printRatio("scroll", ratio(scroll, scrollRaw), 1.5);
    printRatio("edit", ratio(edit, editRaw), 1.5);
    return load < 0 || scroll < 0 || small.load < 0 || small.scroll < 0 || edit < 0 ? 1 : 0;
}
