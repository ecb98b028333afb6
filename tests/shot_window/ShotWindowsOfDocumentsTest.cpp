// Shot windows inside open productions, with the application delegate alive: reloaded rolls reaching every
// open shot window, the open-shot button of a take row, and the running timecode in the take comments.

#include "app_windows/WindowsFixture.h"
#include "support/DocumentFixture.h"

#include "lining/CameraLineViewController.h"
#include "lining/ShotScriptViewController.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Records.h"
#include "shot/ShotNotesWindowController.h"
#include "shot/ShotWindowController.h"
#include "shot/TakeTableModel.h"
#include "takes/TakeTableCellIdentifier.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// Checks shot windows that belong to real open documents, so that a call on the application
// controller or a notification has to reach them through the live program. Each test first builds
// a production with openShootingProduction or openProduction, which files the shoot day's UUID
// under the production name, and then opens shot windows on that day. The order matters, because
// openShotWindow looks the day up by the same name. The tests then act on the windows and read the
// result back from columns, rows, text fields or the database.
class ShotWindowsOfDocuments : public WindowsTest {
protected:
    Document *openShootingProduction(const QString &name)
    {
        // The callback fills the new production and records its day in dayUUIDs under the same
        // name. Two productions open at once therefore need different names, or the second would
        // overwrite the day of the first.
        return openProduction(name, [&](ProductionBuilder &b) {
            dayUUIDs[name] = b.addShootDay(1)->stripBoardDayUUID();
            b.addScriptPart(b.addScene(QStringLiteral("12")), 2, QStringLiteral("He runs."));
            // A gets number 1 and B number 2, so a window with two cameras shows A in its first
            // column and B in its second.
            for (const char *title : {"A", "B"})
                b.addCameraType(QString::fromLatin1(title), qstrcmp(title, "A") == 0 ? 1 : 2);
        });
    }
    ShotWindowController *openShotWindow(Document *document, const QString &name, int shotType,
                                         int cameras = 1)
    {
        // An unknown name yields an empty UUID from value(), so the production must have been
        // built under this name beforehand.
        auto day = document->currentProduction()->getStripBoardDayForUUID(dayUUIDs.value(name));
        // The fourth argument stays empty for a new shot. The last test passes a take's UUID there
        // to open a slate that already exists.
        auto *shot = new ShotWindowController(QStringLiteral("ShotWindowController"), document,
                                              document->currentProduction(), QString(), day, shotType);
        // Registering the controller with the document is what lets shotWindows find it later.
        document->addWindowController(shot);
        shot->showWindow();
        shot->tfSHSceneNumber->setText(QStringLiteral("12"));
        shot->addSceneToShot();
        // A wild track starts counting at 1 and so gets one camera line fewer: with the default of
        // one camera it gets none, while a slate gets one.
        for (int i = shotType == ShotWindowController::WildTrackShot ? 1 : 0; i < cameras; ++i)
            shot->addCameraLineCopyingTakes(false);
        return shot;
    }
    QList<ShotWindowController *> shotWindows(Document *document) const
    {
        // Keeps the order of windowControllers(), which a test relies on when it takes the window
        // at index 1 as the newly opened one. Controllers of other kinds are left out by the cast.
        QList<ShotWindowController *> found;
        for (WindowController *c : document->windowControllers())
            if (auto *shot = dynamic_cast<ShotWindowController *>(c))
                found << shot;
        return found;
    }

    QHash<QString, QString> dayUUIDs;
};

} // namespace

TEST_F(ShotWindowsOfDocuments, ReloadedRollsReachEveryOpenShotWindow)
{
    Document *first = openShootingProduction(QStringLiteral("First"));
    Document *second = openShootingProduction(QStringLiteral("Second"));
    ASSERT_TRUE(first && second);
    ShotWindowController *one =
        openShotWindow(first, QStringLiteral("First"), ShotWindowController::SlateShot, 2);
    ShotWindowController *two =
        openShotWindow(second, QStringLiteral("Second"), ShotWindowController::SlateShot, 2);
    // camera type B of each production: the second column of each window
    for (ShotWindowController *shot : {one, two}) {
        // The size is asserted before at(1) is used, since an index outside the list would stop
        // the whole test program.
        const auto columns = shot->shotScriptViewController()->cameraLineViews();
        ASSERT_EQ(columns.size(), 2);
        auto roll = std::make_shared<CameraRoll>();
        roll->setRollNumber(QStringLiteral("B004"));
        // The type UUID comes from the window's own column, as each production has its own camera
        // types. The call names no window, so the controller has to find the matching column
        // itself.
        controller->updateCameraRollForOpenShotsWithCameraTypeUUID(roll,
                                                                   columns.at(1)->camera()->cameraTypeUUID());
        // Shared pointers compare by address, so this proves that the very roll object passed in
        // reached column B, and the next line that column A did not receive it.
        EXPECT_EQ(columns.at(1)->cameraRoll(), roll);
        EXPECT_NE(columns.at(0)->cameraRoll(), roll);
    }
    // One call without a camera type must change both columns in both windows.
    controller->updateSoundRollForOpenShots(QStringLiteral("S7"));
    for (ShotWindowController *shot : {one, two})
        for (const auto *column : shot->shotScriptViewController()->cameraLineViews())
            EXPECT_EQ(column->soundRoll(), QStringLiteral("S7"));
}

TEST_F(ShotWindowsOfDocuments, TheOpenShotButtonOpensThatShotOnTheWindowsDayOrBringsItForward)
{
    Document *document = openShootingProduction(QStringLiteral("Open"));
    ASSERT_TRUE(document);
    ShotWindowController *wild =
        openShotWindow(document, QStringLiteral("Open"), ShotWindowController::WildTrackShot);
    // Read before the window closes, as the controller may be deleted by the next two lines and
    // must not be used after them.
    const QString wildShot = wild->currentShot()->shotUUID();
    wild->close();
    // Deletions posted with deleteLater wait for an event loop, which is not running here. Sending
    // them now ensures that the closed window is not counted or brought forward later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ShotWindowController *slate =
        openShotWindow(document, QStringLiteral("Open"), ShotWindowController::SlateShot);
    ASSERT_EQ(slate->otherWildTracks().size(), 1);
    // The identifier joins a table number, a clip's UUID and a column name. Number 4 goes with the
    // list of other wild tracks, and number 1, used further down, with the takes of this slate.
    const QString cell = TakeTableCellIdentifier::make(4, slate->otherWildTracks().front()->completeClipUUID,
                                                       QStringLiteral("openShot"));
    // a row the list no longer holds, or a table number outside 1 to 4, opens nothing
    slate->openShot(TakeTableCellIdentifier::make(4, QStringLiteral("gone"), QStringLiteral("openShot")));
    // The clip UUID is a valid one here, so only the table number 5 can be the reason that nothing
    // opens.
    slate->openShot(TakeTableCellIdentifier::make(5, slate->otherWildTracks().front()->completeClipUUID,
                                                  QStringLiteral("openShot")));
    EXPECT_EQ(shotWindows(document).size(), 1);
    slate->openShot(cell);
    auto windows = shotWindows(document);
    ASSERT_EQ(windows.size(), 2);
    ShotWindowController *opened = windows.at(1);
    EXPECT_TRUE(opened->isWildTrack());
    EXPECT_EQ(opened->currentShot()->shotUUID(), wildShot);
    EXPECT_EQ(opened->shootingOnShootDay()->stripBoardDayUUID(),
              slate->shootingOnShootDay()->stripBoardDayUUID());
    // Opening from a row also makes it the current row of its list.
    EXPECT_EQ(slate->lstOtherWildTracks->currentIndex().row(), 0);
    // The same cell again must find the window already open, so the count stays at two.
    slate->openShot(cell);
    EXPECT_EQ(shotWindows(document).size(), 2);
    // the slate's own row is this window, which stays on its take
    const QString take = slate->currentTake()->takeUUID();
    // The take is noted beforehand because a row of the window's own slate could also lead to
    // switching takes. Both the window count and the current take must stay as they were.
    slate->openShot(TakeTableCellIdentifier::make(1, slate->takesThisSlate().front()->completeClipUUID,
                                                  QStringLiteral("openShot")));
    EXPECT_EQ(shotWindows(document).size(), 2);
    EXPECT_EQ(slate->currentTake()->takeUUID(), take);
}

TEST_F(ShotWindowsOfDocuments, ARetakeSlateOpensAsASlate)
{
    Document *document = openShootingProduction(QStringLiteral("Retake"));
    ASSERT_TRUE(document);
    ShotWindowController *slate =
        openShotWindow(document, QStringLiteral("Retake"), ShotWindowController::SlateShot);
    slate->shotTypeChosen(1);
    ASSERT_EQ(slate->currentShot()->shotType(), Shot::retake());
    // The row is copied out while the window still exists, since the list it comes from is reached
    // through that controller.
    const auto row = slate->takesThisSlate().front();
    slate->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ShotWindowController *opened = document->openShotOnShootDay(row, nullptr);
    ASSERT_TRUE(opened);
    // A retake has a shot type of its own, so the choice between slate and wild track must not
    // send it to the wild track side.
    EXPECT_FALSE(opened->isWildTrack());
}

TEST_F(ShotWindowsOfDocuments, TheTimecodeMarkIsTheLabelARollStampsAtThatMoment)
{
    Document *document = openShootingProduction(QStringLiteral("Timecode"));
    ASSERT_TRUE(document);
    ShotWindowController *shot =
        openShotWindow(document, QStringLiteral("Timecode"), ShotWindowController::SlateShot);
    EXPECT_FALSE(shot->cmdInsertTimecode->isEnabled());
    // kind 2 (25 frames a second) started at 10:00:00:00; 1.48 s later it reads 10:00:01:12
    const QDateTime start(QDate(2026, 1, 5), QTime(9, 0, 0));
    controller->setTimecodeType(2);
    controller->setTimecodeHoursStart(10);
    controller->setTimecodeMinutesStart(0);
    controller->setTimecodeSecondsStart(0);
    controller->setTimecodeFramesStart(0);
    controller->setTimecodeStart(start);
    // Posted once all the start values are set. The button is checked straight afterwards, so the
    // window has to react during the post.
    NotificationCenter::defaultCenter().post(TimecodeUseChangedNotification);
    EXPECT_TRUE(shot->cmdInsertTimecode->isEnabled());
    // At 25 frames a second one frame lasts 40 ms: 1480 ms is one second plus 480 ms, and 480 / 40
    // gives frame 12.
    const QDateTime moment = start.addMSecs(1480);
    // Both clicks and the roll see the same instant. The lambda holds moment by reference, so
    // moment must live as long as the clock is called.
    shot->setClock([&] { return moment; });
    QPlainTextEdit *notes = shot->shotNotesWindowController()->tvSHTakeComments;
    notes->setPlainText(QStringLiteral("word"));
    shot->cmdInsertTimecode->click();
    shot->cmdInsertTimecode->click(); // computing the label stores nothing: the same label again
    // Each click adds a comma, the label and a space after the existing text, although
    // setPlainText puts the cursor at its start.
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("word,10:00:01:12 ,10:00:01:12 "));
    // The inserted text must also reach the take itself, not just the editor.
    EXPECT_EQ(shot->currentTake()->takeNote(), notes->toPlainText());
    shot->rollCamera(ShotWindowController::RollTake);
    EXPECT_EQ(shot->takesThisSlate().front()->clip->timecodeIn(), QStringLiteral("10:00:01:12"));
    // The second rollCamera call ends the take and brings up the sheet, so the answer has to be
    // queued before it.
    runner().answer(1); // the after-take sheet
    shot->rollCamera(ShotWindowController::RollTake);
    controller->setTimecodeType(0);
    NotificationCenter::defaultCenter().post(TimecodeUseChangedNotification);
    EXPECT_FALSE(shot->cmdInsertTimecode->isEnabled());
}

// A file from before the indexes of clip and take numbers gains them as it opens. A roll still numbers each
// camera's clip one past the highest whole clip number of its camera type anywhere in the production: not a
// clip deleted or one of a deleted camera, a number typed with a letter ("412b") by its number, a text that
// starts otherwise ("a1000") as none. A new take of a slate follows its highest take.
TEST_F(ShotWindowsOfDocuments, AnOlderFileGainsTheNumberIndexesAndRollsOnFromTheHighestNumbers)
{
    const QString name = QStringLiteral("The Long Night of the Lighthouse Keeper's Daughter");
    // Listed in alphabetical order, because the query below sorts by name and its result is
    // compared with this list joined by a space.
    const QStringList indexes{QStringLiteral("idxtblClipCameraClipNumber"),
                              QStringLiteral("idxtblTakeShotTakeNumber")};
    QString lastSlateTake;
    Document *document = openProduction(name, [&](ProductionBuilder &b) {
        auto day = b.addShootDay(1);
        dayUUIDs[name] = day->stripBoardDayUUID();
        auto scene = b.addScene(QStringLiteral("12"));
        b.addScriptPart(scene, 2, QStringLiteral("He runs."));
        const auto typeA = b.addCameraType(QStringLiteral("A Camera (Alexa Mini LF)"), 1);
        const auto typeB = b.addCameraType(QStringLiteral("B Camera (Venice 2)"), 2);
        b.addCameraType(QStringLiteral("Steadicam"), 3); // no clip yet
        // a camera of a shot with its setting; each clip on its own link of the take to the setting
        const auto camera = [&](const std::shared_ptr<Shot> &shot, const std::shared_ptr<CameraType> &type,
                                bool deleted = false) {
            const auto made = b.insert<Camera>([&](Camera &c) {
                c.setShotUUID(shot->shotUUID());
                c.setCameraTypeUUID(type->cameraTypeUUID());
                c.setCameraTypeTitle(type->title());
                c.setDeletedFlag(deleted);
            });
            // Returns the setting rather than the camera. The clip helper needs both UUIDs and can
            // read the camera's from the setting.
            return b.insert<CameraSetting>([&](CameraSetting &s) { s.setCameraUUID(made->cameraUUID()); });
        };
        const auto clip = [&](const std::shared_ptr<Take> &take, const std::shared_ptr<CameraSetting> &on,
                              const QString &number, bool deleted = false) {
            const auto link = b.insert<TakeCameraSetting>([&](TakeCameraSetting &l) {
                l.setTakeUUID(take->takeUUID());
                l.setCameraSettingUUID(on->cameraSettingUUID());
            });
            b.insert<Clip>([&](Clip &c) {
                c.setTakeUUID(take->takeUUID());
                c.setCameraUUID(on->cameraUUID());
                c.setTakeCameraSettingUUID(link->takeCameraSettingUUID());
                c.setClipNumber(number);
                c.setClipStatus(QStringLiteral("Active"));
                c.setTakeComplete(true);
                c.setStartDateTime(take->startDateTime());
                c.setRecordedTime(12);
                c.setDeletedFlag(deleted);
            });
        };
        // 40 slates of three takes on both cameras, each camera type counting its own clips
        Transaction written(*b.db());
        // Counts takes, not clips: both cameras get the same number for each take, ending at 40 x
        // 3 = 120.
        int number = 0;
        std::shared_ptr<Shot> shot;
        for (int slate = 1; slate <= 40; ++slate) {
            // The variable is declared outside the loop, so afterwards it still holds slate 40, to
            // which the extra takes are added.
            shot = b.addShot(scene, day, QString::number(slate));
            const auto a = camera(shot, typeA), bCamera = camera(shot, typeB);
            for (int t = 1; t <= 3; ++t) {
                const auto take = b.addTake(shot, t);
                if (slate == 40 && t == 3)
                    lastSlateTake = take->takeUUID();
                ++number;
                clip(take, a, QString::number(number));
                clip(take, bCamera, QString::number(number));
                if (slate == 5 && t == 1)
                    clip(take, a, QStringLiteral("412b"));
                // Each of these would show if it were counted: 999 would make camera A continue at
                // 1000, 950 at 951, and a1000 would make camera B continue at 1001. The clip
                // numbered 950 is not itself deleted, only its camera is.
                if (slate == 7 && t == 2) {
                    clip(take, a, QStringLiteral("999"), true);
                    clip(take, camera(shot, typeA, true), QStringLiteral("950"));
                    clip(take, bCamera, QStringLiteral("a1000"));
                }
            }
        }
        // the last slate also holds a take not rolled yet (5) and a deleted one (9)
        b.addTake(shot, 5, QString());
        // If the deleted take counted, the next take would be 10 instead of 6.
        b.insert<Take>([&](Take &t) {
            t.setShotUUID(shot->shotUUID());
            t.setTakeNumber(9);
            t.setDeletedFlag(true);
        });
        written.commit();
        // the file as an earlier version left it
        for (const QString &index : indexes)
            b.db()->exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(index));
    });
    ASSERT_TRUE(document);
    // Returns the names of those two indexes that exist, so a missing one shortens the text and
    // fails the comparison.
    const QString gained =
        QStringLiteral("SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_schema "
                       "WHERE type = 'index' AND name IN (?, ?) ORDER BY name)");
    EXPECT_EQ(document->database()->scalar(gained, {indexes.at(0), indexes.at(1)}).toString(),
              indexes.join(QLatin1Char(' ')));

    ShotWindowController *shot = openShotWindow(document, name, ShotWindowController::SlateShot, 3);
    ASSERT_TRUE(shot->cmdRollTake->isEnabled());
    // The first click starts the roll and a later click on the same button stops it.
    shot->cmdRollTake->click();
    ASSERT_TRUE(shot->takeRolling());
    TakeTableModel *table = shot->takeTableModel(1);
    ASSERT_EQ(table->rowCount(), 3);
    QStringList shown;
    for (int row = 0; row < table->rowCount(); ++row)
        shown << table->textAt(row, QStringLiteral("cameraTypeDescription")) + QLatin1Char(' ') +
                     table->textAt(row, QStringLiteral("clipNumber"));
    // A follows 412b with 413, B follows 120 with 121, and Steadicam, which has no clips, starts
    // at 1. This shot is new, so the numbers can only come from other shots.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("A Camera (Alexa Mini LF) 413"),
                                  QStringLiteral("B Camera (Venice 2) 121"), QStringLiteral("Steadicam 1")}));
    runner().answer(1); // the after-take sheet
    shot->cmdRollTake->click();
    EXPECT_FALSE(shot->takeRolling());
    // Confirms that the numbers shown while rolling are those stored. The sorted order is the same
    // whether they compare as text or as numbers.
    EXPECT_EQ(document->database()
                  ->scalar(QStringLiteral("SELECT group_concat(ClipNumber, ' ') FROM (SELECT ClipNumber FROM "
                                          "tblClip WHERE TakeUUID = ? ORDER BY ClipNumber)"),
                           {shot->currentTake()->takeUUID()})
                  .toString(),
              QStringLiteral("1 121 413"));

    // The last slate opened again: its next take follows its highest stored, rolled or not, never a deleted
    // one.
    auto day = document->currentProduction()->getStripBoardDayForUUID(dayUUIDs.value(name));
    // Take 3 of slate 40 identifies the shot to load, so neither a scene nor cameras are added
    // here.
    auto *again = new ShotWindowController(QStringLiteral("ShotWindowController"), document,
                                           document->currentProduction(), lastSlateTake, day,
                                           ShotWindowController::SlateShot);
    document->addWindowController(again);
    again->showWindow();
    ASSERT_EQ(again->tfSHSlates->text(), QStringLiteral("40"));
    again->cmdRollTake->click();
    ASSERT_TRUE(again->takeRolling());
    // The window was opened on take 3, yet the next is 6 and not 4, because the unrolled take 5
    // counts.
    EXPECT_EQ(again->tfSHTake->text(), QStringLiteral("6"));
    runner().answer(1);
    again->cmdRollTake->click();
    EXPECT_FALSE(again->takeRolling());
}
