/*
 * Drives the live video window through the application controller's menu items and checks what a
 * user would notice: captions, visibility, messages, stills on disk and the timecode commands that
 * borrow the window. Tests that need the window trigger the live feed item first and then take the
 * window from videoWindowController(), which is null while the feed is off. Pictures are generated
 * and pushed into the view's video sink, so they don't depend on a camera, and expectations about
 * a missing camera run only where Qt lists no video input. Questions are answered by the scripted
 * runner, which is given its answer before the action that asks.
 */
#include "WindowsFixture.h"

#include "app/MainWindow.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "support/Screenshot.h"
#include "takes/VideoWindowController.h"

#include <QCamera>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLinearGradient>
#include <QMediaDevices>
#include <QPainter>
#include <QTest>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>
#include <QVideoWidget>
#include <QWindow>

#include <cstring>

namespace {

// A picture in the video window's sink, as a camera would deliver it.
void showFrame(VideoWindowController *video, QColor color)
{
    QVideoFrame frame(QVideoFrameFormat(QSize(64, 48), QVideoFrameFormat::Format_BGRA8888));
    // A failed assertion returns from this helper only, so the calling test goes on without a new
    // picture in the sink.
    ASSERT_TRUE(frame.map(QVideoFrame::WriteOnly));
    for (int y = 0; y < 48; ++y) {
        // Rows are located through bytesPerLine because a mapped frame may pad them beyond 64 * 4
        // = 256 bytes. On a little-endian machine the number 0xAARRGGBB lies in memory as B, G, R,
        // A, which is the frame's format, so a pixel can be stored as one quint32.
        auto *line = reinterpret_cast<quint32 *>(frame.bits(0) + y * frame.bytesPerLine(0));
        for (int x = 0; x < 64; ++x)
            line[x] = color.rgba();
    }
    // Ending the mapping is what commits the written pixels to the frame, so it comes before the
    // sink receives it.
    frame.unmap();
    video->videoView->videoSink()->setVideoFrame(frame);
}

// The window as it shows a camera's feed: a generated frame of a slate in the view a camera fills.
TEST_F(WindowsTest, TheVideoViewShowsAFrameInThePicture)
{
    controller->menuLiveVideoFeed->trigger();
    VideoWindowController *video = controller->videoWindowController();
    ASSERT_NE(video, nullptr);
    // As with a camera connected: the view in place of the message.
    video->lblNoCamera->hide();
    video->videoView->show();
    QImage picture(640, 360, QImage::Format_ARGB32);
    {
        // The painter lives in its own block so that it has finished with the picture before the
        // pixels are copied out below.
        QPainter painter(&picture);
        QLinearGradient sky(0, 0, 0, 360);
        sky.setColorAt(0, QColor(58, 76, 96));
        sky.setColorAt(1, QColor(24, 30, 38));
        // A new QImage starts with undefined pixels, so the gradient has to cover the whole
        // picture before anything is drawn on it.
        painter.fillRect(picture.rect(), sky);
        const QRect board(170, 90, 300, 170);
        painter.fillRect(board, QColor(30, 30, 30));
        painter.setPen(QPen(Qt::white, 3));
        painter.drawRect(board);
        // The divider sits at y = 90 + 60 = 150 and splits the board's 170 pixels into a title
        // strip of 60 and a lower part of 110, the two heights the text rectangles use.
        painter.drawLine(board.left(), board.top() + 60, board.right(), board.top() + 60);
        QFont font = painter.font();
        font.setPixelSize(24);
        painter.setFont(font);
        painter.drawText(QRect(board.left(), board.top(), board.width(), 60), Qt::AlignCenter,
                         QStringLiteral("HARBOUR LIGHTS"));
        painter.drawText(QRect(board.left(), board.top() + 60, board.width(), 110), Qt::AlignCenter,
                         QStringLiteral("12A   TAKE 3   A"));
    }
    QVideoFrame frame(QVideoFrameFormat(picture.size(), QVideoFrameFormat::Format_BGRA8888));
    ASSERT_TRUE(frame.map(QVideoFrame::WriteOnly));
    // The copy goes row by row because the strides can differ: a picture row holds 640 * 4 = 2560
    // bytes, while the frame may add padding. The pixels need no conversion, since ARGB32 on a
    // little-endian machine has the byte order of BGRA8888.
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(frame.bits(0) + y * frame.bytesPerLine(0), picture.constScanLine(y),
                    size_t(picture.width()) * 4);
    frame.unmap();
    video->videoView->videoSink()->setVideoFrame(frame);
    QCoreApplication::processEvents();
    EXPECT_EQ(video->videoView->videoSink()->videoFrame().size(), picture.size());
    EXPECT_FALSE(saveScreenshot(video->window(), QStringLiteral("VideoWindowController-frame")).isEmpty());
}

TEST_F(WindowsTest, TheLiveFeedItemOpensAndClosesTheVideoWindow)
{
    AppController &a = *controller;
    EXPECT_EQ(a.menuLiveVideoFeed->text(), QStringLiteral("Grab Live Video Feed"));
    EXPECT_FALSE(a.validateMenuItem(a.menuPToggleVideo)) << "no video window";

    a.menuLiveVideoFeed->trigger();
    VideoWindowController *video = a.videoWindowController();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(a.menuLiveVideoFeed->text(), QStringLiteral("Disable Live Video Feed"));
    EXPECT_TRUE(video->window()->isVisible());
    // Qt::Tool consists of several bits and testFlag wants all of them set, so an ordinary window
    // doesn't pass.
    EXPECT_TRUE(video->window()->windowFlags().testFlag(Qt::Tool));
    if (QMediaDevices::videoInputs().isEmpty()) {
        EXPECT_FALSE(video->hasCamera());
        EXPECT_TRUE(video->lblNoCamera->isVisible());
        EXPECT_EQ(video->lblNoCamera->text(), localized(QStringLiteral("No camera is connected.")));
        EXPECT_FALSE(saveScreenshot(video->window(), QStringLiteral("VideoWindowController")).isEmpty());
    }

    EXPECT_TRUE(a.validateMenuItem(a.menuPToggleVideo));
    EXPECT_EQ(a.menuPToggleVideo->text(), QStringLiteral("Hide Video Window"));
    a.menuPToggleVideo->trigger();
    EXPECT_FALSE(video->window()->isVisible());
    // The item is validated again before its caption is read, so the check holds whether the
    // caption changes on the trigger or during validation.
    EXPECT_TRUE(a.validateMenuItem(a.menuPToggleVideo));
    EXPECT_EQ(a.menuPToggleVideo->text(), QStringLiteral("Show Video Window"));

    // The application controller lets go of the window at once, but the object itself may be
    // destroyed later from the event loop. The QPointer turns null at that moment, which makes the
    // wait below possible without touching a dead pointer.
    QPointer<VideoWindowController> closing(video);
    a.menuLiveVideoFeed->trigger();
    EXPECT_EQ(a.videoWindowController(), nullptr);
    EXPECT_EQ(a.menuLiveVideoFeed->text(), QStringLiteral("Grab Live Video Feed"));
    EXPECT_TRUE(waitFor([&] { return closing.isNull(); }));
}

// The window opens at the frame it was closed at; a camera's failure is shown to the user; moved while it is
// linked to a shot window, it hands the key window back to that window.
TEST_F(WindowsTest, TheVideoWindowKeepsItsFrameShowsACamerasErrorAndGivesTheKeyBack)
{
    AppController &a = *controller;
    a.menuLiveVideoFeed->trigger();
    VideoWindowController *video = a.videoWindowController();
    ASSERT_NE(video, nullptr);
    const QRect frame(140, 160, 560, 380);
    video->window()->setGeometry(frame);
    a.menuLiveVideoFeed->trigger(); // Disable Live Video Feed: the window closes
    // Pending deferred deletes are run now, so the geometry found after reopening can't come from
    // a first window that is still waiting to be destroyed. The old `video` pointer must not be
    // used from here until it is assigned again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(a.videoWindowController(), nullptr);
    a.menuLiveVideoFeed->trigger();
    video = a.videoWindowController();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->window()->geometry(), frame);

    // This camera is never started. Its error signal is emitted by hand, so the message doesn't
    // depend on a device or on a real failure.
    QCamera camera;
    video->observeCameraErrors(&camera);
    // Earlier requests are dropped so that the count of 1 below stands for the camera's error
    // alone.
    runner().reset();
    runner().answer(1);
    Q_EMIT camera.errorOccurred(QCamera::CameraError,
                                QStringLiteral("The camera is in use by another program."));
    QCoreApplication::processEvents();
    ASSERT_EQ(runner().asked().size(), 1);
    EXPECT_EQ(runner().lastAsked().message, QStringLiteral("The camera is in use by another program."));

    QWidget shotWindow;
    shotWindow.resize(800, 600);
    shotWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shotWindow));
    video->window()->show();
    // A widget has a window handle only once its native window exists, so both windows are shown
    // before they are linked.
    video->window()->windowHandle()->setTransientParent(shotWindow.windowHandle());
    video->window()->activateWindow();
    // The video window must really be active first; otherwise the shot window could already hold
    // the focus and the final wait would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(video->window()));
    // The target is (140 + 40, 160 + 30) = (180, 190), away from the frame set earlier, so the
    // window really has to move.
    video->window()->move(frame.topLeft() + QPoint(40, 30));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&shotWindow));
    // The link is cut while both windows exist, because `shotWindow` is a local and goes at the
    // end of the test, before the fixture closes the video window.
    video->window()->windowHandle()->setTransientParent(nullptr);
}

TEST_F(WindowsTest, ACaptureAnswersWhetherAJpegWasWrittenAndOnlyThenTellsTheWindows)
{
    AppController &a = *controller;
    // Counts the capture notices: it stays 0 through the two refused captures, becomes 1 with the
    // written still and is still 1 after the write that fails.
    int posted = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, LiveVidePhotoCapturedNotfication,
                                                    [&](const Notification &) { ++posted; });
    const QString path = dir.filePath(QStringLiteral("still.jpg"));

    EXPECT_FALSE(a.capturePhotoToFile(path)) << "no video window";
    a.menuLiveVideoFeed->trigger();
    VideoWindowController *video = a.videoWindowController();
    ASSERT_NE(video, nullptr);
    // A default-constructed device is a null one, which leaves the window open but without a
    // picture, a different refusal from having no window at all.
    video->setSelectedVideoDevice(QCameraDevice()); // whatever the machine has: no feed
    EXPECT_FALSE(a.capturePhotoToFile(path)) << "no picture yet";
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(posted, 0);

    showFrame(video, QColor(200, 40, 40));
    EXPECT_TRUE(a.capturePhotoToFile(path));
    EXPECT_EQ(posted, 1);
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage still = reader.read();
    EXPECT_EQ(still.size(), QSize(64, 48));

    // The folder doesn't exist, so there is a picture but the file can't be written; the answer is
    // false and no notice goes out.
    EXPECT_FALSE(a.capturePhotoToFile(dir.filePath(QStringLiteral("no/such/folder/still.jpg"))));
    EXPECT_EQ(posted, 1);
    NotificationCenter::defaultCenter().removeObserver(&observer);
}

TEST_F(WindowsTest, AlwaysOnTopIsAMasterFlagAndAsksForAShotWindow)
{
    AppController &a = *controller;
    auto master = a.masterData();
    master->setSettingValueForKey(QStringLiteral("0"), KORVANEVideoAlwaysOnTopFlag);
    // setChecked doesn't emit `triggered`, so the item is brought in line with the stored "0"
    // without being chosen. The first trigger is then certain to switch the flag on.
    a.menuPVideoOnTop->setChecked(false);
    runner().answer(1);
    a.menuPVideoOnTop->trigger();
    EXPECT_EQ(master->settingValueForKey(KORVANEVideoAlwaysOnTopFlag), QStringLiteral("1"));
    EXPECT_TRUE(a.menuPVideoOnTop->isChecked());
    ASSERT_EQ(runner().asked().size(), 1);
    EXPECT_EQ(runner().asked().first().message,
              localized(QStringLiteral("Select a Shot Window to link to the Video Window.")));
    a.menuPVideoOnTop->trigger();
    EXPECT_EQ(master->settingValueForKey(KORVANEVideoAlwaysOnTopFlag), QStringLiteral("0"));
    EXPECT_FALSE(a.menuPVideoOnTop->isChecked());
    // Still the one request from switching on: switching off asks for no shot window.
    EXPECT_EQ(runner().asked().size(), 1);
}

} // namespace

namespace {

TEST_F(WindowsTest, SetTimecodeLendsTheVideoWindowAndRefreshesEveryProduction)
{
    Document *document = openProduction(QStringLiteral("Clock"));
    ASSERT_NE(document, nullptr);
    QLabel *label = document->mainWindow()->lblTimecode;
    EXPECT_EQ(label->text(), localized(QStringLiteral("Not set")));
    AppController &a = *controller;

    // With the feed off, the window is made for the timecode window and must be gone afterwards;
    // with it on, the user's own window is lent and must come back as the same object, still
    // visible.
    for (const bool feedWasOn : {false, true}) {
        SCOPED_TRACE(feedWasOn ? "feed on" : "feed off");
        runner().reset();
        if (feedWasOn)
            a.menuLiveVideoFeed->trigger();
        VideoWindowController *before = a.videoWindowController();
        bool lent = false;
        // The link exists only while the timecode window runs, so it is examined inside the answer
        // and carried out through `lent`. The handle is tested before use because it may be null.
        runner().answerWith([&](const ModalRequest &request) {
            EXPECT_EQ(request.name, QStringLiteral("GrabTimecodeWindowController"));
            VideoWindowController *video = a.videoWindowController();
            lent = video && video->window()->windowHandle() &&
                   video->window()->windowHandle()->transientParent() == request.widget->windowHandle();
            app.timecode = QDateTime::currentDateTime(); // the window has set the clock
            return 0;
        });
        a.menuSetTimecode(nullptr);
        EXPECT_TRUE(lent) << "the video window is a child of the timecode window while it runs";
        EXPECT_NE(label->text(), localized(QStringLiteral("Not set"))) << "the production shows the clock";
        if (feedWasOn) {
            EXPECT_EQ(a.videoWindowController(), before);
            EXPECT_TRUE(before->window()->isVisible());
            EXPECT_EQ(a.menuLiveVideoFeed->text(), QStringLiteral("Disable Live Video Feed"));
        } else {
            EXPECT_EQ(a.videoWindowController(), nullptr) << "made for the timecode window only";
            EXPECT_EQ(a.menuLiveVideoFeed->text(), QStringLiteral("Grab Live Video Feed"));
        }
        // The clock is made invalid and the label refreshed, so the second pass can't succeed on
        // text left over from the first.
        app.timecode = QDateTime();
        document->refreshTimecode();
    }
}

TEST_F(WindowsTest, ClearTimecodeAsksThenClearsTheClockAndTellsEveryone)
{
    Document *document = openProduction(QStringLiteral("Clear"));
    ASSERT_NE(document, nullptr);
    AppController &a = *controller;
    a.setTimecodeStart(QDateTime::currentDateTime());
    a.setTimecodeType(2);
    a.setTimecodeHoursStart(10);
    // 36000 seconds are 10 * 3600, the same ten hours as the start above. Every value gets a
    // non-zero setting so that clearing it is visible.
    a.setTimeSinceMidnight(36000.0);
    int told = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, TimecodeUseChangedNotification,
                                                    [&](const Notification &) { ++told; });

    runner().answer(2); // NO
    a.menuClearTimecode(nullptr);
    EXPECT_EQ(runner().lastAsked().title, localized(QStringLiteral("Clear Timecode")));
    EXPECT_EQ(a.timecodeType(), 2);
    EXPECT_EQ(told, 0);

    // The label still reads "Not set" from the opening, and only a refresh can change it. Giving
    // the stub services a valid time therefore makes the notice's effect visible, though the
    // controller's own clock is being cleared.
    app.timecode = QDateTime::currentDateTime(); // what the production's label reads
    runner().answer(1);                          // YES
    a.menuClearTimecode(nullptr);
    EXPECT_EQ(a.timecodeType(), 0);
    EXPECT_FALSE(a.timecodeStart().isValid());
    EXPECT_EQ(a.timecodeHoursStart(), 0);
    EXPECT_EQ(a.timeSinceMidnight(), 0.0);
    EXPECT_TRUE(a.currentTimecode().isEmpty());
    EXPECT_EQ(told, 1);
    EXPECT_NE(document->mainWindow()->lblTimecode->text(), localized(QStringLiteral("Not set")))
        << "the production's label was shown again";
    NotificationCenter::defaultCenter().removeObserver(&observer);
}

} // namespace

namespace {

TEST(VideoChoices, FrameRatesFormatsAndPresetsAreNamedAndMapped)
{
    EXPECT_EQ(VideoWindowController::nameOfFrameRateRange(30, 30), QStringLiteral("FPS: 30.00"));
    EXPECT_EQ(VideoWindowController::nameOfFrameRateRange(15, 30), QStringLiteral("FPS: 15.00-30.00"));
    EXPECT_EQ(VideoWindowController::nameOfFrameRateRange(29.97, 29.97), QStringLiteral("FPS: 29.97"));
    EXPECT_EQ(VideoWindowController::sessionPresets().size(), 9);
    // The sizes are deliberately out of order, since the results are positions in this list. "Low"
    // gives 2 (320x240), "High" and "Photo" give 3 (1920x1080, the largest), and "960x540" gives
    // -1 because that exact size isn't offered.
    const QList<QSize> webcam = {QSize(1280, 720), QSize(640, 480), QSize(320, 240), QSize(1920, 1080)};
    const struct {
        const char *preset;
        int index;
    } cases[] = {{"Low", 2},     {"Medium", 1},   {"High", 3},     {"320x240", 2}, {"352x288", -1},
                 {"640x480", 1}, {"960x540", -1}, {"1280x720", 0}, {"Photo", 3}};
    for (const auto &c : cases)
        EXPECT_EQ(VideoWindowController::resolutionIndexForPreset(QString::fromLatin1(c.preset), webcam),
                  c.index)
            << c.preset;
    // With no sizes at all, even a preset that otherwise takes the largest has no index to give.
    EXPECT_EQ(VideoWindowController::resolutionIndexForPreset(QStringLiteral("High"), {}), -1);
}

TEST_F(WindowsTest, ThreeStillsToOnePathKeepEachOneAndTheChoicesSayWhenThereIsNoCamera)
{
    AppController &a = *controller;
    QStringList posted;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(
        &observer, LiveVidePhotoCapturedNotfication,
        [&](const Notification &n) { posted << n.objectAs<QString>(); });
    a.menuLiveVideoFeed->trigger();
    VideoWindowController *video = a.videoWindowController();
    ASSERT_NE(video, nullptr);
    if (QMediaDevices::videoInputs().isEmpty()) {
        // no camera: nothing to choose, and the device box says so
        for (QComboBox *box : {video->cmbDevice, video->cmbFormat, video->cmbFrameRate, video->cmbPreset})
            EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
        EXPECT_EQ(video->cmbDevice->currentText(), localized(QStringLiteral("No camera")));
        EXPECT_TRUE(video->availableSessionPresets().isEmpty());
    }
    const QString path = dir.filePath(QStringLiteral("Slate.jpg"));
    const QColor colors[] = {Qt::red, Qt::green, Qt::blue};
    for (const QColor &color : colors) {
        showFrame(video, color);
        EXPECT_TRUE(a.capturePhotoToFile(path));
    }
    // The notices carry the path actually written, not the one asked for: a taken name gets a
    // number before its extension, counting from 1.
    EXPECT_EQ(posted, (QStringList{path, dir.filePath(QStringLiteral("Slate1.jpg")),
                                   dir.filePath(QStringLiteral("Slate2.jpg"))}));
    // The files are read only after all three captures, so a later still that overwrote an earlier
    // one would show up as the wrong colour.
    for (int i = 0; i < 3; ++i) {
        // value() gives an empty string when a notice is missing, so the image is null and the
        // assertion stops the test instead of an index out of range.
        const QImage still(posted.value(i));
        ASSERT_FALSE(still.isNull());
        const QColor shown = still.pixelColor(32, 24);
        // JPEG is lossy, so the three channel differences are summed and may reach 29. Pure red
        // and pure green are 255 + 255 = 510 apart, so the stills can't be mistaken for one
        // another.
        EXPECT_LT(std::abs(shown.red() - colors[i].red()) + std::abs(shown.green() - colors[i].green()) +
                      std::abs(shown.blue() - colors[i].blue()),
                  30)
            << "the first file is kept, each still in its own";
    }
    NotificationCenter::defaultCenter().removeObserver(&observer);
}

} // namespace
