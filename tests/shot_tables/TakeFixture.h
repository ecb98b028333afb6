/*
 * Inserts records through one ProductionBuilder and returns them as shared pointers, so a test can
 * assemble exactly the rows it needs. A scene and a first shoot day are made with the fixture;
 * shots attach to them, cameras to a shot and settings to a camera. Stored records refer to each
 * other by UUID, which is copied at insertion, so whatever a record refers to has to be created
 * before it. A row also keeps pointers to the same records, which lets a test compare the objects
 * in memory with what was stored.
 */
#pragma once

// A production with slates, cameras, settings, rolls and clips, and the take-table rows over them built the
// way the shot window's lists hold them (one row per clip, in take and camera order).

#include "support/ProductionBuilder.h"

#include "platform/data/RecordQueries.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraLine.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/Slate.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakeCameraSetting.h"
#include "platform/data/records/TakePhoto.h"

struct TakeFixture {
    // Has to stay the first member: scene and day are initialised through it, in declaration
    // order.
    ProductionBuilder b;
    std::shared_ptr<Scene> scene = b.addScene(QStringLiteral("12"));
    std::shared_ptr<StripBoardDay> day = b.addShootDay(1);

    Production *production() const { return b.production().get(); }

    std::shared_ptr<Shot> shot(const QString &slates, const QString &type = QStringLiteral("Regular"),
                               const std::shared_ptr<StripBoardDay> &onDay = nullptr)
    {
        // A null day means the fixture's own day 1.
        return b.addShot(scene, onDay ? onDay : day, slates, type);
    }
    std::shared_ptr<Camera> camera(const std::shared_ptr<Shot> &shot, const QString &typeUUID,
                                   const QString &title)
    {
        return b.insert<Camera>([&](Camera &c) {
            c.setShotUUID(shot->shotUUID());
            c.setCameraTypeUUID(typeUUID);
            c.setCameraTypeTitle(title);
        });
    }
    std::shared_ptr<CameraRoll> roll(const QString &typeUUID, const QString &number)
    {
        return b.insert<CameraRoll>([&](CameraRoll &r) {
            r.setCameraTypeUUID(typeUUID);
            r.setRollNumber(number);
        });
    }
    std::shared_ptr<CameraSetting> setting(const std::shared_ptr<Camera> &camera, const QString &lens)
    {
        return b.insert<CameraSetting>([&](CameraSetting &s) {
            s.setCameraUUID(camera->cameraUUID());
            s.setLens(lens);
        });
    }

    // One clip of the take on the camera, with its setting link; recorded seconds 0 for a rolling take.
    std::shared_ptr<CompleteClip> clip(const std::shared_ptr<Shot> &shot, const std::shared_ptr<Take> &take,
                                       const std::shared_ptr<Camera> &camera,
                                       const std::shared_ptr<CameraSetting> &setting, double recorded = 10,
                                       const std::shared_ptr<CameraRoll> &roll = nullptr)
    {
        // The row is not collected here. The caller appends it to a list, and its position there
        // is the row index that the edits take.
        auto row = std::make_shared<CompleteClip>();
        row->production = production();
        row->shot = shot;
        row->take = take;
        row->camera = camera;
        row->cameraSetting = setting;
        row->cameraRoll = roll;
        // The link goes in before the clip because the clip stores its UUID. Each clip gets a link
        // of its own, so two clips given the same setting share the setting but not the link.
        row->takeCameraSetting = b.insert<TakeCameraSetting>([&](TakeCameraSetting &link) {
            link.setTakeUUID(take->takeUUID());
            // Without a setting the link is still made, with an empty setting UUID.
            link.setCameraSettingUUID(setting ? setting->cameraSettingUUID() : QString());
        });
        row->clip = b.insert<Clip>([&](Clip &c) {
            c.setTakeUUID(take->takeUUID());
            c.setCameraUUID(camera ? camera->cameraUUID() : QString());
            c.setClipStatus(QStringLiteral("Active"));
            c.setRecordedTime(recorded);
            c.setCameraRollUUID(roll ? roll->cameraRollUUID() : QString());
            c.setTakeCameraSettingUUID(row->takeCameraSetting->takeCameraSettingUUID());
        });
        return row;
    }

    // T cannot be deduced, so callers name it, as in count<Take>().
    template <class T> qint64 count(const QString &where = {}, const QVariantList &values = {})
    {
        return countRecords<T>(b.db(), where, values);
    }
};
