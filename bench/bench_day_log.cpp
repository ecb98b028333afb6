// Day log speed beside raw SQLite with plain tables, measured in one run, on the busiest of days: 3,000
// clips (250 slates of four takes on three cameras), notes that wrap, every column shown:
//  (a) load: the day loaded into the shoot-day window until both slate tables have their row heights and
//      the first page of each is painted, against a raw joined SELECT of the same rows with their lookup
//      titles into a QStandardItemModel of the same texts shown in a plain QTableView pair, painted alike;
//  (b) scroll: both slate tables scrolled to the end a page at a time, each page painted, against the plain
//      pair scrolled alike;
//  (c) edit: the lens of slate 1's take 1 on camera A typed in the log, carried to the two later takes
//      that follow it, against raw UPDATEs of those three camera settings in one transaction.
// Usage: bench_day_log [rounds]   (best of 5 by default; each measure and its baseline run in turn)
// Prints each figure, then "ratio load X", "ratio scroll X", "ratio edit X".

#include "BenchTiming.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Records.h"
#include "shootdays/ShootDayClipRowsModel.h"
#include "shootdays/ShootDaysViewController.h"
#include "support/ProductionBuilder.h"
#include "ui/ProductionDocument.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace {

QString columnText(sqlite3_stmt *st, int column)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, column));
    return QString::fromUtf8(p, sqlite3_column_bytes(st, column));
}

void paint(QTableView *table)
{
    table->viewport()->repaint();
}

// Both tables of a pair to the end, a page at a time, each page painted.
void scrollToEnd(QTableView *fixed, QTableView *scrolling)
{
    fixed->doItemsLayout();
    scrolling->doItemsLayout();
    QScrollBar *bar = scrolling->verticalScrollBar();
    bar->setValue(0);
    while (true) {
        paint(fixed);
        paint(scrolling);
        if (bar->value() >= bar->maximum())
            break;
        bar->setValue(bar->value() + bar->pageStep());
    }
}

const char *rawSql =
    "SELECT s.Slates, t.DisplayTakeNumber, m.CameraTypeTitle, c.ClipStatus, st.Title, r.RollNumber, "
    "c.ClipNumber, c.SoundRoll, c.MOSFlag, c.TakeComplete, c.RecordedTime, c.StartDateTime, c.EndDateTime, "
    "c.TimecodeIn, c.TimecodeOut, cs.Lens, cs.Filter, f.Title, cs.LensHeight, cs.CharacterDistance, "
    "fr.Title, "
    "sa.Title, ct.Title, i.Title, cm.Title, sl.Title, cs.EffectsNotes, cs.Interocular, cs.Inclination, "
    "cs.Tilt, "
    "cs.GPS, cs.VFXFlag, cs.VFXNotes, cs.ShotDescription, cs.EditorDescription, c.SelectComments, "
    "c.TechnicalComments, c.TailSlate, s.ShotType, tt.Title, s.EpisodeUUID, s.Slates, m.SetupUUID, "
    "t.TakeNumber, sc.SceneNumber "
    "FROM tblShot s JOIN tblTake t ON t.ShotUUID = s.ShotUUID AND t.DeletedFlag = 0 "
    "JOIN tblClip c ON c.TakeUUID = t.TakeUUID AND c.DeletedFlag = 0 "
    "LEFT JOIN tblCamera m ON m.CameraUUID = c.CameraUUID "
    "LEFT JOIN tblTakeCameraSetting l ON l.TakeCameraSettingUUID = c.TakeCameraSettingUUID "
    "LEFT JOIN tblCameraSetting cs ON cs.CameraSettingUUID = l.CameraSettingUUID "
    "LEFT JOIN tblCameraRoll r ON r.CameraRollUUID = c.CameraRollUUID "
    "LEFT JOIN tblSelectType st ON st.SelectTypeUUID = c.SelectTypeUUID "
    "LEFT JOIN tblFOrTStopType f ON f.FOrTStopTypeUUID = cs.FOrTStopTypeUUID "
    "LEFT JOIN tblFrameRateType fr ON fr.FrameRateTypeUUID = cs.FrameRateTypeUUID "
    "LEFT JOIN tblShutterAngleType sa ON sa.ShutterAngleTypeUUID = cs.ShutterAngleTypeUUID "
    "LEFT JOIN tblColorTemperatureType ct ON ct.ColorTemperatureTypeUUID = cs.ColorTemperatureTypeUUID "
    "LEFT JOIN tblISOType i ON i.ISOTypeUUID = cs.ISOTypeUUID "
    "LEFT JOIN tblCameraModeType cm ON cm.CameraModeTypeUUID = m.CameraModeTypeUUID "
    "LEFT JOIN tblShotLookType sl ON sl.ShotLookTypeUUID = cs.ShotLookTypeUUID "
    "LEFT JOIN tblTakeType tt ON tt.TakeTypeUUID = t.TakeTypeUUID "
    "LEFT JOIN tblShotScene ss ON ss.ShotUUID = s.ShotUUID AND ss.DeletedFlag = 0 "
    "LEFT JOIN tblScene sc ON sc.SceneUUID = ss.SceneUUID "
    "WHERE s.DeletedFlag = 0 AND s.StripBoardDayUUID = ? ORDER BY s.SortOrder, t.TakeNumber, "
    "m.CameraTypeTitle";

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    ProductionBuilder builder(QStringLiteral("Bench.korvaneqx"), QStringLiteral("bench-user"));
    auto production = builder.production();
    {
        RecordList<Participant> creator;
        production->retainParticipantsAll(creator);
        production->setCurrentUser(creator.front());
    }
    production->setSettingValueForKey(QStringLiteral("Y"), KORVANEUseEditorDescriptionFlag);
    std::shared_ptr<StripBoardDay> day;
    QStringList editedSettings; // slate 1, camera A, takes 1 to 3
    {
        Transaction transaction(production->database());
        day = builder.addShootDay(1);
        auto scene = builder.addScene(QStringLiteral("12"), 8);
        QList<std::shared_ptr<CameraType>> types;
        for (const char *title : {"A", "B", "C"})
            types << builder.addCameraType(QString::fromLatin1(title), qint64(types.size()) + 1);
        const QString note = QStringLiteral("The boom dipped into the top of frame on the turn; the actor "
                                            "dropped a line before the door and picked it up again.");
        QList<std::shared_ptr<CameraRoll>> rolls;
        for (int s = 1; s <= 250; ++s) {
            auto shot =
                builder.addShot(scene, day, QStringLiteral("%1%2").arg(s / 3 + 1).arg(QChar(u'A' + s % 3)));
            shot->setSortOrder(s);
            shot->save();
            if ((s - 1) % 50 == 0) {
                rolls.clear();
                for (const auto &type : std::as_const(types))
                    rolls << builder.insert<CameraRoll>([&](CameraRoll &r) {
                        r.setCameraTypeUUID(type->cameraTypeUUID());
                        r.setRollNumber(
                            QStringLiteral("%1%2").arg(type->title()).arg(s / 50 + 1, 3, 10, QChar(u'0')));
                    });
            }
            QList<std::shared_ptr<Camera>> cameras;
            for (const auto &type : std::as_const(types))
                cameras << builder.insert<Camera>([&](Camera &c) {
                    c.setShotUUID(shot->shotUUID());
                    c.setCameraTypeUUID(type->cameraTypeUUID());
                    c.setCameraTypeTitle(type->title());
                });
            for (int t = 1; t <= 4; ++t) {
                auto take = builder.addTake(
                    shot, t, QStringLiteral("03/03/2026 10:%1:00").arg(t * 5, 2, 10, QChar(u'0')));
                for (int k = 0; k < cameras.size(); ++k) {
                    auto setting = builder.insert<CameraSetting>([&](CameraSetting &cs) {
                        cs.setCameraUUID(cameras.at(k)->cameraUUID());
                        cs.setLens(t == 4 ? QStringLiteral("85mm") : QStringLiteral("32mm"));
                        cs.setShotDescription(QStringLiteral("Wide on the harbour wall, the lamp swinging"));
                        cs.setEditorDescription(k == 0 ? note : QString());
                    });
                    if (s == 1 && k == 0 && t <= 3)
                        editedSettings << setting->cameraSettingUUID();
                    auto link = builder.insert<TakeCameraSetting>([&](TakeCameraSetting &l) {
                        l.setTakeUUID(take->takeUUID());
                        l.setCameraSettingUUID(setting->cameraSettingUUID());
                    });
                    builder.insert<Clip>([&](Clip &c) {
                        c.setTakeUUID(take->takeUUID());
                        c.setCameraUUID(cameras.at(k)->cameraUUID());
                        c.setTakeCameraSettingUUID(link->takeCameraSettingUUID());
                        c.setCameraRollUUID(rolls.at(k)->cameraRollUUID());
                        c.setClipNumber(QString::number(s * 4 + t));
                        c.setSoundRoll(QStringLiteral("S%1").arg(s / 40 + 1));
                        c.setRecordedTime(t == 4 && s == 250 ? 0 : 42.5 + t);
                        c.setTimecodeIn(QStringLiteral("10:00:00:00"));
                        c.setTimecodeOut(QStringLiteral("10:01:00:00"));
                        c.setStartDateTime(take->startDateTime());
                        c.setClipStatus(t == 3 ? QStringLiteral("Circle") : QStringLiteral("Active"));
                        c.setTechnicalComments(t == 2 ? note : QString());
                        c.setTakeComplete(true);
                    });
                }
            }
        }
        transaction.commit();
    }
    sqlite3 *h = production->database()->handle();

    ShootDaysViewController vc(nullptr, production);
    vc.view()->resize(1300, 700);
    vc.configure();
    vc.refreshShootDays();
    vc.view()->show();
    vc.tbTabs->setCurrentIndex(vc.indexOfTab(QStringLiteral("slatesTab")));
    QCoreApplication::processEvents();

    // The plain pair: the same 45 texts a row, on a search row and the clips.
    QWidget plainWindow;
    plainWindow.resize(1300, 700);
    QTableView plainFixed(&plainWindow), plainScrolling(&plainWindow);
    plainFixed.setGeometry(0, 0, 300, 650);
    plainScrolling.setGeometry(300, 0, 1000, 650);
    plainWindow.show();
    QCoreApplication::processEvents();
    const int columns = int(ShootDayClipRowsModel::columnIdentifiers().size());
    std::unique_ptr<QStandardItemModel> plain;
    const QByteArray key = day->stripBoardDayUUID().toUtf8();

    const auto [load, loadRaw] = bestOfInTurn(
        rounds,
        [&] {
            vc.setCurrentlyEditingShootDay(nullptr);
            vc.setCurrentlyEditingShootDay(day);
            vc.lstSlates->scrollToTop();
            paint(vc.lstSlatesFixed);
            paint(vc.lstSlates);
            return vc.shots().size() == 3000;
        },
        [&] {
            plainFixed.setModel(nullptr);
            plainScrolling.setModel(nullptr);
            plain = std::make_unique<QStandardItemModel>(0, columns);
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(h, rawSql, -1, &st, nullptr);
            sqlite3_bind_text(st, 1, key.constData(), int(key.size()), SQLITE_STATIC);
            QList<QStandardItem *> search;
            for (int c = 0; c < columns; ++c)
                search << new QStandardItem;
            plain->appendRow(search);
            while (sqlite3_step(st) == SQLITE_ROW) {
                QList<QStandardItem *> items;
                for (int c = 0; c < columns; ++c)
                    items << new QStandardItem(columnText(st, c));
                plain->appendRow(items);
            }
            sqlite3_finalize(st);
            plainFixed.setModel(plain.get());
            plainScrolling.setModel(plain.get());
            for (int c = 0; c < columns; ++c) {
                plainFixed.setColumnHidden(c, c >= ShootDayClipRowsModel::fixedColumnCount());
                plainScrolling.setColumnHidden(c, c < ShootDayClipRowsModel::fixedColumnCount());
            }
            paint(&plainFixed);
            paint(&plainScrolling);
            return plain->rowCount() == 3001;
        });

    const auto [scroll, scrollRaw] = bestOfInTurn(
        rounds,
        [&] {
            scrollToEnd(vc.lstSlatesFixed, vc.lstSlates);
            return true;
        },
        [&] {
            scrollToEnd(&plainFixed, &plainScrolling);
            return true;
        });

    if (qEnvironmentVariableIsSet("BENCH_PROFILE_EDIT")) { // only the edit, for a profiler
        auto *m = vc.slatesModel();
        for (int i = 0; i < 200; ++i)
            m->setData(m->index(1, ShootDayClipRowsModel::columnOf(QStringLiteral("lens"))),
                       QString::number(i));
        return 0;
    }
    auto *model = vc.slatesModel();
    const QModelIndex lens = model->index(1, ShootDayClipRowsModel::columnOf(QStringLiteral("lens")));
    int edits = 0;
    const auto [edit, editRaw] = bestOfInTurn(
        rounds,
        [&] {
            // Each round types a new lens, so each edit stores and carries.
            const QString value = QStringLiteral("%1mm").arg(20 + ++edits);
            return model->setData(lens, value);
        },
        [&] {
            sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(h, "UPDATE tblCameraSetting SET Lens = ? WHERE CameraSettingUUID = ?", -1, &st,
                               nullptr);
            const QByteArray value = QStringLiteral("%1mm").arg(20 + edits).toUtf8();
            for (const QString &uuid : std::as_const(editedSettings)) {
                const QByteArray u = uuid.toUtf8();
                sqlite3_bind_text(st, 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(st, 2, u.constData(), int(u.size()), SQLITE_TRANSIENT);
                sqlite3_step(st);
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
            return sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        });

    std::printf("loading the day, 3,000 clips, heights and first page: %.2f ms\n", load);
    std::printf("raw SELECT into a plain table pair: %.2f ms\n", loadRaw);
    std::printf("scrolling to the end a page at a time: %.2f ms\n", scroll);
    std::printf("the plain pair scrolled alike: %.2f ms\n", scrollRaw);
    std::printf("a lens edit on take 1 carried to two takes: %.2f ms\n", edit);
    std::printf("raw UPDATEs of the three settings: %.2f ms\n", editRaw);
    const auto ratio = [](double a, double b) { return a < 0 || b <= 0 ? -1.0 : a / b; };
    std::printf("ratio load %.2f\n", ratio(load, loadRaw));
    std::printf("ratio scroll %.2f\n", ratio(scroll, scrollRaw));
    std::printf("ratio edit %.2f\n", ratio(edit, editRaw));
    return load < 0 || scroll < 0 || edit < 0 ? 1 : 0;
}
