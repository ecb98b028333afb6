// Take-detail speed beside raw SQLite and plain Qt, measured in one run:
//  (a) editor: the take clip editor opened (lists, possible setups, fields) on a clip of the last slate of a
//      day of 3,000 clips (100 slates of 15 takes on 2 cameras) with the day's clips as its list, against a
//      raw SELECT of the day's clips (slate, take, camera, roll, times, status) into a plain model;
//  (b) carry: take 1's lens typed in the editor and carried to the 199 later takes of its camera, on a
//      slate of 200 takes on 4 cameras (each take with a setting of its own), against raw UPDATEs of the
//      same 200 settings with their change-log rows, in one transaction.
//  (c) photos: the photo navigator's pane loading a take of 200 photos (its folder listed, the photos dated
//  and
//      sorted, every photo row read as it is drawn, the first shown large), against a QDir listing of the
//      same folder with each photo read by QImageReader at the cell size.
// Usage: bench_take_details [rounds]   (median of 5 by default; each measure and its baseline run in turn)
// Prints each figure, then one line per ratio ("ratio editor 1.40").

#include "BenchTiming.h"
#include "platform/data/Database.h"
#include "platform/data/Records.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/TakeCameraSetting.h"
#include "support/ProductionBuilder.h"
#include "support/ScriptedModalRunner.h"
#include "support/StubAppServices.h"
#include "takes/CompleteClipEditWindowController.h"
#include "takes/PhotoNavigatorWindowController.h"
#include "takes/TakePhotoFolders.h"
#include "ui/GuardedApplication.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace {

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "bench_take_details: %s\n", what);
        std::exit(1);
    }
}

QString columnText(sqlite3_stmt *st, int column)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, column));
    return QString::fromUtf8(p, sqlite3_column_bytes(st, column));
}

// Slates of takes on cameras, every take with a camera setting of its own, all on one shoot day.
struct BenchDay {
    ProductionBuilder b;
    std::shared_ptr<StripBoardDay> day = b.addShootDay(1);
    RecordList<CompleteClip> rows;      // every clip, in slate, take and camera order
    RecordList<CompleteClip> lastSlate; // the clips of the last slate

    BenchDay(int slates, int takes, int cameras)
    {
        auto scene = b.addScene(QStringLiteral("1"));
        Transaction transaction(b.db());
        for (int s = 1; s <= slates; ++s) {
            auto shot = b.addShot(scene, day, QString::number(s));
            RecordList<Camera> cams;
            for (int c = 0; c < cameras; ++c)
                cams << b.insert<Camera>([&](Camera &camera) {
                    camera.setShotUUID(shot->shotUUID());
                    camera.setCameraTypeUUID(QStringLiteral("type%1").arg(c));
                    camera.setCameraTypeTitle(QString(QChar('A' + c)));
                });
            for (int n = 1; n <= takes; ++n) {
                auto take = b.addTake(shot, n);
                for (int c = 0; c < cameras; ++c) {
                    auto setting = b.insert<CameraSetting>([&](CameraSetting &st) {
                        st.setCameraUUID(cams.at(c)->cameraUUID());
                        st.setLens(QStringLiteral("32"));
                    });
                    auto row = std::make_shared<CompleteClip>();
                    row->production = b.production().get();
                    row->shot = shot;
                    row->take = take;
                    row->camera = cams.at(c);
                    row->cameraSetting = setting;
                    row->takeCameraSetting = b.insert<TakeCameraSetting>([&](TakeCameraSetting &l) {
                        l.setTakeUUID(take->takeUUID());
                        l.setCameraSettingUUID(setting->cameraSettingUUID());
                    });
                    row->clip = b.insert<Clip>([&](Clip &clip) {
                        clip.setTakeUUID(take->takeUUID());
                        clip.setCameraUUID(cams.at(c)->cameraUUID());
                        clip.setClipStatus(QStringLiteral("Active"));
                        clip.setRecordedTime(30.5);
                        clip.setSoundRoll(QStringLiteral("S1"));
                        clip.setStartDateTime(QStringLiteral("01/05/2026 09:00:00"));
                        clip.setTakeComplete(true);
                        clip.setTakeCameraSettingUUID(row->takeCameraSetting->takeCameraSettingUUID());
                    });
                    rows << row;
                    if (s == slates)
                        lastSlate << row;
                }
            }
        }
        transaction.commit();
    }
};

template <typename A, typename B> std::pair<double, double> medianInTurn(int rounds, A &&a, B &&b)
{
    std::vector<double> ours, theirs;
    for (int i = 0; i < rounds; ++i) {
        ours.push_back(timeMs(a));
        theirs.push_back(timeMs(b));
    }
    return {median(ours), median(theirs)};
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    ModalRunner::install(std::make_unique<FirstButtonModalRunner>());
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    // (a) the editor on a day of 3,000 clips
    BenchDay day(100, 15, 2);
    check(day.rows.size() == 3000, "the day has not 3,000 clips");
    const auto edited = day.lastSlate.at(day.lastSlate.size() - 2);
    int setups = 0;
    sqlite3 *h = day.b.db()->handle();
    const QByteArray dayUUID = day.day->stripBoardDayUUID().toUtf8();
    int plainRows = 0;
    const auto [editor, select] = medianInTurn(
        rounds,
        [&] {
            CompleteClipEditWindowController window(QStringLiteral("CompleteClipEditWindowController"),
                                                    day.b.production(), edited, day.rows);
            setups = int(window.possibleSetups().size());
        },
        [&] {
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(
                h,
                "SELECT s.Slates, t.TakeNumber, c.CameraTypeTitle, r.RollNumber, cl.RecordedTime, "
                "cl.StartDateTime, cl.ClipStatus, cs.Lens FROM tblClip cl JOIN tblTake t ON "
                "t.TakeUUID = cl.TakeUUID JOIN tblShot s ON s.ShotUUID = t.ShotUUID JOIN tblCamera "
                "c ON c.CameraUUID = cl.CameraUUID LEFT JOIN tblCameraRoll r ON r.CameraRollUUID = "
                "cl.CameraRollUUID LEFT JOIN tblTakeCameraSetting l ON l.TakeCameraSettingUUID = "
                "cl.TakeCameraSettingUUID LEFT JOIN tblCameraSetting cs ON cs.CameraSettingUUID = "
                "l.CameraSettingUUID WHERE s.StripBoardDayUUID = ? ORDER BY s.SortOrder, "
                "t.TakeNumber, c.CameraTypeTitle",
                -1, &st, nullptr);
            sqlite3_bind_text(st, 1, dayUUID.constData(), int(dayUUID.size()), SQLITE_STATIC);
            QStandardItemModel model(0, 8);
            while (sqlite3_step(st) == SQLITE_ROW) {
                QList<QStandardItem *> items;
                for (int c = 0; c < 8; ++c)
                    items << new QStandardItem(columnText(st, c));
                model.appendRow(items);
            }
            sqlite3_finalize(st);
            plainRows = model.rowCount();
        });
    check(setups == 99, "the editor does not offer the day's 99 earlier slates");
    check(plainRows == 3000, "the raw select missed clips");

    // (b) take 1's lens carried over 200 takes on 4 cameras
    BenchDay slate(1, 200, 4);
    int round = 0;
    CompleteClipEditWindowController window(QStringLiteral("CompleteClipEditWindowController"),
                                            slate.b.production(), slate.rows.at(0), slate.rows);
    QStringList settingsOfA;
    for (const auto &row : std::as_const(slate.rows))
        if (row->camera->cameraTypeUUID() == QLatin1String("type0"))
            settingsOfA << row->cameraSetting->cameraSettingUUID();
    sqlite3 *hs = slate.b.db()->handle();
    const auto [carry, raw] = medianInTurn(
        rounds,
        [&] {
            window.tfLens->setText(QString::number(40 + (++round)));
            window.controlTextDidEndEditing(window.tfLens);
        },
        [&] {
            const QByteArray lens = QString::number(1000 + round).toUtf8();
            sqlite3_exec(hs, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            sqlite3_stmt *update = nullptr, *log = nullptr;
            sqlite3_prepare_v2(hs, "UPDATE tblCameraSetting SET Lens = ? WHERE CameraSettingUUID = ?", -1,
                               &update, nullptr);
            sqlite3_prepare_v2(hs,
                               "INSERT INTO tblDataChangeLog (ChangeType, TableName, RecordUUID, ColumnName, "
                               "DeleteGroupUUID, UTFDateTime, BatchUUID, ServerBatchID) VALUES ('U', "
                               "'tblCameraSetting', ?, 'Lens', '', '2026-01-05 09:00:00', '', 0)",
                               -1, &log, nullptr);
            for (const QString &uuid : std::as_const(settingsOfA)) {
                const QByteArray key = uuid.toUtf8();
                sqlite3_bind_text(update, 1, lens.constData(), int(lens.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(update, 2, key.constData(), int(key.size()), SQLITE_TRANSIENT);
                sqlite3_step(update);
                sqlite3_reset(update);
                sqlite3_bind_text(log, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
                sqlite3_step(log);
                sqlite3_reset(log);
            }
            sqlite3_finalize(update);
            sqlite3_finalize(log);
            sqlite3_exec(hs, "COMMIT", nullptr, nullptr, nullptr);
        });
    check(slate.rows.at(slate.rows.size() - 4)->cameraSetting->lens() == QString::number(40 + round),
          "the lens did not reach the last take");

    // (c) the navigator on a take of 200 photos, 1600 x 1200 JPEGs as a phone would take them
    QTemporaryDir master;
    check(master.isValid(), "no folder for the photos");
    StubAppServices services;
    services.masterFolder = master.path();
    AppServices::setApplication(&services);
    BenchDay photoDay(2, 1, 1);
    const auto photoShot = photoDay.rows.at(1)->shot;
    const QString folder = TakePhotoFolders::takeFolder(
        TakePhotoFolders::productionFolder(master.path(), photoDay.b.production()->title()),
        photoShot->slates(), 1);
    check(QDir().mkpath(folder), "the take folder was not made");
    for (int i = 0; i < 200; ++i) {
        QImage image(1600, 1200, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i % 360, 160, 200));
        QPainter painter(&image);
        painter.drawText(QRect(0, 0, 1600, 1200), Qt::AlignCenter, QString::number(i));
        painter.end();
        check(image.save(folder + QStringLiteral("/still%1.jpg").arg(i, 3, 10, QLatin1Char('0')), "JPEG", 85),
              "a photo was not written");
    }
    PhotoNavigatorWindowController navigator(QStringLiteral("PhotoNavigatorWindowController"), nullptr,
                                             photoDay.b.production());
    int listed = 0, read = 0;
    const QSize cell = PhotoNavigatorWindowController::photoCellSize();
    const auto [photos, plainPhotos] = medianInTurn(
        rounds,
        [&] {
            navigator.lstSlatesTakes->selectRow(0);
            navigator.lstSlatesTakes->selectRow(1);
            QAbstractItemModel *model = navigator.lstAllPhotos->model();
            listed = 0;
            for (int row = 0; row < model->rowCount(); ++row)
                listed += model->index(row, 0).data(Qt::DecorationRole).isValid() ? 1 : 0;
        },
        [&] {
            read = 0;
            const QFileInfoList entries = QDir(folder).entryInfoList({QStringLiteral("*.jpg")}, QDir::Files);
            for (const QFileInfo &entry : entries) {
                QImageReader reader(entry.filePath());
                QSize size = reader.size();
                size.scale(cell, Qt::KeepAspectRatio);
                reader.setScaledSize(size);
                read += reader.read().isNull() ? 0 : 1;
            }
        });
    check(listed == 200 && read == 200, "not every photo was read");
    AppServices::setApplication(nullptr);

    std::printf("editor open on 3000 clips  %.2f ms\n", editor);
    std::printf("raw select into a model     %.2f ms\n", select);
    std::printf("lens carried over 200 takes %.2f ms\n", carry);
    std::printf("raw updates with change log %.2f ms\n", raw);
    std::printf("navigator take of 200 photos %.2f ms\n", photos);
    std::printf("QDir and QImageReader        %.2f ms\n", plainPhotos);
    printRatio("editor", editor / std::max(select, 1e-3), 1.5);
    printRatio("carry", carry / std::max(raw, 1e-3), 1.5);
    printRatio("photos", photos / std::max(plainPhotos, 1e-3), 1.5);
    return 0;
}
