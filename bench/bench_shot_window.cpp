// Shot window speed beside raw SQLite, measured in one run, on a slate of 200 takes on 4 cameras:
//  (a) the roll and cut of take 201 (a new take with its links and clips, the stamps, the cut's stamps, every
//      write with its change-log rows, each press one transaction written through to the disk), against raw
//      INSERTs and UPDATEs of the same rows with their change-log rows in the same two transactions. The raw
//      writes go through the window's own connection, so their commits are as durable as the presses'
//      (synchronous = FULL, the rollback journal: four fdatasyncs a commit on either side) and the ratio
//      compares like with like, the waits for the disk included;
//  (b) opening that slate to a laid-out window, against one raw joined SELECT of its 800 rows into a plain
//      QTableView laid out.
// Each measure runs round by round in turn with its baseline, so that a change in the machine's load weighs
// on both alike. Usage: bench_shot_window [repetitions]   (21 by default; each ratio is the median of the
// rounds' ratios) Prints each figure, then one line per ratio ("ratio roll-cut 1.80").

#include "BenchPairs.h"
#include "BenchRawTable.h"
#include "BenchTiming.h"
#include "lining/ShotScriptViewController.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/Records.h"
#include "shot/ShotWindowController.h"
#include "support/ProductionBuilder.h"
#include "support/ScriptedModalRunner.h"
#include "ui/GuardedApplication.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void logRow(Database &db, const char *type, const char *table, const QString &uuid, const char *column = "")
{
    db.execute(
        QStringLiteral("INSERT INTO tblDataChangeLog (ChangeType, TableName, RecordUUID, ColumnName, "
                       "DeleteGroupUUID, UTFDateTime, BatchUUID, ServerBatchID) VALUES (?, ?, ?, ?, '', "
                       "'2026-01-01 00:00:00', '', 0)"),
        {QString::fromLatin1(type), QString::fromLatin1(table), uuid, QString::fromLatin1(column)});
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    ModalRunner::install(std::make_unique<FirstButtonModalRunner>());

    ProductionBuilder b;
    b.signInFirstParticipant();
    auto day = b.addShootDay(1);
    b.addScriptPart(b.addScene(QStringLiteral("12")), 2, QStringLiteral("He runs."));
    for (int i = 0; i < 4; ++i)
        b.addCameraType(QStringLiteral("ABCD").mid(i, 1), i + 1);
    QDateTime clock(QDate(2026, 1, 5), QTime(7, 0, 0));
    auto w = std::make_unique<ShotWindowController>(QStringLiteral("ShotWindowController"), nullptr,
                                                    b.production(), QString(), day,
                                                    ShotWindowController::SlateShot);
    w->setClock([&] { return clock = clock.addMSecs(1700); });
    w->setTimecodeSource([](const QDateTime &t) { return t.toString(QStringLiteral("HH:mm:ss:'00'")); });
    w->tfSHSceneNumber->setText(QStringLiteral("12"));
    w->addSceneToShot();
    for (int i = 0; i < 4; ++i)
        w->addCameraLineCopyingTakes(false);
    for (int take = 0; take < 200; ++take) {
        w->rollCamera(ShotWindowController::RollTake);
        w->rollCamera(ShotWindowController::RollTake);
    }
    const QString slateTake = w->currentTake()->takeUUID();
    const QString shotUUID = w->currentShot()->shotUUID();

    // (a) roll and cut, round by round in turn with the raw writes, so that a change in the machine's load
    // (the disk's above all: each press waits for its commit to reach it) weighs on both alike
    Database &db = *b.db();
    int i = 0;
    const BenchPairs rollCut = interleaved(
        repetitions,
        [&] {
            w->rollCamera(ShotWindowController::RollTake);
            w->rollCamera(ShotWindowController::RollTake);
            return true; // takes 201, 202 ...
        },
        [&] {
            const QString take = Record::newUUID();
            QStringList clips;
            {
                Transaction tx(db, Transaction::Kind::Immediate);
                db.execute(QStringLiteral("INSERT INTO tblTake (TakeUUID, DeletedFlag, ShotUUID, TakeNumber, "
                                          "DisplayTakeNumber) VALUES (?, 0, ?, ?, ?)"),
                           {take, shotUUID, 1000 + i, QString::number(1000 + i)});
                logRow(db, "I", "tblTake", take);
                for (int c = 0; c < 4; ++c) {
                    const QString link = Record::newUUID(), clip = Record::newUUID();
                    db.execute(QStringLiteral(
                                   "INSERT INTO tblTakeCameraSetting (TakeCameraSettingUUID, DeletedFlag, "
                                   "TakeUUID, CameraSettingUUID) VALUES (?, 0, ?, '')"),
                               {link, take});
                    logRow(db, "I", "tblTakeCameraSetting", link);
                    db.execute(
                        QStringLiteral("INSERT INTO tblClip (ClipUUID, DeletedFlag, TakeUUID, "
                                       "TakeCameraSettingUUID, ClipStatus) VALUES (?, 0, ?, ?, 'Active')"),
                        {clip, take, link});
                    logRow(db, "I", "tblClip", clip);
                    clips << clip;
                    db.execute(
                        QStringLiteral("UPDATE tblClip SET StartDateTime = ?, TimecodeIn = ?, ClipNumber = ? "
                                       "WHERE ClipUUID = ?"),
                        {QStringLiteral("01/05/2026 09:00:00"), QStringLiteral("09:00:00:00"),
                         QString::number(i), clip});
                    for (const char *column : {"StartDateTime", "TimecodeIn", "ClipNumber"})
                        logRow(db, "U", "tblClip", clip, column);
                }
                db.execute(QStringLiteral("UPDATE tblTake SET StartDateTime = ? WHERE TakeUUID = ?"),
                           {QStringLiteral("01/05/2026 09:00:00"), take});
                logRow(db, "U", "tblTake", take, "StartDateTime");
                tx.commit();
            }
            {
                Transaction tx(db, Transaction::Kind::Immediate);
                for (const QString &clip : std::as_const(clips)) {
                    db.execute(QStringLiteral(
                                   "UPDATE tblClip SET EndDateTime = ?, RecordedTime = ?, TimecodeOut = ?, "
                                   "SoundRoll = ? WHERE ClipUUID = ?"),
                               {QStringLiteral("01/05/2026 09:00:10"), 10.0, QStringLiteral("09:00:10:00"),
                                QStringLiteral("S1"), clip});
                    for (const char *column : {"EndDateTime", "RecordedTime", "TimecodeOut", "SoundRoll"})
                        logRow(db, "U", "tblClip", clip, column);
                    db.execute(QStringLiteral("UPDATE tblTake SET EndDateTime = ? WHERE TakeUUID = ?"),
                               {QStringLiteral("01/05/2026 09:00:10"), take});
                    logRow(db, "U", "tblTake", take, "EndDateTime");
                }
                tx.commit();
            }
            ++i;
            return true;
        });
    const double rollWindow = median(rollCut.window), rollRaw = median(rollCut.raw);
    std::printf("roll-cut window %.3f ms\nroll-cut raw %.3f ms\n", rollWindow, rollRaw);
    w.reset();

    // (b) opening the slate: put it back at 200 takes for the measure
    db.execute(QStringLiteral("UPDATE tblTake SET DeletedFlag = 1 WHERE TakeNumber > 200"));
    qsizetype rows = 0;
    const BenchPairs open = interleaved(
        repetitions,
        [&] {
            ShotWindowController opened(QStringLiteral("ShotWindowController"), nullptr, b.production(),
                                        slateTake, day, ShotWindowController::SlateShot);
            opened.window()->resize(1280, 800);
            opened.window()->layout()->activate();
            opened.lstTakesThisSlate->resizeRowsToContents();
            rows = opened.takesThisSlate().size();
            return rows == 800;
        },
        [&] {
            QStandardItemModel model;
            Statement st = db.prepare(QStringLiteral(
                "SELECT s.Slates, t.TakeNumber, m.CameraTypeTitle, c.ClipNumber, c.StartDateTime, "
                "c.EndDateTime, c.RecordedTime, c.TimecodeIn, c.TimecodeOut, c.ClipStatus, c.SoundRoll FROM "
                "tblShot s JOIN tblTake t ON t.ShotUUID = s.ShotUUID AND t.DeletedFlag = 0 JOIN "
                "tblTakeCameraSetting l ON l.TakeUUID = t.TakeUUID AND l.DeletedFlag = 0 JOIN "
                "tblCameraSetting cs ON cs.CameraSettingUUID = l.CameraSettingUUID JOIN tblCamera m ON "
                "m.CameraUUID = cs.CameraUUID JOIN tblClip c ON c.TakeCameraSettingUUID = "
                "l.TakeCameraSettingUUID AND c.DeletedFlag = 0 WHERE s.ShotUUID = ? ORDER BY t.TakeNumber, "
                "m.rowid"));
            st.bindText(1, shotUUID);
            const int row = fillRawTable(st, model, 11);
            QTableView view;
            view.setModel(&model);
            view.resize(1280, 800);
            view.resizeRowsToContents();
            return row == 800;
        });
    if (!rollCut.ok || !open.ok) {
        std::printf("a run failed (%lld rows open)\n", qlonglong(rows));
        return 1;
    }
    std::printf("open window %.3f ms (%lld rows)\nopen raw %.3f ms\n", median(open.window), qlonglong(rows),
                median(open.raw));
    printRatio("roll-cut", median(rollCut.ratio), 1.5);
    printRatio("open", median(open.ratio), 1.5);
    return 0;
}
