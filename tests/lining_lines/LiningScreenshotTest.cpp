// Pictures of the lining on realistic data: three cameras with every kind of mark, the coverage of other
// shots, and the palette of a shot and of a wild track. Run on the X display with KORVANE_SCREENSHOTS=1 and
// KORVANE_TEST_DISPLAY=xvfb to refresh docs/screenshots.

#include "LiningFixture.h"

#include "support/Screenshot.h"

#include "lining/ShotScriptView.h"

#include "platform/data/records/CameraType.h"
#include "platform/data/records/ShotLookType.h"

#include <QPushButton>
#include <QScrollArea>

namespace {
// One scene of seven script parts and three coloured camera types is set up, and the shot window
// is then worked with mouse clicks until there is something to picture. The palette and the
// question after it are modal, so their answers must be given to ScriptedModalRunner before the
// click that raises them. The tests pick their spots by index into the list of parts and turn them
// into heights with yIn. The checks are light: that marks or coverage are there, and that each
// picture was saved.
class LiningScreenshots : public LiningFixture {
protected:
    // Index 0 is the scene heading, 1, 3 and 5 are actions, and 2, 4 and 6 are speeches. The tests
    // use these numbers, so a part put in between would move their marks.
    QList<std::shared_ptr<ScriptPart>> parts;
    void SetUp() override
    {
        // LiningFixture's own SetUp is not called here, so the sign-in, the shooting day and the
        // camera types all have to be made in this one.
        b.signInFirstParticipant();
        day = b.addShootDay(4);
        const QStringList bodies{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
        const QStringList colours{QStringLiteral("#d62728"), QStringLiteral("#1f77b4"),
                                  QStringLiteral("#2ca02c")};
        for (int i = 0; i < 3; ++i)
            b.insert<CameraType>([&](CameraType &t) {
                t.setTitle(bodies.at(i));
                t.setSortOrder(i + 1);
                t.setLineColor(colours.at(i));
            });
        auto s = scene(QStringLiteral("42"));
        s->setSceneHeading(QStringLiteral("INT. LIGHTHOUSE STAIRS - NIGHT"));
        // The heading is set on a scene that already exists, so it takes a save to reach the
        // database.
        s->save();
        parts << part(s, 1, QStringLiteral("INT. LIGHTHOUSE STAIRS - NIGHT"));
        parts << part(
            s, 2,
            QStringLiteral("Maggie climbs the iron stairs, a storm lamp in her hand. The wind howls "
                           "through a broken pane. Halfway up she stops and listens."));
        parts << part(s, 3, QStringLiteral("Tom? Tom, is that you up there?"), QStringLiteral("MAGGIE"));
        parts << part(s, 2, QStringLiteral("No answer. Only the lamp turning high above, sweeping the bay."));
        parts << part(s, 3, QStringLiteral("I'm coming up. Don't you dare put that light out."),
                      QStringLiteral("MAGGIE"));
        parts << part(
            s, 2,
            QStringLiteral("She climbs on, faster now. At the top the trap door stands open. Cold air "
                           "and the smell of paraffin."));
        parts << part(s, 3, QStringLiteral("Maggie. You shouldn't have come."), QStringLiteral("TOM"));
    }
};
} // namespace

TEST_F(LiningScreenshots, ThreeCamerasWithEveryKindOfMark)
{
    openWindow(3);
    // A take is rolled before any mark is made, because an eye line, like the 11 chosen at the
    // end, is stored with the current take.
    rollAndCut();
    // A Cam: on camera from the top, off camera over Maggie's first speech (hers alone), dirty, an end
    click(5, yIn(parts.at(1), 4), 1, 0);
    // A line chosen on a speech raises a second question after the palette, so two answers are
    // queued, in the order they will be asked.
    answerPalette(2);
    ScriptedModalRunner::instance().answer(2); // NO: this speech alone
    QTest::mouseClick(column(0)->view(), Qt::LeftButton, {}, QPoint(5, yIn(parts.at(2), 4)));
    click(5, yIn(parts.at(5), 6), 3, 0);
    click(5, yIn(parts.at(6), 30), 4, 0);
    click(5, yIn(parts.at(1), 20), 6, 0);
    click(5, yIn(parts.at(5), 30), 7, 0);
    // B Cam: on camera linked to a spot, an X axis, a don't-use span, hands
    click(5, yIn(parts.at(1), 8), 1, 1, QPoint(60, 10));
    click(5, yIn(parts.at(1), 40), 5, 1);
    click(5, yIn(parts.at(3), 4), 8, 1);
    click(5, yIn(parts.at(4), 20), 9, 1);
    click(5, yIn(parts.at(5), 10), 14, 1);
    click(5, yIn(parts.at(5), 40), 15, 1);
    // C Cam: a wild-track chain, eye lines, turns
    click(5, yIn(parts.at(1), 4), 13, 2);
    click(5, yIn(parts.at(3), 10), 16, 2);
    click(5, yIn(parts.at(5), 4), 17, 2);
    answerPalette(11);
    ScriptedModalRunner::instance().answer(2);
    QTest::mouseClick(column(2)->view(), Qt::LeftButton, {}, QPoint(5, yIn(parts.at(6), 6)));
    // Each camera must have received at least one mark; otherwise the picture would show an empty
    // column without the test failing.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(line(i)->cameraLineParts().isEmpty()) << i;
    // The window gets its size before the grab, so the picture has the same measures on each run.
    w->window()->resize(1280, 800);
    EXPECT_FALSE(saveScreenshot(w->window(), QStringLiteral("ShotScriptViewController-lining")).isEmpty());
}

TEST_F(LiningScreenshots, TheCoverageOfOtherShots)
{
    // SetUp keeps no hold of the camera types, so the one for these shots is looked up by its
    // title.
    auto type = b.production()->getCameraTypeForUUID(
        b.db()
            ->scalar(QStringLiteral("SELECT CameraTypeUUID FROM tblCameraType WHERE Title = 'B'"))
            .toString());
    const struct {
        const char *slate;
        int zone;
        // Indexes into the fixture's parts: the first line starts at `from`, the second on the
        // part after it, and `to` is used only by shots that have an end.
        int from, to;
        qint64 end;
    } shots[] = {
        {"40", 1, 1, 6, 0}, {"40A", 1, 2, 4, 4}, {"41", 2, 1, 6, 0}, {"41B", 3, 3, 6, 0}, {"43", 5, 1, 3, 4}};
    for (const auto &s : shots) {
        auto shot = b.addShot(scenes.front(), day, QString::fromLatin1(s.slate));
        auto camera = b.insert<Camera>([&](Camera &c) {
            c.setShotUUID(shot->shotUUID());
            c.setCameraTypeUUID(type->cameraTypeUUID());
        });
        auto look = b.insert<ShotLookType>([&](ShotLookType &t) {
            t.setTitle(QStringLiteral("LOOK"));
            t.setZone(s.zone);
        });
        b.insert<CameraSetting>([&](CameraSetting &c) {
            c.setCameraUUID(camera->cameraUUID());
            c.setShotLookTypeUUID(look->shotLookTypeUUID());
        });
        auto l = b.insert<CameraLine>([&](CameraLine &cl) { cl.setCameraUUID(camera->cameraUUID()); });
        auto add = [&](qint64 t, int at, double pct) {
            b.insert<CameraLinePart>([&](CameraLinePart &p) {
                p.setCameraLineUUID(l->cameraLineUUID());
                p.setScriptPartUUIDStart(parts.at(at)->scriptPartUUID());
                p.setSceneUUID(scenes.front()->sceneUUID());
                p.setScriptPartPercentage(pct);
                p.setLineType(t);
                // Only the order down the script matters for these heights, so each part is given
                // 100 points: index 4 at 0.6 becomes 460. Shot 40A therefore has marks at 200, 320
                // and 460.
                p.setYStart(at * 100 + int(pct * 100));
            });
        };
        add(1, s.from, 0);
        add(2, s.from + 1, 0.2);
        if (s.end)
            add(4, s.to, 0.6);
    }
    // The window is opened after the other shots are stored, so they are in the database when its
    // coverage is asked for.
    openWindow(1);
    QTest::mouseClick(w->cmdShowCoverage, Qt::LeftButton);
    // Five shots with one line each; the line of the shot in the window is not among them.
    EXPECT_EQ(pane()->shotScriptView()->coverage().size(), 5);
    w->window()->resize(1280, 800);
    EXPECT_FALSE(saveScreenshot(w->window(), QStringLiteral("ShotScriptViewController-coverage")).isEmpty());
}

TEST_F(LiningScreenshots, ThePaletteOfAShotAndOfAWildTrack)
{
    openWindow(1);
    // The handler runs while the palette is open, which is the only time it can be clicked and
    // pictured.
    ScriptedModalRunner::instance().answerWith([](const ModalRequest &request) {
        auto *palette = qobject_cast<CameraLineSelectorWindowController *>(request.widget);
        EXPECT_TRUE(palette);
        // EXPECT_TRUE does not leave the function, so the null pointer needs its own way out.
        // ASSERT_TRUE cannot be used here, as it returns no value and this lambda must return an
        // int.
        if (!palette)
            return 99;
        QTest::mouseClick(palette->tvScriptPart->viewport(), Qt::LeftButton, {}, QPoint(90, 22));
        EXPECT_FALSE(saveScreenshot(palette, QStringLiteral("CameraLineSelectorWindowController")).isEmpty());
        return 99;
    });
    QTest::mouseClick(column()->view(), Qt::LeftButton, {}, QPoint(5, yIn(parts.at(2), 6)));
    // Assigning to `w` destroys the window of the first half, so pane() and column() must be asked
    // again and no pointer from before may be kept.
    w = std::make_unique<ShotWindowController>(QStringLiteral("ShotWindowController"), nullptr,
                                               b.production(), QString(), day,
                                               ShotWindowController::WildTrackShot);
    // The clock and the timecode source belong to one window, so the new one has to be given its
    // own.
    w->setClock([this] { return clock; });
    w->setTimecodeSource([](const QDateTime &) { return QString(); });
    w->addSceneToShot(scenes.front());
    // Stops here if the new window has no camera column, since the click below needs one.
    ASSERT_FALSE(pane()->cameraLineViews().isEmpty());
    ScriptedModalRunner::instance().answerWith([](const ModalRequest &request) {
        auto *palette = qobject_cast<CameraLineSelectorWindowController *>(request.widget);
        EXPECT_TRUE(palette);
        if (palette) {
            EXPECT_FALSE(
                saveScreenshot(palette, QStringLiteral("CameraLineSelectorWindowController-wildTrack"))
                    .isEmpty());
        }
        return 99;
    });
    QTest::mouseClick(column()->view(), Qt::LeftButton, {}, QPoint(5, yIn(parts.at(1), 6)));
}
