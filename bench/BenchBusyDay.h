#pragma once

// The busiest of shoot days for the day-log benchmarks: 3,000 clips, 250 slates of four takes on three
// cameras (A, B, C), a camera roll a camera every `slatesPerRoll` slates, shot descriptions, editor's notes
// and technical comments that wrap, take 3 circled and the last slate's take 4 still rolling. A smaller day
// (`slates` of them, twelve clips a slate) is made alike, so that a figure can be compared across sizes; a
// second day in one production shares the first one's scene and camera types.

#include "platform/data/Database.h"
#include "platform/data/Records.h"
#include "support/ProductionBuilder.h"

#include <QStandardItemModel>

#include <sqlite3.h>

#include <memory>

// The raw baselines' read of a day's log rows: the 45 texts a row shows, with their lookup titles, joined
// (the caller adds its WHERE, from "s.DeletedFlag = 0", and its order).
inline const char *busyDayLogSelect =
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
    "LEFT JOIN tblScene sc ON sc.SceneUUID = ss.SceneUUID ";

// The raw baselines' plain model of a day's log: an empty search row, then one row of `columns` texts for
// each row the statement gives; the statement is finalized.
inline std::unique_ptr<QStandardItemModel> plainLogRows(sqlite3_stmt *st, int columns)
{
    auto plain = std::make_unique<QStandardItemModel>(0, columns);
    QList<QStandardItem *> search;
    for (int c = 0; c < columns; ++c)
        search << new QStandardItem;
    plain->appendRow(search);
    while (sqlite3_step(st) == SQLITE_ROW) {
        QList<QStandardItem *> items;
        for (int c = 0; c < columns; ++c) {
            const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
            items << new QStandardItem(QString::fromUtf8(p, sqlite3_column_bytes(st, c)));
        }
        plain->appendRow(items);
    }
    sqlite3_finalize(st);
    return plain;
}

struct BusyDay {
    std::shared_ptr<StripBoardDay> day;
    QStringList editedSettings; // slate 1, camera A, takes 1 to 3
    // What a second day of the same production reuses.
    std::shared_ptr<Scene> scene;
    QList<std::shared_ptr<CameraType>> types;
};

inline BusyDay makeBusyDay(ProductionBuilder &builder, int slatesPerRoll, int slates = 250,
                           qint64 dayNumber = 1, const BusyDay *sameProductionAs = nullptr)
{
    BusyDay busy;
    {
        Transaction transaction(builder.production()->database());
        busy.day = builder.addShootDay(dayNumber);
        if (sameProductionAs) {
            busy.scene = sameProductionAs->scene;
            busy.types = sameProductionAs->types;
        } else {
            busy.scene = builder.addScene(QStringLiteral("12"), 8);
            for (const char *title : {"A", "B", "C"})
                busy.types << builder.addCameraType(QString::fromLatin1(title),
                                                    qint64(busy.types.size()) + 1);
        }
        const auto &scene = busy.scene;
        const auto &types = busy.types;
        const QString note = QStringLiteral("The boom dipped into the top of frame on the turn; the actor "
                                            "dropped a line before the door and picked it up again.");
        QList<std::shared_ptr<CameraRoll>> rolls;
        for (int s = 1; s <= slates; ++s) {
            auto shot = builder.addShot(scene, busy.day,
                                        QStringLiteral("%1%2").arg(s / 3 + 1).arg(QChar(u'A' + s % 3)));
            shot->setSortOrder(s);
            shot->save();
            if ((s - 1) % slatesPerRoll == 0) {
                rolls.clear();
                for (const auto &type : std::as_const(types))
                    rolls << builder.insert<CameraRoll>([&](CameraRoll &r) {
                        r.setCameraTypeUUID(type->cameraTypeUUID());
                        r.setRollNumber(QStringLiteral("%1%2")
                                            .arg(type->title())
                                            .arg((s - 1) / slatesPerRoll + 1, 3, 10, QChar(u'0')));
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
                        busy.editedSettings << setting->cameraSettingUUID();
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
                        c.setRecordedTime(t == 4 && s == slates ? 0 : 42.5 + t);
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
    return busy;
}
