/*
 * Runs a live camera feed in a tool window and writes stills of it. A device change goes through
 * setSelectedVideoDevice, which replaces the QCamera, applies a preset and starts the feed; a
 * preset is turned into one of the device's formats by resolutionIndexForPreset. showState and
 * fillChoices then bring the widgets in line with device_, camera_ and sessionPreset_, and both do
 * nothing until loadWindow has made the widgets, so a device can be chosen before the window
 * exists. The camera has no parent: whoever drops it takes it off the session first, then deletes
 * it and, outside the destructor, sets camera_ to null.
 */
#include "takes/VideoWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/appkit/UserDefaults.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"

#include <QApplication>
#include <QCamera>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>
#include <QVideoWidget>
#include <QWindow>

VideoWindowController::VideoWindowController(const QString &windowNibName, QObject *parent)
    : WindowController(windowNibName, parent), devices_(new QMediaDevices(this)),
      session_(new QMediaCaptureSession(this))
{
    // Device changes arrive from Qt's event loop with no caller to catch a failure, so the handler
    // runs inside guarded.
    connect(devices_, &QMediaDevices::videoInputsChanged, this,
            [this] { guarded(QStringLiteral("videoInputsChanged"), [this] { videoInputsChanged(); }); });
    // No device is chosen yet, so this just reads the list; the boxes do not exist and fillChoices
    // returns at once.
    refreshDevices();
}

VideoWindowController::~VideoWindowController()
{
    // The session is a child of this object and outlives this body, so it must let go of the
    // camera before the camera is deleted.
    session_->setCamera(nullptr);
    delete camera_;
}

QWidget *VideoWindowController::loadWindow()
{
    auto *window = new QWidget(nullptr, Qt::Tool);
    window->setWindowTitle(localized(QStringLiteral("Live Video")));
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    videoView = new QVideoWidget(window);
    videoView->setObjectName(QStringLiteral("videoView"));
    lblNoCamera = new QLabel(localized(QStringLiteral("No camera is connected.")), window);
    lblNoCamera->setObjectName(QStringLiteral("lblNoCamera"));
    lblNoCamera->setAlignment(Qt::AlignCenter);
    lblNoCamera->setMargin(24);
    auto *choices = new QHBoxLayout;
    choices->setContentsMargins(6, 6, 6, 6);
    // Makes one choice box and stores it in the member passed by reference, so the four boxes
    // differ in nothing but member and object name.
    auto box = [window, choices](QComboBox *&outlet, const char *name) {
        outlet = new QComboBox(window);
        outlet->setObjectName(QString::fromLatin1(name));
        outlet->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        choices->addWidget(outlet);
    };
    box(cmbDevice, "cmbDevice");
    box(cmbFormat, "cmbFormat");
    box(cmbFrameRate, "cmbFrameRate");
    box(cmbPreset, "cmbPreset");
    choices->addStretch();
    // The video and the label have the same stretch and showState shows one of them at a time, so
    // the visible one fills the area above the boxes.
    layout->addWidget(videoView, 1);
    layout->addWidget(lblNoCamera, 1);
    layout->addLayout(choices);
    // The session may already have a running camera here, because showWindow chooses the device
    // before it asks the base class to show the window.
    session_->setVideoOutput(videoView);
    window->resize(480, 320);
    // At the frame it had when it was last closed.
    const QStringList frame =
        UserDefaults::standard().stringForKey(frameDefaultsKey()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The text is "x y width height", as windowWillClose writes it. With nothing stored the list
    // is empty and the 480 x 320 size stays. A part that is no number reads as 0, so the size
    // check also turns down a damaged width or height; x and y may be negative on a screen left of
    // or above the main one.
    if (frame.size() == 4) {
        const QRect saved(frame.at(0).toInt(), frame.at(1).toInt(), frame.at(2).toInt(), frame.at(3).toInt());
        if (saved.width() > 0 && saved.height() > 0)
            window->setGeometry(saved);
    }
    // Installed after the stored frame is applied, so restoring the position does not pass through
    // eventFilter as a move.
    window->installEventFilter(this);
    // activated comes from a choice by the user and not from setCurrentIndex, so fillChoices can
    // refill the boxes without switching the device or format again. The index is that of
    // videoDevices_, since fillChoices adds the names in that order.
    connect(cmbDevice, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < videoDevices_.size())
            setSelectedVideoDevice(videoDevices_.at(index));
    });
    // The rows of the box are the formats of device_ in their order, so the index is looked up in
    // a fresh copy of the same list and checked against its size.
    connect(cmbFormat, &QComboBox::activated, this, [this](int index) {
        const QList<QCameraFormat> formats = device_.videoFormats();
        if (index >= 0 && index < formats.size())
            setVideoDeviceFormat(formats.at(index));
    });
    connect(cmbPreset, &QComboBox::activated, this,
            [this](int index) { setSessionPreset(cmbPreset->itemText(index)); });
    // Catches up with a device chosen before the widgets existed.
    showState();
    fillChoices();
    return window;
}

const QStringList &VideoWindowController::sessionPresets()
{
    static const QStringList presets = {
        QStringLiteral("Low"),     QStringLiteral("Medium"),   QStringLiteral("High"),
        QStringLiteral("320x240"), QStringLiteral("352x288"),  QStringLiteral("640x480"),
        QStringLiteral("960x540"), QStringLiteral("1280x720"), QStringLiteral("Photo")};
    return presets;
}

// One pass that keeps the best index so far. With 320x240, 640x480 and 1280x720 the areas are
// 76800, 307200 and 921600, so Low gives 0, Medium 1, and High and Photo 2. Comparisons are
// strict, so among equals the first one wins.
int VideoWindowController::resolutionIndexForPreset(const QString &preset, const QList<QSize> &resolutions)
{
    if (resolutions.isEmpty())
        return -1;
    // Areas are computed in 64 bits so that large sizes do not overflow.
    const auto area = [&resolutions](qsizetype i) {
        return qint64(resolutions.at(i).width()) * resolutions.at(i).height();
    };
    qsizetype best = -1;
    for (qsizetype i = 0; i < resolutions.size(); ++i) {
        const QSize size = resolutions.at(i);
        if (preset == QLatin1String("Low")) {
            if (best < 0 || area(i) < area(best))
                best = i;
        } else if (preset == QLatin1String("High") || preset == QLatin1String("Photo")) {
            if (best < 0 || area(i) > area(best))
                best = i;
        } else if (preset == QLatin1String("Medium")) {
            // Nearness is the difference in pixel count, not in shape. With just 320x240 and
            // 1280x720 the distances from 307200 are 230400 and 614400, so Medium takes 320x240.
            const auto distance = [&resolutions](qsizetype j) {
                return std::abs(qint64(resolutions.at(j).width()) * resolutions.at(j).height() - 640 * 480);
            };
            if (best < 0 || distance(i) < distance(best))
                best = i;
        } else if (QStringLiteral("%1x%2").arg(size.width()).arg(size.height()) == preset && best < 0) {
            // A device can offer one size in several pixel formats; the first is kept. A preset
            // that matches no size leaves best at -1.
            best = i;
        }
    }
    return int(best);
}

QString VideoWindowController::nameOfFormat(const QCameraFormat &format)
{
    if (format.isNull())
        return {};
    return localized(QStringLiteral("%1, %2 x %3"))
        .arg(QVideoFrameFormat::pixelFormatToString(format.pixelFormat()))
        .arg(format.resolution().width())
        .arg(format.resolution().height());
}

// Equal ends give one number: 30 and 30 read "FPS: 30.00", 15 and 30 "FPS: 15.00-30.00" before
// translation. The fuzzy comparison keeps rates that differ by rounding alone from showing as a
// range.
QString VideoWindowController::nameOfFrameRateRange(double minimum, double maximum)
{
    if (qFuzzyCompare(minimum, maximum))
        return localized(QStringLiteral("FPS: %1")).arg(minimum, 0, 'f', 2);
    return localized(QStringLiteral("FPS: %1-%2")).arg(minimum, 0, 'f', 2).arg(maximum, 0, 'f', 2);
}

void VideoWindowController::refreshDevices()
{
    videoDevices_ = QMediaDevices::videoInputs();
    // A chosen device that is no longer listed is let go, which stops its feed. Unlike
    // videoInputsChanged, this does not ask the application for a new window.
    if (!device_.isNull() && !videoDevices_.contains(device_))
        setSelectedVideoDevice(QCameraDevice());
    fillChoices();
}

QCameraFormat VideoWindowController::videoDeviceFormat() const
{
    return camera_ ? camera_->cameraFormat() : QCameraFormat();
}

// Does nothing without a camera or for a null format. The boxes are refilled afterwards so that
// they show the format the camera now reports.
void VideoWindowController::setVideoDeviceFormat(const QCameraFormat &format)
{
    if (!camera_ || format.isNull())
        return;
    camera_->setCameraFormat(format);
    fillChoices();
}

// Low, Medium, High and Photo are offered as soon as the device has one format; the sized presets
// need an exact match. A device with 640x480 alone offers Low, Medium, High, 640x480 and Photo.
QStringList VideoWindowController::availableSessionPresets() const
{
    QList<QSize> resolutions;
    for (const QCameraFormat &format : device_.videoFormats())
        resolutions << format.resolution();
    QStringList available;
    for (const QString &preset : sessionPresets())
        if (resolutionIndexForPreset(preset, resolutions) >= 0)
            available << preset;
    return available;
}

bool VideoWindowController::setSessionPreset(const QString &preset)
{
    const QList<QCameraFormat> formats = device_.videoFormats();
    QList<QSize> resolutions;
    for (const QCameraFormat &format : formats)
        resolutions << format.resolution();
    // resolutions has one entry for each format in the same order, repeats included, so the index
    // found in it is valid for formats too.
    const int index = resolutionIndexForPreset(preset, resolutions);
    if (index < 0)
        return false;
    // Set before the format, because setVideoDeviceFormat refills the boxes and the preset box
    // selects sessionPreset_.
    sessionPreset_ = preset;
    setVideoDeviceFormat(formats.at(index));
    return true;
}

// Rebuilds the four boxes from the current state. It may run several times during one device
// change, so each box is cleared first.
void VideoWindowController::fillChoices()
{
    if (!cmbDevice)
        return;
    const bool any = !videoDevices_.isEmpty();
    cmbDevice->clear();
    for (const QCameraDevice &device : std::as_const(videoDevices_))
        cmbDevice->addItem(device.description());
    // indexOf answers -1 for a device that is not in the list, which leaves the box without a
    // selection; the format and preset boxes work the same way.
    cmbDevice->setCurrentIndex(int(videoDevices_.indexOf(device_)));
    cmbFormat->clear();
    for (const QCameraFormat &format : device_.videoFormats())
        cmbFormat->addItem(nameOfFormat(format));
    const QCameraFormat active = videoDeviceFormat();
    cmbFormat->setCurrentIndex(int(device_.videoFormats().indexOf(active)));
    cmbFrameRate->clear();
    // Shows the range of the active format and has no handler, so choosing here changes nothing.
    if (!active.isNull())
        cmbFrameRate->addItem(nameOfFrameRateRange(active.minFrameRate(), active.maxFrameRate()));
    cmbPreset->clear();
    cmbPreset->addItems(availableSessionPresets());
    cmbPreset->setCurrentIndex(int(availableSessionPresets().indexOf(sessionPreset_)));
    // Without a camera there is nothing to choose.
    for (QComboBox *box : {cmbDevice, cmbFormat, cmbFrameRate, cmbPreset})
        box->setEnabled(any && (box == cmbDevice || camera_ != nullptr));
    // The entry is added after the boxes were disabled and stands for no device; videoDevices_ is
    // empty, so the index check in the box's handler would refuse it as well.
    if (!any) {
        cmbDevice->addItem(localized(QStringLiteral("No camera")));
        cmbDevice->setCurrentIndex(0);
    }
}

void VideoWindowController::showWindow()
{
    // The default input is taken only if no selection was made before, and setting a null device
    // counts as a selection.
    if (!deviceChosen_)
        setSelectedVideoDevice(QMediaDevices::defaultVideoInput());
    WindowController::showWindow();
}

void VideoWindowController::setSelectedVideoDevice(const QCameraDevice &device)
{
    deviceChosen_ = true;
    device_ = device;
    // Order matters: the old camera leaves the session, is deleted, and camera_ is null before a
    // new one is made, so hasCamera and showState never see a deleted camera.
    session_->setCamera(nullptr);
    delete camera_;
    camera_ = nullptr;
    if (!device.isNull()) {
        camera_ = new QCamera(device);
        // Connected before start, so that a device that refuses to open is reported too.
        observeCameraErrors(camera_);
        session_->setCamera(camera_);
        // High when the device can take it, else Medium
        if (!setSessionPreset(QStringLiteral("High")))
            setSessionPreset(QStringLiteral("Medium"));
        camera_->start();
    }
    showState();
    fillChoices();
}

void VideoWindowController::showState()
{
    if (!videoView)
        return;
    videoView->setVisible(camera_ != nullptr);
    lblNoCamera->setVisible(camera_ == nullptr);
}

// The path is used as given when it is free. Otherwise the last suffix is replaced: with
// "still.jpg" and "still1.jpg" present the answer is "still2.jpg", and a taken "a.b.png" becomes
// "a.b1.jpg".
QString VideoWindowController::freePathForStill(const QString &path)
{
    if (!QFileInfo::exists(path))
        return path;
    const QFileInfo info(path);
    const QString base = info.path() + QLatin1Char('/') + info.completeBaseName();
    for (qint64 n = 1;; ++n) {
        const QString candidate = QStringLiteral("%1%2.jpg").arg(base).arg(n);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

bool VideoWindowController::capturePhotoToFile(const QString &path)
{
    if (!videoView || path.isEmpty())
        return false;
    // The frame is read before the flash. Until a first frame has arrived the image is null, and
    // the call ends without flashing or writing.
    const QImage picture = videoView->videoSink()->videoFrame().toImage();
    if (picture.isNull())
        return false;
    // Flash the window as the still is taken.
    QWidget *w = window();
    QPalette flash = w->palette();
    const QPalette before = flash;
    flash.setColor(QPalette::Window, Qt::blue);
    w->setPalette(flash);
    // Painted at once, since the encoding below keeps the event loop from running.
    w->repaint();
    // The window is the timer's context, so if it is destroyed within the 100 ms the palette is
    // not touched.
    QTimer::singleShot(100, w, [w, before] { w->setPalette(before); });
    const QString target = freePathForStill(path);
    // Written whole or not at all: a still cut short never stands under its name.
    QSaveFile file(target);
    // On a failed step QSaveFile drops its temporary file when it goes out of scope, and nothing
    // appears at target.
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "JPEG") || !file.commit())
        return false;
    // Posted after the commit, so an observer that opens the path finds the finished file.
    NotificationCenter::defaultCenter().post(LiveVidePhotoCapturedNotfication, target,
                                             {{QStringLiteral("path"), target}});
    return true;
}

void VideoWindowController::videoInputsChanged()
{
    videoDevices_ = QMediaDevices::videoInputs();
    fillChoices();
    // With no device chosen there is no feed to lose, and the new list in the boxes is enough.
    if (device_.isNull())
        return;
    for (const QCameraDevice &input : QMediaDevices::videoInputs())
        if (input == device_)
            return;
    // The camera went away: the device is let go and the window made again once this call has returned.
    setSelectedVideoDevice(QCameraDevice());
    // The application object is the context and nothing of this controller is captured, so the
    // call still runs if the controller is gone by then.
    QTimer::singleShot(0, qApp, [] {
        Alerts::guarded(QStringLiteral("App Controller, resetVideoWindow"), [] {
            if (AppServices *app = AppServices::application())
                app->resetVideoWindow();
        });
    });
}

// The connection ends with the camera, so each new camera has to be passed here again.
void VideoWindowController::observeCameraErrors(QCamera *camera)
{
    connect(camera, &QCamera::errorOccurred, this, [this](QCamera::Error error, const QString &reason) {
        if (error == QCamera::NoError)
            return;
        const QString text =
            reason.isEmpty() ? localized(QStringLiteral("The camera stopped working.")) : reason;
        // The text is copied into the call because reason belongs to the signal. Waiting for the
        // event loop keeps the message from running inside the camera's own signal, and it is
        // dropped if this controller is destroyed first.
        QTimer::singleShot(0, this,
                           [text] { Alerts::messageOnly(localized(QStringLiteral("Live Video")), text); });
    });
}

QString VideoWindowController::frameDefaultsKey()
{
    return QStringLiteral("NSWindow Frame VideoWindowController");
}

bool VideoWindowController::eventFilter(QObject *watched, QEvent *event)
{
    // Acts only on moves of the visible window that has a transient parent. The event is not
    // consumed: it goes on to the base class in either case.
    if (event->type() == QEvent::Move && isWindowLoaded() && watched == window() && window()->isVisible()) {
        QWindow *handle = window()->windowHandle();
        if (QWindow *parent = handle ? handle->transientParent() : nullptr) {
            parent->raise();
            parent->requestActivate();
        }
    }
    return WindowController::eventFilter(watched, event);
}

void VideoWindowController::windowWillClose()
{
    // The camera is freed so that it is not held while the window is closed; device_ keeps the
    // choice.
    session_->setCamera(nullptr);
    delete camera_;
    camera_ = nullptr;
    // geometry leaves out the window decoration, as does setGeometry in loadWindow, so the window
    // does not creep at each reopening. Stored as, for example, "100 80 480 320".
    const QRect frame = window()->geometry();
    UserDefaults::standard().setString(
        QStringLiteral("%1 %2 %3 %4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height()),
        frameDefaultsKey());
}
