// Shoot-day window speed beside raw SQLite with plain models, measured in one run, on two productions of two
// units with one block each: 60 shoot days (30 a unit) and 240 (120 a unit), the busiest day of each 300
// clips (50 slates of three takes on two cameras) and about 94 % of the other days 24 clips each:
//  (a) refreshShootDays, until the list has given every row's text and height, against one raw SELECT of
//      the days with their block, unit and phase start, filling a plain QStandardItemModel;
//  (b) loading the busiest day into the window, against a raw SELECT of its clips (slate, take, camera,
//      clip number, timecodes, start, status, comments) into a plain QStandardItemModel.
// Usage: bench_shoot_days [rounds]   (best of 25 by default; each measure and its baseline run in turn: a
// day loads in about a millisecond, where the best of 5 still swung a fifth from run to run)
// Prints each figure, then one line per ratio and size ("ratio list-60 1.40", "ratio day-240 2.10"), and
// the 240-day production's again as "ratio list" and "ratio day".
// Each production's file is made by a child process of this program (--make-production FILE DAYS-A-UNIT)
// and opened here as the user opens a file, through the document (see main).
// For a profiler: BENCH_PROFILE_DAY=60 or =240 (=1: 60) loads that production's busiest day `rounds` times
// and exits, BENCH_PROFILE_RAW=1 with it runs the raw side's query instead; BENCH_LAYOUT=1 prints on how
// many memory pages the day's records lie.

#include "BenchDocumentSetting.h"
#include "BenchTiming.h"
#include "app/Document.h"
#include "app/DocumentController.h"
#include "platform/data/Database.h"
#include "platform/data/Records.h"
#include "shootdays/ShootDayListModel.h"
#include "shootdays/ShootDayListPane.h"
#include "shootdays/ShootDayLogPane.h"
#include "shootdays/ShootDaysViewController.h"
#include "support/ProductionBuilder.h"
#include "ui/GuardedApplication.h"
#include "ui/ProductionDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardItemModel>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

const QString kAccount = QStringLiteral("bbbbbbbb-0000-4000-8000-000000000060");

QString columnText(sqlite3_stmt *st, int column)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, column));
    return QString::fromUtf8(p, sqlite3_column_bytes(st, column));
}

int fillPlainModel(sqlite3 *h, const char *sql, const QByteArray &key, int columns)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    if (!key.isEmpty())
        sqlite3_bind_text(st, 1, key.constData(), int(key.size()), SQLITE_STATIC);
    QStandardItemModel model(0, columns);
    while (sqlite3_step(st) == SQLITE_ROW) {
        QList<QStandardItem *> items;
        for (int c = 0; c < columns; ++c)
            items << new QStandardItem(columnText(st, c));
        model.appendRow(items);
    }
    sqlite3_finalize(st);
    return model.rowCount();
}

// The raw side of the day: its clips into a plain model.
int fillDayClips(sqlite3 *h, const std::shared_ptr<StripBoardDay> &day)
{
    return fillPlainModel(
        h,
        "SELECT s.Slates, t.DisplayTakeNumber, c2.CameraTypeTitle, c.ClipNumber, "
        "c.TimecodeIn, "
        "c.TimecodeOut, c.StartDateTime, c.ClipStatus, c.SelectComments FROM tblClip c "
        "JOIN tblTake t ON t.TakeUUID = c.TakeUUID JOIN tblShot s ON s.ShotUUID = t.ShotUUID "
        "LEFT JOIN tblCamera c2 ON c2.CameraUUID = c.CameraUUID WHERE c.DeletedFlag = 0 AND "
        "s.StripBoardDayUUID = ? ORDER BY s.SortOrder, t.TakeNumber",
        day->stripBoardDayUUID().toUtf8(), 9);
}

// The product's side of the day: the day loaded into the window, and what that posts handled.
[[gnu::noinline]] qsizetype loadDay(ShootDaysViewController &vc, const std::shared_ptr<StripBoardDay> &day)
{
    vc.setCurrentlyEditingShootDay(day);
    QCoreApplication::sendPostedEvents();
    return vc.shots().size();
}

// Two units with one block each, `daysPerUnit` days a unit; returns the busiest day.
std::shared_ptr<StripBoardDay> buildDays(ProductionBuilder &builder, int daysPerUnit)
{
    auto production = builder.production();
    {
        RecordList<Participant> creator;
        production->retainParticipantsAll(creator);
        production->setCurrentUser(creator.front());
    }
    std::shared_ptr<StripBoardDay> busiest;
    {
        Transaction transaction(production->database());
        auto second = builder.insert<Unit>([](Unit &u) {
            u.setTitle(QStringLiteral("Second Unit"));
            u.setSortOrder(2);
            u.setActiveFlag(true);
        });
        RecordList<StripBoard> boards;
        production->retainStripBoardsForUnitUUID(boards, production->mainUnitUUID());
        boards << builder.insert<StripBoard>([&](StripBoard &b) {
            b.setUnitUUID(second->unitUUID());
            b.setTitle(QStringLiteral("Second Unit Block 1"));
            b.setSortOrder(2);
            b.setActiveFlag(true);
            b.setApprovedFlag(true);
        });
        auto scene = builder.addScene(QStringLiteral("1"), 8);
        auto cameraA = builder.insert<CameraType>([](CameraType &t) { t.setTitle(QStringLiteral("A")); });
        auto cameraB = builder.insert<CameraType>([](CameraType &t) { t.setTitle(QStringLiteral("B")); });
        int dayCount = 0;
        for (const auto &board : std::as_const(boards)) {
            auto phase = builder.insert<CalendarPhase>([&](CalendarPhase &p) {
                p.setCalendarUUID(Record::newUUID());
                p.setPhaseUUID(production->phaseUUIDForProductionPhase());
                p.setStartDate(QStringLiteral("03/02/2026"));
            });
            board->setCalendarUUID(phase->calendarUUID());
            board->setPhaseUUID(phase->phaseUUID());
            board->save();
            for (int n = 1; n <= daysPerUnit; ++n, ++dayCount) {
                auto day = builder.insert<StripBoardDay>([&](StripBoardDay &d) {
                    d.setStripBoardUUID(board->stripBoardUUID());
                    d.setUnitUUID(board->unitUUID());
                    d.setPhaseDayNumber(n);
                    d.setSortOrder(n);
                    d.setAccountingDayNumber(n);
                    d.setReportGroupNumber(n);
                    d.setTitle(QStringLiteral("Day %1").arg(n));
                });
                const int slates = dayCount == 0 ? 50 : (dayCount <= daysPerUnit * 2 * 113 / 120 ? 4 : 0);
                if (dayCount == 0)
                    busiest = day;
                for (int s = 1; s <= slates; ++s) {
                    auto shot = builder.addShot(scene, day,
                                                QStringLiteral("%1%2").arg(n).arg(QChar(u'A' + (s % 26))));
                    shot->setSortOrder(s);
                    shot->save();
                    QList<std::shared_ptr<Camera>> cameras;
                    for (const auto &type : {cameraA, cameraB})
                        cameras << builder.insert<Camera>([&](Camera &c) {
                            c.setShotUUID(shot->shotUUID());
                            c.setCameraTypeUUID(type->cameraTypeUUID());
                            c.setCameraTypeTitle(type->title());
                        });
                    for (int t = 1; t <= 3; ++t) {
                        auto take = builder.addTake(shot, t);
                        for (const auto &camera : cameras)
                            builder.insert<Clip>([&](Clip &c) {
                                c.setTakeUUID(take->takeUUID());
                                c.setCameraUUID(camera->cameraUUID());
                                c.setClipNumber(QStringLiteral("A%1").arg(t));
                                c.setTimecodeIn(QStringLiteral("10:00:00:00"));
                                c.setTimecodeOut(QStringLiteral("10:01:00:00"));
                                c.setStartDateTime(take->startDateTime());
                                c.setClipStatus(QStringLiteral("Active"));
                                c.setTakeComplete(true);
                            });
                    }
                }
            }
        }
        production->releaseStripBoardsAlsoDeleting(boards, false);
        transaction.commit();
    }
    return busiest;
}

struct Figures {
    double list, listRaw, day, dayRaw;
};

// The list refreshed and the busiest day loaded, each beside its raw baseline.
Figures measure(const std::shared_ptr<Production> &production, const std::shared_ptr<StripBoardDay> &busiest,
                int daysPerUnit, int rounds)
{
    sqlite3 *h = production->database()->handle();
    ShootDaysViewController vc(nullptr, production);
    vc.view()->resize(1100, 680);
    vc.configure();

    // Only the day, for a profiler: BENCH_PROFILE_DAY=1 (or =60) the smaller production's, =240 the larger
    // one's alone; BENCH_PROFILE_RAW=1 the raw side's query in its place.
    if (const int profiled = qEnvironmentVariableIntValue("BENCH_PROFILE_DAY")) {
        if (profiled == daysPerUnit * 2 || (profiled == 1 && daysPerUnit == 30)) {
            for (int i = 0; i < rounds; ++i) {
                if (qEnvironmentVariableIsSet("BENCH_PROFILE_RAW"))
                    fillDayClips(h, busiest);
                else
                    loadDay(vc, busiest);
            }
            std::exit(0);
        }
        return {};
    }
    const auto [list, listRaw] = bestOfInTurn(
        rounds,
        [&] {
            vc.listPane().refreshShootDays();
            auto *model = vc.shootDayListModel();
            int rows = 0;
            for (int r = 0; r < model->rowCount(); ++r) {
                rows += model->data(model->index(r), Qt::DisplayRole).toString().isEmpty() ? 0 : 1;
                model->data(model->index(r), Qt::SizeHintRole);
            }
            QCoreApplication::sendPostedEvents();
            return rows ==
                   daysPerUnit * 3; // the days of both units under one report-group header a day number
        },
        [&] {
            return fillPlainModel(
                       h,
                       "SELECT d.Title, d.ReportGroup, u.Title, b.Title, p.StartDate, d.PhaseDayNumber "
                       "FROM tblStripBoardDay d JOIN tblStripBoard b ON b.StripBoardUUID = d.StripBoardUUID "
                       "JOIN tblUnit u ON u.UnitUUID = b.UnitUUID LEFT JOIN tblCalendarPhase p ON "
                       "p.CalendarUUID = b.CalendarUUID AND p.PhaseUUID = b.PhaseUUID WHERE d.DeletedFlag = "
                       "0 "
                       "AND d.AccountingDayNumber > 0 AND b.ActiveFlag = 1 AND b.ApprovedFlag = 1 "
                       "ORDER BY CAST(d.ReportGroup AS INTEGER), u.SortOrder",
                       {}, 6) == daysPerUnit * 2;
        });

    const auto [day, dayRaw] = bestOfInTurn(
        rounds, [&] { return loadDay(vc, busiest) == 300; }, [&] { return fillDayClips(h, busiest) == 300; });

    if (qEnvironmentVariableIsSet("BENCH_LAYOUT")) { // how spread in memory the day's records lie
        std::set<quintptr> pages;
        for (const auto &c : vc.shots())
            for (const void *record : std::initializer_list<const void *>{c->clip.get(), c->take.get(),
                                                                          c->shot.get(), c->camera.get()})
                pages.insert(quintptr(record) / 4096);
        std::printf("  the day's clip, take, shot and camera records lie on %zu pages\n", pages.size());
    }
    if (qEnvironmentVariableIsSet("BENCH_PARTS")) {
        std::printf("  list fetch %.2f\n", bestOf(rounds, [&] { vc.listPane().refreshShootDays(); }));
        std::printf("  list texts and heights %.2f\n", bestOf(rounds, [&] {
                        auto *model = vc.shootDayListModel();
                        model->setTextFont(model->property("font").value<QFont>());
                        for (int r = 0; r < model->rowCount(); ++r) {
                            model->data(model->index(r), Qt::DisplayRole);
                            model->data(model->index(r), Qt::SizeHintRole);
                        }
                    }));
        std::printf("  clips %.2f\n", bestOf(rounds, [&] { vc.logPane().loadClips(); }));
        std::printf("  scenes %.2f\n", bestOf(rounds, [&] { vc.refreshScenes(); }));
        std::printf("  setups %.2f\n", bestOf(rounds, [&] { vc.logPane().loadSetups(); }));
        std::printf("  rows %.2f\n", bestOf(rounds, [&] {
                        ShootDayClips::clipsForStripBoardDayUUID(*production, busiest->stripBoardDayUUID(),
                                                                 false, true);
                    }));
    }
    return Figures{list, listRaw, day, dayRaw};
}

// The child process that makes one production's file (--make-production FILE DAYS-A-UNIT): prints the
// busiest day's key.
int makeProduction(const QString &path, int daysPerUnit)
{
    ProductionBuilder builder(QFileInfo(path).fileName(), kAccount);
    const QString busiest = buildDays(builder, daysPerUnit)->stripBoardDayUUID();
    builder.production()->finalizeAllProductionStatements();
    builder.db()->close();
    if (!QFile::copy(builder.path(), path))
        return 1;
    std::printf("%s\n", qPrintable(busiest));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--make-production") == 0)
        return makeProduction(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 25;
    BenchDocumentSetting setting(kAccount);
    TempDir files;

    // 60 and 240 shoot days (30 and 120 a unit), with the same busiest day in each. Each file is made in a
    // process of its own and opened here as the user opens a file, both sizes alike. Built record by record
    // in this process, the larger production left the heap as no user's is: the file's map of live records
    // let go of some 8,000 released records at once as it passed 8,192 entries, and the day's records, read
    // into the holes, lay on 412 memory pages against the smaller production's 105 (which had not reached
    // the sweep). The day then loaded 5-13 % slower at 240 days beside the same raw query, where its
    // instructions were 1.6 % more; made apart and opened, the two days' records lie on about as many pages
    // (285 and 340) and both sides count about 1 % more instructions at 240 days (SQLite's indexes, a level
    // deeper).
    Figures figures[2];
    const int daysPerUnit[2] = {30, 120};
    for (int size = 0; size < 2; ++size) {
        const QString path = files.filePath(QStringLiteral("Bench%1.korvaneqx").arg(size));
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--make-production"), path, QString::number(daysPerUnit[size])});
        const QString busiestUUID = child.waitForFinished(-1) && child.exitCode() == 0
                                        ? QString::fromUtf8(child.readAllStandardOutput()).trimmed()
                                        : QString();
        Document *document =
            busiestUUID.isEmpty()
                ? nullptr
                : DocumentController::sharedDocumentController().openDocumentWithContentsOfURL(path);
        if (!document) {
            std::fprintf(stderr, "the %d-day production was not made or did not open\n",
                         daysPerUnit[size] * 2);
            return 1;
        }
        {
            const auto production = document->currentProduction();
            const auto busiest = production->getStripBoardDayForUUID(busiestUUID);
            if (!busiest) {
                std::fprintf(stderr, "the busiest day is not in the %d-day production\n",
                             daysPerUnit[size] * 2);
                return 1;
            }
            figures[size] = measure(production, busiest, daysPerUnit[size], rounds);
        }
        DocumentController::sharedDocumentController().closeAllDocuments();
        // (its windows go now, not in the next production's measures)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool ok = true;
    for (int size = 0; size < 2; ++size) {
        const Figures &f = figures[size];
        std::printf("refreshShootDays, %d days: %.2f ms\n", daysPerUnit[size] * 2, f.list);
        std::printf("raw days into a plain model: %.2f ms\n", f.listRaw);
        std::printf("loading the busiest day, 300 clips, of %d days: %.2f ms\n", daysPerUnit[size] * 2,
                    f.day);
        std::printf("raw clips of that day into a plain model: %.2f ms\n", f.dayRaw);
        ok = ok && f.list >= 0 && f.day >= 0;
    }
    const auto ratio = [](double a, double b) { return b > 0 && a >= 0 ? a / b : -1; };
    for (int size = 0; size < 2; ++size) {
        const std::string days = std::to_string(daysPerUnit[size] * 2);
        printRatio("list-" + days, ratio(figures[size].list, figures[size].listRaw), 1.5);
        printRatio("day-" + days, ratio(figures[size].day, figures[size].dayRaw), 1.5);
    }
    // The larger production's again, under the names the earlier runs printed.
    printRatio("list", ratio(figures[1].list, figures[1].listRaw), 1.5);
    printRatio("day", ratio(figures[1].day, figures[1].dayRaw), 1.5);
    return ok ? 0 : 1;
}
