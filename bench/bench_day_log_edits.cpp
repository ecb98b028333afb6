// Day log corrections beside raw SQLite, measured in one run, on the busiest of days (3,000 clips, one camera
// roll a camera for the whole day):
//  (a) search: the slate search row's five criteria (slate text, camera, status, lens, take complete) and
//      Search pressed, until the slate tables list the matches, against a raw joined SELECT that tests the
//      same criteria in SQL into a QStandardItemModel of the same 45 texts; measured again on a day of 1,008
//      clips (84 slates) of the same production, so that a figure that grows with the day shows; and on
//      both days with a sixth criterion (sound roll S2, the slates 40 to 79 of either day), which finds the
//      same 13 clips on both, so that a search's cost is weighed against the day's size alone;
//  (b) carry: a new camera roll typed on row 1, carried to the 1,000 clips of camera A, against raw per-row
//      UPDATEs, each with its change-log row, in one transaction.
// Usage: bench_day_log_edits [rounds]   (best of 5 by default; each measure and its baseline run in turn)
// Prints each figure, then "ratio search-1000 X", "ratio search-3000 X", "ratio search X" (the busiest day's
// again), "ratio search-3000-over-1000 X" (the search's ratio on the busiest day over its ratio on the
// smaller one, each with the six criteria that find the same clips on both days) and "ratio carry X".

#include "BenchBusyDay.h"
#include "BenchTiming.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Records.h"
#include "shootdays/ShootDayClipRowsModel.h"
#include "shootdays/ShootDayListPane.h"
#include "shootdays/ShootDayLogPane.h"
#include "shootdays/ShootDaysViewController.h"
#include "shot/TakeTableModel.h"
#include "support/ProductionBuilder.h"
#include "ui/GuardedApplication.h"
#include "ui/ProductionDocument.h"

#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>

namespace {

const std::string rawSearchSql =
    std::string(busyDayLogSelect) +
    "WHERE s.DeletedFlag = 0 AND s.StripBoardDayUUID = ? AND s.ShotType <> 'Wild Track' "
    "AND s.Slates LIKE '%A%' AND m.CameraTypeUUID = ? AND c.ClipStatus LIKE '%Circle%' "
    "AND cs.Lens LIKE '%32%' AND c.TakeComplete = 1 "
    "ORDER BY c.StartDateTime";
// The same, with the sound roll besides: on either day the slates 40 to 79.
const std::string rawSameSizeSql =
    std::string(busyDayLogSelect) +
    "WHERE s.DeletedFlag = 0 AND s.StripBoardDayUUID = ? AND s.ShotType <> 'Wild "
    "Track' AND s.Slates LIKE '%A%' AND m.CameraTypeUUID = ? AND c.ClipStatus "
    "LIKE '%Circle%' AND cs.Lens LIKE '%32%' AND c.TakeComplete = 1 AND "
    "c.SoundRoll LIKE '%S2%' ORDER BY c.StartDateTime";

void bindText(sqlite3_stmt *st, int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(st, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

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
    const BusyDay busy = makeBusyDay(builder, 250);
    const BusyDay smaller = makeBusyDay(builder, 84, 84, 2, &busy);
    sqlite3 *h = production->database()->handle();

    ShootDaysViewController vc(nullptr, production);
    vc.view()->resize(1300, 700);
    vc.configure();
    vc.listPane().refreshShootDays();
    vc.view()->show();
    vc.tbTabs->setCurrentIndex(vc.indexOfTab(QStringLiteral("slatesTab")));
    QCoreApplication::processEvents();
    auto *model = vc.slatesModel();
    const auto column = [&](const char *identifier) {
        return model->index(0, ShootDayClipRowsModel::columnOf(QString::fromLatin1(identifier)));
    };

    // (a) the search row's criteria, and the same in SQL, on a day
    const QString cameraA = production->cameraTypeForTitle(QStringLiteral("A"))->cameraTypeUUID();
    const auto fillCriteria = [&](bool sameSize) {
        model->setData(column("openShot"), QStringLiteral("A"));
        if (sameSize)
            model->setData(column("soundRoll"), QStringLiteral("S2"));
        model->setData(column("cameraTypeDescription"), 1); // A, after the blank item
        model->setData(column("clipStatus"), 1);            // Circle
        model->setData(column("lens"), QStringLiteral("32"));
        model->setData(column("takeComplete"), Qt::Checked, Qt::CheckStateRole);
    };
    const int columns = int(ShootDayClipRowsModel::columnIdentifiers().size());
    std::unique_ptr<QStandardItemModel> plain;
    QTableView plainFixed, plainScrolling;
    struct Search {
        double searched = -1, searchedRaw = -1;
        qsizetype found = 0;
        int rawFound = 0;
    };
    const auto measureSearch = [&](const std::shared_ptr<StripBoardDay> &day, bool sameSize) {
        vc.setCurrentlyEditingShootDay(day);
        QCoreApplication::processEvents();
        vc.searchSlatesChanged();
        const QString search =
            model->index(0, ShootDayClipRowsModel::columnOf(QStringLiteral("shotSettings")))
                .data(TakeTableModel::CellIdentifierRole)
                .toString();
        const QByteArray dayKey = day->stripBoardDayUUID().toUtf8();
        Search result;
        std::tie(result.searched, result.searchedRaw) = bestOfInTurn(
            rounds,
            [&] {
                fillCriteria(sameSize);
                vc.modifyCompleteClipSettings(search);
                result.found = vc.shots().size();
                return result.found > 0;
            },
            [&] {
                plainFixed.setModel(nullptr);
                plainScrolling.setModel(nullptr);
                sqlite3_stmt *st = nullptr;
                sqlite3_prepare_v2(h, (sameSize ? rawSameSizeSql : rawSearchSql).c_str(), -1, &st, nullptr);
                sqlite3_bind_text(st, 1, dayKey.constData(), int(dayKey.size()), SQLITE_STATIC);
                bindText(st, 2, cameraA);
                plain = plainLogRows(st, columns);
                plainFixed.setModel(plain.get());
                plainScrolling.setModel(plain.get());
                return plain->rowCount() > 1;
            });
        result.rawFound = plain ? plain->rowCount() - 1 : 0;
        vc.clearSearchCriteria();
        vc.searchSlatesChanged();
        return result;
    };
    const Search small = measureSearch(smaller.day, false);
    const Search large = measureSearch(busy.day, false);
    const Search smallSameSize = measureSearch(smaller.day, true);
    const Search largeSameSize = measureSearch(busy.day, true);
    const auto [searched, searchedRaw, found, rawFound] = large;

    // (b) a roll typed on row 1, carried to camera A's 1,000 clips
    const QModelIndex roll = model->index(1, ShootDayClipRowsModel::columnOf(QStringLiteral("cameraRoll")));
    QStringList clipsOfA;
    for (const auto &c : vc.shots())
        if (c->camera && c->camera->cameraTypeUUID() == cameraA && c->clip)
            clipsOfA << c->clip->clipUUID();
    int edits = 0;
    const auto [carry, carryRaw] = bestOfInTurn(
        rounds, [&] { return model->setData(roll, QStringLiteral("A%1").arg(500 + ++edits)); },
        [&] {
            sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_stmt *update = nullptr, *log = nullptr;
            sqlite3_prepare_v2(h, "UPDATE tblClip SET CameraRollUUID = ? WHERE ClipUUID = ?", -1, &update,
                               nullptr);
            sqlite3_prepare_v2(h,
                               "INSERT INTO tblDataChangeLog (ChangeType, TableName, RecordUUID, ColumnName, "
                               "DeleteGroupUUID, UTFDateTime, BatchUUID, ServerBatchID) VALUES ('U', "
                               "'tblClip', ?, 'CameraRollUUID', '', ?, '', 0)",
                               -1, &log, nullptr);
            const QString rollUUID = Record::newUUID();
            const QString now =
                QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            bool ok = true;
            for (const QString &clip : std::as_const(clipsOfA)) {
                bindText(log, 1, clip);
                bindText(log, 2, now);
                ok = ok && sqlite3_step(log) == SQLITE_DONE;
                sqlite3_reset(log);
                bindText(update, 1, rollUUID);
                bindText(update, 2, clip);
                ok = ok && sqlite3_step(update) == SQLITE_DONE;
                sqlite3_reset(update);
            }
            sqlite3_finalize(update);
            sqlite3_finalize(log);
            return sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
        });
    // The clips showing the roll typed last (the raw runs write the file behind the records' backs).
    qint64 carried = 0;
    for (const auto &c : vc.shots())
        carried += c->cameraRoll && c->cameraRoll->rollNumber() == QStringLiteral("A%1").arg(500 + edits);

    std::printf("day of 1,008 clips: search with five criteria, %lld clips found: %.2f ms\n",
                static_cast<long long>(small.found), small.searched);
    std::printf("day of 1,008 clips: raw joined SELECT of the same criteria, %d rows: %.2f ms\n",
                small.rawFound, small.searchedRaw);
    std::printf("search with five criteria, %lld clips found: %.2f ms\n", static_cast<long long>(found),
                searched);
    std::printf("raw joined SELECT of the same criteria, %d rows: %.2f ms\n", rawFound, searchedRaw);
    for (const auto &[what, measured] :
         {std::pair{"day of 1,008 clips", &smallSameSize}, std::pair{"day of 3,000 clips", &largeSameSize}})
        std::printf("%s: search with six criteria, %lld clips found: %.2f ms; raw SELECT, %d rows: %.2f ms\n",
                    what, static_cast<long long>(measured->found), measured->searched, measured->rawFound,
                    measured->searchedRaw);
    std::printf("a roll typed on row 1, carried to %lld clips: %.2f ms\n", static_cast<long long>(carried),
                carry);
    std::printf("raw UPDATEs with change-log rows of %lld clips: %.2f ms\n",
                static_cast<long long>(clipsOfA.size()), carryRaw);
    const auto ratio = [](double a, double b) { return a < 0 || b <= 0 ? -1.0 : a / b; };
    const double searchSmall = ratio(small.searched, small.searchedRaw),
                 searchLarge = ratio(searched, searchedRaw);
    printRatio("search-1000", searchSmall, 1.5);
    printRatio("search-3000", searchLarge, 1.5);
    printRatio("search", searchLarge, 1.5);
    printRatio("search-3000-over-1000",
               ratio(ratio(largeSameSize.searched, largeSameSize.searchedRaw),
                     ratio(smallSameSize.searched, smallSameSize.searchedRaw)),
               1.1);
    printRatio("carry", ratio(carry, carryRaw), 1.5);
    return searched < 0 || carry < 0 || found != rawFound || small.found != small.rawFound ||
                   smallSameSize.found != smallSameSize.rawFound ||
                   largeSameSize.found != largeSameSize.rawFound || smallSameSize.found != largeSameSize.found
               ? 1
               : 0;
}
