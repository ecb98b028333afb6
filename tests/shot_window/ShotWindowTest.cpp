// The shot window on real production files: opening a slate, cameras, rolling and cutting, the stopwatch.

#include "support/ScriptedModalRunner.h"
#include "support/ShotWindowFixture.h"
#include "support/TakeEditorByHand.h"

#include "lining/CameraLineViewController.h"
#include "lining/ShotScriptViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/Records.h"
#include "shot/ShotWindowController.h"
#include "shot/TakeTableModel.h"

#include "platform/data/records/KorvaneReportGroup.h"
#include "platform/data/records/KorvaneReportGroupParticipant.h"
#include "platform/data/records/KorvaneReportGroupReport.h"
#include "platform/data/records/Participant.h"
#include "shot/ShotNotesWindowController.h"
#include "takes/CameraSettingsWindowController.h"
#include "takes/CompleteClipEditWindowController.h"
#include "ui/AlertWindowController.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The window under test runs against a real production file while the time and the modal answers
// come from the test. A test moves `clock` by hand, so durations are exact numbers rather than
// waits, and queues an answer before the call that opens a modal. Assertions then look at two
// places: the controller in memory and the rows that reached the file. GoogleTest builds a new
// fixture object for each test, but the scripted runner, the notification center and the
// application palette are shared by the process.
class ShotWindow : public ShotWindowFixture {
protected:
    // GoogleTest calls this before the test body, so `day` is already there when a test opens its
    // first window.
    void SetUp() override { setUpDay(3); }
    // An empty `take` opens a window on a new shot, a take UUID opens it on the slate that take
    // belongs to. Tests that need a second window drop the first one before calling this again,
    // and a reference returned earlier must not be used after that.
    ShotWindowController &open(int type = ShotWindowController::SlateShot, const QString &take = {})
    {
        return openShotWindow(type, take);
    }
    // A shot window on a slate with one scene and `cameras` cameras.
    ShotWindowController &slate(int cameras = 1, int type = ShotWindowController::SlateShot)
    {
        return openShotOfScene(type, cameras);
    }
    // The same tag is sent twice: the first call starts the roll, the second finds a take rolling
    // and cuts it. With the defaults a take starting at T is cut at T+10 and the next one can
    // start at T+40. `seconds` is therefore the recorded time a test can expect.
    void rollAndCut(int tag = ShotWindowController::RollTake, int seconds = 10)
    {
        w->rollCamera(tag);
        clock = clock.addSecs(seconds);
        // The answer has to be queued before the cut, because the sheet opens inside `rollCamera`
        // and is answered before that call returns.
        ScriptedModalRunner::instance().answer(1); // the after-take sheet
        w->rollCamera(tag);
        // The gap keeps the start of the next take clearly apart from the end of this one, so
        // their times can't be mistaken for each other.
        clock = clock.addSecs(30);
    }
    // Asks the file directly with bound values, so an assertion sees what was stored and not what
    // a record in memory claims.
    QVariant value(const QString &sql, const QVariantList &values = {})
    {
        return b.db()->scalar(sql, values);
    }
    // The user closes the window; it goes once closed.
    void closeByUser()
    {
        // Ownership is given up first: a closed window deletes itself, and a fixture still owning
        // it would delete it a second time.
        auto *raw = w.release();
        QPointer<ShotWindowController> alive(raw);
        raw->window()->show();
        EXPECT_TRUE(raw->window()->close());
        // No event loop runs here, so a pending deferred delete has to be delivered by hand. After
        // it the guarded pointer must read null, which proves that closing really destroyed the
        // controller.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(alive.isNull());
    }
    // Deleting a record sets a flag and leaves the row in its table, so the count takes just rows
    // whose flag is 0. The table name goes in as text because SQL can't bind an identifier, which
    // means this works solely for tables that have a `DeletedFlag` column.
    qint64 count(const QString &table)
    {
        return b.db()
            ->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE DeletedFlag = 0").arg(table))
            .toLongLong();
    }
};

} // namespace

// Follows the shortest complete path: open, add a scene, add a camera, roll, cut. After it one
// take and one clip are in the file.
TEST_F(ShotWindow, ANewSlateHasTakeOneAndRollsAndCutsIntoTheFile)
{
    auto &sw = open();
    ASSERT_TRUE(sw.currentShot());
    EXPECT_EQ(sw.currentShot()->shotType(), QStringLiteral("Regular"));
    EXPECT_EQ(sw.currentTake()->takeNumber(), 1);
    EXPECT_EQ(sw.tfSHSlates->text(), QStringLiteral("1"));
    addScene();
    // Nothing has been recorded yet, so there are no times to copy and `false` leaves the new
    // camera with the plain take 1.
    sw.addCameraLineCopyingTakes(false);
    ASSERT_EQ(sw.shotScriptViewController()->cameraLineViews().size(), 1);
    sw.rollCamera(ShotWindowController::RollTake);
    EXPECT_TRUE(sw.takeRolling());
    // The half second shows that the recorded time keeps fractions: the cut comes 12 s and 500 ms
    // after the roll, and the clip must hold 12.5.
    clock = clock.addSecs(12).addMSecs(500);
    ScriptedModalRunner::instance().answer(1);
    sw.rollCamera(ShotWindowController::RollTake);
    EXPECT_FALSE(sw.takeRolling());
    EXPECT_DOUBLE_EQ(b.db()->scalar(QStringLiteral("SELECT RecordedTime FROM tblClip")).toDouble(), 12.5);
    EXPECT_EQ(b.db()->scalar(QStringLiteral("SELECT ClipNumber FROM tblClip")).toString(),
              QStringLiteral("1"));
    // Still one take after the cut: the next take is made by the next roll, not by the end of this
    // one.
    EXPECT_EQ(count(QStringLiteral("tblTake")), 1);
}

TEST_F(ShotWindow, TheWindowShowsRedWhileATakeRollsAndItsOwnColourAfterTheCut)
{
    // The take here is driven through the button and not through `rollCamera`, so the button's own
    // wiring is covered along with the colour.
    slate(2);
    QWidget *window = w->window();
    window->resize(1280, 800);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // A spot of the window's margin and one of the slate area, beside the slate fields.
    QWidget *slateArea = w->tfSHSlates->parentWidget();
    // Paints both widgets anew at the moment of the call and reads one pixel from each. The pair
    // holds the window's margin first and the slate area second. Points two pixels in from a
    // corner stay clear of the outermost edge and of the fields.
    const auto colours = [&] {
        const QImage whole = window->grab().toImage();
        const QImage slates = slateArea->grab().toImage();
        return std::pair{whole.pixelColor(2, 2), slates.pixelColor(slates.width() - 2, slates.height() - 2)};
    };
    // Both expected colours come from the application's named colours, so the test keeps working
    // if their values change, as long as the two stay different.
    const QColor idle = namedColor(windowColor), red = namedColor(korvaneRed);
    EXPECT_EQ(colours(), std::pair(idle, idle));
    w->cmdRollTake->click();
    ASSERT_TRUE(w->takeRolling());
    EXPECT_EQ(colours(), std::pair(red, red));
    clock = clock.addSecs(8);
    ScriptedModalRunner::instance().answer(1); // the after-take sheet
    // The button that started the take also cuts it, so the answer queued above has to be in place
    // before this click.
    w->cmdRollTake->click();
    ASSERT_FALSE(w->takeRolling());
    EXPECT_EQ(colours(), std::pair(idle, idle));
    // The next take rolls red again.
    w->cmdRollTake->click();
    // A second cycle shows that returning to the idle colour did not switch the red off for good.
    EXPECT_EQ(colours(), std::pair(red, red));
    ScriptedModalRunner::instance().answer(1);
    w->cmdRollTake->click();
    EXPECT_EQ(colours(), std::pair(idle, idle));
}

TEST_F(ShotWindow, ClipNumbersFollowTheColumnOrTheCameraTypesHighest)
{
    // `column` is the number in the camera's column before the roll, `clip` the number the new
    // clip gets and `columnAfter` what the column shows then. "12a" gives clip 12a and moves the
    // column on to 13, so the letter is dropped when counting up. A continuous roll leaves the
    // column alone. An empty or "0" column is left as it is, and the number comes from the camera
    // type's clips.
    struct Case {
        const char *column;
        int kind;
        const char *clip;
        const char *columnAfter;
    } cases[] = {
        {"12", ShotWindowController::RollTake, "12", "13"},
        {"12a", ShotWindowController::RollTake, "12a", "13"},
        {"12", ShotWindowController::RollPickUp, "12", "13"},
        {"12", ShotWindowController::RollContinuous, "12", "12"},
        {"", ShotWindowController::RollTake, "8", ""}, // highest of the camera type (7) plus one
        {"0", ShotWindowController::RollTake, "8", "0"},
        {"", ShotWindowController::RollContinuous, "7", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " kind " + std::to_string(c.kind));
        // Every case gets its own slate with one camera, so the last row of the list is the clip
        // of the roll being tested.
        slate();
        auto *column = w->shotScriptViewController()->cameraLineViews().front();
        column->setClipNumber(QStringLiteral("7"));
        rollAndCut(); // take 1, clip 7: the camera type's highest
        // Overwrites what the first take left in the column, so the case starts from its own text
        // while clip 7 stays in the file as the highest number.
        column->setClipNumber(QString::fromLatin1(c.column));
        w->rollCamera(c.kind);
        const auto &list = w->takesThisSlate();
        EXPECT_EQ(list.last()->clip->clipNumber(), QString::fromLatin1(c.clip));
        EXPECT_EQ(column->clipNumber(), QString::fromLatin1(c.columnAfter));
        // A continuous roll adds a clip to the take already there, so first and last row share one
        // take. The other kinds make a new take.
        EXPECT_EQ(list.last()->take == list.first()->take, c.kind == ShotWindowController::RollContinuous);
        ScriptedModalRunner::instance().answer(1);
        // The take is cut before the window goes, so no case leaves a rolling take to the next.
        w->rollCamera(c.kind);
        w.reset();
        // the next case numbers on its own camera type's clips
        b.db()->execute(QStringLiteral("UPDATE tblClip SET DeletedFlag = 1"));
    }
}

// `stopwatchText` is called on the class, without a window, so these cases depend on nothing but
// the two arguments.
TEST_F(ShotWindow, StopwatchTexts)
{
    // Hundredths are settled before the minutes are split off: 59.996 rounds to 60.00 and reads
    // 1:00.00, not 60.00. Without rounding the rest is cut off, so 5.996 reads 5.99 instead of
    // 6.00. Minutes appear from 60 seconds on and are never turned into hours: 3660 seconds read
    // 61:00.00.
    struct Case {
        double seconds;
        bool rounded;
        const char *text;
    } cases[] = {{5.07, true, "5.07"},     {65.43, true, "1:05.43"}, {59.99, true, "59.99"},
                 {5.996, true, "6.00"},    {5.996, false, "5.99"},   {59.996, true, "1:00.00"},
                 {3660, true, "61:00.00"}, {0.004, true, "0.00"}};
    for (const Case &c : cases)
        EXPECT_EQ(ShotWindowController::stopwatchText(c.seconds, c.rounded), QString::fromLatin1(c.text))
            << c.seconds;
}

// Starting again after a stop adds to the time already measured, 5.07 and then 2 more seconds
// giving 7.07. Going back to zero takes an explicit reset.
TEST_F(ShotWindow, StopwatchContinuesAfterAStopAndStopsWithTheWindow)
{
    open();
    w->startStopStopwatch();
    clock = clock.addMSecs(5070);
    w->startStopStopwatch();
    EXPECT_EQ(w->tfStopWatch->text(), QStringLiteral("5.07"));
    w->startStopStopwatch();
    clock = clock.addSecs(2);
    w->startStopStopwatch();
    EXPECT_EQ(w->tfStopWatch->text(), QStringLiteral("7.07"));
    w->resetStopwatch();
    // The reset text is "0:00", which differs from the "0.00" that `stopwatchText` gives for a
    // time near zero.
    EXPECT_EQ(w->tfStopWatch->text(), QStringLiteral("0:00"));
    w->startStopStopwatch();
    ASSERT_TRUE(w->stopwatchRunning());
    // Closing makes the controller delete itself, so the fixture must let go of it before the
    // call.
    auto *raw = w.release();
    QPointer<ShotWindowController> alive(raw);
    raw->close(); // empty slate text, nothing recorded: it closes
    // The controller may still be read here: its deletion is merely posted and happens when the
    // next line delivers it. The stopwatch has to be stopped by the close itself, not by the
    // destructor.
    EXPECT_FALSE(raw->stopwatchRunning());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

// New cameras go through the production's bodies in turn. With three bodies the first three
// cameras get A, B and C, and the fourth starts again at A.
TEST_F(ShotWindow, CamerasTakeTheNextBodyAndWrapAround)
{
    slate(4);
    QStringList titles;
    for (auto *c : w->shotScriptViewController()->cameraLineViews())
        titles << c->camera()->cameraTypeTitle();
    EXPECT_EQ(titles, (QStringList{"A", "A", "B", "C"})); // the fourth wraps to A; columns in body order
    EXPECT_EQ(count(QStringLiteral("tblCamera")), 4);
    // One setting link per camera for the single take 1.
    EXPECT_EQ(count(QStringLiteral("tblTakeCameraSetting")), 4);
    w.reset();
    // a wild track gets its one camera with its first scene, without a body
    open(ShotWindowController::WildTrackShot);
    // Adding the scene is the step that makes the camera here; no camera is added by the test.
    addScene();
    ASSERT_EQ(w->shotScriptViewController()->cameraLineViews().size(), 1);
    EXPECT_TRUE(
        w->shotScriptViewController()->cameraLineViews().front()->camera()->cameraTypeUUID().isEmpty());
    EXPECT_EQ(w->currentShot()->shotType(), QStringLiteral("Wild Track"));
}

// A camera added late needs a clip in the takes already recorded, or the rows of those takes would
// differ in their cameras. The flag decides just whether these clips carry the recorded times.
TEST_F(ShotWindow, AddingACameraToRecordedTakesCopiesTheirTimesOrGivesEmptyClips)
{
    for (const bool copy : {true, false}) {
        slate();
        rollAndCut();
        rollAndCut();
        w->addCameraLineCopyingTakes(copy);
        // The new camera stands in the last column, and its UUID picks out its own clips from
        // those of the first camera and of the earlier pass.
        const QString cameraB =
            w->shotScriptViewController()->cameraLineViews().last()->camera()->cameraUUID();
        // Two takes were recorded, so two clips are expected in both passes, with or without
        // times.
        EXPECT_EQ(
            value(QStringLiteral("SELECT count(*) FROM tblClip WHERE CameraUUID = ? AND DeletedFlag = 0"),
                  {cameraB})
                .toInt(),
            2);
        // The same clips seen by their time: both above zero when copied, none when left empty.
        EXPECT_EQ(
            value(QStringLiteral("SELECT count(*) FROM tblClip WHERE CameraUUID = ? AND RecordedTime > 0"),
                  {cameraB})
                .toInt(),
            copy ? 2 : 0);
        w.reset();
    }
}

// A clock that went backwards gives a negative duration, here -30 seconds. It is reported and
// stored as 0, and the take still counts as rolled.
TEST_F(ShotWindow, ACutWithTheClockSetBackStoresNoTimeAndTheTakeStaysShot)
{
    slate(2);
    w->rollCamera(ShotWindowController::RollTake);
    clock = clock.addSecs(-30);
    auto &runner = ScriptedModalRunner::instance();
    // Answers are used in the order they were queued: the sheet comes first, then one alert for
    // each of the two cameras.
    runner.answer(1); // the after-take sheet
    runner.answer(1); // "Seconds Negative", camera A
    runner.answer(1); // camera B
    // `asked()` keeps the requests of earlier modals, so remembering its size lets the loop below
    // look at those of this cut alone.
    const int asked = int(runner.asked().size());
    w->rollCamera(ShotWindowController::RollTake);
    int negatives = 0;
    for (int i = asked; i < runner.asked().size(); ++i)
        negatives += runner.asked().at(i).title == QStringLiteral("Seconds Negative");
    EXPECT_EQ(negatives, 2);
    // Highest and lowest time are both checked, so neither a positive nor a negative value can
    // hide behind the other clip.
    EXPECT_EQ(value(QStringLiteral("SELECT max(RecordedTime) FROM tblClip")).toDouble(), 0.0);
    EXPECT_EQ(value(QStringLiteral("SELECT min(RecordedTime) FROM tblClip")).toDouble(), 0.0);
    // the take was rolled: the next roll makes take 2 rather than stamping over take 1
    w->rollCamera(ShotWindowController::RollTake);
    EXPECT_EQ(w->currentTake()->takeNumber(), 2);
    EXPECT_EQ(count(QStringLiteral("tblTake")), 2);
    // Two takes with two cameras give four started clips. Stamping over take 1 would have left
    // two.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblClip WHERE StartDateTime <> ''")).toInt(), 4);
}

// A clip that has a start but no end belongs to a take that was really rolled. Opening that take
// again and rolling must therefore make take 2 and leave the old start alone.
TEST_F(ShotWindow, ATakeCutShortByACrashIsNeverStampedOver)
{
    slate();
    w->rollCamera(ShotWindowController::RollTake);
    const QString take1 = w->currentTake()->takeUUID();
    const QString started = value(QStringLiteral("SELECT StartDateTime FROM tblClip")).toString();
    // Destroying the controller skips the cut, so the file keeps the start time without an end.
    w.reset(); // the program went away while rolling
    // Ten minutes later a new stamp would differ from the stored one, so the comparison at the end
    // can tell them apart.
    clock = clock.addSecs(600);
    open(ShotWindowController::SlateShot, take1);
    w->rollCamera(ShotWindowController::RollTake);
    EXPECT_EQ(w->currentTake()->takeNumber(), 2);
    EXPECT_EQ(
        value(QStringLiteral("SELECT StartDateTime FROM tblClip WHERE TakeUUID = ?"), {take1}).toString(),
        started);
}

// Every continuous roll appends a line break, "Run n" and another line break to the take's note.
// From "wide" the first roll makes "wide\nRun 1\n", and the second adds "\nRun 2\n", which
// explains the empty line between the two.
TEST_F(ShotWindow, TheRunLineNumbersTheRunRolled)
{
    slate();
    // The text is put into the notes view alone. The roll has to pick it up from there before it
    // adds the run line.
    w->shotNotesWindowController()->tvSHTakeComments->setPlainText(QStringLiteral("wide"));
    w->rollCamera(ShotWindowController::RollContinuous); // a take never rolled: its first run
    EXPECT_EQ(w->currentTake()->takeNote(), QStringLiteral("wide\nRun 1\n"));
    clock = clock.addSecs(5);
    ScriptedModalRunner::instance().answer(1);
    w->rollCamera(ShotWindowController::RollContinuous);
    w->rollCamera(ShotWindowController::RollContinuous);
    EXPECT_EQ(w->currentTake()->takeNote(), QStringLiteral("wide\nRun 1\n\nRun 2\n"));
    // Two runs through one camera give two rows, while both belong to the same take 1.
    EXPECT_EQ(w->takesThisSlate().size(), 2);
    EXPECT_EQ(w->currentTake()->takeNumber(), 1);
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("Run:1")) ||
                w->windowTitle().contains(QStringLiteral("Run")));
    ScriptedModalRunner::instance().answer(1);
    // Cuts the second run, using the answer queued just above, so the test does not end with a
    // rolling take.
    w->rollCamera(ShotWindowController::RollContinuous);
}

// The after-take sheet is built differently for a wild track. The choice must follow the wild
// track type alone: a shot typed "Retake" is not "Regular" either, yet it has to get the sheet of
// a slate.
TEST_F(ShotWindow, ARetakeIsASlateAndOnlyAWildTrackTellsTheSheetSo)
{
    for (const auto &[type, wild] : {std::pair{ShotWindowController::SlateShot, false},
                                     std::pair{ShotWindowController::WildTrackShot, true}}) {
        slate(1, type);
        if (!wild) {
            w->currentShot()->setShotType(QStringLiteral("Retake"));
            w->currentShot()->save();
        }
        w->rollCamera(ShotWindowController::RollTake);
        bool toldWild = false;
        // The callback runs while the sheet is up, the one moment its widgets can be inspected.
        // Its return value is the answer that closes the sheet.
        ScriptedModalRunner::instance().answerWith([&](const ModalRequest &r) {
            // `isHidden` tells whether this widget itself was hidden. `isVisible` would also
            // depend on its parents being on screen and could not tell the two sheets apart in a
            // window that was never shown.
            toldWild = r.widget->findChild<QWidget *>(QStringLiteral("vAllCameras"))->isHidden();
            return 1;
        });
        w->rollCamera(ShotWindowController::RollTake);
        EXPECT_EQ(toldWild, wild);
        w.reset();
    }
}

// While a take rolls, the window must not switch to another take, or the cut would put its end
// time on the wrong one.
TEST_F(ShotWindow, OpeningAnotherTakeInARollingWindowOnlyBringsItForward)
{
    slate();
    rollAndCut();
    const QString take1 = w->currentTake()->takeUUID();
    w->rollCamera(ShotWindowController::RollTake);
    // Keeps the record itself, so the check after the request can demand the very same object and
    // not just an equal number.
    const auto rolling = w->currentTake();
    ASSERT_NE(rolling->takeUUID(), take1);
    w->setupThisShotForTakeUUID(take1);
    EXPECT_EQ(w->currentTake(), rolling);
    ScriptedModalRunner::instance().answer(1);
    w->rollCamera(ShotWindowController::RollTake);
    // The cut comes 30 seconds after take 1 ended, the gap left by `rollAndCut`. Equal end times
    // would mean that take 1 had been stamped again.
    EXPECT_TRUE(
        value(QStringLiteral("SELECT EndDateTime FROM tblTake WHERE TakeUUID = ?"), {take1}).toString() !=
        value(QStringLiteral("SELECT EndDateTime FROM tblTake WHERE TakeUUID = ?"), {rolling->takeUUID()})
            .toString());
}

// A table view whose model reports more rows than its list holds would read past the list when
// painting. When loading fails halfway, both have to end up with the same length, whatever that
// length is.
TEST_F(ShotWindow, AFailedFillLeavesNoTableLongerThanItsList)
{
    slate(2);
    rollAndCut();
    // One take seen by two cameras makes two rows, so there is something to lose when the reload
    // fails.
    ASSERT_EQ(w->lstTakesThisSlate->model()->rowCount(), 2);
    // Taking the roll table away under its name makes a query of the reload fail while the rest of
    // the file stays usable.
    b.db()->exec(QStringLiteral("ALTER TABLE tblCameraRoll RENAME TO tblCameraRollGone"));
    ScriptedModalRunner::instance().answer(1); // the Error alert
    w->refreshTakes();
    EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().title, QStringLiteral("Error"));
    EXPECT_EQ(w->lstTakesThisSlate->model()->rowCount(), w->takesThisSlate().size());
    // Gives the table its name back, so whatever still runs after this line finds the schema it
    // expects.
    b.db()->exec(QStringLiteral("ALTER TABLE tblCameraRollGone RENAME TO tblCameraRoll"));
}

// Takes can't exist usefully without a camera, so deleting the last one removes the recorded takes
// with their clips and puts a fresh take 1 in their place. Two takes before, one take numbered 1
// after.
TEST_F(ShotWindow, DeletingTheOnlyCameraLeavesOneTakeOne)
{
    slate();
    rollAndCut();
    rollAndCut();
    const QString take = w->currentTake()->takeUUID();
    // The window that recorded the takes is dropped on purpose: the one opened next knows them
    // from the file alone and must delete them just the same.
    w.reset();
    open(ShotWindowController::SlateShot, take); // the slate's takes were made by another window
    auto *column = w->shotScriptViewController()->cameraLineViews().front();
    w->deleteCameraFromShot(column);
    EXPECT_EQ(count(QStringLiteral("tblTake")), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT TakeNumber FROM tblTake WHERE DeletedFlag = 0")).toInt(), 1);
    EXPECT_EQ(count(QStringLiteral("tblCamera")), 0);
    EXPECT_EQ(count(QStringLiteral("tblClip")), 0);
    EXPECT_EQ(w->currentTake()->takeNumber(), 1);
    // With no camera left there is nothing to record on, so the roll button is off.
    EXPECT_FALSE(w->cmdRollTake->isEnabled());
    // one delete group for all of it
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT count(DISTINCT DeleteGroupUUID) FROM tblDataChangeLog WHERE ChangeType = "
                        "'D' AND TableName IN ('tblTake', 'tblCamera', 'tblClip')"))
                  .toInt(),
              1);
}

// The new number is the shot's highest plus one, not that of the last listed take plus one. With
// the list ending in take 1 the latter would give 2, a number already used; the highest is 2, so
// the roll has to make 3.
TEST_F(ShotWindow, TheNextTakeFollowsTheShotsHighestTake)
{
    slate(1, ShotWindowController::WildTrackShot);
    rollAndCut();
    rollAndCut();
    const QString take1 =
        value(QStringLiteral("SELECT TakeUUID FROM tblTake WHERE TakeNumber = 1 AND DeletedFlag = 0"))
            .toString();
    // take 2 started before take 1: the wild track's list ends with take 1
    b.db()->execute(
        QStringLiteral("UPDATE tblClip SET StartDateTime = '01/05/2026 08:00:00' WHERE TakeUUID <> ?"),
        {take1});
    w.reset();
    open(ShotWindowController::WildTrackShot, take1);
    // Checks that the changed start time really turned the order round. Without that the roll
    // below would prove nothing.
    ASSERT_EQ(w->takesThisWildTrack().last()->take->takeNumber(), 1);
    w->rollCamera(ShotWindowController::RollTake);
    EXPECT_EQ(w->currentTake()->takeNumber(), 3);
    ScriptedModalRunner::instance().answer(1);
    w->rollCamera(ShotWindowController::RollTake);
}

// An empty slate field blocks the user's close once something was recorded, because those takes
// would be left without a slate. With nothing recorded the window just goes.
TEST_F(ShotWindow, AWindowWithoutARecordedTakeClosesWithAnEmptySlate)
{
    for (const bool recorded : {false, true}) {
        slate();
        if (recorded)
            rollAndCut();
        // The field is emptied after any recording, so the takes exist before the slate text is
        // gone.
        w->tfSHSlates->clear();
        auto *raw = w.release();
        QPointer<ShotWindowController> alive(raw);
        raw->window()->show();
        // `close()` returns false when the window refuses the close event, so the result has to be
        // the opposite of `recorded`.
        EXPECT_EQ(raw->window()->close(), !recorded); // the user's close
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(alive.isNull(), !recorded);
        if (alive) {
            // Filling the field in again lifts the refusal. The pointer is still valid in this
            // branch because the refused close deleted nothing.
            raw->tfSHSlates->setText(QStringLiteral("1"));
            EXPECT_TRUE(raw->window()->close());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(alive.isNull());
        }
    }
}

// Notes are typed into a window of their own and may still be unsaved when the current take
// changes. A roll and a new slate both have to store them on the take being left before they move
// on.
TEST_F(ShotWindow, ANewTakeFirstStoresTheNotesOfTheTakeBefore)
{
    slate();
    rollAndCut();
    // Held on to because `currentTake()` answers with take 2 after the next roll.
    const auto take1 = w->currentTake();
    w->shotNotesWindowController()->tvSHTakeComments->setPlainText(QStringLiteral("boom in shot"));
    w->rollCamera(ShotWindowController::RollTake); // take 2: the notes window never lost the active state
    EXPECT_EQ(value(QStringLiteral("SELECT TakeNote FROM tblTake WHERE TakeUUID = ?"), {take1->takeUUID()})
                  .toString(),
              QStringLiteral("boom in shot"));
    ScriptedModalRunner::instance().answer(1);
    w->rollCamera(ShotWindowController::RollTake);
    // a new slate: the last take keeps its notes, the new take starts with none
    const auto take2 = w->currentTake();
    w->shotNotesWindowController()->tvSHTakeComments->setPlainText(QStringLiteral("soft on B"));
    ScriptedModalRunner::instance().answer(1); // "Same scenes?"
    // Moves on to another shot, so the notes on screen have to go to take 2 first and the view
    // must then be emptied for the new take.
    w->setupNewShot();
    EXPECT_EQ(value(QStringLiteral("SELECT TakeNote FROM tblTake WHERE TakeUUID = ?"), {take2->takeUUID()})
                  .toString(),
              QStringLiteral("soft on B"));
    EXPECT_TRUE(w->shotNotesWindowController()->tvSHTakeComments->toPlainText().isEmpty());
}

// A roll that fails midway must leave neither rows in the file nor changed records in memory. Both
// sides are compared afterwards, and a further roll has to work.
TEST_F(ShotWindow, AFailedRollRollsBackAndTheWindowShowsTheFile)
{
    slate(2);
    rollAndCut();
    const auto take1 = w->currentTake();
    // The trigger fires once a second take is in the table, so the failure comes after the roll
    // has already inserted rows. That makes the rollback undo real writes instead of stopping at
    // the first statement.
    b.db()->exec(QStringLiteral(
        "CREATE TRIGGER fail BEFORE UPDATE OF StartDateTime ON tblClip WHEN "
        "(SELECT count(*) FROM tblTake) > 1 BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
    ScriptedModalRunner::instance().answer(1); // the Error alert
    w->rollCamera(ShotWindowController::RollTake);
    EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().title, QStringLiteral("Error"));
    EXPECT_FALSE(w->takeRolling());
    // The same object as before, not a fresh copy: the window has gone back to the take it showed.
    EXPECT_EQ(w->currentTake(), take1);
    EXPECT_EQ(count(QStringLiteral("tblTake")), 1);
    // Take 1 with its two cameras, and no row for the take that was rolled back.
    EXPECT_EQ(w->takesThisSlate().size(), 2);
    for (const auto &row : w->takesThisSlate())
        EXPECT_TRUE(row->clip->isInDatabase());
    // no record in memory claims what the file lacks
    for (const auto &c : w->shotScriptViewController()->cameraLineViews())
        EXPECT_EQ(
            c->cameraSetting()->lastUsedInTake(),
            value(QStringLiteral("SELECT LastUsedInTake FROM tblCameraSetting WHERE CameraSettingUUID = ?"),
                  {c->cameraSetting()->cameraSettingUUID()})
                .toLongLong());
    b.db()->exec(QStringLiteral("DROP TRIGGER fail"));
    // With the trigger gone the same window records normally, which shows that it kept nothing
    // from the failed attempt.
    rollAndCut();
    EXPECT_EQ(count(QStringLiteral("tblTake")), 2);
}

// Qt rejects a dialog with result 0 on Escape. This alert has to turn the key into its No button,
// 1, so that a caller never sees a result that belongs to neither button.
TEST_F(ShotWindow, EscapeAnswersNoToDeletingACamera)
{
    std::unique_ptr<AlertWindowController> alert(CameraSettingsWindowController::makeDeleteCameraAlert("A"));
    // Watches the dialog's own result, since the alert is shown here without going through a modal
    // run.
    QSignalSpy finished(alert->dialog(), &QDialog::finished);
    alert->dialog()->show();
    QTest::keyClick(alert->dialog(), Qt::Key_Escape);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.first().first().toInt(), 1);
}

// Which time is stamped depends on what the day already has. An empty first shot time is filled
// first, even with a lunch time set. Once it is there, a lunch without a shot after it is next,
// and a dinner likewise. If nothing is open, as in the last case, the roll stamps, posts and mails
// nothing.
TEST_F(ShotWindow, FirstShotsOfTheDayAreStampedInTheirOrderAndMailed)
{
    // the first-shot report goes to a group with one participant who has an address and one who has none
    auto group =
        b.insert<KorvaneReportGroup>([](KorvaneReportGroup &g) { g.setTitle(QStringLiteral("Office")); });
    // Links the group to two reports, and in the cases below two of the three kinds of first shot
    // produce a mail. The shot after dinner is stamped and posted without one.
    for (const char *report :
         {"KORVANE0-0000-0100-94c3-4d5f896b19e9", "KORVANE0-0000-0101-94c3-4d5f896b19e9"})
        b.insert<KorvaneReportGroupReport>([&](KorvaneReportGroupReport &l) {
            l.setKorvaneReportGroupUUID(group->korvaneReportGroupUUID());
            l.setKorvaneReportUUID(QString::fromLatin1(report));
        });
    for (const auto &[address, last] : {std::pair{"pm@example.org", "Hale"}, std::pair{"", "Quiet"}}) {
        auto person = b.insert<Participant>([&](Participant &p) {
            p.setLastName(QString::fromLatin1(last));
            p.setEmailAddress(QString::fromLatin1(address));
        });
        b.insert<KorvaneReportGroupParticipant>([&](KorvaneReportGroupParticipant &l) {
            l.setKorvaneReportGroupUUID(group->korvaneReportGroupUUID());
            l.setParticipantUUID(person->participantUUID());
        });
    }
    // In every text field an empty string stands for "not set" or "nothing expected", and the
    // checks below test the first character to find out.
    struct Case {
        const char *firstShot, *timeInLunch, *afterLunch, *timeInDinner;
        const char *stamped; // the column stamped, or none
        const char *posted;
        const char *subject; // the mail's subject, or none
    } cases[] = {
        {"", "", "", "", "FirstShotTime", "FirstShotNotification", "Test - First Shot"},
        {"", "12:00:00", "", "", "FirstShotTime", "FirstShotNotification", "Test - First Shot"},
        {"08:00:00", "12:00:00", "", "", "FirstShotAfterLunchTime", "FirstShotAfterLunchNotification",
         "Test - First Shot After Lunch"},
        {"08:00:00", "", "", "18:00:00", "FirstShotAfterDinnerTime", "FirstShotAfterDinnerNotification", ""},
        {"08:00:00", "12:00:00", "13:00:00", "", "", "", ""},
    };
    auto &runner = ScriptedModalRunner::instance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stamped);
        // All five times are written again for each case, the one after dinner as empty, so that a
        // stamp from the previous case can't influence this one. They are saved before the window
        // opens.
        day->setFirstShotTime(QString::fromLatin1(c.firstShot));
        day->setTimeInLunch(QString::fromLatin1(c.timeInLunch));
        day->setFirstShotAfterLunchTime(QString::fromLatin1(c.afterLunch));
        day->setTimeInDinner(QString::fromLatin1(c.timeInDinner));
        day->setFirstShotAfterDinnerTime(QString());
        day->save();
        slate();
        QStringList posted;
        // Declared after the list its callbacks fill, so it is destroyed before that list.
        QObject observer;
        for (const QString &name :
             {FirstShotNotification, FirstShotAfterLunchNotification, FirstShotAfterDinnerNotification})
            NotificationCenter::defaultCenter().addObserver(&observer, name, [&](const Notification &n) {
                EXPECT_EQ(n.objectAs<std::shared_ptr<StripBoardDay>>(), day); // the very record shown
                posted << n.name;
            });
        const int asked = int(runner.asked().size());
        // A fixed time makes the expected stamp a plain constant, 14:30:00.
        clock = QDateTime(QDate(2026, 1, 5), QTime(14, 30, 0));
        w->rollCamera(ShotWindowController::RollTake);
        // Comparing the whole list also catches a second notification that should not have been
        // posted.
        EXPECT_EQ(posted, c.posted[0] ? QStringList{QString::fromLatin1(c.posted)} : QStringList());
        if (c.stamped[0]) {
            EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM tblStripBoardDay WHERE StripBoardDayUUID = ?")
                                .arg(QString::fromLatin1(c.stamped)),
                            {day->stripBoardDayUUID()})
                          .toString(),
                      QStringLiteral("14:30:00"));
        }
        QStringList mails;
        // The hand-off to the mail program is recorded among the runner's requests as a process
        // start. Other modals are skipped, and the arguments are joined so that subject and
        // address can be searched in one string.
        for (int i = asked; i < runner.asked().size(); ++i)
            if (runner.asked().at(i).kind == ModalRequest::Kind::Process)
                mails << runner.asked().at(i).arguments.join(QLatin1Char(' '));
        if (c.subject[0]) {
            // One mail for the group, although it has two participants. An assertion that stops
            // the test is needed, as the next lines read the first entry.
            ASSERT_EQ(mails.size(), 1);
            EXPECT_TRUE(mails.front().contains(QString::fromLatin1(c.subject)));
            EXPECT_TRUE(mails.front().contains(QStringLiteral("pm@example.org")));
        } else {
            EXPECT_TRUE(mails.isEmpty());
        }
        // a take already started stamps nothing more
        posted.clear();
        clock = clock.addSecs(10);
        runner.answer(1);
        w->rollCamera(ShotWindowController::RollTake);
        // A continuous roll on a take that has already started is no first shot either, so it is
        // tried as well as the cut.
        w->rollCamera(ShotWindowController::RollContinuous);
        EXPECT_TRUE(posted.isEmpty());
        runner.answer(1);
        w->rollCamera(ShotWindowController::RollContinuous);
        w.reset();
    }
}

// The notice is a side effect of the roll. If the mail program can't be started the user is told,
// but the take goes on rolling.
TEST_F(ShotWindow, AMailHandOffThatDoesNotStartIsShown)
{
    auto group = b.insert<KorvaneReportGroup>([](KorvaneReportGroup &) {});
    b.insert<KorvaneReportGroupReport>([&](KorvaneReportGroupReport &l) {
        l.setKorvaneReportGroupUUID(group->korvaneReportGroupUUID());
        l.setKorvaneReportUUID(QStringLiteral("KORVANE0-0000-0100-94c3-4d5f896b19e9"));
    });
    auto person =
        b.insert<Participant>([](Participant &p) { p.setEmailAddress(QStringLiteral("ad@example.org")); });
    b.insert<KorvaneReportGroupParticipant>([&](KorvaneReportGroupParticipant &l) {
        l.setKorvaneReportGroupUUID(group->korvaneReportGroupUUID());
        l.setParticipantUUID(person->participantUUID());
    });
    auto &runner = ScriptedModalRunner::instance();
    // Makes the recorded process start report failure. It is set back right after the roll because
    // the runner is shared with the other tests.
    runner.setOutsideCallsSucceed(false);
    slate();
    runner.answer(1); // the message that the notice was not handed over
    w->rollCamera(ShotWindowController::RollTake);
    runner.setOutsideCallsSucceed(true);
    EXPECT_TRUE(w->takeRolling()); // the roll itself stands
    EXPECT_TRUE(runner.lastAsked().message.contains(QStringLiteral("could not be handed")));
    runner.answer(1);
    w->rollCamera(ShotWindowController::RollTake);
}

// Records that wrote inside a transaction must fall back to the file's state when it is rolled
// back. Otherwise memory would hold values that were never stored, and a later save could go
// wrong. An update, an update in a nested scope, an insert and a delete are covered.
TEST(DataFrameworkRollback, RecordsThatWroteInARolledBackTransactionReadTheFileAgain)
{
    ProductionBuilder b;
    auto scene = b.addScene(QStringLiteral("3"));
    auto shot = b.addShot(scene, nullptr, QStringLiteral("3A"));
    auto take = b.addTake(shot, 1);
    // Declared outside the `try`, so the record outlives the rollback and can be examined
    // afterwards.
    std::shared_ptr<Clip> made;
    try {
        // Never committed: the exception leaves the scope, and the destructor of the transaction
        // rolls back.
        Transaction outer(b.db());
        take->setTakeNote(QStringLiteral("kept?"));
        take->save();
        {
            Transaction inner(b.db()); // a nested scope that commits is undone with the outer one
            take->setTakeNumber(9);
            take->save();
            inner.commit();
        }
        made = std::make_shared<Clip>();
        made->setTakeUUID(take->takeUUID());
        made->insertIntoDatabase(b.db(), true);
        // The take gets its deleted mark after two updates, so one record has several writes to be
        // undone together.
        take->deleteFromDatabaseWithGroupUUID(QStringLiteral("G"));
        throw std::runtime_error("disk full");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(take->takeNote(), QString());
    // Back to 1, not 9, although the inner scope was committed.
    EXPECT_EQ(take->takeNumber(), 1);
    EXPECT_FALSE(take->deletedFlag());
    // Reading the file again must also clear the change marks, or the next save would write fields
    // nobody changed.
    EXPECT_FALSE(take->hasChanges());
    EXPECT_FALSE(made->isInDatabase());
    EXPECT_FALSE(b.production()->getClipForUUID(made->clipUUID()));
    // a record written after the rollback is written normally
    take->setTakeNote(QStringLiteral("second try"));
    take->save();
    EXPECT_EQ(b.db()->scalar(QStringLiteral("SELECT TakeNote FROM tblTake")).toString(),
              QStringLiteral("second try"));
    // In SQLite the value 2 means FULL.
    EXPECT_EQ(b.db()->scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2); // commits reach the disk
}

// Takes made one after another share a single camera setting. Editing the lens for one of them
// must not alter the others, so the editor first gives its take a copy and changes that.
TEST_F(ShotWindow, AClipEditorCopiesASharedCameraSettingForItsTakeOnly)
{
    slate();
    rollAndCut();
    rollAndCut();
    rollAndCut();
    const auto rows = w->takesThisSlate();
    ASSERT_EQ(rows.size(), 3);
    const auto shared = rows.at(1)->cameraSetting;
    // The precondition for the test: before the edit two takes point at the very same setting
    // object.
    ASSERT_EQ(rows.at(0)->cameraSetting, shared);
    CompleteClipEditWindowController editor(QStringLiteral("CompleteClipEditWindowController"),
                                            b.production(), rows.at(1), rows);
    editor.tfLens->setText(QStringLiteral("50mm"));
    // Setting the text from code does not count as finished editing, so the editor's handler is
    // called directly.
    editor.controlTextDidEndEditing(editor.tfLens);
    EXPECT_NE(rows.at(1)->cameraSetting, shared);
    EXPECT_EQ(rows.at(1)->cameraSetting->lens(), QStringLiteral("50mm"));
    EXPECT_EQ(shared->lens(), QString());
    // Takes 1 and 3 still use the shared setting and take 2 its copy, which makes two.
    EXPECT_EQ(
        value(QStringLiteral("SELECT count(DISTINCT CameraSettingUUID) FROM tblTakeCameraSetting")).toInt(),
        2);
    editor.tfLens->setText(QStringLiteral("65mm")); // the take owns its copy now: changed in place
    editor.controlTextDidEndEditing(editor.tfLens);
    // Still two settings: a copy on every edit would have made three.
    EXPECT_EQ(count(QStringLiteral("tblCameraSetting")), 2);
    QSignalSpy closed(&editor, &WindowController::windowClosed);
    QObject observer;
    int refreshed = 0;
    NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("RefreshShootDayView"),
                                                    [&](const Notification &) { ++refreshed; });
    // Finishing has to tell the day view once and close once. Both listeners are attached
    // beforehand, since the signals come during this call.
    editor.done();
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(closed.count(), 1);
}

// Red numbers suit a light window but not a dark one, so they turn white when the application's
// palette changes while the window is open.
TEST_F(ShotWindow, SlateAndTakeNumbersFollowTheColourScheme)
{
    open();
    EXPECT_EQ(w->tfSHSlates->palette().color(QPalette::Text), QColor(Qt::red));
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    QApplication::setPalette(dark);
    // Delivers events still waiting after the palette change before the colours are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(w->tfSHSlates->palette().color(QPalette::Text), QColor(Qt::white));
    EXPECT_EQ(w->tfSHTake->palette().color(QPalette::Text), QColor(Qt::white));
    // The palette belongs to the whole application, so leaving the dark one in place would change
    // the tests that follow.
    QApplication::setPalette(light);
}

// Camera rolls belong to a camera type, a sound roll to the whole shot. The first must reach one
// of the two clips and the second both.
TEST_F(ShotWindow, TheCutWritesTheRollsTheColumnsWereGiven)
{
    slate(2);
    // The roll gets the body of the second column, so the first camera's clip has to stay without
    // it.
    auto roll = b.insert<CameraRoll>([&](CameraRoll &r) {
        r.setRollNumber(QStringLiteral("A007"));
        r.setCameraTypeUUID(
            w->shotScriptViewController()->cameraLineViews().at(1)->camera()->cameraTypeUUID());
    });
    w->updateCameraRollForCameraTypeUUID(roll, roll->cameraTypeUUID());
    w->updateSoundRoll(QStringLiteral("S12"));
    rollAndCut();
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblClip WHERE CameraRollUUID = ?"),
                    {roll->cameraRollUUID()})
                  .toInt(),
              1);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblClip WHERE SoundRoll = 'S12'")).toInt(), 2);
}

// Slates are numbered within an episode, so in a series no number can be proposed until the
// episode is known. The fields stay empty and closed until it has been chosen and confirmed.
TEST_F(ShotWindow, InASeriesTheSlateWaitsForItsEpisode)
{
    auto second = b.insert<Episode>([&](Episode &e) {
        e.setTitle(QStringLiteral("Episode 2"));
        e.setSortOrder(2);
    });
    auto scene2 = b.insert<Scene>([&](Scene &s) {
        s.setEpisodeUUID(second->episodeUUID());
        s.setSceneNumber(QStringLiteral("3"));
        s.setCurrentVersionFlag(true);
    });
    // The setter changes just the record in memory. The following statement writes the episode to
    // the file, and having no condition it must run before the window adds its own shot.
    b.addShot(scene2, day, QStringLiteral("4"))->setEpisodeUUID(second->episodeUUID());
    b.db()->execute(QStringLiteral("UPDATE tblShot SET EpisodeUUID = ?"), {second->episodeUUID()});
    open();
    EXPECT_FALSE(w->tfSHSlates->isEnabled());
    EXPECT_TRUE(w->tfSHSlates->text().isEmpty());
    ScriptedModalRunner::instance().answer(1); // YES, the episode is right
    w->episodeChosen(1);
    // The episode's highest slate is 4, so 5 is proposed.
    EXPECT_EQ(w->tfSHSlates->text(), QStringLiteral("5"));
    Q_EMIT w->tfSHSlates->editingFinished(); // the proposal is stored once the field's editing ends
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblShot WHERE Slates = '5' AND EpisodeUUID = ?"),
                    {second->episodeUUID()})
                  .toInt(),
              1);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblSlate WHERE Slate = '5'")).toInt(), 1);
    w->shotTypeChosen(1);
    EXPECT_EQ(value(QStringLiteral("SELECT ShotType FROM tblShot WHERE Slates = '5'")).toString(),
              QStringLiteral("Retake"));
}

// Yes keeps the scene of the slate before, No starts without one. The number and the fresh take 1
// are the same in both cases.
TEST_F(ShotWindow, SameScenesKeepsTheScenesAndNumbersAfterThePreviousSlate)
{
    for (const int answer : {1, 2}) {
        slate();
        rollAndCut();
        ScriptedModalRunner::instance().answer(answer); // "Same scenes?"
        w->setupNewShot();
        EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().message, QStringLiteral("Same scenes?"));
        EXPECT_EQ(w->scenesInShot().size(), answer == 1 ? 1 : 0);
        EXPECT_EQ(w->currentTake()->takeNumber(), 1);
        // "2" either way: after the previous slate, or the episode's next, past the slates that exist
        EXPECT_EQ(w->tfSHSlates->text(), QStringLiteral("2"));
        w.reset();
        // Flags the shots of this pass as deleted, so the next pass begins at slate 1 again and
        // can expect "2" as well.
        b.db()->execute(QStringLiteral("UPDATE tblShot SET DeletedFlag = 1"));
    }
}

// The notification about an edit must name the shot whose row was edited. The window's current
// shot would be wrong here, because the row belongs to the slate before.
TEST_F(ShotWindow, EditingARowOfAnotherSlateTellsThatSlatesShot)
{
    slate();
    rollAndCut();
    // Kept before the new slate replaces it as the current shot.
    const auto first = w->currentShot();
    ScriptedModalRunner::instance().answer(1); // "Same scenes?"
    w->setupNewShot();
    ASSERT_EQ(w->otherSlates().size(), 1);
    w->lstOtherSlates->selectRow(0);
    std::shared_ptr<Shot> told;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(
        &observer, KorvaneShotChangedInShotWindowNotification,
        [&](const Notification &n) { told = n.objectAs<std::shared_ptr<Shot>>(); });
    ScriptedModalRunner::instance().answer(1); // the take editor
    w->editOtherSlate();
    EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().name,
              QStringLiteral("CompleteClipEditWindowController"));
    // Compares pointers, so the listener got the same record the window had shown and not a second
    // one for the same row.
    EXPECT_EQ(told, first);
}

// The proposed number is just text in the field until editing ends. The first time it is stored
// without a question; replacing a slate the shot already has needs a confirmation.
TEST_F(ShotWindow, ANewShotsSlateIsProposedAndStoredWithoutTheChangeQuestionWhenItsEditingEnds)
{
    struct Case {
        int type;
        const char *typed; // nullptr: the proposal is kept
        const char *stored;
        const char *description; // after the localised "WILDTRACK" and a colon
    } cases[] = {
        {ShotWindowController::SlateShot, nullptr, "1", nullptr},
        {ShotWindowController::SlateShot, "7b", "7B", nullptr},
        {ShotWindowController::WildTrackShot, nullptr, "WT1", "WT1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "proposal");
        open(c.type);
        const QString shotUUID = w->currentShot()->shotUUID();
        // The UUID is taken before any slate exists, so these queries find the shot whatever its
        // slate text becomes.
        const auto stored = [&](const char *sql) { return value(QString::fromLatin1(sql), {shotUUID}); };
        // shown only: the file holds no slate yet, and the scene field waits for one
        if (!c.typed) {
            EXPECT_EQ(w->tfSHSlates->text(), QString::fromLatin1(c.stored));
        }
        EXPECT_EQ(stored("SELECT Slates FROM tblShot WHERE ShotUUID = ?").toString(), QString());
        EXPECT_EQ(stored("SELECT Slate FROM tblSlate WHERE ShotUUID = ?").toString(), QString());
        EXPECT_FALSE(w->tfSHSceneNumber->isEnabled());
        if (c.typed)
            w->tfSHSlates->setText(QString::fromLatin1(c.typed));
        // The number of modals before the edit. An unchanged number afterwards proves that no
        // question came up.
        const auto asked = ScriptedModalRunner::instance().asked().size();
        Q_EMIT w->tfSHSlates->editingFinished();
        EXPECT_EQ(ScriptedModalRunner::instance().asked().size(), asked); // no question for a first slate
        // Typed text is stored in capitals: "7b" becomes "7B". Shot and slate record have to agree
        // on it.
        EXPECT_EQ(stored("SELECT Slates FROM tblShot WHERE ShotUUID = ?").toString(),
                  QString::fromLatin1(c.stored));
        EXPECT_EQ(stored("SELECT Slate FROM tblSlate WHERE ShotUUID = ?").toString(),
                  QString::fromLatin1(c.stored));
        if (c.description) {
            EXPECT_EQ(stored("SELECT Description FROM tblShot WHERE ShotUUID = ?").toString(),
                      localized(QStringLiteral("WILDTRACK")) + QStringLiteral(": ") +
                          QString::fromLatin1(c.description));
        }
        EXPECT_TRUE(w->tfSHSceneNumber->isEnabled());
        // from now on the shot has a slate: changing it is asked (NO keeps it)
        w->tfSHSlates->setText(QStringLiteral("40"));
        // In this alert 1 is No, unlike in the episode question, where 1 is Yes. The meaning of an
        // answer depends on the alert's button order.
        ScriptedModalRunner::instance().answer(1);
        Q_EMIT w->tfSHSlates->editingFinished();
        EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().message,
                  localized(QStringLiteral("MESSAGE137A")));
        EXPECT_EQ(stored("SELECT Slates FROM tblShot WHERE ShotUUID = ?").toString(),
                  QString::fromLatin1(c.stored));
        w.reset();
        b.db()->execute(QStringLiteral("UPDATE tblShot SET DeletedFlag = 1"));
    }
}

// The slate is normally stored when its field loses the focus. Here nothing ends the editing, so
// the roll itself has to store the proposal or the take would be recorded on a shot without a
// slate.
TEST_F(ShotWindow, ARollStoresTheProposedSlateOfAWindowThatNeverHadTheFocus)
{
    slate();
    EXPECT_TRUE(value(QStringLiteral("SELECT Slates FROM tblShot")).toString().isEmpty());
    rollAndCut();
    EXPECT_EQ(value(QStringLiteral("SELECT Slates FROM tblShot")).toString(), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("SELECT Slate FROM tblSlate")).toString(), QStringLiteral("1"));
}

// Slates count on within the chosen episode and ignore a letter at the end, so 1, 2 and 3A lead to
// 4, and 9 in the second episode leads to 10. Wild tracks have a sequence of their own across
// episodes, WT4 being followed by WT5.
TEST_F(ShotWindow, NewSetUpsProposeTheBoundedFreeSlateOfTheDayInTheirEpisode)
{
    // slates 1 to 3 and a wild track in the first episode; slate 9 in a second one
    const auto second = b.insert<Episode>([&](Episode &e) {
        e.setTitle(QStringLiteral("Episode 2"));
        e.setSortOrder(2);
    });
    for (const char *slate : {"1", "2", "3A"})
        b.addShot(scene, day, QString::fromLatin1(slate));
    b.addShot(scene, day, QStringLiteral("WT4"), QStringLiteral("Wild Track"));
    // As the setter reaches memory only, the statement after this one stores the episode for slate
    // 9.
    b.addShot(scene, day, QStringLiteral("9"))->setEpisodeUUID(second->episodeUUID());
    b.db()->execute(QStringLiteral("UPDATE tblShot SET EpisodeUUID = ? WHERE Slates = '9'"),
                    {second->episodeUUID()});
    struct Case {
        int type;
        int episode; // the index chosen in the episode box
        const char *proposed;
    } cases[] = {
        {ShotWindowController::SlateShot, 0, "4"},
        {ShotWindowController::SlateShot, 1, "10"},
        {ShotWindowController::WildTrackShot, 0, "WT5"},
        {ShotWindowController::WildTrackShot, 1, "WT5"}, // a wild track's number whatever the episode
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.proposed) + " in episode " + std::to_string(c.episode));
        open(c.type);
        EXPECT_TRUE(w->tfSHSlates->text().isEmpty()); // a series waits for the episode
        ScriptedModalRunner::instance().answer(1);    // YES, the episode is right
        w->episodeChosen(c.episode);
        const QString episode = w->currentShot()->episodeUUID();
        // Choosing the episode writes it to the shot in the file at once, before any slate is
        // stored.
        EXPECT_EQ(value(QStringLiteral("SELECT EpisodeUUID FROM tblShot WHERE ShotUUID = ?"),
                        {w->currentShot()->shotUUID()})
                      .toString(),
                  episode);
        EXPECT_EQ(w->tfSHSlates->text(), QString::fromLatin1(c.proposed));
        if (c.type == ShotWindowController::SlateShot) {
            EXPECT_EQ(w->tfSHSlates->text(), b.production()->nextFreeSlateForShootDayInEpisodeUUID(
                                                 day->stripBoardDayUUID(), episode));
        }
        // Asking again gives the same number, so the proposal in the field has not been counted as
        // a used slate.
        EXPECT_EQ(w->proposedSlate(episode), w->tfSHSlates->text());
        const QString shotUUID = w->currentShot()->shotUUID();
        w.reset();
        // Removes the shot of this case alone. The slates set up at the start must stay, as the
        // later cases count from them.
        b.db()->execute(QStringLiteral("UPDATE tblShot SET DeletedFlag = 1 WHERE ShotUUID = ?"), {shotUUID});
    }
}

// Those who may not log the day (neither the file's creator nor one of the day's unit) look at its takes
// and step through them; every logging command refuses them, whatever the buttons show and however it
// is sent.
TEST_F(ShotWindow, LoggingCommandsRefuseThoseWhoMayNotLogTheDay)
{
    slate();
    rollAndCut();
    rollAndCut();
    const QString take1 = w->takesThisSlate().at(0)->take->takeUUID();
    // The takes are recorded by someone who may log, and that window is closed before the user
    // changes, so the next one is opened with the outsider's rights.
    closeByUser();
    auto outsider = b.insert<Participant>([](Participant &p) {
        p.setFirstName(QStringLiteral("Olive"));
        p.setLastName(QStringLiteral("Outside"));
    });
    b.production()->setCurrentUser(outsider);
    // Counts from before the refused commands. Comparing them again at the end shows that none of
    // the commands wrote anything.
    const qint64 shots = count(QStringLiteral("tblShot"));
    const qint64 takes = count(QStringLiteral("tblTake"));
    const qint64 clips = count(QStringLiteral("tblClip"));
    const qint64 cameras = count(QStringLiteral("tblCamera"));

    auto &sw = open(ShotWindowController::SlateShot, take1);
    // Called after each step, because moving to another take sets the buttons anew and could
    // switch one on again.
    const auto loggingOff = [&](const char *when) {
        for (QPushButton *button : {sw.cmdRollTake, sw.cmdRollPickUpTake, sw.cmdRollContinuous,
                                    sw.cmdAddCameraToShot, sw.cmdShotNew})
            EXPECT_FALSE(button->isEnabled()) << when << " " << button->objectName().toStdString();
    };
    loggingOff("opened");
    ASSERT_TRUE(sw.cmdTakeNext->isEnabled());
    QTest::mouseClick(sw.cmdTakeNext, Qt::LeftButton);
    EXPECT_EQ(sw.currentTake()->takeNumber(), 2);
    loggingOff("after Next");
    QTest::mouseClick(sw.cmdTakePrevious, Qt::LeftButton);
    EXPECT_EQ(sw.currentTake()->takeNumber(), 1);
    loggingOff("after Previous");

    // Empties the list of requests, so the later check that nothing was asked covers just these
    // commands.
    ScriptedModalRunner::instance().reset();
    // Disabled buttons don't stop a menu or another caller, so the commands are called directly
    // and have to refuse by themselves.
    sw.rollCamera(ShotWindowController::RollTake); // as the application's roll menu sends it
    EXPECT_FALSE(sw.takeRolling());
    sw.cameraAdd(nullptr);
    sw.addCameraLineCopyingTakes(false);
    sw.newSlate(nullptr);
    sw.lstTakesThisSlate->selectRow(1);
    // If the refusal came too late, this answer would confirm the deletion and the take count
    // below would show it.
    ScriptedModalRunner::instance().answer(2); // YES, were it asked
    sw.takeDelete(nullptr);
    auto *model = qobject_cast<TakeTableModel *>(sw.lstTakesThisSlate->model());
    ASSERT_TRUE(model);
    // Editing in the table is another way to write, so the model must turn the value down as well.
    EXPECT_FALSE(model->setData(model->index(0, model->columnWithIdentifier(QStringLiteral("clipNumber"))),
                                QStringLiteral("99")));
    EXPECT_TRUE(ScriptedModalRunner::instance().asked().isEmpty());
    // Throws away the answer that was never used, so it can't be given to a later modal.
    ScriptedModalRunner::instance().reset();
    EXPECT_EQ(count(QStringLiteral("tblShot")), shots);
    EXPECT_EQ(count(QStringLiteral("tblTake")), takes);
    EXPECT_EQ(count(QStringLiteral("tblClip")), clips);
    EXPECT_EQ(count(QStringLiteral("tblCamera")), cameras);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblClip WHERE ClipNumber = '99'")).toInt(), 0);
    // The window still shows the old shot, so the request for a new slate changed nothing on
    // screen either.
    EXPECT_EQ(sw.currentShot()->shotUUID(),
              value(QStringLiteral("SELECT ShotUUID FROM tblTake WHERE TakeUUID = ?"), {take1}).toString());
}

// A slate set up and left empty (no camera, so nothing shot, and no slate text stored), by closing its window
// or by a new slate in its place, leaves no shot, slate, take or scene link behind; a slate given a camera,
// or its slate text and a scene, stays.
TEST_F(ShotWindow, ASlateLeftEmptyLeavesNothingBehind)
{
    const QStringList tables{"tblShot", "tblSlate", "tblTake", "tblCamera", "tblShotScene", "tblClip"};
    // Joins the six counts into one text, so a failing comparison names the table that differs.
    const auto counts = [&] {
        QStringList found;
        for (const QString &table : tables)
            found << QStringLiteral("%1=%2").arg(table).arg(count(table));
        return found.join(' ');
    };
    const QString none =
        QStringLiteral("tblShot=0 tblSlate=0 tblTake=0 tblCamera=0 tblShotScene=0 tblClip=0");
    // Closed, the window stores its proposed slate: a slate that covers a scene keeps it, with its slate and
    // take 1 and no camera; one without a scene leaves nothing.
    const QString kept =
        QStringLiteral("tblShot=1 tblSlate=1 tblTake=1 tblCamera=0 tblShotScene=1 tblClip=0");
    for (const int type : {ShotWindowController::SlateShot, ShotWindowController::WildTrackShot}) {
        for (const bool scene : {false, true}) {
            SCOPED_TRACE(std::to_string(type) + (scene ? " with a scene" : " bare"));
            // Rows are really removed here and not just flagged, so every round starts from empty
            // tables.
            for (const QString &table : tables)
                b.db()->execute(QStringLiteral("DELETE FROM %1").arg(table));
            open(type);
            const bool covers = scene && type == ShotWindowController::SlateShot;
            if (covers)
                addScene(); // a wild track takes its camera with its scene: it stays bare here
            // Proves that opening the window did store records. Otherwise zero rows after the
            // close would say nothing.
            EXPECT_NE(counts(), none);
            closeByUser();
            EXPECT_EQ(counts(), covers ? kept : none);
        }
    }
    for (const QString &table : tables)
        b.db()->execute(QStringLiteral("DELETE FROM %1").arg(table));

    // A slate whose text was stored and that covers a scene is kept without a camera, by a new slate in its
    // place (numbered after it) or by closing its window, which tells the day log once.
    auto &sw = open();
    addScene();
    // Ends the editing by hand. From here on the slate counts as described, with its text and a
    // scene, though it has no camera.
    Q_EMIT sw.tfSHSlates->editingFinished(); // the proposed slate stored
    const QString first = sw.tfSHSlates->text();
    const QString described = sw.currentShot()->shotUUID();
    ASSERT_EQ(value(QStringLiteral("SELECT Slates FROM tblShot WHERE ShotUUID = ?"), {described}).toString(),
              first);
    sw.window()->show();
    ScriptedModalRunner::instance().answer(1); // Yes: the same scenes
    QTest::mouseClick(sw.cmdShotNew, Qt::LeftButton);
    EXPECT_NE(sw.currentShot()->shotUUID(), described);
    EXPECT_EQ(
        value(QStringLiteral("SELECT DeletedFlag FROM tblShot WHERE ShotUUID = ?"), {described}).toInt(), 0);
    EXPECT_NE(sw.tfSHSlates->text(), first);
    Q_EMIT sw.tfSHSlates->editingFinished();
    const QString second = sw.currentShot()->shotUUID();
    int told = 0;
    QObject listener;
    // Attached just before the close, so the count covers the second slate alone.
    NotificationCenter::defaultCenter().addObserver(&listener, KorvaneShotAddedNoCameraNotification,
                                                    [&](const Notification &) { ++told; });
    // Destroys the controller, so `sw` must not be used after this line.
    closeByUser();
    NotificationCenter::defaultCenter().removeObserver(&listener);
    EXPECT_EQ(told, 1);
    for (const QString &uuid : {described, second}) {
        EXPECT_EQ(value(QStringLiteral("SELECT DeletedFlag FROM tblShot WHERE ShotUUID = ?"), {uuid}).toInt(),
                  0);
        // The scene link has to survive too: the first slate got its scene from the test, the
        // second through the "same scenes" answer.
        EXPECT_EQ(
            value(QStringLiteral("SELECT count(*) FROM tblShotScene WHERE ShotUUID = ? AND DeletedFlag = 0"),
                  {uuid})
                .toInt(),
            1);
    }

    // With a camera the slate and all it holds stay, shot or not.
    for (const bool shot : {false, true}) {
        SCOPED_TRACE(shot ? "shot" : "a camera, nothing shot");
        // Flags the slates of the part before as deleted, so this one starts without visible
        // shots.
        b.db()->execute(QStringLiteral("UPDATE tblShot SET DeletedFlag = 1"));
        slate();
        if (shot)
            rollAndCut();
        const QString kept = w->currentShot()->shotUUID();
        closeByUser();
        EXPECT_EQ(value(QStringLiteral("SELECT DeletedFlag FROM tblShot WHERE ShotUUID = ?"), {kept}).toInt(),
                  0);
        EXPECT_EQ(
            value(QStringLiteral("SELECT count(*) FROM tblCamera WHERE ShotUUID = ? AND DeletedFlag = 0"),
                  {kept})
                .toInt(),
            1);
    }
}

// The box above the script switches the production's dialogue highlighting and shows what is stored.
TEST_F(ShotWindow, TheHighlightBoxSwitchesCharacterDialogueHighlighting)
{
    const QString key = QStringLiteral("KORVANEHighlightCharacterDialogue");
    // Stored before the window opens, because the box has to come up already showing this value.
    b.production()->setSettingValueForKey(QStringLiteral("Y"), key);
    auto &sw = slate();
    ASSERT_NE(sw.chkHighlightCharacterDialogue, nullptr);
    EXPECT_TRUE(sw.chkHighlightCharacterDialogue->isChecked());
    sw.window()->show();
    // Starting from "Y" the clicks give N, Y and N. After each one the setting in memory, the row
    // in the file and the box must agree.
    for (const char *expected : {"N", "Y", "N"}) {
        QTest::mouseClick(sw.chkHighlightCharacterDialogue, Qt::LeftButton);
        EXPECT_EQ(b.production()->settingValueForKey(key), QLatin1String(expected));
        EXPECT_EQ(
            value(QStringLiteral("SELECT SettingValue FROM tblProductionSetting WHERE SettingKey = ?"), {key})
                .toString(),
            QLatin1String(expected));
        EXPECT_EQ(sw.chkHighlightCharacterDialogue->isChecked(),
                  QLatin1String(expected) == QLatin1String("Y"));
    }
}

// Deleting a slate's only camera leaves the window holding its fresh take 1 once, and the takes it made
// before are each handed back once.
TEST_F(ShotWindow, DeletingTheOnlyCameraHoldsTheFreshTakeOnce)
{
    slate();
    rollAndCut();
    rollAndCut();
    // This reference keeps the record alive after the window has let go of it, so its count can
    // still be read.
    const auto before = w->currentTake();
    const int heldBefore = before->userCount();
    // The count must start above zero, or finding zero at the end would prove nothing.
    ASSERT_GE(heldBefore, 1);
    w->deleteCameraFromShot(w->shotScriptViewController()->cameraLineViews().front());
    ASSERT_NE(w->currentTake(), before);
    EXPECT_EQ(w->currentTake()->takeNumber(), 1);
    // held by the window once, and by each row of it the table shows
    qsizetype rows = 0;
    for (const auto &row : w->takesThisSlate())
        rows += row->take == w->currentTake() ? 1 : 0;
    // With one camera the fresh take has one row, so 2 is expected. A higher count would mean that
    // it was taken once too often and never given back.
    EXPECT_EQ(w->currentTake()->userCount(), 1 + rows);
    EXPECT_EQ(before->userCount(), 0) << "nothing holds a deleted take";
}

// A continuous roll that fails rolls back: the take's note keeps what it had, in the file and in the notes
// window, without the run line of the roll that never happened.
TEST_F(ShotWindow, AFailedContinuousRollLeavesTheTakeNoteAsItWas)
{
    slate();
    w->window()->show();
    rollAndCut();
    QPlainTextEdit *notes = w->shotNotesWindowController()->tvSHTakeComments;
    notes->setPlainText(QStringLiteral("Good for sound"));
    // The note is saved first, so the file has a known text to go back to when the roll fails.
    w->currentTake()->setTakeNote(notes->toPlainText());
    w->currentTake()->save();
    const QString take = w->currentTake()->takeUUID();
    // A continuous roll adds a clip to the existing take, so refusing the insert makes it fail
    // while the take itself stays.
    b.db()->exec(QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON tblClip BEGIN "
                                "SELECT RAISE(ABORT, 'disk I/O error'); END"));
    ASSERT_TRUE(w->cmdRollContinuous->isEnabled());
    ScriptedModalRunner::instance().answer(1); // the Error alert
    QTest::mouseClick(w->cmdRollContinuous, Qt::LeftButton);
    EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().title, QStringLiteral("Error"));
    EXPECT_FALSE(w->takeRolling());
    EXPECT_EQ(value(QStringLiteral("SELECT TakeNote FROM tblTake WHERE TakeUUID = ?"), {take}).toString(),
              QStringLiteral("Good for sound"));
    // The notes view is checked as well as the file: a run line left on screen would be stored
    // with the next save.
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("Good for sound"));
    b.db()->exec(QStringLiteral("DROP TRIGGER fail"));
}

// The heading fields are edited in the normal text colour, whatever colour they showed before.
TEST_F(ShotWindow, TheHeadingFieldsAreEditedInTheNormalTextColour)
{
    auto &sw = slate();
    sw.window()->show();
    sw.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(sw.window()));
    // the proposed slate taken with Return: the scene field opens
    QTest::keyClick(sw.tfSHSlates, Qt::Key_Return);
    for (QLineEdit *field : {sw.tfSHSlates, sw.tfSHSceneNumber}) {
        SCOPED_TRACE(field->objectName().toStdString());
        ASSERT_TRUE(field->isEnabled());
        // Clicking a field that already has the focus brings no change of focus, so the colour
        // would not be set again.
        sw.lstScenesInShot->setFocus(); // the focus elsewhere first
        QPalette red = field->palette();
        // Puts in a colour that differs from the expected one, so the check can't pass on what the
        // field had already.
        red.setColor(QPalette::Text, Qt::red);
        field->setPalette(red);
        QTest::mouseClick(field, Qt::LeftButton);
        EXPECT_EQ(field->palette().color(QPalette::Text), namedColor(scriptNormalTextColor));
    }
    // Built on the stack beside the first window, because the description field is needed from a
    // wild track. It is destroyed at the end of the test and is never closed.
    ShotWindowController wild(QStringLiteral("ShotWindowController"), nullptr, b.production(), QString(), day,
                              ShotWindowController::WildTrackShot);
    wild.window()->show();
    wild.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(wild.window()));
    QLineEdit *description = wild.tfWildTrackDescription;
    ASSERT_TRUE(description->isVisible());
    wild.lstScenesInShot->setFocus();
    QPalette red = description->palette();
    red.setColor(QPalette::Text, Qt::red);
    description->setPalette(red);
    QTest::mouseClick(description, Qt::LeftButton);
    EXPECT_EQ(description->palette().color(QPalette::Text), namedColor(scriptNormalTextColor));
}

// A sound roll changed in the take editor, opened by double-clicking the row, is marked where it starts once
// the editor closes: the table works its rows' marks out again.
TEST_F(ShotWindow, ASoundRollChangedInTheTakeEditorIsMarkedWhereItStarts)
{
    slate();
    // Given to the column before the takes, so both clips start with S1 and the second row has no
    // change to mark.
    w->shotScriptViewController()->cameraLineViews().front()->setSoundRoll(QStringLiteral("S1"));
    rollAndCut();
    rollAndCut();
    w->window()->show();
    auto *model = qobject_cast<TakeTableModel *>(w->lstTakesThisSlate->model());
    ASSERT_TRUE(model);
    ASSERT_EQ(w->lstTakesThisSlate->model()->rowCount(), 2);
    ASSERT_EQ(model->textAt(1, QStringLiteral("soundRoll")), QStringLiteral("S1"));
    // Row 1 has the same roll as row 0, so it must not be orange yet. The last check would
    // otherwise pass without the edit.
    ASSERT_NE(model->paintAt(1, QStringLiteral("soundRoll")).background, namedColor(korvaneOrange));
    editSoundRollInTheTakeEditor(w->lstTakesThisSlate, 1, QStringLiteral("S2"));
    EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().name,
              QStringLiteral("CompleteClipEditWindowController"));
    EXPECT_EQ(value(QStringLiteral("SELECT SoundRoll FROM tblClip WHERE TakeUUID = ?"),
                    {w->takesThisSlate().at(1)->take->takeUUID()})
                  .toString(),
              QStringLiteral("S2"));
    EXPECT_EQ(model->textAt(1, QStringLiteral("soundRoll")), QStringLiteral("S2"));
    // Row 0 has S1 and row 1 now S2, so the new roll starts in row 1 and gets the mark there.
    EXPECT_EQ(model->paintAt(1, QStringLiteral("soundRoll")).background, namedColor(korvaneOrange));
}

// Continuous roll is offered only when the first row of the take list has a recorded time above zero.
TEST_F(ShotWindow, ContinuousRollIsOfferedOnlyWhenTheFirstRowWasRecorded)
{
    slate();
    EXPECT_TRUE(w->cmdRollTake->isEnabled());
    EXPECT_FALSE(w->cmdRollContinuous->isEnabled()) << "take 1 not shot yet";
    rollAndCut();
    rollAndCut();
    EXPECT_TRUE(w->cmdRollContinuous->isEnabled());
    const QString take2 = w->currentTake()->takeUUID();
    ASSERT_EQ(w->takesThisSlate().size(), 2);
    // the first row's recorded time gone, the second's kept: the window opened on the slate offers none
    auto firstClip = w->takesThisSlate().front()->clip;
    // Take 2 keeps its time and is the one opened below, so a rule that looked at the current take
    // would still offer the continuous roll.
    firstClip->setRecordedTime(0);
    firstClip->save();
    // The buttons are to be worked out from the file by a new window, not carried over from this
    // one.
    w.reset();
    open(ShotWindowController::SlateShot, take2);
    ASSERT_EQ(w->takesThisSlate().size(), 2);
    EXPECT_TRUE(w->cmdRollTake->isEnabled());
    EXPECT_FALSE(w->cmdRollContinuous->isEnabled());
}

// With the production timing takes by the stopwatch, its time goes into the rolling take's clips, when the
// user stops it and when the cut stops it; a reset while running counts on from zero.
TEST_F(ShotWindow, TheStopwatchTimesTheRollingTakeWhenTheProductionSaysSo)
{
    // Has to be set before the window is used, since it decides where a take's recorded time comes
    // from.
    b.production()->setSettingValueForKey(QStringLiteral("1"), KORVANEUseStopWatchForTakeTimeFlag);
    slate(2);
    w->window()->show();
    // Reads the current take's times from the file, one per camera. With two cameras two equal
    // values are expected, which shows that the stopwatch time goes to both clips.
    const auto recorded = [&] {
        QList<double> times;
        for (const auto &row : w->takesThisSlate())
            if (row->take == w->currentTake() && row->clip)
                times << double(value(QStringLiteral("SELECT RecordedTime FROM tblClip WHERE ClipUUID = ?"),
                                      {row->clip->clipUUID()})
                                    .toDouble());
        return times;
    };
    const auto press = [](QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); };
    // stopped by the user while the take rolls
    press(w->cmdRollTake);
    press(w->cmdStartStopStopwatch);
    clock = clock.addMSecs(4250);
    press(w->cmdStartStopStopwatch);
    EXPECT_EQ(recorded(), (QList<double>{4.25, 4.25}));
    // The take rolls for 24.25 seconds by the clock, so a cut that used the clock would be noticed
    // against the stopwatch's 4.25.
    clock = clock.addSecs(20);
    ScriptedModalRunner::instance().answer(1); // the after-take sheet
    press(w->cmdRollTake);
    EXPECT_EQ(recorded(), (QList<double>{4.25, 4.25})) << "the cut keeps the stopwatch's time";
    clock = clock.addSecs(30);
    // stopped by the cut; reset while running first, so it counts from the reset
    press(w->cmdResetStopwatch);
    press(w->cmdRollTake);
    press(w->cmdStartStopStopwatch);
    // These 3 seconds are thrown away by the reset. The watch keeps running, so the cut 6.5
    // seconds later stores 6.5 and not 9.5.
    clock = clock.addSecs(3);
    press(w->cmdResetStopwatch);
    EXPECT_EQ(w->tfStopWatch->text(), QStringLiteral("0:00"));
    EXPECT_TRUE(w->stopwatchRunning());
    EXPECT_EQ(w->cmdStartStopStopwatch->text(), QStringLiteral("Stop"));
    clock = clock.addMSecs(6500);
    ScriptedModalRunner::instance().answer(1); // the after-take sheet
    press(w->cmdRollTake);
    EXPECT_FALSE(w->stopwatchRunning());
    EXPECT_EQ(recorded(), (QList<double>{6.5, 6.5}));
    // reset and not run: the clock's difference (from a whole second, as start times are stored)
    press(w->cmdResetStopwatch);
    clock = clock.addSecs(30);
    // The steps of 4.25 and 6.5 seconds have added a fraction of .75 to the clock. Since the start
    // is stored in whole seconds, leaving it in would give a difference of 12.75 instead of 12.
    clock.setTime(QTime(clock.time().hour(), clock.time().minute(), clock.time().second()));
    press(w->cmdRollTake);
    clock = clock.addSecs(12);
    ScriptedModalRunner::instance().answer(1);
    press(w->cmdRollTake);
    // The stopwatch stands at zero and was not started, so it has no time to give and the clock's
    // 12 seconds are stored.
    EXPECT_EQ(recorded(), (QList<double>{12, 12}));
}
