// Pictures of the shoot-day windows on a realistic production, for docs/screenshots.

#include "shootdays/ShootDaysFixture.h"

#include "support/Screenshot.h"

#include "platform/data/records/Note.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneCredited.h"
#include "platform/data/records/StripBoardDayNote.h"
#include "shootdays/SceneCreditWindowController.h"
#include "shootdays/SceneNotesViewController.h"
#include "shootdays/SelectShootDayWindowController.h"
#include "shootdays/ShootDayListModel.h"
#include "shootdays/ShootDaysViewController.h"

#include <QListView>
#include <QListWidget>
#include <QTabWidget>
#include <QTableView>

namespace {

// SetUp fills a production with two units, four scenes, credits, shots and notes, and the single
// test opens five views on it and saves a picture of each. Most of the detail hangs on the main
// unit's second shoot day, which is the day the pictures show.
class Screenshots : public ShootDaysFixture {
protected:
    // Positions in mainDays are not shoot day numbers: the two blank days sit at 3 and 4, so shoot
    // day 4 is at index 5.
    RecordList<StripBoardDay> mainDays, secondDays;
    QList<std::shared_ptr<Scene>> sceneList;

    void SetUp() override
    {
        ShootDaysFixture::SetUp();
        auto board = mainBoard();
        board->setTitle(QStringLiteral("Main Unit Block 1"));
        board->save();
        givePhase(board, QDate(2026, 3, 2));
        // The blank entries use up phase days 4 and 5, so shoot day 4 falls on phase day 6.
        mainDays = addDays(board, {{1, 1}, {2, 2}, {3, 3}, {0, 0}, {0, 0}, {4, 4}, {5, 5}});
        auto second = addUnit(QStringLiteral("Second Unit"), 2);
        auto secondBoard = addBoard(second, QStringLiteral("Second Unit Block 1"), QDate(2026, 3, 3));
        // The second unit's days 1 and 2 carry report groups 2 and 3, the same groups as the main
        // unit's days 2 and 3.
        secondDays = addDays(secondBoard, {{1, 2}, {2, 3}});
        const QList<std::tuple<const char *, qint64, qint64>> scenes{
            {"12", 10, 95}, {"14", 4, 40}, {"15A", 13, 130}, {"21", 6, 70}};
        for (const auto &[number, eighths, seconds] : scenes) {
            auto scene = b().addScene(QString::fromLatin1(number), eighths);
            scene->setEstimatedRunningTime(seconds);
            scene->save();
            sceneList << scene;
        }
        auto day = mainDays.at(1);
        day->setCrewCallTime(QStringLiteral("06:30:00"));
        day->setFirstShotTime(QStringLiteral("08:10:00"));
        day->setTimeOutLunch(QStringLiteral("12:45:00"));
        day->setLunchDuration(30);
        day->setWeatherNotes(QStringLiteral("Overcast, light wind from the harbour; rain after four."));
        day->save();
        // The first three scenes get a shot on this day, numbered "12A", "14A" and "15AA". Scene
        // 21 has neither shot nor credit.
        for (int i = 0; i < 3; ++i)
            b().addShot(sceneList.at(i), day, sceneList.at(i)->sceneNumber() + QStringLiteral("A"));
        const auto credit = [&](int scene, const std::shared_ptr<StripBoardDay> &on, qint64 e, qint64 s,
                                bool full = false) {
            b().insert<SceneCredited>([&](SceneCredited &c) {
                c.setSceneUUID(sceneList.at(scene)->sceneUUID());
                c.setStripBoardDayUUID(on->stripBoardDayUUID());
                c.setEighthsCredited(e);
                c.setSecondsCredited(s);
                c.setFullyCreditedThisDay(full);
            });
            // The credit is inserted without the credit window, so the scene's totals are brought
            // up to date here. This must follow the insert, or the new credit would be left out of
            // them.
            p().updateCreditTotalsForScene(sceneList.at(scene));
        };
        // Scene 12 is spread over two days: 6 + 4 makes its full 10 eighths, while 50 + 52 = 102
        // seconds runs over the estimated 95.
        credit(0, mainDays.at(0), 6, 50);
        credit(0, day, 4, 52, true);
        credit(1, day, 4, 38, true);
        // Scene 15A stays open, with 5 of 13 eighths and 41 of 130 seconds credited.
        credit(2, day, 5, 41);
        int order = 0;
        for (const char *text : {"Generator moved behind the boat shed after the first take.",
                                 "Lost the light at 17:40; the insert of the rope is owed.",
                                 "Grip truck late by twenty minutes."}) {
            auto note = b().insert<Note>([&](Note &n) {
                n.setNote(QString::fromLatin1(text));
                n.setNoteOwnerUUID(creator->participantUUID());
                // The counter is raised further down, when the link record is filled, so here it
                // is still 0, 1 and 2 for the three notes.
                n.setPrivateFlag(order == 1); // the second note is private
            });
            // The note and its place on the day are separate records. The note is inserted first
            // because the link needs its UUID.
            b().insert<StripBoardDayNote>([&](StripBoardDayNote &n) {
                n.setStripBoardDayUUID(day->stripBoardDayUUID());
                n.setNoteUUID(note->noteUUID());
                // The type must match the one given to the notes view in the test, which asks for
                // type 3.
                n.setStripBoardNoteType(3);
                // Raising the counter before use gives the sort orders 1, 2 and 3.
                n.setSortOrder(++order);
            });
        }
    }
};

TEST_F(Screenshots, ShootDayWindows)
{
    ShootDaysViewController vc(nullptr, b().production());
    vc.view()->resize(1100, 640);
    vc.configure();
    vc.listPane().refreshShootDays();
    // The row is looked up by UUID, so the right day is chosen wherever the list places it.
    vc.lstShootDays->setCurrentIndex(vc.shootDayListModel()->index(
        vc.shootDayListModel()->rowOfStripBoardDayUUID(mainDays.at(1)->stripBoardDayUUID())));
    vc.tbTabs->setCurrentIndex(vc.indexOfTab(QStringLiteral("scenesTab")));
    vc.lstScenes->resizeColumnsToContents();
    // An empty result from saveScreenshot fails the test, here and for the pictures below.
    EXPECT_FALSE(saveScreenshot(vc.view(), QStringLiteral("ShootDaysMainWindowController")).isEmpty());

    // Declared before the window that keeps a pointer to it, so the delegate is destroyed after
    // the window.
    RecordingAddDelegate delegate;
    auto add = addWindow(allShootDays(), delegate, 0, 0, QDate(2026, 3, 10));
    EXPECT_FALSE(saveScreenshot(add->window(), QStringLiteral("AddShootDayWindowController")).isEmpty());

    SelectShootDayWindowController picker(QStringLiteral("SelectShootDayWindowController"), b().production());
    picker.window()->resize(360, 300);
    picker.lstShootDays->setCurrentRow(1);
    EXPECT_FALSE(saveScreenshot(picker.window(), QStringLiteral("SelectShootDayWindowController")).isEmpty());

    // Scene 15A still has 13 - 5 = 8 eighths to credit, so the picture shows a window with a
    // remainder.
    SceneCreditWindowController credit(QStringLiteral("SceneCreditWindowController"), b().production(),
                                       sceneList.at(2), mainDays.at(1));
    credit.window()->resize(760, 520);
    EXPECT_FALSE(saveScreenshot(credit.window(), QStringLiteral("SceneCreditWindowController")).isEmpty());

    SceneNotesViewController notes(b().production());
    notes.view()->resize(560, 300);
    notes.tvNotes->resize(540, 240);
    // The view needs both the day and the note type to find the three notes inserted in SetUp.
    notes.setStripBoardDay(mainDays.at(1));
    notes.setStripBoardDayNoteType(3);
    notes.tvNotes->selectRow(1);
    EXPECT_FALSE(saveScreenshot(notes.view(), QStringLiteral("SceneNotesViewController")).isEmpty());
}

} // namespace
