// The main window's scene list beside raw SQLite, measured in one run, on a production of 2,000 current
// scenes (4 script parts each, a third credited to a shoot day, a tenth with shots):
//  (a) building the current list (displaySceneList 1) until the model has given every column of the first 60
//      rows, statistics included, against a raw SELECT of those tblScene rows with a plain QStandardItemModel
//      filled with the same columns;
//  (b) a script-text search matching about 5% of the scenes, against a raw SELECT of the matching parts
//      (instr(lower(ScriptText), lower(?))).
// Usage: bench_scene_lists [repetitions]   (medians; 9 by default)
// The list is built twice per repetition: after a write to the file (the totals are worked out anew) and
// again with nothing changed (the totals are kept).
// Prints each figure (the totals panel's share of the list too), then one line per ratio ("ratio list 1.40").

#include "BenchDocumentSetting.h"
#include "BenchScenes.h"
#include "BenchTiming.h"
#include "app/Document.h"
#include "app/DocumentController.h"
#include "app/MainWindow.h"
#include "app/SceneListModel.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/records/SceneCredited.h"
#include "platform/data/records/SceneLocation.h"
#include "platform/data/records/ScriptRevision.h"
#include "support/ProductionBuilder.h"
#include "support/ScriptedModalRunner.h"
#include "support/StubAppServices.h"
#include "ui/GuardedApplication.h"

#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTableView>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr int kScenes = 2000;
constexpr int kRows = 60;
const QString kAccount = QStringLiteral("bbbbbbbb-0000-4000-8000-000000000002");

// Every column of the first rows, as the view asks for them.
void readFirstRows(QAbstractItemModel *model)
{
    const int rows = std::min(kRows, model->rowCount());
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            (void)model->data(index, Qt::DisplayRole);
            (void)model->data(index, Qt::BackgroundRole);
        }
}

void buildProduction(ProductionBuilder &b)
{
    Transaction transaction(*b.db());
    auto revision = b.insert<ScriptRevision>([](ScriptRevision &r) {
        r.setEpisodeUUID(QString());
        r.setTitle(QStringLiteral("White"));
        r.setImportOrder(1);
    });
    auto location = b.insert<SceneLocation>([](SceneLocation &l) { l.setTitle(QStringLiteral("BARN")); });
    auto day = b.addShootDay(1);
    for (int i = 1; i <= kScenes; ++i) {
        auto scene = addBenchScene(b, i, *revision, *location, QStringLiteral("INT. BARN - DAY %1").arg(i),
                                   [&](Scene &s) { s.setEstimatedRunningTime(60 + i % 90); });
        for (int p = 0; p < 4; ++p) {
            // About one scene in twenty mentions the lantern.
            const QString text =
                (p == 2 && i % 20 == 0)
                    ? QStringLiteral("She lifts the Lantern and looks into the dark, %1.").arg(i)
                    : QStringLiteral("He walks to the window and looks out at the rain, %1.").arg(i);
            b.addScriptPart(scene, p == 0 ? 1 : 2, text);
        }
        if (i % 3 == 0) {
            b.insert<SceneCredited>([&](SceneCredited &c) {
                c.setSceneUUID(scene->sceneUUID());
                c.setStripBoardDayUUID(day->stripBoardDayUUID());
                c.setEighthsCredited(scene->scriptedEighths());
                c.setSecondsCredited(scene->estimatedRunningTime());
                c.setFullyCreditedThisDay(true);
            });
            scene->setTotalEighthsCredited(scene->scriptedEighths());
            scene->setTotalSecondsCredited(scene->estimatedRunningTime());
            scene->setStripBoardDayCreditedUUID(day->stripBoardDayUUID());
            scene->save();
        }
        if (i % 10 == 0)
            b.addShot(scene, day, QString::number(i) + "A");
    }
    transaction.commit();
}

// The raw form of (a): the first rows of tblScene by running order, into a plain item model.
void rawList(sqlite3 *db, QStandardItemModel &model, int columns)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(
        db,
        "SELECT SceneNumber, SceneHeading, ScriptRevisionUUID, SceneLocationUUID, IntExtUUID, "
        "DayNightUUID, Act, ScriptDay, ScriptedEighths, TotalEighthsCredited, "
        "StripBoardDayCreditedUUID, EstimatedRunningTime, TotalSecondsCredited, Slug, IncludedFlag "
        "FROM tblScene WHERE CurrentVersionFlag = 1 ORDER BY SortOrder",
        -1, &st, nullptr);
    model.clear();
    model.setColumnCount(columns);
    int row = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        QList<QStandardItem *> items;
        for (int c = 0; c < columns; ++c)
            items << new QStandardItem(
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c % 15))));
        model.appendRow(items);
        if (++row >= kRows)
            break;
    }
    sqlite3_finalize(st);
    readFirstRows(&model);
}

int rawSearch(sqlite3 *db, const char *needle)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(
        db,
        "SELECT p.ScriptPartUUID, p.SceneUUID, p.ScriptText FROM tblScriptPart p JOIN tblScene s "
        "ON s.SceneUUID = p.SceneUUID WHERE s.CurrentVersionFlag = 1 "
        "AND instr(lower(p.ScriptText), lower(?1)) > 0",
        -1, &st, nullptr);
    sqlite3_bind_text(st, 1, needle, -1, SQLITE_TRANSIENT);
    int n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        (void)QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 2)));
        ++n;
    }
    sqlite3_finalize(st);
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    BenchDocumentSetting setting(kAccount);

    auto builder = std::make_unique<ProductionBuilder>(QStringLiteral("Bench.korvaneqx"), kAccount);
    buildProduction(*builder);
    const QString path = builder->path();
    Document *document = openBuiltProduction(*builder);
    if (!document)
        return 1;
    SceneListModel *details = document->modelForTable(document->mainWindow()->tvDetails);
    SceneListModel *numbers = document->modelForTable(document->mainWindow()->tvScenesCurrentScenes);
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    QStandardItemModel plain;

    std::vector<double> list, listChanged, listRaw, search, searchRaw, totals, totalsKept;
    int matches = 0, rawMatches = 0;
    // A write to the file between builds, so that the totals are worked out anew.
    auto touchFile = [&](int r) {
        document->currentProduction()->setSettingValueForKey(QString::number(r),
                                                             QStringLiteral("BenchTouch"));
    };
    auto buildList = [&] {
        document->displaySceneList(1);
        readFirstRows(numbers);
        readFirstRows(details);
    };
    for (int r = 0; r < repetitions; ++r) {
        touchFile(r);
        listChanged.push_back(timeMs(buildList));
        // Built again with nothing changed in between (a tab or episode chosen again, a search cleared).
        list.push_back(timeMs(buildList));
        listRaw.push_back(timeMs([&] { rawList(raw, plain, details->columnCount() + 1); }));
        search.push_back(timeMs([&] {
            RecordList<Scene> found;
            document->currentProduction()->retainCurrentScenesSearchInScenesOrSearchInScriptTextForApp(
                found, QString(), QStringLiteral("lantern"), QStringLiteral("KORVANE"));
            matches = int(found.size());
            document->currentProduction()->releaseScenesAlsoDeleting(found, false);
        }));
        searchRaw.push_back(timeMs([&] { rawMatches = rawSearch(raw, "lantern"); }));
        // The totals alone, worked out after a change and kept when asked again.
        touchFile(-1 - r);
        totals.push_back(timeMs([&] { document->fillStatistics(); }));
        totalsKept.push_back(timeMs([&] { document->fillStatistics(); }));
    }
    std::printf("scenes %d, rows read %d, search matches %d (raw %d)\n", kScenes, kRows, matches, rawMatches);
    std::printf("list %.2f ms (after a change %.2f ms), raw list %.2f ms\n", median(list),
                median(listChanged), median(listRaw));
    std::printf("search %.2f ms, raw search %.2f ms\n", median(search), median(searchRaw));
    std::printf("totals %.2f ms worked out, %.2f ms kept (within the list)\n", median(totals),
                median(totalsKept));
    printRatio("list", median(list) / median(listRaw), 1.5);
    printRatio("list after a change", median(listChanged) / median(listRaw), 1.5);
    printRatio("search", median(search) / median(searchRaw), 1.5);
    sqlite3_close(raw);
    DocumentController::sharedDocumentController().closeAllDocuments();
    AppServices::setShared(nullptr);
    return 0;
}
