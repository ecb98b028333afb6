/*
 * Builds the shoot day's records in the constructor, through the caller's ProductionBuilder, and
 * keeps the main ones in public fields for tests to compare with. camera() ties a shot to a camera
 * body, and clip() writes the chain from camera over CameraSetting and TakeCameraSetting to Clip.
 * The constructor's order matters: scenes and day come before the shots, and rolls and the select
 * type before the clips that refer to them by UUID.
 */
#pragma once

// A production with one full shoot day for the daily paperwork: shot 12A (scenes 12 and 14A) with cameras A
// and B over two takes, take 2 of camera A in two runs, a wild track without a camera roll, and a note that
// holds a comma, quotes, a line break, "<&>" and a tab.

#include "support/ProductionBuilder.h"

#include "platform/data/RecordQueries.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/SelectType.h"
#include "platform/data/records/TakeCameraSetting.h"

#include <QMap>

class DailyPaperworkFixture {
public:
    // These characters are separators or markup in comma-separated, tab-separated and HTML text,
    // so a writer that fails to quote or escape them splits a row or breaks the markup.
    inline static const QString hostileNote =
        QStringLiteral("Best, \"really\" <&> good\nsecond line\tafter tab");

    explicit DailyPaperworkFixture(ProductionBuilder &builder) : b(builder)
    {
        day = b.addShootDay(12);
        day->setTitle(QStringLiteral("Day 12"));
        day->save();
        scene12 = b.addScene(QStringLiteral("12"));
        scene14A = b.addScene(QStringLiteral("14A"));
        b.addScriptPart(scene12, 1, QStringLiteral("INT. HARBOUR OFFICE - NIGHT"));
        b.addScriptPart(scene12, 2, QStringLiteral("The lamp swings over the charts."));
        b.addScriptPart(scene14A, 1, QStringLiteral("EXT. QUAY - NIGHT"));
        print = b.insert<SelectType>([](SelectType &t) { t.setTitle(QStringLiteral("Print")); });
        rollA = b.insert<CameraRoll>([](CameraRoll &r) { r.setRollNumber(QStringLiteral("A001")); });
        rollB = b.insert<CameraRoll>([](CameraRoll &r) { r.setRollNumber(QStringLiteral("B001")); });

        shot = b.addShot(scene12, day, QStringLiteral("12A"));
        // The shot is created under scene 12; this adds scene 14A to it, so one shot belongs to
        // two scenes.
        b.addShotScene(shot, scene14A);
        a = camera(shot, QStringLiteral("A"));
        bCam = camera(shot, QStringLiteral("B"));
        auto take1 = b.addTake(shot, 1, QStringLiteral("01/05/2026 09:00:00"));
        auto take2 = b.addTake(shot, 2, QStringLiteral("01/05/2026 09:10:00"));
        // The times differ on purpose of use: 62.9 seconds recorded, 63 seconds between start and
        // end, and 62 seconds and 21 frames of timecode. Cutting 62.9 gives 1:02 and rounding
        // gives 1:03, so output shows which of the two was done.
        clip(take1, a, rollA,
             {.status = "Circle",
              .seconds = 62.9,
              .comments = hostileNote,
              .select = true,
              .tail = true,
              .lens = "35mm",
              .start = "01/05/2026 09:00:00",
              .end = "01/05/2026 09:01:03",
              .tcIn = "01:00:00:00",
              .tcOut = "01:01:02:21",
              .number = "A001C001"});
        // A sparse clip beside the full one: no end, no timecode and no comments, and a whole
        // number of seconds.
        clip(take1, bCam, rollB,
             {.status = "Active",
              .seconds = 62,
              .lens = "85mm",
              .start = "01/05/2026 09:00:01",
              .number = "B001C001"});
        // The returned TakeCameraSetting is handed to the next call, so both clips carry the same
        // link and count as runs of one camera in one take: 20 + 15 = 35 seconds recorded.
        auto runs = clip(take2, a, rollA,
                         {.status = "Ignore",
                          .seconds = 20,
                          .comments = QStringLiteral("first run"),
                          .start = "01/05/2026 09:10:00",
                          .end = "01/05/2026 09:10:20",
                          .tcIn = "01:10:00:00",
                          .tcOut = "01:10:20:00",
                          .number = "A001C002"});
        clip(take2, a, rollA,
             {.status = "Ignore",
              .seconds = 15,
              .comments = QStringLiteral("second run"),
              .start = "01/05/2026 09:11:00",
              .end = "01/05/2026 09:11:15",
              .number = "A001C003"},
             runs);

        wild = b.addShot(scene12, day, QStringLiteral("WT1"), QStringLiteral("Wild Track"));
        wild->setDescription(QStringLiteral("Room tone"));
        // The description is set after addShot() has returned the record, so it needs a save of
        // its own.
        wild->save();
        auto wildTake = b.addTake(wild, 1, QStringLiteral("01/05/2026 09:20:00"));
        // camera() finds body A already made by shot 12A and reuses it, while the wild track gets
        // a Camera record of its own. The null roll becomes an empty roll UUID in clip().
        clip(wildTake, camera(wild, QStringLiteral("A")), nullptr,
             {.status = "Active", .seconds = 30, .start = "01/05/2026 09:20:00", .number = "S001"});
    }

    // Designated initializers have to follow the order of declaration, so moving a member here
    // breaks the calls above. The const char pointers default to "" and must not be null: clip()
    // dereferences `end`.
    struct ClipValues {
        const char *status = "Active";
        double seconds = 0;
        QString comments;
        bool select = false;
        bool tail = false;
        const char *lens = "";
        const char *start = "";
        const char *end = "";
        const char *tcIn = "";
        const char *tcOut = "";
        const char *number = "";
    };

    // A character of that number and name, in the scene.
    std::shared_ptr<Character> addCharacter(const std::shared_ptr<Scene> &scene, const QString &number,
                                            const QString &name)
    {
        // Inserted before the link to the scene, which needs its UUID. Each call makes a new
        // character, even for a number already used.
        auto character = b.insert<Character>([&](Character &c) {
            c.setCharacterNumber(number);
            c.setCharacterName(name);
        });
        b.insert<CharacterInScene>([&](CharacterInScene &l) {
            l.setSceneUUID(scene->sceneUUID());
            l.setCharacterUUID(character->characterUUID());
        });
        return character;
    }

    // A camera of the shot on the body of that title (A first, then B).
    std::shared_ptr<Camera> camera(const std::shared_ptr<Shot> &s, const QString &title)
    {
        // Bodies are numbered in the order in which their titles are first asked for: size() is 0
        // for A, giving 1, then 1 for B, giving 2. A known title adds no further CameraType.
        if (!bodies.contains(title))
            bodies.insert(title, b.addCameraType(title, bodies.size() + 1));
        return b.insert<Camera>([&](Camera &c) {
            c.setShotUUID(s->shotUUID());
            c.setCameraTypeUUID(bodies.value(title)->cameraTypeUUID());
            c.setCameraTypeTitle(title);
        });
    }

    // A clip of the take on the camera; with `sameRun` the take camera setting of that earlier run.
    std::shared_ptr<TakeCameraSetting> clip(const std::shared_ptr<Take> &take,
                                            const std::shared_ptr<Camera> &cam,
                                            const std::shared_ptr<CameraRoll> &roll, const ClipValues &v,
                                            std::shared_ptr<TakeCameraSetting> sameRun = nullptr)
    {
        // Without an earlier run a new setting and its link to the take are made. With one, both
        // are reused and v.lens is not read, so a lens given for a second run has no effect.
        if (!sameRun) {
            auto setting = b.insert<CameraSetting>([&](CameraSetting &s) {
                s.setCameraUUID(cam->cameraUUID());
                s.setLens(QString::fromUtf8(v.lens));
                s.setShotDescription(QStringLiteral("Wide on the door"));
            });
            sameRun = b.insert<TakeCameraSetting>([&](TakeCameraSetting &l) {
                l.setTakeUUID(take->takeUUID());
                l.setCameraSettingUUID(setting->cameraSettingUUID());
            });
        }
        const QString link = sameRun->takeCameraSettingUUID();
        b.insert<Clip>([&](Clip &c) {
            c.setTakeUUID(take->takeUUID());
            c.setCameraUUID(cam->cameraUUID());
            c.setTakeCameraSettingUUID(link);
            c.setClipStatus(QString::fromUtf8(v.status));
            c.setRecordedTime(v.seconds);
            c.setSelectComments(v.comments);
            // The select type stays unset unless asked for. `print` has to exist by then, which is
            // why the constructor inserts it before the clips.
            if (v.select)
                c.setSelectTypeUUID(print->selectTypeUUID());
            c.setTailSlate(v.tail);
            c.setSoundRoll(QStringLiteral("S01"));
            c.setTakeComplete(true);
            c.setCameraRollUUID(roll ? roll->cameraRollUUID() : QString());
            c.setStartDateTime(QString::fromUtf8(v.start));
            // An empty end leaves the field untouched, whereas empty timecodes are written as
            // empty strings.
            if (*v.end)
                c.setEndDateTime(QString::fromUtf8(v.end));
            c.setTimecodeIn(QString::fromUtf8(v.tcIn));
            c.setTimecodeOut(QString::fromUtf8(v.tcOut));
            c.setClipNumber(QString::fromUtf8(v.number));
        });
        // Returns the link and not the clip, because that is what a further run of the same take
        // needs.
        return sameRun;
    }

    // Held by reference, so the builder has to outlive the fixture; addCharacter(), camera() and
    // clip() still use it after construction.
    ProductionBuilder &b;
    std::shared_ptr<StripBoardDay> day;
    std::shared_ptr<Scene> scene12, scene14A;
    std::shared_ptr<SelectType> print;
    std::shared_ptr<CameraRoll> rollA, rollB;
    std::shared_ptr<Shot> shot, wild;
    // Both are cameras of shot 12A; the wild track's camera is not kept.
    std::shared_ptr<Camera> a, bCam;
    // One CameraType for each title, shared by the cameras of different shots.
    QMap<QString, std::shared_ptr<CameraType>> bodies;
};
