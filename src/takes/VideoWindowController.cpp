#include "takes/VideoWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"

#include <QApplication>
#include <QCamera>
#include <QImage>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

VideoWindowController::VideoWindowController(const QString &windowNibName, QObject *parent)
    : WindowController(windowNibName, parent), devices_(new QMediaDevices(this)),
      session_(new QMediaCaptureSession(this))
{
    connect(devices_, &QMediaDevices::videoInputsChanged, this,
            [this] { guarded(QStringLiteral("videoInputsChanged"), [this] { videoInputsChanged(); }); });
}

VideoWindowController::~VideoWindowController()
{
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
    layout->addWidget(videoView);
    layout->addWidget(lblNoCamera);
    session_->setVideoOutput(videoView);
    window->resize(480, 270);
    showState();
    return window;
}

void VideoWindowController::showWindow()
{
    if (!deviceChosen_)
        setSelectedVideoDevice(QMediaDevices::defaultVideoInput());
    WindowController::showWindow();
}

void VideoWindowController::setSelectedVideoDevice(const QCameraDevice &device)
{
    deviceChosen_ = true;
    device_ = device;
    session_->setCamera(nullptr);
    delete camera_;
    camera_ = nullptr;
    if (!device.isNull()) {
        camera_ = new QCamera(device);
        session_->setCamera(camera_);
        camera_->start();
    }
    showState();
}

void VideoWindowController::showState()
{
    if (!videoView)
        return;
    videoView->setVisible(camera_ != nullptr);
    lblNoCamera->setVisible(camera_ == nullptr);
}

bool VideoWindowController::capturePhotoToFile(const QString &path)
{
    if (!videoView || path.isEmpty())
        return false;
    const QImage picture = videoView->videoSink()->videoFrame().toImage();
    if (picture.isNull() || !picture.save(path, "JPEG"))
        return false;
    NotificationCenter::defaultCenter().post(LiveVidePhotoCapturedNotfication, path,
                                             {{QStringLiteral("path"), path}});
    return true;
}

void VideoWindowController::videoInputsChanged()
{
    if (device_.isNull())
        return;
    for (const QCameraDevice &input : QMediaDevices::videoInputs())
        if (input == device_)
            return;
    // The camera went away: the device is let go and the window made again once this call has returned.
    setSelectedVideoDevice(QCameraDevice());
    QTimer::singleShot(0, qApp, [] {
        Alerts::guarded(QStringLiteral("App Controller, resetVideoWindow"), [] {
            if (AppServices *app = AppServices::application())
                app->resetVideoWindow();
        });
    });
}

void VideoWindowController::windowWillClose()
{
    session_->setCamera(nullptr);
    delete camera_;
    camera_ = nullptr;
}
