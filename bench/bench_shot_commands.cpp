// Adding a scene to a shot beside raw SQLite, measured in one run: the scene is covered by 100 other slates
// of 10 takes on 2 cameras, so the add refills the other-slates table with their 2,000 rows (the link
// written, the script pane rebuilt, both other-shot tables refilled), against the same link and its
// change-log row written by raw INSERTs in one transaction through the window's connection (as durable as
// the add's) and one raw joined SELECT of those 2,000 rows into a plain QTableView laid out; the two run in
// turns. Usage: bench_shot_commands [repetitions]
// (medians; 15 by default). Prints each figure, then the median of the pairs' ratios ("ratio
// add-scene 1.40").

#include "BenchRawTable.h"
#include "BenchTiming.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/Records.h"
#include "shot/ShotWindowController.h"
#include "support/ProductionBuilder.h"
#include "support/ScriptedModalRunner.h"
#include "ui/GuardedApplication.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    ModalRunner::install(std::make_unique<FirstButtonModalRunner>());

    ProductionBuilder b;
    b.signInFirstParticipant();
    auto day = b.addShootDay(1);
    QList<std::shared_ptr<CameraType>> types;
    for (int i = 0; i < 2; ++i)
        types << b.addCameraType(QStringLiteral("AB").mid(i, 1), i + 1);
    auto own = b.addScene(QStringLiteral("11"));
    b.addScriptPart(own, 2, QStringLiteral("The ferry leaves the harbour."));
    auto covered = b.addScene(QStringLiteral("12"));
    b.addScriptPart(covered, 1, QStringLiteral("INT. FERRY - NIGHT"));
    b.addScriptPart(covered, 2, QStringLiteral("Rain hammers the deck."));
    {
        Transaction tx(*b.db(), Transaction::Kind::Immediate);
        for (int s = 0; s < 100; ++s) {
            auto shot = b.addShot(covered, day, QStringLiteral("%1A").arg(100 + s));
            QList<std::shared_ptr<CameraSetting>> settings;
            for (const auto &type : std::as_const(types)) {
                auto camera = b.insert<Camera>([&](Camera &c) {
                    c.setShotUUID(shot->shotUUID());
                    c.setCameraTypeUUID(type->cameraTypeUUID());
                    c.setCameraTypeTitle(type->title());
                });
                settings << b.insert<CameraSetting>(
                    [&](CameraSetting &cs) { cs.setCameraUUID(camera->cameraUUID()); });
            }
            for (int t = 1; t <= 10; ++t) {
                auto take = b.addTake(shot, t);
                for (const auto &setting : std::as_const(settings)) {
                    auto link = b.insert<TakeCameraSetting>([&](TakeCameraSetting &l) {
                        l.setTakeUUID(take->takeUUID());
                        l.setCameraSettingUUID(setting->cameraSettingUUID());
                    });
                    b.insert<Clip>([&](Clip &c) {
                        c.setTakeUUID(take->takeUUID());
                        c.setTakeCameraSettingUUID(link->takeCameraSettingUUID());
                        c.setClipStatus(QStringLiteral("Active"));
                        c.setClipNumber(QString::number(s * 10 + t));
                        c.setStartDateTime(take->startDateTime());
                    });
                }
            }
        }
        tx.commit();
    }

    ShotWindowController w(QStringLiteral("ShotWindowController"), nullptr, b.production(), QString(), day,
                           ShotWindowController::SlateShot);
    w.addSceneToShot(own);
    w.addCameraLineCopyingTakes(false);
    w.window()->resize(1280, 800);

    // The raw side: the link and its change-log row in one transaction, then the same 2,000 rows by one
    // joined SELECT into a plain model and table, laid out. The link is taken out again after (not timed).
    Database &db = *b.db();
    int links = 0;
    auto rawSelect = [&] {
        const QString linkUUID = QStringLiteral("bench-link-%1").arg(++links);
        QElapsedTimer t;
        t.start();
        db.execute(QStringLiteral("BEGIN IMMEDIATE"));
        db.execute(
            QStringLiteral("INSERT INTO tblShotScene (ShotSceneUUID, DeletedFlag, ProductionUUID, ShotUUID, "
                           "SceneUUID, ShotOrder) VALUES (?, 0, ?, ?, ?, 2)"),
            {linkUUID, b.production()->productionUUID(), w.currentShot()->shotUUID(), covered->sceneUUID()});
        db.execute(
            QStringLiteral("INSERT INTO tblDataChangeLog (ChangeType, TableName, RecordUUID, ColumnName, "
                           "DeleteGroupUUID, UTFDateTime, BatchUUID, ServerBatchID) VALUES ('I', "
                           "'tblShotScene', ?, '', '', ?, '', 0)"),
            {linkUUID, QDateTime::currentDateTimeUtc().toString(Qt::ISODate)});
        db.execute(QStringLiteral("COMMIT"));
        QStandardItemModel model;
        Statement st = db.prepare(QStringLiteral(
            "SELECT s.Slates, t.TakeNumber, m.CameraTypeTitle, c.ClipNumber, c.StartDateTime, c.EndDateTime, "
            "c.RecordedTime, c.TimecodeIn, c.TimecodeOut, c.ClipStatus, c.SoundRoll FROM tblShot s JOIN "
            "tblTake t "
            "ON t.ShotUUID = s.ShotUUID AND t.DeletedFlag = 0 JOIN tblTakeCameraSetting l ON l.TakeUUID = "
            "t.TakeUUID AND l.DeletedFlag = 0 JOIN tblCameraSetting cs ON cs.CameraSettingUUID = "
            "l.CameraSettingUUID JOIN tblCamera m ON m.CameraUUID = cs.CameraUUID JOIN tblClip c ON "
            "c.TakeCameraSettingUUID = l.TakeCameraSettingUUID AND c.DeletedFlag = 0 WHERE s.DeletedFlag = 0 "
            "AND "
            "s.ShotUUID IN (SELECT ShotUUID FROM tblShotScene WHERE DeletedFlag = 0 AND SceneUUID = ?) AND "
            "s.ShotUUID <> ? ORDER BY s.rowid, t.TakeNumber, m.rowid"));
        st.bindText(1, covered->sceneUUID());
        st.bindText(2, w.currentShot()->shotUUID());
        const int row = fillRawTable(st, model, 11);
        QTableView view;
        view.setModel(&model);
        view.verticalHeader()->setDefaultSectionSize(22);
        view.resize(1280, 800);
        view.show();
        const double ms = msSince(t);
        db.execute(QStringLiteral("DELETE FROM tblShotScene WHERE ShotSceneUUID = ?"), {linkUUID});
        if (row != 2000)
            std::printf("raw rows %d (expected 2000)\n", row);
        return ms;
    };
    qsizetype rows = 0;
    auto addScene = [&] {
        QElapsedTimer t;
        t.start();
        w.addSceneToShot(covered);
        const double ms = msSince(t);
        rows = w.otherSlates().size();
        w.lstScenesInShot->clearSelection();
        w.lstScenesInShot->selectRow(1);
        w.sceneRemove(); // back to the one scene for the next round (not timed)
        return ms;
    };
    addScene(); // warm-up: statements prepared, caches filled on both sides
    rawSelect();

    // The two sides run in turns, the first of each pair alternating, so that a change in the machine's load
    // falls on both alike; each pair gives a ratio.
    std::vector<double> window, raw, ratios;
    for (int i = 0; i < repetitions; ++i) {
        double add = 0, select = 0;
        if (i % 2 == 0) {
            add = addScene();
            select = rawSelect();
        } else {
            select = rawSelect();
            add = addScene();
        }
        window.push_back(add);
        raw.push_back(select);
        ratios.push_back(add / select);
    }
    const double add = median(window), select = median(raw);
    std::printf("add-scene window %.3f ms (%lld rows refilled)\nadd-scene raw %.3f ms\n", add,
                qlonglong(rows), select);
    std::printf("add-scene pairs' ratios %.2f to %.2f\n", *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()));
    printRatio("add-scene", median(ratios), 1.5);
    return 0;
}
