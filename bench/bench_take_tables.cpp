// Take-table speed beside plain Qt and raw SQLite, measured in one run, on a slate of 500 takes on 4 cameras
// (2000 rows; each take with settings of its own, rolls and sound rolls), every column shown:
//  (a) fill: the model working out what rows share (markers, take-number places, slate starts);
//  (b) scroll: the table scrolled top to bottom a page at a time, each page painted, against a plain
//      QTableView over a QStandardItemModel of the same texts scrolled the same way;
//  (c) edit: a lens on take 1 spreading to the 499 later takes of its camera, and a clip number on the first
//      row renumbering the 499 following clips of its camera, against raw UPDATEs of the same rows in one
//      transaction each, each UPDATE with the change-log row the app's save writes beside it.
// Usage: bench_take_tables [rounds]   (5 by default: the best of them for fill and scroll, the median of the
// rounds' ratios for the edits)
// Prints each figure, then one line per ratio ("ratio scroll 1.40").

#include "BenchPairs.h"
#include "BenchTiming.h"
#include "platform/data/Database.h"
#include "platform/data/Records.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/FOrTStopType.h"
#include "platform/data/records/TakeCameraSetting.h"
#include "shot/TakeTableDelegate.h"
#include "shot/TakeTableModel.h"
#include "support/ProductionBuilder.h"
#include "ui/GuardedApplication.h"

#include <QDateTime>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <cstdio>
#include <cstdlib>

namespace {

// Every column the shot window shows.
const QStringList &columns = TakeTableModel::takeColumnIdentifiers();

struct BenchSlate {
    ProductionBuilder b;
    RecordList<CompleteClip> list;
    RecordList<Camera> cameras;
    RecordList<Record> stops{std::make_shared<FOrTStopType>()}; // the blank item first, as the window's

    BenchSlate()
    {
        auto scene = b.addScene(QStringLiteral("1"));
        auto day = b.addShootDay(1);
        auto shot = b.addShot(scene, day, QStringLiteral("1"));
        Transaction transaction(b.db());
        for (int i = 0; i < 12; ++i)
            stops << b.insert<FOrTStopType>([&](FOrTStopType &t) {
                t.setTitle(QStringLiteral("T%1").arg(1.4 + i * 0.7, 0, 'f', 1));
                t.setSortOrder(i);
            });
        for (int c = 0; c < 4; ++c) {
            cameras << b.insert<Camera>([&](Camera &camera) {
                camera.setShotUUID(shot->shotUUID());
                camera.setCameraTypeUUID(QStringLiteral("type%1").arg(c));
                camera.setCameraTypeTitle(QStringLiteral("Camera %1").arg(QChar('A' + c)));
            });
        }
        for (int n = 1; n <= 500; ++n) {
            auto take = b.addTake(shot, n);
            for (int c = 0; c < 4; ++c) {
                auto roll = b.insert<CameraRoll>([&](CameraRoll &r) {
                    r.setCameraTypeUUID(cameras.at(c)->cameraTypeUUID());
                    r.setRollNumber(
                        QStringLiteral("%1%2").arg(QChar('A' + c)).arg((n - 1) / 50 + 1, 3, 10, QChar('0')));
                });
                auto setting = b.insert<CameraSetting>([&](CameraSetting &s) {
                    s.setCameraUUID(cameras.at(c)->cameraUUID());
                    s.setLens(QStringLiteral("32"));
                    s.setFOrTStopTypeUUID(stops.at(1 + n % 12)->uuid());
                });
                auto row = std::make_shared<CompleteClip>();
                row->shot = shot;
                row->take = take;
                row->camera = cameras.at(c);
                row->cameraSetting = setting;
                row->cameraRoll = roll;
                row->takeCameraSetting = b.insert<TakeCameraSetting>([&](TakeCameraSetting &l) {
                    l.setTakeUUID(take->takeUUID());
                    l.setCameraSettingUUID(setting->cameraSettingUUID());
                });
                row->clip = b.insert<Clip>([&](Clip &clip) {
                    clip.setTakeUUID(take->takeUUID());
                    clip.setCameraUUID(cameras.at(c)->cameraUUID());
                    clip.setCameraRollUUID(roll->cameraRollUUID());
                    clip.setClipStatus(n % 7 == 0 ? QStringLiteral("Circle") : QStringLiteral("Active"));
                    clip.setRecordedTime(30.5);
                    clip.setSoundRoll(QStringLiteral("S%1").arg((n - 1) / 40 + 1));
                    clip.setMOSFlag(n % 11 == 0);
                    clip.setStartDateTime(QStringLiteral("01/05/2026 09:00:00"));
                    clip.setClipNumber(n == 1 ? QStringLiteral("1") : QString());
                    clip.setTakeCameraSettingUUID(row->takeCameraSetting->takeCameraSettingUUID());
                });
                list << row;
            }
        }
        transaction.commit();
    }
};

// Scrolls the view top to bottom a page at a time, painting each page.
void scroll(QTableView &view)
{
    QScrollBar *bar = view.verticalScrollBar();
    bar->setValue(0);
    view.viewport()->repaint();
    while (bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + bar->pageStep());
        view.viewport()->repaint();
    }
}

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "bench_take_tables: %s\n", what);
        std::exit(1);
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    BenchSlate slate;
    slate.b.production()->setCurrentUser(nullptr);
    TakeTableModel model(1, &slate.list, slate.b.production().get(), nullptr);
    model.setColumnIdentifiers(columns);
    model.setEditRights(true);
    model.setLookupItems(QStringLiteral("fOrTStop"), slate.stops);
    const double fill = bestOf(rounds, [&] { model.reload(); });

    QTableView view;
    TakeTableDelegate delegate;
    view.setModel(&model);
    view.setItemDelegate(&delegate);
    view.resize(1400, 900);
    view.show();
    QCoreApplication::processEvents(); // laid out: the scroll bar knows the rows
    check(view.verticalScrollBar()->maximum() > 0, "the take table does not scroll");
    const double ours = bestOf(rounds, [&] { scroll(view); });

    QStandardItemModel plain(int(slate.list.size()), int(columns.size()));
    for (int r = 0; r < slate.list.size(); ++r)
        for (int c = 0; c < columns.size(); ++c)
            plain.setItem(r, c, new QStandardItem(model.textAt(r, columns.at(c))));
    QTableView plainView;
    plainView.setModel(&plain);
    plainView.resize(1400, 900);
    plainView.show();
    QCoreApplication::processEvents();
    const double theirs = bestOf(rounds, [&] { scroll(plainView); });

    // Edits, each round by round in turn with raw UPDATEs of the same rows (prepared statements, one
    // transaction each), so that a change in the machine's load (the disk's above all: each edit waits for
    // its commit) weighs on both alike. The values alternate so every round changes every row.
    const auto &db = slate.b.db();
    QStringList settingsOfA;
    QStringList clipsOfA;
    for (const auto &row : std::as_const(slate.list)) {
        if (row->camera == slate.cameras.at(0)) {
            settingsOfA << row->cameraSetting->cameraSettingUUID();
            clipsOfA << row->clip->clipUUID();
        }
    }
    int lensRound = 0, rawRound = 0;
    // The change-log row a save writes for each changed column, as the raw side writes it too.
    const auto logUpdate = [&](const QString &table, const QString &uuid, const QString &column) {
        db->execute(
            QStringLiteral("INSERT INTO tblDataChangeLog (ChangeType, TableName, RecordUUID, ColumnName, "
                           "DeleteGroupUUID, UTFDateTime, BatchUUID, ServerBatchID) VALUES ('U', ?, ?, ?, "
                           "'', ?, '', 0)"),
            {table, uuid, column,
             QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
    };
    const auto logRows = [&] {
        return db->scalar(QStringLiteral("SELECT count(*) FROM tblDataChangeLog")).toLongLong();
    };
    qint64 lensLogged = 0, lensLoggedRaw = 0;
    const BenchPairs lens = interleaved(
        rounds,
        [&] {
            const QString value = QString::number(40 + (++lensRound));
            const qint64 before = logRows();
            model.controlTextDidEndEditing(model.index(0, model.columnWithIdentifier("lens"))
                                               .data(TakeTableModel::CellIdentifierRole)
                                               .toString(),
                                           value);
            QCoreApplication::processEvents();
            lensLogged = logRows() - before;
            return true;
        },
        [&] {
            const qint64 before = logRows();
            Transaction transaction(db);
            const QString value = QString::number(1000 + (++rawRound));
            for (const QString &uuid : std::as_const(settingsOfA)) {
                logUpdate(QStringLiteral("tblCameraSetting"), uuid, QStringLiteral("Lens"));
                db->execute(
                    QStringLiteral("UPDATE tblCameraSetting SET Lens = ? WHERE CameraSettingUUID = ?"),
                    {value, uuid});
            }
            transaction.commit();
            lensLoggedRaw = logRows() - before;
            return true;
        });
    check(lens.ok, "a lens round failed");
    check(lensLogged == lensLoggedRaw, "the lens rounds logged different numbers of changes");
    check(slate.list.at(slate.list.size() - 4)->cameraSetting->lens() != QStringLiteral("32"),
          "the lens did not spread");
    // Each round starts from empty following clip numbers (reset outside the timing).
    const auto emptyFollowingClipNumbers = [&] {
        Transaction transaction(slate.b.db());
        for (qsizetype i = 1; i < slate.list.size(); ++i) {
            slate.list.at(i)->clip->setClipNumber(QString());
            slate.list.at(i)->clip->save();
        }
        transaction.commit();
    };
    BenchPairs clips;
    qint64 clipsLogged = 0, clipsLoggedRaw = 0;
    for (int round = 0; round <= rounds; ++round) { // round 0 warms up
        emptyFollowingClipNumbers();
        const QString value = QString::number(100 * (round + 1));
        const QString cell = model.index(0, model.columnWithIdentifier("clipNumber"))
                                 .data(TakeTableModel::CellIdentifierRole)
                                 .toString();
        qint64 before = logRows();
        const double ours = timeMs([&] {
            model.controlTextDidEndEditing(cell, value);
            QCoreApplication::processEvents();
        });
        clipsLogged = logRows() - before;
        before = logRows();
        const double theirs = timeMs([&] {
            Transaction transaction(db);
            qint64 number = 5000 + (++rawRound);
            for (const QString &uuid : std::as_const(clipsOfA)) {
                logUpdate(QStringLiteral("tblClip"), uuid, QStringLiteral("ClipNumber"));
                db->execute(QStringLiteral("UPDATE tblClip SET ClipNumber = ? WHERE ClipUUID = ?"),
                            {QString::number(number++), uuid});
            }
            transaction.commit();
        });
        clipsLoggedRaw = logRows() - before;
        if (round == 0)
            continue;
        clips.window.push_back(ours);
        clips.raw.push_back(theirs);
        clips.ratio.push_back(ours / theirs);
    }
    std::printf("change-log rows of a lens edit %lld (raw %lld), of a clip-number edit %lld (raw %lld)\n",
                lensLogged, lensLoggedRaw, clipsLogged, clipsLoggedRaw);
    check(clipsLogged == clipsLoggedRaw, "the clip-number rounds logged different numbers of changes");
    check(slate.list.at(4)->clip->clipNumber() == QString::number(100 * (rounds + 1) + 1),
          "the clip numbers did not run on");

    std::printf("rows %lld, columns %lld\n", qint64(slate.list.size()), qint64(columns.size()));
    std::printf("fill %.2f ms\n", fill);
    std::printf("scroll take table %.2f ms, plain table %.2f ms\n", ours, theirs);
    std::printf("edit lens spread %.2f ms, raw %.2f ms (medians)\n", median(lens.window), median(lens.raw));
    std::printf("edit clip numbers %.2f ms, raw %.2f ms (medians)\n", median(clips.window),
                median(clips.raw));
    printRatio("scroll", ours / theirs, 1.5);
    printRatio("lens", median(lens.ratio), 1.5);
    printRatio("clipNumber", median(clips.ratio), 1.5);
    return 0;
}
