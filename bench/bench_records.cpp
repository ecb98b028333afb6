// Record store throughput: 10,000 script parts inserted in one transaction (with their change-log rows), then
// the 500 parts of one scene read back by their SceneUUID, cold (nothing held) and warm (all 500 held).

#include "platform/data/Production.h"
#include "platform/data/SchedulingDatabaseTables.h"
#include "platform/data/records/ScriptPart.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kScenes = 20;
constexpr int kPartsPerScene = 500;

struct Store {
    TempDir dir;
    std::shared_ptr<Database> db;
    std::shared_ptr<Production> production;
    QStringList sceneUUIDs;

    Store()
    {
        db = Database::open(dir.filePath(QStringLiteral("bench.korvaneqx")));
        SchedulingDatabaseTables::verifyTablesInDatabase(*db);
        production = std::make_shared<Production>();
        production->insertIntoDatabase(db, true);
        for (int i = 0; i < kScenes; ++i)
            sceneUUIDs << Record::newUUID();
    }

    void insertAll()
    {
        Transaction transaction(*db);
        for (int i = 0; i < kScenes * kPartsPerScene; ++i) {
            auto part = std::make_shared<ScriptPart>();
            part->setProductionUUID(production->productionUUID());
            part->setSceneUUID(sceneUUIDs.at(i % kScenes));
            part->setPageOrder(i);
            part->setPartType(2);
            part->setScriptText(
                QStringLiteral("He walks to the window and looks out at the rain, line %1.").arg(i));
            part->insertIntoDatabase(db, true);
        }
        transaction.commit();
    }
};

void BM_Insert10000InOneTransaction(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Store store;
        state.ResumeTiming();
        store.insertAll();
    }
    state.SetItemsProcessed(state.iterations() * kScenes * kPartsPerScene);
}
BENCHMARK(BM_Insert10000InOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Read500BySceneUUIDCold(benchmark::State &state)
{
    Store store;
    store.insertAll();
    for (auto _ : state) {
        RecordList<ScriptPart> parts;
        store.production->retainScriptPartsForSceneUUID(parts, store.sceneUUIDs.at(7));
        if (parts.size() != kPartsPerScene)
            state.SkipWithError("wrong count");
        store.production->releaseScriptPartsAlsoDeleting(parts, false);
    }
    state.SetItemsProcessed(state.iterations() * kPartsPerScene);
}
BENCHMARK(BM_Read500BySceneUUIDCold)->Unit(benchmark::kMicrosecond);

void BM_Read500BySceneUUIDWarm(benchmark::State &state)
{
    Store store;
    store.insertAll();
    RecordList<ScriptPart> held;
    store.production->retainScriptPartsForSceneUUID(held, store.sceneUUIDs.at(7));
    for (auto _ : state) {
        RecordList<ScriptPart> parts;
        store.production->retainScriptPartsForSceneUUID(parts, store.sceneUUIDs.at(7));
        store.production->releaseScriptPartsAlsoDeleting(parts, false);
    }
    state.SetItemsProcessed(state.iterations() * kPartsPerScene);
}
BENCHMARK(BM_Read500BySceneUUIDWarm)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
