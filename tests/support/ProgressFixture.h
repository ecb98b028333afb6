#pragma once

// A production file for the daily progress reports: five shoot days in four report groups over two units,
// scenes credited on one day, over two days, on the other unit's day and on a later day, an omitted scene,
// a credit of nothing, scenes added, cut and lengthened on shoot days and away from them, setups (one camera
// sharing another's setup, a camera sharing that one's, a shot of another slate on the same setup, a take
// that recorded nothing), a retake and wild tracks.
//
// Days (report group, unit): D1 (1, A), D2 (2, B), D3 (3, A) the report day, D4 (3, B), D5 (10, A).
// Scenes (number: scripted eighths, estimated seconds; credits as day eighths/seconds; credit day):
//   1: 8, 60;  D1 8/50;              fully credited D1
//   2: 16, 120; D1 6/40, D3 10/90;    fully credited D3
//   3: 8, 90;  D4 8/80;              fully credited D4 (the other unit, the same group)
//   4: 4, 30;  D3 4/20;              fully credited D3, omitted
//   5: 12, 100; D2 0/0, D3 5/40;      partly credited
//   6: 8, 45;  D5 8/50;              fully credited D5 (a later group)
//   7: 8, 60;  D2 8/55;              fully credited D2 (the other unit, an earlier group)
//   8: 8, 30;  not credited, added on D3
//   9: 2, 10;  not credited, added on D4
// Script changes: scenes 1 to 7 added away from shoot days (64 eighths), 1 eighth cut away from them;
// 2 eighths added to scene 2 on D1; scene 8 added on D3 (8 eighths), scene 4 cut on D3 (4 eighths), scene 9
// added on D4 (2 eighths).
// Takes: D1 shots 1A and 2D (one camera each); D2 shot 7A; D3 shot 2A with cameras A, B (B shares A's
// setup) and C (shares B's), shot 2C whose camera shares 2A's camera A, shot 5A, shot 2B whose only take
// recorded 0 seconds, retake 5R of scene 5, wild track WT1; D4 shot 3A; D1 wild track WT0.

#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/EighthsChanged.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/SceneCredited.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/StripBoardDayNote.h"
#include "platform/data/records/TakeCameraSetting.h"
#include "platform/data/records/Unit.h"
#include "support/ProductionBuilder.h"

#include <map>

class ProgressFixture {
public:
    explicit ProgressFixture(ProductionBuilder &made) : made(made) {}

    ProductionBuilder &made;
    std::map<QString, std::shared_ptr<Scene>> scenes;
    std::map<QString, std::shared_ptr<StripBoardDay>> days;
    // The camera setting addClip() made last.
    std::shared_ptr<CameraSetting> lastSetting;
    std::shared_ptr<Unit> unitB;

    std::shared_ptr<StripBoardDay> reportDay() { return days.at(QStringLiteral("D3")); }

    std::shared_ptr<StripBoardDay> addDay(const QString &name, qint64 number, const QString &group,
                                          bool unitA)
    {
        auto day = made.addShootDay(number);
        day->setReportGroup(group);
        day->setTitle(name);
        if (!unitA) {
            day->setUnitUUID(unitB->unitUUID());
            day->setStripBoardUUID(boardB->stripBoardUUID());
        }
        day->save();
        days[name] = day;
        return day;
    }
    std::shared_ptr<Scene> addScene(const QString &number, qint64 eighths, qint64 estimate)
    {
        auto scene = made.addScene(number, eighths);
        scene->setEstimatedRunningTime(estimate);
        scene->save();
        scenes[number] = scene;
        return scene;
    }
    void credit(const QString &scene, const QString &day, qint64 eighths, qint64 seconds, bool full = false)
    {
        auto s = scenes.at(scene);
        made.insert<SceneCredited>([&](SceneCredited &c) {
            c.setSceneUUID(s->sceneUUID());
            c.setStripBoardDayUUID(days.at(day)->stripBoardDayUUID());
            c.setEighthsCredited(eighths);
            c.setSecondsCredited(seconds);
            c.setFullyCreditedThisDay(full);
        });
        s->setTotalEighthsCredited(s->totalEighthsCredited() + eighths);
        s->setTotalSecondsCredited(s->totalSecondsCredited() + double(seconds));
        if (full)
            s->setStripBoardDayCreditedUUID(days.at(day)->stripBoardDayUUID());
        s->save();
    }
    // `count` scenes "X0", "X1" ... of 8 eighths and 60 s, each shot whole on the day.
    void addScenesCreditedWhole(int count, const QString &day)
    {
        for (int i = 0; i < count; ++i) {
            const QString number = QStringLiteral("X%1").arg(i);
            addScene(number, 8, 60);
            credit(number, day, 8, 60, true);
        }
    }
    void change(const QString &scene, qint64 type, qint64 eighths, const QString &day = QString())
    {
        made.insert<EighthsChanged>([&](EighthsChanged &c) {
            c.setSceneNumber(scene);
            c.setSceneUUID(scenes.count(scene) ? scenes.at(scene)->sceneUUID() : QString());
            c.setEpisodeUUID(made.episodeUUID());
            c.setChangeType(type);
            c.setEighths(eighths);
            c.setStripBoardDayUUID(day.isEmpty() ? QString() : days.at(day)->stripBoardDayUUID());
        });
    }
    std::shared_ptr<Camera> addCamera(const std::shared_ptr<Shot> &shot, const QString &title,
                                      const QString &setupUUID = QString())
    {
        return made.insert<Camera>([&](Camera &c) {
            c.setShotUUID(shot->shotUUID());
            c.setCameraTypeTitle(title);
            c.setSetupUUID(setupUUID);
        });
    }
    std::shared_ptr<Clip> addClip(const std::shared_ptr<Shot> &shot, const std::shared_ptr<Camera> &camera,
                                  double seconds, const QString &roll = QStringLiteral("A001"),
                                  const QString &sound = QStringLiteral("S01"), qint64 takeNumber = 1)
    {
        auto take = made.addTake(shot, takeNumber);
        auto setting =
            made.insert<CameraSetting>([&](CameraSetting &s) { s.setCameraUUID(camera->cameraUUID()); });
        lastSetting = setting;
        auto link = made.insert<TakeCameraSetting>([&](TakeCameraSetting &l) {
            l.setTakeUUID(take->takeUUID());
            l.setCameraSettingUUID(setting->cameraSettingUUID());
        });
        auto cameraRoll = rolls.count(roll)
                              ? rolls.at(roll)
                              : made.insert<CameraRoll>([&](CameraRoll &r) { r.setRollNumber(roll); });
        rolls[roll] = cameraRoll;
        return made.insert<Clip>([&](Clip &c) {
            c.setTakeUUID(take->takeUUID());
            c.setCameraUUID(camera->cameraUUID());
            c.setTakeCameraSettingUUID(link->takeCameraSettingUUID());
            c.setClipStatus(QStringLiteral("Active"));
            c.setRecordedTime(seconds);
            c.setSoundRoll(sound);
            c.setTakeComplete(true);
            c.setCameraRollUUID(cameraRoll->cameraRollUUID());
            c.setStartDateTime(take->startDateTime());
        });
    }
    std::shared_ptr<Shot> shotWithOneCamera(const QString &scene, const QString &day, const QString &slate,
                                            double seconds = 30)
    {
        auto shot = made.addShot(scenes.at(scene), days.at(day), slate);
        addClip(shot, addCamera(shot, QStringLiteral("A")), seconds);
        return shot;
    }
    // A production note of the day (note type 1).
    std::shared_ptr<Note> addProductionNote(const QString &day, const QString &text, qint64 order = 1)
    {
        auto note = made.insert<Note>([&](Note &n) { n.setNote(text); });
        made.insert<StripBoardDayNote>([&](StripBoardDayNote &link) {
            link.setStripBoardDayUUID(days.at(day)->stripBoardDayUUID());
            link.setNoteUUID(note->noteUUID());
            link.setStripBoardNoteType(1);
            link.setSortOrder(order);
        });
        return note;
    }

    // Scene 31 of 8 eighths, of a second episode (number 2).
    std::shared_ptr<Scene> addSceneOfSecondEpisode()
    {
        auto second = made.insert<Episode>([](Episode &e) {
            e.setTitle(QStringLiteral("Episode 2"));
            e.setEpisodeNumber(QStringLiteral("2"));
            e.setSortOrder(2);
        });
        return made.insert<Scene>([&](Scene &s) {
            s.setEpisodeUUID(second->episodeUUID());
            s.setSceneNumber(QStringLiteral("31"));
            s.setScriptedEighths(8);
            s.setCurrentVersionFlag(true);
            s.setIncludedFlag(true);
            s.setSortOrder(100);
        });
    }

    // The second unit and its strip board, for the days of unit B.
    void addSecondUnit()
    {
        unitB = made.insert<Unit>([&](Unit &u) {
            u.setTitle(QStringLiteral("Second Unit"));
            u.setActiveFlag(true);
        });
        boardB = made.insert<StripBoard>([&](StripBoard &b) {
            b.setUnitUUID(unitB->unitUUID());
            b.setTitle(QStringLiteral("Second Unit board"));
            b.setActiveFlag(true);
            b.setApprovedFlag(true);
        });
    }

    void build()
    {
        addSecondUnit();
        addDay(QStringLiteral("D1"), 1, QStringLiteral("1"), true);
        addDay(QStringLiteral("D2"), 2, QStringLiteral("2"), false);
        addDay(QStringLiteral("D3"), 3, QStringLiteral("3"), true);
        addDay(QStringLiteral("D4"), 4, QStringLiteral("3"), false);
        addDay(QStringLiteral("D5"), 5, QStringLiteral("10"), true);
        const struct {
            const char *number;
            qint64 eighths, estimate;
        } table[] = {{"1", 8, 60}, {"2", 16, 120}, {"3", 8, 90}, {"4", 4, 30}, {"5", 12, 100},
                     {"6", 8, 45}, {"7", 8, 60},   {"8", 8, 30}, {"9", 2, 10}};
        for (const auto &row : table)
            addScene(QString::fromLatin1(row.number), row.eighths, row.estimate);
        scenes.at(QStringLiteral("4"))->setIncludedFlag(false);
        scenes.at(QStringLiteral("4"))->save();
        credit(QStringLiteral("1"), QStringLiteral("D1"), 8, 50, true);
        credit(QStringLiteral("2"), QStringLiteral("D1"), 6, 40);
        credit(QStringLiteral("2"), QStringLiteral("D3"), 10, 90, true);
        credit(QStringLiteral("3"), QStringLiteral("D4"), 8, 80, true);
        credit(QStringLiteral("4"), QStringLiteral("D3"), 4, 20, true);
        credit(QStringLiteral("5"), QStringLiteral("D2"), 0, 0);
        credit(QStringLiteral("5"), QStringLiteral("D3"), 5, 40);
        credit(QStringLiteral("6"), QStringLiteral("D5"), 8, 50, true);
        credit(QStringLiteral("7"), QStringLiteral("D2"), 8, 55, true);
        for (const char *number : {"1", "2", "3", "4", "5", "6", "7"})
            change(QString::fromLatin1(number), 1, scenes.at(QString::fromLatin1(number))->scriptedEighths());
        change(QStringLiteral("6"), 4, 1);
        change(QStringLiteral("2"), 3, 2, QStringLiteral("D1"));
        change(QStringLiteral("8"), 1, 8, QStringLiteral("D3"));
        change(QStringLiteral("4"), 2, 4, QStringLiteral("D3"));
        change(QStringLiteral("9"), 1, 2, QStringLiteral("D4"));

        shotWithOneCamera(QStringLiteral("1"), QStringLiteral("D1"), QStringLiteral("1A"));
        shotWithOneCamera(QStringLiteral("2"), QStringLiteral("D1"), QStringLiteral("2D"));
        shotWithOneCamera(QStringLiteral("7"), QStringLiteral("D2"), QStringLiteral("7A"));
        auto shot2A =
            made.addShot(scenes.at(QStringLiteral("2")), days.at(QStringLiteral("D3")), QStringLiteral("2A"));
        auto a = addCamera(shot2A, QStringLiteral("A"));
        auto b = addCamera(shot2A, QStringLiteral("B"), a->cameraUUID());
        auto c = addCamera(shot2A, QStringLiteral("C"), b->cameraUUID());
        addClip(shot2A, a, 40, QStringLiteral("A001"), QStringLiteral("S01"), 1);
        addClip(shot2A, b, 40, QStringLiteral("B001"), QStringLiteral("S01"), 1);
        addClip(shot2A, c, 40, QStringLiteral("C001"), QStringLiteral("S01"), 1);
        auto shot2C =
            made.addShot(scenes.at(QStringLiteral("2")), days.at(QStringLiteral("D3")), QStringLiteral("2C"));
        addClip(shot2C, addCamera(shot2C, QStringLiteral("A"), a->cameraUUID()), 20);
        shotWithOneCamera(QStringLiteral("5"), QStringLiteral("D3"), QStringLiteral("5A"));
        shotWithOneCamera(QStringLiteral("2"), QStringLiteral("D3"), QStringLiteral("2B"), 0);
        made.addShot(scenes.at(QStringLiteral("5")), days.at(QStringLiteral("D3")), QStringLiteral("5R"),
                     QStringLiteral("Retake"));
        auto wild = made.addShot(scenes.at(QStringLiteral("2")), days.at(QStringLiteral("D3")),
                                 QStringLiteral("WT1"), Shot::wildTrack());
        wild->setDescription(QStringLiteral("Room tone barn"));
        wild->save();
        made.addShot(scenes.at(QStringLiteral("1")), days.at(QStringLiteral("D1")), QStringLiteral("WT0"),
                     Shot::wildTrack());
        auto shot3A =
            made.addShot(scenes.at(QStringLiteral("3")), days.at(QStringLiteral("D4")), QStringLiteral("3A"));
        addClip(shot3A, addCamera(shot3A, QStringLiteral("A")), 25, QStringLiteral("U201"),
                QStringLiteral("S20"));
        auto day3 = reportDay();
        day3->setWeatherNotes(QStringLiteral("Overcast, light rain after lunch"));
        day3->setCrewCallTime(QStringLiteral("07:00:00"));
        day3->save();
    }

private:
    std::shared_ptr<StripBoard> boardB;
    std::map<QString, std::shared_ptr<CameraRoll>> rolls;
};
