// Crew window and units window speed beside raw SQLite with plain models, on a production of 500 people,
// 20 departments (3 titles each), 5 units and 700 unit places (every person in the main unit, 200 more spread
// over the other four):
//  (a) the crew window's refreshView, until every one of the 500 rows has its cells, against one raw SELECT
//      of the participants joined to their department and title, filling a plain QStandardItemModel of the
//      ten columns;
//  (b) the units window selecting its largest unit (the main unit, 500 crew), against a raw SELECT of that
//      unit's crew with name, title, e-mail and phone into a plain QStandardItemModel.
// Each window run is timed next to its own baseline run (window, then raw, round after round), so that the
// load of the machine at that moment weighs on both; each round gives one ratio. Each timed run ends by
// delivering the events it posted, as the event loop would before the next one.
// Usage: bench_crew [rounds [crew|units]]   (15 rounds and both parts by default; one part for profiling)
// Prints the median time of each side, the median ratio with the lowest and highest round, then one line
// per ratio ("ratio crew 1.80").

#include "BenchTiming.h"
#include "crew/ParticipantsViewController.h"
#include "crew/UnitsViewController.h"
#include "platform/data/Database.h"
#include "platform/data/MasterData.h"
#include "platform/data/Records.h"
#include "support/ProductionBuilder.h"
#include "support/StubAppServices.h"
#include "support/TempDir.h"
#include "ui/GuardedApplication.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

class BenchServices : public StubAppServices {
public:
    BenchServices() { account = QStringLiteral("bench-user"); }
};

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "bench_crew: %s\n", what);
        std::exit(1);
    }
}

QString columnText(sqlite3_stmt *st, int column)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, column));
    return QString::fromUtf8(p, sqlite3_column_bytes(st, column));
}

// Runs sql and puts each row's columns into a new model, one item per column; answers the row count.
int fillPlainModel(sqlite3 *h, const char *sql, const QByteArray &key, int columns, QTableView &view)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    if (!key.isEmpty())
        sqlite3_bind_text(st, 1, key.constData(), int(key.size()), SQLITE_STATIC);
    auto *model = new QStandardItemModel(0, columns, &view);
    while (sqlite3_step(st) == SQLITE_ROW) {
        QList<QStandardItem *> items;
        for (int c = 0; c < columns; ++c)
            items << new QStandardItem(columnText(st, c));
        model->appendRow(items);
    }
    sqlite3_finalize(st);
    delete view.model();
    view.setModel(model);
    QCoreApplication::sendPostedEvents();
    return model->rowCount();
}

// The timings of `rounds` rounds, each a window run then its baseline run, and the ratio of each round.
struct Pairs {
    std::vector<double> window, raw, ratio;
    bool ok = true;
};

template <typename Window, typename Raw> Pairs interleaved(int rounds, Window &&window, Raw &&raw)
{
    Pairs pairs;
    // One round untimed: the first run of each side pays for what later runs find warm.
    pairs.ok = window() && raw();
    for (int i = 0; pairs.ok && i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        pairs.ok = window();
        const double w = double(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        pairs.ok = pairs.ok && raw();
        const double r = double(timer.nsecsElapsed()) / 1e6;
        pairs.window.push_back(w);
        pairs.raw.push_back(r);
        pairs.ratio.push_back(w / r);
    }
    return pairs;
}

void printPairs(const char *windowLabel, const char *rawLabel, const char *name, const Pairs &pairs)
{
    const auto [low, high] = std::minmax_element(pairs.ratio.begin(), pairs.ratio.end());
    std::printf("%-46s median %.2f ms\n", windowLabel, median(pairs.window));
    std::printf("%-46s median %.2f ms\n", rawLabel, median(pairs.raw));
    std::printf("%s: median ratio %.2f over %zu rounds, lowest %.2f, highest %.2f\n", name,
                median(pairs.ratio), pairs.ratio.size(), *low, *high);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const QByteArray part = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    const bool crewPart = part.isEmpty() || part == "crew", unitsPart = part.isEmpty() || part == "units";

    TempDir dir;
    BenchServices services;
    services.master = std::make_shared<MasterData>(QStringLiteral("bench-user"),
                                                   dir.filePath(QStringLiteral("Master.korvanemd")));
    AppServices::setShared(&services);
    ProductionBuilder builder(QStringLiteral("Bench.korvaneqx"), QStringLiteral("bench-user"));
    auto production = builder.production();
    {
        RecordList<Participant> creator;
        production->retainParticipantsAll(creator);
        production->setCurrentUser(creator.front());
    }

    // 20 departments with 3 titles each, 5 units, 500 people in the main unit, 200 more places elsewhere.
    QList<std::shared_ptr<Department>> departments;
    QList<std::shared_ptr<DepartmentParticipantTitle>> titles;
    QList<std::shared_ptr<Unit>> units{production->getUnitForUUID(production->mainUnitUUID())};
    {
        Transaction transaction(production->database());
        RecordList<Department> existing;
        production->retainDepartmentsAll(existing);
        for (int d = int(existing.size()); d < 20; ++d)
            builder.insert<Department>([&](Department &r) {
                r.setTitle(QStringLiteral("Department %1").arg(d + 1));
                r.setSortOrder(d + 1);
            });
        existing.clear();
        production->retainDepartmentsAll(existing);
        for (const auto &d : std::as_const(existing)) {
            departments << d;
            for (int t = 0; t < 3; ++t)
                titles << builder.insert<DepartmentParticipantTitle>([&](DepartmentParticipantTitle &r) {
                    r.setDepartmentUUID(d->departmentUUID());
                    r.setTitle(QStringLiteral("%1 title %2").arg(d->title()).arg(t + 1));
                    r.setSortOrder(t + 1);
                });
        }
        for (int u = 1; u < 5; ++u)
            units << builder.insert<Unit>([&](Unit &r) {
                r.setTitle(QStringLiteral("Unit %1").arg(u + 1));
                r.setSortOrder(u + 1);
            });
        for (int i = 0; i < 499; ++i) { // with the creator: 500
            const auto title = titles.at(i % titles.size());
            auto person = builder.insert<Participant>([&](Participant &p) {
                p.setFirstName(QStringLiteral("First%1").arg(i));
                p.setLastName(QStringLiteral("Last%1").arg(i % 97));
                p.setEmailAddress(QStringLiteral("person%1@example.org").arg(i));
                p.setPhone(QStringLiteral("555-%1").arg(1000 + i));
                p.setDepartmentUUID(title->departmentUUID());
                p.setDepartmentParticipantTitleUUID(title->departmentParticipantTitleUUID());
                p.setDataSharingStatus(i % 4 == 0 ? 3 : 0);
            });
            const int placesOf = i < 200 ? 2 : 1;
            for (int k = 0; k < placesOf; ++k)
                builder.insert<UnitParticipant>([&](UnitParticipant &m) {
                    m.setUnitUUID(units.at(k == 0 ? 0 : 1 + i % 4)->unitUUID());
                    m.setParticipantUUID(person->participantUUID());
                    m.setDepartmentUUID(title->departmentUUID());
                    m.setDepartmentParticipantTitleUUID(title->departmentParticipantTitleUUID());
                });
        }
        transaction.commit();
    }
    sqlite3 *h = production->database()->handle();

    // (a) the crew window
    ParticipantsViewController crew;
    crew.setProduction(production);
    crew.view()->resize(1400, 800);
    QTableView plainCrew;
    Pairs crewPairs;
    if (crewPart) {
        crewPairs = interleaved(
            rounds,
            [&] {
                crew.refreshView();
                QCoreApplication::sendPostedEvents(); // the new cells' layout requests, as the event loop
                                                      // would
                return crew.tvParticipants->rowCount() == 500 &&
                       crew.tvParticipants->item(499, ParticipantsViewController::ColumnCount - 1) != nullptr;
            },
            [&] {
                return fillPlainModel(
                           h,
                           "SELECT p.LastName, p.FirstName, p.EmailAddress, p.Phone, d.Title, t.Title, "
                           "p.FileOwnerFlag, p.DataSharingStatus, p.DataSharingTitle, p.ParticipantUUID "
                           "FROM tblParticipant p LEFT JOIN tblDepartment d ON d.DepartmentUUID = "
                           "p.DepartmentUUID LEFT JOIN tblDepartmentParticipantTitle t ON "
                           "t.DepartmentParticipantTitleUUID = p.DepartmentParticipantTitleUUID "
                           "WHERE p.DeletedFlag = 0 ORDER BY p.LastName COLLATE NOCASE, p.FirstName COLLATE "
                           "NOCASE",
                           {}, 10, plainCrew) == 500;
            });
        check(crewPairs.ok, "the crew window did not list the 500 people with their cells, or the raw query "
                            "did not give 500 rows");
    }

    // (b) the units window selecting its largest unit; the window's figure includes the small unit selected
    // first, and so does the baseline.
    UnitsViewController unitsWindow;
    unitsWindow.setProduction(production);
    unitsWindow.view()->resize(1000, 700);
    QTableView plainUnit;
    const QByteArray main = units.at(0)->unitUUID().toUtf8(), second = units.at(1)->unitUUID().toUtf8();
    const char *unitSql = "SELECT p.FirstName || ' ' || p.LastName, t.Title, p.EmailAddress, p.Phone "
                          "FROM tblUnitParticipant m JOIN tblParticipant p ON p.ParticipantUUID = "
                          "m.ParticipantUUID LEFT JOIN tblDepartmentParticipantTitle t ON "
                          "t.DepartmentParticipantTitleUUID = m.DepartmentParticipantTitleUUID "
                          "WHERE m.UnitUUID = ? AND m.DeletedFlag = 0 ORDER BY m.DepartmentUUID, t.Title";
    Pairs unitPairs;
    if (unitsPart) {
        unitsWindow.refreshView();
        unitPairs = interleaved(
            rounds,
            [&] {
                unitsWindow.selectUnitRow(1);
                unitsWindow.selectUnitRow(0); // the main unit: 500 crew
                QCoreApplication::sendPostedEvents();
                int crewRows = 0;
                for (const auto &item : unitsWindow.participantItems())
                    crewRows += std::holds_alternative<std::shared_ptr<UnitParticipant>>(item);
                return crewRows == 500;
            },
            [&] {
                fillPlainModel(h, unitSql, second, 4, plainUnit);
                return fillPlainModel(h, unitSql, main, 4, plainUnit) == 500;
            });
        check(unitPairs.ok,
              "the units window did not show the main unit's 500 crew, or the raw query did not "
              "give 500 rows");
    }

    if (crewPart)
        printPairs("crew window refreshView, 500 rows with cells:",
                   "raw SELECT + QStandardItemModel, 500 x 10:", "crew", crewPairs);
    if (unitsPart)
        printPairs("units window selecting the 500-crew unit:",
                   "raw SELECT of that crew + QStandardItemModel:", "units", unitPairs);
    if (crewPart)
        printRatio("crew", median(crewPairs.ratio), 1.5);
    if (unitsPart)
        printRatio("units", median(unitPairs.ratio), 1.5);
    AppServices::setShared(nullptr);
    return 0;
}
