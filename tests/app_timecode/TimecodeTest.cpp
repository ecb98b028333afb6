/*
 * Checks timecode arithmetic, the clock that AppController runs on it, and the window that sets
 * that clock from a still. The clock's state lives in UserDefaults, which the fixture points at a
 * temporary file, so what the window or a setter writes is what the controller reads next. Two
 * tables drive the broad tests, one of clock readings and one of labels to accept or refuse. In
 * the window order matters: a still has to arrive before the fields open, and Set then stores the
 * label with the moment of capture.
 */
#include "platform/util/Timecode.h"
#include "app/AppController.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "support/Screenshot.h"
#include "support/ScriptedModalRunner.h"
#include "support/TempDir.h"
#include "takes/GrabTimecodeWindowController.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The clock on user defaults of a test's own, with one application delegate.
class TimecodeTest : public ::testing::Test {
protected:
    // The storage file is switched before the controller exists, so whatever it reads or stores
    // from its construction on belongs to this test.
    void SetUp() override
    {
        UserDefaults::standard().setStorageFile(dir.filePath(QStringLiteral("defaults.ini")));
        app = std::make_unique<AppController>();
    }
    // The controller goes first, while the test's storage is still in place. The defaults then let
    // go of the file before the temporary directory is destroyed with the fixture.
    void TearDown() override
    {
        app.reset();
        UserDefaults::standard().setStorageFile(QString());
    }

    // Replaces the whole clock: the moment it started, its kind and the four numbers of the label
    // it showed then. Nothing is range-checked here, so callers pass numbers that form a label of
    // that kind.
    void setClock(int type, qint64 h, qint64 m, qint64 s, qint64 f, const QDateTime &start)
    {
        app->setTimecodeStart(start);
        app->setTimecodeType(type);
        app->setTimecodeHoursStart(h);
        app->setTimecodeMinutesStart(m);
        app->setTimecodeSecondsStart(s);
        app->setTimecodeFramesStart(f);
    }

    // The 800 ms matter: the stored text of a start ends at whole seconds, so only a start kept
    // exactly gives them back.
    static QDateTime someMoment() { return QDateTime(QDate(2026, 3, 14), QTime(9, 15, 30, 800)); }

    TempDir dir;
    std::unique_ptr<AppController> app;
};

// Start labels and elapsed times with the labels worked out by hand: kinds 1-3 count whole frames of 1/24,
// 1/25 and 1/30 s; kind 4 counts frames of 1001/30000 s and labels them in drop frame (frame 1800 is
// 00:01:00:02, ten minutes are 17982 frames); kind 5 counts frames of 1001/24000 s to the nearest one, 24
// labels a second.
struct ClockCase {
    // A kind that Timecode::forKind knows, 1 to 5.
    int kind;
    // The label shown at the start moment, split at its colons into four numbers.
    const char *start;
    qint64 elapsedMs;
    const char *label;
};

// In the first row 125.75 s at 24 frames a second are 3018 frames, which is 125 s and 18 frames.
// Kinds 1 to 4 drop a part frame: 3772.5 frames of kind 3 count as 3772. The short waits of 34, 40
// and 42 ms are just long enough for one frame at their rates. In the last row one of the 86314
// frames reaches midnight and the other 86313 make 59 min 56 s and 9 frames.
const ClockCase clockCases[] = {
    {1, "10:00:00:00", 125750, "10:02:05:18"},
    {1, "10:00:00:12", 0, "10:00:00:12"},
    {1, "23:59:59:23", 42, "00:00:00:00"},       // one frame past the last of the day
    {1, "00:00:00:00", 90000250, "01:00:00:06"}, // 25 hours on: a day and one hour
    {2, "10:00:00:00", 125750, "10:02:05:18"},
    {2, "23:59:59:24", 40, "00:00:00:00"},
    {3, "10:00:00:00", 125750, "10:02:05:22"},
    {3, "23:59:59:29", 34, "00:00:00:00"},
    {4, "00:00:00:00", 60000, "00:00:59:28"},   // 1798.2 frames
    {4, "00:00:00:00", 3600000, "01:00:00:00"}, // 107892.1 frames: six times ten minutes
    {4, "00:00:00:00", 600000, "00:10:00:00"},  // 17982.0 frames
    {4, "00:00:59:29", 34, "00:01:00:02"},      // minute 1 begins at frame 02
    {4, "00:09:59:29", 34, "00:10:00:00"},      // a tenth minute keeps frames 00 and 01
    {4, "23:59:59:29", 34, "00:00:00:00"},
    {4, "10:00:00:00", 125750, "10:02:05:22"}, // 3768 frames: minute 2 begins at frame 3598 with 00:02:00:02
    {5, "10:00:00:00", 10000, "10:00:10:00"},  // 239.76 frames, nearest 240
    {5, "10:00:00:00", 10, "10:00:00:00"},     // 0.24 of a frame: not yet the next
    {5, "10:00:00:00", 21, "10:00:00:01"},     // 0.50 of a frame rounds up
    {5, "23:59:59:23", 42, "00:00:00:00"},
    {5, "23:59:59:23", 3600000, "00:59:56:09"}, // 86313.69 frames, nearest 86314
};

} // namespace

TEST_F(TimecodeTest, TheClockReadsTheStartLabelPlusTheFramesElapsedWrappedAtMidnight)
{
    // Each pass sets all five stored values again, so no case depends on the one before.
    for (const ClockCase &c : clockCases) {
        const QStringList parts = QString::fromLatin1(c.start).split(QLatin1Char(':'));
        const QDateTime start = someMoment();
        setClock(c.kind, parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt(), start);
        // The moment asked about is derived from the start, so the result doesn't depend on the
        // time of the test run.
        const QDateTime now = start.addMSecs(c.elapsedMs);
        EXPECT_EQ(app->currentTimecodeAt(now), QString::fromLatin1(c.label))
            << "kind " << c.kind << " from " << c.start << " + " << c.elapsedMs << " ms";
        // Computing stores nothing: asked again, the same label.
        EXPECT_EQ(app->currentTimecodeAt(now), QString::fromLatin1(c.label));
        // The start must survive the reading. If the clock moved it forward, a later reading would
        // count the same time twice.
        EXPECT_EQ(app->timecodeStart(), start);
        EXPECT_EQ(app->timecodeHoursStart(), parts[0].toInt());
        EXPECT_EQ(app->timecodeFramesStart(), parts[3].toInt());
    }
}

TEST_F(TimecodeTest, TheCalculatorsTurnSecondsSinceMidnightIntoLabels)
{
    // 36125.75 s are ten hours and 125.75 s. The last 0.75 s hold 18 frames at 24, 18.75 at 25 and
    // 22.5 at 30, and the part frames are cut off.
    EXPECT_EQ(app->calc24FPS(36125.75), QStringLiteral("10:02:05:18"));
    EXPECT_EQ(app->calc25FPS(36125.75), QStringLiteral("10:02:05:18"));
    EXPECT_EQ(app->calc30FPS(36125.75), QStringLiteral("10:02:05:22"));
    // 0.48 s are exactly 12 frames of 1/25 s, but 36000.48 has no exact binary form. Simply
    // cutting off the fraction of the product could therefore give frame 11.
    EXPECT_EQ(app->calc25FPS(36000.48), QStringLiteral("10:00:00:12"));
    // 25 hours and a quarter second wrap past midnight to one hour and 6 frames.
    EXPECT_EQ(app->calc24FPS(90000.25), QStringLiteral("01:00:00:06"));
    EXPECT_EQ(app->calc30DropFrame(60.0), QStringLiteral("00:00:59:28"));
    EXPECT_EQ(app->calc30DropFrame(3600.0), QStringLiteral("01:00:00:00"));
    // A drop-frame start kept as seconds (its frame count at 29.97) reads back as the same label.
    const Timecode dropFrame = *Timecode::forKind(4);
    // The trip goes from label to count to seconds and back. 00:01:00:02 is frame 1800, about
    // 60.06 s, and rounding on the way must not turn it into frame 1799.
    for (const char *label : {"10:00:00:15", "00:01:00:02", "00:00:00:01", "23:59:59:29"}) {
        const qint64 count = *dropFrame.frameCountForText(QString::fromLatin1(label));
        EXPECT_EQ(app->calc30DropFrame(dropFrame.secondsForFrameCount(count)), QString::fromLatin1(label));
    }

    // Kind 5 counts from the stored start label and leaves it as it was.
    setClock(5, 10, 0, 0, 0, someMoment());
    // The argument here is the time since the start, not since midnight. 10 s are 239.76 frames,
    // rounded to 240. The second call would read 10:00:20:00 if the first had moved the stored
    // start.
    EXPECT_EQ(app->calc24DropFrame(10.0), QStringLiteral("10:00:10:00"));
    EXPECT_EQ(app->calc24DropFrame(10.0), QStringLiteral("10:00:10:00"));
    EXPECT_EQ(app->calc24DropFrame(0.01), QStringLiteral("10:00:00:00"));
    EXPECT_EQ(app->timecodeSecondsStart(), 0);
    EXPECT_EQ(app->timecodeStart(), someMoment());
}

TEST_F(TimecodeTest, EveryFrameOfADayHasOneLabelAndReadsBack)
{
    for (int kind = 1; kind <= 5; ++kind) {
        const Timecode rate = *Timecode::forKind(kind);
        const qint64 day = rate.framesPerDay();
        // Mismatches are counted and checked once per kind, so a broken kind gives one failure
        // instead of one for each of some two million frames.
        qint64 mismatches = 0;
        for (qint64 n = 0; n < day; ++n)
            if (rate.frameCountForText(rate.labelForFrameCount(n)) != n)
                ++mismatches;
        EXPECT_EQ(mismatches, 0) << "kind " << kind;
        // Counts repeat with the length of the day, in both directions. The count -1 needs care
        // because the C++ remainder of a negative number is not positive, yet it must give the
        // last label of the day.
        EXPECT_EQ(rate.labelForFrameCount(day), QStringLiteral("00:00:00:00")) << "kind " << kind;
        EXPECT_EQ(rate.labelForFrameCount(-1), rate.labelForFrameCount(day - 1)) << "kind " << kind;
    }
    // Ten minutes drop two labels in nine of their minutes: 18000 - 18 = 17982. A day has 144 such
    // blocks, and 144 * 17982 = 2589408.
    EXPECT_EQ(Timecode::forKind(4)->framesPerDay(), 2589408);
    // Labels no count gives.
    const Timecode dropFrame = *Timecode::forKind(4);
    // The first three labels are dropped ones, the next four have one field past its range, and
    // the last has three fields instead of four.
    for (const char *label : {"00:01:00:00", "00:01:00:01", "23:59:00:01", "24:00:00:00", "00:60:00:00",
                              "00:00:60:00", "00:00:00:30", "1:2:3"})
        EXPECT_FALSE(dropFrame.frameCountForText(QString::fromLatin1(label))) << label;
    EXPECT_TRUE(dropFrame.frameCountForText(QStringLiteral("00:10:00:00")));
    EXPECT_FALSE(Timecode::forKind(1)->frameCountForText(QStringLiteral("00:00:00:24")));
    // 0 and 6 lie just outside the known kinds and give an empty result, which must be tested
    // before it is dereferenced.
    EXPECT_FALSE(Timecode::forKind(0));
    EXPECT_FALSE(Timecode::forKind(6));
}

TEST_F(TimecodeTest, TheStartKeepsTheExactMomentBesideItsText)
{
    setClock(1, 10, 0, 0, 0, someMoment());
    // The text has no place for the 800 ms; they survive in the separate milliseconds value.
    EXPECT_EQ(UserDefaults::standard().stringForKey(QNBTimecodeStart), QStringLiteral("03/14/2026 09:15:30"));
    EXPECT_EQ(app->timecodeStart(), someMoment());
    // One second after the exact moment is one second of frames, not 1.8.
    EXPECT_EQ(app->currentTimecodeAt(someMoment().addSecs(1)), QStringLiteral("10:00:01:00"));

    // A start with the text alone reads the text.
    UserDefaults::standard().removeObjectForKey(QNBTimecodeStartUTCMilliseconds);
    // Without the milliseconds value the start falls back to the whole second, 09:15:30.000.
    EXPECT_EQ(app->timecodeStart(), QDateTime(QDate(2026, 3, 14), QTime(9, 15, 30)));
    // So does a text written later over an older exact moment.
    app->setTimecodeStart(someMoment());
    // Both values are present now but disagree, and the text decides. The exact moment counts only
    // while it belongs to the stored text.
    UserDefaults::standard().setString(QStringLiteral("03/15/2026 08:00:00"), QNBTimecodeStart);
    EXPECT_EQ(app->timecodeStart(), QDateTime(QDate(2026, 3, 15), QTime(8, 0, 0)));

    // No start, or a kind that does not exist: no clock.
    app->setTimecodeStart(QDateTime());
    EXPECT_FALSE(app->timecodeStart().isValid());
    EXPECT_FALSE(UserDefaults::standard().hasStoredValue(QNBTimecodeStartUTCMilliseconds));
    EXPECT_EQ(app->currentTimecodeAt(someMoment()), QString());
    // A valid start is put back first, so the empty label below can only come from the unknown
    // kind.
    app->setTimecodeStart(someMoment());
    app->setTimecodeType(7);
    EXPECT_EQ(app->timecodeType(), 0);
    EXPECT_FALSE(app->timecodeInUse());
    EXPECT_EQ(app->currentTimecodeAt(someMoment()), QString());
}

namespace {
// A label as typed into the window, field by field, and the message expected for it.
struct GrabCase {
    int type; // 0: no kind chosen
    const char *hours;
    const char *minutes;
    const char *seconds;
    const char *frames;
    const char *refusal; // empty: accepted
};

// The drop frame rule needs three things at once: second 00, frame 00 or 01, and a minute not
// divisible by ten. So 00:10:00:00 and 00:01:01:00 pass while 00:01:00:00 does not. Kind 5 has no
// such rule and accepts 10:01:00:00. Rows refused for a range have just one field out of it, so
// the message expected is unambiguous.
const GrabCase grabCases[] = {
    {4, "00", "01", "00", "00",
     "If the timecode is at the start of a minute and it is not a tenth minute, the frames "
     "cannot be 00 or 01."},
    {4, "00", "01", "00", "01",
     "If the timecode is at the start of a minute and it is not a tenth minute, the frames "
     "cannot be 00 or 01."},
    {4, "00", "10", "00", "00", ""},
    {4, "00", "01", "00", "02", ""},
    {4, "00", "01", "01", "00", ""},
    {4, "00", "00", "00", "30", "Frames must be from 0 to 29."},
    {5, "10", "01", "00", "00", ""}, // 24 labels a second, none dropped
    {5, "10", "00", "00", "24", "Frames must be from 0 to 23."},
    {1, "10", "00", "00", "24", "Frames must be from 0 to 23."},
    {2, "10", "00", "00", "25", "Frames must be from 0 to 24."},
    {3, "10", "00", "00", "29", ""},
    {1, "23", "59", "59", "23", ""},
    {1, "24", "00", "00", "00", "Hours must be from 0 to 23."},
    {1, "10", "60", "00", "00", "Minutes must be from 0 to 59."},
    {1, "10", "00", "60", "00", "Seconds must be from 0 to 59."},
    {0, "10", "00", "00", "00", "Choose the kind of timecode."},
};
} // namespace

TEST_F(TimecodeTest, TheGrabWindowRefusesLabelsTheKindNeverShows)
{
    ScriptedModalRunner &runner = ScriptedModalRunner::instance();
    for (const GrabCase &c : grabCases) {
        // With both values removed the type reads 0 and the start is invalid, so a refused label
        // that was stored anyway would show.
        UserDefaults::standard().removeObjectForKey(QNBTimecodeType);
        UserDefaults::standard().removeObjectForKey(QNBTimecodeStart);
        GrabTimecodeWindowController grab(QStringLiteral("GrabTimecodeWindowController"));
        if (c.type)
            grab.optTimecodeType[c.type - 1]->setChecked(true);
        // The notification opens the fields. The test writes no picture at this path, so opening
        // them does not depend on an image that loads.
        NotificationCenter::defaultCenter().post(QStringLiteral("LiveVidePhotoCapturedNotfication"),
                                                 QString(dir.filePath(QStringLiteral("none.jpg"))));
        ASSERT_TRUE(grab.tfFrames->isEnabled());
        grab.tfHours->setText(QString::fromLatin1(c.hours));
        grab.tfMinutes->setText(QString::fromLatin1(c.minutes));
        grab.tfSeconds->setText(QString::fromLatin1(c.seconds));
        grab.tfFrames->setText(QString::fromLatin1(c.frames));
        // The runner is shared by all cases, so its record is cleared to count this case's
        // messages alone. One answer is enough because success and refusal each show one message.
        runner.reset();
        runner.answer(1);
        const bool refused = *c.refusal != 0;
        const bool stored = grab.setTimecode(grab.cmdSet);
        const QString where = QStringLiteral("type %1 %2:%3:%4:%5")
                                  .arg(c.type)
                                  .arg(QString::fromLatin1(c.hours), QString::fromLatin1(c.minutes),
                                       QString::fromLatin1(c.seconds), QString::fromLatin1(c.frames));
        EXPECT_EQ(stored, !refused) << where.toStdString();
        ASSERT_EQ(runner.asked().size(), 1) << where.toStdString();
        EXPECT_EQ(runner.lastAsked().message,
                  refused ? QString::fromLatin1(c.refusal) : QStringLiteral("Timecode has been set."))
            << where.toStdString();
        if (refused) {
            EXPECT_EQ(app->timecodeType(), 0) << where.toStdString();
            EXPECT_FALSE(app->timecodeStart().isValid()) << where.toStdString();
        } else {
            EXPECT_EQ(app->timecodeType(), c.type);
            EXPECT_EQ(app->timecodeFramesStart(), QString::fromLatin1(c.frames).toInt());
        }
        // The missing first letter lets the search match both "Frames must be" and "the frames
        // cannot". After either message the frames field goes back to 00.
        if (refused && QString::fromLatin1(c.refusal).contains(QStringLiteral("rames"))) {
            EXPECT_EQ(grab.tfFrames->text(), QStringLiteral("00")) << where.toStdString();
        }
    }
}

TEST_F(TimecodeTest, TheGrabWindowStoresTheStillsMomentAndTheLabelAndRunsModally)
{
    ScriptedModalRunner &runner = ScriptedModalRunner::instance();
    GrabTimecodeWindowController grab(QStringLiteral("GrabTimecodeWindowController"));
    EXPECT_FALSE(grab.tfHours->isEnabled());
    EXPECT_FALSE(grab.cmdSet->isEnabled());
    QString askedPath;
    // Stands in for the camera: it notes the path where the window wants the photo and takes none.
    grab.setPhotoRequester([&](const QString &path) { askedPath = path; });
    // Taken before the click, as a lower bound for the capture date.
    const QDateTime before = QDateTime::currentDateTime();
    QTest::mouseClick(grab.cmdCapture, Qt::LeftButton);
    EXPECT_TRUE(askedPath.endsWith(QStringLiteral(".jpg")));
    EXPECT_GE(grab.captureDate(), before);
    // The still: a slate showing its timecode.
    QImage still(640, 360, QImage::Format_RGB32);
    still.fill(Qt::black);
    {
        // The inner block ends the painter before the image is saved; a QPainter has to be
        // finished with its image first.
        QPainter painter(&still);
        painter.setPen(Qt::red);
        QFont font = painter.font();
        font.setPixelSize(72);
        painter.setFont(font);
        painter.drawText(still.rect(), Qt::AlignCenter, QStringLiteral("10:00:00:12"));
    }
    const QString stillPath = dir.filePath(QStringLiteral("slate.jpg"));
    ASSERT_TRUE(still.save(stillPath, "JPEG"));
    NotificationCenter::defaultCenter().post(QStringLiteral("LiveVidePhotoCapturedNotfication"), stillPath);
    EXPECT_TRUE(grab.tfHours->isEnabled());
    EXPECT_FALSE(grab.imgSlate->pixmap().isNull());

    // Typed numbers show two digits; text that is no number shows 00. Set waits for all four fields.
    grab.optTimecodeType[1]->setChecked(true);
    // QLineEdit::setText does not signal the end of editing, so the handler is called by hand for
    // each field.
    for (auto [field, typed] : {std::pair{grab.tfHours, "10"},
                                {grab.tfMinutes, "x"},
                                {grab.tfSeconds, "0"},
                                {grab.tfFrames, "7"}}) {
        field->setText(QString::fromLatin1(typed));
        grab.controlTextDidEndEditing(field);
    }
    EXPECT_EQ(grab.tfMinutes->text(), QStringLiteral("00"));
    EXPECT_EQ(grab.tfFrames->text(), QStringLiteral("07"));
    ASSERT_TRUE(grab.cmdSet->isEnabled());
    // A number followed by other text reads as the number, typed and ended with Return.
    grab.window()->show();
    // Only leading digits count: "7x" gives 7, while "x7" starts with no number and gives 0.
    // Return ends the editing here, so the field's own signal is tested too.
    for (auto [typed, shown] : {std::pair{"7x", "07"}, {"12:", "12"}, {"x7", "00"}}) {
        grab.tfFrames->clear();
        grab.tfFrames->setFocus();
        QTest::keyClicks(grab.tfFrames, QString::fromLatin1(typed));
        QTest::keyClick(grab.tfFrames, Qt::Key_Return);
        EXPECT_EQ(grab.tfFrames->text(), QString::fromLatin1(shown)) << typed;
    }
    grab.tfFrames->setText(QStringLiteral("12"));
    EXPECT_FALSE(saveScreenshot(grab.window(), QStringLiteral("GrabTimecodeWindowController")).isEmpty());

    int useChanged = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, TimecodeUseChangedNotification,
                                                    [&](const Notification &) { ++useChanged; });
    runner.reset();
    runner.answer(1);
    QTest::mouseClick(grab.cmdSet, Qt::LeftButton);
    EXPECT_EQ(useChanged, 1);
    EXPECT_EQ(app->timecodeType(), 2);
    // The start is the moment of the capture, not of the click on Set, since the label was read
    // from the still taken then.
    EXPECT_EQ(app->timecodeStart(), grab.captureDate());
    EXPECT_EQ(app->timecodeHoursStart(), 10);
    EXPECT_EQ(app->timecodeFramesStart(), 12);
    // Ten hours are 36000 s, and 12 frames of 1/25 s add 0.48 s.
    EXPECT_DOUBLE_EQ(app->timeSinceMidnight(), 36000.48);
    EXPECT_EQ(app->currentTimecodeAt(grab.captureDate()), QStringLiteral("10:00:00:12"));

    // The window runs through the modal runner; closing it ends the run and stops listening for stills.
    runner.reset();
    // The handler runs inside runModal and closes the window as a user would.
    runner.answerWith([](const ModalRequest &request) {
        EXPECT_EQ(request.name, QStringLiteral("GrabTimecodeWindowController"));
        request.widget->close();
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(grab.runModal(), int(QDialog::Rejected));
    // The controller is still alive here, so the count of zero comes from closing the window and
    // not from its destruction.
    EXPECT_EQ(
        NotificationCenter::defaultCenter().observerCount(QStringLiteral("LiveVidePhotoCapturedNotfication")),
        0);
}
