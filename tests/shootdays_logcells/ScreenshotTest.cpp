// Pictures of the day log on a realistic day, for docs/screenshots.

#include "shootdays_logcells/LogCellsFixture.h"

#include "support/Screenshot.h"

#include "platform/data/records/Episode.h"
#include "platform/data/records/SceneCredited.h"
#include "shootdays/ShootDayListModel.h"

#include <QCoreApplication>
#include <QLayout>
#include <QListView>
#include <QSplitter>
#include <QTabWidget>

namespace {

// Stores a full shooting day through the fixture's builder, then opens the log on it and saves one
// picture each of the slates, wild tracks and scenes tabs. Scenes come first, then slates, cameras
// and clips, then the credits, and only then is the window loaded, sized and pointed at the day.
// The only checks are that each save returns a non-empty result; no picture is compared with an
// earlier one.
class LogScreenshots : public LogCellsFixture {};

TEST_F(LogScreenshots, SlatesWildTracksAndScenes)
{
    auto fourteen = b().addScene("14", 12);
    auto fifteen = b().addScene("15A", 5);
    for (const auto &[scene, heading, seconds] :
         {std::tuple{twelve, "EXT. HARBOUR WALL - NIGHT", 95},
          std::tuple{fourteen, "INT. HARBOUR MASTER'S OFFICE - NIGHT", 140},
          std::tuple{fifteen, "EXT. BOAT SHED - CONTINUOUS", 60}}) {
        scene->setSceneHeading(QString::fromLatin1(heading));
        scene->setEstimatedRunningTime(seconds);
        scene->save();
    }
    auto rA001 = roll(typeA, "A001"), rA002 = roll(typeA, "A002"), rB001 = roll(typeB, "B001");
    // The scene argument matters only when it isn't twelve: slates 12 and 12A get no link here,
    // while slate 14 is linked to fourteen.
    const auto setup = [&](const char *slates, qint64 order, const std::shared_ptr<Scene> &scene) {
        auto shot = slate(QString::fromLatin1(slates), order);
        if (scene != twelve) {
            b().addShotScene(shot, scene);
        }
        return shot;
    };
    auto s12 = setup("12", 1, twelve);
    auto s12a = setup("12A", 2, twelve);
    auto s14 = setup("14", 3, fourteen);
    auto a12 = camera(s12, typeA), b12 = camera(s12, typeB);
    auto a12a = camera(s12a, typeA);
    auto a14 = camera(s14, typeA);
    // One row is one clip, not one take: rows with the same shot and take number are the same take
    // seen by different cameras.
    struct TakeRow {
        std::shared_ptr<Shot> shot;
        qint64 take;
        std::shared_ptr<Camera> camera;
        double time;
        std::shared_ptr<CameraRoll> roll;
        const char *sound, *status, *notes, *lens, *description;
    };
    // Eight clips over six takes, since both takes of slate 12 run on two cameras. The last row
    // has no roll, no sound roll and a time of 0, so the picture also shows a clip with those left
    // blank.
    const QList<TakeRow> rows{
        {s12, 1, a12, 48.2, rA001, "S01", "Active", "", "32mm",
         "Wide on the harbour wall, the lamp swinging"},
        {s12, 1, b12, 48.2, rB001, "S01", "Active", "", "85mm", "Tight on Mara"},
        {s12, 2, a12, 51.6, rA001, "S01", "Circle",
         "Best for performance. A gull crosses frame at the end of the line; the boom dips at 0:41 but "
         "clears "
         "before the turn.",
         "32mm", "Wide on the harbour wall, the lamp swinging"},
        {s12, 2, b12, 51.6, rB001, "S01", "Circle", "", "85mm", "Tight on Mara"},
        {s12a, 1, a12a, 35.0, rA001, "S01", "Hold", "Focus soft on the turn.", "50mm", "Mara to the steps"},
        {s12a, 2, a12a, 37.4, rA002, "S02", "Active", "", "50mm", "Mara to the steps"},
        {s14, 1, a14, 62.9, rA002, "S02", "Circle", "", "40mm", "Over the desk onto the harbour master"},
        {s14, 2, a14, 0, nullptr, "", "Active", "", "40mm", "Over the desk onto the harbour master"},
    };
    for (const TakeRow &r : rows) {
        // Read again for each row, so that a take added by the row before is found. The second row
        // finds take 1 of slate 12 this way and adds only a clip on the other camera.
        RecordList<Take> takes;
        p().retainTakesForShotUUID(takes, r.shot->shotUUID());
        std::shared_ptr<Take> take;
        for (const auto &t : std::as_const(takes))
            if (t->takeNumber() == r.take)
                take = t;
        // The time follows from the take number alone: take 1 gets 10:10:00 and take 2 gets
        // 11:20:00, whatever the slate.
        if (!take)
            take = b().addTake(r.shot, r.take,
                               QStringLiteral("03/03/2026 %1:%2:00").arg(9 + r.take).arg(10 * r.take));
        auto c = clip(take, {r.camera, r.time, r.roll, QString::fromLatin1(r.sound), false,
                             QString::fromLatin1(r.status)});
        c->setTechnicalComments(QString::fromLatin1(r.notes));
        // Take 1 starts at 10:11:12:04 and take 2 at 10:12:12:04, the same on both cameras of a
        // take.
        c->setTimecodeIn(QStringLiteral("10:%1:12:04").arg(10 + r.take, 2, 10, QLatin1Char('0')));
        c->save();
        setting(c, [&](CameraSetting &s) {
            s.setLens(QString::fromLatin1(r.lens));
            s.setShotDescription(QString::fromLatin1(r.description));
        });
        p().releaseTakesAlsoDeleting(takes, false);
    }
    auto wild = slate("WT1", 10, QStringLiteral("Wild Track"));
    wild->setDescription(QStringLiteral("Harbour ambience, waves on the wall"));
    wild->save();
    // Wild tracks have sound only, so the clip gets neither a camera nor a camera roll.
    clip(b().addTake(wild, 1), {nullptr, 60, nullptr, "S02", false, "Active"});
    auto wild2 = slate("WT2", 11, QStringLiteral("Wild Track"));
    wild2->setDescription(QStringLiteral("Gulls, distant foghorn"));
    wild2->save();
    clip(b().addTake(wild2, 1), {nullptr, 45, nullptr, "S02", false, "Circle"});
    const auto credit = [&](const std::shared_ptr<Scene> &scene, qint64 eighths, qint64 seconds) {
        b().insert<SceneCredited>([&](SceneCredited &c) {
            c.setSceneUUID(scene->sceneUUID());
            c.setStripBoardDayUUID(day()->stripBoardDayUUID());
            c.setEighthsCredited(eighths);
            c.setSecondsCredited(seconds);
        });
        // Runs after the insert so that the new credit is there to be counted.
        p().updateCreditTotalsForScene(scene);
    };
    credit(twelve, 8, 97);
    credit(fourteen, 5, 60);
    // Only twelve is marked as credited on this day: its 97 seconds cover the estimated 95, while
    // fourteen has 60 of 140.
    twelve->setStripBoardDayCreditedUUID(day()->stripBoardDayUUID());
    twelve->save();

    load();
    vc->view()->window()->resize(1340, 640);
    QCoreApplication::processEvents();
    // The two widths add up to the window's 1340. If the first layout item isn't a splitter, the
    // panes keep their own sizes.
    if (auto *splitter = qobject_cast<QSplitter *>(vc->view()->layout()->itemAt(0)->widget()))
        splitter->setSizes({230, 1110});
    QCoreApplication::processEvents();
    vc->lstShootDays->setCurrentIndex(vc->shootDayListModel()->index(
        vc->shootDayListModel()->rowOfStripBoardDayUUID(day()->stripBoardDayUUID())));
    // Lets the day's rows arrive before one of them is selected.
    QCoreApplication::processEvents();
    // Row 0 is the search row, so this is the fifth clip.
    vc->lstSlatesFixed->selectRow(5);
    EXPECT_FALSE(saveScreenshot(vc->view(), QStringLiteral("ShootDaysViewController-slates")).isEmpty());
    // Tabs are looked up by name, so reordering them doesn't change which one is pictured.
    vc->tbTabs->setCurrentIndex(vc->indexOfTab(QStringLiteral("wildTracksTab")));
    vc->lstWildTracksFixed->selectRow(2);
    EXPECT_FALSE(saveScreenshot(vc->view(), QStringLiteral("ShootDaysViewController-wildTracks")).isEmpty());
    vc->tbTabs->setCurrentIndex(vc->indexOfTab(QStringLiteral("scenesTab")));
    EXPECT_FALSE(saveScreenshot(vc->view(), QStringLiteral("ShootDaysViewController-scenes")).isEmpty());
}

} // namespace
