// The scene window beside raw SQLite and plain widgets, measured in one run:
//  (a) opening a window on a 6-page scene (90 parts: action, speeches and a side-by-side pair) and laying out
//      its script view, against a raw SELECT of those parts into as many plain Courier 12 QTextEdits fitted
//      to their text;
//  (b) in a production of 2,000 scenes, opening a scene and stepping Next then Previous, against a raw
//      SELECT of the 2,000 scene rows into a plain table model.
// Both are measured in a production of 1,008 clips and again in one of 3,000 (slates of four takes on three
// cameras, the three scenes stepped through holding one slate each, the rest in the first scene), so that a
// figure that grows with the production's clips shows.
// Usage: bench_scene_window [repetitions]   (medians; 9 by default; BENCH_PROFILE_STEP=1000 or 3000 steps
// only, `repetitions` times, in the production of that many clips, for a profiler)
// Prints each figure, then one line per ratio: "ratio open-1000 X", "ratio step-1000 X", "ratio open-3000 X",
// "ratio step-3000 X", "ratio open X" and "ratio step X" (the larger production's again), and
// "ratio step-3000-over-1000 X", the step's ratio at 3,000 clips over its ratio at 1,000.

#include "BenchBusyDay.h"
#include "BenchDocumentSetting.h"
#include "BenchScenes.h"
#include "BenchTiming.h"
#include "app/Document.h"
#include "app/DocumentController.h"
#include "app/MainWindow.h"
#include "lining/SceneScriptViewController.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/SceneLocation.h"
#include "platform/data/records/ScriptRevision.h"
#include "scenes/SceneWindowController.h"
#include "support/ProductionBuilder.h"
#include "support/ScriptedModalRunner.h"
#include "support/StubAppServices.h"
#include "ui/GuardedApplication.h"

#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTextEdit>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr int kScenes = 2000;
constexpr int kParts = 90;
const QString kAccount = QStringLiteral("bbbbbbbb-0000-4000-8000-000000000003");

QString buildScenes(ProductionBuilder &b);

// The scene the step opens, and the two beside it.
constexpr int kSteppedScene = kScenes / 3;

// A production of kScenes scenes of 4 parts each, and scene 1000 long: 6 pages of 15 parts; with `slates`
// slates of 12 clips, one in each scene stepped through and the rest in the first scene.
QString buildProduction(ProductionBuilder &b, int slates)
{
    const QString longScene = buildScenes(b);
    BusyDay rest;
    {
        RecordList<Scene> scenes;
        b.production()->retainScenesCurrentForEpisodeUUID(scenes, b.episodeUUID());
        std::stable_sort(scenes.begin(), scenes.end(), sortBySortOrder<Scene>);
        rest.scene = scenes.value(0);
        for (const char *title : {"A", "B", "C"})
            rest.types << b.addCameraType(QString::fromLatin1(title), qint64(rest.types.size()) + 1);
        qint64 day = 1;
        for (int i = kSteppedScene - 1; i <= kSteppedScene + 1; ++i) {
            BusyDay stepped = rest;
            stepped.scene = scenes.value(i);
            makeBusyDay(b, 50, 1, day++, &stepped);
        }
        makeBusyDay(b, 50, slates - 3, day, &rest);
        b.production()->releaseScenesAlsoDeleting(scenes, false);
    }
    return longScene;
}

// The scenes and their script parts.
QString buildScenes(ProductionBuilder &b)
{
    Transaction transaction(*b.db());
    auto revision = b.insert<ScriptRevision>([](ScriptRevision &r) {
        r.setTitle(QStringLiteral("White"));
        r.setImportOrder(1);
    });
    auto location = b.insert<SceneLocation>([](SceneLocation &l) { l.setTitle(QStringLiteral("BARN")); });
    QString longScene;
    for (int i = 1; i <= kScenes; ++i) {
        auto scene = addBenchScene(b, i, *revision, *location, QStringLiteral("INT. BARN - DAY"));
        const int parts = i == kScenes / 2 ? kParts : 4;
        if (parts == kParts)
            longScene = scene->sceneUUID();
        for (int p = 0; p < parts; ++p) {
            const qint64 type = p == 0 ? 1 : (p == 40 || p == 41) ? 5 : (p % 3 == 0 ? 3 : 2);
            auto part = b.addScriptPart(
                scene, type,
                type == 2
                    ? QStringLiteral("He walks to the window and looks out at the rain over the yard, "
                                     "where the lantern swings on its hook, %1.")
                          .arg(p)
                    : QStringLiteral("I told you we'd be late. The road was out past the creek, %1.").arg(p));
            if (type == 3 || type == 5)
                part->setCharacter(p % 2 ? QStringLiteral("MARA") : QStringLiteral("DALE"));
            part->setPageNumber(QString::number(10 + p / 15));
            part->save();
        }
    }
    transaction.commit();
    return longScene;
}

// The raw form of (a): the scene's parts into fitted plain text edits, deleted again after.
void rawScript(sqlite3 *db, const QString &sceneUUID, QWidget &host)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT ScriptText, Character, PartType FROM tblScriptPart WHERE SceneUUID = ?1 AND "
                       "DeletedFlag = 0 ORDER BY PageOrder",
                       -1, &st, nullptr);
    const QByteArray uuid = sceneUUID.toUtf8();
    sqlite3_bind_text(st, 1, uuid.constData(), -1, SQLITE_TRANSIENT);
    QFont font(QStringLiteral("Courier"));
    font.setPixelSize(12);
    int y = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        auto *edit = new QTextEdit(&host);
        edit->setFont(font);
        edit->setReadOnly(true);
        edit->setFrameShape(QFrame::NoFrame);
        edit->setPlainText(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))));
        edit->document()->setDocumentMargin(0);
        edit->setGeometry(10, y, 442, 1);
        edit->document()->setTextWidth(442);
        const int height = int(edit->document()->size().height()) + 12;
        edit->resize(442, height);
        edit->show();
        y += height;
    }
    sqlite3_finalize(st);
    host.resize(494, y + 10);
    // Gone again within the round, as the window's are: edits kept to the next round would stand in the
    // memory the window's open takes next, which it would then take from the system.
    qDeleteAll(host.findChildren<QTextEdit *>(Qt::FindDirectChildrenOnly));
}

void rawScenes(sqlite3 *db, QStandardItemModel &model)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(
        db,
        "SELECT SceneNumber, SceneHeading, ScriptPageNumber, ScriptedEighths, SceneLocationUUID, "
        "ScriptDay FROM tblScene WHERE CurrentVersionFlag = 1 AND DeletedFlag = 0 ORDER BY "
        "SortOrder",
        -1, &st, nullptr);
    model.clear();
    model.setColumnCount(6);
    while (sqlite3_step(st) == SQLITE_ROW) {
        QList<QStandardItem *> items;
        for (int c = 0; c < 6; ++c)
            items << new QStandardItem(
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c))));
        model.appendRow(items);
    }
    sqlite3_finalize(st);
}

// The figures of one production.
struct Figures {
    double open = -1, openRaw = -1, step = -1, stepRaw = -1;
    int views = 0;
};

// Builds a production of that many slates, opens it as the user does and measures (a) and (b) in it, each
// beside its raw form, `repetitions` times; with `profileOnly`, steps only, for a profiler. Closes the
// production after.
Figures measureProduction(int slates, int repetitions, bool profileOnly)
{
    Figures figures;
    auto builder = std::make_unique<ProductionBuilder>(QStringLiteral("Bench.korvaneqx"), kAccount);
    const QString longScene = buildProduction(*builder, slates);
    const QString path = builder->path();
    Document *document = openBuiltProduction(*builder);
    if (!document)
        return figures;
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    QWidget host;
    QStandardItemModel plain;
    const auto openWindow = [&](const QString &uuid) {
        auto *window = new SceneWindowController(QStringLiteral("SceneWindowController"), false, document);
        window->setScene(document->currentProduction()->getSceneForUUID(uuid));
        return window;
    };
    const auto stepOnce = [&] {
        SceneWindowController *window = openWindow(document->scenes().value(kSteppedScene)->sceneUUID());
        window->sceneNext(nullptr);
        window->scenePrevious(nullptr);
        window->close();
        delete window;
        // What the window left to the event loop to delete goes too, as it would after a click.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };

    std::vector<double> open, openRaw, step, stepRaw;
    for (int r = 0; r < repetitions; ++r) {
        if (profileOnly) {
            timeMs(stepOnce);
            continue;
        }
        open.push_back(timeMs([&] {
            SceneWindowController *window = openWindow(longScene);
            figures.views = int(window->sceneScriptViewController()->scriptTextViews().size());
            window->close();
            delete window;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }));
        openRaw.push_back(timeMs([&] { rawScript(raw, longScene, host); }));
        step.push_back(timeMs(stepOnce));
        stepRaw.push_back(timeMs([&] { rawScenes(raw, plain); }));
    }
    if (!profileOnly) {
        figures.open = median(open);
        figures.openRaw = median(openRaw);
        figures.step = median(step);
        figures.stepRaw = median(stepRaw);
    }
    sqlite3_close(raw);
    DocumentController::sharedDocumentController().closeAllDocuments();
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    BenchDocumentSetting setting(kAccount);

    // Slates of 12 clips: 1,008 and 3,000 clips.
    constexpr int kSmall = 84, kLarge = 250;
    if (qEnvironmentVariableIsSet("BENCH_PROFILE_STEP")) {
        measureProduction(qgetenv("BENCH_PROFILE_STEP") == "1000" ? kSmall : kLarge, repetitions, true);
        AppServices::setShared(nullptr);
        return 0;
    }
    const Figures small = measureProduction(kSmall, repetitions, false);
    const Figures large = measureProduction(kLarge, repetitions, false);
    AppServices::setShared(nullptr);
    std::printf("script views %d (parts %d), scenes %d\n", large.views, kParts, kScenes);
    for (const auto &[clips, f] : {std::pair{1008, small}, std::pair{3000, large}}) {
        std::printf("%d clips: open %.2f ms, raw open %.2f ms\n", clips, f.open, f.openRaw);
        std::printf("%d clips: step %.2f ms, raw step %.2f ms\n", clips, f.step, f.stepRaw);
    }
    const auto ratio = [](double a, double b) { return a < 0 || b <= 0 ? -1.0 : a / b; };
    const double stepSmall = ratio(small.step, small.stepRaw), stepLarge = ratio(large.step, large.stepRaw);
    printRatio("open-1000", ratio(small.open, small.openRaw), 1.5);
    printRatio("step-1000", stepSmall, 1.5);
    printRatio("open-3000", ratio(large.open, large.openRaw), 1.5);
    printRatio("step-3000", stepLarge, 1.5);
    printRatio("open", ratio(large.open, large.openRaw), 1.5);
    printRatio("step", stepLarge, 1.5);
    printRatio("step-3000-over-1000", ratio(stepLarge, stepSmall), 1.1);
    return large.views == kParts && small.views == kParts ? 0 : 1;
}
